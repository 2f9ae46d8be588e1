/*
 * Turns four termination signals into one event that threads can wait on through an ordinary
 * handle. Installing clears the event and swaps in the handler; removing puts back the saved
 * actions. gInstalled stops a second install from saving our own handler as the previous action.
 */
#include "platform/console_signals.h"

#include <signal.h>

#include <cerrno>

#include "platform/event_handle.h"
#include "platform/win32_error.h"

namespace yplat {
namespace {

constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

// One reference, unsignalled, no waiters, manual reset: once set it stays set until the next
// install.
constinit EventRecord gExitRecord = {{HandleKind::kEvent, 1}, 0, 0, 1};
constinit struct sigaction gPrevious[4] = {};
constinit bool gInstalled = false;

// Async-signal-safe: an atomic store and at most one futex wake; errno kept.
void OnConsoleSignal(int) {
  int saved = errno;
  EventSetRecord(&gExitRecord);
  errno = saved;
}

}  // namespace

void *ConsoleExitEventHandle() { return &gExitRecord; }

uint32_t ConsoleSignalsInstall() {
  EventReset(&gExitRecord);
  if (gInstalled) return kWin32Success;
  struct sigaction action = {};
  action.sa_handler = &OnConsoleSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < 4; ++i) {
    if (sigaction(kSignals[i], &action, &gPrevious[i]) != 0) {
      // Read before the rollback, whose sigaction calls may change errno. If i is 2, entries 1 and
      // 0 are restored.
      uint32_t code = Win32FromErrno(errno);
      while (i-- > 0) sigaction(kSignals[i], &gPrevious[i], nullptr);
      return code;
    }
  }
  gInstalled = true;
  return kWin32Success;
}

void ConsoleSignalsRemove() {
  if (!gInstalled) return;
  for (size_t i = 0; i < 4; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
  gInstalled = false;
}

}  // namespace yplat
