// The core's process-wide state and the sequences that start and stop it.
//
// The start count, the flags and the core module variable are plain
// variables: a host starts and stops the library from one thread at a time,
// and the loader serialises the library's constructor and destructor.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/event.h"
#include "ycore/list.h"
#include "ycore/module.h"
#include "ycore/monitor.h"
#include "ycore/tls.h"

namespace ycore {

struct CoreState {
  HYModule coreModule;           // the core module once registered
  uint32_t startCount;           // YCoreOnStart calls not yet matched by YCoreOnExitEx
  uint32_t initialising;         // set while YCoreInit runs
  uint32_t shutDown;             // set once by YCoreUninit, never cleared
  uint32_t coreDebugOutput;      // Y_CORE_USE_DEBUG_OUTPUT present
  uint32_t errorDebugOutput;     // Y_ERROR_USE_DEBUG_OUTPUT present
  uint32_t moduleMonitorReady;   // between YMonitorInit and YMonitorDispose
  YMonitor moduleMonitor;        // guards moduleList
  YList moduleList;              // HYModule, one reference each, registration order
  HYTls threadStarted;           // 1 once the modules' thread-init ran on a thread
  HYTls threadStartCount;        // YCoreOnThreadStart calls not yet matched
  YEvent errorSuppressed;        // YErrorSuppressedCallback handlers
  HYObject errorTraceSource;     // "Core/Error"
  HYObject suppressedTraceSource;  // "Core/ErrorSuppressed"
};

extern constinit CoreState gCore;

// Set for good once the shutdown began: start-up, module and type
// registration and type static initialisation refuse from then on.
inline bool CoreIsShutDown() { return gCore.shutDown != 0; }

// True while YCoreInit runs (a nested start finds its state in the making).
inline bool CoreIsInitialising() { return gCore.initialising != 0; }

// The module monitor, when it exists. Every user enters and leaves it only
// while it is initialised.
void ModuleMonitorEnter();
void ModuleMonitorExit();

// Removes a module that the shutdown took out of the module list, as
// YCoreUninit's third step does.
YResult RemoveModuleAtShutdown(HYModule hModule, uint32_t terminating);

// The core module's create procedure (the record of YCoreModuleInitRecord).
YResult YCoreModuleCreate(HYModule *phModule);

// The sequences. Each returns 0 or the first failure, recorded.
YResult YCoreInit();
YResult YCoreThreadInit();
YResult YCoreThreadUninit(uint32_t terminating);
YResult YCoreUninit(uint32_t terminating);

// The library entry: what the loader's attach and detach calls run. reason:
// 1 process attach, 2 thread attach, 3 thread detach, 0 process detach.
// Returns non-zero when the call succeeded (false refuses the load).
YBoolean YCoreDllMain(uint32_t reason, YBoolean terminating);

// The thread start work at the library's entry points: one thread-local
// read once the thread is known (the thread-exit key armed and, while the
// core is up, the modules' thread-init procedures run for the thread).
void ThreadStartSlow();
extern constinit thread_local uint8_t tThreadStartDone;
[[gnu::always_inline]] inline void EnsureThreadStartWork() {
  if (tThreadStartDone == 0) [[unlikely]] ThreadStartSlow();
}

// True once the process is exiting (set by an atexit handler), as opposed
// to the library being unloaded.
bool ProcessIsTerminating();

}  // namespace ycore
