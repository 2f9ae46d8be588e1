/*
 * Starts and stops the runtime core, for the process as a whole and for single threads. A start
 * runs process init, then thread init, then registers the core module; a stop runs thread uninit
 * before process uninit. The loader hooks, the counted start and exit calls and the check at
 * library entry points all lead into these same sequences. They share gCore, whose shutDown flag
 * turns one way: once it is set, a new start is refused and a second process uninit does nothing.
 * Two thread-local slots held in gCore tell, per thread, whether thread init has run and how many
 * thread starts are open.
 */
#include "core/lifecycle.h"

#include <cstdlib>

#include "core/call_stack.h"
#include "core/check.h"
#include "core/floor_seams.h"
#include "core/module.h"
#include "core/startup_slots.h"
#include "core/thread_exit.h"
#include "core/type_registry.h"
#include "platform/thread_exit.h"
#include "ycore/core.h"
#include "ycore/object.h"

namespace ycore {

constinit CoreState gCore = {};
constinit thread_local uint8_t tThreadStartDone = 0;

namespace {

// Ceiling of both the process start count and the per-thread one; a start that finds the count
// here fails with kOverflow and leaves it unchanged.
constexpr uint32_t kCountLimit = 0x7FFFFFFF;

// Set by the atexit handler: destructors that run afterwards belong to a
// process that is ending, not to a dlclose.
constinit uint32_t gProcessExiting = 0;

void OnProcessExit() { gProcessExiting = 1; }

// Stops at the first failing step and leaves the earlier ones in place. Undoing them is up to the
// callers of the start, which go through YCoreUninit.
YResult InitSteps() {
  CoreState &c = gCore;
  // Presence alone decides: a variable set to 0 turns the output on just as 1 does.
  c.coreDebugOutput = EnvironmentGetVariableRaw("Y_CORE_USE_DEBUG_OUTPUT") != nullptr;
  c.errorDebugOutput = EnvironmentGetVariableRaw("Y_ERROR_USE_DEBUG_OUTPUT") != nullptr;
  YMonitorInit(&c.moduleMonitor);
  c.moduleMonitorReady = 1;
  YObjectTraceInit();
  if (YResult r = YTypeRegistryInit(); r < 0) return r;
  // Also installs the thread-exit key, whose destructor runs each thread's
  // detach (RunThreadExitWork).
  CallSlot(gStartupSlots.tlsInitialize);
  YCallStackInit();
  if (YResult r = YErrorInitialize(); r < 0) return r;
  if (YResult r = CallSlot(gStartupSlots.processorInfoInitialize); r < 0) return r;
  if (YResult r = YTlsCreate(nullptr, &c.threadStarted); r < 0) return r;
  if (YResult r = YTlsCreate(nullptr, &c.threadStartCount); r < 0) return r;
  if (YResult r = CallSlot(gStartupSlots.threadInitialize); r < 0) return r;
  if (YResult r = CallSlot(gStartupSlots.rwLockInitialize); r < 0) return r;
  if (YResult r = YEventInit(&c.errorSuppressed); r < 0) return r;
  if (YResult r = CallSlot(gStartupSlots.traceEventCacheInitialize); r < 0) return r;
  if (YResult r = YListInit(&c.moduleList, sizeof(HYModule), nullptr); r < 0) return r;
  return kOk;
}

// The process-wide teardown after the modules are gone; each failure ends it.
YResult TeardownSteps() {
  CoreState &c = gCore;
  if (YResult r = YTypeRegistryUninit(); r < 0) return r;
  // Module libraries may be unmapped now that no type record is walked.
  if (YResult r = UnloadDeferredLibraries(); r < 0) return r;
  // The list is empty by now, since YCoreUninit took every module out before calling here.
  if (YResult r = YListDispose(&c.moduleList); r < 0) return r;
  YMonitorDispose(&c.moduleMonitor);
  c.moduleMonitorReady = 0;
  if (YResult r = YEventDispose(&c.errorSuppressed); r < 0) return r;
  if (YResult r = CallSlot(gStartupSlots.traceEventCacheUninitialize); r < 0) return r;
  if (YResult r = CallSlot(gStartupSlots.typesFreeCachedStrings); r < 0) return r;
  if (YResult r = YStringFreeEmptyCache(); r < 0) return r;
  if (YResult r = CallSlot(gStartupSlots.rwLockUninitialize); r < 0) return r;
  if (YResult r = CallSlot(gStartupSlots.threadUninitialize); r < 0) return r;
  // A slot that the start never reached is still null, because gCore begins zeroed, so a start
  // that stopped halfway can be torn down as well.
  HYTls *const slots[] = {&c.threadStartCount, &c.threadStarted};
  for (HYTls *slot : slots) {
    if (*slot == nullptr) continue;
    if (YResult r = YTlsFree(*slot); r < 0) return r;
    *slot = nullptr;
  }
  // These last steps undo tlsInitialize, YCallStackInit and YErrorInitialize in reverse order.
  if (YResult r = YErrorUninitialize(); r < 0) return r;
  if (YResult r = YCallStackUninit(); r < 0) return r;
  CallSlot(gStartupSlots.tlsUninitialize);
  return kOk;
}

// The start shared by YCoreModuleOf, YCoreOnStart and the process attach.
YResult StartCore() {
  YResult r = YCoreInit();
  if (r >= 0) r = YCoreThreadInit();
  // A start that finds the core module already registered keeps it.
  if (r >= 0 && gCore.coreModule == nullptr)
    r = YModuleRegister(&YCoreModuleCreate, &gCore.coreModule);
  return r;
}

[[gnu::constructor(Y_CORE_ATTACH_PRIORITY)]] void OnLibraryLoad() {
  // Registered ahead of the start, so the exit flag works even when the start fails.
  atexit(&OnProcessExit);
  // A failed start cannot refuse the load here: the library stays shut down
  // and every start fails with -7 from now on.
  if (!YCoreDllMain(1, 0)) gCore.shutDown = 1;
}

// Unprioritised on purpose: at dlclose it then runs before the shared
// object's own atexit handlers (which __cxa_finalize calls from the runtime's
// destructor), so that the exit flag still tells an unload from an exit.
[[gnu::destructor]] void OnLibraryUnload() {
  // Read once, so that the detach and the choice to remove the thread-exit hook follow the same
  // answer.
  bool terminating = ProcessIsTerminating();
  YCoreDllMain(0, terminating);
  // No thread's end may call into a library that is about to be unmapped.
  if (!terminating) UninstallThreadExit();
}

}  // namespace

bool ProcessIsTerminating() { return gProcessExiting != 0; }

void ThreadStartSlow() {
  // Marked before the work begins, so that entry points reached from it, for example by a module's
  // thread-init procedure, do not come back here.
  tThreadStartDone = 1;
  EnsureThreadStarted();
  const CoreState &c = gCore;
  if (c.coreModule == nullptr || c.initialising != 0) return;
  // The slot already holds 1 when a start or a thread attach ran YCoreThreadInit on this thread.
  if (YTlsGetValueRaw(c.threadStarted) != nullptr) return;
  // As the thread attach: the report, and the thread's exit when it worked.
  if (YResult r = YCoreThreadInit(); r < 0) {
    if (YErrorReport(r) >= 0) YCoreThreadUninit(0);
  }
}

YResult YCoreInit() {
  // Tested before shutDown: a nested call made from within InitSteps succeeds at once instead of
  // running the steps again.
  if (gCore.initialising != 0) return kOk;
  if (gCore.shutDown != 0) return Fail(kInvalidOperation, "YCore was shutted down");
  gCore.initialising = 1;
  YResult r = InitSteps();
  gCore.initialising = 0;
  return r;
}

// Runs the modules' thread-init procedures from first to last and stops at the first failure. The
// thread counts as started only after all of them and the release of the copy succeeded.
YResult YCoreThreadInit() {
  // A copy, so that thread-init procedures run outside the monitor and may
  // register or unregister modules themselves.
  HYModule *modules = nullptr;
  int32_t count = 0;
  if (YResult r = CopyLoadedModules(&modules, &count); r < 0) return r;
  YResult r = kOk;
  for (int32_t i = 0; i < count && r >= 0; ++i) {
    if (modules[i] == nullptr) {
      r = Fail(kNullObject);
    } else if (YModuleInitProc init = AsModule(modules[i])->pThreadInit; init != nullptr) {
      r = init();
    }
  }
  // The copied references are dropped on success and failure alike; an earlier failure takes
  // precedence over one from the release.
  if (YResult u = YObjectUnrefArray(modules, count); u < 0 && r >= 0) r = u;
  if (r < 0) return r;
  tThreadStartDone = 1;
  // The slot is null until InitSteps creates it, which a nested start can run ahead of.
  if (gCore.threadStarted != nullptr) {
    if (YResult s = YTlsSetValue(gCore.threadStarted, reinterpret_cast<void *>(1)); s < 0)
      return s;
  }
  return kOk;
}

// Goes from the last module to the first, the reverse of YCoreThreadInit. It walks the list itself
// rather than a copy, so the monitor stays held while the procedures run.
YResult YCoreThreadUninit(uint32_t terminating) {
  YResult r = kOk;
  ModuleMonitorEnter();
  const YList &list = gCore.moduleList;
  auto *modules = static_cast<HYModule *>(list.pBuffer);
  // A list without a buffer starts the index at -1, which skips the loop.
  for (int32_t i = modules != nullptr ? list.count - 1 : -1; i >= 0 && r >= 0; --i) {
    if (modules[i] == nullptr) {
      r = Fail(kNullObject);
    } else if (YModuleUninitProc uninit = AsModule(modules[i])->pThreadUninit;
               uninit != nullptr) {
      r = uninit(terminating);
    }
  }
  ModuleMonitorExit();
  if (r < 0) return r;
  if (terminating == 0) CallSlot(gStartupSlots.tlsReleaseThreadObjects);
  return kOk;
}

YResult YCoreUninit(uint32_t terminating) {
  CoreState &c = gCore;
  if (c.shutDown != 0) return kOk;
  // Set before the first step, so that a call arriving from a module's own removal returns at
  // once.
  c.shutDown = 1;
  if (terminating == 0) {
    if (YResult r = CallSlot(gStartupSlots.pluginManagerUnplugAllManagers); r < 0) return r;
  }
  // Takes modules off the end one at a time: A, B, C leave as C, B, A. The monitor covers only
  // taking the entry out; the removal itself runs after it is released. The count is read afresh
  // each round.
  for (bool more = true; more;) {
    HYModule hModule = nullptr;
    YResult r = kOk;
    ModuleMonitorEnter();
    more = c.moduleList.pBuffer != nullptr && c.moduleList.count > 0;
    if (more) {
      int32_t last = c.moduleList.count - 1;
      hModule = static_cast<HYModule *>(c.moduleList.pBuffer)[last];
      r = YListRemoveAt(&c.moduleList, last);
    }
    ModuleMonitorExit();
    if (r < 0) return r;
    if (hModule != nullptr) {
      if (YResult rm = RemoveModuleAtShutdown(hModule, terminating); rm < 0) return rm;
    }
  }
  // When the process is ending only the modules are removed, and the process-wide state stays as
  // it is.
  if (terminating != 0) return kOk;
  return TeardownSteps();
}

YBoolean YCoreDllMain(uint32_t reason, YBoolean terminating) {
  switch (reason) {
    case 1: {
      YResult r = kOk;
      if (gCore.coreModule == nullptr) r = StartCore();
      if (r >= 0) return 1;
      if (YErrorReport(r) < 0) return 0;
      // Each undo step runs only when the one before it succeeded.
      if (YCoreThreadUninit(0) >= 0 && YModuleUnregister(&gCore.coreModule) >= 0) YCoreUninit(0);
      return 0;
    }
    case 2:
      if (YResult r = YCoreThreadInit(); r < 0) {
        if (YErrorReport(r) >= 0) YCoreThreadUninit(0);
        return 0;
      }
      return 1;
    case 3:
      YCoreThreadUninit(0);
      return 1;
    case 0: {
      uint32_t ending = terminating != 0;
      // At process exit the core module is not unregistered separately. The detach returns 1
      // whatever these steps yield.
      YResult r = YCoreThreadUninit(ending);
      if (r >= 0 && ending == 0) r = YModuleUnregister(&gCore.coreModule);
      if (r >= 0) YCoreUninit(ending);
      return 1;
    }
    default:
      return 1;
  }
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YCoreModuleOf(HYModule *phModule) {
  EnsureThreadStartWork();
  if (Y_LOAD_HANDLE(gCore.coreModule) == nullptr) {
    // Noted before the start, because a failure inside a running YCoreInit must not tear down the
    // state that the outer start is still building.
    bool began = !CoreIsInitialising();
    if (YResult r = StartCore(); r < 0) {
      if (!began) return r;
      // A failing undo step says more than the failure it undoes.
      YResult u = YCoreThreadUninit(0);
      YResult v = YCoreUninit(0);
      return u < 0 ? u : v < 0 ? v : r;
    }
  }
  return YObjectGet(Y_LOAD_HANDLE(gCore.coreModule), phModule);
}

Y_API YResult YCoreOnStart(void) {
  CoreState &c = gCore;
  if (c.startCount == kCountLimit) {
    YResult r = Fail(kOverflow);
    YResult report = YErrorReport(r);
    return report < 0 ? report : r;
  }
  uint32_t before = c.startCount++;
  // Only the call that lifts the count from 0 starts the core, and only when the library's load
  // has not done so already.
  if (before != 0 || c.coreModule != nullptr) return kOk;
  YResult r = StartCore();
  if (r >= 0) return kOk;
  if (YResult report = YErrorReport(r); report < 0) return report;
  if (c.startCount != 0) --c.startCount;
  if (c.startCount == 0) {
    YCoreThreadUninit(0);
    YCoreUninit(0);
  }
  return r;
}

Y_API YResult YCoreOnExitEx(uint32_t terminating) {
  CoreState &c = gCore;
  // After three starts, two exits merely lower the count to 2 and 1; the third runs the shutdown.
  // A count of 0 is not lowered, as it would wrap.
  if (c.startCount > 0 && --c.startCount > 0) return kOk;
  YResult r = YCoreThreadUninit(terminating);
  // Runs even when the thread's part failed, though that first failure is the one returned.
  YResult u = YCoreUninit(terminating);
  return r < 0 ? r : u < 0 ? u : kOk;
}

Y_API YResult YCoreOnThreadStart(void) {
  EnsureThreadStartWork();
  CoreState &c = gCore;
  void *value = nullptr;
  if (YResult r = YTlsGetValue(c.threadStartCount, &value); r < 0) {
    YResult report = YErrorReport(r);
    return report < 0 ? report : r;
  }
  auto count = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
  if (count == kCountLimit) {
    YResult r = Fail(kOverflow);
    YResult report = YErrorReport(r);
    return report < 0 ? report : r;
  }
  // Stored before thread init runs, so that a nested call from a module's procedure sees 1, raises
  // it to 2 and does not start the thread again.
  if (YResult r = YTlsSetValue(c.threadStartCount, reinterpret_cast<void *>(uintptr_t{count + 1}));
      r < 0)
    return r;
  if (count + 1 != 1 || YTlsGetValueRaw(c.threadStarted) != nullptr) return kOk;
  YResult r = YCoreThreadInit();
  if (r >= 0) return kOk;
  YErrorReport(r);
  // Read again, since the procedures may have changed the count. A stored 3 goes back to 2; at 1
  // or 0 the thread is uninitialised instead.
  auto stored = reinterpret_cast<uintptr_t>(YTlsGetValueRaw(c.threadStartCount));
  if (stored <= 1)
    YCoreThreadUninit(0);
  else
    YTlsSetValueRaw(c.threadStartCount, reinterpret_cast<void *>(stored - 1));
  return r;
}

Y_API YResult YCoreOnThreadExit(void) {
  CoreState &c = gCore;
  void *value = nullptr;
  if (YResult r = YTlsGetValue(c.threadStartCount, &value); r < 0) return r;
  // The slot's pointer value is the count itself: 2 is stored back as 1, while 1 or 0 ends the
  // thread's use of the core.
  auto count = reinterpret_cast<uintptr_t>(value);
  if (count > 1) return YTlsSetValue(c.threadStartCount, reinterpret_cast<void *>(count - 1));
  return YCoreThreadUninit(0);
}
