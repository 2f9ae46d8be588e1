#include "values/number_format.h"

namespace ycore {

YResult YNumberFormatParseA(const char *szFormat, YBoolean isParse, int32_t *pPrecision,
                            uint32_t *pFormat) {
  return NumberFormatParse(szFormat, isParse != 0, pPrecision, pFormat);
}

YResult YNumberFormatParseW(const char16_t *szFormat, YBoolean isParse, int32_t *pPrecision,
                            uint32_t *pFormat) {
  return NumberFormatParse(szFormat, isParse != 0, pPrecision, pFormat);
}

}  // namespace ycore
