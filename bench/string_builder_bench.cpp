// The builder's append path, on which every to-string routine and the format
// engine run: 1 MiB assembled from small chunks, against std::string.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "ycore/string.h"
#include "ycore/string_builder.h"

namespace {

// Times building 1 MiB of text in a growing buffer, through the library's builders and through the
// standard strings, with the same pieces in the same order. The pieces come from one short source
// text at a shifting offset, with lengths of 1 to 16 units, or one character at a time. Each pass
// starts from an empty buffer, so growth is part of the result. The wide versions append half as
// many units, since a unit takes two bytes.
constexpr int64_t kTotal = 1 << 20;
// Has 47 characters. The longest piece starts at offset 15 and takes 16 units, so a replacement
// must have at least 31.
const char kSource[] = "identifier, 42, 3.14159, \"quoted\", 0x7f, true; ";

// Chunk lengths cycle through 1..16 units, as placeholders and separators do.
inline int32_t ChunkLength(int64_t i) { return static_cast<int32_t>(i % 16) + 1; }

void BM_BuilderAppendCharsA(benchmark::State &state) {
  for (auto _ : state) {
    YStringBuilderA b;
    YStringBuilderInitA(&b);
    // Sixteen pieces add 1 + 2 + ... + 16 = 136 units. The loop stops at the first piece that
    // reaches kTotal: after 123,366 calls and 1,048,581 units.
    for (int64_t done = 0, i = 0; done < kTotal; ++i) {
      const int32_t n = ChunkLength(i);
      YStringBuilderAppendCharsA(&b, kSource + (i & 15), n);
      done += n;
    }
    benchmark::DoNotOptimize(b.buffer);
    YStringBuilderDisposeA(&b);
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}
BENCHMARK(BM_BuilderAppendCharsA);

void BM_StdStringAppend(benchmark::State &state) {
  for (auto _ : state) {
    // Declared inside the loop so that capacity isn't carried over from one pass to the next, as
    // with the builder.
    std::string s;
    for (int64_t done = 0, i = 0; done < kTotal; ++i) {
      const int32_t n = ChunkLength(i);
      s.append(kSource + (i & 15), static_cast<size_t>(n));
      done += n;
    }
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}
BENCHMARK(BM_StdStringAppend);

void BM_BuilderAppendCharA(benchmark::State &state) {
  for (auto _ : state) {
    YStringBuilderA b;
    YStringBuilderInitA(&b);
    // One call per character, exactly kTotal of them, cycling through the first 16 characters of
    // the source.
    for (int64_t i = 0; i < kTotal; ++i) YStringBuilderAppendCharA(&b, kSource[i & 15]);
    benchmark::DoNotOptimize(b.buffer);
    YStringBuilderDisposeA(&b);
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}
BENCHMARK(BM_BuilderAppendCharA);

void BM_StdStringPushBack(benchmark::State &state) {
  for (auto _ : state) {
    std::string s;
    for (int64_t i = 0; i < kTotal; ++i) s.push_back(kSource[i & 15]);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}
BENCHMARK(BM_StdStringPushBack);

// The library's usual ending: the content becomes a string without a copy.
void BM_BuilderAppendAndDetachA(benchmark::State &state) {
  for (auto _ : state) {
    YStringBuilderA b;
    YStringBuilderInitA(&b);
    for (int64_t done = 0, i = 0; done < kTotal; ++i) {
      const int32_t n = ChunkLength(i);
      YStringBuilderAppendCharsA(&b, kSource + (i & 15), n);
      done += n;
    }
    HYString h = nullptr;
    // The content passes to the new string, so the pass ends with YStringFree and not with the
    // builder's dispose call.
    YStringBuilderDetachStringNA(&b, &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}
BENCHMARK(BM_BuilderAppendAndDetachA);

void BM_BuilderAppendCharsW(benchmark::State &state) {
  // Widened once, before the loop. Subtracting 1 leaves out the terminating NUL, and the text is
  // ASCII, so copying character by character gives proper UTF-16.
  static const std::u16string source(kSource, kSource + sizeof(kSource) - 1);
  for (auto _ : state) {
    YStringBuilderW b;
    YStringBuilderInitW(&b);
    // 524,288 units of two bytes make up the 1 MiB reported below.
    for (int64_t done = 0, i = 0; done < kTotal / 2; ++i) {
      const int32_t n = ChunkLength(i);
      YStringBuilderAppendCharsW(&b, source.data() + (i & 15), n);
      done += n;
    }
    benchmark::DoNotOptimize(b.buffer);
    YStringBuilderDisposeW(&b);
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}
BENCHMARK(BM_BuilderAppendCharsW);

// Uses the same widened source, offsets and unit total as BM_BuilderAppendCharsW, so the two
// differ just in the buffer they append to.
void BM_StdU16StringAppend(benchmark::State &state) {
  static const std::u16string source(kSource, kSource + sizeof(kSource) - 1);
  for (auto _ : state) {
    std::u16string s;
    for (int64_t done = 0, i = 0; done < kTotal / 2; ++i) {
      const int32_t n = ChunkLength(i);
      s.append(source.data() + (i & 15), static_cast<size_t>(n));
      done += n;
    }
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}
BENCHMARK(BM_StdU16StringAppend);

}  // namespace
