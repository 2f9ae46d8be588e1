/* YCore: boxed values (YValue). A box holds one value, or an array of values, of one
   type; it does not change after creation. A missing value is a null handle. */
#ifndef YCORE_VALUE_H
#define YCORE_VALUE_H

#include "ycore/base.h"
#include "ycore/callback.h"
#include "ycore/type.h"

/* The fields after the object header. */
typedef struct YValueRecord {
  /* Tells how the bytes in pData are to be read. With it null, size and length alone no longer
     describe a typed value. */
  HYType hValueType;     /* referenced; null only in a disposed box */
  /* The Array bit, not length, separates an array from a single value: an array of one element and
     a single value both have length 1. */
  uint32_t attributes;   /* normalised value attributes; Array exactly in a YArray */
  /* For a handle type the block holds the handles themselves, not the objects behind them. Because
     the block belongs to the box, a pointer into it is good only while the box lives. */
  void *pData;           /* the elements: a YAlloc block of the box's own */
  /* Three handles of 8 bytes each give size 24 with length 3. */
  uint64_t size;         /* bytes of data: length times the element size */
  /* Widen to 64 bits before multiplying by the element size: 268435456 handles of 8 bytes make
     2147483648 bytes, one more than an int32_t can hold. */
  int32_t length;        /* elements: 1 for a single value */
  /* Needs the elements still readable, so it has to run before pData is freed. An array of three
     elements means three calls. */
  HYCallback hFree;      /* custom values: called for each element at disposal */
  /* Has to agree with hEquals: elements that compare equal must hash alike, or a hash lookup
     misses them. */
  HYCallback hHash;      /* custom values: hashes one element */
  HYCallback hEquals;    /* custom values: compares two elements */
} YValueRecord;

/* Callback procedures of custom values: one element as an 8-byte value. */
typedef YResult (*YValueFreeProc)(void *pValue, void *pParam);
/* The hash travels through pHash because the return value carries success or failure, a negative
   YResult being a failure. */
typedef YResult (*YValueHashProc)(void *pValue, uint32_t *pHash, void *pParam);
/* A successful return does not mean equal; the answer is in *pEqual. Both elements are compared
   under the one pParam. */
typedef YResult (*YValueEqualsProc)(void *pValue1, void *pValue2, uint32_t *pEqual, void *pParam);

Y_BEGIN_DECLS

Y_API YResult YValueTypeOf(HYType *phType);

/* Creation. PromoteValue in attributes hands a YAlloc buffer over to the box. */
Y_API YResult YValueCreateRaw(HYType hType, uint32_t attributes, void *pValues, uint64_t valuesSize,
                              int32_t valuesLength, int32_t hasValue, HYValue *phValue);
/* Takes attributes after hasValue, while YValueCreateRaw takes them right after hType. Both are
   plain integers here, so swapping the two arguments still compiles. */
Y_API YResult YValueCreate(HYType hType, void *pValue, uint64_t valueSize, int32_t hasValue,
                           uint32_t attributes, HYValue *phValue);
/* Takes a type function such as YInt32TypeOf in place of a handle, so the caller has no type
   reference of its own to release afterwards. */
Y_API YResult YValueCreateP(YTypeOfProc pTypeOf, void *pValue, uint64_t valueSize,
                            int32_t hasValue, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromBoolean(YBoolean value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromByte(uint8_t value, uint32_t attributes, HYValue *phValue);
/* The same eight bits mean different numbers here and in YValueCreateFromByte: 0xFF is -1 as
   int8_t and 255 as uint8_t. */
Y_API YResult YValueCreateFromSByte(int8_t value, uint32_t attributes, HYValue *phValue);
/* Whether plain char is signed depends on the platform, so small numbers belong in the Byte or
   SByte form and only characters here. */
Y_API YResult YValueCreateFromCharA(char value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromCharW(YWChar value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromInt16(int16_t value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromUInt16(uint16_t value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromInt32(int32_t value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromUInt32(uint32_t value, uint32_t attributes, HYValue *phValue);
/* The code to box is data: a negative value is the content of the box, while the function's own
   failure comes back as its return value. */
Y_API YResult YValueCreateFromResult(YResult value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromInt64(int64_t value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromUInt64(uint64_t value, uint32_t attributes, HYValue *phValue);
/* Has the same C parameter type as YValueCreateFromUInt64, but YSizeType and YUInt64 have separate
   type functions. The compiler cannot catch a mix-up of the two. */
Y_API YResult YValueCreateFromSizeType(uint64_t value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromSSizeType(int64_t value, uint32_t attributes, HYValue *phValue);
/* A bare address says nothing about who frees its target. YValueCreateCustom is the form that
   takes a free procedure along with the pointer. */
Y_API YResult YValueCreateFromPointer(void *value, uint32_t attributes, HYValue *phValue);
/* A double argument is rounded to float by the call itself, before the function sees it:
   16777217.0 arrives as 16777216.0. */
Y_API YResult YValueCreateFromSingle(float value, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromDouble(double value, uint32_t attributes, HYValue *phValue);
/* The text is wrapped, not copied; the box holds its own copy. */
Y_API YResult YValueCreateFromStringA(const char *szValue, uint32_t attributes, HYValue *phValue);
Y_API YResult YValueCreateFromStringW(const YWChar *szValue, uint32_t attributes,
                                      HYValue *phValue);
Y_API YResult YValueCreateFromStringN(HYString hValue, uint32_t attributes, HYValue *phValue);
/* The C type of hObject does not show which class it is, so hType has to be right by the caller's
   care; YTypeIsInstanceOfType can answer whether it fits. */
Y_API YResult YValueCreateFromObject(HYType hType, HYObject hObject, uint32_t attributes,
                                     HYValue *phValue);
Y_API YResult YValueCreateFromObjectP(YTypeOfProc pTypeOf, HYObject hObject, uint32_t attributes,
                                      HYValue *phValue);
/* HYCallback does not show the signature of its procedure, so hType is what names the kind of
   callback. */
Y_API YResult YValueCreateFromCallback(HYType hType, HYCallback hCallback, uint32_t attributes,
                                       HYValue *phValue);
Y_API YResult YValueCreateFromCallbackP(YTypeOfProc pTypeOf, HYCallback hCallback,
                                        uint32_t attributes, HYValue *phValue);
/* One pointer value whose owner frees it (and may hash and compare it). */
Y_API YResult YValueCreateCustom(void *pValue, YValueFreeProc freeProc, void *freeParam,
                                 YValueHashProc hashProc, void *hashParam,
                                 YValueEqualsProc equalsProc, void *equalsParam,
                                 uint32_t attributes, HYValue *phValue);
/* Takes finished callbacks instead of procedure and parameter pairs. Their handles all have one C
   type, so the compiler cannot tell a hash callback in the hEquals place; each must match its
   typedef above. */
Y_API YResult YValueCreateCustomN(void *pValue, HYCallback hFree, HYCallback hHash,
                                  HYCallback hEquals, uint32_t attributes, HYValue *phValue);

/* Reading. */
Y_API YResult YValueGetValueType(HYValue hValue, HYType *phType);
Y_API YResult YValueGetTypeCode(HYValue hValue, YTypeCode *pResult);
/* Check Array here before reading the data as one value. */
Y_API YResult YValueGetAttributes(HYValue hValue, uint32_t *pResult);
Y_API YResult YValueGetPtr(HYValue hValue, void **pResult);
/* The byte count, not the element count. Dividing by the size from YTypeGetValueSize gives the
   elements: 24 bytes of 8-byte handles are 3. */
Y_API YResult YValueGetSize(HYValue hValue, uint64_t *pResult);
Y_API YResult YValueGetFree(HYValue hValue, HYCallback *phCallback);

/* Conversion out of a box. */
Y_API YResult YValueToBoolean(HYValue hValue, uint32_t attributes, HYString hFormat,
                              YBoolean *pResult);
/* The boxed value need not fit the target: 300 has no uint8_t equal. Check the returned YResult
   before using *pResult. */
Y_API YResult YValueToByte(HYValue hValue, uint32_t attributes, HYString hFormat,
                           uint8_t *pResult);
Y_API YResult YValueToSByte(HYValue hValue, uint32_t attributes, HYString hFormat,
                            int8_t *pResult);
Y_API YResult YValueToCharA(HYValue hValue, uint32_t attributes, HYString hFormat, char *pResult);
Y_API YResult YValueToCharW(HYValue hValue, uint32_t attributes, HYString hFormat,
                            YWChar *pResult);
Y_API YResult YValueToInt16(HYValue hValue, uint32_t attributes, HYString hFormat,
                            int16_t *pResult);
Y_API YResult YValueToUInt16(HYValue hValue, uint32_t attributes, HYString hFormat,
                             uint16_t *pResult);
Y_API YResult YValueToInt32(HYValue hValue, uint32_t attributes, HYString hFormat,
                            int32_t *pResult);
Y_API YResult YValueToUInt32(HYValue hValue, uint32_t attributes, HYString hFormat,
                             uint32_t *pResult);
/* Two results meet here: the returned one tells whether the conversion worked, *pResult is the
   converted content and may itself be negative. */
Y_API YResult YValueToResult(HYValue hValue, uint32_t attributes, HYString hFormat,
                             YResult *pResult);
Y_API YResult YValueToInt64(HYValue hValue, uint32_t attributes, HYString hFormat,
                            int64_t *pResult);
Y_API YResult YValueToUInt64(HYValue hValue, uint32_t attributes, HYString hFormat,
                             uint64_t *pResult);
Y_API YResult YValueToSizeType(HYValue hValue, uint32_t attributes, HYString hFormat,
                               uint64_t *pResult);
Y_API YResult YValueToSSizeType(HYValue hValue, uint32_t attributes, HYString hFormat,
                                int64_t *pResult);
Y_API YResult YValueToPointer(HYValue hValue, uint32_t attributes, HYString hFormat,
                              void **pResult);
Y_API YResult YValueToSingle(HYValue hValue, uint32_t attributes, HYString hFormat,
                             float *pResult);
Y_API YResult YValueToDouble(HYValue hValue, uint32_t attributes, HYString hFormat,
                             double *pResult);
Y_API YResult YValueToString(HYValue hValue, uint32_t attributes, HYString hFormat,
                             HYString *phString);
Y_API YResult YValueToObject(HYValue hValue, HYType hType, uint32_t attributes, HYString hFormat,
                             HYObject *phResult);
Y_API YResult YValueToObjectP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes,
                              HYString hFormat, HYObject *phResult);
Y_API YResult YValueToCallback(HYValue hValue, HYType hType, uint32_t attributes,
                               HYString hFormat, HYCallback *phResult);
Y_API YResult YValueToCallbackP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes,
                                HYString hFormat, HYCallback *phResult);
/* valueSize describes the caller's slot. For an object type the slot holds a handle, so it is 8
   whatever the size of the object. */
Y_API YResult YValueToValue(HYValue hValue, HYType hType, uint32_t attributes, HYString hFormat,
                            void *pValue, uint64_t valueSize);
Y_API YResult YValueToValueP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes,
                             HYString hFormat, void *pValue, uint64_t valueSize);
/* pValues is passed by value, so the function cannot hand back another block: the caller provides
   room for all valuesLength elements beforehand. */
Y_API YResult YValueToValueRaw(HYValue hValue, HYType hType, uint32_t attributes,
                               HYString hFormat, void *pValues, uint64_t valuesSize,
                               int32_t valuesLength);
/* Assigns the box to a variable of hType (its old content released). */
Y_API YResult YValueSet(HYValue hValue, HYType hType, uint32_t attributes, void *pValue,
                        uint64_t valueSize, int32_t *pHasValue);
/* Since the old content is released, *pValue must be initialised before the call; stray bytes in a
   handle slot would be taken for a real handle. *pHasValue is kept apart from the variable because
   zero is also an ordinary value. */
Y_API YResult YValueSetP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes, void *pValue,
                         uint64_t valueSize, int32_t *pHasValue);

/* A box of another type. */
Y_API YResult YValueChangeType(HYValue hValue, HYType hType, uint32_t attributes,
                               HYString hFormat, HYValue *phValue);
/* A box does not change after creation, so the converted value comes in another box and hValue
   keeps its type and content. */
Y_API YResult YValueChangeTypeP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes,
                                HYString hFormat, HYValue *phValue);
/* Two groups of count procedure, value procedure and parameter: the source's before hType, the
   destination's after attributes. All six are void *, so the compiler accepts them in any order. */
Y_API YResult YValueChangeTypeRaw(HYValue hValue, void *pSrcGetStdValueCount,
                                  void *pSrcGetStdValue, void *pSrcStdValueParam, HYType hType,
                                  uint32_t attributes, void *pDstGetStdValueCount,
                                  void *pDstGetStdValue, void *pDstStdValueParam,
                                  HYString hFormat, HYValue *phValue);

Y_END_DECLS

#endif
