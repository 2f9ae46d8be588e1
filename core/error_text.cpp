// Errors as text, and errors moved about: the error trace, reports, capture
// and raise across threads, and suppression.
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "core/call_stack.h"
#include "core/check.h"
#include "core/error_object.h"
#include "core/event_internal.h"
#include "core/floor_seams.h"
#include "core/last_error.h"
#include "core/lifecycle.h"
#include "core/result_codes.h"
#include "core/startup_slots.h"
#include "core/text_arg.h"
#include "core/text_result.h"
#include "ycore/callback.h"
#include "ycore/error.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"

namespace ycore {
namespace {

// An error with this code lists even a single inner error in the numbered form; for other codes a
// lone inner error follows the message after an arrow.
constexpr YResult kManyErrors = -33;
// Serves twice: as the event kind passed to the sinks, and as the trace level from which the trace
// source is chosen over the debug log.
constexpr int32_t kErrorEvent = 2;

// Digits of a number, written right to left into a small buffer.
class Digits {
 public:
  // Fills the buffer from the right and leaves its last element zero as the terminator. The
  // longest value, 19 digits and a sign, fits in the 23 places before it.
  explicit Digits(int64_t value) {
    // Negating in unsigned arithmetic keeps INT64_MIN defined: its magnitude is 2^63, which
    // int64_t cannot hold.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
    // The body runs before the test, so 0 gives "0" and not an empty text.
    do {
      *--p_ = static_cast<char16_t>(u'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p_ = u'-';
  }
  // Keeps leading zeros, so the width is fixed: 0x1F gives 000000000000001F.
  static Digits Hex16(uint64_t value) {
    Digits d;
    for (int i = 0; i < 16; ++i, value >>= 4) *--d.p_ = u"0123456789ABCDEF"[value & 15];
    return d;
  }
  // Points into this object's own buffer. A temporary Digits lives until the end of the full
  // expression, so its text must be used within that statement.
  const char16_t *Text() const { return p_; }

 private:
  Digits() = default;
  char16_t buffer_[24] = {};
  char16_t *p_ = buffer_ + 23;
};

// Appends in order, stopping at the first failure, which it keeps.
class Writer {
 public:
  explicit Writer(YStringBuilderW *b) : b_(b) {}
  Writer &Text(const char16_t *text) {
    if (r_ >= 0) r_ = YStringBuilderAppendW(b_, text);
    return *this;
  }
  Writer &String(HYString hText) {
    if (r_ >= 0) r_ = YStringBuilderAppendNW(b_, hText);
    return *this;
  }
  Writer &Number(int64_t value) { return Text(Digits(value).Text()); }
  // The argument has already been evaluated when the kept failure is looked at. Work that must not
  // run after a failure needs a test of Result() before the call.
  Writer &Then(YResult r) {
    if (r_ >= 0) r_ = r;
    return *this;
  }
  YResult Result() const { return r_ < 0 ? r_ : kOk; }

 private:
  YStringBuilderW *b_;
  YResult r_ = kOk;
};

YResult WriteText(const YErrorRecord *e, YStringBuilderW *b, bool withCode);

// The frames' text, made once from the captured frames and then shared.
YResult FramesText(YErrorRecord *e, HYString *phText) {
  // Returns early on a failure and also when the text already exists; the caller frees what it
  // receives.
  if (YResult r = YStringGetConcurrent(&e->hFramesText, phText); r < 0 || *phText != nullptr)
    return r;
  uint32_t length = 0;
  char *text = YCallStackToString(e->arFrames, e->frameCount, &length);
  // Success with a null text: the frames are left out of the output, nothing is cached, and a
  // later request tries again.
  if (text == nullptr) return kOk;
  HYString hText = nullptr;
  if (YResult r = YStringPromoteBufferA(text, static_cast<int32_t>(length), YMMTStandard, &hText);
      r < 0) {
    // The promoted string takes over the malloc buffer only on success, so a failure leaves it to
    // be freed here.
    free(text);
    return r;
  }
  // The text is handed out even when caching it fails, so the caller must free it whatever the
  // result.
  YResult r = YStringSetConcurrent(hText, &e->hFramesText);
  *phText = hText;
  return r;
}

YResult WriteEntry(const YCallStackEntry &entry, YStringBuilderW *b) {
  Writer w(b);
  w.Text(u"   at ");
  if (!YStringIsEmpty(entry.Function)) {
    w.String(entry.Function);
  } else if (char *text = YCallStackAddressToString(reinterpret_cast<uint64_t>(entry.Addr));
             text != nullptr) {
    {
      // The inner block ends the wrapper's life before the text it was built from is freed.
      TextArg wrapped(static_cast<const char *>(text));
      w.Then(wrapped.Result()).String(wrapped.Get());
    }
    free(text);
  } else {
    w.Text(Digits::Hex16(reinterpret_cast<uint64_t>(entry.Addr)).Text());
  }
  // The line number depends on the file: without a file name it is not written, whatever its
  // value.
  if (!YStringIsEmpty(entry.File))
    w.Text(u" in ").String(entry.File).Text(u":line ").Number(entry.Line);
  return w.Text(u"\r\n").Result();
}

YResult WriteCallStack(YErrorRecord *e, YStringBuilderW *b) {
  Writer w(b);
  if (!YStringIsEmpty(e->hExternalCallStack)) w.String(e->hExternalCallStack);
  if (e->frameCount > 0 && w.Result() >= 0) {
    HYString hText = nullptr;
    // Then runs before String's argument is read, so hText already holds what FramesText stored.
    // The free below covers failures too.
    w.Then(FramesText(e, &hText)).String(hText);
    YStringFree(hText);
  }
  const auto *entries = static_cast<const YCallStackEntry *>(e->entries.pBuffer);
  for (int32_t i = 0; i < e->entries.count && w.Result() >= 0; ++i)
    w.Then(WriteEntry(entries[i], b));
  return w.Result();
}

bool HasCallStack(const YErrorRecord *e) {
  return !YStringIsEmpty(e->hExternalCallStack) || e->frameCount > 0 || e->entries.count > 0;
}

YResult WriteText(const YErrorRecord *e, YStringBuilderW *b, bool withCode) {
  Writer w(b);
  if (withCode) w.Text(u"(").Number(e->code).Text(u") ");
  w.String(e->hMessage);
  if (!YStringIsEmpty(e->hParam)) w.Text(u"\r\nParam: ").String(e->hParam);
  if (e->externalError != 0) w.Text(u"\r\nExternal error: ").Number(e->externalError);
  // An error with one inner error becomes a chain, "(code) outer ---> (code) inner"; otherwise
  // each is listed under its index, from InnerError[0]. Inner errors show their code even when
  // withCode is false.
  if (e->innerErrorCount == 1 && e->code != kManyErrors) {
    w.Text(u" ---> ").Then(WriteText(AsError(e->arhInnerErrors[0]), b, true));
    w.Text(u"\r\n   --- End of inner error call stack ---");
  } else {
    for (int32_t i = 0; i < e->innerErrorCount; ++i) {
      w.Text(u"\r\n---> InnerError[").Number(i).Text(u"]: ");
      w.Then(WriteText(AsError(e->arhInnerErrors[i]), b, true)).Text(u"<---\r\n");
    }
  }
  if (HasCallStack(e)) {
    w.Text(u"\r\n");
    // The cast is needed because writing the frames may cache their text in the record. The test
    // keeps that work from starting after a failure.
    if (w.Result() >= 0) w.Then(WriteCallStack(const_cast<YErrorRecord *>(e), b));
  }
  return w.Result();
}

// Builds text in a temporary builder and hands it out as a new string.
template <class Fill>
YResult BuildString(Fill fill, HYString *phValue) {
  WideBuilder b;
  if (b.Result() < 0) return b.Result();
  // A failed fill returns before Detach, so no partial text reaches the caller.
  if (YResult r = fill(b.Get()); r < 0) return r;
  return b.Detach(phValue);
}

// The calling thread's id, read only for a line that is written (all bits
// set when it cannot be had).
uint64_t ThreadId() { return CurrentThreadIdOrAllOnes(); }

// The full form of the trace: the error's own text.
YResult TraceFull(YResult code, YErrorRecord *e, HYObject hSource, int32_t level,
                  const char16_t *szCategory, uint32_t useDebugOutput) {
  // The source and the debug log are alternatives, never both. With neither wanted, no text is
  // built.
  const bool toSource = level >= kErrorEvent;
  if (!toSource && useDebugOutput == 0) return kOk;
  HYString hText = nullptr;
  // The trace source receives the code as an argument of its own, so the text repeats it only for
  // the debug log.
  if (YResult r = BuildString([&](YStringBuilderW *b) { return WriteText(e, b, !toSource); },
                              &hText);
      r < 0)
    return r;
  YResult r = kOk;
  if (toSource) {
    r = gStartupSlots.traceSourceTraceEventN(hSource, kErrorEvent, code, hText);
  } else if (auto log = gStartupSlots.debugLogW; log != nullptr) {
    r = log(kErrorEvent, szCategory, u"[TID: {ST}] {NS}", ThreadId(), hText);
  }
  YStringFree(hText);
  return r;
}

YResult TraceShort(YResult code, HYString hMessage, HYString hParam, int32_t externalError,
                   HYString hExternalCallStack, HYObject hSource, int32_t level,
                   const char16_t *szCategory, int32_t frames, uint32_t useDebugOutput) {
  const char16_t *defaultMessage = ResultDefaultMessageW(code);
  // The trace source gets just the default message here; the message, parameter and stacks go only
  // to the debug log.
  if (level >= kErrorEvent)
    return gStartupSlots.traceSourceTraceEventW(hSource, kErrorEvent, code, defaultMessage);
  if (useDebugOutput == 0) return kOk;
  auto log = gStartupSlots.debugLogW;
  if (log == nullptr) return kOk;
  HYString hStack = nullptr;
  if (auto stack = gStartupSlots.environmentGetCallStack; stack != nullptr) {
    // Frames 1 skips 2, a negative count skips 1, and the largest int stays as it is because
    // adding one would overflow.
    int32_t skip = frames < 0 ? 1 : (frames == 0x7FFFFFFF ? frames : frames + 1);
    if (YResult r = stack(skip, &hStack); r < 0) return r;
  }
  const bool anyStack = !YStringIsEmpty(hExternalCallStack) || !YStringIsEmpty(hStack);
  // The {NS}{S} pair prints one message: hMessage when it has text, otherwise the default.
  YResult r = log(kErrorEvent, szCategory,
                  u"[TID: {ST}] ({I}) {NS}{S}. Param: {NS}. External error: {I}{S}{NS}{NS}",
                  ThreadId(), code, hMessage, YStringIsEmpty(hMessage) ? defaultMessage : u"",
                  hParam, externalError, anyStack ? u"\r\n" : u"", hExternalCallStack, hStack);
  YStringFree(hStack);
  return r;
}

}  // namespace

YResult YErrorToStringInstance(HYObject hError, HYString /*hFormat*/, HYString *phValue) {
  if (hError == nullptr) return FailArg(kArgumentNull, "hObject");
  if (phValue == nullptr) return FailArg(kArgumentNull, "phValue");
  return BuildString(
      [&](YStringBuilderW *b) { return WriteText(AsError(hError), b, true); }, phValue);
}

YResult ErrorCallStackText(HYError hError, HYString *phValue) {
  return BuildString([&](YStringBuilderW *b) { return WriteCallStack(AsError(hError), b); },
                     phValue);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YErrorWriteText(HYError hError, YStringBuilderW *pBuilder, YBoolean withCode) {
  if (hError == nullptr) return FailArg(kArgumentNull, "hError");
  return WriteText(AsError(hError), pBuilder, withCode != 0);
}

Y_API YResult YErrorWriteCallStack(HYError hError, YStringBuilderW *pBuilder) {
  if (hError == nullptr) return FailArg(kArgumentNull, "pError");
  return WriteCallStack(AsError(hError), pBuilder);
}

Y_API YResult YErrorTrace(YResult code, HYString hMessage, HYString hParam, int32_t externalError,
                          HYString hExternalCallStack, HYError hError, HYObject hSource,
                          const YWChar *szCategory, int32_t frames, uint32_t useDebugOutput) {
  ErrorGuard guard;
  bool fine = true;
  int32_t level = 0;
  if (hSource != nullptr && gStartupSlots.traceSourceGetTraceLevel != nullptr)
    fine = gStartupSlots.traceSourceGetTraceLevel(hSource, &level) >= 0;
  // The error given may belong to another failure, so its text is used only when the codes agree.
  // If the full form fails, the short one below is tried.
  if (fine && hError != nullptr && AsError(hError)->code == code) {
    if (TraceFull(code, AsError(hError), hSource, level, szCategory, useDebugOutput) >= 0)
      return kOk;
  }
  // A failed query may have left anything in level; 0 rules out the trace source and leaves the
  // debug log.
  if (!fine) level = 0;
  return TraceShort(code, hMessage, hParam, externalError, hExternalCallStack, hSource, level,
                    szCategory, frames, useDebugOutput);
}

Y_API YResult YErrorCapture(YResult code, HYError *phError) {
  Y_CHECK_NULL(phError);
  *phError = nullptr;
  // A code that is no failure succeeds with a null error, and the thread's last error stays where
  // it is.
  if (code >= 0) return kOk;
  HYError hLast = nullptr;
  {
    ErrorGuard guard;
    if (guard.Held()) {
      if (YResult r = TakeLastError(&hLast); r < 0) return r;
    }
  }
  // The reference taken from the thread passes to the caller.
  if (hLast != nullptr && AsError(hLast)->code == code) {
    *phError = hLast;
    return kOk;
  }
  // A last error with a different code is released, not put back, and a new error is made from the
  // code alone.
  if (hLast != nullptr) YObjectUnref(hLast);
  return YErrorCreateN(code, nullptr, nullptr, 0, nullptr, nullptr, 0, phError);
}

Y_API __attribute__((noinline)) YResult YErrorRaise(HYError hError) {
  ErrorGuard guard;
  if (hError == nullptr) return kArgumentNull;  // inside the guard: not recorded
  const YResult code = AsError(hError)->code;
  // Left out of the new stack: the store and this function.
  if (YResult r = YErrorStore(hError, Y_ERROR_SKIP_FRAME | Y_ERROR_REMOTE_CALL_STACK); r < 0)
    return r;
  asm volatile("" ::: "memory");  // no tail call: this frame is counted
  // Success returns the error's own code, not kOk, so a caller can pass the result straight on.
  return code;
}

Y_API YResult YErrorReportEx(YResult code, HYError hError) {
  // With no source the level stays 0, so the report can go only to the debug log.
  return YErrorTrace(code, nullptr, nullptr, 0, nullptr, hError, nullptr, u"YError", 1, 1);
}

Y_API YResult YErrorReport(YResult code) {
  HYError hError = nullptr;
  {
    ErrorGuard guard;
    if (guard.Held()) {
      if (YResult r = TakeLastError(&hError); r < 0) return r;
    }
  }
  YResult r = YErrorReportEx(code, hError);
  if (hError != nullptr) {
    // The reference is released even after a failed trace, whose failure then takes precedence.
    if (YResult u = YObjectUnref(hError); u < 0 && r >= 0) r = u;
  }
  return r < 0 ? r : kOk;
}

Y_API YResult YErrorSuppress(YResult code) {
  HYError hError = nullptr;
  {
    ErrorGuard guard;
    // If the last error cannot be taken, suppression ends quietly: no trace, no event.
    if (guard.Held() && TakeLastError(&hError) < 0) return kOk;
  }
  // Handlers run only after a successful trace, outside the guard's block above and while this
  // function still holds its reference. hError may be null or carry a code other than the one
  // suppressed.
  if (YErrorTrace(code, nullptr, nullptr, 0, nullptr, hError, gCore.suppressedTraceSource,
                  u"YErrorSuppressed", 1, gCore.errorDebugOutput) >= 0)
    RaiseEvent<YErrorSuppressedCallbackProc>(&gCore.errorSuppressed, code, hError);
  // A failed trace is not reported; only a failed release reaches the caller.
  const YResult r = hError != nullptr ? YObjectUnref(hError) : kOk;
  return r < 0 ? r : kOk;
}
