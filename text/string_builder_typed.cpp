// The typed appends and inserts of the string builders, from one table: the
// value's text first (in a stack buffer, or a string for objects and typed
// values), then the builder.
#include "ycore/string_builder_typed.h"

#include <type_traits>

#include "core/check.h"
#include "core/object_seams.h"
#include "core/startup_slots.h"
#include "text/string_builder_internal.h"
#include "text/string_internal.h"
#include "text/value_text.h"
#include "ycore/string_builder.h"

namespace ycore {
namespace {

// Where the text goes: the end, or an index through the insertion core
// (which tests the builder before the index).
struct AtEnd {};
struct AtIndex {
  int32_t index;
};

[[gnu::always_inline]] inline YResult Place(YStringBuilderA *b, AtEnd, const char *t, int32_t n) {
  Y_CHECK_BUILDER(b);
  return BuilderAppend<char>(b, t, n);
}
[[gnu::always_inline]] inline YResult Place(YStringBuilderW *b, AtEnd, const char16_t *t,
                                            int32_t n) {
  Y_CHECK_BUILDER(b);
  return BuilderAppend<char16_t>(b, t, n);
}
[[gnu::always_inline]] inline YResult Place(YStringBuilderA *b, AtIndex at, const char *t,
                                            int32_t n) {
  return YStringBuilderInsertCharsA(b, at.index, t, n);
}
[[gnu::always_inline]] inline YResult Place(YStringBuilderW *b, AtIndex at, const char16_t *t,
                                            int32_t n) {
  return YStringBuilderInsertCharsW(b, at.index, t, n);
}

template <class Chars, class Ch, class Where>
[[gnu::always_inline]] inline YResult AddNumber(Builder<Ch> *b, Where at,
                                                typename Chars::Value value) {
  if constexpr (std::is_same_v<Where, AtEnd>) {
    // With room for any text of the kind, it is written in place: the
    // content only grows once the text is made.
    if (b != nullptr && b->capacity - b->length >= Chars::kPlainMax) [[likely]] {
      const int32_t n = Chars::Write(value, static_cast<const Ch *>(nullptr),
                                     b->buffer + b->length, Chars::kPlainMax);
      if (n < 0) [[unlikely]] return n;
      b->length += n;
      return kOk;
    }
  }
  Ch text[kNumberTextMax];
  const int32_t n = Chars::Write(value, static_cast<const Ch *>(nullptr), text, kNumberTextMax);
  if (n < 0) [[unlikely]] return n;
  return Place(b, at, text, n);
}

// The text of a new string made by make(&text), placed and released; a
// failing release replaces the result.
template <class Ch, class Where, class Make>
[[gnu::always_inline]] inline YResult AddString(Builder<Ch> *b, Where at, Make make) {
  HYString text = nullptr;
  YResult r = make(&text);
  if (r >= 0) {
    const Ch *units;
    int32_t n;
    r = ReadFormFast<Ch>(text, &units, &n);
    if (r >= 0) r = Place(b, at, units, n);
  }
  if (const YResult released = YStringSet(nullptr, &text); released < 0) r = released;
  return r;
}

template <class Ch, class Where>
YResult AddObject(Builder<Ch> *b, Where at, HYObject hObject) {
  return AddString<Ch>(b, at, [&](HYString *ph) {
    return seam::ObjectToString(hObject, nullptr, ph);
  });
}

template <class Ch, class Where>
YResult AddValue(Builder<Ch> *b, Where at, HYType hType, const void *pValue,
                 uint64_t valueSize) {
  return AddString<Ch>(b, at, [&](HYString *ph) {
    return seam::TypeValueToString(hType, pValue, valueSize, nullptr, ph);
  });
}

template <class Ch, class Where>
YResult AddValueP(Builder<Ch> *b, Where at, YTypeOfProc pTypeOf, const void *pValue,
                  uint64_t valueSize) {
  Y_CHECK_NULL(pTypeOf);
  return AddString<Ch>(b, at, [&](HYString *ph) {
    return TypeOfValueToString(pTypeOf, pValue, valueSize, nullptr, ph);
  });
}

}  // namespace
}  // namespace ycore

// The number members, one per number kind of the floor's list.
#define Y_TYPED_NUMBER_WIDTH(Name, V, Kind, S, B, Ch)                                         \
  Y_API YResult YStringBuilderAppend##Name##S(B *pStringBuilder, V value) {                   \
    return ycore::AddNumber<ycore::Kind##Chars, Ch>(pStringBuilder, ycore::AtEnd{}, value);   \
  }                                                                                           \
  Y_API YResult YStringBuilderInsert##Name##S(B *pStringBuilder, int32_t index, V value) {    \
    return ycore::AddNumber<ycore::Kind##Chars, Ch>(pStringBuilder, ycore::AtIndex{index},    \
                                                    value);                                   \
  }
#define Y_TYPED_NUMBER(kind, T, V, Name, Slot)                    \
  Y_TYPED_NUMBER_WIDTH(Name, V, T, A, YStringBuilderA, char)      \
  Y_TYPED_NUMBER_WIDTH(Name, V, T, W, YStringBuilderW, char16_t)

Y_NUMBER_TEXT_KINDS(Y_TYPED_NUMBER)

// Object, Value and ValueP: parameters, the arguments they pass on.
#define Y_TYPED_STRING_MEMBERS(X)                                                          \
  X(Object, AddObject, (HYObject hObject), (hObject))                                      \
  X(Value, AddValue, (HYType hType, const void *pValue, uint64_t valueSize),               \
    (hType, pValue, valueSize))                                                            \
  X(ValueP, AddValueP, (YTypeOfProc pTypeOf, const void *pValue, uint64_t valueSize),      \
    (pTypeOf, pValue, valueSize))

#define Y_UNPAREN(...) __VA_ARGS__
#define Y_TYPED_STRING_WIDTH(Name, Add, Params, Args, S, B, Ch)                               \
  Y_API YResult YStringBuilderAppend##Name##S(B *pStringBuilder, Y_UNPAREN Params) {          \
    return ycore::Add<Ch>(pStringBuilder, ycore::AtEnd{}, Y_UNPAREN Args);                    \
  }                                                                                           \
  Y_API YResult YStringBuilderInsert##Name##S(B *pStringBuilder, int32_t index,               \
                                              Y_UNPAREN Params) {                             \
    return ycore::Add<Ch>(pStringBuilder, ycore::AtIndex{index}, Y_UNPAREN Args);             \
  }
#define Y_TYPED_STRING(Name, Add, Params, Args)                                \
  Y_TYPED_STRING_WIDTH(Name, Add, Params, Args, A, YStringBuilderA, char)      \
  Y_TYPED_STRING_WIDTH(Name, Add, Params, Args, W, YStringBuilderW, char16_t)

Y_TYPED_STRING_MEMBERS(Y_TYPED_STRING)

// The sizes are the 64-bit members under a second name.
#define Y_TYPED_ALIAS(Name, V, Other)                                                       \
  Y_API YResult YStringBuilderAppend##Name##A(YStringBuilderA *, V)                         \
      __attribute__((alias("YStringBuilderAppend" #Other "A")));                            \
  Y_API YResult YStringBuilderInsert##Name##A(YStringBuilderA *, int32_t, V)                \
      __attribute__((alias("YStringBuilderInsert" #Other "A")));                            \
  Y_API YResult YStringBuilderAppend##Name##W(YStringBuilderW *, V)                         \
      __attribute__((alias("YStringBuilderAppend" #Other "W")));                            \
  Y_API YResult YStringBuilderInsert##Name##W(YStringBuilderW *, int32_t, V)                \
      __attribute__((alias("YStringBuilderInsert" #Other "W")));

Y_TYPED_ALIAS(SizeType, uint64_t, UInt64)
Y_TYPED_ALIAS(SSizeType, int64_t, Int64)
