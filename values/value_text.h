// Text helpers shared by the value types' parsers and formatters.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/check.h"

namespace ycore {

// The checks every Parse and TryParse form makes first, in their order.
template <class Ch, class V>
[[gnu::always_inline]] inline YResult CheckParseArguments(const Ch *arValue, int32_t valueLength,
                                                          const V *pValue, bool tryMode,
                                                          const YBoolean *pResult) {
  if (valueLength < -1)
    return Fail(kArgumentOutOfRange, "valueLength is less than minus one", "valueLength");
  if (arValue == nullptr && valueLength != -1 && valueLength != 0)
    return FailArg(kArgumentNull, "arValue");
  Y_CHECK_NULL(pValue);
  if (tryMode && pResult == nullptr) return FailArg(kArgumentNull, "pResult");
  return kOk;
}

// The C white-space class of the text rules (space, \t \n \v \f \r).
template <class Ch>
[[gnu::always_inline]] inline bool IsTextSpace(Ch c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Eight ASCII digits at once (little-endian loads of 8-bit text).
[[gnu::always_inline]] inline uint64_t LoadEight(const char *p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
[[gnu::always_inline]] inline bool IsEightDigits(uint64_t v) {
  return (((v & 0xF0F0F0F0F0F0F0F0u) | (((v + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
          0x3333333333333333u);
}
[[gnu::always_inline]] inline uint32_t EightDigitsValue(uint64_t v) {
  constexpr uint64_t kMask = 0x000000FF000000FFu;
  constexpr uint64_t kMul1 = 0x000F424000000064u;  // 100 + (1000000 << 32)
  constexpr uint64_t kMul2 = 0x0000271000000001u;  // 1 + (10000 << 32)
  v -= 0x3030303030303030u;
  v = v * 10 + (v >> 8);
  return static_cast<uint32_t>((((v & kMask) * kMul1) + (((v >> 16) & kMask) * kMul2)) >> 32);
}

// A refusal of a text: the code and its message (null: the code's default
// message). Code 0 is success.
struct TextFailure {
  YResult code;
  const char *message;
};

inline constexpr TextFailure kTextOk{0, nullptr};
inline constexpr TextFailure kNulInside{kBadFormat, "NULL character inside string"};
inline constexpr TextFailure kNonAscii{kBadFormat, "Non-ASCII character inside string"};
inline constexpr TextFailure kLeadingSpace{kBadFormat, "Leading whitespace is not allowed"};
inline constexpr TextFailure kTrailingSpace{kBadFormat, "Trailing whitespace is not allowed"};
inline constexpr TextFailure kSignNotAllowed{kBadFormat, "Sign is not allowed"};

// Records a refusal as an error.
[[gnu::always_inline]] inline YResult FailText(TextFailure f) {
  return f.message != nullptr ? Fail(f.code, f.message) : Fail(f.code);
}

// A refusal of an argument or a format, found out of line and recorded by
// the exported function: the code, its message (null: the code's argument
// message) and the parameter it names (or null).
struct Refusal {
  YResult code;
  const char *message;
  const char *param;
};

[[gnu::always_inline]] inline YResult FailRefusal(const Refusal &r) {
  return r.message != nullptr ? Fail(r.code, r.message, r.param) : FailArg(r.code, r.param);
}

// Copies n bytes; texts of up to 32 bytes in two overlapping moves instead
// of a call.
[[gnu::always_inline]] inline void CopyShortText(void *dst, const void *src, size_t n) {
  auto *d = static_cast<char *>(dst);
  const auto *s = static_cast<const char *>(src);
  if (n >= 16 && n <= 32) {
    std::memcpy(d, s, 16);
    std::memcpy(d + n - 16, s + n - 16, 16);
  } else if (n >= 8 && n < 16) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 8, s + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(d, s, 4);
    std::memcpy(d + n - 4, s + n - 4, 4);
  } else if (n < 4) {
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
  } else {
    std::memcpy(d, s, n);
  }
}

// Copies a text into a caller's array of valueLength units (null: only
// counts); returns the length or -10 when the array is too short.
template <class Ch>
[[gnu::always_inline]] inline int32_t DeliverChars(const Ch *text, int32_t length, Ch *arValue,
                                                   int32_t valueLength) {
  if (arValue == nullptr) return length;
  if (valueLength < length)
    return Fail(kInvalidArgument, "valueLength is insufficient", "valueLength");
  CopyShortText(arValue, text, static_cast<size_t>(length) * sizeof(Ch));
  return length;
}

}  // namespace ycore
