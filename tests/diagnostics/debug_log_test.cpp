// The debug log and the error trace through it.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/lifecycle.h"
#include "platform/debug_sink.h"
#include "ycore/debug.h"
#include "ycore/error.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

// The debugger's messages, one per piece.
struct Pieces {
  // Appended in order of arrival, so a test can check both the split into pieces and, through
  // Joined, the whole text.
  std::vector<std::u16string> got;
  // The 8-bit callback discards its text, so only messages handed over as UTF-16 reach got. `this`
  // comes back as the callbacks' first argument.
  yplat::DebuggerFake fake{true, [](void *, const char *, size_t) {},
                           [](void *c, const char16_t *t, size_t n) {
                             static_cast<Pieces *>(c)->got.emplace_back(t, n);
                           },
                           this};
  Pieces() { yplat::SetDebuggerFake(&fake); }
  // The registered pointer refers to a member of this object, so it has to be withdrawn before the
  // object is gone.
  ~Pieces() { yplat::SetDebuggerFake(nullptr); }
  std::u16string Joined() const {
    std::u16string s;
    for (const auto &p : got) s += p;
    return s;
  }
};

std::u16string Tid() {
  const std::string s = std::to_string(gettid());
  return std::u16string(s.begin(), s.end());
}

TEST(DebugLog, LinesArePiecesAndLevelsAreSingleTypes) {
  {
    Pieces out;
    // 3 joins two level bits, 0 has none, and 32 is a single bit but lies outside the accepted
    // levels. YDebugLogRaw, by contrast, prints such levels as OTHER.
    for (int32_t level : {3, 0, -1, 32}) {
      EXPECT_EQ(YDebugLogW(level, u"cat", u"x"), -16) << level;
      EXPECT_LAST_ERROR(-16, nullptr, "level");
    }
    EXPECT_TRUE(out.got.empty());
  }
  {
    Pieces out;
    EXPECT_EQ(YDebugLogW(16, u"cat", u"x{I}", 5), 0);
    EXPECT_EQ(out.got, (std::vector<std::u16string>{u"VERBOSE", u": ", u"cat", u": ", u"x5", u"\r\n"}));
  }
  {
    Pieces out;
    // An empty category drops its separator too, leaving four pieces instead of six.
    EXPECT_EQ(YDebugLogA(2, "", "{AS}", "plain"), 0);
    EXPECT_EQ(out.got, (std::vector<std::u16string>{u"ERROR", u": ", u"plain", u"\r\n"}));
  }
  {
    // A category whose 16-bit form cannot be made: the two pieces before it stay.
    Pieces out;
    YString header;
    HYString hCategory = nullptr;
    // 0xFF cannot occur in UTF-8, yet wrapping it succeeds. The failure appears only when the log
    // needs the 16-bit form.
    ASSERT_EQ(YStringCreateWrapperA("\xFF", -1, &header, &hCategory), 0);
    EXPECT_EQ(YDebugLogCNA(4, hCategory, "m"), -13);
    ytest::ClearLastError();
    EXPECT_EQ(out.got, (std::vector<std::u16string>{u"WARNING", u": "}));
  }
  {
    Pieces out;
    EXPECT_EQ(YDebugPrintFormatA("{I}-{I}", 1, 2), 0);
    EXPECT_EQ(out.Joined(), u"1-2");
  }
}

TEST(DebugLog, ErrorsReachTheLogOnlyWithTheSwitch) {
  Pieces out;
  YErrorSetLastCPA(-11, "hList");
  EXPECT_TRUE(out.got.empty());
  // The switch is process-wide, so it is on for this one call and off again before the check.
  ycore::gCore.errorDebugOutput = 1;
  YErrorSetLastCPA(-11, "hList");
  ycore::gCore.errorDebugOutput = 0;
  EXPECT_EQ(out.Joined(), u"ERROR: YErrorSetLast: [TID: " + Tid() +
                              u"] (-11) Argument is NULL\r\nParam: hList\r\n");
  ytest::ClearLastError();
}

TEST(DebugLog, ReportOfACodeWithoutError) {
  Pieces out;
  // With no stored error to draw on, the report has an empty Param and external error 0.
  ytest::ClearLastError();
  EXPECT_EQ(YErrorReport(-5), 0);
  EXPECT_EQ(out.Joined(), u"ERROR: YError: [TID: " + Tid() +
                              u"] (-5) Operation is not implemented. Param: . External error: 0\r\n");
}

// A processor without AVX2: the library reports it on standard error and
// stays down.
TEST(DebugLog, RefusedProcessorAtLoad) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDERR_FILENO);
    // Set in the child before the load, so the library sees it and the parent's environment stays
    // as it was.
    setenv("KESTRO_X86_NO_AVX", "1", 1);
    void *library =
        dlopen((std::string(YCORE_TEST_BINARY_DIR) + "/libYCore.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    CHILD_CHECK(library != nullptr);
    auto onStart = reinterpret_cast<YResult (*)()>(dlsym(library, "YCoreOnStart"));
    CHILD_CHECK(onStart != nullptr && onStart() < 0);
    _exit(0);
  }
  // While the parent held a write end, the read loop below would never meet end of file.
  close(fds[1]);
  std::string err;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
  const std::string line =
      "] (-7) The current CPU doesn't support required instructions\r\nParam: avx2";
  // rfind with position 0 tests for a prefix. The thread id is the child's, so the text around it
  // is matched in two parts.
  EXPECT_EQ(err.rfind("ERROR: YError: [TID: ", 0), 0u) << err;
  EXPECT_NE(err.find(line), std::string::npos) << err;
}

}  // namespace
