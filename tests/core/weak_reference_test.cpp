#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/callback_internal.h"
#include "core/check.h"
#include "test_types.h"
#include "ycore/callback.h"
#include "ycore/core.h"
#include "ycore/event.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/weak_reference.h"
#include "ytest.h"

namespace {

using testtypes::Count;
using testtypes::gLog;
using Log = std::vector<std::string>;

HYObject MakeB() { return testtypes::Make(testtypes::BTypeOf); }

// The handlers on an object's Disposed event.
int32_t DisposedHandlers(HYObject hObject) {
  YEvent *pEvent = &static_cast<YObject *>(hObject)->disposed;
  HYCallback *arh = nullptr;
  int32_t count = 0;
  EXPECT_EQ(YEventGetCallbacks(pEvent, &arh, &count), 0);
  EXPECT_EQ(YEventReleaseCallbacks(pEvent, arh, count), 0);
  return count;
}

// The block's reference count, read through the variable (its first field).
int32_t BlockCount(const YWeakReference &w) {
  return w.pBlock == nullptr ? 0 : *static_cast<const int32_t *>(w.pBlock);
}

// What Get gives; the reference it took is dropped again.
HYObject Peek(YWeakReference *p) {
  HYObject h = reinterpret_cast<HYObject>(uintptr_t{1});
  EXPECT_EQ(YWeakReferenceGet(p, &h), 0);
  if (h != nullptr) YObjectUnref(h);
  return h;
}

HYObject gObject = nullptr;
YWeakReference gWeak{};

TEST(WeakReference, ArgumentChecks) {
  gObject = MakeB();
  struct Case {
    YResult (*call)();
    const char *param;
  } cases[] = {
      {[] { return YWeakReferenceInit(nullptr); }, "pWeakReference"},
      {[] { return YWeakReferenceInitWith(nullptr, gObject); }, "pWeakReference"},
      {[] { return YWeakReferenceSet(nullptr, gObject); }, "pWeakReference"},
      {[] {
         HYObject h = nullptr;
         return YWeakReferenceGet(nullptr, &h);
       },
       "pWeakReference"},
      {[] { return YWeakReferenceGet(&gWeak, nullptr); }, "phValue"},
      {[] { return YWeakReferenceDispose(nullptr); }, "pWeakReference"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.call(), -11) << c.param;
    EXPECT_LAST_ERROR(-11, "Argument is NULL", c.param);
  }
  // InitWith with a null variable does nothing else.
  EXPECT_EQ(DisposedHandlers(gObject), 0);
  EXPECT_EQ(Count(gObject), 1);
  YObjectUnref(gObject);
}

TEST(WeakReference, GetGivesTheObjectUntilItsLastRelease) {
  HYObject hObject = MakeB();
  YWeakReference w;
  w.pBlock = &w;  // garbage before init
  ASSERT_EQ(YWeakReferenceInitWith(&w, hObject), 0);
  // Followed, not held.
  EXPECT_EQ(Count(hObject), 1);
  EXPECT_EQ(BlockCount(w), 2);  // the variable and the handler
  EXPECT_EQ(DisposedHandlers(hObject), 1);
  HYObject hValue = nullptr;
  ASSERT_EQ(YWeakReferenceGet(&w, &hValue), 0);
  EXPECT_EQ(hValue, hObject);
  EXPECT_EQ(Count(hObject), 2);
  EXPECT_EQ(YObjectUnref(hValue), 1);
  EXPECT_EQ(BlockCount(w), 2);

  // Its only holder lets go: disposed at once, and the weak reference
  // yields null from then on.
  gLog.clear();
  EXPECT_EQ(YObjectUnref(hObject), 0);
  EXPECT_EQ(gLog, (Log{"B.dispose"}));
  EXPECT_EQ(BlockCount(w), 1);  // the handler let go of its reference
  hValue = hObject;
  EXPECT_EQ(YWeakReferenceGet(&w, &hValue), 0);
  EXPECT_EQ(hValue, nullptr);

  // Disposing it then frees the block.
  EXPECT_EQ(YWeakReferenceDispose(&w), 0);
  EXPECT_EQ(w.pBlock, nullptr);
  EXPECT_EQ(Peek(&w), nullptr);
}

TEST(WeakReference, EmptyWeakReferences) {
  YWeakReference w;
  w.pBlock = &w;
  ASSERT_EQ(YWeakReferenceInit(&w), 0);
  EXPECT_EQ(w.pBlock, nullptr);
  EXPECT_EQ(Peek(&w), nullptr);
  w.pBlock = &w;
  ASSERT_EQ(YWeakReferenceInitWith(&w, nullptr), 0);
  EXPECT_EQ(w.pBlock, nullptr);
  EXPECT_EQ(Peek(&w), nullptr);
  EXPECT_EQ(YWeakReferenceSet(&w, nullptr), 0);
  EXPECT_EQ(YWeakReferenceDispose(&w), 0);
  EXPECT_EQ(w.pBlock, nullptr);
}

TEST(WeakReference, SettingTheFollowedObjectAgainChangesNothing) {
  HYObject hObject = MakeB();
  YWeakReference w;
  ASSERT_EQ(YWeakReferenceInitWith(&w, hObject), 0);
  void *block = w.pBlock;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(YWeakReferenceSet(&w, hObject), 0);
  // The references the check took on the block and the object went back.
  EXPECT_EQ(w.pBlock, block);
  EXPECT_EQ(BlockCount(w), 2);
  EXPECT_EQ(Count(hObject), 1);
  EXPECT_EQ(DisposedHandlers(hObject), 1);
  EXPECT_EQ(YWeakReferenceDispose(&w), 0);
  EXPECT_EQ(DisposedHandlers(hObject), 0);
  EXPECT_EQ(Count(hObject), 1);
  YObjectUnref(hObject);
}

TEST(WeakReference, SettingAnotherObjectLeavesTheFirstAlone) {
  HYObject first = MakeB(), second = MakeB();
  YWeakReference w;
  ASSERT_EQ(YWeakReferenceInitWith(&w, first), 0);
  ASSERT_EQ(YWeakReferenceSet(&w, second), 0);
  EXPECT_EQ(DisposedHandlers(first), 0);
  EXPECT_EQ(DisposedHandlers(second), 1);
  EXPECT_EQ(BlockCount(w), 2);
  EXPECT_EQ(Count(first), 1);
  EXPECT_EQ(Count(second), 1);
  EXPECT_EQ(YObjectUnref(first), 0);
  EXPECT_EQ(Peek(&w), second);
  // Null lets go of a live object: its handler goes too.
  ASSERT_EQ(YWeakReferenceSet(&w, nullptr), 0);
  EXPECT_EQ(w.pBlock, nullptr);
  EXPECT_EQ(DisposedHandlers(second), 0);
  // Following a dead object's replacement works as from empty.
  ASSERT_EQ(YWeakReferenceSet(&w, second), 0);
  EXPECT_EQ(YObjectUnref(second), 0);
  EXPECT_EQ(Peek(&w), nullptr);
  HYObject third = MakeB();
  ASSERT_EQ(YWeakReferenceSet(&w, third), 0);
  EXPECT_EQ(BlockCount(w), 2);
  EXPECT_EQ(Peek(&w), third);
  EXPECT_EQ(YWeakReferenceDispose(&w), 0);
  YObjectUnref(third);
}

// A static object is never destroyed, whatever its stored count: the weak
// reference always yields it.
TEST(WeakReference, AStaticObjectIsAlwaysThere) {
  alignas(8) uint8_t memory[sizeof(testtypes::BObject)] = {};
  static_cast<YObject *>(static_cast<void *>(memory))->flags = Y_OBJECT_STATIC_FLAGS;
  testtypes::TypeRef hB(testtypes::BTypeOf);
  ASSERT_EQ(YTypeInitInstance(hB, memory), 0);
  for (int32_t stored : {1, 0}) {
    static_cast<YObject *>(static_cast<void *>(memory))->refCount = stored;
    YWeakReference w;
    ASSERT_EQ(YWeakReferenceInitWith(&w, memory), 0);
    EXPECT_EQ(Peek(&w), memory) << stored;
    EXPECT_EQ(YWeakReferenceDispose(&w), 0);
    EXPECT_EQ(DisposedHandlers(memory), 0);
  }
  EXPECT_EQ(YObjectDispose(memory), 0);
}

// A Disposed handler that logs and may fail, and one that reads the weak
// reference while the object is being disposed.
YResult Failing(HYObject, void *) {
  gLog.push_back("failing");
  return ycore::Fail(-5, "handler failed");
}
YResult Logging(HYObject, void *pParam) {
  gLog.push_back(static_cast<const char *>(pParam));
  return 0;
}
YResult Reading(HYObject, void *pParam) {
  gLog.push_back(Peek(static_cast<YWeakReference *>(pParam)) == nullptr ? "read null"
                                                                         : "read object");
  return 0;
}

// Read from Disposed handlers before and after the weak reference's own:
// at count 0 the try-reference refuses, after it the block is cleared.
TEST(WeakReference, ADyingObjectIsNeverHandedOut) {
  HYObject hObject = MakeB();
  YWeakReference w;
  ASSERT_EQ(YObjectAddDisposedCallback(hObject, Reading, &w), 0);
  ASSERT_EQ(YWeakReferenceInitWith(&w, hObject), 0);
  ASSERT_EQ(YObjectAddDisposedCallback(hObject, Reading, &w), 0);
  gLog.clear();
  EXPECT_EQ(YObjectUnref(hObject), 0);
  EXPECT_EQ(gLog, (Log{"B.dispose", "read null", "read null"}));
  EXPECT_EQ(YWeakReferenceDispose(&w), 0);
}

// A weak reference set to an object whose last reference has gone (here from
// one of its Disposed handlers, whose snapshot the new handler misses)
// follows nothing: its block would otherwise keep the freed object.
YResult Following(HYObject hSender, void *pParam) {
  return YWeakReferenceSet(static_cast<YWeakReference *>(pParam), hSender);
}

TEST(WeakReference, ADyingObjectIsNotFollowed) {
  for (bool before : {false, true}) {
    SCOPED_TRACE(before ? "the variable followed it already" : "an empty variable");
    HYObject hObject = MakeB();
    YWeakReference w;
    ASSERT_EQ(YWeakReferenceInitWith(&w, before ? hObject : nullptr), 0);
    ASSERT_EQ(YObjectAddDisposedCallback(hObject, Following, &w), 0);
    EXPECT_EQ(YObjectUnref(hObject), 0);
    EXPECT_EQ(Peek(&w), nullptr);
    EXPECT_EQ(YWeakReferenceDispose(&w), 0);
    EXPECT_EQ(w.pBlock, nullptr);
    EXPECT_TRUE(ytest::NoLeaks());
  }
}

// Mend: the raise stops at the failing handler; the weak references behind
// it are cleared all the same, ordinary handlers are not called.
TEST(WeakReference, ClearedBehindAFailingDisposedHandler) {
  HYObject hObject = MakeB();
  ASSERT_EQ(YObjectAddDisposedCallback(hObject, Failing, nullptr), 0);
  YWeakReference first, second;
  ASSERT_EQ(YWeakReferenceInitWith(&first, hObject), 0);
  ASSERT_EQ(YObjectAddDisposedCallback(hObject, Logging, const_cast<char *>("ordinary")), 0);
  ASSERT_EQ(YWeakReferenceInitWith(&second, hObject), 0);
  gLog.clear();
  EXPECT_EQ(YObjectUnref(hObject), -5);
  EXPECT_LAST_ERROR(-5, "handler failed");
  EXPECT_EQ(gLog, (Log{"B.dispose", "failing"}));
  // Without the mend the blocks would still point at the freed object.
  for (YWeakReference *p : {&first, &second}) {
    EXPECT_EQ(BlockCount(*p), 1);
    EXPECT_EQ(Peek(p), nullptr);
    EXPECT_EQ(YWeakReferenceDispose(p), 0);
    EXPECT_EQ(p->pBlock, nullptr);
  }
}

// A failing weak-reference handler (its block over-released) stops the
// ordinary handlers but not the other weak references.
TEST(WeakReference, AFailingWeakReferenceHandlerStopsOnlyOrdinaryOnes) {
  HYObject hObject = MakeB();
  YWeakReference first, second;
  ASSERT_EQ(YWeakReferenceInitWith(&first, hObject), 0);
  ASSERT_EQ(YObjectAddDisposedCallback(hObject, Logging, const_cast<char *>("ordinary")), 0);
  ASSERT_EQ(YWeakReferenceInitWith(&second, hObject), 0);
  int32_t *firstCount = static_cast<int32_t *>(first.pBlock);
  *firstCount = 0;
  gLog.clear();
  EXPECT_EQ(YObjectUnref(hObject), -7);
  EXPECT_LAST_ERROR(-7, "YWeakReference ref count is less than or equal to zero");
  EXPECT_EQ(gLog, (Log{"B.dispose"}));
  EXPECT_EQ(Peek(&first), nullptr);  // cleared before the release failed
  EXPECT_EQ(Peek(&second), nullptr);
  EXPECT_EQ(BlockCount(second), 1);
  EXPECT_EQ(YWeakReferenceDispose(&second), 0);
  *firstCount = 1;  // the variable's reference
  EXPECT_EQ(YWeakReferenceDispose(&first), 0);
  EXPECT_EQ(first.pBlock, nullptr);
}

// At the block count's limit Set fails and leaves everything as it was.
TEST(WeakReference, AnOverflowingBlockLeavesTheVariableAsItWas) {
  HYObject hObject = MakeB(), other = MakeB();
  YWeakReference w;
  ASSERT_EQ(YWeakReferenceInitWith(&w, hObject), 0);
  void *block = w.pBlock;
  int32_t *count = static_cast<int32_t *>(block);
  *count = INT32_MAX;
  for (HYObject h : {static_cast<HYObject>(nullptr), other}) {
    EXPECT_EQ(YWeakReferenceSet(&w, h), -8);
    EXPECT_LAST_ERROR(-8, "Overflow occurred");
    EXPECT_EQ(w.pBlock, block);
    EXPECT_EQ(*count, INT32_MAX);
    EXPECT_EQ(DisposedHandlers(hObject), 1);
    EXPECT_EQ(DisposedHandlers(other), 0);
  }
  *count = 2;
  EXPECT_EQ(Peek(&w), hObject);
  EXPECT_EQ(YWeakReferenceDispose(&w), 0);
  EXPECT_EQ(DisposedHandlers(hObject), 0);
  EXPECT_EQ(Count(hObject), 1);
  EXPECT_EQ(Count(other), 1);
  YObjectUnref(other);
  YObjectUnref(hObject);
}

TEST(WeakReference, TheTypeAndItsPlaceInTheCoreModule) {
  HYType hType = nullptr;
  ASSERT_EQ(YWeakReferenceTypeOf(&hType), 0);
  const YType *p = static_cast<const YType *>(hType);
  EXPECT_EQ(std::u16string(p->szName), u"YWeakReference");
  EXPECT_EQ(p->typeCode, YTCOther);
  EXPECT_EQ(p->kind, uint32_t{Y_TYPE_KIND_PRIMITIVE});
  EXPECT_EQ(p->instanceSize, 8u);
  EXPECT_EQ(p->attributes, YAPublic);
  HYType hOptions = nullptr, hEvent = nullptr;
  ASSERT_EQ(YModuleOptionsTypeOf(&hOptions), 0);
  ASSERT_EQ(YEventTypeOf(&hEvent), 0);
  HYModule core = nullptr;
  ASSERT_EQ(YCoreModuleOf(&core), 0);
  HYType *types = nullptr;
  int32_t count = 0;
  ASSERT_EQ(YModuleGetDefinedTypes(core, &types, &count), 0);
  int32_t at = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (types[i] == hType) at = i;
  }
  ASSERT_GT(at, 0);
  ASSERT_LT(at + 1, count);
  EXPECT_EQ(types[at - 1], hOptions);
  EXPECT_EQ(types[at + 1], hEvent);
  YObjectUnrefArray(types, count);
  YObjectUnref(core);
  YObjectUnref(hEvent);
  YObjectUnref(hOptions);
  YObjectUnref(hType);
}

// Readers race the last release: each gets the live object or null, never
// a freed one (AddressSanitizer sees any use of freed memory).
TEST(WeakReferenceThreads, ReadersRacingTheLastReleaseNeverGetAFreedObject) {
  constexpr int kReaders = 4;
  constexpr int kRounds = 100;
  for (int round = 0; round < kRounds; ++round) {
    HYObject hObject = MakeB();
    YWeakReference w;
    ASSERT_EQ(YWeakReferenceInitWith(&w, hObject), 0);
    std::atomic<int> ready{0};
    std::atomic<bool> bad{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < kReaders; ++t) {
      readers.emplace_back([&] {
        ready.fetch_add(1);
        while (ready.load() < kReaders + 1) {
        }
        for (;;) {
          HYObject h = nullptr;
          if (YWeakReferenceGet(&w, &h) != 0) bad = true;
          if (h == nullptr) break;
          if (h != hObject || Count(h) < 1) bad = true;
          if (YObjectUnref(h) < 0) bad = true;
        }
      });
    }
    ready.fetch_add(1);
    while (ready.load() < kReaders + 1) {
    }
    EXPECT_GE(YObjectUnref(hObject), 0);
    for (std::thread &t : readers) t.join();
    EXPECT_FALSE(bad.load()) << "round " << round;
    EXPECT_EQ(BlockCount(w), 1);
    EXPECT_EQ(YWeakReferenceDispose(&w), 0);
  }
}

// Two setters of one variable: one block stays, following one of the two
// objects; nothing leaks once it is disposed.
TEST(WeakReferenceThreads, TwoSettersLeaveOneBlock) {
  constexpr int kRounds = 100;
  HYObject objects[2] = {MakeB(), MakeB()};
  for (int round = 0; round < kRounds; ++round) {
    YWeakReference w;
    ASSERT_EQ(YWeakReferenceInit(&w), 0);
    std::atomic<int> ready{0};
    std::atomic<bool> bad{false};
    std::vector<std::thread> setters;
    for (int t = 0; t < 2; ++t) {
      setters.emplace_back([&, t] {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        for (int i = 0; i < 200; ++i) {
          if (YWeakReferenceSet(&w, objects[(t + i) % 2]) != 0) bad = true;
        }
      });
    }
    for (std::thread &t : setters) t.join();
    EXPECT_FALSE(bad.load());
    EXPECT_EQ(BlockCount(w), 2);
    EXPECT_EQ(DisposedHandlers(objects[0]) + DisposedHandlers(objects[1]), 1);
    HYObject followed = Peek(&w);
    EXPECT_TRUE(followed == objects[0] || followed == objects[1]);
    EXPECT_EQ(DisposedHandlers(followed), 1);
    EXPECT_EQ(YWeakReferenceDispose(&w), 0);
    EXPECT_EQ(DisposedHandlers(objects[0]) + DisposedHandlers(objects[1]), 0);
  }
  for (HYObject h : objects) {
    EXPECT_EQ(Count(h), 1);
    EXPECT_EQ(YObjectUnref(h), 0);
  }
}

}  // namespace
