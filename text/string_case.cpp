// Case mapping and trimming, unit by unit in the thread's locale. The text is
// copied only when it changes: case mapping at the first unit that maps to
// another, a trim only the kept units.
#include "ycore/string_case.h"

#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "text/char_units.h"
#include "text/compare.h"
#include "text/string_derive.h"
#include "text/string_internal.h"

namespace ycore {
namespace {

// The steps every function begins with; false when they gave the result.
[[gnu::always_inline]] inline bool NeedsWork(HYString hString, HYString *phResultString,
                                             YResult *pResult) {
  if (hString == nullptr) {
    *phResultString = nullptr;
    *pResult = kOk;
    return false;
  }
  if (YStringIsEmpty(hString)) {
    *pResult = StringReference(hString, phResultString);
    return false;
  }
  return true;
}

enum class Case { kLower, kUpper };

template <class Ch, Case kCase>
YResult MapForm(HYString hString, HYString *phResultString) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  const CaseMapper<Ch> map(kCase == Case::kUpper);
  int32_t first = 0;
  while (first < length && map(text[first]) == text[first]) ++first;
  if (first == length) return StringReference(hString, phResultString);
  Ch *buffer = nullptr;
  if (YResult r = AllocUnits(length, &buffer); r < 0) return r;
  memcpy(buffer, text, static_cast<size_t>(first) * sizeof(Ch));
  for (int32_t i = first; i < length; ++i) buffer[i] = map(text[i]);
  return PromoteUnits(buffer, length, phResultString);
}

template <Case kCase>
YResult MapCase(HYString hString, HYString *phResultString) {
  Y_CHECK_NULL(phResultString);
  if (YResult r; !NeedsWork(hString, phResultString, &r)) return r;
  if (HoldsWideForm(hString)) return MapForm<char16_t, kCase>(hString, phResultString);
  return MapForm<char, kCase>(hString, phResultString);
}

// Which ends a trim cuts.
enum Ends { kStart = 1, kEnd = 2, kBoth = 3 };

// Cuts trim units off the ends of the form. A text made only of trim units
// gives the shared empty string under every trim.
template <class Ch, class IsTrimUnit>
YResult TrimForm(HYString hString, Ends ends, IsTrimUnit isTrimUnit, HYString *phResultString) {
  const Ch *text = nullptr;
  int32_t n = 0;
  if (YResult r = ReadFormFast(hString, &text, &n); r < 0) return r;
  int32_t first = 0, last = n - 1;
  if (ends & kStart) {
    while (first < n && isTrimUnit(text[first])) ++first;
  }
  if (ends & kEnd) {
    while (last >= first && isTrimUnit(text[last])) --last;
  }
  const int32_t kept = last - first + 1;
  if (kept == n) return StringReference(hString, phResultString);
  if (kept <= 0) return YStringGetEmpty(phResultString);
  return CreateStringCopy(text + first, kept, phResultString);
}

YResult TrimCore(HYString hString, Ends ends, HYString *phResultString) {
  Y_CHECK_NULL(phResultString);
  if (YResult r; !NeedsWork(hString, phResultString, &r)) return r;
  if (HoldsWideForm(hString))
    return TrimForm<char16_t>(hString, ends, SpaceTester<char16_t>(), phResultString);
  return TrimForm<char>(hString, ends, SpaceTester<char>(), phResultString);
}

template <class Ch>
YResult TrimAnyCore(HYString hString, const Ch *arTrimChars, int32_t trimCharCount, Ends ends,
                    HYString *phResultString) {
  Y_CHECK_NULL(phResultString);
  if (arTrimChars == nullptr && trimCharCount > 0) [[unlikely]]
    return FailArg(kArgumentNull, "arTrimChars");
  if (YResult r; !NeedsWork(hString, phResultString, &r)) return r;
  if (trimCharCount <= 0) {
    // Nothing to trim: the form is still made, as by every trim.
    if (YResult r = EnsureForm<Ch>(hString, true, true); r < 0) return r;
    return StringReference(hString, phResultString);
  }
  auto isTrimUnit = [&](Ch c) {
    for (int32_t k = 0; k < trimCharCount; ++k) {
      if (arTrimChars[k] == c) return true;
    }
    return false;
  };
  return TrimForm<Ch>(hString, ends, isTrimUnit, phResultString);
}

}  // namespace
}  // namespace ycore


YResult YStringToLower(HYString hString, HYString *phResultString) {
  return ycore::MapCase<ycore::Case::kLower>(hString, phResultString);
}

YResult YStringToUpper(HYString hString, HYString *phResultString) {
  return ycore::MapCase<ycore::Case::kUpper>(hString, phResultString);
}

YResult YStringTrim(HYString hString, HYString *phResultString) {
  return ycore::TrimCore(hString, ycore::kBoth, phResultString);
}

YResult YStringTrimStart(HYString hString, HYString *phResultString) {
  return ycore::TrimCore(hString, ycore::kStart, phResultString);
}

YResult YStringTrimEnd(HYString hString, HYString *phResultString) {
  return ycore::TrimCore(hString, ycore::kEnd, phResultString);
}

#define Y_DEFINE_TRIM_ANY(S, Ch)                                                               \
  YResult YStringTrimAny##S(HYString hString, const Ch *arTrimChars, int32_t trimCharCount,    \
                            HYString *phResultString) {                                        \
    return ycore::TrimAnyCore<Ch>(hString, arTrimChars, trimCharCount, ycore::kBoth,           \
                                  phResultString);                                             \
  }                                                                                            \
  YResult YStringTrimStartAny##S(HYString hString, const Ch *arTrimChars,                      \
                                 int32_t trimCharCount, HYString *phResultString) {            \
    return ycore::TrimAnyCore<Ch>(hString, arTrimChars, trimCharCount, ycore::kStart,          \
                                  phResultString);                                             \
  }                                                                                            \
  YResult YStringTrimEndAny##S(HYString hString, const Ch *arTrimChars, int32_t trimCharCount, \
                               HYString *phResultString) {                                     \
    return ycore::TrimAnyCore<Ch>(hString, arTrimChars, trimCharCount, ycore::kEnd,            \
                                  phResultString);                                             \
  }

Y_TEXT_WIDTHS(Y_DEFINE_TRIM_ANY)
