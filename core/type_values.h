// The value slot rule of types and the sign maps of type codes, for the
// value operations through types and the value conversion.
#pragma once

#include <cstdint>

#include "core/check.h"
#include "core/type_registry.h"
#include "ycore/base.h"
#include "ycore/type.h"

namespace ycore {

// The bytes one value of the type occupies: 8 for primitive and handle
// kinds (a pointer or handle), else the record's instance size.
inline uint64_t ValueSizeOf(const YType *pType) {
  return (pType->kind & (Y_TYPE_KIND_PRIMITIVE | Y_TYPE_KIND_HANDLE)) != 0 ? uint64_t{8}
                                                                           : pType->instanceSize;
}

// Whether a value of the type is a word (a pointer or a handle).
inline bool IsWordKind(const YType *pType) {
  return (pType->kind & (Y_TYPE_KIND_PRIMITIVE | Y_TYPE_KIND_HANDLE)) != 0;
}

// The size check of one value argument: -11 "pValue" for a null pointer with
// a non-zero size, -10 for a size other than the value size.
[[gnu::always_inline]] inline YResult CheckValueSize(const YType *pType, const void *pValue,
                                                     uint64_t valueSize) {
  if (pValue == nullptr && valueSize != 0) [[unlikely]]
    return FailArg(kArgumentNull, "pValue");
  if (valueSize != ValueSizeOf(pType)) [[unlikely]]
    return Fail(kInvalidArgument, "Value size is not equal to specified type instance size");
  return kOk;
}

// The array form: pValues, valuesLength (-12 below zero), the product's
// overflow (-8) and valuesSize against it (-10). A null type counts as size 0.
YResult YTypeCheckValuesSize(const YType *pType, const void *pValues, uint64_t valuesSize,
                             int32_t valuesLength);

// Signed and unsigned twins of the integer type codes; other codes map to
// themselves and answer false.
YTypeCode YTypeCodeToSigned(YTypeCode code);
YTypeCode YTypeCodeToUnsigned(YTypeCode code);
bool YTypeCodeIsSigned(YTypeCode code);
bool YTypeCodeIsUnsigned(YTypeCode code);

}  // namespace ycore
