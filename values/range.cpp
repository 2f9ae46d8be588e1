// YRange: "3-7" and the type record.
#include "values/composite_text.h"
#include "values/text_out.h"
#include "values/value_record.h"
#include "ycore/composite.h"

static_assert(sizeof(YRange) == 8);

namespace ycore {
namespace {

YResult RangeToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                        HYString *phString) {
  return ValueAtToStringOp<YRange, &YRangeToStringN>(pValue, valueSize, hFormat, phString);
}

Y_TWO_FIELD_ROWS(gRangeFields, YRange, From, To, YInt32TypeOf)

constexpr TypeDecl kRangeDecl{.szName = u"YRange",
                              .typeCode = YTCOther,
                              .kind = Y_TYPE_KIND_STRUCT,
                              .size = Y_STRUCT_TYPE_RECORD_SIZE,
                              .instanceSize = 8,
                              .value = {.pValueToString = &RangeToStringOp},
                              .fields = gRangeFields};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YRangeToStringN(const YRange *pValue, HYString, HYString *phString) {
  Y_CHECK_NULL(pValue);
  Y_CHECK_NULL(phString);
  ShortText text;
  text.AppendInt(pValue->From);
  text.Append(u'-');
  text.AppendInt(pValue->To);
  return text.ToString(phString);
}

Y_DEFINE_TO_STRING_AW(YRange, const YRange *, pValue, (void)0)

Y_API YResult YRangeTypeOf(HYType *phType) { return DeclaredType<kRangeDecl>::TypeOf(phType); }
