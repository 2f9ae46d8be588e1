// Reading a weak reference and dropping the reference it gave, through
// libYCore.so, against GLib's GWeakRef on a GObject; on one thread and on
// four threads reading one weak reference.
#include <benchmark/benchmark.h>

#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/weak_reference.h"

#ifdef YCORE_BENCH_GLIB
#include <glib-object.h>
#endif

namespace {

HYModule gTarget = nullptr;
YWeakReference gWeak;

void BM_WeakReferenceGet_YCore(benchmark::State &state) {
  if (state.thread_index() == 0) {
    YModuleCreate(&gTarget);  // any counted object
    YWeakReferenceInitWith(&gWeak, gTarget);
  }
  for (auto _ : state) {
    HYObject h = nullptr;
    YWeakReferenceGet(&gWeak, &h);
    benchmark::DoNotOptimize(h);
    YObjectUnref(h);
  }
  if (state.thread_index() == 0) {
    YWeakReferenceDispose(&gWeak);
    YObjectUnref(gTarget);
  }
}
BENCHMARK(BM_WeakReferenceGet_YCore);
BENCHMARK(BM_WeakReferenceGet_YCore)->Threads(4);

#ifdef YCORE_BENCH_GLIB
GObject *gGTarget = nullptr;
GWeakRef gGWeak;

void BM_WeakReferenceGet_GWeakRef(benchmark::State &state) {
  if (state.thread_index() == 0) {
    gGTarget = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    g_weak_ref_init(&gGWeak, gGTarget);
  }
  for (auto _ : state) {
    gpointer p = g_weak_ref_get(&gGWeak);
    benchmark::DoNotOptimize(p);
    g_object_unref(p);
  }
  if (state.thread_index() == 0) {
    g_weak_ref_clear(&gGWeak);
    g_object_unref(gGTarget);
  }
}
BENCHMARK(BM_WeakReferenceGet_GWeakRef);
BENCHMARK(BM_WeakReferenceGet_GWeakRef)->Threads(4);
#endif

}  // namespace
