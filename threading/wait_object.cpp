// The abstract YWaitObject: one handle, one wait for every kind.
#include "threading/wait_object.h"

#include "platform/handle_wait.h"

namespace ycore {
namespace {

// Gives wait objects their dispose and wait operations and the public calls that reach them. The
// type declaration carries both callbacks, and the two public waits go through CallWaitFor, which
// takes the operation from the instance's own type record, so a derived type's replacement is the
// one that runs. Dispose clears the handle field before closing an owned handle, so a second
// dispose finds null and returns kOk. A handle that is not owned stays in the instance, unclosed.
YResult WaitObjectDispose(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  YWaitObjectInstance *wait = AsWaitObject(hObject);
  if (wait->handle == nullptr || wait->ownsHandle == 0) return kOk;
  void *handle = wait->handle;
  wait->handle = nullptr;
  if (uint32_t code = yplat::HandleClose(handle); code != 0)
    return FailCall(code, u"   at CloseHandle\r\n");
  return kOk;
}

YResult WaitObjectWaitFor(HYWaitObject hWaitObject, int32_t timeOutMilliseconds,
                          YBoolean *pResult) {
  Y_CHECK_NULL(hWaitObject);
  // -1 is the lowest value accepted and is what the untimed wait passes; -2 fails here, before the
  // handle is used.
  if (timeOutMilliseconds < -1) {
    return Fail(kArgumentOutOfRange, "timeOutMilliseconds is less than minus one",
                "timeOutMilliseconds");
  }
  Y_CHECK_NULL(pResult);
  uint32_t code = 0;
  // Only the signaled and timed-out cases write *pResult. An abandoned mutex or a failed wait
  // returns an error and leaves the caller's variable as it was.
  switch (yplat::HandleWait(AsWaitObject(hWaitObject)->handle, timeOutMilliseconds, &code)) {
    case yplat::WaitResult::kSignaled:
      *pResult = 1;
      return kOk;
    case yplat::WaitResult::kTimedOut:
      *pResult = 0;
      return kOk;
    case yplat::WaitResult::kAbandoned:
      return Fail(kAbandonedMutex);
    case yplat::WaitResult::kFailed:
      break;
  }
  return FailCall(code, u"   at WaitForSingleObject\r\n");
}

constexpr WaitObjectTail kWaitObjectTail{&WaitObjectWaitFor};

constexpr TypeDecl kWaitObjectDecl{.szName = u"YWaitObject",
                                   .kind = kObjectKind,
                                   .size = sizeof(YWaitObjectType),
                                   .instanceSize = sizeof(YWaitObjectInstance),
                                   .base = kObjectBase,
                                   .attributes = YAPublic | YAAbstract,
                                   .object = {.pDispose = &WaitObjectDispose},
                                   .tail = kWaitObjectTail};

// The kind's WaitFor operation (a derived kind may replace it).
YResult CallWaitFor(HYWaitObject hWaitObject, int32_t timeOutMilliseconds, YBoolean *pResult) {
  Y_CHECK_NULL(hWaitObject);
  HYType hType = AsObject(hWaitObject)->hType;
  if (hType == nullptr) return Fail(kNullObject);
  // The type must pass this check before its record is cast and pWaitFor is read from it.
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  return static_cast<YWaitObjectType *>(hType)->pWaitFor(hWaitObject, timeOutMilliseconds,
                                                         pResult);
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YWaitObjectTypeOf(HYType *phType) {
  return DeclaredType<kWaitObjectDecl, YWaitObjectType>::TypeOf(phType);
}

Y_API YResult YWaitObjectWaitFor(HYWaitObject hWaitObject) {
  // The wait operation rejects a null pResult, so a local stands in; its value is dropped and the
  // caller gets the return code alone.
  YBoolean signaled = 0;
  return CallWaitFor(hWaitObject, -1, &signaled);
}

Y_API YResult YWaitObjectWaitForTimed(HYWaitObject hWaitObject, int32_t timeOutMilliseconds,
                                      YBoolean *pResult) {
  return CallWaitFor(hWaitObject, timeOutMilliseconds, pResult);
}
