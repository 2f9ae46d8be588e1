/*
 * Exercises asynchronous operations through their C functions: creation, the producer's status
 * protocol, cancelling, waiting, error reporting and completed callbacks. An operation runs from
 * None through Started to a final status, and becomes complete in a separate step that first runs
 * its callbacks and then wakes its waiters. The small helpers at the top build operations and
 * errors, and the tests release the references they get back. Functions report failure by a
 * negative result and a last error held per thread, so many tests plant an error beforehand to see
 * whether it survives. The thread tests check order, waits from inside callbacks and time-outs
 * that race a completion.
 */
#include "ycore/string.h"
#include "ycore/member.h"
#include "member_rows.h"
#include "ycore/async_operation.h"

#include <atomic>
#include <thread>
#include <vector>

#include "../core/test_types.h"
#include "ycore/callback.h"
#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/thread.h"
#include "suppressed_spy.h"
#include "ytest.h"

namespace {

using ytest::SuppressedSpy;

// Returns a reference the caller must release. The check is an EXPECT because ASSERT can't be used
// in a function that returns a value; on failure the caller gets null.
HYError MakeError(YResult code) {
  HYError e = nullptr;
  EXPECT_EQ(YErrorCreateA(code, "operation failed", nullptr, 0, nullptr, nullptr, 0, &e), 0);
  return e;
}

// The new operation has status None, not Started. That matters to callers: cancelling it completes
// it at once, while a Started one waits for its producer.
HYAsyncOperation Pending() {
  HYAsyncOperation op = nullptr;
  EXPECT_EQ(YAsyncOperationCreate(&op), 0);
  return op;
}

// A producer's three steps.
void Finish(HYAsyncOperation op, YAsyncStatus status, HYObject result = nullptr,
            HYError error = nullptr) {
  // The order is fixed: completing an operation that is still Started gives -7, so the final
  // status has to be in place before the completing step.
  EXPECT_EQ(YAsyncOperationSetStatus(op, nullptr, nullptr, YASStarted, nullptr), 0);
  EXPECT_EQ(YAsyncOperationSetStatus(op, result, error, status, nullptr), 0);
  EXPECT_EQ(YAsyncOperationSetAsCompleted(op, nullptr), 0);
}

// A failed read leaves 0, which can't equal the negative codes the tests compare with.
YResult CodeOf(HYError e) {
  YResult code = 0;
  YErrorGetCodeEx(e, &code);
  return code;
}

// Starts the value at 7, so a getter that succeeds without writing gives 7 and matches neither the
// 0 nor the 1 a caller expects.
YBoolean Flag(YResult (*read)(HYAsyncOperation, YBoolean *), HYAsyncOperation op) {
  YBoolean v = 7;
  EXPECT_EQ(read(op, &v), 0);
  return v;
}

TEST(AsyncOperation, NullOperationAndOutPointers) {
  YBoolean b = 0;
  YAsyncStatus s = 0;
  HYObject o = nullptr;
  HYAsyncOperation op = Pending();
  // The calls run while the table is initialised, in row order as the language guarantees for a
  // braced list. Only their results are kept, and each failure replaces the thread's last error,
  // so the name in a row serves as the message of a failed check.
  struct Row {
    YResult r;
    const char *param;
  } rows[] = {
      {YAsyncOperationCreate(nullptr), "phAsyncOperation"},
      {YAsyncOperationFromResult(nullptr, nullptr), "phAsyncOperation"},
      {YAsyncOperationFromError(nullptr, nullptr), "hError"},
      {YAsyncOperationGetStatus(nullptr, &s), "hAsyncOperation"},
      {YAsyncOperationGetStatus(op, nullptr), "pValue"},
      {YAsyncOperationIsCompleted(nullptr, &b), "hAsyncOperation"},
      {YAsyncOperationIsCanceled(op, nullptr), "pValue"},
      {YAsyncOperationIsFaulted(nullptr, &b), "hAsyncOperation"},
      {YAsyncOperationGetError(op, nullptr), "phValue"},
      {YAsyncOperationGetResult(op, nullptr), "phValue"},
      {YAsyncOperationGetResult(nullptr, &o), "hAsyncOperation"},
      {YAsyncOperationSetStatus(op, nullptr, nullptr, YASFaulted, nullptr), "hError"},
      {YAsyncOperationSetAsCompleted(nullptr, nullptr), "hAsyncOperation"},
      {YAsyncOperationCancel(nullptr, 0), "hAsyncOperation"},
      {YAsyncOperationWait(nullptr), "hAsyncOperation"},
      {YAsyncOperationWaitCompletion(nullptr, 0, &b), "pAsyncOperation"},
      {YAsyncOperationGetAggregateError(nullptr, 0, nullptr), "pAsyncOperation"},
      {YAsyncOperationGetAggregateError(op, 0, nullptr), "phResult"},
  };
  // The same code -11 covers null handles, null out pointers and a Faulted status given without an
  // error.
  for (const Row &row : rows) {
    EXPECT_EQ(row.r, -11) << row.param;
  }
  // Each row recorded its own error; the last one is what the thread holds.
  EXPECT_LAST_ERROR(-11, nullptr, "phResult");
  YObjectUnref(op);
}

// Walks one operation through each step and repeats the steps that must have no effect. The out
// flag tells whether a call changed anything, while the result tells whether the call was allowed:
// a repeated step can return 0 and still clear the flag.
TEST(AsyncOperation, CompletionProtocol) {
  HYAsyncOperation op = Pending();
  YBoolean done = 7;
  ASSERT_EQ(YAsyncOperationSetStatus(op, nullptr, nullptr, YASStarted, &done), 0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(YAsyncOperationSetStatus(op, nullptr, nullptr, YASStarted, &done), 0);
  EXPECT_EQ(done, 0);  // Started to Started changes nothing
  // A status of Started is not final, so completing is refused and the operation stays incomplete.
  // The same call succeeds below once Completed has been set.
  EXPECT_EQ(YAsyncOperationSetAsCompleted(op, &done), -7);
  EXPECT_LAST_ERROR(-7, nullptr);
  EXPECT_EQ(Flag(&YAsyncOperationIsCompleted, op), 0);
  HYObject result = testtypes::Make(testtypes::CTypeOf);
  ASSERT_EQ(YAsyncOperationSetStatus(op, result, nullptr, YASCompleted, &done), 0);
  std::atomic<int> calls{0};
  // A lambda without captures converts to the plain function pointer the callback needs; its state
  // travels through the pointer given at subscription.
  auto count = [](HYObject, void *p) -> YResult {
    ++*static_cast<std::atomic<int> *>(p);
    return 0;
  };
  // Subscribed after the final status but before completion, so the callback waits for the
  // completing step.
  ASSERT_EQ(YAsyncOperationAddCompletedCallback(op, count, &calls), 0);
  ASSERT_EQ(YAsyncOperationSetAsCompleted(op, &done), 0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(calls.load(), 1);
  ASSERT_EQ(YAsyncOperationSetAsCompleted(op, &done), 0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(calls.load(), 1);  // completing twice runs no callback
  // After completion the two final statuses are treated differently: Completed again is an error,
  // -7, while Canceled is accepted with 0 and ignored, leaving the flag at 0.
  EXPECT_EQ(YAsyncOperationSetStatus(op, nullptr, nullptr, YASCompleted, &done), -7);
  EXPECT_LAST_ERROR(-7, nullptr);
  EXPECT_EQ(YAsyncOperationSetStatus(op, nullptr, nullptr, YASCanceled, &done), 0);
  EXPECT_EQ(done, 0);
  HYObject got = nullptr;
  ASSERT_EQ(YAsyncOperationGetResult(op, &got), 0);
  EXPECT_EQ(got, result);
  // The getter hands out a reference of its own, so it is released apart from the one held in
  // result.
  YObjectUnref(got);
  YAsyncStatus status = 0;
  EXPECT_EQ(YAsyncOperationGetStatus(op, &status), 0);
  // The late Canceled left no trace: the status is still the one set before completion.
  EXPECT_EQ(status, YASCompleted);
  YObjectUnref(op);
  YObjectUnref(result);
}

// Compares cancelling before and after the producer has started. With None there is no producer to
// wait for; with Started the request is remembered and decides the outcome when the producer
// completes.
TEST(AsyncOperation, CancelingANoneOperationCompletesIt) {
  HYAsyncOperation op = Pending();
  EXPECT_EQ(YAsyncOperationCancel(op, 1), 0);
  EXPECT_EQ(Flag(&YAsyncOperationIsCanceled, op), 1);
  // A single wait wraps the cancellation: the outer error is the aggregate -33 and its inner error
  // is -34. WaitAll reports a cancellation without a fault as plain -34 instead.
  EXPECT_EQ(YAsyncOperationWait(op), -33);
  auto chain = ytest::TakeLastError();
  // Has to stop the test on a mismatch, since the lines below index both entries.
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].code, -33);
  EXPECT_EQ(chain[1].code, -34);
  YObjectUnref(op);
  // A Started one stays pending until its producer completes it.
  op = Pending();
  ASSERT_EQ(YAsyncOperationSetStatus(op, nullptr, nullptr, YASStarted, nullptr), 0);
  EXPECT_EQ(YAsyncOperationCancel(op, 0), 0);
  EXPECT_EQ(Flag(&YAsyncOperationIsCompleted, op), 0);
  YBoolean set = 7;
  // The producer need not know about the cancel: its call succeeds, the flag goes from 7 to 0, and
  // it can go on to complete the operation as usual.
  EXPECT_EQ(YAsyncOperationSetStatus(op, nullptr, nullptr, YASCompleted, &set), 0);
  EXPECT_EQ(set, 0);  // its own final status is ignored
  EXPECT_EQ(YAsyncOperationSetAsCompleted(op, nullptr), 0);
  EXPECT_EQ(Flag(&YAsyncOperationIsCanceled, op), 1);
  YObjectUnref(op);
}

// Three operations share one error. The first is observed through GetResult, the second through
// GetError, the third not at all, and only the third adds to the spy's count when it is released.
TEST(AsyncOperation, ErrorsAreObservedOnceOrTracedAtDisposal) {
  SuppressedSpy spy;
  HYError error = MakeError(-14);
  HYAsyncOperation op = nullptr;
  ASSERT_EQ(YAsyncOperationFromError(error, &op), 0);
  EXPECT_EQ(Flag(&YAsyncOperationIsFaulted, op), 1);
  HYObject got = nullptr;
  // Asking for the result of a faulted operation fails with the aggregate -33, whose inner error
  // is the original -14. This failed call counts as observing the error.
  EXPECT_EQ(YAsyncOperationGetResult(op, &got), -33);
  auto chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[1].code, -14);
  EXPECT_EQ(YObjectUnref(op), 0);
  EXPECT_EQ(spy.count.load(), 0);  // observed: nothing traced

  ASSERT_EQ(YAsyncOperationFromError(error, &op), 0);
  HYError aggregate = nullptr;
  ASSERT_EQ(YAsyncOperationGetError(op, &aggregate), 0);
  EXPECT_EQ(CodeOf(aggregate), -33);
  HYError inner = nullptr;
  EXPECT_EQ(YErrorGetInnerErrorEx(aggregate, &inner), 0);
  // Compares handles, not codes: the aggregate holds the very error given to the operation, not a
  // copy.
  EXPECT_EQ(inner, error);
  YObjectUnref(inner);
  YObjectUnref(aggregate);
  YObjectUnref(op);
  EXPECT_EQ(spy.count.load(), 0);

  // Nobody asked: one suppressed -33, and the disposing thread's error kept.
  ASSERT_EQ(YAsyncOperationFromError(error, &op), 0);
  // Planted just before the release, so the check below shows that tracing the unobserved error
  // puts the thread's own last error back.
  YErrorSetLastCPA(-12, "mine");
  YObjectUnref(op);
  EXPECT_EQ(spy.count.load(), 1);
  EXPECT_EQ(spy.last.load(), -33);
  EXPECT_LAST_ERROR(-12, nullptr, "mine");
  YObjectUnref(error);
}

// On a completed operation the subscribing call itself runs the callback, on the same thread, so
// it can return the callback's failure. During a completion the failure goes to the trace instead.
TEST(AsyncOperation, CallbackAddedAfterCompletionRunsAtOnceAndReturnsItsFailure) {
  HYAsyncOperation op = nullptr;
  ASSERT_EQ(YAsyncOperationFromResult(nullptr, &op), 0);
  // A default id stands for no thread, so the comparison below also fails if the callback never
  // ran.
  std::thread::id ranOn;
  auto record = [](HYObject, void *p) -> YResult {
    *static_cast<std::thread::id *>(p) = std::this_thread::get_id();
    return YErrorSetLastCPA(-10, "fromCallback");
  };
  EXPECT_EQ(YAsyncOperationAddCompletedCallback(op, record, &ranOn), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "fromCallback");
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // The callback that ran at once was not kept in the list, and removing something absent is a
  // success.
  EXPECT_EQ(YAsyncOperationRemoveCompletedCallback(op, record, &ranOn), 0);  // absent: nothing
  YObjectUnref(op);
}

// A producer must not see its completion fail because a subscriber did. The callback's -10 reaches
// the spy, the completing call returns 0 with its flag set, and the thread keeps the -12 it had
// before.
TEST(AsyncOperation, CompletionCallbackFailuresAreOnlyTraced) {
  SuppressedSpy spy;
  HYAsyncOperation op = Pending();
  int later = 0;
  auto fails = [](HYObject, void *) -> YResult { return YErrorSetLastCPA(-10, "callback"); };
  auto counts = [](HYObject, void *p) -> YResult {
    ++*static_cast<int *>(p);
    return 0;
  };
  ASSERT_EQ(YAsyncOperationAddCompletedCallback(op, fails, nullptr), 0);
  ASSERT_EQ(YAsyncOperationAddCompletedCallback(op, counts, &later), 0);
  YErrorSetLastCPA(-12, "completer");
  YBoolean completed = 0;
  EXPECT_EQ(YAsyncOperationSetAsCompleted(op, &completed), 0);
  EXPECT_EQ(completed, 1);
  EXPECT_LAST_ERROR(-12, nullptr, "completer");
  EXPECT_EQ(spy.count.load(), 1);
  EXPECT_EQ(spy.last.load(), -10);
  // Callbacks run in the order they were added, so the one after the failing callback is skipped.
  // The operation is completed all the same.
  EXPECT_EQ(later, 0);  // the first failure stops the run
  EXPECT_EQ(YAsyncOperationWait(op), 0);  // still completed, status None
  YObjectUnref(op);
}

TEST(AsyncOperation, CompletedNoneOperation) {
  HYAsyncOperation op = Pending();
  ASSERT_EQ(YAsyncOperationSetAsCompleted(op, nullptr), 0);
  EXPECT_EQ(YAsyncOperationWait(op), 0);
  // Starts with its own address as a value that isn't null, so the null below must have been
  // written by the getter.
  HYObject got = &got;
  EXPECT_EQ(YAsyncOperationGetResult(op, &got), 0);
  EXPECT_EQ(got, nullptr);
  YObjectUnref(op);
}

// One bad argument list for a many-operation wait. any picks WaitAny over WaitAll, nullOut passes
// null for the out pointer, and nullElement puts a null handle in the array.
struct ManyCase {
  const char *name;
  bool any;
  bool nullArray;
  int32_t count;
  int32_t timeout;
  bool nullOut;
  bool nullElement;
  YResult code;
  const char *message;
  const char *param;
};

// Most rows spoil one argument to pin its code and parameter name. The row "any: null pResult
// first" spoils the out pointer, array, count and time-out together, and the error must name
// pResult, which fixes that check as the first one.
TEST(AsyncOperation, ManyOperationChecks) {
  const ManyCase cases[] = {
      {"null array", false, true, 2, -1, false, false, -11, nullptr, "arhAsyncOperations"},
      {"negative count", false, false, -1, -1, false, false, -12,
       "asyncOperationCount is less than zero", "asyncOperationCount"},
      {"time-out -2", false, false, 2, -2, false, false, -12,
       "timeoutMilliseconds is less than minus one", "timeoutMilliseconds"},
      {"null pWasCompleted", false, false, 2, 5, true, false, -11, nullptr, "pWasCompleted"},
      {"null element", false, false, 2, 0, false, true, -11,
       "One of arhAsyncOperations elements is NULL", "arhAsyncOperations"},
      {"any: null array", true, true, 2, -1, false, false, -11, nullptr, "arhAsyncOperations"},
      {"any: time-out -2", true, false, 2, -2, false, false, -12,
       "timeoutMilliseconds is less than minus one", "timeoutMilliseconds"},
      {"any: null element", true, false, 2, 0, false, true, -11,
       "One of arhAsyncOperations elements is NULL", "arhAsyncOperations"},
      {"any: null pResult first", true, true, -1, -2, true, false, -11, nullptr, "pResult"},
      {"any: empty", true, false, 0, -1, false, false, -12, nullptr, "asyncOperationCount"},
  };
  HYAsyncOperation done = nullptr;
  ASSERT_EQ(YAsyncOperationFromResult(nullptr, &done), 0);
  for (const ManyCase &c : cases) {
    SCOPED_TRACE(c.name);
    HYAsyncOperation ops[2] = {done, c.nullElement ? nullptr : done};
    // Moves the null to the front, giving {null, done}. The element behind it is already
    // completed, so the wait must reject the array although one operation would satisfy WaitAny.
    if (c.nullElement) std::swap(ops[0], ops[1]);
    const HYAsyncOperation *arr = c.nullArray ? nullptr : ops;
    YResult r;
    if (c.any) {
      int32_t index = 0;
      r = YAsyncOperationWaitAnyTimed(arr, c.count, c.timeout, c.nullOut ? nullptr : &index);
    } else {
      YBoolean was = 0;
      r = YAsyncOperationWaitAllTimed(arr, c.count, c.timeout, c.nullOut ? nullptr : &was);
    }
    EXPECT_EQ(r, c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  // Waiting for all of nothing succeeds, even with a null array. WaitAny refuses a count of 0 in
  // the table above, as no index could be returned.
  EXPECT_EQ(YAsyncOperationWaitAll(nullptr, 0), 0);
  YObjectUnref(done);
}

// Four operations are settled one after another, so each wait sees a known mix of pending,
// completed, canceled and faulted ones.
TEST(AsyncOperation, WaitAnyAndWaitAllResults) {
  HYAsyncOperation ops[4];
  for (auto &op : ops) op = Pending();
  int32_t index = 7;
  // A time-out is no failure: the result is 0 and index -1 says that none was completed. Time-out
  // 0 only polls, while the 10 ms wait below covers the path that blocks.
  EXPECT_EQ(YAsyncOperationWaitAnyTimed(ops, 4, 0, &index), 0);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(YAsyncOperationWaitAnyTimed(ops, 4, 10, &index), 0);
  EXPECT_EQ(index, -1);
  Finish(ops[2], YASCompleted);
  EXPECT_EQ(YAsyncOperationWaitAnyTimed(ops, 4, 0, &index), 0);
  EXPECT_EQ(index, 2);
  YBoolean was = 7;
  // Operation 2 is complete but 0, 1 and 3 are pending, so the wait times out: result 0, and the
  // flag goes from 7 to 0.
  EXPECT_EQ(YAsyncOperationWaitAllTimed(ops, 4, 5, &was), 0);
  EXPECT_EQ(was, 0);

  HYAsyncOperation completedCanceled[2] = {ops[2], ops[0]};
  // Still None at this point, so the cancel completes it and the wait below needs no producer.
  EXPECT_EQ(YAsyncOperationCancel(ops[0], 0), 0);
  EXPECT_EQ(YAsyncOperationWaitAll(completedCanceled, 2), -34);
  EXPECT_LAST_ERROR(-34, nullptr);

  HYError error = MakeError(-14);
  Finish(ops[1], YASFaulted, nullptr, error);
  HYAsyncOperation canceledFaulted[2] = {ops[0], ops[1]};
  // A fault outranks a cancellation: the result is the aggregate -33, and the chain of two holds
  // the fault's -14 with no entry for the canceled operation.
  EXPECT_EQ(YAsyncOperationWaitAll(canceledFaulted, 2), -33);
  auto chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[1].code, -14);
  Finish(ops[3], YASCompleted);
  for (auto op : ops) YObjectUnref(op);
  YObjectUnref(error);
}

// The flags decide which outcomes of a parent cancel the child: with 0 a fault does, with 1 a
// fault doesn't but a cancellation still does.
struct ParentCase {
  const char *name;
  uint32_t flags;
  bool cancelParent;  // else the parent faults
  bool childCanceled;
};

TEST(AsyncOperation, ParentsCancelTheirChildren) {
  const ParentCase cases[] = {
      {"faulted parent, flags 0", 0, false, true},
      {"faulted parent, flags 1", 1, false, false},
      {"canceled parent, flags 1", 1, true, true},
  };
  for (const ParentCase &c : cases) {
    SCOPED_TRACE(c.name);
    HYAsyncOperation parent = Pending(), child = Pending();
    ASSERT_EQ(YAsyncOperationAttachToParent(child, c.flags, parent), 0);
    HYError error = MakeError(-14);
    if (c.cancelParent) {
      ASSERT_EQ(YAsyncOperationCancel(parent, 0), 0);
    } else {
      Finish(parent, YASFaulted, nullptr, error);
    }
    // The child takes over its parent's outcome in this call. A child canceled this way is also
    // completed, as it was still None; otherwise it stays pending.
    ASSERT_EQ(YAsyncOperationUpdateFromParent(child), 0);
    EXPECT_EQ(Flag(&YAsyncOperationIsCanceled, child), c.childCanceled ? 1 : 0);
    EXPECT_EQ(Flag(&YAsyncOperationIsCompleted, child), c.childCanceled ? 1 : 0);
    HYError seen = nullptr;
    YAsyncOperationGetError(parent, &seen);  // observed: nothing traced later
    // The handle may still be null here, so the release depends on the check.
    if (seen != nullptr) YObjectUnref(seen);
    YObjectUnref(child);
    YObjectUnref(parent);
    YObjectUnref(error);
  }
  // A grandparent's cancel reaches a grandchild through its parent.
  HYAsyncOperation grandparent = Pending(), parent = Pending(), child = Pending();
  ASSERT_EQ(YAsyncOperationAttachToParent(parent, 1, grandparent), 0);
  ASSERT_EQ(YAsyncOperationAttachToParent(child, 1, parent), 0);
  ASSERT_EQ(YAsyncOperationCancel(grandparent, 0), 0);
  // Only the grandchild is updated, yet the parent in the middle is found canceled as well: the
  // update works its way up the chain before deciding.
  ASSERT_EQ(YAsyncOperationUpdateFromParent(child), 0);
  EXPECT_EQ(Flag(&YAsyncOperationIsCanceled, parent), 1);
  EXPECT_EQ(Flag(&YAsyncOperationIsCanceled, child), 1);
  // A null parent detaches the child, so the link is gone before the handles are released.
  ASSERT_EQ(YAsyncOperationAttachToParent(child, 0, nullptr), 0);
  for (auto op : {child, parent, grandparent}) YObjectUnref(op);
}

// Cancels the sender from a second thread and joins that thread inside the callback. If the
// callback ran with the operation's monitor held, a cancel that needs the monitor would block and
// the join would never return.
YResult JoinsACancelingThread(HYObject hSender, void *p) {
  auto cancel = [](void *op) -> YResult { return YAsyncOperationCancel(op, 0); };
  HYThread t = nullptr;
  if (YResult r = YThreadCreate(cancel, hSender, &t); r < 0) return r;
  YResult r = YThreadJoin(t);
  YObjectUnref(t);
  // Counted after the join, so a count of 1 proves that the other thread got through.
  ++*static_cast<int *>(p);
  return r;
}

TEST(AsyncOperation, CallbackAtSubscriptionRunsOutsideTheMonitor) {
  HYAsyncOperation op = nullptr;
  ASSERT_EQ(YAsyncOperationFromResult(nullptr, &op), 0);
  int calls = 0;
  EXPECT_EQ(YAsyncOperationAddCompletedCallback(op, &JoinsACancelingThread, &calls), 0);
  EXPECT_EQ(calls, 1);
  YObjectUnref(op);
}

// Each callback takes the next number and stores it in its own slot; -1 marks one that never ran.
// The slots can be plain because the callbacks run one after another on the completing thread,
// which also reads them.
struct OrderLog {
  std::atomic<int> next{0};
  int order[3] = {-1, -1, -1};
  std::atomic<int> seenByWaiter{-1};
};

// A callback is a bare function pointer, so the template index gives each subscription its own
// function and slot.
template <int kIndex>
YResult Logged(HYObject, void *p) {
  auto *log = static_cast<OrderLog *>(p);
  // Stretches the run of callbacks, so that a waiter woken too early would read fewer than 3.
  YThreadSleep(5);
  log->order[kIndex] = log->next++;
  return 0;
}

TEST(AsyncOperationThreads, CallbacksRunInOrderBeforeWaitersWake) {
  HYAsyncOperation op = Pending();
  OrderLog log;
  ASSERT_EQ(YAsyncOperationAddCompletedCallback(op, &Logged<0>, &log), 0);
  ASSERT_EQ(YAsyncOperationAddCompletedCallback(op, &Logged<1>, &log), 0);
  ASSERT_EQ(YAsyncOperationAddCompletedCallback(op, &Logged<2>, &log), 0);
  std::thread waiter([&] {
    EXPECT_EQ(YAsyncOperationWait(op), 0);
    log.seenByWaiter = log.next.load();
  });
  // Gives the waiter time to block before the completion starts.
  YThreadSleep(10);
  Finish(op, YASCompleted);
  waiter.join();
  EXPECT_EQ(log.order[0], 0);
  EXPECT_EQ(log.order[1], 1);
  EXPECT_EQ(log.order[2], 2);
  EXPECT_EQ(log.seenByWaiter.load(), 3);
  YObjectUnref(op);
}

// Stores 1 for a wait that succeeded and 2 for one that failed, which leaves 0 for a callback that
// never ran.
YResult WaitsOnItsOwnOperation(HYObject hSender, void *p) {
  YResult r = YAsyncOperationWait(hSender);
  static_cast<std::atomic<int> *>(p)->store(r == 0 ? 1 : 2);
  return r;
}

TEST(AsyncOperationThreads, CompletedCallbackMayWaitOnItsOwnOperation) {
  HYAsyncOperation op = Pending();
  std::atomic<int> inside{0};
  ASSERT_EQ(YAsyncOperationAddCompletedCallback(op, &WaitsOnItsOwnOperation, &inside), 0);
  std::atomic<int> outside{0};
  // Waits in slices of 1 ms and counts the time-outs. The main thread completes the operation only
  // after the first one, so a real wait has already taken place; -1 marks the end of the loop.
  std::thread waiter([&] {
    YBoolean was = 0;
    while (YAsyncOperationWaitTimed(op, 1, &was) == 0 && was == 0) ++outside;
    outside = -1;
  });
  while (outside.load() == 0) sched_yield();  // the waiter made the event
  Finish(op, YASCompleted);
  waiter.join();
  // Waiters are woken only after the callbacks, so a callback blocking on the same operation would
  // hold up its own wake-up. Its wait has to return 0 while the completion is still running.
  EXPECT_EQ(inside.load(), 1);
  EXPECT_EQ(outside.load(), -1);
  YObjectUnref(op);
}

YResult BlockUntilFlag(HYObject, void *p) {
  auto *flag = static_cast<std::atomic<int> *>(p);
  while (flag->load() == 0) sched_yield();
  return 0;
}

TEST(AsyncOperationThreads, WaiterTimingOutDuringTheCompletionsCallbacks) {
  // The completion's snapshot holds the waiter's count-down callback while an
  // earlier callback blocks; the waiter times out meanwhile and takes its
  // callback away; the count record stays valid for the callback's call.
  HYAsyncOperation op = Pending();
  std::atomic<int> flag{0};
  ASSERT_EQ(YAsyncOperationAddCompletedCallback(op, &BlockUntilFlag, &flag), 0);
  // The intended times are: the wait starts at about 0 ms, the completion enters the blocking
  // callback at 10, the wait gives up at 30, and the flag lets the callback go on at 60.
  std::thread completer([op] {
    YThreadSleep(10);  // the waiter has subscribed by now
    Finish(op, YASCompleted);
  });
  std::thread release([&flag] {
    YThreadSleep(60);
    flag = 1;
  });
  int32_t index = 7;
  EXPECT_EQ(YAsyncOperationWaitAnyTimed(&op, 1, 30, &index), 0);
  completer.join();
  release.join();
  // Both threads are joined, so the completion is over and a poll must find index 0, whatever the
  // timed wait saw.
  EXPECT_EQ(YAsyncOperationWaitAnyTimed(&op, 1, 0, &index), 0);
  EXPECT_EQ(index, 0);
  YObjectUnref(op);
}

// The result starts at 1, which differs from the 0 of a successful wait and from the negative
// failures, so it shows a callback that hasn't finished.
struct Other {
  HYAsyncOperation hOther;
  std::atomic<YResult> result{1};
};

YResult WaitsOnItAndAnother(HYObject hSender, void *p) {
  auto *other = static_cast<Other *>(p);
  // The first handle is being completed by this very thread, the second is still pending. The wait
  // must pass over the first and really block on the second.
  HYAsyncOperation ops[2] = {hSender, other->hOther};
  other->result = YAsyncOperationWaitAll(ops, 2);
  return other->result;
}

TEST(AsyncOperationThreads, CompletedCallbackMayWaitOnItsOperationAmongOthers) {
  HYAsyncOperation first = Pending(), second = Pending();
  Other other;
  other.hOther = second;
  ASSERT_EQ(YAsyncOperationAddCompletedCallback(first, &WaitsOnItAndAnother, &other), 0);
  // Needs its own thread: the callback blocks until the second operation finishes, and the main
  // thread is the one that finishes it.
  std::thread completer([first] { Finish(first, YASCompleted); });
  YThreadSleep(20);  // the callback waits on the second meanwhile
  Finish(second, YASCompleted);
  completer.join();
  EXPECT_EQ(other.result.load(), 0);
  YObjectUnref(first);
  YObjectUnref(second);
}

// Each round hands eight new operations to eight long-lived threads, one each, while the main
// thread waits with very short time-outs. This makes waiters subscribe and give up just as
// completions run.
TEST(AsyncOperationThreads, EightCompletersAgainstShortWaits) {
  constexpr int kOps = 8;
  constexpr int kRounds = 10000;
  std::atomic<HYAsyncOperation *> round{nullptr};
  std::atomic<int> generation{0};
  std::atomic<int> finished{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> completers;
  for (int i = 0; i < kOps; ++i) {
    completers.emplace_back([&, i] {
      int seen = 0;
      for (;;) {
        // Returns once the generation differs from the last one seen. stop and round are stored
        // before the generation is raised, so both are current when read below.
        generation.wait(seen);
        if (stop.load()) return;
        seen = generation.load();
        HYAsyncOperation op = round.load()[i];
        YAsyncOperationSetStatus(op, nullptr, nullptr, YASStarted, nullptr);
        YAsyncOperationSetStatus(op, nullptr, nullptr, YASCompleted, nullptr);
        YAsyncOperationSetAsCompleted(op, nullptr);
        // Must be the completer's last step of a round, since the main thread releases the
        // operation after the eighth count.
        ++finished;
        finished.notify_all();
      }
    });
  }
  for (int r = 0; r < kRounds; ++r) {
    HYAsyncOperation ops[kOps];
    for (auto &op : ops) op = Pending();
    // Reset before the generation is raised; otherwise a fast completer's count could be wiped out
    // and the wait for eight would not end.
    finished = 0;
    round = ops;
    ++generation;
    generation.notify_all();
    int32_t index = -1;
    do {
      // The time-outs cycle through 0, 1 and 2 ms, so round 3 polls and round 5 waits up to 2 ms.
      // An index of -1 means another try.
      ASSERT_EQ(YAsyncOperationWaitAnyTimed(ops, kOps, r % 3, &index), 0);
    } while (index < 0);
    YBoolean was = 0;
    while (YAsyncOperationWaitAllTimed(ops, kOps, 1, &was) == 0 && was == 0) {
    }
    // The loop also ends when a wait fails; the flag tells that from success.
    ASSERT_EQ(was, 1);
    // Completed operations don't mean that the completers are done with them: a thread may still
    // be inside its completing call. The handles and the array on the stack have to outlive the
    // eighth count.
    for (int f = finished.load(); f != kOps; f = finished.load()) finished.wait(f);
    for (auto op : ops) YObjectUnref(op);
  }
  // Set before the generation is raised, so a woken thread sees it and returns instead of reading
  // an old array.
  stop = true;
  ++generation;
  generation.notify_all();
  for (auto &t : completers) t.join();
}

// The operation's rows, found by name: its state read through them and the
// Completed event subscribed through its row.
TEST(AsyncOperation, MemberRowsReadStateAndSubscribe) {
  HYType hType = nullptr;
  ASSERT_EQ(YAsyncOperationTypeOf(&hType), 0);
  const YType *pType = static_cast<const YType *>(hType);
  const char16_t *expected[] = {u"Status", u"IsCompleted", u"IsCanceled",
                                u"IsFaulted", u"Error", u"Result"};
  // Has to hold before the loop indexes six rows.
  ASSERT_EQ(pType->propertyCount, 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(std::u16string(pType->arProperties[i].szName), expected[i]);
    EXPECT_EQ(pType->arProperties[i].attributes, static_cast<uint32_t>(YAPublic | YANoWrite));
  }
  HYAsyncOperation hOperation = nullptr;
  ASSERT_EQ(YAsyncOperationFromResult(nullptr, &hOperation), 0);
  YBoolean completed = 0;
  ASSERT_EQ(ytest::CallRow(ytest::PropertyRow(hType, u"IsCompleted", 0)->pGet, hOperation,
                           &completed),
            0);
  EXPECT_EQ(completed, 1);
  YAsyncStatus status = YASNone;
  ASSERT_EQ(ytest::CallRow(ytest::PropertyRow(hType, u"Status", 0)->pGet, hOperation, &status),
            0);
  EXPECT_EQ(status, YASCompleted);
  // Completed is the operation's own event; YObject's are found in the base.
  const YEventRecord *e = ytest::EventRow(hType, u"Completed", 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->pCallbackTypeOf, &YObjectCallbackTypeOf);
  int calls = 0;
  // Typed as a callback pointer, so the row's add procedure gets a plain function pointer and not
  // a closure object.
  YObjectCallbackProc count = [](HYObject, void *pParam) -> YResult {
    ++*static_cast<int *>(pParam);
    return 0;
  };
  ASSERT_EQ(ytest::CallRow(e->pAddCallback, hOperation, count, static_cast<void *>(&calls)), 0);
  EXPECT_EQ(calls, 1);  // a completed operation calls at once
  // This event is inherited from YObject, so it is looked up with 1, where the operation's own
  // rows use 0.
  EXPECT_NE(ytest::EventRow(hType, u"PropertyChanged", 1), nullptr);
  YObjectUnref(hOperation);
  YObjectUnref(hType);
}

}  // namespace
