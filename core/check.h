// Argument checks and error recording for exported functions.
//
// Each helper records the failure as the thread's last error and returns its
// code. They are always inlined and never end in a tail jump, so that the
// setter's return address lies in the function that failed.
#pragma once

#include "core/result_codes.h"
#include "ycore/error.h"

namespace ycore {

// Keeps the call before it from becoming a tail jump.
[[gnu::always_inline]] inline YResult Reported(YResult code) {
  asm volatile("");
  return code;
}

// code with an 8-bit message and parameter name (either may be null).
[[gnu::always_inline]] inline YResult Fail(YResult code, const char *message,
                                           const char *param = nullptr) {
  return Reported(YErrorSetLastA(code, message, param, 0, nullptr, 0));
}

// code with its default message.
[[gnu::always_inline]] inline YResult Fail(YResult code) {
  return Reported(YErrorSetLastC(code));
}

// An argument error naming the parameter (-11 "Argument is NULL" and the like).
[[gnu::always_inline]] inline YResult FailArg(YResult code, const char *param) {
  return Reported(YErrorSetLastCPA(code, param));
}

// A failed system call: its Windows code, the parameter at fault (or null) and
// the call's external call stack ("   at VirtualAlloc\r\n").
[[gnu::always_inline]] inline YResult FailWin32(uint32_t win32Code, const char16_t *param,
                                                const char16_t *callStack) {
  return Reported(YErrorSetWin32W(win32Code, nullptr, param, callStack, 0));
}

}  // namespace ycore

// Returns -11 naming the argument when it is null.
#define Y_CHECK_NULL(arg)                                        \
  do {                                                           \
    if ((arg) == nullptr) [[unlikely]]                        \
      return ::ycore::FailArg(::ycore::kArgumentNull, #arg);  \
  } while (0)

// -12 "<arg> is less than zero" naming the argument.
#define Y_FAIL_NEGATIVE(arg) \
  ::ycore::Fail(::ycore::kArgumentOutOfRange, #arg " is less than zero", #arg)

// Returns -12 "<arg> is less than zero" naming the argument when it is negative.
#define Y_CHECK_NOT_NEGATIVE(arg)     \
  do {                                \
    if ((arg) < 0) [[unlikely]]       \
      return Y_FAIL_NEGATIVE(arg);    \
  } while (0)
