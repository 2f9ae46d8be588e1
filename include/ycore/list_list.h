/* YCore: YListList, a caller-owned list of inner growable arrays that share one
   element size, element type and growth settings. */
#ifndef YCORE_LIST_LIST_H
#define YCORE_LIST_LIST_H

#include "ycore/base.h"

/* One inner list: its own capacity, count and buffer. */
typedef struct YListListItem {
  int32_t capacity; /* elements the inner buffer has room for */
  int32_t count;    /* elements in use */
  void *pBuffer;    /* the elements (aligned when the header's alignment is not 0) */
} YListListItem;

/* The list-of-lists header, embedded by its owner. A disposed one is all zero. */
typedef struct YListList {
  int32_t maxCapacity;         /* largest number of inner lists */
  int32_t growth;              /* growth of the item array, with the list's meaning */
  int32_t capacity;            /* inner lists the item array has room for */
  int32_t count;               /* inner lists in use */
  int32_t itemDefaultCapacity; /* capacity of a new inner list asked with -1 */
  int32_t itemMaxCapacity;     /* largest capacity of an inner list */
  int32_t itemGrowth;          /* growth of every inner list */
  uint64_t alignment;          /* 0: plain inner buffers; else their alignment */
  uint64_t elementSize;        /* bytes per element */
  HYType hElementType;         /* value type of every element (referenced), or null */
  YListListItem *pItems;       /* the item array: a plain block of capacity records */
} YListList;

Y_BEGIN_DECLS

/* The list of lists as a whole. */

/* Initialises an empty list of lists with the default settings. */
Y_API YResult YListListInit(YListList *pList, uint64_t elementSize, HYType hElementType);
/* YListListInit with the element type given by its TypeOf procedure (null: untyped). */
Y_API YResult YListListInitP(YListList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf);
/* As YListListInit, with an item array for capacity inner lists. */
Y_API YResult YListListInitWithCapacity(YListList *pList, uint64_t elementSize, HYType hElementType,
                                        int32_t capacity);
/* YListListInitWithCapacity with the element type given by its TypeOf procedure. */
Y_API YResult YListListInitWithCapacityP(YListList *pList, uint64_t elementSize,
                                         YTypeOfProc pElementTypeOf, int32_t capacity);
/* Initialises an empty list of lists with every setting given. */
Y_API YResult YListListInitEx(YListList *pList, uint64_t elementSize, HYType hElementType,
                              int32_t capacity, int32_t maxCapacity, int32_t growth,
                              int32_t itemDefaultCapacity, int32_t itemMaxCapacity,
                              int32_t itemGrowth, uint64_t alignment);
/* YListListInitEx with the element type given by its TypeOf procedure. */
Y_API YResult YListListInitExP(YListList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf,
                               int32_t capacity, int32_t maxCapacity, int32_t growth,
                               int32_t itemDefaultCapacity, int32_t itemMaxCapacity,
                               int32_t itemGrowth, uint64_t alignment);
/* Removes every inner list, frees the item array, releases the type and zeroes the header. */
Y_API YResult YListListDispose(YListList *pList);
/* Writes the capacity of the item array to *pValue. */
Y_API YResult YListListGetCapacity(const YListList *pList, int32_t *pValue);
/* Writes the number of inner lists to *pValue. */
Y_API YResult YListListGetCount(const YListList *pList, int32_t *pValue);
/* Resizes the item array to exactly value records. */
Y_API YResult YListListSetCapacity(YListList *pList, int32_t value);
/* Removes inner lists from the end or appends empty ones of the default capacity. */
Y_API YResult YListListSetCount(YListList *pList, int32_t value);
/* Appends an empty inner list with room for itemCapacity elements (-1: the default). */
Y_API YResult YListListAdd(YListList *pList, int32_t itemCapacity);
/* Inserts an empty inner list at index. */
Y_API YResult YListListInsert(YListList *pList, int32_t index, int32_t itemCapacity);
/* Appends count empty inner lists. */
Y_API YResult YListListAddRange(YListList *pList, int32_t count, int32_t itemCapacity);
/* Inserts count empty inner lists at index. */
Y_API YResult YListListInsertRange(YListList *pList, int32_t index, int32_t count,
                                   int32_t itemCapacity);
/* Appends copies of every inner list of pSrcList (which may be pList). */
Y_API YResult YListListAddListList(YListList *pList, const YListList *pSrcList);
/* Inserts copies of every inner list of pSrcList at index. */
Y_API YResult YListListInsertListList(YListList *pList, int32_t index, const YListList *pSrcList);
/* Removes inner list index with its elements. */
Y_API YResult YListListRemoveAt(YListList *pList, int32_t index);
/* Removes count inner lists from index. */
Y_API YResult YListListRemoveRange(YListList *pList, int32_t index, int32_t count);
/* Removes every inner list; the item array stays. */
Y_API YResult YListListClear(YListList *pList);
/* The YListList type record. */
Y_API YResult YListListTypeOf(HYType *phType);

/* The elements of inner list listIndex. */

/* Appends the elements of inner list srcListIndex of pSrcList (which may be the same). */
Y_API YResult YListListAddListListItems(YListList *pList, int32_t listIndex,
                                        const YListList *pSrcList, int32_t srcListIndex);
/* Inserts the elements of inner list srcListIndex of pSrcList at index. */
Y_API YResult YListListInsertListListItems(YListList *pList, int32_t listIndex, int32_t index,
                                           const YListList *pSrcList, int32_t srcListIndex);
/* Appends a copy of the value to inner list listIndex. */
Y_API YResult YListListAddItem(YListList *pList, int32_t listIndex, HYType hValueType,
                               const void *pValue, uint64_t valueSize);
/* YListListAddItem with the value type given by its TypeOf procedure. */
Y_API YResult YListListAddItemP(YListList *pList, int32_t listIndex, YTypeOfProc pValueTypeOf,
                                const void *pValue, uint64_t valueSize);
/* Inserts a copy of the value at index of inner list listIndex. */
Y_API YResult YListListInsertItem(YListList *pList, int32_t listIndex, int32_t index,
                                  HYType hValueType, const void *pValue, uint64_t valueSize);
/* YListListInsertItem with the value type given by its TypeOf procedure. */
Y_API YResult YListListInsertItemP(YListList *pList, int32_t listIndex, int32_t index,
                                   YTypeOfProc pValueTypeOf, const void *pValue,
                                   uint64_t valueSize);
/* Appends copies of valuesLength values. */
Y_API YResult YListListAddItemRange(YListList *pList, int32_t listIndex, HYType hValueType,
                                    const void *pValues, uint64_t valuesSize, int32_t valuesLength);
/* YListListAddItemRange with the value type given by its TypeOf procedure. */
Y_API YResult YListListAddItemRangeP(YListList *pList, int32_t listIndex, YTypeOfProc pValueTypeOf,
                                     const void *pValues, uint64_t valuesSize,
                                     int32_t valuesLength);
/* Inserts copies of valuesLength values at index. */
Y_API YResult YListListInsertItemRange(YListList *pList, int32_t listIndex, int32_t index,
                                       HYType hValueType, const void *pValues, uint64_t valuesSize,
                                       int32_t valuesLength);
/* YListListInsertItemRange with the value type given by its TypeOf procedure. */
Y_API YResult YListListInsertItemRangeP(YListList *pList, int32_t listIndex, int32_t index,
                                        YTypeOfProc pValueTypeOf, const void *pValues,
                                        uint64_t valuesSize, int32_t valuesLength);
/* Copies element index into pValue (a typed copy is the caller's). */
Y_API YResult YListListGetItem(const YListList *pList, int32_t listIndex, int32_t index,
                               HYType hValueType, void *pValue, uint64_t valueSize);
/* YListListGetItem with the value type given by its TypeOf procedure. */
Y_API YResult YListListGetItemP(const YListList *pList, int32_t listIndex, int32_t index,
                                YTypeOfProc pValueTypeOf, void *pValue, uint64_t valueSize);
/* Replaces element index by a copy of the value. */
Y_API YResult YListListSetItem(YListList *pList, int32_t listIndex, int32_t index,
                               HYType hValueType, const void *pValue, uint64_t valueSize);
/* YListListSetItem with the value type given by its TypeOf procedure. */
Y_API YResult YListListSetItemP(YListList *pList, int32_t listIndex, int32_t index,
                                YTypeOfProc pValueTypeOf, const void *pValue, uint64_t valueSize);
/* Writes the address of element index. */
Y_API YResult YListListGetItemPtr(YListList *pList, int32_t listIndex, int32_t index,
                                  uint64_t elementSize, HYType hValueType, void **ppValue);
/* YListListGetItemPtr with the value type given by its TypeOf procedure. */
Y_API YResult YListListGetItemPtrP(YListList *pList, int32_t listIndex, int32_t index,
                                   uint64_t elementSize, YTypeOfProc pValueTypeOf, void **ppValue);
/* Writes the inner buffer's address (null without a buffer). */
Y_API YResult YListListGetItemsStart(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                     HYType hValueType, void **ppValue);
/* YListListGetItemsStart with the value type given by its TypeOf procedure. */
Y_API YResult YListListGetItemsStartP(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                      YTypeOfProc pValueTypeOf, void **ppValue);
/* Writes the address past the last element (null without a buffer). */
Y_API YResult YListListGetItemsEnd(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                   HYType hValueType, void **ppValue);
/* YListListGetItemsEnd with the value type given by its TypeOf procedure. */
Y_API YResult YListListGetItemsEndP(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                    YTypeOfProc pValueTypeOf, void **ppValue);
/* Writes the inner list's capacity. */
Y_API YResult YListListGetItemCapacity(const YListList *pList, int32_t listIndex, int32_t *pValue);
/* Writes the inner list's count. */
Y_API YResult YListListGetItemCount(const YListList *pList, int32_t listIndex, int32_t *pValue);
/* Resizes the inner buffer to exactly value elements. */
Y_API YResult YListListSetItemCapacity(YListList *pList, int32_t listIndex, int32_t value);
/* Removes elements from the end or appends new ones (zeroed when typed). */
Y_API YResult YListListSetItemCount(YListList *pList, int32_t listIndex, int32_t value);
/* Removes the first element equal to the value; *pIndex (optional) its index or -1. */
Y_API YResult YListListRemoveItem(YListList *pList, int32_t listIndex, HYType hValueType,
                                  const void *pValue, uint64_t valueSize, int32_t *pIndex);
/* YListListRemoveItem with the value type given by its TypeOf procedure. */
Y_API YResult YListListRemoveItemP(YListList *pList, int32_t listIndex, YTypeOfProc pValueTypeOf,
                                   const void *pValue, uint64_t valueSize, int32_t *pIndex);
/* Removes element index. */
Y_API YResult YListListRemoveItemAt(YListList *pList, int32_t listIndex, int32_t index);
/* Removes count elements from index. */
Y_API YResult YListListRemoveItemRange(YListList *pList, int32_t listIndex, int32_t index,
                                       int32_t count);
/* Removes every element of the inner list. */
Y_API YResult YListListClearItems(YListList *pList, int32_t listIndex);
/* *pResult = 1 when an element equals the value. */
Y_API YResult YListListContainsItem(const YListList *pList, int32_t listIndex, HYType hValueType,
                                    const void *pValue, uint64_t valueSize, YBoolean *pResult);
/* YListListContainsItem with the value type given by its TypeOf procedure. */
Y_API YResult YListListContainsItemP(const YListList *pList, int32_t listIndex,
                                     YTypeOfProc pValueTypeOf, const void *pValue,
                                     uint64_t valueSize, YBoolean *pResult);
/* The index of the first equal element, or -1. */
Y_API YResult YListListIndexOfItem(const YListList *pList, int32_t listIndex, HYType hValueType,
                                   const void *pValue, uint64_t valueSize, int32_t *pResult);
/* YListListIndexOfItem with the value type given by its TypeOf procedure. */
Y_API YResult YListListIndexOfItemP(const YListList *pList, int32_t listIndex,
                                    YTypeOfProc pValueTypeOf, const void *pValue,
                                    uint64_t valueSize, int32_t *pResult);
/* The first equal element from startIndex on, or -1. */
Y_API YResult YListListIndexOfItemFrom(const YListList *pList, int32_t listIndex, HYType hValueType,
                                       const void *pValue, uint64_t valueSize, int32_t startIndex,
                                       int32_t *pResult);
/* YListListIndexOfItemFrom with the value type given by its TypeOf procedure. */
Y_API YResult YListListIndexOfItemFromP(const YListList *pList, int32_t listIndex,
                                        YTypeOfProc pValueTypeOf, const void *pValue,
                                        uint64_t valueSize, int32_t startIndex, int32_t *pResult);
/* The first equal element of count from startIndex, or -1. */
Y_API YResult YListListIndexOfItemInRange(const YListList *pList, int32_t listIndex,
                                          HYType hValueType, const void *pValue, uint64_t valueSize,
                                          int32_t startIndex, int32_t count, int32_t *pResult);
/* YListListIndexOfItemInRange with the value type given by its TypeOf procedure. */
Y_API YResult YListListIndexOfItemInRangeP(const YListList *pList, int32_t listIndex,
                                           YTypeOfProc pValueTypeOf, const void *pValue,
                                           uint64_t valueSize, int32_t startIndex, int32_t count,
                                           int32_t *pResult);
/* The index of the last equal element, or -1. */
Y_API YResult YListListLastIndexOfItem(const YListList *pList, int32_t listIndex, HYType hValueType,
                                       const void *pValue, uint64_t valueSize, int32_t *pResult);
/* YListListLastIndexOfItem with the value type given by its TypeOf procedure. */
Y_API YResult YListListLastIndexOfItemP(const YListList *pList, int32_t listIndex,
                                        YTypeOfProc pValueTypeOf, const void *pValue,
                                        uint64_t valueSize, int32_t *pResult);
/* The last equal element from startIndex back, or -1. */
Y_API YResult YListListLastIndexOfItemFrom(const YListList *pList, int32_t listIndex,
                                           HYType hValueType, const void *pValue,
                                           uint64_t valueSize, int32_t startIndex,
                                           int32_t *pResult);
/* YListListLastIndexOfItemFrom with the value type given by its TypeOf procedure. */
Y_API YResult YListListLastIndexOfItemFromP(const YListList *pList, int32_t listIndex,
                                            YTypeOfProc pValueTypeOf, const void *pValue,
                                            uint64_t valueSize, int32_t startIndex,
                                            int32_t *pResult);
/* The last equal element of count back from startIndex, or -1. */
Y_API YResult YListListLastIndexOfItemInRange(const YListList *pList, int32_t listIndex,
                                              HYType hValueType, const void *pValue,
                                              uint64_t valueSize, int32_t startIndex, int32_t count,
                                              int32_t *pResult);
/* YListListLastIndexOfItemInRange with the value type given by its TypeOf procedure. */
Y_API YResult YListListLastIndexOfItemInRangeP(const YListList *pList, int32_t listIndex,
                                               YTypeOfProc pValueTypeOf, const void *pValue,
                                               uint64_t valueSize, int32_t startIndex,
                                               int32_t count, int32_t *pResult);
/* Copies every element into the caller's array; returns the number copied. */
Y_API YResult YListListCopyItemsTo(const YListList *pList, int32_t listIndex, HYType hValueType,
                                   void *pValues, uint64_t valuesSize, int32_t valuesLength);
/* YListListCopyItemsTo with the value type given by its TypeOf procedure. */
Y_API YResult YListListCopyItemsToP(const YListList *pList, int32_t listIndex,
                                    YTypeOfProc pValueTypeOf, void *pValues, uint64_t valuesSize,
                                    int32_t valuesLength);
/* Copies count elements from index; returns the number copied. */
Y_API YResult YListListCopyItemsToRange(const YListList *pList, int32_t listIndex, int32_t index,
                                        int32_t count, HYType hValueType, void *pValues,
                                        uint64_t valuesSize, int32_t valuesLength);
/* YListListCopyItemsToRange with the value type given by its TypeOf procedure. */
Y_API YResult YListListCopyItemsToRangeP(const YListList *pList, int32_t listIndex, int32_t index,
                                         int32_t count, YTypeOfProc pValueTypeOf, void *pValues,
                                         uint64_t valuesSize, int32_t valuesLength);
/* A new block (YFree) with copies of every element. */
Y_API YResult YListListItemsToArray(const YListList *pList, int32_t listIndex, uint64_t elementSize,
                                    HYType hValueType, void **ppValues, int32_t *pValuesLength);
/* YListListItemsToArray with the value type given by its TypeOf procedure. */
Y_API YResult YListListItemsToArrayP(const YListList *pList, int32_t listIndex,
                                     uint64_t elementSize, YTypeOfProc pValueTypeOf,
                                     void **ppValues, int32_t *pValuesLength);
/* A new block with copies of count elements from index. */
Y_API YResult YListListItemsToArrayRange(const YListList *pList, int32_t listIndex, int32_t index,
                                         int32_t count, uint64_t elementSize, HYType hValueType,
                                         void **ppValues, int32_t *pValuesLength);
/* YListListItemsToArrayRange with the value type given by its TypeOf procedure. */
Y_API YResult YListListItemsToArrayRangeP(const YListList *pList, int32_t listIndex, int32_t index,
                                          int32_t count, uint64_t elementSize,
                                          YTypeOfProc pValueTypeOf, void **ppValues,
                                          int32_t *pValuesLength);
/* Hands over the inner buffer and count; the inner list stays, empty and without buffer. */
Y_API YResult YListListDetachItemsArray(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                        HYType hValueType, void **ppValues, int32_t *pValuesLength);
/* YListListDetachItemsArray with the value type given by its TypeOf procedure. */
Y_API YResult YListListDetachItemsArrayP(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                         YTypeOfProc pValueTypeOf, void **ppValues,
                                         int32_t *pValuesLength);

Y_END_DECLS

#endif
