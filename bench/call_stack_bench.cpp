// Call-stack capture and text against glibc's backtrace and
// backtrace_symbols. Run with Y_CALL_STACK_USE_SYMBOLS=1 in the environment.
#include <benchmark/benchmark.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <thread>

#include "ycore/call_stack.h"

namespace {

// Times capturing a stack of 16 frames and turning 16 frames into text, in the library and in
// glibc. The capture benchmarks run in a new thread, at a recursion depth measured there first.
// The text benchmarks capture once before the loop on their own thread and time only the
// conversion. The library's benchmarks first make a trial capture and are skipped if it yields
// nothing.
constexpr int kDepth = 16;

// Calls f beneath depth nested frames of this function: depth 3 recurses through 3, 2 and 1, then
// calls f. A depth of 1 or less calls it at once.
template <class F>
[[gnu::noinline]] void AtDepth(int depth, F &f) {
  if (depth <= 1) {
    f();
  } else {
    AtDepth(depth - 1, f);
  }
  // Work after the call keeps it from becoming a tail call, which would reuse the frame and make
  // the stack shallower than asked.
  benchmark::ClobberMemory();
}

// Runs f in a new thread at the call depth where the whole stack has kDepth
// frames, so that both walks cover the same frames.
template <class F>
void WithStackOf16(F &f) {
  std::thread([&] {
    int base = 0;
    // Only the returned count is wanted, so the addresses go to a temporary array that lives until
    // the end of the statement.
    auto probe = [&] { base = backtrace(std::array<void *, 64>{}.data(), 64); };
    AtDepth(1, probe);
    // The probe already had one AtDepth frame, hence the + 1. With base 5 the depth is 12, which
    // is 11 frames more than the probe saw: 16.
    AtDepth(kDepth - base + 1, f);
  }).join();
}

// A false result means the benchmark is already marked as skipped, and the caller must return
// without entering its loop.
bool SymbolsOn(benchmark::State &state) {
  uint32_t count = 0;
  uint64_t *frames = YCallStackCapture(0, &count);
  free(frames);
  if (frames == nullptr) state.SkipWithError("set Y_CALL_STACK_USE_SYMBOLS=1");
  return frames != nullptr;
}

void BM_YCallStackCapture16(benchmark::State &state) {
  if (!SymbolsOn(state)) return;
  auto body = [&] {
    for (auto _ : state) {
      uint32_t count = 0;
      uint64_t *frames = YCallStackCapture(0, &count);
      benchmark::DoNotOptimize(frames);
      free(frames);
    }
  };
  WithStackOf16(body);
}
BENCHMARK(BM_YCallStackCapture16);

void BM_GlibcBacktrace16(benchmark::State &state) {
  auto body = [&] {
    for (auto _ : state) {
      void *frames[kDepth];
      benchmark::DoNotOptimize(backtrace(frames, kDepth));
    }
  };
  WithStackOf16(body);
}
BENCHMARK(BM_GlibcBacktrace16);

void BM_YCallStackToString16(benchmark::State &state) {
  if (!SymbolsOn(state)) return;
  uint64_t *frames = nullptr;
  uint32_t count = 0;
  auto grab = [&] { frames = YCallStackCapture(0, &count); };
  AtDepth(kDepth - 3, grab);
  // The stack may be deeper than 16 here, so the count is cut to match the limit that the glibc
  // benchmark passes to backtrace.
  if (count > kDepth) count = kDepth;
  for (auto _ : state) {
    uint32_t length = 0;
    char *text = YCallStackToString(frames, static_cast<int32_t>(count), &length);
    benchmark::DoNotOptimize(text);
    free(text);
  }
  free(frames);
}
BENCHMARK(BM_YCallStackToString16);

void BM_GlibcBacktraceSymbols16(benchmark::State &state) {
  void *frames[kDepth];
  int count = 0;
  auto grab = [&] { count = backtrace(frames, kDepth); };
  AtDepth(kDepth - 3, grab);
  for (auto _ : state) {
    char **text = backtrace_symbols(frames, count);
    benchmark::DoNotOptimize(text);
    // backtrace_symbols returns the pointers and their strings in one block, so a single free
    // releases everything.
    free(text);
  }
}
BENCHMARK(BM_GlibcBacktraceSymbols16);

}  // namespace
