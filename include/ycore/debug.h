/* YCore: debug output, to the debugger when one is attached, else to standard error. */
#ifndef YCORE_DEBUG_H
#define YCORE_DEBUG_H

#include <stdarg.h>

#include "ycore/base.h"

Y_BEGIN_DECLS

/* Writes the string; an empty or null string writes nothing. Long texts reach a debugger in
   messages of at most 16,383 units. */
Y_API YResult YDebugPrintN(HYString hValue);
/* YDebugPrintN of a NUL-terminated 8-bit text (null: nothing). */
Y_API YResult YDebugPrintA(const char *szValue);
/* YDebugPrintN of a NUL-terminated 16-bit text (null: nothing). */
Y_API YResult YDebugPrintW(const YWChar *szValue);

/* Formatted debug output: the arguments formatted by the format engine, then printed. */
Y_API YResult YDebugPrintFormatVAN(HYString hFormat, va_list args);
Y_API YResult YDebugPrintFormatN(HYString hFormat, ...);
Y_API YResult YDebugPrintFormatA(const char *szFormat, ...);
Y_API YResult YDebugPrintFormatW(const YWChar *szFormat, ...);
Y_API YResult YDebugPrintFormatVAA(const char *szFormat, va_list args);
Y_API YResult YDebugPrintFormatVAW(const YWChar *szFormat, va_list args);

/* The debug log: one line "LEVEL: category: message\r\n" written as separate pieces through the
   debug output. level is a single trace event type (1, 2, 4, 8 or 16), else -16 "level"; an
   empty category leaves out its piece and separator. */
Y_API YResult YDebugLogVAN(int32_t level, HYString hCategory, HYString hFormat, va_list args);
Y_API YResult YDebugLogN(int32_t level, HYString hCategory, HYString hFormat, ...);
Y_API YResult YDebugLogA(int32_t level, const char *szCategory, const char *szFormat, ...);
Y_API YResult YDebugLogW(int32_t level, const YWChar *szCategory, const YWChar *szFormat, ...);
Y_API YResult YDebugLogVAA(int32_t level, const char *szCategory, const char *szFormat,
                           va_list args);
Y_API YResult YDebugLogVAW(int32_t level, const YWChar *szCategory, const YWChar *szFormat,
                           va_list args);
Y_API YResult YDebugLogCNA(int32_t level, HYString hCategory, const char *szFormat, ...);
Y_API YResult YDebugLogCNW(int32_t level, HYString hCategory, const YWChar *szFormat, ...);
Y_API YResult YDebugLogVACNA(int32_t level, HYString hCategory, const char *szFormat,
                             va_list args);
Y_API YResult YDebugLogVACNW(int32_t level, HYString hCategory, const YWChar *szFormat,
                             va_list args);

Y_END_DECLS

#endif
