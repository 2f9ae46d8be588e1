// Helpers for the value-text tests: each case runs through the 8-bit and
// the 16-bit forms.
#pragma once

#include <cstring>
#include <string>

namespace ytest {

// The 16-bit copy of an ASCII text of length units (-1: up to the NUL).
inline std::u16string Widen(const char *s, int32_t length = -1) {
  if (s == nullptr) return {};
  const size_t n = length < 0 ? std::strlen(s) : static_cast<size_t>(length);
  return std::u16string(s, s + n);
}

inline std::string Narrow(const char16_t *s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<char>(s[i]));
  return out;
}

// A null text stays null in the 16-bit form.
struct WideText {
  explicit WideText(const char *s, int32_t length = -1)
      : isNull(s == nullptr), text(Widen(s, length)) {}
  const char16_t *get() const { return isNull ? nullptr : text.c_str(); }
  bool isNull;
  std::u16string text;
};

}  // namespace ytest
