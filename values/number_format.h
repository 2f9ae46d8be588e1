// The number-format language shared by every numeric parser and formatter:
// a notation letter, up to two precision digits and one-character modifiers,
// read into a precision and a 32-bit format word.
#pragma once

#include <cctype>
#include <cstdint>
#include <cwctype>
#include <type_traits>

#include "core/check.h"
#include "text/char_units.h"
#include "values/value_text.h"
#include "ycore/base.h"

namespace ycore {

// Bits of the format word.
enum : uint32_t {
  kNfKindMask = 0x07,
  kNfGeneral = 0,
  kNfDecimal = 1,
  kNfHex = 2,
  kNfOctal = 3,
  kNfBinary = 4,
  kNfExponential = 5,
  kNfCharCode = 6,
  kNfFixed = 0x08,
  kNfPlus = 0x10,
  kNfLower = 0x20,
  kNfPercent = 0x40,
  kNfSpecial = 0x80,
  kNfLeadingSpace = 0x100,
  kNfTrailingSpace = 0x200,
  kNfHighByteFirst = 0x400,
};

namespace nf_detail {

// Word of a letter A..Z in format mode and in parse mode; ~0 for letters of
// no notation.
constexpr uint32_t kNone = ~0u;
struct LetterWords {
  uint32_t format[26];
  uint32_t parse[26];
};
constexpr LetterWords MakeLetterWords() {
  LetterWords t{};
  for (int i = 0; i < 26; ++i) t.format[i] = t.parse[i] = kNone;
  auto set = [&t](char letter, uint32_t format, uint32_t parse) {
    t.format[letter - 'A'] = format;
    t.parse[letter - 'A'] = parse;
  };
  set('G', kNfGeneral, kNfGeneral);
  set('D', kNfDecimal, kNfDecimal);
  set('F', kNfDecimal | kNfFixed, kNfDecimal);
  set('E', kNfExponential | kNfFixed, kNfExponential);
  set('P', kNfDecimal | kNfFixed | kNfPercent, kNfDecimal | kNfPercent);
  set('H', kNfHex, kNfHex);
  set('X', kNfHex, kNfHex);
  set('O', kNfOctal, kNfOctal);
  set('B', kNfBinary, kNfBinary);
  set('C', kNfCharCode, kNfCharCode);
  return t;
}
inline constexpr LetterWords kLetterWords = MakeLetterWords();

}  // namespace nf_detail

// Reads szFormat (null or empty: general) in parse or format mode into
// *pFormat and, when pPrecision is not null, *pPrecision (the precision; -1
// without one in format mode), and returns the refusal of a bad format
// without recording it.
template <class Ch>
[[gnu::always_inline]] inline TextFailure NumberFormatRead(const Ch *szFormat, bool isParse,
                                                           int32_t *pPrecision,
                                                           uint32_t *pFormat) {
  *pFormat = 0;
  if (!isParse && pPrecision != nullptr) *pPrecision = -1;
  if (szFormat == nullptr || szFormat[0] == 0) return kTextOk;

  const Ch first = szFormat[0];
  uint32_t upper;
  bool lower;
  if (first >= 'A' && first <= 'Z') {  // the common case needs no locale call
    upper = static_cast<uint32_t>(first);
    lower = false;
  } else {
    upper = static_cast<std::make_unsigned_t<Ch>>(ToUpperUnit(first));
    lower = IsLowerUnit(first);
  }
  uint32_t word = nf_detail::kNone;
  if (upper >= 'A' && upper <= 'Z') {
    word = isParse ? nf_detail::kLetterWords.parse[upper - 'A']
                   : nf_detail::kLetterWords.format[upper - 'A'];
  }
  if (word == nf_detail::kNone) [[unlikely]]
    return {kBadFormat, "Invalid number format character in format string"};
  if (lower) word |= kNfLower;
  *pFormat = word;

  const Ch *p = szFormat + 1;
  if (*p >= '0' && *p <= '9') {
    int32_t precision = *p - '0';
    ++p;
    if (*p >= '0' && *p <= '9') {
      precision = precision * 10 + (*p - '0');
      ++p;
    }
    if (pPrecision != nullptr) *pPrecision = precision;
  }
  for (; *p != 0; ++p) {
    switch (*p) {
      case '!': word |= kNfSpecial; break;
      case '%': word |= kNfPercent; break;
      case '+': word |= kNfPlus; break;
      case '<': word |= kNfLeadingSpace; break;
      case '>': word |= kNfTrailingSpace; break;
      case '=': word |= kNfFixed; break;
      case '^': word |= kNfHighByteFirst; break;
      case '~': word &= ~static_cast<uint32_t>(kNfFixed); break;
      default:
        *pFormat = word;
        return {kBadFormat, "Invalid number format modifier character in format string"};
    }
  }
  *pFormat = word;
  return kTextOk;
}

// The same, recording a refusal. In format mode pPrecision must not be null;
// in parse mode it may be.
template <class Ch>
[[gnu::always_inline]] inline YResult NumberFormatParse(const Ch *szFormat, bool isParse,
                                                        int32_t *pPrecision, uint32_t *pFormat) {
  if (pFormat == nullptr) return FailArg(kArgumentNull, "pFormat");
  if (!isParse && pPrecision == nullptr) return FailArg(kArgumentNull, "pPrecision");
  const TextFailure f = NumberFormatRead(szFormat, isParse, pPrecision, pFormat);
  if (f.code != 0) [[unlikely]]
    return FailText(f);
  return kOk;
}

// The 8-bit and 16-bit forms of the parser.
YResult YNumberFormatParseA(const char *szFormat, YBoolean isParse, int32_t *pPrecision,
                            uint32_t *pFormat);
YResult YNumberFormatParseW(const char16_t *szFormat, YBoolean isParse, int32_t *pPrecision,
                            uint32_t *pFormat);

}  // namespace ycore
