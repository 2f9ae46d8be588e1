// Test helpers shared by every test executable.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "ycore/base.h"

namespace ytest {

struct Error {
  YResult code = 0;
  std::string message;
  std::string param;
  int32_t externalError = 0;
  std::string externalCallStack;  // as the setter was given it, without the closing marker
};

// Takes the calling thread's last error out: the newest first, then its inner
// errors. Empty when the thread has none.
std::vector<Error> TakeLastError();

// Drops the calling thread's last error.
void ClearLastError();

// Checks that the last error is code with message and parameter (nullptr:
// not checked) and takes it out.
::testing::AssertionResult LastErrorIs(YResult code, const char *message,
                                       const char *param = nullptr);

// Runs fn in a forked child; returns the child's exit status (or 128 + signal).
int RunInChild(void (*fn)());

}  // namespace ytest

#define EXPECT_LAST_ERROR(...) EXPECT_TRUE(ytest::LastErrorIs(__VA_ARGS__))

// In a child of RunInChild: ends the child with a failure status naming the
// check when cond is false.
#define CHILD_CHECK(cond)                                                              \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      fprintf(stderr, "%s:%d: child check failed: %s\n", __FILE__, __LINE__, #cond);   \
      _exit(1);                                                                        \
    }                                                                                  \
  } while (0)

namespace ytest {

// True unless LeakSanitizer runs and finds leaked memory now.
bool NoLeaks();

}  // namespace ytest


#include "ycore/object.h"

namespace ytest {

// One object reference for the length of a test (null allowed), released at
// the end; &held is the out-pointer a function writes the reference to.
struct Held {
  HYObject h = nullptr;
  Held() = default;
  Held(const Held &) = delete;
  Held &operator=(const Held &) = delete;
  ~Held() {
    if (h != nullptr) YObjectUnref(h);
  }
  HYObject *operator&() { return &h; }
  operator HYObject() const { return h; }
};

}  // namespace ytest
