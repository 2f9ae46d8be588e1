// YIndexPair: "3, 7" and the type record.
#include "values/composite_text.h"
#include "values/text_out.h"
#include "values/value_record.h"
#include "ycore/composite.h"

// Formats a pair of indices as text such as "3, 7" and describes the pair in a type record. The
// record's to-string operation goes through the same exported function that callers use directly,
// so both routes share one layout. The assert ties the real size to the literal instanceSize of 8
// in the record.
static_assert(sizeof(YIndexPair) == 8);

namespace ycore {
namespace {

YResult IndexPairToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                            HYString *phString) {
  return ValueAtToStringOp<YIndexPair, &YIndexPairToStringN>(pValue, valueSize, hFormat, phString);
}

Y_TWO_FIELD_ROWS(gIndexPairFields, YIndexPair, Index1, Index2, YInt32TypeOf)

constexpr TypeDecl kIndexPairDecl{.szName = u"YIndexPair",
                                  .typeCode = YTCOther,
                                  .kind = Y_TYPE_KIND_STRUCT,
                                  .size = Y_STRUCT_TYPE_RECORD_SIZE,
                                  .instanceSize = 8,
                                  .value = {.pValueToString = &IndexPairToStringOp},
                                  .fields = gIndexPairFields};

}  // namespace
}  // namespace ycore

using namespace ycore;

// The format handle is unnamed and never read, so no format is refused or changes the text.
Y_API YResult YIndexPairToStringN(const YIndexPair *pValue, HYString, HYString *phString) {
  Y_CHECK_NULL(pValue);
  Y_CHECK_NULL(phString);
  ShortText text;
  text.AppendInt(pValue->Index1);
  // The 2 counts the units of the separator and has to change with it.
  text.Append(u", ", 2);
  text.AppendInt(pValue->Index2);
  return text.ToString(phString);
}

Y_DEFINE_TO_STRING_AW(YIndexPair, const YIndexPair *, pValue, (void)0)

Y_API YResult YIndexPairTypeOf(HYType *phType) {
  return DeclaredType<kIndexPairDecl>::TypeOf(phType);
}
