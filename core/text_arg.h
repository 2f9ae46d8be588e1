// A caller's text as a string handle for the length of a call: an 8-bit or
// 16-bit NUL-terminated text is wrapped on the stack without copying (a null
// text gives a null handle), a handle passes through unchanged.
#pragma once

#include "ycore/string.h"

namespace ycore {

class TextArg {
 public:
  explicit TextArg(HYString hText) : handle_(hText) {}
  explicit TextArg(const char *szText) {
    if (szText != nullptr) result_ = YStringCreateWrapperA(szText, -1, &header_, &handle_);
  }
  explicit TextArg(const char16_t *szText) {
    if (szText != nullptr) result_ = YStringCreateWrapperW(szText, -1, &header_, &handle_);
  }
  ~TextArg() {
    if (handle_ == &header_) YStringFree(handle_);
  }
  TextArg(const TextArg &) = delete;
  TextArg &operator=(const TextArg &) = delete;

  HYString Get() const { return handle_; }
  // 0, or the failure of the wrapping (the handle is then null).
  YResult Result() const { return result_; }

 private:
  YString header_;
  HYString handle_ = nullptr;
  YResult result_ = 0;
};

// call(handle) on a NUL-terminated text wrapped for the call: the A and W
// forms of a function that takes a string. A wrapping failure comes first.
template <typename Char, typename Call>
[[gnu::always_inline]] inline YResult WithTextArg(const Char *szText, Call call) {
  TextArg text(szText);
  if (text.Result() < 0) return text.Result();
  return call(text.Get());
}

}  // namespace ycore
