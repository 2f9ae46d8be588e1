// Multicast events: the snapshot, release and disposal paths, and the
// YEvent type. Adding and removing handlers come with callbacks.
#include <immintrin.h>
#include <sched.h>

#include <atomic>
#include <climits>
#include <cstddef>

#include "core/check.h"
#include "core/object_internal.h"
#include "core/object_seams.h"
#include "core/type_registry.h"
#include "ycore/event.h"
#include "ycore/memory.h"

namespace ycore {
namespace {

// The shared, immutable block of an event's callbacks.
struct CallbackBlock {
  int32_t refCount;
  int32_t count;
  HYCallback callbacks[1];  // count handles, one reference each
};
static_assert(offsetof(CallbackBlock, callbacks) == 8);
static_assert(sizeof(YEvent) == 16 && offsetof(YEvent, invocationCount) == 8);

constexpr uintptr_t kBusy = 1;

inline uintptr_t Bits(void *p) { return reinterpret_cast<uintptr_t>(p); }
inline CallbackBlock *Block(uintptr_t bits) { return reinterpret_cast<CallbackBlock *>(bits); }

void *LoadUnmarked(std::atomic_ref<void *> &pointer) {
  void *value = pointer.load(std::memory_order_acquire);
  while (Bits(value) & kBusy) {
    _mm_pause();
    value = pointer.load(std::memory_order_acquire);
  }
  return value;
}

// Raises or lowers the invocation count by delta, waiting (yielding) while
// the other side holds it.
YResult EnterInvocation(YEvent *pEvent, int32_t delta) {
  if (delta == 0) return kOk;
  std::atomic_ref<int32_t> invocations(pEvent->invocationCount);
  int32_t current = invocations.load(std::memory_order_acquire);
  for (;;) {
    if (delta > 0 ? current < 0 : current > 0) {
      sched_yield();
      current = invocations.load(std::memory_order_acquire);
      continue;
    }
    if (current == (delta > 0 ? INT32_MAX : INT32_MIN)) return Fail(kOverflow);
    if (invocations.compare_exchange_weak(current, current + delta, std::memory_order_acq_rel,
                                          std::memory_order_acquire))
      return kOk;
  }
}

void LeaveInvocation(YEvent *pEvent, int32_t delta) {
  if (delta != 0)
    std::atomic_ref<int32_t>(pEvent->invocationCount).fetch_sub(delta, std::memory_order_acq_rel);
}

// Takes a referenced block (null for an empty event); invocationDelta +1
// for a raiser, -1 for a remover, 0 for an adder.
YResult AcquireCallbacks(YEvent *pEvent, int32_t invocationDelta, CallbackBlock **ppResult) {
  if (invocationDelta < -1 || invocationDelta > 1)
    return FailArg(kArgumentOutOfRange, "invocationDelta");
  std::atomic_ref<void *> pointer(pEvent->pCallbacks);
  *ppResult = nullptr;
  if (LoadUnmarked(pointer) == nullptr) return kOk;
  if (YResult r = EnterInvocation(pEvent, invocationDelta); r < 0) return r;
  void *value;
  for (;;) {
    value = LoadUnmarked(pointer);
    if (value == nullptr) {
      LeaveInvocation(pEvent, invocationDelta);
      return kOk;
    }
    void *expected = value;
    if (pointer.compare_exchange_weak(expected, reinterpret_cast<void *>(Bits(value) | kBusy),
                                      std::memory_order_acquire, std::memory_order_relaxed))
      break;
  }
  CallbackBlock *block = Block(Bits(value));
  std::atomic_ref<int32_t> refs(block->refCount);
  int32_t current = refs.load(std::memory_order_relaxed);
  YResult result = kOk;
  do {
    if (current == INT32_MAX) {
      result = kOverflow;
      break;
    }
  } while (!refs.compare_exchange_weak(current, current + 1, std::memory_order_relaxed));
  void *marked = reinterpret_cast<void *>(Bits(value) | kBusy);
  const bool unmarked = pointer.compare_exchange_strong(marked, value, std::memory_order_release,
                                                        std::memory_order_relaxed);
  if (result == kOverflow) {
    LeaveInvocation(pEvent, invocationDelta);
    return Fail(kOverflow);
  }
  if (!unmarked) {
    LeaveInvocation(pEvent, invocationDelta);
    refs.fetch_sub(1, std::memory_order_relaxed);
    return Fail(kFailed, "Failure to unmark YEvent as busy");
  }
  *ppResult = block;
  return kOk;
}

// Drops one reference to a block; the last one releases its callbacks and
// frees it.
YResult ReleaseBlock(CallbackBlock *block) {
  std::atomic_ref<int32_t> refs(block->refCount);
  int32_t current = refs.load(std::memory_order_relaxed);
  do {
    if (current < 1) return Fail(kInvalidOperation, "YEvent ref count is less than or equal to zero");
  } while (!refs.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel,
                                       std::memory_order_relaxed));
  if (current > 1) return kOk;
  YResult result = kOk;
  for (int32_t i = 0; i < block->count; ++i) {
    if (YResult r = seam::ReleaseCallback(&block->callbacks[i]); r < 0 && result >= 0) result = r;
  }
  YFree(block);
  return result;
}

constexpr char16_t kEventName[] = u"YEvent";

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YEventInit(YEvent *pEvent) {
  Y_CHECK_NULL(pEvent);
  pEvent->pCallbacks = nullptr;
  pEvent->invocationCount = 0;
  return kOk;
}

Y_API YResult YEventIsEmpty(YEvent *pEvent, uint32_t *pResult) {
  Y_CHECK_NULL(pEvent);
  Y_CHECK_NULL(pResult);
  std::atomic_ref<void *> pointer(pEvent->pCallbacks);
  *pResult = LoadUnmarked(pointer) == nullptr ? 1 : 0;
  return kOk;
}

Y_API YResult YEventGetCallbacks(YEvent *pEvent, HYCallback **parhCallbacks, int32_t *pCount) {
  Y_CHECK_NULL(pEvent);
  Y_CHECK_NULL(parhCallbacks);
  Y_CHECK_NULL(pCount);
  CallbackBlock *block = nullptr;
  if (YResult r = AcquireCallbacks(pEvent, 1, &block); r < 0) return r;
  *parhCallbacks = block != nullptr ? block->callbacks : nullptr;
  *pCount = block != nullptr ? block->count : 0;
  return kOk;
}

Y_API YResult YEventReleaseCallbacks(YEvent *pEvent, HYCallback *arhCallbacks, int32_t count) {
  Y_CHECK_NULL(pEvent);
  if (arhCallbacks == nullptr) {
    if (count == 0) return kOk;
    return FailArg(kArgumentNull, "arhCallbacks");
  }
  if (count < 0) return Fail(kArgumentOutOfRange, "count is less than zero", "count");
  CallbackBlock *block = reinterpret_cast<CallbackBlock *>(reinterpret_cast<uint8_t *>(arhCallbacks) -
                                                           offsetof(CallbackBlock, callbacks));
  if (YResult r = ReleaseBlock(block); r < 0) return r;
  std::atomic_ref<int32_t> invocations(pEvent->invocationCount);
  int32_t current = invocations.load(std::memory_order_relaxed);
  do {
    if (current < 1)
      return Fail(kInvalidOperation, "YEvent invoke count is less than or equal to zero");
  } while (!invocations.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel,
                                              std::memory_order_relaxed));
  return kOk;
}

Y_API YResult YEventDispose(YEvent *pEvent) {
  Y_CHECK_NULL(pEvent);
  void *value = std::atomic_ref<void *>(pEvent->pCallbacks).load(std::memory_order_acquire);
  if ((Bits(value) & kBusy) != 0 ||
      std::atomic_ref<int32_t>(pEvent->invocationCount).load(std::memory_order_acquire) != 0)
    return Fail(kInvalidOperation, "YEvent is busy");
  if (value == nullptr) return kOk;
  if (YResult r = ReleaseBlock(Block(Bits(value))); r < 0) return r;
  pEvent->pCallbacks = nullptr;
  pEvent->invocationCount = 0;
  return kOk;
}

Y_API YResult YEventTypeOf(HYType *phValue) {
  return CoreRecordType<kEventName, Y_TYPE_KIND_PRIMITIVE, sizeof(YEvent)>::TypeOf(phValue);
}
