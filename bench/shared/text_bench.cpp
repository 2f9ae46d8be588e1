// Text conversion through libYCore.so against ICU, on 1 MiB of mixed text
// (Latin with accents, Cyrillic, Greek, CJK, a few emoji) and of ASCII.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/inputs.h"
#include "ycore/encoding.h"
#include "ycore/string.h"

#if defined(YCORE_BENCH_ICU)
#include <unicode/ustring.h>
#endif

namespace {

// Set 0: mixed text; 1: ASCII.
const std::string &Utf8Text(int64_t set) { return set == 0 ? bench::MixedText() : bench::AsciiText(); }

// Both texts are built on the first call and kept. The argument indexes the array directly, so it
// must be 0 or 1.
const std::u16string &Utf16Text(int64_t set) {
  static const std::u16string texts[2] = {
      [] {
        const std::string &s = Utf8Text(0);
        // One unit per UTF-8 byte is always enough: sequences of one to three bytes give one unit,
        // and four bytes give two.
        std::u16string w(s.size(), u'\0');
        uint64_t used = 0, written = 0;
        YBoolean completed = 0;
        YEncodingConvert(YEUtf8, s.data(), s.size(), 0, &used, YEUtf16LE, w.data(),
                         w.size() * 2, 0, &written, &completed);
        // The sizes are in bytes, so the count is halved to get units: an accented letter of two
        // bytes and a sign of three become two units, written is 4, and the string shrinks from 5
        // units to 2.
        w.resize(written / 2);
        return w;
      }(),
      [] {
        const std::string &s = Utf8Text(1);
        // ASCII bytes equal their UTF-16 units, so widening byte by byte is a full conversion and
        // needs no converter.
        return std::u16string(s.begin(), s.end());
      }(),
  };
  return texts[set];
}

// Callers pass the size of the input, so throughput is per source byte: UTF-8 bytes in one
// direction, UTF-16 bytes in the other.
void Bytes(benchmark::State &state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Arg 0: mixed text; 1: ASCII.

void BM_Utf8ToUtf16_YEncodingConvert(benchmark::State &state) {
  const std::string &text = Utf8Text(state.range(0));
  // Allocated before the loop and reused, so the timing has no allocation by the caller in it.
  std::vector<char16_t> out(text.size());
  for (auto _ : state) {
    uint64_t used = 0, written = 0;
    YBoolean completed = 0;
    benchmark::DoNotOptimize(YEncodingConvert(YEUtf8, text.data(), text.size(), 0, &used,
                                              YEUtf16LE, out.data(), out.size() * 2, 0,
                                              &written, &completed));
    benchmark::ClobberMemory();
  }
  Bytes(state, text.size());
}
BENCHMARK(BM_Utf8ToUtf16_YEncodingConvert)->Arg(0)->Arg(1);

// A new string's other form: made once per string. Ch: the string's units.
template <class Ch>
void NewStringForm(benchmark::State &state) {
  // The source form follows from the unit size: char starts from UTF-8 and asks for UTF-16,
  // char16_t does the reverse.
  constexpr bool kNarrow = sizeof(Ch) == 1;
  // The explicit reference return type avoids copying the text, and if constexpr drops the branch
  // whose string type wouldn't match it.
  const auto &text = [&]() -> const std::basic_string<Ch> & {
    if constexpr (kNarrow)
      return Utf8Text(state.range(0));
    else
      return Utf16Text(state.range(0));
  }();
  for (auto _ : state) {
    // A fresh string is needed each time, because the other form is kept once made and a second
    // request would measure a plain read. Creating and freeing it happen with the clock stopped.
    state.PauseTiming();
    HYString h = nullptr;
    if constexpr (kNarrow)
      YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h);
    else
      YStringCreateFromStrOrCharsW(text.data(), static_cast<int32_t>(text.size()), &h);
    state.ResumeTiming();
    int32_t length = 0;
    if constexpr (kNarrow) {
      const YWChar *p = nullptr;
      // The one timed step: asking for the form the string wasn't created with forces the
      // conversion.
      benchmark::DoNotOptimize(YStringGetBufferW(h, &length, &p));
      benchmark::DoNotOptimize(p);
    } else {
      const char *p = nullptr;
      benchmark::DoNotOptimize(YStringGetBufferA(h, &length, &p));
      benchmark::DoNotOptimize(p);
    }
    state.PauseTiming();
    YStringFree(h);
    state.ResumeTiming();
  }
  Bytes(state, text.size() * sizeof(Ch));
}

void BM_Utf8ToUtf16_YStringGetBufferW(benchmark::State &state) { NewStringForm<char>(state); }
BENCHMARK(BM_Utf8ToUtf16_YStringGetBufferW)->Arg(0)->Arg(1);

void BM_Utf16ToUtf8_YStringGetBufferA(benchmark::State &state) { NewStringForm<char16_t>(state); }
BENCHMARK(BM_Utf16ToUtf8_YStringGetBufferA)->Arg(0)->Arg(1);

void BM_Utf16ToUtf8_YEncodingConvert(benchmark::State &state) {
  const std::u16string &text = Utf16Text(state.range(0));
  // Three bytes per unit is the worst case: a single unit needs at most three, and a surrogate
  // pair needs four for its two units.
  std::vector<char> out(text.size() * 3);
  for (auto _ : state) {
    uint64_t used = 0, written = 0;
    YBoolean completed = 0;
    benchmark::DoNotOptimize(YEncodingConvert(YEUtf16LE, text.data(), text.size() * 2, 0,
                                              &used, YEUtf8, out.data(), out.size(), 0,
                                              &written, &completed));
    benchmark::ClobberMemory();
  }
  Bytes(state, text.size() * 2);
}
BENCHMARK(BM_Utf16ToUtf8_YEncodingConvert)->Arg(0)->Arg(1);

#if defined(YCORE_BENCH_ICU)
void BM_Utf8ToUtf16_IcuFromUtf8(benchmark::State &state) {
  const std::string &text = Utf8Text(state.range(0));
  std::vector<UChar> out(text.size());
  for (auto _ : state) {
    // Reset on each pass, because ICU functions return at once when handed an error code that
    // already holds a failure.
    UErrorCode err = U_ZERO_ERROR;
    int32_t written = 0;
    // ICU counts the capacity in units, while YEncodingConvert above takes it in bytes. ASCII
    // input fills the buffer exactly, which ICU reports as a missing terminator, a warning and not
    // an error.
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text.data(),
                  static_cast<int32_t>(text.size()), &err);
    benchmark::DoNotOptimize(written);
    benchmark::ClobberMemory();
  }
  Bytes(state, text.size());
}
BENCHMARK(BM_Utf8ToUtf16_IcuFromUtf8)->Arg(0)->Arg(1);

void BM_Utf16ToUtf8_IcuToUtf8(benchmark::State &state) {
  const std::u16string &text = Utf16Text(state.range(0));
  std::vector<char> out(text.size() * 3);
  for (auto _ : state) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t written = 0;
    // Here the capacity is in bytes and the source length in units. The cast covers ICU builds
    // where UChar is another 16-bit type than char16_t.
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written,
                reinterpret_cast<const UChar *>(text.data()), static_cast<int32_t>(text.size()),
                &err);
    benchmark::DoNotOptimize(written);
    benchmark::ClobberMemory();
  }
  Bytes(state, text.size() * 2);
}
BENCHMARK(BM_Utf16ToUtf8_IcuToUtf8)->Arg(0)->Arg(1);
#endif

}  // namespace
