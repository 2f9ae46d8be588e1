// Object creation and reference counts through libYCore.so, against malloc
// and free of the instance size and a bare atomic pair.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bench/public_type.h"
#include "ycore/core.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace {

// The smallest object type a program can declare: the header and one field.
struct Small {
  // Must stay first: the record declares YObject as the base part of the instance, and InitSmall
  // casts the handle straight to Small.
  YObject header;
  int64_t value;
};
// Static because SmallTypeInit hands out its address, not a copy.
YObjectType gSmallRecord;
HYType gSmallType = nullptr;

YResult SmallTypeInit(void **ppType) {
  BeginPublicObjectRecord(gSmallRecord, u"BenchSharedSmall", sizeof(Small));
  *ppType = &gSmallRecord;
  return 0;
}

// Registers on first use. The handle is lent: callers here pass it on without releasing it.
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

// The same type with an init operation of its own, as most types have.
YObjectType gInitRecord;
HYType gInitType = nullptr;

YResult InitSmall(HYObject hObject) {
  // Storing one field keeps the init operation minimal, so the extra time against
  // BM_ObjectCreateRelease_YCore is mostly the call itself.
  static_cast<Small *>(hObject)->value = 1;
  return 0;
}

YResult InitTypeInit(void **ppType) {
  BeginPublicObjectRecord(gInitRecord, u"BenchSharedSmallWithInit", sizeof(Small));
  // Has to follow BeginPublicObjectRecord, which zeroes the record and would wipe pInit.
  gInitRecord.pInit = InitSmall;
  *ppType = &gInitRecord;
  return 0;
}

void BM_ObjectCreateReleaseWithInit_YCore(benchmark::State &state) {
  if (gInitType == nullptr) YTypeRegister(InitTypeInit, &gInitType);
  for (auto _ : state) {
    HYObject h = nullptr;
    YTypeAllocInstance(gInitType, &h);
    benchmark::DoNotOptimize(h);
    YObjectUnref(h);
  }
}
BENCHMARK(BM_ObjectCreateReleaseWithInit_YCore);

void BM_ObjectCreateRelease_MallocFree(benchmark::State &state) {
  for (auto _ : state) {
    void *p = malloc(sizeof(Small));
    // Lets the pointer escape; otherwise the compiler may remove the malloc and free pair
    // altogether.
    benchmark::DoNotOptimize(p);
    free(p);
  }
}
BENCHMARK(BM_ObjectCreateRelease_MallocFree);

// Adds zeroing of the block to the malloc figure.
void BM_ObjectCreateRelease_CallocFree(benchmark::State &state) {
  for (auto _ : state) {
    void *p = calloc(1, sizeof(Small));
    benchmark::DoNotOptimize(p);
    free(p);
  }
}
BENCHMARK(BM_ObjectCreateRelease_CallocFree);

// The reference from creation is held through the loop, so the count goes from 1 to 2 and back and
// the inner unref never destroys the object. The last unref does.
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
    // The usual orderings of a reference count: taking a reference needs no ordering, while
    // dropping one must order earlier writes before a possible destruction. The count starts at 1
    // and so never reaches 0 here.
    benchmark::DoNotOptimize(count.fetch_add(1, std::memory_order_relaxed));
    benchmark::DoNotOptimize(count.fetch_sub(1, std::memory_order_acq_rel));
  }
}
BENCHMARK(BM_RefUnref_Atomic);

}  // namespace
