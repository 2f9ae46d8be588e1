/* YCore: the format engine. A format is literal text with "{{" and "}}" for single braces and
   placeholders "{Type[,alignment][:format]}": the type names the kind of the next variable
   argument (AC; C/WC; UI8/BT; I8/SB; UI16/US; I16/SH; UI32/UI; I32/I; UI64/UL; I64/L; ST; SST;
   P; SN/F; D; BL/B; AS; S/WS; NS; R; V (three arguments: a YTypeOfProc, a pointer to the value
   and its size); O), case-insensitive; a positive alignment right-aligns the text in a field of
   that width, a negative one left-aligns it; the format text goes to the value's to-string
   operation. */
#ifndef YCORE_STRING_FORMAT_H
#define YCORE_STRING_FORMAT_H

#include <stdarg.h>

#include "ycore/base.h"
#include "ycore/string_builder.h"

Y_BEGIN_DECLS

/* A new string (one reference, the caller's) of the 8-bit format; *phValue is written only on
   success. */
Y_API YResult YStringFormatA(HYString *phValue, const char *szFormat, ...);
/* YStringFormatA with a va_list. */
Y_API YResult YStringFormatVAA(HYString *phValue, const char *szFormat, va_list args);
/* A new string of the 16-bit format. */
Y_API YResult YStringFormatW(HYString *phValue, const YWChar *szFormat, ...);
/* YStringFormatW with a va_list. */
Y_API YResult YStringFormatVAW(HYString *phValue, const YWChar *szFormat, va_list args);
/* The 16-bit engine when hFormat holds a 16-bit form, else the 8-bit one (a null hFormat is the
   empty format). */
Y_API YResult YStringFormatN(HYString *phValue, HYString hFormat, ...);
/* YStringFormatN with a va_list. */
Y_API YResult YStringFormatVAN(HYString *phValue, HYString hFormat, va_list args);

/* Formatted appends into a caller's builder; what was appended before a failure stays. */

/* Appends the text of the 8-bit format. */
Y_API YResult YStringBuilderAppendFormatA(YStringBuilderA *pStringBuilder, const char *szFormat,
                                          ...);
/* Appends the text of the 16-bit format. */
Y_API YResult YStringBuilderAppendFormatW(YStringBuilderW *pStringBuilder,
                                          const YWChar *szFormat, ...);
/* YStringBuilderAppendFormatA with a va_list. */
Y_API YResult YStringBuilderAppendFormatVAA(YStringBuilderA *pStringBuilder,
                                            const char *szFormat, va_list args);
/* YStringBuilderAppendFormatW with a va_list. */
Y_API YResult YStringBuilderAppendFormatVAW(YStringBuilderW *pStringBuilder,
                                            const YWChar *szFormat, va_list args);
/* Appends the text of the format string's 8-bit form (a null hFormat: nothing). */
Y_API YResult YStringBuilderAppendFormatNA(YStringBuilderA *pStringBuilder, HYString hFormat,
                                           ...);
/* Appends the text of the format string's 16-bit form (a null hFormat: nothing). */
Y_API YResult YStringBuilderAppendFormatNW(YStringBuilderW *pStringBuilder, HYString hFormat,
                                           ...);
/* YStringBuilderAppendFormatNA with a va_list. */
Y_API YResult YStringBuilderAppendFormatVANA(YStringBuilderA *pStringBuilder, HYString hFormat,
                                             va_list args);
/* YStringBuilderAppendFormatNW with a va_list. */
Y_API YResult YStringBuilderAppendFormatVANW(YStringBuilderW *pStringBuilder, HYString hFormat,
                                             va_list args);

Y_END_DECLS

#endif
