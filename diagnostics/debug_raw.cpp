/*
 * Sends plain text straight to an attached debugger or to standard error, in either character
 * width, without string objects or formatting. The log function gathers pointers to the parts of
 * its line on the stack and passes them one by one through the wide print function, so no joined
 * copy is needed.
 */
#include "diagnostics/debug_raw.h"

#include <cerrno>
#include <cstring>

#include "platform/debug_sink.h"
#include "platform/utf16.h"
#include "ycore/trace_event.h"

namespace ycore {
namespace {

size_t TextLength(const char *s) { return strlen(s); }
size_t TextLength(const char16_t *s) { return yplat::Utf16Length(s); }

// errno survives, so that a caller can log a failed call before recording it.
template <typename Char>
YBoolean PrintRaw(const Char *text) {
  // Replaced before the length is taken, since strlen on null is undefined.
  static constexpr Char kEmpty[1] = {};
  if (text == nullptr) text = kEmpty;
  int savedErrno = errno;
  size_t length = TextLength(text);
  YBoolean written = 1;
  if (yplat::DebuggerPresent()) {
    yplat::DebuggerOutput(text, length);
  } else {
    written = yplat::StdErrWrite(text, length) == 0;
  }
  errno = savedErrno;
  return written;
}

// Has a word for unknown levels as well, so a line with an odd level is still written.
const char16_t *LevelWord(int32_t level) {
  switch (level) {
    case YTETCritical: return u"CRITICAL";
    case YTETError: return u"ERROR";
    case YTETWarning: return u"WARNING";
    case YTETInformation: return u"INFORMATION";
    case YTETVerbose: return u"VERBOSE";
    default: return u"OTHER";
  }
}

}  // namespace

YBoolean YDebugPrintRawA(const char *szText) { return PrintRaw(szText); }
YBoolean YDebugPrintRawW(const char16_t *szText) { return PrintRaw(szText); }

void YDebugLogRaw(int32_t level, const char16_t *szCategory, const char16_t *szMessage) {
  // Six is the most a line needs: level, separator, category, separator, message, line end.
  const char16_t *segments[6];
  int count = 0;
  segments[count++] = LevelWord(level);
  segments[count++] = u": ";
  if (szCategory != nullptr && szCategory[0] != 0) {
    segments[count++] = szCategory;
    segments[count++] = u": ";
  }
  segments[count++] = szMessage;
  segments[count++] = u"\r\n";
  for (int i = 0; i < count; ++i) {
    if (!YDebugPrintRawW(segments[i])) return;
  }
}

}  // namespace ycore
