// One driver for the text families of a number type: parse and try-parse in
// both widths under a fuzzed format, and ToChars of a fuzzed value.
#ifndef YCORE_FUZZ_NUMBER_TEXT_H
#define YCORE_FUZZ_NUMBER_TEXT_H

#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "ycore/base.h"

namespace fuzz {

template <class V>
struct NumberText {
  YResult (*parseA)(const char *, int32_t, const char *, V *);
  YResult (*parseW)(const YWChar *, int32_t, const YWChar *, V *);
  YResult (*tryParseA)(const char *, int32_t, const char *, V *, YBoolean *);
  YResult (*tryParseW)(const YWChar *, int32_t, const YWChar *, V *, YBoolean *);
  int32_t (*toCharsA)(V, const char *, char *, int32_t);
  int32_t (*toCharsW)(V, const YWChar *, YWChar *, int32_t);
};

template <class V>
bool Same(const V &a, const V &b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// Parse and try-parse agree: a text that try mode takes parses to the same
// value; one that parse takes is taken by try mode. Returns the parse result.
template <class V, class Ch>
YResult ParseBoth(YResult (*parse)(const Ch *, int32_t, const Ch *, V *),
                  YResult (*tryParse)(const Ch *, int32_t, const Ch *, V *, YBoolean *),
                  const std::basic_string<Ch> &text, int32_t length,
                  const std::basic_string<Ch> &format, bool nullFormat, V *pValue) {
  const Ch *f = nullFormat ? nullptr : format.c_str();
  const Exact<Ch> exact(text);
  const Ch *chars = length < 0 ? text.c_str() : exact.get();
  V parsed{}, tried{};
  YBoolean ok = 0;
  const YResult r = parse(chars, length, f, &parsed);
  const YResult t = tryParse(chars, length, f, &tried, &ok);
  if (r >= 0) {
    FUZZ_CHECK(t >= 0 && ok != 0 && Same(parsed, tried));
  } else if (t >= 0) {
    FUZZ_CHECK(ok == 0);
  } else {
    FUZZ_CHECK(t == r);
  }
  *pValue = parsed;
  return r;
}

// ToChars counts what it writes, writes exactly that many units, and the
// 16-bit form is the 8-bit text widened.
template <class V>
void WriteBoth(const NumberText<V> &fns, V value, const std::string &format, bool nullFormat) {
  const std::u16string wFormat = Widen(format);
  const char *fA = nullFormat ? nullptr : format.c_str();
  const YWChar *fW = nullFormat ? nullptr : wFormat.c_str();
  const int32_t n = fns.toCharsA(value, fA, nullptr, 0);
  const int32_t nw = fns.toCharsW(value, fW, nullptr, 0);
  FUZZ_CHECK(n == nw);
  if (n < 0) return;
  constexpr int32_t kSpare = 24;
  std::string a(static_cast<size_t>(n + kSpare), '\x7f');
  std::u16string w(static_cast<size_t>(n + kSpare), u'\x7f');
  FUZZ_CHECK(fns.toCharsA(value, fA, a.data(), n + kSpare) == n);
  FUZZ_CHECK(fns.toCharsW(value, fW, w.data(), n + kSpare) == n);
  for (int32_t i = n; i < n + kSpare; ++i) FUZZ_CHECK(a[i] == '\x7f' && w[i] == u'\x7f');
  for (int32_t i = 0; i < n; ++i)
    FUZZ_CHECK(w[i] == static_cast<char16_t>(static_cast<uint8_t>(a[i])));
  if (n > 0) FUZZ_CHECK(fns.toCharsA(value, fA, a.data(), n - 1) < 0);
}

// The whole drive over one input; returns the 8-bit parse result and value.
template <class V>
YResult DriveNumberText(const NumberText<V> &fns, Input &in, V *pParsed, std::string *pText,
                        std::string *pFormat) {
  const uint8_t mode = in.Byte();
  const bool nullFormat = (mode & 1) != 0;
  const bool terminated = (mode & 2) != 0;
  const std::string format = UpToNul(in.Text(12));
  V value{};
  for (size_t i = 0; i < sizeof(V); ++i) reinterpret_cast<uint8_t *>(&value)[i] = in.Byte();
  std::string text = in.Rest();
  if (terminated) text = UpToNul(text);
  const int32_t length = terminated ? -1 : static_cast<int32_t>(text.size());

  V parsed{};
  const YResult r = ParseBoth(fns.parseA, fns.tryParseA, text, length, format, nullFormat, &parsed);
  // The 16-bit forms read the same text when it is ASCII.
  const std::u16string wFormat = Widen(format);
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
    V wide{};
    const YResult rw =
        ParseBoth(fns.parseW, fns.tryParseW, Widen(text), length, wFormat, nullFormat, &wide);
    FUZZ_CHECK((r >= 0) == (rw >= 0));
    if (r >= 0) FUZZ_CHECK(Same(parsed, wide));
  } else {
    V wide{};
    const std::u16string units = Units(text);
    ParseBoth(fns.parseW, fns.tryParseW, units,
              terminated ? -1 : static_cast<int32_t>(units.size()), wFormat, nullFormat, &wide);
  }
  WriteBoth(fns, value, format, nullFormat);
  if (r >= 0) WriteBoth(fns, parsed, format, nullFormat);
  *pParsed = parsed;
  if (pText != nullptr) *pText = text;
  if (pFormat != nullptr) *pFormat = nullFormat ? std::string() : format;
  return r;
}

}  // namespace fuzz

#define FUZZ_NUMBER_TEXT(T, V)                                                                \
  ::fuzz::NumberText<V> {                                                                     \
    T##ParseStrOrCharsA, T##ParseStrOrCharsW, T##TryParseStrOrCharsA, T##TryParseStrOrCharsW, \
        T##ToCharsA, T##ToCharsW                                                              \
  }

#endif
