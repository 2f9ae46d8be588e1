/* YCore: text and special values of YSingle (float) and YDouble (double). */
#ifndef YCORE_FLOATING_H
#define YCORE_FLOATING_H

#include "ycore/base.h"
#include "ycore/number_text.h"

/*
 * Each type T below, with value type V, has the text families of
 * ycore/number_text.h. Parsing gives the nearest value, ties to even; a value
 * that overflows in the conversion stays an error in try mode. Parse
 * formats: G or empty (sign, white space and exponent allowed), D or F (no
 * exponent), E, P (percent), and the modifiers + < > % ! (sign, leading and
 * trailing white space, percent, NaN and Infinity). ToChars formats: G, D,
 * F, E, P with a precision of up to two digits, and = ~ % + ! (fixed places,
 * not fixed, percent, sign, NaN and Infinity). Besides:
 *
 *   V TGetNaN(void), TGetPositiveInfinity(void), TGetNegativeInfinity(void);
 *   YBoolean TIsNaN(V value), TIsInfinity(V value),
 *            TIsPositiveInfinity(V value), TIsNegativeInfinity(V value);
 *     The special values and their tests, by bit pattern.
 */
#define Y_FLOAT_FUNCTIONS(T, V)                                                             \
  Y_NUMBER_TEXT_FUNCTIONS(T, V)                                                            \
  Y_API V T##GetNaN(void);                                                                 \
  Y_API V T##GetPositiveInfinity(void);                                                    \
  Y_API V T##GetNegativeInfinity(void);                                                    \
  Y_API YBoolean T##IsNaN(V value);                                                        \
  Y_API YBoolean T##IsInfinity(V value);                                                   \
  Y_API YBoolean T##IsPositiveInfinity(V value);                                           \
  Y_API YBoolean T##IsNegativeInfinity(V value);

/* The string-handle families of ycore/number_text.h come too; a null format
   is "G". */

/* The types and their value types. */
#define Y_FLOAT_TYPES(X) \
  X(YSingle, float)      \
  X(YDouble, double)

Y_FLOAT_TYPES(Y_FLOAT_FUNCTIONS)
Y_FLOAT_TYPES(Y_NUMBER_STRING_FUNCTIONS)

#endif
