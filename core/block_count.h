// The reference counts of the floor's shared blocks (callbacks, event
// blocks, weak-reference blocks), changed only by compare-and-swap: raised
// up to INT32_MAX, lowered from 1 on.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>

namespace ycore {

// Adds one; false, and no change, at INT32_MAX.
[[gnu::always_inline]] inline bool BlockCountUp(int32_t &count) {
  std::atomic_ref<int32_t> refs(count);
  int32_t current = refs.load(std::memory_order_relaxed);
  do {
    if (current == INT32_MAX) [[unlikely]] return false;
  } while (!refs.compare_exchange_weak(current, current + 1, std::memory_order_relaxed));
  return true;
}

// Removes one and returns the count it had; below 1 nothing changes and
// that count comes back.
[[gnu::always_inline]] inline int32_t BlockCountDown(int32_t &count) {
  std::atomic_ref<int32_t> refs(count);
  int32_t current = refs.load(std::memory_order_relaxed);
  do {
    if (current < 1) [[unlikely]] return current;
  } while (!refs.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel,
                                       std::memory_order_relaxed));
  return current;
}

}  // namespace ycore
