// The floating-point parse and format cores, one template over the type
// (float, double) and the character type.
//
// Parsing validates the text and reads its significant digits and decimal
// point position in one pass, then rounds the exact decimal value once, to
// nearest with ties to even: exactly with one operation when the digits and
// the power of ten are both exact, else by a 128-bit product with a table of
// powers of five, else (more than 19 digits near a halfway point) through
// std::from_chars on the digits. Formatting takes correctly rounded digits
// of the exact binary value from std::to_chars at the precision the format
// keeps.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>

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
typename FloatTraits<F>::Bits NearestFloat(int64_t q, uint64_t w) {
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

// A refusal of a floating-point text; a hard one is an error in try mode too.
struct FloatFailure {
  TextFailure text;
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

}  // namespace float_detail

// Reads a floating-point text (length -1: up to the NUL; null: empty).
// *pValue is written only on success.
template <class F, class Ch>
FloatFailure ScanFloat(const Ch *s, int32_t valueLength, const FloatRules &rules, F *pValue) {
  using T = FloatTraits<F>;
  using Bits = typename T::Bits;
  using float_detail::IsWord;

  size_t n = 0;
  if (TextFailure f = float_detail::MeasureText(s, valueLength, &n); f.code != 0) [[unlikely]]
    return {f, false};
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

  // Digits and periods. The value is 0.d1d2... * 10^point over the
  // significant digits d; the first 19 of them are kept in w.
  size_t i = b;
  bool period = false;
  bool anyDigit = false;
  bool nonZero = false;
  bool droppedNonZero = false;
  uint64_t w = 0;
  int64_t significant = 0;
  int64_t point = 0;
  for (; i < e; ++i) {
    const uint32_t c = static_cast<std::make_unsigned_t<Ch>>(s[i]);
    const uint32_t d = c - '0';
    if (d < 10) {
      anyDigit = true;
      if (!nonZero) {
        if (d == 0) {
          if (period) --point;
          continue;
        }
        nonZero = true;
      }
      if (!period) ++point;
      if (significant < 19) {
        w = w * 10 + d;
      } else if (d != 0) {
        droppedNonZero = true;
      }
      ++significant;
    } else if (c == '.') {
      if (period) return {kUnexpectedPeriod, false};
      period = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return {kNoNumberDigits, false};
  if (!nonZero) point = 1;
  const size_t runEnd = i;
  if (rules.percent) point -= 2;
  if (i < e) {
    const Ch c = s[i];
    if (!rules.exponent || (c != 'E' && c != 'e')) return {kBadEnding, false};
    uint32_t exponent = 0;
    if (ScanInteger<Int32Family>(s + i + 1, static_cast<int32_t>(e - i - 1),
                                 float_detail::kExponentRules, &exponent)
            .code != 0)
      return {kBadExponent, false};
    point += static_cast<int32_t>(exponent);
    if (point < T::kMinPoint || point > T::kMaxPoint) return {kValueOutOfRange, false};
  }

  // The converter: a value past the largest point position overflows, one
  // below the smallest is a signed zero.
  if (point > T::kMaxPoint) return {kValueOutOfRange, true};
  Bits bits = 0;
  if (nonZero && point >= T::kMinPoint) {
    const int64_t q = point - (significant < 19 ? significant : 19);
    if (!droppedNonZero && q >= -T::kExactPowerMax && q <= T::kExactPowerMax &&
        w <= T::kExactMantissaMax) {
      const F m = static_cast<F>(w);
      const F v = q < 0 ? m / float_detail::ExactPowers<F>::v[-q]
                        : m * float_detail::ExactPowers<F>::v[q];
      bits = FloatBits(v);
    } else {
      bits = float_detail::NearestFloat<F>(q, w);
      if (droppedNonZero && bits != float_detail::NearestFloat<F>(q, w + 1)) [[unlikely]]
        bits = float_detail::NearestFloatOfRun<F>(s + b, runEnd - b, point);
    }
    if (bits == T::kInfinity) return {kValueOutOfRange, true};
  }
  if (negative) bits |= T::kSignBit;
  *pValue = FloatFromBits<F>(bits);
  return {kTextOk, false};
}

// The parse core of the Parse and TryParse forms.
template <class F, class Ch>
YResult ParseFloatCore(const Ch *arValue, int32_t valueLength, const Ch *szFormat, bool tryMode,
                       F *pValue, YBoolean *pResult) {
  if (valueLength < -1)
    return Fail(kArgumentOutOfRange, "valueLength is less than minus one", "valueLength");
  if (arValue == nullptr && valueLength != -1 && valueLength != 0)
    return FailArg(kArgumentNull, "arValue");
  Y_CHECK_NULL(pValue);
  if (tryMode && pResult == nullptr) return FailArg(kArgumentNull, "pResult");

  uint32_t format = 0;
  if (YResult r = NumberFormatParse(szFormat, true, nullptr, &format); r < 0) return r;
  const uint32_t kind = format & kNfKindMask;
  if (kind != kNfGeneral && kind != kNfDecimal && kind != kNfExponential)
    return Fail(kBadFormat, "Invalid floating-point number parse format string", "szFormat");
  const bool general = kind == kNfGeneral;
  const FloatRules rules{general || (format & kNfPlus) != 0,
                         general || (format & kNfLeadingSpace) != 0,
                         general || (format & kNfTrailingSpace) != 0,
                         (format & kNfPercent) != 0,
                         (format & kNfSpecial) != 0,
                         kind != kNfDecimal};

  *pValue = 0;
  if (tryMode) *pResult = 0;
  F value = 0;
  const FloatFailure f = ScanFloat(arValue, valueLength, rules, &value);
  if (f.text.code != 0) [[unlikely]]
    return tryMode && !f.hard ? kOk : FailText(f.text);
  *pValue = value;
  if (tryMode) *pResult = 1;
  return kOk;
}

// The longest text: a sign, 311 integer digits, a point, 99 places and '%'.
inline constexpr int32_t kFloatTextMax = 512;

namespace float_detail {

// The first count significant digits of v (finite, positive), correctly
// rounded; *pExponent receives the power of ten of the first.
template <class F>
void RoundedDigits(F v, int count, uint8_t *digits, int32_t *pExponent) {
  char buf[48];
  const char *end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                                  count - 1)
                        .ptr;
  const char *p = buf;
  digits[0] = static_cast<uint8_t>(*p++ - '0');
  if (count > 1) {
    ++p;  // the point
    for (int i = 1; i < count; ++i) digits[i] = static_cast<uint8_t>(*p++ - '0');
  }
  ++p;  // 'e'
  const bool negative = *p++ == '-';
  int32_t exponent = 0;
  while (p < end) exponent = exponent * 10 + (*p++ - '0');
  *pExponent = negative ? -exponent : exponent;
}

// Whether v (finite, positive, below 1) rounds to one unit, not to zero,
// at places after the point.
template <class F>
bool RoundsToUnit(F v, int places) {
  char buf[128];
  const char *end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places).ptr;
  return end[-1] != '0';
}

}  // namespace float_detail

// Writes the text of value under szFormat into out (kFloatTextMax units).
// Returns the length or a recorded failure.
template <class F, class Ch>
int32_t FormatFloat(F value, const Ch *szFormat, Ch *out) {
  using T = FloatTraits<F>;
  using Bits = typename T::Bits;
  uint32_t format = 0;
  int32_t precision = -1;
  if (YResult r = NumberFormatParse(szFormat, false, &precision, &format); r < 0) return r;
  const uint32_t kind = format & kNfKindMask;
  if (kind != kNfGeneral && kind != kNfDecimal && kind != kNfExponential)
    return Fail(kBadFormat, "Invalid floating-point number format string", "szFormat");
  const bool fixed = (format & kNfFixed) != 0;
  const bool special = (format & kNfSpecial) != 0;

  const Bits bits = FloatBits(value);
  const bool negative = (bits & T::kSignBit) != 0;
  const Bits magnitude = bits & ~T::kSignBit;
  Ch *p = out;
  if (magnitude >= T::kInfinity) [[unlikely]] {
    if (!special) return FailArg(kInvalidArgument, "value");
    const char *word = magnitude == T::kInfinity ? "Infinity" : "NaN";
    if (magnitude == T::kInfinity) {
      if (negative) {
        *p++ = '-';
      } else if ((format & kNfPlus) != 0) {
        *p++ = '+';
      }
    }
    while (*word != 0) *p++ = static_cast<Ch>(*word++);
    return static_cast<int32_t>(p - out);
  }

  // Digits of the exact value: 16 (7) of them, then once more at the place
  // the format keeps when that ends within them.
  const F absolute = FloatFromBits<F>(magnitude);
  const int32_t shift = (format & kNfPercent) != 0 ? 2 : 0;
  uint8_t digits[T::kDigits + 1] = {};
  int count = 0;
  int32_t exponent = 0;
  if (magnitude != 0) {
    float_detail::RoundedDigits(absolute, T::kDigits, digits, &exponent);
    count = T::kDigits;
  }
  exponent += shift;
  bool positional = kind == kNfDecimal;
  if (kind == kNfGeneral) {
    const int32_t limit = precision >= 0 ? precision : T::kDefaultPrecision;
    positional = exponent > -5 && exponent < limit;
  }
  const int32_t places = precision >= 0 ? precision
                         : positional   ? (fixed ? 2 : T::kAllPlaces)
                                        : T::kDefaultPrecision;
  if (count != 0) {
    const int32_t kept = positional ? exponent + places + 1 : places + 1;
    if (kept < T::kDigits) {
      std::memset(digits, 0, sizeof digits);
      if (kept >= 1) {
        float_detail::RoundedDigits(absolute, kept, digits, &exponent);
        exponent += shift;
        count = kept;
      } else if (kept == 0 && float_detail::RoundsToUnit(absolute, places + shift)) {
        digits[0] = 1;
        count = 1;
        exponent = -places;
      } else {
        count = 0;
      }
    }
  }
  int last = count - 1;  // the last non-zero digit, -1 for zero
  while (last >= 0 && digits[last] == 0) --last;
  if (last < 0) exponent = 0;
  auto digitAt = [&](int32_t index) -> Ch {
    return static_cast<Ch>('0' + (index >= 0 && index < count ? digits[index] : 0));
  };

  if (last >= 0) {
    if (negative) {
      *p++ = '-';
    } else if ((format & kNfPlus) != 0) {
      *p++ = '+';
    }
  }
  if (!positional) {
    *p++ = digitAt(0);
    const int32_t fraction = fixed ? places : (last < places ? last : places);
    if (fraction >= 1) {
      *p++ = '.';
      for (int32_t k = 1; k <= fraction; ++k) *p++ = digitAt(k);
    }
    if (fixed || exponent != 0) {
      *p++ = (format & kNfLower) != 0 ? 'e' : 'E';
      *p++ = exponent < 0 ? '-' : '+';
      const int32_t a = exponent < 0 ? -exponent : exponent;
      if (fixed) {
        *p++ = static_cast<Ch>('0' + a / 100);
        *p++ = static_cast<Ch>('0' + a / 10 % 10);
        *p++ = static_cast<Ch>('0' + a % 10);
      } else {
        Ch tmp[4];
        Ch *t = int_detail::WriteDecimal(static_cast<uint64_t>(a), tmp + 4);
        while (t < tmp + 4) *p++ = *t++;
      }
    }
  } else {
    if (exponent < 0) {
      *p++ = '0';
    } else {
      for (int32_t k = 0; k <= exponent; ++k) *p++ = digitAt(k);
    }
    int32_t fraction = fixed ? places : last - exponent;
    if (fraction > places) fraction = places;
    if (fraction >= 1) {
      *p++ = '.';
      for (int32_t k = 1; k <= fraction; ++k) *p++ = digitAt(exponent + k);
    }
  }
  if (shift != 0) *p++ = '%';
  return static_cast<int32_t>(p - out);
}

// The ToChars core.
template <class F, class Ch>
int32_t FloatToCharsCore(F value, const Ch *szFormat, Ch *arValue, int32_t valueLength) {
  Ch buf[kFloatTextMax];
  const int32_t n = FormatFloat(value, szFormat, buf);
  if (n < 0) return n;
  return DeliverChars(buf, n, arValue, valueLength);
}

}  // namespace ycore
