// YComplex: "(real, imaginary)" and the type record.
#include <cstddef>

#include "values/composite_text.h"
#include "values/text_out.h"
#include "values/value_record.h"
#include "ycore/composite.h"
#include "ycore/floating.h"

// Pins the layout that the type record states again as instanceSize 16: two doubles with no
// padding.
static_assert(sizeof(YComplex) == 16 && offsetof(YComplex, Imaginary) == 8);

namespace ycore {
namespace {

// Gives YComplexToStringN the untyped signature that the type record stores in pValueToString.
YResult ComplexToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                          HYString *phString) {
  return ValueAtToStringOp<YComplex, &YComplexToStringN>(pValue, valueSize, hFormat, phString);
}

Y_TWO_FIELD_ROWS(gComplexFields, YComplex, Real, Imaginary, YDoubleTypeOf)

constexpr TypeDecl kComplexDecl{.szName = u"YComplex",
                                .typeCode = YTCComplex,
                                .kind = Y_TYPE_KIND_STRUCT,
                                .size = Y_STRUCT_TYPE_RECORD_SIZE,
                                .instanceSize = 16,
                                .value = {.pValueToString = &ComplexToStringOp},
                                .fields = gComplexFields};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YComplexToStringN(const YComplex *pValue, HYString hFormat, HYString *phString) {
  Y_CHECK_NULL(pValue);
  Y_CHECK_NULL(phString);
  // Both start as null so that the two frees at the end can run on every path below, also when the
  // first conversion fails.
  HYString hReal = nullptr, hImaginary = nullptr;
  YResult r = YDoubleToStringN(pValue->Real, hFormat, &hReal);
  // The one format applies to both parts, and the second is converted only if the first succeeded.
  if (r >= 0) r = YDoubleToStringN(pValue->Imaginary, hFormat, &hImaginary);
  if (r >= 0) {
    // Appending a string changes r only on failure, so a later success cannot hide an earlier
    // error, and one test before ToString is enough. The parts "1.5" and "-2" give "(1.5, -2)".
    ShortText text;
    text.Append(u'(');
    text.Append(hReal, &r);
    text.Append(u", ", 2);
    text.Append(hImaginary, &r);
    text.Append(u')');
    if (r >= 0) r = text.ToString(phString);
  }
  YStringFree(hReal);
  YStringFree(hImaginary);
  // Any result that is not negative is returned as plain kOk.
  return r < 0 ? r : kOk;
}

Y_DEFINE_TO_STRING_AW(YComplex, const YComplex *, pValue, (void)0)

Y_API YResult YComplexTypeOf(HYType *phType) { return DeclaredType<kComplexDecl>::TypeOf(phType); }
