/* YCore: YHashMap, the caller-owned hash map (a split-ordered list). */
#ifndef YCORE_HASH_MAP_H
#define YCORE_HASH_MAP_H

#include "ycore/base.h"

/* The map header, embedded by its owner. */
typedef struct YHashMap {
  uint32_t maxCapacity; /* largest bucket count */
  uint32_t capacity;    /* buckets, a power of two */
  uint32_t count;       /* entries */
  uint64_t alignment;   /* reserved, always 0 */
  uint64_t valueSize;   /* bytes of every value (0: keys only) */
  uint64_t keySize;     /* with a key type its value size; else 0 (each key keeps its own) */
  HYType hValueType;    /* value type (referenced) or null */
  HYType hKeyType;      /* key type (referenced) or null */
  void **ppBuckets;     /* capacity node pointers; null: bucket not set up; 0: the list head */
} YHashMap;

Y_BEGIN_DECLS

/* Initialises an empty map (valueSize 0 with a value type: the type's value size). */
Y_API YResult YHashMapInit(YHashMap *pHashMap, HYType hKeyType, uint64_t valueSize,
                           HYType hValueType);
/* YHashMapInit with the types given by their TypeOf procedures (null: untyped). */
Y_API YResult YHashMapInitP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, uint64_t valueSize,
                            YTypeOfProc pValueTypeOf);
/* Releases every entry, every node, both types and the bucket array. */
Y_API YResult YHashMapDispose(YHashMap *pHashMap);
/* Releases every entry; capacity 2, count 0. */
Y_API YResult YHashMapClear(YHashMap *pHashMap);
/* Writes the bucket count to *pValue. */
Y_API YResult YHashMapGetCapacity(const YHashMap *pHashMap, uint32_t *pValue);
/* Writes the entry count to *pValue. */
Y_API YResult YHashMapGetCount(const YHashMap *pHashMap, uint32_t *pValue);
/* Adds the pair unless the key is present; *pAdded (optional) tells which. */
Y_API YResult YHashMapTryAdd(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                             uint64_t keySize, HYType hValueType, const void *pValue,
                             uint64_t valueSize, uint32_t *pAdded);
/* YHashMapTryAdd with the types given by their TypeOf procedures. */
Y_API YResult YHashMapTryAddP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                              uint64_t keySize, YTypeOfProc pValueTypeOf, const void *pValue,
                              uint64_t valueSize, uint32_t *pAdded);
/* YHashMapTryAdd with a hash the caller computed. */
Y_API YResult YHashMapTryAddWithHash(YHashMap *pHashMap, uint32_t hash, HYType hKeyType,
                                     const void *pKey, uint64_t keySize, HYType hValueType,
                                     const void *pValue, uint64_t valueSize, uint32_t *pAdded);
/* Replaces the value of a present key, else adds the pair; *pAdded tells which. */
Y_API YResult YHashMapSet(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                          uint64_t keySize, HYType hValueType, const void *pValue,
                          uint64_t valueSize, uint32_t *pAdded);
/* YHashMapSet with the types given by their TypeOf procedures. */
Y_API YResult YHashMapSetP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                           uint64_t keySize, YTypeOfProc pValueTypeOf, const void *pValue,
                           uint64_t valueSize, uint32_t *pAdded);
/* Copies the key's value into pValue (a typed copy is the caller's); *pFound tells whether. */
Y_API YResult YHashMapTryGet(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                             uint64_t keySize, HYType hValueType, void *pValue,
                             uint64_t valueSize, uint32_t *pFound);
/* YHashMapTryGet with the types given by their TypeOf procedures. */
Y_API YResult YHashMapTryGetP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                              uint64_t keySize, YTypeOfProc pValueTypeOf, void *pValue,
                              uint64_t valueSize, uint32_t *pFound);
/* YHashMapTryGet with a hash the caller computed. */
Y_API YResult YHashMapTryGetWithHash(YHashMap *pHashMap, uint32_t hash, HYType hKeyType,
                                     const void *pKey, uint64_t keySize, HYType hValueType,
                                     void *pValue, uint64_t valueSize, uint32_t *pFound);
/* The address of the key's stored value, or null; reserved is not examined. */
Y_API YResult YHashMapGetPtr(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                             uint64_t keySize, uint64_t reserved, HYType hValueType,
                             void **ppValue);
/* YHashMapGetPtr with the types given by their TypeOf procedures. */
Y_API YResult YHashMapGetPtrP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                              uint64_t keySize, uint64_t reserved, YTypeOfProc pValueTypeOf,
                              void **ppValue);
/* Removes the key's entry; *pRemoved (optional) tells whether there was one. */
Y_API YResult YHashMapRemove(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                             uint64_t keySize, uint32_t *pRemoved);
/* YHashMapRemove with the key type given by its TypeOf procedure. */
Y_API YResult YHashMapRemoveP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                              uint64_t keySize, uint32_t *pRemoved);
/* *pResult = 1 when an entry holds an equal value (hValueType is not examined). */
Y_API YResult YHashMapContains(YHashMap *pHashMap, HYType hValueType, const void *pValue,
                               uint64_t valueSize, uint32_t *pResult);
/* YHashMapContains with the value type given by its TypeOf procedure. */
Y_API YResult YHashMapContainsP(YHashMap *pHashMap, YTypeOfProc pValueTypeOf,
                                const void *pValue, uint64_t valueSize, uint32_t *pResult);
/* Steps *ppIterator (null: before the first entry) to the next entry and assigns its key
   and value into the optional buffers; at the end *ppIterator becomes null. */
Y_API YResult YHashMapGetNext(YHashMap *pHashMap, void **ppIterator, HYType hKeyType,
                              void *pKey, uint64_t keySize, HYType hValueType, void *pValue,
                              uint64_t valueSize);
/* YHashMapGetNext with the types given by their TypeOf procedures. */
Y_API YResult YHashMapGetNextP(YHashMap *pHashMap, void **ppIterator, YTypeOfProc pKeyTypeOf,
                               void *pKey, uint64_t keySize, YTypeOfProc pValueTypeOf,
                               void *pValue, uint64_t valueSize);
/* The YHashMap type record. */
Y_API YResult YHashMapTypeOf(HYType *phType);

Y_END_DECLS

#endif
