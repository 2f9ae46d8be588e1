// The debug log: one line of level, category and formatted message, written
// piece by piece through the debug output.
#include <cstdarg>

#include "core/check.h"
#include "core/startup_slots.h"
#include "core/text_arg.h"
#include "core/text_result.h"
#include "ycore/debug.h"
#include "ycore/string.h"
#include "ycore/string_format.h"

namespace ycore {
namespace {

// Takes exactly one level bit. Zero or a combination such as 3 gives null, which LogVAN turns into
// an invalid-enum failure rather than printing an unlabelled line.
const char16_t *LevelWord(int32_t level) {
  switch (level) {
    case 1: return u"CRITICAL";
    case 2: return u"ERROR";
    case 4: return u"WARNING";
    case 8: return u"INFORMATION";
    case 16: return u"VERBOSE";
    default: return nullptr;
  }
}


// The level check and the formatting both come before the first print, so a bad level or a failing
// format leaves nothing in the output. A print that fails later ends the line where it stands,
// with the earlier pieces already out. Level 2, category "Net" and message "down" give "ERROR:
// Net: down\r\n". No lock is held across the pieces, so lines from two threads can mix.
YResult LogVAN(int32_t level, HYString hCategory, HYString hFormat, va_list args) {
  const char16_t *word = LevelWord(level);
  if (word == nullptr) return FailArg(kInvalidEnum, "level");
  HeldString message;
  if (YResult r = YStringFormatVAN(message.Out(), hFormat, args); r < 0) return r;
  if (YResult r = YDebugPrintW(word); r < 0) return r;
  if (YResult r = YDebugPrintW(u": "); r < 0) return r;
  // An empty category drops its separator too, giving "ERROR: down" and not "ERROR: : down".
  if (!YStringIsEmpty(hCategory)) {
    if (YResult r = YDebugPrintN(hCategory); r < 0) return r;
    if (YResult r = YDebugPrintW(u": "); r < 0) return r;
  }
  if (YResult r = YDebugPrintN(message.Get()); r < 0) return r;
  return YDebugPrintW(u"\r\n");
}

// Adds no level, category or line end; the formatted text goes out in a single print, and a failed
// format prints nothing.
YResult PrintFormatVAN(HYString hFormat, va_list args) {
  HeldString text;
  if (YResult r = YStringFormatVAN(text.Out(), hFormat, args); r < 0) return r;
  return YDebugPrintN(text.Get());
}

// The forms with wrapped texts: each wrapping's failure comes first.
template <typename Category, typename Format>
YResult LogWrapped(int32_t level, Category category, Format format, va_list args) {
  // Both wrappers are locals that outlive the LogVAN call, so the handles taken from them stay
  // usable while it formats and prints. When both wrappings fail, the category's failure is the
  // one returned.
  TextArg hCategory(category), hFormat(format);
  if (hCategory.Result() < 0) return hCategory.Result();
  if (hFormat.Result() < 0) return hFormat.Result();
  return LogVAN(level, hCategory.Get(), hFormat.Get(), args);
}

// For callers that already hold the category as a string handle: only the format needs wrapping,
// in either character width.
template <typename Format>
YResult LogWithCategory(int32_t level, HYString hCategory, Format format, va_list args) {
  TextArg hFormat(format);
  if (hFormat.Result() < 0) return hFormat.Result();
  return LogVAN(level, hCategory, hFormat.Get(), args);
}

// The wrapped format must stay in scope until PrintFormatVAN returns, as that call reads the
// handle.
template <typename Format>
YResult PrintWrapped(Format format, va_list args) {
  TextArg hFormat(format);
  if (hFormat.Result() < 0) return hFormat.Result();
  return PrintFormatVAN(hFormat.Get(), args);
}

// A variadic form over its va_list form.
#define Y_WITH_ARGS(last, call) \
  va_list args;                 \
  va_start(args, last);         \
  const YResult r = call;       \
  va_end(args);                 \
  return r

}  // namespace
}  // namespace ycore

using namespace ycore;

// Formatting uses up args, so a caller that needs its list again must pass a va_copy. The caller
// also keeps the duty to call va_end, here and in the other va_list forms.
Y_API YResult YDebugLogVAN(int32_t level, HYString hCategory, HYString hFormat, va_list args) {
  return LogVAN(level, hCategory, hFormat, args);
}
// The macro declares the args that the call expression names, and stores the result before va_end,
// so that the list is closed on failure as well. Its first argument must be the last named
// parameter, as va_start requires.
Y_API YResult YDebugLogN(int32_t level, HYString hCategory, HYString hFormat, ...) {
  Y_WITH_ARGS(hFormat, LogVAN(level, hCategory, hFormat, args));
}
Y_API YResult YDebugLogA(int32_t level, const char *szCategory, const char *szFormat, ...) {
  Y_WITH_ARGS(szFormat, LogWrapped(level, szCategory, szFormat, args));
}
Y_API YResult YDebugLogW(int32_t level, const YWChar *szCategory, const YWChar *szFormat, ...) {
  Y_WITH_ARGS(szFormat, LogWrapped(level, szCategory, szFormat, args));
}
Y_API YResult YDebugLogVAA(int32_t level, const char *szCategory, const char *szFormat,
                           va_list args) {
  return LogWrapped(level, szCategory, szFormat, args);
}
Y_API YResult YDebugLogVAW(int32_t level, const YWChar *szCategory, const YWChar *szFormat,
                           va_list args) {
  return LogWrapped(level, szCategory, szFormat, args);
}
// The CN forms take the category as a handle and the format as plain text, so they go through
// LogWithCategory.
Y_API YResult YDebugLogCNA(int32_t level, HYString hCategory, const char *szFormat, ...) {
  Y_WITH_ARGS(szFormat, LogWithCategory(level, hCategory, szFormat, args));
}
Y_API YResult YDebugLogCNW(int32_t level, HYString hCategory, const YWChar *szFormat, ...) {
  Y_WITH_ARGS(szFormat, LogWithCategory(level, hCategory, szFormat, args));
}
Y_API YResult YDebugLogVACNA(int32_t level, HYString hCategory, const char *szFormat,
                             va_list args) {
  return LogWithCategory(level, hCategory, szFormat, args);
}
Y_API YResult YDebugLogVACNW(int32_t level, HYString hCategory, const YWChar *szFormat,
                             va_list args) {
  return LogWithCategory(level, hCategory, szFormat, args);
}

// From here on the forms print formatted text alone, so a caller that wants a line end puts it in
// the format.
Y_API YResult YDebugPrintFormatVAN(HYString hFormat, va_list args) {
  return PrintFormatVAN(hFormat, args);
}
Y_API YResult YDebugPrintFormatN(HYString hFormat, ...) {
  Y_WITH_ARGS(hFormat, PrintFormatVAN(hFormat, args));
}
Y_API YResult YDebugPrintFormatA(const char *szFormat, ...) {
  Y_WITH_ARGS(szFormat, PrintWrapped(szFormat, args));
}
Y_API YResult YDebugPrintFormatW(const YWChar *szFormat, ...) {
  Y_WITH_ARGS(szFormat, PrintWrapped(szFormat, args));
}
Y_API YResult YDebugPrintFormatVAA(const char *szFormat, va_list args) {
  return PrintWrapped(szFormat, args);
}
Y_API YResult YDebugPrintFormatVAW(const YWChar *szFormat, va_list args) {
  return PrintWrapped(szFormat, args);
}
