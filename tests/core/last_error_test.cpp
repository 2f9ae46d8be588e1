#include <cstring>

#include "ycore/error.h"
#include "ytest.h"

namespace {

TEST(LastError, CFormsRecordCodeMessageAndParameter) {
  struct Case {
    YResult code;
    const char *param;
    const char *message;
  } cases[] = {
      {-10, "x", "Argument is invalid"},
      {-11, "hList", "Argument is NULL"},
      {-12, "index", "Argument is out of range"},
      {-16, "kind", "Invalid enum value"},
      {-13, "text", "Argument format is invalid"},  // default message
  };
  for (const Case &c : cases) {
    EXPECT_EQ(YErrorSetLastCPA(c.code, c.param), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  EXPECT_EQ(YErrorSetLastC(-4), -4);
  EXPECT_LAST_ERROR(-4, "Out of memory", "");
  EXPECT_EQ(YErrorSetLastCMA(-7, "YList is busy"), -7);
  EXPECT_LAST_ERROR(-7, "YList is busy");
}

TEST(LastError, NonNegativeCodeLeavesNoError) {
  YErrorSetLastC(-1);
  EXPECT_EQ(YErrorSetLastC(5), -1);
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

TEST(LastError, KeepPreviousChainsInnerError) {
  YErrorSetLastC(-4);
  YErrorSetLastA(-2, "outer", nullptr, 0, nullptr, Y_ERROR_KEEP_PREVIOUS);
  auto chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].code, -2);
  EXPECT_EQ(chain[0].message, "outer");
  EXPECT_EQ(chain[1].code, -4);
  YErrorSetLastC(-4);
  YErrorSetLastC(-3);
  EXPECT_EQ(ytest::TakeLastError().size(), 1u);
}

TEST(LastError, Win32CodeGivesFinerErrorOverOrigin) {
  EXPECT_EQ(YErrorSetWin32W(8, nullptr, u"size", u"   at VirtualAlloc\r\n", 0), -4);
  auto chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].code, -4);
  EXPECT_EQ(chain[0].param, "");  // row 8 does not pass the parameter
  EXPECT_EQ(chain[1].code, -91);
  EXPECT_EQ(chain[1].externalError, 8);
  EXPECT_EQ(chain[1].externalCallStack, "   at VirtualAlloc\r\n");
  EXPECT_EQ(chain[0].message, chain[1].message);
  EXPECT_FALSE(chain[0].message.empty());

  EXPECT_EQ(YErrorSetWin32W(2, nullptr, u"path", nullptr, 0), -21);
  EXPECT_LAST_ERROR(-21, nullptr, "path");
  struct {
    uint32_t win32;
    YResult expected;
  } cases[] = {{0, -91}, {12345, -91}, {10054, -31}, {10103, -34}, {1460, -30}, {5, -24}};
  for (auto c : cases) {
    EXPECT_EQ(YErrorSetWin32W(c.win32, nullptr, nullptr, nullptr, 0), c.expected) << c.win32;
    auto errors = ytest::TakeLastError();
    EXPECT_EQ(errors.back().code, -91);
    EXPECT_EQ(errors.size(), c.expected == -91 ? 1u : 2u);
  }
}

}  // namespace
