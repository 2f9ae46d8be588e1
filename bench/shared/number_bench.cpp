// Number text through libYCore.so against the C++ standard library (and the
// C runtime for parsing), on the same 1,024 random values per kind. Texts
// carry their length where the peer gets it; -1 is paired with a peer that
// scans for the NUL.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/inputs.h"
#include "ycore/floating.h"
#include "ycore/integer.h"

namespace {

using bench::DoubleValues;
using bench::IntValues;
using bench::kCount;

// Builds the decimal texts once per T, on the first call, in the order of IntValues<T>(). Text i
// therefore stands for value i, and the parsers read the same numbers that the formatters write.
template <class T>
const std::vector<std::string> &IntTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (T v : IntValues<T>()) t.push_back(std::to_string(v));
    return t;
  }();
  return texts;
}

// The shortest round-trip texts of a value set.
const std::vector<std::string> &DoubleTexts(int64_t set) {
  // Both sets are built on the first call, whichever one is asked for. The argument indexes the
  // array directly, so it must be 0 or 1.
  static const std::vector<std::string> sets[2] = {
      [] {
        std::vector<std::string> t;
        char buf[64];
        // std::to_chars writes no NUL, so the string is cut out by the returned end pointer: 0.1
        // gives the three characters "0.1". The shortest form of a double takes at most 24
        // characters, so 64 leaves room.
        for (double d : DoubleValues(0)) t.emplace_back(buf, std::to_chars(buf, buf + 64, d).ptr);
        return t;
      }(),
      [] {
        std::vector<std::string> t;
        char buf[64];
        for (double d : DoubleValues(1)) t.emplace_back(buf, std::to_chars(buf, buf + 64, d).ptr);
        return t;
      }(),
  };
  return sets[set];
}

// Picks the entry point by the width of T at compile time: 4 bytes go to the Int32 function,
// anything else to the Int64 one. Only int32_t and int64_t are used here.
template <class T>
int32_t YToChars(T v, const char *format, char *buf, int32_t size) {
  if constexpr (sizeof(T) == 4) return YInt32ToCharsA(v, format, buf, size);
  else return YInt64ToCharsA(v, format, buf, size);
}

// Selects by width as YToChars does. A length of -1 makes the parser look for the NUL itself.
template <class T>
YResult YParse(const char *s, int32_t n, T *v) {
  if constexpr (sizeof(T) == 4) return YInt32ParseStrOrCharsA(s, n, nullptr, v);
  else return YInt64ParseStrOrCharsA(s, n, nullptr, v);
}

// Integer formatting: no format and "D" against std::to_chars.

template <class T>
void BM_IntToChars_YCore(benchmark::State &state, const char *format) {
  const auto &values = IntValues<T>();
  // The longest int64 text, -9223372036854775808, has 20 characters, so 32 bytes hold it with a
  // terminator.
  char buf[32];
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index without a division and works only while kCount is a power of two:
    // with 1,024 values, i = 1025 reads entry 1.
    benchmark::DoNotOptimize(YToChars<T>(values[i++ & (kCount - 1)], format, buf, sizeof buf));
    // Makes the compiler treat the buffer as read, so the writes of the digits can't be dropped.
    benchmark::ClobberMemory();
  }
}

// The peer takes no format and writes no terminator. It walks the same values in the same order as
// BM_IntToChars_YCore.
template <class T>
void BM_IntToChars_StdToChars(benchmark::State &state) {
  const auto &values = IntValues<T>();
  char buf[32];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, values[i++ & (kCount - 1)]).ptr);
    benchmark::ClobberMemory();
  }
}

// This wrapper and the next give the captured cases plain names in the report, without template
// arguments in them.
void BM_Int32ToChars_YCore(benchmark::State &state, const char *format) {
  BM_IntToChars_YCore<int32_t>(state, format);
}
void BM_Int64ToChars_YCore(benchmark::State &state, const char *format) {
  BM_IntToChars_YCore<int64_t>(state, format);
}
// "none" passes a null format and "D" an explicit one, so the gap between them shows what handling
// the format text costs.
BENCHMARK_CAPTURE(BM_Int32ToChars_YCore, none, nullptr);
BENCHMARK_CAPTURE(BM_Int32ToChars_YCore, D, "D");
BENCHMARK_TEMPLATE(BM_IntToChars_StdToChars, int32_t);
BENCHMARK_CAPTURE(BM_Int64ToChars_YCore, none, nullptr);
BENCHMARK_CAPTURE(BM_Int64ToChars_YCore, D, "D");
BENCHMARK_TEMPLATE(BM_IntToChars_StdToChars, int64_t);

void BM_Int32ToChars_Snprintf(benchmark::State &state) {
  const auto &values = IntValues<int32_t>();
  char buf[32];
  size_t i = 0;
  // snprintf reads its format string again on every call, which is part of what is timed.
  for (auto _ : state)
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%d", values[i++ & (kCount - 1)]));
}
BENCHMARK(BM_Int32ToChars_Snprintf);

// Integer parsing. Arg 1: the length given; 0: -1 (NUL-terminated).

template <class T>
void BM_IntParse_YCore(benchmark::State &state) {
  const auto &texts = IntTexts<T>();
  // Read once before the loop, so the choice between the two modes adds no lookup to the timed
  // part.
  const bool sized = state.range(0) != 0;
  size_t i = 0;
  for (auto _ : state) {
    const std::string &t = texts[i++ & (kCount - 1)];
    T v = 0;
    // The pointer is the same in both modes and just the length differs: "-42" is passed with 3 or
    // with -1.
    benchmark::DoNotOptimize(YParse<T>(t.c_str(), sized ? static_cast<int32_t>(t.size()) : -1, &v));
    benchmark::DoNotOptimize(v);
  }
}

template <class T>
void BM_IntParse_StdFromChars(benchmark::State &state) {
  const auto &texts = IntTexts<T>();
  const bool sized = state.range(0) != 0;
  size_t i = 0;
  for (auto _ : state) {
    const std::string &t = texts[i++ & (kCount - 1)];
    const char *s = t.c_str();
    // std::from_chars needs an end pointer, so in the unsized mode strlen runs inside the timed
    // loop. That pays for the same scan the -1 case has to make.
    const size_t n = sized ? t.size() : strlen(s);
    T v = 0;
    benchmark::DoNotOptimize(std::from_chars(s, s + n, v).ptr);
    benchmark::DoNotOptimize(v);
  }
}

BENCHMARK_TEMPLATE(BM_IntParse_YCore, int32_t)->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(BM_IntParse_StdFromChars, int32_t)->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(BM_IntParse_YCore, int64_t)->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(BM_IntParse_StdFromChars, int64_t)->Arg(1)->Arg(0);

// strtol has no length parameter, so compare it with the Arg(0) runs above.
void BM_Int32Parse_Strtol(benchmark::State &state) {
  const auto &texts = IntTexts<int32_t>();
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::strtol(texts[i++ & (kCount - 1)].c_str(), nullptr, 10));
}
BENCHMARK(BM_Int32Parse_Strtol);

// Double formatting: none and "G" against general with 16 digits, "E"
// against scientific with 15, "F2" against fixed with 2. Arg: the value set.

void BM_DoubleToChars_YCore(benchmark::State &state, const char *format) {
  const auto &values = DoubleValues(state.range(0));
  // Fixed notation sets the size: the largest double has 309 digits before the point, which with a
  // sign, the point and two decimals makes 313 characters.
  char buf[512];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(YDoubleToCharsA(values[i++ & (kCount - 1)], format, buf, sizeof buf));
    benchmark::ClobberMemory();
  }
}

// The form and precision are passed as numbers, so this side has no format text to parse.
// Scientific with 15 means 15 digits after the point, 16 significant in all, the same count as
// general with 16.
void BM_DoubleToChars_StdToChars(benchmark::State &state, std::chars_format form, int precision) {
  const auto &values = DoubleValues(state.range(0));
  char buf[512];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::to_chars(buf, buf + sizeof buf, values[i++ & (kCount - 1)], form, precision).ptr);
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(BM_DoubleToChars_YCore, none, nullptr)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_YCore, G, "G")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_StdToChars, G16, std::chars_format::general, 16)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_YCore, E, "E")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_StdToChars, E15, std::chars_format::scientific, 15)->Arg(0)->Arg(1);
// For 1234.5 the "F2" row stands for the text 1234.50. The peer below must keep the precision 2,
// or the two would produce different amounts of output.
BENCHMARK_CAPTURE(BM_DoubleToChars_YCore, F2, "F2")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_StdToChars, F2, std::chars_format::fixed, 2)->Arg(0)->Arg(1);

// The format is a run-time argument that the compiler can't check here; it must hold exactly one
// conversion that takes a double.
void BM_DoubleToChars_Snprintf(benchmark::State &state, const char *format) {
  const auto &values = DoubleValues(state.range(0));
  char buf[512];
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, format, values[i++ & (kCount - 1)]));
}
BENCHMARK_CAPTURE(BM_DoubleToChars_Snprintf, G16, "%.16G")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_Snprintf, E15, "%.15E")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_Snprintf, F2, "%.2f")->Arg(0)->Arg(1);

// Double parsing of shortest round-trip texts with the length given.

void BM_DoubleParse_YCore(benchmark::State &state) {
  const auto &texts = DoubleTexts(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    const std::string &t = texts[i++ & (kCount - 1)];
    double v = 0;
    // data() and the size are enough here: the call is given the length and doesn't depend on the
    // terminator.
    benchmark::DoNotOptimize(
        YDoubleParseStrOrCharsA(t.data(), static_cast<int32_t>(t.size()), nullptr, &v));
    benchmark::DoNotOptimize(v);
  }
}

// NUL-terminated, as strtod reads it.
void BM_DoubleParse_YCoreNul(benchmark::State &state) {
  const auto &texts = DoubleTexts(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    double v = 0;
    benchmark::DoNotOptimize(
        YDoubleParseStrOrCharsA(texts[i++ & (kCount - 1)].c_str(), -1, nullptr, &v));
    benchmark::DoNotOptimize(v);
  }
}

// The length-given peer of BM_DoubleParse_YCore, over the same texts.
void BM_DoubleParse_StdFromChars(benchmark::State &state) {
  const auto &texts = DoubleTexts(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    const std::string &t = texts[i++ & (kCount - 1)];
    double v = 0;
    benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v).ptr);
    benchmark::DoNotOptimize(v);
  }
}

// strtod finds the end of the number by itself, so its fair partner is BM_DoubleParse_YCoreNul. It
// also takes its decimal point from the C locale, which std::from_chars doesn't.
void BM_DoubleParse_Strtod(benchmark::State &state) {
  const auto &texts = DoubleTexts(state.range(0));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtod(texts[i++ & (kCount - 1)].c_str(), nullptr));
}

BENCHMARK(BM_DoubleParse_YCore)->Arg(0)->Arg(1);
BENCHMARK(BM_DoubleParse_YCoreNul)->Arg(0)->Arg(1);
BENCHMARK(BM_DoubleParse_StdFromChars)->Arg(0)->Arg(1);
BENCHMARK(BM_DoubleParse_Strtod)->Arg(0)->Arg(1);

}  // namespace
