/* YCore: a part of a string, or a copy with units removed or replaced. The A functions work
   on the 8-bit form and the W functions on the 16-bit form (made when missing); indexes and
   counts are in units of that form, and a null hString is the empty string. Each hands out one
   reference through phResultString, written only on success: the string itself when the result
   equals it, the shared empty string when the result is empty, else a new string holding only
   the form worked on. */
#ifndef YCORE_STRING_EDIT_H
#define YCORE_STRING_EDIT_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* The 8-bit members. */

/* The form without count units from startIndex (count 0: the string itself). */
Y_API YResult YStringRemoveA(HYString hString, int32_t startIndex, int32_t count,
                             HYString *phResultString);
/* The first startIndex units of the form. */
Y_API YResult YStringRemoveFromA(HYString hString, int32_t startIndex, HYString *phResultString);
/* length units of the form from startIndex. */
Y_API YResult YStringSubstringA(HYString hString, int32_t startIndex, int32_t length,
                                HYString *phResultString);
/* The units of the form from startIndex to the end. */
Y_API YResult YStringSubstringFromA(HYString hString, int32_t startIndex, HYString *phResultString);
/* Every unit equal to oldValue replaced by newValue. */
Y_API YResult YStringReplaceA(HYString hString, char oldValue, char newValue,
                              HYString *phResultString);
/* Every occurrence of the old text (not empty) replaced by the new text, left to right without
   overlap. */
Y_API YResult YStringReplaceStrOrCharsA(HYString hString, const char *arOldValue,
                                        int32_t oldValueLength, const char *arNewValue,
                                        int32_t newValueLength, HYString *phResultString);

/* The 16-bit members. */

/* The form without count units from startIndex (count 0: the string itself). */
Y_API YResult YStringRemoveW(HYString hString, int32_t startIndex, int32_t count,
                             HYString *phResultString);
/* The first startIndex units of the form. */
Y_API YResult YStringRemoveFromW(HYString hString, int32_t startIndex, HYString *phResultString);
/* length units of the form from startIndex. */
Y_API YResult YStringSubstringW(HYString hString, int32_t startIndex, int32_t length,
                                HYString *phResultString);
/* The units of the form from startIndex to the end. */
Y_API YResult YStringSubstringFromW(HYString hString, int32_t startIndex, HYString *phResultString);
/* Every unit equal to oldValue replaced by newValue. */
Y_API YResult YStringReplaceW(HYString hString, YWChar oldValue, YWChar newValue,
                              HYString *phResultString);
/* Every occurrence of the old text (not empty) replaced by the new text, left to right without
   overlap. */
Y_API YResult YStringReplaceStrOrCharsW(HYString hString, const YWChar *arOldValue,
                                        int32_t oldValueLength, const YWChar *arNewValue,
                                        int32_t newValueLength, HYString *phResultString);

/* Every occurrence of hOldValue's text (not null or empty) replaced by hNewValue's, in the 16-bit
   forms when hString holds one, else in the 8-bit forms; a null hString gives null. */
Y_API YResult YStringReplaceStrN(HYString hString, HYString hOldValue, HYString hNewValue,
                                 HYString *phResultString);

Y_END_DECLS

#endif
