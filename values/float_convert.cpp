/*
 * Defines the shared power-of-five table and the parser's last resort, which has std::from_chars
 * round digit runs too long to decide from 19 digits.
 */
#include <charconv>

#include "values/float_core.h"

namespace ycore {
namespace float_detail {

const Power128 kPowersOfFive[651] = {
#include "values/powers_of_five.inc"
};

template <class F>
typename FloatTraits<F>::Bits NearestFloatOfDigits(const char *digits, size_t n,
                                                   int64_t point) {
  using T = FloatTraits<F>;
  // Fits the at most 801 digits from NearestFloatOfRun, the 'e' and a 20-character exponent.
  char text[824];
  std::memcpy(text, digits, n);
  char *end = text + n;
  *end++ = 'e';
  // The digits stand as an integer, so the exponent drops by n: "125" with point 1 becomes 125e-2,
  // that is 1.25.
  end = std::to_chars(end, text + sizeof text, point - static_cast<int64_t>(n)).ptr;
  F value = 0;
  const std::from_chars_result r = std::from_chars(text, end, value);
  // Out of range is either side: the point tells which.
  if (r.ec == std::errc::result_out_of_range) return point > 0 ? T::kInfinity : 0;
  return FloatBits(value);
}

template FloatTraits<float>::Bits NearestFloatOfDigits<float>(const char *, size_t, int64_t);
template FloatTraits<double>::Bits NearestFloatOfDigits<double>(const char *, size_t, int64_t);

}  // namespace float_detail
}  // namespace ycore
