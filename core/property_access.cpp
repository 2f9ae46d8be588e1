// What the property workers share: where a property's variables lie, its
// type, the notification after a storage change, the release of a block of
// values and the argument forms of property procedures.
#include "core/property_access.h"

#include <atomic>

#include "core/check.h"
#include "core/object_internal.h"
#include "core/property_calls.h"
#include "core/type_lookup.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/type_value.h"

namespace ycore {

namespace {

// The type code of the last type of the base chain; an object type's root
// is YObject.
YTypeCode RootCodeOf(const YType *pType) {
  for (;;) {
    if (pType->hBaseType != nullptr) {
      pType = AsType(pType->hBaseType);
    } else if (pType->pBaseTypeOf == YObjectTypeOf && pType != &gObjectRecord.type) {
      return YTCObject;
    } else {
      return pType->typeCode;
    }
  }
}

inline bool IsObjectOwner(const YType *pType) {
  return (pType->kind & Y_TYPE_KIND_OBJECT) != 0;
}

template <typename T>
inline T *At(uint8_t *fieldBase, uint64_t offset, bool zeroIsNone) {
  if (fieldBase == nullptr || (zeroIsNone && offset == 0)) return nullptr;
  return reinterpret_cast<T *>(fieldBase + offset);
}

}  // namespace

ArgForm ArgFormByRootCode(const YType *pType) {
  switch (RootCodeOf(pType)) {
    case YTCByte:
    case YTCSByte:
    case YTCAChar:
      return ArgForm::kByte;
    case YTCUInt16:
    case YTCInt16:
    case YTCWChar:
      return ArgForm::kWord16;
    case YTCUInt32:
    case YTCInt32:
    case YTCBoolean:
    case YTCResult:
      return ArgForm::kWord32;
    case YTCUInt64:
    case YTCInt64:
    case YTCSizeType:
    case YTCSSizeType:
    case YTCPointer:
      return ArgForm::kWord64;
    case YTCSingle:
      return ArgForm::kSingle;
    case YTCDouble:
      return ArgForm::kDouble;
    default:
      if ((pType->kind & Y_TYPE_KIND_STRUCT) != 0) return ArgForm::kAddress;
      if ((pType->kind & (Y_TYPE_KIND_PRIMITIVE | Y_TYPE_KIND_HANDLE)) != 0)
        return ArgForm::kHandle;
      return ArgForm::kMissing;
  }
}

uint8_t *PropertyFieldBase(const YType *pType, void *pData) {
  if ((pType->kind & (Y_TYPE_KIND_PRIMITIVE | Y_TYPE_KIND_HANDLE)) == 0)
    return static_cast<uint8_t *>(pData);
  void *pointer = LoadArg<void *>(pData);
  if (pointer == nullptr || !IsObjectOwner(pType)) return static_cast<uint8_t *>(pointer);
  // The object's own type knows where its fields count from.
  const YObjectType *pOwn = AsObjectType(AsObject(pointer)->hType);
  return static_cast<uint8_t *>(pointer) - (pOwn != nullptr ? pOwn->fieldBaseOffset : 0);
}

PropertyStorage PropertyStorageOf(const YType *pType, const YPropertyRecord *pProperty,
                                  uint8_t *fieldBase) {
  PropertyStorage s;
  if ((pProperty->attributes & YAStatic) != 0) {
    s.pValue = pProperty->pStaticValue;
    s.pLength = pProperty->pStaticLength;
    s.pHasValue = pProperty->pStaticHasValue;
    return s;
  }
  const bool zeroIsNone = IsObjectOwner(pType);
  s.pValue = At<void>(fieldBase, pProperty->valueOffset, zeroIsNone);
  s.pLength = At<int32_t>(fieldBase, pProperty->lengthOffset, zeroIsNone);
  s.pHasValue = At<uint32_t>(fieldBase, pProperty->hasValueOffset, zeroIsNone);
  return s;
}

PropertyType::PropertyType(const YPropertyRecord *pProperty) {
  if (pProperty->pValueTypeOf == nullptr) {
    result_ = FailArg(kArgumentNull, "hType");
    return;
  }
  if (YResult r = pProperty->pValueTypeOf(&hType_); r < 0) {
    hType_ = nullptr;
    result_ = r;
  } else if (hType_ == nullptr) {
    result_ = FailArg(kArgumentNull, "hType");
  } else if (!TypeIsAvailable(Record())) {
    result_ = FailTypeNotAvailable();
  }
}

PropertyType::~PropertyType() {
  if (hType_ != nullptr) YObjectUnref(hType_);
}

uint64_t PropertyType::ValueSize() const { return ValueSizeOf(Record()); }

YResult PropertyType::Release() {
  HYType h = hType_;
  hType_ = nullptr;
  return h != nullptr ? YObjectUnref(h) : kOk;
}

YResult RaisePropertyChangedAfterWrite(const YType *pType, const YPropertyRecord *pProperty,
                                       void *pData) {
  if (!IsObjectOwner(pType) || pData == nullptr) return kOk;
  HYObject hObject = LoadArg<HYObject>(pData);
  if (hObject == nullptr) return kOk;
  if ((pProperty->attributes & YAPublic) == 0 && !ReturnNonPublicMembers()) return kOk;
  YPropertyRecord *pRecord = const_cast<YPropertyRecord *>(pProperty);
  if (YResult r = YTypeCompletePropertyRecord(pRecord); r < 0) return r;
  const HYString hName =
      std::atomic_ref<HYString>(pRecord->hDisplayName).load(std::memory_order_acquire);
  const YResult r = YObjectOnPropertyChangedN(hObject, hName);
  return r < 0 ? r : kOk;
}

YResult ReleaseValueBlock(const YType *pType, void *pBlock, int32_t count) {
  if (count < 0) return Fail(kArgumentOutOfRange, "valuesLength is less than zero", "valuesLength");
  uint64_t total = 0;
  if (__builtin_mul_overflow(ValueSizeOf(pType), static_cast<uint64_t>(count), &total))
    return Fail(kOverflow);
  return YTypeFreeValues(const_cast<YType *>(pType), pBlock, total, count);
}

}  // namespace ycore
