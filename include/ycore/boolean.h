/* YCore: text of YBoolean. */
#ifndef YCORE_BOOLEAN_H
#define YCORE_BOOLEAN_H

#include "ycore/base.h"

/*
 * A boolean format is null or empty (the words "True" and "False"; reading
 * also accepts "1" and "0") or "TrueWord/FalseWord" (the false word is all
 * text after the first '/'; without a '/' it is empty). Reading trims white
 * space and ignores case; it stores exactly 1 or 0. Writing takes any
 * non-zero value as true.
 */

/* Reads arValue (valueLength -1: up to the NUL) into *pValue; 0 or a negative code. */
Y_API YResult YBooleanParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                       const char *szFormat, YBoolean *pValue);
/* YBooleanParseStrOrCharsA over 16-bit text. */
Y_API YResult YBooleanParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                       const YWChar *szFormat, YBoolean *pValue);
/* As the Parse form; a text matching neither word gives 0 with *pResult 0, *pValue unchanged. */
Y_API YResult YBooleanTryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                          const char *szFormat, YBoolean *pValue,
                                          YBoolean *pResult);
/* YBooleanTryParseStrOrCharsA over 16-bit text. */
Y_API YResult YBooleanTryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                          const YWChar *szFormat, YBoolean *pValue,
                                          YBoolean *pResult);
/* Writes the word without a NUL and returns its length (null arValue: only counts). */
Y_API int32_t YBooleanToCharsA(YBoolean value, const char *szFormat, char *arValue,
                               int32_t valueLength);
/* YBooleanToCharsA into 16-bit characters. */
Y_API int32_t YBooleanToCharsW(YBoolean value, const YWChar *szFormat, YWChar *arValue,
                               int32_t valueLength);

/* Reads the string's text under the format's (16-bit when hString holds a 16-bit form). */
Y_API YResult YBooleanParseN(HYString hString, HYString hFormat, YBoolean *pValue);
/* YBooleanParseN in try mode (see YBooleanTryParseStrOrCharsA). */
Y_API YResult YBooleanTryParseN(HYString hString, HYString hFormat, YBoolean *pValue,
                                YBoolean *pResult);
/* Reads the string's 8-bit text under an 8-bit format. */
Y_API YResult YBooleanParseVNA(HYString hString, const char *szFormat, YBoolean *pValue);
/* Reads the string's 16-bit text under a 16-bit format. */
Y_API YResult YBooleanParseVNW(HYString hString, const YWChar *szFormat, YBoolean *pValue);
/* YBooleanParseVNA in try mode. */
Y_API YResult YBooleanTryParseVNA(HYString hString, const char *szFormat, YBoolean *pValue,
                                  YBoolean *pResult);
/* YBooleanParseVNW in try mode. */
Y_API YResult YBooleanTryParseVNW(HYString hString, const YWChar *szFormat, YBoolean *pValue,
                                  YBoolean *pResult);
/* A string of the word; without a format a new reference to the shared "True"/"False". */
Y_API YResult YBooleanToStringA(YBoolean value, const char *szFormat, HYString *phString);
/* YBooleanToStringA under a 16-bit format. */
Y_API YResult YBooleanToStringW(YBoolean value, const YWChar *szFormat, HYString *phString);
/* YBooleanToStringA under the format's 16-bit text when it holds one, else its 8-bit text. */
Y_API YResult YBooleanToStringN(YBoolean value, HYString hFormat, HYString *phString);

#endif
