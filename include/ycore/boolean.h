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

#endif
