// The format engine and the typed appends against snprintf and
// std::to_chars, side by side.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ycore/string.h"
#include "ycore/string_builder.h"
#include "ycore/string_builder_typed.h"
#include "ycore/string_format.h"

namespace {

// Times building a short record, a single number and a long run of numbers, in the library and
// with snprintf or std::to_chars. The snprintf versions copy their buffer into a std::string, so
// that both sides end with a string of their own. The ids change with every pass. This address is
// only printed, never read through.
void *const kAddress = reinterpret_cast<void *>(0x7f12345678ull);

void BM_FormatRecordA(benchmark::State &state) {
  int32_t id = 0;
  for (auto _ : state) {
    HYString h = nullptr;
    YStringFormatA(&h, "id={I} name={AS} at {P}", ++id, "widget", kAddress);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
}
BENCHMARK(BM_FormatRecordA);

void BM_SnprintfRecord(benchmark::State &state) {
  int32_t id = 0;
  for (auto _ : state) {
    char buffer[128];
    // The first pass gives "id=1 name=widget at 0000007F12345678", 36 characters, well within the
    // buffer.
    const int n = snprintf(buffer, sizeof buffer, "id=%d name=%s at %016llX", ++id, "widget",
                           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(kAddress)));
    std::string s(buffer, static_cast<size_t>(n));
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_SnprintfRecord);

void BM_FormatIntA(benchmark::State &state) {
  int32_t id = 0;
  for (auto _ : state) {
    HYString h = nullptr;
    YStringFormatA(&h, "{I}", ++id);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
}
BENCHMARK(BM_FormatIntA);

void BM_SnprintfInt(benchmark::State &state) {
  int32_t id = 0;
  for (auto _ : state) {
    char buffer[32];
    const int n = snprintf(buffer, sizeof buffer, "%d", ++id);
    std::string s(buffer, static_cast<size_t>(n));
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_SnprintfInt);

// 4096 numbers of all lengths appended to one text.
constexpr int kNumbers = 4096;
// The product wraps modulo 2^32 and the shift of 0 to 31 varies its length: 1 gives 1327217880, 31
// gives 0. Multiples of 32 aren't shifted and can come out negative, as 32 does with -957401568.
inline int32_t NumberAt(int i) { return (i * 2654435761u) >> (i & 31); }

void BM_BuilderAppendInt32A(benchmark::State &state) {
  for (auto _ : state) {
    YStringBuilderA b;
    // Each pass starts a new builder, so the growth of its buffer is timed, as it is for the
    // std::string below.
    YStringBuilderInitA(&b);
    for (int i = 0; i < kNumbers; ++i) YStringBuilderAppendInt32A(&b, NumberAt(i));
    benchmark::DoNotOptimize(b.buffer);
    YStringBuilderDisposeA(&b);
  }
  state.SetItemsProcessed(state.iterations() * kNumbers);
}
BENCHMARK(BM_BuilderAppendInt32A);

void BM_ToCharsStringAppend(benchmark::State &state) {
  for (auto _ : state) {
    std::string s;
    for (int i = 0; i < kNumbers; ++i) {
      // The longest value, -2147483648, takes 11 characters, so to_chars can't run out of room and
      // its error code needs no check.
      char buffer[16];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, NumberAt(i)).ptr;
      // to_chars writes no terminator, so the length comes from the end pointer.
      s.append(buffer, static_cast<size_t>(end - buffer));
    }
    benchmark::DoNotOptimize(s.data());
  }
  state.SetItemsProcessed(state.iterations() * kNumbers);
}
BENCHMARK(BM_ToCharsStringAppend);

}  // namespace
