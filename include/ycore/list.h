/* YCore: YList, the caller-owned growable array of equally sized elements. */
#ifndef YCORE_LIST_H
#define YCORE_LIST_H

#include "ycore/base.h"

/* The list header, embedded by its owner. A disposed list is all zero. */
typedef struct YList {
  int32_t maxCapacity;  /* largest capacity the list may reach */
  int32_t growth;       /* >0: elements per step; <0: max(capacity, 4) / -growth; 0: fixed */
  int32_t capacity;     /* elements the buffer has room for */
  int32_t count;        /* elements in use */
  uint64_t alignment;   /* 0: plain heap block; else power of two the buffer is aligned to */
  uint64_t elementSize; /* bytes per element, never 0 once initialised */
  HYType hElementType;  /* value type of the elements (referenced), or null for raw bytes */
  void *pBuffer;        /* room for capacity elements; null while capacity is 0 */
} YList;

Y_BEGIN_DECLS

/* Lifecycle and size. */

/* Initialises an empty list of elementSize-byte elements (0: the type's value size). */
Y_API YResult YListInit(YList *pList, uint64_t elementSize, HYType hElementType);
/* YListInit with the element type given by its TypeOf procedure (null: untyped). */
Y_API YResult YListInitP(YList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf);
/* Initialises an empty list with room for capacity elements. */
Y_API YResult YListInitWithCapacity(YList *pList, uint64_t elementSize, HYType hElementType,
                                    int32_t capacity);
/* YListInitWithCapacity with the element type given by its TypeOf procedure. */
Y_API YResult YListInitWithCapacityP(YList *pList, uint64_t elementSize,
                                     YTypeOfProc pElementTypeOf, int32_t capacity);
/* Initialises an empty list with every header field given. */
Y_API YResult YListInitEx(YList *pList, uint64_t elementSize, HYType hElementType,
                          int32_t capacity, int32_t maxCapacity, int32_t growth,
                          uint64_t alignment);
/* YListInitEx with the element type given by its TypeOf procedure. */
Y_API YResult YListInitExP(YList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf,
                           int32_t capacity, int32_t maxCapacity, int32_t growth,
                           uint64_t alignment);
/* Removes every element, frees the buffer, releases the type and zeroes the header. */
Y_API YResult YListDispose(YList *pList);
/* Writes the capacity to *pValue. */
Y_API YResult YListGetCapacity(const YList *pList, int32_t *pValue);
/* Writes the count to *pValue. */
Y_API YResult YListGetCount(const YList *pList, int32_t *pValue);
/* Resizes the buffer to exactly value elements. */
Y_API YResult YListSetCapacity(YList *pList, int32_t value);
/* Removes elements from the end or appends new ones (zeroed in a typed list). */
Y_API YResult YListSetCount(YList *pList, int32_t value);

/* Element access. */

/* Copies element index into pValue (a typed copy is owned by the caller). */
Y_API YResult YListGet(const YList *pList, int32_t index, HYType hValueType, void *pValue,
                       uint64_t valueSize);
/* YListGet with the value type given by its TypeOf procedure. */
Y_API YResult YListGetP(const YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                        void *pValue, uint64_t valueSize);
/* Replaces element index by a copy of pValue. */
Y_API YResult YListSet(YList *pList, int32_t index, HYType hValueType, const void *pValue,
                       uint64_t valueSize);
/* YListSet with the value type given by its TypeOf procedure. */
Y_API YResult YListSetP(YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                        const void *pValue, uint64_t valueSize);
/* Writes the address of element index; valid until the capacity changes. */
Y_API YResult YListGetPtr(YList *pList, int32_t index, uint64_t elementSize, HYType hValueType,
                          void **ppValue);
/* YListGetPtr with the value type given by its TypeOf procedure. */
Y_API YResult YListGetPtrP(YList *pList, int32_t index, uint64_t elementSize,
                           YTypeOfProc pValueTypeOf, void **ppValue);
/* Writes the address of the first element; null for an empty list. */
Y_API YResult YListGetStart(YList *pList, uint64_t elementSize, HYType hValueType,
                            void **ppValue);
/* YListGetStart with the value type given by its TypeOf procedure. */
Y_API YResult YListGetStartP(YList *pList, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                             void **ppValue);
/* Writes the address one past the last element; null for an empty list. */
Y_API YResult YListGetEnd(YList *pList, uint64_t elementSize, HYType hValueType,
                          void **ppValue);
/* YListGetEnd with the value type given by its TypeOf procedure. */
Y_API YResult YListGetEndP(YList *pList, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                           void **ppValue);

/* Adding. */

/* Appends a copy of the value. */
Y_API YResult YListAdd(YList *pList, HYType hValueType, const void *pValue, uint64_t valueSize);
/* YListAdd with the value type given by its TypeOf procedure. */
Y_API YResult YListAddP(YList *pList, YTypeOfProc pValueTypeOf, const void *pValue,
                        uint64_t valueSize);
/* Inserts a copy of the value at index (0..count). */
Y_API YResult YListInsert(YList *pList, int32_t index, HYType hValueType, const void *pValue,
                          uint64_t valueSize);
/* YListInsert with the value type given by its TypeOf procedure. */
Y_API YResult YListInsertP(YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                           const void *pValue, uint64_t valueSize);
/* Appends copies of valuesLength values. */
Y_API YResult YListAddRange(YList *pList, HYType hValueType, const void *pValues,
                            uint64_t valuesSize, int32_t valuesLength);
/* YListAddRange with the value type given by its TypeOf procedure. */
Y_API YResult YListAddRangeP(YList *pList, YTypeOfProc pValueTypeOf, const void *pValues,
                             uint64_t valuesSize, int32_t valuesLength);
/* Inserts copies of valuesLength values at index. */
Y_API YResult YListInsertRange(YList *pList, int32_t index, HYType hValueType,
                               const void *pValues, uint64_t valuesSize, int32_t valuesLength);
/* YListInsertRange with the value type given by its TypeOf procedure. */
Y_API YResult YListInsertRangeP(YList *pList, int32_t index, YTypeOfProc pValueTypeOf,
                                const void *pValues, uint64_t valuesSize,
                                int32_t valuesLength);
/* Appends copies of every element of pSrcList (which may be pList itself). */
Y_API YResult YListAddList(YList *pList, const YList *pSrcList);
/* Inserts copies of every element of pSrcList at index (pSrcList may be pList itself). */
Y_API YResult YListInsertList(YList *pList, int32_t index, const YList *pSrcList);

/* Removing. */

/* Removes the first element equal to the value; *pIndex (optional) gets its index or -1. */
Y_API YResult YListRemove(YList *pList, HYType hValueType, const void *pValue,
                          uint64_t valueSize, int32_t *pIndex);
/* YListRemove with the value type given by its TypeOf procedure. */
Y_API YResult YListRemoveP(YList *pList, YTypeOfProc pValueTypeOf, const void *pValue,
                           uint64_t valueSize, int32_t *pIndex);
/* Removes element index. */
Y_API YResult YListRemoveAt(YList *pList, int32_t index);
/* Removes count elements from index; the range goes even when a dispose fails. */
Y_API YResult YListRemoveRange(YList *pList, int32_t index, int32_t count);
/* Removes every element; buffer and capacity stay. */
Y_API YResult YListClear(YList *pList);

/* Searching: *pResult gets the index found or -1. */

/* Searches the whole list, first to last. */
Y_API YResult YListIndexOf(const YList *pList, HYType hValueType, const void *pValue,
                           uint64_t valueSize, int32_t *pResult);
/* YListIndexOf with the value type given by its TypeOf procedure. */
Y_API YResult YListIndexOfP(const YList *pList, YTypeOfProc pValueTypeOf, const void *pValue,
                            uint64_t valueSize, int32_t *pResult);
/* Searches startIndex .. count-1. */
Y_API YResult YListIndexOfFrom(const YList *pList, HYType hValueType, const void *pValue,
                               uint64_t valueSize, int32_t startIndex, int32_t *pResult);
/* YListIndexOfFrom with the value type given by its TypeOf procedure. */
Y_API YResult YListIndexOfFromP(const YList *pList, YTypeOfProc pValueTypeOf,
                                const void *pValue, uint64_t valueSize, int32_t startIndex,
                                int32_t *pResult);
/* Searches count elements from startIndex upward. */
Y_API YResult YListIndexOfInRange(const YList *pList, HYType hValueType, const void *pValue,
                                  uint64_t valueSize, int32_t startIndex, int32_t count,
                                  int32_t *pResult);
/* YListIndexOfInRange with the value type given by its TypeOf procedure. */
Y_API YResult YListIndexOfInRangeP(const YList *pList, YTypeOfProc pValueTypeOf,
                                   const void *pValue, uint64_t valueSize, int32_t startIndex,
                                   int32_t count, int32_t *pResult);
/* Searches the whole list, last to first. */
Y_API YResult YListLastIndexOf(const YList *pList, HYType hValueType, const void *pValue,
                               uint64_t valueSize, int32_t *pResult);
/* YListLastIndexOf with the value type given by its TypeOf procedure. */
Y_API YResult YListLastIndexOfP(const YList *pList, YTypeOfProc pValueTypeOf,
                                const void *pValue, uint64_t valueSize, int32_t *pResult);
/* Searches startIndex down to 0. */
Y_API YResult YListLastIndexOfFrom(const YList *pList, HYType hValueType, const void *pValue,
                                   uint64_t valueSize, int32_t startIndex, int32_t *pResult);
/* YListLastIndexOfFrom with the value type given by its TypeOf procedure. */
Y_API YResult YListLastIndexOfFromP(const YList *pList, YTypeOfProc pValueTypeOf,
                                    const void *pValue, uint64_t valueSize,
                                    int32_t startIndex, int32_t *pResult);
/* Searches count elements from startIndex downward. */
Y_API YResult YListLastIndexOfInRange(const YList *pList, HYType hValueType,
                                      const void *pValue, uint64_t valueSize,
                                      int32_t startIndex, int32_t count, int32_t *pResult);
/* YListLastIndexOfInRange with the value type given by its TypeOf procedure. */
Y_API YResult YListLastIndexOfInRangeP(const YList *pList, YTypeOfProc pValueTypeOf,
                                       const void *pValue, uint64_t valueSize,
                                       int32_t startIndex, int32_t count, int32_t *pResult);
/* Writes 1 to *pResult when an element equals the value, else 0. */
Y_API YResult YListContains(const YList *pList, HYType hValueType, const void *pValue,
                            uint64_t valueSize, YBoolean *pResult);
/* YListContains with the value type given by its TypeOf procedure. */
Y_API YResult YListContainsP(const YList *pList, YTypeOfProc pValueTypeOf, const void *pValue,
                             uint64_t valueSize, YBoolean *pResult);

/* Copying out. */

/* Copies every element into pValues; returns the count (null pValues: only the count). */
Y_API YResult YListCopyTo(const YList *pList, HYType hValueType, void *pValues,
                          uint64_t valuesSize, int32_t valuesLength);
/* YListCopyTo with the value type given by its TypeOf procedure. */
Y_API YResult YListCopyToP(const YList *pList, YTypeOfProc pValueTypeOf, void *pValues,
                           uint64_t valuesSize, int32_t valuesLength);
/* Copies count elements from index into pValues; returns the number copied. */
Y_API YResult YListCopyToRange(const YList *pList, int32_t index, int32_t count,
                               HYType hValueType, void *pValues, uint64_t valuesSize,
                               int32_t valuesLength);
/* YListCopyToRange with the value type given by its TypeOf procedure. */
Y_API YResult YListCopyToRangeP(const YList *pList, int32_t index, int32_t count,
                                YTypeOfProc pValueTypeOf, void *pValues, uint64_t valuesSize,
                                int32_t valuesLength);
/* A new block (free with YFree) holding copies of every element. */
Y_API YResult YListToArray(const YList *pList, uint64_t elementSize, HYType hValueType,
                           void **ppValues, int32_t *pValuesLength);
/* YListToArray with the value type given by its TypeOf procedure. */
Y_API YResult YListToArrayP(const YList *pList, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                            void **ppValues, int32_t *pValuesLength);
/* A new block (free with YFree) holding copies of count elements from index. */
Y_API YResult YListToArrayRange(const YList *pList, int32_t index, int32_t count,
                                uint64_t elementSize, HYType hValueType, void **ppValues,
                                int32_t *pValuesLength);
/* YListToArrayRange with the value type given by its TypeOf procedure. */
Y_API YResult YListToArrayRangeP(const YList *pList, int32_t index, int32_t count,
                                 uint64_t elementSize, YTypeOfProc pValueTypeOf,
                                 void **ppValues, int32_t *pValuesLength);
/* Hands the buffer (free with YFree, or YAlignedFree when aligned) and count to the caller. */
Y_API YResult YListDetachArray(YList *pList, uint64_t elementSize, HYType hValueType,
                               void **ppValues, int32_t *pValuesLength);
/* YListDetachArray with the value type given by its TypeOf procedure. */
Y_API YResult YListDetachArrayP(YList *pList, uint64_t elementSize, YTypeOfProc pValueTypeOf,
                                void **ppValues, int32_t *pValuesLength);

/* The YList type, registered on first use; one reference to the caller. */
Y_API YResult YListTypeOf(HYType *phType);

Y_END_DECLS

#endif
