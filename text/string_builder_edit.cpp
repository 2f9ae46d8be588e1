// Removal and replacement in the string builders.
//
// A text replacement scans positions from startIndex; at an occurrence of the
// old text it writes the new text and continues after it, so the content
// ahead of the scan is always the original content. That lets the whole
// replacement run in one pass over the buffer (two when it grows), with the
// capacity growing exactly as the sequence of single replacements would.
#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "text/string_builder_internal.h"
#include "text/string_internal.h"
#include "ycore/memory.h"
#include "ycore/string_builder.h"

namespace ycore {
namespace {

// Cuts ranges out of a builder's content and replaces single units or whole texts in it, once for
// char and once for char16_t. The exported functions at the end pick the unit type and pass
// through helpers that check arguments in a fixed order, which decides the error a caller sees.
// Text replacement then splits on length: a new text that is not longer is written in place, while
// a longer one is first counted, then given room by one reallocation, then written. The builder's
// buffer, length and capacity are the only state, and a failing growth can return an error with
// the earlier occurrences already replaced.
constexpr size_t kStackTempBytes = 256;

// True when the n units at text overlap the buffer's whole capacity, not just its content. The
// addresses are compared as integers because ordering pointers into unrelated arrays is
// unspecified. An empty text never overlaps, whatever its pointer.
template <class Ch>
inline bool InBuffer(const Builder<Ch> *b, const Ch *text, int32_t n) {
  const auto t = reinterpret_cast<uintptr_t>(text);
  const auto s = reinterpret_cast<uintptr_t>(b->buffer);
  return n > 0 && t < s + static_cast<size_t>(b->capacity) * sizeof(Ch) &&
         s < t + static_cast<size_t>(n) * sizeof(Ch);
}

// The first occurrence of old (n units) that starts in [from, lastStart], or -1.
template <class Ch>
int32_t FindText(const Ch *buf, int32_t from, int32_t lastStart, const Ch *old, int32_t n) {
  const Ch first = old[0];
  // Zero for a one-unit text, so the memcmp below then accepts every hit on the first unit.
  const size_t restBytes = static_cast<size_t>(n - 1) * sizeof(Ch);
  int32_t p = from;
  while (p <= lastStart) {
    if constexpr (sizeof(Ch) == 1) {
      const void *hit = memchr(buf + p, first, static_cast<size_t>(lastStart - p) + 1);
      if (hit == nullptr) return -1;
      p = static_cast<int32_t>(static_cast<const Ch *>(hit) - buf);
    } else {
      while (buf[p] != first) {
        if (++p > lastStart) return -1;
      }
    }
    // Reads up to p + n, so lastStart must be at most the content's end minus n. Callers ensure
    // this.
    if (memcmp(buf + p + 1, old + 1, restBytes) == 0) return p;
    ++p;
  }
  return -1;
}

// New text not longer than the old: one forward pass that closes the gaps.
template <class Ch>
void ReplaceShrinking(Builder<Ch> *b, const Ch *old, int32_t n, const Ch *neu, int32_t m,
                      int32_t startIndex, int32_t count) {
  Ch *buf = b->buffer;
  const int32_t length = b->length;
  int32_t r = startIndex;  // read: the original content ahead of the scan
  int32_t w = startIndex;  // write
  // Counts the start positions still to be tried, not units: a match uses up one step however long
  // the old text is.
  int32_t steps = count;
  while (steps > 0) {
    // The last allowed start is the nearer of two limits: the steps left and the last place where
    // n units still fit. With r 0, steps 3, length 6 and n 2 it is min(2, 4) = 2. When fewer than
    // n units remain it falls below r and the search is skipped.
    const int32_t last = r + (steps - 1 < length - n - r ? steps - 1 : length - n - r);
    const int32_t at = last >= r ? FindText(buf, r, last, old, n) : -1;
    if (at < 0) break;
    // Moves the unchanged units before the match down over the gap left by earlier matches. The
    // two ranges can overlap, hence memmove. Until a gap exists they are already in place.
    if (w != r) memmove(buf + w, buf + r, static_cast<size_t>(at - r) * sizeof(Ch));
    w += at - r;
    steps -= at - r + 1;
    // Cannot reach unread content: w is at most at and m is at most n, so the write ends no later
    // than at + n, where reading resumes.
    if (m != 0) memcpy(buf + w, neu, static_cast<size_t>(m) * sizeof(Ch));
    w += m;
    r = at + n;
  }
  // No gap means either no match or texts of equal length; the tail and the length are then
  // already right.
  if (w == r) return;
  memmove(buf + w, buf + r, static_cast<size_t>(length - r) * sizeof(Ch));
  b->length = length - (r - w);
}

// New text longer than the old: the first `occurrences` occurrences from
// startIndex. The original content moves up by the whole growth first; then
// the forward pass writes behind its read position.
template <class Ch>
void ReplaceGrowing(Builder<Ch> *b, const Ch *old, int32_t n, const Ch *neu, int32_t m,
                    int32_t startIndex, int32_t occurrences) {
  Ch *buf = b->buffer;
  // The caller has already made the capacity at least length + grownBy, so neither this product
  // nor end overflows.
  const int32_t grownBy = occurrences * (m - n);
  const int32_t end = b->length + grownBy;
  // Opens the gap between w and r that the loop uses up. For "aXbX" with X becoming "YZ", grownBy
  // is 2 and the content moves to index 2, so r starts at 2 and w at 0.
  memmove(buf + startIndex + grownBy, buf + startIndex,
          static_cast<size_t>(b->length - startIndex) * sizeof(Ch));
  int32_t r = startIndex + grownBy;
  int32_t w = startIndex;
  for (int32_t i = 0; i < occurrences; ++i) {
    // Always finds a match, because the caller counted the occurrences with the same left-to-right
    // search over the same content. That is why no step limit is needed and -1 is not tested.
    const int32_t at = FindText(buf, r, end - n, old, n);
    memmove(buf + w, buf + r, static_cast<size_t>(at - r) * sizeof(Ch));
    w += at - r;
    memcpy(buf + w, neu, static_cast<size_t>(m) * sizeof(Ch));
    w += m;
    // Each round narrows r - w by m - n, so it reaches 0 after the last occurrence. The tail
    // behind it already stands at its final place and needs no move.
    r = at + n;
  }
  b->length = end;
}

// The replacement after its checks (n > 0, count > 0); texts not in the buffer.
template <class Ch>
YResult ReplaceText(Builder<Ch> *b, const Ch *old, int32_t n, const Ch *neu, int32_t m,
                    int32_t startIndex, int32_t count) {
  // Without growth no capacity is needed, so this path cannot fail.
  if (m <= n) {
    ReplaceShrinking(b, old, n, neu, m, startIndex, count);
    return kOk;
  }
  // Where the single replacements would grow, and where the first that
  // cannot grow would stop the scan.
  const Ch *buf = b->buffer;
  const int32_t length = b->length;
  const int64_t d = m - n;
  int32_t capacity = b->capacity;
  int32_t occurrences = 0;
  bool overflow = false;
  GrowthFault fault = GrowthFault::kNone;
  // This pass only reads. It must visit matches exactly as ReplaceGrowing does, or the count would
  // not fit the later writes.
  int32_t q = startIndex;
  int32_t steps = count;
  while (steps > 0) {
    const int32_t last = q + (steps - 1 < length - n - q ? steps - 1 : length - n - q);
    const int32_t at = last >= q ? FindText(buf, q, last, old, n) : -1;
    if (at < 0) break;
    // Computed in 64 bits, so a length beyond the int32_t range is detected here instead of
    // wrapping.
    const int64_t need = length + (occurrences + 1) * d;
    if (need > kBuilderMaxCapacity) {
      overflow = true;
      break;
    }
    if (need > capacity) {
      // Planned occurrence by occurrence because the step can depend on the current capacity. With
      // capacity 16, growth -1, length 14 and d 10, the needs 24 and 34 give 32 and then 64; a
      // single plan for 34 would give 48. On a fault, capacity keeps the last value that was
      // reachable.
      fault = PlanGrowth(capacity, b->growth, b->maxCapacity, static_cast<int32_t>(need),
                         &capacity);
      if (fault != GrowthFault::kNone) break;
    }
    ++occurrences;
    steps -= at - q + 1;
    q = at + n;
  }
  YResult allocFailure = kOk;
  if (capacity > b->capacity) {
    // One reallocation straight to the final planned capacity. buf must not be used after it,
    // since the buffer may have moved; ReplaceGrowing loads the pointer again.
    if (YResult r = BuilderResize<Ch>(b, capacity); r < 0) {
      // The first growth failed: what fitted before it stays replaced.
      allocFailure = r;
      // The old buffer is still there, so only what fits in it is replaced: capacity 16, length 12
      // and d 3 leave room for one occurrence.
      const int32_t fit = static_cast<int32_t>((b->capacity - length) / d);
      if (fit < occurrences) occurrences = fit;
    }
  }
  if (occurrences > 0) ReplaceGrowing(b, old, n, neu, m, startIndex, occurrences);
  // Reported ahead of the other two, since the first growth comes at an earlier occurrence than
  // the one that stopped the count.
  if (allocFailure < 0) return allocFailure;
  if (overflow) [[unlikely]] return Fail(kOverflow);
  if (fault != GrowthFault::kNone) [[unlikely]] return ReportGrowthFault(fault);
  return kOk;
}

// Validates both texts before looking at count, so a bad text is reported even when there is
// nothing to scan, as in an empty builder.
template <class Ch>
[[gnu::always_inline]] inline YResult ReplaceTextChecked(Builder<Ch> *b, const Ch *arOldValue,
                                                         int32_t oldValueLength,
                                                         const Ch *arNewValue,
                                                         int32_t newValueLength,
                                                         int32_t startIndex, int32_t count) {
  int32_t n = 0;
  if (YResult r = ResolveText(arOldValue, oldValueLength, &n); r < 0) return r;
  if (n == 0) [[unlikely]] return Fail(kInvalidArgument, "oldValue is empty");
  int32_t m = 0;
  if (YResult r = ResolveText(arNewValue, newValueLength, &m); r < 0) return r;
  if (count == 0) return kOk;
  // Texts of the builder's own buffer would change under the scan.
  if (!InBuffer<Ch>(b, arOldValue, n) && !InBuffer<Ch>(b, arNewValue, m))
    return ReplaceText<Ch>(b, arOldValue, n, arNewValue, m, startIndex, count);
  const size_t bytes = static_cast<size_t>(n + m) * sizeof(Ch);
  // Holds 256 char or 128 char16_t units for both texts together; the alignment makes it usable
  // for either type.
  alignas(8) unsigned char stackTemp[kStackTempBytes];
  void *heapTemp = nullptr;
  Ch *temp = reinterpret_cast<Ch *>(stackTemp);
  if (bytes > sizeof(stackTemp)) {
    // A failure here returns before the builder has been changed.
    if (YResult r = YAllocArray(sizeof(Ch), n + m, &heapTemp); r < 0) return r;
    temp = static_cast<Ch *>(heapTemp);
  }
  // Both texts are copied even if only one overlaps: the old text at 0, the new one right after it
  // at n.
  memcpy(temp, arOldValue, static_cast<size_t>(n) * sizeof(Ch));
  if (m != 0) memcpy(temp + n, arNewValue, static_cast<size_t>(m) * sizeof(Ch));
  YResult r = ReplaceText<Ch>(b, temp, n, temp + n, m, startIndex, count);
  // heapTemp is still null if the stack array was enough. The result is held in r so that the copy
  // is released on failure too.
  YFree(heapTemp);
  return r;
}

// Closes the hole by moving the tail down; the capacity stays as it is. A startIndex equal to the
// length is accepted with count 0.
template <class Ch>
[[gnu::always_inline]] inline YResult Remove(Builder<Ch> *b, int32_t startIndex, int32_t count) {
  Y_CHECK_BUILDER(b);
  if (YResult r = CheckBuilderRange<Ch>(b, startIndex, count); r < 0) return r;
  BuilderRemoveUnits<Ch>(b, startIndex, count);
  return kOk;
}

// Stores every unit, changed or not, which keeps the loop body free of branches. A count of 0
// touches nothing.
template <class Ch>
inline void ReplaceUnits(Ch *at, int32_t count, Ch oldValue, Ch newValue) {
  for (int32_t i = 0; i < count; ++i) at[i] = at[i] == oldValue ? newValue : at[i];
}

template <class Ch>
[[gnu::always_inline]] inline YResult ReplaceChar(Builder<Ch> *b, Ch oldValue, Ch newValue) {
  Y_CHECK_BUILDER(b);
  ReplaceUnits(b->buffer, b->length, oldValue, newValue);
  return kOk;
}

// The length never changes here, so no growth can fail and the range check is the only error after
// the null test.
template <class Ch>
[[gnu::always_inline]] inline YResult ReplaceCharInRange(Builder<Ch> *b, Ch oldValue,
                                                         Ch newValue, int32_t startIndex,
                                                         int32_t count) {
  Y_CHECK_BUILDER(b);
  if (YResult r = CheckBuilderRange<Ch>(b, startIndex, count); r < 0) return r;
  ReplaceUnits(b->buffer + startIndex, count, oldValue, newValue);
  return kOk;
}

// The range is checked before the texts, so a bad range wins over an empty old text.
template <class Ch>
[[gnu::always_inline]] inline YResult ReplaceInRange(Builder<Ch> *b, const Ch *arOldValue,
                                                     int32_t oldValueLength,
                                                     const Ch *arNewValue,
                                                     int32_t newValueLength, int32_t startIndex,
                                                     int32_t count) {
  Y_CHECK_BUILDER(b);
  if (YResult r = CheckBuilderRange<Ch>(b, startIndex, count); r < 0) return r;
  return ReplaceTextChecked<Ch>(b, arOldValue, oldValueLength, arNewValue, newValueLength,
                                startIndex, count);
}

// Passing the whole length as count means the steps never end the scan early: a match uses one
// step but passes n >= 1 units.
template <class Ch>
[[gnu::always_inline]] inline YResult ReplaceAll(Builder<Ch> *b, const Ch *arOldValue,
                                                 int32_t oldValueLength, const Ch *arNewValue,
                                                 int32_t newValueLength) {
  Y_CHECK_BUILDER(b);
  return ReplaceTextChecked<Ch>(b, arOldValue, oldValueLength, arNewValue, newValueLength, 0,
                                b->length);
}

// Both strings are read before the builder is looked at.
template <class Ch>
[[gnu::always_inline]] inline YResult ReadTexts(HYString hOldValue, HYString hNewValue,
                                                const Ch **pOld, int32_t *pOldLength,
                                                const Ch **pNew, int32_t *pNewLength) {
  // An unreadable old string returns at once, leaving the outputs for the new one untouched.
  if (YResult r = ReadForm<Ch>(hOldValue, pOld, pOldLength); r < 0) return r;
  return ReadForm<Ch>(hNewValue, pNew, pNewLength);
}

// Errors rank in this order: unreadable strings, null builder, bad range, then an empty old text.
template <class Ch>
[[gnu::always_inline]] inline YResult ReplaceStringInRange(Builder<Ch> *b, HYString hOldValue,
                                                           HYString hNewValue,
                                                           int32_t startIndex, int32_t count) {
  const Ch *old = nullptr, *neu = nullptr;
  int32_t n = 0, m = 0;
  if (YResult r = ReadTexts<Ch>(hOldValue, hNewValue, &old, &n, &neu, &m); r < 0) return r;
  return ReplaceInRange<Ch>(b, old, n, neu, m, startIndex, count);
}

template <class Ch>
[[gnu::always_inline]] inline YResult ReplaceString(Builder<Ch> *b, HYString hOldValue,
                                                    HYString hNewValue) {
  const Ch *old = nullptr, *neu = nullptr;
  int32_t n = 0, m = 0;
  if (YResult r = ReadTexts<Ch>(hOldValue, hNewValue, &old, &n, &neu, &m); r < 0) return r;
  return ReplaceAll<Ch>(b, old, n, neu, m);
}

}  // namespace
}  // namespace ycore

using namespace ycore;
using A = YStringBuilderA;
using W = YStringBuilderW;

Y_API YResult YStringBuilderRemoveA(A *pStringBuilder, int32_t startIndex, int32_t count) {
  return Remove<char>(pStringBuilder, startIndex, count);
}
Y_API YResult YStringBuilderRemoveW(W *pStringBuilder, int32_t startIndex, int32_t count) {
  return Remove<char16_t>(pStringBuilder, startIndex, count);
}

Y_API YResult YStringBuilderReplaceA(A *pStringBuilder, char oldValue, char newValue) {
  return ReplaceChar<char>(pStringBuilder, oldValue, newValue);
}
Y_API YResult YStringBuilderReplaceW(W *pStringBuilder, YWChar oldValue, YWChar newValue) {
  return ReplaceChar<char16_t>(pStringBuilder, oldValue, newValue);
}

Y_API YResult YStringBuilderReplaceInRangeA(A *pStringBuilder, char oldValue, char newValue,
                                            int32_t startIndex, int32_t count) {
  return ReplaceCharInRange<char>(pStringBuilder, oldValue, newValue, startIndex, count);
}
Y_API YResult YStringBuilderReplaceInRangeW(W *pStringBuilder, YWChar oldValue,
                                            YWChar newValue, int32_t startIndex,
                                            int32_t count) {
  return ReplaceCharInRange<char16_t>(pStringBuilder, oldValue, newValue, startIndex, count);
}

// Lengths and indexes count units, not bytes. Either text may point into the builder's own buffer,
// as it is copied aside first.
Y_API YResult YStringBuilderReplaceStrOrCharsInRangeA(A *pStringBuilder, const char *arOldValue,
                                                      int32_t oldValueLength,
                                                      const char *arNewValue,
                                                      int32_t newValueLength,
                                                      int32_t startIndex, int32_t count) {
  return ReplaceInRange<char>(pStringBuilder, arOldValue, oldValueLength, arNewValue,
                              newValueLength, startIndex, count);
}
Y_API YResult YStringBuilderReplaceStrOrCharsInRangeW(W *pStringBuilder,
                                                      const YWChar *arOldValue,
                                                      int32_t oldValueLength,
                                                      const YWChar *arNewValue,
                                                      int32_t newValueLength,
                                                      int32_t startIndex, int32_t count) {
  return ReplaceInRange<char16_t>(pStringBuilder, arOldValue, oldValueLength, arNewValue,
                                  newValueLength, startIndex, count);
}

Y_API YResult YStringBuilderReplaceStrOrCharsA(A *pStringBuilder, const char *arOldValue,
                                               int32_t oldValueLength, const char *arNewValue,
                                               int32_t newValueLength) {
  return ReplaceAll<char>(pStringBuilder, arOldValue, oldValueLength, arNewValue,
                          newValueLength);
}
Y_API YResult YStringBuilderReplaceStrOrCharsW(W *pStringBuilder, const YWChar *arOldValue,
                                               int32_t oldValueLength, const YWChar *arNewValue,
                                               int32_t newValueLength) {
  return ReplaceAll<char16_t>(pStringBuilder, arOldValue, oldValueLength, arNewValue,
                              newValueLength);
}

Y_API YResult YStringBuilderReplaceStringInRangeNA(A *pStringBuilder, HYString hOldValue,
                                                   HYString hNewValue, int32_t startIndex,
                                                   int32_t count) {
  return ReplaceStringInRange<char>(pStringBuilder, hOldValue, hNewValue, startIndex, count);
}
Y_API YResult YStringBuilderReplaceStringInRangeNW(W *pStringBuilder, HYString hOldValue,
                                                   HYString hNewValue, int32_t startIndex,
                                                   int32_t count) {
  return ReplaceStringInRange<char16_t>(pStringBuilder, hOldValue, hNewValue, startIndex,
                                        count);
}

// An empty old string is refused with kInvalidArgument, while an empty new string deletes the
// occurrences.
Y_API YResult YStringBuilderReplaceStringNA(A *pStringBuilder, HYString hOldValue,
                                            HYString hNewValue) {
  return ReplaceString<char>(pStringBuilder, hOldValue, hNewValue);
}
Y_API YResult YStringBuilderReplaceStringNW(W *pStringBuilder, HYString hOldValue,
                                            HYString hNewValue) {
  return ReplaceString<char16_t>(pStringBuilder, hOldValue, hNewValue);
}
