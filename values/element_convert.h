// The element converters between primitive arrays: a look-up by destination
// and source type code gives the converter of the pair, or null where the
// pair is refused or is a same-code copy (which the value conversion does
// itself). Each converter takes (pDstArray, pSrcArray, length), checks its
// arguments, converts every element in order and fails with -8 at the first
// that does not fit, leaving the elements visited before it converted; in
// place (pDstArray == pSrcArray) a widening converter walks backward.
#pragma once

#include <cstdint>

#include "ycore/type.h"

namespace ycore {

using ElementConverter = YResult (*)(void *pDstArray, const void *pSrcArray, int32_t length);

ElementConverter FindElementConverter(YTypeCode dstCode, YTypeCode srcCode);

}  // namespace ycore
