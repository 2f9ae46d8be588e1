// Deadlines of the waits: CLOCK_MONOTONIC, so that setting the wall clock
// moves no time-out.
#pragma once

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/handle.h"

namespace yplat {

struct Deadline {
  bool infinite;
  bool poll;  // a time-out of 0: never sleeps
  timespec at;
};

inline timespec MonotonicNow() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

inline Deadline DeadlineAfter(int32_t timeoutMs) {
  Deadline d{timeoutMs < 0, timeoutMs == 0, {}};
  if (timeoutMs > 0) {
    d.at = MonotonicNow();
    d.at.tv_sec += timeoutMs / 1000;
    d.at.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (d.at.tv_nsec >= 1000000000L) {
      d.at.tv_sec += 1;
      d.at.tv_nsec -= 1000000000L;
    }
  }
  return d;
}

// Nanoseconds left, 0 once passed (not meaningful for infinite deadlines).
inline int64_t DeadlineLeftNs(const Deadline &d) {
  if (d.poll) return 0;
  timespec now = MonotonicNow();
  int64_t left = (d.at.tv_sec - now.tv_sec) * 1000000000LL + (d.at.tv_nsec - now.tv_nsec);
  return left > 0 ? left : 0;
}

// Sleeps while *word equals expected, until the deadline. Returns false
// once the deadline has passed; spurious returns happen.
inline bool FutexWaitUntil(uint32_t *word, uint32_t expected, const Deadline &d) {
  if (d.poll) return false;
  long r = syscall(SYS_futex, word, FUTEX_WAIT_BITSET_PRIVATE, expected,
                   d.infinite ? nullptr : &d.at, nullptr, FUTEX_BITSET_MATCH_ANY);
  return !(r == -1 && errno == ETIMEDOUT);
}

// The wait of the kinds that are one futex word of ours (semaphore count,
// event flag): tryPass() takes what the word offers; otherwise the waiter is
// counted in *waiters and sleeps while the word reads 0. The count and the
// word are read and written sequentially consistent on both sides, so a
// releaser that sees no waiter is seen by the waiter's re-read.
template <typename TryPass>
WaitResult WaitOnWord(uint32_t *word, uint32_t *waiters, int32_t timeoutMs, TryPass tryPass) {
  if (tryPass()) return WaitResult::kSignaled;
  if (timeoutMs == 0) return WaitResult::kTimedOut;
  Deadline deadline = DeadlineAfter(timeoutMs);
  std::atomic_ref<uint32_t> value(*word), count(*waiters);
  for (;;) {
    count.fetch_add(1, std::memory_order_seq_cst);
    bool inTime =
        value.load(std::memory_order_seq_cst) != 0 || FutexWaitUntil(word, 0, deadline);
    count.fetch_sub(1, std::memory_order_relaxed);
    if (tryPass()) return WaitResult::kSignaled;
    if (!inTime) return WaitResult::kTimedOut;
  }
}

}  // namespace yplat
