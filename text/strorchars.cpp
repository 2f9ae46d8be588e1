#include "text/strorchars.h"

#include <cctype>
#include <cwctype>

#include "core/check.h"

namespace ycore {
namespace {

inline int32_t FoldUnit(char c) {
  return static_cast<int8_t>(toupper(static_cast<unsigned char>(c)));
}
inline int32_t FoldUnit(char16_t c) { return static_cast<uint16_t>(towupper(c)); }

// Length -1 is checked at the NUL, so a caller's text is never read past
// its end.
template <class Ch>
YResult StrOrCharsEquals(const Ch *arValue1, int32_t value1Length, const Ch *arValue2,
                         int32_t value2Length, YBoolean ignoreCase, YBoolean *pResult) {
  Y_CHECK_NULL(pResult);
  if (value1Length < -1)
    return Fail(kArgumentOutOfRange, "valueLength is less than minus one", "valueLength");
  if (arValue1 == nullptr && value1Length != -1 && value1Length != 0)
    return FailArg(kArgumentNull, "arValue1");
  if (value2Length < -1)
    return Fail(kArgumentOutOfRange, "valueLength is less than minus one", "valueLength");
  if (arValue2 == nullptr && value2Length != -1 && value2Length != 0)
    return FailArg(kArgumentNull, "arValue2");

  static constexpr Ch kEmpty[1] = {0};
  const Ch *a = arValue1 != nullptr ? arValue1 : kEmpty;
  const Ch *b = arValue2 != nullptr ? arValue2 : kEmpty;
  const bool counted1 = value1Length >= 0;
  const bool counted2 = value2Length >= 0;
  bool equal = true;
  for (int32_t i = 0; i < 0x7fffffff; ++i) {
    const bool end1 = counted1 ? i == value1Length : a[i] == 0;
    const bool end2 = counted2 ? i == value2Length : b[i] == 0;
    if (end1 || end2) {
      equal = end1 && end2;
      break;
    }
    if (a[i] != b[i] && (ignoreCase == 0 || FoldUnit(a[i]) != FoldUnit(b[i]))) {
      equal = false;
      break;
    }
  }
  *pResult = equal ? 1 : 0;
  return kOk;
}

}  // namespace

YResult YStrOrCharsEqualsA(const char *arValue1, int32_t value1Length, const char *arValue2,
                           int32_t value2Length, YBoolean ignoreCase, YBoolean *pResult) {
  return StrOrCharsEquals(arValue1, value1Length, arValue2, value2Length, ignoreCase, pResult);
}

YResult YStrOrCharsEqualsW(const char16_t *arValue1, int32_t value1Length,
                           const char16_t *arValue2, int32_t value2Length, YBoolean ignoreCase,
                           YBoolean *pResult) {
  return StrOrCharsEquals(arValue1, value1Length, arValue2, value2Length, ignoreCase, pResult);
}

}  // namespace ycore
