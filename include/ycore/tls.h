/* YCore: thread-local slots. */
#ifndef YCORE_TLS_H
#define YCORE_TLS_H

#include "ycore/base.h"

/* A thread-local slot: every thread has its own value in it. Not an object. */
typedef struct YTls YTls;
typedef YTls *HYTls;

/* Releases one thread's value of a slot. */
typedef void (*YTlsDestructorProc)(void *value);

Y_BEGIN_DECLS

/* New slot, null on every thread, into *phTls; destructor (may be null) releases a thread's
   non-null value at its end. */
Y_API YResult YTlsCreate(YTlsDestructorProc destructor, HYTls *phTls);
/* Frees the slot; its destructor runs on the calling thread's value only. */
Y_API YResult YTlsFree(HYTls hTls);
/* The calling thread's value into *ppValue; null when it never stored one. */
Y_API YResult YTlsGetValue(HYTls hTls, void **ppValue);
/* Stores the calling thread's value; the previous one is not released. */
Y_API YResult YTlsSetValue(HYTls hTls, void *value);
/* The calling thread's value; null for a null slot. Records no error. */
Y_API void *YTlsGetValueRaw(HYTls hTls);
/* Stores the calling thread's value; 0 for a null slot or a failed store. Records no error. */
Y_API YBoolean YTlsSetValueRaw(HYTls hTls, void *value);

/* Start-up: readies the slot registry before any slot is made. */
Y_API void YTlsInitialize(void);
/* A thread's end: clears and releases, newest slot first, its values of slots with destructors. */
Y_API void YTlsReleaseThreadObjects(void);
/* Shutdown, after every slot of the library was freed. */
Y_API void YTlsUninitialize(void);

Y_END_DECLS

#endif
