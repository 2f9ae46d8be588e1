/* YCore: memory blocks, aligned blocks, pages and raw element arrays. */
#ifndef YCORE_MEMORY_H
#define YCORE_MEMORY_H

#include "ycore/base.h"

/* How a block handed to a receiver must be freed. 32 bits, so that any value
   a caller passes is one of the type's values. */
typedef int32_t YMemoryType;
#define Y_MEMORY_TYPE_CONSTANTS(X)                             \
  X(YMMTNone, 0)                                               \
  X(YMMTDefault, 1) /* the library's allocators: YFree */      \
  X(YMMTAligned, 2) /* the aligned allocators: YAlignedFree */ \
  X(YMMTStandard, 3) /* the runtime heap: free */              \
  X(YMMTWin32Local, 4)                                         \
  X(YMMTWin32Global, 5)                                        \
  X(YMMTCustom, 15) /* freed by its owner */
enum { Y_MEMORY_TYPE_CONSTANTS(Y_ENUM_MEMBER) };

/* Disposes the value at pValue. */
typedef YResult (*YDisposeValueRawProc)(void *pValue);
/* Makes pDstValue, which holds no value, a copy of pSrcValue. */
typedef YResult (*YCopyValueRawProc)(const void *pSrcValue, void *pDstValue);

Y_BEGIN_DECLS

/* Heap block of size bytes into *ppBlock; -4 when a non-zero size cannot be had. */
Y_API YResult YAlloc(uint64_t size, void **ppBlock);
/* As YAlloc, zero-filled. */
Y_API YResult YCAlloc(uint64_t size, void **ppBlock);
/* Heap block of length elements into *ppBlock; -12/-8 for a bad size, -4 out of memory. */
Y_API YResult YAllocArray(uint64_t elementSize, int32_t length, void **ppBlock);
/* As YAllocArray, zero-filled. */
Y_API YResult YCAllocArray(uint64_t elementSize, int32_t length, void **ppBlock);
/* Resizes *ppBlock keeping its contents; size 0 frees it and stores null; on failure *ppBlock is kept. */
Y_API YResult YReAlloc(void **ppBlock, uint64_t size);
/* As YReAlloc for length elements. */
Y_API YResult YReAllocArray(uint64_t elementSize, void **ppBlock, int32_t length);
/* Frees a block of the heap allocators; null is ignored. */
Y_API void YFree(void *pBlock);
/* Frees pBlock the way memoryType says; null, None, Custom and unknown types free nothing. */
Y_API void YFreeEx(void *pBlock, YMemoryType memoryType);
/* Frees a block of the aligned allocators; null is ignored. */
Y_API void YAlignedFree(void *pBlock);

/* Block of size bytes whose address + offset is a multiple of alignment (at least 8). */
Y_API YResult YAlignedOffsetAlloc(uint64_t size, uint64_t alignment, uint64_t offset,
                                  void **ppBlock);
/* As YAlignedOffsetAlloc, zero-filled. */
Y_API YResult YAlignedOffsetCAlloc(uint64_t size, uint64_t alignment, uint64_t offset,
                                   void **ppBlock);
/* Aligned block of length elements, aligned at element offset. */
Y_API YResult YAlignedOffsetAllocArray(uint64_t elementSize, int32_t length, uint64_t alignment,
                                       int32_t offset, void **ppBlock);
/* As YAlignedOffsetAllocArray, zero-filled. */
Y_API YResult YAlignedOffsetCAllocArray(uint64_t elementSize, int32_t length, uint64_t alignment,
                                        int32_t offset, void **ppBlock);
/* Moves *ppBlock into a new aligned block of size bytes keeping the contents; size 0 frees it;
   on failure *ppBlock is kept. */
Y_API YResult YAlignedOffsetReAlloc(void **ppBlock, uint64_t size, uint64_t alignment,
                                    uint64_t offset);
/* As YAlignedOffsetReAlloc for length elements aligned at element offset. */
Y_API YResult YAlignedOffsetReAllocArray(uint64_t elementSize, void **ppBlock, int32_t length,
                                         uint64_t alignment, int32_t offset);

/* Zero-filled read-write pages of at least size bytes into *ppMem (null on failure). */
Y_API YResult YPageAlloc(uint64_t size, void **ppMem);
/* Releases the pages of YPageAlloc at pMem; -1 unless pMem is a block's start and size fits. */
Y_API YResult YPageFree(void *pMem, uint64_t size);

/* Copies size bytes between blocks that do not overlap. */
Y_API YResult YCopy(void *pDstBlock, const void *pSrcBlock, uint64_t size);
/* Copies size bytes between blocks that may overlap. */
Y_API YResult YMove(void *pDstBlock, const void *pSrcBlock, uint64_t size);
/* Sets size bytes of pBlock to value. */
Y_API YResult YFill(void *pBlock, uint8_t value, uint64_t size);
/* *pResult: negative, 0 or positive as the bytes of block 1 order before, equal or after block 2. */
Y_API YResult YCompare(const void *pBlock1, const void *pBlock2, uint64_t size, int32_t *pResult);
/* Copies length elements between arrays that do not overlap. */
Y_API YResult YCopyArray(uint64_t elementSize, void *pDstBlock, const void *pSrcBlock,
                         int32_t length);
/* Copies length elements between arrays that may overlap. */
Y_API YResult YMoveArray(uint64_t elementSize, void *pDstBlock, const void *pSrcBlock,
                         int32_t length);
/* Zero-fills length elements. */
Y_API YResult YClearArray(uint64_t elementSize, void *pBlock, int32_t length);

/* Disposes each of length elements in order; stops at the first failure. */
Y_API YResult YDisposeElementsRaw(uint64_t elementSize, YDisposeValueRawProc pDisposeValue,
                                  void *pValues, int32_t length);
/* As YDisposeElementsRaw, then frees pValues (nothing is freed on failure). */
Y_API YResult YDisposeArrayRaw(uint64_t elementSize, YDisposeValueRawProc pDisposeValue,
                               void *pValues, int32_t length);
/* New heap array holding copies of srcLength elements (null for 0); returns srcLength. */
Y_API YResult YGetArrayRaw(uint64_t elementSize, YCopyValueRawProc pCopyValue,
                           const void *pSrcValues, int32_t srcLength, void **ppDstValues,
                           int32_t *pDstLength);
/* Copies srcLength elements into pDstValues; a null destination only asks; returns srcLength. */
Y_API YResult YGetElementsRaw(uint64_t elementSize, YCopyValueRawProc pCopyValue,
                              const void *pSrcValues, int32_t srcLength, void *pDstValues,
                              int32_t dstLength);

/* True for the defined memory types (0 to 5 and 15). */
Y_API YBoolean YMemoryTypeIsValid(uint32_t value);
/* True for the types a block can be freed by (1 to 5). */
Y_API YBoolean YMemoryTypeIsValidForFree(int32_t value);

/* Stores a new reference to the YMemoryType enum type in *phType. */
Y_API YResult YMemoryTypeTypeOf(HYType *phType);

Y_END_DECLS

#endif
