/*
 * A wait swaps the word back to 0 and sleeps only if it read 0, so several sets before a wait
 * release just one.
 */
#include "platform/auto_event.h"

#include <atomic>

#include "platform/futex.h"

namespace yplat {

void AutoEventSet(AutoEvent *event) {
  std::atomic_ref<uint32_t>(event->signaled).store(1, std::memory_order_release);
  FutexWake(&event->signaled, 1);
}

void AutoEventWait(AutoEvent *event) {
  std::atomic_ref<uint32_t> signaled(event->signaled);
  while (signaled.exchange(0, std::memory_order_acquire) == 0) FutexWait(&event->signaled, 0);
}

}  // namespace yplat
