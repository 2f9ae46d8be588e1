/* YCore: debug output, to the debugger when one is attached, else to standard error. */
#ifndef YCORE_DEBUG_H
#define YCORE_DEBUG_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* Writes the string; an empty or null string writes nothing. Long texts reach a debugger in
   messages of at most 16,383 units. */
Y_API YResult YDebugPrintN(HYString hValue);
/* YDebugPrintN of a NUL-terminated 8-bit text (null: nothing). */
Y_API YResult YDebugPrintA(const char *szValue);
/* YDebugPrintN of a NUL-terminated 16-bit text (null: nothing). */
Y_API YResult YDebugPrintW(const YWChar *szValue);

Y_END_DECLS

#endif
