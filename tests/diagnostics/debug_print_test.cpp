/*
 * Checks where the formatted-text-free debug prints send their text: to an attached debugger, or
 * else to standard error. The debugger tests register a fake for one scope and compare the
 * messages it collected. The standard-error test forks a child with rearranged descriptors and
 * reads back the file that stood in for its standard error.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/debug_sink.h"
#include "ycore/debug.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

// An attached fake debugger that keeps each message and whether it was
// handed over NUL-terminated.
class Debugger {
 public:
  Debugger() { yplat::SetDebuggerFake(&fake_); }
  ~Debugger() { yplat::SetDebuggerFake(nullptr); }
  Debugger(const Debugger &) = delete;
  Debugger &operator=(const Debugger &) = delete;

  struct Message {
    // Kept for comparing addresses; the characters are read from copy.
    const char16_t *text;
    std::u16string copy;
    bool terminated;
  };
  std::vector<Message> messages;

 private:
  // The 8-bit print must also arrive as UTF-16, so a call here is a failure.
  static void OnA(void *, const char *, size_t) { ADD_FAILURE() << "8-bit output"; }
  static void OnW(void *self, const char16_t *text, size_t n) {
    // text[n] lies one past the reported length and is read during the call, while the buffer is
    // still valid.
    static_cast<Debugger *>(self)->messages.push_back({text, {text, n}, text[n] == u'\0'});
  }
  yplat::DebuggerFake fake_{true, &OnA, &OnW, this};
};

std::u16string Pattern(size_t length) {
  std::u16string s(length, u'a');
  // The pattern repeats after 26 units and 16383 % 26 is 3, so a second message starts with 'd'. A
  // lost or repeated piece therefore changes the joined text.
  for (size_t i = 0; i < length; ++i) s[i] = static_cast<char16_t>(u'a' + i % 26);
  return s;
}

TEST(DebugPrint, LongTextsReachTheDebuggerInMessagesOfAtMost16383Units) {
  const struct {
    size_t length;
    std::vector<size_t> messages;
  } cases[] = {
      {1, {1}},
      {16383, {16383}},
      {16384, {16383, 1}},
      {40000, {16383, 16383, 7234}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.length);
    const std::u16string text = Pattern(c.length);
    HYString h = nullptr;
    ASSERT_EQ(YStringCreateFromStrOrCharsW(text.data(), static_cast<int32_t>(text.size()), &h),
              0);
    const YWChar *own = nullptr;
    YStringGetBufferW(h, nullptr, &own);
    Debugger debugger;
    ASSERT_EQ(YDebugPrintN(h), 0);
    ASSERT_EQ(debugger.messages.size(), c.messages.size());
    std::u16string joined;
    for (size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(debugger.messages[i].copy.size(), c.messages[i]);
      EXPECT_TRUE(debugger.messages[i].terminated);
      joined += debugger.messages[i].copy;
    }
    EXPECT_EQ(joined, text);
    // A text that fits goes straight from the string's own buffer.
    if (c.messages.size() == 1) {
      EXPECT_EQ(debugger.messages[0].text, own);
    }
    YStringFree(h);
  }
}

TEST(DebugPrint, TextFormsAndEmptyTexts) {
  Debugger debugger;
  EXPECT_EQ(YDebugPrintA("h\xC3\xA9llo"), 0);
  EXPECT_EQ(YDebugPrintW(u"w"), 0);
  // Null and empty texts succeed without a message, which is why the count below stays at two.
  for (YResult r : {YDebugPrintA(nullptr), YDebugPrintA(""), YDebugPrintW(nullptr),
                    YDebugPrintN(nullptr)})
    EXPECT_EQ(r, 0);
  ASSERT_EQ(debugger.messages.size(), 2u);
  EXPECT_EQ(debugger.messages[0].copy, u"h\u00e9llo");
  EXPECT_EQ(debugger.messages[1].copy, u"w");
  EXPECT_TRUE(ytest::TakeLastError().empty());
  // 0xC3 opens a two-byte sequence, but '(' is no continuation byte.
  EXPECT_EQ(YDebugPrintA("\xC3("), -13);  // its 16-bit form cannot be made
  EXPECT_EQ(debugger.messages.size(), 2u);
  ytest::ClearLastError();
}

// Standard error redirected to a file (or closed); the standard input a
// terminal or not.
int PrintWithRedirectedStdErr(bool terminalInput, std::string *pWritten, bool closed = false) {
  int file = memfd_create("stderr", MFD_CLOEXEC);
  int master = -1;
  int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (terminalInput) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    close(input);
    input = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(input, STDIN_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Text sent to standard output by mistake would vanish here and leave the file empty.
    dup2(null, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    if (closed) close(STDERR_FILENO);
    CHILD_CHECK(YDebugPrintW(u"to stderr") == 0);
    _exit(0);
  }
  int childStatus = 0;
  waitpid(pid, &childStatus, 0);
  char buf[64] = {};
  // The child's descriptor shares its offset with this one and has moved it past the text, so the
  // read names offset 0 itself.
  ssize_t n = pread(file, buf, sizeof buf, 0);
  pWritten->assign(buf, n > 0 ? static_cast<size_t>(n) : 0);
  close(file);
  close(input);
  if (master >= 0) close(master);
  // 128 stands for a child that did not exit normally, and -1 above for a missing pseudo-terminal;
  // other values are the child's exit code.
  return WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 128;
}

TEST(DebugPrint, WithoutDebuggerStandardErrorOrTheConsole) {
  std::string written;
  // No console at all: the debugger path, which ends on standard error here.
  ASSERT_EQ(PrintWithRedirectedStdErr(false, &written), 0);
  EXPECT_EQ(written, "to stderr");
  // A console whose standard error was redirected away still writes there.
  if (PrintWithRedirectedStdErr(true, &written) == -1) GTEST_SKIP() << "no pseudo-terminal";
  EXPECT_EQ(written, "to stderr");
  // A closed standard error drops the text and succeeds.
  ASSERT_EQ(PrintWithRedirectedStdErr(true, &written, true), 0);
  EXPECT_EQ(written, "");
}

}  // namespace
