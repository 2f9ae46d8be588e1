// The string builders as the library's text routines see them: one template
// over the unit type, with an inlined append for hot loops that have already
// checked their arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "text/compare.h"
#include "text/string_internal.h"
#include "ycore/string_builder.h"

namespace ycore {

static_assert(offsetof(YStringBuilderA, maxCapacity) == 0);
static_assert(offsetof(YStringBuilderA, growth) == 4);
static_assert(offsetof(YStringBuilderA, capacity) == 8);
static_assert(offsetof(YStringBuilderA, length) == 12);
static_assert(offsetof(YStringBuilderA, buffer) == 16);
static_assert(sizeof(YStringBuilderA) == 24);
static_assert(offsetof(YStringBuilderW, buffer) == 16);
static_assert(sizeof(YStringBuilderW) == 24);

template <class Ch>
struct BuilderOf;
template <>
struct BuilderOf<char> {
  using Type = YStringBuilderA;
  // The first text length a caller's text may not reach.
  static constexpr int32_t kTextLimit = 0x7fffffff;
};
template <>
struct BuilderOf<char16_t> {
  using Type = YStringBuilderW;
  static constexpr int32_t kTextLimit = 0x3fffffff;
};

template <class Ch>
using Builder = typename BuilderOf<Ch>::Type;

constexpr int32_t kBuilderMaxCapacity = 0x7fffffff;

// The first check of nearly every builder function.
#define Y_CHECK_BUILDER(b)                                              \
  do {                                                                  \
    if ((b) == nullptr) [[unlikely]]                                    \
      return ::ycore::FailArg(::ycore::kArgumentNull, "pStringBuilder"); \
  } while (0)

// The length rules of a caller's (pointer, length) text, as every text
// function has them: *pLength gets the length.
template <class Ch>
[[gnu::always_inline]] inline YResult ResolveText(const Ch *arValue, int32_t valueLength,
                                                  int32_t *pLength) {
  const YResult n = ResolveTextLength(arValue, valueLength);
  if (n < 0) [[unlikely]] return n;
  *pLength = n;
  return kOk;
}

// The checks of a range of the content, in their order: start, count, the
// sum's overflow, the sum against the length.
template <class Ch>
[[gnu::always_inline]] inline YResult CheckBuilderRange(const Builder<Ch> *b, int32_t startIndex,
                                                        int32_t count) {
  Y_CHECK_NOT_NEGATIVE(startIndex);
  Y_CHECK_NOT_NEGATIVE(count);
  if (count > kBuilderMaxCapacity - startIndex) [[unlikely]] return Fail(kOverflow);
  if (startIndex + count > b->length) [[unlikely]]
    return Fail(kInvalidArgument, "startIndex plus count is greater than YStringBuilder length");
  return kOk;
}

// Cuts count units at startIndex out of a checked range.
template <class Ch>
inline void BuilderRemoveUnits(Builder<Ch> *b, int32_t startIndex, int32_t count) {
  if (count == 0) return;
  const int32_t tail = b->length - startIndex - count;
  if (tail > 0)
    memmove(b->buffer + startIndex, b->buffer + startIndex + count,
            static_cast<size_t>(tail) * sizeof(Ch));
  b->length -= count;
}

// Writes a NUL after the content, growing by the growth rule when full.
template <class Ch>
YResult BuilderNulTerminate(Builder<Ch> *b);

// Why a growth cannot be made.
enum class GrowthFault { kNone, kNotGrowable, kAboveMax };

// The capacity that the growth rule gives for value (> capacity): the step
// is fixed from the capacity before the growth, at least 1, so the loop of
// steps always ends; the result saturates at the largest capacity.
inline GrowthFault PlanGrowth(int32_t capacity, int32_t growth, int32_t maxCapacity,
                              int32_t value, int32_t *pCapacity) {
  if (growth == 0) return GrowthFault::kNotGrowable;
  int64_t step = growth > 0 ? growth : (capacity > 16 ? capacity : 16) / -int64_t{growth};
  if (step < 1) step = 1;
  const int64_t steps = (int64_t{value} - capacity + step - 1) / step;
  int64_t grown = capacity + steps * step;
  if (grown > kBuilderMaxCapacity) grown = kBuilderMaxCapacity;
  if (grown > maxCapacity) return GrowthFault::kAboveMax;
  *pCapacity = static_cast<int32_t>(grown);
  return GrowthFault::kNone;
}

[[gnu::always_inline]] inline YResult ReportGrowthFault(GrowthFault fault) {
  if (fault == GrowthFault::kNotGrowable)
    return Fail(kNotSupported, "YStringBuilder is not growable");
  return Fail(kArgumentOutOfRange, "value is greater than YStringBuilder max capacity", "value");
}

// Reallocates the buffer to exactly value units (0 frees it); a failure
// keeps the old buffer.
template <class Ch>
YResult BuilderResize(Builder<Ch> *b, int32_t value);

// Makes the capacity at least value by the growth rule, with one
// reallocation (the body of YStringBuilderEnsureCapacityA/W without the
// builder's null test).
template <class Ch>
YResult BuilderEnsureCapacity(Builder<Ch> *b, int32_t value);

// The insertion core after its argument checks: n > 0 units at index
// (0 <= index <= length). The text may lie inside the builder's buffer.
template <class Ch>
YResult BuilderInsertUnits(Builder<Ch> *b, int32_t index, const Ch *text, int32_t n);

// Appends n >= 0 units without argument checks. The common case (room
// left) is a copy; memmove, because the text may be the builder's own.
template <class Ch>
[[gnu::always_inline]] inline YResult BuilderAppend(Builder<Ch> *b, const Ch *text, int32_t n) {
  if (n <= b->capacity - b->length) [[likely]] {
    if (n != 0) memmove(b->buffer + b->length, text, static_cast<size_t>(n) * sizeof(Ch));
    b->length += n;
    return kOk;
  }
  return BuilderInsertUnits<Ch>(b, b->length, text, n);
}

template <class Ch>
[[gnu::always_inline]] inline YResult BuilderAppendUnit(Builder<Ch> *b, Ch value) {
  if (b->length < b->capacity) [[likely]] {
    b->buffer[b->length++] = value;
    return kOk;
  }
  return BuilderInsertUnits<Ch>(b, b->length, &value, 1);
}

}  // namespace ycore
