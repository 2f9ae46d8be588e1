// Text of the composite value types: a short 16-bit text built in place and
// made into a string, and the shape of their ToString families.
#pragma once

#include <cstdint>

#include "core/check.h"
#include "core/text_arg.h"
#include "ycore/integer.h"
#include "ycore/string.h"

namespace ycore {

class ShortText {
 public:
  void Append(const char16_t *p, int32_t n) {
    for (int32_t i = 0; i < n && length_ < kCapacity; ++i) text_[length_++] = p[i];
  }
  void Append(char16_t c) {
    if (length_ < kCapacity) text_[length_++] = c;
  }
  void Append(HYString h, YResult *pResult) {
    const char16_t *p = nullptr;
    int32_t n = 0;
    if (YResult r = YStringGetBufferW(h, &n, &p); r < 0) *pResult = r;
    else Append(p, n);
  }
  void AppendInt(int64_t v) {
    char16_t digits[24];
    const bool negative = v < 0;
    uint64_t u = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    int n = 0;
    do {
      digits[n++] = static_cast<char16_t>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (negative) Append(u'-');
    while (n > 0) Append(digits[--n]);
  }
  YResult ToString(HYString *phString) const {
    return YStringCreateFromStrOrCharsW(text_, length_, phString);
  }

 private:
  static constexpr int32_t kCapacity = 512;
  char16_t text_[kCapacity];
  int32_t length_ = 0;
};

}  // namespace ycore
