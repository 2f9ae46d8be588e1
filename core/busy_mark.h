// One-word shared variables whose low bit marks a thread at work on the
// pointer they hold: while the mark is set, no writer can replace (and
// release) what the variable points at.
#pragma once

#include <immintrin.h>

#include <atomic>
#include <cstdint>

namespace ycore {

inline constexpr uintptr_t kBusyMark = 1;

template <typename P>
[[gnu::always_inline]] inline P WithBusyMark(P value) {
  return reinterpret_cast<P>(reinterpret_cast<uintptr_t>(value) | kBusyMark);
}

// The variable's value once no busy mark is on it.
template <typename P>
[[gnu::always_inline]] inline P LoadUnmarked(std::atomic_ref<P> variable) {
  P value = variable.load(std::memory_order_acquire);
  while ((reinterpret_cast<uintptr_t>(value) & kBusyMark) != 0) {
    _mm_pause();
    value = variable.load(std::memory_order_acquire);
  }
  return value;
}

// Sets the busy mark on the value the variable holds and returns that
// value; null, and no mark, when it holds none.
template <typename P>
[[gnu::always_inline]] inline P MarkBusy(std::atomic_ref<P> variable) {
  for (;;) {
    P value = LoadUnmarked(variable);
    if (value == nullptr) return nullptr;
    if (variable.compare_exchange_weak(value, WithBusyMark(value), std::memory_order_acquire,
                                       std::memory_order_relaxed))
      return value;
  }
}

// Takes off the mark MarkBusy set on value; false when the variable no
// longer holds the marked value.
template <typename P>
[[gnu::always_inline]] inline bool UnmarkBusy(std::atomic_ref<P> variable, P value) {
  P marked = WithBusyMark(value);
  return variable.compare_exchange_strong(marked, value, std::memory_order_release,
                                          std::memory_order_relaxed);
}

}  // namespace ycore
