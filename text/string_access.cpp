// References, variables, element access and copying out of strings.
#include <atomic>
#include <cstring>

#include "core/check.h"
#include "text/string_internal.h"
#include "ycore/memory.h"
#include "ycore/string.h"

namespace ycore {
namespace {

// Variables shared between threads: bit 0 of the stored pointer marks a
// reader taking its reference.
constexpr uintptr_t kBusy = 1;

// Tests the raw pointer value, so it must run on a value just loaded from a shared variable,
// before anything treats that value as a string.
inline bool IsBusy(HYString h) { return (reinterpret_cast<uintptr_t>(h) & kBusy) != 0; }
// Setting bit 0 loses nothing only because real handles have it clear, which needs strings to be
// aligned to at least two bytes. A marked value must not be dereferenced or released.
inline HYString Marked(HYString h) {
  return reinterpret_cast<HYString>(reinterpret_cast<uintptr_t>(h) | kBusy);
}

// Spins until the loaded value has no mark and returns that value, which may be null. There is no
// time limit, so a reader must hold its mark only briefly. The answer can be stale at once, which
// is why both callers confirm it with a compare-exchange.
inline HYString WaitNotBusy(std::atomic_ref<HYString> variable) {
  HYString h = variable.load(std::memory_order_acquire);
  while (IsBusy(h)) {
    // Tells the processor that this is a spin loop, which eases the load on a sibling hardware
    // thread while the reader finishes.
    __builtin_ia32_pause();
    h = variable.load(std::memory_order_acquire);
  }
  return h;
}

// Lends the string's own text without copying it, so the pointer is of use only while the string
// lives. The unit type Ch selects the narrow or the wide form.
template <class Ch>
[[gnu::always_inline]] inline YResult GetBuffer(HYString hString, int32_t *pLength,
                                                const Ch **pszBuffer) {
  Y_CHECK_NULL(pszBuffer);
  // The text is always requested here, the length only when the caller passed somewhere to put it.
  // On failure neither output has been written.
  if (YResult r = EnsureForm<Ch>(hString, true, pLength != nullptr); r < 0) return r;
  *pszBuffer = FormTextOrEmpty<Ch>(hString);
  if (pLength != nullptr) *pLength = FormLengthOrZero<Ch>(hString);
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult GetLength(HYString hString, int32_t *pValue) {
  Y_CHECK_NULL(pValue);
  // Asks for the length alone, the reverse of the flags in GetBuffer, because no text pointer is
  // handed out.
  if (YResult r = EnsureForm<Ch>(hString, false, true); r < 0) return r;
  *pValue = FormLengthOrZero<Ch>(hString);
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult GetChar(HYString hString, int32_t index, Ch *pValue) {
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NULL(pValue);
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadForm(hString, &text, &length); r < 0) return r;
  // The last valid index is length - 1: with a length of 3, indexes 0 to 2 pass and 3 fails. An
  // empty text therefore has no valid index and is never read.
  if (index >= length) [[unlikely]]
    return Fail(kArgumentOutOfRange, "index is greater than or equals to string length", "index");
  *pValue = text[index];
  return kOk;
}

// Looks at exactly length units, so a NUL that follows the counted text does not count as
// embedded.
template <class Ch>
bool ContainsNul(const Ch *text, int32_t length) {
  if constexpr (sizeof(Ch) == 1) {
    return memchr(text, 0, static_cast<size_t>(length)) != nullptr;
  } else {
    // A byte search would be wrong for wide units: 'A' is 0x0041, and its zero high byte is not a
    // NUL unit. Whole units have to be compared.
    for (int32_t i = 0; i < length; ++i)
      if (text[i] == 0) return true;
    return false;
  }
}

// Joins ReadForm and ContainsNul for one unit type. *pFound is written only on success, so the
// caller must look at the result first.
template <class Ch>
YResult ScanForNul(HYString hString, bool *pFound) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadForm(hString, &text, &length); r < 0) return r;
  *pFound = ContainsNul(text, length);
  return kOk;
}

// Copies count units into memory owned by the caller. Every check comes before the first write, so
// a failed call leaves arValue as it was.
template <class Ch>
[[gnu::always_inline]] inline YResult CopyToStrOrChars(HYString hString, int32_t sourceIndex,
                                                       Ch *arValue, int32_t valueLength,
                                                       YBoolean nullTerminate, int32_t count) {
  Y_CHECK_NOT_NEGATIVE(sourceIndex);
  if (arValue != nullptr && valueLength < 0) [[unlikely]]
    return Y_FAIL_NEGATIVE(valueLength);
  // A null array is accepted only with a valueLength of 0. The room check below then lets through
  // only an empty copy at index 0 without a terminator, so neither write can reach a null pointer.
  if (arValue == nullptr && valueLength != 0) [[unlikely]]
    return FailArg(kArgumentNull, "arValue");
  Y_CHECK_NOT_NEGATIVE(count);
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadForm(hString, &text, &length); r < 0) return r;
  // The sum is taken in 64 bits because two large int32_t values could wrap to a negative number
  // and pass the comparison. With sourceIndex 2 and count 3, end is 5 and the text needs at least
  // 5 units.
  const int64_t end = int64_t{sourceIndex} + count;
  if (end > length) [[unlikely]]
    return Fail(kInvalidArgument, "sourceIndex plus count is greater than length of the YString");
  // The room counts sourceIndex although the copy starts at the array's start.
  if (end + (nullTerminate != 0 ? 1 : 0) > valueLength) [[unlikely]]
    return Fail(kInvalidArgument, "valueLength is insufficient", "valueLength");
  // count is in units and memcpy takes bytes, hence the factor. For a count of 0 the call is
  // skipped, as the pointers may then be null.
  if (count > 0) memcpy(arValue, text + sourceIndex, static_cast<size_t>(count) * sizeof(Ch));
  if (nullTerminate != 0) arValue[count] = 0;
  return kOk;
}

// A new array of length units from text (plus a NUL when asked).
template <class Ch>
YResult NewArray(const Ch *text, int32_t length, YBoolean nullTerminate, Ch **parValues) {
  Ch *array = nullptr;
  // The terminator takes a unit of its own: a length of 3 with nullTerminate allocates 4 units and
  // writes the NUL at array[3].
  const int32_t units = length + (nullTerminate != 0 ? 1 : 0);
  if (YResult r = YAllocArray(sizeof(Ch), units, reinterpret_cast<void **>(&array)); r < 0)
    return r;
  if (length > 0) memcpy(array, text, static_cast<size_t>(length) * sizeof(Ch));
  if (nullTerminate != 0) array[length] = 0;
  *parValues = array;
  return kOk;
}

// Copies the whole text into a new array that the caller then owns. The length stored in *pLength
// leaves out the terminator even when one was added.
template <class Ch>
[[gnu::always_inline]] inline YResult ToStrOrCharArray(HYString hString, YBoolean nullTerminate,
                                                       Ch **parValues, int32_t *pLength) {
  Y_CHECK_NULL(parValues);
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadForm(hString, &text, &length); r < 0) return r;
  if (YResult r = NewArray(text, length, nullTerminate, parValues); r < 0) return r;
  if (pLength != nullptr) *pLength = length;
  return length;
}

// Copies length units from startIndex into a new array. The range may be empty, also at the very
// end: startIndex equal to the text's length with a length of 0 passes.
template <class Ch>
[[gnu::always_inline]] inline YResult ToStrOrCharArrayRange(HYString hString,
                                                            YBoolean nullTerminate,
                                                            int32_t startIndex, int32_t length,
                                                            Ch **parValues, int32_t *pLength) {
  Y_CHECK_NOT_NEGATIVE(startIndex);
  Y_CHECK_NOT_NEGATIVE(length);
  Y_CHECK_NULL(parValues);
  const Ch *text = nullptr;
  int32_t formLength = 0;
  if (YResult r = ReadForm(hString, &text, &formLength); r < 0) return r;
  // Added in 64 bits so that the two failures stay apart. 0x7fffffff plus 1 gives 0x80000000 and
  // reports kOverflow, while a sum that fits but lies past the text reports an argument out of
  // range.
  const int64_t end = int64_t{startIndex} + length;
  if (end > 0x7fffffff) [[unlikely]] return Fail(kOverflow);
  if (end > formLength) [[unlikely]]
    return Fail(kArgumentOutOfRange, "startIndex plus length is greater than instance length");
  if (YResult r = NewArray(text + startIndex, length, nullTerminate, parValues); r < 0) return r;
  if (pLength != nullptr) *pLength = length;
  return kOk;
}

// The array checks shared by YStringGetArray and YStringGetElements.
[[gnu::always_inline]] inline YResult CheckSourceArray(const HYString *arhStrings,
                                                       int32_t stringCount) {
  Y_CHECK_NOT_NEGATIVE(stringCount);
  // A null array is fine as long as it is said to hold no elements.
  if (arhStrings == nullptr && stringCount != 0) [[unlikely]]
    return FailArg(kArgumentNull, "arhStrings");
  return kOk;
}

// References to count elements into arhValues; on failure the ones taken
// are released and set to null.
YResult ReferenceElements(const HYString *arhStrings, int32_t count, HYString *arhValues) {
  for (int32_t i = 0; i < count; ++i) {
    if (YResult r = StringReference(arhStrings[i], &arhValues[i]); r < 0) {
      // i is the number of references already taken, not the failing index plus one. A failure at
      // index 2 gives back elements 0 and 1 only.
      YStringFreeElements(arhValues, i);
      return r;
    }
  }
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

// References and variables.

Y_API YResult YStringClone(HYString hString, HYString *phResultString) {
  Y_CHECK_NULL(phResultString);
  return StringReference(hString, phResultString);
}

// Replaces the variable's reference without any synchronisation, so it is for variables that no
// other thread touches at the same time. YStringSetConcurrent is the counterpart for shared ones.
Y_API YResult YStringSet(HYString hValue, HYString *phVariable) {
  Y_CHECK_NULL(phVariable);
  HYString hOld = *phVariable;
  if (hOld == hValue) return kOk;
  // The new reference is taken before the old one is dropped, so a failure here leaves the
  // variable with its old, still valid string.
  HYString hNew = nullptr;
  if (YResult r = StringReference(hValue, &hNew); r < 0) return r;
  *phVariable = hNew;
  StringRelease(hOld);
  return kOk;
}

// Reads a shared variable and takes a reference to its string. Between loading the pointer and
// raising the count, a writer could otherwise release the last reference, so the variable is
// marked busy for that time.
Y_API YResult YStringGetConcurrent(HYString *phVariable, HYString *phValue) {
  Y_CHECK_NULL(phVariable);
  Y_CHECK_NULL(phValue);
  std::atomic_ref<HYString> variable(*phVariable);
  HYString h = nullptr;
  for (;;) {
    h = WaitNotBusy(variable);
    if (h == nullptr) {
      *phValue = nullptr;
      return kOk;
    }
    // A failed or spurious exchange just goes round again and reloads. Once it succeeds, other
    // readers and writers wait in WaitNotBusy, and a writer's exchange expects an unmarked value,
    // so h cannot be swapped out and released.
    if (variable.compare_exchange_weak(h, Marked(h), std::memory_order_acquire,
                                       std::memory_order_relaxed))
      break;
  }
  HYString hValue = nullptr;
  const YResult r = StringReference(h, &hValue);
  HYString expected = Marked(h);
  // The strong form is needed because there is no retry: a spurious failure would be reported as a
  // real one. The release order makes the work done under the mark visible to the next thread that
  // acquires the variable.
  if (!variable.compare_exchange_strong(expected, h, std::memory_order_release,
                                        std::memory_order_relaxed)) {
    if (r >= 0) StringRelease(hValue);
    return Fail(kFailed, "Failure to unmark HYString as busy");
  }
  // The mark is already gone here whether or not the reference was taken, so a failed
  // StringReference does not leave other threads spinning.
  if (r >= 0) *phValue = hValue;
  return r;
}

// Swaps in a new reference once no reader holds the mark. Writers set no mark themselves: the
// single exchange is the whole update.
Y_API YResult YStringSetConcurrent(HYString hValue, HYString *phVariable) {
  Y_CHECK_NULL(phVariable);
  std::atomic_ref<HYString> variable(*phVariable);
  if (variable.load(std::memory_order_acquire) == hValue) return kOk;
  // Taken before the loop, so the variable goes straight from one owned reference to the next and
  // a failure changes nothing.
  HYString hNew = nullptr;
  if (YResult r = StringReference(hValue, &hNew); r < 0) return r;
  HYString hOld = nullptr;
  for (;;) {
    hOld = WaitNotBusy(variable);
    // Another thread may have stored the same handle meanwhile. The extra reference is then
    // surplus and has to be given back.
    if (hOld == hValue) {
      StringRelease(hNew);
      return kOk;
    }
    if (variable.compare_exchange_weak(hOld, hNew, std::memory_order_acq_rel,
                                       std::memory_order_relaxed))
      break;
  }
  // The successful exchange passed the variable's old reference to this thread alone, so it is
  // released exactly once.
  StringRelease(hOld);
  return kOk;
}

Y_API YResult YStringGetArray(const HYString *arhStrings, int32_t stringCount,
                              HYString **parhValues, int32_t *pValueCount) {
  if (YResult r = CheckSourceArray(arhStrings, stringCount); r < 0) return r;
  Y_CHECK_NULL(parhValues);
  Y_CHECK_NULL(pValueCount);
  HYString *array = nullptr;
  if (YResult r = YAllocArray(sizeof(HYString), stringCount, reinterpret_cast<void **>(&array));
      r < 0)
    return r;
  // ReferenceElements has already given back its references on failure, so only the array itself
  // is left to free. The outputs are set only after all elements are in place.
  if (YResult r = ReferenceElements(arhStrings, stringCount, array); r < 0) {
    YFree(array);
    return r;
  }
  *parhValues = array;
  *pValueCount = stringCount;
  return kOk;
}

Y_API YResult YStringGetElements(const HYString *arhStrings, int32_t stringCount,
                                 HYString *arhValues, int32_t valuesLength) {
  if (YResult r = CheckSourceArray(arhStrings, stringCount); r < 0) return r;
  // Without a destination the call is a size query: it returns the number of elements needed and
  // takes no references.
  if (arhValues == nullptr) return stringCount;
  if (valuesLength < stringCount) [[unlikely]]
    return Fail(kInvalidArgument, "valuesLength is insufficient", "valuesLength");
  if (YResult r = ReferenceElements(arhStrings, stringCount, arhValues); r < 0) return r;
  return stringCount;
}

// The formats are ignored: wrapping them would change nothing.
Y_API YResult YStringToStringA(HYString hString, const char *, HYString *phResultString) {
  Y_CHECK_NULL(phResultString);
  return StringReference(hString, phResultString);
}

Y_API YResult YStringToStringN(HYString hString, HYString, HYString *phResultString) {
  Y_CHECK_NULL(phResultString);
  return StringReference(hString, phResultString);
}

Y_API YResult YStringToStringW(HYString hString, const YWChar *, HYString *phResultString) {
  Y_CHECK_NULL(phResultString);
  return StringReference(hString, phResultString);
}

// Access.

Y_API YResult YStringGetBufferA(HYString hString, int32_t *pLength, const char **pszBuffer) {
  return GetBuffer(hString, pLength, pszBuffer);
}

Y_API YResult YStringGetBufferW(HYString hString, int32_t *pLength, const YWChar **pszBuffer) {
  return GetBuffer(hString, pLength, pszBuffer);
}

Y_API YResult YStringGetLengthA(HYString hString, int32_t *pValue) {
  return GetLength<char>(hString, pValue);
}

Y_API YResult YStringGetLengthW(HYString hString, int32_t *pValue) {
  return GetLength<char16_t>(hString, pValue);
}

Y_API YResult YStringGetCharA(HYString hString, int32_t index, char *pValue) {
  return GetChar(hString, index, pValue);
}

Y_API YResult YStringGetCharW(HYString hString, int32_t index, YWChar *pValue) {
  return GetChar(hString, index, pValue);
}

// True when the narrow text is present, which does not rule out the wide one. The acquire load
// makes the text readable once its pointer is seen. A null string has neither form.
Y_API YBoolean YStringIsA(HYString hString) {
  return hString != nullptr &&
         FormText<char>(AsString(hString)).load(std::memory_order_acquire) != nullptr;
}

Y_API YBoolean YStringIsW(HYString hString) {
  return hString != nullptr &&
         FormText<char16_t>(AsString(hString)).load(std::memory_order_acquire) != nullptr;
}

// A zero length in either form is enough, as only an empty text has one. No text is read, so
// relaxed loads will do.
Y_API YBoolean YStringIsEmpty(HYString hString) {
  if (hString == nullptr) return 1;
  YString *s = AsString(hString);
  return FormLength<char>(s).load(std::memory_order_relaxed) == 0 ||
         FormLength<char16_t>(s).load(std::memory_order_relaxed) == 0;
}

// Scans at most once per settled string: the answer is kept in the flags, where kStringNullKnown
// says whether kStringEmbeddedNull can be believed.
Y_API YResult YStringHasEmbeddedNull(HYString hString, YBoolean *pValue) {
  Y_CHECK_NULL(pValue);
  if (hString == nullptr) {
    *pValue = 0;
    return kOk;
  }
  YString *s = AsString(hString);
  std::atomic_ref<uint32_t> flags = StringFlags(s);
  uint32_t f = flags.load(std::memory_order_acquire);
  if ((f & kStringNullKnown) == 0) {
    bool found = false;
    // Scans the wide form if the string has one and the narrow form otherwise.
    const YResult r = YStringIsW(hString) ? ScanForNul<char16_t>(hString, &found)
                                          : ScanForNul<char>(hString, &found);
    if (r < 0) return r;
    // A racer that settled the bits first gives the answer.
    const uint32_t bits = kStringNullKnown | (found ? kStringEmbeddedNull : 0);
    // fetch_or returns the flags from before the update. If they lacked kStringNullKnown, this
    // thread's bits are added to get the current state.
    const uint32_t old = flags.fetch_or(bits, std::memory_order_acq_rel);
    f = (old & kStringNullKnown) != 0 ? old : old | bits;
  }
  *pValue = (f & kStringEmbeddedNull) != 0 ? 1 : 0;
  return kOk;
}

Y_API YResult YStringCopyToStrOrCharsA(HYString hString, int32_t sourceIndex, char *arValue,
                                       int32_t valueLength, YBoolean nullTerminate,
                                       int32_t count) {
  return CopyToStrOrChars(hString, sourceIndex, arValue, valueLength, nullTerminate, count);
}

Y_API YResult YStringCopyToStrOrCharsW(HYString hString, int32_t sourceIndex, YWChar *arValue,
                                       int32_t valueLength, YBoolean nullTerminate,
                                       int32_t count) {
  return CopyToStrOrChars(hString, sourceIndex, arValue, valueLength, nullTerminate, count);
}

Y_API YResult YStringToStrOrCharArrayA(HYString hString, YBoolean nullTerminate,
                                       char **parValues, int32_t *pLength) {
  return ToStrOrCharArray(hString, nullTerminate, parValues, pLength);
}

Y_API YResult YStringToStrOrCharArrayW(HYString hString, YBoolean nullTerminate,
                                       YWChar **parValues, int32_t *pLength) {
  return ToStrOrCharArray(hString, nullTerminate, parValues, pLength);
}

Y_API YResult YStringToStrOrCharArrayRangeA(HYString hString, YBoolean nullTerminate,
                                            int32_t startIndex, int32_t length,
                                            char **parValues, int32_t *pLength) {
  return ToStrOrCharArrayRange(hString, nullTerminate, startIndex, length, parValues, pLength);
}

Y_API YResult YStringToStrOrCharArrayRangeW(HYString hString, YBoolean nullTerminate,
                                            int32_t startIndex, int32_t length,
                                            YWChar **parValues, int32_t *pLength) {
  return ToStrOrCharArrayRange(hString, nullTerminate, startIndex, length, parValues, pLength);
}
