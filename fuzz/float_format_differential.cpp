// The fast floating-point formatting paths (no format, "E" and "F" with a
// precision) against the reference formatter, for fuzzed values, in both
// widths and array sizes: the same text, and a refusal where the reference
// fails or the array is too short.
#include "fuzz_input.h"
#include "values/float_core.h"

namespace {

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
