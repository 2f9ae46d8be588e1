// Equality of two counted or NUL-terminated texts (StrOrChars), for the
// library's own use.
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

// *pResult receives 1 when the texts are equal unit by unit (upper-cased
// with toupper / towupper when ignoreCase is set). A length of -1 means up
// to the NUL; a null text with -1 or 0 is empty.
YResult YStrOrCharsEqualsA(const char *arValue1, int32_t value1Length, const char *arValue2,
                           int32_t value2Length, YBoolean ignoreCase, YBoolean *pResult);
YResult YStrOrCharsEqualsW(const char16_t *arValue1, int32_t value1Length,
                           const char16_t *arValue2, int32_t value2Length, YBoolean ignoreCase,
                           YBoolean *pResult);

}  // namespace ycore
