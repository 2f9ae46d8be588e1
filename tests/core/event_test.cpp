/*
 * Checks how an event stores, calls and drops its callbacks. A raise works on a snapshot of the
 * current block and calls the handlers in the order they were added; while it runs,
 * invocationCount is not zero and disposal is refused. Most tests pass a Handler as the callback's
 * parameter, let Record log its id in gCalls, and compare that log after a raise, so gCalls must
 * be cleared beforehand. Some handlers change the event from inside a raise. The last test has
 * eight threads add, raise and remove on one shared event.
 */
#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "core/callback_internal.h"
#include "core/event_internal.h"
#include "ycore/callback.h"
#include "ycore/event.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

TEST(Event, EmptyEventPaths) {
  YEvent event;
  event.pCallbacks = &event;  // garbage before init
  event.invocationCount = 5;
  ASSERT_EQ(YEventInit(&event), 0);
  EXPECT_EQ(event.pCallbacks, nullptr);
  EXPECT_EQ(event.invocationCount, 0);
  uint32_t empty = 0;
  EXPECT_EQ(YEventIsEmpty(&event, &empty), 0);
  EXPECT_EQ(empty, 1u);
  // An empty snapshot changes nothing, so no release is due.
  HYCallback *callbacks = &event.pCallbacks;
  // Both outputs start with values that a successful call must overwrite: a non-null pointer and
  // -1.
  int32_t count = -1;
  EXPECT_EQ(YEventGetCallbacks(&event, &callbacks, &count), 0);
  EXPECT_EQ(callbacks, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(event.invocationCount, 0);
  // A null array is accepted only with a count of 0; ArgumentChecks shows it refused with a count
  // of 2.
  EXPECT_EQ(YEventReleaseCallbacks(&event, nullptr, 0), 0);
  // Null callbacks add and remove nothing.
  EXPECT_EQ(YEventAddN(&event, nullptr), 0);
  EXPECT_EQ(YEventRemoveN(&event, nullptr), 0);
  // A null procedure counts as no callback only if the parameter is null too. With a parameter it
  // is an error, as ArgumentChecks shows.
  EXPECT_EQ(YEventAddRaw(&event, nullptr, nullptr), 0);
  EXPECT_EQ(event.pCallbacks, nullptr);
  EXPECT_EQ(YEventDispose(&event), 0);
}

// Sets invocationCount by hand instead of running a raise or a removal. It must be back at 0
// before the last call, or the event could not be disposed.
TEST(Event, DisposeIsRefusedWhileBusy) {
  YEvent event;
  YEventInit(&event);
  event.invocationCount = 1;  // a raise running
  EXPECT_EQ(YEventDispose(&event), -7);
  EXPECT_LAST_ERROR(-7, "YEvent is busy");
  event.invocationCount = -1;  // a removal running
  EXPECT_EQ(YEventDispose(&event), -7);
  EXPECT_LAST_ERROR(-7, "YEvent is busy");
  event.invocationCount = 0;
  EXPECT_EQ(YEventDispose(&event), 0);
}

// These are globals because the calls in the table below are plain function pointers: a lambda
// converts to one only if it captures nothing.
YEvent gEvent;
HYCallback *gCallbacks = nullptr;
// Its single element is a null handle. Passed with a null event it still gives -11, so the event
// is checked before a null callback is let through as nothing to do.
HYCallback gOneCallback[1] = {};
int32_t gCount = 0;
uint32_t gResult = 0;
int gParam = 0;

YResult Nothing(HYObject, void *) { return 0; }
const YCallbackProc kNothing = reinterpret_cast<YCallbackProc>(Nothing);

TEST(Event, ArgumentChecks) {
  YEventInit(&gEvent);
  struct Case {
    // A plain function pointer, so each call has to name its arguments through the globals above.
    YResult (*call)();
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {[] { return YEventInit(nullptr); }, -11, "Argument is NULL", "pEvent"},
      {[] { return YEventDispose(nullptr); }, -11, "Argument is NULL", "pEvent"},
      {[] { return YEventIsEmpty(nullptr, &gResult); }, -11, "Argument is NULL", "pEvent"},
      {[] { return YEventIsEmpty(&gEvent, nullptr); }, -11, "Argument is NULL", "pResult"},
      {[] { return YEventAddN(nullptr, gOneCallback[0]); }, -11, "Argument is NULL", "pEvent"},
      {[] { return YEventAddRaw(nullptr, kNothing, nullptr); }, -11, "Argument is NULL", "pEvent"},
      {[] { return YEventAddRaw(&gEvent, nullptr, &gParam); }, -11, "Argument is NULL", "pProc"},
      {[] { return YEventRemoveN(nullptr, gOneCallback[0]); }, -11, "Argument is NULL", "pEvent"},
      {[] { return YEventRemoveRaw(nullptr, kNothing, nullptr); }, -11, "Argument is NULL",
       "pEvent"},
      {[] { return YEventRemoveRaw(&gEvent, nullptr, &gParam); }, -11, "Argument is NULL",
       "pProc"},
      {[] { return YEventGetCallbacks(&gEvent, nullptr, &gCount); }, -11, "Argument is NULL",
       "parhCallbacks"},
      {[] { return YEventGetCallbacks(&gEvent, &gCallbacks, nullptr); }, -11, "Argument is NULL",
       "pCount"},
      {[] { return YEventReleaseCallbacks(&gEvent, nullptr, 2); }, -11, "Argument is NULL",
       "arhCallbacks"},
      {[] { return YEventReleaseCallbacks(&gEvent, gOneCallback, -1); }, -12,
       "count is less than zero", "count"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.call(), c.code) << c.param;
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  // The refused additions left nothing behind in the event.
  EXPECT_EQ(gEvent.pCallbacks, nullptr);
}

TEST(Event, TypeIsAPrimitiveOfSixteenBytes) {
  HYType hType = nullptr;
  ASSERT_EQ(YEventTypeOf(&hType), 0);
  const YType *p = static_cast<const YType *>(hType);
  EXPECT_EQ(p->kind, Y_TYPE_KIND_PRIMITIVE);
  // Compared with sizeof, so a field added to YEvent must be reflected in the type's record as
  // well.
  EXPECT_EQ(p->instanceSize, sizeof(YEvent));
  EXPECT_EQ(p->attributes, static_cast<uint32_t>(YAPublic));
  EXPECT_EQ(p->typeCode, static_cast<uint32_t>(YTCOther));
}

// A handler's parameter: its name in the call log, what it returns and
// what it does while it runs.
struct Handler {
  int id;
  YResult result = 0;
  // Receives its own Handler, through which it can reach the event and change its own result.
  std::function<void(Handler &)> during = {};
  // Set only for handlers that act on the event while it is being raised.
  YEvent *pEvent = nullptr;
};

std::vector<int> gCalls;

// Logs the id before running the action, so an outer call appears ahead of any nested one. The
// result is read after the action, which may therefore still change what this call returns.
YResult Record(HYObject, void *pParam) {
  Handler &h = *static_cast<Handler *>(pParam);
  gCalls.push_back(h.id);
  if (h.during) h.during(h);
  return h.result;
}
const YCallbackProc kRecord = reinterpret_cast<YCallbackProc>(Record);

// The owner is null, which is fine here because neither Record nor Nothing looks at it.
YResult Raise(YEvent *pEvent) { return ycore::RaiseEvent<YObjectCallbackProc>(pEvent, nullptr); }

// Each call gives a new handle with one reference, owned by the caller. Two handles made for the
// same Handler are distinct but equal, since procedure and parameter match.
HYCallback Make(Handler *h) {
  HYCallback hCallback = nullptr;
  EXPECT_EQ(YCallbackCreateRaw(kRecord, h, &hCallback), 0);
  return hCallback;
}

// The callbacks of the event's current block, by handle.
std::vector<HYCallback> Snapshot(YEvent *pEvent) {
  HYCallback *arh = nullptr;
  int32_t count = 0;
  EXPECT_EQ(YEventGetCallbacks(pEvent, &arh, &count), 0);
  // Copied before the release, after which the block may no longer be read. The copied handles
  // carry no reference of their own and serve for comparison and counting.
  std::vector<HYCallback> out(arh, arh + count);
  EXPECT_EQ(YEventReleaseCallbacks(pEvent, arh, count), 0);
  return out;
}

int32_t RefCountOf(HYCallback h) { return ycore::AsCallback(h)->refCount; }

TEST(Event, OneCallbackTwiceIsCalledTwiceAndRemovalDropsTheLater) {
  YEvent event;
  YEventInit(&event);
  Handler a{1}, x{2};
  // hA and hEqualA wrap the same pair, which lets the test tell which of two equal entries a
  // removal takes.
  HYCallback hA = Make(&a), hX = Make(&x), hEqualA = Make(&a);
  ASSERT_EQ(YEventAddN(&event, hA), 0);
  ASSERT_EQ(YEventAddN(&event, hX), 0);
  ASSERT_EQ(YEventAddN(&event, hEqualA), 0);
  EXPECT_EQ(RefCountOf(hA), 2);  // the event keeps its own reference
  gCalls.clear();
  ASSERT_EQ(Raise(&event), 0);
  // Handler 1 was added twice through its two handles, and equal callbacks are not merged.
  EXPECT_EQ(gCalls, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(event.invocationCount, 0);

  // The last equal callback goes, whichever equal handle asks.
  ASSERT_EQ(YEventRemoveN(&event, hA), 0);
  // The event held hA, hX, hEqualA. Removing by hA took the last equal entry, hEqualA, so the
  // first hA stays in place and the order of the rest is kept.
  EXPECT_EQ(Snapshot(&event), (std::vector<HYCallback>{hA, hX}));
  EXPECT_EQ(RefCountOf(hEqualA), 1);
  gCalls.clear();
  ASSERT_EQ(Raise(&event), 0);
  EXPECT_EQ(gCalls, (std::vector<int>{1, 2}));

  // A callback that was never added changes nothing, not even the block.
  Handler never{9};
  // The block's address is kept to show that a removal without a match does not even build a new
  // block.
  void *before = event.pCallbacks;
  ASSERT_EQ(YEventRemoveRaw(&event, kRecord, &never), 0);
  EXPECT_EQ(event.pCallbacks, before);

  // The pair forms find the same handlers; the last one empties the event.
  ASSERT_EQ(YEventRemoveRaw(&event, kRecord, &a), 0);
  ASSERT_EQ(YEventRemoveN(&event, hX), 0);
  uint32_t empty = 0;
  ASSERT_EQ(YEventIsEmpty(&event, &empty), 0);
  EXPECT_EQ(empty, 1u);
  EXPECT_TRUE(Snapshot(&event).empty());
  // An event emptied by removals can be used again without another YEventInit.
  ASSERT_EQ(YEventAddRaw(&event, kRecord, &a), 0);
  gCalls.clear();
  ASSERT_EQ(Raise(&event), 0);
  EXPECT_EQ(gCalls, (std::vector<int>{1}));
  ASSERT_EQ(YEventDispose(&event), 0);
  EXPECT_EQ(event.pCallbacks, nullptr);
  // Back to one reference each, the creator's own: the event has returned every reference it took.
  for (HYCallback h : {hA, hX, hEqualA}) {
    EXPECT_EQ(RefCountOf(h), 1);
    YCallbackFree(h);
  }
}

TEST(Event, TheFirstFailingHandlerStopsTheRaise) {
  YEvent event;
  YEventInit(&event);
  Handler first{1}, second{2, -13}, third{3};
  for (Handler *h : {&first, &second, &third}) ASSERT_EQ(YEventAddRaw(&event, kRecord, h), 0);
  gCalls.clear();
  EXPECT_EQ(Raise(&event), -13);
  // The third handler is missing, because the raise ended at -13 and returned that code.
  EXPECT_EQ(gCalls, (std::vector<int>{1, 2}));
  EXPECT_EQ(event.invocationCount, 0);  // the snapshot was released
  // A positive result is success.
  second.result = 5;
  gCalls.clear();
  // The event holds the address of second, so the new result applies without adding it again. The
  // raise returns 0 and not 5.
  EXPECT_EQ(Raise(&event), 0);
  EXPECT_EQ(gCalls, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(YEventDispose(&event), 0);
}

TEST(Event, ChangesDuringARaiseFollowTheSnapshot) {
  YEvent event;
  YEventInit(&event);
  Handler added{2};
  Handler adder{1, 0, [&](Handler &self) {
                  // The handler's result doubles as a flag. It is 0 on the first call, which adds
                  // the second handler and sets 1; later calls see 1 and add nothing. Returning 1
                  // does not stop the raise.
                  if (self.result == 0) {
                    EXPECT_EQ(YEventAddRaw(self.pEvent, kRecord, &added), 0);
                  }
                  self.result = 1;  // add once
                }, &event};
  ASSERT_EQ(YEventAddRaw(&event, kRecord, &adder), 0);
  gCalls.clear();
  ASSERT_EQ(Raise(&event), 0);
  EXPECT_EQ(gCalls, (std::vector<int>{1}));  // not called by the raise that added it
  gCalls.clear();
  // This raise takes a new snapshot, which now includes the handler added during the previous one.
  ASSERT_EQ(Raise(&event), 0);
  EXPECT_EQ(gCalls, (std::vector<int>{1, 2}));
  ASSERT_EQ(YEventDispose(&event), 0);
}

TEST(Event, DisposeDuringARaiseIsRefused) {
  YEvent event;
  YEventInit(&event);
  YResult disposed = 0;
  // The refusal is kept in a variable instead of being returned, so the raise itself still
  // succeeds.
  Handler disposer{1, 0, [&](Handler &self) { disposed = YEventDispose(self.pEvent); }, &event};
  ASSERT_EQ(YEventAddRaw(&event, kRecord, &disposer), 0);
  ASSERT_EQ(Raise(&event), 0);
  EXPECT_EQ(disposed, -7);
  EXPECT_LAST_ERROR(-7, "YEvent is busy");
  EXPECT_NE(event.pCallbacks, nullptr);  // intact
  // With the raise over the event is no longer busy, and the same call goes through.
  ASSERT_EQ(YEventDispose(&event), 0);
}

// A removal promises that the handler is not called once it has returned. That cannot be kept from
// inside a raise of the same event, so the call is refused with -7 and the handler stays.
TEST(Event, AHandlerRemovingItselfIsRefusedAndTheRaiseGoesOn) {
  YEvent event, other;
  YEventInit(&event);
  YEventInit(&other);
  Handler elsewhere{7};
  ASSERT_EQ(YEventAddRaw(&other, kRecord, &elsewhere), 0);
  // Starting values that differ from the expected ones, so both must really be written by the
  // handler.
  YResult selfRemoval = 0, otherRemoval = 1;
  Handler self{1, 0, [&](Handler &h) {
                 selfRemoval = YEventRemoveRaw(h.pEvent, kRecord, &h);
                 otherRemoval = YEventRemoveRaw(&other, kRecord, &elsewhere);
               }, &event};
  Handler after{2};
  ASSERT_EQ(YEventAddRaw(&event, kRecord, &self), 0);
  ASSERT_EQ(YEventAddRaw(&event, kRecord, &after), 0);
  gCalls.clear();
  ASSERT_EQ(Raise(&event), 0);
  EXPECT_EQ(selfRemoval, -7);
  EXPECT_LAST_ERROR(-7, "YEvent is busy");
  EXPECT_EQ(otherRemoval, 0);  // another event is not busy for this thread
  EXPECT_EQ(other.pCallbacks, nullptr);
  EXPECT_EQ(gCalls, (std::vector<int>{1, 2}));
  // Turns the action off, so the next raise only shows who is still in the event.
  self.during = nullptr;
  gCalls.clear();
  ASSERT_EQ(Raise(&event), 0);
  EXPECT_EQ(gCalls, (std::vector<int>{1, 2}));  // still there
  // Outside the raise the removal goes through.
  ASSERT_EQ(YEventRemoveRaw(&event, kRecord, &self), 0);
  EXPECT_EQ(Snapshot(&event).size(), 1u);
  ASSERT_EQ(YEventDispose(&event), 0);
}

TEST(Event, NestedRaisesOfOneEventAreAllRemembered) {
  // Deeper than the thread's inline room for snapshots.
  constexpr int kDepth = 20;
  YEvent event;
  YEventInit(&event);
  int depth = 0;
  YResult deepest = 0;
  Handler nester{1, 0, [&](Handler &h) {
                   // The first 19 calls each start another raise and the 20th tries the removal,
                   // so 20 raises of the event are open at that moment.
                   if (++depth < kDepth) {
                     EXPECT_EQ(Raise(h.pEvent), 0);
                   } else {
                     deepest = YEventRemoveRaw(h.pEvent, kRecord, &h);
                   }
                 }, &event};
  ASSERT_EQ(YEventAddRaw(&event, kRecord, &nester), 0);
  ASSERT_EQ(Raise(&event), 0);
  EXPECT_EQ(deepest, -7);
  // The refused removal left an error recorded, which must not leak into later checks.
  ytest::ClearLastError();
  EXPECT_EQ(event.invocationCount, 0);
  // Every snapshot was forgotten again.
  ASSERT_EQ(YEventRemoveRaw(&event, kRecord, &nester), 0);
  // Had one of the 20 snapshots still been remembered for this thread, the removal would have been
  // refused with -7 as in the deepest call.
  EXPECT_EQ(event.pCallbacks, nullptr);
}

TEST(Event, AnEndWithoutAStartIsRefusedAndChangesNothing) {
  YEvent event;
  YEventInit(&event);
  ASSERT_EQ(YEventAddRaw(&event, kNothing, nullptr), 0);
  HYCallback *arh = nullptr;
  int32_t count = 0;
  ASSERT_EQ(YEventGetCallbacks(&event, &arh, &count), 0);
  ASSERT_EQ(count, 1);
  // Unlike the snapshot of an empty event, which leaves the count at 0, this one has to be
  // released.
  EXPECT_EQ(event.invocationCount, 1);
  EXPECT_EQ(YEventReleaseCallbacks(&event, arh, count), 0);
  EXPECT_EQ(event.invocationCount, 0);
  // The same release a second time. Letting it through would take the count to -1, the value that
  // marks a running removal.
  EXPECT_EQ(YEventReleaseCallbacks(&event, arh, count), -7);
  EXPECT_LAST_ERROR(-7, "YEvent invoke count is less than or equal to zero");
  // The event still holds its block: a raise and the disposal work.
  EXPECT_EQ(Snapshot(&event).size(), 1u);
  EXPECT_EQ(YEventDispose(&event), 0);
}

// Release procedure of a custom callback; it runs when the last reference goes and reports a
// failure.
YResult FailingRelease(void *, uint32_t) { return YErrorSetLastCMA(-14, "release failed"); }

TEST(Event, DisposeReleasesEveryHandlerEvenWhenOneFailsToGo) {
  YEvent event;
  YEventInit(&event);
  HYCallback hFailing = nullptr;
  ASSERT_EQ(YCallbackCreateCustomRaw(kNothing, &gParam, FailingRelease, nullptr, nullptr,
                                     &hFailing),
            0);
  ASSERT_EQ(YEventAddN(&event, hFailing), 0);
  // Leaves the event with the only reference, so that disposing the event is what runs
  // FailingRelease.
  YCallbackFree(hFailing);
  Handler later{1};
  HYCallback hLater = Make(&later);
  ASSERT_EQ(YEventAddN(&event, hLater), 0);
  // The first handler's failure is returned, but only after the rest has been released: the count
  // of hLater below is back to 1.
  EXPECT_EQ(YEventDispose(&event), -14);
  EXPECT_LAST_ERROR(-14, "release failed");
  EXPECT_EQ(event.pCallbacks, nullptr);  // the block is gone: nothing may point at it
  EXPECT_EQ(RefCountOf(hLater), 1);
  YCallbackFree(hLater);
}

// Many threads adding, removing and raising: every handler added before a
// raise is called by it exactly once, and none is called after its removal
// returned.
constexpr int kThreads = 8;
// Together with kThreads this gives 8 * 1000 = 8000 tokens, one for each handler ever added, and
// gRemoved has a flag for each.
constexpr int kRounds = 1000;

YEvent gShared;
// Set once the removal of that token has returned. A token is never reused, so a flag stays set
// for the rest of the test.
std::atomic<bool> gRemoved[kThreads * kRounds];
std::atomic<int> gCalledAfterRemoval{0};
// Per thread, because a handler runs on the thread that raises. Another thread's raise may call
// this thread's token as well, but finds a different tMine there and does not count it.
thread_local int tMine = -1;
thread_local int tMineCalls = 0;

// The parameter is the token number itself, not a pointer to anything, so there is no memory that
// could be gone when a late call arrives.
YResult Token(HYObject, void *pParam) {
  const int token = static_cast<int>(reinterpret_cast<intptr_t>(pParam));
  if (gRemoved[token].load(std::memory_order_acquire)) gCalledAfterRemoval.fetch_add(1);
  if (token == tMine) ++tMineCalls;
  return 0;
}
const YCallbackProc kToken = reinterpret_cast<YCallbackProc>(Token);

TEST(EventThreads, NoHandlerIsLostAndNoRemovedOneIsCalled) {
  YEventInit(&gShared);
  for (auto &r : gRemoved) r.store(false);
  // The threads count their failures here, and the totals are checked after the join.
  std::atomic<int> lost{0}, failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &lost, &failures] {
      for (int i = 0; i < kRounds; ++i) {
        // Unique across threads: thread 3 in round 5 uses 3 * 1000 + 5 = 3005. Token 0 gives a
        // null parameter, which is allowed because the procedure is not null.
        const int token = t * kRounds + i;
        void *param = reinterpret_cast<void *>(static_cast<intptr_t>(token));
        tMine = token;
        HYCallback h = nullptr;
        // Odd rounds add and remove by handle, even rounds by procedure and parameter, so both
        // forms run against each other.
        const bool asHandle = (i & 1) != 0;
        if (asHandle) {
          if (YCallbackCreateRaw(kToken, param, &h) < 0 || YEventAddN(&gShared, h) < 0)
            failures.fetch_add(1);
        } else if (YEventAddRaw(&gShared, kToken, param) < 0) {
          failures.fetch_add(1);
        }
        const int before = tMineCalls;
        if (ycore::RaiseEvent<YObjectCallbackProc>(&gShared, nullptr) < 0) failures.fetch_add(1);
        // The raise must have called this thread's token exactly once: no call means the addition
        // was lost, two mean it was called twice.
        if (tMineCalls != before + 1) lost.fetch_add(1);
        const YResult removed =
            asHandle ? YEventRemoveN(&gShared, h) : YEventRemoveRaw(&gShared, kToken, param);
        if (removed < 0) failures.fetch_add(1);
        // Stored only after the removal returned. Paired with the acquire load in Token, a handler
        // that sees true was certainly called too late.
        gRemoved[token].store(true, std::memory_order_release);
        // Null in the rounds that used the pair form; otherwise this drops the reference the
        // thread itself still holds.
        if (h != nullptr) YCallbackFree(h);
      }
    });
  }
  for (std::thread &th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(lost.load(), 0);
  EXPECT_EQ(gCalledAfterRemoval.load(), 0);
  uint32_t empty = 0;
  ASSERT_EQ(YEventIsEmpty(&gShared, &empty), 0);
  EXPECT_EQ(empty, 1u);
  // Every raise and removal by the eight threads has given the count back, which the disposal
  // below depends on.
  EXPECT_EQ(gShared.invocationCount, 0);
  EXPECT_EQ(YEventDispose(&gShared), 0);
}

}  // namespace
