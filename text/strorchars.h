// The raw text primitives of the library's own code: a pointer and a length
// (StrOrChars), -1 meaning up to the first NUL; a null pointer with 0 or -1
// is the empty text. Comparison is ordinal by code unit.
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

// The resolved length (0 or more) or a negative result: -12 below -1, -11
// "arValue" for a null text with another length, -8 at the form's limit.
YResult YStrOrCharsGetLengthA(const char *arValue, int32_t valueLength);
YResult YStrOrCharsGetLengthW(const char16_t *arValue, int32_t valueLength);

// *pResult receives 1 when the texts are equal unit by unit (upper-cased with
// toupper / towupper where they differ, when ignoreCase is set), else 0.
YResult YStrOrCharsEqualsA(const char *arValue1, int32_t value1Length, const char *arValue2,
                           int32_t value2Length, YBoolean ignoreCase, YBoolean *pResult);
YResult YStrOrCharsEqualsW(const char16_t *arValue1, int32_t value1Length,
                           const char16_t *arValue2, int32_t value2Length, YBoolean ignoreCase,
                           YBoolean *pResult);

// *pResult receives the comparison over at most maxCount units: the
// difference of the first differing units (8-bit units signed, 16-bit
// unsigned), -1 or 1 when one text ends first, else 0.
YResult YStrOrCharsCompareA(const char *arValue1, int32_t value1Length, const char *arValue2,
                            int32_t value2Length, int32_t maxCount, YBoolean ignoreCase,
                            int32_t *pResult);
YResult YStrOrCharsCompareW(const char16_t *arValue1, int32_t value1Length,
                            const char16_t *arValue2, int32_t value2Length, int32_t maxCount,
                            YBoolean ignoreCase, int32_t *pResult);

// The same for code that is itself a template over the unit type.
inline YResult StrOrCharsGetLength(const char *a, int32_t n) { return YStrOrCharsGetLengthA(a, n); }
inline YResult StrOrCharsGetLength(const char16_t *a, int32_t n) {
  return YStrOrCharsGetLengthW(a, n);
}
inline YResult StrOrCharsEquals(const char *a, int32_t n1, const char *b, int32_t n2,
                                YBoolean ignoreCase, YBoolean *pResult) {
  return YStrOrCharsEqualsA(a, n1, b, n2, ignoreCase, pResult);
}
inline YResult StrOrCharsEquals(const char16_t *a, int32_t n1, const char16_t *b, int32_t n2,
                                YBoolean ignoreCase, YBoolean *pResult) {
  return YStrOrCharsEqualsW(a, n1, b, n2, ignoreCase, pResult);
}
inline YResult StrOrCharsCompare(const char *a, int32_t n1, const char *b, int32_t n2,
                                 int32_t maxCount, YBoolean ignoreCase, int32_t *pResult) {
  return YStrOrCharsCompareA(a, n1, b, n2, maxCount, ignoreCase, pResult);
}
inline YResult StrOrCharsCompare(const char16_t *a, int32_t n1, const char16_t *b, int32_t n2,
                                 int32_t maxCount, YBoolean ignoreCase, int32_t *pResult) {
  return YStrOrCharsCompareW(a, n1, b, n2, maxCount, ignoreCase, pResult);
}

}  // namespace ycore
