// The YObject type: the root of every object type, whose record supplies
// the default of every object operation and the value operations of handles.
#include <atomic>

#include "core/check.h"
#include "core/object_internal.h"
#include "core/type_registry.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {

constinit YObjectType gObjectRecord{};
constinit HYType gObjectType = nullptr;

YResult ObjectCreate(HYType hType, HYObject *phObject);
YResult ObjectFree(HYObject hObject);
YResult ObjectInit(HYObject hObject);
YResult ObjectDisposeLevel(HYObject hObject);

namespace {

// Object operations.

YResult ObjectEquals(HYObject hObject, HYObject hOtherObject, uint32_t *pResult) {
  Y_CHECK_NULL(pResult);
  *pResult = hObject == hOtherObject ? 1 : 0;
  return kOk;
}

YResult ObjectCompare(HYObject, HYObject, int32_t *) {
  return Fail(kNotSupported, "The specified object is not comparable");
}

YResult ObjectHash(HYObject hObject, uint32_t *pValue) {
  Y_CHECK_NULL(pValue);
  const uint64_t address = reinterpret_cast<uintptr_t>(hObject);
  *pValue = static_cast<uint32_t>(address) ^ static_cast<uint32_t>(address >> 32);
  return kOk;
}

YResult ObjectParse(HYType, HYString, HYString, uint32_t, void *, uint64_t, uint32_t *) {
  return Fail(kNotSupported, "The specified object is not parsable");
}

YResult ObjectGetOwner(HYObject, HYObject *phValue) {
  Y_CHECK_NULL(phValue);
  *phValue = nullptr;
  return kOk;
}

YResult ObjectSetFlags(HYObject hObject, uint32_t flags) {
  Y_CHECK_NULL(hObject);
  if (std::atomic_ref<uint32_t>(AsObject(hObject)->flags).load(std::memory_order_relaxed) == flags)
    return kOk;
  return Fail(kNotSupported, "Set of flags is not supported by the YObject");
}

YResult ObjectClone(HYObject, HYObject *) {
  return Fail(kNotSupported, "The specified object does not support cloning");
}

// The three dynamic-member operations: none.
template <const char *ArrayName, const char *CountName>
YResult ObjectNoDynamicMembers(HYType, HYObject, HYObject **parhMembers, int32_t *pCount) {
  if (parhMembers == nullptr) return FailArg(kArgumentNull, ArrayName);
  if (pCount == nullptr) return FailArg(kArgumentNull, CountName);
  *parhMembers = nullptr;
  *pCount = 0;
  return kOk;
}
constexpr char kMethods[] = "parhMethods", kMethodCount[] = "pMethodCount";
constexpr char kProperties[] = "parhProperties", kPropertyCount[] = "pPropertyCount";
constexpr char kEvents[] = "parhEvents", kEventCount[] = "pEventCount";

YResult ObjectBeforePropertyWrite(HYType, HYObject, const YPropertyRecord *) { return kOk; }

YResult ObjectGetDefaultPropertyName(HYType, HYObject, HYString *phValue) {
  Y_CHECK_NULL(phValue);
  *phValue = nullptr;
  return kOk;
}

YResult ObjectSaveToStream(HYObject, HYStream, uint32_t) {
  return Fail(kNotSupported, "The specified object does not support serialization");
}

YResult ObjectGetSize(HYObject, uint32_t, uint64_t *) {
  return Fail(kNotSupported, "The specified object does not support serialized size calculation");
}

YResult ObjectSaveToMemory(HYObject, void *, uint64_t, uint32_t, uint64_t *) {
  return Fail(kNotSupported, "The specified object does not support serialization in memory");
}

// Value operations: a value is one 8-byte handle.

[[gnu::always_inline]] inline YResult CheckHandleSlot(const void *pValue, const char *valueName,
                                                      uint64_t size, const char *sizeName) {
  if (pValue == nullptr) return FailArg(kArgumentNull, valueName);
  if (size != sizeof(HYObject)) return FailArg(kInvalidArgument, sizeName);
  return kOk;
}

inline HYObject HandleAt(const void *pValue) { return *static_cast<const HYObject *>(pValue); }

YResult FreeHandleValue(void *pValue, uint64_t valueSize) {
  if (YResult r = CheckHandleSlot(pValue, "pValue", valueSize, "valueSize"); r < 0) return r;
  HYObject *phSlot = static_cast<HYObject *>(pValue);
  if (*phSlot != nullptr) {
    if (YResult r = YObjectUnref(*phSlot); r < 0) return r;
    *phSlot = nullptr;
  }
  return kOk;
}

YResult CopyHandleValue(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                        uint64_t dstValueSize) {
  if (YResult r = CheckHandleSlot(pSrcValue, "pSrcValue", srcValueSize, "srcValueSize"); r < 0)
    return r;
  if (YResult r = CheckHandleSlot(pDstValue, "pDstValue", dstValueSize, "dstValueSize"); r < 0)
    return r;
  return YObjectGet(HandleAt(pSrcValue), static_cast<HYObject *>(pDstValue));
}

YResult SetHandleValue(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                       uint64_t dstValueSize) {
  if (YResult r = CheckHandleSlot(pSrcValue, "pSrcValue", srcValueSize, "srcValueSize"); r < 0)
    return r;
  if (YResult r = CheckHandleSlot(pDstValue, "pDstValue", dstValueSize, "dstValueSize"); r < 0)
    return r;
  return YObjectSet(HandleAt(pSrcValue), static_cast<HYObject *>(pDstValue));
}

[[gnu::always_inline]] inline YResult CheckHandlePair(const void *pValue1, uint64_t value1Size,
                                                      const void *pValue2, uint64_t value2Size,
                                                      const void *pResult) {
  if (YResult r = CheckHandleSlot(pValue1, "pValue1", value1Size, "value1Size"); r < 0) return r;
  if (YResult r = CheckHandleSlot(pValue2, "pValue2", value2Size, "value2Size"); r < 0) return r;
  if (pResult == nullptr) return FailArg(kArgumentNull, "pResult");
  return kOk;
}

YResult EqualsHandleValue(const void *pValue1, uint64_t value1Size, const void *pValue2,
                          uint64_t value2Size, uint32_t *pResult) {
  if (YResult r = CheckHandlePair(pValue1, value1Size, pValue2, value2Size, pResult); r < 0)
    return r;
  HYObject h1 = HandleAt(pValue1), h2 = HandleAt(pValue2);
  if (h1 == nullptr || h2 == nullptr) {
    *pResult = h1 == h2 ? 1 : 0;
    return kOk;
  }
  return CallObjectOperation<&YObjectType::pEquals>(h1, h2, pResult);
}

YResult CompareHandleValue(const void *pValue1, uint64_t value1Size, const void *pValue2,
                           uint64_t value2Size, int32_t *pResult) {
  if (YResult r = CheckHandlePair(pValue1, value1Size, pValue2, value2Size, pResult); r < 0)
    return r;
  HYObject h1 = HandleAt(pValue1), h2 = HandleAt(pValue2);
  if (h1 == nullptr || h2 == nullptr) {
    *pResult = h1 == h2 ? 0 : (h1 == nullptr ? -1 : 1);
    return kOk;
  }
  if (AsObject(h1)->hType != AsObject(h2)->hType)
    return Fail(kInvalidArgument, "hOtherObject is not of the same type as hObject",
                "hOtherObject");
  return CallObjectOperation<&YObjectType::pCompare>(h1, h2, pResult);
}

YResult HashHandleValue(const void *pValue, uint64_t valueSize, uint32_t *pResult) {
  if (YResult r = CheckHandleSlot(pValue, "pValue", valueSize, "valueSize"); r < 0) return r;
  if (pResult == nullptr) return FailArg(kArgumentNull, "pValue");
  HYObject h = HandleAt(pValue);
  if (h == nullptr) {
    *pResult = 0;
    return kOk;
  }
  return CallObjectOperation<&YObjectType::pHash>(h, pResult);
}

YResult ParseHandleValue(HYType hType, HYString hValue, HYString hFormat, uint32_t tryParse,
                         void *pValue, uint64_t valueSize, uint32_t *pResult) {
  Y_CHECK_NULL(hType);
  if (valueSize != sizeof(HYObject)) return FailArg(kInvalidArgument, "valueSize");
  const YResult r = AsObjectType(hType)->pParse(hType, hValue, hFormat, tryParse, pValue,
                                                valueSize, pResult);
  return r < 0 ? r : kOk;
}

}  // namespace

YResult ObjectTypeInit(void **ppType) {
  Y_CHECK_NULL(ppType);
  YObjectType &r = gObjectRecord;
  YType &type = BeginCoreRecord(r, u"YObject", Y_OBJECT_TYPE_RECORD_SIZE);
  type.header.flags = 0;  // counted, like the YType record
  type.typeCode = YTCObject;
  type.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
  type.attributes = YAPublic | YAAbstract;
  type.instanceSize = sizeof(YObject);
  type.equatable = 1;
  type.pFreeValue = FreeHandleValue;
  type.pCopyValue = CopyHandleValue;
  type.pSetValue = SetHandleValue;
  type.pEqualsValue = EqualsHandleValue;
  type.pCompareValue = CompareHandleValue;
  type.pHashValue = HashHandleValue;
  type.pValueToString = NotImplementedOperation<const void *, uint64_t, HYString, HYString *>;
  type.pParseValue = ParseHandleValue;
  r.pInit = ObjectInit;
  r.pDispose = ObjectDisposeLevel;
  r.pCreate = ObjectCreate;
  r.pFree = ObjectFree;
  r.pEquals = ObjectEquals;
  r.pCompare = ObjectCompare;
  r.pHash = ObjectHash;
  r.pToString = NotImplementedOperation<HYObject, HYString, HYString *>;
  r.pParse = ObjectParse;
  r.pGetOwner = ObjectGetOwner;
  r.pSetFlags = ObjectSetFlags;
  r.pClone = ObjectClone;
  r.pGetDynamicMethods = ObjectNoDynamicMembers<kMethods, kMethodCount>;
  r.pGetDynamicProperties = ObjectNoDynamicMembers<kProperties, kPropertyCount>;
  r.pGetDynamicEvents = ObjectNoDynamicMembers<kEvents, kEventCount>;
  r.pReset = NotImplementedOperation<HYType, HYObject>;
  r.pGetProperty = NotImplementedOperation<HYType, HYObject, HYString, HYType, uint32_t, void *,
                                           uint64_t, int32_t, uint32_t *>;
  r.pSetProperty = NotImplementedOperation<HYType, HYObject, HYString, HYType, uint32_t,
                                           const void *, uint64_t, int32_t, uint32_t>;
  r.pResetProperty = NotImplementedOperation<HYType, HYObject, HYString>;
  r.pBeforePropertyWrite = ObjectBeforePropertyWrite;
  r.pCopyProperties = NotImplementedOperation<HYType, HYObject, HYObject>;
  r.pCaptureProperties = NotImplementedOperation<HYType, HYObject, HYPropertyBag>;
  r.pGetDefaultPropertyName = ObjectGetDefaultPropertyName;
  r.pInvoke = NotImplementedOperation<HYType, HYObject, HYString, HYValue *, int32_t, HYValue *>;
  r.pInvokeWithPropertyBag =
      NotImplementedOperation<HYType, HYObject, HYString, HYPropertyBag, HYValue *>;
  r.pAddEventHandler = NotImplementedOperation<HYType, HYObject, HYString, HYType, HYCallback>;
  r.pRemoveEventHandler = NotImplementedOperation<HYType, HYObject, HYString, HYType, HYCallback>;
  r.pSaveToStream = ObjectSaveToStream;
  r.pGetSize = ObjectGetSize;
  r.pSaveToMemory = ObjectSaveToMemory;
  r.pRaisePropertyChanged = NotImplementedOperation<HYObject, HYString>;
  *ppType = &gObjectRecord;
  return kOk;
}

}  // namespace ycore

using namespace ycore;

// YObject and YType register each other: the first call registers both,
// and until the YType record exists the handle goes out without a reference.
Y_API YResult YObjectTypeOf(HYType *phValue) {
  Y_CHECK_NULL(phValue);
  std::atomic_ref<HYType> variable(gObjectType);
  if (variable.load(std::memory_order_acquire) == nullptr) {
    if (YResult r = YTypeRegister(ObjectTypeInit, &gObjectType); r < 0) return r;
  }
  if (TypeRecord() == nullptr) {
    if (YResult r = RegisterTypeTypeUnlessRunning(); r < 0) return r;
    if (TypeRecord() == nullptr) {
      *phValue = variable.load(std::memory_order_acquire);
      return kOk;
    }
  }
  return YObjectGet(variable.load(std::memory_order_acquire), phValue);
}
