// Creation, initialisation level by level from the root, disposal from the
// leaf up, and the four lifecycle operations of YObject.
#include <atomic>

#include "core/check.h"
#include "core/event_internal.h"
#include "core/object_internal.h"
#include "core/object_seams.h"
#include "core/type_registry.h"
#include "core/weak_reference.h"
#include "ycore/event.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {
namespace {

inline uint8_t *FieldBase(const YObjectType *pType, HYObject hObject) {
  return static_cast<uint8_t *>(hObject) - pType->fieldBaseOffset;
}

// The level below pType: its base record, or the YObject record for a level
// that has none yet but names YObjectTypeOf as its base (the YType record
// while it registers). Null at the root.
YResult NextLevel(const YObjectType *pType, YObjectType **ppNext) {
  *ppNext = nullptr;
  if (HYType hBase = pType->type.hBaseType; hBase != nullptr) {
    if (hBase != &gObjectRecord && !TypeIsAvailable(AsType(hBase))) return FailTypeNotAvailable();
    *ppNext = AsObjectType(hBase);
  } else if (pType->type.pBaseTypeOf == YObjectTypeOf && pType != &gObjectRecord) {
    *ppNext = ObjectRecordIfRegistered();
  }
  return kOk;
}

// Disposes an event of the header; an idle empty one needs no call.
[[gnu::always_inline]] inline YResult DisposeHeaderEvent(YEvent *pEvent) {
  if (std::atomic_ref<void *>(pEvent->pCallbacks).load(std::memory_order_acquire) == nullptr &&
      std::atomic_ref<int32_t>(pEvent->invocationCount).load(std::memory_order_acquire) == 0)
    return kOk;
  return YEventDispose(pEvent);
}

YResult CheckCreateArguments(HYType hType, HYObject *phObject) {
  Y_CHECK_NULL(hType);
  Y_CHECK_NULL(phObject);
  return kOk;
}

}  // namespace

YResult YTypeInitInstanceLevels(YObjectType *pType, HYObject hObject, uint8_t *fieldBase) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(hObject);
  YObjectType *pBase = nullptr;
  if (YResult r = NextLevel(pType, &pBase); r < 0) return r;
  if (pBase != nullptr) {
    if (YResult r = YTypeInitInstanceLevels(pBase, hObject, fieldBase); r < 0) return r;
  }
  if (YResult r = seam::ApplyPropertyDefaults(pType, &hObject, fieldBase); r < 0) return r;
  if (pType->pInit != nullptr) {
    if (YResult r = pType->pInit(hObject); r < 0) return r;
  }
  return kOk;
}

YResult YTypeReleaseDeclaredPropertyValues(YObjectType *pType, uint8_t *fieldBase) {
  Y_CHECK_NULL(pType);
  if (!IsObjectKind(pType->type.kind))
    return Fail(kInvalidArgument, "The specified type is not an object type");
  return seam::ReleasePropertyValues(pType, fieldBase);
}

// The create operation of YObject, and of every library type.
YResult ObjectCreate(HYType hType, HYObject *phObject) {
  if (YResult r = CheckCreateArguments(hType, phObject); r < 0) return r;
  void *block = nullptr;
  if (YResult r = YCAlloc(AsType(hType)->instanceSize, &block); r < 0) return r;
  if (YResult r = YTypeInitInstance(hType, block); r < 0) {
    YFree(block);
    return r;
  }
  *phObject = block;
  return kOk;
}

// The dispose operation of YObject: the last level to run. Disposed handlers
// run after every derived level released its fields. A failing handler
// stops the raise but not the disposal: *pFinished tells that the level ran
// to its end whatever it returns.
static YResult DisposeRootLevel(HYObject hObject, bool *pFinished) {
  *pFinished = false;
  Y_CHECK_NULL(hObject);
  YObject *pObject = AsObject(hObject);
  YResult result = kOk;
  // An event whose handlers went, even with a failing parameter release, is
  // ended; a busy one is not, and the disposal stops there.
  auto end = [&result](YEvent *pEvent) {
    const YResult r = DisposeHeaderEvent(pEvent);
    if (r < 0 && result >= 0) result = r;
    return std::atomic_ref<void *>(pEvent->pCallbacks).load(std::memory_order_acquire) == nullptr;
  };
  if (!end(&pObject->propertyChanged) || !end(&pObject->ownerChanged)) return result;
  // Weak references behind a failing handler are still cleared: their
  // blocks would otherwise keep the freed object.
  if (YResult r = RaiseEventKeeping<YObjectCallbackProc, WeakReferenceOnDisposed>(
          &pObject->disposed, hObject);
      r < 0 && result >= 0)
    result = r;
  if (!end(&pObject->disposed)) return result;
  *pFinished = true;
  return result;
}

YResult ObjectDisposeLevel(HYObject hObject) {
  bool finished = false;
  return DisposeRootLevel(hObject, &finished);
}

// YObjectDispose. *pFinished: every level ran and the type reference was
// let go, so the memory may be freed even when a failure comes back.
static YResult DisposeInstance(HYObject hObject, bool *pFinished) {
  *pFinished = false;
  Y_CHECK_NULL(hObject);
  YObject *pObject = AsObject(hObject);
  HYType hType = pObject->hType;
  if (hType == nullptr) {
    *pFinished = true;
    return kOk;
  }
  YObjectType *pType = AsObjectType(hType);
  YObjectType *pTypeRecord = TypeRecord();
  if (pType != &gObjectRecord && pType != pTypeRecord && pTypeRecord != nullptr &&
      !TypeIsAvailable(&pType->type))
    return FailTypeNotAvailable();
  if (ObjectTraceOn()) [[unlikely]] ObjectTrace(hObject, u"YObjectDispose");
  YResult result = kOk;
  uint8_t *fieldBase = FieldBase(pType, hObject);
  for (YObjectType *pLevel = pType; pLevel != nullptr;) {
    if (pLevel == &gObjectRecord) {
      bool finished = false;
      if (YResult r = DisposeRootLevel(hObject, &finished); r < 0) {
        if (!finished) return r;
        result = r;  // a failing Disposed handler: the rest still runs
      }
    } else if (pLevel->pDispose != nullptr) {
      // A failing level still lets the others run and the memory go.
      if (YResult r = pLevel->pDispose(hObject); r < 0 && result >= 0) result = r;
    }
    if (pLevel->type.propertyCount != 0) {
      if (YResult r = YTypeReleaseDeclaredPropertyValues(pLevel, fieldBase); r < 0 && result >= 0)
        result = r;
    }
    if (YResult r = NextLevel(pLevel, &pLevel); r < 0) return r;
  }
  *pFinished = true;
  if (hObject != hType) {
    if (YResult r = YObjectUnref(hType); r < 0 && result >= 0) result = r;
  }
  if (pObject == &gObjectRecord.type.header) {
    std::atomic_ref<HYType *>(gObjectRecord.type.phVariable).store(nullptr,
                                                                   std::memory_order_release);
    std::atomic_ref<HYType>(gObjectType).store(nullptr, std::memory_order_release);
    std::atomic_ref<YObjectType *>(gTypeRecord).store(nullptr, std::memory_order_release);
  }
  return result;
}

// The free operation of YObject: called at count 0. A disposal that ran to
// its end frees the memory even when it reports a failure.
YResult ObjectFree(HYObject hObject) {
  bool finished = false;
  const YResult r = DisposeInstance(hObject, &finished);
  if (finished) YFree(hObject);
  return r;
}

// The init operation of YObject: the root level of every instance.
YResult ObjectInit(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  YObject *pObject = AsObject(hObject);
  RefCount(pObject).store(1, std::memory_order_relaxed);
  if (ObjectTraceOn()) [[unlikely]] ObjectTrace(hObject, u"YObjectInit");
  pObject->disposed = YEvent{};
  pObject->ownerChanged = YEvent{};
  pObject->propertyChanged = YEvent{};
  return kOk;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeInitInstance(HYType hType, HYObject hObject) {
  YResult result = [&]() -> YResult {
    Y_CHECK_NULL(hType);
    YObjectType *pType = AsObjectType(hType);
    YObjectType *pTypeRecord = TypeRecord();
    if (pType != &gObjectRecord && pType != pTypeRecord && pTypeRecord != nullptr &&
        !TypeIsAvailable(&pType->type))
      return FailTypeNotAvailable();
    Y_CHECK_NULL(hObject);
    if (YResult r = CheckInstantiable(pType->type); r < 0) return r;
    if (YResult r = YTypeCheckInit(hType); r < 0) return r;
    if (hObject != hType) {
      if (YResult r = AddReference(AsObject(hType), false); r < 0) return r;
    }
    AsObject(hObject)->hType = hType;
    return YTypeInitInstanceLevels(pType, hObject, FieldBase(pType, hObject));
  }();
  if (result < 0 && hObject != nullptr) {
    if (YResult r = YObjectDispose(hObject); r < 0) return r;
  }
  return result;
}

Y_API YResult YObjectDispose(HYObject hObject) {
  bool finished = false;
  return DisposeInstance(hObject, &finished);
}

Y_API YResult YTypeAllocInstance(HYType hType, HYObject *phObject) {
  Y_CHECK_NULL(hType);
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  Y_CHECK_NULL(phObject);
  if (!IsObjectKind(AsType(hType)->kind))
    return Fail(kInvalidArgument, "The specified type is not an object type");
  HYObject hObject = nullptr;
  if (YResult r = AsObjectType(hType)->pCreate(hType, &hObject); r < 0) return r;
  *phObject = hObject;
  return kOk;
}

Y_API YResult YTypeAllocInstanceP(YTypeOfProc pTypeOf, HYObject *phObject) {
  Y_CHECK_NULL(pTypeOf);
  HYType hType = nullptr;
  if (YResult r = pTypeOf(&hType); r < 0) return r;
  YResult result = YTypeAllocInstance(hType, phObject);
  if (hType != nullptr) {
    if (YResult r = YObjectUnref(hType); r < 0) result = r;
  }
  return result;
}

Y_API YResult YObjectAlignedAlloc(HYType hType, uint64_t alignment, HYObject *phObject) {
  if (YResult r = CheckCreateArguments(hType, phObject); r < 0) return r;
  void *block = nullptr;
  if (YResult r = YAlignedOffsetCAlloc(AsType(hType)->instanceSize, alignment, 0, &block); r < 0)
    return r;
  if (YResult r = YTypeInitInstance(hType, block); r < 0) {
    YAlignedFree(block);
    return r;
  }
  *phObject = block;
  return kOk;
}

Y_API YResult YObjectAlignedFree(HYObject hObject) {
  bool finished = false;
  const YResult r = DisposeInstance(hObject, &finished);
  if (finished) YAlignedFree(hObject);
  return r;
}
