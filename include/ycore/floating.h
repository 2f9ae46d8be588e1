/* YCore: text and special values of YSingle (float) and YDouble (double). */
#ifndef YCORE_FLOATING_H
#define YCORE_FLOATING_H

#include "ycore/base.h"

/*
 * Each type T below, with value type V, has these functions:
 *
 *   YResult TParseStrOrCharsA(const char *arValue, int32_t valueLength,
 *                             const char *szFormat, V *pValue);
 *     Reads the text (valueLength -1: up to the NUL) into the nearest value,
 *     ties to even; 0 or a negative code. Formats: G or empty (sign, white
 *     space and exponent allowed), D or F (no exponent), E, P (percent), and
 *     the modifiers + < > % ! (sign, leading and trailing white space,
 *     percent, NaN and Infinity).
 *   YResult TTryParseStrOrCharsA(..., V *pValue, YBoolean *pResult);
 *     The same; a text it refuses gives 0, *pResult 0 and *pValue 0, and
 *     records nothing. Argument and format errors, and a value that
 *     overflows in the conversion, stay errors.
 *   int32_t TToCharsA(V value, const char *szFormat, char *arValue,
 *                     int32_t valueLength);
 *     Writes the text without a NUL and returns its length; a null arValue
 *     only counts. A negative result is an error code. Formats: G, D, F, E,
 *     P with a precision of up to two digits, and = ~ % + ! (fixed places,
 *     not fixed, percent, sign, NaN and Infinity).
 *
 * and the W forms with char16_t texts; besides:
 *
 *   V TGetNaN(void), TGetPositiveInfinity(void), TGetNegativeInfinity(void);
 *   YBoolean TIsNaN(V value), TIsInfinity(V value),
 *            TIsPositiveInfinity(V value), TIsNegativeInfinity(V value);
 *     The special values and their tests, by bit pattern.
 */
#define Y_FLOAT_FUNCTIONS(T, V)                                                             \
  Y_API YResult T##ParseStrOrCharsA(const char *arValue, int32_t valueLength,              \
                                    const char *szFormat, V *pValue);                      \
  Y_API YResult T##ParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,            \
                                    const YWChar *szFormat, V *pValue);                    \
  Y_API YResult T##TryParseStrOrCharsA(const char *arValue, int32_t valueLength,           \
                                       const char *szFormat, V *pValue, YBoolean *pResult); \
  Y_API YResult T##TryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,         \
                                       const YWChar *szFormat, V *pValue,                  \
                                       YBoolean *pResult);                                 \
  Y_API int32_t T##ToCharsA(V value, const char *szFormat, char *arValue,                  \
                            int32_t valueLength);                                          \
  Y_API int32_t T##ToCharsW(V value, const YWChar *szFormat, YWChar *arValue,              \
                            int32_t valueLength);                                          \
  Y_API V T##GetNaN(void);                                                                 \
  Y_API V T##GetPositiveInfinity(void);                                                    \
  Y_API V T##GetNegativeInfinity(void);                                                    \
  Y_API YBoolean T##IsNaN(V value);                                                        \
  Y_API YBoolean T##IsInfinity(V value);                                                   \
  Y_API YBoolean T##IsPositiveInfinity(V value);                                           \
  Y_API YBoolean T##IsNegativeInfinity(V value);

/*
 * The same families over string handles (see ycore/integer.h for their
 * shapes): TParseN, TTryParseN, TParseVNA/W, TTryParseVNA/W, TToStringA/W
 * and TToStringN (a null format is "G").
 */
#define Y_FLOAT_STRING_FUNCTIONS(T, V)                                                      \
  Y_API YResult T##ParseN(HYString hString, HYString hFormat, V *pValue);                  \
  Y_API YResult T##TryParseN(HYString hString, HYString hFormat, V *pValue,                \
                             YBoolean *pResult);                                           \
  Y_API YResult T##ParseVNA(HYString hString, const char *szFormat, V *pValue);            \
  Y_API YResult T##ParseVNW(HYString hString, const YWChar *szFormat, V *pValue);          \
  Y_API YResult T##TryParseVNA(HYString hString, const char *szFormat, V *pValue,          \
                               YBoolean *pResult);                                         \
  Y_API YResult T##TryParseVNW(HYString hString, const YWChar *szFormat, V *pValue,        \
                               YBoolean *pResult);                                         \
  Y_API YResult T##ToStringA(V value, const char *szFormat, HYString *phString);           \
  Y_API YResult T##ToStringW(V value, const YWChar *szFormat, HYString *phString);         \
  Y_API YResult T##ToStringN(V value, HYString hFormat, HYString *phString);

/* The types and their value types. */
#define Y_FLOAT_TYPES(X) \
  X(YSingle, float)      \
  X(YDouble, double)

Y_FLOAT_TYPES(Y_FLOAT_FUNCTIONS)
Y_FLOAT_TYPES(Y_FLOAT_STRING_FUNCTIONS)

#endif
