// What the floor outside text/ uses of the string: the record's layout and
// flags, reading a form, the reference rule and the hash. The string files
// build on it; core/ includes this header and the public ones, never
// text/string_internal.h or text/compare.h.
//
// The text of a form never changes once installed. A lazily made form is
// published by storing its length first and then installing its buffer
// with a release compare-and-swap; readers load the buffer with acquire and
// then find its length.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/check.h"
#include "ycore/string.h"

namespace ycore {

static_assert(offsetof(YString, szA) == 0);
static_assert(offsetof(YString, szW) == 8);
static_assert(offsetof(YString, lengthA) == 16);
static_assert(offsetof(YString, lengthW) == 20);
static_assert(offsetof(YString, refCount) == 24);
static_assert(offsetof(YString, flags) == 28);
static_assert(sizeof(YString) == 32);

constexpr uint32_t kStringWrapper = 0x1;       // lies in a caller's header
constexpr uint32_t kStringEmbeddedNull = 0x2;  // meaningful with kStringNullKnown
constexpr uint32_t kStringNullKnown = 0x40;
constexpr int kStringKindShiftW = 16;
constexpr int kStringKindShiftA = 24;
constexpr int32_t kStringRefLimit = 0x7fffffff;

// The flags of a non-empty record: the given form's memory kind and Default
// for the form made later.
constexpr uint32_t StringKinds(uint32_t kindA, uint32_t kindW) {
  return kindA << kStringKindShiftA | kindW << kStringKindShiftW;
}

inline YString *AsString(HYString hString) { return static_cast<YString *>(hString); }

inline std::atomic_ref<uint32_t> StringFlags(YString *s) {
  return std::atomic_ref<uint32_t>(s->flags);
}

// The two forms. Limit: the first length a form may not reach.
template <class Ch>
struct StringForm;

template <>
struct StringForm<char> {
  using Other = char16_t;
  static constexpr int32_t kLimit = 0x7fffffff;
  static constexpr int kKindShift = kStringKindShiftA;
  static constexpr char kEmpty[1] = {0};
  static char *&Text(YString *s) { return s->szA; }
  static int32_t &Length(YString *s) { return s->lengthA; }
};

template <>
struct StringForm<char16_t> {
  using Other = char;
  static constexpr int32_t kLimit = 0x3fffffff;
  static constexpr int kKindShift = kStringKindShiftW;
  static constexpr char16_t kEmpty[1] = {0};
  static char16_t *&Text(YString *s) { return s->szW; }
  static int32_t &Length(YString *s) { return s->lengthW; }
};

template <class Ch>
inline std::atomic_ref<Ch *> FormText(YString *s) {
  return std::atomic_ref<Ch *>(StringForm<Ch>::Text(s));
}

template <class Ch>
inline std::atomic_ref<int32_t> FormLength(YString *s) {
  return std::atomic_ref<int32_t>(StringForm<Ch>::Length(s));
}

// Units up to the NUL.
inline size_t TextLength(const char *s) { return __builtin_strlen(s); }
inline size_t TextLength(const char16_t *s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

// Makes the missing form when makeForm is set, resolves its length when
// needLength is set (YStringEnsureBufferA/W). A null handle does nothing.
template <class Ch>
YResult EnsureForm(HYString hString, bool makeForm, bool needLength);

// The form after EnsureForm<Ch>(h, true, true): its text (the static empty
// text when the string has none) and its length (0 for a null handle).
template <class Ch>
inline const Ch *FormTextOrEmpty(HYString hString) {
  if (hString == nullptr) return StringForm<Ch>::kEmpty;
  const Ch *text = FormText<Ch>(AsString(hString)).load(std::memory_order_acquire);
  return text != nullptr ? text : StringForm<Ch>::kEmpty;
}

template <class Ch>
inline int32_t FormLengthOrZero(HYString hString) {
  if (hString == nullptr) return 0;
  return FormLength<Ch>(AsString(hString)).load(std::memory_order_relaxed);
}

// Makes and resolves the form, then reads it.
template <class Ch>
inline YResult ReadForm(HYString hString, const Ch **pText, int32_t *pLength) {
  if (YResult r = EnsureForm<Ch>(hString, true, true); r < 0) return r;
  *pText = FormTextOrEmpty<Ch>(hString);
  *pLength = FormLengthOrZero<Ch>(hString);
  return kOk;
}

// A new string made from the form a wrapper was created with.
YResult CopyWrapper(YString *s, HYString *phResult);

// The reference rule: null stays null, a wrapper is copied, any other
// record gains one reference (-8 at the limit). *phResult is written only
// on success.
[[gnu::always_inline]] inline YResult StringReference(HYString hString, HYString *phResult) {
  if (hString == nullptr) {
    *phResult = nullptr;
    return kOk;
  }
  YString *s = AsString(hString);
  if (StringFlags(s).load(std::memory_order_relaxed) & kStringWrapper) [[unlikely]]
    return CopyWrapper(s, phResult);
  std::atomic_ref<int32_t> count(s->refCount);
  int32_t c = count.load(std::memory_order_relaxed);
  do {
    if (c == kStringRefLimit) [[unlikely]] return Fail(kOverflow);
  } while (!count.compare_exchange_weak(c, c + 1, std::memory_order_relaxed));
  *phResult = hString;
  return kOk;
}

// Whether the string holds its 16-bit form now: the two-handle functions
// then work on the 16-bit forms.
inline bool HoldsWideForm(HYString hString) {
  return hString != nullptr &&
         FormText<char16_t>(AsString(hString)).load(std::memory_order_relaxed) != nullptr;
}

// A form and its length when both are there already (a null handle reads the
// static empty text); false when the form must be made or its length found.
template <class Ch>
[[gnu::always_inline]] inline bool PeekForm(HYString hString, const Ch **pText,
                                            int32_t *pLength) {
  if (hString == nullptr) {
    *pText = StringForm<Ch>::kEmpty;
    *pLength = 0;
    return true;
  }
  YString *s = AsString(hString);
  // The length is published before the text, so it is read after it.
  const Ch *text = FormText<Ch>(s).load(std::memory_order_acquire);
  const int32_t length = FormLength<Ch>(s).load(std::memory_order_relaxed);
  if (text == nullptr || length < 0) [[unlikely]]
    return false;
  *pText = text;
  *pLength = length;
  return true;
}

template <class Ch>
[[gnu::noinline]] YResult ReadFormSlow(HYString hString, const Ch **pText, int32_t *pLength) {
  return ReadForm<Ch>(hString, pText, pLength);
}

// A form and its length, made and resolved when needed.
template <class Ch>
[[gnu::always_inline]] inline YResult ReadFormFast(HYString hString, const Ch **pText,
                                                   int32_t *pLength) {
  if (PeekForm(hString, pText, pLength)) [[likely]]
    return kOk;
  return ReadFormSlow(hString, pText, pLength);
}

// The string hash over 16-bit units: two lanes fed alternately.
inline uint32_t HashUnits(const char16_t *units, size_t n) {
  uint32_t h1 = 5381, h2 = 5381;
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    h1 = (h1 << 5) + (h1 ^ units[i]);
    h2 = (h2 << 5) + (h2 ^ units[i + 1]);
  }
  if (i < n) h1 = (h1 << 5) + (h1 ^ units[i]);
  return h2 * 0x5D588B65u + h1;
}

// The hash of a string's 16-bit form (made when missing). The form is made
// out of line, so that the common case needs no call.
[[gnu::noinline]] inline YResult StringHashSlow(HYString hString, uint32_t *pHashCode) {
  const char16_t *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadForm<char16_t>(hString, &text, &length); r < 0) return r;
  *pHashCode = HashUnits(text, static_cast<size_t>(length));
  return kOk;
}

[[gnu::always_inline]] inline YResult StringHash(HYString hString, uint32_t *pHashCode) {
  const char16_t *text;
  int32_t length;
  if (!PeekForm(hString, &text, &length)) [[unlikely]]
    return StringHashSlow(hString, pHashCode);
  *pHashCode = HashUnits(text, static_cast<size_t>(length));
  return kOk;
}

}  // namespace ycore
