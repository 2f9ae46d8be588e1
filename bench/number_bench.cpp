// Number formatting and parsing against the standard library and the C
// runtime, over the same 1,024 random values per kind.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ycore/floating.h"
#include "ycore/integer.h"

namespace {

// Must stay a power of two, because the loops pick their input with i++ & (kCount - 1). With 1024
// the index runs from 0 to 1023, and 1024 & 1023 is 0 again.
constexpr size_t kCount = 1024;

// Built once, on the first call, from a fixed seed, so the formatters and the text tables all work
// from the same numbers.
const std::vector<int32_t> &Int32Values() {
  static const std::vector<int32_t> values = [] {
    std::mt19937_64 random(1);
    std::vector<int32_t> v(kCount);
    // The cast keeps the low 32 bits of a 64-bit draw, so about half of the values are negative.
    for (int32_t &x : v) x = static_cast<int32_t>(random());
    return v;
  }();
  return values;
}

// Set 0: the values' texts; set 1: the texts of their magnitudes (for "D",
// which takes no sign).
const std::vector<std::string> &Int32Texts(int64_t set) {
  // Both sets are built on the first call, whichever is asked for. The set number indexes the
  // array directly and must be 0 or 1.
  static const std::vector<std::string> sets[2] = {
      [] {
        std::vector<std::string> t;
        for (int32_t v : Int32Values()) t.push_back(std::to_string(v));
        return t;
      }(),
      [] {
        std::vector<std::string> t;
        // Clears the sign bit, which is not the same as taking the absolute value: 5 stays 5, but
        // -1 becomes 2147483647. No input can overflow, whereas negating the smallest int32_t
        // would.
        for (int32_t v : Int32Values()) t.push_back(std::to_string(v & 0x7FFFFFFF));
        return t;
      }(),
  };
  return sets[set];
}

// Set 0: random finite bit patterns (any magnitude, subnormals included);
// set 1: uniform in [-1e6, 1e6].
const std::vector<double> &DoubleValues(int64_t set) {
  static const std::vector<double> sets[2] = {
      [] {
        std::mt19937_64 random(2);
        std::vector<double> v;
        while (v.size() < kCount) {
          const uint64_t bits = random();
          double d;
          // Copies the bits, since reading a uint64_t through a double pointer would break the
          // aliasing rules.
          std::memcpy(&d, &bits, 8);
          // Infinities and NaNs have all exponent bits set, about one pattern in 2048. They are
          // skipped, so the loop may draw a few more than 1024 times.
          if (std::isfinite(d)) v.push_back(d);
        }
        return v;
      }(),
      [] {
        std::mt19937_64 random(3);
        std::uniform_real_distribution<double> dist(-1e6, 1e6);
        std::vector<double> v(kCount);
        for (double &d : v) d = dist(random);
        return v;
      }(),
  };
  return sets[set];
}

// The round-trip texts ("%.17g") of a value set.
const std::vector<std::string> &DoubleTexts(int64_t set) {
  static const std::vector<std::string> sets[2] = {
      [] {
        std::vector<std::string> t;
        char buf[64];
        // snprintf returns the length without the final null, and that becomes the string's
        // length. The longest text has 24 characters, as in -1.7976931348623157e+308, so 64 bytes
        // are enough.
        for (double d : DoubleValues(0)) t.emplace_back(buf, std::snprintf(buf, 64, "%.17g", d));
        return t;
      }(),
      [] {
        std::vector<std::string> t;
        char buf[64];
        for (double d : DoubleValues(1)) t.emplace_back(buf, std::snprintf(buf, 64, "%.17g", d));
        return t;
      }(),
  };
  return sets[set];
}

// Integer formatting.

void BM_Int32ToChars_YCore(benchmark::State &state, const char *format) {
  const auto &values = Int32Values();
  // The longest int32_t text, -2147483648, takes 11 characters and a null, well within the buffer.
  char buf[32];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(YInt32ToCharsA(values[i++ & (kCount - 1)], format, buf, sizeof buf));
    // Makes the compiler assume buf is read here, so the stores of the digits cannot be dropped
    // between passes.
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_Int32ToChars_YCore, empty, nullptr);
BENCHMARK_CAPTURE(BM_Int32ToChars_YCore, D, "D");

void BM_Int32ToChars_StdToChars(benchmark::State &state) {
  const auto &values = Int32Values();
  char buf[32];
  size_t i = 0;
  for (auto _ : state) {
    // std::to_chars writes no final null and returns the end of the text, so it does slightly less
    // than the calls that end a C string.
    benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, values[i++ & (kCount - 1)]).ptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Int32ToChars_StdToChars);

void BM_Int32ToChars_Snprintf(benchmark::State &state) {
  const auto &values = Int32Values();
  char buf[32];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%d", values[i++ & (kCount - 1)]));
  }
}
BENCHMARK(BM_Int32ToChars_Snprintf);

// Integer parsing.

void BM_Int32Parse_YCore(benchmark::State &state, const char *format) {
  const auto &texts = Int32Texts(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    const std::string &t = texts[i++ & (kCount - 1)];
    // Starts from 0 on each pass. Both the returned code and the parsed value are then kept alive,
    // so neither half of the work can be skipped.
    int32_t v = 0;
    benchmark::DoNotOptimize(
        YInt32ParseStrOrCharsA(t.data(), static_cast<int32_t>(t.size()), format, &v));
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK_CAPTURE(BM_Int32Parse_YCore, empty, nullptr)->Arg(0);
BENCHMARK_CAPTURE(BM_Int32Parse_YCore, D, "D")->Arg(1);
// Runs the null format on the unsigned texts as well, so that it can be compared with "D" on equal
// input; the run over set 0 also has minus signs to read.
BENCHMARK_CAPTURE(BM_Int32Parse_YCore, emptyMagnitudes, nullptr)->Arg(1);

void BM_Int32Parse_StdFromChars(benchmark::State &state) {
  const auto &texts = Int32Texts(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    const std::string &t = texts[i++ & (kCount - 1)];
    int32_t v = 0;
    // Works from a pointer range and needs no final null, unlike strtol below, which stops at the
    // null that c_str() supplies.
    benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v).ptr);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_Int32Parse_StdFromChars)->Arg(0)->Arg(1);

void BM_Int32Parse_Strtol(benchmark::State &state) {
  const auto &texts = Int32Texts(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtol(texts[i++ & (kCount - 1)].c_str(), nullptr, 10));
  }
}
BENCHMARK(BM_Int32Parse_Strtol)->Arg(0)->Arg(1);

// Double formatting: "G" keeps 16 significant digits, "E" 15 places after
// the first digit, "F2" two places.

void BM_DoubleToChars_YCore(benchmark::State &state, const char *format) {
  const auto &values = DoubleValues(state.range(0));
  // Sized for fixed notation on set 0: a value near 1.8e308 has 309 digits before the point, so
  // "F2" needs up to 313 characters with sign, point and two places, plus a null.
  char buf[512];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        YDoubleToCharsA(values[i++ & (kCount - 1)], format, buf, sizeof buf));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_DoubleToChars_YCore, G, "G")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_YCore, E, "E")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_YCore, F2, "F2")->Arg(0)->Arg(1);

void BM_DoubleToChars_StdToChars(benchmark::State &state, std::chars_format form,
                                 int precision) {
  const auto &values = DoubleValues(state.range(0));
  char buf[512];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::to_chars(buf, buf + sizeof buf, values[i++ & (kCount - 1)], form, precision).ptr);
    benchmark::ClobberMemory();
  }
}
// The precisions 16, 15 and 2 repeat what "G", "E" and "F2" produce, so the contenders write
// equally many digits. The exponent letter differs in case, as std::to_chars writes a small e.
BENCHMARK_CAPTURE(BM_DoubleToChars_StdToChars, G, std::chars_format::general, 16)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_StdToChars, E, std::chars_format::scientific, 15)
    ->Arg(0)
    ->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_StdToChars, F2, std::chars_format::fixed, 2)->Arg(0)->Arg(1);

void BM_DoubleToChars_Snprintf(benchmark::State &state, const char *format) {
  const auto &values = DoubleValues(state.range(0));
  char buf[512];
  size_t i = 0;
  for (auto _ : state) {
    // snprintf follows the C locale for the decimal point and std::to_chars does not, so part of
    // the gap between them is locale handling. The same goes for strtod and std::from_chars.
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, format, values[i++ & (kCount - 1)]));
  }
}
BENCHMARK_CAPTURE(BM_DoubleToChars_Snprintf, G, "%.16G")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_Snprintf, E, "%.15E")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DoubleToChars_Snprintf, F2, "%.2f")->Arg(0)->Arg(1);

// Double parsing of the "%.17g" texts.

void BM_DoubleParse_YCore(benchmark::State &state) {
  const auto &texts = DoubleTexts(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    // Taken by reference, so that copying the string is not part of the timing.
    const std::string &t = texts[i++ & (kCount - 1)];
    double v = 0;
    benchmark::DoNotOptimize(
        YDoubleParseStrOrCharsA(t.data(), static_cast<int32_t>(t.size()), nullptr, &v));
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_DoubleParse_YCore)->Arg(0)->Arg(1);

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
BENCHMARK(BM_DoubleParse_StdFromChars)->Arg(0)->Arg(1);

void BM_DoubleParse_Strtod(benchmark::State &state) {
  const auto &texts = DoubleTexts(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(texts[i++ & (kCount - 1)].c_str(), nullptr));
  }
}
BENCHMARK(BM_DoubleParse_Strtod)->Arg(0)->Arg(1);

}  // namespace
