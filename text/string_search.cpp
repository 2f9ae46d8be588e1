// Searching a string for a unit, any unit of a set, or a text, forwards or
// backwards, over the whole form, from a start index or inside a window.
//
// Every member reduces to one window search over one kind of matcher; the
// window's bounds are checked in 64 bits, so that each check tests the true
// value. A matcher reads only the units of its window.
#include "ycore/string_search.h"

#include <cstdint>

#include "core/check.h"
#include "text/compare.h"
#include "text/string_derive.h"
#include "text/string_internal.h"
#include "text/unit_find.h"

namespace ycore {
namespace {

// One unit, matched exactly.
template <class Ch>
struct UnitMatch {
  Ch value;

  // First, Last and OnEmpty are what ForwardWindow and BackwardWindow call on a matcher, so a new
  // kind of matcher has to supply them with the same signatures. First and Last expect a window
  // already checked to lie inside the form, and they do no bounds checks of their own.
  int32_t First(const Ch *text, int32_t start, int32_t count) const {
    const Ch *hit = FindUnit(text + start, static_cast<size_t>(count), value);
    // The search starts at text + start, but the offset is taken from text, so the result is an
    // index into the form and not into the window. With start 3 and a hit on the window's second
    // unit the result is 4.
    return hit != nullptr ? static_cast<int32_t>(hit - text) : -1;
  }
  // The window runs from first = start - count + 1 up to start.
  int32_t Last(const Ch *text, int32_t start, int32_t count) const {
    // Backward windows are named by their highest index, while FindLastUnit takes the lowest
    // address and a count. With start 4 and count 3, first is 2 and units 2, 3 and 4 are searched.
    // With start -1 and count 0, first is 0 and no unit is read.
    const int32_t first = start - count + 1;
    const Ch *hit = FindLastUnit(text + first, static_cast<size_t>(count), value);
    return hit != nullptr ? static_cast<int32_t>(hit - text) : -1;
  }
  // Called in place of Last when the form is empty. A unit can't occur there, whatever start index
  // was accepted.
  int32_t OnEmpty(int32_t) const { return -1; }
};

// Any unit of a set, matched exactly.
template <class Ch>
struct AnyMatch {
  // Borrowed from the caller and not copied, so the matcher must not outlive the call that built
  // it. It may be null, but only while setLength is 0, because Matches then never reads it.
  const Ch *set = nullptr;
  int32_t setLength = 0;

  // A linear scan of the set, run for each unit of the window until one matches, so the cost can
  // reach window length times set length. Duplicates in the set change nothing but time, and an
  // empty set matches no unit.
  bool Matches(Ch c) const {
    for (int32_t k = 0; k < setLength; ++k) {
      if (set[k] == c) return true;
    }
    return false;
  }
  int32_t First(const Ch *text, int32_t start, int32_t count) const {
    // start + count can't overflow here, since ForwardWindow has already checked that the sum is
    // no greater than the form's length.
    for (int32_t i = start; i < start + count; ++i) {
      if (Matches(text[i])) return i;
    }
    return -1;
  }
  int32_t Last(const Ch *text, int32_t start, int32_t count) const {
    // The lower bound is exclusive: with start 4 and count 3 the loop visits 4, 3 and 2, then
    // stops at 1. A window that reaches unit 0 makes the bound -1, which is why the index must
    // stay signed.
    for (int32_t i = start; i > start - count; --i) {
      if (Matches(text[i])) return i;
    }
    return -1;
  }
  int32_t OnEmpty(int32_t) const { return -1; }
};

// Builds the matcher for a set after checking the caller's pointer and length. A negative length
// is reported ahead of a null pointer, and m is left untouched on either failure.
template <class Ch>
[[gnu::always_inline]] inline YResult CheckSet(const Ch *arAnyOf, int32_t anyOfLength,
                                               AnyMatch<Ch> *m) {
  if (anyOfLength < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "anyOfLength is less than zero", "anyOfLength");
  // A null set with length 0 is accepted as an empty set; the search then succeeds with index -1,
  // provided the remaining checks pass.
  if (arAnyOf == nullptr && anyOfLength > 0) [[unlikely]]
    return FailArg(kArgumentNull, "arAnyOf");
  *m = AnyMatch<Ch>{arAnyOf, anyOfLength};
  return kOk;
}

// Whether two units match, folding them only when they differ.
template <class Ch>
inline bool UnitsMatch(Ch a, Ch b, bool ignoreCase) {
  // Equal units need no folding, so the common case costs one comparison. Without ignoreCase a
  // difference settles the answer, and FoldedValue is not called.
  return a == b || (ignoreCase && FoldedValue(a) == FoldedValue(b));
}

// A text of n units; candidates are found by the first unit, then the rest is
// compared. A match lies wholly inside the window.
template <class Ch>
struct TextMatch {
  // Borrowed, either from the caller's argument or from the form of a string handle. value[0] may
  // be read only when n is at least 1; First, Last and OnEmpty deal with n equal to 0 before that
  // can happen.
  const Ch *value = nullptr;
  int32_t n = 0;
  bool ignoreCase = false;

  // Compares units 1 to n - 1, as the caller has already matched unit 0. It needs n of at least 1
  // and n readable units at the given address, which the candidate limits passed to Up and Down
  // guarantee.
  bool RestMatches(const Ch *at) const {
    // EqualBytes takes a size in bytes, hence the factor sizeof(Ch): a text of four char16_t units
    // compares 3 * 2 = 6 bytes. A text of one unit leaves 0 bytes to compare.
    if (!ignoreCase) return EqualBytes(at + 1, value + 1, static_cast<size_t>(n - 1) * sizeof(Ch));
    for (int32_t k = 1; k < n; ++k) {
      if (!UnitsMatch(at[k], value[k], true)) return false;
    }
    return true;
  }

  // The candidate positions lo..hi, in increasing order.
  int32_t Up(const Ch *text, int32_t lo, int32_t hi) const {
    // An exact search can let FindUnit skip straight to the next possible start. A search that
    // ignores case can't, because the text's first unit may appear in a form that differs from
    // value[0], so that path tests each position in turn.
    if (!ignoreCase) {
      for (int32_t pos = lo; pos <= hi;) {
        const Ch *hit = FindUnit(text + pos, static_cast<size_t>(hi - pos + 1), value[0]);
        if (hit == nullptr) return -1;
        if (RestMatches(hit)) return static_cast<int32_t>(hit - text);
        // Resumes one unit after the failed candidate, not after the units compared, so that
        // overlapping candidates are kept. Searching "aaab" for "aab" gives lo 0 and hi 1: the
        // candidate at 0 fails on its third unit, and the one at 1 matches.
        pos = static_cast<int32_t>(hit - text) + 1;
      }
      return -1;
    }
    for (int32_t pos = lo; pos <= hi; ++pos) {
      if (UnitsMatch(text[pos], value[0], true) && RestMatches(text + pos)) return pos;
    }
    return -1;
  }

  // The candidate positions hi..lo, in decreasing order.
  int32_t Down(const Ch *text, int32_t lo, int32_t hi) const {
    if (!ignoreCase) {
      for (int32_t pos = hi; pos >= lo;) {
        // Each round searches again from lo, with only the upper end moving down. The loop
        // condition keeps pos at or above lo, so the count pos - lo + 1 is at least 1.
        const Ch *hit = FindLastUnit(text + lo, static_cast<size_t>(pos - lo + 1), value[0]);
        if (hit == nullptr) return -1;
        if (RestMatches(hit)) return static_cast<int32_t>(hit - text);
        // The failed candidate is left out of the next round, which guarantees progress. If it was
        // at lo, pos becomes lo - 1 and the loop ends with -1.
        pos = static_cast<int32_t>(hit - text) - 1;
      }
      return -1;
    }
    for (int32_t pos = hi; pos >= lo; --pos) {
      if (UnitsMatch(text[pos], value[0], true) && RestMatches(text + pos)) return pos;
    }
    return -1;
  }

  int32_t First(const Ch *text, int32_t start, int32_t count) const {
    // An empty text is found at the start of the window, even when count is 0 and start equals the
    // form's length. This must come before the call to Up, which reads value[0].
    if (n == 0) return start;
    // A text longer than the window can't fit in it. Returning here also keeps the last candidate
    // position from falling below start.
    if (n > count) return -1;
    // The last candidate is the one whose final unit is the window's final unit. With start 2,
    // count 5 and n 3, the candidates are 2 to 4, and a match at 4 covers units 4, 5 and 6.
    return Up(text, start, start + count - n);
  }
  int32_t Last(const Ch *text, int32_t start, int32_t count) const {
    // Going backwards, an empty text is found just past the window's highest unit. For a whole
    // form of 5 units, start is 4 and the result is 5, the form's length.
    if (n == 0) return start + 1;
    if (n > count) return -1;
    // start is the highest unit a match may cover, not the highest place where it may begin, so
    // the upper candidate is lowered by n - 1. With start 6, count 5 and n 3, the candidates are 4
    // down to 2, and a match at 4 ends on unit 6.
    return Down(text, start - count + 1, start - n + 1);
  }
  // The empty form's counterpart of Last: with start -1, an empty text is found at 0 and any other
  // text gives -1.
  int32_t OnEmpty(int32_t start) const { return n == 0 ? start + 1 : -1; }
};

// A caller's text (pointer and length), resolved as every text argument is.
template <class Ch>
[[gnu::always_inline]] inline YResult ResolveMatch(const Ch *arValue, int32_t valueLength,
                                                   YBoolean ignoreCase, TextMatch<Ch> *m) {
  // The result serves two purposes: a negative value is a failure and goes back to the caller
  // unchanged, anything else is the length in units. The matcher must be filled with this resolved
  // n, not with the raw valueLength.
  const YResult n = ResolveTextLength(arValue, valueLength);
  if (n < 0) [[unlikely]] return n;
  *m = TextMatch<Ch>{arValue, n, ignoreCase != 0};
  return kOk;
}

// The text of a string handle: its whole form, embedded NULs included.
template <class Ch>
[[gnu::always_inline]] inline YResult HandleMatch(HYString hValue, YBoolean ignoreCase,
                                                  TextMatch<Ch> *m) {
  const Ch *text = nullptr;
  int32_t length = 0;
  // The matcher keeps the pointer read here without taking a copy, so the form of hValue has to
  // stay in place until the search is done.
  if (YResult r = ReadFormFast(hValue, &text, &length); r < 0) return r;
  *m = TextMatch<Ch>{text, length, ignoreCase != 0};
  return kOk;
}

// Checks a forward window and runs the matcher over it. The order of the checks decides which
// error a caller with several bad arguments sees: signs first, then the handle, overflow, the
// range and last the out pointer. *pIndex is written only after all of them have passed.
template <class Ch, class Matcher>
[[gnu::always_inline]] inline YResult ForwardWindow(HYString hString, int32_t startIndex,
                                                   int32_t count, const Matcher &m,
                                                   int32_t *pIndex) {
  if (startIndex < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "startIndex is less than zero", "startIndex");
  if (count < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "count is less than zero", "count");
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  // Both values may be as large as 2147483647, and 2147483647 + 1 already exceeds 32 bits. The sum
  // is widened before the addition, not after it.
  const int64_t end = int64_t{startIndex} + count;
  // Tested ahead of the length, so a sum above the limit is reported as an overflow and not as an
  // argument out of range.
  if (end > kResultLimit) [[unlikely]] return Fail(kOverflow);
  // An end equal to length is allowed, so startIndex may equal length when count is 0. From here
  // on the sum fits in 32 bits, which the matchers rely on.
  if (end > length) [[unlikely]]
    return Fail(kArgumentOutOfRange, "startIndex plus count is greater than instance length");
  Y_CHECK_NULL(pIndex);
  *pIndex = m.First(text, startIndex, count);
  return kOk;
}

// Checks a window that runs down from startIndex and runs the matcher over it. A negative
// startIndex has no check of its own; the test on the window's lowest index catches it, except for
// the values that name an empty window.
template <class Ch, class Matcher>
[[gnu::always_inline]] inline YResult BackwardWindow(HYString hString, int32_t startIndex,
                                                    int32_t count, const Matcher &m,
                                                    int32_t *pIndex) {
  if (count < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "count is less than zero", "count");
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  // On an empty form this rejects 0 as well, so only negative start indexes get past it.
  if (startIndex >= length) [[unlikely]]
    return Fail(kArgumentOutOfRange, "startIndex is greater than or equal to instance length",
                "startIndex");
  // The lowest index in the window. With startIndex -2147483648 and count 2147483647 the true
  // value is -4294967294, which 32 bits can't hold.
  const int64_t first = int64_t{startIndex} - count + 1;
  // An empty form is allowed one index lower than others. With startIndex -1, count 0 gives first
  // 0 and count 1 gives first -1, and both are accepted; count 2 gives -2 and fails. On a form
  // with units, startIndex -1 passes only with count 0.
  if (length == 0) {
    if (first < -1) [[unlikely]]
      return Fail(kArgumentOutOfRange, "startIndex minus count plus one is less than minus one");
  } else if (first < 0) [[unlikely]] {
    return Fail(kArgumentOutOfRange, "startIndex minus count plus one is less than zero");
  }
  // The accepted window on an empty form may have first equal to -1, where Last would address a
  // unit before the text. That is why the choice between OnEmpty and Last depends on length and
  // not on count.
  Y_CHECK_NULL(pIndex);
  // An empty string has no unit to read.
  *pIndex = length == 0 ? m.OnEmpty(startIndex) : m.Last(text, startIndex, count);
  return kOk;
}

// How a member sets its window: all of the form, from a start index, or
// the caller's window.
enum class Span { kWhole, kFrom, kRange };

// A member of a search family: the window from its span, the matcher from
// prepare (the kind's own checks), then the window search.
template <class Ch, bool kBackward, Span kSpan, class Matcher, class Prepare>
[[gnu::always_inline]] inline YResult Search(HYString hString, int32_t startIndex,
                                             int32_t count, int32_t *pIndex, Prepare prepare) {
  // A caller's range skips this block and is checked by the window functions alone. For the other
  // spans the handle and start index are checked here, before prepare runs, so their errors come
  // ahead of those of the set or text. For a range, prepare's errors come first.
  if constexpr (kSpan != Span::kRange) {
    const Ch *text = nullptr;
    int32_t length = 0;
    if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
    if constexpr (kSpan == Span::kWhole) {
      // The values passed in are ignored and replaced. Backwards over an empty form this gives
      // startIndex -1 and count 0, which BackwardWindow accepts and answers through OnEmpty.
      startIndex = kBackward ? length - 1 : 0;
      count = length;
    } else if constexpr (!kBackward) {
      if (startIndex < 0) [[unlikely]]
        return Fail(kArgumentOutOfRange, "startIndex is less than zero", "startIndex");
      // A start index equal to the length is valid and leaves a window of 0 units. In a form of 5
      // units, start 5 finds an empty text at 5 and nothing else.
      if (startIndex > length) [[unlikely]]
        return Fail(kArgumentOutOfRange, "startIndex is greater than instance length");
      count = length - startIndex;
    } else {
      // -1 is the valid start just before the first unit and gives count 0. On an empty form it is
      // the only start index that passes both this check and the next.
      if (startIndex < -1) [[unlikely]]
        return Fail(kArgumentOutOfRange, "startIndex is less than minus one", "startIndex");
      if (startIndex >= length) [[unlikely]]
        return Fail(kArgumentOutOfRange, "startIndex is greater than or equal to instance length",
                    "startIndex");
      // The window reaches down to unit 0: start 4 gives count 5, covering units 4 to 0. The
      // addition can't overflow, as startIndex is below length.
      count = startIndex + 1;
    }
  }
  Matcher m{};
  // The matcher must be complete before the window search uses it. A negative result ends the call
  // here, with *pIndex not written.
  if (YResult r = prepare(&m); r < 0) return r;
  if constexpr (kBackward)
    return BackwardWindow<Ch>(hString, startIndex, count, m, pIndex);
  else
    return ForwardWindow<Ch>(hString, startIndex, count, m, pIndex);
}

// The window helpers for units, sets, texts and handles differ only in the lambda that fills the
// matcher. Search runs that lambda before it returns, so capturing the parameters by reference is
// enough.
template <class Ch, bool kBackward, Span kSpan>
[[gnu::always_inline]] inline YResult SearchUnit(HYString hString, Ch value, int32_t startIndex,
                                                 int32_t count, int32_t *pIndex) {
  return Search<Ch, kBackward, kSpan, UnitMatch<Ch>>(
      hString, startIndex, count, pIndex, [&](UnitMatch<Ch> *m) {
        m->value = value;
        // A single unit has nothing to check, so this step can't fail.
        return kOk;
      });
}

template <class Ch, bool kBackward, Span kSpan>
[[gnu::always_inline]] inline YResult SearchAny(HYString hString, const Ch *arAnyOf,
                                                int32_t anyOfLength, int32_t startIndex,
                                                int32_t count, int32_t *pIndex) {
  return Search<Ch, kBackward, kSpan, AnyMatch<Ch>>(
      hString, startIndex, count, pIndex,
      [&](AnyMatch<Ch> *m) { return CheckSet(arAnyOf, anyOfLength, m); });
}

template <class Ch, bool kBackward, Span kSpan>
[[gnu::always_inline]] inline YResult SearchText(HYString hString, const Ch *arValue,
                                                 int32_t valueLength, int32_t startIndex,
                                                 int32_t count, YBoolean ignoreCase,
                                                 int32_t *pIndex) {
  // ResolveMatch runs inside Search, so for a whole or from-start search a bad hString is reported
  // ahead of a bad text argument.
  return Search<Ch, kBackward, kSpan, TextMatch<Ch>>(
      hString, startIndex, count, pIndex,
      [&](TextMatch<Ch> *m) { return ResolveMatch(arValue, valueLength, ignoreCase, m); });
}

template <class Ch, bool kBackward, Span kSpan>
[[gnu::always_inline]] inline YResult SearchHandle(HYString hString, HYString hValue,
                                                   int32_t startIndex, int32_t count,
                                                   YBoolean ignoreCase, int32_t *pIndex) {
  return Search<Ch, kBackward, kSpan, TextMatch<Ch>>(
      hString, startIndex, count, pIndex,
      [&](TextMatch<Ch> *m) { return HandleMatch(hValue, ignoreCase, m); });
}

// The first unit equal to value in the whole form, without a window.
template <class Ch>
[[gnu::always_inline]] inline YResult IndexOfUnit(HYString hString, Ch value, int32_t *pIndex) {
  const Ch *text = nullptr;
  int32_t length = 0;
  // The window 0 to length is valid by construction, so this path goes round Search and its bounds
  // checks and reads the form once.
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  Y_CHECK_NULL(pIndex);
  *pIndex = UnitMatch<Ch>{value}.First(text, 0, length);
  return kOk;
}

// Whether a resolved text occurs in hString's form, case-sensitively.
template <class Ch>
[[gnu::always_inline]] inline YResult ContainsIn(HYString hString, const Ch *value, int32_t n,
                                                 YBoolean *pResult) {
  const Ch *text = nullptr;
  int32_t length = 0;
  // pResult is written below without a check, so each caller has to check it first. An empty value
  // gives true even in an empty form, because First then returns 0.
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  *pResult = TextMatch<Ch>{value, n, false}.First(text, 0, length) != -1;
  return kOk;
}

// Reads both handles with the same Ch, so the caller has to choose a width that suits both. hValue
// is read before hString, and its failure is therefore the one reported when both are bad.
template <class Ch>
[[gnu::always_inline]] inline YResult ContainsHandle(HYString hString, HYString hValue,
                                                     YBoolean *pResult) {
  const Ch *value = nullptr;
  int32_t n = 0;
  if (YResult r = ReadFormFast(hValue, &value, &n); r < 0) return r;
  return ContainsIn(hString, value, n, pResult);
}

template <class Ch>
[[gnu::always_inline]] inline YResult ContainsText(HYString hString, const Ch *arValue,
                                                   int32_t valueLength, YBoolean *pResult) {
  Y_CHECK_NULL(pResult);
  const Ch *text = nullptr;
  int32_t length = 0;
  // ContainsIn reads this form again, and the pointer and length obtained here go unused. The read
  // fixes the order of errors: a failure on hString is reported ahead of one on the text.
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  const YResult n = ResolveTextLength(arValue, valueLength);
  if (n < 0) [[unlikely]] return n;
  return ContainsIn(hString, arValue, n, pResult);
}

}  // namespace
}  // namespace ycore

using ycore::Span;

// Defines the public functions for one unit type: S is pasted onto each name and Ch is the type of
// a unit. The bodies stand outside the namespace, which is why Span is brought in by the using
// line above. The zeros passed for startIndex or count are placeholders that Search replaces
// according to the span.
#define Y_DEFINE_SEARCH(S, Ch)                                                                  \
  YResult YStringIndexOf##S(HYString hString, Ch value, int32_t *pIndex) {                      \
    return ycore::IndexOfUnit<Ch>(hString, value, pIndex);                                      \
  }                                                                                             \
  YResult YStringIndexOfFrom##S(HYString hString, Ch value, int32_t startIndex,                 \
                                int32_t *pIndex) {                                              \
    return ycore::SearchUnit<Ch, false, Span::kFrom>(hString, value, startIndex, 0, pIndex);    \
  }                                                                                             \
  YResult YStringIndexOfInRange##S(HYString hString, Ch value, int32_t startIndex,              \
                                   int32_t count, int32_t *pIndex) {                            \
    return ycore::SearchUnit<Ch, false, Span::kRange>(hString, value, startIndex, count,        \
                                                      pIndex);                                  \
  }                                                                                             \
  YResult YStringLastIndexOf##S(HYString hString, Ch value, int32_t *pIndex) {                  \
    return ycore::SearchUnit<Ch, true, Span::kWhole>(hString, value, 0, 0, pIndex);             \
  }                                                                                             \
  YResult YStringLastIndexOfFrom##S(HYString hString, Ch value, int32_t startIndex,             \
                                    int32_t *pIndex) {                                          \
    return ycore::SearchUnit<Ch, true, Span::kFrom>(hString, value, startIndex, 0, pIndex);     \
  }                                                                                             \
  YResult YStringLastIndexOfInRange##S(HYString hString, Ch value, int32_t startIndex,          \
                                       int32_t count, int32_t *pIndex) {                        \
    return ycore::SearchUnit<Ch, true, Span::kRange>(hString, value, startIndex, count,         \
                                                     pIndex);                                   \
  }                                                                                             \
  YResult YStringIndexOfAny##S(HYString hString, const Ch *arAnyOf, int32_t anyOfLength,        \
                               int32_t *pIndex) {                                               \
    return ycore::SearchAny<Ch, false, Span::kWhole>(hString, arAnyOf, anyOfLength, 0, 0,       \
                                                     pIndex);                                   \
  }                                                                                             \
  YResult YStringIndexOfAnyFrom##S(HYString hString, const Ch *arAnyOf, int32_t anyOfLength,    \
                                   int32_t startIndex, int32_t *pIndex) {                       \
    return ycore::SearchAny<Ch, false, Span::kFrom>(hString, arAnyOf, anyOfLength, startIndex,  \
                                                    0, pIndex);                                 \
  }                                                                                             \
  YResult YStringIndexOfAnyInRange##S(HYString hString, const Ch *arAnyOf,                      \
                                      int32_t anyOfLength, int32_t startIndex, int32_t count,   \
                                      int32_t *pIndex) {                                        \
    return ycore::SearchAny<Ch, false, Span::kRange>(hString, arAnyOf, anyOfLength,             \
                                                     startIndex, count, pIndex);                \
  }                                                                                             \
  YResult YStringLastIndexOfAny##S(HYString hString, const Ch *arAnyOf, int32_t anyOfLength,    \
                                   int32_t *pIndex) {                                           \
    return ycore::SearchAny<Ch, true, Span::kWhole>(hString, arAnyOf, anyOfLength, 0, 0,        \
                                                    pIndex);                                    \
  }                                                                                             \
  YResult YStringLastIndexOfAnyFrom##S(HYString hString, const Ch *arAnyOf,                     \
                                       int32_t anyOfLength, int32_t startIndex,                 \
                                       int32_t *pIndex) {                                       \
    return ycore::SearchAny<Ch, true, Span::kFrom>(hString, arAnyOf, anyOfLength, startIndex,   \
                                                   0, pIndex);                                  \
  }                                                                                             \
  YResult YStringLastIndexOfAnyInRange##S(HYString hString, const Ch *arAnyOf,                  \
                                          int32_t anyOfLength, int32_t startIndex,              \
                                          int32_t count, int32_t *pIndex) {                     \
    return ycore::SearchAny<Ch, true, Span::kRange>(hString, arAnyOf, anyOfLength, startIndex,  \
                                                    count, pIndex);                             \
  }                                                                                             \
  YResult YStringIndexOfStrOrChars##S(HYString hString, const Ch *arValue, int32_t valueLength, \
                                      YBoolean ignoreCase, int32_t *pIndex) {                   \
    return ycore::SearchText<Ch, false, Span::kWhole>(hString, arValue, valueLength, 0, 0,      \
                                                      ignoreCase, pIndex);                      \
  }                                                                                             \
  YResult YStringIndexOfStrOrCharsFrom##S(HYString hString, const Ch *arValue,                  \
                                          int32_t valueLength, int32_t startIndex,              \
                                          YBoolean ignoreCase, int32_t *pIndex) {               \
    return ycore::SearchText<Ch, false, Span::kFrom>(hString, arValue, valueLength, startIndex, \
                                                     0, ignoreCase, pIndex);                    \
  }                                                                                             \
  YResult YStringIndexOfStrOrCharsInRange##S(HYString hString, const Ch *arValue,               \
                                             int32_t valueLength, int32_t startIndex,           \
                                             int32_t count, YBoolean ignoreCase,                \
                                             int32_t *pIndex) {                                 \
    return ycore::SearchText<Ch, false, Span::kRange>(hString, arValue, valueLength,            \
                                                      startIndex, count, ignoreCase, pIndex);   \
  }                                                                                             \
  YResult YStringLastIndexOfStrOrChars##S(HYString hString, const Ch *arValue,                  \
                                          int32_t valueLength, YBoolean ignoreCase,             \
                                          int32_t *pIndex) {                                    \
    return ycore::SearchText<Ch, true, Span::kWhole>(hString, arValue, valueLength, 0, 0,       \
                                                     ignoreCase, pIndex);                       \
  }                                                                                             \
  YResult YStringLastIndexOfStrOrCharsFrom##S(HYString hString, const Ch *arValue,              \
                                              int32_t valueLength, int32_t startIndex,          \
                                              YBoolean ignoreCase, int32_t *pIndex) {           \
    return ycore::SearchText<Ch, true, Span::kFrom>(hString, arValue, valueLength, startIndex,  \
                                                    0, ignoreCase, pIndex);                     \
  }                                                                                             \
  YResult YStringLastIndexOfStrOrCharsInRange##S(HYString hString, const Ch *arValue,           \
                                                 int32_t valueLength, int32_t startIndex,       \
                                                 int32_t count, YBoolean ignoreCase,            \
                                                 int32_t *pIndex) {                             \
    return ycore::SearchText<Ch, true, Span::kRange>(hString, arValue, valueLength, startIndex, \
                                                     count, ignoreCase, pIndex);                \
  }                                                                                             \
  YResult YStringIndexOfStrN##S(HYString hString, HYString hValue, YBoolean ignoreCase,         \
                                int32_t *pIndex) {                                              \
    return ycore::SearchHandle<Ch, false, Span::kWhole>(hString, hValue, 0, 0, ignoreCase,      \
                                                        pIndex);                                \
  }                                                                                             \
  YResult YStringIndexOfStrFromN##S(HYString hString, HYString hValue, int32_t startIndex,      \
                                    YBoolean ignoreCase, int32_t *pIndex) {                     \
    return ycore::SearchHandle<Ch, false, Span::kFrom>(hString, hValue, startIndex, 0,          \
                                                       ignoreCase, pIndex);                     \
  }                                                                                             \
  YResult YStringIndexOfStrInRangeN##S(HYString hString, HYString hValue, int32_t startIndex,   \
                                       int32_t count, YBoolean ignoreCase, int32_t *pIndex) {   \
    return ycore::SearchHandle<Ch, false, Span::kRange>(hString, hValue, startIndex, count,     \
                                                        ignoreCase, pIndex);                    \
  }                                                                                             \
  YResult YStringLastIndexOfStrN##S(HYString hString, HYString hValue, YBoolean ignoreCase,     \
                                    int32_t *pIndex) {                                          \
    return ycore::SearchHandle<Ch, true, Span::kWhole>(hString, hValue, 0, 0, ignoreCase,       \
                                                       pIndex);                                 \
  }                                                                                             \
  YResult YStringLastIndexOfStrFromN##S(HYString hString, HYString hValue, int32_t startIndex,  \
                                        YBoolean ignoreCase, int32_t *pIndex) {                 \
    return ycore::SearchHandle<Ch, true, Span::kFrom>(hString, hValue, startIndex, 0,           \
                                                      ignoreCase, pIndex);                      \
  }                                                                                             \
  YResult YStringLastIndexOfStrInRangeN##S(HYString hString, HYString hValue,                   \
                                           int32_t startIndex, int32_t count,                   \
                                           YBoolean ignoreCase, int32_t *pIndex) {              \
    return ycore::SearchHandle<Ch, true, Span::kRange>(hString, hValue, startIndex, count,      \
                                                       ignoreCase, pIndex);                     \
  }                                                                                             \
  YResult YStringContainsStrOrChars##S(HYString hString, const Ch *arValue,                     \
                                       int32_t valueLength, YBoolean *pResult) {                \
    return ycore::ContainsText<Ch>(hString, arValue, valueLength, pResult);                     \
  }

// YStringContainsStrN stays out of the macro because it takes no unit type from its caller and
// picks the width at run time.
Y_TEXT_WIDTHS(Y_DEFINE_SEARCH)

YResult YStringContainsStrN(HYString hString, HYString hValue, YBoolean *pResult) {
  // The helpers below write the result without checking the pointer, so the check has to be made
  // here.
  Y_CHECK_NULL(pResult);
  // One wide form is enough to make both be read as char16_t, since the comparison needs units of
  // one size. The char search runs only when neither handle holds a wide form.
  if (ycore::HoldsWideForm(hString) || ycore::HoldsWideForm(hValue))
    return ycore::ContainsHandle<char16_t>(hString, hValue, pResult);
  return ycore::ContainsHandle<char>(hString, hValue, pResult);
}
