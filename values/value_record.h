// The type records of the value types of this folder that are not numbers
// (date, span, GUID, composites): one description per type, one
// registration path.
#pragma once

#include <cstdint>

#include "core/type_registry.h"
#include "ycore/string.h"
#include "ycore/type.h"

namespace ycore {

struct ValueRecordSpec {
  const char16_t *name;
  YTypeCode code;
  uint32_t kind;  // basic or struct
  uint64_t valueSize;
  YTypeOfProc pBaseTypeOf;  // the underlying type of a basic type, or null
  YAttributes attributes;
  uint32_t equatable, comparable, parsable;
  YCompareValueProc pCompare;
  YHashValueProc pHash;
  YValueToStringProc pToString;
  YParseValueProc pParse;
  YFreeValueProc pFree;
  YCopyValueProc pCopy;
  YSetValueProc pSet;
  YEqualsValueProc pEquals;
};

template <const ValueRecordSpec &kSpec>
class ValueRecordType {
 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(&Init, &handle_, phType); }

 private:
  static YResult Init(void **ppType) {
    Y_CHECK_NULL(ppType);
    const bool isStruct = (kSpec.kind & Y_TYPE_KIND_STRUCT) != 0;
    YType &type = BeginCoreRecord(record_, kSpec.name,
                                  isStruct ? Y_STRUCT_TYPE_RECORD_SIZE : Y_TYPE_RECORD_SIZE);
    type.typeCode = kSpec.code;
    type.kind = kSpec.kind;
    type.attributes = kSpec.attributes;
    type.instanceSize = kSpec.valueSize;
    if (kSpec.pBaseTypeOf != nullptr) {
      type.pBaseTypeOf = kSpec.pBaseTypeOf;
      type.baseSize = Y_TYPE_RECORD_SIZE;
      type.baseInstanceSize = kSpec.valueSize;
    }
    type.equatable = kSpec.equatable;
    type.comparable = kSpec.comparable;
    type.parsable = kSpec.parsable;
    type.pCompareValue = kSpec.pCompare;
    type.pHashValue = kSpec.pHash;
    type.pValueToString = kSpec.pToString;
    type.pParseValue = kSpec.pParse;
    type.pFreeValue = kSpec.pFree;
    type.pCopyValue = kSpec.pCopy;
    type.pSetValue = kSpec.pSet;
    type.pEqualsValue = kSpec.pEquals;
    *ppType = &record_;
    return kOk;
  }

  static constinit inline YStructType record_{};
  static constinit inline HYType handle_ = nullptr;
};

// The to-string operation of a value of type V: -11 "pValue", -10
// "valueSize", then toStringN(value, hFormat, phString).
template <class V, YResult (*kToStringN)(V, HYString, HYString *)>
YResult ValueToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                        HYString *phString) {
  Y_CHECK_NULL(pValue);
  if (valueSize != sizeof(V)) return FailArg(kInvalidArgument, "valueSize");
  V value;
  memcpy(&value, pValue, sizeof(V));
  return kToStringN(value, hFormat, phString);
}

// The same for the types whose ToStringN takes the value's address.
template <class V, YResult (*kToStringN)(const V *, HYString, HYString *)>
YResult ValueAtToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                          HYString *phString) {
  Y_CHECK_NULL(pValue);
  if (valueSize != sizeof(V)) return FailArg(kInvalidArgument, "valueSize");
  return kToStringN(static_cast<const V *>(pValue), hFormat, phString);
}

// The start of a parse operation: -11 "pValue", in try mode -11 "pResult",
// -10 "valueSize" unless it is expected; in try mode *pResult becomes false;
// then the 16-bit text of hString.
[[gnu::always_inline]] inline YResult BeginParse(HYString hString, uint32_t tryMode,
                                                 const void *pValue, uint64_t valueSize,
                                                 uint64_t expected, uint32_t *pResult,
                                                 const char16_t **pText, int32_t *pLength) {
  Y_CHECK_NULL(pValue);
  if (tryMode != 0) Y_CHECK_NULL(pResult);
  if (valueSize != expected) return FailArg(kInvalidArgument, "valueSize");
  if (tryMode != 0) *pResult = 0;
  return YStringGetBufferW(hString, pLength, pText);
}

}  // namespace ycore
