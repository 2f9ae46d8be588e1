// The fast floating-point formatting paths (no format, "E" and "F" with a
// precision) against the reference formatter, for fuzzed values, in both
// widths and array sizes: the same text, and a refusal where the reference
// fails or the array is too short. The digit generator behind them against
// std::to_chars at every precision: random bit patterns, values next to
// powers of ten and of two, exact halfway cases (short dyadic fractions,
// large integers, 5 * 10^-n), both signs.
#include <charconv>
#include <cmath>

#include "fuzz_input.h"
#include "values/float_core.h"

namespace {

using ycore::FloatTraits;

// Every digit count the generator decides equals std::to_chars's
// scientific digits; every exactly scaled integer its fixed digits.
template <class F>
void CheckDigits(F value) {
  using Bits = typename FloatTraits<F>::Bits;
  const Bits magnitude = ycore::FloatBits(value) & ~FloatTraits<F>::kSignBit;
  if (magnitude == 0 || magnitude >= FloatTraits<F>::kInfinity) return;
  const F absolute = ycore::FloatFromBits<F>(magnitude);
  char text[400];
  for (int32_t count = 1; count <= 17; ++count) {
    ycore::float_detail::DecimalDigits d{};
    if (!ycore::float_detail::SignificantDigits<F>(magnitude, count, &d)) continue;
    const char *end =
        std::to_chars(text, text + sizeof text, absolute, std::chars_format::scientific, count - 1)
            .ptr;
    uint64_t digits = static_cast<uint64_t>(text[0] - '0');
    const char *p = text + (count > 1 ? 2 : 1);
    for (int32_t i = 1; i < count; ++i) digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
    FUZZ_CHECK(*p == 'e');
    int32_t exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    FUZZ_CHECK(d.digits == digits && d.exponent == exponent);
  }
  for (int32_t places = 0; places <= 27; ++places) {
    if (!(static_cast<double>(absolute) * std::pow(10.0, places) < 1e19)) break;
    const uint64_t scaled = ycore::float_detail::ScaledToInteger<F>(magnitude, places);
    const char *end =
        std::to_chars(text, text + sizeof text, absolute, std::chars_format::fixed, places).ptr;
    uint64_t digits = 0;
    for (const char *p = text; p < end; ++p)
      if (*p != '.') digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    FUZZ_CHECK(scaled == digits);
  }
}

// A value of the kind (1-5) from the fuzzed bits, in the type's own steps.
template <class F>
F Build(uint8_t kind, uint64_t bits) {
  using T = FloatTraits<F>;
  using Bits = typename T::Bits;
  F base = 0;
  const int32_t ulps = static_cast<int32_t>((bits >> 48) % 129) - 64;
  switch (kind) {
    case 1: {  // next to a power of ten
      const int32_t n = static_cast<int32_t>(bits % (T::kLargestPower - T::kMinPoint + 2)) +
                        T::kMinPoint;
      const std::string text = "1e" + std::to_string(n);
      std::from_chars(text.data(), text.data() + text.size(), base);
      break;
    }
    case 2:  // next to a power of two
      base = std::ldexp(F(1), static_cast<int>(bits % (T::kInfinitePower + T::kMantissaBits)) +
                                  T::kMinExponent - T::kMantissaBits + 1);
      break;
    case 3: {  // a short odd dyadic fraction: its last digit is a 5
      const uint64_t mask = (uint64_t{1} << (bits % (T::kMantissaBits + 1))) - 1;
      const uint64_t odd = ((bits >> 8) & mask) | 1;
      return std::ldexp(static_cast<F>(odd), -static_cast<int>((bits >> 32) % 70));
    }
    case 4:  // an integer with many digits
      return std::ldexp(static_cast<F>(bits >> (63 - T::kMantissaBits)),
                        static_cast<int>((bits >> 56) % 24));
    default: {  // 5 * 10^-n
      const std::string text = "5e-" + std::to_string(bits % 40);
      std::from_chars(text.data(), text.data() + text.size(), base);
      break;
    }
  }
  Bits b = ycore::FloatBits(base) + static_cast<Bits>(static_cast<int64_t>(ulps));
  if ((b & ~T::kSignBit) >= T::kInfinity || (b & T::kSignBit) != 0) b = ycore::FloatBits(base);
  return ycore::FloatFromBits<F>(b);
}

std::string Reference(double value, const char *format, bool single, int32_t *pResult) {
  char buf[ycore::kFloatTextMax];
  int32_t start = 0;
  ycore::Refusal refusal{};
  const int32_t n =
      single ? ycore::FormatFloat(static_cast<float>(value), format, buf, &start, &refusal)
             : ycore::FormatFloat(value, format, buf, &start, &refusal);
  *pResult = n;
  return n >= 0 ? std::string(buf + start, static_cast<size_t>(n)) : std::string();
}

template <class F, class Ch>
void Compare(F value, const std::string &format, const std::string &expected, int32_t size) {
  const std::basic_string<Ch> f(format.begin(), format.end());
  ycore::float_detail::FastFormat fast;
  FUZZ_CHECK(ycore::float_detail::ReadFastFormat(format.empty() ? nullptr : f.c_str(), &fast));
  // Counting, then writing into an array of the fuzzed size with a guard
  // past it.
  const int32_t counted = ycore::float_detail::FloatToCharsFast<F, Ch>(value, fast, nullptr, 0);
  if (counted >= 0) FUZZ_CHECK(counted == static_cast<int32_t>(expected.size()));
  std::basic_string<Ch> out(static_cast<size_t>(size) + 8, Ch{0x7f});
  const int32_t n = ycore::float_detail::FloatToCharsFast<F, Ch>(value, fast, out.data(), size);
  if (n < 0) return;  // handed to the reference
  FUZZ_CHECK(n == static_cast<int32_t>(expected.size()));
  for (int32_t i = 0; i < n; ++i)
    FUZZ_CHECK(out[static_cast<size_t>(i)] == static_cast<Ch>(expected[static_cast<size_t>(i)]));
  for (size_t i = static_cast<size_t>(n); i < out.size(); ++i) FUZZ_CHECK(out[i] == Ch{0x7f});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t mode = in.Byte();
  static const char *const kLetters[] = {"", "E", "e", "F", "f", "G", "g"};
  std::string format = kLetters[mode % 7];
  if (!format.empty() && (format[0] | 0x20) != 'g' && (mode & 0x08) != 0)
    format += std::to_string(in.Byte() % 24);
  const bool single = (mode & 0x10) != 0;
  const int32_t arraySize = in.Byte() % 48;
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | in.Byte();
  double value;
  if ((mode & 0x20) != 0) {
    std::memcpy(&value, &bits, 8);
  } else {
    // Values with few digits and small exponents, where the forms change.
    value = static_cast<double>(static_cast<int64_t>(bits % 2000001) - 1000000) /
            ycore::float_detail::ExactPowers<double>::v[(bits >> 40) % 23];
  }
  // The hard cases, built in the type's own steps.
  const uint8_t kind = in.Byte();
  if (kind % 6 != 0) {
    value = single ? static_cast<double>(Build<float>(kind % 6, bits))
                   : Build<double>(kind % 6, bits);
    if ((kind & 0x80) != 0) value = -value;
  }
  if (single) {
    CheckDigits(static_cast<float>(value));
  } else {
    CheckDigits(value);
  }
  int32_t result = 0;
  const std::string expected =
      Reference(value, format.empty() ? nullptr : format.c_str(), single, &result);
  if (result < 0) {
    // A refusal: the fast path hands it over.
    FUZZ_CHECK((single ? ycore::float_detail::FloatToCharsFast<float, char>(
                             static_cast<float>(value), {0, false, -1}, nullptr, 0)
                       : ycore::float_detail::FloatToCharsFast<double, char>(
                             value, {0, false, -1}, nullptr, 0)) < 0);
    return 0;
  }
  if (single) {
    Compare<float, char>(static_cast<float>(value), format, expected, arraySize);
    Compare<float, char16_t>(static_cast<float>(value), format, expected, arraySize);
  } else {
    Compare<double, char>(value, format, expected, arraySize);
    Compare<double, char16_t>(value, format, expected, arraySize);
  }
  return 0;
}
