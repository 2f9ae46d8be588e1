// Steps of the start-up and shutdown that belong to later parts of the
// floor: the error machinery's slots and report, and the shared empty
// string. Each is a seam that succeeds until its issue replaces the body.
#pragma once

#include "ycore/base.h"

namespace ycore {

// The last-error slot and the error guard slot.
YResult YErrorInitialize();
YResult YErrorUninitialize();

// Takes the thread's last error out and writes it to the debug output under
// the category "YError". Returns 0 or the failure of the report.
YResult YErrorReport(YResult code);

// Releases the shared empty string.
YResult YStringFreeEmptyCache();

}  // namespace ycore
