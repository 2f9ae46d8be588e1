// The property entry points of types and objects, YObject's property
// operations, and the floor's property slots, filled before the attach.
#include <optional>
#include <type_traits>
#include <variant>

#include "core/check.h"
#include "core/member_find.h"
#include "core/property_access.h"
#include "core/property_slots.h"
#include "core/startup_slots.h"
#include "core/text_arg.h"
#include "core/type_registry.h"
#include "text/string_floor.h"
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
  return CheckInstanceOf(hType, hObject, "The specified hObject is not an instance of hType");
}

// call(hValueType) with the YValue type, released afterwards.
template <typename Call>
YResult WithValueType(Call call) {
  HYType hValueType = nullptr;
  if (YResult r = YValueTypeOf(&hValueType); r < 0) return r;
  YResult result = call(hValueType);
  if (YResult r = ReleaseTypeReference(hValueType); r < 0) result = r;
  return result;
}

// The name of a by-text call. A short 16-bit or ASCII text is also read in
// place (its units and hash) for the lookup without a wrapper; the wrapper
// is made only when the general path needs the name as a string (wrapping a
// NUL-terminated text never fails).
template <typename Char>
class CallName {
 public:
  static constexpr int32_t kInPlaceLimit = 64;

  explicit CallName(const Char *szName) : sz_(szName) {
    if (szName == nullptr) return;
    int32_t n = 0;
    for (; szName[n] != 0; ++n) {
      if (n == kInPlaceLimit) return;
      if constexpr (sizeof(Char) == 1) {
        if (static_cast<unsigned char>(szName[n]) >= 0x80) return;
        units_[n] = static_cast<char16_t>(szName[n]);
      }
    }
    if constexpr (sizeof(Char) == 1) {
      text_ = units_;
    } else {
      text_ = szName;
    }
    length_ = n;
    hash_ = HashUnits(text_, static_cast<size_t>(n));
  }
  CallName(const CallName &) = delete;
  CallName &operator=(const CallName &) = delete;

  // The record named, found in place on the common path; false: the
  // general lookup decides.
  bool FindReady(HYType hType, YPropertyRecord **ppProperty) const {
    return text_ != nullptr && FindReadyPropertyRecord(AsType(hType), text_, length_, hash_,
                                                       ppProperty);
  }
  HYString Handle() {
    if (!arg_) arg_.emplace(sz_);
    return arg_->Get();
  }

 private:
  const Char *sz_;
  const char16_t *text_ = nullptr;
  int32_t length_ = 0;
  uint32_t hash_ = 0;
  std::optional<TextArg> arg_;
  [[no_unique_address]] std::conditional_t<sizeof(Char) == 1, char16_t[kInPlaceLimit],
                                           std::monostate> units_;
};

// call(name, hValueType) with the value type from pValueTypeOf (required
// for reads; a null one is a null type for writes), released afterwards.
template <typename Char, typename Call>
YResult WithNameAndType(const Char *szName, YTypeOfProc pValueTypeOf, bool typeRequired,
                        Call call) {
  CallName<Char> name(szName);
  if (pValueTypeOf == nullptr) {
    if (typeRequired) return FailArg(kArgumentNull, "pValueTypeOf");
    return call(name, static_cast<HYType>(nullptr));
  }
  HYType hValueType = nullptr;
  if (YResult r = pValueTypeOf(&hValueType); r < 0) return r;
  YResult result = call(name, hValueType);
  if (YResult r = ReleaseTypeReference(hValueType); r < 0) result = r;
  return result;
}

// The record for a by-text read or write when YObject's own operation
// would look it up: the same checks first (the general path makes them
// again, to no other effect), then the lookup in place.
template <auto Operation, auto OwnOperation, typename Char>
bool FindReadyForCall(HYType hType, HYObject hObject, const CallName<Char> &name,
                      YResult *pCheck, YPropertyRecord **ppProperty) {
  *pCheck = CheckTypeCall(hType, hObject, true);
  return *pCheck == kOk && AsObjectType(hType)->*Operation == OwnOperation &&
         name.FindReady(hType, ppProperty);
}

template <typename Char>
YResult GetByText(HYType hType, HYObject hObject, const Char *szName, YTypeOfProc pValueTypeOf,
                  uint32_t attributes, void *pValue, uint64_t valuesSize, int32_t valuesLength,
                  uint32_t *pHasValue) {
  return WithNameAndType(szName, pValueTypeOf, true, [&](CallName<Char> &name, HYType hValueType) {
    YResult check = kOk;
    YPropertyRecord *pProperty = nullptr;
    if (FindReadyForCall<&YObjectType::pGetProperty, ObjectGetProperty>(hType, hObject, name,
                                                                         &check, &pProperty))
      return YTypeGetPropertyValueByRecord(AsType(hType), pProperty, &hObject, hValueType,
                                           attributes, pValue, valuesSize, valuesLength,
                                           pHasValue);
    if (check < 0) return check;
    return YTypeGetPropertyValueNN(hType, hObject, name.Handle(), hValueType, attributes, pValue,
                                   valuesSize, valuesLength, pHasValue);
  });
}

template <typename Char>
YResult SetByText(HYType hType, HYObject hObject, const Char *szName, YTypeOfProc pValueTypeOf,
                  uint32_t attributes, const void *pValue, uint64_t valuesSize,
                  int32_t valuesLength, uint32_t hasValue) {
  return WithNameAndType(szName, pValueTypeOf, false, [&](CallName<Char> &name, HYType hValueType) {
    YResult check = kOk;
    YPropertyRecord *pProperty = nullptr;
    if (FindReadyForCall<&YObjectType::pSetProperty, ObjectSetProperty>(hType, hObject, name,
                                                                         &check, &pProperty)) {
      if (YResult r = BeforeWrite(hType, hObject, pProperty); r < 0) return r;
      const YResult r = YTypeSetPropertyValueByRecord(AsType(hType), pProperty, &hObject,
                                                      hValueType, attributes, pValue,
                                                      valuesSize, valuesLength, hasValue);
      return r < 0 ? r : kOk;
    }
    if (check < 0) return check;
    return YTypeSetPropertyValueNN(hType, hObject, name.Handle(), hValueType, attributes, pValue,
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
