// The string-handle forms of the value types' text families (ParseN, VN,
// ToString A/W/N) over their character cores. Inlined like the cores, so
// that a failure is recorded from the exported function.
#pragma once

#include <type_traits>

#include "core/check.h"
#include "ycore/string.h"

namespace ycore {

[[gnu::always_inline]] inline YResult StringBuffer(HYString h, int32_t *pLength,
                                                   const char **psz) {
  return YStringGetBufferA(h, pLength, psz);
}
[[gnu::always_inline]] inline YResult StringBuffer(HYString h, int32_t *pLength,
                                                   const char16_t **psz) {
  return YStringGetBufferW(h, pLength, psz);
}
[[gnu::always_inline]] inline YResult StringFromChars(const char *a, int32_t n, HYString *ph) {
  return YStringCreateFromStrOrCharsA(a, n, ph);
}
[[gnu::always_inline]] inline YResult StringFromChars(const char16_t *a, int32_t n,
                                                      HYString *ph) {
  return YStringCreateFromStrOrCharsW(a, n, ph);
}

// The format's text of the width Ch; a null handle is a null format.
template <class Ch>
[[gnu::always_inline]] inline YResult FormatText(HYString hFormat, const Ch **pszFormat) {
  *pszFormat = nullptr;
  if (hFormat == nullptr) return kOk;
  return StringBuffer(hFormat, nullptr, pszFormat);
}

// VN: the string's text of the width Ch with its length, and a format text
// of the same width. parse(text, length, szFormat).
template <class Ch, class Parse>
[[gnu::always_inline]] inline YResult ParseStringText(HYString hString, const Ch *szFormat,
                                                      Parse parse) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = StringBuffer(hString, &length, &text); r < 0) return r;
  return parse(text, length, szFormat);
}

// N: the 16-bit text and format when the string holds a 16-bit form, else
// the 8-bit ones. parse is called with either width.
template <class Parse>
[[gnu::always_inline]] inline YResult ParseStrings(HYString hString, HYString hFormat,
                                                   Parse parse) {
  if (YStringIsW(hString)) {
    const char16_t *szFormat = nullptr;
    if (YResult r = FormatText(hFormat, &szFormat); r < 0) return r;
    return ParseStringText(hString, szFormat, parse);
  }
  const char *szFormat = nullptr;
  if (YResult r = FormatText(hFormat, &szFormat); r < 0) return r;
  return ParseStringText(hString, szFormat, parse);
}

// ToString A/W: the text of toChars(array, length) as a new string of the
// width Ch. *phString is written only on success; a null phString fails
// before the format is looked at.
template <class Ch, int32_t Max, class ToChars>
[[gnu::always_inline]] inline YResult CharsToString(HYString *phString, ToChars toChars) {
  Y_CHECK_NULL(phString);
  Ch text[Max];
  const int32_t length = toChars(text, Max);
  if (length < 0) return length;
  HYString h = nullptr;
  if (YResult r = StringFromChars(text, length, &h); r < 0) return r;
  *phString = h;
  return kOk;
}

// ToString N: the 16-bit path when the format holds a 16-bit form, else the
// 8-bit one (a null handle: no format, 8-bit). toString(szFormat, phString).
template <class ToString>
[[gnu::always_inline]] inline YResult FormatStringN(HYString hFormat, HYString *phString,
                                                    ToString toString) {
  Y_CHECK_NULL(phString);
  if (YStringIsW(hFormat)) {
    const char16_t *szFormat = nullptr;
    if (YResult r = FormatText(hFormat, &szFormat); r < 0) return r;
    return toString(szFormat, phString);
  }
  const char *szFormat = nullptr;
  if (YResult r = FormatText(hFormat, &szFormat); r < 0) return r;
  return toString(szFormat, phString);
}

}  // namespace ycore

// The exported forms of one type T with value type V, over its parse core
// Parse(text, length, szFormat, tryMode, pValue, pResult) and its ToChars
// core ToChars(value, szFormat, array, length) whose texts fit Max units.
#define Y_INLINE_LAMBDA __attribute__((always_inline))

// The character forms of one type T with value type V over its parse core
// and its ToChars core Write(value, szFormat, array, length):
// ParseStrOrChars, TryParseStrOrChars and ToChars in A and W.
#define Y_DEFINE_CHARS_FORMS(T, V, Parse, Write)                                            \
  Y_DEFINE_CHARS_WIDTH(T, V, Parse, Write, A, char)                                         \
  Y_DEFINE_CHARS_WIDTH(T, V, Parse, Write, W, YWChar)

#define Y_DEFINE_CHARS_WIDTH(T, V, Parse, Write, S, Ch)                                     \
  YResult T##ParseStrOrChars##S(const Ch *arValue, int32_t valueLength, const Ch *szFormat, \
                                V *pValue) {                                                \
    return Parse(arValue, valueLength, szFormat, false, pValue, nullptr);                   \
  }                                                                                         \
  YResult T##TryParseStrOrChars##S(const Ch *arValue, int32_t valueLength,                  \
                                   const Ch *szFormat, V *pValue, YBoolean *pResult) {      \
    return Parse(arValue, valueLength, szFormat, true, pValue, pResult);                    \
  }                                                                                         \
  int32_t T##ToChars##S(V value, const Ch *szFormat, Ch *arValue, int32_t valueLength) {    \
    return Write(value, szFormat, arValue, valueLength);                                    \
  }

#define Y_DEFINE_PARSE_STRING_FORMS(T, V, Parse)                                            \
  YResult T##ParseN(HYString hString, HYString hFormat, V *pValue) {                       \
    return ycore::ParseStrings(hString, hFormat,                                            \
                               [&](auto *t, int32_t n, auto *f) Y_INLINE_LAMBDA {           \
                                 return Parse(t, n, f, false, pValue, nullptr);             \
                               });                                                          \
  }                                                                                         \
  YResult T##TryParseN(HYString hString, HYString hFormat, V *pValue, YBoolean *pResult) { \
    return ycore::ParseStrings(hString, hFormat,                                            \
                               [&](auto *t, int32_t n, auto *f) Y_INLINE_LAMBDA {           \
                                 return Parse(t, n, f, true, pValue, pResult);              \
                               });                                                          \
  }                                                                                         \
  Y_DEFINE_PARSE_VN_FORMS(T, V, Parse, A, char)                                             \
  Y_DEFINE_PARSE_VN_FORMS(T, V, Parse, W, YWChar)

#define Y_DEFINE_PARSE_VN_FORMS(T, V, Parse, S, Ch)                                         \
  YResult T##ParseVN##S(HYString hString, const Ch *szFormat, V *pValue) {                 \
    return ycore::ParseStringText(hString, szFormat,                                        \
                                  [&](const Ch *t, int32_t n, const Ch *f) Y_INLINE_LAMBDA { \
                                    return Parse(t, n, f, false, pValue, nullptr);          \
                                  });                                                       \
  }                                                                                         \
  YResult T##TryParseVN##S(HYString hString, const Ch *szFormat, V *pValue,                \
                           YBoolean *pResult) {                                             \
    return ycore::ParseStringText(hString, szFormat,                                        \
                                  [&](const Ch *t, int32_t n, const Ch *f) Y_INLINE_LAMBDA { \
                                    return Parse(t, n, f, true, pValue, pResult);           \
                                  });                                                       \
  }

#define Y_DEFINE_TO_STRING_FORMS(T, V, ToChars, Max)                                        \
  Y_DEFINE_TO_STRING_WIDTH(T, V, ToChars, Max, A, char)                                     \
  Y_DEFINE_TO_STRING_WIDTH(T, V, ToChars, Max, W, YWChar)                                   \
  YResult T##ToStringN(V value, HYString hFormat, HYString *phString) {                    \
    return ycore::FormatStringN(hFormat, phString, [&](auto *f, HYString *ph) Y_INLINE_LAMBDA { \
      using Ch = std::remove_const_t<std::remove_pointer_t<decltype(f)>>;                   \
      return ycore::CharsToString<Ch, Max>(                                                 \
          ph, [&](Ch *a, int32_t n) Y_INLINE_LAMBDA { return ToChars(value, f, a, n); });   \
    });                                                                                     \
  }

#define Y_DEFINE_TO_STRING_WIDTH(T, V, ToChars, Max, S, Ch)                                 \
  YResult T##ToString##S(V value, const Ch *szFormat, HYString *phString) {                \
    return ycore::CharsToString<Ch, Max>(                                                   \
        phString,                                                                           \
        [&](Ch *a, int32_t n) Y_INLINE_LAMBDA { return ToChars(value, szFormat, a, n); });  \
  }
