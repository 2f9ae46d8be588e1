// Text of YBoolean: the two words of a format, or the default words.
#include "ycore/boolean.h"

#include <cstring>

#include "core/check.h"
#include "text/strorchars.h"
#include "values/cached_words.h"
#include "values/string_forms.h"
#include "values/value_text.h"

namespace ycore {
namespace {

inline YResult EqualsIgnoringCase(const char *a, int32_t aLength, const char *b,
                                  int32_t bLength, YBoolean *pResult) {
  return YStrOrCharsEqualsA(a, aLength, b, bLength, 1, pResult);
}
inline YResult EqualsIgnoringCase(const char16_t *a, int32_t aLength, const char16_t *b,
                                  int32_t bLength, YBoolean *pResult) {
  return YStrOrCharsEqualsW(a, aLength, b, bLength, 1, pResult);
}

template <class Ch>
struct DefaultWords;
template <>
struct DefaultWords<char> {
  static constexpr const char *kTrueFalse = "True/False";
  static constexpr const char *kOneZero = "1/0";
  static constexpr const char *kTrue = "True";
  static constexpr const char *kFalse = "False";
};
template <>
struct DefaultWords<char16_t> {
  static constexpr const char16_t *kTrueFalse = u"True/False";
  static constexpr const char16_t *kOneZero = u"1/0";
  static constexpr const char16_t *kTrue = u"True";
  static constexpr const char16_t *kFalse = u"False";
};

// The two words of a format that is not empty.
template <class Ch>
struct Words {
  const Ch *trueWord;
  int32_t trueLength;
  const Ch *falseWord;
  int32_t falseLength;
};

constexpr size_t kMaxWordLength = 0x7FFFFFFE;

// Splits a format that is not empty; false when a word is too long.
template <class Ch>
bool SplitWords(const Ch *szFormat, Words<Ch> *pWords) {
  size_t slash = 0;
  while (szFormat[slash] != 0 && szFormat[slash] != '/') ++slash;
  const Ch *falseWord = szFormat + slash + (szFormat[slash] == '/' ? 1 : 0);
  size_t falseLength = 0;
  while (falseWord[falseLength] != 0) ++falseLength;
  if (slash > kMaxWordLength || falseLength > kMaxWordLength) return false;
  *pWords = {szFormat, static_cast<int32_t>(slash), falseWord,
             static_cast<int32_t>(falseLength)};
  return true;
}

// Compares the text with the true word, then the false word, ignoring case:
// *pMatched tells whether one matched and *pValue receives 1 or 0 for it.
// A failure of the comparison is returned.
template <class Ch>
YResult MatchWords(const Ch *text, int32_t length, const Words<Ch> &words, YBoolean *pValue,
                   bool *pMatched) {
  YBoolean equal = 0;
  *pMatched = false;
  if (YResult r = EqualsIgnoringCase(text, length, words.trueWord, words.trueLength, &equal);
      r < 0)
    return r;
  if (equal != 0) {
    *pValue = 1;
    *pMatched = true;
    return kOk;
  }
  if (YResult r = EqualsIgnoringCase(text, length, words.falseWord, words.falseLength, &equal);
      r < 0)
    return r;
  if (equal != 0) {
    *pValue = 0;
    *pMatched = true;
  }
  return kOk;
}

// The parse core of the Parse and TryParse forms, inlined into each of them
// so that a failure is recorded from the exported function. *pValue is
// written only when a word matched.
template <class Ch>
[[gnu::always_inline]] inline YResult BooleanParseCore(const Ch *arValue, int32_t valueLength,
                                                       const Ch *szFormat, bool tryMode,
                                                       YBoolean *pValue, YBoolean *pResult) {
  if (YResult r = CheckParseArguments(arValue, valueLength, pValue, tryMode, pResult); r < 0)
    return r;

  // The text without white space at either end.
  size_t begin = 0;
  size_t end = 0;
  if (arValue != nullptr) {
    if (valueLength >= 0) {
      end = static_cast<size_t>(valueLength);
    } else {
      while (arValue[end] != 0) ++end;
    }
  }
  while (begin < end && IsTextSpace(arValue[begin])) ++begin;
  while (end > begin && IsTextSpace(arValue[end - 1])) --end;
  const Ch *text = arValue != nullptr ? arValue + begin : arValue;
  const int32_t length = static_cast<int32_t>(end - begin);

  bool matched = false;
  if (szFormat == nullptr || szFormat[0] == 0) {
    // "True/False", then "1/0".
    const Ch *const defaults[] = {DefaultWords<Ch>::kTrueFalse, DefaultWords<Ch>::kOneZero};
    for (const Ch *pair : defaults) {
      Words<Ch> words{};
      SplitWords(pair, &words);
      if (YResult r = MatchWords(text, length, words, pValue, &matched); r < 0) return r;
      if (matched) break;
    }
  } else {
    Words<Ch> words{};
    if (!SplitWords(szFormat, &words)) return Fail(kOverflow);
    if (YResult r = MatchWords(text, length, words, pValue, &matched); r < 0) return r;
  }
  if (tryMode) {
    *pResult = matched ? 1 : 0;
    return kOk;
  }
  return matched ? kOk : Fail(kBadFormat, "Boolean value not recognized in the string");
}

// Without a format the literal default words are written, so that the text
// never depends on cached strings.
template <class Ch>
[[gnu::always_inline]] inline int32_t BooleanToCharsCore(YBoolean value, const Ch *szFormat,
                                                         Ch *arValue, int32_t valueLength) {
  if (szFormat != nullptr && szFormat[0] != 0) {
    Words<Ch> words{};
    if (!SplitWords(szFormat, &words)) return Fail(kOverflow);
    return value != 0 ? DeliverChars(words.trueWord, words.trueLength, arValue, valueLength)
                      : DeliverChars(words.falseWord, words.falseLength, arValue, valueLength);
  }
  const Ch *word = value != 0 ? DefaultWords<Ch>::kTrue : DefaultWords<Ch>::kFalse;
  const int32_t length = value != 0 ? 4 : 5;
  if (arValue == nullptr) return length;
  Y_CHECK_NOT_NEGATIVE(valueLength);
  return DeliverChars(word, length, arValue, valueLength);
}

// A new reference to the shared string of a default word; once the shared
// strings are gone (after shutdown) a new string of the literal word.
[[gnu::always_inline]] inline YResult DefaultWordString(YBoolean value, HYString *phString) {
  const CachedWord word = value != 0 ? CachedWord::kTrue : CachedWord::kFalse;
  HYString hWord = nullptr;
  if (YResult r = GetCachedWord(word, &hWord); r < 0) return r;
  HYString h = nullptr;
  if (hWord != nullptr) {
    if (YResult r = YStringClone(hWord, &h); r < 0) return r;
  } else {
    int32_t length = 0;
    const char16_t *text = CachedWordText(word, &length);
    if (YResult r = YStringCreateFromStrOrCharsW(text, length, &h); r < 0) return r;
  }
  *phString = h;
  return kOk;
}

// The word of the value as a new string; *phString is written only on
// success, and a null phString fails before the format is looked at.
template <class Ch>
[[gnu::always_inline]] inline YResult BooleanToStringCore(YBoolean value, const Ch *szFormat,
                                                          HYString *phString) {
  Y_CHECK_NULL(phString);
  if (szFormat == nullptr || szFormat[0] == 0) return DefaultWordString(value, phString);
  Words<Ch> words{};
  if (!SplitWords(szFormat, &words)) return Fail(kOverflow);
  HYString h = nullptr;
  const YResult r = value != 0 ? StringFromChars(words.trueWord, words.trueLength, &h)
                               : StringFromChars(words.falseWord, words.falseLength, &h);
  if (r < 0) return r;
  *phString = h;
  return kOk;
}

}  // namespace
}  // namespace ycore

// Suffix, character type.
#define Y_BOOLEAN_WIDTHS(X) \
  X(A, char)                \
  X(W, YWChar)

#define Y_DEFINE_BOOLEAN_TEXT(S, Ch)                                                          \
  Y_DEFINE_CHARS_WIDTH(YBoolean, YBoolean, ycore::BooleanParseCore,                          \
                       ycore::BooleanToCharsCore, S, Ch)                                      \
  YResult YBooleanToString##S(YBoolean value, const Ch *szFormat, HYString *phString) {       \
    return ycore::BooleanToStringCore(value, szFormat, phString);                             \
  }

Y_BOOLEAN_WIDTHS(Y_DEFINE_BOOLEAN_TEXT)

Y_DEFINE_PARSE_STRING_FORMS(YBoolean, YBoolean, ycore::BooleanParseCore)

YResult YBooleanToStringN(YBoolean value, HYString hFormat, HYString *phString) {
  return ycore::FormatStringN(hFormat, phString,
                              [&](auto *f, HYString *ph) Y_INLINE_LAMBDA {
                                return ycore::BooleanToStringCore(value, f, ph);
                              });
}
