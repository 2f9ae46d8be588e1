// Reference counts and object creation, against a bare atomic pair and
// GLib's GObject.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>

#include "core/type_registry.h"
#include "ycore/object.h"
#include "ycore/type.h"

#ifdef YCORE_BENCH_GLIB
#include <glib-object.h>
#endif

namespace {

// A small object type: the header and one field, no operations of its own.
struct Small {
  // Has to be the first member, so that a pointer to a Small is also a pointer to its YObject.
  YObject header;
  int64_t value;
};
// Static storage, because SmallTypeInit hands out its address and the record must outlive every
// use of the type.
YObjectType gSmallRecord{};
HYType gSmallType = nullptr;
YResult SmallTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gSmallRecord, u"BenchSmall", sizeof(Small));
  *ppType = &gSmallRecord;
  return 0;
}
HYType SmallType() {
  HYType h = nullptr;
  ycore::TypeOf(SmallTypeInit, &gSmallType, &h);
  return h;
}

void BM_AtomicIncDec(benchmark::State &state) {
  // Static, so the four threads of the second run work on one counter and the cost of passing its
  // cache line between cores shows up.
  static std::atomic<int32_t> count{1};
  for (auto _ : state) {
    benchmark::DoNotOptimize(count.fetch_add(1, std::memory_order_relaxed));
    // The usual ordering for a reference count: an increment can be relaxed, while the decrement
    // must make earlier writes visible to whoever drops the last reference.
    benchmark::DoNotOptimize(count.fetch_sub(1, std::memory_order_acq_rel));
  }
}
BENCHMARK(BM_AtomicIncDec);
BENCHMARK(BM_AtomicIncDec)->Threads(4);

HYObject gShared = nullptr;

void BM_ObjectRefUnref(benchmark::State &state) {
  if (state.thread_index() == 0) YTypeAllocInstance(SmallType(), &gShared);
  HYObject h = gShared;
  for (auto _ : state) {
    benchmark::DoNotOptimize(YObjectRef(h));
    benchmark::DoNotOptimize(YObjectUnref(h));
  }
}
BENCHMARK(BM_ObjectRefUnref);
BENCHMARK(BM_ObjectRefUnref)->Threads(4);

void BM_ObjectCreateRelease(benchmark::State &state) {
  // Fetched once before the loop, so the type lookup is not counted as part of creating an object.
  HYType hType = SmallType();
  for (auto _ : state) {
    HYObject h = nullptr;
    YTypeAllocInstance(hType, &h);
    benchmark::DoNotOptimize(h);
    YObjectUnref(h);
  }
}
BENCHMARK(BM_ObjectCreateRelease);

#ifdef YCORE_BENCH_GLIB
// The comparable GObject: no properties, one field.
struct BenchSmallG {
  GObject parent;
  int64_t value;
};
struct BenchSmallGClass {
  GObjectClass parent;
};
G_DEFINE_TYPE(BenchSmallG, bench_small_g, G_TYPE_OBJECT)
void bench_small_g_class_init(BenchSmallGClass *) {}
void bench_small_g_init(BenchSmallG *) {}

void BM_GObjectNewUnref(benchmark::State &state) {
  GType type = bench_small_g_get_type();
  for (auto _ : state) {
    // The null ends the list of property names and values, which is empty here.
    gpointer object = g_object_new(type, nullptr);
    benchmark::DoNotOptimize(object);
    g_object_unref(object);
  }
}
BENCHMARK(BM_GObjectNewUnref);
#endif

}  // namespace
