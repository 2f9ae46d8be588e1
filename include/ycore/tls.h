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

/* The YTls type, registered on first use; one reference to the caller. */
Y_API YResult YTlsTypeOf(HYType *phType);

/* Object slots. */
/* New slot whose value is an object handle holding one reference, released at the
   thread's end. */
Y_API YResult YTlsCreateForObject(HYTls *phTls);
/* The calling thread's object with a new reference; an empty slot leaves *phValue as it was. */
Y_API YResult YTlsGetObject(HYTls hTls, HYObject *phValue);
/* References hObject (may be null), stores it, then releases the previous object. */
Y_API YResult YTlsSetObject(HYTls hTls, HYObject hObject);

Y_END_DECLS

#endif
