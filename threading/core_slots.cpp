// The threading subsystem's steps in the core's start-up and shutdown.
#include "core/startup_slots.h"
#include "ycore/rwlock.h"
#include "ycore/tls.h"

namespace {

Y_STARTUP_SLOT_FILLER(FillThreadingSlots) {
  ycore::StartupSlots &s = ycore::gStartupSlots;
  s.tlsInitialize = &YTlsInitialize;
  s.tlsReleaseThreadObjects = &YTlsReleaseThreadObjects;
  s.tlsUninitialize = &YTlsUninitialize;
  s.rwLockInitialize = &YRWLockInitialize;
  s.rwLockUninitialize = &YRWLockUninitialize;
}

}  // namespace
