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

// Every result code of the library with its name and default message, in
// order: -1 to -34, then the outside origins -90 to -97. The codes below are
// declared from it and the default messages of both widths come from it.
#define Y_RESULT_CODES(X)                                                                       \
  X(kFailed, -1, "Operation failed")                                                          \
  X(kCoreError, -2, "Core error occurred")                                                    \
  X(kNullObject, -3, "Attempted to reference a NULL object")                                  \
  X(kOutOfMemory, -4, "Out of memory")                                                        \
  X(kNotImplemented, -5, "Operation is not implemented")                                      \
  X(kNotSupported, -6, "Operation is not supported")                                          \
  X(kInvalidOperation, -7, "Attempted to execute operation that is not valid for the object") \
  X(kOverflow, -8, "Overflow occurred")                                                       \
  X(kIndexOutOfRange, -9, "Access with index was out of range")                               \
  X(kInvalidArgument, -10, "Invalid argument")                                                \
  X(kArgumentNull, -11, "Argument is NULL")                                                   \
  X(kArgumentOutOfRange, -12, "Argument is out of range")                                     \
  X(kBadFormat, -13, "Argument format is invalid")                                            \
  X(kIOError, -14, "IO error occurred")                                                       \
  X(kEndOfStream, -15, "Unexpected end of stream")                                            \
  X(kInvalidEnum, -16, "Argument is an invalid enum value")                                   \
  X(kArithmetic, -17, "Arithmetic error occurred")                                            \
  X(kInvalidCast, -18, "The cast is invalid")                                                 \
  X(kDirectoryNotFound, -19, "Directory not found")                                           \
  X(kDriveNotFound, -20, "Drive not found")                                                   \
  X(kFileNotFound, -21, "File not found")                                                     \
  X(kModuleLoadError, -22, "Error loading module from file")                                  \
  X(kPathTooLong, -23, "Path is too long")                                                    \
  X(kSecurityError, -24, "Security error occurred")                                           \
  X(kAbandonedMutex, -25, "The wait completed due to an abandoned mutex")                     \
  X(kBadModuleFormat, -26, "Module has invalid format")                                       \
  X(kModuleNotFound, -27, "Module not found")                                                 \
  X(kEntryPointNotFound, -28, "Entry point not found in a module")                            \
  X(kBadFileFormat, -29, "File or stream format is invalid")                                  \
  X(kTimeout, -30, "Operation timed out")                                                     \
  X(kSocketError, -31, "Socket error occurred")                                               \
  X(kKeyNotFound, -32, "Key not found")                                                       \
  X(kAggregate, -33, "One or more errors occurred")                                           \
  X(kCanceled, -34, "Operation canceled")                                                     \
  X(kExternalError, -90, "External error occurred")                                           \
  X(kWin32Error, -91, "Win32 error occurred")                                                 \
  X(kComError, -92, "COM error occurred")                                                     \
  X(kClrError, -93, "CLR error occurred")                                                     \
  X(kSysError, -94, "Sys error occurred")                                                     \
  X(kMacError, -95, "MacOS error occurred")                                                   \
  X(kCppError, -96, "C++ error occurred")                                                     \
  X(kJvmError, -97, "JVM error occurred")

enum : YResult {
  kOk = 0,
#define Y_RESULT_CODE(name, value, message) name = value,
  Y_RESULT_CODES(Y_RESULT_CODE)
#undef Y_RESULT_CODE
};

// The messages YErrorSetLastCPA gives an argument error, by code.
#define Y_ARGUMENT_MESSAGES(X)                       \
  X(kInvalidArgument, "Argument is invalid")         \
  X(kArgumentNull, "Argument is NULL")               \
  X(kArgumentOutOfRange, "Argument is out of range") \
  X(kInvalidEnum, "Invalid enum value")

// Row numbers in the tables above, for caches kept beside them.
#define Y_ROW(name, ...) name,
enum class ResultRow : int { Y_RESULT_CODES(Y_ROW) kCount };
enum class ArgumentRow : int { Y_ARGUMENT_MESSAGES(Y_ROW) kCount };
#undef Y_ROW

constexpr int kResultCodeCount = static_cast<int>(ResultRow::kCount);
constexpr int kArgumentMessageCount = static_cast<int>(ArgumentRow::kCount);

// The row of a code in Y_RESULT_CODES; kResultCodeCount for a code without one.
constexpr int ResultCodeRow(YResult code) {
  switch (code) {
#define Y_ROW(name, ...) \
  case name:             \
    return static_cast<int>(ResultRow::name);
    Y_RESULT_CODES(Y_ROW)
#undef Y_ROW
  }
  return kResultCodeCount;
}

// The row of a code in Y_ARGUMENT_MESSAGES; -1 for a code without one.
constexpr int ResultArgumentRow(YResult code) {
  switch (code) {
#define Y_ROW(name, ...) \
  case name:             \
    return static_cast<int>(ArgumentRow::name);
    Y_ARGUMENT_MESSAGES(Y_ROW)
#undef Y_ROW
  }
  return -1;
}

}  // namespace ycore
