// The string record: creation, release, the lazy forms and references.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "core/check.h"
#include "core/lifecycle.h"
#include "core/startup_slots.h"
#include "text/encoding.h"
#include "text/string_internal.h"
#include "ycore/memory.h"
#include "ycore/string.h"

namespace ycore {


namespace {

// The record block of a copy holds its text right behind the record, so a
// short string costs one heap block. The 8-bit or 16-bit text is then at
// this address and is freed with the record.
template <class Ch>
inline Ch *InlineText(void *block) {
  return reinterpret_cast<Ch *>(static_cast<char *>(block) + sizeof(YString));
}

inline void InitEmpty(YString *s, uint32_t flags) {
  *s = YString{nullptr, nullptr, 0, 0, 1, flags};
}

template <class Ch>
inline void InitWithForm(YString *s, Ch *text, int32_t length, uint32_t flags) {
  using F = StringForm<Ch>;
  using O = StringForm<typename F::Other>;
  *s = YString{nullptr, nullptr, -1, -1, 1, flags};
  F::Text(s) = text;
  F::Length(s) = length;
  O::Length(s) = -1;
}

template <class Ch>
void FreeForm(YString *s, Ch *text, uint32_t kind) {
  if (text == nullptr || kind == YMMTNone || text == InlineText<Ch>(s)) return;
  if (kind == YMMTDefault)
    free(text);
  else
    YFreeEx(text, static_cast<YMemoryType>(kind));
}

inline YResult ConvertForm(const char16_t *src, size_t n, char *dst, size_t cap, size_t *pLen) {
  return Utf16ToDefault(src, n, dst, cap, pLen);
}
inline YResult ConvertForm(const char *src, size_t n, char16_t *dst, size_t cap, size_t *pLen) {
  return DefaultToUtf16(src, n, dst, cap, pLen);
}
inline YResult ConvertPart(const char16_t *src, size_t n, char *dst, size_t cap, size_t *pRead,
                           size_t *pLen) {
  return Utf16ToDefaultPart(src, n, dst, cap, pRead, pLen);
}
inline YResult ConvertPart(const char *src, size_t n, char16_t *dst, size_t cap, size_t *pRead,
                           size_t *pLen) {
  return DefaultToUtf16Part(src, n, dst, cap, pRead, pLen);
}
// The units of the other form without validating: exact for valid text,
// enough to reach the failure of any other.
inline size_t CountForm(const char16_t *src, size_t n) { return Utf16ToDefaultUnits(src, n); }
inline size_t CountForm(const char *src, size_t n) { return DefaultToUtf16Units(src, n); }

// Most units one unit of the other form becomes: three UTF-8 bytes per
// UTF-16 unit (a surrogate pair gives four for two), one UTF-16 unit per
// byte at most.
template <class Ch>
constexpr size_t kMaxExpansion = sizeof(Ch) == 1 ? 3 : 1;
// Up to this many source units one conversion into a buffer of the largest
// possible size, trimmed afterwards, is cheaper than anything else. A
// longer text is converted into a block of its estimated size instead: a
// buffer of the largest size is a fresh mapping each time once the
// allocator maps blocks of the trimmed size, and its first touch then
// costs more than the whole conversion.
constexpr size_t kOnePassUnits = 1024;
// The estimate counts 16 samples of 128 bytes spread evenly over the text
// and adds 1/32 (none when every sample is ASCII: the text is then taken
// for ASCII, one unit a unit); a block left more than an eighth unused is
// copied to one of the exact size, never trimmed with realloc, which
// brought the fresh mappings back.
constexpr size_t kSamples = 16;
template <class O>
constexpr size_t kSampleUnits = 128 / sizeof(O);
static_assert(kSampleUnits<char> < kOnePassUnits, "a long text holds every sample");

// Whether the 128 bytes at s are ASCII units, read a word at a time.
template <class O>
inline bool SampleIsAscii(const O *s) {
  constexpr uint64_t kHigh = sizeof(O) == 1 ? 0x8080808080808080u : 0xFF80FF80FF80FF80u;
  uint64_t any = 0;
  for (size_t i = 0; i < 128; i += 8) {
    uint64_t word;
    memcpy(&word, reinterpret_cast<const char *>(s) + i, 8);
    any |= word;
  }
  return (any & kHigh) == 0;
}

template <class Ch, class O>
size_t EstimateUnits(const O *src, size_t n) {
  constexpr size_t kIn = kSamples * kSampleUnits<O>;
  const size_t step = (n - kSampleUnits<O>) / (kSamples - 1);
  bool ascii = true;
  for (size_t k = 0; k < kSamples; ++k) ascii &= SampleIsAscii(src + k * step);
  if (ascii) return n;
  size_t sampled = 0;
  for (size_t k = 0; k < kSamples; ++k) sampled += CountForm(src + k * step, kSampleUnits<O>);
  const size_t estimate = n / kIn * sampled + n % kIn * sampled / kIn;
  return std::min(estimate + estimate / 32, n * kMaxExpansion<Ch>);
}

// A long text into a block of its estimated size. A text that does not fit
// goes on from where it stopped, the block grown by the count of the rest.
// false: no block could be had, nothing recorded.
template <class Ch, class O>
bool ConvertByEstimate(const O *src, size_t n, Ch **pBuffer, size_t *pLength, YResult *pResult) {
  constexpr size_t kLimit = static_cast<size_t>(StringForm<char>::kLimit);
  size_t cap = EstimateUnits<Ch>(src, n);
  if (cap >= kLimit) return false;
  Ch *buffer = static_cast<Ch *>(malloc((cap + 1) * sizeof(Ch)));
  if (buffer == nullptr) return false;
  size_t read = 0, length = 0;
  YResult r = ConvertPart(src, n, buffer, cap, &read, &length);
  if (r >= 0 && read < n) {
    const size_t rest = CountForm(src + read, n - read);
    Ch *grown = length + rest < kLimit
                    ? static_cast<Ch *>(realloc(buffer, (length + rest + 1) * sizeof(Ch)))
                    : nullptr;
    if (grown == nullptr) {
      // Past the limit (where the text may yet hold a fault, which the
      // counted conversion reports first) or out of memory: counted below.
      free(buffer);
      return false;
    }
    buffer = grown;
    cap = length + rest;
    size_t more = 0;
    r = ConvertForm(src + read, n - read, buffer + length, rest, &more);
    length += more;
  }
  if (r < 0) {
    free(buffer);
    *pResult = r;
    return true;
  }
  if (cap - length > cap / 8) {
    if (Ch *exact = static_cast<Ch *>(malloc((length + 1) * sizeof(Ch)))) {
      memcpy(exact, buffer, length * sizeof(Ch));
      free(buffer);
      buffer = exact;
    }
  }
  buffer[length] = 0;
  *pBuffer = buffer;
  *pLength = length;
  *pResult = kOk;
  return true;
}

// The other form of n units into a new NUL-terminated buffer of the exact
// size (a long text's at most an eighth larger): *pBuffer and its length in
// *pLength.
template <class Ch, class O>
YResult ConvertToNewBuffer(const O *src, size_t n, Ch **pBuffer, size_t *pLength) {
  size_t cap = n * kMaxExpansion<Ch>;
  if (n > kOnePassUnits) {
    YResult r = kOk;
    if (ConvertByEstimate(src, n, pBuffer, pLength, &r)) return r;
    // Counted first: the 8-bit form validates, so that a fault comes before
    // an overflow.
    if constexpr (sizeof(Ch) == 2) {
      cap = CountForm(src, n);
    } else if (r = ConvertForm(src, n, nullptr, 0, &cap); r < 0) {
      return r;
    }
  }
  if (cap >= static_cast<size_t>(StringForm<char>::kLimit)) [[unlikely]] return Fail(kOverflow);
  Ch *buffer = static_cast<Ch *>(malloc((cap + 1) * sizeof(Ch)));
  if (buffer == nullptr) [[unlikely]] return Fail(kOutOfMemory);
  size_t length = 0;
  if (YResult r = ConvertForm(src, n, buffer, cap, &length); r < 0) {
    free(buffer);
    return r;
  }
  if (length < cap) {
    if (Ch *trimmed = static_cast<Ch *>(realloc(buffer, (length + 1) * sizeof(Ch)))) {
      // Shrinking keeps the block in place; only the tail goes back to the heap.
      buffer = trimmed;
    }
  }
  buffer[length] = 0;
  *pBuffer = buffer;
  *pLength = length;
  return kOk;
}

// Counts a form given with -1 and stores the count.
template <class Ch>
YResult ResolveLength(YString *s, const Ch *text, int32_t *pLength) {
  const size_t n = TextLength(text);
  if (n >= static_cast<size_t>(StringForm<Ch>::kLimit)) [[unlikely]] return Fail(kOverflow);
  *pLength = static_cast<int32_t>(n);
  FormLength<Ch>(s).store(*pLength, std::memory_order_relaxed);
  return kOk;
}

template <class Ch>
YResult MakeForm(YString *s, const typename StringForm<Ch>::Other *other) {
  using O = typename StringForm<Ch>::Other;
  int32_t otherLength = FormLength<O>(s).load(std::memory_order_relaxed);
  if (otherLength == -1) {
    if (YResult r = ResolveLength<O>(s, other, &otherLength); r < 0) return r;
  }
  Ch *buffer = nullptr;
  size_t length = 0;
  if (YResult r = ConvertToNewBuffer(other, static_cast<size_t>(otherLength), &buffer, &length);
      r < 0)
    return r;
  FormLength<Ch>(s).store(static_cast<int32_t>(length), std::memory_order_relaxed);
  Ch *expected = nullptr;
  // Both racers converted the same text: the loser keeps the installed form.
  if (!FormText<Ch>(s).compare_exchange_strong(expected, buffer, std::memory_order_release,
                                               std::memory_order_acquire))
    free(buffer);
  return kOk;
}

// The creators' length rules: -1 counts up to the NUL. *pEmpty is set for
// an empty text, else *pLength receives the length.
template <class Ch>
[[gnu::always_inline]] inline YResult CopyLength(const Ch *arValue, int32_t valueLength,
                                                 bool *pEmpty, int32_t *pLength) {
  if (valueLength < -1) [[unlikely]]
    return Fail(kArgumentOutOfRange, "length is less than minus one", "length");
  *pEmpty = false;
  if (valueLength == -1) {
    if (arValue == nullptr || arValue[0] == 0) {
      *pEmpty = true;
      return kOk;
    }
    const size_t n = TextLength(arValue);
    if (n >= static_cast<size_t>(StringForm<Ch>::kLimit)) [[unlikely]] return Fail(kOverflow);
    *pLength = static_cast<int32_t>(n);
    return kOk;
  }
  if (valueLength == 0) {
    *pEmpty = true;
    return kOk;
  }
  if (arValue == nullptr) [[unlikely]] return FailArg(kArgumentNull, "arValue");
  if (valueLength >= StringForm<Ch>::kLimit) [[unlikely]] return Fail(kOverflow);
  *pLength = valueLength;
  return kOk;
}

// Checks of a caller's NUL-terminated text with an explicit length or -1
// (wrappers, promotion): *pEmpty for an empty text.
template <class Ch>
[[gnu::always_inline]] inline YResult CheckTerminated(const Ch *arValue, int32_t length,
                                                      bool *pEmpty) {
  if (length < -1) [[unlikely]]
    return Fail(kArgumentOutOfRange, "length is less than minus one", "length");
  if (arValue == nullptr) {
    if (length != 0 && length != -1) [[unlikely]] return FailArg(kArgumentNull, "arValue");
    *pEmpty = true;
    return kOk;
  }
  if (length >= StringForm<Ch>::kLimit) [[unlikely]] return Fail(kOverflow);
  if (length > 0 && arValue[length] != 0) [[unlikely]]
    return Fail(kInvalidArgument, "Value is not NULL terminated");
  *pEmpty = length == 0 || (length == -1 && arValue[0] == 0);
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult CreateWrapper(const Ch *szValue, int32_t length,
                                                    YString *pStringHeader, HYString *phString) {
  Y_CHECK_NULL(pStringHeader);
  Y_CHECK_NULL(phString);
  if (szValue == nullptr && (length == 0 || length == -1)) {
    *phString = nullptr;
    return kOk;
  }
  InitEmpty(pStringHeader, kStringWrapper);
  bool empty = false;
  if (YResult r = CheckTerminated(szValue, length, &empty); r < 0) {
    pStringHeader->refCount = 0;  // released: nothing of a header is freed
    return r;
  }
  if (empty) {
    InitEmpty(pStringHeader, kStringWrapper | kStringNullKnown);
  } else {
    // A wrapper owns no buffer; only the form made later is the library's.
    constexpr uint32_t kinds = StringForm<Ch>::kKindShift == kStringKindShiftA
                                   ? StringKinds(YMMTNone, YMMTDefault)
                                   : StringKinds(YMMTDefault, YMMTNone);
    InitWithForm(pStringHeader, const_cast<Ch *>(szValue), length,
                 kinds | kStringWrapper | (length == -1 ? kStringNullKnown : 0));
  }
  *phString = pStringHeader;
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult PromoteBuffer(Ch *arValue, int32_t length,
                                                    YMemoryType memoryType, HYString *phString) {
  if (!YMemoryTypeIsValidForFree(memoryType)) [[unlikely]]
    return FailArg(kInvalidEnum, "memoryType");
  Y_CHECK_NULL(phString);
  // Records come from YAlloc's heap (malloc) and fail as YAlloc reports it.
  YString *s = static_cast<YString *>(malloc(sizeof(YString)));
  if (s == nullptr) [[unlikely]] return Fail(kOutOfMemory);
  bool empty = false;
  if (YResult r = CheckTerminated(arValue, length, &empty); r < 0) {
    free(s);
    return r;
  }
  if (empty) {
    InitEmpty(s, kStringNullKnown);
    YFreeEx(arValue, memoryType);
  } else {
    const uint32_t kind = static_cast<uint32_t>(memoryType);
    const uint32_t kinds = StringForm<Ch>::kKindShift == kStringKindShiftA
                               ? StringKinds(kind, YMMTDefault)
                               : StringKinds(YMMTDefault, kind);
    InitWithForm(s, arValue, length, kinds | (length == -1 ? kStringNullKnown : 0));
  }
  *phString = s;
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult CreateFromChar(Ch value, int32_t count,
                                                     HYString *phString) {
  Y_CHECK_NOT_NEGATIVE(count);
  if (count == 0x7fffffff) [[unlikely]] return Fail(kOverflow);
  Ch *buffer = nullptr;
  if (YResult r = YAllocArray(sizeof(Ch), count + 1, reinterpret_cast<void **>(&buffer)); r < 0)
    return r;
  for (int32_t i = 0; i < count; ++i) buffer[i] = value;
  buffer[count] = 0;
  if (YResult r = PromoteBuffer(buffer, count, YMMTDefault, phString); r < 0) {
    YFree(buffer);
    return r;
  }
  return kOk;
}

// The shared empty string. A retired record stays referenced until the
// library is unmapped, so that a late reader never meets freed memory.
constinit HYString gEmptyCache = nullptr;
constinit HYString gEmptyRetired = nullptr;

// Prioritised destructors run after the unprioritised detach of the core.
[[gnu::destructor(Y_CORE_ATTACH_PRIORITY)]] void FreeRetiredEmptyString() {
  StringRelease(std::atomic_ref<HYString>(gEmptyRetired).exchange(nullptr));
}

}  // namespace

template <class Ch>
YResult EnsureForm(HYString hString, bool makeForm, bool needLength) {
  using O = typename StringForm<Ch>::Other;
  if (hString == nullptr) return kOk;
  YString *s = AsString(hString);
  const Ch *text = FormText<Ch>(s).load(std::memory_order_acquire);
  if (text == nullptr) {
    // A record without any text never makes a form.
    const O *other = FormText<O>(s).load(std::memory_order_acquire);
    if (other == nullptr) return kOk;
    if (!makeForm &&
        (!needLength || FormLength<Ch>(s).load(std::memory_order_relaxed) != -1))
      return kOk;
    return MakeForm<Ch>(s, other);
  }
  if (needLength && FormLength<Ch>(s).load(std::memory_order_relaxed) == -1) {
    int32_t length = 0;
    return ResolveLength<Ch>(s, text, &length);
  }
  return kOk;
}

template YResult EnsureForm<char>(HYString, bool, bool);
template YResult EnsureForm<char16_t>(HYString, bool, bool);

YResult CreateEmptyString(HYString *phString) {
  YString *s = static_cast<YString *>(malloc(sizeof(YString)));
  if (s == nullptr) [[unlikely]] return Fail(kOutOfMemory);
  InitEmpty(s, kStringNullKnown);
  *phString = s;
  return kOk;
}

template <class Ch>
YResult CreateStringCopy(const Ch *arValue, int32_t valueLength, HYString *phString) {
  bool empty = false;
  int32_t length = 0;
  if (YResult r = CopyLength(arValue, valueLength, &empty, &length); r < 0) return r;
  if (empty) return CreateEmptyString(phString);
  const size_t n = static_cast<uint32_t>(length);
  void *block = malloc(sizeof(YString) + (n + 1) * sizeof(Ch));
  if (block == nullptr) [[unlikely]] return Fail(kOutOfMemory);
  Ch *text = InlineText<Ch>(block);
  YString *s = static_cast<YString *>(block);
  memcpy(text, arValue, n * sizeof(Ch));
  text[n] = 0;
  InitWithForm(s, text, length,
               StringKinds(YMMTDefault, YMMTDefault) | (valueLength == -1 ? kStringNullKnown : 0));
  *phString = s;
  return kOk;
}

template YResult CreateStringCopy<char>(const char *, int32_t, HYString *);
template YResult CreateStringCopy<char16_t>(const char16_t *, int32_t, HYString *);

YResult CopyWrapper(YString *s, HYString *phResult) {
  const uint32_t kindW = (StringFlags(s).load(std::memory_order_relaxed) >> kStringKindShiftW) & 0xFF;
  if (kindW != YMMTNone)
    return CreateStringCopy<char>(FormText<char>(s).load(std::memory_order_acquire),
                                  FormLength<char>(s).load(std::memory_order_relaxed), phResult);
  return CreateStringCopy<char16_t>(FormText<char16_t>(s).load(std::memory_order_acquire),
                                    FormLength<char16_t>(s).load(std::memory_order_relaxed),
                                    phResult);
}

void StringOverReleased() {
  LogRaw(1, u"YString",
         u"A string was released more often than it was referenced: its reference count is "
         u"already zero. Ending the process.");
  abort();
}

void DestroyString(YString *s) {
  const uint32_t flags = StringFlags(s).load(std::memory_order_relaxed);
  FreeForm(s, FormText<char>(s).load(std::memory_order_acquire), flags >> kStringKindShiftA);
  FreeForm(s, FormText<char16_t>(s).load(std::memory_order_acquire),
           (flags >> kStringKindShiftW) & 0xFF);
  if (flags & kStringWrapper) {
    s->szA = nullptr;
    s->szW = nullptr;
    return;
  }
  free(s);
}

}  // namespace ycore

using namespace ycore;

// Creation.

Y_API YResult YStringCreateFromStrOrCharsA(const char *arValue, int32_t valueLength,
                                           HYString *phString) {
  Y_CHECK_NULL(phString);
  return CreateStringCopy(arValue, valueLength, phString);
}

Y_API YResult YStringCreateFromStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                           HYString *phString) {
  Y_CHECK_NULL(phString);
  return CreateStringCopy(arValue, valueLength, phString);
}

Y_API YResult YStringCreateFromCharA(char value, int32_t count, HYString *phString) {
  return CreateFromChar(value, count, phString);
}

Y_API YResult YStringCreateFromCharW(YWChar value, int32_t count, HYString *phString) {
  return CreateFromChar(value, count, phString);
}

Y_API YResult YStringCreateWrapperA(const char *szValue, int32_t length, YString *pStringHeader,
                                    HYString *phString) {
  return CreateWrapper(szValue, length, pStringHeader, phString);
}

Y_API YResult YStringCreateWrapperW(const YWChar *szValue, int32_t length,
                                    YString *pStringHeader, HYString *phString) {
  return CreateWrapper(szValue, length, pStringHeader, phString);
}

Y_API YResult YStringPromoteBufferA(char *arValue, int32_t length, YMemoryType memoryType,
                                    HYString *phString) {
  return PromoteBuffer(arValue, length, memoryType, phString);
}

Y_API YResult YStringPromoteBufferW(YWChar *arValue, int32_t length, YMemoryType memoryType,
                                    HYString *phString) {
  return PromoteBuffer(arValue, length, memoryType, phString);
}

Y_API YResult YStringGetEmpty(HYString *phResultString) {
  std::atomic_ref<HYString> cache(gEmptyCache);
  HYString hEmpty = cache.load(std::memory_order_acquire);
  if (hEmpty == nullptr && !CoreIsShutDown()) {
    HYString hNew = nullptr;
    if (YResult r = CreateEmptyString(&hNew); r < 0) return r;
    HYString expected = nullptr;
    if (cache.compare_exchange_strong(expected, hNew, std::memory_order_acq_rel,
                                      std::memory_order_acquire)) {
      hEmpty = hNew;
    } else {
      StringRelease(hNew);
      hEmpty = expected;
    }
  }
  Y_CHECK_NULL(phResultString);
  // After the shutdown every request gets a record of its own.
  if (hEmpty == nullptr) return CreateEmptyString(phResultString);
  return StringReference(hEmpty, phResultString);
}

Y_API YResult YStringFreeEmptyCache(void) {
  HYString hEmpty = std::atomic_ref<HYString>(gEmptyCache).exchange(nullptr);
  if (hEmpty == nullptr) return kOk;
  StringRelease(std::atomic_ref<HYString>(gEmptyRetired).exchange(hEmpty));
  return kOk;
}

// Release.

Y_API void YStringFree(HYString hString) { StringRelease(hString); }

Y_API void YStringFreeElements(HYString *arhValues, int32_t count) {
  if (arhValues == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    StringRelease(arhValues[i]);
    arhValues[i] = nullptr;
  }
}

Y_API void YStringFreeArray(HYString *arhValues, int32_t count) {
  YStringFreeElements(arhValues, count);
  YFree(arhValues);
}

// Forms.

Y_API YResult YStringEnsureBufferA(HYString hString, YBoolean makeForm, YBoolean needLength) {
  return EnsureForm<char>(hString, makeForm != 0, needLength != 0);
}

Y_API YResult YStringEnsureBufferW(HYString hString, YBoolean makeForm, YBoolean needLength) {
  return EnsureForm<char16_t>(hString, makeForm != 0, needLength != 0);
}
