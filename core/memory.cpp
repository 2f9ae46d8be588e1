/*
 * Provides the library's raw memory calls: plain, aligned and page blocks, byte copies, fills and
 * compares, and arrays whose elements are copied or disposed through callbacks. Many exported
 * functions only pass their arguments to an inline template worker, whose template argument picks
 * zeroing, freeing or overlap-tolerant copying. Array forms turn the element count into a checked
 * byte size before they touch memory. Plain blocks go back through free; an aligned block's
 * address is not the heap's own, so it must go back through the aligned functions, which read the
 * header in front of it.
 */
#include "ycore/memory.h"

#include <cstdlib>
#include <cstring>

#include "core/check.h"
#include "core/memory.h"
#include "platform/pages.h"

namespace ycore {
namespace {

// ---- Plain blocks ----

template <bool kZero>
[[gnu::always_inline]] inline YResult Alloc(uint64_t size, void **ppBlock) {
  void *p = HeapAlloc<kZero>(size);
  *ppBlock = p;
  // A request for 0 bytes may yield null and still succeed, so a null block alone is no sign of
  // failure.
  if (p == nullptr && size != 0) [[unlikely]] return Fail(kOutOfMemory);
  return kOk;
}

template <bool kZero>
[[gnu::always_inline]] inline YResult AllocArray(uint64_t elementSize, int32_t length,
                                                 void **ppBlock) {
  // The size checks precede the null check of ppBlock, so a size error is reported first and
  // leaves *ppBlock unwritten.
  uint64_t size = 0;
  if (YResult r = CheckArraySize(elementSize, length, &size); r < 0) return r;
  Y_CHECK_NULL(ppBlock);
  return Alloc<kZero>(size, ppBlock);
}

// Resizes a plain block, or makes one when *ppBlock is null. Bytes gained by growing are not
// zeroed, even if the block came from a zeroing call.
[[gnu::always_inline]] inline YResult ReAlloc(void **ppBlock, uint64_t size) {
  // C libraries differ in what realloc does with size 0, so it is settled here; below, a null
  // result can only mean failure.
  if (size == 0) {
    free(*ppBlock);
    *ppBlock = nullptr;
    return kOk;
  }
  // The result goes to a local first: when realloc fails the old block still exists, and *ppBlock
  // must go on pointing to it.
  void *p = realloc(*ppBlock, size);
  if (p == nullptr) [[unlikely]] return Fail(kOutOfMemory);
  *ppBlock = p;
  return kOk;
}

// ---- Aligned blocks ----
//
// One heap block holds a header and the caller's block P. The header is two
// words that end at P rounded down to 8: the requested size, then the heap
// block's address; P itself need not be 8-aligned, P + offset is.

struct AlignedHeader {
  // The size the caller asked for, not the heap block's; a resize needs it to know how many bytes
  // to keep.
  uint64_t size;
  // The only address that free accepts for this block.
  void *heapBlock;
};
// AlignedAddress adds the header as a literal 16 and PlanAligned counts it in its overhead, so a
// change of this struct must change both.
static_assert(sizeof(AlignedHeader) == 16);

// Smaller alignments are raised to this. P + offset is then a multiple of 8, so P modulo 8 depends
// on offset alone, which pad relies on.
constexpr uint64_t kMinAlignment = 8;

// Rounding down keeps the header's words 8-aligned when P is not: P = 4124 rounds to 4120, and the
// header starts at 4104. p must be a block placed by the aligned functions.
AlignedHeader *HeaderOf(void *p) {
  return reinterpret_cast<AlignedHeader *>((reinterpret_cast<uintptr_t>(p) & ~uintptr_t{7}) -
                                           sizeof(AlignedHeader));
}

struct AlignedLayout {
  uint64_t size;
  uint64_t alignment;
  uint64_t offset;
  uint64_t pad;    // P - (P rounded down to 8)
  uint64_t total;  // bytes of the heap block
};

// Checks the request in its order and plans the heap block.
[[gnu::always_inline]] inline YResult PlanAligned(uint64_t size, uint64_t alignment,
                                                  uint64_t offset, AlignedLayout *pLayout) {
  // Raising comes first, so 0 and 3 both become 8 and pass the next test, while 12 fails it: 12 &
  // 11 is 8.
  if (alignment < kMinAlignment) alignment = kMinAlignment;
  if ((alignment & (alignment - 1)) != 0)
    return Fail(kInvalidArgument, "alignment must be power of 2");
  if (offset > size) return FailArg(kInvalidArgument, "offset");
  // P is congruent to -offset modulo 8: offsets 4 and 12 both give pad 4, offset 16 gives 0.
  uint64_t pad = (0 - offset) & 7;
  // Covers the 16 header bytes, pad and up to alignment - 1 bytes lost by rounding up. Size 100,
  // alignment 32, offset 4: 32 + 15 + 4 = 51, so the heap block has 151 bytes.
  uint64_t overhead = alignment + 15 + pad;  // no overflow: alignment is at most 2^63
  if (size > UINT64_MAX - overhead) return Fail(kOverflow);
  *pLayout = {size, alignment, offset, pad, size + overhead};
  return kOk;
}

// The caller's block in the heap block at start.
void *AlignedAddress(void *start, const AlignedLayout &l) {
  // Steps over header, pad and offset, rounds up to the alignment, then goes back by offset. For
  // size 100, alignment 32, offset 4 and start 4096: 4096 + 16 + 4 + 4 + 31 = 4151 is cut to 4128,
  // so P is 4124. The block ends at 4224, within the heap block's end at 4247.
  auto s = reinterpret_cast<uintptr_t>(start);
  return reinterpret_cast<void *>(
      ((s + 16 + l.pad + l.offset + l.alignment - 1) & ~(l.alignment - 1)) - l.offset);
}

void *WriteHeader(void *p, uint64_t size, void *start) {
  AlignedHeader *h = HeaderOf(p);
  h->size = size;
  h->heapBlock = start;
  return p;
}

// Only for a new heap block. The resize calls the two steps separately, because it has to move the
// kept bytes between them.
void *PlaceAligned(void *start, const AlignedLayout &l) {
  return WriteHeader(AlignedAddress(start, l), l.size, start);
}

void AlignedFree(void *p) {
  // Null must be caught here, since HeaderOf would compute an address from it and read there.
  if (p != nullptr) free(HeaderOf(p)->heapBlock);
}

template <bool kZero>
[[gnu::always_inline]] inline YResult AlignedAlloc(uint64_t size, uint64_t alignment,
                                                   uint64_t offset, void **ppBlock) {
  Y_CHECK_NULL(ppBlock);
  *ppBlock = nullptr;
  AlignedLayout layout{};
  if (YResult r = PlanAligned(size, alignment, offset, &layout); r < 0) return r;
  // Zeroing covers the whole heap block before the header is written. The header ends at or below
  // P, so the caller's bytes stay zero.
  void *start = HeapAlloc<kZero>(layout.total);
  // Unlike Alloc this needs no exception for size 0: total is at least 23, so an empty request
  // also gets a real block.
  if (start == nullptr) return Fail(kOutOfMemory);
  *ppBlock = PlaceAligned(start, layout);
  return kOk;
}

// The checks of the element-offset forms, after the array checks.
[[gnu::always_inline]] inline YResult CheckElementOffset(uint64_t elementSize, int32_t offset,
                                                         uint64_t *pOffset) {
  Y_CHECK_NOT_NEGATIVE(offset);
  // offset counts elements here: 2 with an elementSize of 12 becomes 24 bytes, which puts element
  // 2 on the alignment boundary.
  return CheckByteSize(elementSize, offset, pOffset);
}

template <bool kZero>
[[gnu::always_inline]] inline YResult AlignedAllocArray(uint64_t elementSize, int32_t length,
                                                        uint64_t alignment, int32_t offset,
                                                        void **ppBlock) {
  uint64_t size = 0, byteOffset = 0;
  // These checks run before AlignedAlloc sets *ppBlock to null, so when one fails the caller's
  // pointer is unchanged.
  if (YResult r = CheckArraySize(elementSize, length, &size); r < 0) return r;
  if (YResult r = CheckElementOffset(elementSize, offset, &byteOffset); r < 0) return r;
  return AlignedAlloc<kZero>(size, alignment, byteOffset, ppBlock);
}

// *ppBlock keeps the old block on every failure.
[[gnu::always_inline]] inline YResult AlignedReAlloc(void **ppBlock, uint64_t size,
                                                     uint64_t alignment, uint64_t offset) {
  void *old = *ppBlock;
  // Freeing comes before the plan, so alignment and offset are not checked when size is 0.
  if (size == 0) {
    AlignedFree(old);
    *ppBlock = nullptr;
    return kOk;
  }
  AlignedLayout layout{};
  if (YResult r = PlanAligned(size, alignment, offset, &layout); r < 0) return r;
  if (old == nullptr) {
    void *start = malloc(layout.total);
    if (start == nullptr) return Fail(kOutOfMemory);
    *ppBlock = PlaceAligned(start, layout);
    return kOk;
  }
  // The header is read before anything moves: realloc may release the memory it lies in, and the
  // later memmove may overwrite it.
  const AlignedHeader *h = HeaderOf(old);
  void *oldStart = h->heapBlock;
  uint64_t keep = h->size < size ? h->size : size;
  uint64_t delta = static_cast<uint64_t>(static_cast<char *>(old) - static_cast<char *>(oldStart));
  void *start;
  const void *from;
  // realloc keeps bytes only up to the new total, so the kept ones must end within it. Shrinking
  // to 16 bytes at alignment 8, offset 0 gives total 39: with delta 16 they end at 32 and fit,
  // with delta 4080 they end at 4096 and need a separate block.
  bool viaRealloc = delta + keep <= layout.total;
  if (viaRealloc) {
    // The kept bytes survive realloc at the same distance from the start,
    // which lets the heap grow the block where it is.
    start = realloc(oldStart, layout.total);
    if (start == nullptr) return Fail(kOutOfMemory);
    from = static_cast<char *>(start) + delta;
  } else {
    start = malloc(layout.total);
    if (start == nullptr) return Fail(kOutOfMemory);
    from = old;
  }
  // Computed anew even for an unchanged alignment and offset, because the new start may have
  // another remainder modulo the alignment.
  void *p = AlignedAddress(start, layout);
  // After realloc the old and new places lie in one heap block and can overlap, which rules out
  // memcpy.
  if (from != p) memmove(p, from, keep);
  WriteHeader(p, size, start);  // after the move: it may lie where the kept bytes were
  // realloc has already taken over oldStart on the other path; freeing it there would be a double
  // free.
  if (!viaRealloc) free(oldStart);
  *ppBlock = p;
  return kOk;
}

// ---- Copies and raw element arrays ----

enum class CopyKind { kCopy, kMove };

template <CopyKind kKind>
[[gnu::always_inline]] inline void CopyBytes(void *dst, const void *src, uint64_t size) {
  // memcpy is undefined for overlapping ranges, so callers whose ranges may overlap need kMove.
  if constexpr (kKind == CopyKind::kCopy)
    memcpy(dst, src, size);
  else
    memmove(dst, src, size);
}

template <CopyKind kKind>
[[gnu::always_inline]] inline YResult Copy(void *pDstBlock, const void *pSrcBlock, uint64_t size) {
  // Comes before the null checks so that an empty copy succeeds with null pointers.
  if (size == 0) return kOk;
  Y_CHECK_NULL(pDstBlock);
  Y_CHECK_NULL(pSrcBlock);
  CopyBytes<kKind>(pDstBlock, pSrcBlock, size);
  return kOk;
}

template <CopyKind kKind>
[[gnu::always_inline]] inline YResult CopyArray(uint64_t elementSize, void *pDstBlock,
                                                const void *pSrcBlock, int32_t length) {
  uint64_t size = 0;
  if (YResult r = CheckArraySize(elementSize, length, &size); r < 0) return r;
  return Copy<kKind>(pDstBlock, pSrcBlock, size);
}

// Calls pDisposeValue on each element in order; stops at the first failure.
template <bool kFreeArray>
[[gnu::always_inline]] inline YResult DisposeElements(uint64_t elementSize,
                                                      YDisposeValueRawProc pDisposeValue,
                                                      void *pValues, int32_t length) {
  Y_CHECK_NOT_NEGATIVE(length);
  // An empty array may be null, but the callback is required even then.
  if (length != 0) Y_CHECK_NULL(pValues);
  Y_CHECK_NULL(pDisposeValue);
  if (YResult r = CheckElementSize(elementSize); r < 0) return r;
  uint64_t size = 0;
  if (YResult r = CheckByteSize(elementSize, length, &size); r < 0) return r;
  auto *p = static_cast<char *>(pValues);
  // A failing callback ends the call at once: later elements are not disposed and the array is not
  // freed, so it still belongs to the caller.
  for (int32_t i = 0; i < length; ++i, p += elementSize)
    if (YResult r = pDisposeValue(p); r < 0) return r;
  if constexpr (kFreeArray) free(pValues);
  return kOk;
}

// The source checks shared by YGetArrayRaw and YGetElementsRaw.
[[gnu::always_inline]] inline YResult CheckSource(uint64_t elementSize, const void *pSrcValues,
                                                  int32_t srcLength, uint64_t *pSize) {
  Y_CHECK_NOT_NEGATIVE(srcLength);
  if (srcLength != 0) Y_CHECK_NULL(pSrcValues);
  if (YResult r = CheckElementSize(elementSize); r < 0) return r;
  return CheckByteSize(elementSize, srcLength, pSize);
}

// Copies count elements by bytes or through pCopyValue; the first failure
// of pCopyValue is returned.
YResult CopyElements(uint64_t elementSize, YCopyValueRawProc pCopyValue, const void *pSrc,
                     void *pDst, int32_t count, uint64_t size) {
  if (pCopyValue == nullptr) {
    // YGetElementsRaw may be given partly overlapping ranges, hence memmove. With size 0 the
    // source may be null, so the call is skipped.
    if (size != 0) memmove(pDst, pSrc, size);
    return kOk;
  }
  auto *src = static_cast<const char *>(pSrc);
  auto *dst = static_cast<char *>(pDst);
  for (int32_t i = 0; i < count; ++i, src += elementSize, dst += elementSize)
    if (YResult r = pCopyValue(src, dst); r < 0) return r;
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YAlloc(uint64_t size, void **ppBlock) {
  Y_CHECK_NULL(ppBlock);
  return Alloc<false>(size, ppBlock);
}

Y_API YResult YCAlloc(uint64_t size, void **ppBlock) {
  Y_CHECK_NULL(ppBlock);
  return Alloc<true>(size, ppBlock);
}

Y_API YResult YAllocArray(uint64_t elementSize, int32_t length, void **ppBlock) {
  return AllocArray<false>(elementSize, length, ppBlock);
}

Y_API YResult YCAllocArray(uint64_t elementSize, int32_t length, void **ppBlock) {
  return AllocArray<true>(elementSize, length, ppBlock);
}

Y_API YResult YReAlloc(void **ppBlock, uint64_t size) {
  Y_CHECK_NULL(ppBlock);
  return ReAlloc(ppBlock, size);
}

// A byte size of 0 frees the block and sets *ppBlock to null, through ReAlloc.
Y_API YResult YReAllocArray(uint64_t elementSize, void **ppBlock, int32_t length) {
  uint64_t size = 0;
  if (YResult r = CheckArraySize(elementSize, length, &size); r < 0) return r;
  Y_CHECK_NULL(ppBlock);
  return ReAlloc(ppBlock, size);
}

Y_API void YFree(void *pBlock) { free(pBlock); }

Y_API void YFreeEx(void *pBlock, YMemoryType memoryType) {
  switch (memoryType) {
    case YMMTDefault:
    case YMMTStandard:
    case YMMTWin32Local:  // Local and global blocks are heap blocks on this platform
    case YMMTWin32Global:
      free(pBlock);
      break;
    case YMMTAligned:
      // The heap block's address must come from the header; passing pBlock itself to free would
      // hand the heap an address it never returned.
      AlignedFree(pBlock);
      break;
    default:
      break;
  }
}

Y_API void YAlignedFree(void *pBlock) { AlignedFree(pBlock); }

Y_API YResult YAlignedOffsetAlloc(uint64_t size, uint64_t alignment, uint64_t offset,
                                  void **ppBlock) {
  return AlignedAlloc<false>(size, alignment, offset, ppBlock);
}

Y_API YResult YAlignedOffsetCAlloc(uint64_t size, uint64_t alignment, uint64_t offset,
                                   void **ppBlock) {
  return AlignedAlloc<true>(size, alignment, offset, ppBlock);
}

Y_API YResult YAlignedOffsetAllocArray(uint64_t elementSize, int32_t length, uint64_t alignment,
                                       int32_t offset, void **ppBlock) {
  return AlignedAllocArray<false>(elementSize, length, alignment, offset, ppBlock);
}

Y_API YResult YAlignedOffsetCAllocArray(uint64_t elementSize, int32_t length, uint64_t alignment,
                                        int32_t offset, void **ppBlock) {
  return AlignedAllocArray<true>(elementSize, length, alignment, offset, ppBlock);
}

Y_API YResult YAlignedOffsetReAlloc(void **ppBlock, uint64_t size, uint64_t alignment,
                                    uint64_t offset) {
  Y_CHECK_NULL(ppBlock);
  return AlignedReAlloc(ppBlock, size, alignment, offset);
}

Y_API YResult YAlignedOffsetReAllocArray(uint64_t elementSize, void **ppBlock, int32_t length,
                                         uint64_t alignment, int32_t offset) {
  // No old length is needed, because the header holds the old byte size.
  uint64_t size = 0, byteOffset = 0;
  if (YResult r = CheckArraySize(elementSize, length, &size); r < 0) return r;
  if (YResult r = CheckElementOffset(elementSize, offset, &byteOffset); r < 0) return r;
  Y_CHECK_NULL(ppBlock);
  return AlignedReAlloc(ppBlock, size, alignment, byteOffset);
}

Y_API YResult YPageAlloc(uint64_t size, void **ppMem) {
  Y_CHECK_NULL(ppMem);
  // PageAlloc returns a Win32 error code, with 0 for success.
  if (uint32_t err = yplat::PageAlloc(size, ppMem); err != 0)
    return FailWin32(err, nullptr, u"   at VirtualAlloc\r\n");
  return kOk;
}

Y_API YResult YPageFree(void *pMem, uint64_t size) {
  uint32_t err;
  // There are two kinds of failure: a false return gives the general kFailed without a look at
  // err, otherwise a non-zero err is reported as a Win32 error.
  if (!yplat::PageFree(pMem, size, &err)) return Fail(kFailed);
  if (err != 0) return FailWin32(err, nullptr, u"   at VirtualFree\r\n");
  return kOk;
}

Y_API YResult YCopy(void *pDstBlock, const void *pSrcBlock, uint64_t size) {
  return Copy<CopyKind::kCopy>(pDstBlock, pSrcBlock, size);
}

Y_API YResult YMove(void *pDstBlock, const void *pSrcBlock, uint64_t size) {
  return Copy<CopyKind::kMove>(pDstBlock, pSrcBlock, size);
}

Y_API YResult YFill(void *pBlock, uint8_t value, uint64_t size) {
  if (size == 0) return kOk;
  Y_CHECK_NULL(pBlock);
  memset(pBlock, value, size);
  return kOk;
}

// As with memcmp, bytes compare as unsigned and only the sign of *pResult has meaning.
Y_API YResult YCompare(const void *pBlock1, const void *pBlock2, uint64_t size,
                       int32_t *pResult) {
  Y_CHECK_NULL(pResult);
  // Two empty blocks are equal, and their pointers may be null.
  if (size == 0) {
    *pResult = 0;
    return kOk;
  }
  Y_CHECK_NULL(pBlock1);
  Y_CHECK_NULL(pBlock2);
  *pResult = memcmp(pBlock1, pBlock2, size);
  return kOk;
}

Y_API YResult YCopyArray(uint64_t elementSize, void *pDstBlock, const void *pSrcBlock,
                         int32_t length) {
  return CopyArray<CopyKind::kCopy>(elementSize, pDstBlock, pSrcBlock, length);
}

Y_API YResult YMoveArray(uint64_t elementSize, void *pDstBlock, const void *pSrcBlock,
                         int32_t length) {
  return CopyArray<CopyKind::kMove>(elementSize, pDstBlock, pSrcBlock, length);
}

Y_API YResult YClearArray(uint64_t elementSize, void *pBlock, int32_t length) {
  uint64_t size = 0;
  if (YResult r = CheckArraySize(elementSize, length, &size); r < 0) return r;
  if (size == 0) return kOk;
  Y_CHECK_NULL(pBlock);
  memset(pBlock, 0, size);
  return kOk;
}

Y_API YResult YDisposeElementsRaw(uint64_t elementSize, YDisposeValueRawProc pDisposeValue,
                                  void *pValues, int32_t length) {
  return DisposeElements<false>(elementSize, pDisposeValue, pValues, length);
}

// pValues goes straight to free after the last element, so it must be the start of a plain heap
// block, not an aligned one.
Y_API YResult YDisposeArrayRaw(uint64_t elementSize, YDisposeValueRawProc pDisposeValue,
                               void *pValues, int32_t length) {
  return DisposeElements<true>(elementSize, pDisposeValue, pValues, length);
}

// Success returns the element count instead of kOk, so callers must test for a negative result.
Y_API YResult YGetArrayRaw(uint64_t elementSize, YCopyValueRawProc pCopyValue,
                           const void *pSrcValues, int32_t srcLength, void **ppDstValues,
                           int32_t *pDstLength) {
  uint64_t size = 0;
  if (YResult r = CheckSource(elementSize, pSrcValues, srcLength, &size); r < 0) return r;
  Y_CHECK_NULL(ppDstValues);
  void *block = nullptr;
  // An empty source allocates nothing: *ppDstValues becomes null and the result is 0.
  if (size != 0) {
    block = malloc(size);
    if (block == nullptr) return Fail(kOutOfMemory);
    if (YResult r = CopyElements(elementSize, pCopyValue, pSrcValues, block, srcLength, size);
        r < 0) {
      free(block);
      return r;
    }
  }
  *ppDstValues = block;
  // Both outputs are written only after every element was copied, and the length is optional
  // because it is also the result.
  if (pDstLength != nullptr) *pDstLength = srcLength;
  return srcLength;
}

Y_API YResult YGetElementsRaw(uint64_t elementSize, YCopyValueRawProc pCopyValue,
                              const void *pSrcValues, int32_t srcLength, void *pDstValues,
                              int32_t dstLength) {
  uint64_t size = 0;
  if (YResult r = CheckSource(elementSize, pSrcValues, srcLength, &size); r < 0) return r;
  Y_CHECK_NOT_NEGATIVE(dstLength);
  // A null destination asks for the needed length: the caller can size a buffer by the result and
  // call again.
  if (pDstValues == nullptr) return srcLength;
  if (dstLength < srcLength)
    return Fail(kInvalidArgument, "dstLength is insufficient", "dstLength");
  // With source and destination the same, a byte copy has nothing to do, but a copy callback would
  // write each element over itself, so that case is refused.
  if (pDstValues == pSrcValues) {
    if (pCopyValue != nullptr) return Fail(kNotSupported, "Disposable row move is not supported");
    return srcLength;
  }
  if (YResult r = CopyElements(elementSize, pCopyValue, pSrcValues, pDstValues, srcLength, size);
      r < 0)
    return r;
  return srcLength;
}

// The parameter is unsigned, so a negative argument becomes a large value and fails.
Y_API YBoolean YMemoryTypeIsValid(uint32_t value) { return value <= 5 || value == 15; }

// Narrower than the check above: 0 and 15 pass there but not here.
Y_API YBoolean YMemoryTypeIsValidForFree(int32_t value) { return value >= 1 && value <= 5; }
