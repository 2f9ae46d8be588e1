/*
 * Measures reads and writes of one thread-local slot. BenchSlot creates the slot on its first call
 * and returns the same one afterwards, so setup stays outside the timed loops. Both read
 * benchmarks first store the address of their state, which gives them a non-null value to read.
 */
#include <benchmark/benchmark.h>

#include "ycore/tls.h"

namespace {

HYTls BenchSlot() {
  static HYTls slot = [] {
    YTlsInitialize();
    HYTls s = nullptr;
    YTlsCreate(nullptr, &s);
    return s;
  }();
  return slot;
}

void BM_TlsGetValueRaw(benchmark::State &state) {
  HYTls slot = BenchSlot();
  YTlsSetValueRaw(slot, &state);
  for (auto _ : state) benchmark::DoNotOptimize(YTlsGetValueRaw(slot));
}
BENCHMARK(BM_TlsGetValueRaw);

void BM_TlsGetValue(benchmark::State &state) {
  HYTls slot = BenchSlot();
  YTlsSetValueRaw(slot, &state);
  void *value = nullptr;
  for (auto _ : state) {
    benchmark::DoNotOptimize(YTlsGetValue(slot, &value));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_TlsGetValue);

void BM_TlsSetValue(benchmark::State &state) {
  HYTls slot = BenchSlot();
  for (auto _ : state) benchmark::DoNotOptimize(YTlsSetValue(slot, &state));
}
BENCHMARK(BM_TlsSetValue);

}  // namespace
