/* YCore: threads. */
#ifndef YCORE_THREAD_H
#define YCORE_THREAD_H

#include "ycore/base.h"

typedef void *HYThread;

/* A plain thread's start procedure, given the callback's parameter. */
typedef YResult (*YThreadStartProc)(void *pParam);
/* A parameterized thread's start procedure: the parameter object, then the callback's. */
typedef YResult (*YParameterizedThreadStartProc)(HYObject hParameter, void *pParam);

Y_BEGIN_DECLS

/* Starts a thread running proc(param). */
Y_API YResult YThreadCreate(YThreadStartProc pProc, void *pParam, HYThread *phThread);
/* Starts a thread running the callback (a YThreadStartProc). */
Y_API YResult YThreadCreateN(HYCallback hThreadStart, HYThread *phThread);
/* Starts a thread running proc(hParameter, param). */
Y_API YResult YThreadCreateParameterized(YParameterizedThreadStartProc pProc, void *pParam,
                                         HYObject hParameter, HYThread *phThread);
/* Starts a thread running the callback (a YParameterizedThreadStartProc) on hParameter. */
Y_API YResult YThreadCreateParameterizedN(HYCallback hParameterizedThreadStart,
                                          HYObject hParameter, HYThread *phThread);
/* Wraps an existing thread handle; the object closes it when ownsHandle is non-zero. */
Y_API YResult YThreadCreateFromOSHandle(void *handle, YBoolean ownsHandle, HYThread *phThread);
/* The calling thread's YThread: the same object on every call on one thread. */
Y_API YResult YThreadGetCurrent(HYThread *phThread);
/* The calling thread's id (gettid). */
Y_API YResult YThreadGetCurrentId(uint64_t *pValue);
/* The thread's id; -1 when it is unknown. */
Y_API YResult YThreadGetId(HYThread hThread, uint64_t *pValue);
/* The thread's handle, still owned by the object. */
Y_API YResult YThreadGetOSHandle(HYThread hThread, void **phValue);
/* Waits without time-out until the thread has ended. */
Y_API YResult YThreadJoin(HYThread hThread);
/* Sleeps; 0 yields the processor. */
Y_API YResult YThreadSleep(int32_t milliseconds);
/* Names the thread (as far as 15 bytes of UTF-8 reach). */
Y_API YResult YThreadSetNameN(HYThread hThread, HYString hName);
/* The "YThread" type. */
Y_API YResult YThreadTypeOf(HYType *phType);

/* Start-up and shutdown steps of the core. */
Y_API YResult YThreadInitialize(void);
Y_API YResult YThreadUninitialize(void);

Y_END_DECLS

#endif
