/*
 * Atomic operations on 32-bit integers and pointers, built on the compiler's __atomic built-ins,
 * with sequentially consistent ordering for each successful update. Increment, decrement, add and
 * exchange need one built-in each, while the bitwise operations share a retry loop and both
 * compare-exchanges share a template. Increment, decrement and add return the new value; the
 * others return the value the target held before.
 */
#include "ycore/interlocked.h"

namespace {

// And, Or and Xor: retry the swap until no other thread changed the target
// in between.
template <typename Op>
int32_t FetchUpdate(volatile int32_t *target, Op op) {
  // Relaxed is enough for this first read: a stale value only makes the swap fail and try again.
  int32_t old = __atomic_load_n(target, __ATOMIC_RELAXED);
  // A failed swap reloads old with the current value, so op is applied afresh on the next try. The
  // weak form may also fail with no change by others, which the loop absorbs.
  while (!__atomic_compare_exchange_n(target, &old, op(old), true, __ATOMIC_SEQ_CST,
                                      __ATOMIC_RELAXED)) {
  }
  return old;
}

template <typename T>
T CompareExchange(volatile T *target, T exchange, T comparand) {
  // With the target at 5, comparand 5 and exchange 9, the target becomes 9 and 5 is returned; with
  // the target at 7 nothing is stored there and 7 is written to comparand.
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                              __ATOMIC_SEQ_CST);
  return comparand;  // the previous value either way
}

}  // namespace

int32_t YInterlockedIncrementImpl(volatile int32_t *target) {
  return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}

int32_t YInterlockedDecrementImpl(volatile int32_t *target) {
  return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}

int32_t YInterlockedAddImpl(volatile int32_t *target, int32_t value) {
  return __atomic_add_fetch(target, value, __ATOMIC_SEQ_CST);
}

int32_t YInterlockedExchangeAddImpl(volatile int32_t *target, int32_t value) {
  // Adding 5 to a target of 10 returns 10 here, but 15 from YInterlockedAddImpl.
  return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}

int32_t YInterlockedExchangeImpl(volatile int32_t *target, int32_t value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

int32_t YInterlockedCompareExchangeImpl(volatile int32_t *target, int32_t exchange,
                                        int32_t comparand) {
  return CompareExchange(target, exchange, comparand);
}

void *YInterlockedExchangePointerImpl(void *volatile *target, void *value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

void *YInterlockedCompareExchangePointerImpl(void *volatile *target, void *exchange,
                                             void *comparand) {
  return CompareExchange(target, exchange, comparand);
}

int32_t YInterlockedAndImpl(volatile int32_t *target, int32_t value) {
  return FetchUpdate(target, [value](int32_t v) { return v & value; });
}

int32_t YInterlockedOrImpl(volatile int32_t *target, int32_t value) {
  return FetchUpdate(target, [value](int32_t v) { return v | value; });
}

int32_t YInterlockedXorImpl(volatile int32_t *target, int32_t value) {
  return FetchUpdate(target, [value](int32_t v) { return v ^ value; });
}
