/* YCore: reader-writer locks of one pointer-sized word, embedded in their owner. */
#ifndef YCORE_RWLOCK_H
#define YCORE_RWLOCK_H

#include "ycore/base.h"

/* Zero-fill, then YRWLockInit. Not re-entrant: a thread that writes enters neither side again. */
typedef struct YRWLock {
  void *value;
} YRWLock;

/* Initialises the lock (starting the library's core first when it has not started). */
Y_API void YRWLockInit(YRWLock *pLock);
/* Blocks without time-out until the calling thread reads. */
Y_API void YRWLockEnterRead(YRWLock *pLock);
/* Blocks without time-out until the calling thread writes alone. */
Y_API void YRWLockEnterWrite(YRWLock *pLock);
/* Enters to read without blocking: 1 entered, 0 not entered. */
Y_API int32_t YRWLockTryEnterRead(YRWLock *pLock);
/* Enters to write without blocking: 1 entered, 0 not entered. */
Y_API int32_t YRWLockTryEnterWrite(YRWLock *pLock);
/* Leaves the read side. */
Y_API void YRWLockExitRead(YRWLock *pLock);
/* Leaves the write side. */
Y_API void YRWLockExitWrite(YRWLock *pLock);
/* Releases what the lock holds and zeroes the word; a zero word is left alone. */
Y_API void YRWLockDispose(YRWLock *pLock);

/* Start-up: binds the system's lock operations, or the library's own lock when the system
   lacks one of them. */
Y_API YResult YRWLockInitialize(void);
/* Shutdown, after every lock was disposed: releases what the library's own lock holds. */
Y_API YResult YRWLockUninitialize(void);

/* The YRWLock type, registered on first use; one reference to the caller. */
Y_API YResult YRWLockTypeOf(HYType *phType);

#endif
