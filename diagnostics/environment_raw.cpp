/*
 * Answers questions about the process and its loaded files from system calls, mostly through one
 * static buffer. A query gets its text from the system, then ends in Answer, which copies it into
 * the buffer, or in Fail, which gives null and length 0. Callers must copy a buffered result
 * before the next such query overwrites it. The call-stack function instead builds a heap text and
 * hands it over as a string.
 */
#include "diagnostics/environment_raw.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/check.h"
#include "diagnostics/debug_raw.h"
#include "platform/shared_library.h"
#include "ycore/call_stack.h"
#include "ycore/environment.h"
#include "ycore/string.h"

namespace ycore {
namespace {

constexpr int32_t kError = 2;

// The one buffer of the raw queries; no lock, as they run at start-up and
// under the call-stack lock.
char gRawBuffer[kRawBufferSize];

// Returns null so that a caller can fail in one statement. A null szMessage fails silently, which
// is how unset variables and logFailures being off are handled.
const char *Fail(uint32_t *pLength, const char16_t *szCategory, const char16_t *szMessage) {
  if (pLength != nullptr) *pLength = 0;
  if (szMessage != nullptr) YDebugLogRaw(kError, szCategory, szMessage);
  return nullptr;
}

// A system answer of length n copied into the buffer; too long a one fails.
const char *Answer(const char *text, size_t n, uint32_t *pLength, const char16_t *szCategory,
                   const char16_t *szTooLong) {
  // n leaves out the NUL, so 259 bytes is the longest text that fits; 260 would put the NUL past
  // the end.
  if (n >= kRawBufferSize) return Fail(pLength, szCategory, szTooLong);
  memcpy(gRawBuffer, text, n);
  gRawBuffer[n] = '\0';
  if (pLength != nullptr) *pLength = static_cast<uint32_t>(n);
  return gRawBuffer;
}

}  // namespace

const char *YEnvironmentGetCurrentDirectoryRaw(uint32_t *pLength) {
  constexpr const char16_t *kCategory = u"YEnvironmentGetCurrentDirectoryRaw";
  char path[PATH_MAX];
  if (getcwd(path, sizeof path) == nullptr) {
    if (errno == ERANGE)
      return Fail(pLength, kCategory, u"GetCurrentDirectory failed, insufficient buffer");
    return Fail(pLength, kCategory, u"GetCurrentDirectory failed");
  }
  return Answer(path, strlen(path), pLength, kCategory,
                u"GetCurrentDirectory failed, insufficient buffer");
}

const char *YEnvironmentGetSystemDirectoryRaw(uint32_t *pLength) {
  return Fail(pLength, nullptr, nullptr);
}

const char *YEnvironmentGetWindowsDirectoryRaw(uint32_t *pLength) {
  return Fail(pLength, nullptr, nullptr);
}

const char *YEnvironmentGetModuleFileNameRaw(void *hModule, uint32_t *pLength,
                                             YBoolean logFailures) {
  constexpr const char16_t *kCategory = u"YEnvironmentGetModuleFileNameRaw";
  char path[PATH_MAX];
  size_t n = 0;
  const void *address = hModule;
  if (address == nullptr) {
    // readlink writes no NUL, so one byte is kept back for the one stored below.
    ssize_t got = readlink("/proc/self/exe", path, sizeof path - 1);
    if (got <= 0) return Fail(pLength, kCategory, logFailures ? u"GetModuleFileName failed" : nullptr);
    n = static_cast<size_t>(got);
    path[n] = '\0';
  } else if (yplat::SharedLibraryFileNameOf(address, path, sizeof path, &n) != 0) {
    return Fail(pLength, kCategory, logFailures ? u"GetModuleFileName failed" : nullptr);
  }
  return Answer(path, n, pLength, kCategory,
                logFailures ? u"GetModuleFileName failed, insufficient buffer" : nullptr);
}

// Scans back from the end. For "/usr/lib/a.so" n is 13 and the last slash is at index 8, so the
// result is path + 9 with length 4. A path ending in a separator gives a non-null pointer with
// length 0, unlike one without separators, which gives null. A null path needs a length of zero or
// less.
const char *YEnvironmentGetFileNameRaw(const char *path, int32_t length, uint32_t *pLength) {
  const size_t n = length < 0 ? (path != nullptr ? strlen(path) : 0) : static_cast<size_t>(length);
  for (size_t i = n; i > 0; --i) {
    const char c = path[i - 1];
    if (c == '\\' || c == '/' || c == ':') {
      if (pLength != nullptr) *pLength = static_cast<uint32_t>(n - i);
      return path + i;
    }
  }
  if (pLength != nullptr) *pLength = 0;
  return nullptr;
}

uintptr_t YCallStackGetModuleFromAddressRaw(const void *address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fbase == nullptr) {
    YDebugLogRaw(kError, u"YCallStackGetModuleFromAddressRaw", u"VirtualQuery failed");
    return 0;
  }
  return reinterpret_cast<uintptr_t>(info.dli_fbase);
}

}  // namespace ycore

using namespace ycore;

// A variable set to nothing gives a non-null empty text, so callers can tell it from an unset one,
// which gives null. A null name counts as unset.
Y_API const char *YEnvironmentGetEnvironmentVariableRaw(const char *szName, uint32_t *pLength) {
  constexpr const char16_t *kCategory = u"YEnvironmentGetEnvironmentVariableRaw";
  const char *value = szName != nullptr ? getenv(szName) : nullptr;
  if (value == nullptr) return Fail(pLength, kCategory, nullptr);  // not set: no line
  return Answer(value, strlen(value), pLength, kCategory,
                u"GetEnvironmentVariable failed, insufficient buffer");
}

Y_API __attribute__((noinline)) YResult YEnvironmentGetCallStack(int32_t skipFrames,
                                                                  HYString *phValue) {
  Y_CHECK_NULL(phValue);
  // One more frame is skipped for this function itself: 0 becomes 1 and 2 becomes 3. A negative
  // count is taken as 0, and the largest int stays as it is because adding 1 would overflow.
  const int32_t skip = skipFrames < 0 ? 1 : (skipFrames == 0x7FFFFFFF ? skipFrames : skipFrames + 1);
  uint32_t count = 0;
  uint64_t *frames = YCallStackCapture(skip, &count);
  uint32_t length = 0;
  char *text = frames != nullptr ? YCallStackFramesToString(frames, static_cast<int32_t>(count), &length)
                                 : nullptr;
  free(frames);
  // A stack that can't be captured or turned into text gives an empty string and not an error.
  if (text == nullptr) return YStringGetEmpty(phValue);
  // On success the string has taken over the heap text, so it is freed here only when the
  // promotion fails.
  YResult r = YStringPromoteBufferA(text, static_cast<int32_t>(length), YMMTStandard, phValue);
  if (r < 0) free(text);
  asm volatile("" ::: "memory");  // no tail call: this frame is counted
  return r < 0 ? r : kOk;
}
