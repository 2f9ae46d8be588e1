// A thread's start and exit around the library.
//
// Linux has no thread attach: a thread becomes known to the library at its
// first use (a thread-local slot access and the few entry points that start
// a thread), which arms the thread-exit key; the thread's end then runs its
// exit work from that key's destructor, whoever created the thread.
#pragma once

#include <cstdint>

#include "platform/thread_exit.h"

namespace ycore {

// The calling thread's exit work: its thread detach.
void RunThreadExitWork();

// Makes RunThreadExitWork what every armed thread's end runs. Returns 0 or
// the Windows code of the failure.
uint32_t InstallThreadExit();

// Unload: deletes the thread-exit key, so that no thread's end calls into
// the library any more.
void UninstallThreadExit();

// First use of the library on the calling thread.
void StartThreadSlow();

// One thread-local read once the thread is known.
[[gnu::always_inline]] inline void EnsureThreadStarted() {
  if (!yplat::ThreadExitArmed()) [[unlikely]] StartThreadSlow();
}

}  // namespace ycore
