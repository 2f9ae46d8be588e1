// The write path of one declared property: through its set procedure, or
// into its storage after the range and standard-value checks, followed by
// PropertyChanged.
#include <cstring>

#include "core/check.h"
#include "core/const_values.h"
#include "core/property_access.h"
#include "core/property_calls.h"
#include "core/text_arg.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "core/value_text.h"
#include "reflection/value_convert.h"
#include "ycore/memory.h"

namespace ycore {

namespace {

// The bounds and the exclusive standard values of a storage write, on the
// value in the property's own type.
YResult CheckStoredValue(const YPropertyRecord *pProperty, HYType hPropType, const void *pValue,
                         uint64_t valueSize) {
  // A bound applies only if its attribute bit is set, so a record's minValue or maxValue is not
  // looked at without it. The checks stop at the first failure.
  const uint32_t a = pProperty->attributes;
  if ((a & YAMinValue) != 0) {
    int32_t order = 0;
    // The constant is the left side of the comparison, so a positive order means the minimum is
    // above the value. With a minimum of 1, the value 0 gives a positive order and fails, while 1
    // gives 0 and passes: the bound is inclusive.
    if (YResult r = YTypeCompareConstValue(hPropType, &pProperty->minValue, pValue, valueSize,
                                           &order);
        r < 0)
      return r;
    if (order > 0)
      return Fail(kArgumentOutOfRange,
                  "Value pValue points to is less than minimal property value");
  }
  if ((a & YAMaxValue) != 0) {
    int32_t order = 0;
    // The same operand order as for the minimum, so here the negative sign is the failure: a
    // maximum of 10 against the value 11 gives a negative order. A value equal to the maximum
    // passes.
    if (YResult r = YTypeCompareConstValue(hPropType, &pProperty->maxValue, pValue, valueSize,
                                           &order);
        r < 0)
      return r;
    if (order < 0)
      return Fail(kArgumentOutOfRange,
                  "Value pValue points to is greater than maximal property value");
  }
  if ((a & YAStdValuesExclusive) != 0) {
    uint32_t found = 0;
    if (YResult r = YTypeIsStdValue(hPropType, a, pProperty->arStdValues, pProperty->stdValueCount,
                                    pValue, valueSize, &found);
        r < 0)
      return r;
    if (found == 0)
      return Fail(kInvalidArgument, "Value pValue points to is not in property standard values list");
  }
  return kOk;
}

// The set procedure's call in the property's form.
YResult CallSetProcedure(const YType *pType, const YPropertyRecord *pProperty,
                         const YType *pPropType, void *pData, const void *pValue,
                         int32_t valuesLength, uint32_t hasValue) {
  const uint32_t a = pProperty->attributes;
  // A static property has no owner, so its procedure takes the value arguments alone.
  const ArgForm owner = (a & YAStatic) != 0 ? ArgForm::kNone : SetOwnerForm(pType);
  const YMemberProc proc = pProperty->pSet;
  if ((a & YAArray) != 0) return CallWithOwner(proc, owner, pData, pValue, valuesLength);
  // The procedure has no separate flag argument: a null pointer tells it that the Nullable has no
  // value. The Array form is tested first, so a property with both attributes is called as an
  // array.
  if ((a & YANullable) != 0)
    return CallWithOwner(proc, owner, pData, hasValue != 0 ? pValue : nullptr);
  // Only the plain form needs the type record, because the type's root code decides how the value
  // is passed. The two forms above work without it.
  if (pPropType == nullptr) return Fail(kNullObject);
  // Two nested expansions build one argument list: the outer call turns the owner into zero or
  // more arguments, the inner one does so for the value, and the procedure gets the owner first.
  return WithArg(owner, pData, [&](auto... o) {
    return WithArg(ArgFormByRootCode(pPropType), pValue,
                   [&](auto... v) { return CallProc(proc, o..., v...); });
  });
}

}  // namespace

// The value goes through up to three forms: as the caller passed it, taken out of a YValue, and
// converted into a buffer in the property's type. The source variables are overwritten at each
// step, so later code must use them and not assume they are still the caller's.
YResult YTypeSetPropertyValueByRecord(const YType *pType, const YPropertyRecord *pProperty,
                                      void *pData, HYType hValueType, YAttributes attributes,
                                      const void *pValue, uint64_t valuesSize,
                                      int32_t valuesLength, uint32_t hasValue) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(pProperty);
  Y_CHECK_NULL(pData);
  const uint32_t propAttributes = pProperty->attributes;
  if ((propAttributes & YANoWrite) != 0)
    return Fail(kNotSupported, "The specified property can not be written");
  uint8_t *fieldBase = nullptr;
  PropertyType type;
  if (YResult r = BeginPropertyAccess(pType, pProperty, pData, &fieldBase, &type); r < 0) return r;
  const YType *pPropType = type.Record();
  const bool isArray = (propAttributes & YAArray) != 0;
  const bool isNullable = (propAttributes & YANullable) != 0;
  const uint64_t elementSize = type.ValueSize();

  int32_t has = static_cast<int32_t>(hasValue);
  // Only a YValue source has a content to take out.
  if (hValueType != nullptr && AsType(hValueType)->typeCode == YTCValue) {
    // Replaces type, attributes, pointer, size, length and has-value flag together, so everything
    // below sees the content and not the box. The length check has to follow, as the length may be
    // a new one.
    if (YResult r = YValueUnboxRaw(&hValueType, &attributes, &pValue, &valuesSize, &valuesLength,
                                   &has, type.Get(), propAttributes);
        r < 0)
      return r;
  }
  Y_CHECK_NOT_NEGATIVE(valuesLength);
  uint64_t size = 0;
  // A negative length would become a huge unsigned number here, hence the check above. Three
  // elements of 4 bytes give 12; a product beyond 64 bits fails before a buffer is requested.
  if (__builtin_mul_overflow(static_cast<uint64_t>(valuesLength), elementSize, &size))
    return Fail(kOverflow);
  const bool sameForm = IsSameSingleForm(hValueType, attributes, pPropType, propAttributes);
  uint32_t conversion = 0;
  if (!sameForm) {
    if (YResult r = YValueIsConversionNeeded(hValueType, attributes, type.Get(), propAttributes,
                                             &conversion);
        r < 0)
      return r;
  }
  // The format matters only to a conversion, so without one the property's format text is not
  // prepared and cannot cause a failure.
  TextArg format(conversion != 0 ? pProperty->szFormat : nullptr);
  if (format.Result() < 0) return format.Result();

  const bool hasSet = pProperty->pSet != nullptr;
  const bool checked = (propAttributes & (YAMinValue | YAMaxValue | YAStdValuesExclusive)) != 0;
  ValueBuffer buffer;
  bool useBuffer = false, allowLocal = true;
  // An array without set procedure is buffered even when no conversion is needed, because the
  // property must end up with a block of its own. That block outlives this call, so local space is
  // ruled out.
  if (isArray && !hasSet) {
    useBuffer = true;
    allowLocal = false;
  } else if (conversion != 0 && hasSet) {
    useBuffer = true;
    allowLocal = !isArray;
  } else if (conversion != 0 && !isArray && !isNullable && checked) {
    // Converting first lets the bounds be tested in the property's type while the old value is
    // still in the storage. Writes not covered by these three cases use the source directly.
    useBuffer = true;
  }
  YResult result = kOk;
  if (useBuffer) {
    if (YResult r = buffer.Allocate(size, allowLocal); r < 0) return r;
    int32_t converted = 1;
    result = YValueConvertRaw(hValueType, attributes, pValue, valuesSize, valuesLength, has,
                              nullptr, nullptr, nullptr, type.Get(), propAttributes, buffer.pData,
                              size, valuesLength, &converted, YTypeGetRecordStdValueCount,
                              YTypeGetRecordStdValue, const_cast<YPropertyRecord *>(pProperty), 0,
                              format.Get());
    if (result < 0) {
      // What a failed conversion left behind is the conversion's.
      buffer.held = 0;
      buffer.Release(pPropType);
      return result;
    }
    // The count of elements the buffer has to release; set only after the conversion has
    // succeeded.
    buffer.held = valuesLength;
    // From here the buffer is the source, described in the property's own form. sameForm keeps its
    // earlier value, so a plain value converted for the checks reaches the storage through the
    // converting branch below.
    pValue = buffer.pData;
    valuesSize = size;
    hValueType = type.Get();
    attributes = propAttributes;
    has = converted;
  }

  // With a set procedure neither the checks nor PropertyChanged happen here; both are left to the
  // procedure.
  if (hasSet) {
    result = CallSetProcedure(pType, pProperty, pPropType, pData, pValue, valuesLength,
                              static_cast<uint32_t>(has));
    if (result >= 0) result = kOk;
  } else {
    const PropertyStorage storage = PropertyStorageOf(pType, pProperty, fieldBase);
    // Failures from here on are kept in result instead of returned, so that the releases at the
    // end still run.
    if (storage.pValue == nullptr) {
      result = Fail(kInvalidOperation, "Value variable is not specified for the property");
    } else if (!isArray && !isNullable) {
      result = CheckStoredValue(pProperty, type.Get(), pValue, valuesSize);
    }
    if (result >= 0 && isArray) {
      if (storage.pLength == nullptr) {
        result =
            Fail(kInvalidOperation, "Values length variable is not specified for the property");
      } else {
        // The new block is the property's; the old one is the worker's now.
        void *pOld = LoadArg<void *>(storage.pValue);
        // The old length must be read before it is overwritten, since it tells how many old
        // elements to release. If 3 values replace 2, the property gets length 3 and the buffer
        // holds 2.
        const int32_t oldLength = *storage.pLength;
        void *pNew = buffer.pData;
        memcpy(storage.pValue, &pNew, sizeof pNew);
        *storage.pLength = valuesLength;
        buffer.pBlock = pOld;
        buffer.pData = pOld;
        buffer.held = oldLength;
        // Raised after pointer and length are both in place, and before the old elements go. A
        // failure here is reported, but the new values stay stored.
        result = RaisePropertyChangedAfterWrite(pType, pProperty, pData);
      }
    } else if (result >= 0 && sameForm && valuesSize == elementSize && valuesLength == 1) {
      // One value already in the property's form and of exactly its size needs no conversion call.
      result = PassSingleValue(pPropType, pValue, storage.pValue, elementSize, true);
      if (result >= 0) result = RaisePropertyChangedAfterWrite(pType, pProperty, pData);
    } else if (result >= 0) {
      // Writes one element straight into the storage, with the property's own has-value variable
      // as the output flag, so a Nullable's value and flag are set by the same call.
      result = YValueConvertRaw(hValueType, attributes, pValue, valuesSize, valuesLength, has,
                                nullptr, nullptr, nullptr, type.Get(), propAttributes,
                                storage.pValue, elementSize, 1,
                                reinterpret_cast<int32_t *>(storage.pHasValue),
                                YTypeGetRecordStdValueCount, YTypeGetRecordStdValue,
                                const_cast<YPropertyRecord *>(pProperty), 1, format.Get());
      if (result >= 0) result = RaisePropertyChangedAfterWrite(pType, pProperty, pData);
    }
  }

  // The buffer goes first because its release uses the type record that the type object holds. A
  // failed release replaces the earlier result, even when the write itself succeeded.
  if (YResult r = buffer.Release(pPropType); r < 0) result = r;
  if (YResult r = type.Release(); r < 0) result = r;
  return result < 0 ? result : kOk;
}

}  // namespace ycore
