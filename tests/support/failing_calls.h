// A table of calls that must fail: each with its code, message and parameter.
#pragma once

#include <functional>
#include <initializer_list>

#include "ytest.h"

namespace ytest {

struct FailingCall {
  const char *what;
  std::function<YResult()> call;
  YResult code;
  const char *message;
  const char *param;
};

// Runs every call in order and checks its result and its last error.
inline void ExpectFailures(std::initializer_list<FailingCall> cases) {
  for (const FailingCall &c : cases) {
    EXPECT_EQ(c.call(), c.code) << c.what;
    EXPECT_LAST_ERROR(c.code, c.message, c.param) << c.what;
  }
}

}  // namespace ytest
