// Internals shared by the object and type sources: the two bootstrap
// records, the object trace switches and the type look-up of the entry
// points.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/check.h"
#include "core/type_registry.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {

// YObject's record and handle variable, and the record of YType once it is
// registered (the type of every type record). The disposal of the YObject
// record clears the handle variable and gTypeRecord.
extern constinit YObjectType gObjectRecord;
extern constinit HYType gObjectType;
[[gnu::visibility("hidden")]] extern constinit YObjectType *gTypeRecord;

YResult ObjectTypeInit(void **ppType);
YResult TypeTypeInit(void **ppType);

// Registers YType unless its registration is the one running on this
// thread (then the caller is part of the bootstrap).
YResult RegisterTypeTypeUnlessRunning();

inline YObjectType *TypeRecord() {
  return std::atomic_ref<YObjectType *>(gTypeRecord).load(std::memory_order_acquire);
}

// The YObject record, once it is registered.
inline YObjectType *ObjectRecordIfRegistered() {
  return std::atomic_ref<HYType>(gObjectType).load(std::memory_order_acquire) != nullptr
             ? &gObjectRecord
             : nullptr;
}

// The base a record links, or the YObject record for one whose base is
// YObject but not linked yet (the bootstrap pair).
inline YType *LinkedBaseOf(const YType *pType) {
  if (pType->hBaseType != nullptr) return static_cast<YType *>(pType->hBaseType);
  if (pType->pBaseTypeOf == YObjectTypeOf && pType != &gObjectRecord.type)
    return reinterpret_cast<YType *>(ObjectRecordIfRegistered());
  return nullptr;
}

// The object trace: fixed at start-up, read on every reference change.
struct ObjectTraceSwitches {
  bool enabled;
  bool withCallStack;
};
[[gnu::visibility("hidden")]] extern constinit ObjectTraceSwitches gObjectTrace;

[[gnu::always_inline]] inline bool ObjectTraceOn() { return gObjectTrace.enabled; }

// Writes one trace line at level Verbose (16) with thread and stack through
// the line writer (YObjectTrace; tests replace it). Nothing it does changes
// the traced call.
using ObjectTraceWriter = YResult (*)(HYObject hObject, uint32_t level, const char16_t *szCategory,
                                      int32_t withThreadAndStack);
extern constinit ObjectTraceWriter gObjectTraceWriter;
YResult YObjectTraceLine(HYObject hObject, uint32_t level, const char16_t *szCategory,
                         int32_t withThreadAndStack);
void ObjectTrace(HYObject hObject, const char16_t *szCategory);

inline bool IsStaticObject(const YObject *pObject) {
  return (std::atomic_ref<uint32_t>(const_cast<uint32_t &>(pObject->flags))
              .load(std::memory_order_relaxed) &
          Y_OBJECT_STATIC_FLAGS) == Y_OBJECT_STATIC_FLAGS;
}

inline std::atomic_ref<int32_t> RefCount(YObject *pObject) {
  return std::atomic_ref<int32_t>(pObject->refCount);
}

// Adds one reference as YObjectRef does (no null check); tryRef refuses a
// count of 0 with result 0. Returns the new count or a recorded failure.
YResult AddReference(YObject *pObject, bool tryRef);

// The free operation of YObject (and of every library type but YType).
[[gnu::visibility("hidden")]] YResult ObjectFree(HYObject hObject);
// What YObjectUnref does at count 0: the free operation of the object's
// type, -3 for an object without type; 0 or a failure.
YResult FreeReleased(YObject *pObject);

// YObjectUnref for the library's own callers: no call through the
// exported name.
YResult ReleaseReference(HYObject hObject);

// The type look-up of the entry points: -3 for a null handle or an object
// without type, -7 for a type that is not available.
[[gnu::always_inline]] inline YResult LookUpType(HYObject hObject, YObjectType **ppType) {
  if (hObject == nullptr) [[unlikely]] return Fail(kNullObject);
  HYType hType = AsObject(hObject)->hType;
  if (hType == nullptr) [[unlikely]] return Fail(kNullObject);
  if (!TypeIsAvailable(AsType(hType))) [[unlikely]] return FailTypeNotAvailable();
  *ppType = AsObjectType(hType);
  return kOk;
}

// Looks the type up and calls one of its operations with the object first;
// a positive result becomes 0.
template <auto Operation, typename... Args>
[[gnu::always_inline]] inline YResult CallObjectOperation(HYObject hObject, Args... args) {
  YObjectType *pType = nullptr;
  if (YResult r = LookUpType(hObject, &pType); r < 0) return r;
  const YResult r = (pType->*Operation)(hObject, args...);
  return r < 0 ? r : kOk;
}

}  // namespace ycore
