/*
 * Checks raw texts given as pointer and length and hands them to the shared text routines, for
 * 8-bit and 16-bit units alike. The exported functions only fix the unit type: equality and
 * ordering each go through one template, which tests its arguments before it writes *pResult, so a
 * failed call leaves the output as it was. No state is kept between calls.
 */
#include "text/strorchars.h"

#include "core/check.h"
#include "text/compare.h"

namespace ycore {
namespace {

template <class Ch>
[[gnu::always_inline]] inline YResult Equals(const Ch *arValue1, int32_t value1Length,
                                             const Ch *arValue2, int32_t value2Length,
                                             YBoolean ignoreCase, YBoolean *pResult) {
  // Tested before the texts here but last in Compare, so the two report different errors when
  // several arguments are bad.
  Y_CHECK_NULL(pResult);
  if (YResult r = CheckWalkText(arValue1, value1Length, "arValue1"); r < 0) return r;
  if (YResult r = CheckWalkText(arValue2, value2Length, "arValue2"); r < 0) return r;
  *pResult = EqualTexts(arValue1, value1Length, arValue2, value2Length, ignoreCase != 0);
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult Compare(const Ch *arValue1, int32_t value1Length,
                                              const Ch *arValue2, int32_t value2Length,
                                              int32_t maxCount, YBoolean ignoreCase,
                                              int32_t *pResult) {
  if (YResult r = CheckWalkText(arValue1, value1Length, "arValue1"); r < 0) return r;
  if (YResult r = CheckWalkText(arValue2, value2Length, "arValue2"); r < 0) return r;
  // 0 is allowed. The limit can hide a difference: "abc" against "abf" gives 0 with maxCount 2,
  // and 99 - 102 = -3 with 3.
  Y_CHECK_NOT_NEGATIVE(maxCount);
  Y_CHECK_NULL(pResult);
  *pResult = CompareTexts(arValue1, value1Length, arValue2, value2Length, maxCount,
                          ignoreCase != 0);
  return kOk;
}

}  // namespace

// The length travels in the result code itself, so a caller must rule out a negative value before
// using it as a length.
YResult YStrOrCharsGetLengthA(const char *arValue, int32_t valueLength) {
  return ResolveTextLength(arValue, valueLength);
}

YResult YStrOrCharsGetLengthW(const char16_t *arValue, int32_t valueLength) {
  return ResolveTextLength(arValue, valueLength);
}

YResult YStrOrCharsEqualsA(const char *arValue1, int32_t value1Length, const char *arValue2,
                           int32_t value2Length, YBoolean ignoreCase, YBoolean *pResult) {
  return Equals(arValue1, value1Length, arValue2, value2Length, ignoreCase, pResult);
}

YResult YStrOrCharsEqualsW(const char16_t *arValue1, int32_t value1Length,
                           const char16_t *arValue2, int32_t value2Length, YBoolean ignoreCase,
                           YBoolean *pResult) {
  return Equals(arValue1, value1Length, arValue2, value2Length, ignoreCase, pResult);
}

YResult YStrOrCharsCompareA(const char *arValue1, int32_t value1Length, const char *arValue2,
                            int32_t value2Length, int32_t maxCount, YBoolean ignoreCase,
                            int32_t *pResult) {
  return Compare(arValue1, value1Length, arValue2, value2Length, maxCount, ignoreCase, pResult);
}

YResult YStrOrCharsCompareW(const char16_t *arValue1, int32_t value1Length,
                            const char16_t *arValue2, int32_t value2Length, int32_t maxCount,
                            YBoolean ignoreCase, int32_t *pResult) {
  return Compare(arValue1, value1Length, arValue2, value2Length, maxCount, ignoreCase, pResult);
}

}  // namespace ycore
