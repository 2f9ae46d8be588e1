// Result codes, their default messages and the tables that map outside
// codes (Win32, errno, HRESULT, MacOS, Mach) to the library's finer codes.
#pragma once

#include "ycore/base.h"

namespace ycore {

// The default message of a result code: the empty text for 0 and above,
// "Unknown error occurred" for a negative code without one. Never null.
const char *ResultDefaultMessage(YResult code);
const char16_t *ResultDefaultMessageW(YResult code);

// The message YErrorSetLastCPA gives an argument error, or null for a code
// that keeps its default message.
const char *ResultArgumentMessage(YResult code);

// The finer library code of an outside code: 0 when none maps. *pPassParam
// is set when the finer record carries the caller's parameter.
YResult ResultFromWin32(uint32_t win32Code, bool *pPassParam);
// errno values of this platform; enoentIsDirectory makes ENOENT -19.
YResult ResultFromErrno(int32_t err, bool enoentIsDirectory, bool *pPassParam);
// HRESULTs other than those of the Win32 facility (0x8007xxxx).
YResult ResultFromHResult(uint32_t hr, bool *pPassParam);
// MacOS status codes other than the errno range 100000 to 100999.
YResult ResultFromMacStatus(int32_t status, bool *pPassParam);
YResult ResultFromMach(int32_t machCode, bool *pPassParam);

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
