/* YCore: wait objects over the system's waitable handles: mutexes, semaphores, sync events
   and the process-wide exit event that console control events set. */
#ifndef YCORE_WAIT_OBJECT_H
#define YCORE_WAIT_OBJECT_H

#include "ycore/base.h"

typedef void *HYWaitObject;
typedef void *HYMutex;
typedef void *HYSemaphore;
typedef void *HYSyncEvent;

/* The operation YWaitObject adds after YObject's: waits up to timeOutMilliseconds (-1 for
   ever) and stores 1 in *pResult when the object was signalled, 0 when the time ran out. */
typedef YResult (*YWaitObjectWaitForProc)(HYWaitObject hWaitObject, int32_t timeOutMilliseconds,
                                          YBoolean *pResult);

Y_BEGIN_DECLS

/* Waits without time-out; -25 when it took a mutex whose owner ended. */
Y_API YResult YWaitObjectWaitFor(HYWaitObject hWaitObject);
/* Waits up to timeOutMilliseconds (-1 for ever, 0 polls). */
Y_API YResult YWaitObjectWaitForTimed(HYWaitObject hWaitObject, int32_t timeOutMilliseconds,
                                      YBoolean *pResult);
/* The abstract YWaitObject type. */
Y_API YResult YWaitObjectTypeOf(HYType *phType);

/* A new mutex, owned by the calling thread when initiallyOwned is non-zero. */
Y_API YResult YMutexCreate(YBoolean initiallyOwned, HYMutex *phMutex);
/* Wraps a mutex handle; the object closes it when ownsHandle is non-zero. */
Y_API YResult YMutexCreateFromOSHandle(void *handle, YBoolean ownsHandle, HYMutex *phMutex);
/* The handle, still owned by the object. */
Y_API YResult YMutexGetOSHandle(HYMutex hMutex, void **phValue);
/* Releases the mutex once; the calling thread must own it. */
Y_API YResult YMutexRelease(HYMutex hMutex);
/* The "YMutex" type. */
Y_API YResult YMutexTypeOf(HYType *phType);

/* A new semaphore holding initialCount (maximum 0x7fffffff). */
Y_API YResult YSemaphoreCreate(int32_t initialCount, HYSemaphore *phSemaphore);
/* Wraps a semaphore handle; the object closes it when ownsHandle is non-zero. */
Y_API YResult YSemaphoreCreateFromOSHandle(void *handle, YBoolean ownsHandle,
                                           HYSemaphore *phSemaphore);
/* The handle, still owned by the object. */
Y_API YResult YSemaphoreGetOSHandle(HYSemaphore hSemaphore, void **phValue);
/* Releases one count. */
Y_API YResult YSemaphoreRelease(HYSemaphore hSemaphore);
/* The "YSemaphore" type. */
Y_API YResult YSemaphoreTypeOf(HYType *phType);

/* A new event: manual-reset or auto-reset, set when initialState is non-zero. Reset it
   with YObjectReset. */
Y_API YResult YSyncEventCreate(YBoolean manualReset, YBoolean initialState,
                               HYSyncEvent *phSyncEvent);
/* Wraps an event handle; the object closes it when ownsHandle is non-zero. */
Y_API YResult YSyncEventCreateFromOSHandle(void *handle, YBoolean ownsHandle,
                                           HYSyncEvent *phSyncEvent);
/* The handle, still owned by the object. */
Y_API YResult YSyncEventGetOSHandle(HYSyncEvent hSyncEvent, void **phValue);
/* Sets the event. */
Y_API YResult YSyncEventSet(HYSyncEvent hSyncEvent);
/* The "YSyncEvent" type. */
Y_API YResult YSyncEventTypeOf(HYType *phType);

/* Creates the exit event (manual reset, unsignalled) and lets console control events
   (SIGINT, SIGQUIT, SIGHUP, SIGTERM) set it; a second call changes nothing. */
Y_API YResult YExitEventRegister(void);
/* Blocks until a console control event has arrived. */
Y_API YResult YExitEventWaitFor(void);
/* The static "YExitEvent" type. */
Y_API YResult YExitEventTypeOf(HYType *phType);

Y_END_DECLS

#endif
