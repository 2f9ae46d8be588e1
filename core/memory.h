// Size checks of the array functions, for every subsystem that takes an
// element size and a length.
//
// Like the helpers of core/check.h they are always inlined, so that the
// error setters see the exported function as their caller.
#pragma once

#include <cstdint>

#include "core/check.h"

namespace ycore {

// -12 "elementSize is zero" for a zero element size.
[[gnu::always_inline]] inline YResult CheckElementSize(uint64_t elementSize) {
  if (elementSize == 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "elementSize is zero", "elementSize");
  return kOk;
}

// -8 when count elements of elementSize bytes do not fit in 64 bits; else
// stores the byte size. count must not be negative.
[[gnu::always_inline]] inline YResult CheckByteSize(uint64_t elementSize, int32_t count,
                                                    uint64_t *pSize) {
  if (__builtin_mul_overflow(elementSize, static_cast<uint64_t>(count), pSize)) [[unlikely]]
    return Fail(kOverflow);
  return kOk;
}

// The array checks in their order: element size, length, overflow. Stores
// the byte size of length elements.
[[gnu::always_inline]] inline YResult CheckArraySize(uint64_t elementSize, int32_t length,
                                                     uint64_t *pSize) {
  if (YResult r = CheckElementSize(elementSize); r < 0) return r;
  Y_CHECK_NOT_NEGATIVE(length);
  return CheckByteSize(elementSize, length, pSize);
}

}  // namespace ycore
