/* YCore: the character value types YAChar (one 8-bit unit of the system code page, UTF-8 here)
   and YWChar (one UTF-16 unit): parsing, writing and their type records. */
#ifndef YCORE_CHAR_TYPES_H
#define YCORE_CHAR_TYPES_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* Parsing: the text must be exactly one character (valueLength -1: up to the NUL, so a NUL
   itself parses only with valueLength 1); any other text fails with -13, or gives *pResult 0
   in the TryParse forms. The cross-width forms convert through the encodings and keep their
   errors. Every format argument is accepted and ignored. ToChars writes the character without
   a NUL and returns the units written (a null arValue only counts). */

Y_API YResult YACharParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                     const char *szFormat, char *pValue);
Y_API YResult YACharTryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                        const char *szFormat, char *pValue, YBoolean *pResult);
Y_API YResult YACharParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                     const YWChar *szFormat, char *pValue);
Y_API YResult YACharTryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                        const YWChar *szFormat, char *pValue, YBoolean *pResult);
Y_API YResult YACharParseN(HYString hString, HYString hFormat, char *pValue);
Y_API YResult YACharTryParseN(HYString hString, HYString hFormat, char *pValue,
                              YBoolean *pResult);
Y_API YResult YACharParseVNA(HYString hString, const char *szFormat, char *pValue);
Y_API YResult YACharTryParseVNA(HYString hString, const char *szFormat, char *pValue,
                                YBoolean *pResult);
Y_API YResult YACharParseVNW(HYString hString, const YWChar *szFormat, char *pValue);
Y_API YResult YACharTryParseVNW(HYString hString, const YWChar *szFormat, char *pValue,
                                YBoolean *pResult);
Y_API int32_t YACharToCharsA(char value, const char *szFormat, char *arValue,
                             int32_t valueLength);
Y_API int32_t YACharToCharsW(char value, const YWChar *szFormat, YWChar *arValue,
                             int32_t valueLength);
/* A new one-character string; the three names are one function. */
Y_API YResult YACharToStringA(char value, const char *szFormat, HYString *phString);
Y_API YResult YACharToStringW(char value, const YWChar *szFormat, HYString *phString);
Y_API YResult YACharToStringN(char value, HYString hFormat, HYString *phString);
/* Stores a new reference to the YAChar type record in *phType. */
Y_API YResult YACharTypeOf(HYType *phType);

Y_API YResult YWCharParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                     const char *szFormat, YWChar *pValue);
Y_API YResult YWCharTryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                        const char *szFormat, YWChar *pValue, YBoolean *pResult);
Y_API YResult YWCharParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                     const YWChar *szFormat, YWChar *pValue);
Y_API YResult YWCharTryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                        const YWChar *szFormat, YWChar *pValue,
                                        YBoolean *pResult);
Y_API YResult YWCharParseN(HYString hString, HYString hFormat, YWChar *pValue);
Y_API YResult YWCharTryParseN(HYString hString, HYString hFormat, YWChar *pValue,
                              YBoolean *pResult);
Y_API YResult YWCharParseVNA(HYString hString, const char *szFormat, YWChar *pValue);
Y_API YResult YWCharTryParseVNA(HYString hString, const char *szFormat, YWChar *pValue,
                                YBoolean *pResult);
Y_API YResult YWCharParseVNW(HYString hString, const YWChar *szFormat, YWChar *pValue);
Y_API YResult YWCharTryParseVNW(HYString hString, const YWChar *szFormat, YWChar *pValue,
                                YBoolean *pResult);
Y_API int32_t YWCharToCharsA(YWChar value, const char *szFormat, char *arValue,
                             int32_t valueLength);
Y_API int32_t YWCharToCharsW(YWChar value, const YWChar *szFormat, YWChar *arValue,
                             int32_t valueLength);
/* A new one-character string; the three names are one function. */
Y_API YResult YWCharToStringA(YWChar value, const char *szFormat, HYString *phString);
Y_API YResult YWCharToStringW(YWChar value, const YWChar *szFormat, HYString *phString);
Y_API YResult YWCharToStringN(YWChar value, HYString hFormat, HYString *phString);
/* Stores a new reference to the YWChar type record in *phType. */
Y_API YResult YWCharTypeOf(HYType *phType);

Y_END_DECLS

#endif
