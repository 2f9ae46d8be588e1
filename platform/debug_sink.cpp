/*
 * Routes debug text either to a test fake or to standard error, and answers whether a debugger is
 * attached. Both character widths share one template that picks the route; the standard-error
 * route ends in WriteAll, with 16-bit text converted piece by piece on the stack. A SigPipeBlock
 * surrounds the writes so that a broken pipe comes back as an error code and not as a signal. The
 * tracer answer is cached in two atomics whose store order matters.
 */
#include "platform/debug_sink.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/utf16.h"

namespace yplat {
namespace {

std::atomic<const DebuggerFake *> g_fake{nullptr};

// The tracer check costs three system calls; a debugger that attaches later
// is seen within a second.
constexpr int64_t kTracerRecheckNs = 1000000000;
// The lowest value makes the first DebuggerPresent call read the status file.
std::atomic<int64_t> g_tracerCheckedUntil{INT64_MIN};
std::atomic<bool> g_traced{false};

int64_t CoarseNow() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

bool TracerAttached() {
  int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[1024];
  ssize_t n;
  do {
    // One byte is kept back for the terminator that strstr needs.
    n = read(fd, buf, sizeof buf - 1);
  } while (n < 0 && errno == EINTR);
  close(fd);
  if (n <= 0) return false;
  buf[n] = 0;
  // The leading newline makes the name match only at the start of a line.
  const char *p = strstr(buf, "\nTracerPid:");
  if (p == nullptr) return false;
  p += sizeof "\nTracerPid:" - 1;
  while (*p == ' ' || *p == '\t') ++p;
  // A process id has no leading zero, so the first digit decides: "1234" means traced, "0" means
  // not.
  return *p >= '1' && *p <= '9';
}

namespace {

// Blocks SIGPIPE for the calling thread while it lives. A SIGPIPE that a
// broken pipe raised meanwhile is taken out before the old mask returns,
// unless one was already pending that belongs to someone else.
class SigPipeBlock {
 public:
  SigPipeBlock() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old_);
    wasBlocked_ = sigismember(&old_, SIGPIPE) == 1;
    // Only a blocked signal can stay pending; an unblocked one would already have been delivered.
    if (wasBlocked_) {
      sigset_t pending;
      sigpending(&pending);
      pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
    }
  }
  SigPipeBlock(const SigPipeBlock &) = delete;
  SigPipeBlock &operator=(const SigPipeBlock &) = delete;

  void NoteBrokenPipe() { broken_ = true; }

  ~SigPipeBlock() {
    // Without a noted EPIPE there is nothing of ours to remove. The zero time-out makes this a
    // poll, so it can't hang when no signal is pending.
    if (broken_ && !pendingBefore_) {
      sigset_t pipe;
      sigemptyset(&pipe);
      sigaddset(&pipe, SIGPIPE);
      const timespec zero{0, 0};
      while (sigtimedwait(&pipe, nullptr, &zero) < 0 && errno == EINTR) {
      }
    }
    if (!wasBlocked_) pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t old_;
  bool wasBlocked_ = false;
  bool pendingBefore_ = false;
  bool broken_ = false;
};

// One write() for the whole range; more only after a short write.
int WriteAll(const char *p, size_t n, SigPipeBlock &guard) {
  while (n > 0) {
    ssize_t w = write(STDERR_FILENO, p, n);
    if (w < 0) {
      // Interrupted before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      if (errno == EPIPE) guard.NoteBrokenPipe();
      return errno;
    }
    // No progress and no error: giving up here keeps the loop from spinning.
    if (w == 0) return EIO;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return 0;
}

// Nothing to write still tells whether there is somewhere to write it.
int CheckOpen() { return fcntl(STDERR_FILENO, F_GETFD) < 0 ? errno : 0; }

void FakeOutput(const DebuggerFake &fake, const char *text, size_t length) {
  fake.outputA(fake.context, text, length);
}
void FakeOutput(const DebuggerFake &fake, const char16_t *text, size_t length) {
  fake.outputW(fake.context, text, length);
}

// Splits text for the fake only: 40000 characters arrive as messages of 16383, 16383 and 7234. The
// loop tests its condition last, so an empty text still arrives as one empty message.
template <typename Char>
void DebuggerOutputT(const Char *text, size_t length) {
  const DebuggerFake *fake = g_fake.load(std::memory_order_acquire);
  if (fake == nullptr || !fake->attached) {
    StdErrWrite(text, length);
    return;
  }
  do {
    size_t n = length < kDebuggerMessageMax ? length : kDebuggerMessageMax;
    FakeOutput(*fake, text, n);
    text += n;
    length -= n;
  } while (length > 0);
}

}  // namespace

bool DebuggerPresent() {
  const DebuggerFake *fake = g_fake.load(std::memory_order_acquire);
  if (fake != nullptr) return fake->attached;
  int64_t now = CoarseNow();
  if (now < g_tracerCheckedUntil.load(std::memory_order_acquire)) {
    return g_traced.load(std::memory_order_relaxed);
  }
  bool traced = TracerAttached();
  g_traced.store(traced, std::memory_order_relaxed);
  // Stored after g_traced with release order: a thread that reads the new time with acquire also
  // sees the answer belonging to it. A check at 5.0 s serves calls until 6.0 s.
  g_tracerCheckedUntil.store(now + kTracerRecheckNs, std::memory_order_release);
  return traced;
}

void DebuggerOutput(const char *text, size_t length) { DebuggerOutputT(text, length); }
void DebuggerOutput(const char16_t *text, size_t length) { DebuggerOutputT(text, length); }

int StdErrWrite(const char *text, size_t length) {
  if (length == 0) return CheckOpen();
  SigPipeBlock guard;
  return WriteAll(text, length, guard);
}

int StdErrWrite(const char16_t *text, size_t length) {
  if (length == 0) return CheckOpen();
  char buf[4096];
  // One guard spans all pieces, so the signal mask is changed and restored once per text.
  SigPipeBlock guard;
  while (length > 0) {
    size_t used = 0;
    size_t bytes = Utf16ToUtf8(text, length, buf, sizeof buf, &used);
    if (int err = WriteAll(buf, bytes, guard)) return err;
    // Advances by the 16-bit units consumed, which can differ from the UTF-8 bytes written.
    text += used;
    length -= used;
  }
  return 0;
}

void SetDebuggerFake(const DebuggerFake *fake) { g_fake.store(fake, std::memory_order_release); }

}  // namespace yplat
