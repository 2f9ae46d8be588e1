// The string record as the string functions of the library see it: flag
// bits, the two forms as one template, references and release.
//
// The text of a form never changes once installed. A lazily made form is
// published by storing its length first and then installing its buffer
// with a release compare-and-swap; readers load the buffer with acquire and
// then find its length.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

// A new string over a copy of the text (the creators after their
// out-parameter check): empty text gives a new empty record.
template <class Ch>
YResult CreateStringCopy(const Ch *arValue, int32_t valueLength, HYString *phString);

// A new empty record (no buffer, lengths 0, flags 0x40).
YResult CreateEmptyString(HYString *phString);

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

// Writes the raw log line that tells why, then ends the process.
[[noreturn, gnu::cold]] void StringOverReleased();

// Frees the buffers the record owns and the record itself (a wrapper's
// header stays, with its text pointers cleared).
void DestroyString(YString *s);

// One release. The sole holder of the last reference skips the atomic
// decrement: nobody else can reach the record. Its count still drops to 0
// first, so that a later over-release is recognised.
[[gnu::always_inline]] inline void StringRelease(HYString hString) {
  if (hString == nullptr) return;
  YString *s = AsString(hString);
  std::atomic_ref<int32_t> count(s->refCount);
  if (count.load(std::memory_order_acquire) == 1) [[likely]] {
    count.store(0, std::memory_order_relaxed);
  } else {
    const int32_t c = count.fetch_sub(1, std::memory_order_acq_rel);
    if (c < 1) [[unlikely]] StringOverReleased();
    if (c != 1) return;
  }
  DestroyString(s);
}


}  // namespace ycore
