#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/type_registry.h"
#include "test_types.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

using testtypes::Count;
using testtypes::gLog;

using Log = std::vector<std::string>;

TEST(ObjectLife, LevelsInitialiseFromTheRootAndDisposeFromTheLeaf) {
  HYType hC = nullptr;
  ASSERT_EQ(testtypes::CTypeOf(&hC), 0);
  const int32_t typeCount = Count(hC);
  gLog.clear();
  HYObject h = nullptr;
  ASSERT_EQ(YTypeAllocInstance(hC, &h), 0);
  // YObject's level ran first: the count was already 1 at B's init.
  EXPECT_EQ(gLog, (Log{"B.init count 1", "C.init"}));
  EXPECT_EQ(Count(h), 1);
  EXPECT_EQ(static_cast<YObject *>(h)->hType, hC);
  EXPECT_EQ(Count(hC), typeCount + 1);  // the header's reference
  gLog.clear();
  EXPECT_EQ(YObjectUnref(h), 0);
  EXPECT_EQ(gLog, (Log{"C.dispose", "B.dispose"}));
  // The type is released only after every level has run.
  EXPECT_EQ(testtypes::gCTypeCountAtDispose, typeCount + 1);
  EXPECT_EQ(Count(hC), typeCount);
  YObjectUnref(hC);
}

TEST(ObjectLife, FailedInitDisposesEveryLevelOnceAndFreesTheMemory) {
  HYType hC = nullptr;
  ASSERT_EQ(testtypes::CTypeOf(&hC), 0);
  const int32_t typeCount = Count(hC);
  gLog.clear();
  testtypes::gCInitFails = true;
  HYObject h = &h;
  EXPECT_EQ(YTypeAllocInstance(hC, &h), -5);
  testtypes::gCInitFails = false;
  EXPECT_LAST_ERROR(-5, "C init failed");
  EXPECT_EQ(h, &h);  // nothing handed out
  EXPECT_EQ(gLog, (Log{"B.init count 1", "C.init", "C.dispose", "B.dispose"}));
  EXPECT_EQ(Count(hC), typeCount);
  YObjectUnref(hC);
}

// D : C with nothing of its own to run: C's and B's levels still run, once
// each and in their order, on both sides of it.
YObjectType gDRecord{};
HYType gDType = nullptr;
YResult DTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gDRecord, u"TestD", sizeof(testtypes::CObject) + 8);
  t.pBaseTypeOf = testtypes::CTypeOf;
  t.baseInstanceSize = sizeof(testtypes::CObject);
  *ppType = &gDRecord;
  return 0;
}
YResult DTypeOf(HYType *phType) { return ycore::TypeOf(DTypeInit, &gDType, phType); }

TEST(ObjectLife, APlainLevelPassesToTheLevelsBelowIt) {
  testtypes::TypeRef d(DTypeOf);
  for (bool fails : {false, true}) {
    gLog.clear();
    testtypes::gCInitFails = fails;
    HYObject h = nullptr;
    EXPECT_EQ(YTypeAllocInstance(d, &h), fails ? -5 : 0);
    testtypes::gCInitFails = false;
    if (!fails) {
      EXPECT_EQ(static_cast<YObject *>(h)->hType, static_cast<HYType>(d));
      EXPECT_EQ(YObjectUnref(h), 0);
    }
    EXPECT_EQ(gLog, (Log{"B.init count 1", "C.init", "C.dispose", "B.dispose"}));
  }
  ytest::ClearLastError();
}

HYType gYObject = nullptr;
HYType gYEvent = nullptr;

TEST(ObjectLife, AllocInstanceChecksInOrder) {
  ASSERT_EQ(YObjectTypeOf(&gYObject), 0);
  ASSERT_EQ(YEventTypeOf(&gYEvent), 0);
  struct Case {
    YResult (*call)();
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {[] { return YTypeAllocInstance(nullptr, nullptr); }, -11, "Argument is NULL", "hType"},
      {[] { return YTypeAllocInstance(gYObject, nullptr); }, -11, "Argument is NULL", "phObject"},
      {[] {
         HYObject h = nullptr;
         return YTypeAllocInstance(gYObject, &h);
       },
       -10, "The specified hType is abstract", "hType"},
      {[] {
         HYObject h = nullptr;
         return YTypeAllocInstanceP(YDebugTypeOf, &h);
       },
       -10, "The specified hType is static", "hType"},
      {[] {
         HYObject h = nullptr;
         return YTypeAllocInstanceP(testtypes::PairTypeOf, &h);
       },
       -10, "The specified type is not an object type", ""},
      {[] {
         HYObject h = nullptr;
         return YTypeAllocInstance(gYEvent, &h);
       },
       -10, "The specified type is not an object type", ""},
      {[] {
         HYObject h = nullptr;
         return YTypeAllocInstanceP(nullptr, &h);
       },
       -11, "Argument is NULL", "pTypeOf"},
      {[] { return YTypeInitInstance(nullptr, nullptr); }, -11, "Argument is NULL", "hType"},
      {[] { return YTypeInitInstance(gYObject, nullptr); }, -11, "Argument is NULL", "hObject"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.call(), c.code) << c.message;
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  YObjectUnref(gYObject);
  YObjectUnref(gYEvent);
}

TEST(ObjectLife, StaticMarkSetBeforeInitKeepsTheObjectUncounted) {
  alignas(8) uint8_t memory[sizeof(testtypes::CObject)] = {};
  static_cast<YObject *>(static_cast<void *>(memory))->flags = Y_OBJECT_STATIC_FLAGS;
  HYType hC = nullptr;
  ASSERT_EQ(testtypes::CTypeOf(&hC), 0);
  gLog.clear();
  ASSERT_EQ(YTypeInitInstance(hC, memory), 0);
  EXPECT_EQ(Count(memory), 1);
  EXPECT_EQ(YObjectRef(memory), 1);
  EXPECT_EQ(YObjectUnref(memory), 1);
  EXPECT_EQ(YObjectDispose(memory), 0);
  EXPECT_EQ(gLog, (Log{"B.init count 1", "C.init", "C.dispose", "B.dispose"}));
  YObjectUnref(hC);
}

TEST(ObjectLife, DisposeWithoutTypeDoesNothing) {
  YObject blank{};
  EXPECT_EQ(YObjectDispose(&blank), 0);
  EXPECT_EQ(YObjectDispose(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hObject");
}

TEST(ObjectLife, AlignedInstances) {
  HYType hC = nullptr;
  ASSERT_EQ(testtypes::CTypeOf(&hC), 0);
  for (uint64_t alignment : {16u, 64u, 4096u}) {
    HYObject h = nullptr;
    ASSERT_EQ(YObjectAlignedAlloc(hC, alignment, &h), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(h) % alignment, 0u);
    EXPECT_EQ(Count(h), 1);
    EXPECT_EQ(YObjectAlignedFree(h), 0);
  }
  HYObject h = nullptr;
  EXPECT_EQ(YObjectAlignedAlloc(hC, 64, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phObject");
  EXPECT_EQ(YObjectAlignedAlloc(nullptr, 64, &h), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  YObjectUnref(hC);
}

}  // namespace
