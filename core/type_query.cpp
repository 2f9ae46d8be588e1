// Questions about a type record: the getters, the Is... family and the
// relations between types and to objects.
#include "ycore/type_query.h"

#include "core/check.h"
#include "core/object_internal.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {
namespace {

// The common checks of a query: the type, its availability, the out-parameter.
template <typename Out>
[[gnu::always_inline]] inline YResult CheckQuery(HYType hType, Out *pValue, const char *param) {
  if (hType == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "hType");
  if (!TypeIsAvailable(AsType(hType))) [[unlikely]]
    return FailTypeNotAvailable();
  if (pValue == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, param);
  return kOk;
}

inline YType *BaseOf(const YType *pType) { return LinkedBaseOf(pType); }

inline YType *RootOf(YType *pType) {
  while (YType *pBase = BaseOf(pType)) pType = pBase;
  return pType;
}

inline const YObjectType &Object(const YType &t) {
  return reinterpret_cast<const YObjectType &>(t);
}
inline bool IsObjectType(const YType &t) { return IsObjectKind(t.kind); }

// The Is... family: name and test, one row each.
#define Y_TYPE_FLAG_QUERIES(X)                                                               \
  X(IsBasic, (t.kind & Y_TYPE_KIND_BASIC) != 0)                                              \
  X(IsPrimitive, (t.kind & Y_TYPE_KIND_PRIMITIVE) != 0)                                      \
  X(IsEnum, (t.kind & Y_TYPE_KIND_ENUM) != 0)                                                \
  X(IsStruct, (t.kind & Y_TYPE_KIND_STRUCT) != 0)                                            \
  X(IsCallback, (t.kind & Y_TYPE_KIND_CALLBACK) != 0)                                        \
  X(IsHandle, (t.kind & Y_TYPE_KIND_HANDLE) != 0)                                            \
  X(IsObject, (t.kind & Y_TYPE_KIND_OBJECT) != 0)                                            \
  X(IsDisposable, t.pFreeValue != nullptr)                                                   \
  X(IsPublic, (t.attributes & YAPublic) != 0)                                                \
  X(IsStatic, IsObjectType(t) && (t.attributes & YAStatic) != 0)                             \
  X(IsSealed, IsObjectType(t) && (t.attributes & YASealed) != 0)                             \
  X(IsAbstract, (t.attributes & YAAbstract) != 0)                                            \
  X(IsDeprecated, (t.attributes & YADeprecated) != 0)                                        \
  X(IsEquatable, t.equatable != 0)                                                           \
  X(IsComparable, t.comparable != 0)                                                         \
  X(IsParsable, t.parsable != 0)                                                             \
  X(IsSignNeutral, (t.kind & Y_TYPE_KIND_BASIC) != 0 && (t.attributes & YASignNeutral) != 0) \
  X(IsFlagsEnum, (t.kind & Y_TYPE_KIND_ENUM) != 0 && (t.attributes & YASet) != 0)            \
  X(IsCloneable, IsObjectType(t) && Object(t).cloneable != 0)                                \
  X(IsSerializable, IsObjectType(t) && Object(t).serializable != 0)                          \
  X(IsMemorySerializable, IsObjectType(t) && Object(t).memorySerializable != 0)

// The getters of plain values: name, out type, value.
#define Y_TYPE_VALUE_QUERIES(X)                       \
  X(GetTypeCode, YTypeCode, t.typeCode)               \
  X(GetRootTypeCode, YTypeCode, RootOf(&t)->typeCode) \
  X(GetValueSize, uint64_t, ValueSizeOf(&t))          \
  X(GetAttributes, YAttributes, t.attributes)

#define Y_FLAG_TEST(Name, test)                               \
  struct Name##Test {                                         \
    using Out = uint32_t;                                     \
    static uint32_t Of(YType &t) { return (test) ? 1u : 0u; } \
  };
#define Y_VALUE_TEST(Name, OutType, value)        \
  struct Name##Test {                             \
    using Out = OutType;                          \
    static OutType Of(YType &t) { return value; } \
  };
Y_TYPE_FLAG_QUERIES(Y_FLAG_TEST)
Y_TYPE_VALUE_QUERIES(Y_VALUE_TEST)
#undef Y_FLAG_TEST
#undef Y_VALUE_TEST

template <class Test>
YResult ValueQuery(HYType hType, typename Test::Out *pValue) {
  if (YResult r = CheckQuery(hType, pValue, "pValue"); r < 0) return r;
  *pValue = Test::Of(*AsType(hType));
  return kOk;
}

// A handle that a TypeOf procedure of the record gives (null when it has none).
YResult TypeOfResult(YTypeOfProc pTypeOf, HYType *phValue) {
  if (pTypeOf == nullptr) {
    *phValue = nullptr;
    return kOk;
  }
  return pTypeOf(phValue);
}

// hType's walk for the two subclass relations: each type from pStart up must
// be available; *pFound tells whether hTarget was met.
YResult WalkBases(YType *pStart, const YType *pTarget, uint32_t *pValue) {
  for (YType *p = pStart; p != nullptr; p = BaseOf(p)) {
    if (!TypeIsAvailable(p)) return FailTypeNotAvailable();
    if (p == pTarget) {
      *pValue = 1;
      return kOk;
    }
  }
  *pValue = 0;
  return kOk;
}

YResult CheckRelation(HYType hType, HYType hOtherType, uint32_t *pValue) {
  if (hType == nullptr) return FailArg(kArgumentNull, "hType");
  if (hOtherType == nullptr) return FailArg(kArgumentNull, "hOtherType");
  if (!TypeIsAvailable(AsType(hType)) || !TypeIsAvailable(AsType(hOtherType)))
    return FailTypeNotAvailable();
  Y_CHECK_NULL(pValue);
  return kOk;
}

// Whether a level of an object's chain is a type record, with the same walk.
bool IsTypeRecord(const YType *pLevel, const YType *pTypeRecord);

// The walk from an object's type up to hTarget. pTypeRecord is the YType
// record (null while it is not registered: nothing is tested then).
bool ReachesType(const void *pObject, const YType *pLevel, const YType *pTarget,
                 const YType *pTypeRecord) {
  while (pLevel != nullptr) {
    if (pLevel == pTarget) return true;
    if (static_cast<const void *>(pLevel) == pObject) return false;
    if (pTypeRecord != nullptr && pLevel != &gObjectRecord.type && pLevel != pTypeRecord &&
        !IsTypeRecord(pLevel, pTypeRecord))
      return false;
    if (pLevel->hBaseType != nullptr) {
      pLevel = AsType(pLevel->hBaseType);
    } else if (pLevel->pBaseTypeOf == YObjectTypeOf && pLevel != &gObjectRecord.type) {
      pLevel = &gObjectRecord.type;
    } else {
      return false;
    }
  }
  return false;
}

// A level is a type record when its own type reaches YType.
bool IsTypeRecord(const YType *pLevel, const YType *pTypeRecord) {
  const HYType hLevelType = pLevel->header.hType;
  if (hLevelType == nullptr) return false;
  // Type records are instances of YType itself (sealed): no deeper walk.
  return AsType(hLevelType) == pTypeRecord;
}

YResult InstanceOf(HYType hType, HYObject hObject, uint32_t *pValue) {
  const YType *pTypeRecord = reinterpret_cast<const YType *>(TypeRecord());
  if (hObject == nullptr) {
    *pValue = pTypeRecord == nullptr ? 1u : 0u;
    return kOk;
  }
  const HYType hObjectType = AsObject(hObject)->hType;
  const YType *pStart = hObjectType != nullptr ? AsType(hObjectType) : nullptr;
  *pValue = ReachesType(hObject, pStart, AsType(hType), pTypeRecord) ? 1u : 0u;
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

#define Y_FLAG_EXPORT(Name, test)                             \
  Y_API YResult YType##Name(HYType hType, uint32_t *pValue) { \
    return ValueQuery<Name##Test>(hType, pValue);             \
  }
#define Y_VALUE_EXPORT(Name, OutType, value)                 \
  Y_API YResult YType##Name(HYType hType, OutType *pValue) { \
    return ValueQuery<Name##Test>(hType, pValue);            \
  }
Y_TYPE_FLAG_QUERIES(Y_FLAG_EXPORT)
Y_TYPE_VALUE_QUERIES(Y_VALUE_EXPORT)
#undef Y_FLAG_EXPORT
#undef Y_VALUE_EXPORT

Y_API YResult YTypeGetModule(HYType hType, HYModule *phValue) {
  Y_CHECK_NULL(hType);
  YType *pType = AsType(hType);
  if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
  if (pType->hModule != nullptr) return YObjectGet(pType->hModule, phValue);
  if (pType->pModuleOf == nullptr) return YObjectGet(nullptr, phValue);
  return pType->pModuleOf(phValue);
}

Y_API YResult YTypeGetBaseType(HYType hType, HYType *phValue) {
  if (YResult r = CheckQuery(hType, phValue, "phValue"); r < 0) return r;
  return YObjectGet(BaseOf(AsType(hType)), phValue);
}

Y_API YResult YTypeGetRootType(HYType hType, HYType *phValue) {
  if (YResult r = CheckQuery(hType, phValue, "phValue"); r < 0) return r;
  return YObjectGet(RootOf(AsType(hType)), phValue);
}

Y_API YResult YTypeGetUseInsteadType(HYType hType, HYType *phValue) {
  if (YResult r = CheckQuery(hType, phValue, "phValue"); r < 0) return r;
  return TypeOfResult(AsType(hType)->pUseInsteadTypeOf, phValue);
}

Y_API YResult YTypeGetOwnerType(HYType hType, HYType *phValue) {
  if (YResult r = CheckQuery(hType, phValue, "phValue"); r < 0) return r;
  const YType *pType = AsType(hType);
  if (!IsObjectType(*pType)) {
    *phValue = nullptr;
    return kOk;
  }
  return TypeOfResult(Object(*pType).pOwnerTypeOf, phValue);
}

Y_API YResult YTypeGetEnumAlternative(HYType hType, HYType *phValue) {
  if (YResult r = CheckQuery(hType, phValue, "phValue"); r < 0) return r;
  const YType *pType = AsType(hType);
  if ((pType->kind & Y_TYPE_KIND_ENUM) == 0 || pType->size < Y_ENUM_TYPE_RECORD_SIZE) {
    *phValue = nullptr;
    return kOk;
  }
  return TypeOfResult(reinterpret_cast<const YEnumType *>(pType)->pEnumAlternativeTypeOf,
                      phValue);
}

Y_API YResult YTypeHasOwnerType(HYType hType, uint32_t *pValue) {
  if (YResult r = CheckQuery(hType, pValue, "pValue"); r < 0) return r;
  *pValue = 0;
  const YType *pType = AsType(hType);
  if (!IsObjectType(*pType)) return kOk;
  for (const YType *p = pType; p != nullptr; p = BaseOf(p)) {
    if (Object(*p).pOwnerTypeOf != nullptr) {
      *pValue = 1;
      break;
    }
  }
  return kOk;
}

Y_API YResult YTypeIsAssignableFrom(HYType hType, HYType hOtherType, uint32_t *pValue) {
  if (YResult r = CheckRelation(hType, hOtherType, pValue); r < 0) return r;
  return WalkBases(AsType(hOtherType), AsType(hType), pValue);
}

Y_API YResult YTypeIsSubclassOf(HYType hType, HYType hOtherType, uint32_t *pValue) {
  if (YResult r = CheckRelation(hType, hOtherType, pValue); r < 0) return r;
  return WalkBases(BaseOf(AsType(hType)), AsType(hOtherType), pValue);
}

Y_API YResult YTypeIsInstanceOfType(HYType hType, HYObject hObject, uint32_t *pValue) {
  Y_CHECK_NULL(hType);
  Y_CHECK_NULL(pValue);
  return InstanceOf(hType, hObject, pValue);
}

Y_API YResult YTypeIsInstanceOfTypeP(YTypeOfProc pTypeOf, HYObject hObject, uint32_t *pValue) {
  Y_CHECK_NULL(pTypeOf);
  Y_CHECK_NULL(pValue);
  if (hObject == nullptr) {
    *pValue = 0;
    return kOk;
  }
  // The two bootstrap records are answered without a call.
  if (pTypeOf == YObjectTypeOf) {
    if (YObjectType *pObject = ObjectRecordIfRegistered())
      return InstanceOf(pObject, hObject, pValue);
  } else if (pTypeOf == YTypeTypeOf) {
    if (YObjectType *pType = TypeRecord()) return InstanceOf(pType, hObject, pValue);
  }
  HYType hType = nullptr;
  if (YResult r = pTypeOf(&hType); r < 0) return r;
  if (hType == nullptr) return FailArg(kArgumentNull, "hType");
  uint32_t value = 0;
  YResult result = InstanceOf(hType, hObject, &value);
  if (YResult r = YObjectUnref(hType); r < 0) result = r;
  if (result < 0) return result;
  *pValue = value;
  return kOk;
}
