// The raw environment queries and the call stack as text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/call_stack.h"
#include "diagnostics/environment_raw.h"
#include "platform/debug_sink.h"
#include "ycore/environment.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

struct RawLog {
  std::string text;
  yplat::DebuggerFake fake{true, [](void *, const char *, size_t) {},
                           [](void *c, const char16_t *t, size_t n) {
                             // Each unit is narrowed to one char, which is exact for the ASCII
                             // messages expected here.
                             for (size_t i = 0; i < n; ++i)
                               static_cast<RawLog *>(c)->text.push_back(static_cast<char>(t[i]));
                           },
                           this};
  RawLog() { yplat::SetDebuggerFake(&fake); }
  ~RawLog() { yplat::SetDebuggerFake(nullptr); }
};

TEST(EnvironmentRaw, VariablesThroughTheOneBuffer) {
  RawLog log;
  // A nonzero start shows that a variable that is not set writes 0 and does not just leave the
  // length alone.
  uint32_t length = 7;
  unsetenv("YCORE_TEST_UNSET");
  EXPECT_EQ(YEnvironmentGetEnvironmentVariableRaw("YCORE_TEST_UNSET", &length), nullptr);
  EXPECT_EQ(length, 0u);
  // An unset variable gives null without a log line, unlike the value that is too long below.
  EXPECT_EQ(log.text, "");

  setenv("YCORE_TEST_A", "alpha", 1);
  setenv("YCORE_TEST_B", "beta", 1);
  const char *a = YEnvironmentGetEnvironmentVariableRaw("YCORE_TEST_A", &length);
  EXPECT_EQ(length, 5u);
  const char *b = YEnvironmentGetEnvironmentVariableRaw("YCORE_TEST_B", nullptr);
  // The pointer is valid only until the next query, so a caller that needs two values must copy
  // the first.
  EXPECT_EQ(a, b);  // one buffer: the first answer is gone
  EXPECT_STREQ(a, "beta");

  setenv("YCORE_TEST_LONG", std::string(260, 'x').c_str(), 1);
  EXPECT_EQ(YEnvironmentGetEnvironmentVariableRaw("YCORE_TEST_LONG", &length), nullptr);
  EXPECT_EQ(log.text,
            "ERROR: YEnvironmentGetEnvironmentVariableRaw: GetEnvironmentVariable failed, "
            "insufficient buffer\r\n");
  // 259 characters are the longest accepted value; with the NUL they take 260 bytes.
  setenv("YCORE_TEST_LONG", std::string(259, 'x').c_str(), 1);
  EXPECT_NE(YEnvironmentGetEnvironmentVariableRaw("YCORE_TEST_LONG", &length), nullptr);
  EXPECT_EQ(length, 259u);
}

TEST(EnvironmentRaw, FileNamePart) {
  // The part starts after the last '\\', '/' or ':'. In "C:\\dir\\a.dll" the last separator is at
  // 6, so the part starts at 7. Without a separator the answer is null, and after a trailing one
  // it is an empty part at the end. Length 4 limits "/d/x/a.so" to "/d/x", whose part is "x" at 3;
  // -1 reads up to the NUL.
  struct Case {
    const char *path;
    int32_t length;
    int offset;  // -1: null
    uint32_t partLength;
  } const cases[] = {
      {"C:\\dir\\a.dll", -1, 7, 5}, {"C:a.dll", -1, 2, 5}, {"a.dll", -1, -1, 0},
      {"\\a.dll", -1, 1, 5},        {"/d/x/", -1, 5, 0},    {"/d/x/a.so", 4, 3, 1},
      {nullptr, -1, -1, 0},
  };
  for (const Case &c : cases) {
    uint32_t length = 99;
    const char *part = ycore::YEnvironmentGetFileNameRaw(c.path, c.length, &length);
    EXPECT_EQ(part, c.offset < 0 ? nullptr : c.path + c.offset) << (c.path ? c.path : "null");
    EXPECT_EQ(length, c.partLength);
  }
}

TEST(EnvironmentRaw, ModulesOfAddresses) {
  uint32_t length = 0;
  // A null address asks for the running executable.
  const char *exe = ycore::YEnvironmentGetModuleFileNameRaw(nullptr, &length, 1);
  ASSERT_NE(exe, nullptr);
  EXPECT_EQ(std::string(exe).substr(std::string(exe).rfind('/') + 1), "test_diagnostics");
  EXPECT_NE(ycore::YCallStackGetModuleFromAddressRaw(reinterpret_cast<void *>(&YEnvironmentGetCallStack)),
            0u);
  // There is no such directory to report here, so the result is null with length 0.
  EXPECT_EQ(ycore::YEnvironmentGetSystemDirectoryRaw(&length), nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_NE(ycore::YEnvironmentGetCurrentDirectoryRaw(&length), nullptr);
}

std::u16string Text(HYString h) {
  const YWChar *text = nullptr;
  int32_t length = 0;
  YStringGetBufferW(h, &length, &text);
  // The length is passed on, so the copy does not depend on a terminator.
  return std::u16string(text, length);
}

}  // namespace

// noinline gives the function a frame of its own, and extern "C" with external linkage gives that
// frame the plain name the test looks for.
extern "C" [[gnu::noinline]] HYString StackHere(int32_t skip) {
  HYString h = nullptr;
  YEnvironmentGetCallStack(skip, &h);
  // The compiler may not move memory accesses across this statement, so h is read after the call
  // has filled it.
  asm volatile("" ::: "memory");
  return h;
}

namespace {

TEST(EnvironmentCallStack, EmptyWhileCaptureIsOff) {
  HYString h = StackHere(0);
  // The result is an empty string and not an error, and the handle is set.
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(YStringIsEmpty(h));
  YStringFree(h);
  EXPECT_EQ(YEnvironmentGetCallStack(0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
}

TEST(EnvironmentCallStack, FirstFrameIsTheCaller) {
  EXPECT_EQ(ytest::RunInChild([] {
              // Runs in a child because the variable and the call stack setup are process-wide.
              // The setup is undone first and repeated after the variable is set, so that it takes
              // the new value into account.
              ycore::YCallStackUninit();
              setenv("Y_CALL_STACK_USE_SYMBOLS", "1", 1);
              ycore::YCallStackInit();
              HYString zero = StackHere(0);
              // A negative skip counts as 0, so the first frame is again StackHere.
              HYString negative = StackHere(-5);
              const std::u16string text = Text(zero);
              CHILD_CHECK(text.rfind(u"   at test_diagnostics!StackHere", 0) == 0);
              // The same frames from the same call site but for the line of the call.
              CHILD_CHECK(Text(negative).rfind(u"   at test_diagnostics!StackHere", 0) == 0);
              YStringFree(zero);
              YStringFree(negative);
              _exit(0);
            }),
            0);
}

}  // namespace
