// The parse operation of the YTimeSpan record (there is no exported parse).
#pragma once

#include "ycore/base.h"

namespace ycore {

YResult ParseTimeSpanValue(HYType hType, HYString hString, HYString hFormat, uint32_t tryMode,
                           void *pValue, uint64_t valueSize, uint32_t *pResult);

}  // namespace ycore
