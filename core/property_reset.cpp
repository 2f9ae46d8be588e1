// Defaults of declared properties: one property's default (its reset
// procedure, else its DefaultValue constant), the level walkers of reset
// and creation, and the release of a level's variables at disposal.
#include <cstring>

#include "core/check.h"
#include "core/const_values.h"
#include "core/object_internal.h"
#include "core/property_access.h"
#include "core/property_calls.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "ycore/memory.h"
#include "ycore/string.h"
#include "ycore/type_value.h"

namespace ycore {

namespace {

// The property table of one level (a struct's fields live elsewhere).
inline const YPropertyRecord *OwnProperties(const YType *pType, int32_t *pCount) {
  *pCount = pType->propertyCount;
  return pType->arProperties;
}

// The level below: its base record, or YObject's for a level that names it
// but has no base record yet; null at the root.
YResult BaseLevel(const YType *pType, const YType **ppBase) {
  *ppBase = nullptr;
  if (HYType hBase = pType->hBaseType; hBase != nullptr) {
    if (hBase != &gObjectRecord && !TypeIsAvailable(AsType(hBase))) return FailTypeNotAvailable();
    *ppBase = AsType(hBase);
  } else if (pType->pBaseTypeOf == YObjectTypeOf && pType != &gObjectRecord.type) {
    *ppBase = reinterpret_cast<const YType *>(ObjectRecordIfRegistered());
  }
  return kOk;
}

// Frees the value of a Nullable variable and marks it empty.
YResult ClearNullable(const YType *pPropType, const PropertyStorage &s) {
  const uint64_t size = ValueSizeOf(pPropType);
  if (pPropType->pFreeValue != nullptr) {
    if (YResult r = pPropType->pFreeValue(s.pValue, size); r < 0) return r;
  }
  memset(s.pValue, 0, size);
  *s.pHasValue = 0;
  return kOk;
}

// Stores the DefaultValue constant into the storage (no reset procedure).
YResult StoreDefault(const YType *pType, const YPropertyRecord *pProperty, void *pData,
                     uint8_t *fieldBase) {
  const PropertyStorage s = PropertyStorageOf(pType, pProperty, fieldBase);
  if (s.pValue == nullptr) return kOk;
  PropertyType type(pProperty);
  if (type.Result() < 0) return type.Result();
  const YType *pPropType = type.Record();
  const uint32_t a = pProperty->attributes;
  const bool emptyDefault = pProperty->defaultValue.value == 0;
  YResult result = kOk;
  if ((a & YAArray) != 0) {
    if (s.pLength == nullptr)
      return Fail(kInvalidArgument, "The specified property is missing values length field");
    if (!emptyDefault) return kOk;
    void *pBlock = LoadArg<void *>(s.pValue);
    if (YResult r = ReleaseValueBlock(pPropType, pBlock, *s.pLength); r < 0) return r;
    pBlock = nullptr;
    memcpy(s.pValue, &pBlock, sizeof pBlock);
    *s.pLength = 0;
  } else if ((a & YANullable) != 0 && emptyDefault) {
    if (s.pHasValue == nullptr)
      return Fail(kInvalidArgument, "The specified property is missing has value field");
    if (YResult r = ClearNullable(pPropType, s); r < 0) return r;
  } else {
    if ((a & YANullable) != 0 && s.pHasValue == nullptr)
      return Fail(kInvalidArgument, "The specified property is missing has value field");
    ConstReader constant;
    if (YResult r = constant.Read(type.Get(), &pProperty->defaultValue, false); r < 0) return r;
    HYString hText = nullptr;
    const void *pNew = constant.Data();
    if (constant.IsText()) {
      if (YResult r = YStringCreateFromStrOrCharsW(constant.Text(), -1, &hText); r < 0) return r;
      pNew = &hText;
    }
    const uint64_t size = type.ValueSize();
    result = PassSingleValue(pPropType, pNew, s.pValue, size, true);
    if (result >= 0 && (a & YANullable) != 0) *s.pHasValue = 1;
    YStringFree(hText);
    if (result < 0) return result;
  }
  if (YResult r = type.Release(); r < 0) return r;
  return RaisePropertyChangedAfterWrite(pType, pProperty, pData);
}

}  // namespace

YResult YTypeApplyPropertyDefault(const YType *pType, const YPropertyRecord *pProperty,
                                  void *pData, uint8_t *fieldBase) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(pProperty);
  const uint32_t a = pProperty->attributes;
  const bool isStatic = (a & YAStatic) != 0;
  if (isStatic != (fieldBase == nullptr)) return kOk;
  if (pProperty->pReset != nullptr) {
    const YResult r = CallWithOwner(pProperty->pReset,
                                    isStatic ? ArgForm::kNone : SetOwnerForm(pType), pData);
    return r < 0 ? r : kOk;
  }
  if ((a & YADefaultValue) == 0) return kOk;
  return StoreDefault(pType, pProperty, pData, fieldBase);
}

YResult YTypeResetPropertyValueByRecord(const YType *pType, const YPropertyRecord *pProperty,
                                        void *pData) {
  Y_CHECK_NULL(pProperty);
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(pData);
  uint8_t *fieldBase = nullptr;
  if (YResult r = OwnerFieldBase(pType, pProperty, pData, &fieldBase); r < 0) return r;
  return YTypeApplyPropertyDefault(pType, pProperty, pData, fieldBase);
}

YResult YTypeResetDeclaredPropertyValues(const YType *pType, void *pData, uint8_t *fieldBase) {
  Y_CHECK_NULL(pType);
  int32_t count = 0;
  const YPropertyRecord *arProperties = OwnProperties(pType, &count);
  for (int32_t i = 0; i < count; ++i) {
    if (YResult r = YTypeApplyPropertyDefault(pType, &arProperties[i], pData, fieldBase); r < 0)
      return r;
  }
  return kOk;
}

YResult YTypeResetPropertyValuesCore(const YType *pType, void *pData) {
  Y_CHECK_NULL(pType);
  const YType *pBase = nullptr;
  if (YResult r = BaseLevel(pType, &pBase); r < 0) return r;
  if (pBase != nullptr) {
    if (YResult r = YTypeResetPropertyValuesCore(pBase, pData); r < 0) return r;
  }
  uint8_t *fieldBase = pData != nullptr ? PropertyFieldBase(pType, pData) : nullptr;
  return YTypeResetDeclaredPropertyValues(pType, pData, fieldBase);
}

YResult YTypeReleasePropertyVariables(const YType *pType, uint8_t *fieldBase) {
  Y_CHECK_NULL(pType);
  const bool staticMode = fieldBase == nullptr;
  int32_t count = 0;
  const YPropertyRecord *arProperties = OwnProperties(pType, &count);
  for (int32_t i = 0; i < count; ++i) {
    const YPropertyRecord *pProperty = &arProperties[i];
    const uint32_t a = pProperty->attributes;
    if (((a & YAStatic) != 0) != staticMode) continue;
    const PropertyStorage s = PropertyStorageOf(pType, pProperty, fieldBase);
    if (s.pValue == nullptr) continue;
    PropertyType type(pProperty);
    if (type.Result() < 0) return type.Result();
    const YType *pPropType = type.Record();
    if ((a & YAArray) == 0) {
      if ((a & YANullable) != 0 && s.pHasValue == nullptr)
        return Fail(kInvalidArgument, "The specified property is missing has value field");
      const uint64_t size = type.ValueSize();
      if (pPropType->pFreeValue != nullptr) {
        if (YResult r = pPropType->pFreeValue(s.pValue, size); r < 0) return r;
      }
      if (staticMode) {
        memset(s.pValue, 0, size);
        if (s.pHasValue != nullptr) *s.pHasValue = 0;
      }
    } else {
      if (s.pLength == nullptr)
        return Fail(kInvalidArgument, "The specified property is missing values length field");
      if (YResult r = ReleaseValueBlock(pPropType, LoadArg<void *>(s.pValue), *s.pLength); r < 0)
        return r;
      if (staticMode) {
        void *none = nullptr;
        memcpy(s.pValue, &none, sizeof none);
        *s.pLength = 0;
      }
    }
    if (YResult r = type.Release(); r < 0) return r;
  }
  return kOk;
}

}  // namespace ycore
