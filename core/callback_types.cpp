// The core's callback types: a record derived from YCallback whose
// parameter rows describe the procedure's arguments before its parameter.
#include <cstddef>

#include "core/check.h"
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

template <const char16_t *kName, const YParameterRecord *kRows, int32_t kRowCount>
class CoreCallbackType {
 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(Init, &handle_, phType); }

 private:
  static YResult Init(void **ppType) {
    Y_CHECK_NULL(ppType);
    YType &type = BeginCoreRecord(record_, kName, Y_STRUCT_TYPE_RECORD_SIZE);
    type.kind = Y_TYPE_KIND_CALLBACK | Y_TYPE_KIND_HANDLE;
    type.pBaseTypeOf = YCallbackTypeOf;
    type.baseSize = Y_TYPE_RECORD_SIZE;
    type.baseInstanceSize = type.instanceSize = 48;  // the callback block
    type.equatable = 1;
    // Read-only rows in the place of the field table.
    record_.arFields = const_cast<YParameterRecord *>(kRows);
    record_.fieldCount = kRowCount;
    *ppType = &record_;
    return kOk;
  }

  static constinit inline YStructType record_{};
  static constinit inline HYType handle_ = nullptr;
};

constexpr char16_t kObjectCallback[] = u"YObjectCallback";
constexpr YParameterRecord kObjectCallbackRows[] = {Row(u"Object", YObjectTypeOf)};
using ObjectCallbackType = CoreCallbackType<kObjectCallback, kObjectCallbackRows, 1>;

constexpr char16_t kPropertyChangedCallback[] = u"YObjectPropertyChangedCallback";
constexpr YParameterRecord kPropertyChangedRows[] = {Row(u"Object", YObjectTypeOf),
                                                     Row(u"PropertyName", YStringTypeOf)};
using PropertyChangedCallbackType =
    CoreCallbackType<kPropertyChangedCallback, kPropertyChangedRows, 2>;

constexpr char16_t kErrorSuppressedCallback[] = u"YErrorSuppressedCallback";
constexpr YParameterRecord kErrorSuppressedRows[] = {Row(u"ErrorCode", YResultTypeOf),
                                                     Row(u"Error", YErrorTypeOf)};
using ErrorSuppressedCallbackType =
    CoreCallbackType<kErrorSuppressedCallback, kErrorSuppressedRows, 2>;

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectCallbackTypeOf(HYType *phValue) {
  return ObjectCallbackType::TypeOf(phValue);
}

Y_API YResult YObjectPropertyChangedCallbackTypeOf(HYType *phValue) {
  return PropertyChangedCallbackType::TypeOf(phValue);
}

Y_API YResult YErrorSuppressedCallbackTypeOf(HYType *phValue) {
  return ErrorSuppressedCallbackType::TypeOf(phValue);
}
