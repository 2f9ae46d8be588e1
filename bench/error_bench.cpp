// The error path: a failing argument check records its error, the caller
// takes it out and releases it.
#include <benchmark/benchmark.h>

#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"

#include <cstdio>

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

#ifdef YCORE_BENCH_GLIB
#include <glib.h>

namespace {

// GLib's error: a domain, a code and a formatted message, then freed.
void BM_GlibSetError_Free(benchmark::State &state) {
  const GQuark domain = g_quark_from_static_string("ycore-bench");
  for (auto _ : state) {
    GError *e = nullptr;
    g_set_error(&e, domain, -11, "Argument is NULL (%s)", "hList");
    benchmark::DoNotOptimize(e);
    g_error_free(e);
  }
}
BENCHMARK(BM_GlibSetError_Free);

}  // namespace
#endif

namespace {

// An object's text (its type's name) against printing its address.
void BM_ObjectToStringN_Release(benchmark::State &state) {
  HYType hType = nullptr;
  YObjectTypeOf(&hType);
  HYObject h = hType;
  for (auto _ : state) {
    HYString s = nullptr;
    benchmark::DoNotOptimize(YObjectToStringN(h, nullptr, &s));
    YStringFree(s);
  }
  YObjectUnref(hType);
}
BENCHMARK(BM_ObjectToStringN_Release);

void BM_SnprintfPointer(benchmark::State &state) {
  char buf[32];
  void *p = &buf;
  for (auto _ : state) {
    benchmark::DoNotOptimize(snprintf(buf, sizeof buf, "%p", p));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SnprintfPointer);

}  // namespace
