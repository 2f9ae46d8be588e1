// Correctly rounded decimal digits of a binary floating-point value at a
// fixed precision, one template over the type (float, double), without
// arbitrary-precision arithmetic: the value's significand times a 128-bit
// power of five, whose error is small enough to decide the rounding except
// within a few units of the halfway point, where exact 128-bit integer
// arithmetic decides when it fits (else the caller takes the standard
// library's path).
//
// Part of values/float_core.h, included there after the floating-point
// traits and the powers-of-five table; not included on its own.
#pragma once

namespace ycore::float_detail {

using Uint128 = unsigned __int128;

// The significand and binary exponent of a positive finite value:
// value = significand * 2^exponent, significand unnormalised.
struct BinaryValue {
  uint64_t significand;
  int32_t exponent;
};

template <class F>
[[gnu::always_inline]] inline BinaryValue BinaryOf(typename FloatTraits<F>::Bits magnitude) {
  using T = FloatTraits<F>;
  constexpr uint64_t kHidden = uint64_t{1} << T::kMantissaBits;
  const uint64_t fraction = magnitude & (kHidden - 1);
  const int32_t biased = static_cast<int32_t>(magnitude >> T::kMantissaBits);
  // A subnormal has the exponent of the smallest normal and no hidden bit.
  return {biased != 0 ? fraction | kHidden : fraction,
          (biased != 0 ? biased : 1) + T::kMinExponent - T::kMantissaBits};
}

inline constexpr uint64_t kPowersOfFiveExact[28] = {
    1u,
    5u,
    25u,
    125u,
    625u,
    3125u,
    15625u,
    78125u,
    390625u,
    1953125u,
    9765625u,
    48828125u,
    244140625u,
    1220703125u,
    6103515625u,
    30517578125u,
    152587890625u,
    762939453125u,
    3814697265625u,
    19073486328125u,
    95367431640625u,
    476837158203125u,
    2384185791015625u,
    11920928955078125u,
    59604644775390625u,
    298023223876953125u,
    1490116119384765625u,
    7450580596923828125u};

// value * 10^places rounded to nearest, ties to even, exactly; for places
// <= 27 and a result below 2^64.
template <class F>
[[gnu::always_inline]] inline uint64_t ScaledToInteger(typename FloatTraits<F>::Bits magnitude,
                                                       int32_t places) {
  const BinaryValue v = BinaryOf<F>(magnitude);
  // value * 10^places = significand * 5^places * 2^(exponent + places)
  const Uint128 n = static_cast<Uint128>(v.significand) * kPowersOfFiveExact[places];
  const int32_t shift = v.exponent + places;
  if (shift >= 0) return static_cast<uint64_t>(n << shift);
  const int32_t s = -shift;
  if (s >= 127) return 0;  // n is below 2^118: under one quarter
  const Uint128 integer = n >> s;
  const Uint128 rest = n - (integer << s);
  const Uint128 half = Uint128{1} << (s - 1);
  const bool up = rest > half || (rest == half && (integer & 1) != 0);
  return static_cast<uint64_t>(integer) + (up ? 1 : 0);
}

// value * 10^k rounded to nearest, ties to even, where exact integer
// arithmetic does it in one step: a product for 0 <= k <= 27, a quotient
// for -19 <= k < 0 when the value is an integer below 2^64 (only such
// values can lie halfway there). False otherwise.
template <class F>
inline bool ExactlyScaled(typename FloatTraits<F>::Bits magnitude, int32_t k, uint64_t *pOut) {
  if (k >= 0) {
    if (k > 27) return false;
    *pOut = ScaledToInteger<F>(magnitude, k);
    return true;
  }
  if (k < -19) return false;
  const BinaryValue v = BinaryOf<F>(magnitude);
  uint64_t n;
  if (v.exponent >= 0) {
    if (v.exponent > __builtin_clzll(v.significand)) return false;
    n = v.significand << v.exponent;
  } else {
    if (-v.exponent >= 64 || (v.significand & ((uint64_t{1} << -v.exponent) - 1)) != 0)
      return false;
    n = v.significand >> -v.exponent;
  }
  const uint64_t divisor = int_detail::kPowersOfTen[-k];
  const uint64_t quotient = n / divisor;
  const uint64_t rest = n - quotient * divisor;
  const uint64_t half = divisor / 2;
  *pOut = quotient + (rest > half || (rest == half && (quotient & 1) != 0) ? 1 : 0);
  return true;
}

// count significant digits of a value and the decimal exponent of the
// first: value ~ digits * 10^(exponent - count + 1), 10^(count-1) <=
// digits < 10^count.
struct DecimalDigits {
  uint64_t digits;
  int32_t exponent;
};

// The first count (1..17) significant digits of a positive finite value,
// rounded to nearest, ties to even. The product decides unless the
// discarded part lies within its error of one half (every exact tie does):
// then exact arithmetic, where it fits. False when neither can (ties of
// large values, values next to a halfway point of tiny values) or the power
// of ten lies beyond the table (the smallest subnormals with many digits).
template <class F>
[[gnu::always_inline]] inline bool SignificantDigits(typename FloatTraits<F>::Bits magnitude,
                                                     int32_t count, DecimalDigits *pOut) {
  const BinaryValue v = BinaryOf<F>(magnitude);
  const int lz = __builtin_clzll(v.significand);
  const uint64_t m = v.significand << lz;  // value = m * 2^e2, m in [2^63, 2^64)
  const int32_t e2 = v.exponent - lz;
  // floor(log10(2^(e2 + 63))): the exponent of the first digit, or one less.
  const int32_t low = ((e2 + 63) * 78913) >> 18;
  const int32_t k = count - 1 - low;  // the digits are value * 10^k
  if (k > kPowerTableMin + 650) [[unlikely]]
    return false;
  // value * 10^k = m * 5^k * 2^(e2 + k), where 5^k = P * 2^(floor(k log2 5) - 127)
  // with P the table's 128 bits, too high or low by less than one unit.
  const Power128 &p = kPowersOfFive[k - kPowerTableMin];
  const Uint128 high = static_cast<Uint128>(m) * p.high;
  const uint64_t lowHigh = static_cast<uint64_t>((static_cast<Uint128>(m) * p.low) >> 64);
  const uint64_t w1 = static_cast<uint64_t>(high) + lowHigh;
  const uint64_t w2 = static_cast<uint64_t>(high >> 64) + (w1 < lowHigh ? 1 : 0);
  // The 192-bit product [w2 w1 w0] is within two units of w1 of m * 5^k's
  // exact scaled value; the integer part is the top bits of w2.
  const int32_t t = -(e2 + k + ((k * 152170) >> 16) + 1);
  if (t < 1 || t > 63) [[unlikely]]
    return false;
  const uint64_t integer = w2 >> t;
  // The 64 leading bits of the fraction: off by less than two units (one
  // for the product's error, one for the bits below).
  const uint64_t fraction = (w2 << (64 - t)) | (w1 >> t);
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  const uint64_t limit = int_detail::kPowersOfTen[count];
  uint64_t digits;
  int32_t exponent = low;
  if (integer < limit) [[likely]] {
    if (fraction - (kHalf - 2) > 4) [[likely]] {
      digits = integer + (fraction > kHalf ? 1 : 0);
    } else if (!ExactlyScaled<F>(magnitude, k, &digits)) {
      return false;
    }
  } else {
    // The first digit is one place higher: the last digit kept is the
    // tens of the integer part, rounded by its units and the fraction.
    ++exponent;
    digits = integer / 10;
    const uint64_t units = integer - digits * 10;
    if ((units == 5 && fraction <= 2) || (units == 4 && fraction >= ~uint64_t{0} - 3)) {
      // At or near an exact half.
      if (!ExactlyScaled<F>(magnitude, k - 1, &digits)) return false;
    } else if (units >= 5) {
      ++digits;
    }
  }
  if (digits == limit) {  // rounded up to the next power of ten
    digits = int_detail::kPowersOfTen[count - 1];
    ++exponent;
  }
  *pOut = {digits, exponent};
  return true;
}

// The 16 decimal digits of v (below 10^16), with leading zeros, as the
// bytes of a 128-bit word, the first digit lowest.
[[gnu::always_inline]] inline Uint128 SixteenDigitsText(uint64_t v) {
  const uint64_t high = v / 100000000;
  const uint64_t first = int_detail::EightDigitsText(static_cast<uint32_t>(high));
  const uint64_t second = int_detail::EightDigitsText(static_cast<uint32_t>(v - high * 100000000));
  return first | static_cast<Uint128>(second) << 64;
}

// Writes the first n (0..16) bytes of text (lowest first) at p: for 8-bit
// arrays in two overlapping stores, nothing past p + n.
template <class Ch>
[[gnu::always_inline]] inline Ch *PutRun(Ch *p, Uint128 text, int32_t n) {
  if constexpr (sizeof(Ch) == 1) {
    const auto low = static_cast<uint64_t>(text);
    if (n >= 8) {
      const auto tail = static_cast<uint64_t>(text >> (8 * (n - 8)));
      std::memcpy(p, &low, 8);
      std::memcpy(p + n - 8, &tail, 8);
    } else if (n >= 4) {
      const auto head = static_cast<uint32_t>(low);
      const auto tail = static_cast<uint32_t>(low >> (8 * (n - 4)));
      std::memcpy(p, &head, 4);
      std::memcpy(p + n - 4, &tail, 4);
    } else if (n >= 2) {
      const auto head = static_cast<uint16_t>(low);
      const auto tail = static_cast<uint16_t>(low >> (8 * (n - 2)));
      std::memcpy(p, &head, 2);
      std::memcpy(p + n - 2, &tail, 2);
    } else if (n == 1) {
      *p = static_cast<Ch>(low);
    }
  } else {
    for (int32_t i = 0; i < n; ++i) p[i] = static_cast<Ch>(static_cast<uint8_t>(text >> (8 * i)));
  }
  return p + n;
}

// n (or no) zeros at p.
template <class Ch>
[[gnu::always_inline]] inline Ch *PutZeros(Ch *p, int32_t n) {
  if (n <= 0) return p;
  if constexpr (sizeof(Ch) == 1) {
    std::memset(p, '0', static_cast<size_t>(n));
  } else {
    for (int32_t i = 0; i < n; ++i) p[i] = '0';
  }
  return p + n;
}

// 'E' (or 'e'), the sign and the exponent; three digits when fixed, else
// without leading zeros.
template <class Ch>
[[gnu::always_inline]] inline Ch *PutExponent(Ch *p, int32_t exponent, bool fixed, bool lower) {
  *p++ = static_cast<Ch>(lower ? 'e' : 'E');
  *p++ = static_cast<Ch>(exponent < 0 ? '-' : '+');
  const auto a = static_cast<uint32_t>(exponent < 0 ? -exponent : exponent);
  if (fixed || a >= 100) {
    const uint32_t hundreds = a / 100;
    *p++ = static_cast<Ch>('0' + hundreds);
    int_detail::WritePair(p, a - hundreds * 100);
    return p + 2;
  }
  if (a >= 10) {
    int_detail::WritePair(p, a);
    return p + 2;
  }
  *p++ = static_cast<Ch>('0' + a);
  return p;
}

// The length of an exponent text without leading zeros: 'E', sign and
// digits.
inline int32_t ExponentTextLength(int32_t exponent) {
  const int32_t a = exponent < 0 ? -exponent : exponent;
  return 2 + (a >= 100 ? 3 : a >= 10 ? 2 : 1);
}

}  // namespace ycore::float_detail
