/* YCore: YStack, the caller-owned last-in, first-out container (top at the end). */
#ifndef YCORE_STACK_H
#define YCORE_STACK_H

#include "ycore/base.h"

/* The stack header, embedded by its owner. A disposed stack is all zero. */
typedef struct YStack {
  int32_t maxCapacity;  /* largest capacity the stack may reach */
  int32_t growth;       /* >0: elements per step; <0: max(capacity, 4) / -growth; 0: fixed */
  int32_t capacity;     /* elements the buffer has room for */
  int32_t count;        /* elements in the stack */
  uint64_t alignment;   /* 0: plain heap block; else the alignment of the buffer's start */
  uint64_t elementSize; /* bytes per element, never 0 once initialised */
  HYType hElementType;  /* value type of the elements (referenced), or null for raw bytes */
  void *pBuffer;        /* room for capacity elements; null while capacity is 0 */
} YStack;

Y_BEGIN_DECLS

/* Initialises an empty stack of elementSize-byte elements (0: the type's value size). */
Y_API YResult YStackInit(YStack *pStack, uint64_t elementSize, HYType hElementType);
/* YStackInit with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackInitP(YStack *pStack, uint64_t elementSize, YTypeOfProc pElementTypeOf);
/* Initialises an empty stack with a plain buffer for capacity elements. */
Y_API YResult YStackInitWithCapacity(YStack *pStack, uint64_t elementSize, HYType hElementType,
                                     int32_t capacity);
/* YStackInitWithCapacity with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackInitWithCapacityP(YStack *pStack, uint64_t elementSize,
                                      YTypeOfProc pElementTypeOf, int32_t capacity);
/* Initialises an empty stack with every header field given. */
Y_API YResult YStackInitEx(YStack *pStack, uint64_t elementSize, HYType hElementType,
                           int32_t capacity, int32_t maxCapacity, int32_t growth,
                           uint64_t alignment);
/* YStackInitEx with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackInitExP(YStack *pStack, uint64_t elementSize, YTypeOfProc pElementTypeOf,
                            int32_t capacity, int32_t maxCapacity, int32_t growth,
                            uint64_t alignment);
/* Disposes the elements, frees the buffer, releases the type and zeroes the header. */
Y_API YResult YStackDispose(YStack *pStack);
/* Disposes the elements; buffer and capacity stay. */
Y_API YResult YStackClear(YStack *pStack);
/* Writes the capacity to *pValue. */
Y_API YResult YStackGetCapacity(const YStack *pStack, int32_t *pValue);
/* Writes the count to *pValue. */
Y_API YResult YStackGetCount(const YStack *pStack, int32_t *pValue);
/* Resizes the buffer to exactly value elements. */
Y_API YResult YStackSetCapacity(YStack *pStack, int32_t value);
/* Copies the value to the top. */
Y_API YResult YStackPush(YStack *pStack, HYType hValueType, const void *pValue, uint64_t valueSize);
/* YStackPush with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackPushP(YStack *pStack, YTypeOfProc pValueTypeOf, const void *pValue,
                          uint64_t valueSize);
/* Moves the top element's bytes into pValue (null and 0: drops it undisposed) and removes it. */
Y_API YResult YStackPop(YStack *pStack, HYType hValueType, void *pValue, uint64_t valueSize);
/* YStackPop with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackPopP(YStack *pStack, YTypeOfProc pValueTypeOf, void *pValue,
                         uint64_t valueSize);
/* Copies the top element into pValue (a typed copy is the caller's). */
Y_API YResult YStackPeek(const YStack *pStack, HYType hValueType, void *pValue, uint64_t valueSize);
/* YStackPeek with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackPeekP(const YStack *pStack, YTypeOfProc pValueTypeOf, void *pValue,
                          uint64_t valueSize);
/* Writes the address of the top element. */
Y_API YResult YStackGetTop(YStack *pStack, uint64_t elementSize, HYType hValueType, void **ppValue);
/* YStackGetTop with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackGetTopP(YStack *pStack, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                            void **ppValue);
/* *pResult = 1 when an element equals the value, else 0. */
Y_API YResult YStackContains(const YStack *pStack, HYType hValueType, const void *pValue,
                             uint64_t valueSize, YBoolean *pResult);
/* YStackContains with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackContainsP(const YStack *pStack, YTypeOfProc pValueTypeOf, const void *pValue,
                              uint64_t valueSize, YBoolean *pResult);
/* Copies every element, top first, into the caller's array; returns the number copied (null array:
 * the count). */
Y_API YResult YStackCopyTo(const YStack *pStack, HYType hValueType, void *pValues,
                           uint64_t valuesSize, int32_t valuesLength);
/* YStackCopyTo with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackCopyToP(const YStack *pStack, YTypeOfProc pValueTypeOf, void *pValues,
                            uint64_t valuesSize, int32_t valuesLength);
/* A new block (YFree) with copies of every element, top first. */
Y_API YResult YStackToArray(const YStack *pStack, uint64_t elementSize, HYType hValueType,
                            void **ppValues, int32_t *pValuesLength);
/* YStackToArray with the type given by its TypeOf procedure (null: untyped). */
Y_API YResult YStackToArrayP(const YStack *pStack, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                             void **ppValues, int32_t *pValuesLength);
/* The YStack type record. */
Y_API YResult YStackTypeOf(HYType *phType);

Y_END_DECLS

#endif
