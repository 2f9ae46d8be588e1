#include <atomic>
#include <climits>
#include <iterator>
#include <thread>
#include <vector>

#include "test_types.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

using testtypes::Count;
using testtypes::Make;

// An instance of the type whose free operation only disposes: its memory
// stays readable after count 0; the test frees it.
struct Kept {
  HYObject h = Make(testtypes::KeptTypeOf);
  ~Kept() { YFree(h); }
};

TEST(ObjectRef, CountsUpAndDownAndFreesAtZero) {
  HYObject h = Make(testtypes::CTypeOf);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Count(h), 1);
  EXPECT_EQ(YObjectRef(h), 2);
  EXPECT_EQ(YObjectTryRef(h), 3);
  EXPECT_EQ(YObjectUnref(h), 2);
  EXPECT_EQ(YObjectUnref(h), 1);
  EXPECT_EQ(YObjectUnref(h), 0);  // freed (LeakSanitizer checks)
}

TEST(ObjectRef, OverflowLeavesTheCount) {
  Kept k;
  static_cast<YObject *>(k.h)->refCount = INT32_MAX;
  EXPECT_EQ(YObjectRef(k.h), -8);
  EXPECT_LAST_ERROR(-8, "Overflow occurred", "");
  EXPECT_EQ(Count(k.h), INT32_MAX);
  HYObject variable = nullptr;
  EXPECT_EQ(YObjectGet(k.h, &variable), -8);
  ytest::ClearLastError();
  EXPECT_EQ(variable, nullptr);
  static_cast<YObject *>(k.h)->refCount = 1;
  EXPECT_EQ(YObjectUnref(k.h), 0);
}

TEST(ObjectRef, ReleaseBelowOneIsRefused) {
  Kept k;
  EXPECT_EQ(YObjectUnref(k.h), 0);  // disposed, memory kept
  EXPECT_EQ(YObjectUnref(k.h), -7);
  EXPECT_LAST_ERROR(-7, "YObject ref count is less than or equal to zero", "");
  EXPECT_EQ(Count(k.h), 0);
  EXPECT_EQ(YObjectTryRef(k.h), 0);  // being destroyed: no reference
  EXPECT_EQ(Count(k.h), 0);
}

TEST(ObjectRef, OnlyBothStaticBitsMakeAStaticObject) {
  struct Case {
    uint32_t flags;
    bool isStatic;
  } cases[] = {{0x80008000u, true}, {0xFFFFFFFFu, true}, {0x80000000u, false}, {0x8000u, false}};
  for (const Case &c : cases) {
    Kept k;
    static_cast<YObject *>(k.h)->flags = c.flags;
    EXPECT_EQ(YObjectRef(k.h), c.isStatic ? 1 : 2) << std::hex << c.flags;
    EXPECT_EQ(YObjectUnref(k.h), 1);
    EXPECT_EQ(Count(k.h), 1);
    static_cast<YObject *>(k.h)->flags = 0;
    EXPECT_EQ(YObjectUnref(k.h), 0);
  }
}

HYObject gSlot = nullptr;
uint32_t gFlags = 0;

struct CheckCase {
  YResult (*call)();
  YResult code;
  const char *message;
  const char *param;
};

void ExpectChecks(const CheckCase *cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const CheckCase &c = cases[i];
    EXPECT_EQ(c.call(), c.code) << "case " << i;
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
}

TEST(ObjectRef, NullArgumentsNameTheirParameter) {
  const CheckCase cases[] = {
      {[] { return YObjectRef(nullptr); }, -11, "Argument is NULL", "hObject"},
      {[] { return YObjectUnref(nullptr); }, -11, "Argument is NULL", "hObject"},
      {[] { return YObjectTryRef(nullptr); }, -11, "Argument is NULL", "hObject"},
      {[] { return YObjectGet(nullptr, nullptr); }, -11, "Argument is NULL", "phValue"},
      {[] { return YObjectSet(nullptr, nullptr); }, -11, "Argument is NULL", "phVariable"},
      {[] { return YObjectGetConcurrent(nullptr, &gSlot); }, -11, "Argument is NULL", "phVariable"},
      {[] { return YObjectGetConcurrent(&gSlot, nullptr); }, -11, "Argument is NULL", "phValue"},
      {[] { return YObjectSetConcurrent(nullptr, nullptr); }, -11, "Argument is NULL", "phVariable"},
      {[] { return YObjectGetType(nullptr, &gSlot); }, -11, "Argument is NULL", "hObject"},
      {[] { return YObjectGetType(&gSlot, nullptr); }, -11, "Argument is NULL", "phValue"},
      {[] { return YObjectGetFlags(nullptr, &gFlags); }, -11, "Argument is NULL", "hObject"},
      {[] { return YObjectGetFlags(&gSlot, nullptr); }, -11, "Argument is NULL", "pValue"},
  };
  ExpectChecks(cases, std::size(cases));
}

TEST(ObjectSet, ReferencesTheNewValueThenReleasesTheOld) {
  HYObject a = Make(testtypes::CTypeOf), b = Make(testtypes::CTypeOf);
  HYObject variable = nullptr;
  EXPECT_EQ(YObjectSet(a, &variable), 0);
  EXPECT_EQ(Count(a), 2);
  EXPECT_EQ(YObjectSet(a, &variable), 0);  // same handle: nothing changes
  EXPECT_EQ(Count(a), 2);
  EXPECT_EQ(YObjectSet(b, &variable), 0);
  EXPECT_EQ(variable, b);
  EXPECT_EQ(Count(a), 1);
  EXPECT_EQ(Count(b), 2);
  EXPECT_EQ(YObjectSet(nullptr, &variable), 0);
  EXPECT_EQ(variable, nullptr);
  EXPECT_EQ(Count(b), 1);
  YObjectUnref(a);
  YObjectUnref(b);
}

TEST(ObjectSet, FailingReleaseKeepsTheOldValueUnlessNullIsAssigned) {
  Kept dead;
  YObjectUnref(dead.h);  // count 0: its release fails
  HYObject live = Make(testtypes::CTypeOf);
  HYObject variable = dead.h;
  EXPECT_EQ(YObjectSet(live, &variable), -7);
  EXPECT_LAST_ERROR(-7, "YObject ref count is less than or equal to zero");
  EXPECT_EQ(variable, dead.h);
  EXPECT_EQ(Count(live), 1);  // its reference taken back
  EXPECT_EQ(YObjectSet(nullptr, &variable), -7);
  ytest::ClearLastError();
  EXPECT_EQ(variable, nullptr);
  YObjectUnref(live);
}

TEST(ObjectConcurrent, GetAndSetOnOneThread) {
  HYObject variable = nullptr, value = &variable;
  EXPECT_EQ(YObjectGetConcurrent(&variable, &value), 0);
  EXPECT_EQ(value, nullptr);
  HYObject a = Make(testtypes::CTypeOf);
  EXPECT_EQ(YObjectSetConcurrent(a, &variable), 0);
  EXPECT_EQ(YObjectSetConcurrent(a, &variable), 0);
  EXPECT_EQ(Count(a), 2);
  EXPECT_EQ(YObjectGetConcurrent(&variable, &value), 0);
  EXPECT_EQ(value, a);
  EXPECT_EQ(Count(a), 3);
  EXPECT_EQ(YObjectSetConcurrent(nullptr, &variable), 0);
  EXPECT_EQ(Count(a), 2);
  YObjectUnref(value);
  YObjectUnref(a);
}

// A change the count refuses is never seen by another thread: weak
// references keep getting nothing from an object being destroyed while
// releases of it are refused, and references at the maximum fail or succeed
// exactly as the releases racing with them allow.
TEST(ObjectRefThreads, RefusedChangesAreNeverSeen) {
  Kept zero;
  ASSERT_EQ(YObjectUnref(zero.h), 0);  // disposed, memory kept
  Kept full;
  static_cast<YObject *>(full.h)->refCount = INT32_MAX;
  constexpr int kRounds = 3000;
  std::atomic<int> wrong{0}, added{0}, released{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i)
        if (YObjectUnref(zero.h) != -7) wrong.fetch_add(1);
    });
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i)
        if (YObjectTryRef(zero.h) != 0) wrong.fetch_add(1);
    });
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        const YResult r = YObjectRef(full.h);
        if (r > 0) added.fetch_add(1);
        else if (r != -8) wrong.fetch_add(1);
      }
    });
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        const YResult r = YObjectUnref(full.h);
        if (r < 1) wrong.fetch_add(1);
        else released.fetch_add(1);
      }
    });
  }
  for (auto &t : threads) t.join();
  ytest::ClearLastError();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(Count(zero.h), 0);
  EXPECT_EQ(Count(full.h), INT32_MAX - released.load() + added.load());
  static_cast<YObject *>(full.h)->refCount = 1;
  EXPECT_EQ(YObjectUnref(full.h), 0);
}

// Readers never get a released object, and each read hands out exactly one
// reference: the counts end where they began.
TEST(ObjectConcurrentThreads, SetRacingWithReadersHandsOutOneReferencePerRead) {
  HYObject a = Make(testtypes::CTypeOf), b = Make(testtypes::CTypeOf);
  HYObject variable = nullptr;
  ASSERT_EQ(YObjectSetConcurrent(a, &variable), 0);
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      while (!stop.load(std::memory_order_relaxed)) {
        HYObject value = nullptr;
        if (YObjectGetConcurrent(&variable, &value) != 0 || (value != a && value != b) ||
            Count(value) < 2 || YObjectUnref(value) < 1)
          failures.fetch_add(1);
      }
    });
  }
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i)
      if (YObjectSetConcurrent(i % 2 ? a : b, &variable) != 0) failures.fetch_add(1);
  });
  std::thread second([&] {
    for (int i = 0; i < 20000; ++i)
      if (YObjectSetConcurrent(i % 3 ? b : a, &variable) != 0) failures.fetch_add(1);
  });
  writer.join();
  second.join();
  stop = true;
  for (auto &t : readers) t.join();
  EXPECT_EQ(failures.load(), 0);
  HYObject held = variable;
  ASSERT_TRUE(held == a || held == b);
  EXPECT_EQ(Count(held), 2);
  EXPECT_EQ(Count(held == a ? b : a), 1);
  EXPECT_EQ(YObjectSetConcurrent(nullptr, &variable), 0);
  YObjectUnref(a);
  YObjectUnref(b);
}

TEST(ObjectArray, CopiesReferenceEveryElement) {
  HYObject a = Make(testtypes::CTypeOf);
  HYObject source[3] = {a, nullptr, a};
  HYObject *copy = nullptr;
  int32_t count = -1;
  ASSERT_EQ(YObjectGetArray(source, 3, &copy, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(copy[0], a);
  EXPECT_EQ(copy[1], nullptr);
  EXPECT_EQ(Count(a), 3);
  EXPECT_EQ(YObjectUnrefArray(copy, count), 0);
  EXPECT_EQ(Count(a), 1);

  HYObject elements[3] = {};
  EXPECT_EQ(YObjectGetElements(source, 3, nullptr, 0), 3);  // a size query
  EXPECT_EQ(YObjectGetElements(source, 3, elements, 2), -10);
  EXPECT_LAST_ERROR(-10, "valuesLength is insufficient", "valuesLength");
  EXPECT_EQ(YObjectGetElements(source, 3, elements, 3), 3);
  EXPECT_EQ(Count(a), 3);
  EXPECT_EQ(YObjectUnrefElements(elements, 3), 0);
  EXPECT_EQ(elements[0], nullptr);
  EXPECT_EQ(Count(a), 1);

  EXPECT_EQ(YObjectGetArray(nullptr, 0, &copy, &count), 0);
  EXPECT_EQ(count, 0);
  YFree(copy);
  YObjectUnref(a);
}

TEST(ObjectArray, FailedCopyReleasesWhatItTook) {
  HYObject a = Make(testtypes::CTypeOf);
  Kept full;
  static_cast<YObject *>(full.h)->refCount = INT32_MAX;
  HYObject source[2] = {a, full.h};
  HYObject elements[2] = {};
  EXPECT_EQ(YObjectGetElements(source, 2, elements, 2), -8);
  ytest::ClearLastError();
  EXPECT_EQ(elements[0], nullptr);
  EXPECT_EQ(Count(a), 1);
  static_cast<YObject *>(full.h)->refCount = 1;
  YObjectUnref(full.h);
  YObjectUnref(a);
}

HYObject *gCopy = nullptr;
HYObject gOne[1] = {};

TEST(ObjectArray, ChecksInOrder) {
  const CheckCase cases[] = {
      {[] { return YObjectGetArray(nullptr, -1, nullptr, nullptr); }, -12,
       "objectCount is less than zero", "objectCount"},
      {[] { return YObjectGetArray(nullptr, 1, nullptr, nullptr); }, -11, "Argument is NULL",
       "arhObjects"},
      {[] { return YObjectGetArray(gOne, 1, nullptr, nullptr); }, -11, "Argument is NULL",
       "parhValues"},
      {[] { return YObjectGetArray(gOne, 1, &gCopy, nullptr); }, -11, "Argument is NULL",
       "pValueCount"},
      {[] { return YObjectGetElements(nullptr, -1, nullptr, 0); }, -12,
       "objectCount is less than zero", "objectCount"},
      {[] { return YObjectGetElements(nullptr, 1, gOne, 1); }, -11, "Argument is NULL",
       "arhObjects"},
      {[] { return YObjectUnrefElements(gOne, -1); }, -12, "objectCount is less than zero",
       "objectCount"},
      {[] { return YObjectUnrefArray(nullptr, -1); }, -12, "objectCount is less than zero",
       "objectCount"},
  };
  ExpectChecks(cases, std::size(cases));
  EXPECT_EQ(YObjectUnrefElements(nullptr, 5), 0);
}

TEST(ObjectOperations, RootDefaultsThroughTheEntryPoints) {
  HYObject a = Make(testtypes::CTypeOf), b = Make(testtypes::BTypeOf);
  uint32_t equal = 7, hash = 0, flags = 1;
  int32_t order = 0;
  HYObject out = &out;
  EXPECT_EQ(YObjectEquals(a, a, &equal), 0);
  EXPECT_EQ(equal, 1u);
  EXPECT_EQ(YObjectEquals(a, b, &equal), 0);
  EXPECT_EQ(equal, 0u);
  EXPECT_EQ(YObjectEquals(nullptr, nullptr, &equal), 0);
  EXPECT_EQ(equal, 1u);
  EXPECT_EQ(YObjectGetHashCode(a, &hash), 0);
  const uint64_t address = reinterpret_cast<uintptr_t>(a);
  EXPECT_EQ(hash, static_cast<uint32_t>(address ^ (address >> 32)));
  EXPECT_EQ(YObjectCompareTo(a, b, &order), -10);
  EXPECT_LAST_ERROR(-10, "hOtherObject is not of the same type as hObject", "hOtherObject");
  EXPECT_EQ(YObjectCompareTo(a, a, &order), -6);
  EXPECT_LAST_ERROR(-6, "The specified object is not comparable");
  EXPECT_EQ(YObjectCompareTo(a, nullptr, &order), 0);
  EXPECT_EQ(order, 1);
  EXPECT_EQ(YObjectGetOwnerEx(a, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(YObjectClone(a, &out), -6);
  EXPECT_LAST_ERROR(-6, "The specified object does not support cloning");
  EXPECT_EQ(YObjectGetFlags(a, &flags), 0);
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(YObjectSetFlags(a, 0), 0);
  EXPECT_EQ(YObjectSetFlags(a, 4), -6);
  EXPECT_LAST_ERROR(-6, "Set of flags is not supported by the YObject");
  EXPECT_EQ(YObjectGetType(a, &out), 0);
  EXPECT_EQ(out, testtypes::gCType);
  YObjectUnref(out);
  YObjectUnref(a);
  YObjectUnref(b);
}

TEST(ObjectOperations, TypeLookUpRule) {
  YObject noType{};
  uint32_t hash = 0;
  EXPECT_EQ(YObjectGetHashCode(nullptr, &hash), -3);
  EXPECT_LAST_ERROR(-3, "Attempted to reference a NULL object");
  EXPECT_EQ(YObjectGetHashCode(&noType, &hash), -3);
  EXPECT_LAST_ERROR(-3, "Attempted to reference a NULL object");
  EXPECT_EQ(YObjectSetFlags(&noType, 0), -3);
  EXPECT_LAST_ERROR(-3, "Attempted to reference a NULL object");
}

// Operations whose parts come later answer -5 until then.
TEST(ObjectOperations, DefaultsOfTheRoot) {
  HYObject a = Make(testtypes::CTypeOf);
  YObjectType *pType = YTypeGetThis(a);
  ASSERT_NE(pType, nullptr);
  HYString text = nullptr;
  EXPECT_EQ(pType->pToString(a, nullptr, &text), 0);
  const YWChar *chars = nullptr;
  int32_t length = 0;
  YStringGetBufferW(text, &length, &chars);
  EXPECT_EQ(std::u16string(chars, length), u"TestC");
  YStringFree(text);
  EXPECT_EQ(pType->pReset(pType, a), 0);  // no property to reset
  EXPECT_EQ(pType->pRaisePropertyChanged(a, nullptr), 0);  // no handler
  EXPECT_EQ(pType->pBeforePropertyWrite(pType, a, nullptr), 0);
  HYObject *members = &a;
  int32_t count = -1;
  EXPECT_EQ(pType->pGetDynamicProperties(pType, a, &members, &count), 0);
  EXPECT_EQ(members, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pType->pGetDynamicEvents(pType, a, nullptr, &count), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "parhEvents");
  uint64_t size = 0;
  EXPECT_EQ(pType->pGetSize(a, 0, &size), -6);
  EXPECT_LAST_ERROR(-6, "The specified object does not support serialized size calculation");
  YObjectUnref(a);
}

// The value operations of handles: references follow the slots.
TEST(ObjectValues, HandleSlotsCopySetAndFree) {
  HYType hObjectType = nullptr;
  ASSERT_EQ(YObjectTypeOf(&hObjectType), 0);
  const YType *ops = static_cast<const YType *>(hObjectType);
  HYObject a = Make(testtypes::CTypeOf);
  HYObject slot = nullptr, other = nullptr;
  EXPECT_EQ(ops->pCopyValue(&a, 8, &slot, 8), 0);
  EXPECT_EQ(slot, a);
  EXPECT_EQ(Count(a), 2);
  EXPECT_EQ(ops->pSetValue(&other, 8, &slot, 8), 0);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(Count(a), 1);
  EXPECT_EQ(ops->pSetValue(&a, 8, &slot, 8), 0);
  EXPECT_EQ(ops->pFreeValue(&slot, 8), 0);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(Count(a), 1);
  uint32_t equal = 0, hash = 1;
  int32_t order = 0;
  EXPECT_EQ(ops->pEqualsValue(&slot, 8, &other, 8, &equal), 0);
  EXPECT_EQ(equal, 1u);
  EXPECT_EQ(ops->pCompareValue(&slot, 8, &a, 8, &order), 0);
  EXPECT_LT(order, 0);
  EXPECT_EQ(ops->pHashValue(&slot, 8, &hash), 0);
  EXPECT_EQ(hash, 0u);
  EXPECT_EQ(ops->pCopyValue(&a, 4, &slot, 8), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "srcValueSize");
  EXPECT_EQ(ops->pFreeValue(nullptr, 8), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(ops->pHashValue(&slot, 8, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  YObjectUnref(a);
  YObjectUnref(hObjectType);
}

}  // namespace
