/*
 * Runs the same reader-writer lock tests against the system's lock and the library's own.
 * Initialising binds one of the two for the whole process, and hiding a system procedure
 * beforehand forces the own lock. The fixture therefore hides, initialises and creates the lock in
 * that order, and afterwards undoes it and binds the system's lock again. The remaining tests
 * cover start-up, re-entry by a writer, refused try operations, exclusion under load and the
 * queueing of readers behind a waiting writer.
 */
#include "ycore/rwlock.h"

#include <sched.h>
#include <signal.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/kernel_procs.h"
#include "ycore/error.h"
#include "ytest.h"

namespace {

struct Mode {
  const char *name;
  const char *hiddenProc;  // null: the system's lock
};

void PrintTo(const Mode &mode, std::ostream *os) { *os << mode.name; }

// Hiding a single procedure is enough to select the own lock; the start-up test tries each of the
// seven.
const Mode kModes[] = {{"SystemLock", nullptr}, {"OwnLock", "ReleaseSRWLockShared"}};

// Binds the operations of the mode; afterwards the system's lock again.
class RWLockMode : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    // Has to come before initialising, which is when the choice between the locks is made.
    yplat::KernelProcHide(GetParam().hiddenProc);
    ASSERT_EQ(YRWLockInitialize(), 0);
    YRWLockInit(&lock_);
  }
  void TearDown() override {
    // The lock is disposed while the operations that made it are still bound. Only then are they
    // unbound and the procedure shown again for the tests that follow.
    YRWLockDispose(&lock_);
    EXPECT_EQ(YRWLockUninitialize(), 0);
    yplat::KernelProcHide(nullptr);
    EXPECT_EQ(YRWLockInitialize(), 0);
  }
  bool OwnLock() const { return GetParam().hiddenProc != nullptr; }

  YRWLock lock_{};
};

std::string ModeName(const ::testing::TestParamInfo<Mode> &info) { return info.param.name; }

// Has no time limit: a condition that never comes true hangs the test.
template <typename Done>
void WaitUntil(Done done) {
  while (!done()) sched_yield();
}

// What another thread's try operations give now.
int32_t TryFromOtherThread(int32_t (*tryEnter)(YRWLock *), void (*exit)(YRWLock *), YRWLock *lock) {
  // Stays -1 if the try never ran. The attempt is undone on the same thread, so the caller finds
  // the lock as it was.
  int32_t entered = -1;
  std::thread([&] {
    entered = tryEnter(lock);
    if (entered == 1) exit(lock);
  }).join();
  return entered;
}

TEST(RWLockStartup, EveryMissingProcedureSelectsOwnLock) {
  // The closing null hides nothing, so the last round runs with the system's lock.
  const char *names[] = {"InitializeSRWLock",          "AcquireSRWLockExclusive",
                         "TryAcquireSRWLockExclusive", "ReleaseSRWLockExclusive",
                         "AcquireSRWLockShared",       "TryAcquireSRWLockShared",
                         "ReleaseSRWLockShared",       nullptr};
  for (const char *hidden : names) {
    yplat::KernelProcHide(hidden);
    ASSERT_EQ(YRWLockInitialize(), 0);
    YRWLock lock{reinterpret_cast<void *>(1)};  // Init does not trust the word
    YRWLockInit(&lock);
    EXPECT_EQ(lock.value, nullptr);
    YRWLockEnterRead(&lock);
    YRWLockExitRead(&lock);
    // The system's lock is all zero when free; the own lock keeps its record.
    EXPECT_EQ(lock.value != nullptr, hidden != nullptr) << (hidden ? hidden : "none hidden");
    YRWLockDispose(&lock);
    EXPECT_EQ(lock.value, nullptr);
    EXPECT_EQ(YRWLockUninitialize(), 0);
  }
  yplat::KernelProcHide(nullptr);
  EXPECT_EQ(YRWLockInitialize(), 0);
}

TEST(RWLockOwnLock, EnteringAgainWhileWritingEndsTheProcess) {
  void (*enterAgain[])(YRWLock *) = {YRWLockEnterRead, YRWLockEnterWrite};
  for (auto enter : enterAgain) {
    // Static, so the lambda below can use it without a capture.
    static void (*sEnter)(YRWLock *);
    sEnter = enter;
    int status = ytest::RunInChild([] {
      yplat::KernelProcHide("AcquireSRWLockShared");
      YRWLockInitialize();
      YRWLock lock{};
      YRWLockInit(&lock);
      YRWLockEnterWrite(&lock);
      sEnter(&lock);  // the system's lock would block here for ever
    });
    // A child ended by a signal is reported as 128 plus the signal's number; SIGABRT shows that
    // the own lock aborted instead of blocking.
    EXPECT_EQ(status, 128 + SIGABRT);
  }
}

// An empty subclass gives the tests a suite name of their own; both suites run in both modes.
class RWLock : public RWLockMode {};
INSTANTIATE_TEST_SUITE_P(Modes, RWLock, ::testing::ValuesIn(kModes), ModeName);

TEST_P(RWLock, DisposeZeroesTheWordAndLeavesAZeroWordAlone) {
  YRWLock fresh{};
  YRWLockDispose(&fresh);
  EXPECT_EQ(fresh.value, nullptr);
  YRWLockEnterWrite(&lock_);
  YRWLockExitWrite(&lock_);
  YRWLockEnterRead(&lock_);
  YRWLockExitRead(&lock_);
  YRWLockDispose(&lock_);
  EXPECT_EQ(lock_.value, nullptr);
  YRWLockDispose(&lock_);
  EXPECT_EQ(lock_.value, nullptr);
}

TEST_P(RWLock, TryOperationsRefuseAtOnceAndLeaveTheLockUsable) {
  YErrorSetLastCMA(-7, "kept");
  YRWLockEnterRead(&lock_);
  EXPECT_EQ(YRWLockTryEnterWrite(&lock_), 0);  // a reader is inside
  EXPECT_EQ(YRWLockTryEnterRead(&lock_), 1);
  // Two exits, one for the enter and one for the try that succeeded. The refused write took
  // nothing and needs none.
  YRWLockExitRead(&lock_);
  YRWLockExitRead(&lock_);
  EXPECT_EQ(YRWLockTryEnterWrite(&lock_), 1);
  EXPECT_EQ(YRWLockTryEnterWrite(&lock_), 0);  // the lock is not re-entrant
  EXPECT_EQ(YRWLockTryEnterRead(&lock_), 0);
  YRWLockExitWrite(&lock_);
  // A blocking enter would hang here if a refused try had left a mark on the lock.
  YRWLockEnterWrite(&lock_);
  YRWLockExitWrite(&lock_);
  EXPECT_EQ(YRWLockTryEnterRead(&lock_), 1);
  YRWLockExitRead(&lock_);
  EXPECT_LAST_ERROR(-7, "kept");
}

class RWLockThreads : public RWLockMode {};
INSTANTIATE_TEST_SUITE_P(Modes, RWLockThreads, ::testing::ValuesIn(kModes), ModeName);

TEST_P(RWLockThreads, ReadersShareAndAWriterIsAlone) {
  YRWLockEnterRead(&lock_);
  EXPECT_EQ(TryFromOtherThread(YRWLockTryEnterRead, YRWLockExitRead, &lock_), 1);
  EXPECT_EQ(TryFromOtherThread(YRWLockTryEnterWrite, YRWLockExitWrite, &lock_), 0);
  YRWLockExitRead(&lock_);
  YRWLockEnterWrite(&lock_);
  EXPECT_EQ(TryFromOtherThread(YRWLockTryEnterRead, YRWLockExitRead, &lock_), 0);
  EXPECT_EQ(TryFromOtherThread(YRWLockTryEnterWrite, YRWLockExitWrite, &lock_), 0);
  YRWLockExitWrite(&lock_);
  EXPECT_EQ(TryFromOtherThread(YRWLockTryEnterWrite, YRWLockExitWrite, &lock_), 1);
}

// Each thread writes in one round of four, so 6 * 4000 / 4 = 6000 writes are expected. That needs
// a round count divisible by 4.
TEST_P(RWLockThreads, WritersExcludeEveryoneUnderContention) {
  constexpr int kThreads = 6;
  constexpr int kRounds = 4000;
  std::atomic<int> readers{0}, writers{0};
  std::atomic<bool> broken{false};
  int64_t first = 0, second = 0;  // plain: a writer changes both, a reader sees them equal
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        if ((i + t) % 4 == 0) {
          // Enters exactly once either way: blocking at once when i is a multiple of 8, otherwise
          // by a try, with the blocking call only if that is refused.
          if (i % 8 == 0 || !YRWLockTryEnterWrite(&lock_)) YRWLockEnterWrite(&lock_);
          if (writers.fetch_add(1) != 0 || readers.load() != 0) broken = true;
          ++first;
          if (i % 16 == 0) sched_yield();  // keep the others long enough to make them sleep
          // Between the two increments the counters differ by one, which a reader let in too early
          // would notice.
          ++second;
          writers.fetch_sub(1);
          YRWLockExitWrite(&lock_);
        } else {
          if (i % 3 == 0 || !YRWLockTryEnterRead(&lock_)) YRWLockEnterRead(&lock_);
          readers.fetch_add(1);
          if (writers.load() != 0 || first != second) broken = true;
          if (i % 16 == 1) sched_yield();
          readers.fetch_sub(1);
          YRWLockExitRead(&lock_);
        }
      }
    });
  }
  for (std::thread &t : threads) t.join();
  EXPECT_FALSE(broken.load());
  EXPECT_EQ(first, int64_t{kThreads} * kRounds / 4);
  EXPECT_EQ(second, first);
}

TEST_P(RWLockThreads, WriterWaitsForReadersAndLaterReadersWaitForIt) {
  std::atomic<bool> writerIn{false}, letWriterGo{false}, writerLeaving{false};
  std::atomic<bool> laterReaderStarted{false}, laterReaderIn{false}, laterReaderAfterWriter{false};

  YRWLockEnterRead(&lock_);  // two readers inside
  YRWLockEnterRead(&lock_);
  std::thread writer([&] {
    YRWLockEnterWrite(&lock_);
    writerIn = true;
    WaitUntil([&] { return letWriterGo.load(); });
    // Set before the exit, so a reader that gets in after the writer is sure to see it.
    writerLeaving = true;
    YRWLockExitWrite(&lock_);
  });
  // A waiting writer keeps new readers out.
  WaitUntil([&] {
    // A refused read shows that the writer is queued, as only readers are inside. A read that
    // succeeds is undone at once, to keep the count at two.
    if (YRWLockTryEnterRead(&lock_) == 0) return true;
    YRWLockExitRead(&lock_);
    return false;
  });
  EXPECT_FALSE(writerIn.load());

  std::thread laterReader([&] {
    laterReaderStarted = true;
    YRWLockEnterRead(&lock_);
    laterReaderAfterWriter = writerLeaving.load();
    laterReaderIn = true;
    YRWLockExitRead(&lock_);
  });
  WaitUntil([&] { return laterReaderStarted.load(); });
  // Nothing signals that the reader is blocked, so the yields only make it likely.
  for (int i = 0; i < 100; ++i) sched_yield();  // let it reach the lock

  YRWLockExitRead(&lock_);
  EXPECT_FALSE(writerIn.load());  // one reader is still inside
  YRWLockExitRead(&lock_);
  WaitUntil([&] { return writerIn.load(); });
  // Sampled while the writer is still held inside by letWriterGo, so true means the later reader
  // went in ahead of it.
  bool laterReaderWasIn = laterReaderIn.load();
  letWriterGo = true;
  writer.join();
  laterReader.join();
  // The system's lock may let a woken reader overtake a writer that was not
  // asleep yet; the own lock queues every later reader behind the writer.
  if (OwnLock()) {
    EXPECT_FALSE(laterReaderWasIn);
    EXPECT_TRUE(laterReaderAfterWriter.load());
  }
}

}  // namespace
