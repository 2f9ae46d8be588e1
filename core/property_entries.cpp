// The property entry points of types and objects, YObject's property
// operations, and the floor's property slots, filled before the attach.
#include "core/check.h"
#include "core/member_find.h"
#include "core/property_access.h"
#include "core/property_slots.h"
#include "core/startup_slots.h"
#include "core/text_arg.h"
#include "core/type_registry.h"
#include "ycore/property.h"
#include "ycore/type_query.h"
#include "ycore/value.h"

namespace ycore {

YResult TypeCreateInstance(HYType hType, uint32_t attributes, HYValue *phValue);

namespace {

// YObject's operations.

YResult FindByName(HYType hType, HYString hName, YPropertyRecord **ppProperty) {
  return YTypeFindPropertyRecord(AsType(hType), hName, 0, 1, 1, ppProperty);
}

YResult BeforeWrite(HYType hType, HYObject hObject, const YPropertyRecord *pProperty) {
  const auto before = AsObjectType(hType)->pBeforePropertyWrite;
  if (before == nullptr) return kOk;
  const YResult r = before(hType, hObject, pProperty);
  return r < 0 ? r : kOk;
}

YResult ObjectReset(HYType hType, HYObject hObject) {
  Y_CHECK_NULL(hType);
  return YTypeResetPropertyValuesCore(AsType(hType), &hObject);
}

YResult ObjectGetProperty(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                          uint32_t attributes, void *pValue, uint64_t valuesSize,
                          int32_t valuesLength, uint32_t *pHasValue) {
  Y_CHECK_NULL(hType);
  YPropertyRecord *pProperty = nullptr;
  if (YResult r = FindByName(hType, hName, &pProperty); r < 0) return r;
  return YTypeGetPropertyValueByRecord(AsType(hType), pProperty, &hObject, hValueType, attributes,
                                       pValue, valuesSize, valuesLength, pHasValue);
}

YResult ObjectSetProperty(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                          uint32_t attributes, const void *pValue, uint64_t valuesSize,
                          int32_t valuesLength, uint32_t hasValue) {
  Y_CHECK_NULL(hType);
  YPropertyRecord *pProperty = nullptr;
  if (YResult r = FindByName(hType, hName, &pProperty); r < 0) return r;
  if (YResult r = BeforeWrite(hType, hObject, pProperty); r < 0) return r;
  return YTypeSetPropertyValueByRecord(AsType(hType), pProperty, &hObject, hValueType, attributes,
                                       pValue, valuesSize, valuesLength, hasValue);
}

YResult ObjectResetProperty(HYType hType, HYObject hObject, HYString hName) {
  Y_CHECK_NULL(hType);
  YPropertyRecord *pProperty = nullptr;
  if (YResult r = FindByName(hType, hName, &pProperty); r < 0) return r;
  if (YResult r = BeforeWrite(hType, hObject, pProperty); r < 0) return r;
  return YTypeResetPropertyValueByRecord(AsType(hType), pProperty, &hObject);
}

// The floor's steps.

YResult ApplyLevelDefaults(const YObjectType *pType, HYObject *phObject, uint8_t *fieldBase) {
  return YTypeResetDeclaredPropertyValues(&pType->type, phObject, fieldBase);
}

YResult ReleaseLevelValues(const YObjectType *pType, uint8_t *fieldBase) {
  return YTypeReleasePropertyVariables(&pType->type, fieldBase);
}

// The checks every type-level entry point makes before the type's
// operation: hType, its kind, and hObject an instance of it (a null
// hObject reaches the static properties). kForwardStruct: a struct type,
// whose values are reached through the YValue type.
constexpr YResult kForwardStruct = 1;

YResult CheckTypeCall(HYType hType, HYObject hObject, bool forwardStruct) {
  Y_CHECK_NULL(hType);
  const YType *pType = AsType(hType);
  if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
  if (forwardStruct && (pType->kind & Y_TYPE_KIND_STRUCT) != 0) return kForwardStruct;
  if (!IsObjectKind(pType->kind))
    return Fail(kInvalidArgument, "The specified type is not an object type");
  if (hObject == nullptr || AsObject(hObject)->hType == hType) return kOk;
  uint32_t isInstance = 0;
  if (YResult r = YTypeIsInstanceOfType(hType, hObject, &isInstance); r < 0) return r;
  if (isInstance == 0)
    return Fail(kInvalidArgument, "The specified hObject is not an instance of hType");
  return kOk;
}

// call(hValueType) with the YValue type, released afterwards.
template <typename Call>
YResult WithValueType(Call call) {
  HYType hValueType = nullptr;
  if (YResult r = YValueTypeOf(&hValueType); r < 0) return r;
  YResult result = call(hValueType);
  if (YResult r = YObjectUnref(hValueType); r < 0) result = r;
  return result;
}

// call(hName, hValueType) with the name wrapped and the value type from
// pValueTypeOf (required for reads; a null one is a null type for writes).
template <typename Char, typename Call>
YResult WithNameAndType(const Char *szName, YTypeOfProc pValueTypeOf, bool typeRequired,
                        Call call) {
  TextArg name(szName);
  if (name.Result() < 0) return name.Result();
  if (pValueTypeOf == nullptr) {
    if (typeRequired) return FailArg(kArgumentNull, "pValueTypeOf");
    return call(name.Get(), static_cast<HYType>(nullptr));
  }
  HYType hValueType = nullptr;
  if (YResult r = pValueTypeOf(&hValueType); r < 0) return r;
  YResult result = call(name.Get(), hValueType);
  if (hValueType != nullptr) {
    if (YResult r = YObjectUnref(hValueType); r < 0) result = r;
  }
  return result;
}

template <typename Char>
YResult GetByText(HYType hType, HYObject hObject, const Char *szName, YTypeOfProc pValueTypeOf,
                  uint32_t attributes, void *pValue, uint64_t valuesSize, int32_t valuesLength,
                  uint32_t *pHasValue) {
  return WithNameAndType(szName, pValueTypeOf, true, [&](HYString hName, HYType hValueType) {
    return YTypeGetPropertyValueNN(hType, hObject, hName, hValueType, attributes, pValue,
                                   valuesSize, valuesLength, pHasValue);
  });
}

template <typename Char>
YResult SetByText(HYType hType, HYObject hObject, const Char *szName, YTypeOfProc pValueTypeOf,
                  uint32_t attributes, const void *pValue, uint64_t valuesSize,
                  int32_t valuesLength, uint32_t hasValue) {
  return WithNameAndType(szName, pValueTypeOf, false, [&](HYString hName, HYType hValueType) {
    return YTypeSetPropertyValueNN(hType, hObject, hName, hValueType, attributes, pValue,
                                   valuesSize, valuesLength, hasValue);
  });
}

template <typename Char>
YResult ResetByText(HYType hType, HYObject hObject, const Char *szName) {
  return WithTextArg(szName, [&](HYString hName) {
    return YTypeResetPropertyValueN(hType, hObject, hName);
  });
}

// The checks of a read or write, then the type's operation; a struct type's
// values are reached through the YValue type, with attributes 0.
template <auto Operation, typename... Rest>
YResult TypePropertyCall(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                         uint32_t attributes, Rest... rest) {
  const YResult check = CheckTypeCall(hType, hObject, true);
  if (check < 0) return check;
  if (check == kForwardStruct)
    return WithValueType([&](HYType hValue) {
      return TypePropertyCall<Operation>(hValue, hObject, hName, hValueType, 0, rest...);
    });
  return (AsObjectType(hType)->*Operation)(hType, hObject, hName, hValueType, attributes, rest...);
}

inline HYType TypeOfObject(HYObject hObject) { return AsObject(hObject)->hType; }

// The object forms by name: the object's own type.
template <typename Char>
YResult ObjectGetByText(HYObject hObject, const Char *szName, YTypeOfProc pValueTypeOf,
                        uint32_t attributes, void *pValue, uint64_t valueSize,
                        int32_t valuesLength, uint32_t *pHasValue) {
  Y_CHECK_NULL(hObject);
  return GetByText(TypeOfObject(hObject), hObject, szName, pValueTypeOf, attributes, pValue,
                   valueSize, valuesLength, pHasValue);
}

template <typename Char>
YResult ObjectSetByText(HYObject hObject, const Char *szName, YTypeOfProc pValueTypeOf,
                        uint32_t attributes, const void *pValue, uint64_t valuesSize,
                        int32_t valuesLength, uint32_t hasValue) {
  Y_CHECK_NULL(hObject);
  return SetByText(TypeOfObject(hObject), hObject, szName, pValueTypeOf, attributes, pValue,
                   valuesSize, valuesLength, hasValue);
}

template <typename Char>
YResult ObjectResetByText(HYObject hObject, const Char *szName) {
  Y_CHECK_NULL(hObject);
  return ResetByText(TypeOfObject(hObject), hObject, szName);
}

}  // namespace

Y_STARTUP_SLOT_FILLER(FillPropertySlots) {
  gPropertySlots.applyPropertyDefaults = ApplyLevelDefaults;
  gPropertySlots.releasePropertyValues = ReleaseLevelValues;
  gPropertySlots.typeCreateInstance = TypeCreateInstance;
  gPropertySlots.reset = ObjectReset;
  gPropertySlots.getProperty = ObjectGetProperty;
  gPropertySlots.setProperty = ObjectSetProperty;
  gPropertySlots.resetProperty = ObjectResetProperty;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeGetPropertyValueNN(HYType hType, HYObject hObject, HYString hName,
                                      HYType hValueType, uint32_t attributes, void *pValue,
                                      uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t *pHasValue) {
  return TypePropertyCall<&YObjectType::pGetProperty>(hType, hObject, hName, hValueType,
                                                       attributes, pValue, valuesSize,
                                                       valuesLength, pHasValue);
}

Y_API YResult YTypeGetPropertyValueN(HYType hType, HYObject hObject, HYString hName,
                                     HYValue *phValue) {
  return WithValueType([&](HYType hValueType) {
    return YTypeGetPropertyValueNN(hType, hObject, hName, hValueType, 0, phValue,
                                   sizeof(HYValue), 1, nullptr);
  });
}

Y_API YResult YTypeGetPropertyValuePA(HYType hType, HYObject hObject, const char *szName,
                                      YTypeOfProc pValueTypeOf, uint32_t attributes,
                                      void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t *pHasValue) {
  return GetByText(hType, hObject, szName, pValueTypeOf, attributes, pValue, valuesSize,
                   valuesLength, pHasValue);
}

Y_API YResult YTypeGetPropertyValuePW(HYType hType, HYObject hObject, const YWChar *szName,
                                      YTypeOfProc pValueTypeOf, uint32_t attributes,
                                      void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t *pHasValue) {
  return GetByText(hType, hObject, szName, pValueTypeOf, attributes, pValue, valuesSize,
                   valuesLength, pHasValue);
}

Y_API YResult YTypeSetPropertyValueNN(HYType hType, HYObject hObject, HYString hName,
                                      HYType hValueType, uint32_t attributes, const void *pValue,
                                      uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t hasValue) {
  const YResult r = TypePropertyCall<&YObjectType::pSetProperty>(
      hType, hObject, hName, hValueType, attributes, pValue, valuesSize, valuesLength, hasValue);
  return r < 0 ? r : kOk;
}

Y_API YResult YTypeSetPropertyValueN(HYType hType, HYObject hObject, HYString hName,
                                     HYValue hValue) {
  return WithValueType([&](HYType hValueType) {
    return YTypeSetPropertyValueNN(hType, hObject, hName, hValueType, 0, &hValue,
                                   sizeof(HYValue), 1, 1);
  });
}

Y_API YResult YTypeSetPropertyValuePA(HYType hType, HYObject hObject, const char *szName,
                                      YTypeOfProc pValueTypeOf, uint32_t attributes,
                                      const void *pValue, uint64_t valuesSize,
                                      int32_t valuesLength, uint32_t hasValue) {
  return SetByText(hType, hObject, szName, pValueTypeOf, attributes, pValue, valuesSize,
                   valuesLength, hasValue);
}

Y_API YResult YTypeSetPropertyValuePW(HYType hType, HYObject hObject, const YWChar *szName,
                                      YTypeOfProc pValueTypeOf, uint32_t attributes,
                                      const void *pValue, uint64_t valuesSize,
                                      int32_t valuesLength, uint32_t hasValue) {
  return SetByText(hType, hObject, szName, pValueTypeOf, attributes, pValue, valuesSize,
                   valuesLength, hasValue);
}

Y_API YResult YTypeReset(HYType hType, HYObject hObject) {
  if (YResult r = CheckTypeCall(hType, hObject, false); r < 0) return r;
  const YResult r = AsObjectType(hType)->pReset(hType, hObject);
  return r < 0 ? r : kOk;
}

Y_API YResult YTypeResetPropertyValueN(HYType hType, HYObject hObject, HYString hName) {
  if (YResult r = CheckTypeCall(hType, hObject, false); r < 0) return r;
  const YResult r = AsObjectType(hType)->pResetProperty(hType, hObject, hName);
  return r < 0 ? r : kOk;
}

Y_API YResult YTypeResetPropertyValueA(HYType hType, HYObject hObject, const char *szName) {
  return ResetByText(hType, hObject, szName);
}

Y_API YResult YTypeResetPropertyValueW(HYType hType, HYObject hObject, const YWChar *szName) {
  return ResetByText(hType, hObject, szName);
}

Y_API YResult YObjectGetPropertyN(HYObject hObject, HYString hName, HYValue *phValue) {
  Y_CHECK_NULL(hObject);
  return YTypeGetPropertyValueN(TypeOfObject(hObject), hObject, hName, phValue);
}

Y_API YResult YObjectGetPropertyNN(HYObject hObject, HYString hName, HYType hValueType,
                                   uint32_t attributes, void *pValue, uint64_t valueSize,
                                   int32_t valuesLength, uint32_t *pHasValue) {
  Y_CHECK_NULL(hObject);
  return YTypeGetPropertyValueNN(TypeOfObject(hObject), hObject, hName, hValueType, attributes,
                                 pValue, valueSize, valuesLength, pHasValue);
}

Y_API YResult YObjectGetPropertyPA(HYObject hObject, const char *szName,
                                   YTypeOfProc pValueTypeOf, uint32_t attributes, void *pValue,
                                   uint64_t valueSize, int32_t valuesLength, uint32_t *pHasValue) {
  return ObjectGetByText(hObject, szName, pValueTypeOf, attributes, pValue, valueSize,
                         valuesLength, pHasValue);
}

Y_API YResult YObjectGetPropertyPW(HYObject hObject, const YWChar *szName,
                                   YTypeOfProc pValueTypeOf, uint32_t attributes, void *pValue,
                                   uint64_t valueSize, int32_t valuesLength, uint32_t *pHasValue) {
  return ObjectGetByText(hObject, szName, pValueTypeOf, attributes, pValue, valueSize,
                         valuesLength, pHasValue);
}

Y_API YResult YObjectSetPropertyN(HYObject hObject, HYString hName, HYValue hValue) {
  Y_CHECK_NULL(hObject);
  return YTypeSetPropertyValueN(TypeOfObject(hObject), hObject, hName, hValue);
}

Y_API YResult YObjectSetPropertyNN(HYObject hObject, HYString hName, HYType hValueType,
                                   uint32_t attributes, const void *pValue, uint64_t valuesSize,
                                   int32_t valuesLength, uint32_t hasValue) {
  Y_CHECK_NULL(hObject);
  return YTypeSetPropertyValueNN(TypeOfObject(hObject), hObject, hName, hValueType, attributes,
                                 pValue, valuesSize, valuesLength, hasValue);
}

Y_API YResult YObjectSetPropertyPA(HYObject hObject, const char *szName,
                                   YTypeOfProc pValueTypeOf, uint32_t attributes,
                                   const void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                   uint32_t hasValue) {
  return ObjectSetByText(hObject, szName, pValueTypeOf, attributes, pValue, valuesSize,
                         valuesLength, hasValue);
}

Y_API YResult YObjectSetPropertyPW(HYObject hObject, const YWChar *szName,
                                   YTypeOfProc pValueTypeOf, uint32_t attributes,
                                   const void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                   uint32_t hasValue) {
  return ObjectSetByText(hObject, szName, pValueTypeOf, attributes, pValue, valuesSize,
                         valuesLength, hasValue);
}

Y_API YResult YObjectResetPropertyN(HYObject hObject, HYString hName) {
  Y_CHECK_NULL(hObject);
  return YTypeResetPropertyValueN(TypeOfObject(hObject), hObject, hName);
}

Y_API YResult YObjectResetPropertyA(HYObject hObject, const char *szName) {
  return ObjectResetByText(hObject, szName);
}

Y_API YResult YObjectResetPropertyW(HYObject hObject, const YWChar *szName) {
  return ObjectResetByText(hObject, szName);
}

Y_API YResult YObjectReset(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  return YTypeReset(TypeOfObject(hObject), hObject);
}
