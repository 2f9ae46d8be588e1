// The read path of one declared property: its get procedure, its storage,
// or the owner's part it names; the value reaches the caller unchanged,
// converted or boxed.
#include <cstring>

#include "core/check.h"
#include "core/property_access.h"
#include "core/property_calls.h"
#include "core/property_parts.h"
#include "core/text_arg.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "core/value_text.h"
#include "reflection/value_convert.h"
#include "ycore/memory.h"
#include "ycore/value.h"

namespace ycore {

namespace {

// The get procedure's call in the property's form; the owner by its root
// type code, none for a static property.
struct GetCall {
  YMemberProc proc;
  ArgForm ownerForm;
  const void *pOwner;

  YResult Array(void *pValues, int32_t length) const {
    return CallWithOwner(proc, ownerForm, pOwner, pValues, length);
  }
  YResult Nullable(void *pValue, uint32_t *pHasValue) const {
    return CallWithOwner(proc, ownerForm, pOwner, pValue, pHasValue);
  }
  YResult Plain(void *pValue) const { return CallWithOwner(proc, ownerForm, pOwner, pValue); }
};

}  // namespace

YResult YTypeGetPropertyValueByRecord(const YType *pType, const YPropertyRecord *pProperty,
                                      void *pData, HYType hValueType, YAttributes attributes,
                                      void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t *pHasValue) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(pProperty);
  Y_CHECK_NULL(pData);
  const uint32_t propAttributes = pProperty->attributes;
  if ((propAttributes & YANoRead) != 0)
    return Fail(kNotSupported, "The specified property can not be read");
  Y_CHECK_NOT_NEGATIVE(valuesLength);
  if ((attributes & YAArray) == 0 && valuesLength != 1)
    return Fail(kInvalidArgument, "attributes does not specify yaArray and valuesLength is not one",
                "valuesLength");
  uint8_t *fieldBase = nullptr;
  PropertyType type;
  if (YResult r = BeginPropertyAccess(pType, pProperty, pData, &fieldBase, &type); r < 0) return r;
  const bool isStatic = (propAttributes & YAStatic) != 0;
  const bool isArray = (propAttributes & YAArray) != 0;
  const bool isNullable = (propAttributes & YANullable) != 0;
  const YType *pPropType = type.Record();
  const uint64_t elementSize = type.ValueSize();
  uint32_t boxWanted = 0;
  if (YResult r = YValueIsBoxTarget(type.Get(), propAttributes, hValueType, attributes, &boxWanted);
      r < 0)
    return r;

  ValueBuffer buffer;
  PartHolder part;
  const void *pSource = nullptr;
  int32_t count = 1;
  uint32_t hasValue = 1;
  bool allocated = false;
  YResult result = kOk;

  if (pProperty->pGet != nullptr) {
    uint32_t conversion = 0;
    if (!IsSameSingleForm(hValueType, attributes, pPropType, propAttributes)) {
      if (YResult r = YValueIsConversionNeeded(type.Get(), propAttributes, hValueType, attributes,
                                               &conversion);
          r < 0)
        return r;
    }
    if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
    const GetCall call{pProperty->pGet, isStatic ? ArgForm::kNone : ArgFormByRootCode(pType), pData};
    if (conversion == 0) {
      // Straight into the caller's buffer, which receives owned values.
      uint64_t expected = 0;
      if (__builtin_mul_overflow(static_cast<uint64_t>(valuesLength), elementSize, &expected))
        return Fail(kOverflow);
      if (expected != valuesSize) return FailArg(kInvalidArgument, "valuesSize");
      if (isArray) return call.Array(pValue, valuesLength);
      if (isNullable) {
        Y_CHECK_NULL(pHasValue);
        const YResult r = call.Nullable(pValue, pHasValue);
        return r < 0 ? r : kOk;
      }
      const YResult r = call.Plain(pValue);
      return r < 0 ? r : kOk;
    }
    if (isArray) {
      count = call.Array(nullptr, 0);
      if (count < 0) return count;
    }
    uint64_t total = 0;
    if (__builtin_mul_overflow(static_cast<uint64_t>(count), elementSize, &total))
      return Fail(kOverflow);
    if (!(isArray && pValue == nullptr)) {
      if (YResult r = buffer.Allocate(total, boxWanted == 0); r < 0) return r;
      allocated = buffer.pBlock != nullptr;
      if (isArray) {
        const YResult n = call.Array(buffer.pData, count);
        if (n < 0) {
          buffer.Release(pPropType);
          return n;
        }
        // Never more values than the block holds are released.
        buffer.held = n < count ? n : count;
        if (n != count) {
          const YResult r = buffer.Release(pPropType);
          return r < 0 ? r
                       : Fail(kInvalidArgument,
                              "Value size is not equal to specified type instance size");
        }
      } else {
        const YResult r = isNullable ? call.Nullable(buffer.pData, &hasValue)
                                     : call.Plain(buffer.pData);
        if (r < 0) {
          buffer.Release(pPropType);
          return r;
        }
        buffer.held = 1;
      }
      pSource = buffer.pData;
    }
  } else {
    const PropertyStorage storage = PropertyStorageOf(pType, pProperty, fieldBase);
    if (storage.pValue == nullptr) {
      if (!IsPartProperty(pProperty, pPropType))
        return Fail(kInvalidOperation, "Value variable is not specified for the property");
      if (YResult r = CreatePartForRead(pType, pProperty, pPropType, pData, &part); r < 0) return r;
      pSource = &part.hPart;
    } else if (isArray) {
      if (storage.pLength == nullptr)
        return Fail(kInvalidOperation, "Values length variable is not specified for the property");
      pSource = LoadArg<void *>(storage.pValue);
      count = *storage.pLength;
    } else {
      pSource = storage.pValue;
    }
    if (isNullable && storage.pValue != nullptr) {
      if (storage.pHasValue == nullptr)
        return Fail(kInvalidOperation, "Has value variable is not specified for the property");
      hasValue = *storage.pHasValue;
    }
  }

  uint64_t size = 0;
  if (count < 0) {
    result = Fail(kArgumentOutOfRange, "valuesLength is less than zero", "valuesLength");
  } else if (__builtin_mul_overflow(static_cast<uint64_t>(count), elementSize, &size)) {
    result = Fail(kOverflow);
  } else if (boxWanted != 0) {
    if (valuesSize != sizeof(HYValue)) {
      result = FailArg(kInvalidArgument, "valuesSize");
    } else {
      const uint32_t boxAttributes = propAttributes | (allocated ? static_cast<uint32_t>(YAPromoteValue) : 0u);
      result = YValueCreateRaw(type.Get(), boxAttributes, const_cast<void *>(pSource), size,
                               count, static_cast<int32_t>(hasValue),
                               static_cast<HYValue *>(pValue));
      if (result >= 0 && allocated) {
        // The box owns the block and the values in it now.
        buffer.pBlock = nullptr;
        buffer.held = 0;
      }
      if (result >= 0) result = kOk;
    }
  } else if (isArray && pValue == nullptr) {
    result = count;
  } else if (IsSameSingleForm(hValueType, attributes, pPropType, propAttributes) &&
             valuesSize == elementSize && pValue != nullptr) {
    result = PassSingleValue(pPropType, pSource, pValue, elementSize, false);
  } else {
    TextArg format(pProperty->szFormat);
    result = format.Result();
    if (result >= 0)
      result = YValueConvertRaw(type.Get(), propAttributes, pSource, size, count,
                                static_cast<int32_t>(hasValue), YTypeGetRecordStdValueCount,
                                YTypeGetRecordStdValue, const_cast<YPropertyRecord *>(pProperty),
                                hValueType, attributes, pValue, valuesSize, valuesLength,
                                reinterpret_cast<int32_t *>(pHasValue), nullptr, nullptr, nullptr,
                                0, format.Get());
    if (result >= 0) result = isArray ? count : 0;
  }

  if (YResult r = buffer.Release(pPropType); r < 0) result = r;
  if (YResult r = type.Release(); r < 0) result = r;
  if (YResult r = part.Release(); r < 0) result = r;
  return result;
}

}  // namespace ycore
