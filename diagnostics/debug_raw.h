// The raw debug output and log: the library's own channel for start-up,
// shutdown and the error machinery. They allocate nothing, take no lock and
// never touch the thread's last error.
#pragma once

#include "ycore/base.h"

namespace ycore {

// Hands the text to the debugger when one is attached, else writes it to
// standard error. Non-zero when the debugger took it or all of it was written;
// a null text counts as empty.
YBoolean YDebugPrintRawA(const char *szText);
YBoolean YDebugPrintRawW(const char16_t *szText);

// Writes one line "LEVEL: category: message\r\n" (no category part when
// szCategory is null or empty), segment by segment; the first segment that fails
// ends the line. level is a trace event type; any other value is OTHER.
void YDebugLogRaw(int32_t level, const char16_t *szCategory, const char16_t *szMessage);

}  // namespace ycore
