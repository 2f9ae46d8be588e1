/* YCore: case mapping and trimming, unit by unit in the thread's current locale (the library
   sets none). ToLower, ToUpper and the white-space trims work on the 16-bit form when the
   string holds one, else on the 8-bit form; the TrimAny functions on the form their suffix
   names. In the 8-bit form a byte 0x80-0xFF (part of a UTF-8 character) has no case and is no
   white space. Each hands out one reference through phResultString, written only on success:
   null for a null hString, the string itself when nothing changes, the shared empty string
   when nothing is kept, else a new string. A trimCharCount of 0 or less trims nothing; a null
   arTrimChars with a positive count fails with -11. */
#ifndef YCORE_STRING_CASE_H
#define YCORE_STRING_CASE_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* Every unit mapped to lower case (towlower / tolower). */
Y_API YResult YStringToLower(HYString hString, HYString *phResultString);
/* Every unit mapped to upper case (towupper / toupper). */
Y_API YResult YStringToUpper(HYString hString, HYString *phResultString);
/* White space removed from both ends. */
Y_API YResult YStringTrim(HYString hString, HYString *phResultString);
/* White space removed from the start. */
Y_API YResult YStringTrimStart(HYString hString, HYString *phResultString);
/* White space removed from the end. */
Y_API YResult YStringTrimEnd(HYString hString, HYString *phResultString);
/* The 8-bit form without the trimCharCount given units at both ends. */
Y_API YResult YStringTrimAnyA(HYString hString, const char *arTrimChars, int32_t trimCharCount,
                              HYString *phResultString);
/* The 8-bit form without the given units at the start. */
Y_API YResult YStringTrimStartAnyA(HYString hString, const char *arTrimChars, int32_t trimCharCount,
                                   HYString *phResultString);
/* The 8-bit form without the given units at the end. */
Y_API YResult YStringTrimEndAnyA(HYString hString, const char *arTrimChars, int32_t trimCharCount,
                                 HYString *phResultString);
/* The 16-bit form without the trimCharCount given units at both ends. */
Y_API YResult YStringTrimAnyW(HYString hString, const YWChar *arTrimChars, int32_t trimCharCount,
                              HYString *phResultString);
/* The 16-bit form without the given units at the start. */
Y_API YResult YStringTrimStartAnyW(HYString hString, const YWChar *arTrimChars,
                                   int32_t trimCharCount, HYString *phResultString);
/* The 16-bit form without the given units at the end. */
Y_API YResult YStringTrimEndAnyW(HYString hString, const YWChar *arTrimChars, int32_t trimCharCount,
                                 HYString *phResultString);

Y_END_DECLS

#endif
