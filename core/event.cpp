// Multicast events: a shared, immutable block of callbacks that adders and
// removers replace by compare-and-swap while raisers call from a referenced
// snapshot. No lock is held anywhere.
#include <sched.h>

#include <atomic>
#include <climits>
#include <cstddef>

#include "core/block_count.h"
#include "core/busy_mark.h"
#include "core/callback_internal.h"
#include "core/check.h"
#include "core/event_internal.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "ycore/callback.h"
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
static_assert(offsetof(CallbackBlock, refCount) == 0 && offsetof(CallbackBlock, count) == 4);
static_assert(offsetof(CallbackBlock, callbacks) == 8);
static_assert(sizeof(YEvent) == 16 && offsetof(YEvent, pCallbacks) == 0 &&
              offsetof(YEvent, invocationCount) == 8);

constexpr char kEventBusy[] = "YEvent is busy";

inline uintptr_t Bits(void *p) { return reinterpret_cast<uintptr_t>(p); }
inline CallbackBlock *Block(uintptr_t bits) { return reinterpret_cast<CallbackBlock *>(bits); }
inline CallbackBlock *BlockOf(HYCallback *arhCallbacks) {
  return reinterpret_cast<CallbackBlock *>(reinterpret_cast<uint8_t *>(arhCallbacks) -
                                           offsetof(CallbackBlock, callbacks));
}

// The events whose snapshots the calling thread holds, so that a handler's
// removal from its own event is refused instead of waiting for itself.
// Raises rarely nest deeper than the inline entries; deeper ones spill to
// the heap until the depth falls back.
constexpr uint32_t kInlineSnapshots = 8;
struct HeldSnapshots {
  const YEvent *events[kInlineSnapshots];
  uint32_t count;
  uint32_t spilledCapacity;
  const YEvent **spilled;
};
// Initial-exec: every raise reads it twice, and the general model costs a
// call each time inside a shared library.
[[gnu::tls_model("initial-exec")]] constinit thread_local HeldSnapshots tHeld{};

inline const YEvent *&HeldAt(HeldSnapshots &held, uint32_t i) {
  return i < kInlineSnapshots ? held.events[i] : held.spilled[i - kInlineSnapshots];
}

[[gnu::noinline]] YResult GrowHeld(HeldSnapshots &held) {
  const uint32_t capacity = held.spilledCapacity == 0 ? kInlineSnapshots : held.spilledCapacity * 2;
  if (capacity > INT32_MAX / 2) return Fail(kOverflow);
  void *block = held.spilled;
  if (YResult r = YReAllocArray(sizeof(YEvent *), &block, static_cast<int32_t>(capacity)); r < 0)
    return r;
  held.spilled = static_cast<const YEvent **>(block);
  held.spilledCapacity = capacity;
  return kOk;
}

[[gnu::noinline]] void ShrinkHeld(HeldSnapshots &held) {
  YFree(held.spilled);
  held.spilled = nullptr;
  held.spilledCapacity = 0;
}

inline YResult HoldSnapshot(const YEvent *pEvent) {
  HeldSnapshots &held = tHeld;
  if (held.count >= kInlineSnapshots + held.spilledCapacity) [[unlikely]] {
    if (YResult r = GrowHeld(held); r < 0) return r;
  }
  HeldAt(held, held.count++) = pEvent;
  return kOk;
}

// A snapshot ended on another thread than it was taken on is not found and
// leaves the list as it is.
inline void DropSnapshot(const YEvent *pEvent) {
  HeldSnapshots &held = tHeld;
  for (uint32_t i = held.count; i-- > 0;) {
    if (HeldAt(held, i) != pEvent) continue;
    --held.count;
    HeldAt(held, i) = HeldAt(held, held.count);
    if (held.spilled != nullptr && held.count <= kInlineSnapshots) [[unlikely]] ShrinkHeld(held);
    return;
  }
}

inline bool HoldsSnapshot(const YEvent *pEvent) {
  HeldSnapshots &held = tHeld;
  for (uint32_t i = held.count; i-- > 0;) {
    if (HeldAt(held, i) == pEvent) return true;
  }
  return false;
}

// Raises (delta +1, a raiser) or lowers (delta -1, a remover) the invocation
// count, yielding while the other side holds it.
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

// Undoes EnterInvocation on a path that took no block.
void UndoInvocation(YEvent *pEvent, int32_t delta) {
  if (delta != 0)
    std::atomic_ref<int32_t>(pEvent->invocationCount).fetch_sub(delta, std::memory_order_acq_rel);
}

// Ends a raise's or a removal's hold of the invocation count.
YResult LeaveInvocation(YEvent *pEvent, int32_t delta) {
  std::atomic_ref<int32_t> invocations(pEvent->invocationCount);
  int32_t current = invocations.load(std::memory_order_relaxed);
  do {
    if (delta > 0 && current < 1) [[unlikely]]
      return Fail(kInvalidOperation, "YEvent invoke count is less than or equal to zero");
    if (delta < 0 && current >= 0) [[unlikely]]
      return Fail(kInvalidOperation, "YEvent invoke count is greater than or equal to zero");
  } while (!invocations.compare_exchange_weak(current, current - delta, std::memory_order_acq_rel,
                                              std::memory_order_relaxed));
  return kOk;
}

// Takes a referenced block (null for an empty event); invocationDelta +1
// for a raiser, -1 for a remover, 0 for an adder. A block comes back with
// the invocation count changed; a null one without.
YResult AcquireCallbacks(YEvent *pEvent, int32_t invocationDelta, CallbackBlock **ppResult) {
  if (invocationDelta < -1 || invocationDelta > 1)
    return FailArg(kArgumentOutOfRange, "invocationDelta");
  std::atomic_ref<void *> pointer(pEvent->pCallbacks);
  *ppResult = nullptr;
  if (LoadUnmarked(pointer) == nullptr) return kOk;
  if (YResult r = EnterInvocation(pEvent, invocationDelta); r < 0) return r;
  // While marked, no writer can replace (and free) the block before its
  // count is raised.
  void *value = MarkBusy(pointer);
  if (value == nullptr) {
    UndoInvocation(pEvent, invocationDelta);
    return kOk;
  }
  CallbackBlock *block = Block(Bits(value));
  const bool overflow = !BlockCountUp(block->refCount);
  const bool unmarked = UnmarkBusy(pointer, value);
  if (overflow) [[unlikely]] {
    UndoInvocation(pEvent, invocationDelta);
    return Fail(kOverflow);
  }
  if (!unmarked) [[unlikely]] {
    UndoInvocation(pEvent, invocationDelta);
    std::atomic_ref<int32_t>(block->refCount).fetch_sub(1, std::memory_order_relaxed);
    return Fail(kFailed, "Failure to unmark YEvent as busy");
  }
  *ppResult = block;
  return kOk;
}

// Drops one reference to a block; the last one releases its callbacks in
// order (each one, even after a failure) and frees it. *pDropped tells
// whether the reference is gone, failure or not.
YResult ReleaseBlock(CallbackBlock *block, bool *pDropped = nullptr) {
  const int32_t had = BlockCountDown(block->refCount);
  if (had < 1) [[unlikely]]
    return Fail(kInvalidOperation, "YEvent ref count is less than or equal to zero");
  if (pDropped != nullptr) *pDropped = true;
  if (had > 1) return kOk;
  YResult result = kOk;
  for (int32_t i = 0; i < block->count; ++i) {
    if (YResult r = YCallbackSet(nullptr, &block->callbacks[i]); r < 0 && result >= 0) result = r;
  }
  YFree(block);
  return result;
}

// Releases the blocks a change holds (either may be null); the first
// failure wins.
YResult ReleaseBlocks(CallbackBlock *first, CallbackBlock *second, YResult result) {
  for (CallbackBlock *block : {first, second}) {
    if (block == nullptr) continue;
    if (YResult r = ReleaseBlock(block); r < 0 && result >= 0) result = r;
  }
  return result;
}

// A new block of old's callbacks without the one at skip (-1: none) and
// with append at the end (null: none); null when nothing is left.
YResult BuildBlock(const CallbackBlock *old, int32_t skip, HYCallback append,
                   CallbackBlock **ppNew) {
  *ppNew = nullptr;
  const int32_t oldCount = old != nullptr ? old->count : 0;
  const int32_t count = oldCount - (skip >= 0 ? 1 : 0) + (append != nullptr ? 1 : 0);
  if (count == 0) return kOk;
  void *memory = nullptr;
  const uint64_t size = offsetof(CallbackBlock, callbacks) + uint64_t(count) * sizeof(HYCallback);
  if (YResult r = YCAlloc(size, &memory); r < 0) return r;
  CallbackBlock *block = static_cast<CallbackBlock *>(memory);
  block->refCount = 1;
  block->count = count;  // zero-filled slots release as nothing on a failed build
  int32_t to = 0;
  for (int32_t from = 0; from <= oldCount; ++from) {
    HYCallback h = from < oldCount ? old->callbacks[from] : append;
    if (from == skip || h == nullptr) continue;
    if (YResult r = CallbackAddReference(h); r < 0) return ReleaseBlocks(block, nullptr, r);
    block->callbacks[to++] = h;
  }
  *ppNew = block;
  return kOk;
}

// One change of an event's block: take the current block, let choose pick
// which callback goes (skip) and which comes (append), build the new block
// and install it; a lost race starts again. choose gives 0 to change
// nothing, a failure to stop.
template <typename Choose>
YResult ChangeBlock(YEvent *pEvent, int32_t invocationDelta, Choose choose) {
  std::atomic_ref<void *> pointer(pEvent->pCallbacks);
  for (;;) {
    CallbackBlock *old = nullptr;
    if (YResult r = AcquireCallbacks(pEvent, invocationDelta, &old); r < 0) return r;
    if (old == nullptr && invocationDelta < 0) return kOk;  // nothing to remove
    int32_t skip = -1;
    HYCallback append = nullptr;
    CallbackBlock *fresh = nullptr;
    bool retry = false;
    YResult result = choose(old, &skip, &append);
    if (result > 0) {
      result = BuildBlock(old, skip, append, &fresh);
      if (result >= 0) {
        void *expected = old;
        if (pointer.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel,
                                            std::memory_order_relaxed)) {
          fresh = nullptr;  // the event holds it now
          // The event's own reference here, the change's one below.
          if (old != nullptr) {
            if (YResult r = ReleaseBlock(old); r < 0) result = r;
          }
        } else {
          retry = true;  // another change, or a reader holding the mark
        }
      }
    }
    result = ReleaseBlocks(fresh, old, result);
    if (old != nullptr && invocationDelta != 0) {
      if (YResult r = LeaveInvocation(pEvent, invocationDelta); r < 0 && result >= 0) result = r;
    }
    if (retry && result >= 0) continue;
    return result < 0 ? result : kOk;
  }
}

YResult AddCallback(YEvent *pEvent, HYCallback hCallback) {
  if (hCallback == nullptr) return kOk;
  return ChangeBlock(pEvent, 0, [hCallback](const CallbackBlock *old, int32_t *, HYCallback *pAppend) {
    if (old != nullptr) {
      if (old->count < 1) return Fail(kInvalidOperation, "YEvent count is less than or equal to zero");
      if (old->count == INT32_MAX) return Fail(kOverflow);
    }
    *pAppend = hCallback;
    return 1;
  });
}

YResult RemoveCallback(YEvent *pEvent, HYCallback hCallback) {
  if (hCallback == nullptr) return kOk;
  // Waiting for the raise that runs this very thread would never end.
  if (HoldsSnapshot(pEvent)) return Fail(kInvalidOperation, kEventBusy);
  return ChangeBlock(pEvent, -1, [hCallback](const CallbackBlock *old, int32_t *pSkip, HYCallback *) {
    for (int32_t i = old->count; i-- > 0;) {
      uint32_t equal = 0;
      if (YResult r = CallbackEqualsCore(old->callbacks[i], hCallback, &equal); r < 0) return r;
      if (equal != 0) {
        *pSkip = i;
        return 1;
      }
    }
    return 0;
  });
}

// The Raw forms: a temporary callback of the pair.
template <YResult (*Change)(YEvent *, HYCallback)>
YResult ChangeWithPair(YEvent *pEvent, YCallbackProc pProc, void *pParam) {
  HYCallback hCallback = nullptr;
  if (YResult r = YCallbackCreateRaw(pProc, pParam, &hCallback); r < 0) return r;
  YResult result = Change(pEvent, hCallback);
  if (YResult r = YCallbackFree(hCallback); r < 0 && result >= 0) result = r;
  return result;
}

constexpr TypeDecl kEventDecl{
    .szName = u"YEvent", .kind = Y_TYPE_KIND_PRIMITIVE, .instanceSize = sizeof(YEvent)};

}  // namespace

YResult EventTakeSnapshot(YEvent *pEvent, HYCallback **parhCallbacks, int32_t *pCount) {
  CallbackBlock *block = nullptr;
  if (YResult r = AcquireCallbacks(pEvent, 1, &block); r < 0) return r;
  if (block == nullptr) {
    *parhCallbacks = nullptr;
    *pCount = 0;
    return kOk;
  }
  if (YResult r = HoldSnapshot(pEvent); r < 0) [[unlikely]] {
    LeaveInvocation(pEvent, 1);
    ReleaseBlock(block);
    return r;
  }
  *parhCallbacks = block->callbacks;
  *pCount = block->count;
  return kOk;
}

YResult EventReleaseSnapshot(YEvent *pEvent, HYCallback *arhCallbacks, int32_t) {
  // The count first: an end without a start is refused before the block is
  // touched, and removals never wait for a raise whose release failed.
  if (YResult r = LeaveInvocation(pEvent, 1); r < 0) return r;
  DropSnapshot(pEvent);
  return ReleaseBlock(BlockOf(arhCallbacks));
}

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

Y_API YResult YEventAddN(YEvent *pEvent, HYCallback hCallback) {
  Y_CHECK_NULL(pEvent);
  return AddCallback(pEvent, hCallback);
}

Y_API YResult YEventAddRaw(YEvent *pEvent, YCallbackProc pProc, void *pParam) {
  Y_CHECK_NULL(pEvent);
  return ChangeWithPair<AddCallback>(pEvent, pProc, pParam);
}

Y_API YResult YEventRemoveN(YEvent *pEvent, HYCallback hCallback) {
  Y_CHECK_NULL(pEvent);
  return RemoveCallback(pEvent, hCallback);
}

Y_API YResult YEventRemoveRaw(YEvent *pEvent, YCallbackProc pProc, void *pParam) {
  Y_CHECK_NULL(pEvent);
  return ChangeWithPair<RemoveCallback>(pEvent, pProc, pParam);
}

Y_API YResult YEventGetCallbacks(YEvent *pEvent, HYCallback **parhCallbacks, int32_t *pCount) {
  Y_CHECK_NULL(pEvent);
  Y_CHECK_NULL(parhCallbacks);
  Y_CHECK_NULL(pCount);
  return EventTakeSnapshot(pEvent, parhCallbacks, pCount);
}

Y_API YResult YEventReleaseCallbacks(YEvent *pEvent, HYCallback *arhCallbacks, int32_t count) {
  Y_CHECK_NULL(pEvent);
  if (arhCallbacks == nullptr) {
    if (count == 0) return kOk;
    return FailArg(kArgumentNull, "arhCallbacks");
  }
  Y_CHECK_NOT_NEGATIVE(count);
  return EventReleaseSnapshot(pEvent, arhCallbacks, count);
}

Y_API YResult YEventDispose(YEvent *pEvent) {
  Y_CHECK_NULL(pEvent);
  void *value = std::atomic_ref<void *>(pEvent->pCallbacks).load(std::memory_order_acquire);
  if ((Bits(value) & kBusyMark) != 0 ||
      std::atomic_ref<int32_t>(pEvent->invocationCount).load(std::memory_order_acquire) != 0)
    return Fail(kInvalidOperation, kEventBusy);
  if (value == nullptr) return kOk;
  bool dropped = false;
  const YResult r = ReleaseBlock(Block(Bits(value)), &dropped);
  // A handler whose parameter failed to go is still gone: the event must not
  // keep pointing at the freed block.
  if (!dropped) return r;
  pEvent->pCallbacks = nullptr;
  pEvent->invocationCount = 0;
  return r;
}

Y_API YResult YEventTypeOf(HYType *phValue) {
  return DeclaredType<kEventDecl>::TypeOf(phValue);
}
