// Default messages of the library's result codes.
#pragma once

#include "ycore/base.h"

namespace ycore {

// The default message of a result code ("Unknown error occurred" for a code
// without one). Never null.
const char *ResultDefaultMessage(YResult code);

// The Windows codes with a finer library code: sets *pPassParam when the
// finer record carries the caller's parameter. Returns 0 when none maps.
YResult ResultFromWin32(uint32_t win32Code, bool *pPassParam);

}  // namespace ycore
