// Declared properties by name, PropertyChanged and the creation of an
// object with a defaulted property, against GLib's GObject properties: the
// pairs both benchmark programs run (in process and through libYCore.so).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "public_type.h"
#include "ycore/core.h"
#include "ycore/member.h"
#include "ycore/object.h"
#include "ycore/property.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

#ifdef YCORE_BENCH_GLIB
#include <glib-object.h>
#endif

namespace {

// Times reading, writing and announcing a declared int32 property, and creating an object that has
// a defaulted one, with like-for-like GObject benchmarks when YCORE_BENCH_GLIB is defined.
// BenchTypeInit fills a static record and two property rows, BenchTypeOf registers them on first
// use, and NewBench allocates from that type. One row is backed by a field of the instance, the
// other by a pair of procedures over a global, so the same benchmark body can time both routes by
// name. The notification benchmarks count calls through a pointer to a local counter, and the
// object is released before that counter goes out of scope.
struct BenchProps {
  YObject header;
  int32_t value;
};
// Backs ProcValue for the whole process: it belongs to no instance, so a value written through one
// object is what the next one reads.
int32_t gProcValue = 0;
YResult GetProcValue(HYObject, int32_t *pValue) {
  *pValue = gProcValue;
  return 0;
}
YResult SetProcValue(HYObject, int32_t value) {
  gProcValue = value;
  return 0;
}

// The type record keeps a pointer to these rows, so they need static storage like the record
// itself. Fields that BenchTypeInit leaves alone stay zero.
YPropertyRecord gBenchRows[2];
YObjectType gBenchRecord;
HYType gBenchType = nullptr;
// Declared as a program declares its types: the public record and
// YTypeRegister.
YResult BenchTypeInit(void **ppType) {
  // This call clears the whole record before filling the common part, so the property fields below
  // have to be set after it.
  YType &t = BeginPublicObjectRecord(gBenchRecord, u"BenchProps", sizeof(BenchProps));
  gBenchRows[0].szName = u"Value";
  gBenchRows[0].pValueTypeOf = YInt32TypeOf;
  // The default in defaultValue goes with the YADefaultValue flag; the ProcValue row has neither.
  gBenchRows[0].attributes = YAPublic | YADefaultValue;
  // A row with a field offset and no procedures: the value lives inside the instance.
  gBenchRows[0].valueOffset = offsetof(BenchProps, value);
  gBenchRows[0].defaultValue.value = 3;
  gBenchRows[1].szName = u"ProcValue";
  gBenchRows[1].pValueTypeOf = YInt32TypeOf;
  gBenchRows[1].attributes = YAPublic;
  // The procedures have typed signatures and are stored as the generic YMemberProc, so the
  // compiler no longer checks them against the row's int32 value type. Keep the two in step by
  // hand.
  gBenchRows[1].pGet = reinterpret_cast<YMemberProc>(GetProcValue);
  gBenchRows[1].pSet = reinterpret_cast<YMemberProc>(SetProcValue);
  t.arProperties = gBenchRows;
  t.propertyCount = 2;
  *ppType = &gBenchRecord;
  return 0;
}
// Registers on the first call and reuses gBenchType later. A failed registration is returned at
// once. The caller releases the handle it receives, as BM_YObjectCreateReleaseDefaulted does,
// while gBenchType stays set for later calls.
YResult BenchTypeOf(HYType *phType) {
  if (gBenchType == nullptr) {
    if (YResult r = YTypeRegister(BenchTypeInit, &gBenchType); r < 0) return r;
  }
  return YObjectGet(gBenchType, phType);
}

// The caller owns the new object and ends it with YObjectUnref.
HYObject NewBench() {
  HYObject h = nullptr;
  YTypeAllocInstanceP(BenchTypeOf, &h);
  return h;
}

// pParam must point to an int64_t that outlives the object's use of the callback.
YResult Handler(HYObject, HYString, void *pParam) {
  ++*static_cast<int64_t *>(pParam);
  return 0;
}

void BM_YObjectGetPropertyPW(benchmark::State &state, const char16_t *szName) {
  HYObject h = NewBench();
  int32_t value = 0;
  for (auto _ : state) {
    YObjectGetPropertyPW(h, szName, YInt32TypeOf, 0, &value, 4, 1, nullptr);
    benchmark::DoNotOptimize(value);
  }
  YObjectUnref(h);
}
BENCHMARK_CAPTURE(BM_YObjectGetPropertyPW, storage, u"Value");
BENCHMARK_CAPTURE(BM_YObjectGetPropertyPW, procedures, u"ProcValue");

void BM_YObjectSetPropertyPW(benchmark::State &state, const char16_t *szName) {
  HYObject h = NewBench();
  int32_t value = 0;
  for (auto _ : state) {
    // Each write differs from the one before it (1, 2, 3, ...), so the loop never stores the same
    // value twice running.
    ++value;
    YObjectSetPropertyPW(h, szName, YInt32TypeOf, 0, &value, 4, 1, 1);
  }
  YObjectUnref(h);
}
BENCHMARK_CAPTURE(BM_YObjectSetPropertyPW, storage, u"Value");
BENCHMARK_CAPTURE(BM_YObjectSetPropertyPW, procedures, u"ProcValue");

void BM_YObjectOnPropertyChangedN(benchmark::State &state) {
  HYObject h = NewBench();
  int64_t calls = 0;
  YObjectAddPropertyChangedCallback(h, Handler, &calls);
  HYString hName = nullptr;
  // The name string is made once, before the loop, so its creation stays out of the measured time.
  YStringCreateFromStrOrCharsW(u"Value", -1, &hName);
  for (auto _ : state) YObjectOnPropertyChangedN(h, hName);
  benchmark::DoNotOptimize(calls);
  YStringFree(hName);
  YObjectUnref(h);
}
BENCHMARK(BM_YObjectOnPropertyChangedN);

void BM_YObjectSetPropertyPWNotified(benchmark::State &state) {
  HYObject h = NewBench();
  int64_t calls = 0;
  // Apart from this callback, the loop matches the storage case of BM_YObjectSetPropertyPW, so the
  // difference between the two results is the price of notifying a listener.
  YObjectAddPropertyChangedCallback(h, Handler, &calls);
  int32_t value = 0;
  for (auto _ : state) {
    ++value;
    YObjectSetPropertyPW(h, u"Value", YInt32TypeOf, 0, &value, 4, 1, 1);
  }
  benchmark::DoNotOptimize(calls);
  YObjectUnref(h);
}
BENCHMARK(BM_YObjectSetPropertyPWNotified);

void BM_YObjectCreateReleaseDefaulted(benchmark::State &state) {
  HYType hType = nullptr;
  // The type is resolved before the loop, which leaves allocation, the default of 3 and the
  // release to be timed.
  BenchTypeOf(&hType);
  for (auto _ : state) {
    HYObject h = nullptr;
    YTypeAllocInstance(hType, &h);
    benchmark::DoNotOptimize(h);
    YObjectUnref(h);
  }
  YObjectUnref(hType);
}
BENCHMARK(BM_YObjectCreateReleaseDefaulted);

#ifdef YCORE_BENCH_GLIB

// One int property "value", default 3, no handler of its own.
struct BenchPropG {
  // GObject requires the parent instance to be the first member, since the same pointer is used as
  // GObject and as BenchPropG.
  GObject parent;
  int value;
};
struct BenchPropGClass {
  GObjectClass parent_class;
};
// Set by bench_prop_g_class_init, which GObject runs before the first instance exists. Create an
// object before using it.
GParamSpec *gValueSpec = nullptr;
// Defines bench_prop_g_get_type and refers to bench_prop_g_init and bench_prop_g_class_init by
// those exact names.
G_DEFINE_TYPE(BenchPropG, bench_prop_g, G_TYPE_OBJECT)
void bench_prop_g_set(GObject *object, guint, const GValue *value, GParamSpec *) {
  reinterpret_cast<BenchPropG *>(object)->value = g_value_get_int(value);
}
void bench_prop_g_get(GObject *object, guint, GValue *value, GParamSpec *) {
  g_value_set_int(value, reinterpret_cast<BenchPropG *>(object)->value);
}
void bench_prop_g_class_init(BenchPropGClass *klass) {
  GObjectClass *object_class = G_OBJECT_CLASS(klass);
  object_class->set_property = bench_prop_g_set;
  object_class->get_property = bench_prop_g_get;
  // G_PARAM_CONSTRUCT makes GObject call the setter with the default 3 during g_object_new when
  // the caller gives no value, which matches the defaulted row above.
  gValueSpec = g_param_spec_int("value", "value", "value", G_MININT, G_MAXINT, 3,
                                static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_CONSTRUCT));
  // Property ids start at 1, because GObject reserves 0. With a single property, the getter and
  // setter can ignore the id.
  g_object_class_install_property(object_class, 1, gValueSpec);
}
void bench_prop_g_init(BenchPropG *) {}

// G_CALLBACK erases the type of this function, so its parameters must match the notify signal by
// hand.
void NotifyHandler(GObject *, GParamSpec *, gpointer data) { ++*static_cast<int64_t *>(data); }

void BM_GObjectGet(benchmark::State &state) {
  gpointer object = g_object_new(bench_prop_g_get_type(), nullptr);
  int value = 0;
  for (auto _ : state) {
    g_object_get(object, "value", &value, nullptr);
    benchmark::DoNotOptimize(value);
  }
  g_object_unref(object);
}
BENCHMARK(BM_GObjectGet);

void BM_GObjectSet(benchmark::State &state) {
  gpointer object = g_object_new(bench_prop_g_get_type(), nullptr);
  int value = 0;
  for (auto _ : state) g_object_set(object, "value", ++value, nullptr);
  g_object_unref(object);
}
BENCHMARK(BM_GObjectSet);

void BM_GObjectNotifyByPspec(benchmark::State &state) {
  gpointer object = g_object_new(bench_prop_g_get_type(), nullptr);
  int64_t calls = 0;
  // Without a detail the handler hears of any property; "notify::value" in BM_GObjectSetNotified
  // narrows it to one. The object has a single property, so both fire for the same events.
  g_signal_connect(object, "notify", G_CALLBACK(NotifyHandler), &calls);
  for (auto _ : state) g_object_notify_by_pspec(G_OBJECT(object), gValueSpec);
  benchmark::DoNotOptimize(calls);
  g_object_unref(object);
}
BENCHMARK(BM_GObjectNotifyByPspec);

void BM_GObjectSetNotified(benchmark::State &state) {
  gpointer object = g_object_new(bench_prop_g_get_type(), nullptr);
  int64_t calls = 0;
  g_signal_connect(object, "notify::value", G_CALLBACK(NotifyHandler), &calls);
  int value = 0;
  // The argument list is variadic: the value must be an int to match the param spec, and the null
  // ends the list.
  for (auto _ : state) g_object_set(object, "value", ++value, nullptr);
  benchmark::DoNotOptimize(calls);
  g_object_unref(object);
}
BENCHMARK(BM_GObjectSetNotified);

void BM_GObjectNewUnrefWithProperty(benchmark::State &state) {
  const GType type = bench_prop_g_get_type();
  for (auto _ : state) {
    gpointer object = g_object_new(type, nullptr);
    benchmark::DoNotOptimize(object);
    g_object_unref(object);
  }
}
BENCHMARK(BM_GObjectNewUnrefWithProperty);

#endif

}  // namespace
