/* YCore: text of the integer, size, pointer and result types. */
#ifndef YCORE_INTEGER_H
#define YCORE_INTEGER_H

#include "ycore/base.h"

/*
 * Each type T below has six text functions over 8-bit (A) and 16-bit (W)
 * characters, under a number format string (null or empty: general):
 *
 *   YResult TParseStrOrCharsA(const char *arValue, int32_t valueLength,
 *                             const char *szFormat, V *pValue);
 *     Reads the text (valueLength -1: up to the NUL); 0 or a negative code.
 *   YResult TTryParseStrOrCharsA(..., V *pValue, YBoolean *pResult);
 *     The same; a text it refuses gives 0, *pResult 0 and *pValue 0, and
 *     records nothing. Argument and format errors stay errors.
 *   int32_t TToCharsA(V value, const char *szFormat, char *arValue,
 *                     int32_t valueLength);
 *     Writes the text without a NUL and returns its length; a null arValue
 *     only counts. A negative result is an error code.
 *
 * and the W forms with char16_t texts. Formats: G or empty (decimal; for
 * YPointer 16 hexadecimal digits), D, X/H, O, B, C (character code), with a
 * precision of up to two digits (minimum digits) and the modifiers
 * + < > ^ (sign, leading and trailing white space, high byte first).
 */
#define Y_INTEGER_TEXT_FUNCTIONS(T, V)                                                      \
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
                            int32_t valueLength);

/*
 * The same families over string handles, generated per type as well:
 *
 *   YResult TParseN(HYString hString, HYString hFormat, V *pValue);
 *     The 16-bit text and format when hString holds a 16-bit form, else the
 *     8-bit ones; a null handle is an empty text or format.
 *   YResult TParseVNA(HYString hString, const char *szFormat, V *pValue);
 *     The string's 8-bit (VNW: 16-bit) text under an 8-bit (16-bit) format.
 *   YResult TTryParseN(..., YBoolean *pResult), TTryParseVNA/W: try mode.
 *   YResult TToStringA(V value, const char *szFormat, HYString *phString);
 *     A new string of the text (ToStringW: from 16-bit text); *phString is
 *     written only on success.
 *   YResult TToStringN(V value, HYString hFormat, HYString *phString);
 *     The 16-bit formatter when hFormat holds a 16-bit form, else the 8-bit one.
 */
#define Y_INTEGER_STRING_FUNCTIONS(T, V)                                                    \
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

#define Y_INTEGER_TEXT_ALIASES(T, V, Other) Y_INTEGER_TEXT_FUNCTIONS(T, V)
#define Y_INTEGER_STRING_ALIASES(T, V, Other) Y_INTEGER_STRING_FUNCTIONS(T, V)

Y_INTEGER_TYPES(Y_INTEGER_TEXT_FUNCTIONS, Y_INTEGER_TEXT_ALIASES)
Y_INTEGER_TYPES(Y_INTEGER_STRING_FUNCTIONS, Y_INTEGER_STRING_ALIASES)

#endif
