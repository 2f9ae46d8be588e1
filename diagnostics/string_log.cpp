// The raw log line a string writes before an over-release ends the process.
#include "core/startup_slots.h"
#include "diagnostics/debug_raw.h"
#include "text/string_internal.h"

namespace {

Y_STARTUP_SLOT_FILLER(FillStringRawLog) { ycore::gStringRawLog = &ycore::YDebugLogRaw; }

}  // namespace
