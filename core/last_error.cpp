// The thread's last error: the recorder, the store routine, the setter
// families and the readers.
#include "core/last_error.h"
#include "core/text_result.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/call_stack.h"
#include "core/check.h"
#include "core/error_object.h"
#include "core/floor_seams.h"
#include "core/lifecycle.h"
#include "core/result_codes.h"
#include "core/startup_slots.h"
#include "core/text_arg.h"
#include "platform/com_error_info.h"
#include "platform/win32_error.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/tls.h"

namespace ycore {

// Records failures as the calling thread's last error, kept as one error object in a thread-local
// slot. The text and C setters and the Win32, errno, COM, Mac and Mach families end in Record,
// which takes the old error out of the slot, drops it or nests it in a new one, and hands that to
// YErrorStore to capture the stack and fill the slot. The outside families first map the foreign
// code to a library result and may record several errors, one inside the other. The thread's guard
// byte ties the steps together: it does not nest, so whoever holds it must release it before
// calling Record or a family's N function. Until YErrorInitialize has run the guard cannot be
// held, and the setters only return their code.
constinit ErrorSlots gErrorSlots = {};
constinit thread_local uint8_t tErrorGuard = 0;

namespace {

// The top byte of the flags counts the frames to leave out of a captured stack (read back as flags
// >> 24). Functions on the way down add one for themselves, so a new layer that is not inlined has
// to add its own or the stack starts inside the error machinery.
constexpr uint32_t kSkipFrame = Y_ERROR_SKIP_FRAME;
constexpr uint32_t kKeep = Y_ERROR_KEEP_PREVIOUS;
constexpr uint32_t kNoStack = Y_ERROR_NO_CALL_STACK;
constexpr uint32_t kRemote = Y_ERROR_REMOTE_CALL_STACK;


// A string the caller owns for its scope.

bool GuardIsFree() { return gErrorSlots.guardReady && tErrorGuard == 0; }


// Where a store may add its own work on the error; nothing yet.
void YErrorOnStore(YResult /*code*/, HYError /*hError*/) {}

// Returns code whatever happens, so a caller can report and return in one statement. While the
// error is built the guard is held, so a failure inside YErrorCreateN records nothing and cannot
// recurse into here.
YResult Record(YResult code, HYString hMessage, HYString hParam, int32_t externalError,
               HYString hExternalCallStack, uint32_t flags) {
  ErrorGuard guard;
  // Either an outer call on this thread holds the guard or the machinery is not initialized;
  // nothing is recorded or traced then.
  if (!guard.Held()) return code;
  const uint32_t own = flags + kSkipFrame;
  HYError hNew = nullptr;
  HYError hPrevious = nullptr;
  // The old error leaves the slot here, so if no new one can be made the slot stays empty. After
  // shutdown this step is skipped, yet the trace below still runs.
  if (!CoreIsShutDown() && TakeLastError(&hPrevious) >= 0) {
    // Released before the new one is made, also when making it fails.
    if ((flags & kKeep) == 0 && hPrevious != nullptr) {
      YObjectUnref(hPrevious);
      hPrevious = nullptr;
    }
    // At most one inner error is passed; longer chains arise because the previous error carries
    // its own inner one. With kKeep and an empty slot the count is 0.
    const int32_t innerCount = hPrevious != nullptr ? 1 : 0;
    if (YErrorCreateN(code, hMessage, hParam, externalError, hExternalCallStack,
                      innerCount != 0 ? &hPrevious : nullptr, innerCount, &hNew) >= 0) {
      // kKeep has done its work by now. kRemote must not reach YErrorStore, which would overwrite
      // the external call stack just given to the new error. A failed store is ignored, and the
      // error is still traced.
      YErrorStore(hNew, own & ~(kKeep | kRemote));
    }
  }
  // hNew may be null here, after shutdown or when the error could not be made, so the trace is
  // also given the single values.
  YErrorTrace(code, hMessage, hParam, externalError, hExternalCallStack, hNew,
              gCore.errorTraceSource, u"YErrorSetLast", static_cast<int32_t>(own >> 24),
              gCore.errorDebugOutput);
  // Drops the reference from creation; the slot holds its own.
  if (hNew != nullptr) YObjectUnref(hNew);
  // The taken reference is still owned here when kKeep was set, whether or not the new error was
  // made.
  if (hPrevious != nullptr) YObjectUnref(hPrevious);
  return code;
}

// Without a captured stack an error still names the code that reported it.
void AppendCaller(void *caller, uint32_t flags) {
  // Adds the frame only if the caller allowed a stack and capture is switched off; otherwise the
  // captured frames already name the code.
  if ((flags & kNoStack) != 0 || !YCallStackIsCaptureDisabled()) return;
  // Record has released its guard by now, so it is taken afresh to change the stored error.
  ErrorGuard guard;
  if (guard.Held()) AppendToLastError(caller, nullptr, nullptr, 0);
}

// The YErrorSetLast text forms and the C forms: the texts wrapped under the
// guard, recorded, the caller's frame appended.
template <typename Message, typename Param, typename Stack>
[[gnu::always_inline]] inline YResult SetLastText(void *caller, YResult code, Message message,
                                                  Param param, int32_t externalError,
                                                  Stack stack, uint32_t flags) {
  ErrorGuard guard;
  // Leaves before any text is converted, as Record could not store the error anyway.
  if (!guard.Held()) return code;
  // The wrappers own what they converted until the function ends, so the handles from Get stay
  // valid through Record.
  TextArg hMessage(message), hParam(param), hStack(stack);
  // Needed before Record, which takes the guard itself and would return without recording if it
  // were still set.
  guard.Release();
  Record(code, hMessage.Get(), hParam.Get(), externalError, hStack.Get(), flags + kSkipFrame);
  AppendCaller(caller, flags);
  return code;
}

// The code is recorded as given, but the result is never a success: code 0 is stored as 0 and
// returned as kFailed, so a caller that passes the result on still reports a failure.
template <typename Message>
[[gnu::always_inline]] inline YResult SetLastC(void *caller, YResult code, Message message,
                                               const char *param) {
  SetLastText(caller, code, message, param, 0, HYString{nullptr}, 0);
  return code < 0 ? code : kFailed;
}

// The origin error with the outside code, then the finer one over it.
YResult RecordOutside(YResult origin, int32_t outsideCode, YResult finer, bool passParam,
                      HYString hMessage, HYString hParam, HYString hExternalCallStack,
                      uint32_t own) {
  // With a finer code two errors are made: the origin, which carries the outside code and external
  // stack, becomes the inner error of the finer one. Only the outer one captures a stack, hence
  // kNoStack here. Without a finer code the origin stands alone and captures the stack itself.
  Record(origin, hMessage, nullptr, outsideCode, hExternalCallStack,
         finer != 0 ? own | kNoStack : own);
  if (finer == 0) return origin;
  // kKeep is what nests the origin error; without it Record would release the error made just
  // above. The outside code is 0 here because the inner error has it.
  Record(finer, hMessage, passParam ? hParam : nullptr, 0, nullptr, own | kKeep);
  return finer;
}

// The guard is only tested, not taken, since the message look-up and Record each take it
// themselves. When it is not free the mapped code is still returned, the same one a recorded call
// gives.
YResult SetWin32(uint32_t win32Code, HYString hMessage, HYString hParam,
                 HYString hExternalCallStack, uint32_t flags) {
  bool passParam = false;
  const YResult finer = ResultFromWin32(win32Code, &passParam);
  if (!GuardIsFree()) return finer != 0 ? finer : kWin32Error;
  HeldString text;
  if (YStringIsEmpty(hMessage)) {
    // The result is ignored on purpose of the flow: a failed look-up must not keep the error
    // itself from being recorded.
    YErrorGetWin32ErrorMessageN(win32Code, text.Out());
    // hMessage only borrows from text, which therefore has to live until RecordOutside returns.
    hMessage = text.Get();
  }
  return RecordOutside(kWin32Error, static_cast<int32_t>(win32Code), finer, passParam,
                       hMessage, hParam, hExternalCallStack, flags + kSkipFrame);
}

// Works as SetWin32 does, with errno values. The ENOENT flag goes into the mapping because the
// number alone does not say whether a file or a directory was missing.
YResult SetSys(int32_t errnum, HYString hMessage, HYString hParam, HYString hExternalCallStack,
               uint32_t flags) {
  bool passParam = false;
  const YResult finer =
      ResultFromErrno(errnum, (flags & Y_ERROR_SYS_ENOENT_IS_DIRECTORY) != 0, &passParam);
  if (!GuardIsFree()) return finer != 0 ? finer : kSysError;
  HeldString text;
  if (YStringIsEmpty(hMessage)) {
    YErrorGetSysErrorMessageN(errnum, text.Out());
    hMessage = text.Get();
  }
  return RecordOutside(kSysError, errnum, finer, passParam, hMessage, hParam,
                       hExternalCallStack, flags + kSkipFrame);
}

// Example: status 100002 records kMacError with 100002, then SetSys(2) records kSysError with 2
// around it, and a finer code, if errno 2 has one, around both. The external stack stays with the
// innermost error, so SetSys gets null. Statuses outside the range are mapped directly, and an
// empty message is not filled in.
YResult SetMac(int32_t status, HYString hMessage, HYString hParam, HYString hExternalCallStack,
               uint32_t flags) {
  const uint32_t own = flags + kSkipFrame;
  if (status >= 100000 && status <= 100999) {
    // An errno value in the MacOS range: the errno record goes over it.
    Record(kMacError, hMessage, nullptr, status, hExternalCallStack, own | kNoStack);
    return SetSys(status - 100000, hMessage, hParam, nullptr, own | kKeep);
  }
  bool passParam = false;
  const YResult finer = ResultFromMacStatus(status, &passParam);
  return RecordOutside(kMacError, status, finer, passParam, hMessage, hParam,
                       hExternalCallStack, own);
}

// The origin is kExternalError with the Mach code as its external error. As in SetMac, no system
// text is looked up for an empty message.
YResult SetMach(int32_t machCode, HYString hMessage, HYString hParam,
                HYString hExternalCallStack, uint32_t flags) {
  bool passParam = false;
  const YResult finer = ResultFromMach(machCode, &passParam);
  return RecordOutside(kExternalError, machCode, finer, false, hMessage, hParam,
                       hExternalCallStack, flags + kSkipFrame);
}

// The upper 16 bits of a failed HRESULT of the Win32 facility: 0x80070005 gives 0x8007 here and
// the Win32 code 5 in its lower half.
constexpr uint32_t kWin32Facility = 0x8007;

// "   at " source "\r\n" and the caller's external call stack, as 16-bit text.
YResult ComCallStack(const yplat::ComErrorInfo &info, HYString hExternalCallStack,
                     HYString *phValue) {
  static constexpr char16_t kAt[] = u"   at ";
  const YWChar *stack = nullptr;
  int32_t stackLength = 0;
  if (YResult r = YStringGetBufferW(hExternalCallStack, &stackLength, &stack); r < 0) return r;
  // The array size counts the terminating NUL, so one is taken off, leaving 6 units. With a source
  // of 7 units and a stack of 20 the length is 6 + 7 + 2 + 20 = 35.
  const size_t atLength = sizeof kAt / sizeof kAt[0] - 1;
  const size_t length = atLength + info.sourceLength + 2 + static_cast<size_t>(stackLength);
  // Keeps length + 1 units within a signed 32-bit byte count: the largest block is 0x3fffffff
  // units, or 0x7ffffffe bytes. It also makes the int32_t casts below lossless.
  if (length >= 0x3fffffff) return Fail(kOverflow);
  void *block = nullptr;
  if (YResult r = YAllocArray(sizeof(char16_t), static_cast<int32_t>(length + 1), &block); r < 0)
    return r;
  auto *text = static_cast<char16_t *>(block);
  char16_t *p = text;
  memcpy(p, kAt, atLength * sizeof(char16_t));
  p += atLength;
  memcpy(p, info.source, info.sourceLength * sizeof(char16_t));
  p += info.sourceLength;
  *p++ = u'\r';
  *p++ = u'\n';
  memcpy(p, stack, static_cast<size_t>(stackLength) * sizeof(char16_t));
  // The NUL lies in the extra unit allocated above and is not part of length.
  p[stackLength] = u'\0';
  // On success the string takes over the block; on failure it still belongs to this function and
  // is freed below.
  YResult r = YStringPromoteBufferW(text, static_cast<int32_t>(length), YMMTDefault, phValue);
  if (r < 0) YFree(text);
  return r;
}

// This family keeps the previous error whatever the caller's flags say: each record is made with
// kKeep, so an earlier last error ends up as the innermost one.
YResult SetCom(int32_t hr, HYString hMessage, HYString hParam, HYString hExternalCallStack,
               uint32_t flags) {
  const uint32_t own = flags + kSkipFrame;
  const auto code = static_cast<uint32_t>(hr);
  // Read (and cleared) first, whatever happens next.
  yplat::ComErrorInfo info;
  const bool hasInfo = yplat::ComErrorInfoTake(&info);
  // Declared outside the block because hMessage and hExternalCallStack may borrow from them until
  // the last record is made.
  HeldString description, stack, systemText;
  {
    // Held while the texts are built, so a failure there leaves the last error alone. The block
    // ends before the first Record, which needs the guard free.
    ErrorGuard guard;
    if (hasInfo) {
      // The caller's message wins over the description. If the string cannot be made, hMessage
      // simply stays empty and the recording goes on.
      if (YStringIsEmpty(hMessage) && info.description != nullptr &&
          YStringCreateFromStrOrCharsW(info.description,
                                       static_cast<int32_t>(info.descriptionLength),
                                       description.Out()) >= 0) {
        hMessage = description.Get();
      }
      // On success the new text already contains the caller's external stack, so it replaces it;
      // on failure the caller's stack is used unchanged.
      if (info.source != nullptr && info.sourceLength > 0 &&
          ComCallStack(info, hExternalCallStack, stack.Out()) >= 0) {
        hExternalCallStack = stack.Get();
      }
    } else if (YStringIsEmpty(hMessage) && (code >> 16) == kWin32Facility) {
      // The system's text of an HRESULT of the Win32 facility is that of its code.
      YErrorGetWin32ErrorMessageN(code & 0xFFFF, systemText.Out());
      hMessage = systemText.Get();
    }
  }
  // Freed only after the block above, which reads the description and source out of it.
  yplat::ComErrorInfoFree(&info);
  // Example: 0x80070005 records kComError with the full HRESULT, then SetWin32(5) puts
  // kWin32Error, and any finer code, around it. The external stack goes to the innermost error
  // alone, and kNoStack leaves capturing to the outer ones.
  if ((code >> 16) == kWin32Facility) {
    Record(kComError, hMessage, nullptr, hr, hExternalCallStack, own | kKeep | kNoStack);
    return SetWin32(code & 0xFFFF, hMessage, hParam, nullptr, own | kKeep);
  }
  bool passParam = false;
  const YResult finer = ResultFromHResult(code, &passParam);
  if (finer == 0) {
    Record(kComError, hMessage, nullptr, hr, hExternalCallStack, own | kKeep);
    return kComError;
  }
  return RecordOutside(kComError, hr, finer, passParam, hMessage, hParam, hExternalCallStack,
                       own | kKeep);
}

// The text forms of an outside family: the texts wrapped under the guard,
// then the N form.
template <auto SetN, typename Code, typename Message, typename Param, typename Stack>
[[gnu::always_inline]] inline YResult SetOutsideText(Code code, Message message, Param param,
                                                     Stack stack, uint32_t flags) {
  // Held() is not tested here, unlike in SetLastText: the result depends on the mapping inside
  // SetN, which must run even when nothing can be recorded.
  ErrorGuard guard;
  TextArg hMessage(message), hParam(param), hStack(stack);
  // SetN tests or takes the guard again and would record nothing if it were still held.
  guard.Release();
  return SetN(code, hMessage.Get(), hParam.Get(), hStack.Get(), flags + kSkipFrame);
}

// UTF-8 into 16-bit units, lenient: an invalid sequence becomes U+FFFD. For
// system texts, which must not fail. Returns the units written (at most
// the byte count).
size_t Widen(const char *src, size_t length, char16_t *dst) {
  const auto *s = reinterpret_cast<const unsigned char *>(src);
  const unsigned char *end = s + length;
  size_t o = 0;
  while (s < end) {
    uint32_t c = *s++;
    // The lead byte tells how many continuation bytes follow. A byte from 0x80 to 0xBF in this
    // place is a stray continuation and becomes U+FFFD.
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && more == 0) c = 0xFFFD;
    // Strips the length marker, leaving 5, 4 or 3 bits for 1, 2 or 3 following bytes. Example: C3
    // A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    if (more > 0) c &= 0x3Fu >> more;
    for (; more > 0; --more) {
      // The byte that breaks the sequence is not consumed, so it is decoded on its own next: C3 41
      // gives U+FFFD and then 'A'.
      if (s == end || (*s & 0xC0) != 0x80) {
        c = 0xFFFD;
        break;
      }
      c = (c << 6) | (*s++ & 0x3F);
    }
    // Characters past 16 bits become a surrogate pair: for U+1F600 the offset 0xF600 gives D83D
    // and DE00. A pair comes from four bytes, so the output never has more units than the input
    // has bytes.
    if (c >= 0x10000 && c <= 0x10FFFF) {
      dst[o++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      dst[o++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      // Four-byte sequences can reach values past the Unicode range, which are replaced too.
      dst[o++] = static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return o;
}


}  // namespace

// The raw store empties the slot without releasing the object, which is how the reference moves to
// the caller. On failure phError is not written, so callers set it to null beforehand.
YResult TakeLastError(HYError *phError) {
  HYTls slot = gErrorSlots.lastError;
  if (slot == nullptr) return FailArg(kArgumentNull, "hTls");
  void *value = YTlsGetValueRaw(slot);
  // A store that fails is asked again for its failure code.
  if (value != nullptr && YTlsSetValueRaw(slot, nullptr) == 0) return YTlsSetValue(slot, nullptr);
  *phError = value;
  return kOk;
}

YResult YErrorInitialize() {
  if (YResult r = YTlsCreateForObject(&gErrorSlots.lastError); r < 0) return r;
  // Set last: until the slot exists no guard can be held, and setters called meanwhile return
  // their code without touching it.
  gErrorSlots.guardReady = true;
  return kOk;
}

YResult YErrorUninitialize() {
  // The guard goes first: the last error's release records nothing more.
  gErrorSlots.guardReady = false;
  if (HYTls slot = gErrorSlots.lastError; slot != nullptr) {
    // Cleared before the slot is freed, so nothing that runs during the free finds the old handle.
    gErrorSlots.lastError = nullptr;
    if (YResult r = YTlsFree(slot); r < 0) return r;
  }
  FreeMessageStrings();
  yplat::ComErrorInfoShutdown();
  return kOk;
}


}  // namespace ycore

using namespace ycore;

Y_API YResult YErrorSetLastN(YResult code, HYString hMessage, HYString hParam,
                             int32_t externalError, HYString hExternalCallStack,
                             uint32_t flags) {
  return Record(code, hMessage, hParam, externalError, hExternalCallStack, flags);
}

// Does not take the guard; Record and YErrorSetLastEx call it with the guard held. A null error
// empties the slot. Unless kNoStack is set the error object itself is changed: its old frames give
// way to those of the present call.
Y_API YResult YErrorStore(HYError hError, uint32_t flags) {
  HYTls slot = gErrorSlots.lastError;
  if (hError == nullptr) return YTlsSetObject(slot, nullptr);
  YErrorRecord *e = AsError(hError);
  YErrorOnStore(e->code, hError);
  flags += kSkipFrame;
  if ((flags & kNoStack) == 0) {
    if ((flags & kRemote) != 0) {
      // The stack it carries becomes its external one, marked as remote.
      HYString hText = nullptr;
      // The text has to be made before the frames are freed below. A failure here or in the
      // marking returns with the error unchanged and the slot as it was.
      if (YResult r = ErrorCallStackText(hError, &hText); r < 0) return r;
      HYString hRemote = nullptr;
      // An error without any stack text leaves hRemote null, which clears the external stack
      // below.
      YResult r = YStringIsEmpty(hText) ? kOk : WithRemoteMarker(hText, &hRemote);
      YStringFree(hText);
      if (r < 0) return r;
      YStringFree(e->hExternalCallStack);
      // The error now owns hRemote, in place of the string just freed.
      e->hExternalCallStack = hRemote;
    }
    // All that belongs to the old stack goes before the new one is captured: the frames, their
    // text and the appended entries.
    free(e->arFrames);
    e->arFrames = nullptr;
    e->frameCount = 0;
    if (e->hFramesText != nullptr) YStringSetConcurrent(nullptr, &e->hFramesText);
    ClearAppendedEntries(e);
    uint32_t count = 0;
    // The top byte is the number of frames to skip. In a call of YErrorSetLastA, for instance,
    // SetLastText, Record and this function each added one to what the caller passed.
    e->arFrames = YCallStackCapture(static_cast<int32_t>(flags >> 24), &count);
    e->frameCount = static_cast<int32_t>(count);
  }
  return YTlsSetObject(slot, hError);
}

Y_API YResult YErrorSetLastEx(HYError hError, uint32_t flags) {
  ErrorGuard guard;
  // Success is returned although nothing was stored, so the result does not tell whether the error
  // became the last one.
  if (!guard.Held()) return kOk;
  return YErrorStore(hError, flags + kSkipFrame);
}

// Reading takes the error out: the caller gets the slot's reference, and a second call yields
// null. Without the guard the thread is reported to have no error, and only on that path may
// phError be null.
Y_API YResult YErrorGetLastEx(uint32_t /*flags*/, HYError *phError) {
  ErrorGuard guard;
  if (!guard.Held()) {
    if (phError != nullptr) *phError = nullptr;
    return kOk;
  }
  // Checked under the guard, so a setter reached from the failing check records nothing over the
  // last error.
  Y_CHECK_NULL(phError);
  HYError hError = nullptr;
  if (YResult r = TakeLastError(&hError); r < 0) return r;
  *phError = hError;
  return kOk;
}

// The return address is read in the exported function itself. It names the reporting code only
// because the helpers below are always inlined and add no frame of their own.
Y_API YResult YErrorSetLastC(YResult code) {
  return SetLastC(__builtin_return_address(0), code, HYString{nullptr}, nullptr);
}

Y_API YResult YErrorSetLastCMA(YResult code, const char *szMessage) {
  return SetLastC(__builtin_return_address(0), code, szMessage, nullptr);
}

Y_API YResult YErrorSetLastCPA(YResult code, const char *szParam) {
  // Gives the result SetLastC would give, before any message is looked up.
  if (!GuardIsFree()) return code < 0 ? code : kFailed;
  // The argument messages are shared strings: a check that fails often copies none.
  if (HYString message = ArgumentMessageString(code); message != nullptr)
    return SetLastC(__builtin_return_address(0), code, message, szParam);
  // Reached when the code has no shared string; the plain text is then converted for this call.
  return SetLastC(__builtin_return_address(0), code, ResultArgumentMessage(code), szParam);
}

// The text forms of YErrorSetLast, one per combination of text kinds.
#define Y_SET_LAST_FORM(Suffix, MessageType, ParamType, StackType)                          \
  Y_API YResult YErrorSetLast##Suffix(YResult code, MessageType message, ParamType param,   \
                                      int32_t externalError, StackType stack,              \
                                      uint32_t flags) {                                     \
    return SetLastText(__builtin_return_address(0), code, message, param, externalError,   \
                       stack, flags);                                                       \
  }

// A and W stand for the width of the plain texts. PN takes the parameter as a string handle, MPN
// both the message and the parameter, and handles need no conversion from text.
Y_SET_LAST_FORM(A, const char *, const char *, const char *)
Y_SET_LAST_FORM(W, const YWChar *, const YWChar *, const YWChar *)
Y_SET_LAST_FORM(PNA, const char *, HYString, const char *)
Y_SET_LAST_FORM(PNW, const YWChar *, HYString, const YWChar *)
Y_SET_LAST_FORM(MPNA, HYString, HYString, const char *)
Y_SET_LAST_FORM(MPNW, HYString, HYString, const YWChar *)

#undef Y_SET_LAST_FORM

// The seven forms of an outside family over its N implementation.
#define Y_OUTSIDE_FORMS(Family, CodeType, SetN)                                             \
  Y_API YResult YErrorSet##Family##N(CodeType code, HYString message, HYString param,      \
                                     HYString stack, uint32_t flags) {                     \
    return SetN(code, message, param, stack, flags);                                        \
  }                                                                                         \
  Y_API YResult YErrorSet##Family##A(CodeType code, const char *message, const char *param, \
                                     const char *stack, uint32_t flags) {                  \
    return SetOutsideText<SetN>(code, message, param, stack, flags);                        \
  }                                                                                         \
  Y_API YResult YErrorSet##Family##W(CodeType code, const YWChar *message,                 \
                                     const YWChar *param, const YWChar *stack,             \
                                     uint32_t flags) {                                      \
    return SetOutsideText<SetN>(code, message, param, stack, flags);                        \
  }                                                                                         \
  Y_API YResult YErrorSet##Family##PNA(CodeType code, const char *message, HYString param, \
                                       const char *stack, uint32_t flags) {                \
    return SetOutsideText<SetN>(code, message, param, stack, flags);                        \
  }                                                                                         \
  Y_API YResult YErrorSet##Family##PNW(CodeType code, const YWChar *message,               \
                                       HYString param, const YWChar *stack,                \
                                       uint32_t flags) {                                    \
    return SetOutsideText<SetN>(code, message, param, stack, flags);                        \
  }                                                                                         \
  Y_API YResult YErrorSet##Family##MPNA(CodeType code, HYString message, HYString param,   \
                                        const char *stack, uint32_t flags) {               \
    return SetOutsideText<SetN>(code, message, param, stack, flags);                        \
  }                                                                                         \
  Y_API YResult YErrorSet##Family##MPNW(CodeType code, HYString message, HYString param,   \
                                        const YWChar *stack, uint32_t flags) {             \
    return SetOutsideText<SetN>(code, message, param, stack, flags);                        \
  }

Y_OUTSIDE_FORMS(Win32, uint32_t, SetWin32)
Y_OUTSIDE_FORMS(Sys, int32_t, SetSys)
Y_OUTSIDE_FORMS(Com, int32_t, SetCom)
Y_OUTSIDE_FORMS(Mac, int32_t, SetMac)
Y_OUTSIDE_FORMS(Mach, int32_t, SetMach)

#undef Y_OUTSIDE_FORMS

Y_API uint32_t YErrorGetLastWin32Error(void) { return yplat::Win32FromErrno(errno); }

// Reads errno as it stands, so it has to be called before anything else that may change it.
Y_API int32_t YErrorGetLastSysError(void) { return errno; }

// The guard is taken but not tested, so this also works inside a caller that already holds it, as
// SetCom does. Failures in here come back as a result only and leave the last error alone.
Y_API YResult YErrorGetWin32ErrorMessageN(uint32_t code, HYString *phValue) {
  ErrorGuard guard;
  Y_CHECK_NULL(phValue);
  char text[256];
  const size_t length = yplat::Win32ErrorText(code, text, sizeof text);
  // A code without a system text is not an error: the caller gets the empty string.
  if (length == 0) return YStringGetEmpty(phValue);
  // The system's block, as FormatMessageW allocates it, becomes the 16-bit form.
  auto *wide = static_cast<char16_t *>(malloc((length + 1) * sizeof(char16_t)));
  // One unit per byte plus the NUL is enough, as Widen writes at most one unit per input byte.
  if (wide == nullptr) return Fail(kOutOfMemory);
  const size_t units = Widen(text, length, wide);
  wide[units] = u'\0';
  // The memory type passed differs from that in ComCallStack because this block comes from malloc,
  // not from YAllocArray. After a failure it is still owned here and goes back through free.
  YResult r = YStringPromoteBufferW(wide, static_cast<int32_t>(units), YMMTWin32Local, phValue);
  if (r < 0) free(wide);
  return r;
}

Y_API YResult YErrorGetSysErrorMessageN(int32_t errnum, HYString *phValue) {
  ErrorGuard guard;
  Y_CHECK_NULL(phValue);
  // strerrorname_np returns null for numbers the C library does not know, so these fail instead of
  // yielding a generic text.
  if (strerrorname_np(errnum) == nullptr) return FailArg(kInvalidArgument, "errnum");
  char buffer[256];
  // The GNU strerror_r may return a pointer to a fixed text and leave buffer unused, so its result
  // is read and not buffer.
  return YStringCreateFromStrOrCharsA(strerror_r(errnum, buffer, sizeof buffer), -1, phValue);
}

// No status has a text here: each call ends in FailArg and leaves phValue unwritten.
Y_API YResult YErrorGetMacErrorMessageN(int32_t /*err*/, HYString * /*phValue*/) {
  ErrorGuard guard;
  return FailArg(kInvalidArgument, "err");
}

// Behaves as the Mac reader above, for Mach codes.
Y_API YResult YErrorGetMachErrorMessageN(int32_t /*err*/, HYString * /*phValue*/) {
  ErrorGuard guard;
  return FailArg(kInvalidArgument, "err");
}
