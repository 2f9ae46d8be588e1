// Waiting on and waking a 32-bit word (Linux futex, process-private).
#pragma once

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace yplat {

// Sleeps while *word equals expected; returns at once when it does not.
// Spurious returns happen: callers re-check their condition.
inline void FutexWait(uint32_t *word, uint32_t expected) {
  syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

// Wakes up to count sleepers of word; returns how many woke.
inline int FutexWake(uint32_t *word, int count) {
  return static_cast<int>(syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0));
}

}  // namespace yplat
