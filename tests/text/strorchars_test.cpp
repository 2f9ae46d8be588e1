#include "text/strorchars.h"

#include "ytest.h"

namespace {

TEST(StrOrCharsEquals, CountedAndTerminatedTexts) {
  const struct {
    const char *a;
    int32_t aLength;
    const char *b;
    int32_t bLength;
    YBoolean ignoreCase;
    YBoolean equal;
  } cases[] = {
      {"abc", -1, "abc", 3, 0, 1},
      {"abc", -1, "abc\0", 4, 0, 0},
      {"abc", 3, "abc\0", 4, 0, 0},
      {"a\0c", 3, "a\0c", 3, 0, 1},
      {"ABC", -1, "abc", -1, 1, 1},
      {"ABC", -1, "abc", -1, 0, 0},
      {"abc", 2, "ab", -1, 0, 1},
      {"ab", -1, "abc", -1, 0, 0},
      {nullptr, -1, "", -1, 0, 1},
      {nullptr, 0, nullptr, -1, 0, 1},
      {nullptr, 0, "x", 1, 0, 0},
  };
  for (const auto &c : cases) {
    YBoolean result = 7;
    ASSERT_EQ(ycore::YStrOrCharsEqualsA(c.a, c.aLength, c.b, c.bLength, c.ignoreCase, &result), 0);
    EXPECT_EQ(result, c.equal) << (c.a ? c.a : "(null)") << " " << (c.b ? c.b : "(null)");
  }
  YBoolean result = 0;
  ASSERT_EQ(ycore::YStrOrCharsEqualsW(u"aBc", -1, u"AbC", 3, 1, &result), 0);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(ycore::YStrOrCharsEqualsW(u"\u00e9", 1, u"\u00e9", -1, 0, &result), 0);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(ycore::YStrOrCharsEqualsW(u"xy", 2, u"XZ", 2, 1, &result), 0);
  EXPECT_EQ(result, 0);
}

TEST(StrOrCharsEquals, ChecksInOrder) {
  YBoolean result = 0;
  EXPECT_EQ(ycore::YStrOrCharsEqualsA(nullptr, 1, nullptr, 1, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(ycore::YStrOrCharsEqualsA("a", -2, nullptr, 1, 0, &result), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  EXPECT_EQ(ycore::YStrOrCharsEqualsA(nullptr, 1, "a", -5, 0, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue1");
  EXPECT_EQ(ycore::YStrOrCharsEqualsW(u"a", 1, u"a", -5, 0, &result), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  EXPECT_EQ(ycore::YStrOrCharsEqualsW(u"a", 1, nullptr, 2, 0, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue2");
}

}  // namespace
