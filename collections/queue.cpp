// YQueue: the list's buffer as a ring; element k from the front lies in
// slot (head + k) mod capacity, and the head is 0 whenever the queue is empty.
#include "ycore/queue.h"

#include <cstddef>
#include <algorithm>
#include <cstring>

#include "collections/list_buffer.h"
#include "collections/list_elements.h"
#include "core/check.h"
#include "ycore/memory.h"

// Implements a first-in, first-out queue on a growable ring buffer that lives in a struct the
// caller owns. Values go in behind the last element and leave at the head; both directions try a
// short inline path first and fall back to a checked version that reports errors or grows the
// ring. A change of capacity goes through ResizeRing, which also repairs a run that wraps past the
// end. Readers share one slot mapping, so searches and copies see the elements front first. The P
// forms turn a type function into a handle and forward to the plain forms.
static_assert(offsetof(YQueue, maxCapacity) == 0);
static_assert(offsetof(YQueue, growth) == 4);
static_assert(offsetof(YQueue, capacity) == 8);
static_assert(offsetof(YQueue, count) == 12);
static_assert(offsetof(YQueue, head) == 16);
// The 4-byte head ends at 20, so four bytes of padding precede this 8-byte field.
static_assert(offsetof(YQueue, alignment) == 24);
static_assert(offsetof(YQueue, elementSize) == 32);
static_assert(offsetof(YQueue, hElementType) == 40);
static_assert(offsetof(YQueue, pBuffer) == 48);
static_assert(sizeof(YQueue) == 56);

using namespace ycore;
using buffer::WithTypeOf;

namespace {

// The const_cast lets const readers and writers share one view type; functions that take a const
// queue must not write through the result.
[[gnu::always_inline]] inline buffer::View V(const YQueue *pQueue) {
  return buffer::ViewOf(const_cast<YQueue *>(pQueue), buffer::kQueueMessages);
}

// Element k from the front.
[[gnu::always_inline]] inline auto FromFront(const YQueue *pQueue, const buffer::View &v) {
  // The lambda keeps v by reference and reads the head on each call, so it must not outlive the
  // view, and the head must not change during a walk.
  return [pQueue, &v](int32_t k) {
    int64_t slot = int64_t{pQueue->head} + k;
    // One subtraction is enough, since head and k are both below the capacity. With capacity 8 and
    // head 6, k = 3 gives 9 and wraps to slot 1. The 64-bit sum cannot overflow on large rings.
    if (slot >= v.capacity) slot -= v.capacity;
    return v.At(slot);
  };
}

// Resizes the ring to value slots (value >= count), keeping the order from
// the front; a failure leaves buffer, capacity, head and elements as they were.
YResult ResizeRing(YQueue *pQueue, int32_t value) {
  // The view is used again after ResizeBuffer has succeeded, so this function relies on it
  // following the queue's current buffer.
  const buffer::View v = V(pQueue);
  const int32_t old = pQueue->capacity;
  const int32_t head = pQueue->head;
  const int32_t count = pQueue->count;
  // The elements form one unbroken run here. An empty queue lands in this branch too, because its
  // head is 0.
  if (head + int64_t{count} <= old) {
    // The run already fits below the new end, so no element changes its slot. Capacity 8, head 2
    // and count 3 can become capacity 5 this way.
    if (head + int64_t{count} <= value) return buffer::ResizeBuffer(v, value);
    // Shrinking under a run that reaches past the new end: to slot 0 first.
    buffer::MoveElements(v, head, 0, count);
    // With capacity 8, head 5, count 2 and value 4, the run ends at 7 and would be cut off, so it
    // sits in slots 0 and 1 by now. The head field still says 5, which is why a failure has to
    // move the elements back.
    if (YResult r = buffer::ResizeBuffer(v, value); r < 0) {
      buffer::MoveElements(v, 0, head, count);
      return r;
    }
    pQueue->head = 0;
    return kOk;
  }
  // Wrapped: the run from the head to the old end goes to the new end, moved
  // before a shrinking reallocation and after a growing one.
  const int32_t run = old - head;
  // Old capacity 8, head 6 and count 5 give a run of 2, with three more elements in slots 0 to 2.
  // Growing to 12 puts the head at 10; shrinking to 5 puts it at 3. As value >= count, the moved
  // run never lands on the elements at the start.
  const int32_t newHead = value - run;
  if (value < old) {
    // The slots above value are lost in the reallocation, so the run has to leave them first.
    buffer::MoveElements(v, head, newHead, run);
    if (YResult r = buffer::ResizeBuffer(v, value); r < 0) {
      buffer::MoveElements(v, newHead, head, run);
      return r;
    }
  } else {
    // The target slots exist only after the growth, and nothing has moved yet, so a failure needs
    // no undoing.
    if (YResult r = buffer::ResizeBuffer(v, value); r < 0) return r;
    buffer::MoveElements(v, head, newHead, run);
  }
  pQueue->head = newHead;
  return kOk;
}

// Copies every element, front first, into uninitialised storage: an untyped
// queue in at most two byte copies.
YResult CopyFromFront(const YQueue *pQueue, uint8_t *pDst) {
  const buffer::View v = V(pQueue);
  // Typed elements are copied through their type, one slot at a time, because a plain byte copy
  // would not give the destination its own hold on what they refer to.
  if (v.type != nullptr)
    return buffer::CopySequence(v.type, v.elementSize, v.count, pDst, FromFront(pQueue, v));
  // Capacity 8, head 6 and count 5 give first = 2, from slots 6 and 7; the remaining three come
  // from slot 0 on. An empty queue gives 0 and skips both copies.
  const int32_t first = std::min(v.count, v.capacity - pQueue->head);
  if (first > 0) std::memmove(pDst, v.At(pQueue->head), v.Bytes(first));
  if (v.count > first) std::memmove(pDst + v.Bytes(first), v.At(0), v.Bytes(v.count - first));
  return kOk;
}

// Disposes every element, front to back; the last failure is the result.
YResult DisposeAll(YQueue *pQueue) {
  const buffer::View v = V(pQueue);
  // The result is held back so that the reset below happens even when an element failed to
  // dispose. No element is then disposed a second time by a later call.
  const YResult r =
      buffer::DisposeSequence(v.type, v.elementSize, v.count, FromFront(pQueue, v));
  pQueue->count = 0;
  pQueue->head = 0;
  return r;
}

}  // namespace

// The struct is written only after InitBuffer has succeeded, so a failure leaves it untouched. Its
// former content is overwritten without being released, so a queue in use must be disposed before
// it is initialised again.
Y_API YResult YQueueInitEx(YQueue *pQueue, uint64_t elementSize, HYType hElementType,
                           int32_t capacity, int32_t maxCapacity, int32_t growth,
                           uint64_t alignment) {
  Y_CHECK_NULL(pQueue);
  buffer::InitFields f{};
  if (YResult r = buffer::InitBuffer(elementSize, hElementType, capacity, maxCapacity, alignment,
                                     buffer::Alignment::kStored, &f);
      r < 0)
    return r;
  *pQueue = YQueue{maxCapacity, growth, f.capacity, 0,      0,
                   f.alignment, f.elementSize, f.type, f.buffer};
  return kOk;
}

Y_API YResult YQueueInit(YQueue *pQueue, uint64_t elementSize, HYType hElementType) {
  return YQueueInitEx(pQueue, elementSize, hElementType, 0, buffer::kMaxCount, -1, 0);
}

Y_API YResult YQueueInitWithCapacity(YQueue *pQueue, uint64_t elementSize, HYType hElementType,
                                     int32_t capacity) {
  return YQueueInitEx(pQueue, elementSize, hElementType, capacity, buffer::kMaxCount, -1, 0);
}

Y_API YResult YQueueDispose(YQueue *pQueue) {
  Y_CHECK_NULL(pQueue);
  // A failed dispose keeps buffer and type for a further call.
  if (YResult r = DisposeAll(pQueue); r < 0) return r;
  // The buffer is freed with the alignment stored at initialisation, so that field must not change
  // while the buffer exists.
  buffer::FreeBuffer(pQueue->pBuffer, pQueue->alignment);
  // The handle is saved before the struct is zeroed, as the release comes last and needs it.
  HYType hType = pQueue->hElementType;
  *pQueue = YQueue{};
  return ElementTypeRelease(&hType);
}

// Capacity and buffer stay for reuse; only the elements go.
Y_API YResult YQueueClear(YQueue *pQueue) {
  Y_CHECK_NULL(pQueue);
  if (pQueue->count == 0) return kOk;
  return DisposeAll(pQueue);
}

Y_API YResult YQueueGetCapacity(const YQueue *pQueue, int32_t *pValue) {
  Y_CHECK_NULL(pQueue);
  Y_CHECK_NULL(pValue);
  *pValue = pQueue->capacity;
  return kOk;
}

Y_API YResult YQueueGetCount(const YQueue *pQueue, int32_t *pValue) {
  Y_CHECK_NULL(pQueue);
  Y_CHECK_NULL(pValue);
  *pValue = pQueue->count;
  return kOk;
}

Y_API YResult YQueueSetCapacity(YQueue *pQueue, int32_t value) {
  Y_CHECK_NULL(pQueue);
  const buffer::View v = V(pQueue);
  bool done = false;
  // ResizeRing needs value >= count and relies on this check for it. When done is set, there is
  // nothing left to resize and r is the final result.
  if (YResult r = buffer::CheckSetCapacity(v, value, &done); r < 0 || done) return r;
  return ResizeRing(pQueue, value);
}

namespace {

[[gnu::noinline]] YResult EnqueueChecked(YQueue *pQueue, HYType hValueType, const void *pValue,
                                         uint64_t valueSize) {
  Y_CHECK_NULL(pQueue);
  const buffer::View v = V(pQueue);
  if (YResult r = buffer::CheckValue(v, hValueType, pValue, valueSize); r < 0) return r;
  const int32_t count = pQueue->count;
  // Tested before any growth, so count + 1 below stays within the allowed range.
  if (count == buffer::kMaxCount) [[unlikely]] return Fail(kOverflow);
  // The value may lie inside this queue's own buffer, which a resize can move. Take can therefore
  // redirect pValue to a copy, and source is declared outside the block so that the copy lives
  // until the element is written.
  buffer::SourceCopy source;
  if (count == pQueue->capacity) {
    if (YResult r = source.Take(v, &pValue, valueSize); r < 0) return r;
    int32_t capacity = 0;
    if (YResult r = buffer::GrowthTarget(v, count + 1, &capacity); r < 0) return r;
    if (YResult r = ResizeRing(pQueue, capacity); r < 0) return r;
  }
  // Computed after the resize, which may have changed head and capacity. A full ring of 4 with
  // head 3 that grows to 8 has its head at 7, so the new element goes to 11 - 8 = slot 3.
  int64_t slot = int64_t{pQueue->head} + count;
  if (slot >= pQueue->capacity) slot -= pQueue->capacity;
  uint8_t *dst = v.At(slot);
  if (hValueType == nullptr) {
    buffer::CopyElement(dst, pValue, valueSize);
  } else if (YResult r = ElementCopy(hValueType, pValue, dst, valueSize); r < 0) {
    return r;
  }
  // The count rises only once the copy has succeeded; after a failed ElementCopy the slot stays
  // outside the queue, although the capacity may have grown.
  pQueue->count = count + 1;
  return kOk;
}

[[gnu::noinline]] YResult DequeueChecked(YQueue *pQueue, HYType hValueType, void *pValue,
                                         uint64_t valueSize) {
  Y_CHECK_NULL(pQueue);
  const buffer::View v = V(pQueue);
  if (YResult r = buffer::CheckTake(v, hValueType, pValue, valueSize); r < 0) return r;
  const int32_t head = pQueue->head;
  // The caller takes over what the element holds.
  if (pValue != nullptr) buffer::CopyElement(pValue, v.At(head), valueSize);
  const int32_t count = pQueue->count - 1;
  pQueue->count = count;
  // The condition groups as (empty or at the last slot). Returning to 0 on empty, from whatever
  // slot, keeps the invariant that lets ResizeRing treat an empty queue as unwrapped.
  pQueue->head = count == 0 || head + 1 == pQueue->capacity ? 0 : head + 1;
  return kOk;
}

}  // namespace

// The two handles are joined by OR so that one comparison shows both to be null. A typed, full or
// mismatched call goes to EnqueueChecked, which grows the ring or reports the error.
Y_API YResult YQueueEnqueue(YQueue *pQueue, HYType hValueType, const void *pValue,
                            uint64_t valueSize) {
  // Raw bytes into free room pass every check at once.
  if (pQueue != nullptr && pValue != nullptr &&
      (reinterpret_cast<uintptr_t>(hValueType) |
       reinterpret_cast<uintptr_t>(pQueue->hElementType)) == 0 &&
      valueSize == pQueue->elementSize && pQueue->count < pQueue->capacity) [[likely]] {
    const int32_t count = pQueue->count;
    int32_t slot = pQueue->head + count;
    if (slot >= pQueue->capacity) slot -= pQueue->capacity;
    buffer::CopyElement(static_cast<uint8_t *>(pQueue->pBuffer) + slot * valueSize, pValue,
                        valueSize);
    pQueue->count = count + 1;
    return kOk;
  }
  return EnqueueChecked(pQueue, hValueType, pValue, valueSize);
}

// Unlike the fast path of enqueue, this one also serves typed queues: removal hands the bytes
// over, so neither a type copy nor a dispose is needed.
Y_API YResult YQueueDequeue(YQueue *pQueue, HYType hValueType, void *pValue,
                            uint64_t valueSize) {
  if (pQueue != nullptr && pValue != nullptr && pQueue->count > 0 &&
      hValueType == pQueue->hElementType && valueSize == pQueue->elementSize) [[likely]] {
    const int32_t head = pQueue->head;
    buffer::CopyElement(pValue, static_cast<uint8_t *>(pQueue->pBuffer) + head * valueSize,
                        valueSize);
    const int32_t count = pQueue->count - 1;
    pQueue->count = count;
    pQueue->head = count == 0 || head + 1 == pQueue->capacity ? 0 : head + 1;
    return kOk;
  }
  return DequeueChecked(pQueue, hValueType, pValue, valueSize);
}

Y_API YResult YQueuePeek(const YQueue *pQueue, HYType hValueType, void *pValue,
                         uint64_t valueSize) {
  Y_CHECK_NULL(pQueue);
  const buffer::View v = V(pQueue);
  if (YResult r = buffer::CheckPeek(v, hValueType, pValue, valueSize); r < 0) return r;
  const uint8_t *front = v.At(pQueue->head);
  // The element stays in the queue, so a typed value needs a real copy here, where a dequeue just
  // moves the bytes.
  if (hValueType != nullptr) return ElementCopy(hValueType, front, pValue, valueSize);
  buffer::CopyElement(pValue, front, valueSize);
  return kOk;
}

// The result points into the ring itself. It goes stale when the buffer is reallocated, as by a
// growing enqueue, and the slot may be reused after a dequeue.
Y_API YResult YQueueGetFront(YQueue *pQueue, uint64_t elementSize, HYType hValueType,
                             void **ppValue) {
  Y_CHECK_NULL(pQueue);
  const buffer::View v = V(pQueue);
  if (YResult r = buffer::CheckEndPointer(v, elementSize, hValueType, ppValue); r < 0) return r;
  *ppValue = v.At(pQueue->head);
  return kOk;
}

Y_API YResult YQueueContains(const YQueue *pQueue, HYType hValueType, const void *pValue,
                             uint64_t valueSize, YBoolean *pResult) {
  Y_CHECK_NULL(pQueue);
  const buffer::View v = V(pQueue);
  if (YResult r = buffer::CheckSearch<true>(v, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  return buffer::ContainsWith(v, pValue, FromFront(pQueue, v), pResult);
}

Y_API YResult YQueueCopyTo(const YQueue *pQueue, HYType hValueType, void *pValues,
                           uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pQueue);
  const buffer::View v = V(pQueue);
  bool done = false;
  // The done flag, not the sign of r, ends the call, so r is returned as it is whenever the check
  // has settled the outcome.
  if (YResult r = buffer::CheckCopyOut(v, pQueue->count, hValueType, pValues, valuesSize,
                                       valuesLength, &done);
      done)
    return r;
  if (YResult r = CopyFromFront(pQueue, static_cast<uint8_t *>(pValues)); r < 0) return r;
  // Success yields the number of elements copied, not kOk, so callers should test for a negative
  // result.
  return pQueue->count;
}

Y_API YResult YQueueToArray(const YQueue *pQueue, uint64_t elementSize, HYType hValueType,
                            void **ppValues, int32_t *pValuesLength) {
  Y_CHECK_NULL(pQueue);
  const buffer::View v = V(pQueue);
  if (YResult r = buffer::CheckToArray(v, elementSize, hValueType); r < 0) return r;
  return buffer::ToArrayWith(v, v.count, FromFront(pQueue, v), ppValues, pValuesLength);
}

// The P forms.

Y_API YResult YQueueInitP(YQueue *pQueue, uint64_t elementSize, YTypeOfProc pElementTypeOf) {
  // The type function is resolved first, and the lambda then runs with the handle. The queue
  // pointer is checked only inside the forwarded call.
  return WithTypeOf(pElementTypeOf, [=](HYType h) { return YQueueInit(pQueue, elementSize, h); });
}

Y_API YResult YQueueInitWithCapacityP(YQueue *pQueue, uint64_t elementSize,
                                      YTypeOfProc pElementTypeOf, int32_t capacity) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YQueueInitWithCapacity(pQueue, elementSize, h, capacity);
  });
}

Y_API YResult YQueueInitExP(YQueue *pQueue, uint64_t elementSize, YTypeOfProc pElementTypeOf,
                            int32_t capacity, int32_t maxCapacity, int32_t growth,
                            uint64_t alignment) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YQueueInitEx(pQueue, elementSize, h, capacity, maxCapacity, growth, alignment);
  });
}

Y_API YResult YQueueEnqueueP(YQueue *pQueue, YTypeOfProc pValueTypeOf, const void *pValue,
                          uint64_t valueSize) {
  // The resolved handle decides the path: only a null one on an untyped queue can take the fast
  // path of YQueueEnqueue.
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YQueueEnqueue(pQueue, h, pValue, valueSize); });
}

Y_API YResult YQueueDequeueP(YQueue *pQueue, YTypeOfProc pValueTypeOf, void *pValue,
                         uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) { return YQueueDequeue(pQueue, h, pValue, valueSize); });
}

Y_API YResult YQueuePeekP(const YQueue *pQueue, YTypeOfProc pValueTypeOf, void *pValue,
                          uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YQueuePeek(pQueue, h, pValue, valueSize); });
}

Y_API YResult YQueueGetFrontP(YQueue *pQueue, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                            void **ppValue) {
  // The pointer handed out has the same short life as the one from YQueueGetFront.
  return WithTypeOf(pValueTypeOf,
                    [=](HYType h) { return YQueueGetFront(pQueue, elementSize, h, ppValue); });
}

Y_API YResult YQueueContainsP(const YQueue *pQueue, YTypeOfProc pValueTypeOf, const void *pValue,
                              uint64_t valueSize, YBoolean *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YQueueContains(pQueue, h, pValue, valueSize, pResult);
  });
}

Y_API YResult YQueueCopyToP(const YQueue *pQueue, YTypeOfProc pValueTypeOf, void *pValues,
                            uint64_t valuesSize, int32_t valuesLength) {
  // The lambda yields the element count on success, so this form depends on WithTypeOf passing
  // positive results through.
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YQueueCopyTo(pQueue, h, pValues, valuesSize, valuesLength);
  });
}

Y_API YResult YQueueToArrayP(const YQueue *pQueue, uint64_t elementSize,
                             YTypeOfProc pValueTypeOf, void **ppValues, int32_t *pValuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YQueueToArray(pQueue, elementSize, h, ppValues, pValuesLength);
  });
}
