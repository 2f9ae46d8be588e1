/*
 * Measures appending to, reading from and searching a YList, and repeats the appends with
 * std::vector for comparison. The append benchmarks come in two forms: a fresh container per
 * iteration, which pays for growth, and a reused one with its room set aside before timing.
 * Buffers and results go to DoNotOptimize so that the work cannot be removed. Item counts are
 * iterations times n, which makes the reported rate one per element.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ycore/list.h"

// Appending 4-byte elements to a fresh list, growth included.
static void BM_YListAdd(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    YList list;
    YListInit(&list, sizeof(int32_t), nullptr);
    // The size passed with the value must match the element size given to YListInit; both are 4
    // here.
    for (int32_t i = 0; i < n; ++i) YListAdd(&list, nullptr, &i, sizeof i);
    benchmark::DoNotOptimize(list.pBuffer);
    YListDispose(&list);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_YListAdd)->Arg(1000)->Arg(100000);

// The same with std::vector, the yardstick.
static void BM_VectorPushBack(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    std::vector<int32_t> vector;
    for (int32_t i = 0; i < n; ++i) vector.push_back(i);
    benchmark::DoNotOptimize(vector.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorPushBack)->Arg(1000)->Arg(100000);

// push_back behind a call, as every YListAdd is: the cost of the boundary alone.
[[gnu::noinline]] static void PushBackOutOfLine(std::vector<int32_t> &vector, const void *pValue) {
  vector.push_back(*static_cast<const int32_t *>(pValue));
}

static void BM_VectorPushBackOutOfLine(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    std::vector<int32_t> vector;
    for (int32_t i = 0; i < n; ++i) PushBackOutOfLine(vector, &i);
    benchmark::DoNotOptimize(vector.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorPushBackOutOfLine)->Arg(1000)->Arg(100000);

// Appending into room already there: the add alone, without growth.
static void BM_YListAddReused(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  YList list;
  YListInitWithCapacity(&list, sizeof(int32_t), nullptr, n);
  for (auto _ : state) {
    // Emptying comes first in each iteration. Without it the second pass would append to n
    // existing elements and outgrow the capacity of n.
    YListClear(&list);
    for (int32_t i = 0; i < n; ++i) YListAdd(&list, nullptr, &i, sizeof i);
    benchmark::DoNotOptimize(list.pBuffer);
  }
  YListDispose(&list);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_YListAddReused)->Arg(1000);

static void BM_VectorPushBackReused(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  std::vector<int32_t> vector;
  vector.reserve(static_cast<size_t>(n));
  for (auto _ : state) {
    // clear() keeps the capacity, so after the reserve above no push_back in the loop allocates.
    vector.clear();
    for (int32_t i = 0; i < n; ++i) vector.push_back(i);
    benchmark::DoNotOptimize(vector.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorPushBackReused)->Arg(1000);

// Reading every element through YListGetPtr.
static void BM_YListGetPtr(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  YList list;
  YListInit(&list, sizeof(int32_t), nullptr);
  // Filled before the timed loop, so only the reads are measured.
  for (int32_t i = 0; i < n; ++i) YListAdd(&list, nullptr, &i, sizeof i);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
      void *p = nullptr;
      YListGetPtr(&list, i, sizeof(int32_t), nullptr, &p);
      // The cast must agree with the 4-byte element size. For n = 1000 the sum is 0 + 1 + ... +
      // 999 = 499500.
      sum += *static_cast<int32_t *>(p);
    }
    benchmark::DoNotOptimize(sum);
  }
  YListDispose(&list);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_YListGetPtr)->Arg(1000);

// Searching 8-byte elements, as lists of handles are searched.
static void BM_YListIndexOf(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  YList list;
  YListInit(&list, sizeof(int64_t), nullptr);
  // The counter is an int64_t on purpose: its address and sizeof are passed on, and the list holds
  // 8-byte elements.
  for (int64_t i = 0; i < n; ++i) YListAdd(&list, nullptr, &i, sizeof i);
  // The value sits in the final slot, so a search from the front passes all the others: with n =
  // 1000 it looks for 999 at index 999. That is why one search is counted as n items.
  const int64_t last = n - 1;
  for (auto _ : state) {
    int32_t index = 0;
    YListIndexOf(&list, nullptr, &last, sizeof last, &index);
    benchmark::DoNotOptimize(index);
  }
  YListDispose(&list);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_YListIndexOf)->Arg(1000);
