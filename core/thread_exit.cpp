#include "core/thread_exit.h"

#include "core/lifecycle.h"

namespace ycore {

// The thread detach: module thread-uninit procedures, the thread's slot
// values and its last error. A use of the library after it (from a later key
// destructor) starts the thread again.
void RunThreadExitWork() {
  YCoreDllMain(3, 0);
  tThreadStartDone = 0;
}

uint32_t InstallThreadExit() { return yplat::ThreadExitInstall(RunThreadExitWork); }

void UninstallThreadExit() { yplat::ThreadExitRemove(); }

void StartThreadSlow() { yplat::ThreadExitArmSlow(); }

}  // namespace ycore
