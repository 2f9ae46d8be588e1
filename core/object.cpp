// Reference counts, handle variables and arrays of handles.

#include <atomic>
#include <climits>

#include "core/busy_mark.h"
#include "core/call_stack.h"
#include "core/check.h"
#include "core/last_error.h"
#include "core/object_internal.h"
#include "core/object_seams.h"
#include "core/startup_slots.h"
#include "ycore/memory.h"
#include "ycore/object.h"

namespace ycore {

constinit ObjectTraceSwitches gObjectTrace{};
constinit ObjectTraceWriter gObjectTraceWriter = YObjectTraceLine;

namespace {
// Set while the calling thread writes a trace line: the reference changes
// of the line itself write none.
constinit thread_local uint8_t tTracing = 0;
}  // namespace

void YObjectTraceInit() {
  gObjectTrace.enabled = EnvironmentGetVariableRaw("Y_OBJECT_TRACE") != nullptr;
  gObjectTrace.withCallStack = EnvironmentGetVariableRaw("Y_OBJECT_TRACE_CALL_STACK") != nullptr;
}

// A line never changes what the traced call does or returns: a failing one
// becomes a raw log line, and the thread's last error stays as it was.
void ObjectTrace(HYObject hObject, const char16_t *szCategory) {
  if (tTracing != 0) return;
  tTracing = 1;
  {
    ErrorGuard guard;
    if (gObjectTraceWriter(hObject, 16, szCategory, 1) < 0)
      LogRaw(2, szCategory, u"Object trace failed");
  }
  tTracing = 0;
}

namespace {

constexpr char kCountNotPositive[] = "YObject ref count is less than or equal to zero";

// What follows a release that left newCount: the free operation at 0, and
// at 1 on the YType record the release of its base, which only the YObject
// record's header still refers to (this lets both records go at shutdown).
[[gnu::noinline]] YResult AfterRelease(YObject *pObject, int32_t newCount) {
  if (newCount == 0) return FreeReleased(pObject);
  YObjectType *pTypeRecord = TypeRecord();
  if (newCount == 1 && pTypeRecord != nullptr && pObject == &pTypeRecord->type.header) [[unlikely]] {
    HYType hBase = std::atomic_ref<HYType>(pTypeRecord->type.hBaseType).exchange(nullptr);
    if (hBase != nullptr) {
      if (YResult r = YObjectUnref(hBase); r < 0) return r;
    }
  }
  return newCount;
}

[[gnu::noinline]] YResult TraceAddedReference(YObject *pObject, int32_t newCount,
                                              const char16_t *szCategory) {
  ObjectTrace(pObject, szCategory);
  return newCount;
}

// The refusals are cold calls, so that the counting paths need no frame.
[[gnu::noinline]] YResult FailCountAtLimit() { return Fail(kOverflow); }

[[gnu::noinline]] YResult FailCountNotPositive() {
  YCallStackSetCaptureEnabled(1);
  return Fail(kInvalidOperation, kCountNotPositive);
}

// The line comes before the free operation, while the object still is.
[[gnu::noinline]] YResult TraceRelease(YObject *pObject, int32_t newCount) {
  ObjectTrace(pObject, u"YObjectUnref");
  return AfterRelease(pObject, newCount);
}

// Releases elements [0, count) that a failed copy had referenced.
void ReleaseCopied(HYObject *arhValues, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (arhValues[i] != nullptr) YObjectUnref(arhValues[i]);
    arhValues[i] = nullptr;
  }
}

YResult CopyReferenced(const HYObject *arhObjects, int32_t count, HYObject *arhValues) {
  for (int32_t i = 0; i < count; ++i) {
    HYObject h = arhObjects[i];
    if (h != nullptr) {
      if (YResult r = AddReference(AsObject(h), false); r < 0) {
        ReleaseCopied(arhValues, i);
        return r;
      }
    }
    arhValues[i] = h;
  }
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckObjectCount(int32_t objectCount) {
  Y_CHECK_NOT_NEGATIVE(objectCount);
  return kOk;
}

}  // namespace

YResult AddReference(YObject *pObject, bool tryRef) {
  std::atomic_ref<int32_t> count = RefCount(pObject);
  if (IsStaticObject(pObject)) return count.load(std::memory_order_relaxed);
  int32_t current = count.load(std::memory_order_relaxed);
  do {
    if (tryRef && current == 0) return 0;
    if (current == INT32_MAX) [[unlikely]] return FailCountAtLimit();
  } while (!count.compare_exchange_weak(current, current + 1, std::memory_order_relaxed));
  if (ObjectTraceOn()) [[unlikely]]
    return TraceAddedReference(pObject, current + 1, tryRef ? u"YObjectWeakRef" : u"YObjectRef");
  return current + 1;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectRef(HYObject hObject) {
  if (hObject == nullptr) [[unlikely]] return FailArg(kArgumentNull, "hObject");
  return AddReference(AsObject(hObject), false);
}

Y_API YResult YObjectTryRef(HYObject hObject) {
  if (hObject == nullptr) [[unlikely]] return FailArg(kArgumentNull, "hObject");
  return AddReference(AsObject(hObject), true);
}

Y_API YResult YObjectUnref(HYObject hObject) {
  if (hObject == nullptr) [[unlikely]] return FailArg(kArgumentNull, "hObject");
  YObject *pObject = AsObject(hObject);
  std::atomic_ref<int32_t> count = RefCount(pObject);
  if (IsStaticObject(pObject)) return count.load(std::memory_order_relaxed);
  int32_t current = count.load(std::memory_order_relaxed);
  do {
    if (current < 1) [[unlikely]] return FailCountNotPositive();
  } while (!count.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel,
                                        std::memory_order_relaxed));
  const int32_t newCount = current - 1;
  if (ObjectTraceOn()) [[unlikely]] return TraceRelease(pObject, newCount);
  // Only the last release, and the last but one of the YType record, do more.
  if (newCount != 0 && pObject != reinterpret_cast<YObject *>(TypeRecord())) [[likely]]
    return newCount;
  if (newCount == 0) return FreeReleased(pObject);
  return AfterRelease(pObject, newCount);
}

// The library's own releases reach YObjectUnref without its exported name.
namespace ycore {
YResult ReleaseReference(HYObject hObject) __attribute__((alias("YObjectUnref")));
}  // namespace ycore

Y_API YResult YObjectGet(HYObject hObject, HYObject *phValue) {
  Y_CHECK_NULL(phValue);
  if (hObject != nullptr) {
    if (YResult r = AddReference(AsObject(hObject), false); r < 0) return r;
  }
  *phValue = hObject;
  return kOk;
}

Y_API YResult YObjectSet(HYObject hObject, HYObject *phVariable) {
  Y_CHECK_NULL(phVariable);
  HYObject old = *phVariable;
  if (old == hObject) return kOk;
  if (hObject != nullptr) {
    if (YResult r = AddReference(AsObject(hObject), false); r < 0) return r;
  }
  if (old != nullptr) {
    if (YResult r = YObjectUnref(old); r < 0) {
      if (hObject != nullptr) YObjectUnref(hObject);
      else *phVariable = nullptr;  // assigning null always leaves the variable null
      return r;
    }
  }
  *phVariable = hObject;
  return kOk;
}

Y_API YResult YObjectGetConcurrent(HYObject *phVariable, HYObject *phValue) {
  Y_CHECK_NULL(phVariable);
  Y_CHECK_NULL(phValue);
  std::atomic_ref<HYObject> variable(*phVariable);
  // Marked busy, no writer can replace (and release) the object while its
  // count is raised.
  HYObject value = MarkBusy(variable);
  if (value == nullptr) {
    *phValue = nullptr;
    return kOk;
  }
  const YResult referenced = AddReference(AsObject(value), false);
  if (referenced >= 0) *phValue = value;
  if (!UnmarkBusy(variable, value)) {
    if (referenced >= 0) {
      *phValue = nullptr;
      YObjectUnref(value);
    }
    return Fail(kFailed, "Failure to unmark HYObject as busy");
  }
  return referenced < 0 ? referenced : kOk;
}

Y_API YResult YObjectSetConcurrent(HYObject hObject, HYObject *phVariable) {
  Y_CHECK_NULL(phVariable);
  std::atomic_ref<HYObject> variable(*phVariable);
  if (variable.load(std::memory_order_acquire) == hObject) return kOk;
  if (hObject != nullptr) {
    if (YResult r = AddReference(AsObject(hObject), false); r < 0) return r;
  }
  HYObject old;
  for (;;) {
    old = LoadUnmarked(variable);
    if (old == hObject) {
      // Another writer stored it meanwhile: the variable has its reference.
      if (hObject == nullptr) return kOk;
      const YResult r = YObjectUnref(hObject);
      return r < 0 ? r : kOk;
    }
    HYObject expected = old;
    if (variable.compare_exchange_weak(expected, hObject, std::memory_order_acq_rel,
                                       std::memory_order_relaxed))
      break;
  }
  if (old == nullptr) return kOk;
  const YResult r = YObjectUnref(old);
  return r < 0 ? r : kOk;
}

Y_API YResult YObjectGetType(HYObject hObject, HYType *phValue) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(phValue);
  return YObjectGet(AsObject(hObject)->hType, phValue);
}

Y_API YResult YObjectGetFlags(HYObject hObject, uint32_t *pValue) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(pValue);
  *pValue = std::atomic_ref<uint32_t>(AsObject(hObject)->flags).load(std::memory_order_relaxed);
  return kOk;
}

Y_API YResult YObjectSetFlags(HYObject hObject, uint32_t value) {
  return CallObjectOperation<&YObjectType::pSetFlags>(hObject, value);
}

Y_API YResult YObjectGetArray(const HYObject *arhObjects, int32_t objectCount,
                              HYObject **parhValues, int32_t *pValueCount) {
  if (YResult r = CheckObjectCount(objectCount); r < 0) return r;
  if (arhObjects == nullptr && objectCount != 0) return FailArg(kArgumentNull, "arhObjects");
  Y_CHECK_NULL(parhValues);
  Y_CHECK_NULL(pValueCount);
  void *block = nullptr;
  if (YResult r = YAllocArray(sizeof(HYObject), objectCount, &block); r < 0) return r;
  HYObject *arhValues = static_cast<HYObject *>(block);
  if (YResult r = CopyReferenced(arhObjects, objectCount, arhValues); r < 0) {
    YFree(arhValues);
    return r;
  }
  *parhValues = arhValues;
  *pValueCount = objectCount;
  return kOk;
}

Y_API YResult YObjectGetElements(const HYObject *arhObjects, int32_t objectCount,
                                 HYObject *arhValues, int32_t valuesLength) {
  if (YResult r = CheckObjectCount(objectCount); r < 0) return r;
  if (arhObjects == nullptr && objectCount != 0) return FailArg(kArgumentNull, "arhObjects");
  if (arhValues == nullptr) return objectCount;
  if (valuesLength < objectCount)
    return Fail(kInvalidArgument, "valuesLength is insufficient", "valuesLength");
  if (YResult r = CopyReferenced(arhObjects, objectCount, arhValues); r < 0) return r;
  return objectCount;
}

Y_API YResult YObjectUnrefElements(HYObject *arhObjects, int32_t objectCount) {
  if (YResult r = CheckObjectCount(objectCount); r < 0) return r;
  if (arhObjects == nullptr) return kOk;
  for (int32_t i = 0; i < objectCount; ++i) {
    if (arhObjects[i] == nullptr) continue;
    if (YResult r = YObjectUnref(arhObjects[i]); r < 0) return r;
    arhObjects[i] = nullptr;
  }
  return kOk;
}

Y_API YResult YObjectUnrefArray(HYObject *arhObjects, int32_t objectCount) {
  if (YResult r = YObjectUnrefElements(arhObjects, objectCount); r < 0) return r;
  YFree(arhObjects);
  return kOk;
}

Y_API YResult YObjectClone(HYObject hObject, HYObject *phClone) {
  return CallObjectOperation<&YObjectType::pClone>(hObject, phClone);
}

Y_API YResult YObjectEquals(HYObject hObject, HYObject hOtherObject, uint32_t *pResult) {
  Y_CHECK_NULL(pResult);
  if (hObject == nullptr || hOtherObject == nullptr) {
    *pResult = hObject == hOtherObject ? 1 : 0;
    return kOk;
  }
  return CallObjectOperation<&YObjectType::pEquals>(hObject, hOtherObject, pResult);
}

Y_API YResult YObjectCompareTo(HYObject hObject, HYObject hOtherObject, int32_t *pResult) {
  Y_CHECK_NULL(pResult);
  Y_CHECK_NULL(hObject);
  if (hOtherObject == nullptr) {
    *pResult = 1;
    return kOk;
  }
  if (AsObject(hObject)->hType != AsObject(hOtherObject)->hType)
    return Fail(kInvalidArgument, "hOtherObject is not of the same type as hObject",
                "hOtherObject");
  return CallObjectOperation<&YObjectType::pCompare>(hObject, hOtherObject, pResult);
}

Y_API YResult YObjectGetHashCode(HYObject hObject, uint32_t *pValue) {
  Y_CHECK_NULL(pValue);
  return CallObjectOperation<&YObjectType::pHash>(hObject, pValue);
}

Y_API YResult YObjectGetOwnerEx(HYObject hObject, HYObject *phValue) {
  return CallObjectOperation<&YObjectType::pGetOwner>(hObject, phValue);
}
