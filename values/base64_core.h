// The Base64 decoder cores (8-bit and 16-bit text): decode charCount
// characters into at most byteCapacity bytes; *pActualLength is the number
// written, or -1 when the output ran out of room (no error then).
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

template <class Ch>
YResult DecodeBase64Core(const Ch *arChars, int32_t charCount, uint8_t *arBytes,
                         int32_t byteCapacity, int32_t *pActualLength);

}  // namespace ycore
