// YAsyncOperation: status, result or error, the Completed event and the
// waits on one operation.
#include "threading/async_operation.h"

#include "core/check.h"
#include "core/member_records.h"
#include "core/object_seams.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "threading/raw_callback.h"
#include "ycore/callback.h"
#include "ycore/error.h"
#include "ycore/type.h"
#include "ycore/value.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

// The operations whose Completed callbacks run on this thread now: a wait on
// one of them from inside its callbacks would wait for its own return.
struct CompletingFrame {
  HYAsyncOperation hOperation;
  CompletingFrame *pPrevious;
};
// Head of a list whose frames sit on the stack of the running RunCompletedCallbacks calls, newest
// first. If a callback of A completes B on the same thread, the list reads B, then A.
constinit thread_local CompletingFrame *tCompleting = nullptr;

// Walks the whole list and not just its head: a callback of an inner operation may wait on an
// outer one that is still completing further down the same stack.
bool CompletingHere(HYAsyncOperation hOperation) {
  for (const CompletingFrame *f = tCompleting; f != nullptr; f = f->pPrevious)
    if (f->hOperation == hOperation) return true;
  return false;
}

// Holds the operation's monitor for one block, so the early returns inside such blocks leave it as
// well.
class Locked {
 public:
  explicit Locked(YAsyncOperationInstance *op) : op_(op) { YMonitorEnter(&op_->monitor); }
  ~Locked() { YMonitorExit(&op_->monitor); }
  // A copy would exit the monitor a second time.
  Locked(const Locked &) = delete;
  Locked &operator=(const Locked &) = delete;

 private:
  // Borrowed, not referenced: the operation has to outlive the block, as the destructor still
  // touches its monitor.
  YAsyncOperationInstance *op_;
};

// Callers hold the monitor, which orders the writers. The release store pairs with the acquire in
// LoadStatus for readers that don't take it.
void StoreStatus(YAsyncOperationInstance *op, uint32_t status) {
  std::atomic_ref<uint32_t>(op->status).store(status, std::memory_order_release);
}

// A final status is not yet completion: that is the separate completed flag, which
// YAsyncOperationSetAsCompleted sets afterwards.
bool IsFinal(uint32_t status) {
  return status == YASCompleted || status == YASCanceled || status == YASFaulted;
}

// A callback without a raw procedure counts as a success. The parameter comes from the callback
// itself; the sender is the operation.
YResult CallObjectCallback(HYCallback hCallback, HYObject hSender) {
  auto proc = reinterpret_cast<YObjectCallbackProc>(YCallbackGetProcRaw(hCallback));
  return proc != nullptr ? proc(hSender, YCallbackGetParam(hCallback)) : kOk;
}

// The Completed callbacks in subscription order, outside the monitor, with
// the thread's last error kept; their failures are only traced.
void RunCompletedCallbacks(HYAsyncOperation hOperation) {
  YAsyncOperationInstance *op = AsOperation(hOperation);
  uint32_t empty = 1;
  // With no subscriber the thread's last error and the frame list stay untouched. If the query
  // itself fails, the full path below runs.
  if (YEventIsEmpty(&op->completedEvent, &empty) >= 0 && empty != 0) return;
  HYError hSaved = nullptr;
  YErrorGetLastEx(0, &hSaved);
  // The frame must be in the list before the first callback runs and leave it after the last,
  // because WaitCompletion asks CompletingHere from inside them.
  CompletingFrame frame{hOperation, tCompleting};
  tCompleting = &frame;
  HYCallback *callbacks = nullptr;
  int32_t count = 0;
  YResult r = YEventGetCallbacks(&op->completedEvent, &callbacks, &count);
  if (r >= 0) {
    // The loop ends at the first failure: if the second of three callbacks fails, the third is not
    // called.
    for (int32_t i = 0; i < count && r >= 0; ++i) r = CallObjectCallback(callbacks[i], hOperation);
    // The array is given back after a failing callback too; a failure to release it takes the
    // place of the earlier result.
    if (YResult u = YEventReleaseCallbacks(&op->completedEvent, callbacks, count); u < 0) r = u;
  }
  // The function returns nothing, so a failing callback can't stop YAsyncOperationSetAsCompleted
  // from setting the wait event.
  if (r < 0) YErrorSuppress(r);
  tCompleting = frame.pPrevious;
  YErrorSetLastEx(hSaved, Y_ERROR_NO_CALL_STACK);
  if (hSaved != nullptr) YObjectUnref(hSaved);
}

// Cancel without waiting: a pending None or Started operation becomes
// Canceled; a None one is completed at once.
YResult CancelPending(HYAsyncOperation hOperation) {
  YAsyncOperationInstance *op = AsOperation(hOperation);
  bool wasNone = false;
  HYObject hResult = nullptr;
  HYError hError = nullptr;
  {
    Locked lock(op);
    uint32_t status = op->status;
    // A finished or already final operation is left alone and reported as success, so canceling
    // twice does no harm. The plain read of status is enough here, since its writers hold the same
    // monitor.
    if (LoadCompleted(op) || (status != YASNone && status != YASStarted)) return kOk;
    wasNone = status == YASNone;
    StoreStatus(op, YASCanceled);
    // The handles are only moved out here and released after the block, so that no object is
    // released while the monitor is held.
    hResult = op->hResult;
    hError = op->hError;
    op->hResult = nullptr;
    op->hError = nullptr;
  }
  YResult r = kOk;
  if (hResult != nullptr) r = YObjectUnref(hResult);
  if (hError != nullptr) {
    if (YResult u = YObjectUnref(hError); u < 0 && r >= 0) r = u;
  }
  // A None operation has no running producer that would complete it, so that happens here. A
  // Started one shows YASCanceled at once, but its completed flag stays 0 until its producer calls
  // YAsyncOperationSetAsCompleted.
  if (wasNone) {
    if (YResult c = YAsyncOperationSetAsCompleted(hOperation, nullptr); c < 0 && r >= 0) r = c;
  }
  return r;
}

// The aggregate error: a -34 one for a canceled operation (forResult), then
// the operation's error (observed from now on); null when neither exists.
YResult AggregateError(YAsyncOperationInstance *op, bool forResult, HYError *phResult) {
  *phResult = nullptr;
  // Two places are enough: one for the cancellation and one for the operation's own error. A
  // canceled operation that was given an error yields both with forResult, count 2, and only its
  // own error without it, count 1.
  HYError inner[2] = {};
  int32_t count = 0;
  HYError hCanceled = nullptr;
  if (forResult && LoadStatus(op) == YASCanceled) {
    if (YResult r = YErrorCreateW(kCanceled, nullptr, nullptr, 0, nullptr, nullptr, 0, &hCanceled);
        r < 0)
      return r;
    inner[count++] = hCanceled;
  }
  // ObserveError returns a new reference, which the array owns until YObjectUnrefElements below
  // drops it along with the cancellation error.
  if (HYError hError = ObserveError(op); hError != nullptr) inner[count++] = hError;
  YResult r = kOk;
  // With nothing collected the result stays null and the call still succeeds, so callers test the
  // handle as well as the return value.
  if (count > 0)
    r = YErrorCreateW(kAggregate, nullptr, nullptr, 0, nullptr, inner, count, phResult);
  YObjectUnrefElements(inner, count);
  return r;
}

// Raises the aggregate error for a result; 0 when there is none.
YResult RaiseAggregateForResult(YAsyncOperationInstance *op) {
  // The code that YErrorRaise returns becomes the result, so a caller that just passes it on fails
  // with the aggregate.
  HYError hAggregate = nullptr;
  if (YResult r = AggregateError(op, true, &hAggregate); r < 0) return r;
  if (hAggregate == nullptr) return kOk;
  YResult r = YErrorRaise(hAggregate);
  YObjectUnref(hAggregate);
  return r;
}

YResult WaitCompletion(HYAsyncOperation hOperation, int32_t timeoutMilliseconds,
                       YBoolean *pWasCompleted) {
  YAsyncOperationInstance *op = AsOperation(hOperation);
  HYSyncEvent hEvent = nullptr;
  bool completed;
  {
    // The flag is checked and the event made in one block, and YAsyncOperationSetAsCompleted sets
    // the flag and reads the event in one block. Either this wait sees the flag, or the completing
    // thread sees the event and sets it; no wakeup gets lost.
    Locked lock(op);
    completed = LoadCompleted(op);
    // An operation completed before anyone waited has no event and gets none: hEvent stays null
    // and the wait below is skipped with signaled at 1.
    if (!completed && op->hWaitEvent == nullptr) {
      if (YResult r = YSyncEventCreate(1, 0, &op->hWaitEvent); r < 0) return r;
    }
    hEvent = op->hWaitEvent;
  }
  YBoolean signaled = 1;
  // On the completing thread inside the callbacks the event is set only
  // after they return: the operation already counts as completed here.
  if (hEvent != nullptr && !(completed && CompletingHere(hOperation))) {
    if (YResult r = YWaitObjectWaitForTimed(hEvent, timeoutMilliseconds, &signaled); r < 0)
      return r;
  }
  // A timeout is not a failure: the call returns kOk and stores 0 here.
  if (pWasCompleted != nullptr) *pWasCompleted = signaled;
  return kOk;
}

YResult OperationInit(HYObject hObject) {
  YAsyncOperationInstance *op = AsOperation(hObject);
  YMonitorInit(&op->monitor);
  return YEventInit(&op->completedEvent);
}

YResult OperationDispose(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  YAsyncOperationInstance *op = AsOperation(hObject);
  // ObserveError sets the observed mark, so an error once handed out through it is not traced
  // here.
  if (op->hError != nullptr && op->observed == 0) {
    // Nobody looked at the error: traced once, as a suppressed -33.
    HYError hSaved = nullptr;
    // Building and raising the aggregate can change the thread's last error, and whoever drops the
    // last reference should not notice that.
    YErrorGetLastEx(0, &hSaved);
    HYError hAggregate = nullptr;
    op->observed = 1;
    YResult r = YErrorCreateW(kAggregate, nullptr, nullptr, 0, nullptr, &op->hError, 1, &hAggregate);
    if (r >= 0) {
      r = YErrorRaise(hAggregate);
      YObjectUnref(hAggregate);
    }
    // Reached with the creation failure too, so r is traced whether or not the aggregate could be
    // built.
    YErrorSuppress(r);
    YErrorSetLastEx(hSaved, Y_ERROR_NO_CALL_STACK);
    if (hSaved != nullptr) YObjectUnref(hSaved);
  }
  YMonitorDispose(&op->monitor);
  // The initializer runs all five steps, in the order written, before the loop looks at a result.
  // A failing step therefore doesn't keep the later ones from releasing their part, and the first
  // failure in the list is returned.
  YResult steps[] = {YObjectSet(nullptr, &op->hError), YObjectSet(nullptr, &op->hResult),
                     YObjectSet(nullptr, &op->hWaitEvent),
                     YObjectSetConcurrent(nullptr, &op->hParent),
                     YEventDispose(&op->completedEvent)};
  for (YResult s : steps)
    if (s < 0) return s;
  return kOk;
}

// The read-only state of an operation, and its Completed event.
#define Y_OPERATION_ROW(Name, pTypeOf) \
  Y_GET_PROPERTY_ROW(u"" #Name, pTypeOf, YAPublic, YAsyncOperation##Name)
// The macro builds the property name and the getter from one word: IsCompleted gives
// u"IsCompleted" and YAsyncOperationIsCompleted. Status, Error and Result are written out because
// their getters carry a Get in the name.
YPropertyRecord gOperationProperties[] = {
    Y_GET_PROPERTY_ROW(u"Status", YAsyncStatusTypeOf, YAPublic, YAsyncOperationGetStatus),
    Y_OPERATION_ROW(IsCompleted, YBooleanTypeOf),
    Y_OPERATION_ROW(IsCanceled, YBooleanTypeOf),
    Y_OPERATION_ROW(IsFaulted, YBooleanTypeOf),
    Y_GET_PROPERTY_ROW(u"Error", YErrorTypeOf, YAPublic, YAsyncOperationGetError),
    Y_GET_PROPERTY_ROW(u"Result", YValueTypeOf, YAPublic, YAsyncOperationGetResult),
};
#undef Y_OPERATION_ROW
YEventRecord gOperationEvents[] = {
    Y_EVENT_ROW(YAsyncOperation, Completed, YObjectCallbackTypeOf, YAPublic),
};

// The instance size follows the struct by itself, while the static_asserts in the header pin the
// field offsets; a new field has to satisfy both.
constexpr TypeDecl kOperationDecl{.szName = u"YAsyncOperation",
                                  .typeCode = YTCAsyncOperation,
                                  .kind = kObjectKind,
                                  .size = Y_OBJECT_TYPE_RECORD_SIZE,
                                  .instanceSize = sizeof(YAsyncOperationInstance),
                                  .base = kObjectBase,
                                  .attributes = YAPublic | YASealed,
                                  .properties = gOperationProperties,
                                  .object = {.pInit = &OperationInit,
                                             .pDispose = &OperationDispose},
                                  .events = gOperationEvents};

// Status, Started, then the final status and the completion: what a
// producer does, on a new operation.
YResult CreateCompleted(HYObject hResult, HYError hError, HYAsyncOperation *phAsyncOperation) {
  HYAsyncOperation hOperation = nullptr;
  if (YResult r = YAsyncOperationCreate(&hOperation); r < 0) return r;
  // The error alone decides: without one the operation ends as YASCompleted, even when hResult is
  // null too.
  uint32_t status = hError != nullptr ? YASFaulted : YASCompleted;
  YResult r = YAsyncOperationSetStatus(hOperation, nullptr, nullptr, YASStarted, nullptr);
  if (r >= 0) r = YAsyncOperationSetStatus(hOperation, hResult, hError, status, nullptr);
  if (r >= 0) r = YAsyncOperationSetAsCompleted(hOperation, nullptr);
  // A step that fails drops the half-made operation, and the caller's variable is not written.
  if (r < 0) {
    YObjectUnref(hOperation);
    return r;
  }
  *phAsyncOperation = hOperation;
  return kOk;
}

// Turns a predicate into a checked getter that stores exactly 1 or 0. The plain function pointer
// accepts LoadCompleted as well as the lambdas without captures below.
template <typename T>
YResult ReadFlag(HYAsyncOperation hAsyncOperation, T *pValue, bool (*read)(const YAsyncOperationInstance *)) {
  Y_CHECK_NULL(hAsyncOperation);
  Y_CHECK_NULL(pValue);
  *pValue = read(AsOperation(hAsyncOperation)) ? 1 : 0;
  return kOk;
}

// Once completed is set no path changes the status any more, so two separate loads in this order
// give a consistent answer. A canceled Started operation that its producer hasn't completed
// reports false, though YAsyncOperationGetStatus already returns YASCanceled.
bool CompletedWith(const YAsyncOperationInstance *op, uint32_t status) {
  return LoadCompleted(op) && LoadStatus(op) == status;
}

}  // namespace

YResult SubscribeCompleted(HYAsyncOperation hAsyncOperation, HYCallback hCallback, bool *pAdded) {
  *pAdded = false;
  Y_CHECK_NULL(hAsyncOperation);
  YAsyncOperationInstance *op = AsOperation(hAsyncOperation);
  // The callback may drop the caller's last reference, so the operation is kept alive until the
  // end of the call.
  if (YResult r = YObjectRef(hAsyncOperation); r < 0) return r;
  YResult r = kOk;
  bool callNow = false;
  {
    // YAsyncOperationSetAsCompleted sets the flag under the same monitor. A callback is thus
    // either in the event before the completion calls it, or finds the flag set and runs here; it
    // can't fall between the two.
    Locked lock(op);
    callNow = LoadCompleted(op);
    if (!callNow) {
      r = YEventAddN(&op->completedEvent, hCallback);
      *pAdded = r >= 0;
    }
  }
  // Outside the monitor: no lock is held while calling out.
  if (callNow && hCallback != nullptr) r = CallObjectCallback(hCallback, hAsyncOperation);
  YResult u = YObjectUnref(hAsyncOperation);
  // The result of a callback run at once reaches the subscriber, unlike in RunCompletedCallbacks.
  // It wins over a failure of the release.
  return r < 0 ? r : u < 0 ? u : kOk;
}

// The reference is taken under the monitor because CancelPending can take the error out of the
// operation at the same time.
HYError ObserveError(YAsyncOperationInstance *op) {
  Locked lock(op);
  if (op->hError == nullptr) return nullptr;
  YObjectRef(op->hError);
  op->observed = 1;
  return op->hError;
}


}  // namespace ycore

using namespace ycore;

Y_API YResult YAsyncOperationTypeOf(HYType *phType) {
  return DeclaredType<kOperationDecl>::TypeOf(phType);
}

Y_API YResult YAsyncOperationCreate(HYAsyncOperation *phAsyncOperation) {
  Y_CHECK_NULL(phAsyncOperation);
  HYObject hObject = nullptr;
  if (YResult r = NewInstance(&YAsyncOperationTypeOf, &hObject); r < 0) return r;
  *phAsyncOperation = hObject;
  return kOk;
}

// A null hResult is accepted and gives a completed operation without a result.
Y_API YResult YAsyncOperationFromResult(HYObject hResult, HYAsyncOperation *phAsyncOperation) {
  Y_CHECK_NULL(phAsyncOperation);
  return CreateCompleted(hResult, nullptr, phAsyncOperation);
}

Y_API YResult YAsyncOperationFromError(HYError hError, HYAsyncOperation *phAsyncOperation) {
  // Without this check CreateCompleted would take a null error for success and produce a
  // YASCompleted operation.
  Y_CHECK_NULL(hError);
  Y_CHECK_NULL(phAsyncOperation);
  return CreateCompleted(nullptr, hError, phAsyncOperation);
}

// Reads without the monitor, and may return a final status while YAsyncOperationIsCompleted still
// stores 0.
Y_API YResult YAsyncOperationGetStatus(HYAsyncOperation hAsyncOperation, YAsyncStatus *pValue) {
  Y_CHECK_NULL(hAsyncOperation);
  Y_CHECK_NULL(pValue);
  *pValue = static_cast<YAsyncStatus>(LoadStatus(AsOperation(hAsyncOperation)));
  return kOk;
}

Y_API YResult YAsyncOperationIsCompleted(HYAsyncOperation hAsyncOperation, YBoolean *pValue) {
  return ReadFlag(hAsyncOperation, pValue, &LoadCompleted);
}

Y_API YResult YAsyncOperationIsCanceled(HYAsyncOperation hAsyncOperation, YBoolean *pValue) {
  return ReadFlag(hAsyncOperation, pValue, [](const YAsyncOperationInstance *op) {
    return CompletedWith(op, YASCanceled);
  });
}

Y_API YResult YAsyncOperationIsFaulted(HYAsyncOperation hAsyncOperation, YBoolean *pValue) {
  return ReadFlag(hAsyncOperation, pValue, [](const YAsyncOperationInstance *op) {
    return CompletedWith(op, YASFaulted);
  });
}

Y_API YResult YAsyncOperationGetError(HYAsyncOperation hAsyncOperation, HYError *phValue) {
  Y_CHECK_NULL(hAsyncOperation);
  Y_CHECK_NULL(phValue);
  YAsyncOperationInstance *op = AsOperation(hAsyncOperation);
  // Anything but a completed, faulted operation yields null and kOk. Otherwise each call builds a
  // new aggregate around the error and marks the error as observed.
  if (!CompletedWith(op, YASFaulted)) {
    *phValue = nullptr;
    return kOk;
  }
  return AggregateError(op, false, phValue);
}

Y_API YResult YAsyncOperationGetResult(HYAsyncOperation hAsyncOperation, HYObject *phValue) {
  Y_CHECK_NULL(hAsyncOperation);
  Y_CHECK_NULL(phValue);
  YAsyncOperationInstance *op = AsOperation(hAsyncOperation);
  // Both branches fail in the same way for a canceled or faulted operation, since
  // YAsyncOperationWaitTimed ends in RaiseAggregateForResult too. The -1 waits without limit.
  if (!LoadCompleted(op)) {
    if (YResult r = YAsyncOperationWaitTimed(hAsyncOperation, -1, nullptr); r < 0) return r;
  } else if (LoadStatus(op) != YASCompleted) {
    if (YResult r = RaiseAggregateForResult(op); r < 0) return r;
  }
  Locked lock(op);
  return YObjectGet(op->hResult, phValue);
}

Y_API YResult YAsyncOperationSetStatus(HYAsyncOperation hAsyncOperation, HYObject hResult,
                                       HYError hError, YAsyncStatus status, YBoolean *pWasSet) {
  Y_CHECK_NULL(hAsyncOperation);
  if (status == YASFaulted && hError == nullptr) return FailArg(kArgumentNull, "hError");
  if (status < YASNone || status > YASFaulted) return FailArg(kInvalidEnum, "status");
  YAsyncOperationInstance *op = AsOperation(hAsyncOperation);
  bool set = false;
  uint32_t current;
  HYObject hOldResult = nullptr;
  HYError hOldError = nullptr;
  {
    Locked lock(op);
    current = op->status;
    // After completion a late or repeated cancel is ignored: if either the current or the new
    // status is YASCanceled, the call returns kOk with *pWasSet at 0. Setting YASCompleted on a
    // completed operation fails instead.
    if (LoadCompleted(op)) {
      if (current != YASCanceled && status != YASCanceled) return Fail(kInvalidOperation);
    } else if ((current == YASNone && status == YASStarted) ||
               ((current == YASNone || current == YASStarted) && IsFinal(status))) {
      // References are taken only once the change is accepted. A refused change, such as a
      // producer finishing with YASCompleted after a cancel, keeps none of the caller's handles
      // and still returns kOk, with *pWasSet at 0.
      if (hResult != nullptr) YObjectRef(hResult);
      if (hError != nullptr) YObjectRef(hError);
      hOldResult = op->hResult;
      hOldError = op->hError;
      op->hResult = hResult;
      op->hError = hError;
      // The mark belongs to one error, so a newly stored one starts as not yet observed.
      op->observed = 0;
      // Stored after the result and the error, so a thread that loads the new status can also see
      // both.
      StoreStatus(op, static_cast<uint32_t>(status));
      set = true;
    }
  }
  if (pWasSet != nullptr) *pWasSet = set ? 1 : 0;
  YResult r = kOk;
  if (hOldResult != nullptr) r = YObjectUnref(hOldResult);
  if (hOldError != nullptr) {
    if (YResult u = YObjectUnref(hOldError); u < 0 && r >= 0) r = u;
  }
  // Only a cancel from None completes by itself, as in CancelPending. After None to YASCompleted
  // or YASFaulted the caller still has to call YAsyncOperationSetAsCompleted.
  if (set && current == YASNone && status == YASCanceled) {
    if (YResult c = YAsyncOperationSetAsCompleted(hAsyncOperation, nullptr); c < 0 && r >= 0) r = c;
  }
  return r < 0 ? r : kOk;
}

Y_API YResult YAsyncOperationSetAsCompleted(HYAsyncOperation hAsyncOperation,
                                            YBoolean *pCompleted) {
  Y_CHECK_NULL(hAsyncOperation);
  YAsyncOperationInstance *op = AsOperation(hAsyncOperation);
  HYSyncEvent hEvent = nullptr;
  {
    Locked lock(op);
    // The final status has to come first; a Started operation is refused and nothing changes.
    if (op->status == YASStarted) return Fail(kInvalidOperation);
    // Of several calls just one gets past this test, so the callbacks run once. The others succeed
    // and report 0.
    if (LoadCompleted(op)) {
      if (pCompleted != nullptr) *pCompleted = 0;
      return kOk;
    }
    std::atomic_ref<uint32_t>(op->completed).store(1, std::memory_order_release);
    // From here on WaitCompletion finds the flag set and makes no new event, so a null read in
    // this block means that nobody is waiting.
    hEvent = op->hWaitEvent;
  }
  // Runs outside the monitor, so callbacks can query the operation or subscribe to it while other
  // threads do the same.
  RunCompletedCallbacks(hAsyncOperation);
  // Only now: a waiter wakes after every callback has run.
  if (hEvent != nullptr) {
    if (YResult r = YSyncEventSet(hEvent); r < 0) return r;
  }
  if (pCompleted != nullptr) *pCompleted = 1;
  return kOk;
}

Y_API YResult YAsyncOperationCancel(HYAsyncOperation hAsyncOperation, YBoolean wait) {
  Y_CHECK_NULL(hAsyncOperation);
  if (YResult r = CancelPending(hAsyncOperation); r < 0) return r;
  if (wait == 0) return kOk;
  // For a Started operation this blocks until its producer completes it. WaitCompletion doesn't
  // look at the outcome, so the cancellation itself is not raised to the caller.
  return WaitCompletion(hAsyncOperation, -1, nullptr);
}

Y_API YResult YAsyncOperationAttachToParent(HYAsyncOperation hAsyncOperation, uint32_t flags,
                                            HYAsyncOperation hParent) {
  Y_CHECK_NULL(hAsyncOperation);
  YAsyncOperationInstance *op = AsOperation(hAsyncOperation);
  std::atomic_ref<uint32_t>(op->attachFlags).store(flags, std::memory_order_relaxed);
  // A null hParent detaches the operation: YAsyncOperationUpdateFromParent then finds nothing to
  // follow.
  return YObjectSetConcurrent(hParent, &op->hParent);
}

Y_API YResult YAsyncOperationUpdateFromParent(HYAsyncOperation hAsyncOperation) {
  Y_CHECK_NULL(hAsyncOperation);
  YAsyncOperationInstance *op = AsOperation(hAsyncOperation);
  HYAsyncOperation hParent = nullptr;
  if (YResult r = YObjectGetConcurrent(&op->hParent, &hParent); r < 0) return r;
  if (hParent == nullptr) return kOk;
  // The parent is brought up to date first, so a cancel travels down the whole chain. With C under
  // B under A and A canceled, a call on C cancels B and then C. The recursion needs a chain that
  // ends in an operation without a parent.
  YResult r = YAsyncOperationUpdateFromParent(hParent);
  if (r >= 0 && !IsFinal(LoadStatus(op))) {
    uint32_t parentStatus = LoadStatus(AsOperation(hParent));
    uint32_t flags = std::atomic_ref<uint32_t>(op->attachFlags).load(std::memory_order_relaxed);
    // A canceled parent cancels the child whatever the flags are; a faulted one does so only with
    // flags of 0.
    if (parentStatus == YASCanceled || (parentStatus == YASFaulted && flags == 0))
      r = CancelPending(hAsyncOperation);
  }
  YResult u = YObjectUnref(hParent);
  return r < 0 ? r : u < 0 ? u : kOk;
}

Y_API YResult YAsyncOperationAddCompleted(HYAsyncOperation hAsyncOperation,
                                          HYCallback hCallback) {
  bool added = false;
  // The caller doesn't learn whether the callback was stored or ran at once; only the waits over
  // many operations need to know.
  return SubscribeCompleted(hAsyncOperation, hCallback, &added);
}

Y_API YResult YAsyncOperationAddCompletedCallback(HYAsyncOperation hAsyncOperation,
                                                  YObjectCallbackProc pProc, void *pParam) {
  Y_CHECK_NULL(hAsyncOperation);
  return WithRawCallback(pProc, pParam, [&](HYCallback hCallback) {
    return YAsyncOperationAddCompleted(hAsyncOperation, hCallback);
  });
}

Y_API YResult YAsyncOperationRemoveCompleted(HYAsyncOperation hAsyncOperation,
                                             HYCallback hCallback) {
  Y_CHECK_NULL(hAsyncOperation);
  return YEventRemoveN(&AsOperation(hAsyncOperation)->completedEvent, hCallback);
}

Y_API YResult YAsyncOperationRemoveCompletedCallback(HYAsyncOperation hAsyncOperation,
                                                     YObjectCallbackProc pProc, void *pParam) {
  Y_CHECK_NULL(hAsyncOperation);
  // The callback is identified by its procedure and parameter, so both must be the values it was
  // added with.
  return YEventRemoveRaw(&AsOperation(hAsyncOperation)->completedEvent,
                         reinterpret_cast<YCallbackProc>(pProc), pParam);
}

Y_API YResult YAsyncOperationWaitCompletion(HYAsyncOperation hAsyncOperation,
                                            int32_t timeoutMilliseconds,
                                            YBoolean *pWasCompleted) {
  // Written out rather than left to the macro, because the reported name differs from that of the
  // parameter.
  if (hAsyncOperation == nullptr) return FailArg(kArgumentNull, "pAsyncOperation");
  return WaitCompletion(hAsyncOperation, timeoutMilliseconds, pWasCompleted);
}

Y_API YResult YAsyncOperationWait(HYAsyncOperation hAsyncOperation) {
  return YAsyncOperationWaitTimed(hAsyncOperation, -1, nullptr);
}

Y_API YResult YAsyncOperationWaitTimed(HYAsyncOperation hAsyncOperation,
                                       int32_t timeoutMilliseconds, YBoolean *pWasCompleted) {
  Y_CHECK_NULL(hAsyncOperation);
  YBoolean signaled = 1;
  if (YResult r = WaitCompletion(hAsyncOperation, timeoutMilliseconds, &signaled); r < 0)
    return r;
  // Stored before the outcome is raised, so a caller that gets a failure for a faulted operation
  // still sees that it completed.
  if (pWasCompleted != nullptr) *pWasCompleted = signaled;
  YAsyncOperationInstance *op = AsOperation(hAsyncOperation);
  // A timeout the caller can see through pWasCompleted ends as kOk, without a look at the status.
  if ((pWasCompleted == nullptr || signaled != 0) && LoadStatus(op) != YASCompleted)
    return RaiseAggregateForResult(op);
  return kOk;
}

Y_API YResult YAsyncOperationGetAggregateError(HYAsyncOperation hAsyncOperation,
                                               YBoolean forResult, HYError *phResult) {
  if (hAsyncOperation == nullptr) return FailArg(kArgumentNull, "pAsyncOperation");
  Y_CHECK_NULL(phResult);
  // Neither waits nor asks for completion, unlike YAsyncOperationGetError, so it also reports on
  // an operation that is canceled but not yet completed.
  return AggregateError(AsOperation(hAsyncOperation), forResult != 0, phResult);
}
