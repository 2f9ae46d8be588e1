// Text helpers shared by the value types' parsers and formatters.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/check.h"

namespace ycore {

// The C white-space class of the text rules (space, \t \n \v \f \r).
template <class Ch>
[[gnu::always_inline]] inline bool IsTextSpace(Ch c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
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

// Copies a text into a caller's array of valueLength units (null: only
// counts); returns the length or -10 when the array is too short.
template <class Ch>
[[gnu::always_inline]] inline int32_t DeliverChars(const Ch *text, int32_t length, Ch *arValue,
                                                   int32_t valueLength) {
  if (arValue == nullptr) return length;
  if (valueLength < length)
    return Fail(kInvalidArgument, "valueLength is insufficient", "valueLength");
  std::memcpy(arValue, text, static_cast<size_t>(length) * sizeof(Ch));
  return length;
}

}  // namespace ycore
