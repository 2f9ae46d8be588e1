/* YCore: recording the thread's last error. */
#ifndef YCORE_ERROR_H
#define YCORE_ERROR_H

#include "ycore/base.h"

/* Flags of the setters. */
#define Y_ERROR_KEEP_PREVIOUS 0x1u   /* previous last error becomes the inner one */
#define Y_ERROR_NO_CALL_STACK 0x2u   /* record without capturing a call stack */
#define Y_ERROR_SYS_ENOENT_IS_DIRECTORY 0x100u

/* Records code with its default message; returns code, or -1 when code is not negative. */
Y_API YResult YErrorSetLastC(YResult code);
/* Records code with szMessage (8-bit); returns code, or -1 when code is not negative. */
Y_API YResult YErrorSetLastCMA(YResult code, const char *szMessage);
/* Records an argument error naming szParam; returns code, or -1 when code is not negative. */
Y_API YResult YErrorSetLastCPA(YResult code, const char *szParam);
/* Records code with 8-bit texts (each may be null); returns code. */
Y_API YResult YErrorSetLastA(YResult code, const char *szMessage, const char *szParam,
                             int32_t externalError, const char *szExternalCallStack,
                             uint32_t flags);
/* Records code with 16-bit texts (each may be null); returns code. */
Y_API YResult YErrorSetLastW(YResult code, const YWChar *szMessage, const YWChar *szParam,
                             int32_t externalError, const YWChar *szExternalCallStack,
                             uint32_t flags);
/* Records a failed system call by its Windows code; returns the finer library code. */
Y_API YResult YErrorSetWin32W(uint32_t win32Code, const YWChar *szMessage,
                              const YWChar *szParam, const YWChar *szExternalCallStack,
                              uint32_t flags);

#endif
