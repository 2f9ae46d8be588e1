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

namespace ycore {

// Result codes by name, for the library's own code.
enum : YResult {
  kOk = 0,
  kFailed = -1,
  kCoreError = -2,
  kNullObject = -3,
  kOutOfMemory = -4,
  kNotImplemented = -5,
  kNotSupported = -6,
  kInvalidOperation = -7,
  kOverflow = -8,
  kIndexOutOfRange = -9,
  kInvalidArgument = -10,
  kArgumentNull = -11,
  kArgumentOutOfRange = -12,
  kBadFormat = -13,
  kIOError = -14,
  kEndOfStream = -15,
  kInvalidEnum = -16,
  kArithmetic = -17,
  kInvalidCast = -18,
  kDirectoryNotFound = -19,
  kDriveNotFound = -20,
  kFileNotFound = -21,
  kModuleLoadError = -22,
  kPathTooLong = -23,
  kSecurityError = -24,
  kAbandonedMutex = -25,
  kBadModuleFormat = -26,
  kModuleNotFound = -27,
  kEntryPointNotFound = -28,
  kBadFileFormat = -29,
  kTimeout = -30,
  kSocketError = -31,
  kKeyNotFound = -32,
  kAggregate = -33,
  kCanceled = -34,
  kExternalError = -90,
  kWin32Error = -91,
  kComError = -92,
  kClrError = -93,
  kSysError = -94,
  kMacError = -95,
  kCppError = -96,
  kJvmError = -97,
};

}  // namespace ycore
