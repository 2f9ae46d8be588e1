// The one-pass floating-point reader against the reference reader, under
// fuzzed rules, in both widths, counted and NUL-terminated, and the plain
// reader of 8-bit texts under the default rules: a text a fast reader takes
// is one the reference takes, with the same bits.
// Texts are the fuzzer's bytes, or built from them: digit runs with a period
// and an exponent, and the decimal expansions of points halfway between two
// neighbouring values, cut or nudged around their last digits.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "fuzz_input.h"
#include "values/float_core.h"

namespace {

using ycore::FloatRules;

FloatRules RulesOf(uint8_t b) {
  return {(b & 1) != 0, (b & 2) != 0, (b & 4) != 0, (b & 8) != 0, (b & 16) != 0, (b & 32) != 0};
}

// Digits, a period, an exponent, signs, spaces and '%' picked by the bytes.
std::string Grammar(fuzz::Input &in) {
  static const char kPieces[] = "0123456789012345678901234567890123456789.eE+-% \t";
  std::string s;
  const size_t n = in.Byte() % 64;
  for (size_t i = 0; i < n && !in.empty(); ++i) s += kPieces[in.Byte() % (sizeof kPieces - 1)];
  return s;
}

// The exact decimal expansion of the point halfway between a value and the
// next one up (it fits a long double), with its last digits changed, cut to
// a number of significant digits, or kept whole.
std::string NearHalfway(fuzz::Input &in, bool single) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | in.Byte();
  long double low, high;
  if (single) {
    uint32_t b = static_cast<uint32_t>(bits) & 0x7F7FFFFFu;
    float f;
    std::memcpy(&f, &b, 4);
    low = f;
    high = std::nextafter(f, FLT_MAX);
  } else {
    bits &= 0x7FEFFFFFFFFFFFFFu;
    double d;
    std::memcpy(&d, &bits, 8);
    low = d;
    high = std::nextafter(d, DBL_MAX);
  }
  char text[1200];
  const int n = std::snprintf(text, sizeof text, "%.*Le", 60 + in.Byte() % 700, (low + high) / 2);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof text) return "0";
  std::string s(text, static_cast<size_t>(n));
  const size_t e = s.find('e');
  std::string digits = s.substr(0, e);
  const std::string exponent = s.substr(e);
  switch (in.Byte() % 4) {
    case 0: break;
    case 1: {  // cut to 1..25 significant digits
      const size_t keep = 1 + in.Byte() % 25;
      if (keep + 1 < digits.size()) digits.resize(keep + 1);
      break;
    }
    case 2:  // one digit more or less at the end
      if (digits.size() > 2) {
        char &last = digits.back();
        last = last == '9' ? '8' : static_cast<char>(last + 1);
      }
      break;
    default:  // a digit past the expansion
      digits += static_cast<char>('0' + in.Byte() % 10);
      break;
  }
  return (in.Byte() & 1 ? "-" : "") + digits + exponent;
}

// The shortest text of a value from the bytes (as a program writes them),
// or a decimal of up to 21 digits with a period and an exponent: the texts
// of the plain reader, at every length around its eight-unit words.
std::string Plain(fuzz::Input &in, bool single) {
  char text[64];
  if (in.Byte() & 1) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | in.Byte();
    char *end;
    if (single) {
      uint32_t b = static_cast<uint32_t>(bits);
      float f;
      std::memcpy(&f, &b, 4);
      end = std::to_chars(text, text + sizeof text, f).ptr;
    } else {
      double d;
      std::memcpy(&d, &bits, 8);
      end = std::to_chars(text, text + sizeof text, d).ptr;
    }
    return std::string(text, end);
  }
  std::string s = (in.Byte() & 1) ? "-" : "";
  const size_t digits = in.Byte() % 22;
  const size_t dot = in.Byte() % (digits + 2);
  for (size_t i = 0; i < digits; ++i) {
    if (i == dot) s += '.';
    s += static_cast<char>('0' + in.Byte() % 10);
  }
  if (in.Byte() & 1) {
    const int exponent = static_cast<int>(in.Byte() | in.Byte() << 8) % 700 - 350;
    s += 'e' + std::to_string(exponent);
  }
  return s;
}

template <class F, class Ch>
void Compare(const std::basic_string<Ch> &text, bool terminated, const FloatRules &rules) {
  const fuzz::Exact<Ch> exact(text);
  const Ch *s = terminated ? text.c_str() : exact.get();
  const int32_t length = terminated ? -1 : static_cast<int32_t>(text.size());
  F fast = 0, reference = 0;
  if constexpr (sizeof(Ch) == 1) {
    // The plain reader under the default rules, a NUL-terminated text
    // measured first.
    const size_t n = terminated ? std::strlen(s) : text.size();
    if (ycore::float_detail::ScanFloatPlain(s, s + n, &fast)) {
      const ycore::FloatFailure f =
          ycore::ScanFloat(s, length, ycore::float_detail::kGeneralFloatRules, &reference);
      FUZZ_CHECK(f.code == 0);
      FUZZ_CHECK(std::memcmp(&fast, &reference, sizeof(F)) == 0);
    }
  }
  if (!ycore::float_detail::ScanFloatFast(s, length, rules, &fast)) return;
  const ycore::FloatFailure f = ycore::ScanFloat(s, length, rules, &reference);
  FUZZ_CHECK(f.code == 0);
  FUZZ_CHECK(std::memcmp(&fast, &reference, sizeof(F)) == 0);
}

template <class F>
void CompareForms(const std::string &text, const FloatRules &rules) {
  for (const bool terminated : {false, true}) {
    const std::string t = terminated ? fuzz::UpToNul(text) : text;
    Compare<F>(t, terminated, rules);
    Compare<F>(fuzz::Widen(t), terminated, rules);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t mode = in.Byte();
  const FloatRules rules = (mode & 0x40) != 0 ? ycore::float_detail::kGeneralFloatRules
                                               : RulesOf(in.Byte());
  const bool single = (mode & 0x80) != 0;
  std::string text;
  switch (mode % 8) {
    case 0: text = in.Rest(); break;
    case 1: text = Grammar(in); break;
    case 2: text = NearHalfway(in, single); break;
    case 3: text = Grammar(in) + NearHalfway(in, single) + Grammar(in); break;
    default: text = Plain(in, single); break;
  }
  if (single) {
    CompareForms<float>(text, rules);
  } else {
    CompareForms<double>(text, rules);
  }
  return 0;
}
