// Defaults of declared properties: one property's default (its reset
// procedure, else its DefaultValue constant), the level walkers of reset
// and creation, and the release of a level's variables at disposal.
#include <cstddef>
#include <cstring>

#include "core/check.h"
#include "core/const_values.h"
#include "core/level_facts.h"
#include "core/object_internal.h"
#include "core/property_access.h"
#include "core/property_calls.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "core/value_text.h"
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

// What creation and disposal learn of one level's own table for its
// instances, once per record (in the shared table of core/level_facts.h):
// whether its defaults are word stores (a plan), and whether any variable
// has a value that needs releasing (an Array, a value of a type with a free
// operation, a type that is not the core's own and so may be dropped). A
// full table learns nothing: every level then walks its rows.
constexpr uint32_t kDefaultsKnown = 1;
constexpr uint32_t kReleaseKnown = 4;
constexpr uint32_t kNoRelease = 8;
// Every instance default is a word constant stored as it is (see
// DefaultsPlan); the plan then holds each row's width.
constexpr uint32_t kPlainDefaults = LevelFacts::kWithPlan;

// Whether the row has a default to apply in the mode (static rows without
// an object, instance rows with one).
inline bool HasDefault(const YPropertyRecord &row, bool staticMode) {
  return ((row.attributes & YAStatic) != 0) == staticMode &&
         (row.pReset != nullptr || (row.attributes & YADefaultValue) != 0);
}

// The instance defaults of a level as word stores: per row (up to 16) four
// bits, the log2 of its width plus one, 0 for a row with nothing to store.
// A row fits when its default is the DefaultValue constant (no reset
// procedure) of a plain variable whose type is one of the core's own root
// types with an integer code, copied byte by byte (no set operation): the
// store is then the word's low bytes, as StoreDefault would write them.
constexpr int32_t kPlanRows = 16;

bool PlanRow(const YType *pType, const YPropertyRecord &row, uint8_t *fieldBase,
             uint64_t *pCode) {
  *pCode = 0;
  if (!HasDefault(row, false)) return true;
  if (row.pReset != nullptr || (row.attributes & (YAArray | YANullable)) != 0) return false;
  if (PropertyStorageOf(pType, &row, fieldBase).pValue == nullptr) return true;
  PropertyType type(&row);
  if (type.Result() < 0) return false;
  const YType *p = type.Record();
  if (p->hModule != nullptr || p->hBaseType != nullptr || p->pBaseTypeOf != nullptr ||
      p->pSetValue != nullptr)
    return false;
  const uint32_t width = ConstWordWidth(p->typeCode);
  if (width == 0 || ValueSizeOf(p) != width) return false;
  *pCode = static_cast<uint64_t>(__builtin_ctz(width) + 1);
  return true;
}

bool DefaultsPlan(const YType *pType, uint8_t *fieldBase, uint64_t *pPlan) {
  int32_t count = 0;
  const YPropertyRecord *arProperties = OwnProperties(pType, &count);
  if (count > kPlanRows) return false;
  *pPlan = 0;
  for (int32_t i = 0; i < count; ++i) {
    uint64_t code = 0;
    if (!PlanRow(pType, arProperties[i], fieldBase, &code)) return false;
    *pPlan |= code << (4 * i);
  }
  return true;
}

// The planned stores, each followed by its PropertyChanged as StoreDefault
// raises it.
YResult ApplyPlannedDefaults(const YType *pType, uint64_t plan, void *pData,
                             uint8_t *fieldBase) {
  const YPropertyRecord *arProperties = pType->arProperties;
  for (int32_t i = 0; plan != 0; ++i, plan >>= 4) {
    const uint64_t code = plan & 0xf;
    if (code == 0) continue;
    const YPropertyRecord *pProperty = &arProperties[i];
    PutConstWord(&pProperty->defaultValue, fieldBase + pProperty->valueOffset,
                 1u << (code - 1));
    if (YResult r = RaisePropertyChangedAfterWrite(pType, pProperty, pData); r < 0) return r;
  }
  return kOk;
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
  // Most levels have no default of the mode at all: a look at the rows.
  if (arProperties != nullptr || count == 0) {
    bool any = false;
    for (int32_t i = 0; i < count && !any; ++i)
      any = HasDefault(arProperties[i], fieldBase == nullptr);
    if (!any) return kOk;
  }
  uint64_t plan = 0;
  const uint32_t facts = fieldBase != nullptr ? gLevelFacts.Get(pType, &plan) : 0;
  if ((facts & kPlainDefaults) != 0) return ApplyPlannedDefaults(pType, plan, pData, fieldBase);
  for (int32_t i = 0; i < count; ++i) {
    if (YResult r = YTypeApplyPropertyDefault(pType, &arProperties[i], pData, fieldBase); r < 0)
      return r;
  }
  if (fieldBase != nullptr && (facts & kDefaultsKnown) == 0) {
    const bool planned = DefaultsPlan(pType, fieldBase, &plan);
    gLevelFacts.Learn(pType, kDefaultsKnown | (planned ? kPlainDefaults : 0), plan);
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
  // Most levels declare no variable of the mode: a look at the rows.
  if (arProperties != nullptr || count == 0) {
    bool any = false;
    for (int32_t i = 0; i < count && !any; ++i) {
      const YPropertyRecord *pProperty = &arProperties[i];
      any = ((pProperty->attributes & YAStatic) != 0) == staticMode &&
            PropertyStorageOf(pType, pProperty, fieldBase).pValue != nullptr;
    }
    if (!any) return kOk;
  }
  const uint32_t facts = staticMode ? 0 : gLevelFacts.Get(pType);
  if ((facts & kNoRelease) != 0) return kOk;
  bool work = false;
  for (int32_t i = 0; i < count; ++i) {
    const YPropertyRecord *pProperty = &arProperties[i];
    const uint32_t a = pProperty->attributes;
    if (((a & YAStatic) != 0) != staticMode) continue;
    const PropertyStorage s = PropertyStorageOf(pType, pProperty, fieldBase);
    if (s.pValue == nullptr) continue;
    PropertyType type(pProperty);
    if (type.Result() < 0) return type.Result();
    const YType *pPropType = type.Record();
    // Only the core's own types stay as they are for as long as a level can be.
    work = work || (a & YAArray) != 0 || pPropType->pFreeValue != nullptr ||
           pPropType->hModule != nullptr;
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
  if (!staticMode && (facts & kReleaseKnown) == 0)
    gLevelFacts.Learn(pType, kReleaseKnown | (work ? 0 : kNoRelease));
  return kOk;
}

}  // namespace ycore
