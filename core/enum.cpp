// Enums: the values of an enum type, and its text: names, lists of names for
// sets, numbers. Every form of the family is one template over the text
// width of its arguments.
#include "core/enum.h"

#include <cstring>

#include "core/check.h"
#include "core/identifier.h"
#include "core/startup_slots.h"
#include "core/text_arg.h"
#include "core/text_result.h"
#include "core/type_registry.h"
#include "text/char_units.h"
#include "text/string_floor.h"
#include "ycore/enum.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"

namespace ycore {
namespace {

[[gnu::always_inline]] inline YResult FailNotEnum() {
  return Fail(kInvalidArgument, "The specified type is not an enum type");
}

// The type checks of every enum function.
[[gnu::always_inline]] inline YResult CheckEnumType(HYType hType) {
  if (hType == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "hType");
  const YType *pType = AsType(hType);
  if (!TypeIsAvailable(pType)) [[unlikely]]
    return FailTypeNotAvailable();
  if ((pType->kind & Y_TYPE_KIND_ENUM) == 0) [[unlikely]]
    return FailNotEnum();
  return kOk;
}

inline const YEnumType *AsEnum(HYType hType) { return static_cast<const YEnumType *>(hType); }

// The P forms: the procedure's type for the call, released after it (a
// failing release replaces the result).
template <class Body>
YResult WithTypeOf(YTypeOfProc pTypeOf, Body body) {
  Y_CHECK_NULL(pTypeOf);
  HYType hType = nullptr;
  if (YResult r = pTypeOf(&hType); r < 0) return r;
  YResult result = body(hType);
  if (hType != nullptr) {
    if (YResult r = YObjectUnref(hType); r < 0) result = r;
  }
  return result;
}

inline YResult CreateText(const char *text, int32_t length, HYString *phValue) {
  return YStringCreateFromStrOrCharsA(text, length, phValue);
}
inline YResult CreateText(const char16_t *text, int32_t length, HYString *phValue) {
  return YStringCreateFromStrOrCharsW(text, length, phValue);
}

template <class Ch>
YResult SplitFormat(HYString hFormat, HYString *phInnerFormat, uint32_t *pStyle) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hFormat, &text, &length); r < 0) return r;
  if (length == 0) {
    *pStyle = kEnumGeneral;
    *phInnerFormat = nullptr;
    return kOk;
  }
  uint32_t style = 0;
  switch (text[0]) {
    case 'g':
      style = kEnumGeneral;
      break;
    case 'G':
      style = kEnumGeneral | kEnumIgnoreCase;
      break;
    case 'e':
      style = kEnumSingle;
      break;
    case 'E':
      style = kEnumSingle | kEnumIgnoreCase;
      break;
    case 'f':
      style = kEnumFlags;
      break;
    case 'F':
      style = kEnumFlags | kEnumIgnoreCase;
      break;
    default:
      *pStyle = kEnumNumber;
      return StringReference(hFormat, phInnerFormat);
  }
  HYString hInner = nullptr;
  if (length > 1) {
    if (YResult r = CreateText(text + 1, length - 1, &hInner); r < 0) return r;
  }
  *pStyle = style;
  *phInnerFormat = hInner;
  return kOk;
}

// How names are compared with a token.
struct TokenMatch {
  const char16_t *token;
  int32_t length;
  bool ignoreCase;
  bool matched;
};

inline bool UnitsMatch(char16_t a, char16_t b, bool ignoreCase) {
  return a == b || (ignoreCase && ToUpperUnit(a) == ToUpperUnit(b));
}

YResult CompareToken(void *pContext, const char16_t *text, int32_t length) {
  auto *m = static_cast<TokenMatch *>(pContext);
  if (length != m->length) return kOk;
  for (int32_t i = 0; i < length; ++i)
    if (!UnitsMatch(text[i], m->token[i], m->ignoreCase)) return kOk;
  m->matched = true;
  return kOk;
}

inline uint32_t AsciiFold(char16_t c) {
  const uint32_t u = c;
  return u - 'a' < 26u ? u - ('a' - 'A') : u;
}

// What the raw name alone tells about a token. Under a format without
// prefixes and separators an identifier of ASCII letters and digits keeps
// its length and changes only the case of letters; under the title style it
// stays as it is unless it has more capitals in a row than the style keeps.
// Any other name may format to anything and is always formatted.
enum class RawMatch { kNo, kYes, kFormat };

inline bool IsAsciiAlnum(uint32_t c) {
  return c - '0' < 10u || AsciiFold(static_cast<char16_t>(c)) - 'A' < 26u;
}

[[gnu::always_inline]] inline RawMatch MatchRaw(const char16_t *szName, const TokenMatch &m,
                                                bool plain, uint32_t keptCapitals) {
  if (!plain) return RawMatch::kFormat;
  bool same = keptCapitals != 0 && AsciiFold(szName[0]) - 'A' < 26u;
  bool exact = true;
  uint32_t capitals = 0;
  int32_t i = 0;
  for (; szName[i] != 0; ++i) {
    const char16_t c = szName[i];
    if (!IsAsciiAlnum(c)) return RawMatch::kFormat;
    if (uint32_t{c} - 'A' < 26u) {
      if (++capitals > keptCapitals) same = false;
    } else {
      capitals = 0;
    }
    if (i >= m.length) return RawMatch::kNo;
    const char16_t t = m.token[i];
    if (!UnitsMatch(c, t, m.ignoreCase)) {
      exact = false;
      if (t >= 0x80 ? !m.ignoreCase : AsciiFold(c) != AsciiFold(t)) return RawMatch::kNo;
    }
  }
  if (i != m.length) return RawMatch::kNo;
  if (same) return exact ? RawMatch::kYes : RawMatch::kNo;
  return RawMatch::kFormat;
}

// The identifier format of the letter styles, parsed once per call.
struct NameFormat {
  const char16_t *szPrefix;  // the abbreviation, with '<'
  uint32_t format;
  uint32_t count;
  bool plain;             // no prefix and no separator
  uint32_t keptCapitals;  // title style: the capitals in a row it keeps; else 0
};

YResult ParseNameFormat(const YEnumType *pType, HYString hInner, NameFormat *pFormat) {
  uint32_t count = 0, format = 0;
  if (YResult r = YTypeParseIdentifierFormat(hInner, &count, &format); r < 0) return r;
  const char16_t *prefix = pType->type.szEnumAbbreviation;
  if (prefix != nullptr && *prefix == 0) prefix = nullptr;
  const bool withPrefix = (format & kIdentifierPrefixes) != 0 && prefix != nullptr;
  const bool plain = !withPrefix && (format & kIdentifierSeparator) == 0;
  const bool title = (format & kIdentifierStyleMask) == kIdentifierTitle;
  *pFormat = {withPrefix ? prefix : nullptr, format, count, plain, title ? count : 0};
  return kOk;
}

// A constant's text to visit: the raw name itself where it is its own text.
YResult VisitName(const NameFormat &nf, const char16_t *szName, IdentifierVisit visit,
                  void *pContext) {
  if (nf.plain && szName != nullptr) {
    const auto length = static_cast<int32_t>(TextLength(szName));
    const TokenMatch self{szName, length, false, false};
    if (length > 0 && MatchRaw(szName, self, true, nf.keptCapitals) == RawMatch::kYes)
      return visit(pContext, szName, length);
  }
  return IdentifierFormatVisit(nf.szPrefix, szName, nf.format, nf.count, visit, pContext);
}

// The value of the first constant whose text is the token.
YResult FindConstant(const YEnumType *pType, const NameFormat &nf, TokenMatch &m, int32_t *pValue) {
  for (int32_t i = 0; i < pType->enumConstantCount; ++i) {
    const YEnumConstantRecord &row = pType->arEnumConstants[i];
    const RawMatch raw = MatchRaw(row.szName, m, nf.plain, nf.keptCapitals);
    if (raw == RawMatch::kNo) continue;
    if (raw == RawMatch::kYes) {
      *pValue = row.value;
      m.matched = true;
      return kOk;
    }
    if (YResult r =
            IdentifierFormatVisit(nf.szPrefix, row.szName, nf.format, nf.count, CompareToken, &m);
        r < 0)
      return r;
    if (m.matched) {
      *pValue = row.value;
      return kOk;
    }
  }
  return kOk;
}

// The 16-bit NUL-terminated text of a number format (null for none).
YResult NumberFormatText(HYString hFormat, const char16_t **pText) {
  *pText = nullptr;
  if (hFormat == nullptr) return kOk;
  int32_t length = 0;
  return ReadFormFast(hFormat, pText, &length);
}

inline bool IsWhiteSpace(char16_t c) { return IsSpaceUnit(c); }

YResult ParseChecked(const YEnumType *pType, HYString hValue, HYString hFormat, bool tryParse,
                     int32_t *pValue, uint32_t *pResult) {
  HeldString inner;
  uint32_t style = 0;
  if (YResult r = YEnumParseFormat(hFormat, inner.Out(), &style); r < 0) return r;
  const uint32_t kind = style & kEnumKindMask;
  const bool isSet = (pType->type.attributes & YASet) != 0;
  const bool several = kind == kEnumFlags || (kind == kEnumGeneral && isSet);
  if (tryParse) *pResult = 0;
  *pValue = 0;
  NameFormat nf{};
  const char16_t *szNumberFormat = nullptr;
  if (kind == kEnumNumber) {
    if (YResult r = NumberFormatText(inner.Get(), &szNumberFormat); r < 0) return r;
  } else if (YResult r = ParseNameFormat(pType, inner.Get(), &nf); r < 0) {
    return r;
  }
  const char16_t *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hValue, &text, &length); r < 0) return r;
  int32_t total = 0;
  bool accepted = false;
  for (int32_t pos = 0;;) {
    int32_t end = pos;
    while (end < length && text[end] != u',') ++end;
    int32_t first = pos, last = end;
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    if (accepted && !several) return Fail(kInvalidArgument, "Value contains enum set");
    bool known = false;
    int32_t item = 0;
    if (last > first) {
      TokenMatch m{text + first, last - first, (style & kEnumIgnoreCase) != 0, false};
      if (kind != kEnumNumber) {
        if (YResult r = FindConstant(pType, nf, m, &item); r < 0) return r;
        known = m.matched;
      }
      if (!known) {
        YBoolean parsed = 0;
        if (isSet) {
          uint32_t u = 0;
          if (YResult r = CallNumberSlot(gStartupSlots.uint32TryParseStrOrCharsW, m.token, m.length,
                                         szNumberFormat, &u, &parsed);
              r < 0)
            return r;
          item = static_cast<int32_t>(u);
        } else if (YResult r = CallNumberSlot(gStartupSlots.numberText.int32TryParseW, m.token,
                                              m.length, szNumberFormat, &item, &parsed);
                   r < 0) {
          return r;
        }
        known = parsed != 0;
      }
    }
    if (!known) {
      if (tryParse) return kOk;
      return Fail(kBadFormat, "Value contains invalid enum string");
    }
    total |= item;
    accepted = true;
    if (end >= length) break;
    pos = end + 1;
  }
  *pValue = total;
  if (tryParse) *pResult = 1;
  return kOk;
}

// Appends a formatted name to a builder.
YResult AppendName(void *pContext, const char16_t *text, int32_t length) {
  return YStringBuilderAppendCharsW(static_cast<YStringBuilderW *>(pContext), text, length);
}

YResult CreateName(void *pContext, const char16_t *text, int32_t length) {
  return YStringCreateFromStrOrCharsW(text, length, static_cast<HYString *>(pContext));
}

// A set's list: the number of the bits no constant covers first, then the
// names in table order.
YResult FormatList(const YEnumType *pType, uint32_t value, uint32_t kind, HYString hInner,
                   HYString *phValue) {
  int32_t rows[32];
  int32_t n = 0;
  uint32_t left = value;
  NameFormat nf{};
  if (kind != kEnumNumber) {
    if (YResult r = ParseNameFormat(pType, hInner, &nf); r < 0) return r;
    for (int32_t i = pType->enumConstantCount - 1; i >= 0 && left != 0 && n < 32; --i) {
      const uint32_t c = static_cast<uint32_t>(pType->arEnumConstants[i].value);
      if (c != 0 && (c & left) == c) {
        rows[n++] = i;
        left &= ~c;
      }
    }
  }
  WideBuilder b;
  YResult result = b.Result();
  if (result >= 0 && (left != 0 || kind == kEnumNumber)) {
    HeldString number;
    result = CallNumberSlot(gStartupSlots.uint32ToStringN, left,
                            kind == kEnumNumber ? hInner : nullptr, number.Out());
    if (result >= 0) result = YStringBuilderAppendNW(b.Get(), number.Get());
  }
  for (int32_t k = n - 1; k >= 0 && result >= 0; --k) {
    if (b.Length() != 0) result = YStringBuilderAppendCharsW(b.Get(), u", ", 2);
    if (result >= 0)
      result = VisitName(nf, pType->arEnumConstants[rows[k]].szName, AppendName, b.Get());
  }
  if (result >= 0) result = b.Detach(phValue);
  return result < 0 ? result : kOk;
}

YResult FormatChecked(const YEnumType *pType, int32_t value, HYString hFormat, HYString *phValue) {
  HeldString inner;
  uint32_t style = 0;
  if (YResult r = YEnumParseFormat(hFormat, inner.Out(), &style); r < 0) return r;
  const uint32_t kind = style & kEnumKindMask;
  const bool isSet = (pType->type.attributes & YASet) != 0;
  if (value != 0 && (kind == kEnumFlags || (kind != kEnumSingle && isSet)))
    return FormatList(pType, static_cast<uint32_t>(value), kind, inner.Get(), phValue);
  if (kind != kEnumNumber) {
    for (int32_t i = 0; i < pType->enumConstantCount; ++i) {
      const YEnumConstantRecord &row = pType->arEnumConstants[i];
      if (row.value != value) continue;
      NameFormat nf{};
      if (YResult r = ParseNameFormat(pType, inner.Get(), &nf); r < 0) return r;
      return VisitName(nf, row.szName, CreateName, phValue);
    }
  }
  return CallNumberSlot(gStartupSlots.int32ToStringN, value,
                        kind == kEnumNumber ? inner.Get() : nullptr, phValue);
}

// The exported forms over their type handle.
YResult ParseEnum(HYType hType, HYString hValue, HYString hFormat, int32_t *pValue,
                  uint32_t tryParse, uint32_t *pResult) {
  if (YResult r = CheckEnumType(hType); r < 0) return r;
  return YEnumParseValue(AsEnum(hType), hValue, hFormat, tryParse, pValue, sizeof(int32_t),
                         pResult);
}

template <class Value, class Format>
YResult ParseEnumText(YTypeOfProc pTypeOf, Value value, Format format, int32_t *pValue,
                      uint32_t tryParse, uint32_t *pResult) {
  return WithTypeOf(pTypeOf, [&](HYType hType) {
    TextArg hValue(value);
    if (hValue.Result() < 0) return hValue.Result();
    TextArg hFormat(format);
    if (hFormat.Result() < 0) return hFormat.Result();
    return ParseEnum(hType, hValue.Get(), hFormat.Get(), pValue, tryParse, pResult);
  });
}

YResult EnumToString(HYType hType, int32_t value, HYString hFormat, HYString *phValue) {
  if (YResult r = CheckEnumType(hType); r < 0) return r;
  return YEnumValueToString(AsEnum(hType), &value, sizeof value, hFormat, phValue);
}

template <class Format>
YResult EnumToStringText(YTypeOfProc pTypeOf, int32_t value, Format format, HYString *phValue) {
  return WithTypeOf(pTypeOf, [&](HYType hType) {
    TextArg hFormat(format);
    if (hFormat.Result() < 0) return hFormat.Result();
    return EnumToString(hType, value, hFormat.Get(), phValue);
  });
}

YResult GetValues(HYType hType, int32_t *arValues, int32_t *pValueCount) {
  if (YResult r = CheckEnumType(hType); r < 0) return r;
  Y_CHECK_NULL(pValueCount);
  const YEnumType *pType = AsEnum(hType);
  if (arValues != nullptr) {
    for (int32_t i = 0; i < pType->enumConstantCount; ++i)
      arValues[i] = pType->arEnumConstants[i].value;
  }
  *pValueCount = pType->enumConstantCount;
  return kOk;
}

YResult IsDefinedChecked(HYType hType, int32_t value, uint32_t *pIsValid) {
  if (YResult r = CheckEnumType(hType); r < 0) return r;
  const YEnumType *pType = AsEnum(hType);
  uint32_t found = 0;
  for (int32_t i = 0; i < pType->enumConstantCount && found == 0; ++i)
    found = pType->arEnumConstants[i].value == value ? 1u : 0u;
  *pIsValid = found;
  return kOk;
}

}  // namespace

YResult YEnumParseFormat(HYString hFormat, HYString *phInnerFormat, uint32_t *pStyle) {
  // The name the worker has always reported for its style argument.
  if (pStyle == nullptr) return FailArg(kArgumentNull, "pFormat");
  Y_CHECK_NULL(phInnerFormat);
  if (HoldsWideForm(hFormat)) return SplitFormat<char16_t>(hFormat, phInnerFormat, pStyle);
  return SplitFormat<char>(hFormat, phInnerFormat, pStyle);
}

YResult YEnumParseValue(const YEnumType *pType, HYString hValue, HYString hFormat,
                        uint32_t tryParse, void *pValue, uint64_t valueSize, uint32_t *pResult) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(pValue);
  if (valueSize != sizeof(int32_t)) return FailArg(kInvalidArgument, "valueSize");
  if (tryParse != 0) Y_CHECK_NULL(pResult);
  int32_t value = 0;
  if (YResult r = ParseChecked(pType, hValue, hFormat, tryParse != 0, &value, pResult); r < 0)
    return r;
  memcpy(pValue, &value, sizeof value);
  return kOk;
}

YResult YEnumValueToString(const YEnumType *pType, const void *pValue, uint64_t valueSize,
                           HYString hFormat, HYString *phValue) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(pValue);
  if (valueSize != sizeof(int32_t)) return FailArg(kInvalidArgument, "valueSize");
  Y_CHECK_NULL(phValue);
  int32_t value;
  memcpy(&value, pValue, sizeof value);
  return FormatChecked(pType, value, hFormat, phValue);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YEnumGetValues(HYType hType, int32_t *arValues, int32_t *pValueCount) {
  return GetValues(hType, arValues, pValueCount);
}
Y_API YResult YEnumGetValuesP(YTypeOfProc pTypeOf, int32_t *arValues, int32_t *pValueCount) {
  return WithTypeOf(pTypeOf, [&](HYType h) { return GetValues(h, arValues, pValueCount); });
}

Y_API YResult YEnumIsDefined(HYType hType, int32_t value, uint32_t *pIsValid) {
  Y_CHECK_NULL(pIsValid);
  return IsDefinedChecked(hType, value, pIsValid);
}
Y_API YResult YEnumIsDefinedP(YTypeOfProc pTypeOf, int32_t value, uint32_t *pIsValid) {
  return WithTypeOf(pTypeOf, [&](HYType h) {
    Y_CHECK_NULL(pIsValid);
    return IsDefinedChecked(h, value, pIsValid);
  });
}

Y_API YResult YEnumParseN(HYType hType, HYString hValue, HYString hFormat, int32_t *pValue) {
  return ParseEnum(hType, hValue, hFormat, pValue, 0, nullptr);
}
Y_API YResult YEnumParsePA(YTypeOfProc pTypeOf, const char *szValue, const char *szFormat,
                           int32_t *pValue) {
  return ParseEnumText(pTypeOf, szValue, szFormat, pValue, 0, nullptr);
}
Y_API YResult YEnumParsePW(YTypeOfProc pTypeOf, const YWChar *szValue, const YWChar *szFormat,
                           int32_t *pValue) {
  return ParseEnumText(pTypeOf, szValue, szFormat, pValue, 0, nullptr);
}
Y_API YResult YEnumParsePVNA(YTypeOfProc pTypeOf, HYString hValue, const char *szFormat,
                             int32_t *pValue) {
  return ParseEnumText(pTypeOf, hValue, szFormat, pValue, 0, nullptr);
}
Y_API YResult YEnumParsePVNW(YTypeOfProc pTypeOf, HYString hValue, const YWChar *szFormat,
                             int32_t *pValue) {
  return ParseEnumText(pTypeOf, hValue, szFormat, pValue, 0, nullptr);
}

Y_API YResult YEnumTryParseN(HYType hType, HYString hValue, HYString hFormat, int32_t *pValue,
                             uint32_t *pResult) {
  return ParseEnum(hType, hValue, hFormat, pValue, 1, pResult);
}
Y_API YResult YEnumTryParsePA(YTypeOfProc pTypeOf, const char *szValue, const char *szFormat,
                              int32_t *pValue, uint32_t *pResult) {
  return ParseEnumText(pTypeOf, szValue, szFormat, pValue, 1, pResult);
}
Y_API YResult YEnumTryParsePW(YTypeOfProc pTypeOf, const YWChar *szValue, const YWChar *szFormat,
                              int32_t *pValue, uint32_t *pResult) {
  return ParseEnumText(pTypeOf, szValue, szFormat, pValue, 1, pResult);
}
Y_API YResult YEnumTryParsePVNA(YTypeOfProc pTypeOf, HYString hValue, const char *szFormat,
                                int32_t *pValue, uint32_t *pResult) {
  return ParseEnumText(pTypeOf, hValue, szFormat, pValue, 1, pResult);
}
Y_API YResult YEnumTryParsePVNW(YTypeOfProc pTypeOf, HYString hValue, const YWChar *szFormat,
                                int32_t *pValue, uint32_t *pResult) {
  return ParseEnumText(pTypeOf, hValue, szFormat, pValue, 1, pResult);
}

Y_API YResult YEnumToStringN(HYType hType, int32_t value, HYString hFormat, HYString *phValue) {
  return EnumToString(hType, value, hFormat, phValue);
}
Y_API YResult YEnumToStringPA(YTypeOfProc pTypeOf, int32_t value, const char *szFormat,
                              HYString *phValue) {
  return EnumToStringText(pTypeOf, value, szFormat, phValue);
}
Y_API YResult YEnumToStringPW(YTypeOfProc pTypeOf, int32_t value, const YWChar *szFormat,
                              HYString *phValue) {
  return EnumToStringText(pTypeOf, value, szFormat, phValue);
}

Y_API YResult YEnumConstantGetFullName(const YEnumType *pType,
                                       const YEnumConstantRecord *pEnumConstant, HYString hFormat,
                                       HYString *phValue) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(pEnumConstant);
  Y_CHECK_NULL(phValue);
  HeldString inner;
  uint32_t style = 0;
  if (YResult r = YEnumParseFormat(hFormat, inner.Out(), &style); r < 0) return r;
  NameFormat nf{};
  if (YResult r = ParseNameFormat(
          pType, (style & kEnumKindMask) == kEnumNumber ? nullptr : inner.Get(), &nf);
      r < 0)
    return r;
  return VisitName(nf, pEnumConstant->szName, CreateName, phValue);
}
