// Reading a string builder's content out: copies, strings, detached and
// borrowed buffers, wrappers.
#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "text/string_builder_internal.h"
#include "text/string_internal.h"
#include "ycore/memory.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"

namespace ycore {
namespace {

template <class Ch>
[[gnu::always_inline]] inline YResult ToString(const Builder<Ch> *b, HYString *phValue) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NULL(phValue);
  return CreateStringCopy<Ch>(b->buffer, b->length, phValue);
}

template <class Ch>
[[gnu::always_inline]] inline YResult ToStringRange(const Builder<Ch> *b, int32_t startIndex,
                                                    int32_t length, HYString *phValue) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NOT_NEGATIVE(startIndex);
  Y_CHECK_NOT_NEGATIVE(length);
  if (length > kBuilderMaxCapacity - startIndex) [[unlikely]] return Fail(kOverflow);
  if (startIndex + length > b->length) [[unlikely]]
    return Fail(kInvalidArgument, "startIndex plus length is greater than YStringBuilder length");
  Y_CHECK_NULL(phValue);
  return CreateStringCopy<Ch>(length != 0 ? b->buffer + startIndex : nullptr, length, phValue);
}

// The destination check counts sourceIndex, although the copy lands at the
// destination's start.
template <class Ch>
[[gnu::always_inline]] inline YResult CopyTo(const Builder<Ch> *b, int32_t sourceIndex,
                                             Ch *arValue, int32_t valueLength,
                                             YBoolean nullTerminate, int32_t count) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NOT_NEGATIVE(sourceIndex);
  if (arValue != nullptr) {
    Y_CHECK_NOT_NEGATIVE(valueLength);
  } else if (valueLength != 0) [[unlikely]] {
    return FailArg(kArgumentNull, "arValue");
  }
  Y_CHECK_NOT_NEGATIVE(count);
  if (count >= kBuilderMaxCapacity - sourceIndex) [[unlikely]] return Fail(kOverflow);
  const int32_t end = sourceIndex + count;
  if (end > b->length) [[unlikely]]
    return Fail(kInvalidArgument, "sourceIndex plus count is greater than YStringBuilder length");
  if (valueLength < end + (nullTerminate != 0 ? 1 : 0)) [[unlikely]]
    return Fail(kInvalidArgument, "valueLength is insufficient", "valueLength");
  if (count != 0)
    memcpy(arValue, b->buffer + sourceIndex, static_cast<size_t>(count) * sizeof(Ch));
  if (nullTerminate != 0) arValue[count] = 0;
  return kOk;
}

template <class Ch>
inline YResult PromoteBuffer(Ch *buffer, int32_t length, HYString *phValue) {
  if constexpr (sizeof(Ch) == 1)
    return YStringPromoteBufferA(buffer, length, YMMTDefault, phValue);
  else
    return YStringPromoteBufferW(buffer, length, YMMTDefault, phValue);
}

template <class Ch>
[[gnu::always_inline]] inline void Forget(Builder<Ch> *b) {
  b->buffer = nullptr;
  b->capacity = 0;
  b->length = 0;
}

template <class Ch>
[[gnu::always_inline]] inline YResult DetachString(Builder<Ch> *b, HYString *phValue) {
  Y_CHECK_NULL(phValue);
  Y_CHECK_BUILDER(b);
  if (b->length == 0) {
    // The NUL would only go to a buffer that the empty string frees at once:
    // keep its failure, skip its allocation.
    if (b->capacity == 0) {
      int32_t unused = 0;
      if (GrowthFault f = PlanGrowth(0, b->growth, b->maxCapacity, 1, &unused);
          f != GrowthFault::kNone) [[unlikely]]
        return ReportGrowthFault(f);
    }
    YFree(b->buffer);
    Forget<Ch>(b);
    return CreateEmptyString(phValue);
  }
  if (YResult r = BuilderNulTerminate<Ch>(b); r < 0) return r;
  Ch *buffer = b->buffer;
  const int32_t length = b->length;
  Forget<Ch>(b);
  if (YResult r = PromoteBuffer<Ch>(buffer, length, phValue); r < 0) {
    YFree(buffer);
    return r;
  }
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult DetachStrOrChars(Builder<Ch> *b, YBoolean nullTerminate,
                                                       Ch **parValue, int32_t *pLength) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NULL(parValue);
  if (nullTerminate != 0) {
    if (YResult r = BuilderNulTerminate<Ch>(b); r < 0) return r;
  }
  *parValue = b->buffer;
  if (pLength != nullptr) *pLength = b->length;
  Forget<Ch>(b);
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult GetBuffer(Builder<Ch> *b, YBoolean nullTerminate,
                                                int32_t *pLength, Ch **parValue) {
  Y_CHECK_BUILDER(b);
  Y_CHECK_NULL(parValue);
  if (nullTerminate != 0) {
    if (YResult r = BuilderNulTerminate<Ch>(b); r < 0) return r;
  }
  *parValue = b->buffer;
  if (pLength != nullptr) *pLength = b->length;
  return kOk;
}

template <class Ch>
[[gnu::always_inline]] inline YResult GetWrapper(Builder<Ch> *b, YString *pStringHeader,
                                                 HYString *phString) {
  Y_CHECK_BUILDER(b);
  if (YResult r = BuilderNulTerminate<Ch>(b); r < 0) return r;
  if constexpr (sizeof(Ch) == 1)
    return YStringCreateWrapperA(b->buffer, b->length, pStringHeader, phString);
  else
    return YStringCreateWrapperW(b->buffer, b->length, pStringHeader, phString);
}

}  // namespace
}  // namespace ycore

using namespace ycore;
using A = YStringBuilderA;
using W = YStringBuilderW;

Y_API YResult YStringBuilderToStringA(const A *pStringBuilder, HYString *phValue) {
  return ToString<char>(pStringBuilder, phValue);
}
Y_API YResult YStringBuilderToStringW(const W *pStringBuilder, HYString *phValue) {
  return ToString<char16_t>(pStringBuilder, phValue);
}

Y_API YResult YStringBuilderToStringRangeA(const A *pStringBuilder, int32_t startIndex,
                                           int32_t length, HYString *phValue) {
  return ToStringRange<char>(pStringBuilder, startIndex, length, phValue);
}
Y_API YResult YStringBuilderToStringRangeW(const W *pStringBuilder, int32_t startIndex,
                                           int32_t length, HYString *phValue) {
  return ToStringRange<char16_t>(pStringBuilder, startIndex, length, phValue);
}

Y_API YResult YStringBuilderCopyToStrOrCharsA(const A *pStringBuilder, int32_t sourceIndex,
                                              char *arValue, int32_t valueLength,
                                              YBoolean nullTerminate, int32_t count) {
  return CopyTo<char>(pStringBuilder, sourceIndex, arValue, valueLength, nullTerminate, count);
}
Y_API YResult YStringBuilderCopyToStrOrCharsW(const W *pStringBuilder, int32_t sourceIndex,
                                              YWChar *arValue, int32_t valueLength,
                                              YBoolean nullTerminate, int32_t count) {
  return CopyTo<char16_t>(pStringBuilder, sourceIndex, arValue, valueLength, nullTerminate,
                          count);
}

Y_API YResult YStringBuilderDetachStringNA(A *pStringBuilder, HYString *phValue) {
  return DetachString<char>(pStringBuilder, phValue);
}
Y_API YResult YStringBuilderDetachStringNW(W *pStringBuilder, HYString *phValue) {
  return DetachString<char16_t>(pStringBuilder, phValue);
}

Y_API YResult YStringBuilderDetachStrOrCharsA(A *pStringBuilder, YBoolean nullTerminate,
                                              char **parValue, int32_t *pLength) {
  return DetachStrOrChars<char>(pStringBuilder, nullTerminate, parValue, pLength);
}
Y_API YResult YStringBuilderDetachStrOrCharsW(W *pStringBuilder, YBoolean nullTerminate,
                                              YWChar **parValue, int32_t *pLength) {
  return DetachStrOrChars<char16_t>(pStringBuilder, nullTerminate, parValue, pLength);
}

Y_API YResult YStringBuilderGetStrOrCharsBufferA(A *pStringBuilder, YBoolean nullTerminate,
                                                 int32_t *pLength, char **parValue) {
  return GetBuffer<char>(pStringBuilder, nullTerminate, pLength, parValue);
}
Y_API YResult YStringBuilderGetStrOrCharsBufferW(W *pStringBuilder, YBoolean nullTerminate,
                                                 int32_t *pLength, YWChar **parValue) {
  return GetBuffer<char16_t>(pStringBuilder, nullTerminate, pLength, parValue);
}

Y_API YResult YStringBuilderGetStringWrapperA(A *pStringBuilder, YString *pStringHeader,
                                              HYString *phString) {
  return GetWrapper<char>(pStringBuilder, pStringHeader, phString);
}
Y_API YResult YStringBuilderGetStringWrapperW(W *pStringBuilder, YString *pStringHeader,
                                              HYString *phString) {
  return GetWrapper<char16_t>(pStringBuilder, pStringHeader, phString);
}
