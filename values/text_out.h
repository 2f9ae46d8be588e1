// Helpers of the value types that write their text into a buffer of exactly
// the needed length and hand it to a new string without copying, and that
// read one-letter formats.
#pragma once

#include <cstdint>

#include "core/check.h"
#include "core/text_arg.h"
#include "ycore/memory.h"
#include "ycore/string.h"

namespace ycore {

inline YResult PromoteBuffer(char *p, int32_t n, HYString *ph) {
  return YStringPromoteBufferA(p, n, YMMTDefault, ph);
}
inline YResult PromoteBuffer(char16_t *p, int32_t n, HYString *ph) {
  return YStringPromoteBufferW(p, n, YMMTDefault, ph);
}

// A new string of length units of the width Ch written by fill(buffer); the
// buffer is freed when the string cannot be made. *phString only on success.
template <class Ch, class Fill>
YResult BuildString(int64_t length, HYString *phString, Fill fill) {
  void *block = nullptr;
  if (YResult r = YAlloc(static_cast<uint64_t>(length + 1) * sizeof(Ch), &block); r < 0) return r;
  Ch *text = static_cast<Ch *>(block);
  fill(text);
  text[length] = 0;
  HYString h = nullptr;
  if (YResult r = PromoteBuffer(text, static_cast<int32_t>(length), &h); r < 0) {
    YFree(block);
    return r;
  }
  *phString = h;
  return kOk;
}

// Writes value as exactly digits decimal digits at p; returns the end.
template <class Ch>
inline Ch *PutDigits(Ch *p, uint64_t value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    p[i] = static_cast<Ch>('0' + value % 10);
    value /= 10;
  }
  return p + digits;
}

// The number of decimal digits of value (1 for 0).
inline int DecimalDigits(uint64_t value) {
  int n = 1;
  while (value >= 10) {
    value /= 10;
    ++n;
  }
  return n;
}

// A one-letter format: *pLength is its length in 16-bit units (0 for a null or
// empty format) and *pLetter its first unit.
inline YResult ReadFormatLetter(HYString hFormat, int32_t *pLength, char16_t *pLetter) {
  *pLength = 0;
  *pLetter = 0;
  if (hFormat == nullptr) return kOk;
  if (!YStringIsW(hFormat)) {
    const char *text = nullptr;
    int32_t n = 0;
    if (YResult r = YStringGetBufferA(hFormat, &n, &text); r < 0) return r;
    bool ascii = true;
    for (int32_t i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(text[i]) < 0x80;
    if (ascii) {
      *pLength = n;
      *pLetter = n > 0 ? static_cast<char16_t>(text[0]) : 0;
      return kOk;
    }
  }
  const char16_t *text = nullptr;
  int32_t n = 0;
  if (YResult r = YStringGetBufferW(hFormat, &n, &text); r < 0) return r;
  *pLength = n;
  *pLetter = n > 0 ? text[0] : 0;
  return kOk;
}

}  // namespace ycore

// The A and W forms of a ToString family over its N form: the value's own
// check (Check, or nothing), -11 "phString", then the format wrapped for the
// call.
#define Y_DEFINE_TO_STRING_AW(T, Arg, Name, Check)                                          \
  Y_API YResult T##ToStringA(Arg Name, const char *szFormat, HYString *phString) {          \
    Check;                                                                                  \
    Y_CHECK_NULL(phString);                                                                 \
    return ycore::WithTextArg(szFormat,                                                     \
                              [&](HYString h) { return T##ToStringN(Name, h, phString); }); \
  }                                                                                         \
  Y_API YResult T##ToStringW(Arg Name, const YWChar *szFormat, HYString *phString) {        \
    Check;                                                                                  \
    Y_CHECK_NULL(phString);                                                                 \
    return ycore::WithTextArg(szFormat,                                                     \
                              [&](HYString h) { return T##ToStringN(Name, h, phString); }); \
  }
