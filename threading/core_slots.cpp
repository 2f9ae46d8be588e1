// The threading subsystem's steps in the core's start-up and shutdown.
#include "core/startup_slots.h"
#include "platform/thread_handle.h"
#include "ycore/rwlock.h"
#include "ycore/thread.h"
#include "ycore/tls.h"

namespace {

// A thread's end: its slot values, then its own thread record (of a thread
// not started here) is marked ended.
void ReleaseThreadObjects() {
  YTlsReleaseThreadObjects();
  yplat::ThreadEndCurrent();
}

Y_STARTUP_SLOT_FILLER(FillThreadingSlots) {
  ycore::StartupSlots &s = ycore::gStartupSlots;
  s.tlsInitialize = &YTlsInitialize;
  s.tlsReleaseThreadObjects = &ReleaseThreadObjects;
  s.tlsUninitialize = &YTlsUninitialize;
  s.threadInitialize = &YThreadInitialize;
  s.threadUninitialize = &YThreadUninitialize;
  s.rwLockInitialize = &YRWLockInitialize;
  s.rwLockUninitialize = &YRWLockUninitialize;
  s.threadGetCurrentId = &YThreadGetCurrentId;
}

}  // namespace
