// Debugger and standard-error output.
//
// A debugger on Linux has no output channel of its own, so what it is handed
// goes to standard error as well; the two paths stay apart because callers
// treat them differently (the debugger always takes its text, standard error
// can fail). Nothing here allocates or takes a lock.
#pragma once

#include <cstddef>

namespace yplat {

// Longest message handed to the debugger at once, in characters; longer
// texts arrive as several messages.
inline constexpr size_t kDebuggerMessageMax = 16383;

// True when a debugger is attached: the process has a tracer (re-read from
// /proc/self/status at most once a second), or the fake says so.
bool DebuggerPresent();

// Reads /proc/self/status now: true when it shows a non-zero TracerPid.
bool TracerAttached();

// Hands length characters to the debugger. It reports nothing, as the system
// service it stands for does not.
void DebuggerOutput(const char *text, size_t length);
void DebuggerOutput(const char16_t *text, size_t length);

// Writes length characters to descriptor 2, 16-bit text as UTF-8, in one
// write() where the text fits the conversion buffer. SIGPIPE is never raised.
// Returns 0 when all was written, else the errno value (EBADF when the
// descriptor is closed).
int StdErrWrite(const char *text, size_t length);
int StdErrWrite(const char16_t *text, size_t length);

// Test hook: a fake debugger. While set, DebuggerPresent() returns attached
// and, when attached, DebuggerOutput hands each message to the callbacks
// instead of writing it.
struct DebuggerFake {
  bool attached;
  void (*outputA)(void *context, const char *text, size_t length);
  void (*outputW)(void *context, const char16_t *text, size_t length);
  void *context;
};

// Sets the fake (null: the real debugger again). The fake must outlive its use.
void SetDebuggerFake(const DebuggerFake *fake);

}  // namespace yplat
