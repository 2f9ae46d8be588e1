/* YCore: new strings joined from others: two texts, many texts with or without a separator,
   a text inserted at an index, a string padded to a width. Each hands out one reference through
   phResultString, written only on success: a reference to an input when the result equals it,
   the shared empty string for an empty join of many texts, else a new string.
   Texts through pointers stay below 0x7fffffff 8-bit or 0x3fffffff 16-bit units, results below
   0x7fffffff units; a limit reached fails with -8. The handle functions work on the 16-bit forms
   when any string holds one, else on the 8-bit forms. */
#ifndef YCORE_STRING_CONCAT_H
#define YCORE_STRING_CONCAT_H

#include <stdarg.h>

#include "ycore/base.h"

Y_BEGIN_DECLS

/* The 8-bit members. */

/* A new string: the first text followed by the second (always new, also when empty). */
Y_API YResult YStringConcatStrOrCharsA(const char *arValue1, int32_t value1Length,
                                       const char *arValue2, int32_t value2Length,
                                       HYString *phResultString);
/* The string's form followed by the text. */
Y_API YResult YStringAppendStrOrCharsA(HYString hString, const char *arValue, int32_t valueLength,
                                       HYString *phResultString);
/* The text followed by the string's form. */
Y_API YResult YStringPrependStrOrCharsA(HYString hString, const char *arValue, int32_t valueLength,
                                        HYString *phResultString);
/* count NUL-terminated texts (null: empty) of an array, without separator. */
Y_API YResult YStringConcatArrayA(const char *const *arValues, int32_t count,
                                  HYString *phResultString);
/* count NUL-terminated texts given as variable arguments. */
Y_API YResult YStringConcatManyA(HYString *phResultString, int32_t count, ...);
/* YStringConcatManyA from a va_list. */
Y_API YResult YStringConcatManyVAA(HYString *phResultString, int32_t count, va_list args);
/* count NUL-terminated texts of an array, with a NUL-terminated separator between them (null:
   none). */
Y_API YResult YStringJoinArrayA(const char *szSeparator, const char *const *arValues, int32_t count,
                                HYString *phResultString);
/* YStringJoinArrayA with the texts as variable arguments. */
Y_API YResult YStringJoinManyA(const char *szSeparator, HYString *phResultString, int32_t count,
                               ...);
/* YStringJoinManyA from a va_list. */
Y_API YResult YStringJoinManyVAA(const char *szSeparator, HYString *phResultString, int32_t count,
                                 va_list args);
/* count string handles of an array with a NUL-terminated separator (null: none). */
Y_API YResult YStringJoinArrayVNA(const char *szSeparator, const HYString *arhValues, int32_t count,
                                  HYString *phResultString);
/* YStringJoinArrayVNA with the handles as variable arguments. */
Y_API YResult YStringJoinManyVNA(const char *szSeparator, HYString *phResultString, int32_t count,
                                 ...);
/* YStringJoinManyVNA from a va_list. */
Y_API YResult YStringJoinManyVAVNA(const char *szSeparator, HYString *phResultString, int32_t count,
                                   va_list args);
/* The string's form with the text inserted before the unit at index. */
Y_API YResult YStringInsertStrOrCharsA(HYString hString, int32_t index, const char *arValue,
                                       int32_t valueLength, HYString *phResultString);
/* YStringInsertStrOrCharsA with hValue's text. */
Y_API YResult YStringInsertNA(HYString hString, int32_t index, HYString hValue,
                              HYString *phResultString);
/* The form right-aligned in totalWidth units, blanks in front; never cut. */
Y_API YResult YStringPadLeftA(HYString hString, int32_t totalWidth, HYString *phResultString);
/* The form right-aligned in totalWidth units, paddingChar in front. */
Y_API YResult YStringPadLeftWithA(HYString hString, int32_t totalWidth, char paddingChar,
                                  HYString *phResultString);
/* The form left-aligned in totalWidth units, blanks after it; never cut. */
Y_API YResult YStringPadRightA(HYString hString, int32_t totalWidth, HYString *phResultString);
/* The form left-aligned in totalWidth units, paddingChar after it. */
Y_API YResult YStringPadRightWithA(HYString hString, int32_t totalWidth, char paddingChar,
                                   HYString *phResultString);

/* The 16-bit members. */

/* A new string: the first text followed by the second (always new, also when empty). */
Y_API YResult YStringConcatStrOrCharsW(const YWChar *arValue1, int32_t value1Length,
                                       const YWChar *arValue2, int32_t value2Length,
                                       HYString *phResultString);
/* The string's form followed by the text. */
Y_API YResult YStringAppendStrOrCharsW(HYString hString, const YWChar *arValue, int32_t valueLength,
                                       HYString *phResultString);
/* The text followed by the string's form. */
Y_API YResult YStringPrependStrOrCharsW(HYString hString, const YWChar *arValue,
                                        int32_t valueLength, HYString *phResultString);
/* count NUL-terminated texts (null: empty) of an array, without separator. */
Y_API YResult YStringConcatArrayW(const YWChar *const *arValues, int32_t count,
                                  HYString *phResultString);
/* count NUL-terminated texts given as variable arguments. */
Y_API YResult YStringConcatManyW(HYString *phResultString, int32_t count, ...);
/* YStringConcatManyW from a va_list. */
Y_API YResult YStringConcatManyVAW(HYString *phResultString, int32_t count, va_list args);
/* count NUL-terminated texts of an array, with a NUL-terminated separator between them (null:
   none). */
Y_API YResult YStringJoinArrayW(const YWChar *szSeparator, const YWChar *const *arValues,
                                int32_t count, HYString *phResultString);
/* YStringJoinArrayW with the texts as variable arguments. */
Y_API YResult YStringJoinManyW(const YWChar *szSeparator, HYString *phResultString, int32_t count,
                               ...);
/* YStringJoinManyW from a va_list. */
Y_API YResult YStringJoinManyVAW(const YWChar *szSeparator, HYString *phResultString, int32_t count,
                                 va_list args);
/* count string handles of an array with a NUL-terminated separator (null: none). */
Y_API YResult YStringJoinArrayVNW(const YWChar *szSeparator, const HYString *arhValues,
                                  int32_t count, HYString *phResultString);
/* YStringJoinArrayVNW with the handles as variable arguments. */
Y_API YResult YStringJoinManyVNW(const YWChar *szSeparator, HYString *phResultString, int32_t count,
                                 ...);
/* YStringJoinManyVNW from a va_list. */
Y_API YResult YStringJoinManyVAVNW(const YWChar *szSeparator, HYString *phResultString,
                                   int32_t count, va_list args);
/* The string's form with the text inserted before the unit at index. */
Y_API YResult YStringInsertStrOrCharsW(HYString hString, int32_t index, const YWChar *arValue,
                                       int32_t valueLength, HYString *phResultString);
/* YStringInsertStrOrCharsW with hValue's text. */
Y_API YResult YStringInsertNW(HYString hString, int32_t index, HYString hValue,
                              HYString *phResultString);
/* The form right-aligned in totalWidth units, blanks in front; never cut. */
Y_API YResult YStringPadLeftW(HYString hString, int32_t totalWidth, HYString *phResultString);
/* The form right-aligned in totalWidth units, paddingChar in front. */
Y_API YResult YStringPadLeftWithW(HYString hString, int32_t totalWidth, YWChar paddingChar,
                                  HYString *phResultString);
/* The form left-aligned in totalWidth units, blanks after it; never cut. */
Y_API YResult YStringPadRightW(HYString hString, int32_t totalWidth, HYString *phResultString);
/* The form left-aligned in totalWidth units, paddingChar after it. */
Y_API YResult YStringPadRightWithW(HYString hString, int32_t totalWidth, YWChar paddingChar,
                                   HYString *phResultString);

/* String handles. */

/* hString's text followed by hValue's, in the 16-bit forms when either holds one; an empty side
   gives a reference to the other. */
Y_API YResult YStringConcatN(HYString hString, HYString hValue, HYString *phResultString);
/* count string handles of an array, without separator. */
Y_API YResult YStringConcatArrayN(const HYString *arhValues, int32_t count,
                                  HYString *phResultString);
/* count string handles given as variable arguments. */
Y_API YResult YStringConcatManyN(HYString *phResultString, int32_t count, ...);
/* YStringConcatManyN from a va_list. */
Y_API YResult YStringConcatManyVAN(HYString *phResultString, int32_t count, va_list args);
/* count string handles of an array with a string-handle separator (null: none). */
Y_API YResult YStringJoinArrayN(HYString hSeparator, const HYString *arhValues, int32_t count,
                                HYString *phResultString);
/* YStringJoinArrayN with the handles as variable arguments. */
Y_API YResult YStringJoinManyN(HYString hSeparator, HYString *phResultString, int32_t count, ...);
/* YStringJoinManyN from a va_list. */
Y_API YResult YStringJoinManyVAN(HYString hSeparator, HYString *phResultString, int32_t count,
                                 va_list args);

Y_END_DECLS

#endif
