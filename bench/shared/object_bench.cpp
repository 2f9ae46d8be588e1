// Object creation and reference counts through libYCore.so, against malloc
// and free of the instance size and a bare atomic pair.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ycore/core.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace {

// The smallest object type a program can declare: the header and one field.
struct Small {
  YObject header;
  int64_t value;
};
YObjectType gSmallRecord;
HYType gSmallType = nullptr;

YResult SmallTypeInit(void **ppType) {
  memset(static_cast<void *>(&gSmallRecord), 0, sizeof gSmallRecord);
  YType &t = gSmallRecord.type;
  t.header.flags = Y_OBJECT_STATIC_FLAGS;
  t.pModuleOf = YCoreModuleOf;
  t.size = sizeof gSmallRecord;
  t.szName = u"BenchSharedSmall";
  t.typeCode = YTCOther;
  t.attributes = YAPublic;
  t.pBaseTypeOf = YObjectTypeOf;
  t.baseSize = Y_OBJECT_TYPE_RECORD_SIZE;
  t.baseInstanceSize = sizeof(YObject);
  t.instanceSize = sizeof(Small);
  t.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
  *ppType = &gSmallRecord;
  return 0;
}

HYType SmallType() {
  if (gSmallType == nullptr) YTypeRegister(SmallTypeInit, &gSmallType);
  return gSmallType;
}

void BM_ObjectCreateRelease_YCore(benchmark::State &state) {
  HYType hType = SmallType();
  for (auto _ : state) {
    HYObject h = nullptr;
    YTypeAllocInstance(hType, &h);
    benchmark::DoNotOptimize(h);
    YObjectUnref(h);
  }
}
BENCHMARK(BM_ObjectCreateRelease_YCore);

void BM_ObjectCreateRelease_MallocFree(benchmark::State &state) {
  for (auto _ : state) {
    void *p = malloc(sizeof(Small));
    benchmark::DoNotOptimize(p);
    free(p);
  }
}
BENCHMARK(BM_ObjectCreateRelease_MallocFree);

void BM_ObjectCreateRelease_CallocFree(benchmark::State &state) {
  for (auto _ : state) {
    void *p = calloc(1, sizeof(Small));
    benchmark::DoNotOptimize(p);
    free(p);
  }
}
BENCHMARK(BM_ObjectCreateRelease_CallocFree);

void BM_RefUnref_YCore(benchmark::State &state) {
  HYObject h = nullptr;
  YTypeAllocInstance(SmallType(), &h);
  for (auto _ : state) {
    benchmark::DoNotOptimize(YObjectRef(h));
    benchmark::DoNotOptimize(YObjectUnref(h));
  }
  YObjectUnref(h);
}
BENCHMARK(BM_RefUnref_YCore);

void BM_RefUnref_Atomic(benchmark::State &state) {
  static std::atomic<int32_t> count{1};
  for (auto _ : state) {
    benchmark::DoNotOptimize(count.fetch_add(1, std::memory_order_relaxed));
    benchmark::DoNotOptimize(count.fetch_sub(1, std::memory_order_acq_rel));
  }
}
BENCHMARK(BM_RefUnref_Atomic);

}  // namespace
