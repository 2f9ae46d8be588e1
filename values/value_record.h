// Shared value operations of the value types of this folder that are not
// numbers (date, span, GUID, composites); each declares its record with a
// TypeDecl (core/type_decl.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/member_records.h"
#include "core/type_decl.h"
#include "core/value_storage.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace ycore {

// The field rows of a struct of two fields of one type, Public.
#define Y_TWO_FIELD_ROWS(Var, T, First, Second, pTypeOf)                          \
  constinit YPropertyRecord Var[] = {                                             \
      FieldRow(u"" #First, pTypeOf, offsetof(T, First), YAPublic),                \
      FieldRow(u"" #Second, pTypeOf, offsetof(T, Second), YAPublic),              \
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
