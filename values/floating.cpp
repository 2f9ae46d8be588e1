// The exported floating-point functions, generated per type from one table.
#include "ycore/floating.h"

#include "values/float_core.h"
#include "values/string_forms.h"

namespace ycore {
namespace {

// The test works on the bits: with the sign cleared, an integer above infinity's pattern has a
// full exponent and a nonzero fraction, which is NaN of either sign. For double,
// 0x7FF0000000000000 is infinity and gives 0, while 0x7FF0000000000001 gives 1.
template <class F>
YBoolean IsNaNBits(F value) {
  using T = FloatTraits<F>;
  return (FloatBits(value) & ~T::kSignBit) > T::kInfinity ? 1 : 0;
}

// sign is 0 or the type's sign bit, so one call matches exactly one of the two infinities; a NaN
// differs in its fraction bits and gives 0.
template <class F>
YBoolean IsInfinityBits(F value, typename FloatTraits<F>::Bits sign) {
  return FloatBits(value) == (FloatTraits<F>::kInfinity | sign) ? 1 : 0;
}

}  // namespace
}  // namespace ycore

// T is the prefix of the exported names and V the C type behind them. IsInfinity joins two 0-or-1
// answers with a bitwise or; at most one of them is 1, so the result stays 0 or 1.
#define Y_DEFINE_FLOAT_FUNCTIONS(T, V)                                                         \
  Y_DEFINE_CHARS_FORMS(T, V, ycore::ParseFloatCore<V>, ycore::FloatToCharsCore<V>)            \
  V T##GetNaN(void) { return ycore::FloatFromBits<V>(ycore::FloatTraits<V>::kQuietNaN); }     \
  V T##GetPositiveInfinity(void) {                                                             \
    return ycore::FloatFromBits<V>(ycore::FloatTraits<V>::kInfinity);                         \
  }                                                                                            \
  V T##GetNegativeInfinity(void) {                                                             \
    return ycore::FloatFromBits<V>(ycore::FloatTraits<V>::kInfinity |                         \
                                   ycore::FloatTraits<V>::kSignBit);                          \
  }                                                                                            \
  YBoolean T##IsNaN(V value) { return ycore::IsNaNBits(value); }                               \
  YBoolean T##IsInfinity(V value) {                                                            \
    return ycore::IsInfinityBits(value, 0) |                                                   \
           ycore::IsInfinityBits(value, ycore::FloatTraits<V>::kSignBit);                      \
  }                                                                                            \
  YBoolean T##IsPositiveInfinity(V value) { return ycore::IsInfinityBits(value, 0); }          \
  YBoolean T##IsNegativeInfinity(V value) {                                                    \
    return ycore::IsInfinityBits(value, ycore::FloatTraits<V>::kSignBit);                     \
  }

// The list is expanded twice, here and for the string-handle forms below, so a type added to it
// gets both sets.
Y_FLOAT_TYPES(Y_DEFINE_FLOAT_FUNCTIONS)

// The string-handle forms over the same cores.
#define Y_DEFINE_FLOAT_STRINGS(T, V)                             \
  Y_DEFINE_PARSE_STRING_FORMS(T, V, ycore::ParseFloatCore<V>)    \
  Y_DEFINE_TO_STRING_FORMS(T, V, ycore::FloatToCharsCore<V>, ycore::kFloatTextMax)

Y_FLOAT_TYPES(Y_DEFINE_FLOAT_STRINGS)
