// Scoped helpers of the paths that build a text result: a string reference
// released at the end of its scope, and a 16-bit builder disposed there.
#pragma once

#include "ycore/base.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"

namespace ycore {

class HeldString {
 public:
  HeldString() = default;
  ~HeldString() { YStringFree(handle_); }
  HeldString(const HeldString &) = delete;
  HeldString &operator=(const HeldString &) = delete;
  HYString *Out() { return &handle_; }
  HYString Get() const { return handle_; }

 private:
  HYString handle_ = nullptr;
};

// The builder of one new string; Detach hands its text out.
class WideBuilder {
 public:
  WideBuilder() { init_ = YStringBuilderInitW(&builder_); }
  ~WideBuilder() { YStringBuilderDisposeW(&builder_); }
  WideBuilder(const WideBuilder &) = delete;
  WideBuilder &operator=(const WideBuilder &) = delete;

  // The failure of the initialisation, or 0.
  YResult Result() const { return init_; }
  YStringBuilderW *Get() { return &builder_; }
  int32_t Length() const { return builder_.length; }
  YResult Detach(HYString *phValue) { return YStringBuilderDetachStringNW(&builder_, phValue); }

 private:
  YStringBuilderW builder_{};
  YResult init_ = 0;
};

}  // namespace ycore
