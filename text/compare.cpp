// Equality, ranged comparison, prefix and suffix tests, hashing and the
// white-space test of strings.
#include <cctype>
#include <cwctype>

#include "core/check.h"
#include "text/compare.h"
#include "text/string_internal.h"
#include "ycore/string.h"

namespace ycore {
namespace {

// Answers equality, ordering, prefix, suffix, hash and white-space questions about string handles.
// The exported functions at the end are thin: the unit width comes from their A or W suffix or,
// without one, from whether a string holds a wide form. The templates check arguments, read each
// string's text and length in that width, and pass plain pointers and lengths to the shared
// comparison walks. They store an answer only just before returning success, so a failure met on
// the way leaves the caller's result as it was.
template <class Ch>
[[gnu::always_inline]] inline YResult EqualsText(HYString hString, const Ch *arValue,
                                                 int32_t valueLength, YBoolean ignoreCase,
                                                 YBoolean *pResult) {
  Y_CHECK_NULL(pResult);
  const Ch *text = nullptr;
  int32_t length = 0;
  // The string is read before the caller's text is checked, so when both are bad the string's
  // failure is the one returned.
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  // This may rewrite both local parameters: a null text with length 0 or -1 becomes the empty text
  // of length 0. A non-null text keeps a length of -1 and is then walked unit by unit up to its
  // NUL.
  if (YResult r = CheckWalkText(arValue, valueLength, "arValue2"); r < 0) return r;
  *pResult = EqualTexts(text, length, arValue, valueLength, ignoreCase != 0);
  return kOk;
}

// Compares the tails that start at the two indexes, over at most length units. With "abcde" from 2
// and "xcd" from 1, length 2 compares "cd" with "cd" and gives 0; length 3 runs out of the second
// tail first and gives 1.
template <class Ch>
[[gnu::always_inline]] inline YResult CompareRange(HYString hString, int32_t index,
                                                   HYString hOtherString, int32_t otherIndex,
                                                   int32_t length, YBoolean ignoreCase,
                                                   int32_t *pResult) {
  // The indexes are added to pointers and length becomes a size_t in the walk, where a negative
  // value would turn into a huge limit.
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NOT_NEGATIVE(otherIndex);
  Y_CHECK_NOT_NEGATIVE(length);
  Y_CHECK_NULL(pResult);
  const Ch *text = nullptr;
  int32_t textLength = 0;
  if (YResult r = ReadFormFast(hString, &text, &textLength); r < 0) return r;
  // An index equal to the length is allowed and leaves an empty tail, which equals another empty
  // tail and sorts before a longer one unless length is 0.
  if (index > textLength) [[unlikely]]
    return Fail(kArgumentOutOfRange, "index is greater than hString length", "index");
  const Ch *other = nullptr;
  int32_t otherLength = 0;
  if (YResult r = ReadFormFast(hOtherString, &other, &otherLength); r < 0) return r;
  if (otherIndex > otherLength) [[unlikely]]
    return Fail(kArgumentOutOfRange, "otherIndex is greater than hOtherString length",
                "otherIndex");
  *pResult = CompareTexts(text + index, textLength - index, other + otherIndex,
                          otherLength - otherIndex, length, ignoreCase != 0);
  return kOk;
}

// Like CompareRange, but the second text comes from the caller and starts at its first unit. Its
// valueLength says where the text ends, while length caps the number of units compared.
template <class Ch>
[[gnu::always_inline]] inline YResult CompareRangeText(HYString hString, int32_t index,
                                                       const Ch *arValue, int32_t valueLength,
                                                       int32_t length, YBoolean ignoreCase,
                                                       int32_t *pResult) {
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NOT_NEGATIVE(length);
  Y_CHECK_NULL(pResult);
  const Ch *text = nullptr;
  int32_t textLength = 0;
  if (YResult r = ReadFormFast(hString, &text, &textLength); r < 0) return r;
  // textLength counts units of the form Ch, so index is measured in bytes for char and in 16-bit
  // units for the wide form.
  if (index > textLength) [[unlikely]]
    return Fail(kArgumentOutOfRange, "index is greater than hString length", "index");
  if (YResult r = CheckWalkText(arValue, valueLength, "arValue2"); r < 0) return r;
  *pResult = CompareTexts(text + index, textLength - index, arValue, valueLength, length,
                          ignoreCase != 0);
  return kOk;
}

// The prefix test once the text's length n is known: the walk over the
// whole form and the text with at most n steps.
template <class Ch>
[[gnu::always_inline]] inline YResult StartsWithResolved(HYString hString, const Ch *arValue,
                                                         int32_t n, YBoolean ignoreCase,
                                                         YBoolean *pResult) {
  // With n as the step limit, units after the prefix are never looked at: "abcd" against "abc"
  // stops after 3 equal units and gives 0, a match. "ab" against "abc" ends early and gives -1, no
  // match.
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  // A null text resolves to length 0 with its pointer still null, so returning here also keeps
  // that pointer out of the walk, which requires non-null texts. The string has been read by now,
  // so its failure is reported even for an empty prefix.
  if (n == 0) {
    *pResult = 1;
    return kOk;
  }
  *pResult = CompareTexts(text, length, arValue, n, n, ignoreCase != 0) == 0;
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult StartsWithText(HYString hString, const Ch *arValue,
                                                     int32_t valueLength, YBoolean ignoreCase,
                                                     YBoolean *pResult) {
  Y_CHECK_NULL(pResult);
  // The result is either a length or a negative failure code. A length of -1 is counted out here,
  // which lets the later walk compare whole words.
  const YResult n = ResolveTextLength(arValue, valueLength);
  if (n < 0) return n;
  return StartsWithResolved(hString, arValue, n, ignoreCase, pResult);
}

// The suffix test once the text's length n is known.
template <class Ch>
[[gnu::always_inline]] inline YResult EndsWithResolved(HYString hString, int32_t stringLength,
                                                       const Ch *arValue, int32_t n,
                                                       YBoolean ignoreCase, YBoolean *pResult) {
  // A longer suffix cannot match, and leaving here keeps stringLength - n from going negative.
  if (n > stringLength) {
    *pResult = 0;
    return kOk;
  }
  int32_t result = 0;
  // Both the text length and the step limit are n, so exactly the last n units are compared: for
  // "hello" and "llo" the walk starts at 5 - 3 = 2. A null text with n of 0 is replaced by the
  // empty one inside this call.
  if (YResult r = CompareRangeText(hString, stringLength - n, arValue, n, n, ignoreCase, &result);
      r < 0)
    return r;
  *pResult = result == 0;
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult EndsWithText(HYString hString, const Ch *arValue,
                                                   int32_t valueLength, YBoolean ignoreCase,
                                                   YBoolean *pResult) {
  Y_CHECK_NULL(pResult);
  // The form comes before its length, as the suffix offset is counted in units of that form. A
  // failure here is returned ahead of one in arValue, the reverse of StartsWithText.
  if (YResult r = EnsureForm<Ch>(hString, false, true); r < 0) return r;
  const int32_t stringLength = FormLengthOrZero<Ch>(hString);
  const YResult n = ResolveTextLength(arValue, valueLength);
  if (n < 0) return n;
  return EndsWithResolved(hString, stringLength, arValue, n, ignoreCase, pResult);
}

// StartsWithN and EndsWithN: hValue's form, then the text test on hString.
enum class Affix { kPrefix, kSuffix };

template <class Ch, Affix kAffix>
[[gnu::always_inline]] inline YResult AffixStrings(HYString hString, HYString hValue,
                                                   YBoolean ignoreCase, YBoolean *pResult) {
  const Ch *value = nullptr;
  int32_t valueLength = 0;
  // The value's length is known, so no NUL search is needed and a NUL inside the value is compared
  // like any other unit.
  if (YResult r = ReadFormFast(hValue, &value, &valueLength); r < 0) return r;
  if constexpr (kAffix == Affix::kPrefix) {
    return StartsWithResolved(hString, value, valueLength, ignoreCase, pResult);
  } else {
    // The prefix branch reads hString inside its helper, but the suffix helper needs the string's
    // length up front.
    if (YResult r = EnsureForm<Ch>(hString, false, true); r < 0) return r;
    return EndsWithResolved(hString, FormLengthOrZero<Ch>(hString), value, valueLength,
                            ignoreCase, pResult);
  }
}

template <Affix kAffix>
[[gnu::always_inline]] inline YResult AffixN(HYString hString, HYString hValue,
                                             YBoolean ignoreCase, YBoolean *pResult) {
  Y_CHECK_NULL(pResult);
  // A string is its own prefix and suffix with or without case, so equal handles are answered
  // without reading any form.
  if (hString == hValue) {
    *pResult = 1;
    return kOk;
  }
  // Both strings must be read in one width for their units to be comparable; one wide form among
  // the two is enough to choose char16_t.
  if (HoldsWideForm(hString) || HoldsWideForm(hValue))
    return AffixStrings<char16_t, kAffix>(hString, hValue, ignoreCase, pResult);
  return AffixStrings<char, kAffix>(hString, hValue, ignoreCase, pResult);
}

// Stops at the first unit that is not white space. In the char form a byte of 0x80 or more ends
// the loop with 0, because IsSpaceUnit accepts only ASCII units there.
template <class Ch>
YResult AllSpace(HYString hString, YBoolean *pValue) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  YBoolean answer = 1;
  for (int32_t i = 0; i < length; ++i) {
    if (!IsSpaceUnit(text[i])) {
      answer = 0;
      break;
    }
  }
  *pValue = answer;
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YStringEqualsN(HYString hString, HYString hOtherString, YBoolean ignoreCase,
                             YBoolean *pResult) {
  Y_CHECK_NULL(pResult);
  if (hString == hOtherString) {
    *pResult = 1;
    return kOk;
  }
  // The helper fills a bool rather than the caller's YBoolean, and it is copied over only after
  // success.
  bool equal = false;
  // A case-sensitive call first tries the forms already at hand; one that ignores case goes
  // straight to the slower path, which reads the forms with failure checks.
  if (YResult r = EqualStringsInChosenForm(hString, hOtherString, ignoreCase != 0, &equal); r < 0)
    return r;
  *pResult = equal;
  return kOk;
}

// With ignoreCase the char width folds ASCII units only: the UTF-8 bytes C3 A4 and C3 84, a small
// and a capital A with diaeresis, stay different.
Y_API YResult YStringEqualsStrOrCharsA(HYString hString, const char *arValue, int32_t valueLength,
                                       YBoolean ignoreCase, YBoolean *pResult) {
  return EqualsText(hString, arValue, valueLength, ignoreCase, pResult);
}

// Here ignoreCase folds each 16-bit unit through towupper, so which letters match depends on the
// thread's locale.
Y_API YResult YStringEqualsStrOrCharsW(HYString hString, const YWChar *arValue,
                                       int32_t valueLength, YBoolean ignoreCase,
                                       YBoolean *pResult) {
  return EqualsText(hString, arValue, valueLength, ignoreCase, pResult);
}

// Bytes are subtracted as signed values, so non-ASCII text sorts below ASCII: 0xC3 against 'z'
// gives -61 - 122 = -183.
Y_API YResult YStringCompareRangeNA(HYString hString, int32_t index, HYString hOtherString,
                                    int32_t otherIndex, int32_t length, YBoolean ignoreCase,
                                    int32_t *pResult) {
  return CompareRange<char>(hString, index, hOtherString, otherIndex, length, ignoreCase,
                            pResult);
}

// Units are unsigned here, so the order can differ from the char width: 0x00E9 against 'z' gives
// 233 - 122 = 111.
Y_API YResult YStringCompareRangeNW(HYString hString, int32_t index, HYString hOtherString,
                                    int32_t otherIndex, int32_t length, YBoolean ignoreCase,
                                    int32_t *pResult) {
  return CompareRange<char16_t>(hString, index, hOtherString, otherIndex, length, ignoreCase,
                                pResult);
}

// The result is a unit difference or, when one text ends first, -1 or 1, so callers can rely on
// its sign but not its size.
Y_API YResult YStringCompareRangeStrOrCharsA(HYString hString, int32_t index,
                                             const char *arValue, int32_t valueLength,
                                             int32_t length, YBoolean ignoreCase,
                                             int32_t *pResult) {
  return CompareRangeText(hString, index, arValue, valueLength, length, ignoreCase, pResult);
}

Y_API YResult YStringCompareRangeStrOrCharsW(HYString hString, int32_t index,
                                             const YWChar *arValue, int32_t valueLength,
                                             int32_t length, YBoolean ignoreCase,
                                             int32_t *pResult) {
  return CompareRangeText(hString, index, arValue, valueLength, length, ignoreCase, pResult);
}

Y_API YResult YStringStartsWithN(HYString hString, HYString hValue, YBoolean ignoreCase,
                                 YBoolean *pResult) {
  return AffixN<Affix::kPrefix>(hString, hValue, ignoreCase, pResult);
}

Y_API YResult YStringStartsWithStrOrCharsA(HYString hString, const char *arValue,
                                           int32_t valueLength, YBoolean ignoreCase,
                                           YBoolean *pResult) {
  return StartsWithText(hString, arValue, valueLength, ignoreCase, pResult);
}

Y_API YResult YStringStartsWithStrOrCharsW(HYString hString, const YWChar *arValue,
                                           int32_t valueLength, YBoolean ignoreCase,
                                           YBoolean *pResult) {
  return StartsWithText(hString, arValue, valueLength, ignoreCase, pResult);
}

Y_API YResult YStringEndsWithN(HYString hString, HYString hValue, YBoolean ignoreCase,
                               YBoolean *pResult) {
  return AffixN<Affix::kSuffix>(hString, hValue, ignoreCase, pResult);
}

Y_API YResult YStringEndsWithStrOrCharsA(HYString hString, const char *arValue,
                                         int32_t valueLength, YBoolean ignoreCase,
                                         YBoolean *pResult) {
  return EndsWithText(hString, arValue, valueLength, ignoreCase, pResult);
}

Y_API YResult YStringEndsWithStrOrCharsW(HYString hString, const YWChar *arValue,
                                         int32_t valueLength, YBoolean ignoreCase,
                                         YBoolean *pResult) {
  return EndsWithText(hString, arValue, valueLength, ignoreCase, pResult);
}

Y_API YResult YStringGetHashCode(HYString hString, uint32_t *pHashCode) {
  Y_CHECK_NULL(pHashCode);
  return StringHash(hString, pHashCode);
}

Y_API YResult YStringIsWhiteSpace(HYString hString, YBoolean *pValue) {
  Y_CHECK_NULL(pValue);
  // An empty string counts as white space and is answered before a form is chosen or read.
  if (YStringIsEmpty(hString)) {
    *pValue = 1;
    return kOk;
  }
  // The wide form is used when the string holds one; otherwise the char form is read.
  return HoldsWideForm(hString) ? AllSpace<char16_t>(hString, pValue)
                                : AllSpace<char>(hString, pValue);
}
