// Finding a property record by name, against GLib's property lookup of a
// GObject class (g_object_class_find_property) with as many properties.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/member_find.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"

#ifdef YCORE_BENCH_GLIB
#include <glib-object.h>
#endif

namespace {

// The pointer is borrowed: the reference is given back before returning, so callers must not
// release it themselves.
YType *TypeRecord() {
  HYType h = nullptr;
  YTypeTypeOf(&h);
  YObjectUnref(h);  // the registry keeps it
  return static_cast<YType *>(h);
}

// The caller owns the string and frees it with YStringFree, as FindProperty does after its loop.
HYString Name(const char *szName) {
  HYString h = nullptr;
  YStringCreateFromStrOrCharsA(szName, -1, &h);
  return h;
}

// YType's 35 properties: one near the start, the last one, and one of the
// base (YObject's "Flags") with searchBases.
void FindProperty(benchmark::State &state, const char *szName) {
  YType *pType = TypeRecord();
  HYString hName = Name(szName);
  for (auto _ : state) {
    // Reset on each pass, so a result left over from the previous lookup cannot pass for a new
    // one.
    YPropertyRecord *p = nullptr;
    ycore::YTypeFindPropertyRecord(pType, hName, 0, 1, 1, &p);
    benchmark::DoNotOptimize(p);
  }
  YStringFree(hName);
}
void BM_FindPropertyFirst(benchmark::State &state) { FindProperty(state, "Module"); }
void BM_FindPropertyLast(benchmark::State &state) { FindProperty(state, "EnumAlternative"); }
void BM_FindPropertyInBase(benchmark::State &state) { FindProperty(state, "Flags"); }
BENCHMARK(BM_FindPropertyFirst);
BENCHMARK(BM_FindPropertyLast);
BENCHMARK(BM_FindPropertyInBase);

#ifdef YCORE_BENCH_GLIB
// A GObject class with 35 int properties "p0" ... "p34".
struct BenchManyG {
  GObject parent;
};
struct BenchManyGClass {
  GObjectClass parent;
};
G_DEFINE_TYPE(BenchManyG, bench_many_g, G_TYPE_OBJECT)
void BenchManyGet(GObject *, guint, GValue *, GParamSpec *) {}
// Never called here, as the benchmarks only look properties up. They still have to exist, because
// GObject refuses to install a readable property without a getter or a writable one without a
// setter.
void BenchManySet(GObject *, guint, const GValue *, GParamSpec *) {}
void bench_many_g_class_init(BenchManyGClass *klass) {
  GObjectClass *object = G_OBJECT_CLASS(klass);
  // Both accessors must be set before the install loop, which checks for them.
  object->get_property = BenchManyGet;
  object->set_property = BenchManySet;
  for (guint i = 0; i < 35; ++i) {
    char name[8];
    snprintf(name, sizeof name, "p%u", i);
    // GObject reserves property id 0, so the ids run from 1 to 35. G_PARAM_STATIC_STRINGS makes it
    // keep the name pointer without copying, so the name is interned first; the buffer on the
    // stack is overwritten in the next round.
    g_object_class_install_property(
        object, i + 1,
        g_param_spec_int(g_intern_string(name), nullptr, nullptr, 0, 100, 0,
                         static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
  }
}
void bench_many_g_init(BenchManyG *) {}

void GFindProperty(benchmark::State &state, const char *szName) {
  // Taking a class reference runs the class initialiser if it has not run yet, so the properties
  // are installed before the first lookup.
  GObjectClass *klass = G_OBJECT_CLASS(g_type_class_ref(bench_many_g_get_type()));
  for (auto _ : state) benchmark::DoNotOptimize(g_object_class_find_property(klass, szName));
  g_type_class_unref(klass);
}
void BM_GObjectFindPropertyFirst(benchmark::State &state) { GFindProperty(state, "p2"); }
void BM_GObjectFindPropertyLast(benchmark::State &state) { GFindProperty(state, "p34"); }
BENCHMARK(BM_GObjectFindPropertyFirst);
BENCHMARK(BM_GObjectFindPropertyLast);
#endif

}  // namespace
