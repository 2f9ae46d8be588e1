/* YCore: result codes, error objects and the thread's last error. */
#ifndef YCORE_ERROR_H
#define YCORE_ERROR_H

#include "ycore/base.h"
#include "ycore/string_builder.h"

/* The handle of a YError object. */
typedef void *HYError;

/* One frame appended to an error (32 bytes). The caller owns Function and File of a copy
   and ends it with YCallStackEntryDispose. */
typedef struct YCallStackEntry {
  void *Addr;        /* code address of the frame */
  HYString Function; /* function name, or null */
  HYString File;     /* source file, or null */
  int32_t Line;      /* line number; meaningful only with a File */
} YCallStackEntry;

/* Flags of the setters. */
#define Y_ERROR_KEEP_PREVIOUS 0x1u   /* previous last error becomes the inner one */
#define Y_ERROR_NO_CALL_STACK 0x2u   /* record without capturing a call stack */
#define Y_ERROR_REMOTE_CALL_STACK 0x4u /* YErrorSetLastEx: present stack becomes external */
#define Y_ERROR_SYS_ENOENT_IS_DIRECTORY 0x100u
#define Y_ERROR_SKIP_FRAME 0x1000000u /* one more frame left out at the top of the stack */

Y_BEGIN_DECLS

/* Result codes and the error object. */

/* The default message of a code (16-bit, never null; empty for 0 and above). */
Y_API const YWChar *YErrorGetDefaultMessageRaw(YResult code);
/* A new string holding the default message of a negative code. */
Y_API YResult YErrorGetDefaultMessageN(YResult code, HYString *phValue);
/* Stores a new reference to the YError type in *phType. */
Y_API YResult YErrorTypeOf(HYType *phType);
/* A new error object (one reference) into *phError; an empty message takes the code's
   default; each inner error gets a reference. */
Y_API YResult YErrorCreateN(YResult code, HYString hMessage, HYString hParam,
                            int32_t externalError, HYString hExternalCallStack,
                            const HYError *arhInnerErrors, int32_t innerErrorCount,
                            HYError *phError);
/* YErrorCreateN with NUL-terminated 8-bit texts (each may be null). */
Y_API YResult YErrorCreateA(YResult code, const char *szMessage, const char *szParam,
                            int32_t externalError, const char *szExternalCallStack,
                            const HYError *arhInnerErrors, int32_t innerErrorCount,
                            HYError *phError);
/* YErrorCreateN with NUL-terminated 16-bit texts (each may be null). */
Y_API YResult YErrorCreateW(YResult code, const YWChar *szMessage, const YWChar *szParam,
                            int32_t externalError, const YWChar *szExternalCallStack,
                            const HYError *arhInnerErrors, int32_t innerErrorCount,
                            HYError *phError);

/* Accessors of an error. They record no error of their own. */

/* The error's result code. */
Y_API YResult YErrorGetCodeEx(HYError hError, YResult *pValue);
/* A new reference to the message. */
Y_API YResult YErrorGetMessageN(HYError hError, HYString *phValue);
/* A new reference to the parameter name (null when none). */
Y_API YResult YErrorGetParamN(HYError hError, HYString *phValue);
/* The outside code of an outside-origin error, else 0. */
Y_API YResult YErrorGetExternalErrorEx(HYError hError, int32_t *pValue);
/* A new reference to the external call stack with its closing marker (null when none). */
Y_API YResult YErrorGetExternalCallStackN(HYError hError, HYString *phValue);
/* The number of inner errors. */
Y_API YResult YErrorGetInnerErrorCount(HYError hError, int32_t *pValue);
/* The inner error at index with a new reference. */
Y_API YResult YErrorGetInnerErrorAt(HYError hError, int32_t index, HYError *phValue);
/* The first inner error with a new reference, or null. */
Y_API YResult YErrorGetInnerErrorEx(HYError hError, HYError *phValue);
/* The number of appended call-stack entries (captured frames are not counted). */
Y_API YResult YErrorGetCallStackCount(HYError hError, int32_t *pValue);
/* A copy of the appended entry at index; the caller disposes it. */
Y_API YResult YErrorGetCallStackEntry(HYError hError, int32_t index, YCallStackEntry *pValue);
/* The whole call-stack text of the error as a new string. */
Y_API YResult YErrorGetCallStackN(HYError hError, HYString *phValue);

/* Appends a frame to the calling thread's last error (address 0: the caller's). */
Y_API void YErrorAppendN(void *address, HYString hFunction, HYString hFile, int32_t line);
/* YErrorAppendN with 8-bit texts. */
Y_API void YErrorAppendA(void *address, const char *szFunction, const char *szFile,
                         int32_t line);
/* YErrorAppendN with an 8-bit function name and a 16-bit file name. */
Y_API void YErrorAppendW(void *address, const char *szFunction, const YWChar *szFile,
                         int32_t line);

/* Call-stack entries. */

/* Stores a new reference to the YCallStackEntry type in *phType. */
Y_API YResult YCallStackEntryTypeOf(HYType *phType);
/* Writes an entry into *pValue, which is treated as holding nothing. */
Y_API YResult YCallStackEntryCreateN(void *address, HYString hFunction, HYString hFile,
                                     int32_t line, YCallStackEntry *pValue);
/* YCallStackEntryCreateN with two 8-bit texts. */
Y_API YResult YCallStackEntryCreateA(void *address, const char *szFunction, const char *szFile,
                                     int32_t line, YCallStackEntry *pValue);
/* YCallStackEntryCreateN with two 16-bit texts. */
Y_API YResult YCallStackEntryCreateW(void *address, const YWChar *szFunction,
                                     const YWChar *szFile, int32_t line,
                                     YCallStackEntry *pValue);
/* A copy of the source into the destination, which is treated as holding nothing. */
Y_API YResult YCallStackEntryCopy(const YCallStackEntry *pSrcValue, YCallStackEntry *pDstValue);
/* Assigns the source to the destination (safe from an entry to itself). */
Y_API YResult YCallStackEntrySet(const YCallStackEntry *pSrcValue, YCallStackEntry *pDstValue);
/* Releases Function and File and sets them to null. */
Y_API YResult YCallStackEntryDispose(YCallStackEntry *pValue);
/* Value operations of the type: a value is 32 bytes (-10 for any other size). */
/* As YCallStackEntryDispose. */
Y_API YResult YCallStackEntryFreeValue(void *pValue, uint64_t valueSize);
/* As YCallStackEntryCopy. */
Y_API YResult YCallStackEntryCopyValue(const void *pSrcValue, uint64_t srcValueSize,
                                       void *pDstValue, uint64_t dstValueSize);
/* As YCallStackEntrySet. */
Y_API YResult YCallStackEntrySetValue(const void *pSrcValue, uint64_t srcValueSize,
                                      void *pDstValue, uint64_t dstValueSize);

/* The thread's last error. */

/* Records an error and makes it the thread's last error; returns code. */
Y_API YResult YErrorSetLastN(YResult code, HYString hMessage, HYString hParam,
                             int32_t externalError, HYString hExternalCallStack,
                             uint32_t flags);
/* Makes hError (null: none) the thread's last error without tracing it. */
Y_API YResult YErrorSetLastEx(HYError hError, uint32_t flags);
/* Stores hError in the last-error slot with a new call stack (null empties the slot). */
Y_API YResult YErrorStore(HYError hError, uint32_t flags);
/* Takes the thread's last error out: *phError receives it with its reference, or null. */
Y_API YResult YErrorGetLastEx(uint32_t flags, HYError *phError);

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
/* The parameter as a string, the other texts 8-bit; returns code. */
Y_API YResult YErrorSetLastPNA(YResult code, const char *szMessage, HYString hParam,
                               int32_t externalError, const char *szExternalCallStack,
                               uint32_t flags);
/* The parameter as a string, the other texts 16-bit; returns code. */
Y_API YResult YErrorSetLastPNW(YResult code, const YWChar *szMessage, HYString hParam,
                               int32_t externalError, const YWChar *szExternalCallStack,
                               uint32_t flags);
/* Message and parameter as strings, an 8-bit call stack; returns code. */
Y_API YResult YErrorSetLastMPNA(YResult code, HYString hMessage, HYString hParam,
                                int32_t externalError, const char *szExternalCallStack,
                                uint32_t flags);
/* Message and parameter as strings, a 16-bit call stack; returns code. */
Y_API YResult YErrorSetLastMPNW(YResult code, HYString hMessage, HYString hParam,
                                int32_t externalError, const YWChar *szExternalCallStack,
                                uint32_t flags);

/* Errors of outside origin: the outside code under its origin code (-91 Win32, -94 errno,
   -92 HRESULT, -95 MacOS, -90 Mach) and, where the code maps, a finer error over it. Each
   returns the finer code, or the origin code when none maps. An empty message takes the
   system's text for the code. */
#define Y_ERROR_OUTSIDE_FAMILY(Family, CodeType, code)                                     \
  Y_API YResult YErrorSet##Family##N(CodeType code, HYString hMessage, HYString hParam,   \
                                     HYString hExternalCallStack, uint32_t flags);        \
  Y_API YResult YErrorSet##Family##A(CodeType code, const char *szMessage,                \
                                     const char *szParam, const char *szExternalCallStack, \
                                     uint32_t flags);                                     \
  Y_API YResult YErrorSet##Family##W(CodeType code, const YWChar *szMessage,              \
                                     const YWChar *szParam,                               \
                                     const YWChar *szExternalCallStack, uint32_t flags);  \
  Y_API YResult YErrorSet##Family##PNA(CodeType code, const char *szMessage,              \
                                       HYString hParam, const char *szExternalCallStack,  \
                                       uint32_t flags);                                   \
  Y_API YResult YErrorSet##Family##PNW(CodeType code, const YWChar *szMessage,            \
                                       HYString hParam,                                   \
                                       const YWChar *szExternalCallStack, uint32_t flags); \
  Y_API YResult YErrorSet##Family##MPNA(CodeType code, HYString hMessage, HYString hParam, \
                                        const char *szExternalCallStack, uint32_t flags); \
  Y_API YResult YErrorSet##Family##MPNW(CodeType code, HYString hMessage, HYString hParam, \
                                        const YWChar *szExternalCallStack, uint32_t flags);

/* Written out by scripts/gen-headers from:
   Y_ERROR_OUTSIDE_FAMILY(Win32, uint32_t, win32Code)
   Y_ERROR_OUTSIDE_FAMILY(Sys, int32_t, errnum)
   Y_ERROR_OUTSIDE_FAMILY(Com, int32_t, hr)
   Y_ERROR_OUTSIDE_FAMILY(Mac, int32_t, status)
   Y_ERROR_OUTSIDE_FAMILY(Mach, int32_t, machCode)
*/
Y_API YResult YErrorSetWin32N(uint32_t win32Code, HYString hMessage, HYString hParam,
                              HYString hExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetWin32A(uint32_t win32Code, const char *szMessage, const char *szParam,
                              const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetWin32W(uint32_t win32Code, const YWChar *szMessage, const YWChar *szParam,
                              const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetWin32PNA(uint32_t win32Code, const char *szMessage, HYString hParam,
                                const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetWin32PNW(uint32_t win32Code, const YWChar *szMessage, HYString hParam,
                                const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetWin32MPNA(uint32_t win32Code, HYString hMessage, HYString hParam,
                                 const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetWin32MPNW(uint32_t win32Code, HYString hMessage, HYString hParam,
                                 const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetSysN(int32_t errnum, HYString hMessage, HYString hParam,
                            HYString hExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetSysA(int32_t errnum, const char *szMessage, const char *szParam,
                            const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetSysW(int32_t errnum, const YWChar *szMessage, const YWChar *szParam,
                            const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetSysPNA(int32_t errnum, const char *szMessage, HYString hParam,
                              const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetSysPNW(int32_t errnum, const YWChar *szMessage, HYString hParam,
                              const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetSysMPNA(int32_t errnum, HYString hMessage, HYString hParam,
                               const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetSysMPNW(int32_t errnum, HYString hMessage, HYString hParam,
                               const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetComN(int32_t hr, HYString hMessage, HYString hParam,
                            HYString hExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetComA(int32_t hr, const char *szMessage, const char *szParam,
                            const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetComW(int32_t hr, const YWChar *szMessage, const YWChar *szParam,
                            const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetComPNA(int32_t hr, const char *szMessage, HYString hParam,
                              const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetComPNW(int32_t hr, const YWChar *szMessage, HYString hParam,
                              const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetComMPNA(int32_t hr, HYString hMessage, HYString hParam,
                               const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetComMPNW(int32_t hr, HYString hMessage, HYString hParam,
                               const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMacN(int32_t status, HYString hMessage, HYString hParam,
                            HYString hExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMacA(int32_t status, const char *szMessage, const char *szParam,
                            const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMacW(int32_t status, const YWChar *szMessage, const YWChar *szParam,
                            const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMacPNA(int32_t status, const char *szMessage, HYString hParam,
                              const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMacPNW(int32_t status, const YWChar *szMessage, HYString hParam,
                              const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMacMPNA(int32_t status, HYString hMessage, HYString hParam,
                               const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMacMPNW(int32_t status, HYString hMessage, HYString hParam,
                               const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMachN(int32_t machCode, HYString hMessage, HYString hParam,
                             HYString hExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMachA(int32_t machCode, const char *szMessage, const char *szParam,
                             const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMachW(int32_t machCode, const YWChar *szMessage, const YWChar *szParam,
                             const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMachPNA(int32_t machCode, const char *szMessage, HYString hParam,
                               const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMachPNW(int32_t machCode, const YWChar *szMessage, HYString hParam,
                               const YWChar *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMachMPNA(int32_t machCode, HYString hMessage, HYString hParam,
                                const char *szExternalCallStack, uint32_t flags);
Y_API YResult YErrorSetMachMPNW(int32_t machCode, HYString hMessage, HYString hParam,
                                const YWChar *szExternalCallStack, uint32_t flags);
/* End of the written-out block. */

#undef Y_ERROR_OUTSIDE_FAMILY

/* Outside codes and their texts. These record no error of their own. */

/* The Windows error code of the calling thread's last failed system call. */
Y_API uint32_t YErrorGetLastWin32Error(void);
/* The calling thread's errno value. */
Y_API int32_t YErrorGetLastSysError(void);
/* The system's text for a Windows error code (empty when it has none). */
Y_API YResult YErrorGetWin32ErrorMessageN(uint32_t code, HYString *phValue);
/* The strerror text of an errno value; -10 "errnum" when there is none. */
Y_API YResult YErrorGetSysErrorMessageN(int32_t errnum, HYString *phValue);
/* No system text exists for MacOS codes here: always -10 "err". */
Y_API YResult YErrorGetMacErrorMessageN(int32_t err, HYString *phValue);
/* No system text exists for Mach codes here: always -10 "err". */
Y_API YResult YErrorGetMachErrorMessageN(int32_t err, HYString *phValue);

/* Errors as text, reported, captured, raised and suppressed. */

/* Appends the error's text to a 16-bit builder: with withCode "(code) " first, then the
   message, its parameter, external error, inner errors and call stack. */
Y_API YResult YErrorWriteText(HYError hError, YStringBuilderW *pBuilder, YBoolean withCode);
/* Appends the error's call-stack text: external stack, captured frames, appended entries. */
Y_API YResult YErrorWriteCallStack(HYError hError, YStringBuilderW *pBuilder);
/* Writes one error to a trace source or, with useDebugOutput, to the debug log under
   szCategory, leaving out frames frames of the current stack. Returns 0 or a failure. */
Y_API YResult YErrorTrace(YResult code, HYString hMessage, HYString hParam,
                          int32_t externalError, HYString hExternalCallStack, HYError hError,
                          HYObject hSource, const YWChar *szCategory, int32_t frames,
                          uint32_t useDebugOutput);
/* A result as an error the caller owns: null for 0 and above; for a negative code the thread's
   last error when its code matches, else a new error with the default message. The last
   error leaves its slot. */
Y_API YResult YErrorCapture(YResult code, HYError *phError);
/* Makes a captured error the thread's last error again, its stack as the remote part, and
   returns its code. */
Y_API YResult YErrorRaise(HYError hError);
/* Takes the thread's last error out and writes it to the debug output. */
Y_API YResult YErrorReport(YResult code);
/* Writes hError (or, for another code, the code's default message) to the debug output. */
Y_API YResult YErrorReportEx(YResult code, HYError hError);
/* Ends a failure the caller ignores: the last error is traced to "Core/ErrorSuppressed",
   handed to the error-suppressed callbacks and released. */
Y_API YResult YErrorSuppress(YResult code);

Y_END_DECLS

#endif
