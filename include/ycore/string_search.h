/* YCore: searching a string for a unit, any unit of a set, or a text, forwards or backwards.
   Searches are ordinal: a unit matches an equal unit; only the text searches fold case
   (differing units upper-cased with toupper / towupper). *pIndex receives the index in units of
   the searched form, or -1; a failing call leaves it unwritten. A forward window is startIndex ..
   startIndex + count - 1; a backward window startIndex - count + 1 .. startIndex, and a text
   match lies wholly inside it. A text is a pointer and a length (-1: up to the NUL) or a string
   handle (its whole form; null is the empty text). */
#ifndef YCORE_STRING_SEARCH_H
#define YCORE_STRING_SEARCH_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* The 8-bit members: search the 8-bit form, made when missing. */

/* The first unit equal to value in the whole form. */
Y_API YResult YStringIndexOfA(HYString hString, char value, int32_t *pIndex);
/* The first unit equal to value at or after startIndex. */
Y_API YResult YStringIndexOfFromA(HYString hString, char value, int32_t startIndex,
                                  int32_t *pIndex);
/* The first unit equal to value in the window startIndex .. startIndex + count - 1. */
Y_API YResult YStringIndexOfInRangeA(HYString hString, char value, int32_t startIndex,
                                     int32_t count, int32_t *pIndex);
/* The last unit equal to value in the whole form. */
Y_API YResult YStringLastIndexOfA(HYString hString, char value, int32_t *pIndex);
/* The last unit equal to value at or before startIndex. */
Y_API YResult YStringLastIndexOfFromA(HYString hString, char value, int32_t startIndex,
                                      int32_t *pIndex);
/* The last unit equal to value in the window startIndex - count + 1 .. startIndex. */
Y_API YResult YStringLastIndexOfInRangeA(HYString hString, char value, int32_t startIndex,
                                         int32_t count, int32_t *pIndex);
/* The first unit of the set in the whole form. */
Y_API YResult YStringIndexOfAnyA(HYString hString, const char *arAnyOf, int32_t anyOfLength,
                                 int32_t *pIndex);
/* The first unit of the set at or after startIndex. */
Y_API YResult YStringIndexOfAnyFromA(HYString hString, const char *arAnyOf, int32_t anyOfLength,
                                     int32_t startIndex, int32_t *pIndex);
/* The first unit of the set in the forward window. */
Y_API YResult YStringIndexOfAnyInRangeA(HYString hString, const char *arAnyOf, int32_t anyOfLength,
                                        int32_t startIndex, int32_t count, int32_t *pIndex);
/* The last unit of the set in the whole form. */
Y_API YResult YStringLastIndexOfAnyA(HYString hString, const char *arAnyOf, int32_t anyOfLength,
                                     int32_t *pIndex);
/* The last unit of the set at or before startIndex. */
Y_API YResult YStringLastIndexOfAnyFromA(HYString hString, const char *arAnyOf, int32_t anyOfLength,
                                         int32_t startIndex, int32_t *pIndex);
/* The last unit of the set in the backward window. */
Y_API YResult YStringLastIndexOfAnyInRangeA(HYString hString, const char *arAnyOf,
                                            int32_t anyOfLength, int32_t startIndex, int32_t count,
                                            int32_t *pIndex);
/* The first occurrence of the text in the whole form. */
Y_API YResult YStringIndexOfStrOrCharsA(HYString hString, const char *arValue, int32_t valueLength,
                                        YBoolean ignoreCase, int32_t *pIndex);
/* The first occurrence of the text at or after startIndex. */
Y_API YResult YStringIndexOfStrOrCharsFromA(HYString hString, const char *arValue,
                                            int32_t valueLength, int32_t startIndex,
                                            YBoolean ignoreCase, int32_t *pIndex);
/* The first occurrence of the text inside the forward window. */
Y_API YResult YStringIndexOfStrOrCharsInRangeA(HYString hString, const char *arValue,
                                               int32_t valueLength, int32_t startIndex,
                                               int32_t count, YBoolean ignoreCase, int32_t *pIndex);
/* The last occurrence of the text in the whole form (an empty text: the length). */
Y_API YResult YStringLastIndexOfStrOrCharsA(HYString hString, const char *arValue,
                                            int32_t valueLength, YBoolean ignoreCase,
                                            int32_t *pIndex);
/* The last occurrence of the text ending at or before startIndex. */
Y_API YResult YStringLastIndexOfStrOrCharsFromA(HYString hString, const char *arValue,
                                                int32_t valueLength, int32_t startIndex,
                                                YBoolean ignoreCase, int32_t *pIndex);
/* The last occurrence of the text inside the backward window. */
Y_API YResult YStringLastIndexOfStrOrCharsInRangeA(HYString hString, const char *arValue,
                                                   int32_t valueLength, int32_t startIndex,
                                                   int32_t count, YBoolean ignoreCase,
                                                   int32_t *pIndex);
/* As IndexOfStrOrChars with hValue's text. */
Y_API YResult YStringIndexOfStrNA(HYString hString, HYString hValue, YBoolean ignoreCase,
                                  int32_t *pIndex);
/* As IndexOfStrOrCharsFrom with hValue's text. */
Y_API YResult YStringIndexOfStrFromNA(HYString hString, HYString hValue, int32_t startIndex,
                                      YBoolean ignoreCase, int32_t *pIndex);
/* As IndexOfStrOrCharsInRange with hValue's text. */
Y_API YResult YStringIndexOfStrInRangeNA(HYString hString, HYString hValue, int32_t startIndex,
                                         int32_t count, YBoolean ignoreCase, int32_t *pIndex);
/* As LastIndexOfStrOrChars with hValue's text. */
Y_API YResult YStringLastIndexOfStrNA(HYString hString, HYString hValue, YBoolean ignoreCase,
                                      int32_t *pIndex);
/* As LastIndexOfStrOrCharsFrom with hValue's text. */
Y_API YResult YStringLastIndexOfStrFromNA(HYString hString, HYString hValue, int32_t startIndex,
                                          YBoolean ignoreCase, int32_t *pIndex);
/* As LastIndexOfStrOrCharsInRange with hValue's text. */
Y_API YResult YStringLastIndexOfStrInRangeNA(HYString hString, HYString hValue, int32_t startIndex,
                                             int32_t count, YBoolean ignoreCase, int32_t *pIndex);

/* The 16-bit members: search the 16-bit form, made when missing. */

/* The first unit equal to value in the whole form. */
Y_API YResult YStringIndexOfW(HYString hString, YWChar value, int32_t *pIndex);
/* The first unit equal to value at or after startIndex. */
Y_API YResult YStringIndexOfFromW(HYString hString, YWChar value, int32_t startIndex,
                                  int32_t *pIndex);
/* The first unit equal to value in the window startIndex .. startIndex + count - 1. */
Y_API YResult YStringIndexOfInRangeW(HYString hString, YWChar value, int32_t startIndex,
                                     int32_t count, int32_t *pIndex);
/* The last unit equal to value in the whole form. */
Y_API YResult YStringLastIndexOfW(HYString hString, YWChar value, int32_t *pIndex);
/* The last unit equal to value at or before startIndex. */
Y_API YResult YStringLastIndexOfFromW(HYString hString, YWChar value, int32_t startIndex,
                                      int32_t *pIndex);
/* The last unit equal to value in the window startIndex - count + 1 .. startIndex. */
Y_API YResult YStringLastIndexOfInRangeW(HYString hString, YWChar value, int32_t startIndex,
                                         int32_t count, int32_t *pIndex);
/* The first unit of the set in the whole form. */
Y_API YResult YStringIndexOfAnyW(HYString hString, const YWChar *arAnyOf, int32_t anyOfLength,
                                 int32_t *pIndex);
/* The first unit of the set at or after startIndex. */
Y_API YResult YStringIndexOfAnyFromW(HYString hString, const YWChar *arAnyOf, int32_t anyOfLength,
                                     int32_t startIndex, int32_t *pIndex);
/* The first unit of the set in the forward window. */
Y_API YResult YStringIndexOfAnyInRangeW(HYString hString, const YWChar *arAnyOf,
                                        int32_t anyOfLength, int32_t startIndex, int32_t count,
                                        int32_t *pIndex);
/* The last unit of the set in the whole form. */
Y_API YResult YStringLastIndexOfAnyW(HYString hString, const YWChar *arAnyOf, int32_t anyOfLength,
                                     int32_t *pIndex);
/* The last unit of the set at or before startIndex. */
Y_API YResult YStringLastIndexOfAnyFromW(HYString hString, const YWChar *arAnyOf,
                                         int32_t anyOfLength, int32_t startIndex, int32_t *pIndex);
/* The last unit of the set in the backward window. */
Y_API YResult YStringLastIndexOfAnyInRangeW(HYString hString, const YWChar *arAnyOf,
                                            int32_t anyOfLength, int32_t startIndex, int32_t count,
                                            int32_t *pIndex);
/* The first occurrence of the text in the whole form. */
Y_API YResult YStringIndexOfStrOrCharsW(HYString hString, const YWChar *arValue,
                                        int32_t valueLength, YBoolean ignoreCase, int32_t *pIndex);
/* The first occurrence of the text at or after startIndex. */
Y_API YResult YStringIndexOfStrOrCharsFromW(HYString hString, const YWChar *arValue,
                                            int32_t valueLength, int32_t startIndex,
                                            YBoolean ignoreCase, int32_t *pIndex);
/* The first occurrence of the text inside the forward window. */
Y_API YResult YStringIndexOfStrOrCharsInRangeW(HYString hString, const YWChar *arValue,
                                               int32_t valueLength, int32_t startIndex,
                                               int32_t count, YBoolean ignoreCase, int32_t *pIndex);
/* The last occurrence of the text in the whole form (an empty text: the length). */
Y_API YResult YStringLastIndexOfStrOrCharsW(HYString hString, const YWChar *arValue,
                                            int32_t valueLength, YBoolean ignoreCase,
                                            int32_t *pIndex);
/* The last occurrence of the text ending at or before startIndex. */
Y_API YResult YStringLastIndexOfStrOrCharsFromW(HYString hString, const YWChar *arValue,
                                                int32_t valueLength, int32_t startIndex,
                                                YBoolean ignoreCase, int32_t *pIndex);
/* The last occurrence of the text inside the backward window. */
Y_API YResult YStringLastIndexOfStrOrCharsInRangeW(HYString hString, const YWChar *arValue,
                                                   int32_t valueLength, int32_t startIndex,
                                                   int32_t count, YBoolean ignoreCase,
                                                   int32_t *pIndex);
/* As IndexOfStrOrChars with hValue's text. */
Y_API YResult YStringIndexOfStrNW(HYString hString, HYString hValue, YBoolean ignoreCase,
                                  int32_t *pIndex);
/* As IndexOfStrOrCharsFrom with hValue's text. */
Y_API YResult YStringIndexOfStrFromNW(HYString hString, HYString hValue, int32_t startIndex,
                                      YBoolean ignoreCase, int32_t *pIndex);
/* As IndexOfStrOrCharsInRange with hValue's text. */
Y_API YResult YStringIndexOfStrInRangeNW(HYString hString, HYString hValue, int32_t startIndex,
                                         int32_t count, YBoolean ignoreCase, int32_t *pIndex);
/* As LastIndexOfStrOrChars with hValue's text. */
Y_API YResult YStringLastIndexOfStrNW(HYString hString, HYString hValue, YBoolean ignoreCase,
                                      int32_t *pIndex);
/* As LastIndexOfStrOrCharsFrom with hValue's text. */
Y_API YResult YStringLastIndexOfStrFromNW(HYString hString, HYString hValue, int32_t startIndex,
                                          YBoolean ignoreCase, int32_t *pIndex);
/* As LastIndexOfStrOrCharsInRange with hValue's text. */
Y_API YResult YStringLastIndexOfStrInRangeNW(HYString hString, HYString hValue, int32_t startIndex,
                                             int32_t count, YBoolean ignoreCase, int32_t *pIndex);

/* Contains tests: *pResult receives whether the text occurs (case-sensitive); an empty text
   occurs in every string. */

/* Whether hValue's text occurs in hString, in the 16-bit forms when either holds one. */
Y_API YResult YStringContainsStrN(HYString hString, HYString hValue, YBoolean *pResult);
/* Whether the text occurs in the 8-bit form. */
Y_API YResult YStringContainsStrOrCharsA(HYString hString, const char *arValue,
                                         int32_t valueLength, YBoolean *pResult);
/* Whether the text occurs in the 16-bit form. */
Y_API YResult YStringContainsStrOrCharsW(HYString hString, const YWChar *arValue,
                                         int32_t valueLength, YBoolean *pResult);

Y_END_DECLS

#endif
