// Byte-order and bit helpers.
#include "ycore/byte_order.h"

#include <cstring>

#include "core/check.h"

namespace ycore {
namespace {

inline uint16_t Swap(uint16_t v) { return __builtin_bswap16(v); }
inline uint32_t Swap(uint32_t v) { return __builtin_bswap32(v); }
inline uint64_t Swap(uint64_t v) { return __builtin_bswap64(v); }

// The bits pass through an unsigned integer of the same size by memcpy, so a float or double is
// swapped as a bit pattern with no numeric conversion and no aliased access. For 16 bits, 0x1234
// becomes 0x3412.
template <class Bits, class V>
V SwapValue(V value) {
  static_assert(sizeof(Bits) == sizeof(V));
  Bits bits;
  std::memcpy(&bits, &value, sizeof bits);
  bits = Swap(bits);
  std::memcpy(&value, &bits, sizeof bits);
  return value;
}

// Elements are copied through a local, so the destination may be the source.
template <class Bits, class V>
YResult SwapArray(V *pDstArray, const V *pSrcArray, int32_t length) {
  // A negative length fails before anything else is looked at. Zero succeeds before the pointer
  // checks, so null arrays are accepted with it.
  Y_CHECK_NOT_NEGATIVE(length);
  if (length == 0) return kOk;
  Y_CHECK_NULL(pSrcArray);
  Y_CHECK_NULL(pDstArray);
  for (int32_t i = 0; i < length; ++i) pDstArray[i] = SwapValue<Bits>(pSrcArray[i]);
  return kOk;
}

struct ReversedBytes {
  uint8_t v[256];
};
constexpr ReversedBytes MakeReversedBytes() {
  ReversedBytes t{};
  for (int i = 0; i < 256; ++i) {
    int r = 0;
    // Bit number `bit` moves to 7 - bit: 6 (00000110) has bits 1 and 2 set, which land on 6 and 5
    // and give 0x60.
    for (int bit = 0; bit < 8; ++bit) r |= ((i >> bit) & 1) << (7 - bit);
    t.v[i] = static_cast<uint8_t>(r);
  }
  return t;
}
constexpr ReversedBytes kReversedBytes = MakeReversedBytes();

// The size is unsigned, so there is no negative case; as with the arrays, null buffers pass when
// there is nothing to do.
YResult CheckBuffers(void *pDstBuffer, const void *pSrcBuffer, uint64_t size) {
  if (size == 0) return kOk;
  Y_CHECK_NULL(pSrcBuffer);
  Y_CHECK_NULL(pDstBuffer);
  return kOk;
}

}  // namespace
}  // namespace ycore

float YSwapSingle(float value) { return ycore::SwapValue<uint32_t>(value); }

double YSwapDouble(double value) { return ycore::SwapValue<uint64_t>(value); }

YResult YSwapWordArray(uint16_t *pDstArray, const uint16_t *pSrcArray, int32_t length) {
  return ycore::SwapArray<uint16_t>(pDstArray, pSrcArray, length);
}

YResult YSwapDWordArray(uint32_t *pDstArray, const uint32_t *pSrcArray, int32_t length) {
  return ycore::SwapArray<uint32_t>(pDstArray, pSrcArray, length);
}

YResult YSwapQWordArray(uint64_t *pDstArray, const uint64_t *pSrcArray, int32_t length) {
  return ycore::SwapArray<uint64_t>(pDstArray, pSrcArray, length);
}

YResult YSwapSingleArray(float *pDstArray, const float *pSrcArray, int32_t length) {
  return ycore::SwapArray<uint32_t>(pDstArray, pSrcArray, length);
}

YResult YSwapDoubleArray(double *pDstArray, const double *pSrcArray, int32_t length) {
  return ycore::SwapArray<uint64_t>(pDstArray, pSrcArray, length);
}

// The index is a uint8_t and the table has 256 entries, so no range check is needed.
uint8_t YReverseBits(uint8_t value) { return ycore::kReversedBytes.v[value]; }

YResult YReverseBufferBits(void *pDstBuffer, const void *pSrcBuffer, uint64_t size) {
  if (YResult r = ycore::CheckBuffers(pDstBuffer, pSrcBuffer, size); r < 0) return r;
  const auto *src = static_cast<const uint8_t *>(pSrcBuffer);
  auto *dst = static_cast<uint8_t *>(pDstBuffer);
  // Each byte is read before the same index is written, which makes reversing a buffer in place
  // work.
  for (uint64_t i = 0; i < size; ++i) dst[i] = ycore::kReversedBytes.v[src[i]];
  return ycore::kOk;
}

YResult YInvertBufferBits(void *pDstBuffer, const void *pSrcBuffer, uint64_t size) {
  if (YResult r = ycore::CheckBuffers(pDstBuffer, pSrcBuffer, size); r < 0) return r;
  const auto *src = static_cast<const uint8_t *>(pSrcBuffer);
  auto *dst = static_cast<uint8_t *>(pDstBuffer);
  uint64_t i = 0;
  // Separate buffers (or one buffer in place) go 64 bytes per step in 16-byte
  // vectors; partly overlapping ones byte by byte from the start.
  const uintptr_t d = reinterpret_cast<uintptr_t>(dst);
  const uintptr_t s = reinterpret_cast<uintptr_t>(src);
  // Touching buffers count as apart. When dst lies a few bytes above src, a 64-byte load would
  // pick up source bytes that the byte loop would already have overwritten, so the two loops would
  // give different results.
  const bool apart = d == s || d + size <= s || s + size <= d;
  if (apart && size >= 64) {
    typedef uint8_t Vector16 __attribute__((vector_size(16)));
    for (; i + 64 <= size; i += 64) {
      Vector16 v[4];
      // All 64 bytes are loaded before any is stored, as in-place use requires.
      std::memcpy(v, src + i, 64);
      for (Vector16 &x : v) x = ~x;
      std::memcpy(dst + i, v, 64);
    }
  }
  // Finishes what the blocks left: of 150 bytes they take 128 and this loop 22. Buffers that
  // overlap partly, or hold under 64 bytes, are done here from index 0.
  for (; i < size; ++i) dst[i] = static_cast<uint8_t>(~src[i]);
  return ycore::kOk;
}
