// The exported debug output.
#include <cstring>

#include "core/check.h"
#include "core/text_arg.h"
#include "platform/console_window.h"
#include "platform/debug_sink.h"
#include "platform/win32_error.h"
#include "ycore/debug.h"
#include "ycore/memory.h"
#include "ycore/string.h"

namespace ycore {
namespace {

constexpr int32_t kMessageUnits = 16383;

// A console write of the whole text to standard error, whatever it is:
// a redirected standard error still gets the text. A closed one drops it.
YResult WriteConsole(const char16_t *text, int32_t length) {
  int err = yplat::StdErrWrite(text, static_cast<size_t>(length));
  if (err == 0) return kOk;
  uint32_t win32 = yplat::Win32FromErrno(err);
  if (win32 == yplat::kWin32InvalidHandle || win32 == 1) return kOk;
  return FailWin32(win32, nullptr, u"   at WriteConsoleW\r\n");
}

// The debugger takes at most kMessageUnits units, NUL-terminated, at a time.
YResult WriteDebugger(const char16_t *text, int32_t length) {
  if (length <= kMessageUnits) {
    yplat::DebuggerOutput(text, static_cast<size_t>(length));
    return kOk;
  }
  void *block = nullptr;
  if (YResult r = YAllocArray(sizeof(char16_t), kMessageUnits + 1, &block); r < 0) return r;
  auto *chunk = static_cast<char16_t *>(block);
  for (int32_t done = 0; done < length;) {
    int32_t n = length - done < kMessageUnits ? length - done : kMessageUnits;
    memcpy(chunk, text + done, static_cast<size_t>(n) * sizeof(char16_t));
    chunk[n] = u'\0';
    yplat::DebuggerOutput(chunk, static_cast<size_t>(n));
    done += n;
  }
  YFree(chunk);
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YDebugPrintN(HYString hValue) {
  const YWChar *text = nullptr;
  int32_t length = 0;
  if (YResult r = YStringGetBufferW(hValue, &length, &text); r < 0) return r;
  if (length == 0) return kOk;
  if (!yplat::DebuggerPresent() && yplat::ConsoleWindowPresent())
    return WriteConsole(text, length);
  return WriteDebugger(text, length);
}

Y_API YResult YDebugPrintA(const char *szValue) {
  TextArg value(szValue);
  if (value.Result() < 0) return value.Result();
  return YDebugPrintN(value.Get());
}

Y_API YResult YDebugPrintW(const YWChar *szValue) {
  TextArg value(szValue);
  if (value.Result() < 0) return value.Result();
  return YDebugPrintN(value.Get());
}
