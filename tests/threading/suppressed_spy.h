// Counts the failures the library suppresses, as the error-suppressed
// handlers see them, for the lifetime of the spy.
#pragma once

#include <gtest/gtest.h>

#include <atomic>

#include "ycore/callback.h"

namespace ytest {

struct SuppressedSpy {
  static inline std::atomic<int> count{0};
  static inline std::atomic<YResult> last{0};
  static YResult Proc(YResult code, HYError, void *) {
    last = code;
    ++count;
    return 0;
  }
  SuppressedSpy() {
    count = 0;
    last = 0;
    EXPECT_EQ(YCoreAddErrorSuppressedCallback(&Proc, nullptr), 0);
  }
  ~SuppressedSpy() { EXPECT_EQ(YCoreRemoveErrorSuppressedCallback(&Proc, nullptr), 0); }
};

}  // namespace ytest
