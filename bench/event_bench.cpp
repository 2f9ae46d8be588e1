// Raising an event with one handler, against GLib's g_signal_emit with one
// handler connected.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/event_internal.h"
#include "ycore/callback.h"
#include "ycore/event.h"
#include "ycore/object.h"

#ifdef YCORE_BENCH_GLIB
#include <glib-object.h>
#endif

namespace {

// Times raising an event that has one handler: through the library's internal helper, through its
// exported functions and, when built with GLib, through a GObject signal. Each handler does the
// same small work, adding one to this counter through its parameter pointer. The counter is shared
// by all the benchmarks and never reset, so its value only shows that handlers ran.
int64_t gHandled = 0;

YResult OnRaise(HYObject, void *pParam) {
  ++*static_cast<int64_t *>(pParam);
  return 0;
}

// The library's own raise protocol, as the header events use it.
void BM_EventRaiseOneHandler(benchmark::State &state) {
  YEvent event;
  YEventInit(&event);
  // The handler is stored under a general function type. It must be called as YObjectCallbackProc
  // again, which is why the raising code names that type.
  YEventAddRaw(&event, reinterpret_cast<YCallbackProc>(OnRaise), &gHandled);
  int sender = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ycore::RaiseEvent<YObjectCallbackProc>(&event, &sender));
  }
  benchmark::DoNotOptimize(gHandled);
  YEventDispose(&event);
}
BENCHMARK(BM_EventRaiseOneHandler);

// The same through the exported snapshot functions, as a C caller raises.
void BM_EventRaiseOneHandlerPublic(benchmark::State &state) {
  YEvent event;
  YEventInit(&event);
  YEventAddRaw(&event, reinterpret_cast<YCallbackProc>(OnRaise), &gHandled);
  int sender = 0;
  for (auto _ : state) {
    HYCallback *arh = nullptr;
    int32_t count = 0;
    // Each raise takes the handlers as an array with a count, calls them in order and then gives
    // back that array with the same count.
    YEventGetCallbacks(&event, &arh, &count);
    for (int32_t i = 0; i < count; ++i) {
      // Casts the stored pointer back to the handler's real type before the call and passes the
      // parameter registered with it, here &gHandled.
      reinterpret_cast<YObjectCallbackProc>(YCallbackGetProcRaw(arh[i]))(
          &sender, YCallbackGetParam(arh[i]));
    }
    benchmark::DoNotOptimize(YEventReleaseCallbacks(&event, arh, count));
  }
  YEventDispose(&event);
}
BENCHMARK(BM_EventRaiseOneHandlerPublic);

#ifdef YCORE_BENCH_GLIB
// The parent must be the first member, so that a pointer to the instance is also a valid GObject
// pointer. The class struct follows the same rule.
struct BenchEmitter {
  GObject parent;
};
struct BenchEmitterClass {
  GObjectClass parent;
};
// Defines bench_emitter_get_type and ties in the two init functions below, which it finds by the
// bench_emitter prefix.
G_DEFINE_TYPE(BenchEmitter, bench_emitter, G_TYPE_OBJECT)
guint gFiredSignal = 0;
// GObject runs this once, when the class is first needed. gFiredSignal is 0 until then, so an
// emitter has to be created before the signal is connected or emitted.
void bench_emitter_class_init(BenchEmitterClass *klass) {
  gFiredSignal = g_signal_new("fired", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr,
                              nullptr, g_cclosure_marshal_VOID__VOID, G_TYPE_NONE, 0);
}
void bench_emitter_init(BenchEmitter *) {}

void OnFired(GObject *, gpointer pParam) { ++*static_cast<int64_t *>(pParam); }

void BM_GSignalEmitOneHandler(benchmark::State &state) {
  GObject *emitter = G_OBJECT(g_object_new(bench_emitter_get_type(), nullptr));
  g_signal_connect(emitter, "fired", G_CALLBACK(OnFired), &gHandled);
  for (auto _ : state) g_signal_emit(emitter, gFiredSignal, 0);
  benchmark::DoNotOptimize(gHandled);
  // Drops the only reference, which destroys the emitter and its connection to the handler.
  g_object_unref(emitter);
}
BENCHMARK(BM_GSignalEmitOneHandler);
#endif

}  // namespace
