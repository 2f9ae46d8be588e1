/* YCore: YBuffer, a reference-counted block of bytes. */
#ifndef YCORE_BUFFER_H
#define YCORE_BUFFER_H

#include "ycore/base.h"
#include "ycore/memory.h"
#include "ycore/object.h"

typedef void *HYBuffer;

/* The instance: the object header, then the fields. */
typedef struct YBuffer {
  YObject header;
  void *ptr;              /* null only when size is 0 */
  uint64_t size;
  YMemoryType ptrType;    /* how ptr is freed: None, a memory kind, or Custom */
  HYCallback free;        /* with Custom: the free callback (referenced) */
  HYObject parent;        /* a window's source buffer (referenced), or null */
} YBuffer;

Y_BEGIN_DECLS

Y_API YResult YBufferTypeOf(HYType *phType);
/* A new buffer owning size bytes of the library's allocator (none for size 0). */
Y_API YResult YBufferCreate(uint64_t size, HYBuffer *phBuffer);
/* A buffer over the caller's memory, freed with YFree at the end when ownsPtr is non-zero. */
Y_API YResult YBufferCreateFromPtr(void *ptr, uint64_t size, YBoolean ownsPtr,
                                   HYBuffer *phBuffer);
/* A new empty buffer (null pointer, size 0) on every call. */
Y_API YResult YBufferGetEmpty(HYBuffer *phBuffer);
Y_API YResult YBufferGetPtr(HYBuffer hBuffer, void **pValue);
Y_API YResult YBufferGetSize(HYBuffer hBuffer, uint64_t *pValue);

Y_END_DECLS

#endif
