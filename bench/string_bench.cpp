// The string handle's hot paths: create and free, references, the lazy
// other form; against GLib's reference-counted strings.
#include <benchmark/benchmark.h>

#include "ycore/string.h"

#ifdef YCORE_BENCH_GLIB
#include <glib.h>
#endif

namespace {

// Times the life of a string handle: creating it from narrow or wide text, sharing it, wrapping
// existing text, and reading it in the form it has or in the other one. The loops free what they
// create, so they measure full create and free cycles. The sharing benchmarks instead keep one
// static string and take and drop references to it, on one thread and on four. Lengths are passed
// as -1, so finding the NUL is part of the creation time.
const char kShortA[] = "hello, world";
const char16_t kShortW[] = u"hello, world";
// Holds UTF-8 sequences of two, three and four bytes among the ASCII. The literal is split before
// "e" because a hex escape takes all hex digits that follow, and \x9fe would be read as one
// escape.
const char kMixedA[] = "Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln, \xe2\x82\xac 42 \xf0\x9f\x98\x80 and then "
                       "some plain ASCII text to make it a sentence";

void BM_StringCreateFreeA(benchmark::State &state) {
  for (auto _ : state) {
    HYString h = nullptr;
    YStringCreateFromStrOrCharsA(kShortA, -1, &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
}
BENCHMARK(BM_StringCreateFreeA);

void BM_StringCreateFreeW(benchmark::State &state) {
  for (auto _ : state) {
    HYString h = nullptr;
    YStringCreateFromStrOrCharsW(kShortW, -1, &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
}
BENCHMARK(BM_StringCreateFreeW);

#ifdef YCORE_BENCH_GLIB
void BM_GRefStringNewRelease(benchmark::State &state) {
  for (auto _ : state) {
    char *s = g_ref_string_new(kShortA);
    benchmark::DoNotOptimize(s);
    g_ref_string_release(s);
  }
}
BENCHMARK(BM_GRefStringNewRelease);

void BM_GRefStringAcquireRelease(benchmark::State &state) {
  static char *shared = nullptr;
  // Thread 0 creates the string before its loop. The library holds all threads at the start of the
  // loop, so the others find it set.
  if (state.thread_index() == 0) shared = g_ref_string_new(kShortA);
  for (auto _ : state) {
    benchmark::DoNotOptimize(g_ref_string_acquire(shared));
    g_ref_string_release(shared);
  }
}
BENCHMARK(BM_GRefStringAcquireRelease);
BENCHMARK(BM_GRefStringAcquireRelease)->Threads(4);
#endif

void BM_StringCloneFree(benchmark::State &state) {
  static HYString shared = nullptr;
  // The null check keeps one string across repeated runs. Its static reference is never dropped,
  // so the frees in the loop don't end it.
  if (state.thread_index() == 0 && shared == nullptr)
    YStringCreateFromStrOrCharsA(kShortA, -1, &shared);
  for (auto _ : state) {
    HYString h = nullptr;
    YStringClone(shared, &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
}
BENCHMARK(BM_StringCloneFree);
BENCHMARK(BM_StringCloneFree)->Threads(4);

void BM_StringWrapperFree(benchmark::State &state) {
  for (auto _ : state) {
    // The caller supplies the header's storage, so the handle must be finished with before this
    // variable leaves scope at the end of the pass.
    YString header;
    HYString h = nullptr;
    YStringCreateWrapperA(kShortA, -1, &header, &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
}
BENCHMARK(BM_StringWrapperFree);

// Takes no text, so it shows the base cost of getting a handle and giving it back.
void BM_StringGetEmpty(benchmark::State &state) {
  for (auto _ : state) {
    HYString h = nullptr;
    YStringGetEmpty(&h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
}
BENCHMARK(BM_StringGetEmpty);

// Create, then make the other form once, then free: the lazy path's cost.
template <bool kMixed>
void BM_StringCreateMakeWFree(benchmark::State &state) {
  const char *text = kMixed ? kMixedA : kShortA;
  for (auto _ : state) {
    HYString h = nullptr;
    YStringCreateFromStrOrCharsA(text, -1, &h);
    const YWChar *w = nullptr;
    int32_t length = 0;
    // The string was created from narrow text, so this first request for the wide form has to make
    // it. The buffer belongs to the string and goes with YStringFree.
    YStringGetBufferW(h, &length, &w);
    benchmark::DoNotOptimize(w);
    YStringFree(h);
  }
}
BENCHMARK(BM_StringCreateMakeWFree<false>)->Name("BM_StringCreateMakeWFree/ascii");
BENCHMARK(BM_StringCreateMakeWFree<true>)->Name("BM_StringCreateMakeWFree/mixed");

// The opposite direction, from wide to narrow, with ASCII content.
void BM_StringCreateMakeAFree(benchmark::State &state) {
  for (auto _ : state) {
    HYString h = nullptr;
    YStringCreateFromStrOrCharsW(kShortW, -1, &h);
    const char *a = nullptr;
    int32_t length = 0;
    YStringGetBufferA(h, &length, &a);
    benchmark::DoNotOptimize(a);
    YStringFree(h);
  }
}
BENCHMARK(BM_StringCreateMakeAFree);

// Reading a form that exists: the check every string function makes first.
void BM_StringGetBufferW(benchmark::State &state) {
  HYString h = nullptr;
  // Created wide and read wide, so the loop never converts. Compare with BM_StringCreateMakeWFree,
  // where the form must first be made.
  YStringCreateFromStrOrCharsW(kShortW, -1, &h);
  for (auto _ : state) {
    const YWChar *w = nullptr;
    int32_t length = 0;
    YStringGetBufferW(h, &length, &w);
    benchmark::DoNotOptimize(w);
  }
  YStringFree(h);
}
BENCHMARK(BM_StringGetBufferW);

}  // namespace
