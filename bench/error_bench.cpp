// The error path: a failing argument check records its error, the caller
// takes it out and releases it.
#include <benchmark/benchmark.h>

#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"

namespace {

void TakeAndRelease() {
  HYError h = nullptr;
  YErrorGetLastEx(0, &h);
  YObjectUnref(h);
}

// The commonest failure: -11 naming the argument, with the caller's frame.
void BM_ErrorSetLastCPA_Take_Release(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(YErrorSetLastCPA(-11, "hList"));
    TakeAndRelease();
  }
}
BENCHMARK(BM_ErrorSetLastCPA_Take_Release);

// A message of the caller's and no frame appended.
void BM_ErrorSetLastA_NoStack_Take_Release(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        YErrorSetLastA(-10, "Value is not NULL terminated", nullptr, 0, nullptr, 2));
    TakeAndRelease();
  }
}
BENCHMARK(BM_ErrorSetLastA_NoStack_Take_Release);

// Two records (the origin and the finer code) with the system's text.
void BM_ErrorSetWin32W_Take_Release(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(YErrorSetWin32W(2, nullptr, u"path", u"   at CreateFileW\r\n", 0));
    TakeAndRelease();
  }
}
BENCHMARK(BM_ErrorSetWin32W_Take_Release);

// Recording over an error nobody took: the previous one is released.
void BM_ErrorSetLastCPA_Replacing(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(YErrorSetLastCPA(-11, "hList"));
  TakeAndRelease();
}
BENCHMARK(BM_ErrorSetLastCPA_Replacing);

}  // namespace
