// Waits over many asynchronous operations: one count record counted down by
// a Completed callback on each pending operation, and one manual-reset event.
#include <atomic>
#include <cstdlib>

#include "core/check.h"
#include "threading/async_operation.h"
#include "ycore/callback.h"
#include "ycore/error.h"
#include "ycore/memory.h"

namespace ycore {
namespace {

// Held by the waiter and by the count-down callback: a completion whose
// snapshot still holds the callback after the waiter returned finds it valid.
struct CountRecord {
  int32_t refs;
  // Starts at the number of completions wanted and can drop below zero: a wait for any of three
  // that all complete goes 1, 0, -1, -2.
  int32_t remaining;
  HYSyncEvent hEvent;
};

void DropRecord(CountRecord *record) {
  // fetch_sub returns the value before the subtraction, so 1 marks the last holder, and only that
  // one frees the record.
  if (std::atomic_ref<int32_t>(record->refs).fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (record->hEvent != nullptr) YObjectUnref(record->hEvent);
  YFree(record);
}

// Handed to the callback at its creation, and gives back the reference that WaitSubscribed counted
// for it.
YResult ReleaseCallbackRecord(void *pParam, uint32_t) {
  DropRecord(static_cast<CountRecord *>(pParam));
  return kOk;
}

// Counts one completion down; the last awaited one sets the event.
bool CountDown(CountRecord *record) {
  // Compares the old value: with two awaited, the first completion sees 2 and the second sees 1
  // and sets the event. Later ones see 0 or less and set it again, which changes nothing on a
  // manual-reset event.
  return std::atomic_ref<int32_t>(record->remaining).fetch_sub(1, std::memory_order_acq_rel) <= 1;
}

// Runs on the completing thread, or on the waiter's own thread when SubscribeCompleted finds the
// operation already completed.
YResult CountDownCallback(HYObject /*hSender*/, void *pParam) {
  auto *record = static_cast<CountRecord *>(pParam);
  return CountDown(record) ? YSyncEventSet(record->hEvent) : kOk;
}

// The checks of the many-operation waits, in their order.
YResult CheckMany(const HYAsyncOperation *arhAsyncOperations, int32_t asyncOperationCount,
                  int32_t timeoutMilliseconds, YBoolean *pWasCompleted) {
  // A null array is accepted together with a count of 0.
  if (arhAsyncOperations == nullptr && asyncOperationCount != 0)
    return FailArg(kArgumentNull, "arhAsyncOperations");
  Y_CHECK_NOT_NEGATIVE(asyncOperationCount);
  if (timeoutMilliseconds < -1) {
    return Fail(kArgumentOutOfRange, "timeoutMilliseconds is less than minus one",
                "timeoutMilliseconds");
  }
  // A limited wait must have somewhere to report its timeout; only the endless one, -1, may leave
  // it out.
  if (pWasCompleted == nullptr && timeoutMilliseconds != -1)
    return FailArg(kArgumentNull, "pWasCompleted");
  return kOk;
}

// Subscribes the count-down callback to every pending operation, waits,
// and removes it again from each, the last first.
YResult WaitSubscribed(const HYAsyncOperation *ops, int32_t count, int32_t waitCount,
                       int32_t timeoutMilliseconds, YBoolean *pSignaled) {
  void *block = nullptr;
  if (YResult r = YCAlloc(sizeof(CountRecord), &block); r < 0) return r;
  auto *record = static_cast<CountRecord *>(block);
  record->refs = 1;
  record->remaining = waitCount;
  HYCallback hCallback = nullptr;
  YResult r = YSyncEventCreate(1, 0, &record->hEvent);
  if (r >= 0) {
    r = YCallbackCreateCustomRaw(reinterpret_cast<YCallbackProc>(&CountDownCallback), record,
                                 &ReleaseCallbackRecord, nullptr, nullptr, &hCallback);
    // The callback's own reference, counted before any operation can call it. If its creation
    // failed, the waiter's reference remains the only one.
    if (r >= 0) std::atomic_ref<int32_t>(record->refs).fetch_add(1, std::memory_order_relaxed);
  }
  // Which operations hold the callback: only those lose it again (a removal
  // from an event this thread is raising would be refused).
  bool *added = nullptr;
  if (r >= 0) {
    void *flags = nullptr;
    r = YCAlloc(static_cast<uint64_t>(count) * sizeof(bool), &flags);
    added = static_cast<bool *>(flags);
  }
  int32_t visited = 0;
  bool done = false;
  // Stops as soon as enough completions are counted: a wait for any of five whose second operation
  // is completed visits two. The step also counts an entry whose subscription failed, and
  // SubscribeCompleted has set that entry's flag to false.
  for (; r >= 0 && visited < count && !done; ++visited) {
    r = SubscribeCompleted(ops[visited], hCallback, &added[visited]);
    done = std::atomic_ref<int32_t>(record->remaining).load(std::memory_order_acquire) < 1;
  }
  if (r >= 0) {
    if (done) {
      *pSignaled = 1;
    } else {
      r = YWaitObjectWaitForTimed(record->hEvent, timeoutMilliseconds, pSignaled);
    }
  }
  // Runs after a failure or a timeout too, so no operation keeps the callback in its event once
  // the wait returns.
  while (visited-- > 0) {
    if (!added[visited]) continue;
    if (YResult u = YAsyncOperationRemoveCompleted(ops[visited], hCallback); u < 0 && r >= 0) r = u;
  }
  YFree(added);
  if (hCallback != nullptr) YCallbackFree(hCallback);
  // Gives up only the waiter's share; the record goes with the last holder, which may be a
  // completion still running on another thread.
  DropRecord(record);
  return r;
}

// The core of WaitAll and WaitAny after the checks. Completed operations
// are counted first: when they are enough, nothing is subscribed.
YResult WaitMany(const HYAsyncOperation *ops, int32_t count, int32_t waitCount,
                 int32_t timeoutMilliseconds, YBoolean *pWasCompleted) {
  YBoolean signaled = 1;
  // With nothing awaited the wait counts as met, and the array is not read.
  if (waitCount > 0) {
    int32_t completed = 0;
    for (int32_t i = 0; i < count; ++i) {
      if (ops[i] == nullptr) {
        return Fail(kArgumentNull, "One of arhAsyncOperations elements is NULL",
                    "arhAsyncOperations");
      }
      if (LoadCompleted(AsOperation(ops[i]))) ++completed;
    }
    // waitCount is passed on in full, without subtracting the completed ones, because subscribing
    // to those counts them down. For all of three with one completed, remaining starts at 3 and
    // drops to 2 during the subscribing.
    if (completed < waitCount) {
      // A timeout of 0 only polls: it reports 0 without creating a record or an event.
      if (timeoutMilliseconds == 0) {
        signaled = 0;
      } else if (YResult r = WaitSubscribed(ops, count, waitCount, timeoutMilliseconds, &signaled);
                 r < 0) {
        return r;
      }
    }
  }
  if (pWasCompleted != nullptr) *pWasCompleted = signaled;
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YAsyncOperationWaitAll(const HYAsyncOperation *arhAsyncOperations,
                                     int32_t asyncOperationCount) {
  return YAsyncOperationWaitAllTimed(arhAsyncOperations, asyncOperationCount, -1, nullptr);
}

Y_API YResult YAsyncOperationWaitAllTimed(const HYAsyncOperation *arhAsyncOperations,
                                          int32_t asyncOperationCount,
                                          int32_t timeoutMilliseconds, YBoolean *pWasCompleted) {
  if (YResult r =
          CheckMany(arhAsyncOperations, asyncOperationCount, timeoutMilliseconds, pWasCompleted);
      r < 0)
    return r;
  YBoolean signaled = 1;
  if (YResult r = WaitMany(arhAsyncOperations, asyncOperationCount, asyncOperationCount,
                           timeoutMilliseconds, &signaled);
      r < 0)
    return r;
  if (pWasCompleted != nullptr) *pWasCompleted = signaled;
  // After a timeout no operation's outcome is looked at, so errors are neither collected nor
  // marked as observed.
  if (signaled == 0 || asyncOperationCount == 0) return kOk;
  bool canceled = false;
  HYError *errors = nullptr;
  int32_t errorCount = 0;
  YResult r = kOk;
  for (int32_t i = 0; i < asyncOperationCount && r >= 0; ++i) {
    HYAsyncOperation hOperation = arhAsyncOperations[i];
    if (hOperation == nullptr) {
      r = Fail(kNullObject);
      break;
    }
    YAsyncStatus status = YASNone;
    YAsyncOperationGetStatus(hOperation, &status);
    // Only noted, because errors take precedence: one canceled and one faulted operation give an
    // aggregate with the single error, while a cancel without any error gives kCanceled.
    if (status == YASCanceled) canceled = true;
    if (status != YASFaulted) continue;
    HYError hInner = ObserveError(AsOperation(hOperation));
    if (hInner == nullptr) continue;
    r = YReAllocArray(sizeof(HYError), reinterpret_cast<void **>(&errors), errorCount + 1);
    if (r < 0) {
      // This error is not in the array yet, so the cleanup at the end wouldn't release it.
      YObjectUnref(hInner);
      break;
    }
    errors[errorCount++] = hInner;
  }
  if (r >= 0 && errorCount > 0) {
    HYError hAggregate = nullptr;
    r = YErrorCreateW(kAggregate, nullptr, nullptr, 0, nullptr, errors, errorCount, &hAggregate);
    if (r >= 0) {
      r = YErrorRaise(hAggregate);
      YObjectUnref(hAggregate);
    }
  } else if (r >= 0 && canceled) {
    r = Fail(kCanceled);
  }
  // Reached from the breaks in the loop as well; errorCount covers just the references stored so
  // far.
  YObjectUnrefElements(errors, errorCount);
  YFree(errors);
  return r;
}

Y_API YResult YAsyncOperationWaitAny(const HYAsyncOperation *arhAsyncOperations,
                                     int32_t asyncOperationCount, int32_t *pResult) {
  return YAsyncOperationWaitAnyTimed(arhAsyncOperations, asyncOperationCount, -1, pResult);
}

Y_API YResult YAsyncOperationWaitAnyTimed(const HYAsyncOperation *arhAsyncOperations,
                                          int32_t asyncOperationCount,
                                          int32_t timeoutMilliseconds, int32_t *pResult) {
  Y_CHECK_NULL(pResult);
  YBoolean signaled = 0;
  if (YResult r = CheckMany(arhAsyncOperations, asyncOperationCount, timeoutMilliseconds,
                            &signaled);
      r < 0)
    return r;
  // Nothing to wait for: no operation could ever complete the wait.
  if (asyncOperationCount == 0) return FailArg(kArgumentOutOfRange, "asyncOperationCount");
  // One completion is enough, whatever its kind: a canceled or faulted operation ends the wait
  // too, and its error is not raised here.
  if (YResult r =
          WaitMany(arhAsyncOperations, asyncOperationCount, 1, timeoutMilliseconds, &signaled);
      r < 0)
    return r;
  *pResult = -1;
  // A timeout returns kOk and leaves -1 as the index.
  if (signaled == 0) return kOk;
  // Picks the lowest completed index, not the operation that finished first: if 2 completes and
  // then 0 before this scan, the result is 0.
  for (int32_t i = 0; i < asyncOperationCount; ++i) {
    if (LoadCompleted(AsOperation(arhAsyncOperations[i]))) {
      *pResult = i;
      break;
    }
  }
  return kOk;
}
