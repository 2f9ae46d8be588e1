// The core's callback types: a record derived from YCallback whose
// parameter rows describe the procedure's arguments before its parameter.
#include <cstddef>

#include "core/check.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "ycore/callback.h"
#include "ycore/error.h"
#include "ycore/member.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

static_assert(sizeof(YConstValue) == 16 && offsetof(YConstValue, doubleValue) == 8);
static_assert(sizeof(YStdValueRecord) == 24 && offsetof(YStdValueRecord, value) == 8);
static_assert(offsetof(YParameterRecord, szName) == 0);
static_assert(offsetof(YParameterRecord, pValueTypeOf) == 8);
static_assert(offsetof(YParameterRecord, attributes) == 16);
static_assert(offsetof(YParameterRecord, szFormat) == 24);
static_assert(offsetof(YParameterRecord, defaultValue) == 32);
static_assert(offsetof(YParameterRecord, minValue) == 48);
static_assert(offsetof(YParameterRecord, maxValue) == 64);
static_assert(offsetof(YParameterRecord, arStdValues) == 80);
static_assert(offsetof(YParameterRecord, stdValueCount) == 88);
static_assert(sizeof(YParameterRecord) == 96);

namespace ycore {
namespace {

constexpr YParameterRecord Row(const char16_t *szName, YTypeOfProc pValueTypeOf) {
  return YParameterRecord{szName, pValueTypeOf, 0, nullptr, {}, {}, {}, nullptr, 0};
}

// A callback type of the core: derived from YCallback, its parameter rows in
// the place of the field table.
constexpr TypeDecl CoreCallback(const char16_t *szName, FieldRows rows) {
  return TypeDecl{
      .szName = szName,
      .kind = kCallbackKind,
      .size = Y_STRUCT_TYPE_RECORD_SIZE,
      .instanceSize = 48,  // the callback block
      .base = {YCallbackTypeOf, Y_TYPE_RECORD_SIZE, 48},
      .equatable = 1,
      .fields = rows,
  };
}

constexpr YParameterRecord kObjectCallbackRows[] = {Row(u"Object", YObjectTypeOf)};
constexpr TypeDecl kObjectCallbackDecl = CoreCallback(u"YObjectCallback", kObjectCallbackRows);

constexpr YParameterRecord kPropertyChangedRows[] = {Row(u"Object", YObjectTypeOf),
                                                     Row(u"PropertyName", YStringTypeOf)};
constexpr TypeDecl kPropertyChangedCallbackDecl =
    CoreCallback(u"YObjectPropertyChangedCallback", kPropertyChangedRows);

constexpr YParameterRecord kErrorSuppressedRows[] = {Row(u"ErrorCode", YResultTypeOf),
                                                     Row(u"Error", YErrorTypeOf)};
constexpr TypeDecl kErrorSuppressedCallbackDecl =
    CoreCallback(u"YErrorSuppressedCallback", kErrorSuppressedRows);

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectCallbackTypeOf(HYType *phValue) {
  return DeclaredType<kObjectCallbackDecl>::TypeOf(phValue);
}

Y_API YResult YObjectPropertyChangedCallbackTypeOf(HYType *phValue) {
  return DeclaredType<kPropertyChangedCallbackDecl>::TypeOf(phValue);
}

Y_API YResult YErrorSuppressedCallbackTypeOf(HYType *phValue) {
  return DeclaredType<kErrorSuppressedCallbackDecl>::TypeOf(phValue);
}
