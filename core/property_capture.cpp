// Capture and copy of stored property values, level by level from the root
// type: capture writes into a bag what departs from its declared default,
// copy makes one object's stored values equal to another's. Neither calls
// get or set procedures; Static properties are left out.
#include <cstring>

#include "core/check.h"
#include "core/const_values.h"
#include "core/member_services.h"
#include "core/property_access.h"
#include "core/type_registry.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/property_values.h"
#include "ycore/type_value.h"
#include "ycore/value.h"

namespace ycore {
namespace {

// The base first, then the level itself.
template <typename Level>
YResult BaseFirst(const YType *pType, Level level) {
  if (HYType hBase = pType->hBaseType; hBase != nullptr) {
    if (!TypeIsAvailable(AsType(hBase))) return FailTypeNotAvailable();
    if (YResult r = level(AsType(hBase), level); r < 0) return r;
  }
  return kOk;
}

// The level's own property table (none for a malformed one).
int32_t OwnPropertyCount(const YType *pType) {
  return pType->arProperties != nullptr && pType->propertyCount > 0 ? pType->propertyCount : 0;
}

// Whether a stored plain value equals the property's default constant.
YResult EqualsDefault(const PropertyType &type, const YPropertyRecord *pProperty,
                      const void *pValue, bool *pEqual) {
  ConstReader constant;
  if (YResult r = constant.Read(type.Get(), &pProperty->defaultValue, true); r < 0) return r;
  uint32_t equal = 0;
  const uint64_t size = type.ValueSize();
  if (YResult r = YTypeAreValuesEqual(type.Get(), constant.Data(), size, pValue, size, &equal);
      r < 0)
    return r;
  *pEqual = equal != 0;
  return kOk;
}

// One property of a level into the bag when its stored value departs from
// its default.
YResult CaptureProperty(const YType *pType, YPropertyRecord *pProperty, uint8_t *fieldBase,
                        HYPropertyBag hProperties) {
  const uint32_t a = pProperty->attributes;
  if ((a & YAStatic) != 0 || (a & YADefaultValue) == 0) return kOk;
  const PropertyStorage storage = PropertyStorageOf(pType, pProperty, fieldBase);
  if (storage.pValue == nullptr) return kOk;
  PropertyType type(pProperty);
  if (type.Result() < 0) return type.Result();
  const uint64_t size = type.ValueSize();
  const bool noValueDefault = pProperty->defaultValue.value == 0;
  const void *pValues = storage.pValue;
  int32_t count = 1;
  int32_t hasValue = 1;
  if ((a & YAArray) != 0) {
    // Only the empty default is compared.
    if (storage.pLength == nullptr || !noValueDefault) return kOk;
    count = *storage.pLength;
    if (count == 0) return kOk;
    pValues = *static_cast<void *const *>(storage.pValue);
  } else if ((a & YANullable) != 0) {
    if (storage.pHasValue == nullptr) return kOk;
    hasValue = *storage.pHasValue != 0 ? 1 : 0;
    if (noValueDefault) {
      if (hasValue == 0) return kOk;
    } else if (hasValue != 0) {
      bool equal = false;
      if (YResult r = EqualsDefault(type, pProperty, storage.pValue, &equal); r < 0) return r;
      if (equal) return kOk;
    }
  } else {
    bool equal = false;
    if (YResult r = EqualsDefault(type, pProperty, storage.pValue, &equal); r < 0) return r;
    if (equal) return kOk;
  }
  uint64_t bytes = 0;
  if (__builtin_mul_overflow(static_cast<uint64_t>(count), size, &bytes)) return Fail(kOverflow);
  HYValue hValue = nullptr;
  if (YResult r = YValueCreateRaw(type.Get(), a, const_cast<void *>(pValues), bytes, count,
                                  hasValue, &hValue);
      r < 0)
    return r;
  YResult r = YTypeCompletePropertyRecord(pProperty);
  if (r >= 0) r = gPropertyBagSet(hProperties, pProperty->hDisplayName, hValue);
  if (hValue != nullptr) YObjectUnref(hValue);
  return r < 0 ? r : kOk;
}

YResult CaptureLevel(const YType *pType, void *pData, HYPropertyBag hProperties) {
  auto level = [&](const YType *pLevel, auto &self) -> YResult {
    if (YResult r = BaseFirst(pLevel, self); r < 0) return r;
    uint8_t *fieldBase = PropertyFieldBase(pLevel, pData);
    if (fieldBase == nullptr) return FailArg(kArgumentNull, "pData");
    for (int32_t i = 0; i < OwnPropertyCount(pLevel); ++i) {
      if (YResult r = CaptureProperty(pLevel, &pLevel->arProperties[i], fieldBase, hProperties);
          r < 0)
        return r;
    }
    return kOk;
  };
  return level(pType, level);
}

// Assigns count values of the property's type from src to dst.
YResult AssignValues(const PropertyType &type, const void *pSrc, void *pDst, int32_t count) {
  const uint64_t size = type.ValueSize();
  for (int32_t i = 0; i < count; ++i) {
    if (YResult r = YTypeSetValue(type.Get(), static_cast<const uint8_t *>(pSrc) + i * size, size,
                                  static_cast<uint8_t *>(pDst) + i * size, size);
        r < 0)
      return r;
  }
  return kOk;
}

// An Array property: in place for equal lengths, else into a new block of
// the source's length that replaces the destination's.
YResult CopyArray(const PropertyType &type, const PropertyStorage &dst,
                  const PropertyStorage &src) {
  void *pSrcBlock = *static_cast<void **>(src.pValue);
  void **ppDstBlock = static_cast<void **>(dst.pValue);
  const int32_t srcLength = *src.pLength, dstLength = *dst.pLength;
  if (pSrcBlock == nullptr && srcLength != 0) return FailArg(kArgumentNull, "pValue");
  if (srcLength < 0)
    return Fail(kArgumentOutOfRange, "valuesLength is less than zero", "valuesLength");
  if (srcLength == dstLength) return AssignValues(type, pSrcBlock, *ppDstBlock, srcLength);
  uint64_t bytes = 0;
  if (__builtin_mul_overflow(static_cast<uint64_t>(srcLength), type.ValueSize(), &bytes))
    return Fail(kOverflow);
  void *pBlock = nullptr;
  if (bytes != 0) {
    if (YResult r = YCAlloc(bytes, &pBlock); r < 0) return r;
  }
  void *pOldBlock = *ppDstBlock;
  *ppDstBlock = pBlock;
  *dst.pLength = srcLength;
  // The old block is no longer the destination's: it goes even when its
  // values fail.
  const YResult released = DisposeValueBlock(type.Record(), pOldBlock, dstLength);
  YFree(pOldBlock);
  if (released < 0) return released;
  return AssignValues(type, pSrcBlock, pBlock, srcLength);
}

// One property of a level; *pChanged tells whether the destination was
// assigned or cleared.
YResult CopyProperty(const YType *pType, YPropertyRecord *pProperty, uint8_t *dstBase,
                     uint8_t *srcBase, bool *pChanged) {
  *pChanged = false;
  const uint32_t a = pProperty->attributes;
  if ((a & YAStatic) != 0) return kOk;
  const PropertyStorage dst = PropertyStorageOf(pType, pProperty, dstBase);
  const PropertyStorage src = PropertyStorageOf(pType, pProperty, srcBase);
  if (dst.pValue == nullptr || src.pValue == nullptr) return kOk;
  PropertyType type(pProperty);
  if (type.Result() < 0) return type.Result();
  if ((a & YAArray) != 0) {
    if (dst.pLength == nullptr || src.pLength == nullptr) return kOk;
    if (YResult r = CopyArray(type, dst, src); r < 0) return r;
  } else if ((a & YANullable) != 0) {
    if (dst.pHasValue == nullptr || src.pHasValue == nullptr) return kOk;
    if (*src.pHasValue != 0) {
      if (YResult r = AssignValues(type, src.pValue, dst.pValue, 1); r < 0) return r;
      *dst.pHasValue = 1;
    } else if (*dst.pHasValue != 0) {
      // Clearing changes the property as any assignment does.
      if (YResult r = YTypeDisposeValue(type.Get(), dst.pValue, type.ValueSize()); r < 0) return r;
      memset(dst.pValue, 0, type.ValueSize());
      *dst.pHasValue = 0;
    } else {
      return kOk;
    }
  } else {
    if (YResult r = AssignValues(type, src.pValue, dst.pValue, 1); r < 0) return r;
  }
  *pChanged = true;
  return kOk;
}

YResult CopyLevels(const YType *pType, void *pDstData, void *pSrcData) {
  auto level = [&](const YType *pLevel, auto &self) -> YResult {
    if (YResult r = BaseFirst(pLevel, self); r < 0) return r;
    uint8_t *dstBase = PropertyFieldBase(pLevel, pDstData);
    if (dstBase == nullptr) return FailArg(kArgumentNull, "pDstData");
    uint8_t *srcBase = PropertyFieldBase(pLevel, pSrcData);
    if (srcBase == nullptr) return FailArg(kArgumentNull, "pSrcData");
    for (int32_t i = 0; i < OwnPropertyCount(pLevel); ++i) {
      YPropertyRecord *pProperty = &pLevel->arProperties[i];
      bool changed = false;
      if (YResult r = CopyProperty(pLevel, pProperty, dstBase, srcBase, &changed); r < 0) return r;
      if (!changed) continue;
      if (YResult r = RaisePropertyChangedAfterWrite(pLevel, pProperty, pDstData); r < 0) return r;
    }
    return kOk;
  };
  return level(pType, level);
}

}  // namespace

YResult YTypeCapturePropertyValuesCore(const YType *pType, void *pData, HYPropertyBag hProperties) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(hProperties);
  return CaptureLevel(pType, pData, hProperties);
}

YResult YTypeCopyPropertyValuesCore(const YType *pType, void *pDstData, void *pSrcData) {
  Y_CHECK_NULL(pType);
  return CopyLevels(pType, pDstData, pSrcData);
}

YResult RootCaptureProperties(HYType hType, HYObject hObject, HYPropertyBag hPropertyBag) {
  Y_CHECK_NULL(hType);
  return YTypeCapturePropertyValuesCore(AsType(hType), &hObject, hPropertyBag);
}

YResult RootCopyProperties(HYType hType, HYObject hDstObject, HYObject hSrcObject) {
  Y_CHECK_NULL(hType);
  return YTypeCopyPropertyValuesCore(AsType(hType), &hDstObject, &hSrcObject);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeCapturePropertyValues(HYType hType, HYObject hObject,
                                         HYPropertyBag hProperties) {
  if (YResult r = CheckObjectTypeArg(hType); r < 0) return r;
  Y_CHECK_NULL(hObject);
  if (YResult r =
          CheckInstanceOf(hType, hObject, "The specified hObject is not an instance of hType");
      r < 0)
    return r;
  const YResult r = AsObjectType(hType)->pCaptureProperties(hType, hObject, hProperties);
  return r < 0 ? r : kOk;
}

Y_API YResult YTypeCopyPropertyValues(HYType hType, HYObject hDstObject, HYObject hSrcObject) {
  if (YResult r = CheckObjectTypeArg(hType); r < 0) return r;
  Y_CHECK_NULL(hDstObject);
  Y_CHECK_NULL(hSrcObject);
  if (YResult r = CheckInstanceOf(hType, hDstObject,
                                  "The specified hDstObject is not an instance of hType");
      r < 0)
    return r;
  if (YResult r = CheckInstanceOf(hType, hSrcObject,
                                  "The specified hSrcObject is not an instance of hType");
      r < 0)
    return r;
  const YResult r = AsObjectType(hType)->pCopyProperties(hType, hDstObject, hSrcObject);
  return r < 0 ? r : kOk;
}
