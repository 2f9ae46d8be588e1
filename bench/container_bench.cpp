/*
 * Times the library's stack, queue and bit set against std::deque, std::vector<bool> and
 * std::bitset under the same workloads. Most standard peers are templates measured in two forms,
 * one that the compiler may inline and one that goes through noinline functions, so that the cost
 * of a call can be told apart from the cost of the container. The push and pop benchmarks build
 * and destroy their container in each pass, while the steady ones keep one container at a constant
 * size. The bit set benchmarks share one list of ids.
 */
#include <benchmark/benchmark.h>

#include <bitset>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "ycore/bit_set.h"
#include "ycore/object.h"
#include "ycore/queue.h"
#include "ycore/stack.h"

// Push n 4-byte elements, then pop them all.
static void BM_YStackPushPop(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    YStack stack;
    // The element size is fixed here, and each push and pop passes the size of its own variable,
    // which has to agree with it.
    YStackInit(&stack, sizeof(int32_t), nullptr);
    for (int32_t i = 0; i < n; ++i) YStackPush(&stack, nullptr, &i, sizeof i);
    int32_t v = 0;
    for (int32_t i = 0; i < n; ++i) YStackPop(&stack, nullptr, &v, sizeof v);
    benchmark::DoNotOptimize(v);
    // Disposing inside the loop makes every pass start from an empty stack, so growth is part of
    // the measured time.
    YStackDispose(&stack);
  }
  // One item is a push together with its pop, not a single call.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_YStackPushPop)->Arg(1000)->Arg(100000);

// The same workload as for the stack, with a fresh queue in each pass, filled completely before
// the first element is taken out.
static void BM_YQueueEnqueueDequeue(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    YQueue queue;
    YQueueInit(&queue, sizeof(int32_t), nullptr);
    for (int32_t i = 0; i < n; ++i) YQueueEnqueue(&queue, nullptr, &i, sizeof i);
    int32_t v = 0;
    for (int32_t i = 0; i < n; ++i) YQueueDequeue(&queue, nullptr, &v, sizeof v);
    benchmark::DoNotOptimize(v);
    YQueueDispose(&queue);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_YQueueEnqueueDequeue)->Arg(1000)->Arg(100000);

// The deque behind calls, as every container call is.
[[gnu::noinline]] static void DequePushOutOfLine(std::deque<int32_t> &d, const void *p) {
  d.push_back(*static_cast<const int32_t *>(p));
}
// The value is copied out first because pop_back returns nothing and destroys the element. The
// deque must not be empty, which the callers ensure by pushing beforehand.
[[gnu::noinline]] static void DequePopBackOutOfLine(std::deque<int32_t> &d, void *p) {
  *static_cast<int32_t *>(p) = d.back();
  d.pop_back();
}
[[gnu::noinline]] static void DequePopFrontOutOfLine(std::deque<int32_t> &d, void *p) {
  *static_cast<int32_t *>(p) = d.front();
  d.pop_front();
}

// kOutOfLine selects the noinline helpers and kFront the end to pop from. Both are resolved at
// compile time, so the timed loops hold no extra branch.
template <bool kOutOfLine, bool kFront>
static void BM_Deque(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    std::deque<int32_t> d;
    for (int32_t i = 0; i < n; ++i) {
      if constexpr (kOutOfLine)
        DequePushOutOfLine(d, &i);
      else
        d.push_back(i);
    }
    // Ends as 0 when popping from the back and as n - 1 when popping from the front. Its use after
    // the loop keeps the reads alive.
    int32_t v = 0;
    for (int32_t i = 0; i < n; ++i) {
      if constexpr (kOutOfLine) {
        if constexpr (kFront)
          DequePopFrontOutOfLine(d, &v);
        else
          DequePopBackOutOfLine(d, &v);
      } else if constexpr (kFront) {
        v = d.front();
        d.pop_front();
      } else {
        v = d.back();
        d.pop_back();
      }
    }
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Deque<false, false>)->Name("BM_DequePushPopBack")->Arg(1000)->Arg(100000);
BENCHMARK(BM_Deque<true, false>)->Name("BM_DequePushPopBackOutOfLine")->Arg(1000)->Arg(100000);
BENCHMARK(BM_Deque<false, true>)->Name("BM_DequePushPopFront")->Arg(1000)->Arg(100000);
BENCHMARK(BM_Deque<true, true>)->Name("BM_DequePushPopFrontOutOfLine")->Arg(1000)->Arg(100000);

// A queue of 64 with one enqueue and one dequeue per step.
static void BM_YQueueSteady64(benchmark::State &state) {
  YQueue queue;
  YQueueInit(&queue, sizeof(int32_t), nullptr);
  for (int32_t i = 0; i < 64; ++i) YQueueEnqueue(&queue, nullptr, &i, sizeof i);
  int32_t v = 0;
  for (auto _ : state) {
    // Puts back the value taken out by the previous step, so the length goes from 64 to 65 and
    // returns to 64.
    YQueueEnqueue(&queue, nullptr, &v, sizeof v);
    YQueueDequeue(&queue, nullptr, &v, sizeof v);
  }
  benchmark::DoNotOptimize(v);
  YQueueDispose(&queue);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_YQueueSteady64);

template <bool kOutOfLine>
static void BM_DequeSteady64(benchmark::State &state) {
  // Starts with 64 zeros, so v stays 0 throughout; only the movement of elements matters here.
  std::deque<int32_t> d(64);
  int32_t v = 0;
  for (auto _ : state) {
    if constexpr (kOutOfLine) {
      DequePushOutOfLine(d, &v);
      DequePopFrontOutOfLine(d, &v);
    } else {
      d.push_back(v);
      v = d.front();
      d.pop_front();
    }
  }
  benchmark::DoNotOptimize(v);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DequeSteady64<false>)->Name("BM_DequeSteady64");
BENCHMARK(BM_DequeSteady64<true>)->Name("BM_DequeSteady64OutOfLine");

// Bit sets: set, clear and test of random ids in 2^20 bits.
namespace {
constexpr int32_t kBits = 1 << 20;
// The fixed seed yields the same 4096 ids on every call, so the library and its peers touch the
// same bits. An id may occur twice, which does no harm since setting or clearing a bit again
// changes nothing.
std::vector<int32_t> RandomIds() {
  std::mt19937 rng(7);
  std::vector<int32_t> ids(4096);
  // The remainder lies in 0 to 1048575, so it is a valid index and fits int32_t. 2^20 divides the
  // generator's range of 2^32, so no id is favoured.
  for (int32_t &id : ids) id = static_cast<int32_t>(rng() % kBits);
  return ids;
}
}  // namespace

static void BM_YBitSetSetClearTest(benchmark::State &state) {
  const std::vector<int32_t> ids = RandomIds();
  HYObject h = nullptr;
  YBitSetCreate(kBits, &h);
  uint32_t sum = 0;
  for (auto _ : state) {
    // The three passes must keep this order: the tests then look at ids that were just set, and
    // the final clearing leaves the set ready for the next iteration.
    for (int32_t id : ids) YBitSetSetElement(h, id);
    for (int32_t id : ids) {
      uint32_t r;
      YBitSetIsElementSet(h, id, &r);
      sum += r;
    }
    for (int32_t id : ids) YBitSetClearElement(h, id);
  }
  benchmark::DoNotOptimize(sum);
  YObjectUnref(h);
  // Each id is set, tested and cleared, which makes 4096 * 3 = 12288 items per iteration.
  state.SetItemsProcessed(state.iterations() * ids.size() * 3);
}
BENCHMARK(BM_YBitSetSetClearTest);

// A template because vector<bool> and bitset share the b[id] syntax but no common type. Neither
// checks the index, so id must be below kBits.
template <typename Bits>
[[gnu::noinline]] static void SetOutOfLine(Bits &b, int32_t id) {
  b[id] = true;
}
template <typename Bits>
[[gnu::noinline]] static void ClearOutOfLine(Bits &b, int32_t id) {
  b[id] = false;
}
template <typename Bits>
[[gnu::noinline]] static uint32_t TestOutOfLine(const Bits &b, int32_t id) {
  return b[id] ? 1 : 0;
}

template <typename Bits, bool kOutOfLine>
static void BM_BitsPeer(benchmark::State &state) {
  const std::vector<int32_t> ids = RandomIds();
  // The bitset holds its 2^20 bits, 128 KiB, inside the object, so it is placed on the heap rather
  // than the stack. make_unique also clears it.
  auto bits = std::make_unique<Bits>();
  // A new vector has no elements and must be sized before it is indexed; the bitset has its size
  // in its type.
  if constexpr (std::is_same_v<Bits, std::vector<bool>>) bits->resize(kBits);
  Bits &b = *bits;
  // Grows by 4096 per iteration and may wrap, which is harmless because it only keeps the tests
  // from being optimized away.
  uint32_t sum = 0;
  for (auto _ : state) {
    for (int32_t id : ids) {
      if constexpr (kOutOfLine)
        SetOutOfLine(b, id);
      else
        b[id] = true;
    }
    for (int32_t id : ids) {
      if constexpr (kOutOfLine)
        sum += TestOutOfLine(b, id);
      else
        sum += b[id] ? 1 : 0;
    }
    for (int32_t id : ids) {
      if constexpr (kOutOfLine)
        ClearOutOfLine(b, id);
      else
        b[id] = false;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * ids.size() * 3);
}
BENCHMARK(BM_BitsPeer<std::vector<bool>, false>)->Name("BM_VectorBoolSetClearTest");
BENCHMARK(BM_BitsPeer<std::vector<bool>, true>)->Name("BM_VectorBoolSetClearTestOutOfLine");
BENCHMARK(BM_BitsPeer<std::bitset<kBits>, false>)->Name("BM_StdBitsetSetClearTest");
BENCHMARK(BM_BitsPeer<std::bitset<kBits>, true>)->Name("BM_StdBitsetSetClearTestOutOfLine");

// Equals and clone of 10^6-bit sets against vector<bool>.
static void BM_YBitSetEquals(benchmark::State &state) {
  HYObject a = nullptr, b = nullptr;
  YBitSetCreate(1000000, &a);
  YBitSetCreate(1000000, &b);
  uint32_t equal = 0;
  for (auto _ : state) {
    YObjectEquals(a, b, &equal);
    benchmark::DoNotOptimize(equal);
  }
  YObjectUnref(a);
  YObjectUnref(b);
}
BENCHMARK(BM_YBitSetEquals);

static void BM_VectorBoolEquals(benchmark::State &state) {
  // All bits are false in both, so the comparison has to go through the full 10^6 bits, 125000
  // bytes.
  std::vector<bool> a(1000000), b(1000000);
  for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_VectorBoolEquals);

static void BM_YBitSetClone(benchmark::State &state) {
  HYObject a = nullptr;
  YBitSetCreate(1000000, &a);
  for (auto _ : state) {
    HYObject c = nullptr;
    YObjectClone(a, &c);
    benchmark::DoNotOptimize(c);
    // Releasing the clone in the loop keeps memory from piling up and matches the vector copy
    // below, which is destroyed at the end of each pass.
    YObjectUnref(c);
  }
  YObjectUnref(a);
}
BENCHMARK(BM_YBitSetClone);

static void BM_VectorBoolCopy(benchmark::State &state) {
  std::vector<bool> a(1000000);
  for (auto _ : state) {
    std::vector<bool> c(a);
    benchmark::DoNotOptimize(c.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VectorBoolCopy);
