// The string builders: initialisation, capacity, length and the insertion
// core that every append and insert ends in.
#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "text/string_builder_internal.h"
#include "text/string_internal.h"
#include "ycore/memory.h"
#include "ycore/string_builder.h"

namespace ycore {
namespace {

// Short self-insertions copy to the stack instead of the heap.
constexpr size_t kStackTempBytes = 256;

// Treats both blocks as half-open ranges, so blocks that only touch do not overlap: 8 bytes at 100
// end where a block at 108 begins. The addresses are compared as integers because ordering
// pointers into unrelated objects is not defined. A null buffer of 0 bytes overlaps nothing.
inline bool Overlaps(const void *a, size_t aBytes, const void *b, size_t bBytes) {
  const auto pa = reinterpret_cast<uintptr_t>(a);
  const auto pb = reinterpret_cast<uintptr_t>(b);
  return pa < pb + bBytes && pb < pa + aBytes;
}

}  // namespace

// Sets the capacity to exactly value units, up or down, with no check against length, maxCapacity
// or growth. Callers must have made those checks and must not pass less than the length.
template <class Ch>
YResult BuilderResize(Builder<Ch> *b, int32_t value) {
  // Capacity 0 is always represented by a null buffer, the same state that Init creates.
  if (value == 0) {
    YFree(b->buffer);
    b->buffer = nullptr;
    b->capacity = 0;
    return kOk;
  }
  // The reallocation works on a local pointer, so on failure the builder's buffer and capacity
  // fields keep their old values.
  void *block = b->buffer;
  if (YResult r = YReAllocArray(sizeof(Ch), &block, value); r < 0) return r;
  b->buffer = static_cast<Ch *>(block);
  b->capacity = value;
  return kOk;
}

// Grows only, never shrinks. PlanGrowth chooses the new capacity from the current one, the growth
// setting and the maximum, and a refusal is reported before anything in the builder has changed.
template <class Ch>
YResult BuilderEnsureCapacity(Builder<Ch> *b, int32_t value) {
  Y_CHECK_NOT_NEGATIVE(value);
  if (value <= b->capacity) return kOk;
  int32_t grown = 0;
  if (GrowthFault f = PlanGrowth(b->capacity, b->growth, b->maxCapacity, value, &grown);
      f != GrowthFault::kNone) [[unlikely]]
    return ReportGrowthFault(f);
  return BuilderResize<Ch>(b, grown);
}

// Opens a gap of n units at index and fills it. Callers must pass a valid builder, an index from 0
// to the length and a resolved, non-negative n, since none of this is checked here. The length is
// raised last, so a failure leaves the content as it was.
template <class Ch>
YResult BuilderInsertUnits(Builder<Ch> *b, int32_t index, const Ch *text, int32_t n) {
  // Written as a subtraction so that no sum can overflow, which relies on the length never
  // exceeding the capacity. With capacity 16 and length 10, 6 units fit and 7 need growth.
  const bool grows = n > b->capacity - b->length;
  int32_t grown = 0;
  if (grows) {
    // This has to precede the next step, which computes b->length + n in 32 bits.
    if (n > kBuilderMaxCapacity - b->length) [[unlikely]] return Fail(kOverflow);
    // The growth is planned before any temporary copy is made, so a refusal has nothing to clean
    // up.
    if (GrowthFault f = PlanGrowth(b->capacity, b->growth, b->maxCapacity, b->length + n, &grown);
        f != GrowthFault::kNone) [[unlikely]]
      return ReportGrowthFault(f);
  }
  const size_t bytes = static_cast<size_t>(n) * sizeof(Ch);
  // The builder's own text would move with a reallocation or with the tail.
  alignas(8) unsigned char stackTemp[kStackTempBytes];
  // Stays null unless the text is too long for the stack, so the YFree calls below normally
  // receive null.
  void *heapTemp = nullptr;
  // Take "abcd" and insert its own "cd" at index 1: moving the tail first gives "abcbcd", and the
  // source position now reads "cb". A copy avoids that. An append without growth moves nothing and
  // needs no copy. The test spans the whole capacity, not just the length.
  if ((grows || index < b->length) &&
      Overlaps(text, bytes, b->buffer, static_cast<size_t>(b->capacity) * sizeof(Ch))) {
    void *temp = stackTemp;
    // The limit is in bytes, so 256 narrow units still fit on the stack but only 128 wide ones.
    if (bytes > sizeof(stackTemp)) {
      if (YResult r = YAllocArray(sizeof(Ch), n, &heapTemp); r < 0) return r;
      temp = heapTemp;
    }
    // Must happen before BuilderResize, which may free the block that text points into.
    memcpy(temp, text, bytes);
    text = static_cast<const Ch *>(temp);
  }
  if (grows) {
    if (YResult r = BuilderResize<Ch>(b, grown); r < 0) {
      YFree(heapTemp);
      return r;
    }
  }
  // Computed only now because the resize may have moved the buffer.
  Ch *at = b->buffer + index;
  // The tail overlaps its new place whenever it is longer than n, hence memmove. At the end of the
  // content there is no tail to move.
  if (index < b->length)
    memmove(at + n, at, static_cast<size_t>(b->length - index) * sizeof(Ch));
  // The source can still lie in this buffer when appending in place without a temporary copy, so
  // memcpy would not be allowed to assume separate blocks.
  memmove(at, text, bytes);
  b->length += n;
  YFree(heapTemp);
  return kOk;
}

// Puts a NUL after the content without counting it in the length, so the next append simply writes
// over it. It may grow the buffer, so pointers into the buffer taken earlier can become stale.
template <class Ch>
YResult BuilderNulTerminate(Builder<Ch> *b) {
  // At the largest length there is no room for one more unit, and b->length + 1 must not be
  // computed.
  if (b->length == kBuilderMaxCapacity) [[unlikely]] return Fail(kOverflow);
  if (b->length == b->capacity) {
    if (YResult r = BuilderEnsureCapacity<Ch>(b, b->length + 1); r < 0) return r;
  }
  b->buffer[b->length] = 0;
  return kOk;
}

// The templates are defined in this source file, so both unit types are instantiated here for
// callers in other source files to link against.
template YResult BuilderResize<char>(YStringBuilderA *, int32_t);
template YResult BuilderResize<char16_t>(YStringBuilderW *, int32_t);
template YResult BuilderEnsureCapacity<char>(YStringBuilderA *, int32_t);
template YResult BuilderEnsureCapacity<char16_t>(YStringBuilderW *, int32_t);
template YResult BuilderInsertUnits<char>(YStringBuilderA *, int32_t, const char *, int32_t);
template YResult BuilderInsertUnits<char16_t>(YStringBuilderW *, int32_t, const char16_t *,
                                              int32_t);
template YResult BuilderNulTerminate<char>(YStringBuilderA *);
template YResult BuilderNulTerminate<char16_t>(YStringBuilderW *);

namespace {

// Overwrites every field without looking at the old ones. A builder that still owns a buffer must
// be disposed of before it is initialised again, or that buffer is lost.
template <class Ch>
[[gnu::always_inline]] inline void SetDefaults(Builder<Ch> *b, Ch *buffer, int32_t capacity) {
  b->maxCapacity = kBuilderMaxCapacity;
  // A non-zero growth keeps the builder resizable. SetCapacity treats 0 as fixed.
  b->growth = -1;
  b->capacity = capacity;
  b->length = 0;
  b->buffer = buffer;
}

// A buffer of capacity units, none for 0.
template <class Ch>
[[gnu::always_inline]] inline YResult AllocBuffer(int32_t capacity, Ch **pBuffer) {
  *pBuffer = nullptr;
  // Keeps the rule that a capacity of 0 goes with a null buffer.
  if (capacity == 0) return kOk;
  void *block = nullptr;
  if (YResult r = YAllocArray(sizeof(Ch), capacity, &block); r < 0) return r;
  *pBuffer = static_cast<Ch *>(block);
  return kOk;
}

// Allocates nothing. The first append obtains a buffer through the normal growth path.
template <class Ch>
[[gnu::always_inline]] inline YResult Init(Builder<Ch> *b) {
  Y_CHECK_BUILDER(b);
  SetDefaults<Ch>(b, nullptr, 0);
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckCapacityArg(int32_t capacity) {
  Y_CHECK_NOT_NEGATIVE(capacity);
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult InitWithCapacity(Builder<Ch> *b, int32_t capacity) {
  Y_CHECK_BUILDER(b);
  if (YResult r = CheckCapacityArg(capacity); r < 0) return r;
  Ch *buffer = nullptr;
  // The buffer is allocated before any field is written, so a failed call leaves the builder
  // structure untouched.
  if (YResult r = AllocBuffer(capacity, &buffer); r < 0) return r;
  SetDefaults<Ch>(b, buffer, capacity);
  return kOk;
}

// Like InitWithCapacity, but the caller chooses the limits. growth is stored unchecked, and 0
// makes a builder whose capacity SetCapacity will not change.
template <class Ch>
[[gnu::always_inline]] inline YResult InitEx(Builder<Ch> *b, int32_t capacity,
                                             int32_t maxCapacity, int32_t growth) {
  Y_CHECK_BUILDER(b);
  if (YResult r = CheckCapacityArg(capacity); r < 0) return r;
  Y_CHECK_NOT_NEGATIVE(maxCapacity);
  // The starting capacity must respect the builder's own limit: 16 with a maximum of 8 is refused
  // before anything is allocated, while 8 with 8 is accepted.
  if (capacity > maxCapacity) [[unlikely]]
    return Fail(kInvalidArgument, "capacity is greater than maxCapacity");
  Ch *buffer = nullptr;
  if (YResult r = AllocBuffer(capacity, &buffer); r < 0) return r;
  b->maxCapacity = maxCapacity;
  b->growth = growth;
  b->capacity = capacity;
  b->length = 0;
  b->buffer = buffer;
  return kOk;
}

// The Init of a text: its checks come before the builder's.
template <class Ch>
[[gnu::always_inline]] inline YResult InitWithUnits(Builder<Ch> *b, const Ch *text, int32_t n) {
  Y_CHECK_BUILDER(b);
  Ch *buffer = nullptr;
  if (YResult r = AllocBuffer(n, &buffer); r < 0) return r;
  // With n at 0 the buffer is null and text may be null too, so the copy is skipped.
  if (n != 0) memcpy(buffer, text, static_cast<size_t>(n) * sizeof(Ch));
  // The capacity is exactly n, leaving no spare room: the next unit added makes the buffer grow.
  // SetDefaults also resets the length to 0, so the real length has to be set after it.
  SetDefaults<Ch>(b, buffer, n);
  b->length = n;
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult InitWithStrOrChars(Builder<Ch> *b, const Ch *arValue,
                                                         int32_t valueLength) {
  int32_t n = 0;
  // Turns the caller's length into an actual count of units, which the allocation and the copy
  // both depend on.
  if (YResult r = ResolveText(arValue, valueLength, &n); r < 0) return r;
  return InitWithUnits<Ch>(b, arValue, n);
}

template <class Ch>
[[gnu::always_inline]] inline YResult InitWithString(Builder<Ch> *b, HYString hValue) {
  const Ch *text = nullptr;
  int32_t n = 0;
  // The text still belongs to the string. InitWithUnits copies it, so the builder does not depend
  // on hValue afterwards.
  if (YResult r = ReadForm<Ch>(hValue, &text, &n); r < 0) return r;
  return InitWithUnits<Ch>(b, text, n);
}

template <class Ch>
[[gnu::always_inline]] inline YResult Dispose(Builder<Ch> *b) {
  Y_CHECK_BUILDER(b);
  b->length = 0;
  if (b->maxCapacity < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "value is greater than YStringBuilder max capacity",
                "value");
  // Leaves a null buffer behind, so a second call finds nothing more to free.
  YFree(b->buffer);
  b->buffer = nullptr;
  b->capacity = 0;
  // With a maximum of 0, SetCapacity refuses every value above 0 until the builder is initialised
  // again.
  b->maxCapacity = 0;
  b->growth = 0;
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult GetCapacity(const Builder<Ch> *b, int32_t *pValue) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NULL(pValue);
  *pValue = b->capacity;
  return kOk;
}

// Sets an exact capacity and, unlike EnsureCapacity, can shrink the buffer. With length 5 and
// capacity 16, a value of 5 trims the spare room and 4 is refused, so content is never cut off.
template <class Ch>
[[gnu::always_inline]] inline YResult SetCapacity(Builder<Ch> *b, int32_t value) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NOT_NEGATIVE(value);
  if (value < b->length) [[unlikely]]
    return Fail(kArgumentOutOfRange, "value is less than YStringBuilder length", "value");
  if (value > b->maxCapacity) [[unlikely]]
    return Fail(kArgumentOutOfRange, "value is greater than YStringBuilder max capacity",
                "value");
  // Comes before the growth test so that asking a fixed builder for the capacity it already has
  // succeeds.
  if (value == b->capacity) return kOk;
  if (b->growth == 0) [[unlikely]] return Fail(kNotSupported, "YStringBuilder is not resizable");
  return BuilderResize<Ch>(b, value);
}

template <class Ch>
[[gnu::always_inline]] inline YResult EnsureCapacity(Builder<Ch> *b, int32_t value) {
  Y_CHECK_BUILDER(b);
  return BuilderEnsureCapacity<Ch>(b, value);
}

// Makes room for count units beyond the length, not beyond the capacity. With length 10 and
// capacity 16, a count of 6 changes nothing and 7 asks for at least 17.
template <class Ch>
[[gnu::always_inline]] inline YResult Reserve(Builder<Ch> *b, int32_t count) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NOT_NEGATIVE(count);
  if (count > kBuilderMaxCapacity - b->length) [[unlikely]] return Fail(kOverflow);
  return BuilderEnsureCapacity<Ch>(b, b->length + count);
}

template <class Ch>
[[gnu::always_inline]] inline YResult GetLength(const Builder<Ch> *b, int32_t *pValue) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NULL(pValue);
  *pValue = b->length;
  return kOk;
}

// The added units are zeroed: the buffer may hold what an earlier, longer
// content or the heap left there.
template <class Ch>
[[gnu::always_inline]] inline YResult SetLength(Builder<Ch> *b, int32_t value) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NOT_NEGATIVE(value);
  // A smaller value cuts units off the end and a larger one extends. An equal value matches
  // neither branch and succeeds unchanged.
  if (value < b->length) {
    BuilderRemoveUnits<Ch>(b, value, b->length - value);
  } else if (value > b->length) {
    // Only after this succeeds is there room to zero the new units. On failure the old length
    // stays.
    if (YResult r = BuilderEnsureCapacity<Ch>(b, value); r < 0) return r;
    memset(b->buffer + b->length, 0, static_cast<size_t>(value - b->length) * sizeof(Ch));
    b->length = value;
  }
  return kOk;
}

// Keeps the buffer and its capacity for reuse, in contrast to Dispose. The old units stay in
// memory, which is one reason why SetLength zeroes what it adds.
template <class Ch>
[[gnu::always_inline]] inline YResult Clear(Builder<Ch> *b) {
  Y_CHECK_BUILDER(b);
  b->length = 0;
  return kOk;
}

// Checks access to an existing unit, so index equal to the length is refused here although
// InsertCore accepts it. An empty builder has no valid index, so its possibly null buffer is never
// read.
template <class Ch>
[[gnu::always_inline]] inline YResult CheckUnitIndex(const Builder<Ch> *b, int32_t index) {
  Y_CHECK_NOT_NEGATIVE(index);
  if (index >= b->length) [[unlikely]]
    return Fail(kArgumentOutOfRange, "index is greater than or equal to YStringBuilder length",
                "index");
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult GetChar(const Builder<Ch> *b, int32_t index, Ch *pValue) {
  Y_CHECK_BUILDER(b);
  if (YResult r = CheckUnitIndex<Ch>(b, index); r < 0) return r;
  Y_CHECK_NULL(pValue);
  *pValue = b->buffer[index];
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult SetChar(Builder<Ch> *b, int32_t index, Ch value) {
  Y_CHECK_BUILDER(b);
  if (YResult r = CheckUnitIndex<Ch>(b, index); r < 0) return r;
  b->buffer[index] = value;
  return kOk;
}

// The insertion core: the builder, the index, then the text.
template <class Ch>
[[gnu::always_inline]] inline YResult InsertCore(Builder<Ch> *b, int32_t index, const Ch *arValue,
                                                 int32_t valueLength) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NOT_NEGATIVE(index);
  // An index equal to the length is valid and means an append. With length 5, 0 to 5 pass and 6
  // fails.
  if (index > b->length) [[unlikely]]
    return Fail(kArgumentOutOfRange, "index is greater than YStringBuilder length", "index");
  int32_t n = 0;
  if (YResult r = ResolveText(arValue, valueLength, &n); r < 0) return r;
  // Checked after the index and the text, so a bad index is reported even when there is nothing to
  // insert.
  if (n == 0) return kOk;
  // An insertion at the end has no tail to move, so it takes the append path.
  if (index == b->length) return BuilderAppend<Ch>(b, arValue, n);
  return BuilderInsertUnits<Ch>(b, index, arValue, n);
}

// The appends: the insertion core at the length, which always passes the
// index checks.
template <class Ch>
[[gnu::always_inline]] inline YResult AppendCore(Builder<Ch> *b, const Ch *arValue,
                                                 int32_t valueLength) {
  Y_CHECK_BUILDER(b);
  int32_t n = 0;
  if (YResult r = ResolveText(arValue, valueLength, &n); r < 0) return r;
  return BuilderAppend<Ch>(b, arValue, n);
}

// A length of -1 is how callers of the core functions mark NUL-terminated text. Functions that
// take an explicit count use this check first to keep a negative count from being read that way.
[[gnu::always_inline]] inline YResult CheckCountedLength(int32_t valueLength) {
  Y_CHECK_NOT_NEGATIVE(valueLength);
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult AppendChars(Builder<Ch> *b, const Ch *arValue,
                                                  int32_t valueLength) {
  if (YResult r = CheckCountedLength(valueLength); r < 0) return r;
  return AppendCore<Ch>(b, arValue, valueLength);
}

template <class Ch>
[[gnu::always_inline]] inline YResult AppendChar(Builder<Ch> *b, Ch value) {
  Y_CHECK_BUILDER(b);
  return BuilderAppendUnit<Ch>(b, value);
}

// Appends the same unit repeatedly with one capacity check for the whole run instead of one for
// each unit.
template <class Ch>
[[gnu::always_inline]] inline YResult AppendCharRepeat(Builder<Ch> *b, Ch value,
                                                       int32_t repeatCount) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NOT_NEGATIVE(repeatCount);
  if (repeatCount == 0) return kOk;
  // Rejects a total beyond the limit before b->length + repeatCount is computed, so the sum cannot
  // overflow.
  if (repeatCount > kBuilderMaxCapacity - b->length) [[unlikely]] return Fail(kOverflow);
  if (YResult r = BuilderEnsureCapacity<Ch>(b, b->length + repeatCount); r < 0) return r;
  // Taken after the capacity call, which may have moved the buffer.
  Ch *at = b->buffer + b->length;
  // memset repeats a single byte, so it suits narrow units only: filling wide units with 0x0041
  // that way would give 0x4141.
  if constexpr (sizeof(Ch) == 1) {
    memset(at, static_cast<unsigned char>(value), static_cast<size_t>(repeatCount));
  } else {
    for (int32_t i = 0; i < repeatCount; ++i) at[i] = value;
  }
  b->length += repeatCount;
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult AppendString(Builder<Ch> *b, HYString hValue) {
  const Ch *text = nullptr;
  int32_t n = 0;
  // The string is read before the builder is checked, so when both are bad the string's failure is
  // the one returned.
  if (YResult r = ReadForm<Ch>(hValue, &text, &n); r < 0) return r;
  return AppendCore<Ch>(b, text, n);
}

// Holds no terminator, so it must be passed with its length of 2 and never as NUL-terminated text.
template <class Ch>
constexpr Ch kNewLine[2] = {'\r', '\n'};

// Works as two appends. If the second one fails, the text from the first stays in the builder
// without its line ending.
template <class Ch>
[[gnu::always_inline]] inline YResult AppendLine(Builder<Ch> *b, const Ch *szValue) {
  if (YResult r = AppendCore<Ch>(b, szValue, -1); r < 0) return r;
  // BuilderAppend can be called directly because AppendCore has already checked the builder.
  return BuilderAppend<Ch>(b, kNewLine<Ch>, 2);
}

template <class Ch>
[[gnu::always_inline]] inline YResult AppendLineString(Builder<Ch> *b, HYString hValue) {
  if (YResult r = AppendString<Ch>(b, hValue); r < 0) return r;
  return BuilderAppend<Ch>(b, kNewLine<Ch>, 2);
}

// Goes through AppendCore because no earlier step has checked the builder here.
template <class Ch>
[[gnu::always_inline]] inline YResult AppendEmptyLine(Builder<Ch> *b) {
  return AppendCore<Ch>(b, kNewLine<Ch>, 2);
}

template <class Ch>
[[gnu::always_inline]] inline YResult InsertChars(Builder<Ch> *b, int32_t index,
                                                  const Ch *arValue, int32_t valueLength) {
  if (YResult r = CheckCountedLength(valueLength); r < 0) return r;
  return InsertCore<Ch>(b, index, arValue, valueLength);
}

// Reads the string in the builder's unit type, then passes its text with an explicit length, so
// embedded NULs do not cut the insertion short.
template <class Ch>
[[gnu::always_inline]] inline YResult InsertString(Builder<Ch> *b, int32_t index,
                                                   HYString hValue) {
  const Ch *text = nullptr;
  int32_t n = 0;
  if (YResult r = ReadForm<Ch>(hValue, &text, &n); r < 0) return r;
  return InsertCore<Ch>(b, index, text, n);
}

}  // namespace
}  // namespace ycore

using namespace ycore;
using A = YStringBuilderA;
using W = YStringBuilderW;

// Initialisation and disposal.

Y_API YResult YStringBuilderInitA(A *pStringBuilder) { return Init<char>(pStringBuilder); }
// The narrow and wide entry points differ only in the template argument. YWChar and char16_t are
// the same type here, so wide pointers pass without a cast.
Y_API YResult YStringBuilderInitW(W *pStringBuilder) { return Init<char16_t>(pStringBuilder); }

Y_API YResult YStringBuilderInitWithCapacityA(A *pStringBuilder, int32_t capacity) {
  return InitWithCapacity<char>(pStringBuilder, capacity);
}
Y_API YResult YStringBuilderInitWithCapacityW(W *pStringBuilder, int32_t capacity) {
  return InitWithCapacity<char16_t>(pStringBuilder, capacity);
}

Y_API YResult YStringBuilderInitExA(A *pStringBuilder, int32_t capacity, int32_t maxCapacity,
                                    int32_t growth) {
  return InitEx<char>(pStringBuilder, capacity, maxCapacity, growth);
}
Y_API YResult YStringBuilderInitExW(W *pStringBuilder, int32_t capacity, int32_t maxCapacity,
                                    int32_t growth) {
  return InitEx<char16_t>(pStringBuilder, capacity, maxCapacity, growth);
}

Y_API YResult YStringBuilderInitWithStrOrCharsA(A *pStringBuilder, const char *arValue,
                                                int32_t valueLength) {
  return InitWithStrOrChars<char>(pStringBuilder, arValue, valueLength);
}
Y_API YResult YStringBuilderInitWithStrOrCharsW(W *pStringBuilder, const YWChar *arValue,
                                                int32_t valueLength) {
  return InitWithStrOrChars<char16_t>(pStringBuilder, arValue, valueLength);
}

Y_API YResult YStringBuilderInitWithStringNA(A *pStringBuilder, HYString hValue) {
  return InitWithString<char>(pStringBuilder, hValue);
}
Y_API YResult YStringBuilderInitWithStringNW(W *pStringBuilder, HYString hValue) {
  return InitWithString<char16_t>(pStringBuilder, hValue);
}

// Frees the buffer the builder owns but not the builder structure, whose storage stays with the
// caller.
Y_API YResult YStringBuilderDisposeA(A *pStringBuilder) { return Dispose<char>(pStringBuilder); }
Y_API YResult YStringBuilderDisposeW(W *pStringBuilder) {
  return Dispose<char16_t>(pStringBuilder);
}

// Capacity.

Y_API YResult YStringBuilderGetCapacityA(const A *pStringBuilder, int32_t *pValue) {
  return GetCapacity<char>(pStringBuilder, pValue);
}
Y_API YResult YStringBuilderGetCapacityW(const W *pStringBuilder, int32_t *pValue) {
  return GetCapacity<char16_t>(pStringBuilder, pValue);
}

Y_API YResult YStringBuilderSetCapacityA(A *pStringBuilder, int32_t value) {
  return SetCapacity<char>(pStringBuilder, value);
}
Y_API YResult YStringBuilderSetCapacityW(W *pStringBuilder, int32_t value) {
  return SetCapacity<char16_t>(pStringBuilder, value);
}

Y_API YResult YStringBuilderEnsureCapacityA(A *pStringBuilder, int32_t value) {
  return EnsureCapacity<char>(pStringBuilder, value);
}
Y_API YResult YStringBuilderEnsureCapacityW(W *pStringBuilder, int32_t value) {
  return EnsureCapacity<char16_t>(pStringBuilder, value);
}

// count is relative to the current length, whereas the value for EnsureCapacity is a total.
Y_API YResult YStringBuilderReserveA(A *pStringBuilder, int32_t count) {
  return Reserve<char>(pStringBuilder, count);
}
Y_API YResult YStringBuilderReserveW(W *pStringBuilder, int32_t count) {
  return Reserve<char16_t>(pStringBuilder, count);
}

// Length and units.

Y_API YResult YStringBuilderGetLengthA(const A *pStringBuilder, int32_t *pValue) {
  return GetLength<char>(pStringBuilder, pValue);
}
Y_API YResult YStringBuilderGetLengthW(const W *pStringBuilder, int32_t *pValue) {
  return GetLength<char16_t>(pStringBuilder, pValue);
}

// Can grow the buffer, so pointers into it obtained earlier may no longer be valid.
Y_API YResult YStringBuilderSetLengthA(A *pStringBuilder, int32_t value) {
  return SetLength<char>(pStringBuilder, value);
}
Y_API YResult YStringBuilderSetLengthW(W *pStringBuilder, int32_t value) {
  return SetLength<char16_t>(pStringBuilder, value);
}

Y_API YResult YStringBuilderClearA(A *pStringBuilder) { return Clear<char>(pStringBuilder); }
Y_API YResult YStringBuilderClearW(W *pStringBuilder) { return Clear<char16_t>(pStringBuilder); }

Y_API YResult YStringBuilderGetCharA(const A *pStringBuilder, int32_t index, char *pValue) {
  return GetChar<char>(pStringBuilder, index, pValue);
}
Y_API YResult YStringBuilderGetCharW(const W *pStringBuilder, int32_t index, YWChar *pValue) {
  return GetChar<char16_t>(pStringBuilder, index, pValue);
}

// Replaces a unit in place and cannot extend the text: writing at the length is refused, so use an
// append for that.
Y_API YResult YStringBuilderSetCharA(A *pStringBuilder, int32_t index, char value) {
  return SetChar<char>(pStringBuilder, index, value);
}
Y_API YResult YStringBuilderSetCharW(W *pStringBuilder, int32_t index, YWChar value) {
  return SetChar<char16_t>(pStringBuilder, index, value);
}

// Appending and inserting.

Y_API YResult YStringBuilderAppendA(A *pStringBuilder, const char *szValue) {
  // The -1 says that no count is known and szValue ends at its NUL.
  return AppendCore<char>(pStringBuilder, szValue, -1);
}
Y_API YResult YStringBuilderAppendW(W *pStringBuilder, const YWChar *szValue) {
  return AppendCore<char16_t>(pStringBuilder, szValue, -1);
}

// Takes an explicit count and refuses negative ones, so the -1 used for NUL-terminated text is an
// error here.
Y_API YResult YStringBuilderAppendCharsA(A *pStringBuilder, const char *arValue,
                                         int32_t valueLength) {
  return AppendChars<char>(pStringBuilder, arValue, valueLength);
}
Y_API YResult YStringBuilderAppendCharsW(W *pStringBuilder, const YWChar *arValue,
                                         int32_t valueLength) {
  return AppendChars<char16_t>(pStringBuilder, arValue, valueLength);
}

Y_API YResult YStringBuilderAppendCharA(A *pStringBuilder, char value) {
  return AppendChar<char>(pStringBuilder, value);
}
Y_API YResult YStringBuilderAppendCharW(W *pStringBuilder, YWChar value) {
  return AppendChar<char16_t>(pStringBuilder, value);
}

Y_API YResult YStringBuilderAppendCharRepeatA(A *pStringBuilder, char value,
                                              int32_t repeatCount) {
  return AppendCharRepeat<char>(pStringBuilder, value, repeatCount);
}
Y_API YResult YStringBuilderAppendCharRepeatW(W *pStringBuilder, YWChar value,
                                              int32_t repeatCount) {
  return AppendCharRepeat<char16_t>(pStringBuilder, value, repeatCount);
}

Y_API YResult YStringBuilderAppendNA(A *pStringBuilder, HYString hValue) {
  return AppendString<char>(pStringBuilder, hValue);
}
Y_API YResult YStringBuilderAppendNW(W *pStringBuilder, HYString hValue) {
  return AppendString<char16_t>(pStringBuilder, hValue);
}

Y_API YResult YStringBuilderAppendLineA(A *pStringBuilder, const char *szValue) {
  return AppendLine<char>(pStringBuilder, szValue);
}
Y_API YResult YStringBuilderAppendLineW(W *pStringBuilder, const YWChar *szValue) {
  return AppendLine<char16_t>(pStringBuilder, szValue);
}

Y_API YResult YStringBuilderAppendLineNA(A *pStringBuilder, HYString hValue) {
  return AppendLineString<char>(pStringBuilder, hValue);
}
Y_API YResult YStringBuilderAppendLineNW(W *pStringBuilder, HYString hValue) {
  return AppendLineString<char16_t>(pStringBuilder, hValue);
}

Y_API YResult YStringBuilderAppendEmptyLineA(A *pStringBuilder) {
  return AppendEmptyLine<char>(pStringBuilder);
}
Y_API YResult YStringBuilderAppendEmptyLineW(W *pStringBuilder) {
  return AppendEmptyLine<char16_t>(pStringBuilder);
}

Y_API YResult YStringBuilderInsertA(A *pStringBuilder, int32_t index, const char *szValue) {
  return InsertCore<char>(pStringBuilder, index, szValue, -1);
}
Y_API YResult YStringBuilderInsertW(W *pStringBuilder, int32_t index, const YWChar *szValue) {
  return InsertCore<char16_t>(pStringBuilder, index, szValue, -1);
}

Y_API YResult YStringBuilderInsertCharsA(A *pStringBuilder, int32_t index, const char *arValue,
                                         int32_t valueLength) {
  return InsertChars<char>(pStringBuilder, index, arValue, valueLength);
}
Y_API YResult YStringBuilderInsertCharsW(W *pStringBuilder, int32_t index,
                                         const YWChar *arValue, int32_t valueLength) {
  return InsertChars<char16_t>(pStringBuilder, index, arValue, valueLength);
}

// value is a parameter and thus a copy outside the buffer, so its address can be passed as a text
// of one unit even if the caller read it from this builder. The explicit length of 1 lets a NUL be
// inserted as an ordinary unit.
Y_API YResult YStringBuilderInsertCharA(A *pStringBuilder, int32_t index, char value) {
  return InsertCore<char>(pStringBuilder, index, &value, 1);
}
Y_API YResult YStringBuilderInsertCharW(W *pStringBuilder, int32_t index, YWChar value) {
  return InsertCore<char16_t>(pStringBuilder, index, &value, 1);
}

Y_API YResult YStringBuilderInsertNA(A *pStringBuilder, int32_t index, HYString hValue) {
  return InsertString<char>(pStringBuilder, index, hValue);
}
Y_API YResult YStringBuilderInsertNW(W *pStringBuilder, int32_t index, HYString hValue) {
  return InsertString<char16_t>(pStringBuilder, index, hValue);
}

// Passes valueLength on without the check for negative counts that the InsertChars functions make,
// so -1 is handled here as it is for NUL-terminated text.
Y_API YResult YStringBuilderInsertCharsCoreA(A *pStringBuilder, int32_t index,
                                             const char *arValue, int32_t valueLength) {
  return InsertCore<char>(pStringBuilder, index, arValue, valueLength);
}
Y_API YResult YStringBuilderInsertCharsCoreW(W *pStringBuilder, int32_t index,
                                             const YWChar *arValue, int32_t valueLength) {
  return InsertCore<char16_t>(pStringBuilder, index, arValue, valueLength);
}
