/*
 * Turns the library's last-error state into plain C++ values that a test can compare.
 * TakeLastError walks the chain from the newest error inwards and releases each handle once its
 * fields are copied; LastErrorIs judges the head of that copy, so checking an error also uses it
 * up. Strings fetched on the way are freed here too. RunInChild is separate and reduces the end of
 * a forked process to one number.
 */
#include "ytest.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"

namespace ytest {
namespace {

std::string Text(HYString hText) {
  const char *text = nullptr;
  int32_t length = 0;
  // A visible placeholder keeps a failed read from passing for an empty text.
  if (YStringGetBufferA(hText, &length, &text) < 0) return "<no 8-bit form>";
  return std::string(text, static_cast<size_t>(length));
}

// The stack as the setter was given it: without the marker the error adds.
std::string GivenCallStack(HYString hText) {
  constexpr std::string_view kMarker = "   --- End of external call stack ---\r\n";
  std::string text = Text(hText);
  // Only a marker at the very end is cut, and only once.
  if (text.size() >= kMarker.size() &&
      text.compare(text.size() - kMarker.size(), kMarker.size(), kMarker) == 0)
    text.resize(text.size() - kMarker.size());
  return text;
}

std::string TakeText(YResult (*get)(HYError, HYString *), HYError hError) {
  HYString hText = nullptr;
  get(hError, &hText);
  std::string text = Text(hText);
  YStringFree(hText);
  return text;
}

}  // namespace

std::vector<Error> TakeLastError() {
  std::vector<Error> out;
  HYError hError = nullptr;
  YErrorGetLastEx(0, &hError);
  while (hError != nullptr) {
    Error e;
    YErrorGetCodeEx(hError, &e.code);
    e.message = TakeText(YErrorGetMessageN, hError);
    e.param = TakeText(YErrorGetParamN, hError);
    YErrorGetExternalErrorEx(hError, &e.externalError);
    HYString hStack = nullptr;
    YErrorGetExternalCallStackN(hError, &hStack);
    e.externalCallStack = GivenCallStack(hStack);
    YStringFree(hStack);
    out.push_back(std::move(e));
    HYError hInner = nullptr;
    // The inner error is asked of the outer one, so this comes before the outer handle is
    // released.
    YErrorGetInnerErrorEx(hError, &hInner);
    YObjectUnref(hError);
    hError = hInner;
  }
  return out;
}

void ClearLastError() {
  HYError hError = nullptr;
  YErrorGetLastEx(0, &hError);
  if (hError != nullptr) YObjectUnref(hError);
}

::testing::AssertionResult LastErrorIs(YResult code, const char *message, const char *param) {
  std::vector<Error> chain = TakeLastError();
  if (chain.empty()) return ::testing::AssertionFailure() << "no last error";
  const Error &e = chain[0];
  // Inner errors are not compared, yet they have been taken out with the head.
  if (e.code != code || (message != nullptr && e.message != message) ||
      (param != nullptr && e.param != param)) {
    return ::testing::AssertionFailure()
           << "last error is " << e.code << " \"" << e.message << "\" param \"" << e.param
           << "\"; expected " << code << " \"" << (message ? message : "*") << "\" param \""
           << (param ? param : "*") << "\"";
  }
  return ::testing::AssertionSuccess();
}

int RunInChild(void (*fn)()) {
  // Output still buffered would be copied into the child and could appear twice.
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    fn();
    // Skips the exit handlers and stdio buffers inherited from the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by signal 6 gives 134.
  return 128 + WTERMSIG(status);
}

bool NoLeaks() {
#if defined(__SANITIZE_ADDRESS__)
  return __lsan_do_recoverable_leak_check() == 0;
#else
  return true;
#endif
}

}  // namespace ytest
