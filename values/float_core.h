// The floating-point parse and format cores, one template over the type
// (float, double) and the character type.
//
// Parsing validates the text and reads its significant digits and decimal
// point position in one pass, then rounds the exact decimal value once, to
// nearest with ties to even: exactly with one operation when the digits and
// the power of ten are both exact, else by a 128-bit product with a table of
// powers of five, else (more than 19 digits near a halfway point) through
// std::from_chars on the digits. Formatting takes correctly rounded digits
// of the exact binary value at the precision the format keeps: on the fast
// paths from the digit generator (values/float_digits.h), else through the
// reference formatter, from std::to_chars.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/check.h"
#include "values/integer_core.h"
#include "values/number_format.h"
#include "values/value_text.h"

namespace ycore {

template <class F>
struct FloatTraits;

template <>
struct FloatTraits<double> {
  using Bits = uint64_t;
  static constexpr int kMantissaBits = 52;
  static constexpr int kMinExponent = -1023;
  static constexpr int kInfinitePower = 0x7FF;
  static constexpr int kMinRoundToEven = -4;
  static constexpr int kMaxRoundToEven = 23;
  static constexpr int kSmallestPower = -342;  // below: zero for any 19 digits
  static constexpr int kLargestPower = 308;    // above: infinite
  static constexpr int kExactPowerMax = 22;    // 10^22 is the largest exact power
  static constexpr uint64_t kExactMantissaMax = uint64_t{1} << 53;
  static constexpr Bits kSignBit = uint64_t{1} << 63;
  static constexpr Bits kInfinity = 0x7FF0000000000000u;
  static constexpr Bits kQuietNaN = 0x7FF8000000000000u;
  static constexpr int32_t kMinPoint = -324;  // point positions accepted
  static constexpr int32_t kMaxPoint = 309;
  static constexpr int kDigits = 16;            // significant digits written
  static constexpr int kDefaultPrecision = 15;  // G's exponent limit, E's places
  static constexpr int kAllPlaces = 438;        // positional places without '='
};

template <>
struct FloatTraits<float> {
  using Bits = uint32_t;
  static constexpr int kMantissaBits = 23;
  static constexpr int kMinExponent = -127;
  static constexpr int kInfinitePower = 0xFF;
  static constexpr int kMinRoundToEven = -17;
  static constexpr int kMaxRoundToEven = 10;
  static constexpr int kSmallestPower = -65;
  static constexpr int kLargestPower = 38;
  static constexpr int kExactPowerMax = 10;
  static constexpr uint64_t kExactMantissaMax = uint64_t{1} << 24;
  static constexpr Bits kSignBit = uint32_t{1} << 31;
  static constexpr Bits kInfinity = 0x7F800000u;
  static constexpr Bits kQuietNaN = 0x7FC00000u;
  static constexpr int32_t kMinPoint = -45;
  static constexpr int32_t kMaxPoint = 39;
  static constexpr int kDigits = 7;
  static constexpr int kDefaultPrecision = 6;
  static constexpr int kAllPlaces = 150;
};

template <class F>
inline typename FloatTraits<F>::Bits FloatBits(F v) {
  typename FloatTraits<F>::Bits b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
template <class F>
inline F FloatFromBits(typename FloatTraits<F>::Bits b) {
  F v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

namespace float_detail {

struct Power128 {
  uint64_t high;
  uint64_t low;
};
inline constexpr int kPowerTableMin = -342;
extern const Power128 kPowersOfFive[651];

template <class F>
struct ExactPowers;
template <>
struct ExactPowers<double> {
  static constexpr double v[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};
template <>
struct ExactPowers<float> {
  static constexpr float v[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                  1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};

// The bits (without sign) of the value nearest to w * 10^q, ties to even,
// for any w of at most 19 digits: the 64-bit mantissa times a 128-bit power
// of five is always precise enough to round correctly.
template <class F>
[[gnu::always_inline]] inline typename FloatTraits<F>::Bits NearestFloat(int64_t q, uint64_t w) {
  using T = FloatTraits<F>;
  using Bits = typename T::Bits;
  if (w == 0 || q < T::kSmallestPower) return 0;
  if (q > T::kLargestPower) return T::kInfinity;
  const int lz = __builtin_clzll(w);
  w <<= lz;
  const Power128 &p = kPowersOfFive[q - kPowerTableMin];
  unsigned __int128 product = static_cast<unsigned __int128>(w) * p.high;
  uint64_t high = static_cast<uint64_t>(product >> 64);
  uint64_t low = static_cast<uint64_t>(product);
  constexpr uint64_t kPrecisionMask = ~uint64_t{0} >> (T::kMantissaBits + 3);
  if ((high & kPrecisionMask) == kPrecisionMask) {
    const uint64_t second =
        static_cast<uint64_t>((static_cast<unsigned __int128>(w) * p.low) >> 64);
    low += second;
    if (second > low) ++high;
  }
  const int upperBit = static_cast<int>(high >> 63);
  const int shift = upperBit + 64 - T::kMantissaBits - 3;
  uint64_t mantissa = high >> shift;
  // floor(q * log2(10)) + 63
  const int32_t log2Of10q = static_cast<int32_t>(((152170 + 65536) * q) >> 16) + 63;
  int32_t power2 = log2Of10q + upperBit - lz - T::kMinExponent;
  if (power2 <= 0) {  // subnormal
    if (-power2 + 1 >= 64) return 0;
    mantissa >>= -power2 + 1;
    mantissa += mantissa & 1;
    mantissa >>= 1;
    power2 = mantissa < (uint64_t{1} << T::kMantissaBits) ? 0 : 1;
    return static_cast<Bits>(mantissa | (static_cast<uint64_t>(power2) << T::kMantissaBits));
  }
  // An exact tie (only possible for small powers) rounds to even.
  if (low <= 1 && q >= T::kMinRoundToEven && q <= T::kMaxRoundToEven && (mantissa & 3) == 1 &&
      (mantissa << shift) == high) {
    mantissa &= ~uint64_t{1};
  }
  mantissa += mantissa & 1;
  mantissa >>= 1;
  if (mantissa >= (uint64_t{2} << T::kMantissaBits)) {
    mantissa = uint64_t{1} << T::kMantissaBits;
    ++power2;
  }
  mantissa &= ~(uint64_t{1} << T::kMantissaBits);
  if (power2 >= T::kInfinitePower) return T::kInfinity;
  return static_cast<Bits>(mantissa | (static_cast<uint64_t>(power2) << T::kMantissaBits));
}

// The bits (without sign) of the value nearest to 0.d1d2...dn * 10^point
// over n significant ASCII digits (the first not 0); infinity when it
// overflows.
template <class F>
typename FloatTraits<F>::Bits NearestFloatOfDigits(const char *digits, size_t n, int64_t point);

// The same over a validated run of digits and at most one period, for the
// rare long texts that the 19 leading digits cannot decide. Digits past the
// 800th only matter as a sticky non-zero digit: a halfway point between two
// values has fewer significant digits.
template <class F, class Ch>
typename FloatTraits<F>::Bits NearestFloatOfRun(const Ch *run, size_t runLength, int64_t point) {
  constexpr size_t kKeep = 800;
  char digits[kKeep + 1];
  size_t n = 0;
  size_t i = 0;
  while (i < runLength && (run[i] == '0' || run[i] == '.')) ++i;
  for (; i < runLength; ++i) {
    if (run[i] == '.') continue;
    if (n < kKeep) {
      digits[n++] = static_cast<char>(run[i]);
    } else if (run[i] != '0') {
      digits[n++] = '1';
      break;
    }
  }
  return NearestFloatOfDigits<F>(digits, n, point);
}

}  // namespace float_detail

inline constexpr TextFailure kNoNumberDigits{kBadFormat,
                                             "No integer or fraction digits found in string"};
inline constexpr TextFailure kNaNNotAllowed{kBadFormat, "NaN is not allowed"};
inline constexpr TextFailure kInfinityNotAllowed{kBadFormat, "Infinity is not allowed"};
inline constexpr TextFailure kUnexpectedPeriod{kBadFormat, "Unexpected period"};
inline constexpr TextFailure kBadExponent{kBadFormat,
                                          "Number exponent is not a valid integer string"};
inline constexpr TextFailure kBadEnding{
    kBadFormat, "Number string ending either is not exponent or exponential form is not allowed"};
inline constexpr TextFailure kValueOutOfRange{kOverflow, "Value is either to small or to large"};
inline constexpr TextFailure kTextTooLong{kOverflow, nullptr};

// A refusal of a floating-point text; a hard one is an error in try mode
// too. Sixteen bytes, so that it comes back in registers.
struct FloatFailure {
  constexpr FloatFailure(TextFailure t, bool h) : message(t.message), code(t.code), hard(h) {}
  TextFailure text() const { return {code, message}; }
  const char *message;
  YResult code;
  bool hard;
};

struct FloatRules {
  bool sign;
  bool leading;
  bool trailing;
  bool percent;
  bool special;
  bool exponent;
};

namespace float_detail {

// Length of the text, rejecting a NUL inside a counted text and non-ASCII
// units, the first offending unit deciding.
template <class Ch>
TextFailure MeasureText(const Ch *s, int32_t valueLength, size_t *pLength) {
  *pLength = 0;
  if (s == nullptr) return kTextOk;
  if (valueLength < 0) {
    size_t n = 0;
    for (; s[n] != 0; ++n) {
      if (static_cast<uint32_t>(static_cast<std::make_unsigned_t<Ch>>(s[n])) >= 128)
        return kNonAscii;
    }
    *pLength = n;
    return kTextOk;
  }
  const size_t n = static_cast<size_t>(valueLength);
  size_t i = 0;
  if constexpr (sizeof(Ch) == 1) {
    constexpr uint64_t kLow = 0x0101010101010101u;
    constexpr uint64_t kHigh = 0x8080808080808080u;
    for (; i + 8 <= n; i += 8) {
      uint64_t x;
      std::memcpy(&x, s + i, 8);
      if (((x | ((x - kLow) & ~x)) & kHigh) != 0) break;
    }
  }
  for (; i < n; ++i) {
    const uint32_t c = static_cast<std::make_unsigned_t<Ch>>(s[i]);
    if (c == 0) return kNulInside;
    if (c >= 128) return kNonAscii;
  }
  *pLength = n;
  return kTextOk;
}

// Whether the n units at s spell an upper-case ASCII word, ignoring case.
template <class Ch>
inline bool IsWord(const Ch *s, size_t n, const char *upperWord, size_t wordLength) {
  if (n != wordLength) return false;
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = static_cast<std::make_unsigned_t<Ch>>(s[i]);
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (c != static_cast<uint32_t>(upperWord[i])) return false;
  }
  return true;
}

inline constexpr IntegerRules kExponentRules{kNfDecimal, true, false, false, false};

// Accumulates the decimal digits from p (wrapping past 19 of them) and
// returns the first unit that is no digit.
template <class Ch>
[[gnu::always_inline]] inline const Ch *ReadDigits(const Ch *p, const Ch *end, uint64_t *pW) {
  uint64_t w = *pW;
  if constexpr (sizeof(Ch) == 1) {
    while (end - p >= 8) {
      const uint64_t eight = LoadEight(reinterpret_cast<const char *>(p));
      if (!IsEightDigits(eight)) break;
      w = w * 100000000 + EightDigitsValue(eight);
      p += 8;
    }
  }
  for (; p < end; ++p) {
    const uint32_t d = static_cast<uint32_t>(*p) - '0';
    if (d >= 10) break;
    w = w * 10 + d;
  }
  *pW = w;
  return p;
}

// The exponent after the 'E': a signed 32-bit decimal integer with an
// optional sign and no white space, as the integer parser reads it.
template <class Ch>
inline bool ReadExponent(const Ch *p, const Ch *end, int32_t *pExponent) {
  const Ch *q = p;
  const bool negative = q < end && *q == '-';
  if (q < end && (*q == '+' || *q == '-')) ++q;
  if (end - q >= 1 && end - q <= 9) {  // the common case cannot overflow
    int32_t v = 0;
    for (; q < end; ++q) {
      const uint32_t d = static_cast<uint32_t>(*q) - '0';
      if (d >= 10) return false;
      v = v * 10 + static_cast<int32_t>(d);
    }
    *pExponent = negative ? -v : v;
    return true;
  }
  uint32_t bits = 0;
  if (ScanInteger<Int32Family>(p, static_cast<int32_t>(end - p), kExponentRules, &bits).code != 0)
    return false;
  *pExponent = static_cast<int32_t>(bits);
  return true;
}

// Reads the n units at s, assuming them ASCII and free of NULs: a text that
// passes consists only of digits, signs, periods, white space and letters
// it compares, so only a failure needs the units checked.
template <class F, class Ch>
FloatFailure ScanFloatUnits(const Ch *s, size_t n, const FloatRules &rules, F *pValue) {
  using T = FloatTraits<F>;
  using Bits = typename T::Bits;

  size_t b = 0;
  size_t e = n;
  if (b < e && IsTextSpace(s[b])) {
    if (!rules.leading) return {kLeadingSpace, false};
    do ++b;
    while (b < e && IsTextSpace(s[b]));
  }
  if (b < e && IsTextSpace(s[e - 1])) {
    if (!rules.trailing) return {kTrailingSpace, false};
    do --e;
    while (e > b && IsTextSpace(s[e - 1]));
  }
  bool negative = false;
  if (b < e && (s[b] == '+' || s[b] == '-')) {
    if (!rules.sign) return {kSignNotAllowed, false};
    negative = s[b] == '-';
    ++b;
  }
  if (rules.percent && b < e && s[e - 1] == '%') --e;
  if (e - b > 0x7FFFFFFF) return {kTextTooLong, true};
  if (b < e && (s[b] | 0x20) == 'n' && IsWord(s + b, e - b, "NAN", 3)) {
    if (!rules.special) return {kNaNNotAllowed, false};
    *pValue = FloatFromBits<F>(T::kQuietNaN);
    return {kTextOk, false};
  }
  if (b < e && (s[b] | 0x20) == 'i' && IsWord(s + b, e - b, "INFINITY", 8)) {
    if (!rules.special) return {kInfinityNotAllowed, false};
    *pValue = FloatFromBits<F>(T::kInfinity | (negative ? T::kSignBit : 0));
    return {kTextOk, false};
  }
  if (b == e) return {kNoNumberDigits, false};

  // Digits and periods: the value is the digits read as one integer times
  // 10^-(digits after the period), that is 0.d1d2... * 10^point over its
  // significant digits d; the first 19 of them are kept in w.
  const Ch *p = s + b;
  const Ch *const end = s + e;
  uint64_t w = 0;
  const Ch *const intStart = p;
  p = float_detail::ReadDigits(p, end, &w);
  const int64_t intDigits = p - intStart;
  int64_t fracDigits = 0;
  if (p < end && *p == '.') {
    const Ch *const fracStart = ++p;
    p = float_detail::ReadDigits(p, end, &w);
    fracDigits = p - fracStart;
    if (p < end && *p == '.') return {kUnexpectedPeriod, false};
  }
  const int64_t digitCount = intDigits + fracDigits;
  if (digitCount == 0) return {kNoNumberDigits, false};
  const Ch *lead = s + b;
  int64_t leadingZeros = 0;
  for (; lead < p && (*lead == '0' || *lead == '.'); ++lead) leadingZeros += *lead == '0';
  const int64_t significant = digitCount - leadingZeros;
  bool truncated = false;
  if (significant > 19) {  // w has wrapped: read the first 19 again
    truncated = true;
    w = 0;
    for (int kept = 0; kept < 19; ++lead) {
      if (*lead == '.') continue;
      w = w * 10 + static_cast<uint32_t>(*lead - '0');
      ++kept;
    }
  }
  const bool nonZero = significant != 0;
  int64_t point = nonZero ? significant - fracDigits : 1;
  const size_t runLength = static_cast<size_t>(p - (s + b));
  if (rules.percent) point -= 2;
  if (p < end) {
    if (!rules.exponent || (*p != 'E' && *p != 'e')) return {kBadEnding, false};
    int32_t exponent = 0;
    if (!float_detail::ReadExponent(p + 1, end, &exponent)) return {kBadExponent, false};
    point += exponent;
    if (point < T::kMinPoint || point > T::kMaxPoint) return {kValueOutOfRange, false};
  }

  // The converter: a value past the largest point position overflows, one
  // below the smallest is a signed zero.
  if (point > T::kMaxPoint) return {kValueOutOfRange, true};
  Bits bits = 0;
  if (nonZero && point >= T::kMinPoint) {
    const int64_t q = point - (significant < 19 ? significant : 19);
    if (!truncated && q >= -T::kExactPowerMax && q <= T::kExactPowerMax &&
        w <= T::kExactMantissaMax) {
      const F m = static_cast<F>(w);
      const F v = q < 0 ? m / float_detail::ExactPowers<F>::v[-q]
                        : m * float_detail::ExactPowers<F>::v[q];
      bits = FloatBits(v);
    } else {
      bits = float_detail::NearestFloat<F>(q, w);
      // Digits past the 19th move the value between w and w + 1 units.
      if (truncated && bits != float_detail::NearestFloat<F>(q, w + 1)) [[unlikely]]
        bits = float_detail::NearestFloatOfRun<F>(s + b, runLength, point);
    }
    if (bits == T::kInfinity) return {kValueOutOfRange, true};
  }
  if (negative) bits |= T::kSignBit;
  *pValue = FloatFromBits<F>(bits);
  return {kTextOk, false};
}

}  // namespace float_detail

// Reads a floating-point text (length -1: up to the NUL; null: empty).
// *pValue is written only on success.
template <class F, class Ch>
FloatFailure ScanFloat(const Ch *s, int32_t valueLength, const FloatRules &rules, F *pValue) {
  size_t n = 0;
  if (s != nullptr) {
    n = valueLength >= 0 ? static_cast<size_t>(valueLength) : std::char_traits<Ch>::length(s);
  }
  const FloatFailure f = float_detail::ScanFloatUnits(s, n, rules, pValue);
  if (f.code != 0) [[unlikely]] {
    // A NUL inside a counted text or a non-ASCII unit anywhere comes first.
    size_t measured = 0;
    if (TextFailure bad = float_detail::MeasureText(s, valueLength, &measured); bad.code != 0)
      return {bad, false};
  }
  return f;
}

namespace float_detail {

// The unit at p as an unsigned number, or kEndUnit at the end of the text
// (the count in a counted text, the NUL otherwise).
inline constexpr uint32_t kEndUnit = 0x10000;
template <bool Counted, class Ch>
[[gnu::always_inline]] inline uint32_t UnitOrEnd(const Ch *p, const Ch *end) {
  if constexpr (Counted) {
    return p < end ? static_cast<uint32_t>(static_cast<std::make_unsigned_t<Ch>>(*p)) : kEndUnit;
  } else {
    (void)end;
    const uint32_t c = static_cast<std::make_unsigned_t<Ch>>(*p);
    return c != 0 ? c : kEndUnit;
  }
}

// Reads a run of decimal digits from p into w (wrapping past 19 digits:
// the caller counts them) and returns the first unit that is no digit.
template <bool Counted, class Ch>
[[gnu::always_inline]] inline const Ch *GatherDigits(const Ch *p, const Ch *end, uint64_t &w) {
  if constexpr (Counted && sizeof(Ch) == 1) {
    while (end - p >= 8) {
      const uint64_t eight = LoadEight(reinterpret_cast<const char *>(p));
      if (!IsEightDigits(eight)) break;
      w = w * 100000000 + EightDigitsValue(eight);
      p += 8;
    }
  }
  for (uint32_t d; (d = UnitOrEnd<Counted>(p, end) - '0') < 10; ++p) w = w * 10 + d;
  return p;
}

// The one-pass reader of the common texts: white space, a sign, digits with
// at most one period, an exponent of up to nine digits, '%' and white space,
// as the rules allow, validated while the digits are gathered. False hands
// the text to ScanFloat, the reference, which decides the rest: every
// refusal, special values, point positions out of the range, and texts of
// more than 19 significant digits.
template <class F, bool Counted, class Ch>
[[gnu::always_inline]] inline bool ScanFloatOnePass(const Ch *s, const Ch *end,
                                                    const FloatRules &rules, F *pValue) {
  using T = FloatTraits<F>;
  using Bits = typename T::Bits;
  const Ch *p = s;
  uint32_t c = UnitOrEnd<Counted>(p, end);
  if (IsTextSpace(c)) [[unlikely]] {
    if (!rules.leading) return false;
    do c = UnitOrEnd<Counted>(++p, end);
    while (IsTextSpace(c));
  }
  const bool negative = c == '-';
  const bool signed_ = negative || c == '+';
  if (signed_ && !rules.sign) return false;
  p += signed_;
  // Leading zeros are skipped, so that w holds the significant digits.
  uint64_t w = 0;
  const Ch *const intStart = p;
  while (UnitOrEnd<Counted>(p, end) == '0') ++p;
  const Ch *significantStart = p;
  p = GatherDigits<Counted>(p, end, w);
  int64_t digitCount = p - intStart;
  int64_t significant = p - significantStart;
  int64_t fracDigits = 0;
  c = UnitOrEnd<Counted>(p, end);
  if (c == '.') {
    const Ch *const fracStart = ++p;
    if (significant == 0) {
      while (UnitOrEnd<Counted>(p, end) == '0') ++p;
    }
    significantStart = p;
    p = GatherDigits<Counted>(p, end, w);
    fracDigits = p - fracStart;
    digitCount += fracDigits;
    significant += p - significantStart;
    c = UnitOrEnd<Counted>(p, end);
  }
  // Up to 19 significant digits are exact in w; longer texts go to the
  // reference reader.
  if (digitCount == 0 || significant > 19) return false;
  int64_t exponent = 0;
  const bool hasExponent = (c | 0x20) == 'e';
  if (hasExponent) {
    if (!rules.exponent) return false;
    c = UnitOrEnd<Counted>(++p, end);
    const bool exponentNegative = c == '-';
    p += exponentNegative || c == '+';
    const Ch *const exponentStart = p;
    int32_t v = 0;
    for (uint32_t d; (d = UnitOrEnd<Counted>(p, end) - '0') < 10; ++p) {
      if (p - exponentStart == 9) return false;
      v = v * 10 + static_cast<int32_t>(d);
    }
    if (p == exponentStart) return false;
    exponent = exponentNegative ? -v : v;
    c = UnitOrEnd<Counted>(p, end);
  }
  if (c == '%' && rules.percent) c = UnitOrEnd<Counted>(++p, end);
  if (IsTextSpace(c)) [[unlikely]] {
    if (!rules.trailing) return false;
    do c = UnitOrEnd<Counted>(++p, end);
    while (IsTextSpace(c));
  }
  if (c != kEndUnit) return false;
  if (p - s > 0x7FFFFFFF) [[unlikely]] return false;

  // The value is w * 10^q, that is 0.d1d2... * 10^point over its digits.
  const int64_t q = exponent - fracDigits - (rules.percent ? 2 : 0);
  Bits bits = 0;
  if (w == 0) {
    const int64_t point = 1 + exponent - (rules.percent ? 2 : 0);
    if (point < T::kMinPoint || point > T::kMaxPoint) return false;
  } else {
    // Any point position of 1..19 digits past 10^q lies within the range.
    if (q < T::kMinPoint - 1 || q > T::kMaxPoint - 19) [[unlikely]] {
      const int64_t point = q + int_detail::DecimalLength(w);
      if (point < T::kMinPoint || point > T::kMaxPoint) return false;
    }
    if (q >= -T::kExactPowerMax && q <= T::kExactPowerMax && w <= T::kExactMantissaMax) {
      const F m = static_cast<F>(w);
      bits = FloatBits(q < 0 ? m / ExactPowers<F>::v[-q] : m * ExactPowers<F>::v[q]);
    } else {
      bits = NearestFloat<F>(q, w);
      if (bits == T::kInfinity) [[unlikely]]
        return false;
    }
  }
  if (negative) bits |= T::kSignBit;
  *pValue = FloatFromBits<F>(bits);
  return true;
}

// The one-pass reader over a text (length -1: up to the NUL; null: none).
template <class F, class Ch>
[[gnu::always_inline]] inline bool ScanFloatFast(const Ch *s, int32_t valueLength,
                                                 const FloatRules &rules, F *pValue) {
  if (s == nullptr) return false;
  if (valueLength >= 0) return ScanFloatOnePass<F, true>(s, s + valueLength, rules, pValue);
  return ScanFloatOnePass<F, false>(s, s, rules, pValue);
}

inline constexpr FloatRules kGeneralFloatRules{true, true, true, false, false, true};

// The units from p as one 64-bit word, unit k in byte k: eight of them, or
// those left before end followed by zero bytes. Texts of fewer than eight
// units are read once into small; longer ones end in a load of their last
// eight units, shifted into place, so that no load passes the text.
struct TextWords {
  const char *s;
  const char *end;
  uint64_t small;
  [[gnu::always_inline]] uint64_t At(const char *p) const {
    if (end - p >= 8) [[likely]]
      return LoadEight(p);
    const int left = static_cast<int>(end - p);
    if (end - s >= 8) return (LoadEight(end - 8) >> (8 * (7 - left))) >> 8;
    return small >> (8 * (p - s));
  }
};

// The first units of a text of fewer than eight units, padded with zero
// bytes: two overlapping loads.
[[gnu::always_inline]] inline uint64_t LoadShortText(const char *s, size_t n) {
  if (n >= 4) {
    uint32_t low, high;
    std::memcpy(&low, s, 4);
    std::memcpy(&high, s + n - 4, 4);
    return low | (static_cast<uint64_t>(high) << (8 * (n - 4)));
  }
  if (n >= 2) {
    uint16_t low, high;
    std::memcpy(&low, s, 2);
    std::memcpy(&high, s + n - 2, 2);
    return low | (static_cast<uint64_t>(high) << (8 * (n - 2)));
  }
  return n != 0 ? static_cast<uint8_t>(s[0]) : 0;
}

// How many of the word's units, from the first, are ASCII digits (0..8).
// Carries and borrows only move from a unit to the ones after it, and only
// out of a unit that is no digit, so the first flagged unit is exact.
[[gnu::always_inline]] inline int LeadingDigits(uint64_t x) {
  const uint64_t flags =
      ((x + 0x4646464646464646u) | (x - 0x3030303030303030u)) & 0x8080808080808080u;
  return flags != 0 ? __builtin_ctzll(flags) >> 3 : 8;
}

// The value of the word's first k units (0..8), all digits.
[[gnu::always_inline]] inline uint64_t LeadingDigitsValue(uint64_t x, int k) {
  // The k digits moved to the top, zero digits before them.
  uint64_t v = ((x - 0x3030303030303030u) << (32 - 4 * k)) << (32 - 4 * k);
  v = v * 10 + (v >> 8);
  constexpr uint64_t kMask = 0x000000FF000000FFu;
  constexpr uint64_t kMul1 = 0x000F424000000064u;  // 100 + (1000000 << 32)
  constexpr uint64_t kMul2 = 0x0000271000000001u;  // 1 + (10000 << 32)
  return (((v & kMask) * kMul1) + (((v >> 16) & kMask) * kMul2)) >> 32;
}

// Reads a run of digits eight units at a time into w (wrapping past 19
// digits: the caller counts them) and returns the first unit past it.
[[gnu::always_inline]] inline const char *GatherDigitWords(const char *p, const TextWords &text,
                                                          uint64_t &w) {
  for (;;) {
    const uint64_t x = text.At(p);
    const int k = LeadingDigits(x);
    w = w * int_detail::kPowersOfTen[k] + LeadingDigitsValue(x, k);
    p += k;
    if (k < 8) return p;
  }
}

// The plain texts of the default rules in a counted 8-bit text: a sign,
// digits with at most one period, and an exponent of one to four digits,
// nothing else, at most 19 digits in all (leading zeros included). Eight
// units at a time: white space, longer texts, long exponents and every
// refusal are left to the one-pass reader (false).
template <class F>
[[gnu::always_inline]] inline bool ScanFloatPlain(const char *s, const char *end, F *pValue) {
  using T = FloatTraits<F>;
  using Bits = typename T::Bits;
  const size_t n = static_cast<size_t>(end - s);
  if (n == 0) [[unlikely]]
    return false;
  const TextWords text{s, end, n < 8 ? LoadShortText(s, n) : 0};
  const uint32_t first = static_cast<uint8_t>(*s);
  const bool negative = first == '-';
  const char *p = s + (negative || first == '+');
  const char *const digits = p;
  const uint64_t x = text.At(p);
  const int k = LeadingDigits(x);
  uint64_t w = LeadingDigitsValue(x, k);
  p += k;
  if (k == 8) [[unlikely]]
    p = GatherDigitWords(p, text, w);
  int64_t count = p - digits;
  int64_t fracDigits = 0;
  if (p != end && *p == '.') {
    const char *const fracStart = ++p;
    const uint64_t x1 = text.At(p);
    const int k1 = LeadingDigits(x1);
    w = w * int_detail::kPowersOfTen[k1] + LeadingDigitsValue(x1, k1);
    p += k1;
    if (k1 == 8) p = GatherDigitWords(p, text, w);
    fracDigits = p - fracStart;
    count += fracDigits;
  }
  if (count == 0 || count > 19) return false;
  int32_t exponent = 0;
  if (p != end) {
    if ((*p | 0x20) != 'e') return false;
    ++p;
    const bool exponentNegative = p != end && *p == '-';
    p += p != end && (*p == '-' || *p == '+');
    const ptrdiff_t left = end - p;
    if (left < 1 || left > 4) return false;
    for (; p != end; ++p) {
      const uint32_t d = static_cast<uint32_t>(static_cast<uint8_t>(*p)) - '0';
      if (d >= 10) return false;
      exponent = exponent * 10 + static_cast<int32_t>(d);
    }
    if (exponentNegative) exponent = -exponent;
  }

  // The value is w * 10^q; any point position of 1..19 digits past such a
  // 10^q lies within the range.
  const int64_t q = exponent - fracDigits;
  Bits bits = 0;
  if (w != 0) [[likely]] {
    if (q < T::kMinPoint - 1 || q > T::kMaxPoint - 19) [[unlikely]]
      return false;
    // The 128-bit product rounds every such w * 10^q correctly, so no
    // branch on whether one exact operation would do.
    bits = NearestFloat<F>(q, w);
    if (bits == T::kInfinity) [[unlikely]]
      return false;
  } else if (exponent < T::kMinPoint - 1 || exponent > T::kMaxPoint - 1) {
    return false;  // zero: its point position is 1 + exponent
  }
  bits |= static_cast<Bits>(negative) << (sizeof(Bits) * 8 - 1);
  *pValue = FloatFromBits<F>(bits);
  return true;
}

}  // namespace float_detail

// What the parse of a text under a format came to: code 0, or a refusal
// (not recorded) of the text, hard or soft, or of the format, naming
// szFormat or nothing.
struct FloatParseOutcome {
  enum : uint8_t { kText, kFormat, kFormatNamed };
  const char *message;
  YResult code;
  bool hard;
  uint8_t kind;
};

// Every text the common path leaves, and every format: out of line, so
// that the common path needs no frame. *pValue is 0 after a refused text
// and untouched after a refused format.
template <class F, class Ch>
[[gnu::noinline]] FloatParseOutcome ParseFloatRest(const Ch *arValue, int32_t valueLength,
                                                   const Ch *szFormat, F *pValue) {
  FloatRules rules = float_detail::kGeneralFloatRules;
  const bool formatted = szFormat != nullptr && szFormat[0] != 0;
  if (formatted) {
    uint32_t format = 0;
    if (const TextFailure f = NumberFormatRead(szFormat, true, nullptr, &format); f.code != 0)
      return {f.message, f.code, true, FloatParseOutcome::kFormat};
    const uint32_t kind = format & kNfKindMask;
    if (kind != kNfGeneral && kind != kNfDecimal && kind != kNfExponential)
      return {"Invalid floating-point number parse format string", kBadFormat, true,
              FloatParseOutcome::kFormatNamed};
    const bool general = kind == kNfGeneral;
    rules = {general || (format & kNfPlus) != 0,
             general || (format & kNfLeadingSpace) != 0,
             general || (format & kNfTrailingSpace) != 0,
             (format & kNfPercent) != 0,
             (format & kNfSpecial) != 0,
             kind != kNfDecimal};
  }
  // Without a format a 16-bit text has been through the one-pass reader
  // already.
  if ((sizeof(Ch) == 1 || formatted) &&
      float_detail::ScanFloatFast(arValue, valueLength, rules, pValue))
    return {nullptr, 0, false, FloatParseOutcome::kText};
  *pValue = 0;
  F value = 0;
  const FloatFailure f = ScanFloat(arValue, valueLength, rules, &value);
  if (f.code != 0) return {f.message, f.code, f.hard, FloatParseOutcome::kText};
  *pValue = value;
  return {nullptr, 0, false, FloatParseOutcome::kText};
}

// The parse core of the Parse and TryParse forms, inlined into each of them
// so that a failure is recorded from the exported function. The common call
// (arguments that pass their checks, no format, an 8-bit text the plain
// reader takes) returns before anything else.
template <class F, class Ch>
[[gnu::always_inline]] inline YResult ParseFloatCore(const Ch *arValue, int32_t valueLength,
                                                     const Ch *szFormat, bool tryMode, F *pValue,
                                                     YBoolean *pResult) {
  if (arValue != nullptr && valueLength >= -1 && pValue != nullptr &&
      (!tryMode || pResult != nullptr) && (szFormat == nullptr || szFormat[0] == 0)) [[likely]] {
    bool done;
    if constexpr (sizeof(Ch) == 1) {
      if (valueLength >= 0) [[likely]] {
        done = float_detail::ScanFloatPlain(arValue, arValue + valueLength, pValue);
      } else {  // up to its NUL a text reads as the same text counted
        done = float_detail::ScanFloatPlain(arValue, arValue + std::strlen(arValue), pValue);
      }
    } else {
      done = float_detail::ScanFloatFast(arValue, valueLength, float_detail::kGeneralFloatRules,
                                         pValue);
    }
    if (done) [[likely]] {
      if (tryMode) *pResult = 1;
      return kOk;
    }
  } else if (YResult r = CheckParseArguments(arValue, valueLength, pValue, tryMode, pResult);
             r < 0) {
    return r;
  }
  const FloatParseOutcome out = ParseFloatRest(arValue, valueLength, szFormat, pValue);
  if (out.code == 0) {
    if (tryMode) *pResult = 1;
    return kOk;
  }
  if (out.kind != FloatParseOutcome::kText) [[unlikely]]
    return Fail(out.code, out.message,
                out.kind == FloatParseOutcome::kFormatNamed ? "szFormat" : nullptr);
  if (tryMode) *pResult = 0;
  return tryMode && !out.hard ? kOk : FailText({out.code, out.message});
}

// The longest text: a sign, 311 integer digits, a point, 99 places and
// '%', with room for whole 16-byte moves past its end.
inline constexpr int32_t kFloatTextMax = 512;
// The longest exponent form of at most 15 places: a sign, 17 digits and a
// point, the exponent and '%'.
inline constexpr int32_t kDirectMin = 32;

}  // namespace ycore

// The digit generator of the fast paths below.
#include "values/float_digits.h"

namespace ycore {

namespace float_detail {

// The exponent of a std::to_chars scientific text, from its 'e' to end.
inline int32_t ExponentAt(const char *e, const char *end) {
  const bool negative = e[1] == '-';
  int32_t exponent = 0;
  for (const char *p = e + 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  return negative ? -exponent : exponent;
}

// Turns the std::to_chars scientific text [p, end) of places digits after
// the point into the exponent form: trailing zeros dropped unless fixed,
// 'E' and a three-digit exponent when fixed. Returns the new end.
inline char *FinishExponentForm(char *p, char *end, int32_t places, bool zero, int32_t shift,
                                bool fixed, bool lower) {
  char *e = p + (places > 0 ? places + 2 : 1);
  const int32_t exponent = zero ? 0 : ExponentAt(e, end) + shift;
  if (!fixed) {
    while (e[-1] == '0' && e - 1 > p + 1) --e;
    if (e[-1] == '.') --e;
  }
  char *q = fixed || exponent != 0 ? PutExponent(e, exponent, fixed, lower) : e;
  if (shift != 0) *q++ = '%';
  return q;
}

// Up to 16 characters, moved as one block: both sides have room past n.
[[gnu::always_inline]] inline char *PutShort(char *p, const char *s, int n) {
  std::memcpy(p, s, 16);
  return p + n;
}

// The significant digits of a scientific text of count digits, as one run.
[[gnu::always_inline]] inline void TakeDigits(const char *text, char *digits) {
  digits[0] = text[0];
  std::memcpy(digits + 1, text + 2, 16);
}

}  // namespace float_detail

// Writes the text of value under szFormat into buf; *pStart receives the
// index of its first character. Returns the length, or -1 and the refusal
// in *pRefusal (not recorded). Given direct (an array of at least
// kDirectMin characters), texts that can be written exactly are written
// there instead, and *pStart is -1.
template <class F, class Ch>
[[gnu::always_inline]] inline int32_t FormatFloat(F value, const Ch *szFormat,
                                                  char (&buf)[kFloatTextMax], int32_t *pStart,
                                                  Refusal *pRefusal, char *direct = nullptr) {
  using T = FloatTraits<F>;
  using Bits = typename T::Bits;
  using float_detail::PutShort;
  using float_detail::PutZeros;
  constexpr int kDigits = T::kDigits;
  uint32_t format = 0;
  int32_t precision = -1;
  if (const TextFailure f = NumberFormatRead(szFormat, false, &precision, &format); f.code != 0) {
    *pRefusal = {f.code, f.message, nullptr};
    return -1;
  }
  const uint32_t kind = format & kNfKindMask;
  if (kind != kNfGeneral && kind != kNfDecimal && kind != kNfExponential) {
    *pRefusal = {kBadFormat, "Invalid floating-point number format string", "szFormat"};
    return -1;
  }
  const bool fixed = (format & kNfFixed) != 0;
  const bool lower = (format & kNfLower) != 0;
  const int32_t shift = (format & kNfPercent) != 0 ? 2 : 0;

  const Bits bits = FloatBits(value);
  const bool negative = (bits & T::kSignBit) != 0;
  const Bits magnitude = bits & ~T::kSignBit;
  // The text is built from buf + 1, so that a sign can go in front.
  char *const body = buf + 1;
  auto finish = [&](char *end, bool signed_) -> int32_t {
    char *start = body;
    if (signed_) {
      if (negative) {
        *--start = '-';
      } else if ((format & kNfPlus) != 0) {
        *--start = '+';
      }
    }
    *pStart = static_cast<int32_t>(start - buf);
    return static_cast<int32_t>(end - start);
  };
  if (magnitude >= T::kInfinity) [[unlikely]] {
    if ((format & kNfSpecial) == 0) {
      *pRefusal = {kInvalidArgument, nullptr, "value"};
      return -1;
    }
    if (magnitude != T::kInfinity) {
      std::memcpy(body, "NaN", 3);
      return finish(body + 3, false);
    }
    std::memcpy(body, "Infinity", 8);
    return finish(body + 8, true);
  }

  const F absolute = FloatFromBits<F>(magnitude);
  bool positional = kind == kNfDecimal;
  auto placesOf = [&](bool inPositional) -> int32_t {
    return precision >= 0 ? precision
           : inPositional ? (fixed ? 2 : T::kAllPlaces)
                          : T::kDefaultPrecision;
  };
  int32_t places = placesOf(positional);

  // The E form with at most 15 (6) places, straight into the caller's
  // array: its sign is known before the digits.
  if (direct != nullptr && kind == kNfExponential && places < kDigits) {
    // A fixed form only lengthens what std::to_chars wrote; the other drops
    // trailing zeros, so it is built here first: the caller's array receives
    // exactly the units of the text, nothing past them.
    char text[kDirectMin];
    char *const out = fixed ? direct : text;
    char *q = out;
    if (magnitude != 0) {
      if (negative) {
        *q++ = '-';
      } else if ((format & kNfPlus) != 0) {
        *q++ = '+';
      }
    }
    char *textEnd =
        std::to_chars(q, out + kDirectMin, absolute, std::chars_format::scientific, places).ptr;
    textEnd = float_detail::FinishExponentForm(q, textEnd, places, magnitude == 0, shift, fixed,
                                               lower);
    const int32_t n = static_cast<int32_t>(textEnd - out);
    if (!fixed) std::memcpy(direct, text, static_cast<size_t>(n));
    *pStart = -1;
    return n;
  }

  // Positional with few places and a small integer part: the fixed text of
  // the exact value is the text, when its digits are at most 16 (7).
  constexpr F kSmallIntegers = static_cast<F>(uint64_t{1} << (T::kMantissaBits + 1));
  if (positional && shift == 0 && places <= 40 && absolute < kSmallIntegers) {
    char *end = std::to_chars(body, body + 100, absolute, std::chars_format::fixed, places).ptr;
    const char *first = body;
    while (first < end && (*first == '0' || *first == '.')) ++first;
    const char *point = places > 0 ? end - places - 1 : end;
    const int significant =
        static_cast<int>(end - first) - (places > 0 && first < point ? 1 : 0);
    if (significant <= kDigits) {
      if (!fixed && places > 0) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
      }
      return finish(end, significant > 0);
    }
  }

  // 16 (7) correctly rounded digits of the exact value, written in place.
  char *end =
      std::to_chars(body, body + 48, absolute, std::chars_format::scientific, kDigits - 1).ptr;
  int32_t exponent = magnitude != 0 ? float_detail::ExponentAt(body + kDigits + 1, end) : 0;
  if (kind == kNfGeneral) {
    const int32_t limit = precision >= 0 ? precision : T::kDefaultPrecision;
    positional = exponent + shift > -5 && exponent + shift < limit;
    places = placesOf(positional);
  }

  if (!positional && places < kDigits) {
    // The exponent form, rounded once at its place, in place.
    if (places < kDigits - 1) {
      end = std::to_chars(body, body + 48, absolute, std::chars_format::scientific, places).ptr;
    }
    end = float_detail::FinishExponentForm(body, end, places, magnitude == 0, shift, fixed, lower);
    return finish(end, magnitude != 0);
  }

  // Otherwise lay the digits out: rounded at the place when it ends within
  // them, else the 16 (7) digits with zeros after them.
  char digits[48];
  int count = 0;
  if (magnitude != 0) {
    float_detail::TakeDigits(body, digits);
    count = kDigits;
    exponent += shift;
    const int32_t kept = positional ? exponent + places + 1 : places + 1;
    if (kept < kDigits) {
      char text[128];
      if (kept >= 1) {
        const char *textEnd = std::to_chars(text, text + sizeof text, absolute,
                                            std::chars_format::scientific, kept - 1)
                                  .ptr;
        float_detail::TakeDigits(text, digits);
        count = kept;
        exponent = float_detail::ExponentAt(text + (kept > 1 ? kept + 1 : 1), textEnd) + shift;
      } else {
        count = 0;
        // One unit at the last place, or zero: the value is below 1.
        if (kept == 0) {
          const char *textEnd = std::to_chars(text, text + sizeof text, absolute,
                                              std::chars_format::fixed, places + shift)
                                    .ptr;
          if (textEnd[-1] != '0') {
            digits[0] = '1';
            count = 1;
            exponent = -places;
          }
        }
      }
    }
  }
  int last = count - 1;  // the last non-zero digit, -1 for zero
  while (last >= 0 && digits[last] == '0') --last;
  if (last < 0) exponent = 0;
  count = last + 1;

  char *p = body;
  if (!positional) {  // more places than digits
    *p++ = count > 0 ? digits[0] : '0';
    const int32_t fraction = fixed ? places : last;
    if (fraction >= 1) {
      *p++ = '.';
      const int fromDigits = count > 1 ? count - 1 : 0;
      p = PutShort(p, digits + 1, fromDigits);
      p = PutZeros(p, fraction - fromDigits);
    }
    if (fixed || exponent != 0) p = float_detail::PutExponent(p, exponent, fixed, lower);
  } else {
    if (exponent < 0) {
      *p++ = '0';
    } else {
      const int fromDigits = count < exponent + 1 ? count : exponent + 1;
      p = PutShort(p, digits, fromDigits);
      p = PutZeros(p, exponent + 1 - fromDigits);
    }
    int32_t fraction = fixed ? places : last - exponent;
    if (fraction > places) fraction = places;
    if (fraction >= 1) {
      *p++ = '.';
      // Places 1..fraction hold the digits from index exponent + 1 on.
      const int32_t zeros =
          exponent < -1 ? (-exponent - 1 < fraction ? -exponent - 1 : fraction) : 0;
      p = PutZeros(p, zeros);
      const int32_t start = exponent + 1 + zeros;
      int32_t fromDigits = count - start;
      if (fromDigits > fraction - zeros) fromDigits = fraction - zeros;
      if (fromDigits > 0) p = PutShort(p, digits + start, fromDigits);
      p = PutZeros(p, fraction - zeros - (fromDigits > 0 ? fromDigits : 0));
    }
  }
  if (shift != 0) *p++ = '%';
  return finish(p, last >= 0);
}

namespace float_detail {

// Formats of the fast paths: null, empty or "G" (general), "E" and "F" with
// an optional precision of at most two digits, each in either case, nothing
// else.
struct FastFormat {
  char letter;  // 0 (general), 'E' or 'F'
  bool lower;
  int32_t precision;  // -1: none
};

template <class Ch>
[[gnu::always_inline]] inline bool ReadFastFormat(const Ch *szFormat, FastFormat *pFormat) {
  if (szFormat == nullptr || szFormat[0] == 0) {
    *pFormat = {0, false, -1};
    return true;
  }
  const uint32_t first = static_cast<std::make_unsigned_t<Ch>>(szFormat[0]);
  const uint32_t upper = first & ~0x20u;
  if (upper == 'G' && szFormat[1] == 0) {  // the general form, as with no format
    *pFormat = {0, first != upper, -1};
    return true;
  }
  if (upper != 'E' && upper != 'F') return false;
  int32_t precision = -1;
  const Ch *p = szFormat + 1;
  if (static_cast<uint32_t>(*p - '0') < 10) {
    precision = *p++ - '0';
    if (static_cast<uint32_t>(*p - '0') < 10) precision = precision * 10 + (*p++ - '0');
  }
  if (*p != 0) return false;
  *pFormat = {static_cast<char>(upper), first != upper, precision};
  return true;
}

// The text of a finite value under a fast format, in the caller's array;
// -1 when the reference formatter has to write it (also to record a
// failure). Each form is the reference's: general keeps 16 (7) significant
// digits, positional when the exponent lies in -4..14 (-4..5), trailing
// zeros dropped; "E" has the digits of its places, a sign and three exponent
// digits; "F" the fixed text of the places (2 by default), rounded at the
// place while it keeps to 16 (7) significant digits, else those digits and
// zeros. The digits are the generator's, written straight into the
// caller's array, nothing past the text.
template <class F, class Ch>
[[gnu::always_inline]] inline int32_t FloatToCharsFast(F value, const FastFormat &format,
                                                       Ch *arValue, int32_t valueLength) {
  using T = FloatTraits<F>;
  using int_detail::kPowersOfTen;
  constexpr int kDigits = T::kDigits;
  const auto bits = FloatBits(value);
  const auto magnitude = bits & ~T::kSignBit;
  if (magnitude >= T::kInfinity) [[unlikely]]
    return -1;
  const bool negative = (bits & T::kSignBit) != 0 && magnitude != 0;
  // Each text below is measured first: a null array only asks for its
  // length, a short one goes to the reference formatter, which records the
  // failure.
  Ch *o = arValue;

  DecimalDigits d{0, 0};
  if (format.letter == 'F') {
    const int32_t places = format.precision >= 0 ? format.precision : 2;
    if (places > kDigits - 1) [[unlikely]]
      return -1;
    if (!(FloatFromBits<F>(magnitude) < ExactPowers<double>::v[kDigits - 1 - places])) {
      // From 10^(15 - places) (10^(6 - places)) on, the text has more digits
      // than are kept: the 16 (7) significant digits, zeros after them.
      if (!SignificantDigits<F>(magnitude, kDigits, &d)) [[unlikely]]
        return -1;
      const int32_t whole = d.exponent + 1;  // at least 16 - places
      const int32_t n = (negative ? 1 : 0) + whole + (places > 0 ? places + 1 : 0);
      if (o == nullptr || valueLength < n) return o == nullptr ? n : -1;
      const Uint128 text = SixteenDigitsText(d.digits * kPowersOfTen[16 - kDigits]);
      if (negative) *o++ = '-';
      const int32_t lead = whole < kDigits ? whole : kDigits;
      o = PutZeros(PutRun(o, text, lead), whole - lead);
      if (places > 0) {
        *o++ = '.';
        const int32_t fromDigits = kDigits - lead;  // at most places
        if (fromDigits > 0) o = PutRun(o, text >> (8 * lead), fromDigits);
        PutZeros(o, places - fromDigits);
      }
      return n;
    }
    // Below, the text keeps to 16 (7) significant digits, also when
    // rounding carries: the exact value rounded at the place.
    const uint64_t scaled = ScaledToInteger<F>(magnitude, places);
    const int32_t length = int_detail::DecimalLength(scaled);
    const int32_t whole = length > places ? length - places : 1;  // digits before the point
    const bool sign = negative && scaled != 0;  // what rounds to zero has no sign
    const int32_t n = (sign ? 1 : 0) + whole + (places > 0 ? places + 1 : 0);
    if (o == nullptr || valueLength < n) return o == nullptr ? n : -1;
    const Uint128 text = SixteenDigitsText(scaled * kPowersOfTen[16 - whole - places]);
    if (sign) *o++ = '-';
    o = PutRun(o, text, whole);
    if (places > 0) {
      *o++ = '.';
      PutRun(o, text >> (8 * whole), places);
    }
    return n;
  }

  if (format.letter == 'E') {
    const int32_t places = format.precision >= 0 ? format.precision : T::kDefaultPrecision;
    if (places >= kDigits) return -1;
    if (magnitude != 0 && !SignificantDigits<F>(magnitude, places + 1, &d)) [[unlikely]]
      return -1;
    const int32_t n = (negative ? 1 : 0) + (places > 0 ? places + 2 : 1) + 5;
    if (o == nullptr || valueLength < n) return o == nullptr ? n : -1;
    const Uint128 text = SixteenDigitsText(d.digits * kPowersOfTen[15 - places]);
    if (negative) *o++ = '-';
    *o++ = static_cast<Ch>(static_cast<uint8_t>(text));
    if (places > 0) {
      *o++ = '.';
      o = PutRun(o, text >> 8, places);
    }
    PutExponent(o, d.exponent, true, format.lower);
    return n;
  }

  // General: the 16 (7) digits without their trailing zeros.
  if (magnitude == 0) {
    if (o == nullptr || valueLength < 1) return o == nullptr ? 1 : -1;
    *o = '0';
    return 1;
  }
  if (!SignificantDigits<F>(magnitude, kDigits, &d)) [[unlikely]]
    return -1;
  const Uint128 text = SixteenDigitsText(d.digits * kPowersOfTen[16 - kDigits]);
  // The index of the last digit that is not 0 (the first one is not).
  constexpr Uint128 kZeros = static_cast<Uint128>(0x3030303030303030u) << 64 | 0x3030303030303030u;
  const Uint128 values = text ^ kZeros;
  const auto valuesHigh = static_cast<uint64_t>(values >> 64);
  const int32_t last = valuesHigh != 0 ? 15 - __builtin_clzll(valuesHigh) / 8
                                       : 7 - __builtin_clzll(static_cast<uint64_t>(values)) / 8;
  const int32_t e = d.exponent;
  const bool positional = e > -5 && e < T::kDefaultPrecision;
  int32_t n = negative ? 1 : 0;
  if (!positional) {
    n += 1 + (last >= 1 ? last + 1 : 0) + ExponentTextLength(e);
  } else if (e >= 0) {
    n += e + 1 + (last > e ? last - e + 1 : 0);
  } else {
    n += 1 - e + last + 1;
  }
  if (o == nullptr || valueLength < n) return o == nullptr ? n : -1;
  if (negative) *o++ = '-';
  if (!positional) {
    *o++ = static_cast<Ch>(static_cast<uint8_t>(text));
    if (last >= 1) {
      *o++ = '.';
      o = PutRun(o, text >> 8, last);
    }
    PutExponent(o, e, false, format.lower);
  } else if (e >= 0) {
    o = PutRun(o, text, e + 1);
    if (last > e) {
      *o++ = '.';
      PutRun(o, text >> (8 * (e + 1)), last - e);
    }
  } else {
    *o++ = '0';
    *o++ = '.';
    for (int32_t i = -1; i > e; --i) *o++ = '0';
    PutRun(o, text, last + 1);
  }
  return n;
}

}  // namespace float_detail

// Every format and value that the fast paths leave, out of line: the length
// of the text written, or a refusal (not recorded).
struct FloatCharsOutcome {
  Refusal refusal;  // code 0: written
  int32_t length;
};
template <class F, class Ch>
[[gnu::noinline]] FloatCharsOutcome FloatToCharsRest(F value, const Ch *szFormat, Ch *arValue,
                                                     int32_t valueLength) {
  char buf[kFloatTextMax];
  int32_t start = 0;
  Refusal refusal{};
  char *direct = nullptr;
  if constexpr (sizeof(Ch) == 1) {
    if (arValue != nullptr && valueLength >= kDirectMin) direct = reinterpret_cast<char *>(arValue);
  }
  const int32_t n = FormatFloat(value, szFormat, buf, &start, &refusal, direct);
  if (n < 0) return {refusal, 0};
  if (start < 0 || arValue == nullptr) return {{}, n};
  if (valueLength < n) return {{kInvalidArgument, "valueLength is insufficient", "valueLength"}, 0};
  if constexpr (sizeof(Ch) == 1) {
    CopyShortText(arValue, buf + start, static_cast<size_t>(n));
  } else {
    for (int32_t i = 0; i < n; ++i) arValue[i] = static_cast<Ch>(buf[start + i]);
  }
  return {{}, n};
}

// The ToChars core (inlined like the parse core): the text is ASCII,
// widened for 16-bit arrays; a refusal is recorded here, in the exported
// function.
template <class F, class Ch>
[[gnu::always_inline]] inline int32_t FloatToCharsCore(F value, const Ch *szFormat, Ch *arValue,
                                                       int32_t valueLength) {
  float_detail::FastFormat fast;
  if (float_detail::ReadFastFormat(szFormat, &fast)) [[likely]] {
    const int32_t n = float_detail::FloatToCharsFast(value, fast, arValue, valueLength);
    if (n >= 0) [[likely]]
      return n;
  }
  const FloatCharsOutcome out = FloatToCharsRest(value, szFormat, arValue, valueLength);
  if (out.refusal.code != 0) [[unlikely]]
    return FailRefusal(out.refusal);
  return out.length;
}

}  // namespace ycore
