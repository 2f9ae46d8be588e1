/* YCore: atomic read-modify-write operations; each is a full, sequentially consistent barrier. */
#ifndef YCORE_INTERLOCKED_H
#define YCORE_INTERLOCKED_H

#include "ycore/base.h"

/* Adds 1; returns the new value. */
Y_API int32_t YInterlockedIncrementImpl(volatile int32_t *target);
/* Subtracts 1; returns the new value. */
Y_API int32_t YInterlockedDecrementImpl(volatile int32_t *target);
/* Adds value; returns the new value. */
Y_API int32_t YInterlockedAddImpl(volatile int32_t *target, int32_t value);
/* Adds value; returns the previous value. */
Y_API int32_t YInterlockedExchangeAddImpl(volatile int32_t *target, int32_t value);
/* Stores value; returns the previous value. */
Y_API int32_t YInterlockedExchangeImpl(volatile int32_t *target, int32_t value);
/* Stores exchange when the target equals comparand; returns the previous value. */
Y_API int32_t YInterlockedCompareExchangeImpl(volatile int32_t *target, int32_t exchange,
                                              int32_t comparand);
/* Stores value; returns the previous value. */
Y_API void *YInterlockedExchangePointerImpl(void *volatile *target, void *value);
/* Stores exchange when the target equals comparand; returns the previous value. */
Y_API void *YInterlockedCompareExchangePointerImpl(void *volatile *target, void *exchange,
                                                   void *comparand);
/* Bitwise AND; returns the previous value. */
Y_API int32_t YInterlockedAndImpl(volatile int32_t *target, int32_t value);
/* Bitwise OR; returns the previous value. */
Y_API int32_t YInterlockedOrImpl(volatile int32_t *target, int32_t value);
/* Bitwise XOR; returns the previous value. */
Y_API int32_t YInterlockedXorImpl(volatile int32_t *target, int32_t value);

#endif
