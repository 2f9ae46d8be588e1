// The text of a string that a test got from the library, taken and released.
#pragma once

#include <string>

#include "ycore/string.h"

namespace ytest {

inline std::string TakeText(HYString h) {
  const char *text = nullptr;
  int32_t n = 0;
  std::string out;
  if (YStringGetBufferA(h, &n, &text) >= 0 && text != nullptr) out.assign(text, n);
  YStringFree(h);
  return out;
}

}  // namespace ytest
