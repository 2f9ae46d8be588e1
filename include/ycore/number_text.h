/* YCore: the text families every number type has, declared per type T with
   value type V by the headers of the number types. */
#ifndef YCORE_NUMBER_TEXT_H
#define YCORE_NUMBER_TEXT_H

#include "ycore/base.h"

/*
 * Over characters, 8-bit (A) and 16-bit (W), under a number format string
 * (null or empty: the type's general format):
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
 */
#define Y_NUMBER_TEXT_FUNCTIONS(T, V)                                                       \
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
 * Over string handles:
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
#define Y_NUMBER_STRING_FUNCTIONS(T, V)                                                     \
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

#endif
