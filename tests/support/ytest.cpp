#include "ytest.h"

#include <sys/wait.h>
#include <unistd.h>

#include "core/last_error.h"

namespace ytest {

std::vector<Error> TakeLastError() {
  ycore::LastErrorChain &chain = ycore::ThreadLastError();
  std::vector<Error> out;
  for (int i = 0; i < chain.depth; ++i) {
    const ycore::ErrorRecord &r = chain.records[i];
    out.push_back({r.code, r.message, r.param, r.externalError, r.externalCallStack});
  }
  chain.depth = 0;
  return out;
}

void ClearLastError() { ycore::ThreadLastError().depth = 0; }

::testing::AssertionResult LastErrorIs(YResult code, const char *message, const char *param) {
  std::vector<Error> chain = TakeLastError();
  if (chain.empty()) return ::testing::AssertionFailure() << "no last error";
  const Error &e = chain[0];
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
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    fn();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

}  // namespace ytest
