// YRational: text, parse and the type record.
#include "values/rational_core.h"
#include "values/value_record.h"
#include "ycore/composite.h"

static_assert(sizeof(YRational) == 8);

namespace ycore {
namespace {

using Text = RationalText<YRational, int32_t, &YInt32TryParseStrOrCharsW,
                          &YInt32ToStringN>;

YResult RationalToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                           HYString *phString) {
  return ValueAtToStringOp<YRational, &YRationalToStringN>(pValue, valueSize, hFormat, phString);
}

constexpr ValueRecordSpec kRationalSpec = {
    u"YRational", YTCRational, Y_TYPE_KIND_STRUCT, 8, nullptr, YAPublic, 0, 0, 1, nullptr,
    nullptr, &RationalToStringOp, &Text::ParseOp<kRationalFormatMessage>, nullptr, nullptr,
    nullptr, nullptr};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YRationalToStringN(const YRational *pValue, HYString hFormat, HYString *phString) {
  return Text::ToStringN(pValue, hFormat, phString);
}

Y_COMPOSITE_TO_STRING_AW(YRational, const YRational *)

Y_API YResult YRationalTypeOf(HYType *phType) {
  return ValueRecordType<kRationalSpec>::TypeOf(phType);
}
