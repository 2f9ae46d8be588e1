// The YObject type: the root of every object type, whose record supplies
// the default of every object operation and the value operations of handles.
#include <atomic>

#include "core/check.h"
#include "core/member_records.h"
#include "core/member_slots.h"
#include "core/object_internal.h"
#include "core/property_slots.h"
#include "core/type_registry.h"
#include "core/value_storage.h"
#include "ycore/callback.h"
#include "ycore/object.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace ycore {

constinit YObjectType gObjectRecord{};
constinit HYType gObjectType = nullptr;
constinit PropertySlots gPropertySlots = {};

YResult ObjectCreate(HYType hType, HYObject *phObject);
YResult ObjectFree(HYObject hObject);
YResult ObjectInit(HYObject hObject);
YResult ObjectDisposeLevel(HYObject hObject);
YResult ObjectToString(HYObject hObject, HYString hFormat, HYString *phValue);
YResult ObjectValueToString(const void *pValue, uint64_t valueSize, HYString hFormat,
                            HYString *phValue);
YResult ObjectRaisePropertyChanged(HYObject hObject, HYString hPropertyName);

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

// A value is one object handle.
struct ObjectHandle {
  using Handle = HYObject;
  static constexpr const char *kHashResultName = "pValue";
  static YResult Release(HYObject h, bool *pDropped) {
    const YResult r = YObjectUnref(h);
    *pDropped = r >= 0;
    return r;
  }
  static YResult Reference(HYObject h, HYObject *phDst) { return YObjectGet(h, phDst); }
  static YResult Set(HYObject h, HYObject *phDst) { return YObjectSet(h, phDst); }
  static YResult Equals(HYObject h1, HYObject h2, uint32_t *pResult) {
    if (h1 == nullptr || h2 == nullptr) {
      *pResult = h1 == h2 ? 1 : 0;
      return kOk;
    }
    return CallObjectOperation<&YObjectType::pEquals>(h1, h2, pResult);
  }
  static YResult Compare(HYObject h1, HYObject h2, int32_t *pResult) {
    if (h1 == nullptr || h2 == nullptr) {
      *pResult = h1 == h2 ? 0 : (h1 == nullptr ? -1 : 1);
      return kOk;
    }
    if (AsObject(h1)->hType != AsObject(h2)->hType)
      return Fail(kInvalidArgument, "hOtherObject is not of the same type as hObject",
                  "hOtherObject");
    return CallObjectOperation<&YObjectType::pCompare>(h1, h2, pResult);
  }
  static YResult Hash(HYObject h, uint32_t *pResult) {
    if (h == nullptr) {
      *pResult = 0;
      return kOk;
    }
    return CallObjectOperation<&YObjectType::pHash>(h, pResult);
  }
};

YResult ParseHandleValue(HYType hType, HYString hValue, HYString hFormat, uint32_t tryParse,
                         void *pValue, uint64_t valueSize, uint32_t *pResult) {
  Y_CHECK_NULL(hType);
  if (valueSize != sizeof(HYObject)) return FailArg(kInvalidArgument, "valueSize");
  const YResult r = AsObjectType(hType)->pParse(hType, hValue, hFormat, tryParse, pValue,
                                                valueSize, pResult);
  return r < 0 ? r : kOk;
}

// YObject's declared constant, property and the events of its header.
constexpr YConstantRecord kObjectConstants[] = {
    ConstantRow(u"RefRet", YUInt32TypeOf, YAPublic | YASignNeutral, 16),
};
YPropertyRecord gObjectProperties[] = {
    Y_PROC_PROPERTY_ROW(u"Flags", YUInt32TypeOf, YAPublic, u"H8", Y_MEMBER_PROC(YObjectGetFlags),
                        Y_MEMBER_PROC(YObjectSetFlags), nullptr),
};
YEventRecord gObjectEvents[] = {
    Y_EVENT_ROW(YObject, Disposed, YObjectCallbackTypeOf, YAPublic),
    Y_EVENT_ROW(YObject, OwnerChanged, YObjectCallbackTypeOf, YAPublic),
    Y_EVENT_ROW(YObject, PropertyChanged, YObjectPropertyChangedCallbackTypeOf, YAPublic),
};

// The root of every object type: counted, like the YType record; its record
// holds the default of every object operation and the handle's value
// operations, which every object type takes.
constexpr TypeDecl kObjectDecl{
    .szName = u"YObject",
    .typeCode = YTCObject,
    .kind = kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(YObject),
    .attributes = YAPublic | YAAbstract,
    .headerFlags = 0,
    .equatable = 1,
    .value = HandleValues<ObjectHandle>::Ops(
        ObjectValueToString, ParseHandleValue),
    .constants = kObjectConstants,
    .properties = gObjectProperties,
    .object =
        {
            .pInit = ObjectInit,
            .pDispose = ObjectDisposeLevel,
            .pCreate = ObjectCreate,
            .pFree = ObjectFree,
            .pEquals = ObjectEquals,
            .pCompare = ObjectCompare,
            .pHash = ObjectHash,
            .pToString = ObjectToString,
            .pParse = ObjectParse,
            .pGetOwner = ObjectGetOwner,
            .pSetFlags = ObjectSetFlags,
            .pClone = ObjectClone,
            .pGetDynamicMethods = ObjectNoDynamicMembers<kMethods, kMethodCount>,
            .pGetDynamicProperties = ObjectNoDynamicMembers<kProperties, kPropertyCount>,
            .pGetDynamicEvents = ObjectNoDynamicMembers<kEvents, kEventCount>,
            .pReset = NotImplementedOperation<HYType, HYObject>,
            .pGetProperty = NotImplementedOperation<HYType, HYObject, HYString, HYType, uint32_t,
                                                    void *, uint64_t, int32_t, uint32_t *>,
            .pSetProperty = NotImplementedOperation<HYType, HYObject, HYString, HYType, uint32_t,
                                                    const void *, uint64_t, int32_t, uint32_t>,
            .pResetProperty = NotImplementedOperation<HYType, HYObject, HYString>,
            .pBeforePropertyWrite = ObjectBeforePropertyWrite,
            .pCopyProperties = NotImplementedOperation<HYType, HYObject, HYObject>,
            .pCaptureProperties = NotImplementedOperation<HYType, HYObject, HYPropertyBag>,
            .pGetDefaultPropertyName = ObjectGetDefaultPropertyName,
            .pInvoke = NotImplementedOperation<HYType, HYObject, HYString, HYValue *, int32_t,
                                               HYValue *>,
            .pInvokeWithPropertyBag =
                NotImplementedOperation<HYType, HYObject, HYString, HYPropertyBag, HYValue *>,
            .pAddEventHandler =
                NotImplementedOperation<HYType, HYObject, HYString, HYType, HYCallback>,
            .pRemoveEventHandler =
                NotImplementedOperation<HYType, HYObject, HYString, HYType, HYCallback>,
            .pSaveToStream = ObjectSaveToStream,
            .pGetSize = ObjectGetSize,
            .pSaveToMemory = ObjectSaveToMemory,
            .pRaisePropertyChanged = ObjectRaisePropertyChanged,
        },
    .events = gObjectEvents,
};
static_assert(DeclIsSound(kObjectDecl));

}  // namespace

constinit RootObjectSlots gRootObjectSlots = {};

// The declaration with every root slot that upper code filled.
YResult ObjectTypeInit(void **ppType) {
  TypeDecl decl = kObjectDecl;
  // The property operations are the property code's, once it is linked in.
  const PropertySlots &property = gPropertySlots;
  if (property.reset != nullptr) decl.object.pReset = property.reset;
  if (property.getProperty != nullptr) decl.object.pGetProperty = property.getProperty;
  if (property.setProperty != nullptr) decl.object.pSetProperty = property.setProperty;
  if (property.resetProperty != nullptr) decl.object.pResetProperty = property.resetProperty;
  const RootObjectSlots &slots = gRootObjectSlots;
#define Y_TAKE(slot) \
  if (slots.slot != nullptr) decl.object.slot = slots.slot;
  Y_TAKE(pCopyProperties) Y_TAKE(pCaptureProperties) Y_TAKE(pInvoke)
  Y_TAKE(pInvokeWithPropertyBag) Y_TAKE(pAddEventHandler) Y_TAKE(pRemoveEventHandler)
#undef Y_TAKE
  if (slots.arMethods != nullptr) {
    decl.methods.rows = slots.arMethods;
    decl.methods.count = slots.methodCount;
  }
  return InitDeclaredRecord(decl, &gObjectRecord, ppType);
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
