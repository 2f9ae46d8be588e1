// The diagnostics subsystem's steps in the core's start-up and shutdown.
#include "core/startup_slots.h"
#include "diagnostics/debug_raw.h"
#include "diagnostics/processor_info.h"
#include "ycore/debug.h"
#include "ycore/environment.h"

namespace {

// Only stores function addresses and calls none of them, so it relies on no diagnostics state
// being set up. Each slot's type must match its function, so changing one signature means changing
// the slot too.
Y_STARTUP_SLOT_FILLER(FillDiagnosticsSlots) {
  ycore::gStartupSlots.processorInfoInitialize = &YProcessorInfoInitialize;
  ycore::gStartupSlots.debugLogRaw = &ycore::YDebugLogRaw;
  ycore::gStartupSlots.environmentGetVariableRaw = &YEnvironmentGetEnvironmentVariableRaw;
  ycore::gStartupSlots.environmentGetCallStack = &YEnvironmentGetCallStack;
  ycore::gStartupSlots.debugLogW = &YDebugLogW;
}

}  // namespace
