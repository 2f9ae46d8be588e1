// Helpers of the text tests: texts in either unit width from ASCII, reading
// a result back, and texts with an unreadable page behind them.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ycore/string.h"
#include "ytest.h"

namespace texttest {

// A text that ends where its page ends, with an unreadable page behind it:
// any read past the text faults.
template <class Ch>
class GuardedText {
 public:
  explicit GuardedText(const std::basic_string<Ch> &text) {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    base_ = static_cast<char *>(
        mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    EXPECT_NE(base_, MAP_FAILED);
    EXPECT_EQ(mprotect(base_ + page_, page_, PROT_NONE), 0);
    units_ = reinterpret_cast<Ch *>(base_ + page_) - text.size();
    memcpy(units_, text.data(), text.size() * sizeof(Ch));
  }
  ~GuardedText() { munmap(base_, 2 * page_); }
  GuardedText(const GuardedText &) = delete;
  GuardedText &operator=(const GuardedText &) = delete;
  const Ch *get() const { return units_; }

 private:
  size_t page_ = 0;
  char *base_ = nullptr;
  Ch *units_ = nullptr;
};

// An ASCII text (embedded NULs allowed) in units of Ch.
template <class Ch>
std::basic_string<Ch> Units(std::string_view ascii) {
  std::basic_string<Ch> out;
  for (char c : ascii) out.push_back(static_cast<Ch>(static_cast<unsigned char>(c)));
  return out;
}

// A new string made from the text in units of Ch (so holding only that form).
template <class Ch>
HYString Make(std::string_view ascii) {
  const std::basic_string<Ch> units = Units<Ch>(ascii);
  HYString h = nullptr;
  YResult r;
  if constexpr (sizeof(Ch) == 1)
    r = YStringCreateFromStrOrCharsA(units.data(), static_cast<int32_t>(units.size()), &h);
  else
    r = YStringCreateFromStrOrCharsW(units.data(), static_cast<int32_t>(units.size()), &h);
  EXPECT_EQ(r, 0);
  return h;
}

// The form Ch of a string, narrowed unit by unit (for ASCII results); a null
// handle reads as the empty text.
template <class Ch>
std::string Read(HYString h) {
  int32_t length = 0;
  std::string out;
  if constexpr (sizeof(Ch) == 1) {
    const char *text = nullptr;
    EXPECT_EQ(YStringGetBufferA(h, &length, &text), 0);
    out.assign(text, static_cast<size_t>(length));
  } else {
    const YWChar *text = nullptr;
    EXPECT_EQ(YStringGetBufferW(h, &length, &text), 0);
    for (int32_t i = 0; i < length; ++i) out.push_back(static_cast<char>(text[i]));
  }
  return out;
}

// The texts of an array of handles, then the array freed.
template <class Ch>
std::vector<std::string> TakeAll(HYString *arh, int32_t count) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < count; ++i) out.push_back(Read<Ch>(arh[i]));
  YStringFreeArray(arh, count);
  return out;
}

inline int32_t RefCount(HYString h) { return static_cast<YString *>(h)->refCount; }

// The shared empty string's handle (its reference released again).
inline HYString SharedEmpty() {
  HYString h = nullptr;
  EXPECT_EQ(YStringGetEmpty(&h), 0);
  YStringFree(h);
  return h;
}

// Releases its handles at the end of a test.
class Handles {
 public:
  ~Handles() {
    for (HYString h : handles_) YStringFree(h);
  }
  HYString operator()(HYString h) {
    handles_.push_back(h);
    return h;
  }

 private:
  std::vector<HYString> handles_;
};

// One failing call, the error it must record, and the out-parameter it must
// leave as it was.
template <class Out>
struct Failing {
  const char *what;
  std::function<YResult(Out *)> call;
  YResult code;
  const char *message;  // null: not checked
  const char *param;    // "": no parameter name
};

template <class Out, size_t N>
void ExpectFailures(const Failing<Out> (&cases)[N], Out untouched) {
  for (const Failing<Out> &c : cases) {
    Out out = untouched;
    EXPECT_EQ(c.call(&out), c.code) << c.what;
    EXPECT_LAST_ERROR(c.code, c.message, c.param) << c.what;
    EXPECT_EQ(out, untouched) << c.what;
  }
}

}  // namespace texttest
