// YVersionRange: two versions in 32 bits, its tests, text and type record.
#include "values/composite_text.h"
#include "values/text_out.h"
#include "values/value_ops.h"
#include "values/value_record.h"
#include "ycore/composite.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

inline uint16_t From(YVersionRange range) { return static_cast<uint16_t>(range >> 16); }
inline uint16_t To(YVersionRange range) { return static_cast<uint16_t>(range); }

YResult VersionRangeToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                               HYString *phString) {
  return ValueToStringOp<uint32_t, &YVersionRangeToStringN>(pValue, valueSize, hFormat, phString);
}

constexpr TypeDecl kVersionRangeDecl{
    .szName = u"YVersionRange",
    .kind = Y_TYPE_KIND_BASIC,
    .instanceSize = 4,
    .base = {&YUInt32TypeOf, Y_TYPE_RECORD_SIZE, 4},
    .attributes = YAPublic | YASignNeutral,
    .equatable = 1,
    .value = {.pHashValue = &YInt32GetValueHashCode, .pValueToString = &VersionRangeToStringOp}};

void AppendVersion(ShortText &text, uint16_t version) {
  text.AppendInt(version >> 8);
  text.Append(u'.');
  text.AppendInt(version & 0xFF);
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YVersionRangeToStringN(YVersionRange value, HYString, HYString *phString) {
  Y_CHECK_NULL(phString);
  ShortText text;
  AppendVersion(text, From(value));
  if (From(value) != To(value)) {
    text.Append(u'-');
    AppendVersion(text, To(value));
  }
  return text.ToString(phString);
}

Y_DEFINE_TO_STRING_AW(YVersionRange, YVersionRange, value, (void)0)

Y_API YBoolean YVersionRangeContains(YVersionRange range, YVersion version) {
  return From(range) <= version && version <= To(range) ? 1 : 0;
}

Y_API YBoolean YVersionRangeContainsRange(YVersionRange range, YVersionRange other) {
  return From(other) >= From(range) && To(other) <= To(range) ? 1 : 0;
}

Y_API YBoolean YVersionRangeIntersectsWith(YVersionRange range, YVersionRange other) {
  return From(other) <= To(range) && From(range) <= To(other) ? 1 : 0;
}

Y_API YVersionRange YVersionRangeIntersect(YVersionRange range, YVersionRange other) {
  const uint16_t from = From(range) > From(other) ? From(range) : From(other);
  const uint16_t to = To(range) < To(other) ? To(range) : To(other);
  return from <= to ? static_cast<uint32_t>(from) << 16 | to : 0;
}

Y_API YResult YVersionRangeTypeOf(HYType *phType) {
  return DeclaredType<kVersionRangeDecl>::TypeOf(phType);
}
