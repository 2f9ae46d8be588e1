// Windows error codes for failed system calls.
//
// The library records a failed system call as the Windows call it stands for
// would have failed: with that call's error code and its name in the external
// call stack. This maps errno values to those codes by meaning.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yplat {

// Windows codes the library's own code names directly.
enum : uint32_t {
  kWin32Success = 0,
  kWin32InvalidHandle = 6,
  kWin32NotEnoughMemory = 8,
  kWin32InvalidParameter = 87,
  kWin32NoUnicodeTranslation = 1113,
};

// The Windows code for an errno value (kWin32Success for 0).
uint32_t Win32FromErrno(int err);

// The system text of a Windows code (the strerror text of its errno) into
// buf as UTF-8; returns its length, 0 (and an empty text) when there is none.
size_t Win32ErrorText(uint32_t code, char *buf, size_t size);

}  // namespace yplat
