// YURational: text, parse and the type record.
#include "values/rational_core.h"
#include "values/value_record.h"
#include "ycore/composite.h"

static_assert(sizeof(YURational) == 8);

namespace ycore {
namespace {

using Text = RationalText<YURational, uint32_t, &YUInt32TryParseStrOrCharsW,
                          &YUInt32ToStringN>;

YResult RationalToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                           HYString *phString) {
  return ValueAtToStringOp<YURational, &YURationalToStringN>(pValue, valueSize, hFormat, phString);
}

constexpr ValueRecordSpec kRationalSpec = {
    u"YURational", YTCURational, Y_TYPE_KIND_STRUCT, 8, nullptr, YAPublic, 0, 0, 1, nullptr,
    nullptr, &RationalToStringOp, &Text::ParseOp<kRationalFormatMessage>, nullptr, nullptr,
    nullptr, nullptr};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YURationalToStringN(const YURational *pValue, HYString hFormat, HYString *phString) {
  return Text::ToStringN(pValue, hFormat, phString);
}

Y_COMPOSITE_TO_STRING_AW(YURational, const YURational *)

Y_API YResult YURationalTypeOf(HYType *phType) {
  return ValueRecordType<kRationalSpec>::TypeOf(phType);
}
