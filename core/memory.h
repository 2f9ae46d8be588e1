// Size checks of the array functions, for every subsystem that takes an
// element size and a length.
//
// Like the helpers of core/check.h they are always inlined, so that the
// error setters see the exported function as their caller.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/check.h"

namespace ycore {

// Clears a block of up to kClearedInline bytes with 16-byte stores, the
// last one ending at the block's end: no call and no loop to pay.
[[gnu::always_inline]] inline void Clear16(uint8_t *p) { memset(p, 0, 16); }
[[gnu::always_inline]] inline void ClearSmall(void *pBlock, uint64_t size) {
  auto *p = static_cast<uint8_t *>(pBlock);
  if (size < 16) {
    if (size >= 8) {
      memset(p, 0, 8);
      memset(p + size - 8, 0, 8);
    } else {
      for (uint64_t i = 0; i < size; ++i) {
        p[i] = 0;
        asm volatile("" ::: "memory");  // a loop, not a call to memset
      }
    }
    return;
  }
  uint8_t *pEnd = p + size;
  for (; p + 64 <= pEnd; p += 64) {
    Clear16(p);
    Clear16(p + 16);
    Clear16(p + 32);
    Clear16(p + 48);
  }
  for (; p + 16 <= pEnd; p += 16) Clear16(p);
  if (p != pEnd) Clear16(pEnd - 16);
}

// Small cleared blocks: malloc takes the thread's cache, which calloc
// bypasses, and clearing a few cache lines costs less than the difference.
// Large ones stay with calloc, which need not clear fresh pages.
constexpr uint64_t kClearedByHand = 1024;
constexpr uint64_t kClearedInline = 256;

// A heap block for the library allocator (kZero: zero-filled); null when
// out of memory.
template <bool kZero>
[[gnu::always_inline]] inline void *HeapAlloc(uint64_t size) {
  if constexpr (kZero) {
    if (size <= kClearedByHand) {
      void *p = malloc(size);
      // Kept apart, or the compiler folds the pair back into calloc.
      asm volatile("" : "+r"(p));
      if (p != nullptr) {
        if (size <= kClearedInline) ClearSmall(p, size);
        else memset(p, 0, size);
      }
      return p;
    }
    return calloc(1, size);
  } else {
    return malloc(size);
  }
}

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
