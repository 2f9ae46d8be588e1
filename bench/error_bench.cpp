#include <benchmark/benchmark.h>

#include "ycore/error.h"

static void BM_ErrorSetLastCPA(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(YErrorSetLastCPA(-11, "hList"));
}
BENCHMARK(BM_ErrorSetLastCPA);
