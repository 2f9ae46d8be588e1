// The string forms' conversions of 1 MiB of text, called inside the library
// (the comparisons with ICU go through libYCore.so: shared/text_bench.cpp).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/inputs.h"
#include "text/encoding.h"
#include "ycore/encoding.h"

namespace {

using bench::AsciiText;
using bench::MixedText;

// A string's 16-bit form from its 8-bit one as strings make it: a unit count
// sizes the buffer, one pass fills it.
void StringWiden(benchmark::State &state, const std::string &text) {
  std::vector<char16_t> out(text.size());
  for (auto _ : state) {
    size_t n = ycore::DefaultToUtf16Units(text.data(), text.size());
    ycore::DefaultToUtf16(text.data(), text.size(), out.data(), n, &n);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_StringWiden_Mixed(benchmark::State &state) { StringWiden(state, MixedText()); }
BENCHMARK(BM_StringWiden_Mixed);

// The 8-bit form from the 16-bit one, in two passes.
void StringNarrow(benchmark::State &state, const std::string &text) {
  std::vector<char16_t> wide(text.size());
  size_t units = 0;
  ycore::DefaultToUtf16(text.data(), text.size(), wide.data(), wide.size(), &units);
  std::vector<char> out(text.size());
  for (auto _ : state) {
    size_t n = 0;
    ycore::Utf16ToDefault(wide.data(), units, nullptr, 0, &n);
    ycore::Utf16ToDefault(wide.data(), units, out.data(), n, &n);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_StringNarrow_Mixed(benchmark::State &state) { StringNarrow(state, MixedText()); }
void BM_StringNarrow_Ascii(benchmark::State &state) { StringNarrow(state, AsciiText()); }
BENCHMARK(BM_StringNarrow_Mixed);
BENCHMARK(BM_StringNarrow_Ascii);

}  // namespace
