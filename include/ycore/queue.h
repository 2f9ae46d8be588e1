/* YCore: YQueue, the caller-owned first-in, first-out ring buffer. */
#ifndef YCORE_QUEUE_H
#define YCORE_QUEUE_H

#include "ycore/base.h"

/* The queue header, embedded by its owner. A disposed queue is all zero. */
typedef struct YQueue {
  int32_t maxCapacity;  /* largest capacity the queue may reach */
  int32_t growth;       /* >0: elements per step; <0: max(capacity, 4) / -growth; 0: fixed */
  int32_t capacity;     /* elements the buffer has room for */
  int32_t count;        /* elements in the queue */
  int32_t head;         /* slot of the front element; 0 whenever the queue is empty */
  uint64_t alignment;   /* 0: plain heap block; else the alignment of the buffer's start */
  uint64_t elementSize; /* bytes per element, never 0 once initialised */
  HYType hElementType;  /* value type of the elements (referenced), or null for raw bytes */
  void *pBuffer;        /* room for capacity elements; null while capacity is 0 */
} YQueue;

Y_BEGIN_DECLS

/* Initialises an empty queue of elementSize-byte elements (0: the type's value size). */
Y_API YResult YQueueInit(YQueue *pQueue, uint64_t elementSize, HYType hElementType);
/* YQueueInit with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueueInitP(YQueue *pQueue, uint64_t elementSize, YTypeOfProc pElementTypeOf);
/* Initialises an empty queue with a plain buffer for capacity elements. */
Y_API YResult YQueueInitWithCapacity(YQueue *pQueue, uint64_t elementSize, HYType hElementType,
                                     int32_t capacity);
/* YQueueInitWithCapacity with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueueInitWithCapacityP(YQueue *pQueue, uint64_t elementSize,
                                      YTypeOfProc pElementTypeOf, int32_t capacity);
/* Initialises an empty queue with every header field given. */
Y_API YResult YQueueInitEx(YQueue *pQueue, uint64_t elementSize, HYType hElementType,
                           int32_t capacity, int32_t maxCapacity, int32_t growth,
                           uint64_t alignment);
/* YQueueInitEx with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueueInitExP(YQueue *pQueue, uint64_t elementSize, YTypeOfProc pElementTypeOf,
                            int32_t capacity, int32_t maxCapacity, int32_t growth,
                            uint64_t alignment);
/* Disposes the elements, frees the buffer, releases the type and zeroes the header. */
Y_API YResult YQueueDispose(YQueue *pQueue);
/* Disposes the elements; buffer and capacity stay. */
Y_API YResult YQueueClear(YQueue *pQueue);
/* Writes the capacity to *pValue. */
Y_API YResult YQueueGetCapacity(const YQueue *pQueue, int32_t *pValue);
/* Writes the count to *pValue. */
Y_API YResult YQueueGetCount(const YQueue *pQueue, int32_t *pValue);
/* Resizes the buffer to exactly value elements, keeping the order from the front. */
Y_API YResult YQueueSetCapacity(YQueue *pQueue, int32_t value);
/* Copies the value to the back. */
Y_API YResult YQueueEnqueue(YQueue *pQueue, HYType hValueType, const void *pValue,
                            uint64_t valueSize);
/* YQueueEnqueue with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueueEnqueueP(YQueue *pQueue, YTypeOfProc pValueTypeOf, const void *pValue,
                             uint64_t valueSize);
/* Moves the front element's bytes into pValue (null and 0: drops it undisposed) and removes it. */
Y_API YResult YQueueDequeue(YQueue *pQueue, HYType hValueType, void *pValue, uint64_t valueSize);
/* YQueueDequeue with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueueDequeueP(YQueue *pQueue, YTypeOfProc pValueTypeOf, void *pValue,
                             uint64_t valueSize);
/* Copies the front element into pValue (a typed copy is the caller's). */
Y_API YResult YQueuePeek(const YQueue *pQueue, HYType hValueType, void *pValue, uint64_t valueSize);
/* YQueuePeek with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueuePeekP(const YQueue *pQueue, YTypeOfProc pValueTypeOf, void *pValue,
                          uint64_t valueSize);
/* Writes the address of the front element. */
Y_API YResult YQueueGetFront(YQueue *pQueue, uint64_t elementSize, HYType hValueType,
                             void **ppValue);
/* YQueueGetFront with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueueGetFrontP(YQueue *pQueue, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                              void **ppValue);
/* *pResult = 1 when an element equals the value, else 0. */
Y_API YResult YQueueContains(const YQueue *pQueue, HYType hValueType, const void *pValue,
                             uint64_t valueSize, YBoolean *pResult);
/* YQueueContains with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueueContainsP(const YQueue *pQueue, YTypeOfProc pValueTypeOf, const void *pValue,
                              uint64_t valueSize, YBoolean *pResult);
/* Copies every element, front first, into the caller's array; returns the number copied (null
 * array: the count). */
Y_API YResult YQueueCopyTo(const YQueue *pQueue, HYType hValueType, void *pValues,
                           uint64_t valuesSize, int32_t valuesLength);
/* YQueueCopyTo with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueueCopyToP(const YQueue *pQueue, YTypeOfProc pValueTypeOf, void *pValues,
                            uint64_t valuesSize, int32_t valuesLength);
/* A new block (YFree) with copies of every element, front first. */
Y_API YResult YQueueToArray(const YQueue *pQueue, uint64_t elementSize, HYType hValueType,
                            void **ppValues, int32_t *pValuesLength);
/* YQueueToArray with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YQueueToArrayP(const YQueue *pQueue, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                             void **ppValues, int32_t *pValuesLength);
/* The YQueue type record. */
Y_API YResult YQueueTypeOf(HYType *phType);

Y_END_DECLS

#endif
