// The error machinery's start-up and shutdown steps, and the steps of it
// that belong to later parts of the floor. The later ones are seams: each
// keeps its call point and does the least until its part replaces the body.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/error.h"
#include "ycore/string.h"  // YStringFreeEmptyCache, a step of the shutdown

namespace ycore {

// The last-error slot, then the guard slot; the first failure is returned.
YResult YErrorInitialize();
// Frees the guard slot, then the last-error slot.
YResult YErrorUninitialize();

// Takes the thread's last error out and writes it to the debug output under
// the category "YError". Returns 0 or the failure of the report.
YResult YErrorReport(YResult code);

// Seam: writes one recorded error to the trace source (or the debug output).
// Returns 0 or a failure that its callers ignore. Comes with tracing.
YResult YErrorTrace(YResult code, HYString hMessage, HYString hParam, int32_t externalError,
                    HYString hExternalCallStack, HYError hError, HYObject hSource,
                    const char16_t *szCategory, int32_t frames, uint32_t useDebugOutput);

// Seam: the to-string operation of YError (its text with the code prefix).
// Comes with the error text writer (YErrorWriteText), which writes numbers
// and addresses through the builder's typed appends.
YResult YErrorToStringInstance(HYObject hError, HYString hFormat, HYString *phValue);

}  // namespace ycore
