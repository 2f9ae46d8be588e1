#include <string>
#include <vector>

#include "core/callback_internal.h"
#include "core/lifecycle.h"
#include "test_types.h"
#include "ycore/callback.h"
#include "ycore/event.h"
#include "ycore/object.h"
#include "ycore/object.h"
#include "ytest.h"

namespace {

using testtypes::Count;
using testtypes::gLog;
using Log = std::vector<std::string>;

int32_t HandlerCount(YEvent *pEvent) {
  HYCallback *arh = nullptr;
  int32_t count = 0;
  EXPECT_EQ(YEventGetCallbacks(pEvent, &arh, &count), 0);
  EXPECT_EQ(YEventReleaseCallbacks(pEvent, arh, count), 0);
  return count;
}

YResult OnObject(HYObject, void *) { return 0; }
YResult OnProperty(HYObject, HYString, void *) { return 0; }
int gParam = 0;

// The four subscription forms of one header event.
struct HeaderEvent {
  const char *name;
  YEvent YObject::*event;
  YResult (*add)(HYObject, HYCallback);
  YResult (*remove)(HYObject, HYCallback);
  YResult (*addPair)(HYObject, void *);
  YResult (*removePair)(HYObject, void *);
  YCallbackProc proc;
};

const HeaderEvent kHeaderEvents[] = {
    {"Disposed", &YObject::disposed, YObjectAddDisposed, YObjectRemoveDisposed,
     [](HYObject h, void *p) { return YObjectAddDisposedCallback(h, OnObject, p); },
     [](HYObject h, void *p) { return YObjectRemoveDisposedCallback(h, OnObject, p); },
     reinterpret_cast<YCallbackProc>(OnObject)},
    {"OwnerChanged", &YObject::ownerChanged, YObjectAddOwnerChanged, YObjectRemoveOwnerChanged,
     [](HYObject h, void *p) { return YObjectAddOwnerChangedCallback(h, OnObject, p); },
     [](HYObject h, void *p) { return YObjectRemoveOwnerChangedCallback(h, OnObject, p); },
     reinterpret_cast<YCallbackProc>(OnObject)},
    {"PropertyChanged", &YObject::propertyChanged, YObjectAddPropertyChanged,
     YObjectRemovePropertyChanged,
     [](HYObject h, void *p) { return YObjectAddPropertyChangedCallback(h, OnProperty, p); },
     [](HYObject h, void *p) { return YObjectRemovePropertyChangedCallback(h, OnProperty, p); },
     reinterpret_cast<YCallbackProc>(OnProperty)},
};

TEST(ObjectEvents, EachFormReachesItsOwnEvent) {
  for (const HeaderEvent &e : kHeaderEvents) {
    HYObject hObject = testtypes::Make(testtypes::BTypeOf);
    YObject *pObject = static_cast<YObject *>(hObject);
    HYCallback h = nullptr;
    ASSERT_EQ(YCallbackCreateRaw(e.proc, &gParam, &h), 0);
    ASSERT_EQ(e.add(hObject, h), 0) << e.name;
    ASSERT_EQ(e.addPair(hObject, &gParam), 0) << e.name;
    EXPECT_EQ(HandlerCount(&(pObject->*e.event)), 2) << e.name;
    for (const HeaderEvent &other : kHeaderEvents) {
      if (&other != &e) {
        EXPECT_EQ((pObject->*other.event).pCallbacks, nullptr) << e.name;
      }
    }
    // The handle and the pair are one handler: each form removes one entry.
    ASSERT_EQ(e.removePair(hObject, &gParam), 0) << e.name;
    EXPECT_EQ(HandlerCount(&(pObject->*e.event)), 1) << e.name;
    ASSERT_EQ(e.remove(hObject, h), 0) << e.name;
    EXPECT_EQ((pObject->*e.event).pCallbacks, nullptr) << e.name;

    for (YResult r : {e.add(nullptr, h), e.remove(nullptr, h), e.addPair(nullptr, &gParam),
                      e.removePair(nullptr, &gParam)}) {
      EXPECT_EQ(r, -11) << e.name;
    }
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "hObject");
    // Handlers still present when the object goes are released with it.
    ASSERT_EQ(e.add(hObject, h), 0) << e.name;
    EXPECT_EQ(YObjectUnref(hObject), 0) << e.name;
    EXPECT_EQ(ycore::AsCallback(h)->refCount, 1) << e.name;
    YCallbackFree(h);
  }
}

// Disposed handlers: their name in the log, what they return.
struct Watcher {
  const char *name;
  YResult result;
};

YResult OnDisposed(HYObject, void *pParam) {
  const Watcher &w = *static_cast<Watcher *>(pParam);
  gLog.push_back(w.name);
  return w.result < 0 ? YErrorSetLastCMA(w.result, "handler failed") : w.result;
}

TEST(ObjectEvents, DisposedRunsAfterEveryDerivedLevelInOrder) {
  HYObject h = testtypes::Make(testtypes::CTypeOf);
  Watcher first{"first", 0}, second{"second", 0};
  ASSERT_EQ(YObjectAddDisposedCallback(h, OnDisposed, &first), 0);
  ASSERT_EQ(YObjectAddDisposedCallback(h, OnDisposed, &second), 0);
  gLog.clear();
  EXPECT_EQ(YObjectUnref(h), 0);
  EXPECT_EQ(gLog, (Log{"C.dispose", "B.dispose", "first", "second"}));
}

TEST(ObjectEvents, AFailingDisposedHandlerStillEndsTheObject) {
  HYType hC = nullptr;
  ASSERT_EQ(testtypes::CTypeOf(&hC), 0);
  const int32_t typeCount = Count(hC);
  Watcher first{"first", 0}, failing{"failing", -13}, last{"last", 0};

  // Through the last release: the memory is freed (the leak check of the
  // sanitizer runs would find it otherwise).
  HYObject h = nullptr;
  ASSERT_EQ(YTypeAllocInstance(hC, &h), 0);
  for (Watcher *w : {&first, &failing, &last})
    ASSERT_EQ(YObjectAddDisposedCallback(h, OnDisposed, w), 0);
  gLog.clear();
  EXPECT_EQ(YObjectUnref(h), -13);
  EXPECT_LAST_ERROR(-13, "handler failed");
  EXPECT_EQ(gLog, (Log{"C.dispose", "B.dispose", "first", "failing"}));
  EXPECT_EQ(Count(hC), typeCount);

  // YObjectDispose on memory of the caller's: every level ran and the type
  // is released; the memory stays the caller's.
  testtypes::CObject memory{};
  ASSERT_EQ(YTypeInitInstance(hC, &memory), 0);
  EXPECT_EQ(Count(hC), typeCount + 1);
  ASSERT_EQ(YObjectAddDisposedCallback(&memory, OnDisposed, &failing), 0);
  gLog.clear();
  EXPECT_EQ(YObjectDispose(&memory), -13);
  EXPECT_LAST_ERROR(-13, "handler failed");
  EXPECT_EQ(gLog, (Log{"C.dispose", "B.dispose", "failing"}));
  EXPECT_EQ(Count(hC), typeCount);
  EXPECT_EQ(memory.base.header.disposed.pCallbacks, nullptr);  // its handlers were released
  YObjectUnref(hC);
}

YResult FailingRelease(void *, uint32_t) { return YErrorSetLastCMA(-14, "release failed"); }

TEST(ObjectEvents, AHandlerWhoseParameterFailsToGoDoesNotStopTheDisposal) {
  HYType hC = nullptr;
  ASSERT_EQ(testtypes::CTypeOf(&hC), 0);
  const int32_t typeCount = Count(hC);
  HYObject h = nullptr;
  ASSERT_EQ(YTypeAllocInstance(hC, &h), 0);
  HYCallback hFailing = nullptr;
  ASSERT_EQ(YCallbackCreateCustomRaw(reinterpret_cast<YCallbackProc>(OnProperty), &gParam,
                                     FailingRelease, nullptr, nullptr, &hFailing),
            0);
  ASSERT_EQ(YObjectAddPropertyChanged(h, hFailing), 0);
  YCallbackFree(hFailing);  // the event holds the last reference
  Watcher disposed{"disposed", 0};
  ASSERT_EQ(YObjectAddDisposedCallback(h, OnDisposed, &disposed), 0);
  gLog.clear();
  EXPECT_EQ(YObjectUnref(h), -14);
  EXPECT_LAST_ERROR(-14, "release failed");
  EXPECT_EQ(gLog, (Log{"C.dispose", "B.dispose", "disposed"}));
  EXPECT_EQ(Count(hC), typeCount);
  YObjectUnref(hC);
}

YResult OnSuppressed(YResult, HYError, void *) { return 0; }

TEST(ObjectEvents, ErrorSuppressedHandlersJoinTheCoresEvent) {
  YEvent *pEvent = &ycore::gCore.errorSuppressed;
  const int32_t before = HandlerCount(pEvent);
  ASSERT_EQ(YCoreAddErrorSuppressedCallback(OnSuppressed, &gParam), 0);
  HYCallback h = nullptr;
  ASSERT_EQ(YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(OnSuppressed), &gParam, &h), 0);
  ASSERT_EQ(YCoreAddErrorSuppressed(h), 0);
  EXPECT_EQ(HandlerCount(pEvent), before + 2);
  ASSERT_EQ(YCoreRemoveErrorSuppressed(h), 0);
  ASSERT_EQ(YCoreRemoveErrorSuppressedCallback(OnSuppressed, &gParam), 0);
  EXPECT_EQ(HandlerCount(pEvent), before);
  YCallbackFree(h);
}

}  // namespace
