// Weak references: a one-word variable pointing at a block that it shares
// with the followed object's Disposed handler. The variable changes only by
// compare-and-swap; its low bit marks a thread taking the block. The
// block's lock keeps readers and the handler apart, so that a reader either
// try-references the object before the handler clears it, or sees null.
#include <immintrin.h>
#include <sched.h>

#include <atomic>
#include <cstddef>

#include "core/block_count.h"
#include "core/busy_mark.h"
#include "core/check.h"
#include "core/object_internal.h"
#include "core/type_decl.h"
#include "core/weak_reference.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/weak_reference.h"

namespace ycore {
namespace {

struct WeakBlock {
  int32_t refCount;  // the variable, the Disposed handler, each thread at work
  int32_t lock;      // 0 free, 1 held; guards object
  HYObject object;   // not referenced; null once disposed
};
static_assert(offsetof(WeakBlock, refCount) == 0 && offsetof(WeakBlock, lock) == 4 &&
              offsetof(WeakBlock, object) == 8 && sizeof(WeakBlock) == 16);
static_assert(sizeof(YWeakReference) == 8 && offsetof(YWeakReference, pBlock) == 0);

inline std::atomic_ref<void *> Variable(YWeakReference *pWeakReference) {
  return std::atomic_ref<void *>(pWeakReference->pBlock);
}

// Sets the variable's busy mark on the block it holds; null when it holds
// none. While marked, no writer can replace (and release) the block.
inline WeakBlock *Mark(std::atomic_ref<void *> variable) {
  return static_cast<WeakBlock *>(MarkBusy(variable));
}

inline YResult Unmark(std::atomic_ref<void *> variable, WeakBlock *block) {
  if (!UnmarkBusy<void *>(variable, block)) [[unlikely]]
    return Fail(kFailed, "Failure to unmark YWeakReference as busy");
  return kOk;
}

// Takes a referenced block (null when the variable holds none).
YResult TakeBlock(std::atomic_ref<void *> variable, WeakBlock **ppBlock) {
  *ppBlock = nullptr;
  WeakBlock *block = Mark(variable);
  if (block == nullptr) return kOk;
  const bool counted = BlockCountUp(block->refCount);
  const YResult unmarked = Unmark(variable, block);
  if (!counted) [[unlikely]] return Fail(kOverflow);
  if (unmarked < 0) [[unlikely]] {
    std::atomic_ref<int32_t>(block->refCount).fetch_sub(1, std::memory_order_relaxed);
    return unmarked;
  }
  *ppBlock = block;
  return kOk;
}

inline void LockBlock(WeakBlock *block) {
  std::atomic_ref<int32_t> lock(block->lock);
  for (;;) {
    int32_t expected = 0;
    if (lock.compare_exchange_weak(expected, 1, std::memory_order_acquire,
                                   std::memory_order_relaxed))
      return;
    sched_yield();
  }
}

// Only the holder lets go, so a check and a store are enough.
inline YResult UnlockBlock(WeakBlock *block) {
  std::atomic_ref<int32_t> lock(block->lock);
  if (lock.load(std::memory_order_relaxed) != 1) [[unlikely]]
    return Fail(kFailed, "Failure to unmark YWeakReference data as busy");
  lock.store(0, std::memory_order_release);
  return kOk;
}

YResult ReleaseBlock(WeakBlock *block) {
  const int32_t had = BlockCountDown(block->refCount);
  if (had < 1) [[unlikely]]
    return Fail(kInvalidOperation, "YWeakReference ref count is less than or equal to zero");
  if (had == 1) YFree(block);
  return kOk;
}

// Keeps the first failure.
inline void Keep(YResult &result, YResult r) {
  if (r < 0 && result >= 0) result = r;
}

// A strong reference to a live object: 1 when taken, 0 when the object is
// being destroyed. A static object is never destroyed, whatever count it
// shows (and its release does nothing).
inline YResult TryHold(HYObject object) {
  const YResult referenced = YObjectTryRef(object);
  return referenced == 0 && IsStaticObject(AsObject(object)) ? 1 : referenced;
}

// A strong reference to the block's object (null when there is none or it
// is being destroyed), taken under the block's lock.
YResult ReferenceObject(WeakBlock *block, HYObject *phObject) {
  *phObject = nullptr;
  LockBlock(block);
  HYObject object = block->object;
  const YResult referenced = object != nullptr ? TryHold(object) : 0;
  const YResult unlocked = UnlockBlock(block);
  if (referenced > 0) *phObject = object;
  if (referenced < 0 || unlocked < 0) {
    if (referenced > 0) YObjectUnref(object);
    *phObject = nullptr;
    return referenced < 0 ? referenced : unlocked;
  }
  return kOk;
}

// A new block following hObject, held by the variable and by its handler on
// hObject's Disposed event.
YResult CreateBlock(HYObject hObject, WeakBlock **ppBlock) {
  *ppBlock = nullptr;
  void *memory = nullptr;
  if (YResult r = YCAlloc(sizeof(WeakBlock), &memory); r < 0) return r;
  WeakBlock *block = static_cast<WeakBlock *>(memory);
  block->refCount = 1;
  block->object = hObject;
  if (YResult r = YObjectAddDisposedCallback(hObject, WeakReferenceOnDisposed, block); r < 0) {
    ReleaseBlock(block);
    return r;
  }
  block->refCount = 2;
  *ppBlock = block;
  return kOk;
}

// Takes the block out of hObject's Disposed event and drops both of its
// references. The handler's reference stays when the removal fails: the
// handler may still run.
YResult DropBlock(HYObject hObject, WeakBlock *block, YResult result) {
  if (YResult r = YObjectRemoveDisposedCallback(hObject, WeakReferenceOnDisposed, block); r < 0) {
    Keep(result, r);
  } else {
    Keep(result, ReleaseBlock(block));
  }
  Keep(result, ReleaseBlock(block));
  return result;
}

// Installs fresh (null: none) in place of old. A reader's busy mark is
// waited out; any other change means a lost race (false).
bool Install(std::atomic_ref<void *> variable, WeakBlock *old, WeakBlock *fresh) {
  for (;;) {
    void *expected = old;
    if (variable.compare_exchange_weak(expected, fresh, std::memory_order_acq_rel,
                                       std::memory_order_relaxed))
      return true;
    if (expected != old && expected != WithBusyMark<void *>(old)) return false;
    _mm_pause();
  }
}

YResult SetLoop(YWeakReference *pWeakReference, HYObject hObject) {
  std::atomic_ref<void *> variable = Variable(pWeakReference);
  for (;;) {
    WeakBlock *old = nullptr;
    if (YResult r = TakeBlock(variable, &old); r < 0) return r;
    HYObject target = nullptr;
    if (old != nullptr) {
      if (YResult r = ReferenceObject(old, &target); r < 0) {
        ReleaseBlock(old);
        return r;
      }
    }
    // Already following hObject; a null hObject with a block whose object
    // is gone still clears the variable.
    if (target == hObject && (hObject != nullptr || old == nullptr)) {
      YResult result = kOk;
      if (target != nullptr) Keep(result, YObjectUnref(target));
      if (old != nullptr) Keep(result, ReleaseBlock(old));
      return result;
    }
    WeakBlock *fresh = nullptr;
    if (hObject != nullptr) {
      if (YResult r = CreateBlock(hObject, &fresh); r < 0) {
        if (target != nullptr) YObjectUnref(target);
        if (old != nullptr) ReleaseBlock(old);
        return r;
      }
    }
    if (!Install(variable, old, fresh)) {
      YResult result = kOk;
      if (fresh != nullptr) result = DropBlock(hObject, fresh, result);
      if (old != nullptr) Keep(result, ReleaseBlock(old));
      if (target != nullptr) Keep(result, YObjectUnref(target));
      if (result < 0) return result;
      continue;
    }
    YResult result = kOk;
    if (old != nullptr) {
      // A live target still has the handler; a dying one runs it, and it
      // drops its own reference.
      if (target != nullptr) {
        result = DropBlock(target, old, result);
      } else {
        Keep(result, ReleaseBlock(old));
      }
      Keep(result, ReleaseBlock(old));  // the variable's
    }
    if (target != nullptr) Keep(result, YObjectUnref(target));
    return result < 0 ? result : kOk;
  }
}

// An object whose last reference has gone (its Disposed handlers may be
// running, and one added now would never run) is followed as if it were
// gone already: a block would keep the freed object. A live one is held
// until its handler is in place.
YResult SetCore(YWeakReference *pWeakReference, HYObject hObject) {
  if (hObject == nullptr) return SetLoop(pWeakReference, nullptr);
  const YResult held = TryHold(hObject);
  if (held < 0) return held;
  if (held == 0) return SetLoop(pWeakReference, nullptr);
  YResult result = SetLoop(pWeakReference, hObject);
  Keep(result, YObjectUnref(hObject));
  return result < 0 ? result : kOk;
}

constexpr TypeDecl kWeakReferenceDecl{.szName = u"YWeakReference",
                                      .kind = Y_TYPE_KIND_PRIMITIVE,
                                      .instanceSize = sizeof(YWeakReference)};

}  // namespace

YResult WeakReferenceOnDisposed(HYObject, void *pBlock) {
  WeakBlock *block = static_cast<WeakBlock *>(pBlock);
  LockBlock(block);
  block->object = nullptr;
  YResult result = UnlockBlock(block);
  Keep(result, ReleaseBlock(block));
  return result;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YWeakReferenceInit(YWeakReference *pWeakReference) {
  Y_CHECK_NULL(pWeakReference);
  Variable(pWeakReference).store(nullptr, std::memory_order_release);
  return kOk;
}

Y_API YResult YWeakReferenceInitWith(YWeakReference *pWeakReference, HYObject hObject) {
  Y_CHECK_NULL(pWeakReference);
  Variable(pWeakReference).store(nullptr, std::memory_order_release);
  return SetCore(pWeakReference, hObject);
}

Y_API YResult YWeakReferenceSet(YWeakReference *pWeakReference, HYObject hObject) {
  Y_CHECK_NULL(pWeakReference);
  return SetCore(pWeakReference, hObject);
}

// Holds the variable's busy mark for the whole read instead of a reference
// to the block: no writer can release the block meanwhile, and the read
// costs two atomic changes of the block count less.
Y_API YResult YWeakReferenceGet(YWeakReference *pWeakReference, HYObject *phValue) {
  Y_CHECK_NULL(pWeakReference);
  Y_CHECK_NULL(phValue);
  std::atomic_ref<void *> variable = Variable(pWeakReference);
  WeakBlock *block = Mark(variable);
  if (block == nullptr) {
    *phValue = nullptr;
    return kOk;
  }
  HYObject hObject = nullptr;
  YResult result = ReferenceObject(block, &hObject);
  if (YResult r = Unmark(variable, block); r < 0) {
    if (hObject != nullptr) YObjectUnref(hObject);
    hObject = nullptr;
    Keep(result, r);
  }
  *phValue = hObject;
  return result;
}

Y_API YResult YWeakReferenceDispose(YWeakReference *pWeakReference) {
  Y_CHECK_NULL(pWeakReference);
  return SetCore(pWeakReference, nullptr);
}

Y_API YResult YWeakReferenceTypeOf(HYType *phValue) {
  return DeclaredType<kWeakReferenceDecl>::TypeOf(phValue);
}
