// Normalisation of the attributes that members and values declare for a
// type: only the bits that make sense for the type are kept.
#include "core/check.h"
#include "core/type_registry.h"
#include "ycore/type.h"

namespace ycore {
namespace {

constexpr uint32_t kBothNoReadAndNoWrite = YANoRead | YANoWrite;
constexpr uint32_t kMemberBits = YADeprecated | YAStatic | YAPublic;  // 0x6100
constexpr uint32_t kParameterBits =
    YAMinValue | YAMaxValue | YAByRef | YARetValue | YADefaultValue | YAOptional;  // 0x3C300000
constexpr uint32_t kPropertyBits = YADeprecated | YAStatic | YAPublic | YAMinValue | YAMaxValue |
                                   YANoRead | YANoWrite | YADefaultValue;  // 0x13306100
static_assert(kMemberBits == 0x6100 && kParameterBits == 0x3C300000 &&
              kPropertyBits == 0x13306100);

inline bool IsIntegerCode(uint32_t code) { return code >= YTCByte && code <= YTCInt64; }

// The value attributes of a member record, then the member's own bits.
YResult CheckValueMember(HYType hType, uint32_t *pValue, uint32_t memberBits,
                         const char *bothMessage) {
  const uint32_t value = *pValue;
  if ((value & kBothNoReadAndNoWrite) == kBothNoReadAndNoWrite)
    return Fail(kInvalidArgument, bothMessage);
  uint32_t normalized = value;
  if (YResult r = YTypeNormalizeAttributes(hType, 0, &normalized); r < 0) return r;
  *pValue = normalized | (value & memberBits);
  return kOk;
}

}  // namespace

YResult YTypeNormalizeAttributes(HYType hType, uint32_t valueOnly, uint32_t *pAttributes) {
  Y_CHECK_NULL(pAttributes);
  const uint32_t requested = *pAttributes;
  uint32_t result = 0;
  if (hType != nullptr) {
    const YType &type = *AsType(hType);
    if (requested & YANullable) {
      if ((requested & YAArray) || (type.kind & (Y_TYPE_KIND_PRIMITIVE | Y_TYPE_KIND_HANDLE)))
        return Fail(kInvalidArgument, "Type expected to be non-nullable");
      if (valueOnly == 0) result |= YANullable;
    }
    const bool integer = IsIntegerCode(type.typeCode);
    const bool dateTime = type.typeCode == YTCDateTime;
    const bool flagsEnum = (type.kind & Y_TYPE_KIND_ENUM) && (type.attributes & YASet);
    if ((requested & YASignNeutral) && integer) result |= YASignNeutral;
    if ((requested & YASingleValue) && flagsEnum) result |= YASingleValue;
    result |= requested & YAArray;
    if ((requested & YALocal) && dateTime) result |= YALocal;
    if ((requested & YAGlobal) && dateTime && !(requested & YALocal)) result |= YAGlobal;
    if ((requested & YASet) && integer) result |= YASet;
    if ((requested & YACache) && IsObjectKind(type.kind)) result |= YACache;
    if (valueOnly == 0) result |= requested & (YAStdValues | YAStdValuesExclusive);
  }
  *pAttributes = result;
  return kOk;
}

YResult YTypeCheckEventAttributes(HYType hType, uint32_t *pValue) {
  Y_CHECK_NULL(hType);
  Y_CHECK_NULL(pValue);
  *pValue &= kMemberBits;
  return kOk;
}

YResult YTypeCheckMethodAttributes(uint32_t *pValue) {
  Y_CHECK_NULL(pValue);
  *pValue &= kMemberBits;
  return kOk;
}

YResult YTypeCheckParameterAttributes(HYType hType, uint32_t *pValue) {
  Y_CHECK_NULL(pValue);
  return CheckValueMember(hType, pValue, kParameterBits,
                          "Parameter attributes specify both no read and no write");
}

YResult YTypeCheckPropertyAttributes(HYType hType, uint32_t *pValue) {
  Y_CHECK_NULL(hType);
  Y_CHECK_NULL(pValue);
  return CheckValueMember(hType, pValue, kPropertyBits,
                          "Property attributes specify both no read and no write");
}

}  // namespace ycore
