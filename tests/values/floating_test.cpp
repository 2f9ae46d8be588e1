/*
 * Checks how the single and double types are parsed, written, compared, hashed and tested for
 * special values. Parse runs a text through the 8-bit or 16-bit functions in plain or try mode,
 * while WriteA and WriteW produce text for comparison. Expected results come from fixed tables,
 * from the library's own ScanFloat and FormatFloat as references, and from outside it: snprintf,
 * strtod, strtof and std::to_chars. Values are mostly compared as bit patterns, because == can't
 * tell the two zeros apart and fails for NaN. The random tests use fixed seeds, so a failure
 * repeats on the next run.
 */
#include <algorithm>
#include "ycore/floating.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "parse_harness.h"
#include "values/float_core.h"
#include "values/value_ops.h"
#include "ytest.h"

namespace {

// Reads a value's bytes as another type through memcpy, which breaks no aliasing rule. It copies
// as many bytes as To has, so From must not be smaller.
template <class To, class From>
To BitCast(From v) {
  To out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

using ytest::Parsed;

// Both types report their bit pattern widened to 64 bits.
Parsed Parse(bool single, bool wide, bool tryMode, const char *text, int32_t length,
             const char *format) {
  if (single) {
    // The braces widen the 32 bits without a sign: negative infinity as a single is reported as
    // 0xFF800000 with the upper half zero, and table rows for singles are written that way.
    return ytest::ParseThrough<float>(
        YTEST_PARSE_FORMS(YSingle), 42.0f,
        [](float v) { return uint64_t{BitCast<uint32_t>(v)}; }, wide, tryMode, text, length,
        format);
  }
  return ytest::ParseThrough<double>(
      YTEST_PARSE_FORMS(YDouble), 42.0, [](double v) { return BitCast<uint64_t>(v); }, wide,
      tryMode, text, length, format);
}

// D and F turn a literal into the bits that Parse reports for the same value, so a table row can
// say D(1.5).
uint64_t D(double v) { return BitCast<uint64_t>(v); }
uint64_t F(float v) { return BitCast<uint32_t>(v); }

const char *const kOutOfRange = "Value is either to small or to large";
// About 7.8e399, far above the largest double, and reached without an exponent. kTiny is the
// opposite case, 1e-401 spelled out in zeros.
const std::string k400Digits(400, '7');
const std::string kTiny = "0." + std::string(400, '0') + "1";

// One text with its expected outcome. A length of -1 means up to the NUL, and bits is 0 in the
// rows that are refused.
struct ParseCase {
  bool single;
  const char *text;
  int32_t length;
  const char *format;
  uint64_t bits;
  YResult code;         // 0, -13 or -8
  const char *message;
  bool hard;            // an error in try mode too
};

// How a number is spelled decides between refusal and rounding. 1e-325 becomes 0 with success and
// 1e-326 is refused with -8, yet 1e-401 written out as zeros becomes 0 with success. Above the
// range, 1e309 is an error in plain mode alone, while 400 digits or 1.797693134862316E+308 stay
// errors in try mode; for singles 1e39 and 3.5e38 differ in the same way.
TEST(FloatParse, TextsValuesAndRefusalsInBothWidths) {
  // Modifiers widen what a format letter takes: "F" refuses a sign and "F+" accepts it, "E"
  // refuses outer spaces and "E<>" accepts them, and "!" admits NaN and infinity. With "P" the
  // value is divided by 100 whether or not the text has a percent sign, so "50%" and "50" both
  // give 0.5. A minus before NaN is accepted where signs are, but leaves no trace in the bits.
  const ParseCase cases[] = {
      {false, "1.5", -1, "G", D(1.5), 0, nullptr, false},
      {false, "  -1.5e3  ", -1, "G", D(-1500), 0, nullptr, false},
      {false, "-1.5", -1, "F", 0, -13, "Sign is not allowed", false},
      {false, "-1.5", -1, "F+", D(-1.5), 0, nullptr, false},
      {false, " 1", -1, "E", 0, -13, "Leading whitespace is not allowed", false},
      {false, "1 ", -1, "E", 0, -13, "Trailing whitespace is not allowed", false},
      {false, " 1.5E3 ", -1, "E<>", D(1500), 0, nullptr, false},
      {false, "   ", -1, "G", 0, -13, "No integer or fraction digits found in string", false},
      {false, "1e5", -1, "F", 0, -13,
       "Number string ending either is not exponent or exponential form is not allowed", false},
      {false, "1x", -1, nullptr, 0, -13,
       "Number string ending either is not exponent or exponential form is not allowed", false},
      {false, "1e", -1, "G", 0, -13, "Number exponent is not a valid integer string", false},
      {false, "1e5x", -1, "G", 0, -13, "Number exponent is not a valid integer string", false},
      {false, "1e 5", -1, "G", 0, -13, "Number exponent is not a valid integer string", false},
      {false, "1e2147483648", -1, "G", 0, -13, "Number exponent is not a valid integer string",
       false},
      {false, "1e+5", -1, "", D(1e5), 0, nullptr, false},
      {false, "25E-1", -1, "e", D(2.5), 0, nullptr, false},
      {false, "50%", -1, "P", D(0.5), 0, nullptr, false},
      {false, "50", -1, "P", D(0.5), 0, nullptr, false},
      {false, "1e2%", -1, "G%", D(1), 0, nullptr, false},
      {false, "50%", -1, "G", 0, -13,
       "Number string ending either is not exponent or exponential form is not allowed", false},
      {false, "nan", -1, "G!", 0x7FF8000000000000u, 0, nullptr, false},
      {false, "-NaN%", -1, "P+!", 0x7FF8000000000000u, 0, nullptr, false},
      {false, "-NaN%", -1, "P!", 0, -13, "Sign is not allowed", false},
      {false, "-INFINITY", -1, "G!", 0xFFF0000000000000u, 0, nullptr, false},
      {false, "Infinity", -1, "F!", 0x7FF0000000000000u, 0, nullptr, false},
      {false, "nan", -1, "G", 0, -13, "NaN is not allowed", false},
      {false, "-INFINITY", -1, "G", 0, -13, "Infinity is not allowed", false},
      {false, "Inf", -1, "G", 0, -13, "No integer or fraction digits found in string", false},
      {false, "-0", -1, nullptr, 0x8000000000000000u, 0, nullptr, false},
      {false, "1.2.3", -1, nullptr, 0, -13, "Unexpected period", false},
      {false, ".", -1, nullptr, 0, -13, "No integer or fraction digits found in string", false},
      {false, "+", -1, nullptr, 0, -13, "No integer or fraction digits found in string", false},
      {false, ".5", -1, nullptr, D(0.5), 0, nullptr, false},
      {false, "5.", -1, nullptr, D(5), 0, nullptr, false},
      {false, "", -1, nullptr, 0, -13, "No integer or fraction digits found in string", false},
      {false, nullptr, 0, nullptr, 0, -13, "No integer or fraction digits found in string", false},
      {false, "1\0", 2, nullptr, 0, -13, "NULL character inside string", false},
      {false, "1\0", -1, nullptr, D(1), 0, nullptr, false},
      {false, "x1234567\xC3", -1, nullptr, 0, -13, "Non-ASCII character inside string", false},
      {false, "12345678901\xC3", 12, nullptr, 0, -13, "Non-ASCII character inside string", false},
      {false, "1e308", -1, nullptr, D(1e308), 0, nullptr, false},
      {false, "-1.5e308", -1, nullptr, D(-1.5e308), 0, nullptr, false},
      {false, "1e309", -1, nullptr, 0, -8, kOutOfRange, false},
      {false, "1e-325", -1, nullptr, 0, 0, nullptr, false},
      {false, "-1e-325", -1, nullptr, 0x8000000000000000u, 0, nullptr, false},
      {false, "1e-326", -1, nullptr, 0, -8, kOutOfRange, false},
      {false, k400Digits.c_str(), -1, nullptr, 0, -8, kOutOfRange, true},
      {false, kTiny.c_str(), -1, nullptr, 0, 0, nullptr, false},
      {false, "99999999999999999", -1, nullptr, D(1e17), 0, nullptr, false},
      {false, "0.12345678901234567", -1, nullptr, 0x3FBF9ADD3746F65Eu, 0, nullptr, false},
      {false, "0.1", -1, nullptr, 0x3FB999999999999Au, 0, nullptr, false},
      {false, "4.9e-324", -1, nullptr, 1, 0, nullptr, false},
      {false, "2.4703282292062328e-324", -1, nullptr, 1, 0, nullptr, false},
      {false, "2.4703282292062327e-324", -1, nullptr, 0, 0, nullptr, false},
      {false, "2.2250738585072011e-308", -1, nullptr, 0x000FFFFFFFFFFFFFu, 0, nullptr, false},
      {false, "1.7976931348623157e308", -1, nullptr, 0x7FEFFFFFFFFFFFFFu, 0, nullptr, false},
      {false, "1.797693134862316E+308", -1, nullptr, 0, -8, kOutOfRange, true},
      // Exact ties between two doubles round to even.
      {false, "9007199254740993", -1, nullptr, D(9007199254740992.0), 0, nullptr, false},
      {false, "9007199254740995", -1, nullptr, D(9007199254740996.0), 0, nullptr, false},
      {false, "9007199254740993.00000000000000000000001", -1, nullptr, D(9007199254740994.0), 0,
       nullptr, false},
      {true, "3.4e38", -1, nullptr, F(3.4e38f), 0, nullptr, false},
      {true, "1e39", -1, nullptr, 0, -8, kOutOfRange, false},
      {true, "3.5e38", -1, nullptr, 0, -8, kOutOfRange, true},
      {true, "0.1", -1, nullptr, F(0.1f), 0, nullptr, false},
      {true, "1.4e-45", -1, nullptr, 1, 0, nullptr, false},
      {true, "16777217", -1, nullptr, F(16777216.0f), 0, nullptr, false},
      {true, "-inf", -1, "G!", 0, -13, "No integer or fraction digits found in string", false},
      {true, "-infinity", -1, "G!", 0xFF800000u, 0, nullptr, false},
      {true, "nan", -1, "G!", 0x7FC00000u, 0, nullptr, false},
  };
  for (const ParseCase &c : cases) {
    // Both widths must give the same code, message and value, so one row serves the two sets of
    // functions.
    for (bool wide : {false, true}) {
      SCOPED_TRACE(testing::Message() << (c.single ? "single " : "double ")
                                      << (c.text ? std::string(c.text).substr(0, 40) : "(null)")
                                      << " format " << (c.format ? c.format : "(null)")
                                      << (wide ? " W" : " A"));
      // The mode stays a parameter so that the helper can run the same text in plain and in try
      // mode; the hard flag tells it whether the refusal has to remain an error there.
      ytest::ExpectParseOutcome(
          [&](bool tryMode) {
            return Parse(c.single, wide, tryMode, c.text, c.length, c.format);
          },
          c.code, c.bits, c.message, c.hard);
    }
  }
}

// 8-bit texts with no format, counted or NUL-terminated, take the plain
// reader, eight units at a time: every split of a run of digits by a period
// around the word edges, signs, exponents and the texts it must leave to the
// one-pass reader give the reference reader's code, message and value.
TEST(FloatParse, PlainTextsGiveTheReferenceOutcome) {
  // The two-argument string constructor keeps the embedded NULs. Such a text is then read twice:
  // counted, where the NUL is a character inside the text, and with -1, where it ends the text and
  // "1" is left.
  std::vector<std::string> texts = {
      "0", "-0", "+0", "5.", ".5", "-.5", ".", "-", "+", "e5", "1e", "1e+", "1e-", "1E5",
      "1e0004", "1e00004", "1e-0325", "0e308", "0e309", "0e-325", "0e-326",
      ".0000000000000000000e309", ".0000000000000000000e-306", "0.000000000000000000001",
      "9999999999999999999e290", "9999999999999999999e289", "1e-325", "4.9e-324",
      "2.4703282292062328e-324", "1.7976931348623157e308", "1.7976931348623159e308",
      "9007199254740993", "9007199254740995", "4503599627370497.5", "16777217", "3.5e38",
      "1 ", " 1", "1\t", "1.2.3", "1e5x", "1x", "12345678x", "1234567.8901234e+12x",
      std::string("1\0", 2), std::string("12345678\0", 9), "1234567\xC3", "%1", "1%",
      "00000000000000000001234", "0.00000000000000000001234"};
  // Digit runs of every length up to 21, split by a period at every place.
  const std::string run = "9007199254740993123456";
  // The first 16 digits are 2^53 + 1, an exact tie between two doubles, so the longer runs test
  // rounding as well as splitting. Lengths go past two words of eight digits.
  for (size_t n = 1; n <= 21; ++n) {
    const std::string digits = run.substr(0, n);
    // Positions 0 to n put a period before, inside or after the digits, and n + 1 means no period.
    // For n = 3 that gives ".900", "9.00", "90.0", "900." and "900". Over the 21 lengths this
    // makes 273 forms, or 3276 texts with six tails and two signs.
    for (size_t dot = 0; dot <= n + 1; ++dot) {
      std::string t = dot <= n ? digits.substr(0, dot) + "." + digits.substr(dot) : digits;
      for (const char *tail : {"", "e-5", "E+300", "e-300", "e22", "e-22"}) {
        texts.push_back(t + tail);
        texts.push_back("-" + t + tail);
      }
    }
  }
  for (const std::string &t : texts) {
    for (bool single : {false, true}) {
      for (bool counted : {true, false}) {
        SCOPED_TRACE(testing::Message() << (single ? "single " : "double ") << t
                                        << (counted ? " counted" : " up to the NUL"));
        uint64_t bits = 0;
        ycore::FloatFailure f{ycore::kTextOk, false};
        // Both calls get this same length, so the reference and the tested function see the text
        // end at the same place.
        const int32_t length = counted ? static_cast<int32_t>(t.size()) : -1;
        if (single) {
          float v = 0;
          // The reference is called with the general rules, the ones a null format stands for in
          // the Parse call below.
          f = ycore::ScanFloat(t.data(), length, ycore::float_detail::kGeneralFloatRules, &v);
          bits = F(v);
        } else {
          double v = 0;
          f = ycore::ScanFloat(t.data(), length, ycore::float_detail::kGeneralFloatRules, &v);
          bits = D(v);
        }
        // The reference's code, message and hard flag become the expectation. On a refusal the
        // expected bits are 0, as in the table rows.
        ytest::ExpectParseOutcome(
            [&](bool tryMode) {
              return Parse(single, false, tryMode, t.data(), length, nullptr);
            },
            f.code, f.code == 0 ? bits : 0, f.message, f.hard);
      }
    }
  }
}

// A wrong argument or format string is the caller's mistake, not a property of the text, so try
// mode doesn't soften it. The row with a null text has length 1; null with length 0 is an empty
// text and was refused earlier for having no digits.
TEST(FloatParse, ArgumentAndFormatErrorsStayErrorsInTryMode) {
  for (bool single : {false, true}) {
    ytest::ExpectParseErrors(
        {
            {"1", -2, nullptr, -12, "valueLength is less than minus one", "valueLength"},
            {nullptr, 1, nullptr, -11, "Argument is NULL", "arValue"},
            {"1", -1, "X", -13, "Invalid floating-point number parse format string", "szFormat"},
            {"1", -1, "C", -13, "Invalid floating-point number parse format string", "szFormat"},
            {"1", -1, "G100", -13, "Invalid number format modifier character in format string",
             ""},
        },
        [&](bool wide, bool tryMode, const char *text, int32_t length, const char *format) {
          return Parse(single, wide, tryMode, text, length, format);
        });
  }
  // Null output pointers, checked one at a time: where pResult is null pValue is valid, and the
  // other way round, so the reported name shows which check fired.
  double v = 0;
  YBoolean result = 0;
  EXPECT_EQ(YDoubleParseStrOrCharsA("1", -1, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YDoubleTryParseStrOrCharsW(u"1", -1, nullptr, &v, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(YSingleTryParseStrOrCharsA("1", -1, nullptr, nullptr, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
}

// The value is kept as a double for both types, and the Write functions cast it for singles. The
// cast can change the text: 0.255 with "P0" gives 26% as a double and 25% as a single.
struct FormatCase {
  bool single;
  double value;
  const char *format;
  const char *text;
};

std::string WriteA(bool single, double value, const char *format) {
  // Larger than the longest text asked for here, 413 units for "P99". The string is built from the
  // returned length, so nothing depends on a closing NUL.
  char buf[600];
  const int32_t n = single ? YSingleToCharsA(static_cast<float>(value), format, buf, sizeof buf)
                           : YDoubleToCharsA(value, format, buf, sizeof buf);
  // A failure becomes text such as "error -10", so a comparison with the expected text fails and
  // shows the code.
  return n < 0 ? "error " + std::to_string(n) : std::string(buf, static_cast<size_t>(n));
}

std::string WriteW(bool single, double value, const char *format) {
  const ytest::WideText wFormat(format);
  char16_t buf[600];
  // The capacity is given in 16-bit units; sizeof buf would be twice the room there is.
  const int32_t n = single ? YSingleToCharsW(static_cast<float>(value), wFormat.get(), buf, 600)
                           : YDoubleToCharsW(value, wFormat.get(), buf, 600);
  return n < 0 ? "error " + std::to_string(n) : ytest::Narrow(buf, static_cast<size_t>(n));
}

TEST(FloatFormat, TextsInBothWidths) {
  // Negated in the table to get negative infinity.
  const double inf = HUGE_VAL;
  // The rows pin the layout rules. "F" rounds exact ties to even: 1234.5 gives 1234 and 1235.5
  // gives 1236. Near ties follow the stored value: 1.005 lies below its decimal form and gives
  // 1.00, 0.05 lies above and gives 0.1. Past 16 significant digits come zeros, so
  // 1234567890123456789 ends in 7000. A result that is all zeros loses its minus in "F", and "~"
  // drops trailing zeros and a zero exponent.
  const FormatCase cases[] = {
      {false, 0.0, "G", "0"},
      {false, -0.0, "G", "0"},
      {false, 1.5, "G", "1.5"},
      {false, -1.5, nullptr, "-1.5"},
      {false, 0.0001, "G", "0.0001"},
      {false, 0.00001, "G", "1E-5"},
      {false, 1e15, "G", "1E+15"},
      {false, 123456789012345.0, "G", "123456789012345"},
      {false, 1234567890123456.0, "G", "1.234567890123456E+15"},
      {false, 0.1, "G", "0.1"},
      {false, 1.0 / 3.0, "G", "0.3333333333333333"},
      {false, 1.7976931348623157e308, "G", "1.797693134862316E+308"},
      {false, 4.9406564584124654e-324, "G", "4.940656458412465E-324"},
      {false, 1234.5, "E", "1.234500000000000E+003"},
      {false, 1234.5, "e", "1.234500000000000e+003"},
      {false, 1234.5, "e2", "1.23e+003"},
      {false, 1234.5, "E0", "1E+003"},
      {false, 9.6, "E0", "1E+001"},
      {false, 1234.5, "E~", "1.2345E+3"},
      {false, 1.5, "E~", "1.5"},
      {false, 0.0, "E", "0.000000000000000E+000"},
      {false, 1e-100, "E3", "1.000E-100"},
      {false, 1234.5, "F", "1234.50"},
      {false, 1234.5, "F0", "1234"},
      {false, 1235.5, "F0", "1236"},
      {false, 0.6, "F0", "1"},
      {false, 0.4, "F0", "0"},
      {false, 0.5, "F0", "0"},
      {false, 2.5, "F0", "2"},
      {false, 0.55, "F0", "1"},
      {false, 1.005, "F2", "1.00"},
      {false, 0.05, "F1", "0.1"},
      {false, -0.001, "F2", "0.00"},
      {false, 1e20, "F", "100000000000000000000.00"},
      {false, 1234567890123456789.0, "F0", "1234567890123457000"},
      {false, 1234.5, "D", "1234.5"},
      {false, 1234.567, "D2", "1234.57"},
      {false, 1.5, "D2", "1.5"},
      {false, 1e-7, "D", "0.0000001"},
      {false, 0.5, "P", "50.00%"},
      {false, 0.255, "P0", "26%"},
      {false, 1.5, "G+", "+1.5"},
      {false, 1.5, "F=", "1.50"},
      {false, NAN, "G!", "NaN"},
      {false, -inf, "G!", "-Infinity"},
      {false, inf, "G+!", "+Infinity"},
      {false, inf, "P!", "Infinity"},
      {true, 123456.0, "G", "123456"},
      {true, 1234567.0, "G", "1.234567E+6"},
      {true, 0.1, "G", "0.1"},
      {true, 1234.5, "E", "1.234500E+003"},
      {true, 0.255, "P0", "25%"},  // 0.255f lies below 0.255
      {true, 3.4028234663852886e38, "G", "3.402823E+38"},
  };
  for (const FormatCase &c : cases) {
    const std::string expected = c.text;
    EXPECT_EQ(WriteA(c.single, c.value, c.format), expected) << c.format << " " << c.value;
    EXPECT_EQ(WriteW(c.single, c.value, c.format), expected) << c.format << " " << c.value;
  }
  // Refused calls set a last error, so none may be pending after these successful ones.
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

TEST(FloatFormat, LengthsAndErrors) {
  // A null buffer of length 0 asks for the size: 1 digit, the point, 15 places and "E+003" make
  // 22, with no room counted for a NUL.
  EXPECT_EQ(YDoubleToCharsA(1234.5, "E", nullptr, 0), 22);
  EXPECT_EQ(YDoubleToCharsW(NAN, u"G!", nullptr, 0), 3);
  char buf[32];
  std::memset(buf, 'z', sizeof buf);
  // One unit short is refused, and the buffer still holds its z, so no partial text is left
  // behind.
  EXPECT_EQ(YDoubleToCharsA(1234.5, "E", buf, 21), -10);
  EXPECT_LAST_ERROR(-10, "valueLength is insufficient", "valueLength");
  EXPECT_EQ(buf[0], 'z');
  EXPECT_EQ(YDoubleToCharsA(NAN, "G!", buf, 2), -10);
  EXPECT_LAST_ERROR(-10, "valueLength is insufficient", "valueLength");
  // There is room enough here; NaN itself is refused because the format lacks "!".
  EXPECT_EQ(YDoubleToCharsA(NAN, "G", buf, 32), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value");
  EXPECT_EQ(YSingleToCharsW(-HUGE_VALF, nullptr, nullptr, 0), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value");
  EXPECT_EQ(YDoubleToCharsA(1.0, "X", buf, 32), -13);
  EXPECT_LAST_ERROR(-13, "Invalid floating-point number format string", "szFormat");
  EXPECT_EQ(YSingleToCharsA(1.0f, "F1000", buf, 32), -13);
  EXPECT_LAST_ERROR(-13, "Invalid number format modifier character in format string", "");
}

// The general text and the exponent text of "E" equal the reference
// formatter's across the magnitudes where the general form turns from
// positional to exponent (rounding included) and from two to three exponent
// digits, in both signs.
template <class F>
std::string ReferenceText(F value, const char *format) {
  char buf[ycore::kFloatTextMax];
  int32_t start = 0;
  ycore::Refusal refusal{};
  // The text need not begin at the front of the buffer: FormatFloat reports where it starts, and
  // the string is taken from there.
  const int32_t n = ycore::FormatFloat(value, format, buf, &start, &refusal);
  return n < 0 ? "error" : std::string(buf + start, static_cast<size_t>(n));
}

// Compares the public 8-bit functions with ReferenceText on values around each bound, in both
// signs. The first difference ends the helper, since ASSERT_EQ returns from it.
template <class F>
void ExpectReferenceAround(std::initializer_list<F> bounds) {
  for (const F bound : bounds) {
    for (const F sign : {F(1), F(-1)}) {
      F v = sign * bound;
      for (int i = 0; i < 40; ++i) v = std::nextafter(v, F(0));
      for (int i = 0; i < 80; ++i, v = std::nextafter(v, sign * HUGE_VAL)) {
        // The cast gives the null entry the type of the others; with a bare nullptr the list would
        // have no common element type.
        for (const char *format : {(const char *)nullptr, "g", "E", "e3", "F2"}) {
          char buf[600];
          // The size of F picks the function, as the code serves float and double alike; both
          // branches compile for either type, hence the casts.
          const int32_t n = sizeof(F) == 4
                                ? YSingleToCharsA(static_cast<float>(v), format, buf, sizeof buf)
                                : YDoubleToCharsA(static_cast<double>(v), format, buf, sizeof buf);
          const std::string got = n < 0 ? "error" : std::string(buf, static_cast<size_t>(n));
          ASSERT_EQ(got, ReferenceText(v, format)) << (format ? format : "none") << " " << v;
        }
      }
    }
  }
}

TEST(FloatFormat, InPlaceTextsEqualTheReferenceAtTheirBounds) {
  // The bounds are where the layout changes: 1e-4 and 1e15 limit the positional form of a double,
  // and 1e99 to 1e100 is where an exponent grows from two to three digits. For singles the upper
  // limit is 1e6.
  ExpectReferenceAround<double>({1e-4, 1e-5, 1e-99, 1e-100, 1e14, 999999999999999.875, 1e15,
                                 1e16, 1e99, 1e100, 1e-300});
  ExpectReferenceAround<float>({1e-4f, 1e-5f, 1e5f, 999999.875f, 1e6f, 1e7f, 1e-38f});
  // Drops whatever error these calls may have left, so that it isn't taken for one of a later
  // test.
  ytest::TakeLastError();
}

// A ToChars function writes exactly the units it returns: callers keep data
// after the text (a typed append into spare capacity).
TEST(FloatFormat, WritesNothingPastTheReturnedLength) {
  // The rows mix trimmed, fixed, percent and special texts. Each must be shorter than 50 units to
  // leave something to check; the longest, -1e30 with "f15", has 48.
  const struct {
    bool single;
    double value;
    const char *format;
  } cases[] = {
      {false, 1.5, "E~"},    {true, -9.9999e-8, "e~~~"}, {false, 0.0, "E~"},
      {false, -1234.5, "E"}, {false, 1e-300, "e2%"},     {false, 1.0, "E+~"},
      {true, 3.0e38, "E3"},  {false, 1234.5, "G"},       {false, 0.5, "P"},
      {false, 1e20, "F"},    {true, 0.1, "D"},           {false, NAN, "G!"},
      {true, 12345.6, "F2"}, {true, -3.0e38, "F1"},      {false, -1e30, "f15"},
  };
  for (const auto &c : cases) {
    char a[50];
    char16_t w[50];
    // Fills both buffers with a mark that doesn't occur in a number, so a stray write shows up.
    std::memset(a, '#', sizeof a);
    std::fill(std::begin(w), std::end(w), u'#');
    const ytest::WideText wFormat(c.format);
    const int32_t na = c.single ? YSingleToCharsA(static_cast<float>(c.value), c.format, a, 50)
                                : YDoubleToCharsA(c.value, c.format, a, 50);
    const int32_t nw = c.single ? YSingleToCharsW(static_cast<float>(c.value), wFormat.get(), w, 50)
                                : YDoubleToCharsW(c.value, wFormat.get(), w, 50);
    ASSERT_GT(na, 0) << c.format;
    // With equal lengths a single loop can check the rest of both buffers.
    ASSERT_EQ(nw, na) << c.format;
    for (int32_t i = na; i < 50; ++i) {
      EXPECT_EQ(a[i], '#') << c.format << " " << c.value << " at " << i;
      EXPECT_EQ(w[i], u'#') << c.format << " " << c.value << " at " << i;
    }
  }
}

TEST(FloatFormat, WidestTextsFitTheirBuffers) {
  // The lengths are spelled out by part. For "P99": the sign, 311 digits since the percent form
  // multiplies by 100, the point, 99 places and the percent sign, 413 in total. For "D": the sign,
  // "0.", 323 zeros and 16 digits, 342 in total.
  const struct {
    double value;
    const char *format;
    size_t length;
  } cases[] = {
      {-1.7976931348623157e308, "P99", 1 + 311 + 1 + 99 + 1},
      {-4.9406564584124654e-324, "D", 1 + 2 + 323 + 16},
  };
  for (const auto &c : cases) EXPECT_EQ(WriteA(false, c.value, c.format).size(), c.length);
}

// A model of the fixed forms from the C runtime's exact digits: rounded
// once at the place when the kept digits are at most 16, else the 16
// correctly rounded digits followed by zeros.
std::string ModelFixed(double v, int places) {
  char exact[512];
  // snprintf works from the exact binary value and rounds once at the requested place. This text
  // is the answer as long as it keeps no more than 16 significant digits.
  std::snprintf(exact, sizeof exact, "%.*f", places, std::fabs(v));
  std::string text = exact;
  // Finds the first digit that isn't zero; npos means the whole text is zeros.
  size_t first = text.find_first_not_of("0.");
  const size_t point = text.find('.');
  // Counts the digits from there on, leaving out the point if it comes later. "1234.50" has 7
  // characters less 1 for the point, so 6; "0.05" has 1, its point lying before the first digit
  // that counts.
  const size_t significant =
      first == std::string::npos
          ? 0
          : text.size() - first - (point != std::string::npos && point > first ? 1 : 0);
  // Too many digits: round to 16 with "%.15e" instead and fill up with zeros. For
  // 1234567890123456789 without places the digits are 1234567890123457 and the exponent is 18, so
  // 19 - 16 = 3 zeros follow.
  if (significant > 16) {
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.15e", std::fabs(v));
    // Joins the digit before the point with the 15 after it, skipping the point itself.
    const std::string digits = std::string(1, sci[0]) + std::string(sci + 2, 15);
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    std::string fraction;
    if (exponent >= 0) {
      std::string all = digits + std::string(exponent + 1 > 16 ? exponent + 1 - 16 : 0, '0');
      text = all.substr(0, static_cast<size_t>(exponent + 1));
      // With fewer than 16 digits in the whole part, the rest of the 16 open the fraction.
      if (exponent + 1 < 16) fraction = digits.substr(static_cast<size_t>(exponent + 1));
    } else {
      text = "0";
      // A negative exponent puts zeros before the digits: with -3 there are two, as in 0.00123.
      fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (places > 0) {
      fraction.resize(static_cast<size_t>(places), '0');
      text += "." + fraction;
    }
    // The value isn't zero on this path, so the sign test below must not see npos.
    first = 0;
  }
  // A text of zeros takes no minus: -0.001 at two places is "0.00".
  const bool zero = first == std::string::npos;
  return (v < 0 && !zero ? "-" : "") + text;
}

std::string ModelExponent(double v, int places) {
  char sci[128];
  // At most 16 digits are asked for; further places are filled with zeros below, so 20 places mean
  // 15 real ones and 5 zeros.
  std::snprintf(sci, sizeof sci, "%.*e", places < 15 ? places : 15, std::fabs(v));
  std::string text(sci, std::strchr(sci, 'e'));
  if (places > 15) text.append(static_cast<size_t>(places - 15), '0');
  const int exponent = v == 0 ? 0 : std::atoi(std::strchr(sci, 'e') + 1);
  char tail[16];
  // Exponents have a sign and at least three digits, as in "E+003".
  std::snprintf(tail, sizeof tail, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return (v < 0 ? "-" : "") + text + tail;
}

TEST(FloatFormat, FixedAndExponentFormsMatchARoundingModel) {
  // The fixed seed makes the 20000 values the same on each run.
  std::mt19937_64 random(5);
  for (int i = 0; i < 20000; ++i) {
    // Magnitudes from 1e-25 to 1e25, so that places fall on both sides of
    // the 16 digits.
    const double mantissa = std::ldexp(static_cast<double>(random() >> 11), -53);
    // random() % 51 lies in 0 to 50, so the decade runs from -25 to 25.
    const int decade = static_cast<int>(random() % 51) - 25;
    const double v = (random() & 1 ? -1 : 1) * mantissa * std::pow(10.0, decade);
    // 0 to 24 places, so some formats ask for more digits than the 16 that carry value.
    const int places = static_cast<int>(random() % 25);
    char format[8];
    std::snprintf(format, sizeof format, "F%d", places);
    ASSERT_EQ(WriteA(false, v, format), ModelFixed(v, places)) << format << " " << v;
    std::snprintf(format, sizeof format, "E%d", places);
    ASSERT_EQ(WriteA(false, v, format), ModelExponent(v, places)) << format << " " << v;
  }
}

// The general, "E" and "F" texts from std::to_chars's correctly rounded
// digits (16 and 15 places for double, 7 and 6 for single), laid out as
// the formatter does: general positional for exponents -4 up to the places,
// trailing zeros dropped; "E" with three exponent digits; "F" rounded at
// the place while the text keeps to the significant digits, else those
// digits and zeros.
template <class F>
std::string StandardText(F value, char letter, int places) {
  // Significant digits the formatter keeps: 16 for double, 7 for single.
  constexpr int kDigits = sizeof(F) == 8 ? 16 : 7;
  const F absolute = std::fabs(value);
  // Leaves out negative zero, which is written without a sign.
  const bool negative = std::signbit(value) && value != 0;
  char text[400];
  // True when the digits before the point and the places together stay within kDigits. For a
  // double with two places the limit is 10^13: at most 13 + 2 = 15 digits, so rounding at the
  // place is enough.
  const bool small = static_cast<double>(absolute) < std::pow(10.0, kDigits - 1 - places);
  if (letter == 'F' && small) {
    std::string s(text, std::to_chars(text, text + sizeof text, absolute,
                                      std::chars_format::fixed, places).ptr);
    // The sign is decided after rounding, since a small negative value may have become all zeros.
    return (negative && s.find_first_not_of("0.") != std::string::npos ? "-" : "") + s;
  }
  // "E" counts the digit before the point plus its places; the other forms start from the full
  // kDigits and trim or pad later.
  const int digits = letter == 'E' ? places + 1 : kDigits;
  const char *end =
      std::to_chars(text, text + sizeof text, absolute, std::chars_format::scientific, digits - 1)
          .ptr;
  // to_chars writes no NUL, so the search is bounded by end, and the exponent is copied to a
  // string before atoi reads it.
  const char *e = std::find(static_cast<const char *>(text), end, 'e');
  std::string mantissa(static_cast<const char *>(text), e);
  const int exponent = absolute == 0 ? 0 : std::atoi(std::string(e + 1, end).c_str());
  char tail[16];
  std::string sign = negative ? "-" : "";
  if (letter == 'E') {
    std::snprintf(tail, sizeof tail, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return sign + mantissa + tail;
  }
  // The digits without their point, so that the forms below can place it anew.
  std::string all = mantissa.substr(0, 1) + (mantissa.size() > 1 ? mantissa.substr(2) : "");
  // Reached for large values. 1e20 with two places needs 20 + 1 + 2 = 23 digits: the 16 known ones
  // are padded with zeros and the point goes in after the first 21.
  if (letter == 'F') {
    all.resize(static_cast<size_t>(exponent + 1 + places), '0');
    const std::string whole = all.substr(0, static_cast<size_t>(exponent + 1));
    return sign + whole + (places > 0 ? "." + all.substr(whole.size()) : "");
  }
  // Zero has to leave here: removing trailing zeros below would leave no digit at all.
  if (absolute == 0) return "0";
  all.erase(all.find_last_not_of('0') + 1);
  // The general form is positional for exponents -4 to 14 in a double and -4 to 5 in a single. So
  // 1e15 is written "1E+15" and 0.00001 "1E-5", while 0.0001 stays as it is.
  if (exponent <= -5 || exponent >= kDigits - 1) {
    std::snprintf(tail, sizeof tail, "E%c%d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return sign + all.substr(0, 1) + (all.size() > 1 ? "." + all.substr(1) : "") + tail;
  }
  // An exponent of -4 gives three zeros after the point and then the digits: 0.0001.
  if (exponent < 0) return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + all;
  // A whole number whose trailing zeros were removed gets them back: 1200 has the digits "12" and
  // exponent 3, so two zeros are added.
  if (all.size() <= static_cast<size_t>(exponent + 1))
    return sign + all + std::string(static_cast<size_t>(exponent + 1) - all.size(), '0');
  return sign + all.substr(0, static_cast<size_t>(exponent + 1)) + "." +
         all.substr(static_cast<size_t>(exponent + 1));
}

// Values where rounding is hard: exact ties at some precision, the bounds
// of the general forms, carries into the next power of ten, the extremes.
template <class F>
void ExpectStandardTexts(std::initializer_list<F> values, int maxPlaces) {
  for (const F v : values) {
    // Besides the value and its negative, both neighbours are tried, which lie just off a tie or a
    // bound and must round by their own digits.
    for (const F value : {v, -v, std::nextafter(v, F(0)), std::nextafter(v, F(HUGE_VAL))}) {
      // The upper neighbour of the largest finite value is infinity, which has no digits to
      // compare.
      if (!std::isfinite(value)) continue;
      // Pairs of format and expected text; an empty format stands for a null pointer, put back
      // before the calls below.
      std::vector<std::pair<std::string, std::string>> expected;
      for (const char *general : {(const char *)nullptr, "G", "g"}) {
        std::string text = StandardText(value, 'G', 0);
        // A lower-case letter changes the exponent's letter and nothing else.
        if (general != nullptr && general[0] == 'g')
          std::replace(text.begin(), text.end(), 'E', 'e');
        expected.emplace_back(general == nullptr ? "" : general, text);
      }
      // Without a number, "E" has 15 places for double and 6 for single, and "F" has 2.
      expected.emplace_back("E", StandardText(value, 'E', sizeof(F) == 8 ? 15 : 6));
      expected.emplace_back("F", StandardText(value, 'F', 2));
      // The limits of 15 and 6 keep StandardText valid: at that many places its large "F" branch
      // starts at 10^0 = 1, so the exponent it cuts and pads by isn't negative.
      for (int places = 0; places <= maxPlaces; ++places) {
        const std::string p = std::to_string(places);
        expected.emplace_back("E" + p, StandardText(value, 'E', places));
        std::string lower = StandardText(value, 'E', places);
        std::replace(lower.begin(), lower.end(), 'E', 'e');
        expected.emplace_back("e" + p, lower);
        expected.emplace_back("F" + p, StandardText(value, 'F', places));
        expected.emplace_back("f" + p, StandardText(value, 'F', places));
      }
      for (const auto &[format, text] : expected) {
        if (text.empty()) continue;
        const char *f = format.empty() ? nullptr : format.c_str();
        // Passing a float as a double is exact, and WriteA casts it back to the same float.
        ASSERT_EQ(WriteA(sizeof(F) == 4, static_cast<double>(value), f), text)
            << format << " " << std::hexfloat << value;
        ASSERT_EQ(WriteW(sizeof(F) == 4, static_cast<double>(value), f), text)
            << format << " " << std::hexfloat << value;
      }
    }
  }
}

TEST(FloatFormat, HardCasesEqualTheStandardLibrarysDigits) {
  // Many of these have a 5 just past the last kept digit. 1.0000152587890625 is exactly 1 + 2^-16
  // and has 17 digits, so at 16 the tie goes to the even digit and ends in 062;
  // 1125899906842624.5, which is 2^50 + 0.5, is another tie at 16.
  ExpectStandardTexts<double>(
      {// exact ties at some precision
       0.125, 0.375, 2.5, 1.25, 99.5, 0.5, 1.0000152587890625, 1.0000000000000002,
       1125899906842624.5, 4503599627370497.0, 9007199254740993.0, 18014398509481985.0,
       36028797018963970.0, 5e-1, 5e-2, 5e-3, 5e-5, 5e-10, 5e-20, 5e21, 5e22, 0.30000000000000004,
       // the bounds of the general forms
       1e-4, 9.9999999999999995e-5, 9.99999999999999e-5, 1e-5, 1e15, 999999999999999.875,
       999999999999999.94, 1e14, 99999999999999.99, 1e16, 1e23, 1e100, 1e-100,
       9.9999999999999995e99,
       // carries into the next power of ten
       9.9999999999999995, 0.99999999999999995, 9.5, 0.95, 0.995, 999.9995, 9.999999999999999e22,
       // the extremes
       5e-324, 1e-320, 2.2250738585072009e-308, 2.2250738585072014e-308, 1.7976931348623157e308,
       1e308, 1e-300, 0.0, 1.0, 123456789012345678.0},
      15);
  ExpectStandardTexts<float>({0.125f, 2.5f, 0.5f, 1.00001526f, 16777217.0f, 1e-4f, 9.9999997e-5f,
                              1e6f, 999999.875f, 999999.94f, 9.9999995f, 0.99999997f, 9.5f,
                              0.995f, 1.4e-45f, 1.1754942e-38f, 1.17549435e-38f, 3.4028235e38f,
                              1e38f, 0.0f, 1.0f, 1234567.0f},
                             6);
}

// Random finite bit patterns, subnormals included.
template <class Bits>
Bits RandomFinite(std::mt19937_64 &random) {
  for (;;) {
    const Bits bits = static_cast<Bits>(random());
    const Bits exponentMask = sizeof(Bits) == 8 ? Bits(0x7FF0000000000000u) : Bits(0x7F800000u);
    // An exponent field of all ones means infinity or NaN, so such a pattern is drawn again.
    if ((bits & exponentMask) != exponentMask) return bits;
  }
}

TEST(FloatRoundTrip, RandomDoublesAgainstTheCRuntime) {
  std::mt19937_64 random(20240601);
  char text[64];
  char ours[64];
  for (int i = 0; i < 100000; ++i) {
    const uint64_t bits = RandomFinite<uint64_t>(random);
    const double value = BitCast<double>(bits);
    // 17 significant digits tell any two doubles apart, so parsing this text has to give back the
    // same bits.
    const int n = std::snprintf(text, sizeof text, "%.17g", value);
    double parsed = 0;
    ASSERT_EQ(YDoubleParseStrOrCharsA(text, n, nullptr, &parsed), 0) << text;
    ASSERT_EQ(BitCast<uint64_t>(parsed), bits) << text;

    // "E" writes 16 digits, which may not lead back to the same double, so the parser is held to
    // what strtod makes of this text instead. One byte is kept free for the NUL that strtod needs.
    const int32_t m = YDoubleToCharsA(value, "E", ours, sizeof ours - 1);
    ASSERT_GT(m, 0);
    ours[m] = 0;
    const double expected = std::strtod(ours, nullptr);
    const YResult r = YDoubleParseStrOrCharsA(ours, m, nullptr, &parsed);
    // Rounding to 16 digits can push a value near the top over the limit: the largest double is
    // written as 1.797693134862316E+308, which strtod reads as infinity and the parser refuses
    // with -8.
    if (std::isinf(expected)) {
      ASSERT_EQ(r, -8) << ours;
      ytest::ClearLastError();
    } else {
      ASSERT_EQ(r, 0) << ours;
      ASSERT_EQ(BitCast<uint64_t>(parsed), BitCast<uint64_t>(expected)) << ours;
    }
  }
}

TEST(FloatRoundTrip, RandomSinglesAgainstTheCRuntime) {
  std::mt19937_64 random(7);
  char text[64];
  char16_t wide[64];
  char ours[64];
  for (int i = 0; i < 100000; ++i) {
    const uint32_t bits = RandomFinite<uint32_t>(random);
    const float value = BitCast<float>(bits);
    // Nine significant digits are enough to tell any two singles apart.
    const int n = std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    float parsed = 0;
    if (i % 8 == 0) {  // the 16-bit core as well
      // The text is ASCII, so widening it unit by unit gives the same text in 16 bits.
      for (int k = 0; k < n; ++k) wide[k] = static_cast<char16_t>(text[k]);
      ASSERT_EQ(YSingleParseStrOrCharsW(wide, n, nullptr, &parsed), 0) << text;
    } else {
      ASSERT_EQ(YSingleParseStrOrCharsA(text, n, nullptr, &parsed), 0) << text;
    }
    ASSERT_EQ(BitCast<uint32_t>(parsed), bits) << text;

    const int32_t m = YSingleToCharsA(value, "E", ours, sizeof ours - 1);
    ASSERT_GT(m, 0);
    ours[m] = 0;
    // strtof rounds straight to single; reading a double first and then casting could round twice.
    const float expected = std::strtof(ours, nullptr);
    const YResult r = YSingleParseStrOrCharsA(ours, m, nullptr, &parsed);
    if (std::isinf(expected)) {
      ASSERT_EQ(r, -8) << ours;
      ytest::ClearLastError();
    } else {
      ASSERT_EQ(r, 0) << ours;
      ASSERT_EQ(BitCast<uint32_t>(parsed), BitCast<uint32_t>(expected)) << ours;
    }
  }
}

// Texts of 20 to 40 digits at, just below or just above the halfway point
// between two neighbouring doubles, where the leading digits cannot decide.
TEST(FloatRoundTrip, LongTextsNearHalfwayPointsAgainstStrtod) {
  std::mt19937_64 random(99);
  char text[96];
  char16_t wide[96];
  for (int i = 0; i < 10000; ++i) {
    uint64_t bits = RandomFinite<uint64_t>(random) & ~(uint64_t{1} << 63);
    // Steps back from the largest finite double, as bits + 1 would be infinity and there would be
    // no midpoint.
    if (bits == 0x7FEFFFFFFFFFFFFFu) --bits;
    const double low = BitCast<double>(bits);
    // For positive doubles the next bit pattern is the next larger value.
    const double high = BitCast<double>(bits + 1);
    // The sum of two neighbours can take 54 significant bits, one more than a double holds, so the
    // midpoint is exact only if long double is wider.
    const long double mid = (static_cast<long double>(low) + static_cast<long double>(high)) / 2;
    // 20 to 40 digits; the precision below is one less because "%Le" puts one digit before the
    // point.
    const int digits = 20 + static_cast<int>(random() % 21);
    int n = std::snprintf(text, sizeof text, "%.*Le", digits - 1, mid);
    // Nudge the last digit of the mantissa down or up, or leave it.
    char *last = std::strchr(text, 'e') - 1;
    const int nudge = static_cast<int>(random() % 3) - 1;
    // The digit is left alone when it is 0 or 9, so no borrow or carry into the digits before it
    // is needed.
    if (nudge < 0 && *last > '0') --*last;
    if (nudge > 0 && *last < '9') ++*last;
    const double expected = std::strtod(text, nullptr);
    double parsed = 0;
    // A quarter of the texts go through the 16-bit function with a count, the others through the
    // 8-bit one up to the NUL.
    if (i % 4 == 0) {
      for (int k = 0; k < n; ++k) wide[k] = static_cast<char16_t>(text[k]);
      ASSERT_EQ(YDoubleParseStrOrCharsW(wide, n, nullptr, &parsed), 0) << text;
    } else {
      ASSERT_EQ(YDoubleParseStrOrCharsA(text, -1, nullptr, &parsed), 0) << text;
    }
    ASSERT_EQ(BitCast<uint64_t>(parsed), BitCast<uint64_t>(expected)) << text;
  }
}

TEST(FloatValueOps, CompareAndHash) {
  // A comparison with NaN on either side reports 0, the same as for equal values, and the two
  // zeros are equal.
  const struct {
    double a, b;
    int32_t expected;
  } cases[] = {{1.0, 2.0, -1}, {2.0, 1.0, 1}, {NAN, 1.0, 0}, {1.0, NAN, 0}, {-0.0, 0.0, 0}};
  for (const auto &c : cases) {
    // Starts at a value the comparison doesn't give, so a call that left it unset would be
    // noticed.
    int32_t result = 99;
    ASSERT_EQ(ycore::YDoubleCompareValues(&c.a, 8, &c.b, 8, &result), 0);
    EXPECT_EQ(result, c.expected) << c.a << " " << c.b;
    const float a = static_cast<float>(c.a), b = static_cast<float>(c.b);
    ASSERT_EQ(ycore::YSingleCompareValues(&a, 4, &b, 4, &result), 0);
    EXPECT_EQ(result, c.expected) << c.a << " " << c.b;
  }
  const double one = 1.0;
  int32_t result = 0;
  // The sizes must match the type. The first call has a wrong first size, the second a wrong
  // second one, and the error names the parameter.
  EXPECT_EQ(ycore::YDoubleCompareValues(&one, 4, &one, 8, &result), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value1Size");
  EXPECT_EQ(ycore::YSingleCompareValues(&one, 4, &one, 8, &result), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value2Size");

  uint32_t hash = 0, negativeHash = 0;
  const double zero = 0.0, negativeZero = -0.0;
  // The halves are 1 and 2 and the hash is 3, so both halves have a part in it.
  const double pattern = BitCast<double>(uint64_t{0x0000000100000002});
  ASSERT_EQ(ycore::YDoubleGetValueHashCode(&zero, 8, &hash), 0);
  ASSERT_EQ(ycore::YDoubleGetValueHashCode(&negativeZero, 8, &negativeHash), 0);
  // The hash works on the bit pattern, so the two zeros hash apart.
  EXPECT_NE(hash, negativeHash);
  ASSERT_EQ(ycore::YDoubleGetValueHashCode(&pattern, 8, &hash), 0);
  EXPECT_EQ(hash, 3u);
  EXPECT_EQ(ycore::YDoubleGetValueHashCode(&zero, 4, &hash), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valueSize");
  const float single = -0.0f;
  // Singles are hashed by the YInt32 function: negative zero gives its own bits, 0x80000000.
  ASSERT_EQ(ycore::YInt32GetValueHashCode(&single, 4, &hash), 0);
  EXPECT_EQ(hash, 0x80000000u);
}

TEST(FloatSpecialValues, GettersAndTestsByBitPattern) {
  EXPECT_EQ(BitCast<uint64_t>(YDoubleGetNaN()), 0x7FF8000000000000u);
  EXPECT_EQ(BitCast<uint64_t>(YDoubleGetPositiveInfinity()), 0x7FF0000000000000u);
  EXPECT_EQ(BitCast<uint64_t>(YDoubleGetNegativeInfinity()), 0xFFF0000000000000u);
  EXPECT_EQ(BitCast<uint32_t>(YSingleGetNaN()), 0x7FC00000u);
  EXPECT_EQ(BitCast<uint32_t>(YSingleGetPositiveInfinity()), 0x7F800000u);
  EXPECT_EQ(BitCast<uint32_t>(YSingleGetNegativeInfinity()), 0xFF800000u);

  // A NaN unlike the one the getter returns: the sign is set and a single low fraction bit makes
  // it NaN rather than negative infinity. IsNaN must look at the whole fraction and ignore the
  // sign.
  const double negativeNaN = BitCast<double>(uint64_t{0xFFF0000000000001});
  const struct {
    double value;
    YBoolean nan, inf, positive, negative;
  } cases[] = {
      {negativeNaN, 1, 0, 0, 0},       {YDoubleGetNaN(), 1, 0, 0, 0},
      {HUGE_VAL, 0, 1, 1, 0},          {-HUGE_VAL, 0, 1, 0, 1},
      {1.7976931348623157e308, 0, 0, 0, 0}, {0.0, 0, 0, 0, 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(YDoubleIsNaN(c.value), c.nan) << c.value;
    EXPECT_EQ(YDoubleIsInfinity(c.value), c.inf) << c.value;
    EXPECT_EQ(YDoubleIsPositiveInfinity(c.value), c.positive) << c.value;
    EXPECT_EQ(YDoubleIsNegativeInfinity(c.value), c.negative) << c.value;
    const float f = static_cast<float>(c.value);
    // The largest double becomes infinity as a single, so its expected flags no longer fit and the
    // row is skipped for singles. NaN rows go on, as they stay NaN.
    if (!std::isnan(c.value) && std::isinf(f) != std::isinf(c.value)) continue;
    EXPECT_EQ(YSingleIsNaN(f), c.nan) << c.value;
    EXPECT_EQ(YSingleIsInfinity(f), c.inf) << c.value;
    EXPECT_EQ(YSingleIsPositiveInfinity(f), c.positive) << c.value;
    EXPECT_EQ(YSingleIsNegativeInfinity(f), c.negative) << c.value;
  }
}

}  // namespace
