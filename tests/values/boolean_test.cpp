#include "ycore/boolean.h"

#include <string>

#include "text_cases.h"
#include "ytest.h"

namespace {

struct Parsed {
  YResult code;
  YBoolean value;
  YBoolean result;
};

Parsed Parse(bool wide, bool tryMode, const char *text, int32_t length, const char *format) {
  const ytest::WideText wText(text, length);
  const ytest::WideText wFormat(format);
  Parsed out{0, 42, 7};
  if (wide) {
    out.code = tryMode ? YBooleanTryParseStrOrCharsW(wText.get(), length, wFormat.get(),
                                                     &out.value, &out.result)
                       : YBooleanParseStrOrCharsW(wText.get(), length, wFormat.get(), &out.value);
  } else {
    out.code = tryMode ? YBooleanTryParseStrOrCharsA(text, length, format, &out.value, &out.result)
                       : YBooleanParseStrOrCharsA(text, length, format, &out.value);
  }
  return out;
}

TEST(BooleanParse, WordsOfTheFormatOrTheDefaults) {
  const struct {
    const char *text;
    int32_t length;
    const char *format;
    int value;  // -1: not recognized
  } cases[] = {
      {"True", -1, nullptr, 1},
      {"true", -1, "", 1},
      {" TRUE ", -1, nullptr, 1},
      {"1", -1, nullptr, 1},
      {"\t1\r\n", -1, nullptr, 1},
      {"False", -1, nullptr, 0},
      {"false", -1, nullptr, 0},
      {"0", -1, nullptr, 0},
      {"Truex", 4, nullptr, 1},
      {"yes", -1, nullptr, -1},
      {"2", -1, nullptr, -1},
      {"", -1, nullptr, -1},
      {"   ", -1, nullptr, -1},
      {nullptr, -1, nullptr, -1},
      {"Tr\0ue", 5, nullptr, -1},
      {"yes", -1, "Yes/No", 1},
      {" NO ", -1, "Yes/No", 0},
      {"True", -1, "Yes/No", -1},
      {"Off/Maybe", -1, "On/Off/Maybe", 0},
      {"Off", -1, "On/Off/Maybe", -1},
      {"", -1, "/", 1},
      {"  ", -1, "/", 1},
      {"Yes", -1, "Yes", 1},
      {"", -1, "Yes", 0},  // the false word is empty
  };
  for (const auto &c : cases) {
    for (bool wide : {false, true}) {
      SCOPED_TRACE(testing::Message() << (c.text ? c.text : "(null)") << " / "
                                      << (c.format ? c.format : "(null)") << (wide ? " W" : " A"));
      const Parsed plain = Parse(wide, false, c.text, c.length, c.format);
      const Parsed tried = Parse(wide, true, c.text, c.length, c.format);
      EXPECT_EQ(tried.code, 0);
      if (c.value < 0) {
        EXPECT_EQ(plain.code, -13);
        EXPECT_LAST_ERROR(-13, "Boolean value not recognized in the string", "");
        EXPECT_EQ(tried.result, 0);
        EXPECT_EQ(tried.value, 42);  // unchanged after a refusal
      } else {
        EXPECT_EQ(plain.code, 0);
        EXPECT_EQ(plain.value, c.value);
        EXPECT_EQ(tried.result, 1);
        EXPECT_EQ(tried.value, c.value);
      }
      EXPECT_TRUE(ytest::TakeLastError().empty());
    }
  }
}

TEST(BooleanParse, ArgumentErrorsStayErrorsInTryMode) {
  YBoolean value = 0;
  YBoolean result = 0;
  EXPECT_EQ(YBooleanTryParseStrOrCharsA("True", -2, nullptr, &value, &result), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  EXPECT_EQ(YBooleanTryParseStrOrCharsW(nullptr, 2, u"a/b", &value, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue");
  EXPECT_EQ(YBooleanTryParseStrOrCharsA("True", -1, nullptr, nullptr, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YBooleanTryParseStrOrCharsA("True", -1, nullptr, &value, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(YBooleanParseStrOrCharsA("True", -1, nullptr, &value), 0);  // pResult not needed
}

TEST(BooleanFormat, WordsAndLengths) {
  const struct {
    YBoolean value;
    const char *format;
    const char *text;
  } cases[] = {
      {1, nullptr, "True"}, {-5, "", "True"},       {0, nullptr, "False"},
      {0, "Yes/No", "No"},  {7, "Yes/No", "Yes"},  {0, "Yes", ""},
      {1, "/", ""},         {0, "On/Off/Maybe", "Off/Maybe"},
  };
  for (const auto &c : cases) {
    char a[32];
    char16_t w[32];
    const ytest::WideText wFormat(c.format);
    const int32_t n = static_cast<int32_t>(std::strlen(c.text));
    EXPECT_EQ(YBooleanToCharsA(c.value, c.format, nullptr, 0), n);
    EXPECT_EQ(YBooleanToCharsW(c.value, wFormat.get(), nullptr, 0), n);
    ASSERT_EQ(YBooleanToCharsA(c.value, c.format, a, 32), n);
    ASSERT_EQ(YBooleanToCharsW(c.value, wFormat.get(), w, 32), n);
    EXPECT_EQ(std::string(a, n), c.text);
    EXPECT_EQ(ytest::Narrow(w, n), c.text);
  }
  char a[8];
  EXPECT_EQ(YBooleanToCharsA(0, nullptr, nullptr, 0), 5);
  EXPECT_EQ(YBooleanToCharsA(0, nullptr, a, 4), -10);
  EXPECT_LAST_ERROR(-10, "valueLength is insufficient", "valueLength");
  EXPECT_EQ(YBooleanToCharsA(1, nullptr, a, -1), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than zero", "valueLength");
  EXPECT_EQ(YBooleanToCharsW(1, u"Yes/No", nullptr, 0), 3);
  char16_t w[2];
  EXPECT_EQ(YBooleanToCharsW(1, u"Yes/No", w, 2), -10);
  EXPECT_LAST_ERROR(-10, "valueLength is insufficient", "valueLength");
}

}  // namespace
