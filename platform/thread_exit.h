// The thread-exit key: one pthread key whose destructor runs a thread's exit
// work for every thread that used the library, whoever created the thread.
//
// A thread arms the key at its first use of the library; the check is one
// thread-local read. At unload the key is deleted, so that no thread's end
// calls into unmapped code.
#pragma once

#include <cstdint>

namespace yplat {

// Where the calling thread stands. Bit 0 set: armed. A thread that uses the
// library again after its exit work ran (from a later key destructor) is
// armed once more and gets another round.
enum class ThreadExitPhase : uint8_t {
  kFresh = 0,       // never armed
  kArmed = 1,       // its end runs the handler
  kExited = 2,      // the handler ran for it
  kArmedAgain = 3,  // used again after that; its end runs the handler once more
};

extern constinit thread_local ThreadExitPhase tThreadExitPhase;

using ThreadExitHandler = void (*)();

// Creates the key when there is none and makes handler what every armed
// thread's end calls. Returns 0 or the Windows code of the failure.
uint32_t ThreadExitInstall(ThreadExitHandler handler);

// Deletes the key: threads that end afterwards call nothing, including those
// armed before.
void ThreadExitRemove();

// The key's index; false while there is no key.
bool ThreadExitKey(uint32_t *pIndex);

// Arms the calling thread; returns its phase before the call. A thread stays
// unarmed while there is no key.
ThreadExitPhase ThreadExitArmSlow();

inline bool ThreadExitArmed() {
  return (static_cast<uint8_t>(tThreadExitPhase) & 1) != 0;
}

inline ThreadExitPhase ThreadExitCurrentPhase() { return tThreadExitPhase; }

// Runs the handler for the calling thread now, as its end would, and disarms
// it so that its end does not run it again (a thread that ends without the
// key destructors, such as the main thread at exit).
void ThreadExitRunNow();

}  // namespace yplat
