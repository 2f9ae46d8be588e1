// Invocation by name: YTypeInvokeMethodN on a type whose invoke operation
// finds the method record by name (hash first) and calls its procedure,
// against a direct call through a function pointer and against GLib's
// g_signal_emit_by_name with one handler doing the same work.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/member_find.h"
#include "core/type_decl.h"
#include "ycore/invoke.h"
#include "ycore/object.h"
#include "ycore/string.h"

#ifdef YCORE_BENCH_GLIB
#include <glib-object.h>
#endif

namespace {

// Bump and OnBump both add to this counter, so the three ways of calling do the same visible work
// and none can be optimised down to nothing.
int64_t gCalls = 0;

YResult Bump(HYObject) {
  ++gCalls;
  return 0;
}
YResult Other(HYObject) { return 0; }

using MethodProc = YResult (*)(HYObject hObject);

// Row 0 stays blank and row 1 describes the object that MethodProc takes. The method rows all
// share this table, and their parameterCount of 2 counts both rows.
YParameterRecord gOwnerRows[2] = {{},
                                  {u"Owner", YObjectTypeOf, 0, nullptr, {}, {}, {}, nullptr, 0}};

// The procedure is stored under the general type YMemberProc. Whoever calls it must cast it back
// to MethodProc first, as InvokeByRecord does, because calling a function through a different
// pointer type is undefined.
YMethodRecord MethodRow(const char16_t *szName, MethodProc pProc) {
  YMethodRecord m{};
  m.szName = szName;
  m.attributes = YAPublic;
  m.pProc = reinterpret_cast<YMemberProc>(pProc);
  m.arParameters = gOwnerRows;
  m.parameterCount = 2;
  return m;
}

// A few methods ahead of the one called, as a real table has.
YMethodRecord gMethods[] = {MethodRow(u"Open", Other), MethodRow(u"Close", Other),
                            MethodRow(u"Reset", Other), MethodRow(u"Bump", Bump)};

// The invoke operation of a type that runs its methods.
YResult InvokeByRecord(HYType hType, HYObject hObject, HYString hName, HYValue *, int32_t,
                       HYValue *) {
  // Filled by the lookup and read only once the result is known not to be negative; a failed
  // lookup returns its code to the caller instead.
  YMethodRecord *pMethod = nullptr;
  if (YResult r =
          ycore::YTypeFindMethodRecord(static_cast<YType *>(hType), hName, 0, 1, 1, &pMethod);
      r < 0)
    return r;
  // Only the object is passed on. The value arguments are left unnamed and unused, which fits
  // methods that take nothing but their owner.
  return reinterpret_cast<MethodProc>(pMethod->pProc)(hObject);
}

// Ties the pieces together: gMethods is the table that is searched, and InvokeByRecord is the
// operation that searches it and makes the call.
constexpr ycore::TypeDecl kInvokerDecl{.szName = u"BenchInvoker",
                                       .kind = ycore::kObjectKind,
                                       .size = Y_OBJECT_TYPE_RECORD_SIZE,
                                       .instanceSize = sizeof(YObject),
                                       .base = ycore::kObjectBase,
                                       .methods = gMethods,
                                       .object = {.pInvoke = &InvokeByRecord}};

// The type, the instance and the name string are made before the loop, so the timing covers the
// invocation with its lookup and not the building of the string.
void BM_InvokeMethodByName(benchmark::State &state) {
  HYType hType = nullptr;
  ycore::DeclaredType<kInvokerDecl>::TypeOf(&hType);
  HYObject hObject = nullptr;
  YTypeAllocInstance(hType, &hObject);
  HYString hName = nullptr;
  YStringCreateFromStrOrCharsW(u"Bump", -1, &hName);
  for (auto _ : state) {
    benchmark::DoNotOptimize(YTypeInvokeMethodN(hType, hObject, hName, nullptr, 0, nullptr));
  }
  benchmark::DoNotOptimize(gCalls);
  YStringFree(hName);
  YObjectUnref(hObject);
  YObjectUnref(hType);
}
BENCHMARK(BM_InvokeMethodByName);

void BM_InvokeDirectCall(benchmark::State &state) {
  // The volatile pointer is read again on each pass, so the compiler cannot work out the target
  // and inline Bump, which would leave no call to measure.
  MethodProc volatile pProc = &Bump;
  YObject object{};
  for (auto _ : state) benchmark::DoNotOptimize(pProc(&object));
  benchmark::DoNotOptimize(gCalls);
}
BENCHMARK(BM_InvokeDirectCall);

#ifdef YCORE_BENCH_GLIB
// The parent struct has to come first, since GObject treats a pointer to the instance as a pointer
// to its parent. The same holds for the class struct.
struct BenchInvokeEmitter {
  GObject parent;
};
struct BenchInvokeEmitterClass {
  GObjectClass parent;
};
G_DEFINE_TYPE(BenchInvokeEmitter, bench_invoke_emitter, G_TYPE_OBJECT)
void bench_invoke_emitter_class_init(BenchInvokeEmitterClass *klass) {
  // The class offset of 0 means there is no default handler, so the one connected later is the
  // only handler an emission runs.
  g_signal_new("bump", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr, nullptr,
               g_cclosure_marshal_VOID__VOID, G_TYPE_NONE, 0);
}
void bench_invoke_emitter_init(BenchInvokeEmitter *) {}

void OnBump(GObject *, gpointer) { ++gCalls; }

void BM_GSignalEmitByName(benchmark::State &state) {
  GObject *emitter = G_OBJECT(g_object_new(bench_invoke_emitter_get_type(), nullptr));
  g_signal_connect(emitter, "bump", G_CALLBACK(OnBump), nullptr);
  // The signal is looked up from its text on every emission, the counterpart of finding the method
  // record by name.
  for (auto _ : state) g_signal_emit_by_name(emitter, "bump");
  benchmark::DoNotOptimize(gCalls);
  g_object_unref(emitter);
}
BENCHMARK(BM_GSignalEmitByName);
#endif

}  // namespace
