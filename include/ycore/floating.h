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

/* Written out by scripts/gen-headers from:
   Y_FLOAT_TYPES(Y_FLOAT_FUNCTIONS)
   Y_FLOAT_TYPES(Y_NUMBER_STRING_FUNCTIONS)
*/
Y_API YResult YSingleParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                      const char *szFormat, float *pValue);
Y_API YResult YSingleParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                      const YWChar *szFormat, float *pValue);
Y_API YResult YSingleTryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                         const char *szFormat, float *pValue, YBoolean *pResult);
Y_API YResult YSingleTryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                         const YWChar *szFormat, float *pValue, YBoolean *pResult);
Y_API int32_t YSingleToCharsA(float value, const char *szFormat, char *arValue,
                              int32_t valueLength);
Y_API int32_t YSingleToCharsW(float value, const YWChar *szFormat, YWChar *arValue,
                              int32_t valueLength);
Y_API float YSingleGetNaN(void);
Y_API float YSingleGetPositiveInfinity(void);
Y_API float YSingleGetNegativeInfinity(void);
Y_API YBoolean YSingleIsNaN(float value);
Y_API YBoolean YSingleIsInfinity(float value);
Y_API YBoolean YSingleIsPositiveInfinity(float value);
Y_API YBoolean YSingleIsNegativeInfinity(float value);
Y_API YResult YDoubleParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                      const char *szFormat, double *pValue);
Y_API YResult YDoubleParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                      const YWChar *szFormat, double *pValue);
Y_API YResult YDoubleTryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                         const char *szFormat, double *pValue, YBoolean *pResult);
Y_API YResult YDoubleTryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                         const YWChar *szFormat, double *pValue, YBoolean *pResult);
Y_API int32_t YDoubleToCharsA(double value, const char *szFormat, char *arValue,
                              int32_t valueLength);
Y_API int32_t YDoubleToCharsW(double value, const YWChar *szFormat, YWChar *arValue,
                              int32_t valueLength);
Y_API double YDoubleGetNaN(void);
Y_API double YDoubleGetPositiveInfinity(void);
Y_API double YDoubleGetNegativeInfinity(void);
Y_API YBoolean YDoubleIsNaN(double value);
Y_API YBoolean YDoubleIsInfinity(double value);
Y_API YBoolean YDoubleIsPositiveInfinity(double value);
Y_API YBoolean YDoubleIsNegativeInfinity(double value);
Y_API YResult YSingleParseN(HYString hString, HYString hFormat, float *pValue);
Y_API YResult YSingleTryParseN(HYString hString, HYString hFormat, float *pValue,
                               YBoolean *pResult);
Y_API YResult YSingleParseVNA(HYString hString, const char *szFormat, float *pValue);
Y_API YResult YSingleParseVNW(HYString hString, const YWChar *szFormat, float *pValue);
Y_API YResult YSingleTryParseVNA(HYString hString, const char *szFormat, float *pValue,
                                 YBoolean *pResult);
Y_API YResult YSingleTryParseVNW(HYString hString, const YWChar *szFormat, float *pValue,
                                 YBoolean *pResult);
Y_API YResult YSingleToStringA(float value, const char *szFormat, HYString *phString);
Y_API YResult YSingleToStringW(float value, const YWChar *szFormat, HYString *phString);
Y_API YResult YSingleToStringN(float value, HYString hFormat, HYString *phString);
Y_API YResult YDoubleParseN(HYString hString, HYString hFormat, double *pValue);
Y_API YResult YDoubleTryParseN(HYString hString, HYString hFormat, double *pValue,
                               YBoolean *pResult);
Y_API YResult YDoubleParseVNA(HYString hString, const char *szFormat, double *pValue);
Y_API YResult YDoubleParseVNW(HYString hString, const YWChar *szFormat, double *pValue);
Y_API YResult YDoubleTryParseVNA(HYString hString, const char *szFormat, double *pValue,
                                 YBoolean *pResult);
Y_API YResult YDoubleTryParseVNW(HYString hString, const YWChar *szFormat, double *pValue,
                                 YBoolean *pResult);
Y_API YResult YDoubleToStringA(double value, const char *szFormat, HYString *phString);
Y_API YResult YDoubleToStringW(double value, const YWChar *szFormat, HYString *phString);
Y_API YResult YDoubleToStringN(double value, HYString hFormat, HYString *phString);
/* End of the written-out block. */

#endif
