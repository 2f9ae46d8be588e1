// Values through types: a typed list of object handles, enum text both
// ways, and a value's text through its type; GLib's peers side by side.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/type_decl.h"
#include "core/type_registry.h"
#include "ycore/enum.h"
#include "ycore/integer.h"
#include "ycore/list.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/type_value.h"
#include "ycore/value_types.h"

#ifdef YCORE_BENCH_GLIB
#include <glib-object.h>
#endif

namespace {

// Shared with BM_GPtrArrayAddObjects, so both report their rate over the same number of adds per
// pass.
constexpr int kListLength = 1000;

struct Small {
  // Comes first, so the address of a Small is also the address of its YObject header.
  YObject header;
  int64_t value;
};
// Static storage, because SmallTypeInit hands out the address of this record instead of a copy.
YObjectType gSmallRecord{};
HYType gSmallType = nullptr;
YResult SmallTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gSmallRecord, u"BenchTypedElement", sizeof(Small));
  *ppType = &gSmallRecord;
  return 0;
}

void BM_TypedListAddObjects(benchmark::State &state) {
  HYType hType = nullptr;
  // SmallTypeInit fills the record, and gSmallType is the variable passed along to keep the type
  // in. The handle received in hType is released at the end.
  ycore::TypeOf(SmallTypeInit, &gSmallType, &hType);
  HYObject hObject = nullptr;
  YTypeAllocInstance(hType, &hObject);
  for (auto _ : state) {
    YList list;
    YListInit(&list, 0, hType);
    // The element is passed as the address and size of the handle, not of the object. The same
    // object is added 1000 times, so creating objects is not part of the time.
    for (int i = 0; i < kListLength; ++i) YListAdd(&list, hType, &hObject, sizeof hObject);
    benchmark::DoNotOptimize(list.pBuffer);
    YListDispose(&list);
  }
  // Counts single adds, though each pass also includes setting up and disposing of the list.
  state.SetItemsProcessed(state.iterations() * kListLength);
  YObjectUnref(hObject);
  YObjectUnref(hType);
}
BENCHMARK(BM_TypedListAddObjects);

// The base shared by both enums below: their values are stored as int32_t, 4 bytes each.
constexpr ycore::BaseDecl kInt32Base{YInt32TypeOf, Y_TYPE_RECORD_SIZE, sizeof(int32_t)};

constexpr YEnumConstantRecord kFiveRows[] = {
    {u"First", 0, 0}, {u"Second", 1, 0}, {u"Third", 2, 0}, {u"Fourth", 3, 0}, {u"Fifth", 4, 0}};
// A constexpr object at namespace scope, so that it can serve as the template argument of
// DeclaredType.
constexpr ycore::TypeDecl kFive =
    ycore::EnumDecl(u"BenchFive", nullptr, YAPublic, kFiveRows, kInt32Base);
using FiveType = ycore::DeclaredType<kFive>;

// One bit per row, so that values can be combined: 1 | 16 = 17 means "One" and "Sixteen" together.
constexpr YEnumConstantRecord kFlagRows[] = {
    {u"One", 1, 0}, {u"Two", 2, 0}, {u"Four", 4, 0}, {u"Eight", 8, 0}, {u"Sixteen", 16, 0}};
// Differs from kFive in YASet as well as in its rows.
constexpr ycore::TypeDecl kFlags =
    ycore::EnumDecl(u"BenchFlags", nullptr, YAPublic | YASet, kFlagRows, kInt32Base);
using FlagsType = ycore::DeclaredType<kFlags>;

void BM_YEnumToStringN(benchmark::State &state) {
  HYType hType = nullptr;
  FiveType::TypeOf(&hType);
  for (auto _ : state) {
    HYString h = nullptr;
    // 4 is "Fifth", the last row, so a search from the front would have to pass the other four
    // first.
    YEnumToStringN(hType, 4, nullptr, &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
  YObjectUnref(hType);
}
BENCHMARK(BM_YEnumToStringN);

void BM_YEnumToStringNFlags(benchmark::State &state) {
  HYType hType = nullptr;
  FlagsType::TypeOf(&hType);
  for (auto _ : state) {
    HYString h = nullptr;
    // 17 matches no single row, so the text has to be put together from the first row and the
    // last.
    YEnumToStringN(hType, 1 | 16, nullptr, &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
  YObjectUnref(hType);
}
BENCHMARK(BM_YEnumToStringNFlags);

void BM_YEnumParseN(benchmark::State &state) {
  HYType hType = nullptr;
  FiveType::TypeOf(&hType);
  HYString hText = nullptr;
  YStringCreateFromStrOrCharsW(u"Fifth", -1, &hText);
  for (auto _ : state) {
    // Starts at 0, the value of "First", while the text stands for 4, so a parse that wrote
    // nothing would differ from a correct one.
    int32_t value = 0;
    YEnumParseN(hType, hText, nullptr, &value);
    benchmark::DoNotOptimize(value);
  }
  YStringFree(hText);
  YObjectUnref(hType);
}
BENCHMARK(BM_YEnumParseN);

void BM_YTypeValueToStringNInt32(benchmark::State &state) {
  HYType hType = nullptr;
  YInt32TypeOf(&hType);
  const int32_t value = 123456789;
  for (auto _ : state) {
    HYString h = nullptr;
    // The value goes in as an address and a size, and hType says how to read it.
    // BM_YInt32ToStringN formats the same number without going through a type.
    YTypeValueToStringN(hType, &value, sizeof value, nullptr, &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
  YObjectUnref(hType);
}
BENCHMARK(BM_YTypeValueToStringNInt32);

void BM_YInt32ToStringN(benchmark::State &state) {
  int32_t value = 123456789;
  for (auto _ : state) {
    // Makes the compiler treat value as unknown in each pass, so it can't prepare the work for a
    // constant.
    benchmark::DoNotOptimize(value);
    HYString h = nullptr;
    YInt32ToStringN(value, nullptr, &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
}
BENCHMARK(BM_YInt32ToStringN);

#ifdef YCORE_BENCH_GLIB

void BM_GPtrArrayAddObjects(benchmark::State &state) {
  GObject *object = static_cast<GObject *>(g_object_new(G_TYPE_OBJECT, nullptr));
  for (auto _ : state) {
    // The array drops one reference per element when it is freed.
    GPtrArray *array = g_ptr_array_new_with_free_func(g_object_unref);
    // Takes the reference that the array will drop: 1000 taken and 1000 dropped per pass, so the
    // object's first reference is left for the final unref.
    for (int i = 0; i < kListLength; ++i) g_ptr_array_add(array, g_object_ref(object));
    benchmark::DoNotOptimize(array->pdata);
    g_ptr_array_unref(array);
  }
  state.SetItemsProcessed(state.iterations() * kListLength);
  g_object_unref(object);
}
BENCHMARK(BM_GPtrArrayAddObjects);

GType FiveGType() {
  // Static because GLib keeps a pointer to the table instead of copying it. The row with null
  // names marks its end.
  static const GEnumValue values[] = {{0, "First", "first"}, {1, "Second", "second"},
                                      {2, "Third", "third"}, {3, "Fourth", "fourth"},
                                      {4, "Fifth", "fifth"}, {0, nullptr, nullptr}};
  // Registered on the first call only, since a type name can't be registered twice.
  static GType type = g_enum_register_static("BenchFiveG", values);
  return type;
}

GType FlagsGType() {
  static const GFlagsValue values[] = {{1, "One", "one"},          {2, "Two", "two"},
                                       {4, "Four", "four"},        {8, "Eight", "eight"},
                                       {16, "Sixteen", "sixteen"}, {0, nullptr, nullptr}};
  // Follows the same two rules as FiveGType: a table that lives as long as the type, and a single
  // registration.
  static GType type = g_flags_register_static("BenchFlagsG", values);
  return type;
}

void BM_GEnumToString(benchmark::State &state) {
  const GType type = FiveGType();
  for (auto _ : state) {
    gchar *text = g_enum_to_string(type, 4);
    benchmark::DoNotOptimize(text);
    g_free(text);
  }
}
BENCHMARK(BM_GEnumToString);

void BM_GFlagsToString(benchmark::State &state) {
  const GType type = FlagsGType();
  for (auto _ : state) {
    // Yields "One | Sixteen", the names of both set bits, in a new string that the caller frees.
    gchar *text = g_flags_to_string(type, 1 | 16);
    benchmark::DoNotOptimize(text);
    g_free(text);
  }
}
BENCHMARK(BM_GFlagsToString);

void BM_GEnumGetValueByName(benchmark::State &state) {
  // The lookup needs the class, so one reference is held over the whole loop and its cost stays
  // out of the time.
  GEnumClass *enumClass = static_cast<GEnumClass *>(g_type_class_ref(FiveGType()));
  for (auto _ : state) {
    // Compares with the name "Fifth", not the nick "fifth". The result points into the class's
    // table, so there is nothing to free.
    GEnumValue *value = g_enum_get_value_by_name(enumClass, "Fifth");
    benchmark::DoNotOptimize(value);
  }
  g_type_class_unref(enumClass);
}
BENCHMARK(BM_GEnumGetValueByName);

#endif

}  // namespace
