#include "core/last_error.h"

#include <cstring>

#include "core/result_codes.h"
#include "platform/win32_error.h"
#include "text/utf16.h"
#include "ycore/error.h"

namespace ycore {
namespace {

thread_local LastErrorChain tLastError;

void CopyText(char *dst, size_t cap, const char *src) {
  if (src == nullptr) {
    dst[0] = '\0';
    return;
  }
  size_t n = strnlen(src, cap - 1);
  memcpy(dst, src, n);
  dst[n] = '\0';
}

// 16-bit text into a UTF-8 buffer; null stays null.
const char *Narrow(const YWChar *src, char *buf, size_t cap) {
  if (src == nullptr) return nullptr;
  size_t n = Utf16ToUtf8(src, Utf16Length(src), buf, cap - 1, nullptr);
  buf[n] = '\0';
  return buf;
}

YResult RecordCForm(YResult code, const char *message, const char *param) {
  if (code >= 0 && message == nullptr) {
    tLastError.depth = 0;  // no error can be made without a message
    return -1;
  }
  RecordError(code, message, param, 0, nullptr, 0);
  return code < 0 ? code : -1;
}

const char *CpaMessage(YResult code) {
  switch (code) {
    case -10: return "Argument is invalid";
    case -11: return "Argument is NULL";
    case -12: return "Argument is out of range";
    case -16: return "Invalid enum value";
    default: return nullptr;
  }
}

}  // namespace

LastErrorChain &ThreadLastError() { return tLastError; }

YResult RecordError(YResult code, const char *message, const char *param,
                    int32_t externalError, const char *externalCallStack,
                    uint32_t flags) {
  LastErrorChain &chain = tLastError;
  if (flags & Y_ERROR_KEEP_PREVIOUS) {
    int keep = chain.depth < kErrorChainDepth ? chain.depth : kErrorChainDepth - 1;
    memmove(&chain.records[1], &chain.records[0], sizeof(ErrorRecord) * keep);
    chain.depth = keep + 1;
  } else {
    chain.depth = 1;
  }
  ErrorRecord &r = chain.records[0];
  r.code = code;
  r.externalError = externalError;
  CopyText(r.message, sizeof r.message,
           message != nullptr && message[0] != '\0' ? message : ResultDefaultMessage(code));
  CopyText(r.param, sizeof r.param, param);
  CopyText(r.externalCallStack, sizeof r.externalCallStack, externalCallStack);
  return code;
}

}  // namespace ycore

using ycore::RecordError;

Y_API YResult YErrorSetLastC(YResult code) { return ycore::RecordCForm(code, nullptr, nullptr); }

Y_API YResult YErrorSetLastCMA(YResult code, const char *szMessage) {
  return ycore::RecordCForm(code, szMessage, nullptr);
}

Y_API YResult YErrorSetLastCPA(YResult code, const char *szParam) {
  return ycore::RecordCForm(code, ycore::CpaMessage(code), szParam);
}

Y_API YResult YErrorSetLastA(YResult code, const char *szMessage, const char *szParam,
                             int32_t externalError, const char *szExternalCallStack,
                             uint32_t flags) {
  return RecordError(code, szMessage, szParam, externalError, szExternalCallStack, flags);
}

Y_API YResult YErrorSetLastW(YResult code, const YWChar *szMessage, const YWChar *szParam,
                             int32_t externalError, const YWChar *szExternalCallStack,
                             uint32_t flags) {
  char message[384], param[128], stack[256];
  return RecordError(code, ycore::Narrow(szMessage, message, sizeof message),
                     ycore::Narrow(szParam, param, sizeof param), externalError,
                     ycore::Narrow(szExternalCallStack, stack, sizeof stack), flags);
}

Y_API YResult YErrorSetWin32W(uint32_t win32Code, const YWChar *szMessage,
                              const YWChar *szParam, const YWChar *szExternalCallStack,
                              uint32_t flags) {
  bool passParam = false;
  YResult finer = ycore::ResultFromWin32(win32Code, &passParam);
  char message[384], param[128], stack[256];
  const char *text = ycore::Narrow(szMessage, message, sizeof message);
  if (text == nullptr || text[0] == '\0') {
    yplat::Win32ErrorText(win32Code, message, sizeof message);
    text = message;
  }
  RecordError(-91, text, nullptr, static_cast<int32_t>(win32Code),
              ycore::Narrow(szExternalCallStack, stack, sizeof stack),
              finer != 0 ? flags | Y_ERROR_NO_CALL_STACK : flags);
  if (finer == 0) return -91;
  return RecordError(finer, text, passParam ? ycore::Narrow(szParam, param, sizeof param) : nullptr,
                     0, nullptr, flags | Y_ERROR_KEEP_PREVIOUS);
}
