// Console control events: SIGINT (Ctrl+C), SIGQUIT (Ctrl+Break), SIGHUP
// (console closed) and SIGTERM (log-off, shutdown) set one process-lifetime
// manual-reset event record.
#pragma once

#include <cstdint>

namespace yplat {

// The handle of the exit record: never freed, so a late signal finds it.
void *ConsoleExitEventHandle();

// SetConsoleCtrlHandler(add): resets the record and installs the handler
// for the four signals (SA_RESTART), keeping the previous actions. Returns 0
// or the Windows code of the failure.
uint32_t ConsoleSignalsInstall();

// SetConsoleCtrlHandler(remove): restores the previous actions.
void ConsoleSignalsRemove();

}  // namespace yplat
