/*
 * Checks the atomic operations on 32-bit integers and pointers, first on one thread for the value
 * returned and the value stored, then on several threads for lost updates. The table matters
 * because the two values differ by operation: Increment, Decrement and Add return the new value,
 * the others the old one.
 */
#include "ycore/interlocked.h"

#include <climits>
#include <thread>
#include <vector>

#include "ytest.h"

namespace {

using Op = int32_t (*)(volatile int32_t *);

// Each row starts from a fresh target. And on 6 with 3 returns the old 6 and stores 2, while Add
// of -3 to 10 returns and stores 7. Incrementing INT32_MAX wraps to INT32_MIN.
TEST(Interlocked, Int32OperationsReturnAndStore) {
  struct Case {
    const char *name;
    int32_t initial;
    Op op;
    int32_t returned;
    int32_t stored;
  } cases[] = {
      {"Increment", 0, [](volatile int32_t *t) { return YInterlockedIncrementImpl(t); }, 1, 1},
      {"Increment wraps", INT32_MAX,
       [](volatile int32_t *t) { return YInterlockedIncrementImpl(t); }, INT32_MIN, INT32_MIN},
      {"Decrement", 0, [](volatile int32_t *t) { return YInterlockedDecrementImpl(t); }, -1, -1},
      {"Add", 10, [](volatile int32_t *t) { return YInterlockedAddImpl(t, -3); }, 7, 7},
      {"ExchangeAdd", 0, [](volatile int32_t *t) { return YInterlockedExchangeAddImpl(t, 5); }, 0,
       5},
      {"Exchange", 4, [](volatile int32_t *t) { return YInterlockedExchangeImpl(t, 9); }, 4, 9},
      {"CompareExchange equal", 7,
       [](volatile int32_t *t) { return YInterlockedCompareExchangeImpl(t, 9, 7); }, 7, 9},
      {"CompareExchange differs", 7,
       [](volatile int32_t *t) { return YInterlockedCompareExchangeImpl(t, 9, 8); }, 7, 7},
      {"And", 6, [](volatile int32_t *t) { return YInterlockedAndImpl(t, 3); }, 6, 2},
      {"Or", 1, [](volatile int32_t *t) { return YInterlockedOrImpl(t, 2); }, 1, 3},
      {"Xor", 6, [](volatile int32_t *t) { return YInterlockedXorImpl(t, 3); }, 6, 5},
      {"Or sign bit", 1, [](volatile int32_t *t) { return YInterlockedOrImpl(t, INT32_MIN); }, 1,
       INT32_MIN | 1},
  };
  for (const Case &c : cases) {
    volatile int32_t target = c.initial;
    EXPECT_EQ(c.op(&target), c.returned) << c.name;
    EXPECT_EQ(target, c.stored) << c.name;
  }
}

// Both pointer operations return the previous pointer. A caller sees that a compare-exchange took
// effect when that pointer equals the comparand it passed.
TEST(Interlocked, PointerOperationsReturnAndStore) {
  int a = 0, b = 0, c = 0;
  void *volatile target = &a;
  EXPECT_EQ(YInterlockedExchangePointerImpl(&target, &b), &a);
  EXPECT_EQ(target, &b);
  EXPECT_EQ(YInterlockedCompareExchangePointerImpl(&target, &c, &a), &b);  // differs
  EXPECT_EQ(target, &b);
  EXPECT_EQ(YInterlockedCompareExchangePointerImpl(&target, &c, &b), &b);
  EXPECT_EQ(target, &c);
  EXPECT_EQ(YInterlockedCompareExchangePointerImpl(&target, nullptr, &c), &c);
  EXPECT_EQ(target, nullptr);
}

TEST(InterlockedThreads, ConcurrentUpdatesAreNotLost) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 20001;  // odd: each Xor bit ends set
  // The And target starts with all bits set, so each thread can clear its own bit.
  volatile int32_t count = 0, sum = 0, orBits = 0, xorBits = 0, andBits = -1;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const int32_t bit = int32_t{1} << t;
      for (int i = 0; i < kRounds; ++i) {
        YInterlockedIncrementImpl(&count);
        YInterlockedExchangeAddImpl(&sum, 2);
        YInterlockedOrImpl(&orBits, bit);
        YInterlockedXorImpl(&xorBits, bit);
        YInterlockedAndImpl(&andBits, ~bit);
        // A compare-exchange loop as callers write it.
        int32_t seen = YInterlockedExchangeAddImpl(&count, 0);
        // A returned value other than seen means another thread got in between; it becomes the
        // next guess. Each round thus takes off the one it added, and count ends at 0.
        for (int32_t prev;
             (prev = YInterlockedCompareExchangeImpl(&count, seen - 1, seen)) != seen;)
          seen = prev;
      }
    });
  }
  for (std::thread &t : threads) t.join();
  // For four threads this is 15, so the And target ends at -16, and sum at 2 * 4 * 20001 = 160008.
  const int32_t allBits = (1 << kThreads) - 1;
  EXPECT_EQ(count, 0);
  EXPECT_EQ(sum, 2 * kThreads * kRounds);
  EXPECT_EQ(orBits, allBits);
  EXPECT_EQ(xorBits, allBits);
  EXPECT_EQ(andBits, ~allBits);
}

}  // namespace
