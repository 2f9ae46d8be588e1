// YList: the caller-owned growable array.
#include "ycore/list.h"

#include <cstddef>
#include <cstring>

#include "collections/list_buffer.h"
#include "collections/list_ops.h"
#include "core/check.h"

// Other modules embed the header and read its fields by offset.
static_assert(offsetof(YList, maxCapacity) == 0);
static_assert(offsetof(YList, growth) == 4);
static_assert(offsetof(YList, capacity) == 8);
static_assert(offsetof(YList, count) == 12);
static_assert(offsetof(YList, alignment) == 16);
static_assert(offsetof(YList, elementSize) == 24);
static_assert(offsetof(YList, hElementType) == 32);
// Four 32-bit fields fill bytes 0 to 15, two 64-bit settings bytes 16 to 31, and the two pointers
// the rest. The offset 40 here and the size 48 below hold only with 8-byte pointers, so a 32-bit
// build stops at these assertions.
static_assert(offsetof(YList, pBuffer) == 40);
static_assert(sizeof(YList) == 48);

namespace ycore {
namespace {

using buffer::kMaxCount;
using buffer::WithTypeOf;
using listops::kListRules;

// The list as a buffer view; the reading operations only read through it.
[[gnu::always_inline]] inline buffer::View V(const YList *pList) {
  // The view binds references to capacity, count and pBuffer, hence the const_cast, and what is
  // written through it lands in the header with no copying back. Element size, type and alignment
  // are taken by value when the view is made. Forming it reads the header, so pList must have
  // passed its null check first.
  return buffer::ViewOf(const_cast<YList *>(pList), buffer::kListMessages);
}

// Does no bounds check: callers pass an index already known to lie below count, or count itself
// when a free slot exists. The index is widened before multiplying, so the offset is computed in
// 64 bits; index 3 with 8-byte elements gives byte 24.
uint8_t *ElementAt(const YList *pList, int32_t index) {
  return static_cast<uint8_t *>(pList->pBuffer) + static_cast<uint64_t>(index) * pList->elementSize;
}

// Copies one element of sizeof(T) bytes; source and destination may overlap.
template <typename T>
[[gnu::always_inline]] inline void CopyFixed(void *pDst, const void *pSrc) {
  // The whole value is read into a local before anything is written, which is what makes overlap
  // harmless. Going through memcpy also puts no alignment demand on either pointer.
  T v;
  std::memcpy(&v, pSrc, sizeof v);
  std::memcpy(pDst, &v, sizeof v);
}

// A byte copy, then success: fast paths leave by a tail call to it and need no stack frame.
[[gnu::noinline]] YResult CopyLargeValueOk(void *pDst, const void *pSrc, uint64_t size) {
  // memmove rather than memcpy, because the caller's value may overlap the destination slot.
  std::memmove(pDst, pSrc, size);
  return kOk;
}

// YListInsert with every check; YListAdd comes here when its fast path does not apply.
[[gnu::noinline]] YResult InsertChecked(YList *pList, int32_t index, HYType hValueType,
                                        const void *pValue, uint64_t valueSize) {
  // Must come before V, which reads the header. YListAdd relies on it too: it sends a null list
  // here to have it reported.
  Y_CHECK_NULL(pList);
  return listops::Insert(V(pList), index, hValueType, pValue, valueSize);
}

// YListGetPtr with every check in its order.
[[gnu::noinline]] YResult GetPtrChecked(YList *pList, int32_t index, uint64_t elementSize,
                                        HYType hValueType, void **ppValue) {
  // Repeats from the start what the fast path in YListGetPtr tested in one condition, since that
  // condition cannot tell which test failed and so which error to return.
  Y_CHECK_NULL(pList);
  return listops::GetPtr(V(pList), kListRules, index, elementSize, hValueType, ppValue);
}

}  // namespace
}  // namespace ycore

using namespace ycore;

// Lifecycle and size.

Y_API YResult YListInitEx(YList *pList, uint64_t elementSize, HYType hElementType,
                          int32_t capacity, int32_t maxCapacity, int32_t growth,
                          uint64_t alignment) {
  // The header is overwritten without looking at its old contents, so a list that still owns a
  // buffer has to be disposed before it is initialised again.
  Y_CHECK_NULL(pList);
  // InitBuffer fills f only on success, and the header is assigned only after that, so a failed
  // init leaves *pList untouched. The values stored come from f where InitBuffer may change them:
  // an elementSize of 0 becomes the type's value size, and an alignment of up to 16 becomes 0 once
  // elements have 16 bytes or more. Size 32 with alignment 16 thus uses plain heap blocks, while
  // size 8 with alignment 16 keeps aligned ones.
  buffer::InitFields f{};
  if (YResult r = buffer::InitBuffer(elementSize, hElementType, capacity, maxCapacity, alignment,
                                     buffer::Alignment::kChecked, &f);
      r < 0)
    return r;
  *pList = YList{maxCapacity, growth, f.capacity, 0, f.alignment, f.elementSize, f.type, f.buffer};
  return kOk;
}

// Capacity 0 allocates nothing until room is first needed. Growth -1 makes each step as large as
// the current capacity, but at least 4, so adding one by one takes the capacity through 4, 8, 16
// and so on, capped at kMaxCount.
Y_API YResult YListInit(YList *pList, uint64_t elementSize, HYType hElementType) {
  return YListInitEx(pList, elementSize, hElementType, 0, kMaxCount, -1, 0);
}

// The same doubling rule from a chosen start. From capacity 10 the step is 10, so needing 11 slots
// gives 20, and needing 35 at once gives three steps, 40.
Y_API YResult YListInitWithCapacity(YList *pList, uint64_t elementSize, HYType hElementType,
                                    int32_t capacity) {
  return YListInitEx(pList, elementSize, hElementType, capacity, kMaxCount, -1, 0);
}

Y_API YResult YListDispose(YList *pList) {
  Y_CHECK_NULL(pList);
  // When an element's dispose fails, the count still drops to 0 but the buffer and type stay, so a
  // second call finds no elements and finishes the job. Otherwise the lambda zeroes the header
  // after the buffer is freed and before the type is released. The zeroed header has growth 0,
  // which GrowthTarget refuses, so the list must be initialised again before it can grow.
  return buffer::DisposeBuffer(V(pList), [=] { *pList = YList{}; });
}

// Reports allocated slots, not elements held. Initialising with capacity 0 and resizing to 0 both
// leave pBuffer null.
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
  // A resize replaces the block through the view's reference to pBuffer, so element pointers
  // handed out earlier must not be used after it.
  return listops::SetCapacity(V(pList), value);
}

Y_API YResult YListSetCount(YList *pList, int32_t value) {
  Y_CHECK_NULL(pList);
  return listops::SetCount(V(pList), value);
}

// Element access.

Y_API YResult YListGet(const YList *pList, int32_t index, HYType hValueType, void *pValue,
                       uint64_t valueSize) {
  Y_CHECK_NULL(pList);
  return listops::Get(V(pList), index, hValueType, pValue, valueSize);
}

Y_API YResult YListSet(YList *pList, int32_t index, HYType hValueType, const void *pValue,
                       uint64_t valueSize) {
  Y_CHECK_NULL(pList);
  return listops::Set(V(pList), index, hValueType, pValue, valueSize);
}

// The pointer leads into the list's own buffer, so it holds only until the buffer is resized or
// elements are shifted. One unsigned comparison covers both ends of the range: index -1 becomes
// 4294967295, which is not below any count. An elementSize of 0 means "not given" and is accepted
// only together with a type.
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
  // Reached with null pointers as well as bad indexes and mismatches, so nothing may be read from
  // pList before this call.
  return GetPtrChecked(pList, index, elementSize, hValueType, ppValue);
}

Y_API YResult YListGetStart(YList *pList, uint64_t elementSize, HYType hValueType,
                            void **ppValue) {
  Y_CHECK_NULL(pList);
  // The last argument is all that separates this call from the one in YListGetEnd: false for the
  // start, true for the end.
  return listops::GetBound(V(pList), kListRules, elementSize, hValueType, ppValue, false);
}

Y_API YResult YListGetEnd(YList *pList, uint64_t elementSize, HYType hValueType,
                          void **ppValue) {
  Y_CHECK_NULL(pList);
  return listops::GetBound(V(pList), kListRules, elementSize, hValueType, ppValue, true);
}

// Adding.

Y_API YResult YListInsert(YList *pList, int32_t index, HYType hValueType, const void *pValue,
                          uint64_t valueSize) {
  // Shares its path with the appends that YListAdd cannot do quickly, so both report errors in the
  // same way.
  return InsertChecked(pList, index, hValueType, pValue, valueSize);
}

Y_API YResult YListAdd(YList *pList, HYType hValueType, const void *pValue, uint64_t valueSize) {
  // Appending raw bytes into free room passes every check at once.
  if (pList != nullptr && pValue != nullptr) [[likely]] {
    // Read once, as it serves as the slot index, the room test and the base of the new count.
    const int32_t count = pList->count;
    // The OR of the two handles is zero only when both are null, so one branch establishes that
    // value and list are both untyped. Typed values need ElementCopy, which can fail, and a full
    // list needs to grow; both go to InsertChecked.
    if ((reinterpret_cast<uintptr_t>(hValueType) |
         reinterpret_cast<uintptr_t>(pList->hElementType)) == 0 &&
        valueSize == pList->elementSize && count < pList->capacity) [[likely]] {
      // The first free slot, which exists because count is below capacity. With count 3 and 8-byte
      // elements it starts at byte 24.
      uint8_t *slot = ElementAt(pList, count);
      // The count is stored after the value: the next call's load of the
      // count then needs not wait for this store's address.
      if (valueSize == 4) {
        CopyFixed<uint32_t>(slot, pValue);
      } else if (valueSize == 8) {
        CopyFixed<uint64_t>(slot, pValue);
      } else {
        // Here the count goes first, so that the copy can be the last call. Nothing needs undoing,
        // because copying raw bytes cannot fail.
        pList->count = count + 1;
        return CopyLargeValueOk(slot, pValue, valueSize);
      }
      pList->count = count + 1;
      return kOk;
    }
  }
  // Appending is inserting at count, where no elements have to move. The 0 for a null list is only
  // a placeholder that avoids reading the count; InsertChecked rejects the list before using it.
  return InsertChecked(pList, pList != nullptr ? pList->count : 0, hValueType, pValue, valueSize);
}

// valuesSize counts bytes and valuesLength counts elements, so three 8-byte values are passed as
// 24 and 3.
Y_API YResult YListInsertRange(YList *pList, int32_t index, HYType hValueType,
                               const void *pValues, uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  return listops::InsertRange(V(pList), index, hValueType, pValues, valuesSize, valuesLength);
}

Y_API YResult YListAddRange(YList *pList, HYType hValueType, const void *pValues,
                            uint64_t valuesSize, int32_t valuesLength) {
  // Needed here although YListInsertRange checks again, because pList->count is read to build its
  // arguments.
  Y_CHECK_NULL(pList);
  return YListInsertRange(pList, pList->count, hValueType, pValues, valuesSize, valuesLength);
}

Y_API YResult YListInsertList(YList *pList, int32_t index, const YList *pSrcList) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NULL(pSrcList);
  // Handles are compared by identity. Two untyped lists both hold null and pass, which leaves the
  // size test below as the only one that tells, say, 4-byte from 8-byte elements.
  if (pSrcList->hElementType != pList->hElementType)
    return Fail(kInvalidArgument, buffer::kListMessages.sourceType, "hValueType");
  if (pSrcList->elementSize != pList->elementSize)
    return Fail(kInvalidArgument, buffer::kListMessages.sourceSize, "valueSize");
  // The source's buffer, byte size and count are read before the insert starts. Inserting a list
  // into itself therefore adds the elements it had at the call, not those being added. An empty
  // source passes length 0, possibly with a null buffer.
  return YListInsertRange(pList, index, pSrcList->hElementType, pSrcList->pBuffer,
                          V(pSrcList).Bytes(pSrcList->count), pSrcList->count);
}

Y_API YResult YListAddList(YList *pList, const YList *pSrcList) {
  Y_CHECK_NULL(pList);
  // A null pSrcList is left to YListInsertList, so when both lists are null the error is about
  // pList.
  return YListInsertList(pList, pList->count, pSrcList);
}

// Removing.

Y_API YResult YListRemoveAt(YList *pList, int32_t index) {
  Y_CHECK_NULL(pList);
  return listops::RemoveAt(V(pList), index);
}

Y_API YResult YListRemove(YList *pList, HYType hValueType, const void *pValue,
                          uint64_t valueSize, int32_t *pIndex) {
  Y_CHECK_NULL(pList);
  return listops::Remove(V(pList), hValueType, pValue, valueSize, pIndex);
}

Y_API YResult YListRemoveRange(YList *pList, int32_t index, int32_t count) {
  Y_CHECK_NULL(pList);
  return listops::RemoveRange(V(pList), index, count);
}

Y_API YResult YListClear(YList *pList) {
  Y_CHECK_NULL(pList);
  // Every typed element is disposed even when one fails, and the last failure is returned with the
  // count already 0. Capacity and buffer stay, so refilling up to the old capacity needs no
  // allocation.
  return buffer::RemoveElements(V(pList), 0, pList->count);
}

// Searching.

Y_API YResult YListIndexOfInRange(const YList *pList, HYType hValueType, const void *pValue,
                                  uint64_t valueSize, int32_t startIndex, int32_t count,
                                  int32_t *pResult) {
  Y_CHECK_NULL(pList);
  return listops::IndexOfInRange(V(pList), hValueType, pValue, valueSize, startIndex, count,
                                 pResult);
}

Y_API YResult YListIndexOfFrom(const YList *pList, HYType hValueType, const void *pValue,
                               uint64_t valueSize, int32_t startIndex, int32_t *pResult) {
  Y_CHECK_NULL(pList);
  return listops::IndexOfFrom(V(pList), hValueType, pValue, valueSize, startIndex, pResult);
}

Y_API YResult YListIndexOf(const YList *pList, HYType hValueType, const void *pValue,
                           uint64_t valueSize, int32_t *pResult) {
  Y_CHECK_NULL(pList);
  return listops::IndexOf(V(pList), hValueType, pValue, valueSize, pResult);
}

// In the buffer layer a backward search is a step of -1, so start 5 with count 3 visits 5, 4 and
// 3. The start is the highest index visited, not the lowest.
Y_API YResult YListLastIndexOfInRange(const YList *pList, HYType hValueType,
                                      const void *pValue, uint64_t valueSize,
                                      int32_t startIndex, int32_t count, int32_t *pResult) {
  Y_CHECK_NULL(pList);
  return listops::LastIndexOfInRange(V(pList), hValueType, pValue, valueSize, startIndex, count,
                                     pResult);
}

Y_API YResult YListLastIndexOfFrom(const YList *pList, HYType hValueType, const void *pValue,
                                   uint64_t valueSize, int32_t startIndex, int32_t *pResult) {
  Y_CHECK_NULL(pList);
  return listops::LastIndexOfFrom(V(pList), hValueType, pValue, valueSize, startIndex, pResult);
}

Y_API YResult YListLastIndexOf(const YList *pList, HYType hValueType, const void *pValue,
                               uint64_t valueSize, int32_t *pResult) {
  Y_CHECK_NULL(pList);
  return listops::LastIndexOf(V(pList), hValueType, pValue, valueSize, pResult);
}

Y_API YResult YListContains(const YList *pList, HYType hValueType, const void *pValue,
                            uint64_t valueSize, YBoolean *pResult) {
  // Unlike in the other searches here, the result pointer is checked before the list, so with both
  // null the error is about pResult. Swapping the two lines would change what callers see.
  Y_CHECK_NULL(pResult);
  Y_CHECK_NULL(pList);
  return listops::Contains(V(pList), hValueType, pValue, valueSize, pResult);
}

// Copying out.

Y_API YResult YListCopyToRange(const YList *pList, int32_t index, int32_t count,
                               HYType hValueType, void *pValues, uint64_t valuesSize,
                               int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  return listops::CopyToRange(V(pList), kListRules, index, count, hValueType, pValues,
                              valuesSize, valuesLength);
}

Y_API YResult YListCopyTo(const YList *pList, HYType hValueType, void *pValues,
                          uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  // The full range is the forward range from 0 with the current count; valuesLength describes the
  // caller's array, not how much to copy.
  return YListCopyToRange(pList, 0, pList->count, hValueType, pValues, valuesSize, valuesLength);
}

Y_API YResult YListToArrayRange(const YList *pList, int32_t index, int32_t count,
                                uint64_t elementSize, HYType hValueType, void **ppValues,
                                int32_t *pValuesLength) {
  Y_CHECK_NULL(pList);
  return listops::ToArrayRange(V(pList), kListRules, index, count, elementSize, hValueType,
                               ppValues, pValuesLength);
}

// elementSize is the size of one element, not of the whole result as valuesSize is in the copying
// forms. The buffer layer's ToArrayWith writes both outputs only once all copies have succeeded,
// and yields null and 0 for no elements.
Y_API YResult YListToArray(const YList *pList, uint64_t elementSize, HYType hValueType,
                           void **ppValues, int32_t *pValuesLength) {
  Y_CHECK_NULL(pList);
  return YListToArrayRange(pList, 0, pList->count, elementSize, hValueType, ppValues,
                           pValuesLength);
}

Y_API YResult YListDetachArray(YList *pList, uint64_t elementSize, HYType hValueType,
                               void **ppValues, int32_t *pValuesLength) {
  Y_CHECK_NULL(pList);
  return listops::DetachArray(V(pList), elementSize, hValueType, ppValues, pValuesLength);
}

// The P forms.

Y_API YResult YListInitP(YList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf) {
  // WithTypeOf drops the procedure's type reference once the init has run. The list keeps the type
  // alive by itself, because InitBuffer takes its own reference with ElementTypeRef. A null
  // procedure gives a null type, and elementSize must then not be 0.
  return WithTypeOf(pElementTypeOf, [=](HYType h) { return YListInit(pList, elementSize, h); });
}

Y_API YResult YListInitWithCapacityP(YList *pList, uint64_t elementSize,
                                     YTypeOfProc pElementTypeOf, int32_t capacity) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YListInitWithCapacity(pList, elementSize, h, capacity);
  });
}

// A positive growth is a fixed step, a negative one divides the capacity, and 0 forbids growing.
// At capacity 10, growth 10 and a need of 25 give two steps, 30; at capacity 16, growth -2 and a
// need of 17 give one step of 8, 24.
Y_API YResult YListInitExP(YList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf,
                           int32_t capacity, int32_t maxCapacity, int32_t growth,
                           uint64_t alignment) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YListInitEx(pList, elementSize, h, capacity, maxCapacity, growth, alignment);
  });
}

Y_API YResult YListGetP(const YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                        void *pValue, uint64_t valueSize) {
  // The procedure runs before the plain form's checks, so its failure is returned even when pList
  // is null. The lambda copies the pointers and runs before WithTypeOf returns.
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
  // The element pointer stays usable after the type reference is dropped, as it points into the
  // list's buffer. Without a procedure the type is null, so elementSize has to be given.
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
  // A failing type release replaces the add's own result, so a negative return does not by itself
  // prove that nothing was appended.
  return WithTypeOf(pValueTypeOf, [=](HYType h) { return YListAdd(pList, h, pValue, valueSize); });
}

Y_API YResult YListInsertP(YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                           const void *pValue, uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YListInsert(pList, index, h, pValue, valueSize); });
}

Y_API YResult YListAddRangeP(YList *pList, YTypeOfProc pValueTypeOf, const void *pValues,
                             uint64_t valuesSize, int32_t valuesLength) {
  // YListAddRange reads the count as its insert position only after the procedure has returned.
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
  // WithTypeOf replaces the plain form's result only when the release fails. A positive result,
  // such as the element count CheckCopyOut returns for a null array, passes through, so callers
  // should test for failure with r < 0.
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
  // With a procedure that yields a type, elementSize may be 0, as either one is enough to describe
  // the element.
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
  // The reference released afterwards is the one the procedure handed out, not one held by the
  // list.
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListDetachArray(pList, elementSize, h, ppValues, pValuesLength);
  });
}
