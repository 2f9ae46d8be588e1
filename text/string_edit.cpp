// Remove, substring and replace: a part of a string, or a copy with units
// removed or replaced. Nothing is allocated when the result equals the input
// or is empty; range sums are checked in 64 bits.
#include "ycore/string_edit.h"

#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "text/compare.h"
#include "text/string_builder_internal.h"
#include "text/string_derive.h"
#include "text/string_internal.h"
#include "text/unit_find.h"

namespace ycore {
namespace {

// The checks of a range in their order (start, count or length, the result,
// then the form, the sum's overflow and the sum against the length), and
// the form.
template <class Ch>
[[gnu::always_inline]] inline YResult ReadRange(HYString hString, int32_t startIndex,
                                                int32_t count, const char *countMessage,
                                                const char *countName, HYString *phResultString,
                                                const Ch **pText, int32_t *pLength) {
  if (startIndex < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "startIndex is less than zero", "startIndex");
  if (count < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, countMessage, countName);
  Y_CHECK_NULL(phResultString);
  if (YResult r = ReadFormFast(hString, pText, pLength); r < 0) return r;
  const int64_t end = int64_t{startIndex} + count;
  if (end > kResultLimit) [[unlikely]] return Fail(kOverflow);
  if (end > *pLength) [[unlikely]]
    return Fail(kArgumentOutOfRange, "startIndex plus length is greater than instance length");
  return kOk;
}

// The checks of a start index up to the end, and the form.
template <class Ch>
[[gnu::always_inline]] inline YResult ReadFrom(HYString hString, int32_t startIndex,
                                               HYString *phResultString, const Ch **pText,
                                               int32_t *pLength) {
  if (startIndex < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "startIndex is less than zero", "startIndex");
  Y_CHECK_NULL(phResultString);
  if (YResult r = ReadFormFast(hString, pText, pLength); r < 0) return r;
  if (startIndex > *pLength) [[unlikely]]
    return Fail(kArgumentOutOfRange, "startIndex is greater than instance length");
  return kOk;
}

template <class Ch>
YResult Remove(HYString hString, int32_t startIndex, int32_t count, HYString *phResultString) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadRange(hString, startIndex, count, "count is less than zero", "count",
                            phResultString, &text, &length);
      r < 0)
    return r;
  if (count == 0) return StringReference(hString, phResultString);
  if (count == length) return YStringGetEmpty(phResultString);
  const int64_t n = int64_t{length} - count;
  Ch *buffer = nullptr;
  if (YResult r = AllocUnits(n, &buffer); r < 0) return r;
  memcpy(buffer, text, static_cast<size_t>(startIndex) * sizeof(Ch));
  memcpy(buffer + startIndex, text + startIndex + count,
         static_cast<size_t>(n - startIndex) * sizeof(Ch));
  return PromoteUnits(buffer, n, phResultString);
}

template <class Ch>
YResult RemoveFrom(HYString hString, int32_t startIndex, HYString *phResultString) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFrom(hString, startIndex, phResultString, &text, &length); r < 0) return r;
  if (startIndex == length) return StringReference(hString, phResultString);
  if (startIndex == 0) return YStringGetEmpty(phResultString);
  return CreateStringCopy(text, startIndex, phResultString);
}

template <class Ch>
YResult Substring(HYString hString, int32_t startIndex, int32_t length,
                  HYString *phResultString) {
  const Ch *text = nullptr;
  int32_t stringLength = 0;
  if (YResult r = ReadRange(hString, startIndex, length, "length is less than zero", "length",
                            phResultString, &text, &stringLength);
      r < 0)
    return r;
  if (length == stringLength) return StringReference(hString, phResultString);
  if (length == 0) return YStringGetEmpty(phResultString);
  return CreateStringCopy(text + startIndex, length, phResultString);
}

template <class Ch>
YResult SubstringFrom(HYString hString, int32_t startIndex, HYString *phResultString) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFrom(hString, startIndex, phResultString, &text, &length); r < 0) return r;
  if (startIndex == 0) return StringReference(hString, phResultString);
  if (startIndex == length) return YStringGetEmpty(phResultString);
  return CreateStringCopy(text + startIndex, length - startIndex, phResultString);
}

// Every unit equal to oldValue replaced; the text is copied once, at the
// first unit that changes.
template <class Ch>
YResult ReplaceUnit(HYString hString, Ch oldValue, Ch newValue, HYString *phResultString) {
  Y_CHECK_NULL(phResultString);
  if (oldValue == newValue) return StringReference(hString, phResultString);
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  const Ch *hit = FindUnit(text, static_cast<size_t>(length), oldValue);
  if (hit == nullptr) return StringReference(hString, phResultString);
  Ch *buffer = nullptr;
  if (YResult r = AllocUnits(length, &buffer); r < 0) return r;
  const int32_t first = static_cast<int32_t>(hit - text);
  memcpy(buffer, text, static_cast<size_t>(first) * sizeof(Ch));
  for (int32_t i = first; i < length; ++i) buffer[i] = text[i] == oldValue ? newValue : text[i];
  return PromoteUnits(buffer, length, phResultString);
}

// Disposes a builder on every path.
template <class Ch>
class ScopedBuilder {
 public:
  ~ScopedBuilder() {
    if (!live_) return;
    if constexpr (sizeof(Ch) == 1)
      YStringBuilderDisposeA(&b);
    else
      YStringBuilderDisposeW(&b);
  }
  YResult Init(int32_t capacity) {
    YResult r;
    if constexpr (sizeof(Ch) == 1)
      r = YStringBuilderInitWithCapacityA(&b, capacity);
    else
      r = YStringBuilderInitWithCapacityW(&b, capacity);
    live_ = r >= 0;
    return r;
  }
  bool Live() const { return live_; }
  // Hands the content to a new string; an empty content gives the shared
  // empty string.
  YResult Detach(HYString *phResult) {
    if (b.length == 0) return YStringGetEmpty(phResult);
    if constexpr (sizeof(Ch) == 1)
      return YStringBuilderDetachStringNA(&b, phResult);
    else
      return YStringBuilderDetachStringNW(&b, phResult);
  }

  Builder<Ch> b{};

 private:
  bool live_ = false;
};

template <class Ch>
YResult ReplaceResolved(HYString hString, const Ch *oldValue, int32_t oldLength,
                        const Ch *newValue, int32_t newLength, HYString *phResultString) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hString, &text, &length); r < 0) return r;
  if (length == 0) return StringReference(hString, phResultString);
  ScopedBuilder<Ch> builder;
  int32_t done = 0;  // end of the previous occurrence
  const int32_t lastStart = length - oldLength;
  for (int32_t i = 0; i <= lastStart;) {
    // Candidates by the old text's first unit, then the rest compared.
    const Ch *hit = FindUnit(text + i, static_cast<size_t>(lastStart - i + 1), oldValue[0]);
    if (hit == nullptr) break;
    i = static_cast<int32_t>(hit - text);
    if (!EqualBytes(hit + 1, oldValue + 1, static_cast<size_t>(oldLength - 1) * sizeof(Ch))) {
      ++i;
      continue;
    }
    if (!builder.Live()) {
      if (YResult r = builder.Init(i); r < 0) return r;
    }
    if (YResult r = BuilderAppend<Ch>(&builder.b, text + done, i - done); r < 0) return r;
    if (YResult r = BuilderAppend<Ch>(&builder.b, newValue, newLength); r < 0) return r;
    i += oldLength;
    done = i;
  }
  if (!builder.Live()) return StringReference(hString, phResultString);
  if (YResult r = BuilderAppend<Ch>(&builder.b, text + done, length - done); r < 0) return r;
  return builder.Detach(phResultString);
}

template <class Ch>
YResult ReplaceText(HYString hString, const Ch *arOldValue, int32_t oldValueLength,
                    const Ch *arNewValue, int32_t newValueLength, HYString *phResultString) {
  const YResult oldLength = ResolveTextLength(arOldValue, oldValueLength);
  if (oldLength < 0) [[unlikely]] return oldLength;
  if (oldLength == 0) [[unlikely]] return Fail(kInvalidArgument, "oldValue is empty");
  const YResult newLength = ResolveTextLength(arNewValue, newValueLength);
  if (newLength < 0) [[unlikely]] return newLength;
  Y_CHECK_NULL(phResultString);
  return ReplaceResolved(hString, arOldValue, oldLength, arNewValue, newLength, phResultString);
}

template <class Ch>
YResult ReplaceForms(HYString hString, HYString hOldValue, HYString hNewValue,
                     HYString *phResultString) {
  const Ch *oldValue = nullptr, *newValue = nullptr;
  int32_t oldLength = 0, newLength = 0;
  if (YResult r = ReadFormFast(hOldValue, &oldValue, &oldLength); r < 0) return r;
  if (YResult r = ReadFormFast(hNewValue, &newValue, &newLength); r < 0) return r;
  return ReplaceText(hString, oldValue, oldLength, newValue, newLength, phResultString);
}

}  // namespace
}  // namespace ycore

#define Y_DEFINE_EDIT(S, Ch)                                                                     \
  YResult YStringRemove##S(HYString hString, int32_t startIndex, int32_t count,                  \
                           HYString *phResultString) {                                           \
    return ycore::Remove<Ch>(hString, startIndex, count, phResultString);                        \
  }                                                                                              \
  YResult YStringRemoveFrom##S(HYString hString, int32_t startIndex, HYString *phResultString) { \
    return ycore::RemoveFrom<Ch>(hString, startIndex, phResultString);                           \
  }                                                                                              \
  YResult YStringSubstring##S(HYString hString, int32_t startIndex, int32_t length,              \
                              HYString *phResultString) {                                        \
    return ycore::Substring<Ch>(hString, startIndex, length, phResultString);                    \
  }                                                                                              \
  YResult YStringSubstringFrom##S(HYString hString, int32_t startIndex,                          \
                                  HYString *phResultString) {                                    \
    return ycore::SubstringFrom<Ch>(hString, startIndex, phResultString);                        \
  }                                                                                              \
  YResult YStringReplace##S(HYString hString, Ch oldValue, Ch newValue,                          \
                            HYString *phResultString) {                                          \
    return ycore::ReplaceUnit<Ch>(hString, oldValue, newValue, phResultString);                  \
  }                                                                                              \
  YResult YStringReplaceStrOrChars##S(HYString hString, const Ch *arOldValue,                    \
                                      int32_t oldValueLength, const Ch *arNewValue,              \
                                      int32_t newValueLength, HYString *phResultString) {        \
    return ycore::ReplaceText<Ch>(hString, arOldValue, oldValueLength, arNewValue,               \
                                  newValueLength, phResultString);                               \
  }

Y_TEXT_WIDTHS(Y_DEFINE_EDIT)

YResult YStringReplaceStrN(HYString hString, HYString hOldValue, HYString hNewValue,
                           HYString *phResultString) {
  if (YStringIsEmpty(hOldValue)) [[unlikely]]
    return ycore::Fail(ycore::kInvalidArgument, "hOldValue is NULL or an empty string",
                       "hOldValue");
  Y_CHECK_NULL(phResultString);
  if (hString == nullptr) {
    *phResultString = nullptr;
    return ycore::kOk;
  }
  if (YStringIsEmpty(hString)) return ycore::StringReference(hString, phResultString);
  if (ycore::HoldsWideForm(hString))
    return ycore::ReplaceForms<char16_t>(hString, hOldValue, hNewValue, phResultString);
  return ycore::ReplaceForms<char>(hString, hOldValue, hNewValue, phResultString);
}
