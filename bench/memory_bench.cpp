/*
 * Times allocating one block and freeing it at once, for the library's allocation calls and for
 * malloc and calloc at matching sizes. A block is returned before the next is requested, so the
 * figures show the cost of a quick round trip and not of a growing heap. The pointers go to
 * DoNotOptimize, since a compiler may otherwise remove an allocation whose block is never used.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ycore/memory.h"

// YAlloc + YFree against the heap they wrap, for small blocks.
static void BM_MallocFree(benchmark::State &state) {
  const auto size = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    void *p = malloc(size);
    benchmark::DoNotOptimize(p);
    free(p);
  }
}
BENCHMARK(BM_MallocFree)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);

static void BM_YAllocFree(benchmark::State &state) {
  const auto size = static_cast<uint64_t>(state.range(0));
  for (auto _ : state) {
    void *p = nullptr;
    benchmark::DoNotOptimize(YAlloc(size, &p));
    benchmark::DoNotOptimize(p);
    YFree(p);
  }
}
BENCHMARK(BM_YAllocFree)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);

static void BM_CallocFree(benchmark::State &state) {
  const auto size = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    void *p = calloc(1, size);
    benchmark::DoNotOptimize(p);
    free(p);
  }
}
BENCHMARK(BM_CallocFree)->Arg(64)->Arg(1024);

static void BM_YCAllocFree(benchmark::State &state) {
  const auto size = static_cast<uint64_t>(state.range(0));
  for (auto _ : state) {
    void *p = nullptr;
    benchmark::DoNotOptimize(YCAlloc(size, &p));
    benchmark::DoNotOptimize(p);
    YFree(p);
  }
}
BENCHMARK(BM_YCAllocFree)->Arg(64)->Arg(1024);

static void BM_YAllocArrayFree(benchmark::State &state) {
  const auto length = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    void *p = nullptr;
    // Element size times length gives the same sizes as the YCAlloc runs: 8 * 8 = 64 bytes and 8 *
    // 128 = 1024 bytes.
    benchmark::DoNotOptimize(YAllocArray(8, length, &p));
    benchmark::DoNotOptimize(p);
    YFree(p);
  }
}
BENCHMARK(BM_YAllocArrayFree)->Arg(8)->Arg(128);

static void BM_YAlignedOffsetAllocFree(benchmark::State &state) {
  const auto size = static_cast<uint64_t>(state.range(0));
  for (auto _ : state) {
    void *p = nullptr;
    benchmark::DoNotOptimize(YAlignedOffsetAlloc(size, 64, 0, &p));
    benchmark::DoNotOptimize(p);
    // Blocks from the aligned call go back through YAlignedFree, not through YFree as in the other
    // loops.
    YAlignedFree(p);
  }
}
BENCHMARK(BM_YAlignedOffsetAllocFree)->Arg(64)->Arg(1024);
