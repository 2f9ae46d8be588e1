/*
 * Checks how a number format string is turned into a format word and a precision. The string is a
 * letter, an optional precision of up to two digits and then modifiers; the word holds a code for
 * the letter with the modifiers as bits on top. Valid strings go through the 8-bit and the 16-bit
 * parser, which must agree, in a format mode and a parse mode that differ in defaults and in
 * whether a precision pointer is required. Failures are checked for their code, message and what
 * they leave in the outputs.
 */
#include "values/number_format.h"

#include <string>

#include "ytest.h"

namespace {

// Copies unit by unit, which is right for ASCII only. The text must not be null.
std::u16string Widen(const char *s) {
  return std::u16string(s, s + std::char_traits<char>::length(s));
}

struct FormatCase {
  const char *format;
  bool isParse;
  uint32_t word;
  int32_t precision;  // format mode only
};

TEST(NumberFormat, LettersPrecisionAndModifiers) {
  // A lower-case letter adds 0x20, so "x8" is 2 | 0x20. "F" starts with bit 8 set in format mode
  // (9) but not in parse mode (1). "=" sets that bit and "~" clears it, from left to right, so the
  // last one wins: "D=~=" gives 9 and "D~=~" gives 1. Repeating a modifier, as in "D++", changes
  // nothing.
  const FormatCase cases[] = {
      {"", false, 0, -1},
      {"G", false, 0, -1},
      {"x8", false, 2 | 0x20, 8},
      {"X8", false, 2, 8},
      {"F", false, 9, -1},
      {"F", true, 1, 0},
      {"E", false, 13, -1},
      {"E", true, 5, 0},
      {"P", false, 73, -1},
      {"P", true, 65, 0},
      {"F~", false, 1, -1},
      {"D=", false, 9, -1},
      {"D=~=", false, 9, -1},
      {"D~=~", false, 1, -1},
      {"G07", false, 0, 7},
      {"G99", false, 0, 99},
      {"D+<>", false, 1 | 0x10 | 0x100 | 0x200, -1},
      {"C^", false, 6 | 0x400, -1},
      {"d!%", false, 1 | 0x20 | 0x80 | 0x40, -1},
      {"D++", false, 1 | 0x10, -1},
      {"d", true, 1 | 0x20, 0},
      {"h", false, 2 | 0x20, -1},
      {"o", false, 3 | 0x20, -1},
      {"b", false, 4 | 0x20, -1},
      {"c2", false, 6 | 0x20, 2},
  };
  for (const FormatCase &c : cases) {
    // Starts at a pattern that no row expects, so that a stored 0 can be told from an untouched
    // word.
    uint32_t word = 0xDEAD;
    int32_t precision = 0;
    ASSERT_EQ(ycore::YNumberFormatParseA(c.format, c.isParse, &precision, &word), 0) << c.format;
    EXPECT_EQ(word, c.word) << c.format;
    // No parse-mode row gives a precision, so the 0 set before the call must still be there.
    EXPECT_EQ(precision, c.isParse ? 0 : c.precision) << c.format;
    const std::u16string w = Widen(c.format);
    word = 0xDEAD;
    precision = 0;
    ASSERT_EQ(ycore::YNumberFormatParseW(w.c_str(), c.isParse, &precision, &word), 0) << c.format;
    EXPECT_EQ(word, c.word) << c.format;
    EXPECT_EQ(precision, c.isParse ? 0 : c.precision) << c.format;
  }
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

TEST(NumberFormat, NullFormatIsGeneralAndParseModeLeavesPrecision) {
  uint32_t word = 7;
  int32_t precision = 5;
  EXPECT_EQ(ycore::YNumberFormatParseA(nullptr, 0, &precision, &word), 0);
  EXPECT_EQ(word, 0u);
  EXPECT_EQ(precision, -1);
  precision = 5;
  EXPECT_EQ(ycore::YNumberFormatParseW(u"X12", 1, &precision, &word), 0);
  EXPECT_EQ(precision, 12);  // given, so stored
  // Format mode refuses the same null pointer, because there it stores -1 when no precision is
  // given.
  EXPECT_EQ(ycore::YNumberFormatParseA("D", 1, nullptr, &word), 0);  // parse mode needs none
}

TEST(NumberFormat, Failures) {
  // The first character must be a known letter, and a space before it is not skipped. In "G100"
  // the precision takes two digits, so the third is read as a modifier and refused.
  const struct {
    const char *format;
    const char *message;
  } cases[] = {
      {"Q", "Invalid number format character in format string"},
      {"A", "Invalid number format character in format string"},
      {"5", "Invalid number format character in format string"},
      {" D", "Invalid number format character in format string"},
      {"D ", "Invalid number format modifier character in format string"},
      {"D-", "Invalid number format modifier character in format string"},
      {"G100", "Invalid number format modifier character in format string"},
      {"Dx", "Invalid number format modifier character in format string"},
  };
  for (const auto &c : cases) {
    uint32_t word = 0;
    int32_t precision = 0;
    EXPECT_EQ(ycore::YNumberFormatParseA(c.format, 0, &precision, &word), -13) << c.format;
    EXPECT_LAST_ERROR(-13, c.message, "");
    const std::u16string w = Widen(c.format);
    EXPECT_EQ(ycore::YNumberFormatParseW(w.c_str(), 0, &precision, &word), -13) << c.format;
    EXPECT_LAST_ERROR(-13, c.message, "");
  }
  uint32_t word = 0;
  EXPECT_EQ(ycore::YNumberFormatParseA("D", 0, nullptr, &word), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pPrecision");
  int32_t precision = 0;
  EXPECT_EQ(ycore::YNumberFormatParseA("D", 1, &precision, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pFormat");
  // A failing modifier leaves the word built so far.
  EXPECT_EQ(ycore::YNumberFormatParseA("D+?", 0, &precision, &word), -13);
  // "D" gives 1 and "+" adds 0x10 before "?" fails.
  EXPECT_EQ(word, 0x11u);
  ytest::ClearLastError();
}

}  // namespace
