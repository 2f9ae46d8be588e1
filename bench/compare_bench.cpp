// String equality and hashing: against std::string_view's == and a plain
// loop of the same hash formula (std::hash for information).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ycore/string.h"

namespace {

// Times equality and hashing of short texts in library strings, standard views and a hand-written
// hash loop. Text and WideText supply the input, letters that step by seven through the alphabet
// ("ahovc..."), so each benchmark of a given size sees the same content. The compared texts are
// equal, so no early difference can end a comparison. Inside the loops the inputs pass through
// DoNotOptimize, which keeps the compiler from computing a result once and reusing it.
std::string Text(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + (i * 7) % 26));
  return s;
}

// Widens one char at a time, which is correct because Text yields ASCII letters only. The named
// copy is needed so that begin and end belong to the same string.
std::u16string WideText(size_t n) {
  const std::string s = Text(n);
  return std::u16string(s.begin(), s.end());
}

// Two strings of equal text in separate records, so that no same-handle
// shortcut applies.
void BM_StringEqualsA(benchmark::State &state) {
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  HYString h1 = nullptr, h2 = nullptr;
  YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h1);
  YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h2);
  for (auto _ : state) {
    YBoolean equal = 0;
    // The compiler must assume that the handles may have changed, so it can't move the comparison
    // out of the loop.
    benchmark::DoNotOptimize(h1);
    benchmark::DoNotOptimize(h2);
    YStringEqualsN(h1, h2, 0, &equal);
    benchmark::DoNotOptimize(equal);
  }
  YStringFree(h1);
  YStringFree(h2);
}
BENCHMARK(BM_StringEqualsA)->Arg(16)->Arg(64);

void BM_StringEqualsW(benchmark::State &state) {
  // The size counts 16-bit units, so an argument of 64 means 128 bytes of text.
  const std::u16string text = WideText(static_cast<size_t>(state.range(0)));
  HYString h1 = nullptr, h2 = nullptr;
  YStringCreateFromStrOrCharsW(text.data(), static_cast<int32_t>(text.size()), &h1);
  YStringCreateFromStrOrCharsW(text.data(), static_cast<int32_t>(text.size()), &h2);
  for (auto _ : state) {
    YBoolean equal = 0;
    benchmark::DoNotOptimize(h1);
    benchmark::DoNotOptimize(h2);
    YStringEqualsN(h1, h2, 0, &equal);
    benchmark::DoNotOptimize(equal);
  }
  YStringFree(h1);
  YStringFree(h2);
}
BENCHMARK(BM_StringEqualsW)->Arg(16)->Arg(64);

void BM_StringViewEquals(benchmark::State &state) {
  // b is a copy with its own buffer, so the views compare equal text at different addresses, like
  // the two handles above.
  const std::string a = Text(static_cast<size_t>(state.range(0))), b = a;
  std::string_view v1 = a, v2 = b;
  for (auto _ : state) {
    benchmark::DoNotOptimize(v1);
    benchmark::DoNotOptimize(v2);
    bool equal = v1 == v2;
    benchmark::DoNotOptimize(equal);
  }
}
BENCHMARK(BM_StringViewEquals)->Arg(16)->Arg(64);

void BM_StringViewEqualsW(benchmark::State &state) {
  const std::u16string a = WideText(static_cast<size_t>(state.range(0))), b = a;
  std::u16string_view v1 = a, v2 = b;
  for (auto _ : state) {
    benchmark::DoNotOptimize(v1);
    benchmark::DoNotOptimize(v2);
    bool equal = v1 == v2;
    benchmark::DoNotOptimize(equal);
  }
}
BENCHMARK(BM_StringViewEqualsW)->Arg(16)->Arg(64);

// Strings that already hold their 16-bit form.
void BM_StringHash(benchmark::State &state) {
  const std::u16string text = WideText(static_cast<size_t>(state.range(0)));
  HYString h = nullptr;
  YStringCreateFromStrOrCharsW(text.data(), static_cast<int32_t>(text.size()), &h);
  for (auto _ : state) {
    uint32_t hash = 0;
    benchmark::DoNotOptimize(h);
    YStringGetHashCode(h, &hash);
    benchmark::DoNotOptimize(hash);
  }
  YStringFree(h);
}
BENCHMARK(BM_StringHash)->Arg(16)->Arg(64)->Arg(256);

// The same formula as a caller would write it over an array and its length.
[[gnu::noinline]] uint32_t PlainHash(const char16_t *units, size_t n) {
  // Units at even positions feed h1 and those at odd positions h2. With n 0 the loop is skipped
  // and the result is 5381 * 1566083941 + 5381 modulo 2^32, which is 371857150.
  uint32_t h1 = 5381, h2 = 5381;
  for (size_t i = 0; i < n; i += 2) {
    // Unsigned arithmetic wraps, as the formula needs. For a first unit 'a' (97) this gives 172192
    // + (5381 ^ 97) = 172192 + 5476 = 177668.
    h1 = (h1 << 5) + (h1 ^ units[i]);
    // An odd length leaves the last unit without a partner: with n 3, h1 takes units 0 and 2 and
    // h2 takes unit 1 only.
    if (i + 1 < n) h2 = (h2 << 5) + (h2 ^ units[i + 1]);
  }
  return h2 * 1566083941u + h1;
}

void BM_PlainHashLoop(benchmark::State &state) {
  const std::u16string text = WideText(static_cast<size_t>(state.range(0)));
  const char16_t *units = text.data();
  size_t n = text.size();
  for (auto _ : state) {
    // Hiding the pointer and the length makes each pass hash again instead of reusing the first
    // result.
    benchmark::DoNotOptimize(units);
    benchmark::DoNotOptimize(n);
    uint32_t hash = PlainHash(units, n);
    benchmark::DoNotOptimize(hash);
  }
}
BENCHMARK(BM_PlainHashLoop)->Arg(16)->Arg(64)->Arg(256);

// Hashes the 8-bit text, so it reads half as many bytes as the 16-bit benchmarks of the same size,
// and with another formula.
void BM_StdHashStringView(benchmark::State &state) {
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  std::string_view v = text;
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    size_t hash = std::hash<std::string_view>{}(v);
    benchmark::DoNotOptimize(hash);
  }
}
BENCHMARK(BM_StdHashStringView)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
