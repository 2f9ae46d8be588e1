// YThread: an operating-system thread, started here or wrapped.
#include "ycore/thread.h"

#include <atomic>
#include <cstddef>

#include "core/check.h"
#include "core/lifecycle.h"
#include "core/object_seams.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "platform/handle_wait.h"
#include "platform/kernel_procs.h"
#include "platform/thread_exit.h"
#include "platform/thread_handle.h"
#include "platform/win32_error.h"
#include "threading/raw_callback.h"
#include "ycore/callback.h"
#include "ycore/error.h"
#include "ycore/string.h"
#include "ycore/tls.h"
#include "ycore/type.h"

namespace ycore {
namespace {

// The object behind an HYThread. A started thread carries one of the two start callbacks, which
// the thread itself drops when it is done; a wrapped handle is given neither.
struct YThreadInstance {
  YObject header;
  HYCallback hThreadStart;
  HYCallback hParameterizedThreadStart;
  HYObject hParameter;
  void *handle;
  uint64_t id;  // all ones: unknown
  // Non-zero makes ThreadDispose close the handle.
  uint32_t ownsHandle;
};

// Pins the layout after the 64-byte header. ownsHandle takes bytes 104 to 107, and padding to the
// 8-byte alignment brings the size to 112.
static_assert(offsetof(YThreadInstance, hThreadStart) == 64);
static_assert(offsetof(YThreadInstance, hParameterizedThreadStart) == 72);
static_assert(offsetof(YThreadInstance, hParameter) == 80);
static_assert(offsetof(YThreadInstance, handle) == 88);
static_assert(offsetof(YThreadInstance, id) == 96);
static_assert(offsetof(YThreadInstance, ownsHandle) == 104);
static_assert(sizeof(YThreadInstance) == 112);

constexpr uint64_t kUnknownId = ~uint64_t{0};

using GetThreadIdProc = uint32_t (*)(void *handle);
using SetThreadDescriptionProc = int32_t (*)(void *handle, const char16_t *name);

// Written by the start-up and shutdown steps only.
struct ThreadState {
  HYTls currentThread;  // object slot: each thread's YThread
  // Null if the system lacks the function; wrapped handles then get an unknown id.
  GetThreadIdProc getThreadId;
  SetThreadDescriptionProc setThreadDescription;
};
constinit ThreadState gThreads = {};

inline YThreadInstance *AsThread(HYObject hObject) {
  return static_cast<YThreadInstance *>(hObject);
}

[[gnu::always_inline]] inline YResult FailCall(uint32_t win32Code, const char16_t *callStack) {
  return FailWin32(win32Code, nullptr, callStack);
}

YResult ThreadDispose(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  YThreadInstance *t = AsThread(hObject);
  YResult r = kOk;
  if (t->ownsHandle != 0 && t->handle != nullptr) {
    void *handle = t->handle;
    // Cleared before the close, so a second dispose cannot close the same handle again.
    t->handle = nullptr;
    if (uint32_t code = yplat::HandleClose(handle); code != 0)
      r = FailCall(code, u"   at CloseHandle\r\n");
  }
  // A failed close still lets the callbacks and the parameter go.
  YResult c1 = YCallbackSet(nullptr, &t->hThreadStart);
  YResult c2 = YCallbackSet(nullptr, &t->hParameterizedThreadStart);
  YResult c3 = YObjectSet(nullptr, &t->hParameter);
  // Reports the first failure in step order, the close before the callbacks and the parameter.
  return r < 0 ? r : c1 < 0 ? c1 : c2 < 0 ? c2 : c3 < 0 ? c3 : kOk;
}

constexpr TypeDecl kThreadDecl{.szName = u"YThread",
                               .kind = kObjectKind,
                               .size = Y_OBJECT_TYPE_RECORD_SIZE,
                               .instanceSize = sizeof(YThreadInstance),
                               .base = kObjectBase,
                               .attributes = YAPublic | YASealed,
                               .object = {.pDispose = &ThreadDispose}};

// Runs the callback with the thread's state around it; the thread's result
// never reaches anyone's last error.
YResult RunStartSteps(HYObject hObject) {
  YThreadInstance *t = AsThread(hObject);
  // With the slot set, YThreadGetCurrent called on this thread finds this object and does not wrap
  // the thread anew. If setting it fails, the start procedure is not run, but the clean-up below
  // still is.
  YResult r = YTlsSetObject(gThreads.currentThread, hObject);
  if (r >= 0) {
    YResult run;
    if (t->hThreadStart != nullptr) {
      auto proc = reinterpret_cast<YThreadStartProc>(YCallbackGetProcRaw(t->hThreadStart));
      run = proc(YCallbackGetParam(t->hThreadStart));
    } else {
      HYCallback hStart = t->hParameterizedThreadStart;
      auto proc = reinterpret_cast<YParameterizedThreadStartProc>(YCallbackGetProcRaw(hStart));
      // The procedure gets the object given at creation first, then the raw parameter bound into
      // the callback.
      run = proc(t->hParameter, YCallbackGetParam(hStart));
    }
    if (run < 0) r = run;
  }
  // The braced list is evaluated left to right and each step runs even if an earlier one fails.
  // The callbacks and the parameter go first, while the reference that StartThread took for this
  // thread still keeps the object alive.
  YResult steps[] = {YCallbackSet(nullptr, &t->hThreadStart),
                     YCallbackSet(nullptr, &t->hParameterizedThreadStart),
                     YObjectSet(nullptr, &t->hParameter), YObjectUnref(hObject),
                     YTlsSetObject(gThreads.currentThread, nullptr)};
  // Keeps the first failure, so a failed start procedure outranks a failed clean-up step.
  for (YResult s : steps)
    if (r >= 0 && s < 0) r = s;
  return r;
}

// The new thread's entry: its start work at once, the steps, and its exit
// work at once, all before the platform marks the thread ended.
void StartRoutine(void *arg) {
  EnsureThreadStartWork();
  HYError hSaved = nullptr;
  // The steps may replace the last error, so it is saved here and put back after them.
  YErrorGetLastEx(0, &hSaved);
  // No caller is waiting for this result, so a failure is suppressed and not returned.
  if (YResult r = RunStartSteps(static_cast<HYObject>(arg)); r < 0) YErrorSuppress(r);
  YErrorSetLastEx(hSaved, Y_ERROR_NO_CALL_STACK);
  if (hSaved != nullptr) YObjectUnref(hSaved);
  yplat::ThreadExitRunNow();
}

// Shared by the four create functions. The new thread may run, and even finish, before ThreadStart
// returns, so the start data and the thread's own reference must be in place before that call.
YResult StartThread(HYCallback hThreadStart, HYCallback hParameterizedThreadStart,
                    HYObject hParameter, HYThread *phThread) {
  if (hThreadStart == nullptr && hParameterizedThreadStart == nullptr)
    return FailArg(kArgumentNull, "hThreadStart");
  Y_CHECK_NULL(phThread);
  HYObject hObject = nullptr;
  if (YResult r = NewInstance(&YThreadTypeOf, &hObject); r < 0) return r;
  YThreadInstance *t = AsThread(hObject);
  // Set before the start, because ThreadStart receives the address of this field to fill in.
  t->id = kUnknownId;
  YResult r = YCallbackSet(hThreadStart, &t->hThreadStart);
  if (r >= 0) r = YCallbackSet(hParameterizedThreadStart, &t->hParameterizedThreadStart);
  if (r >= 0) r = YObjectSet(hParameter, &t->hParameter);
  if (r >= 0) r = YObjectRef(hObject);  // the new thread's
  if (r >= 0) {
    if (uint32_t code = yplat::ThreadStart(&StartRoutine, hObject, &t->handle, &t->id);
        code != 0) {
      r = FailCall(code, u"   at CreateThread\r\n");
      // The thread never ran, so the reference meant for it is dropped here; the call after this
      // block drops the creator's.
      YObjectUnref(hObject);
    } else {
      // The creator's reference is still held, so this write is valid even if the new thread has
      // already ended.
      t->ownsHandle = 1;
      *phThread = hObject;
      return kOk;
    }
  }
  YObjectUnref(hObject);
  return r;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YThreadTypeOf(HYType *phType) {
  return DeclaredType<kThreadDecl>::TypeOf(phType);
}

Y_API YResult YThreadCreate(YThreadStartProc pProc, void *pParam, HYThread *phThread) {
  // The callback is freed once the lambda returns, perhaps before the thread runs, so the thread
  // must work from what YCallbackSet stored in the instance and not from hCallback.
  return WithRawCallback(pProc, pParam, [&](HYCallback hCallback) {
    return StartThread(hCallback, nullptr, nullptr, phThread);
  });
}

Y_API YResult YThreadCreateN(HYCallback hThreadStart, HYThread *phThread) {
  return StartThread(hThreadStart, nullptr, nullptr, phThread);
}

Y_API YResult YThreadCreateParameterized(YParameterizedThreadStartProc pProc, void *pParam,
                                         HYObject hParameter, HYThread *phThread) {
  return WithRawCallback(pProc, pParam, [&](HYCallback hCallback) {
    return StartThread(nullptr, hCallback, hParameter, phThread);
  });
}

Y_API YResult YThreadCreateParameterizedN(HYCallback hParameterizedThreadStart,
                                          HYObject hParameter, HYThread *phThread) {
  return StartThread(nullptr, hParameterizedThreadStart, hParameter, phThread);
}

Y_API YResult YThreadCreateFromOSHandle(void *handle, YBoolean ownsHandle, HYThread *phThread) {
  Y_CHECK_NULL(phThread);
  HYObject hObject = nullptr;
  if (YResult r = NewInstance(&YThreadTypeOf, &hObject); r < 0) return r;
  YThreadInstance *t = AsThread(hObject);
  YResult r = kOk;
  if (handle == nullptr) {
    r = FailArg(kArgumentNull, "handle");
  } else if (handle == yplat::kCurrentThreadHandle) {
    // The pseudo-handle means whichever thread uses it, so other threads could not use it to refer
    // to this one. The object holds a real duplicate and owns it, whatever ownsHandle says.
    void *duplicate = nullptr;
    if (uint32_t code = yplat::HandleDuplicate(handle, &duplicate); code != 0) {
      r = FailCall(code, u"   at DuplicateHandle\r\n");
    } else {
      t->handle = duplicate;
      t->id = yplat::CurrentThreadId();
      t->ownsHandle = 1;
    }
  } else if (GetThreadIdProc getId = gThreads.getThreadId; getId == nullptr) {
    // Without GetThreadId the handle is taken as it is and YThreadGetId will fail for this object.
    t->handle = handle;
    t->id = kUnknownId;
    t->ownsHandle = ownsHandle != 0;
  } else if (uint32_t id = getId(handle); id == 0) {
    // GetThreadId returns 0 on failure, which is reported as an invalid handle.
    r = FailCall(yplat::kWin32InvalidHandle, u"   at GetThreadId\r\n");
  } else {
    t->handle = handle;
    t->id = id;
    t->ownsHandle = ownsHandle != 0;
  }
  if (r >= 0) {
    *phThread = hObject;
    return kOk;
  }
  // Each failing path above leaves t->handle unassigned, so the caller's handle is not closed
  // along with the object.
  YObjectUnref(hObject);
  return r;
}

// Returns the object kept in the calling thread's slot. A thread that StartThread did not start
// has an empty slot at first; it is wrapped once and later calls find the same object.
Y_API YResult YThreadGetCurrent(HYThread *phThread) {
  if (phThread == nullptr) return FailArg(kArgumentNull, "phValue");
  if (YResult r = YTypeCheckInitP(&YThreadTypeOf); r < 0) return r;
  HYObject hObject = nullptr;
  if (YResult r = YTlsGetObject(gThreads.currentThread, &hObject); r < 0) return r;
  if (hObject == nullptr) {
    // The 0 has no effect: for the pseudo-handle the new object owns its duplicate.
    if (YResult r = YThreadCreateFromOSHandle(yplat::kCurrentThreadHandle, 0, &hObject); r < 0)
      return r;
    if (YResult r = YTlsSetObject(gThreads.currentThread, hObject); r < 0) {
      YObjectUnref(hObject);
      return r;
    }
  }
  *phThread = hObject;
  return kOk;
}

Y_API YResult YThreadGetCurrentId(uint64_t *pValue) {
  Y_CHECK_NULL(pValue);
  *pValue = yplat::CurrentThreadId();
  return kOk;
}

Y_API YResult YThreadGetId(HYThread hThread, uint64_t *pValue) {
  Y_CHECK_NULL(hThread);
  Y_CHECK_NULL(pValue);
  uint64_t id = AsThread(hThread)->id;
  // Failing here keeps the all-ones marker from being taken for a real id.
  if (id == kUnknownId) return Fail(kFailed);
  *pValue = id;
  return kOk;
}

// The handle is lent, not duplicated: if the object owns it, it is closed when the object is
// disposed.
Y_API YResult YThreadGetOSHandle(HYThread hThread, void **phValue) {
  Y_CHECK_NULL(hThread);
  Y_CHECK_NULL(phValue);
  *phValue = AsThread(hThread)->handle;
  return kOk;
}

Y_API YResult YThreadJoin(HYThread hThread) {
  Y_CHECK_NULL(hThread);
  // The test below compares the handle and also the id, but the id only when it is known, so the
  // all-ones marker never takes part.
  void *handle = AsThread(hThread)->handle;
  // Waiting for the calling thread's own end would never return.
  if (yplat::ThreadIsCurrent(handle) ||
      (AsThread(hThread)->id != kUnknownId && AsThread(hThread)->id == yplat::CurrentThreadId()))
    return Fail(kInvalidOperation, "A thread can not join itself");
  uint32_t code = 0;
  if (yplat::HandleWait(handle, -1, &code) == yplat::WaitResult::kFailed)
    return FailCall(code, u"   at WaitForSingleObject\r\n");
  return kOk;
}

Y_API YResult YThreadSleep(int32_t milliseconds) {
  // A negative value would turn into a huge one in the cast: -1 becomes 4294967295 milliseconds,
  // more than 49 days.
  Y_CHECK_NOT_NEGATIVE(milliseconds);
  yplat::ThreadSleep(static_cast<uint32_t>(milliseconds));
  return kOk;
}

Y_API YResult YThreadSetNameN(HYThread hThread, HYString hName) {
  Y_CHECK_NULL(hThread);
  const char *szName = nullptr;
  const char16_t *wszName = nullptr;
  if (YResult r = YStringGetBufferA(hName, nullptr, &szName); r < 0) return r;
  // The name is fetched before the system's support is looked at, so a string failure is returned
  // even where naming is unavailable.
  if (YResult r = YStringGetBufferW(hName, nullptr, &wszName); r < 0) return r;
  // Without the system's naming there is nothing to fall back on: the name
  // simply is not set.
  if (SetThreadDescriptionProc set = gThreads.setThreadDescription; set != nullptr)
    set(AsThread(hThread)->handle, wszName != nullptr ? wszName : u"");
  return kOk;
}

Y_API YResult YThreadInitialize(void) {
  gThreads.getThreadId = reinterpret_cast<GetThreadIdProc>(yplat::KernelProcAddress("GetThreadId"));
  gThreads.setThreadDescription = reinterpret_cast<SetThreadDescriptionProc>(
      yplat::KernelProcAddress("SetThreadDescription"));
  // A repeated call looks up the functions again but keeps the slot, and with it the objects that
  // threads have stored there.
  if (gThreads.currentThread != nullptr) return kOk;
  return YTlsCreateForObject(&gThreads.currentThread);
}

Y_API YResult YThreadUninitialize(void) {
  if (gThreads.currentThread == nullptr) return kOk;
  // On failure the slot stays recorded, so a later call can try to free it again.
  if (YResult r = YTlsFree(gThreads.currentThread); r < 0) return r;
  gThreads.currentThread = nullptr;
  return kOk;
}
