/* YCore: text of the integer, size, pointer and result types. */
#ifndef YCORE_INTEGER_H
#define YCORE_INTEGER_H

#include "ycore/base.h"
#include "ycore/number_text.h"

/* Each type below has the text families of ycore/number_text.h. Formats: G
 * or empty (decimal; for YPointer 16 hexadecimal digits), D, X/H, O, B, C
 * (character code), with a precision of up to two digits (minimum digits)
 * and the modifiers + < > ^ (sign, leading and trailing white space, high
 * byte first). */

/* The types and their value types; Y_INTEGER_TYPES(X, A) names the types
 * with text functions of their own with X and those whose functions are
 * another type's under a second name with A (type, value type, other).
 * YSizeType and YSSizeType are the unsigned and signed sizes (64-bit),
 * YPointer an address whose general notation is hexadecimal without a sign,
 * YResult a result code as a signed number. */
#define Y_INTEGER_TYPES(X, A)       \
  X(YInt8, int8_t)                  \
  X(YUInt8, uint8_t)                \
  X(YInt16, int16_t)                \
  X(YUInt16, uint16_t)              \
  X(YInt32, int32_t)                \
  X(YUInt32, uint32_t)              \
  X(YInt64, int64_t)                \
  X(YUInt64, uint64_t)              \
  A(YSizeType, uint64_t, YUInt64)   \
  A(YSSizeType, int64_t, YInt64)    \
  X(YPointer, void *)               \
  X(YResult, YResult)

#define Y_INTEGER_TEXT_ALIASES(T, V, Other) Y_NUMBER_TEXT_FUNCTIONS(T, V)
#define Y_INTEGER_STRING_ALIASES(T, V, Other) Y_NUMBER_STRING_FUNCTIONS(T, V)

Y_INTEGER_TYPES(Y_NUMBER_TEXT_FUNCTIONS, Y_INTEGER_TEXT_ALIASES)
Y_INTEGER_TYPES(Y_NUMBER_STRING_FUNCTIONS, Y_INTEGER_STRING_ALIASES)

#endif
