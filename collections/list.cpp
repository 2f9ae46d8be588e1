// YList: the caller-owned growable array.
#include "ycore/list.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

#include "collections/list_elements.h"
#include "core/check.h"
#include "core/memory.h"
#include "ycore/memory.h"

// Other modules embed the header and read its fields by offset.
static_assert(offsetof(YList, maxCapacity) == 0);
static_assert(offsetof(YList, growth) == 4);
static_assert(offsetof(YList, capacity) == 8);
static_assert(offsetof(YList, count) == 12);
static_assert(offsetof(YList, alignment) == 16);
static_assert(offsetof(YList, elementSize) == 24);
static_assert(offsetof(YList, hElementType) == 32);
static_assert(offsetof(YList, pBuffer) == 40);
static_assert(sizeof(YList) == 48);

namespace ycore {
namespace {

constexpr int32_t kMaxCount = INT32_MAX;

uint8_t *ElementAt(const YList *pList, int32_t index) {
  return static_cast<uint8_t *>(pList->pBuffer) + static_cast<uint64_t>(index) * pList->elementSize;
}

uint64_t BytesOf(const YList *pList, int32_t count) {
  return static_cast<uint64_t>(count) * pList->elementSize;
}

// Copies one element of sizeof(T) bytes; source and destination may overlap.
template <typename T>
[[gnu::always_inline]] inline void CopyFixed(void *pDst, const void *pSrc) {
  T v;
  std::memcpy(&v, pSrc, sizeof v);
  std::memcpy(pDst, &v, sizeof v);
}

// Copies one untyped element; source and destination may be the same slot.
[[gnu::always_inline]] inline void CopyElement(void *pDst, const void *pSrc, uint64_t size) {
  if (size == 4)
    CopyFixed<uint32_t>(pDst, pSrc);
  else if (size == 8)
    CopyFixed<uint64_t>(pDst, pSrc);
  else
    std::memmove(pDst, pSrc, size);
}

// A byte copy, then success: fast paths leave by a tail call to it and need no stack frame.
[[gnu::noinline]] YResult CopyLargeValueOk(void *pDst, const void *pSrc, uint64_t size) {
  std::memmove(pDst, pSrc, size);
  return kOk;
}

// Checks shared by the operations, inlined into the function that records
// the error.

[[gnu::always_inline]] inline YResult CheckValueType(const YList *pList, HYType hValueType) {
  if (hValueType != pList->hElementType) [[unlikely]]
    return Fail(kInvalidArgument, "hValueType is not equal to YList element type", "hValueType");
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckValueSize(const YList *pList, uint64_t valueSize) {
  if (valueSize != pList->elementSize) [[unlikely]]
    return Fail(kInvalidArgument, "valueSize is not equal to YList element size", "valueSize");
  return kOk;
}

// The matching forms of one value: type, value pointer, size.
[[gnu::always_inline]] inline YResult CheckValue(const YList *pList, HYType hValueType,
                                                 const void *pValue, uint64_t valueSize) {
  if (YResult r = CheckValueType(pList, hValueType); r < 0) return r;
  Y_CHECK_NULL(pValue);
  return CheckValueSize(pList, valueSize);
}

// The pointer forms: a given type or size must be the list's.
[[gnu::always_inline]] inline YResult CheckGivenTypeAndSize(const YList *pList,
                                                            uint64_t elementSize,
                                                            HYType hValueType) {
  if (hValueType != nullptr && hValueType != pList->hElementType) [[unlikely]]
    return Fail(kInvalidArgument, "hValueType is not equal to YList element type", "hValueType");
  if (elementSize != 0 && elementSize != pList->elementSize) [[unlikely]]
    return Fail(kInvalidArgument, "elementSize is not equal to YList element size",
                "elementSize");
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckSizeOrTypeGiven(uint64_t elementSize,
                                                            HYType hValueType) {
  if (elementSize == 0 && hValueType == nullptr) [[unlikely]]
    return Fail(kArgumentOutOfRange, "elementSize is zero", "elementSize");
  return kOk;
}

// index names an element.
[[gnu::always_inline]] inline YResult CheckElementIndex(const YList *pList, int32_t index) {
  Y_CHECK_NOT_NEGATIVE(index);
  if (index >= pList->count) [[unlikely]]
    return Fail(kArgumentOutOfRange, "index is greater than or equal to YList count", "index");
  return kOk;
}

// index and count name a range of elements.
[[gnu::always_inline]] inline YResult CheckRange(const YList *pList, int32_t index,
                                                 int32_t count) {
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NOT_NEGATIVE(count);
  if (int64_t{index} + count > kMaxCount) return Fail(kOverflow);
  if (index + count > pList->count)
    return Fail(kInvalidArgument, "index plus count is greater than YList count");
  return kOk;
}

// The searches: list, value and result pointers, then type and size.
template <bool kHasResult>
[[gnu::always_inline]] inline YResult CheckSearch(const YList *pList, HYType hValueType,
                                                  const void *pValue, uint64_t valueSize,
                                                  const void *pResult) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NULL(pValue);
  if constexpr (kHasResult) Y_CHECK_NULL(pResult);
  if (YResult r = CheckValueType(pList, hValueType); r < 0) return r;
  return CheckValueSize(pList, valueSize);
}

// Memory of the buffer: plain heap blocks, or aligned blocks when the list
// has an alignment.

YResult AllocBuffer(uint64_t elementSize, int32_t capacity, uint64_t alignment, void **ppBlock) {
  if (alignment == 0) return YAllocArray(elementSize, capacity, ppBlock);
  return YAlignedOffsetAllocArray(elementSize, capacity, alignment, 0, ppBlock);
}

void FreeBuffer(const YList *pList) {
  if (pList->alignment != 0)
    YAlignedFree(pList->pBuffer);
  else
    YFree(pList->pBuffer);
}

// Resizes the buffer to exactly capacity elements; a failure leaves the list as it was.
YResult ResizeBuffer(YList *pList, int32_t capacity) {
  if (capacity == 0) {
    FreeBuffer(pList);
    pList->pBuffer = nullptr;
  } else if (pList->alignment == 0) {
    void *block = pList->pBuffer;
    if (YResult r = YReAllocArray(pList->elementSize, &block, capacity); r < 0) return r;
    pList->pBuffer = block;
  } else {
    // The new block comes first and the old one goes only once copied, so
    // that a failed allocation leaves the list its elements.
    void *block = nullptr;
    YResult r = YAlignedOffsetAllocArray(pList->elementSize, capacity, pList->alignment, 0, &block);
    if (r < 0) return r;
    const int32_t kept = std::min(pList->capacity, capacity);
    if (kept > 0) std::memcpy(block, pList->pBuffer, BytesOf(pList, kept));
    YAlignedFree(pList->pBuffer);
    pList->pBuffer = block;
  }
  pList->capacity = capacity;
  return kOk;
}

// Makes room for value elements by the growth rule.
[[gnu::noinline]] YResult EnsureCapacity(YList *pList, int32_t value) {
  Y_CHECK_NOT_NEGATIVE(value);
  if (value <= pList->capacity) return kOk;
  if (pList->growth == 0) return Fail(kNotSupported, "YList is not growable");
  int64_t step = pList->growth > 0
                     ? pList->growth
                     : std::max<int64_t>(pList->capacity, 4) / -int64_t{pList->growth};
  // A shrinking factor larger than the capacity would give no step at all.
  if (step == 0) step = 1;
  // The steps that reach value, all at once.
  const int64_t steps = (int64_t{value} - pList->capacity + step - 1) / step;
  const int64_t capacity = std::min<int64_t>(pList->capacity + steps * step, kMaxCount);
  if (capacity > pList->maxCapacity)
    return Fail(kArgumentOutOfRange, "value is greater than YList max capacity", "value");
  return ResizeBuffer(pList, static_cast<int32_t>(capacity));
}

// Room for count more elements.
YResult Reserve(YList *pList, int32_t count) {
  Y_CHECK_NOT_NEGATIVE(count);
  if (int64_t{pList->count} + count > kMaxCount) return Fail(kOverflow);
  return EnsureCapacity(pList, pList->count + count);
}

// Disposes the first count typed values at pValues, last first. The first
// failing dispose ends the undo and becomes the result; otherwise error is.
YResult UndoCopies(HYType hType, uint8_t *pValues, int32_t count, uint64_t size, YResult error) {
  for (int32_t i = count - 1; i >= 0; --i) {
    if (YResult r = ElementDispose(hType, pValues + static_cast<uint64_t>(i) * size, size); r < 0)
      return r;
  }
  return error;
}

// Copies count values into uninitialised storage that does not overlap the
// source; a failing typed copy leaves no copy behind.
YResult CopyValues(HYType hType, const uint8_t *pSrc, uint8_t *pDst, int32_t count,
                   uint64_t size) {
  if (hType == nullptr) {
    if (count > 0) std::memcpy(pDst, pSrc, static_cast<uint64_t>(count) * size);
    return kOk;
  }
  for (int32_t i = 0; i < count; ++i) {
    const uint64_t offset = static_cast<uint64_t>(i) * size;
    if (YResult r = ElementCopy(hType, pSrc + offset, pDst + offset, size); r < 0)
      return UndoCopies(hType, pDst, i, size, r);
  }
  return kOk;
}

// Moves count elements from index from to index to (the ranges may overlap).
void MoveElements(YList *pList, int32_t from, int32_t to, int32_t count) {
  if (count > 0) std::memmove(ElementAt(pList, to), ElementAt(pList, from), BytesOf(pList, count));
}

// Takes count elements from index out of the list, disposing typed ones.
// Every element goes even when its dispose fails; the last failure is the result.
YResult RemoveElements(YList *pList, int32_t index, int32_t count) {
  if (count == 0) return kOk;
  YResult failure = kOk;
  if (HYType hType = pList->hElementType; hType != nullptr) {
    for (int32_t i = index; i < index + count; ++i) {
      if (YResult r = ElementDispose(hType, ElementAt(pList, i), pList->elementSize); r < 0)
        failure = r;
    }
  }
  MoveElements(pList, index + count, index, pList->count - index - count);
  pList->count -= count;
  return failure;
}

// A private copy of source bytes that lie in the list's own buffer, which an
// insert is about to move or reallocate under them.
class SourceCopy {
 public:
  SourceCopy() = default;
  SourceCopy(const SourceCopy &) = delete;
  SourceCopy &operator=(const SourceCopy &) = delete;
  ~SourceCopy() { YFree(copy_); }

  // Points *ppSource at the copy when its size bytes overlap the buffer.
  YResult Take(const YList *pList, const void **ppSource, uint64_t size) {
    const auto source = reinterpret_cast<uintptr_t>(*ppSource);
    const auto buffer = reinterpret_cast<uintptr_t>(pList->pBuffer);
    const uint64_t bufferSize = BytesOf(pList, pList->capacity);
    if (size == 0 || bufferSize == 0 || source >= buffer + bufferSize || source + size <= buffer)
      return kOk;
    if (YResult r = YAlloc(size, &copy_); r < 0) return r;
    std::memcpy(copy_, *ppSource, size);
    *ppSource = copy_;
    return kOk;
  }

 private:
  void *copy_ = nullptr;
};

// Inserting one value where the buffer must grow or elements must move.
[[gnu::noinline]] YResult InsertMoving(YList *pList, int32_t index, const void *pValue) {
  const uint64_t size = pList->elementSize;
  SourceCopy source;
  if (YResult r = source.Take(pList, &pValue, size); r < 0) return r;
  if (YResult r = EnsureCapacity(pList, pList->count + 1); r < 0) return r;
  const int32_t tail = pList->count - index;
  MoveElements(pList, index, index + 1, tail);
  uint8_t *slot = ElementAt(pList, index);
  if (HYType hType = pList->hElementType; hType == nullptr) {
    std::memcpy(slot, pValue, size);
  } else if (YResult r = ElementCopy(hType, pValue, slot, size); r < 0) {
    MoveElements(pList, index + 1, index, tail);
    return r;
  }
  ++pList->count;
  return kOk;
}

// YListInsert with every check; YListAdd comes here when its fast path does not apply.
[[gnu::noinline]] YResult InsertChecked(YList *pList, int32_t index, HYType hValueType,
                                        const void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NOT_NEGATIVE(index);
  if (index > pList->count)
    return Fail(kArgumentOutOfRange, "index is greater than YList count", "index");
  if (YResult r = CheckValue(pList, hValueType, pValue, valueSize); r < 0) return r;
  if (pList->count == kMaxCount) return Fail(kOverflow);
  if (index < pList->count || pList->count == pList->capacity)
    return InsertMoving(pList, index, pValue);
  uint8_t *slot = ElementAt(pList, index);
  if (hValueType == nullptr) {
    CopyElement(slot, pValue, valueSize);
  } else if (YResult r = ElementCopy(hValueType, pValue, slot, valueSize); r < 0) {
    return r;
  }
  ++pList->count;
  return kOk;
}

// Forward (step 1) or backward (step -1) search of count elements from start.
template <uint64_t kSize>
int32_t FindBytes(const YList *pList, const void *pValue, int32_t start, int32_t count,
                  int32_t step) {
  const uint64_t size = kSize != 0 ? kSize : pList->elementSize;
  const auto *buffer = static_cast<const uint8_t *>(pList->pBuffer);
  for (int32_t k = 0, i = start; k < count; ++k, i += step) {
    if (std::memcmp(buffer + static_cast<uint64_t>(i) * size, pValue, size) == 0) return i;
  }
  return -1;
}

YResult Find(const YList *pList, const void *pValue, int32_t start, int32_t count, int32_t step,
             int32_t *pFound) {
  *pFound = -1;
  if (count <= 0) return kOk;
  const HYType hType = pList->hElementType;
  if (hType == nullptr) {
    switch (pList->elementSize) {
      case 1: *pFound = FindBytes<1>(pList, pValue, start, count, step); break;
      case 2: *pFound = FindBytes<2>(pList, pValue, start, count, step); break;
      case 4: *pFound = FindBytes<4>(pList, pValue, start, count, step); break;
      case 8: *pFound = FindBytes<8>(pList, pValue, start, count, step); break;
      default: *pFound = FindBytes<0>(pList, pValue, start, count, step); break;
    }
    return kOk;
  }
  for (int32_t k = 0, i = start; k < count; ++k, i += step) {
    bool equal = false;
    if (YResult r = ElementEquals(hType, ElementAt(pList, i), pValue, pList->elementSize, &equal);
        r < 0)
      return r;
    if (equal) {
      *pFound = i;
      return kOk;
    }
  }
  return kOk;
}

// The forward searches: *pResult is -1 before the first comparison.
YResult FindForward(const YList *pList, const void *pValue, int32_t start, int32_t count,
                    int32_t *pResult) {
  *pResult = -1;
  int32_t found;
  if (YResult r = Find(pList, pValue, start, count, 1, &found); r < 0) return r;
  *pResult = found;
  return kOk;
}

// The backward searches: *pResult is written only when the search completes.
YResult FindBackward(const YList *pList, const void *pValue, int32_t start, int32_t count,
                     int32_t *pResult) {
  int32_t found;
  if (YResult r = Find(pList, pValue, start, count, -1, &found); r < 0) return r;
  *pResult = found;
  return kOk;
}

// YListGetPtr with every check in its order.
[[gnu::noinline]] YResult GetPtrChecked(YList *pList, int32_t index, uint64_t elementSize,
                                        HYType hValueType, void **ppValue) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckElementIndex(pList, index); r < 0) return r;
  if (YResult r = CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
  Y_CHECK_NULL(ppValue);
  *ppValue = nullptr;
  if (YResult r = CheckGivenTypeAndSize(pList, elementSize, hValueType); r < 0) return r;
  if (pList->pBuffer == nullptr) return Fail(kFailed);
  *ppValue = ElementAt(pList, index);
  return kOk;
}

// YListGetStart and YListGetEnd: the element at offset 0 or count.
[[gnu::always_inline]] inline YResult GetBound(YList *pList, uint64_t elementSize,
                                               HYType hValueType, void **ppValue, bool end) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
  Y_CHECK_NULL(ppValue);
  *ppValue = nullptr;
  if (pList->count == 0) return kOk;
  if (YResult r = CheckGivenTypeAndSize(pList, elementSize, hValueType); r < 0) return r;
  if (pList->pBuffer == nullptr) [[unlikely]] return Fail(kFailed);
  *ppValue = ElementAt(pList, end ? pList->count : 0);
  return kOk;
}

// The P forms: the procedure hands out a reference to the type, which is
// dropped once the plain form has run.
template <typename PlainForm>
[[gnu::always_inline]] inline YResult WithTypeOf(YTypeOfProc pTypeOf, PlainForm plainForm) {
  HYType hType = nullptr;
  if (pTypeOf != nullptr) {
    if (YResult r = pTypeOf(&hType); r < 0) return r;
  }
  const YResult result = plainForm(hType);
  const YResult released = ElementTypeRelease(&hType);
  return released < 0 ? released : result;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

// Lifecycle and size.

Y_API YResult YListInitEx(YList *pList, uint64_t elementSize, HYType hElementType,
                          int32_t capacity, int32_t maxCapacity, int32_t growth,
                          uint64_t alignment) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckSizeOrTypeGiven(elementSize, hElementType); r < 0) return r;
  Y_CHECK_NOT_NEGATIVE(capacity);
  Y_CHECK_NOT_NEGATIVE(maxCapacity);
  if (capacity > maxCapacity)
    return Fail(kInvalidArgument, "capacity is greater than maxCapacity");
  if ((alignment & (alignment - 1)) != 0)
    return Fail(kInvalidArgument, "alignment must be power of 2");
  if (hElementType != nullptr) {
    uint64_t valueSize = 0;
    if (YResult r = ElementTypeValueSize(hElementType, &valueSize); r < 0) return r;
    if (elementSize == 0)
      elementSize = valueSize;
    else if (elementSize != valueSize)
      return Fail(kInvalidArgument, "elementSize is not equal to hElementType value size");
    if (YResult r = ElementTypeRef(hElementType); r < 0) return r;
  }
  // The heap already aligns blocks of large elements that far.
  if (alignment <= 16 && elementSize >= 16) alignment = 0;
  void *buffer = nullptr;
  if (capacity > 0) {
    if (YResult r = AllocBuffer(elementSize, capacity, alignment, &buffer); r < 0) {
      ElementTypeRelease(&hElementType);
      return r;
    }
  }
  *pList = YList{maxCapacity, growth, capacity, 0, alignment, elementSize, hElementType, buffer};
  return kOk;
}

Y_API YResult YListInit(YList *pList, uint64_t elementSize, HYType hElementType) {
  return YListInitEx(pList, elementSize, hElementType, 0, kMaxCount, -1, 0);
}

Y_API YResult YListInitWithCapacity(YList *pList, uint64_t elementSize, HYType hElementType,
                                    int32_t capacity) {
  return YListInitEx(pList, elementSize, hElementType, capacity, kMaxCount, -1, 0);
}

Y_API YResult YListDispose(YList *pList) {
  Y_CHECK_NULL(pList);
  if (YResult r = RemoveElements(pList, 0, pList->count); r < 0) return r;
  FreeBuffer(pList);
  HYType hType = pList->hElementType;
  *pList = YList{};
  return ElementTypeRelease(&hType);
}

Y_API YResult YListGetCapacity(const YList *pList, int32_t *pValue) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NULL(pValue);
  *pValue = pList->capacity;
  return kOk;
}

Y_API YResult YListGetCount(const YList *pList, int32_t *pValue) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NULL(pValue);
  *pValue = pList->count;
  return kOk;
}

Y_API YResult YListSetCapacity(YList *pList, int32_t value) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NOT_NEGATIVE(value);
  if (value < pList->count)
    return Fail(kArgumentOutOfRange, "value is less than YList count", "value");
  if (value > pList->maxCapacity)
    return Fail(kArgumentOutOfRange, "value is greater than YList max capacity", "value");
  if (value == pList->capacity) return kOk;
  if (pList->growth == 0) return Fail(kNotSupported, "YList is not resizable");
  return ResizeBuffer(pList, value);
}

Y_API YResult YListSetCount(YList *pList, int32_t value) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NOT_NEGATIVE(value);
  const int32_t count = pList->count;
  if (value < count) return RemoveElements(pList, value, count - value);
  if (value > count) {
    if (YResult r = EnsureCapacity(pList, value); r < 0) return r;
    // Typed elements must hold a valid (empty) value; raw bytes need not.
    if (pList->hElementType != nullptr)
      std::memset(ElementAt(pList, count), 0, BytesOf(pList, value - count));
    pList->count = value;
  }
  return kOk;
}

// Element access.

Y_API YResult YListGet(const YList *pList, int32_t index, HYType hValueType, void *pValue,
                       uint64_t valueSize) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckElementIndex(pList, index); r < 0) return r;
  if (YResult r = CheckValue(pList, hValueType, pValue, valueSize); r < 0) return r;
  if (hValueType != nullptr) return ElementCopy(hValueType, ElementAt(pList, index), pValue, valueSize);
  CopyElement(pValue, ElementAt(pList, index), valueSize);
  return kOk;
}

Y_API YResult YListSet(YList *pList, int32_t index, HYType hValueType, const void *pValue,
                       uint64_t valueSize) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckElementIndex(pList, index); r < 0) return r;
  if (YResult r = CheckValue(pList, hValueType, pValue, valueSize); r < 0) return r;
  if (hValueType != nullptr) return ElementSet(hValueType, pValue, ElementAt(pList, index), valueSize);
  CopyElement(ElementAt(pList, index), pValue, valueSize);
  return kOk;
}

Y_API YResult YListGetPtr(YList *pList, int32_t index, uint64_t elementSize, HYType hValueType,
                          void **ppValue) {
  // A valid index of a list with a buffer and a matching type or size passes every check.
  if (pList != nullptr && ppValue != nullptr &&
      static_cast<uint32_t>(index) < static_cast<uint32_t>(pList->count) &&
      pList->pBuffer != nullptr &&
      (hValueType == nullptr || hValueType == pList->hElementType) &&
      (elementSize == pList->elementSize || (elementSize == 0 && hValueType != nullptr)))
      [[likely]] {
    *ppValue = ElementAt(pList, index);
    return kOk;
  }
  return GetPtrChecked(pList, index, elementSize, hValueType, ppValue);
}

Y_API YResult YListGetStart(YList *pList, uint64_t elementSize, HYType hValueType,
                            void **ppValue) {
  return GetBound(pList, elementSize, hValueType, ppValue, false);
}

Y_API YResult YListGetEnd(YList *pList, uint64_t elementSize, HYType hValueType,
                          void **ppValue) {
  return GetBound(pList, elementSize, hValueType, ppValue, true);
}

// Adding.

Y_API YResult YListInsert(YList *pList, int32_t index, HYType hValueType, const void *pValue,
                          uint64_t valueSize) {
  return InsertChecked(pList, index, hValueType, pValue, valueSize);
}

Y_API YResult YListAdd(YList *pList, HYType hValueType, const void *pValue, uint64_t valueSize) {
  // Appending raw bytes into free room passes every check at once.
  if (pList != nullptr && pValue != nullptr) [[likely]] {
    const int32_t count = pList->count;
    if ((reinterpret_cast<uintptr_t>(hValueType) |
         reinterpret_cast<uintptr_t>(pList->hElementType)) == 0 &&
        valueSize == pList->elementSize && count < pList->capacity) [[likely]] {
      uint8_t *slot = ElementAt(pList, count);
      // The count is stored after the value: the next call's load of the
      // count then needs not wait for this store's address.
      if (valueSize == 4) {
        CopyFixed<uint32_t>(slot, pValue);
      } else if (valueSize == 8) {
        CopyFixed<uint64_t>(slot, pValue);
      } else {
        pList->count = count + 1;
        return CopyLargeValueOk(slot, pValue, valueSize);
      }
      pList->count = count + 1;
      return kOk;
    }
  }
  return InsertChecked(pList, pList != nullptr ? pList->count : 0, hValueType, pValue, valueSize);
}

Y_API YResult YListInsertRange(YList *pList, int32_t index, HYType hValueType,
                               const void *pValues, uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NOT_NEGATIVE(valuesLength);
  if (index > pList->count)
    return Fail(kArgumentOutOfRange, "index is greater than YList count", "index");
  if (YResult r = CheckValueType(pList, hValueType); r < 0) return r;
  if (pValues == nullptr && valuesSize != 0) return FailArg(kArgumentNull, "pValues");
  uint64_t bytes = 0;
  if (YResult r = CheckByteSize(pList->elementSize, valuesLength, &bytes); r < 0) return r;
  if (valuesSize != bytes)
    return Fail(kInvalidArgument, "valuesSize is not equal to YList element size times valuesLength");
  if (valuesLength == 0) return kOk;

  SourceCopy source;
  if (YResult r = source.Take(pList, &pValues, valuesSize); r < 0) return r;
  if (YResult r = Reserve(pList, valuesLength); r < 0) return r;
  const int32_t tail = pList->count - index;
  MoveElements(pList, index, index + valuesLength, tail);
  if (YResult r = CopyValues(hValueType, static_cast<const uint8_t *>(pValues),
                             ElementAt(pList, index), valuesLength, pList->elementSize);
      r < 0) {
    MoveElements(pList, index + valuesLength, index, tail);
    return r;
  }
  pList->count += valuesLength;
  return kOk;
}

Y_API YResult YListAddRange(YList *pList, HYType hValueType, const void *pValues,
                            uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  return YListInsertRange(pList, pList->count, hValueType, pValues, valuesSize, valuesLength);
}

Y_API YResult YListInsertList(YList *pList, int32_t index, const YList *pSrcList) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NULL(pSrcList);
  if (pSrcList->hElementType != pList->hElementType)
    return Fail(kInvalidArgument, "Source YList element type is not equal to YList element type",
                "hValueType");
  if (pSrcList->elementSize != pList->elementSize)
    return Fail(kInvalidArgument, "Source YList element size is not equal to YList element size",
                "valueSize");
  return YListInsertRange(pList, index, pSrcList->hElementType, pSrcList->pBuffer,
                          BytesOf(pSrcList, pSrcList->count), pSrcList->count);
}

Y_API YResult YListAddList(YList *pList, const YList *pSrcList) {
  Y_CHECK_NULL(pList);
  return YListInsertList(pList, pList->count, pSrcList);
}

// Removing.

Y_API YResult YListRemoveAt(YList *pList, int32_t index) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckElementIndex(pList, index); r < 0) return r;
  if (HYType hType = pList->hElementType; hType != nullptr) {
    if (YResult r = ElementDispose(hType, ElementAt(pList, index), pList->elementSize); r < 0)
      return r;
  }
  MoveElements(pList, index + 1, index, pList->count - index - 1);
  --pList->count;
  return kOk;
}

Y_API YResult YListRemove(YList *pList, HYType hValueType, const void *pValue,
                          uint64_t valueSize, int32_t *pIndex) {
  if (YResult r = CheckSearch<false>(pList, hValueType, pValue, valueSize, nullptr); r < 0)
    return r;
  int32_t index;
  if (YResult r = Find(pList, pValue, 0, pList->count, 1, &index); r < 0) return r;
  if (index >= 0) {
    if (YResult r = YListRemoveAt(pList, index); r < 0) return r;
  }
  if (pIndex != nullptr) *pIndex = index;
  return kOk;
}

Y_API YResult YListRemoveRange(YList *pList, int32_t index, int32_t count) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckRange(pList, index, count); r < 0) return r;
  return RemoveElements(pList, index, count);
}

Y_API YResult YListClear(YList *pList) {
  Y_CHECK_NULL(pList);
  return RemoveElements(pList, 0, pList->count);
}

// Searching.

Y_API YResult YListIndexOfInRange(const YList *pList, HYType hValueType, const void *pValue,
                                  uint64_t valueSize, int32_t startIndex, int32_t count,
                                  int32_t *pResult) {
  if (YResult r = CheckSearch<true>(pList, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  Y_CHECK_NOT_NEGATIVE(startIndex);
  Y_CHECK_NOT_NEGATIVE(count);
  if (int64_t{startIndex} + count > kMaxCount) return Fail(kOverflow);
  if (startIndex + count > pList->count)
    return Fail(kArgumentOutOfRange, "startIndex plus count is greater than YList count",
                "startIndex");
  return FindForward(pList, pValue, startIndex, count, pResult);
}

Y_API YResult YListIndexOfFrom(const YList *pList, HYType hValueType, const void *pValue,
                               uint64_t valueSize, int32_t startIndex, int32_t *pResult) {
  if (YResult r = CheckSearch<true>(pList, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  Y_CHECK_NOT_NEGATIVE(startIndex);
  if (startIndex > pList->count)
    return Fail(kArgumentOutOfRange, "startIndex is greater than YList count", "startIndex");
  return FindForward(pList, pValue, startIndex, pList->count - startIndex, pResult);
}

Y_API YResult YListIndexOf(const YList *pList, HYType hValueType, const void *pValue,
                           uint64_t valueSize, int32_t *pResult) {
  if (YResult r = CheckSearch<true>(pList, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  return FindForward(pList, pValue, 0, pList->count, pResult);
}

Y_API YResult YListLastIndexOfInRange(const YList *pList, HYType hValueType,
                                      const void *pValue, uint64_t valueSize,
                                      int32_t startIndex, int32_t count, int32_t *pResult) {
  if (YResult r = CheckSearch<true>(pList, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  if (startIndex >= pList->count)
    return Fail(kArgumentOutOfRange, "startIndex is greater than or equal to YList count",
                "startIndex");
  const int64_t last = int64_t{startIndex} - count + 1;
  if (pList->count != 0 && last < 0)
    return Fail(kArgumentOutOfRange, "startIndex minus count plus one is less than zero");
  if (pList->count == 0 && last < -1)
    return Fail(kArgumentOutOfRange, "startIndex minus count plus one is less than minus one");
  if (pList->count == 0) count = 0;
  return FindBackward(pList, pValue, startIndex, count, pResult);
}

Y_API YResult YListLastIndexOfFrom(const YList *pList, HYType hValueType, const void *pValue,
                                   uint64_t valueSize, int32_t startIndex, int32_t *pResult) {
  if (YResult r = CheckSearch<true>(pList, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  if (startIndex < -1)
    return Fail(kArgumentOutOfRange, "startIndex is less than minus one", "startIndex");
  if (startIndex >= pList->count)
    return Fail(kArgumentOutOfRange, "startIndex is greater than or equal to YList count",
                "startIndex");
  return FindBackward(pList, pValue, startIndex, startIndex + 1, pResult);
}

Y_API YResult YListLastIndexOf(const YList *pList, HYType hValueType, const void *pValue,
                               uint64_t valueSize, int32_t *pResult) {
  if (YResult r = CheckSearch<true>(pList, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  return FindBackward(pList, pValue, pList->count - 1, pList->count, pResult);
}

Y_API YResult YListContains(const YList *pList, HYType hValueType, const void *pValue,
                            uint64_t valueSize, YBoolean *pResult) {
  Y_CHECK_NULL(pResult);
  if (YResult r = CheckSearch<true>(pList, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  int32_t index;
  if (YResult r = Find(pList, pValue, 0, pList->count, 1, &index); r < 0) return r;
  *pResult = index >= 0 ? 1 : 0;
  return kOk;
}

// Copying out.

Y_API YResult YListCopyToRange(const YList *pList, int32_t index, int32_t count,
                               HYType hValueType, void *pValues, uint64_t valuesSize,
                               int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckRange(pList, index, count); r < 0) return r;
  if (pValues == nullptr && valuesSize != 0) return FailArg(kArgumentNull, "pValues");
  Y_CHECK_NOT_NEGATIVE(valuesLength);
  if (count == 0) return 0;
  if (YResult r = CheckValueType(pList, hValueType); r < 0) return r;
  uint64_t bytes = 0;
  if (YResult r = CheckByteSize(pList->elementSize, valuesLength, &bytes); r < 0) return r;
  // A null array asks how many elements it needs room for.
  if (pValues == nullptr) return count;
  if (valuesSize != bytes)
    return Fail(kInvalidArgument, "valuesSize is not equal to YList element size times valuesLength");
  if (valuesLength < count)
    return Fail(kInvalidArgument, "valuesLength is insufficient", "valuesLength");
  if (hValueType == nullptr) {
    // The caller's array may be the list's own buffer.
    std::memmove(pValues, ElementAt(pList, index), BytesOf(pList, count));
  } else if (YResult r = CopyValues(hValueType, ElementAt(pList, index),
                                    static_cast<uint8_t *>(pValues), count, pList->elementSize);
             r < 0) {
    return r;
  }
  return count;
}

Y_API YResult YListCopyTo(const YList *pList, HYType hValueType, void *pValues,
                          uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  return YListCopyToRange(pList, 0, pList->count, hValueType, pValues, valuesSize, valuesLength);
}

Y_API YResult YListToArrayRange(const YList *pList, int32_t index, int32_t count,
                                uint64_t elementSize, HYType hValueType, void **ppValues,
                                int32_t *pValuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
  if (pList->count != 0) {
    if (YResult r = CheckGivenTypeAndSize(pList, elementSize, hValueType); r < 0) return r;
  }
  if (YResult r = CheckRange(pList, index, count); r < 0) return r;
  Y_CHECK_NULL(ppValues);
  Y_CHECK_NULL(pValuesLength);
  void *block = nullptr;
  if (count > 0) {
    if (YResult r = YAlloc(BytesOf(pList, count), &block); r < 0) return r;
    if (YResult r = CopyValues(pList->hElementType, ElementAt(pList, index),
                               static_cast<uint8_t *>(block), count, pList->elementSize);
        r < 0) {
      YFree(block);
      return r;
    }
  }
  *ppValues = block;
  *pValuesLength = count;
  return kOk;
}

Y_API YResult YListToArray(const YList *pList, uint64_t elementSize, HYType hValueType,
                           void **ppValues, int32_t *pValuesLength) {
  Y_CHECK_NULL(pList);
  return YListToArrayRange(pList, 0, pList->count, elementSize, hValueType, ppValues,
                           pValuesLength);
}

Y_API YResult YListDetachArray(YList *pList, uint64_t elementSize, HYType hValueType,
                               void **ppValues, int32_t *pValuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckGivenTypeAndSize(pList, elementSize, hValueType); r < 0) return r;
  if (YResult r = CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
  Y_CHECK_NULL(ppValues);
  Y_CHECK_NULL(pValuesLength);
  *ppValues = pList->pBuffer;
  *pValuesLength = pList->count;
  pList->pBuffer = nullptr;
  pList->capacity = 0;
  pList->count = 0;
  return kOk;
}

// The P forms.

Y_API YResult YListInitP(YList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) { return YListInit(pList, elementSize, h); });
}

Y_API YResult YListInitWithCapacityP(YList *pList, uint64_t elementSize,
                                     YTypeOfProc pElementTypeOf, int32_t capacity) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YListInitWithCapacity(pList, elementSize, h, capacity);
  });
}

Y_API YResult YListInitExP(YList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf,
                           int32_t capacity, int32_t maxCapacity, int32_t growth,
                           uint64_t alignment) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YListInitEx(pList, elementSize, h, capacity, maxCapacity, growth, alignment);
  });
}

Y_API YResult YListGetP(const YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                        void *pValue, uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListGet(pList, index, h, pValue, valueSize); });
}

Y_API YResult YListSetP(YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                        const void *pValue, uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListSet(pList, index, h, pValue, valueSize); });
}

Y_API YResult YListGetPtrP(YList *pList, int32_t index, uint64_t elementSize,
                           YTypeOfProc pValueTypeOf, void **ppValue) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListGetPtr(pList, index, elementSize, h, ppValue); });
}

Y_API YResult YListGetStartP(YList *pList, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                             void **ppValue) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListGetStart(pList, elementSize, h, ppValue); });
}

Y_API YResult YListGetEndP(YList *pList, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                           void **ppValue) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListGetEnd(pList, elementSize, h, ppValue); });
}

Y_API YResult YListAddP(YList *pList, YTypeOfProc pValueTypeOf, const void *pValue,
                        uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) { return YListAdd(pList, h, pValue, valueSize); });
}

Y_API YResult YListInsertP(YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                           const void *pValue, uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListInsert(pList, index, h, pValue, valueSize); });
}

Y_API YResult YListAddRangeP(YList *pList, YTypeOfProc pValueTypeOf, const void *pValues,
                             uint64_t valuesSize, int32_t valuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListAddRange(pList, h, pValues, valuesSize, valuesLength);
  });
}

Y_API YResult YListInsertRangeP(YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                                const void *pValues, uint64_t valuesSize,
                                int32_t valuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListInsertRange(pList, index, h, pValues, valuesSize, valuesLength);
  });
}

Y_API YResult YListRemoveP(YList *pList, YTypeOfProc pValueTypeOf, const void *pValue,
                           uint64_t valueSize, int32_t *pIndex) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListRemove(pList, h, pValue, valueSize, pIndex); });
}

Y_API YResult YListIndexOfP(const YList *pList, YTypeOfProc pValueTypeOf, const void *pValue,
                            uint64_t valueSize, int32_t *pResult) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListIndexOf(pList, h, pValue, valueSize, pResult); });
}

Y_API YResult YListIndexOfFromP(const YList *pList, YTypeOfProc pValueTypeOf,
                                const void *pValue, uint64_t valueSize, int32_t startIndex,
                                int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListIndexOfFrom(pList, h, pValue, valueSize, startIndex, pResult);
  });
}

Y_API YResult YListIndexOfInRangeP(const YList *pList, YTypeOfProc pValueTypeOf,
                                   const void *pValue, uint64_t valueSize, int32_t startIndex,
                                   int32_t count, int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListIndexOfInRange(pList, h, pValue, valueSize, startIndex, count, pResult);
  });
}

Y_API YResult YListLastIndexOfP(const YList *pList, YTypeOfProc pValueTypeOf,
                                const void *pValue, uint64_t valueSize, int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListLastIndexOf(pList, h, pValue, valueSize, pResult);
  });
}

Y_API YResult YListLastIndexOfFromP(const YList *pList, YTypeOfProc pValueTypeOf,
                                    const void *pValue, uint64_t valueSize,
                                    int32_t startIndex, int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListLastIndexOfFrom(pList, h, pValue, valueSize, startIndex, pResult);
  });
}

Y_API YResult YListLastIndexOfInRangeP(const YList *pList, YTypeOfProc pValueTypeOf,
                                       const void *pValue, uint64_t valueSize,
                                       int32_t startIndex, int32_t count, int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListLastIndexOfInRange(pList, h, pValue, valueSize, startIndex, count, pResult);
  });
}

Y_API YResult YListContainsP(const YList *pList, YTypeOfProc pValueTypeOf, const void *pValue,
                             uint64_t valueSize, YBoolean *pResult) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListContains(pList, h, pValue, valueSize, pResult); });
}

Y_API YResult YListCopyToP(const YList *pList, YTypeOfProc pValueTypeOf, void *pValues,
                           uint64_t valuesSize, int32_t valuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListCopyTo(pList, h, pValues, valuesSize, valuesLength);
  });
}

Y_API YResult YListCopyToRangeP(const YList *pList, int32_t index, int32_t count,
                                YTypeOfProc pValueTypeOf, void *pValues, uint64_t valuesSize,
                                int32_t valuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListCopyToRange(pList, index, count, h, pValues, valuesSize, valuesLength);
  });
}

Y_API YResult YListToArrayP(const YList *pList, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                            void **ppValues, int32_t *pValuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListToArray(pList, elementSize, h, ppValues, pValuesLength);
  });
}

Y_API YResult YListToArrayRangeP(const YList *pList, int32_t index, int32_t count,
                                 uint64_t elementSize, YTypeOfProc pValueTypeOf,
                                 void **ppValues, int32_t *pValuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListToArrayRange(pList, index, count, elementSize, h, ppValues, pValuesLength);
  });
}

Y_API YResult YListDetachArrayP(YList *pList, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                                void **ppValues, int32_t *pValuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListDetachArray(pList, elementSize, h, ppValues, pValuesLength);
  });
}
