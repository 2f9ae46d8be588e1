/* YCore: thread-local slots that hold an object per thread. */
#ifndef YCORE_TLS_OBJECT_H
#define YCORE_TLS_OBJECT_H

#include "ycore/base.h"
#include "ycore/tls.h"

Y_BEGIN_DECLS

/* New slot whose value is an object handle holding one reference, released at the
   thread's end. */
Y_API YResult YTlsCreateForObject(HYTls *phTls);
/* The calling thread's object with a new reference; an empty slot leaves *phValue as it was. */
Y_API YResult YTlsGetObject(HYTls hTls, HYObject *phValue);
/* References hObject (may be null), stores it, then releases the previous object. */
Y_API YResult YTlsSetObject(HYTls hTls, HYObject hObject);

Y_END_DECLS

#endif
