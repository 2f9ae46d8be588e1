// The type record of an enum over YInt32, built from its constant table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/check.h"
#include "core/type_registry.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

static_assert(sizeof(YEnumConstantRecord) == 16);
static_assert(offsetof(YEnumConstantRecord, szName) == 0);
static_assert(offsetof(YEnumConstantRecord, value) == 8);
static_assert(offsetof(YEnumConstantRecord, attributes) == 12);
static_assert(sizeof(YEnumType) == Y_ENUM_TYPE_RECORD_SIZE);

namespace ycore {

// What an enum's record tells besides the common fields.
struct EnumDefinition {
  const char16_t *szName;
  const char16_t *szAbbreviation;
  YAttributes attributes;  // Public and SignNeutral; Set as well for flags
  const YEnumConstantRecord *arConstants;
  int32_t constantCount;
};

template <size_t N>
constexpr EnumDefinition MakeEnum(const char16_t *szName, const char16_t *szAbbreviation,
                                  YAttributes attributes, const YEnumConstantRecord (&rows)[N]) {
  return {szName, szAbbreviation, attributes, rows, static_cast<int32_t>(N)};
}

inline constexpr YAttributes kEnumAttributes = YAPublic | YASignNeutral;
inline constexpr YAttributes kFlagsEnumAttributes = YAPublic | YASet | YASignNeutral;

// An enum type of the core module: basic and enum kind, base YInt32, type
// code Other, 4-byte values. It sets no value operations: registration
// copies none from the base for enums, and enum text goes by constant name.
template <const EnumDefinition &kEnum>
class CoreEnumType {
 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(&Init, &handle_, phType); }

 private:
  static YResult Init(void **ppType) {
    Y_CHECK_NULL(ppType);
    YType &type = BeginCoreRecord(record_, kEnum.szName, Y_ENUM_TYPE_RECORD_SIZE);
    type.kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM;
    type.attributes = kEnum.attributes;
    type.szEnumAbbreviation = kEnum.szAbbreviation;
    type.pBaseTypeOf = YInt32TypeOf;
    type.baseSize = Y_TYPE_RECORD_SIZE;
    type.baseInstanceSize = sizeof(int32_t);
    type.instanceSize = sizeof(int32_t);
    type.equatable = 1;
    type.comparable = 1;
    type.parsable = 1;
    // The rows are constant data that nothing writes.
    record_.arEnumConstants = const_cast<YEnumConstantRecord *>(kEnum.arConstants);
    record_.enumConstantCount = kEnum.constantCount;
    *ppType = &record_;
    return kOk;
  }

  static constinit inline YEnumType record_{};
  static constinit inline HYType handle_ = nullptr;
};

}  // namespace ycore

// A constant row named as the header's constant Prefix##Name, with its value.
#define Y_ENUM_CONSTANT(Prefix, Name) \
  { u"" #Name, static_cast<int32_t>(Prefix##Name), 0 }
