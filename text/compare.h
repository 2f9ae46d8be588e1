// Ordinal comparison, equality and hashing of code-unit texts: one set of
// templates over char and char16_t, from which the StrOrChars primitives,
// the string functions and the YString value operations are made.
//
// A text is a pointer and a length; a length of -1 means "up to the first
// NUL" and such a text is only ever read unit by unit, so that nothing past
// the caller's NUL is touched. Only texts of known length are read in whole
// words, and never beyond that length.
#pragma once

#include <bit>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwctype>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/check.h"
#include "text/char_units.h"
#include "text/string_internal.h"

namespace ycore {

// The equality walk gives up after this many steps and calls the texts equal.
constexpr int32_t kMaxWalkSteps = 0x7fffffff;

// A unit as it enters a difference: 8-bit units are signed bytes, 16-bit
// units unsigned.
inline int32_t UnitValue(char c) { return static_cast<int8_t>(c); }
inline int32_t UnitValue(char16_t c) { return c; }

// A unit upper-cased as a signed byte or an unsigned 16-bit unit.
inline int32_t FoldedValue(char c) { return static_cast<int8_t>(ToUpperUnit(c)); }
inline int32_t FoldedValue(char16_t c) { return ToUpperUnit(c); }

// The difference of two units known to differ; with kFold 0 means they are
// equal once upper-cased.
template <class Ch, bool kFold>
[[gnu::always_inline]] inline int32_t UnitDifference(Ch a, Ch b) {
  if constexpr (kFold)
    return FoldedValue(a) - FoldedValue(b);
  else
    return UnitValue(a) - UnitValue(b);
}

// Index of the first of n units where a and b differ, or n. Both texts must
// hold n units: they are read 8 bytes at a time.
template <class Ch>
inline size_t FirstMismatch(const Ch *a, const Ch *b, size_t n) {
  static_assert(std::endian::native == std::endian::little);
  constexpr size_t kWordUnits = sizeof(uint64_t) / sizeof(Ch);
  size_t i = 0;
  for (; i + kWordUnits <= n; i += kWordUnits) {
    uint64_t x, y;
    memcpy(&x, a + i, sizeof x);
    memcpy(&y, b + i, sizeof y);
    if (const uint64_t d = x ^ y)
      return i + static_cast<size_t>(std::countr_zero(d)) / (8 * sizeof(Ch));
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The walk over two texts of known length, at most maxCount steps.
template <class Ch, bool kFold>
inline int32_t CompareCounted(const Ch *a, size_t n1, const Ch *b, size_t n2, size_t maxCount) {
  const size_t shorter = n1 < n2 ? n1 : n2;
  const size_t limit = maxCount < shorter ? maxCount : shorter;
  for (size_t i = 0;; ++i) {
    i += FirstMismatch(a + i, b + i, limit - i);
    if (i == limit) break;
    const int32_t d = UnitDifference<Ch, kFold>(a[i], b[i]);
    if (!kFold || d != 0) return d;
  }
  if (maxCount <= shorter || n1 == n2) return 0;
  return n1 < n2 ? -1 : 1;
}

// The walk unit by unit, for when either text ends at its NUL (length -1).
template <class Ch, bool kFold>
inline int32_t CompareUnits(const Ch *a, int32_t n1, const Ch *b, int32_t n2, int32_t maxCount) {
  for (int32_t i = 0; i < maxCount; ++i) {
    const bool end1 = n1 >= 0 ? i == n1 : a[i] == 0;
    const bool end2 = n2 >= 0 ? i == n2 : b[i] == 0;
    if (end1) return end2 ? 0 : -1;
    if (end2) return 1;
    if (a[i] != b[i]) {
      const int32_t d = UnitDifference<Ch, kFold>(a[i], b[i]);
      if (!kFold || d != 0) return d;
    }
  }
  return 0;
}

// The comparison result of two checked texts (non-null pointers, lengths of
// -1 or more) over at most maxCount (0 or more) units.
template <class Ch>
inline int32_t CompareTexts(const Ch *a, int32_t n1, const Ch *b, int32_t n2, int32_t maxCount,
                            bool ignoreCase) {
  if (n1 >= 0 && n2 >= 0) {
    const size_t c1 = static_cast<size_t>(n1), c2 = static_cast<size_t>(n2);
    const size_t count = static_cast<size_t>(maxCount);
    return ignoreCase ? CompareCounted<Ch, true>(a, c1, b, c2, count)
                      : CompareCounted<Ch, false>(a, c1, b, c2, count);
  }
  return ignoreCase ? CompareUnits<Ch, true>(a, n1, b, n2, maxCount)
                    : CompareUnits<Ch, false>(a, n1, b, n2, maxCount);
}

inline uint64_t Load64(const char *p) {
  uint64_t v;
  memcpy(&v, p, sizeof v);
  return v;
}
inline uint32_t Load32(const char *p) {
  uint32_t v;
  memcpy(&v, p, sizeof v);
  return v;
}
inline uint16_t Load16(const char *p) {
  uint16_t v;
  memcpy(&v, p, sizeof v);
  return v;
}

// Whether the 16 bytes at p and q are equal.
inline bool Equal16(const char *p, const char *q) {
#if defined(__SSE2__)
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) == 0xFFFF;
#else
  return ((Load64(p) ^ Load64(q)) | (Load64(p + 8) ^ Load64(q + 8))) == 0;
#endif
}

// Whether n bytes at a and b are equal. Short texts are compared inline in
// whole words, the last one overlapping the one before, so nothing outside
// the n bytes is read; long ones go to memcmp.
inline bool EqualBytes(const void *a, const void *b, size_t n) {
  const char *p = static_cast<const char *>(a), *q = static_cast<const char *>(b);
  if (n > 16) {
    if (n > 128) return memcmp(p, q, n) == 0;
    for (size_t i = 0; i + 16 < n; i += 16) {
      if (!Equal16(p + i, q + i)) return false;
    }
    return Equal16(p + n - 16, q + n - 16);
  }
  if (n >= 8) return ((Load64(p) ^ Load64(q)) | (Load64(p + n - 8) ^ Load64(q + n - 8))) == 0;
  if (n >= 4) return ((Load32(p) ^ Load32(q)) | (Load32(p + n - 4) ^ Load32(q + n - 4))) == 0;
  if (n >= 2) return ((Load16(p) ^ Load16(q)) | (Load16(p + n - 2) ^ Load16(q + n - 2))) == 0;
  return n == 0 || *p == *q;
}

// Whether two checked texts are equal.
template <class Ch>
[[gnu::always_inline]] inline bool EqualTexts(const Ch *a, int32_t n1, const Ch *b, int32_t n2,
                                              bool ignoreCase) {
  if (n1 >= 0 && n2 >= 0) {
    // Equal texts of known length have equal lengths, folded or not.
    if (n1 != n2) return false;
    const size_t n = static_cast<size_t>(n1);
    if (!ignoreCase) return EqualBytes(a, b, n * sizeof(Ch));
    return CompareCounted<Ch, true>(a, n, b, n, n) == 0;
  }
  return CompareTexts(a, n1, b, n2, kMaxWalkSteps, ignoreCase) == 0;
}

// The checks the walk makes of one caller's text: a length below -1, then a
// null text with a length other than 0 or -1 (-11 naming the array). A null
// text becomes the empty one.
template <class Ch>
[[gnu::always_inline]] inline YResult CheckWalkText(const Ch *&arValue, int32_t &valueLength,
                                                    const char *arrayName) {
  if (valueLength < -1) [[unlikely]]
    return Fail(kArgumentOutOfRange, "valueLength is less than minus one", "valueLength");
  if (arValue == nullptr) {
    if (valueLength > 0) [[unlikely]] return FailArg(kArgumentNull, arrayName);
    arValue = StringForm<Ch>::kEmpty;
    valueLength = 0;
  }
  return kOk;
}

// Length resolution of a caller's text (YStrOrCharsGetLengthA/W): the length
// (0 or more) or the failure code.
template <class Ch>
[[gnu::always_inline]] inline YResult ResolveTextLength(const Ch *arValue, int32_t valueLength) {
  if (valueLength < -1) [[unlikely]]
    return Fail(kArgumentOutOfRange, "valueLength is less than minus one", "valueLength");
  if (arValue == nullptr) {
    if (valueLength > 0) [[unlikely]] return FailArg(kArgumentNull, "arValue");
    return 0;
  }
  if (valueLength == -1) {
    // Counted unit by unit, so that nothing past the caller's NUL is read.
    int32_t n = 0;
    while (n < StringForm<Ch>::kLimit && arValue[n] != 0) ++n;
    valueLength = n;
  }
  if (valueLength >= StringForm<Ch>::kLimit) [[unlikely]] return Fail(kOverflow);
  return valueLength;
}

// Equality of two strings in the form Ch: hOther's form first, then hString's.
template <class Ch>
[[gnu::always_inline]] inline YResult EqualStrings(HYString hString, HYString hOther,
                                                   bool ignoreCase, bool *pEqual) {
  const Ch *other = nullptr;
  int32_t otherLength = 0;
  if (YResult r = ReadFormFast(hOther, &other, &otherLength); r < 0) return r;
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  *pEqual = EqualTexts(text, length, other, otherLength, ignoreCase);
  return kOk;
}

// Case-sensitive equality when both forms are at hand, without any call:
// false when a form must be made first.
template <class Ch>
[[gnu::always_inline]] inline bool TryEqualStrings(HYString hString, HYString hOther,
                                                   bool *pEqual) {
  const Ch *other, *text;
  int32_t otherLength, length;
  if (!PeekForm(hOther, &other, &otherLength) || !PeekForm(hString, &text, &length))
    return false;
  *pEqual = length == otherLength &&
            EqualBytes(text, other, static_cast<size_t>(length) * sizeof(Ch));
  return true;
}

// Equality of two strings in the form the two-handle functions choose: the
// common case (both forms at hand, case-sensitive) inline, the rest out of line.
[[gnu::noinline]] inline YResult EqualStringsSlow(HYString hString, HYString hOther,
                                                  bool ignoreCase, bool *pEqual) {
  return HoldsWideForm(hString) || HoldsWideForm(hOther)
             ? EqualStrings<char16_t>(hString, hOther, ignoreCase, pEqual)
             : EqualStrings<char>(hString, hOther, ignoreCase, pEqual);
}

[[gnu::always_inline]] inline YResult EqualStringsInChosenForm(HYString hString, HYString hOther,
                                                               bool ignoreCase, bool *pEqual) {
  if (!ignoreCase) {
    const bool done = HoldsWideForm(hString) || HoldsWideForm(hOther)
                          ? TryEqualStrings<char16_t>(hString, hOther, pEqual)
                          : TryEqualStrings<char>(hString, hOther, pEqual);
    if (done) [[likely]]
      return kOk;
  }
  return EqualStringsSlow(hString, hOther, ignoreCase, pEqual);
}

}  // namespace ycore
