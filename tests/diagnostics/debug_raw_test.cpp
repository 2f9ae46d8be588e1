/*
 * Checks the raw debug print and log down to the bytes and write calls they produce. A test picks
 * a channel, puts it in place of descriptor 2 for one scope, prints, and then compares what the
 * channel received. The fixture's fake debugger reports itself as not attached, which sends the
 * text to standard error; the debugger tests attach a fake and compare its messages instead.
 * Descriptor 2 and the fake are process-wide, so scope objects set them and put them back, and the
 * cases that change signal or trace state run in a child.
 */
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "diagnostics/debug_raw.h"
#include "platform/debug_sink.h"
#include "ycore/error.h"
#include "ytest.h"

namespace {

using ycore::YDebugLogRaw;
using ycore::YDebugPrintRawA;
using ycore::YDebugPrintRawW;

// Descriptor 2 replaced by fd (closed when fd is -1) for the scope.
class StdErrAs {
 public:
  explicit StdErrAs(int fd) {
    fflush(stderr);
    // The duplicate keeps the original target open under another number while descriptor 2 is
    // replaced or closed.
    saved_ = dup(STDERR_FILENO);
    if (fd >= 0) {
      dup2(fd, STDERR_FILENO);
    } else {
      close(STDERR_FILENO);
    }
  }
  ~StdErrAs() {
    // dup2 works the same whether descriptor 2 is open or closed at this point.
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StdErrAs(const StdErrAs &) = delete;
  StdErrAs &operator=(const StdErrAs &) = delete;

 private:
  int saved_;
};

// A place for descriptor 2: its write end and where to read what arrived.
struct Channel {
  int writeFd = -1;
  int readFd = -1;
  bool records = false;  // each read returns exactly one write
  void Close() {
    // A file channel uses one descriptor for both ends, which must be closed once.
    if (writeFd != readFd) close(writeFd);
    close(readFd);
  }
};

Channel MakeFile() {
  int fd = memfd_create("stderr", MFD_CLOEXEC);
  // Writing and reading share one offset, so Received rewinds before it reads.
  return {fd, fd, false};
}

Channel MakePipe() {
  int p[2] = {-1, -1};
  EXPECT_EQ(pipe2(p, O_CLOEXEC), 0);
  return {p[1], p[0], false};
}

Channel MakeRecordSocket() {
  int s[2] = {-1, -1};
  // SOCK_SEQPACKET keeps message boundaries, so the number of reads equals the number of writes. A
  // pipe would merge them.
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, s), 0);
  return {s[1], s[0], true};
}

// No descriptors (-1) where the system offers no pseudo-terminal.
Channel MakeTerminal() {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return {};
  int slave = -1;
  if (grantpt(master) != 0 || unlockpt(master) != 0 ||
      (slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) {
    close(master);
    return {};
  }
  termios raw{};
  tcgetattr(slave, &raw);
  // Raw mode turns off output processing, which could rewrite line ends, so the master reads the
  // bytes as they were written.
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  return {slave, master, false};
}

// What arrived, one element per read, until `total` bytes came or none come.
std::vector<std::string> Received(const Channel &ch, size_t total) {
  // Equal descriptors mark a file, whose offset stands at the end after the writes.
  if (ch.readFd == ch.writeFd) lseek(ch.readFd, 0, SEEK_SET);
  std::vector<std::string> reads;
  size_t got = 0;
  while (got < total) {
    pollfd pfd{ch.readFd, POLLIN, 0};
    // The ten-second limit turns missing output into a failed comparison instead of a hang. A file
    // polls as readable even at its end, where read returns 0 and ends the loop, so a total of
    // SIZE_MAX means "until the end".
    if (poll(&pfd, 1, 10000) <= 0) break;
    // A record socket cuts off the part of a record that does not fit, so the buffer is larger
    // than the longest text used, 12,001 bytes.
    char buf[65536];
    ssize_t n = read(ch.readFd, buf, sizeof buf);
    if (n <= 0) break;
    reads.emplace_back(buf, static_cast<size_t>(n));
    got += static_cast<size_t>(n);
  }
  return reads;
}

std::string Joined(const std::vector<std::string> &parts) {
  std::string s;
  for (const std::string &p : parts) s += p;
  return s;
}

// What the fake debugger was handed.
class FakeDebugger {
 public:
  explicit FakeDebugger(bool attached) : fake_{attached, &OnA, &OnW, this} {
    yplat::SetDebuggerFake(&fake_);
  }
  ~FakeDebugger() { yplat::SetDebuggerFake(nullptr); }
  FakeDebugger(const FakeDebugger &) = delete;
  FakeDebugger &operator=(const FakeDebugger &) = delete;

  std::vector<std::string> messagesA;
  std::vector<std::u16string> messagesW;

 private:
  static void OnA(void *self, const char *text, size_t n) {
    static_cast<FakeDebugger *>(self)->messagesA.emplace_back(text, n);
  }
  static void OnW(void *self, const char16_t *text, size_t n) {
    static_cast<FakeDebugger *>(self)->messagesW.emplace_back(text, n);
  }
  yplat::DebuggerFake fake_;
};

// Standard-error tests run with no debugger, even under a real one.
class DebugRaw : public ::testing::Test {
 protected:
  // Built before the test body and removed after it, so the whole body runs with the debugger
  // reported as absent.
  FakeDebugger noDebugger_{false};
};

TEST_F(DebugRaw, LogLineNamesLevelAndOptionalCategory) {
  struct Case {
    // The five named levels are single bits. 32, 0, -1 and the combination 3 are still written,
    // under the word OTHER.
    int32_t level;
    const char16_t *category;
    const char16_t *message;
    const char *line;
  } cases[] = {
      {16, nullptr, u"x", "VERBOSE: x\r\n"},
      {32, u"", u"x", "OTHER: x\r\n"},
      {1, u"c", u"m", "CRITICAL: c: m\r\n"},
      {2, u"YEnvironmentGetModuleFileNameRaw", u"GetModuleFileName failed",
       "ERROR: YEnvironmentGetModuleFileNameRaw: GetModuleFileName failed\r\n"},
      {4, u"c", u"m", "WARNING: c: m\r\n"},
      {8, u"c", u"m", "INFORMATION: c: m\r\n"},
      {0, u"c", u"m", "OTHER: c: m\r\n"},
      {-1, nullptr, u"m", "OTHER: m\r\n"},
      {3, nullptr, u"m", "OTHER: m\r\n"},
      {2, u"\u00e9t\u00e9", u"\u20ac \U0001F600",
       "ERROR: \xC3\xA9t\xC3\xA9: \xE2\x82\xAC \xF0\x9F\x98\x80\r\n"},
  };
  for (const Case &c : cases) {
    Channel file = MakeFile();
    {
      StdErrAs redirect(file.writeFd);
      YDebugLogRaw(c.level, c.category, c.message);
    }
    EXPECT_EQ(Joined(Received(file, SIZE_MAX)), c.line) << "level " << c.level;
    file.Close();
  }
}

TEST_F(DebugRaw, PrintWritesWholeTextToAnyKindOfStandardError) {
  struct Kind {
    const char *name;
    Channel (*make)();
  } kinds[] = {
      {"file", MakeFile},
      {"pipe", MakePipe},
      {"record socket", MakeRecordSocket},
      {"terminal", MakeTerminal},
  };
  const std::string utf8 = "h\xC3\xA9llo w\xE2\x82\xAC \xF0\x9F\x98\x80";
  for (const Kind &k : kinds) {
    for (bool wide : {false, true}) {
      Channel ch = k.make();
      // A system without pseudo-terminals skips this kind without failing the test.
      if (ch.writeFd < 0) continue;
      YBoolean ok;
      {
        StdErrAs redirect(ch.writeFd);
        ok = wide ? YDebugPrintRawW(u"h\u00e9llo w\u20ac \U0001F600")
                  : YDebugPrintRawA(utf8.c_str());
      }
      // The write end is still open, so a pipe would give no end of file. Asking for the exact
      // size ends the loop without waiting for the time limit.
      std::vector<std::string> reads = Received(ch, utf8.size());
      EXPECT_TRUE(ok) << k.name << " wide " << wide;
      EXPECT_EQ(Joined(reads), utf8) << k.name << " wide " << wide;
      if (ch.records) {
        EXPECT_EQ(reads.size(), 1u) << k.name << " wide " << wide;
      }
      ch.Close();
    }
  }
}

TEST_F(DebugRaw, WideTextIsOneWriteWhileItFitsAndWholeCharactersBeyond) {
  struct Case {
    const char *name;
    std::u16string text;
    std::string utf8;
    bool oneWrite;
  };
  std::u16string euros(1365, u'\u20ac');  // 4,095 bytes of UTF-8
  std::string euros8;
  for (size_t i = 0; i < euros.size(); ++i) euros8 += "\xE2\x82\xAC";
  // The leading 'a' shifts the pairs to odd positions, so a cut after an even number of units
  // would fall inside a pair. In UTF-8 the faces start at 1 + 4k, so a cut at a multiple of four
  // bytes would fall inside a character.
  std::u16string faces = u"a";  // pairs across every buffer boundary
  std::string faces8 = "a";
  for (int i = 0; i < 3000; ++i) {
    faces += u"\U0001F600";
    faces8 += "\xF0\x9F\x98\x80";
  }
  const Case cases[] = {
      {"fits", euros, euros8, true},
      {"long", faces, faces8, false},
  };
  for (const Case &c : cases) {
    Channel ch = MakeRecordSocket();
    YBoolean ok;
    {
      StdErrAs redirect(ch.writeFd);
      ok = YDebugPrintRawW(c.text.c_str());
    }
    std::vector<std::string> reads = Received(ch, c.utf8.size());
    EXPECT_TRUE(ok) << c.name;
    // A pair split between two writes and converted in halves could not give these bytes.
    EXPECT_EQ(Joined(reads), c.utf8) << c.name;
    if (c.oneWrite) {
      EXPECT_EQ(reads.size(), 1u) << c.name;
    }
    ch.Close();
  }
}

TEST_F(DebugRaw, ClosedStandardErrorGivesFalseAndKeepsLastError) {
  // An error is stored first, so that a print which replaced or cleared it would be noticed at the
  // end.
  YErrorSetLastCPA(-12, "index");
  {
    StdErrAs closed(-1);
    EXPECT_FALSE(YDebugPrintRawA("x"));
    EXPECT_FALSE(YDebugPrintRawW(u"x"));
    // Empty and null texts also report false here, although there is nothing to write.
    EXPECT_FALSE(YDebugPrintRawW(u""));
    EXPECT_FALSE(YDebugPrintRawA(nullptr));
    // Read errno before the test framework can touch it again.
    errno = ENOENT;
    // A write to a closed descriptor sets EBADF, so finding ENOENT afterwards shows that the log
    // leaves errno as it was.
    YDebugLogRaw(2, u"c", u"m");
    int after = errno;
    EXPECT_EQ(after, ENOENT);
  }
  EXPECT_LAST_ERROR(-12, "Argument is out of range", "index");
}

TEST_F(DebugRaw, LogStopsAtFirstFailingSegment) {
  // The pipe has room for the level word and the separator only.
  Channel ch = MakePipe();
  // A full pipe now makes write fail at once instead of blocking the test.
  fcntl(ch.writeFd, F_SETFL, O_NONBLOCK);
  // The kernel may round the size up, so the fill below uses the capacity it returns.
  int capacity = fcntl(ch.writeFd, F_SETPIPE_SZ, 4096);
  ASSERT_GT(capacity, 0);
  // Seven bytes stay free: five for "ERROR" and two for ": ". The category "c" is the first
  // segment that finds no room.
  std::string fill(static_cast<size_t>(capacity) - 7, 'f');
  ASSERT_EQ(write(ch.writeFd, fill.data(), fill.size()), static_cast<ssize_t>(fill.size()));
  {
    StdErrAs redirect(ch.writeFd);
    YDebugLogRaw(2, u"c", u"m");
  }
  // With the write end closed, reading stops at end of file. Equal descriptors then make Received
  // call lseek, which fails on a pipe without effect.
  close(ch.writeFd);
  ch.writeFd = ch.readFd;
  EXPECT_EQ(Joined(Received(ch, SIZE_MAX)), fill + "ERROR: ");
  close(ch.readFd);
}

// Broken-pipe child: the caller's SIGPIPE state before the print.
struct SigPipeCase {
  const char *name;
  bool callerBlocks;
  bool pendingBefore;
};
// Passed through a global because the function run in the child takes no arguments.
SigPipeCase g_sigPipeCase;

void PrintIntoBrokenPipe() {
  sigset_t pipeSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  if (g_sigPipeCase.callerBlocks) pthread_sigmask(SIG_BLOCK, &pipeSet, nullptr);
  // The signal is blocked in the case that uses this, so it stays pending on the thread instead of
  // ending the child.
  if (g_sigPipeCase.pendingBefore) pthread_kill(pthread_self(), SIGPIPE);
  int p[2];
  if (pipe(p) != 0) _exit(10);
  // Without a reader, a write fails with EPIPE and raises SIGPIPE, whose default action would end
  // the child before it reaches an exit code.
  close(p[0]);
  dup2(p[1], STDERR_FILENO);
  if (YDebugPrintRawA("a") || YDebugPrintRawW(u"w")) _exit(1);
  YDebugLogRaw(2, u"c", u"m");
  sigset_t pending, mask;
  sigpending(&pending);
  // A null set changes nothing and only reads the current mask.
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  // The print must neither leave a signal of its own pending nor swallow the caller's. The exit
  // code tells which check failed: 1 the result, 2 the pending signal, 3 the mask.
  if ((sigismember(&pending, SIGPIPE) == 1) != g_sigPipeCase.pendingBefore) _exit(2);
  if ((sigismember(&mask, SIGPIPE) == 1) != g_sigPipeCase.callerBlocks) _exit(3);
  _exit(0);
}

TEST_F(DebugRaw, BrokenPipeGivesFalseWithoutSignal) {
  const SigPipeCase cases[] = {
      {"default", false, false},
      {"caller blocks", true, false},
      {"caller's signal pending", true, true},
  };
  for (const SigPipeCase &c : cases) {
    g_sigPipeCase = c;
    EXPECT_EQ(ytest::RunInChild(PrintIntoBrokenPipe), 0) << c.name;
  }
}

TEST(DebugRawDebugger, AttachedDebuggerTakesTextInsteadOfStandardError) {
  FakeDebugger debugger(true);
  Channel file = MakeFile();
  {
    StdErrAs redirect(file.writeFd);
    EXPECT_TRUE(YDebugPrintRawA("a\xC3\xA9"));
    EXPECT_TRUE(YDebugPrintRawW(u"w\u00e9"));
    YDebugLogRaw(2, u"YEnvironmentGetModuleFileNameRaw", u"GetModuleFileName failed");
  }
  EXPECT_EQ(Joined(Received(file, SIZE_MAX)), "");
  file.Close();
  // The raw 8-bit print reaches the 8-bit callback with its bytes unchanged, whereas YDebugPrintA
  // hands over UTF-16.
  EXPECT_EQ(debugger.messagesA, std::vector<std::string>{"a\xC3\xA9"});
  EXPECT_EQ(debugger.messagesW,
            (std::vector<std::u16string>{u"w\u00e9", u"ERROR", u": ",
                                         u"YEnvironmentGetModuleFileNameRaw", u": ",
                                         u"GetModuleFileName failed", u"\r\n"}));
  // With a debugger attached, a closed descriptor 2 does not make the print fail.
  StdErrAs closed(-1);
  EXPECT_TRUE(YDebugPrintRawW(u"x"));
}

TEST(DebugRawDebugger, LongTextsReachDebuggerInMessagesOf16383) {
  struct Case {
    size_t length;
    std::vector<size_t> sizes;
  } cases[] = {
      {16383, {16383}},
      {16384, {16383, 1}},
      {40000, {16383, 16383, 7234}},
  };
  for (const Case &c : cases) {
    FakeDebugger debugger(true);
    std::u16string text(c.length, u'x');
    // A distinct last unit shows a lost or misplaced tail, which a text of equal units would hide.
    text[c.length - 1] = u'z';
    EXPECT_TRUE(YDebugPrintRawW(text.c_str()));
    std::vector<size_t> sizes;
    std::u16string joined;
    for (const std::u16string &m : debugger.messagesW) {
      sizes.push_back(m.size());
      joined += m;
    }
    EXPECT_EQ(sizes, c.sizes) << c.length;
    EXPECT_EQ(joined, text) << c.length;
  }
}

void CheckTracerSeen() {
  if (yplat::TracerAttached()) _exit(1);  // nobody traces a fresh child
  // This makes the parent the tracer of the child. Where the system refuses, exit code 77 lets the
  // test skip instead of fail.
  if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(77);
  _exit(yplat::TracerAttached() ? 0 : 2);
}

TEST(DebugRawDebugger, TracerIsDetected) {
  int status = ytest::RunInChild(CheckTracerSeen);
  if (status == 77) GTEST_SKIP() << "ptrace not permitted here";
  EXPECT_EQ(status, 0);
}

}  // namespace
