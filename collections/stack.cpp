// YStack: the list's buffer with the top at the end.
#include "ycore/stack.h"

#include <cstddef>
#include <cstring>

#include "collections/list_buffer.h"
#include "collections/list_elements.h"
#include "core/check.h"
#include "ycore/memory.h"

// Implements a last-in, first-out stack on a contiguous growable buffer that lives in a struct the
// caller owns. The elements fill slots 0 to count - 1, so pushing and popping touch only the end
// and a resize never has to rearrange anything. Push and pop try a short inline path first and
// leave errors, typed pushes and growth to checked versions. Copies to the caller run from the top
// down, while the search runs from the bottom up. The P forms resolve a type function to a handle
// and forward to the plain forms.
static_assert(offsetof(YStack, maxCapacity) == 0);
static_assert(offsetof(YStack, growth) == 4);
static_assert(offsetof(YStack, capacity) == 8);
static_assert(offsetof(YStack, count) == 12);
// Four 4-byte fields fill the first 16 bytes exactly, so there is no padding here.
static_assert(offsetof(YStack, alignment) == 16);
static_assert(offsetof(YStack, elementSize) == 24);
static_assert(offsetof(YStack, hElementType) == 32);
static_assert(offsetof(YStack, pBuffer) == 40);
static_assert(sizeof(YStack) == 48);

using namespace ycore;
using buffer::WithTypeOf;

namespace {

// The const_cast allows one view type for readers and writers; functions that take a const stack
// must not write through it.
[[gnu::always_inline]] inline buffer::View V(const YStack *pStack) {
  return buffer::ViewOf(const_cast<YStack *>(pStack), buffer::kStackMessages);
}

// Element k from the top (0 = the top).
[[gnu::always_inline]] inline auto FromTop(const buffer::View &v) {
  // With count 5, k = 0 gives slot 4 and k = 4 gives slot 0. The lambda refers to v, so the view
  // has to outlive it, and k must stay below the count.
  return [&v](int32_t k) { return v.At(v.count - 1 - k); };
}

}  // namespace

// Nothing is stored until InitBuffer has succeeded, so a failure leaves the struct as it was. Old
// content is overwritten without being released, so a stack in use must be disposed first.
Y_API YResult YStackInitEx(YStack *pStack, uint64_t elementSize, HYType hElementType,
                           int32_t capacity, int32_t maxCapacity, int32_t growth,
                           uint64_t alignment) {
  Y_CHECK_NULL(pStack);
  buffer::InitFields f{};
  if (YResult r = buffer::InitBuffer(elementSize, hElementType, capacity, maxCapacity, alignment,
                                     buffer::Alignment::kStored, &f);
      r < 0)
    return r;
  *pStack = YStack{maxCapacity, growth, f.capacity, 0, f.alignment, f.elementSize, f.type, f.buffer};
  return kOk;
}

// Asks for no initial capacity; the values passed for limit, growth and alignment are the same as
// in YStackInitWithCapacity.
Y_API YResult YStackInit(YStack *pStack, uint64_t elementSize, HYType hElementType) {
  return YStackInitEx(pStack, elementSize, hElementType, 0, buffer::kMaxCount, -1, 0);
}

Y_API YResult YStackInitWithCapacity(YStack *pStack, uint64_t elementSize, HYType hElementType,
                                     int32_t capacity) {
  return YStackInitEx(pStack, elementSize, hElementType, capacity, buffer::kMaxCount, -1, 0);
}

Y_API YResult YStackDispose(YStack *pStack) {
  Y_CHECK_NULL(pStack);
  // DisposeBuffer works on a view, so zeroing the whole struct is handed to it as a callback. The
  // lambda copies the pointer, not the stack, and so resets the caller's object.
  return buffer::DisposeBuffer(V(pStack), [=] { *pStack = YStack{}; });
}

Y_API YResult YStackClear(YStack *pStack) {
  Y_CHECK_NULL(pStack);
  // The range covers all elements, from slot 0 on, and the capacity is not changed here.
  return buffer::RemoveElements(V(pStack), 0, pStack->count);
}

Y_API YResult YStackGetCapacity(const YStack *pStack, int32_t *pValue) {
  Y_CHECK_NULL(pStack);
  Y_CHECK_NULL(pValue);
  *pValue = pStack->capacity;
  return kOk;
}

Y_API YResult YStackGetCount(const YStack *pStack, int32_t *pValue) {
  Y_CHECK_NULL(pStack);
  Y_CHECK_NULL(pValue);
  *pValue = pStack->count;
  return kOk;
}

Y_API YResult YStackSetCapacity(YStack *pStack, int32_t value) {
  Y_CHECK_NULL(pStack);
  const buffer::View v = V(pStack);
  bool done = false;
  // The resize below does not look at the count itself and relies on this check to refuse a value
  // that would cut off elements. When done is set, r is already the final result.
  if (YResult r = buffer::CheckSetCapacity(v, value, &done); r < 0 || done) return r;
  return buffer::ResizeBuffer(v, value);
}

namespace {

// Push and Pop with every check, where their fast paths do not apply.
[[gnu::noinline]] YResult PushChecked(YStack *pStack, HYType hValueType, const void *pValue,
                                      uint64_t valueSize) {
  Y_CHECK_NULL(pStack);
  const buffer::View v = V(pStack);
  if (YResult r = buffer::CheckValue(v, hValueType, pValue, valueSize); r < 0) return r;
  // Tested before the insert, so the count cannot pass the limit.
  if (pStack->count == buffer::kMaxCount) return Fail(kOverflow);
  // Inserting at index count is an append, so no element has to shift. Making room is left to
  // InsertOne, since this path is also reached when the stack is full.
  return buffer::InsertOne(v, pStack->count, pValue);
}

[[gnu::noinline]] YResult PopChecked(YStack *pStack, HYType hValueType, void *pValue,
                                     uint64_t valueSize) {
  Y_CHECK_NULL(pStack);
  const buffer::View v = V(pStack);
  // This check has to refuse an empty stack, because the index below would otherwise be -1.
  if (YResult r = buffer::CheckTake(v, hValueType, pValue, valueSize); r < 0) return r;
  const int32_t top = pStack->count - 1;
  // The caller takes over what the element holds.
  if (pValue != nullptr) buffer::CopyElement(pValue, v.At(top), valueSize);
  // Lowering the count is the whole removal. The bytes stay in the slot, but they no longer count
  // as an element and are not disposed here, as their content now belongs to the caller.
  pStack->count = top;
  return kOk;
}

}  // namespace

// The two handles are joined by OR so that one comparison shows both to be null. Any other case,
// such as a full or typed stack, goes to PushChecked, which repeats the tests one by one to find
// the right error or to grow.
Y_API YResult YStackPush(YStack *pStack, HYType hValueType, const void *pValue,
                         uint64_t valueSize) {
  // Raw bytes into free room pass every check at once.
  if (pStack != nullptr && pValue != nullptr &&
      (reinterpret_cast<uintptr_t>(hValueType) |
       reinterpret_cast<uintptr_t>(pStack->hElementType)) == 0 &&
      valueSize == pStack->elementSize && pStack->count < pStack->capacity) [[likely]] {
    const int32_t count = pStack->count;
    // The 64-bit valueSize widens the product, so the byte offset does not overflow 32 bits on
    // large stacks. It equals elementSize here and so serves as the stride.
    buffer::CopyElement(static_cast<uint8_t *>(pStack->pBuffer) + count * valueSize, pValue,
                        valueSize);
    pStack->count = count + 1;
    return kOk;
  }
  return PushChecked(pStack, hValueType, pValue, valueSize);
}

// Typed stacks use this path too, since a pop moves the bytes out and calls nothing on the type. A
// null pValue, an empty stack or a mismatch falls through to PopChecked.
Y_API YResult YStackPop(YStack *pStack, HYType hValueType, void *pValue, uint64_t valueSize) {
  if (pStack != nullptr && pValue != nullptr && pStack->count > 0 &&
      hValueType == pStack->hElementType && valueSize == pStack->elementSize) [[likely]] {
    const int32_t top = pStack->count - 1;
    buffer::CopyElement(pValue, static_cast<uint8_t *>(pStack->pBuffer) + top * valueSize,
                        valueSize);
    pStack->count = top;
    return kOk;
  }
  return PopChecked(pStack, hValueType, pValue, valueSize);
}

Y_API YResult YStackPeek(const YStack *pStack, HYType hValueType, void *pValue,
                         uint64_t valueSize) {
  Y_CHECK_NULL(pStack);
  const buffer::View v = V(pStack);
  if (YResult r = buffer::CheckPeek(v, hValueType, pValue, valueSize); r < 0) return r;
  const uint8_t *top = v.At(pStack->count - 1);
  // The element stays on the stack, so a typed value is copied through its type to leave both
  // sides with a value of their own.
  if (hValueType != nullptr) return ElementCopy(hValueType, top, pValue, valueSize);
  buffer::CopyElement(pValue, top, valueSize);
  return kOk;
}

// The result points into the buffer itself: a push that reallocates makes it stale, and after a
// pop the next push may overwrite the slot.
Y_API YResult YStackGetTop(YStack *pStack, uint64_t elementSize, HYType hValueType,
                           void **ppValue) {
  Y_CHECK_NULL(pStack);
  const buffer::View v = V(pStack);
  if (YResult r = buffer::CheckEndPointer(v, elementSize, hValueType, ppValue); r < 0) return r;
  *ppValue = v.At(pStack->count - 1);
  return kOk;
}

Y_API YResult YStackContains(const YStack *pStack, HYType hValueType, const void *pValue,
                             uint64_t valueSize, YBoolean *pResult) {
  Y_CHECK_NULL(pStack);
  const buffer::View v = V(pStack);
  if (YResult r = buffer::CheckSearch<true>(v, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  // From the bottom up.
  return buffer::ContainsWith(v, pValue, [&v](int32_t k) { return v.At(k); }, pResult);
}

// After pushing 1, 2, 3 the destination receives 3, 2, 1. As this reverses the storage order, the
// elements cannot go out in one block copy.
Y_API YResult YStackCopyTo(const YStack *pStack, HYType hValueType, void *pValues,
                           uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pStack);
  const buffer::View v = V(pStack);
  bool done = false;
  // The done flag alone ends the call here, whether r is a success or a failure.
  if (YResult r = buffer::CheckCopyOut(v, pStack->count, hValueType, pValues, valuesSize,
                                       valuesLength, &done);
      done)
    return r;
  if (YResult r = buffer::CopySequence(v.type, v.elementSize, v.count,
                                       static_cast<uint8_t *>(pValues), FromTop(v));
      r < 0)
    return r;
  // Success yields the number of elements copied, not kOk, so callers should test for a negative
  // result.
  return pStack->count;
}

Y_API YResult YStackToArray(const YStack *pStack, uint64_t elementSize, HYType hValueType,
                            void **ppValues, int32_t *pValuesLength) {
  Y_CHECK_NULL(pStack);
  const buffer::View v = V(pStack);
  if (YResult r = buffer::CheckToArray(v, elementSize, hValueType); r < 0) return r;
  // Uses the same top-first order as YStackCopyTo, so both give the same sequence.
  return buffer::ToArrayWith(v, v.count, FromTop(v), ppValues, pValuesLength);
}

// The P forms.

Y_API YResult YStackInitP(YStack *pStack, uint64_t elementSize, YTypeOfProc pElementTypeOf) {
  // The type function is resolved before the stack pointer is looked at; the null check happens in
  // the forwarded call.
  return WithTypeOf(pElementTypeOf, [=](HYType h) { return YStackInit(pStack, elementSize, h); });
}

Y_API YResult YStackInitWithCapacityP(YStack *pStack, uint64_t elementSize,
                                      YTypeOfProc pElementTypeOf, int32_t capacity) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YStackInitWithCapacity(pStack, elementSize, h, capacity);
  });
}

Y_API YResult YStackInitExP(YStack *pStack, uint64_t elementSize, YTypeOfProc pElementTypeOf,
                            int32_t capacity, int32_t maxCapacity, int32_t growth,
                            uint64_t alignment) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YStackInitEx(pStack, elementSize, h, capacity, maxCapacity, growth, alignment);
  });
}

Y_API YResult YStackPushP(YStack *pStack, YTypeOfProc pValueTypeOf, const void *pValue,
                          uint64_t valueSize) {
  // Only a null handle on an untyped stack can reach the fast path of YStackPush; other handles go
  // through PushChecked.
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YStackPush(pStack, h, pValue, valueSize); });
}

Y_API YResult YStackPopP(YStack *pStack, YTypeOfProc pValueTypeOf, void *pValue,
                         uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) { return YStackPop(pStack, h, pValue, valueSize); });
}

Y_API YResult YStackPeekP(const YStack *pStack, YTypeOfProc pValueTypeOf, void *pValue,
                          uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YStackPeek(pStack, h, pValue, valueSize); });
}

Y_API YResult YStackGetTopP(YStack *pStack, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                            void **ppValue) {
  // The pointer is no more lasting than one from YStackGetTop, as it refers to the same slot.
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YStackGetTop(pStack, elementSize, h, ppValue); });
}

Y_API YResult YStackContainsP(const YStack *pStack, YTypeOfProc pValueTypeOf, const void *pValue,
                              uint64_t valueSize, YBoolean *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YStackContains(pStack, h, pValue, valueSize, pResult);
  });
}

Y_API YResult YStackCopyToP(const YStack *pStack, YTypeOfProc pValueTypeOf, void *pValues,
                            uint64_t valuesSize, int32_t valuesLength) {
  // On success the lambda returns the element count, so this form depends on WithTypeOf passing
  // positive results through.
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YStackCopyTo(pStack, h, pValues, valuesSize, valuesLength);
  });
}

Y_API YResult YStackToArrayP(const YStack *pStack, uint64_t elementSize,
                             YTypeOfProc pValueTypeOf, void **ppValues, int32_t *pValuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YStackToArray(pStack, elementSize, h, ppValues, pValuesLength);
  });
}
