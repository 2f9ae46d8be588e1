// Concatenation, join, insertion and padding.
//
// Every result is built with one allocation of its final size: the lengths
// are counted in a first pass and the texts copied in a second. Variable
// arguments are read once per pass, each pass from its own va_copy.
#include "ycore/string_concat.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "core/text_arg.h"
#include "text/compare.h"
#include "text/string_derive.h"
#include "text/string_internal.h"

namespace ycore {
namespace {

// Returns the position after the copied units, so that calls chain into one running write
// position. n counts units, not bytes: 3 units of char16_t copy 6 bytes.
template <class Ch>
[[gnu::always_inline]] inline Ch *CopyUnits(Ch *dst, const Ch *src, int64_t n) {
  // A part may be a null pointer with length 0, as null texts are in JoinTexts, and memcpy must
  // not be given a null pointer even for 0 bytes.
  if (n != 0) memcpy(dst, src, static_cast<size_t>(n) * sizeof(Ch));
  return dst + n;
}

// Two texts of resolved lengths, always as a new string.
template <class Ch>
YResult JoinTwo(const Ch *text1, int32_t n1, const Ch *text2, int32_t n2,
                HYString *phResultString) {
  // Added in 64 bits: two lengths that each fit int32_t can have a sum that does not. The total
  // counts text units only, without a terminator.
  const int64_t total = int64_t{n1} + n2;
  if (total >= kResultLimit) [[unlikely]] return Fail(kOverflow);
  Ch *buffer = nullptr;
  if (YResult r = AllocUnits(total, &buffer); r < 0) return r;
  // The inner call returns where the second text starts. For "ab" and "cde" it yields buffer + 2,
  // and the outer call fills units 2 to 4.
  CopyUnits(CopyUnits(buffer, text1, n1), text2, n2);
  return PromoteUnits(buffer, total, phResultString);
}

// Resolves both lengths, then leaves allocation and copying to JoinTwo. There is no shortcut for
// an empty side: joining "abc" with an empty text still builds a new string, unlike
// YStringConcatN, which hands out a reference.
template <class Ch>
YResult ConcatTexts(const Ch *arValue1, int32_t value1Length, const Ch *arValue2,
                    int32_t value2Length, HYString *phResultString) {
  // One value carries both outcomes: negative is an error to pass on, anything else is the length
  // in units.
  const YResult n1 = ResolveTextLength(arValue1, value1Length);
  if (n1 < 0) [[unlikely]] return n1;
  const YResult n2 = ResolveTextLength(arValue2, value2Length);
  if (n2 < 0) [[unlikely]] return n2;
  // Checked after both lengths, so a bad length is reported before a null result pointer.
  Y_CHECK_NULL(phResultString);
  return JoinTwo(arValue1, n1, arValue2, n2, phResultString);
}

// kPrepend only decides which side the string's own text goes on. A null hString reads as the
// empty text, so the result is then a new string holding just the value.
template <class Ch, bool kPrepend>
YResult AddText(HYString hString, const Ch *arValue, int32_t valueLength,
                HYString *phResultString) {
  const Ch *text = nullptr;
  int32_t length = 0;
  // May make the missing form inside hString's record. An installed form does not change
  // afterwards, so the pointer can be used without a lock while the caller's reference lasts.
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  if constexpr (kPrepend)
    return ConcatTexts(arValue, valueLength, text, length, phResultString);
  else
    return ConcatTexts(text, length, arValue, valueLength, phResultString);
}

// Joins two handles in the one form the caller picked; a handle lacking that form has it made
// first. Both handles may be the same record, since the texts are only read and the result has its
// own buffer.
template <class Ch>
YResult ConcatForms(HYString hString, HYString hValue, HYString *phResultString) {
  const Ch *text1 = nullptr, *text2 = nullptr;
  int32_t n1 = 0, n2 = 0;
  if (YResult r = ReadFormFast(hString, &text1, &n1); r < 0) return r;
  if (YResult r = ReadFormFast(hValue, &text2, &n2); r < 0) return r;
  return ConcatTexts(text1, n1, text2, n2, phResultString);
}

// Where the parts of a join come from: an array, or variable arguments.
template <class T>
class PartSource {
 public:
  // Each PartSource takes its own copy of the argument list and leaves *pArgs where it was. That
  // is what lets a second pass start again at the first argument. A null pArgs selects the array
  // instead.
  PartSource(const T *array, va_list *pArgs) : array_(array), pArgs_(pArgs) {
    if (pArgs_ != nullptr) va_copy(pass_, *pArgs_);
  }
  // pass_ is started only in argument mode, and va_end on a list that was not started is
  // undefined, so the test mirrors the constructor's.
  ~PartSource() {
    if (pArgs_ != nullptr) va_end(pass_);
  }
  // A memberwise copy would carry pass_ along without a va_copy of its own, and both destructors
  // would then call va_end.
  PartSource(const PartSource &) = delete;
  PartSource &operator=(const PartSource &) = delete;

  // Does no bounds check: the caller may ask at most count times. In argument mode T must match
  // the type the caller passed, because va_arg cannot verify it.
  T Next() { return pArgs_ != nullptr ? va_arg(pass_, T) : array_[index_++]; }

 private:
  // Null in argument mode, and allowed to be null for a count of 0, when Next is not called.
  const T *array_;
  // Borrowed from the caller; whether it is null also serves as the mode switch.
  va_list *pArgs_;
  va_list pass_;
  // Used in array mode only; in argument mode pass_ keeps the position itself.
  int32_t index_ = 0;
};

// The checks shared by the text and handle engines, in the order errors are reported: count,
// array, result pointer.
[[gnu::always_inline]] inline YResult CheckJoin(const void *array, int32_t count, bool fromArgs,
                                                HYString *phResultString) {
  if (count < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "count is less than zero", "count");
  // A null array is accepted with a count of 0. In argument mode array is null by design, which is
  // why fromArgs turns this check off.
  if (!fromArgs && array == nullptr && count != 0) [[unlikely]]
    return FailArg(kArgumentNull, "arhValues");
  Y_CHECK_NULL(phResultString);
  return kOk;
}

// The engine of the A and W concatenate-many and join functions over
// NUL-terminated texts (null: empty).
template <class Ch>
YResult JoinTexts(const Ch *szSeparator, const Ch *const *arValues, int32_t count,
                  va_list *pArgs, HYString *phResultString) {
  // Runs before any argument is read, so a negative count cannot reach the length table or the
  // loops.
  if (YResult r = CheckJoin(arValues, count, pArgs != nullptr, phResultString); r < 0)
    return r;
  constexpr int32_t kLimit = StringForm<Ch>::kLimit;
  int32_t separatorLength = 0;
  // Measured before the count is looked at, so a separator that fails here fails the call even
  // when it would not appear in the result.
  if (szSeparator != nullptr) {
    if (YResult r = CountToNul(szSeparator, kLimit, &separatorLength); r < 0) return r;
  }
  if (count == 0) return YStringGetEmpty(phResultString);
  // Keeps each length from the first pass. The second pass then need not scan for the NUL again,
  // and it copies exactly the units the buffer was sized for.
  LengthTable lengths;
  if (YResult r = lengths.Reserve(count); r < 0) return r;
  int64_t total = 0;
  {
    // The block ends this pass's argument copy before the second pass opens its own.
    PartSource<const Ch *> parts(arValues, pArgs);
    for (int32_t i = 0; i < count; ++i) {
      const Ch *part = parts.Next();
      int32_t n = 0;
      // A null part keeps n at 0, so it adds nothing itself but still gets its separators.
      if (part != nullptr) {
        if (YResult r = CountToNul(part, kLimit, &n); r < 0) return r;
      }
      // The separator is counted before each part but the first. With ", " and the parts "a",
      // null, "bc" the total grows 1, then 3, then 5 and 7, giving "a, , bc".
      if (i != 0) {
        total += separatorLength;
        // Tested after each addition, so the running total stays below the limit from one part to
        // the next and the 64-bit sum cannot wrap.
        if (total >= kResultLimit) [[unlikely]] return Fail(kOverflow);
      }
      total += n;
      if (total >= kResultLimit) [[unlikely]] return Fail(kOverflow);
      lengths[i] = n;
    }
  }
  // Reached when the parts are all empty and no separator units were counted; no buffer is
  // allocated.
  if (total == 0) return YStringGetEmpty(phResultString);
  Ch *buffer = nullptr;
  if (YResult r = AllocUnits(total, &buffer); r < 0) return r;
  PartSource<const Ch *> parts(arValues, pArgs);
  Ch *out = buffer;
  for (int32_t i = 0; i < count; ++i) {
    const Ch *part = parts.Next();
    // A null separator arrives here with length 0, which CopyUnits skips; the same holds for a
    // null part on the next line.
    if (i != 0) out = CopyUnits(out, szSeparator, separatorLength);
    out = CopyUnits(out, part, lengths[i]);
  }
  return PromoteUnits(buffer, total, phResultString);
}

// The copying half of JoinHandles, which has already checked the count, array and result pointer.
// It needs no length table, because each record keeps the resolved length of its form. The same
// handle may occur several times, also as the separator.
template <class Ch>
YResult JoinForms(HYString hSeparator, const HYString *arhValues, int32_t count, va_list *pArgs,
                  HYString *phResultString) {
  const Ch *separator = nullptr;
  int32_t separatorLength = 0;
  if (YResult r = ReadFormFast(hSeparator, &separator, &separatorLength); r < 0) return r;
  // Can still be 0 at the end: one empty value with a non-empty separator passes the caller's
  // emptiness test, but a single part uses no separator.
  int64_t total = 0;
  {
    PartSource<HYString> values(arhValues, pArgs);
    for (int32_t i = 0; i < count; ++i) {
      const Ch *text = nullptr;
      int32_t n = 0;
      // Does more than measure: it makes a missing form and resolves its length in the record. The
      // second pass relies on this, as it reads both without any error path.
      if (YResult r = ReadFormFast(values.Next(), &text, &n); r < 0) return r;
      if (i != 0) {
        total += separatorLength;
        if (total >= kResultLimit) [[unlikely]] return Fail(kOverflow);
      }
      total += n;
      if (total >= kResultLimit) [[unlikely]] return Fail(kOverflow);
    }
  }
  Ch *buffer = nullptr;
  if (YResult r = AllocUnits(total, &buffer); r < 0) return r;
  // Starts again at the first value, so the order matches the one the total was counted in.
  PartSource<HYString> values(arhValues, pArgs);
  Ch *out = buffer;
  for (int32_t i = 0; i < count; ++i) {
    // Every form was made and resolved by the first pass.
    HYString hValue = values.Next();
    if (i != 0) out = CopyUnits(out, separator, separatorLength);
    out = CopyUnits(out, FormTextOrEmpty<Ch>(hValue), FormLengthOrZero<Ch>(hValue));
  }
  return PromoteUnits(buffer, total, phResultString);
}

// The engine of the N and VN functions over string handles.
YResult JoinHandles(HYString hSeparator, const HYString *arhValues, int32_t count,
                    va_list *pArgs, HYString *phResultString) {
  if (YResult r = CheckJoin(arhValues, count, pArgs != nullptr, phResultString); r < 0)
    return r;
  // A count of 0 gives the empty result whatever the separator is. Otherwise a non-empty separator
  // is enough to go on, since it shows up between two empty values.
  bool nonEmpty = count != 0 && !YStringIsEmpty(hSeparator);
  // One wide form anywhere, in the separator or in a value, makes the whole join 16-bit. This asks
  // which forms exist now, so a string whose 16-bit form was made by an earlier call counts as
  // wide too.
  bool wide = HoldsWideForm(hSeparator);
  {
    PartSource<HYString> values(arhValues, pArgs);
    // Stops as soon as both answers are known; with a non-empty wide separator and a count above 0
    // no value is looked at. Leaving early is harmless to the later passes, which read from copies
    // of their own.
    for (int32_t i = 0; i < count && !(nonEmpty && wide); ++i) {
      HYString hValue = values.Next();
      if (!YStringIsEmpty(hValue)) nonEmpty = true;
      if (HoldsWideForm(hValue)) wide = true;
    }
  }
  // The width no longer matters here, because there is no text to copy.
  if (!nonEmpty) return YStringGetEmpty(phResultString);
  return wide ? JoinForms<char16_t>(hSeparator, arhValues, count, pArgs, phResultString)
              : JoinForms<char>(hSeparator, arhValues, count, pArgs, phResultString);
}

// A NUL-terminated separator wrapped for the handle engine.
template <class Ch>
YResult JoinWrapped(const Ch *szSeparator, const HYString *arhValues, int32_t count,
                    va_list *pArgs, HYString *phResultString) {
  // Lives until JoinHandles has returned. The engine copies the separator's units into the result,
  // so nothing refers to this local afterwards.
  TextArg separator(szSeparator);
  // Comes before the engine's own checks, so a separator that cannot be wrapped is reported ahead
  // of a negative count or a null array.
  if (separator.Result() < 0) return separator.Result();
  return JoinHandles(separator.Get(), arhValues, count, pArgs, phResultString);
}

// call(&args) over a copy of a caller's va_list.
template <class Call>
inline YResult WithArgs(va_list args, Call call) {
  // On some platforms va_list is an array type, and a parameter of it is really a pointer, so
  // &args would not be a va_list *. A local copy has the true type, and the caller's list is left
  // unread.
  va_list copy;
  va_copy(copy, args);
  // Held in a variable so that va_end runs on failure as well as success.
  const YResult r = call(&copy);
  va_end(copy);
  return r;
}

// Expects 0 <= index <= length, which InsertText has checked. Text and value may be the same
// memory, because both are only read and the result goes to a new buffer.
template <class Ch>
YResult InsertResolved(HYString hString, int32_t index, const Ch *text, int32_t length,
                       const Ch *value, int32_t n, HYString *phResultString) {
  // Nothing to insert, so the string itself is handed out: null for a null handle, a copy for a
  // wrapper, otherwise one more reference.
  if (n == 0) return StringReference(hString, phResultString);
  const int64_t total = int64_t{length} + n;
  if (total >= kResultLimit) [[unlikely]] return Fail(kOverflow);
  Ch *buffer = nullptr;
  if (YResult r = AllocUnits(total, &buffer); r < 0) return r;
  // Head, value, tail. Inserting "XY" at 2 into "abcd" copies "ab", then "XY", then the 4 - 2 = 2
  // units "cd", giving "abXYcd".
  Ch *out = CopyUnits(buffer, text, index);
  out = CopyUnits(out, value, n);
  // With index equal to length the tail is 0 units and the insertion is an append.
  CopyUnits(out, text + index, length - index);
  return PromoteUnits(buffer, total, phResultString);
}

// The order of the checks decides which error is reported: negative index, result pointer, the
// string's form, index past the end, and the value's length last.
template <class Ch>
YResult InsertText(HYString hString, int32_t index, const Ch *arValue, int32_t valueLength,
                   HYString *phResultString) {
  if (index < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "index is less than zero", "index");
  Y_CHECK_NULL(phResultString);
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  // Can only be tested once the length is resolved. An index equal to length is valid, so a null
  // or empty string accepts index 0.
  if (index > length) [[unlikely]]
    return Fail(kArgumentOutOfRange, "index is greater than instance length");
  const YResult n = ResolveTextLength(arValue, valueLength);
  if (n < 0) [[unlikely]] return n;
  return InsertResolved(hString, index, text, length, arValue, n, phResultString);
}

// Reads the value in the chosen width and passes it on as plain text with its length. The value
// comes first, so a failure to make its form is reported before a bad index.
template <class Ch>
YResult InsertHandle(HYString hString, int32_t index, HYString hValue,
                     HYString *phResultString) {
  const Ch *value = nullptr;
  int32_t n = 0;
  if (YResult r = ReadFormFast(hValue, &value, &n); r < 0) return r;
  return InsertText(hString, index, value, n, phResultString);
}

// Widths count units of the chosen form, not visible characters. A null string has length 0: width
// 3 gives three padding units, while width 0 gives null back.
template <class Ch>
YResult PadCore(HYString hString, int32_t totalWidth, Ch paddingChar, bool padLeft,
                HYString *phResultString) {
  if (totalWidth < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "totalWidth is less than zero", "totalWidth");
  Y_CHECK_NULL(phResultString);
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  // Padding does not shorten: "abc" with width 2 or 3 comes back as it is, under the reference
  // rule instead of as a new string.
  if (totalWidth <= length) return StringReference(hString, phResultString);
  if (totalWidth == kResultLimit) [[unlikely]] return Fail(kOverflow);
  Ch *buffer = nullptr;
  if (YResult r = AllocUnits(totalWidth, &buffer); r < 0) return r;
  // Positive and within range, because 0 <= length < totalWidth at this point.
  const int32_t padding = totalWidth - length;
  Ch *out = buffer;
  // The text is copied on one side of the fill loop only. "42" with width 5 and '0' becomes
  // "00042" when padLeft is set and "42000" when it is not.
  if (!padLeft) out = CopyUnits(out, text, length);
  for (int32_t i = 0; i < padding; ++i) *out++ = paddingChar;
  if (padLeft) CopyUnits(out, text, length);
  return PromoteUnits(buffer, totalWidth, phResultString);
}

}  // namespace
}  // namespace ycore

using ycore::JoinHandles;
using ycore::JoinTexts;
using ycore::JoinWrapped;
using ycore::WithArgs;

// The public functions of one text width: S is the name suffix, Ch the unit type. They differ in
// where the parts come from. Array versions pass a null va_list pointer, variadic ones their own
// list, and VA versions go through WithArgs. Concatenation is a join with a null separator;
// nullptr gives nothing to deduce Ch from, so JoinTexts is called with it spelled out. The result
// of a variadic version is stored first so that va_end runs before the return.
#define Y_DEFINE_CONCAT(S, Ch)                                                                  \
  YResult YStringConcatStrOrChars##S(const Ch *arValue1, int32_t value1Length,                  \
                                     const Ch *arValue2, int32_t value2Length,                  \
                                     HYString *phResultString) {                                \
    return ycore::ConcatTexts(arValue1, value1Length, arValue2, value2Length, phResultString);  \
  }                                                                                             \
  YResult YStringAppendStrOrChars##S(HYString hString, const Ch *arValue, int32_t valueLength,  \
                                     HYString *phResultString) {                                \
    return ycore::AddText<Ch, false>(hString, arValue, valueLength, phResultString);            \
  }                                                                                             \
  YResult YStringPrependStrOrChars##S(HYString hString, const Ch *arValue, int32_t valueLength, \
                                      HYString *phResultString) {                               \
    return ycore::AddText<Ch, true>(hString, arValue, valueLength, phResultString);             \
  }                                                                                             \
  YResult YStringConcatArray##S(const Ch *const *arValues, int32_t count,                       \
                                HYString *phResultString) {                                     \
    return JoinTexts<Ch>(nullptr, arValues, count, nullptr, phResultString);                    \
  }                                                                                             \
  YResult YStringConcatMany##S(HYString *phResultString, int32_t count, ...) {                  \
    va_list args;                                                                               \
    va_start(args, count);                                                                      \
    const YResult r = JoinTexts<Ch>(nullptr, nullptr, count, &args, phResultString);            \
    va_end(args);                                                                               \
    return r;                                                                                   \
  }                                                                                             \
  YResult YStringConcatManyVA##S(HYString *phResultString, int32_t count, va_list args) {       \
    return WithArgs(args, [&](va_list *pArgs) {                                                 \
      return JoinTexts<Ch>(nullptr, nullptr, count, pArgs, phResultString);                     \
    });                                                                                         \
  }                                                                                             \
  YResult YStringJoinArray##S(const Ch *szSeparator, const Ch *const *arValues, int32_t count,  \
                              HYString *phResultString) {                                       \
    return JoinTexts<Ch>(szSeparator, arValues, count, nullptr, phResultString);                \
  }                                                                                             \
  YResult YStringJoinMany##S(const Ch *szSeparator, HYString *phResultString, int32_t count,    \
                             ...) {                                                             \
    va_list args;                                                                               \
    va_start(args, count);                                                                      \
    const YResult r = JoinTexts<Ch>(szSeparator, nullptr, count, &args, phResultString);        \
    va_end(args);                                                                               \
    return r;                                                                                   \
  }                                                                                             \
  YResult YStringJoinManyVA##S(const Ch *szSeparator, HYString *phResultString, int32_t count,  \
                               va_list args) {                                                  \
    return WithArgs(args, [&](va_list *pArgs) {                                                 \
      return JoinTexts<Ch>(szSeparator, nullptr, count, pArgs, phResultString);                 \
    });                                                                                         \
  }                                                                                             \
  YResult YStringJoinArrayVN##S(const Ch *szSeparator, const HYString *arhValues,               \
                                int32_t count, HYString *phResultString) {                      \
    return JoinWrapped(szSeparator, arhValues, count, nullptr, phResultString);                 \
  }                                                                                             \
  YResult YStringJoinManyVN##S(const Ch *szSeparator, HYString *phResultString, int32_t count,  \
                               ...) {                                                           \
    va_list args;                                                                               \
    va_start(args, count);                                                                      \
    const YResult r = JoinWrapped(szSeparator, nullptr, count, &args, phResultString);          \
    va_end(args);                                                                               \
    return r;                                                                                   \
  }                                                                                             \
  YResult YStringJoinManyVAVN##S(const Ch *szSeparator, HYString *phResultString,               \
                                 int32_t count, va_list args) {                                 \
    return WithArgs(args, [&](va_list *pArgs) {                                                 \
      return JoinWrapped(szSeparator, nullptr, count, pArgs, phResultString);                   \
    });                                                                                         \
  }                                                                                             \
  YResult YStringInsertStrOrChars##S(HYString hString, int32_t index, const Ch *arValue,        \
                                     int32_t valueLength, HYString *phResultString) {           \
    return ycore::InsertText(hString, index, arValue, valueLength, phResultString);             \
  }                                                                                             \
  YResult YStringInsertN##S(HYString hString, int32_t index, HYString hValue,                   \
                            HYString *phResultString) {                                         \
    return ycore::InsertHandle<Ch>(hString, index, hValue, phResultString);                     \
  }                                                                                             \
  YResult YStringPadLeft##S(HYString hString, int32_t totalWidth, HYString *phResultString) {   \
    return ycore::PadCore<Ch>(hString, totalWidth, ' ', true, phResultString);                  \
  }                                                                                             \
  YResult YStringPadLeftWith##S(HYString hString, int32_t totalWidth, Ch paddingChar,           \
                                HYString *phResultString) {                                     \
    return ycore::PadCore<Ch>(hString, totalWidth, paddingChar, true, phResultString);          \
  }                                                                                             \
  YResult YStringPadRight##S(HYString hString, int32_t totalWidth, HYString *phResultString) {  \
    return ycore::PadCore<Ch>(hString, totalWidth, ' ', false, phResultString);                 \
  }                                                                                             \
  YResult YStringPadRightWith##S(HYString hString, int32_t totalWidth, Ch paddingChar,          \
                                 HYString *phResultString) {                                    \
    return ycore::PadCore<Ch>(hString, totalWidth, paddingChar, false, phResultString);         \
  }

// Expanded outside namespace ycore, which is why the macro relies on the using-declarations above
// it or on ycore:: names.
Y_TEXT_WIDTHS(Y_DEFINE_CONCAT)

YResult YStringConcatN(HYString hString, HYString hValue, HYString *phResultString) {
  // When one side is empty the other is handed out without copying its text, unless it is a
  // wrapper. With both empty the result follows hValue, so it is null when hValue is null.
  const bool stringEmpty = YStringIsEmpty(hString) != 0;
  if (stringEmpty || YStringIsEmpty(hValue)) {
    // Needed in this branch because StringReference writes through the pointer unchecked; the
    // other branches reach the check in ConcatTexts.
    Y_CHECK_NULL(phResultString);
    return ycore::StringReference(stringEmpty ? hValue : hString, phResultString);
  }
  // Both sides must be read in the same width, so one existing 16-bit form decides for both.
  if (ycore::HoldsWideForm(hString) || ycore::HoldsWideForm(hValue))
    return ycore::ConcatForms<char16_t>(hString, hValue, phResultString);
  return ycore::ConcatForms<char>(hString, hValue, phResultString);
}

// A single non-empty value still gives a new string, not a reference to it, because the join
// engine copies into a fresh buffer.
YResult YStringConcatArrayN(const HYString *arhValues, int32_t count, HYString *phResultString) {
  return JoinHandles(nullptr, arhValues, count, nullptr, phResultString);
}

// The caller must pass at least count arguments of type HYString; va_arg past the last one is
// undefined.
YResult YStringConcatManyN(HYString *phResultString, int32_t count, ...) {
  va_list args;
  va_start(args, count);
  const YResult r = JoinHandles(nullptr, nullptr, count, &args, phResultString);
  va_end(args);
  return r;
}

// Leaves the caller's args at its position, as the engine works on copies; ending that list stays
// the caller's task.
YResult YStringConcatManyVAN(HYString *phResultString, int32_t count, va_list args) {
  return WithArgs(args, [&](va_list *pArgs) {
    return JoinHandles(nullptr, nullptr, count, pArgs, phResultString);
  });
}

// A null hSeparator reads as empty text, which makes this the same as YStringConcatArrayN.
YResult YStringJoinArrayN(HYString hSeparator, const HYString *arhValues, int32_t count,
                          HYString *phResultString) {
  return JoinHandles(hSeparator, arhValues, count, nullptr, phResultString);
}

// count stands last before the ellipsis because va_start names the last fixed parameter.
YResult YStringJoinManyN(HYString hSeparator, HYString *phResultString, int32_t count, ...) {
  va_list args;
  va_start(args, count);
  const YResult r = JoinHandles(hSeparator, nullptr, count, &args, phResultString);
  va_end(args);
  return r;
}

// The null array together with a non-null pArgs is what switches the engine to argument mode.
YResult YStringJoinManyVAN(HYString hSeparator, HYString *phResultString, int32_t count,
                           va_list args) {
  return WithArgs(args, [&](va_list *pArgs) {
    return JoinHandles(hSeparator, nullptr, count, pArgs, phResultString);
  });
}
