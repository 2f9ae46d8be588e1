// The text and parse of the two rational types, one body for both.
#pragma once

#include <cstring>

#include "text/char_units.h"
#include "values/composite_text.h"
#include "values/text_out.h"
#include "values/value_record.h"
#include "ycore/integer.h"

namespace ycore {

// R: the record; Part: its field type with the integer text functions.
template <class R, class Part, YResult (*kTryParseChars)(const YWChar *, int32_t, const YWChar *,
                                                         Part *, YBoolean *),
          YResult (*kToStringN)(Part, HYString, HYString *)>
struct RationalText {
  static YResult ToStringN(const R *pValue, HYString hFormat, HYString *phString) {
    Y_CHECK_NULL(pValue);
    Y_CHECK_NULL(phString);
    const char16_t *separator = nullptr;
    int32_t n = 0;
    if (hFormat != nullptr) {
      if (YResult r = YStringGetBufferW(hFormat, &n, &separator); r < 0) return r;
    }
    if (n == 0) {
      if (pValue->Denominator == 1) return kToStringN(pValue->Numerator, nullptr, phString);
      separator = u"/";
      n = 1;
    }
    ShortText text;
    text.AppendInt(pValue->Numerator);
    text.Append(separator, n);
    text.AppendInt(pValue->Denominator);
    return text.ToString(phString);
  }

  // One number in try mode, white space around it allowed.
  static YResult ParsePart(const char16_t *p, int32_t n, Part *pPart, YBoolean *pOk) {
    while (n > 0 && IsSpaceUnit(*p)) {
      ++p;
      --n;
    }
    while (n > 0 && IsSpaceUnit(p[n - 1])) --n;
    return kTryParseChars(p, n, nullptr, pPart, pOk);
  }

  template <const char *kMessage>
  static YResult ParseOp(HYType, HYString hString, HYString, uint32_t tryMode, void *pValue,
                         uint64_t valueSize, uint32_t *pResult) {
    const char16_t *t = nullptr;
    int32_t n = 0;
    if (YResult r = BeginParse(hString, tryMode, pValue, valueSize, sizeof(R), pResult, &t, &n);
        r < 0)
      return r;
    int32_t slash = -1;
    for (int32_t i = 0; i < n && slash < 0; ++i)
      if (t[i] == '/') slash = i;
    R value{};
    YBoolean ok = 0;
    if (slash >= 0) {
      YBoolean ok2 = 0;
      if (YResult r = ParsePart(t, slash, &value.Numerator, &ok); r < 0) return r;
      if (ok != 0) {
        if (YResult r = ParsePart(t + slash + 1, n - slash - 1, &value.Denominator, &ok2); r < 0)
          return r;
      }
      ok = ok != 0 && ok2 != 0;
    } else {
      if (YResult r = ParsePart(t, n, &value.Numerator, &ok); r < 0) return r;
      value.Denominator = 1;
    }
    if (ok == 0) return tryMode != 0 ? kOk : Fail(kBadFormat, kMessage);
    memcpy(pValue, &value, sizeof value);
    if (tryMode != 0) *pResult = 1;
    return kOk;
  }
};

// The message of both rational types.
inline constexpr char kRationalFormatMessage[] = "YURational value in unexpected format";

}  // namespace ycore

// Everything of one rational type T with the field type Part, whose integer
// functions are named after IntT, and its type code.
#define Y_DEFINE_RATIONAL_TYPE(T, Part, IntT, Code)                                          \
  static_assert(sizeof(T) == 8);                                                            \
  namespace ycore {                                                                         \
  namespace {                                                                               \
  using T##Text = RationalText<T, Part, &IntT##TryParseStrOrCharsW, &IntT##ToStringN>;      \
  YResult T##ToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,           \
                        HYString *phString) {                                               \
    return ValueAtToStringOp<T, &T##ToStringN>(pValue, valueSize, hFormat, phString);       \
  }                                                                                         \
  Y_TWO_FIELD_ROWS(g##T##Fields, T, Numerator, Denominator, IntT##TypeOf)                  \
  constexpr TypeDecl k##T##Decl{                                                            \
      .szName = u"" #T,                                                                     \
      .typeCode = Code,                                                                     \
      .kind = Y_TYPE_KIND_STRUCT,                                                           \
      .size = Y_STRUCT_TYPE_RECORD_SIZE,                                                    \
      .instanceSize = 8,                                                                    \
      .parsable = 1,                                                                        \
      .value = {.pValueToString = &T##ToStringOp,                                           \
                .pParseValue = &T##Text::ParseOp<kRationalFormatMessage>},                  \
      .fields = g##T##Fields};                                                              \
  }                                                                                         \
  }                                                                                         \
  Y_API YResult T##ToStringN(const T *pValue, HYString hFormat, HYString *phString) {       \
    return ycore::T##Text::ToStringN(pValue, hFormat, phString);                            \
  }                                                                                         \
  Y_DEFINE_TO_STRING_AW(T, const T *, pValue, (void)0)                                      \
  Y_API YResult T##TypeOf(HYType *phType) {                                                 \
    return ycore::DeclaredType<ycore::k##T##Decl>::TypeOf(phType);                       \
  }
