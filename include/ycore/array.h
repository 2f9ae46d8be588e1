/* YCore: array objects (YArray), the immutable array form of the boxed value. */
#ifndef YCORE_ARRAY_H
#define YCORE_ARRAY_H

#include "ycore/base.h"
#include "ycore/callback.h"
#include "ycore/value.h"

/* A plain void pointer, so the compiler accepts any object pointer where an array handle is
   expected; passing the right kind of handle is up to the caller. */
typedef void *HYArray;

/* No name is declared twice from here to Y_END_DECLS, so the element type is chosen by the
   function's name and not by overloading. A new element type needs a creator, a reader and a
   copier of its own. */
Y_BEGIN_DECLS

Y_API YResult YArrayTypeOf(HYType *phType);

/* Creation; PromoteValue in attributes hands a YAlloc buffer over to the array. */
Y_API YResult YArrayCreate(HYType hType, void *pValues, uint64_t valuesSize, int32_t valuesLength,
                                            uint32_t attributes, HYArray *phValue);
/* Takes the function that yields the type in place of a type handle. With the handle form the
   caller first gets a handle and later releases it, as fuzz/value_convert.cpp does with
   YObjectUnref. */
Y_API YResult YArrayCreateP(YTypeOfProc pTypeOf, void *pValues, uint64_t valuesSize,
                                             int32_t valuesLength, uint32_t attributes, HYArray *phValue);
/* The typed creators need no byte size, because the parameter type fixes it; valuesLength counts
   elements. Three YBoolean values are passed as 3, though at four bytes each they fill 12. For the
   same reason an array of one-byte C++ bool does not fit here. */
Y_API YResult YArrayCreateFromBooleanArray(const YBoolean *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromByteArray(const uint8_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* Signedness is part of the element type: the byte 0xFF is -1 here and 255 in the uint8_t form
   above. */
Y_API YResult YArrayCreateFromSByteArray(const int8_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* Makes an array of single characters, not a string. The count comes from valuesLength, so a
   terminating NUL is an element only if the caller counts it. */
Y_API YResult YArrayCreateFromCharAArray(const char *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* Elements are 16-bit units, so a character above U+FFFF takes two of them: U+1F600 is 0xD83D
   followed by 0xDE00 and adds 2 to valuesLength. */
Y_API YResult YArrayCreateFromCharWArray(const YWChar *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromInt16Array(const int16_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromUInt16Array(const uint16_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromInt32Array(const int32_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromUInt32Array(const uint32_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* Result codes are as wide as Int32 but have a type of their own, YResultTypeOf, so use this form
   for them and not the Int32 one. */
Y_API YResult YArrayCreateFromResultArray(const YResult *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromInt64Array(const int64_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromUInt64Array(const uint64_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* The parameter is the same uint64_t pointer as in the UInt64 creator, so the compiler cannot
   notice a mix-up of the two. Elements are 64 bits wide whatever size_t is; where size_t is
   narrower, the values must be widened into a uint64_t array first. The signed form below pairs
   with Int64 in the same way. */
Y_API YResult YArrayCreateFromSizeTypeArray(const uint64_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromSSizeTypeArray(const int64_t *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* The const applies to the list of pointers, not to what they point at. */
Y_API YResult YArrayCreateFromPointerArray(void *const *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromSingleArray(const float *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromDoubleArray(const double *arValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* Takes string handles, which carry their own lengths. Text with zero characters inside has to
   come this way, from strings created with an explicit length, because the A and W forms below end
   each text at its first NUL. */
Y_API YResult YArrayCreateFromStringArrayN(const HYString *arhValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* One string per NUL-terminated text (a null text gives the empty string). */
Y_API YResult YArrayCreateFromStringArrayA(const char *const *arszValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* Each text ends at a 16-bit zero unit. valuesLength is the number of texts, not of characters. */
Y_API YResult YArrayCreateFromStringArrayW(const YWChar *const *arszValues, int32_t valuesLength,
                     uint32_t attributes, HYArray *phValue);
/* The C type of the elements is HYCallback whatever the callback's signature, so the caller has to
   name the exact type in hType. */
Y_API YResult YArrayCreateFromCallbackArray(HYType hType, const HYCallback *arValues,
                     int32_t valuesLength, uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromCallbackArrayP(YTypeOfProc pTypeOf, const HYCallback *arValues,
                     int32_t valuesLength, uint32_t attributes, HYArray *phValue);
/* As with callbacks, HYObject does not tell which type the elements have, so hType supplies it. */
Y_API YResult YArrayCreateFromObjectArray(HYType hType, const HYObject *arValues,
                     int32_t valuesLength, uint32_t attributes, HYArray *phValue);
Y_API YResult YArrayCreateFromObjectArrayP(YTypeOfProc pTypeOf, const HYObject *arValues,
                     int32_t valuesLength, uint32_t attributes, HYArray *phValue);
/* Pointers whose owner frees them (and may hash and compare them). */
Y_API YResult YArrayCreateCustom(void **arValues, int32_t valuesLength, YValueFreeProc freeProc,
                     void *freeParam, YValueHashProc hashProc, void *hashParam, YValueEqualsProc equalsProc,
                     void *equalsParam, uint32_t attributes, HYArray *phValue);
/* Each callback handle stands in for a procedure and its parameter, which turns the six arguments
   above into three. As with any hash, elements that hEquals finds equal must get the same value
   from hHash. */
Y_API YResult YArrayCreateCustomN(void **arValues, int32_t valuesLength, HYCallback hFree,
                     HYCallback hHash, HYCallback hEquals, uint32_t attributes, HYArray *phValue);

/* Reading. */
Y_API YResult YArrayGetLength(HYArray hArray, int32_t *pValue);
/* Hands the element out as a boxed value, with no target type, attributes or format; the As
   functions below convert into storage of the caller's instead. */
Y_API YResult YArrayGetValue(HYArray hArray, int32_t index, HYValue *phValue);
/* pValue has no type of its own, so hValueType and valueSize must both describe the variable
   behind it: 4 bytes for an int32_t read as Int32, or 8 for a string handle on a 64-bit build. */
Y_API YResult YArrayGetValueAs(HYArray hArray, int32_t index, HYType hValueType,
                     uint32_t attributes, HYString hFormat, void *pValue, uint64_t valueSize);
Y_API YResult YArrayGetValueAsP(HYArray hArray, int32_t index, YTypeOfProc pTypeOf,
                     uint32_t attributes, HYString hFormat, void *pValue, uint64_t valueSize);
/* The typed readers drop the type and the size, since the pointer gives both. The return value is
   the result code, negative on failure, so test it before using *pValue. */
Y_API YResult YArrayGetValueAsBoolean(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, YBoolean *pValue);
Y_API YResult YArrayGetValueAsByte(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, uint8_t *pValue);
Y_API YResult YArrayGetValueAsSByte(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, int8_t *pValue);
Y_API YResult YArrayGetValueAsCharA(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, char *pValue);
Y_API YResult YArrayGetValueAsCharW(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, YWChar *pValue);
Y_API YResult YArrayGetValueAsInt16(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, int16_t *pValue);
Y_API YResult YArrayGetValueAsUInt16(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, uint16_t *pValue);
Y_API YResult YArrayGetValueAsInt32(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, int32_t *pValue);
Y_API YResult YArrayGetValueAsUInt32(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, uint32_t *pValue);
Y_API YResult YArrayGetValueAsResult(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, YResult *pValue);
Y_API YResult YArrayGetValueAsInt64(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, int64_t *pValue);
Y_API YResult YArrayGetValueAsUInt64(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, uint64_t *pValue);
/* The target is a uint64_t and not a size_t. Where the two are different types, read into a
   uint64_t and convert afterwards, since a size_t pointer does not match. */
Y_API YResult YArrayGetValueAsSizeType(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, uint64_t *pValue);
Y_API YResult YArrayGetValueAsSSizeType(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, int64_t *pValue);
/* C++ does not turn a T ** into a void **, so read into a void * variable and cast that. */
Y_API YResult YArrayGetValueAsPointer(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, void **pValue);
Y_API YResult YArrayGetValueAsSingle(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, float *pValue);
Y_API YResult YArrayGetValueAsDouble(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, double *pValue);
/* Gives a string handle, not characters; the text and its length are then read with
   YStringGetBufferA or YStringGetBufferW. */
Y_API YResult YArrayGetValueAsString(HYArray hArray, int32_t index, uint32_t attributes,
                     HYString hFormat, HYString *pValue);
/* The type sits between the index and the attributes, whereas the readers with a fixed element
   type go straight from index to attributes. */
Y_API YResult YArrayGetValueAsCallback(HYArray hArray, int32_t index, HYType hType,
                     uint32_t attributes, HYString hFormat, HYCallback *pValue);
Y_API YResult YArrayGetValueAsCallbackP(HYArray hArray, int32_t index, YTypeOfProc pTypeOf,
                     uint32_t attributes, HYString hFormat, HYCallback *pValue);
Y_API YResult YArrayGetValueAsObject(HYArray hArray, int32_t index, HYType hType,
                     uint32_t attributes, HYString hFormat, HYObject *pValue);
Y_API YResult YArrayGetValueAsObjectP(HYArray hArray, int32_t index, YTypeOfProc pTypeOf,
                     uint32_t attributes, HYString hFormat, HYObject *pValue);

/* The whole array converted into the caller's array of valuesLength elements. */
Y_API YResult YArrayCopyTo(HYArray hArray, HYType hValueType, uint32_t attributes,
                     HYString hFormat, void *pValues, uint64_t valuesSize, int32_t valuesLength);
/* Differs from YArrayCopyTo only in how the type is named; the size and length arguments are the
   same. */
Y_API YResult YArrayCopyToP(HYArray hArray, YTypeOfProc pTypeOf, uint32_t attributes,
                     HYString hFormat, void *pValues, uint64_t valuesSize, int32_t valuesLength);
/* None of the copy functions reports how many elements there are. Call YArrayGetLength first,
   allocate that many elements of the target type, then pass the same number as valuesLength. */
Y_API YResult YArrayCopyToBooleanArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     YBoolean *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToByteArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     uint8_t *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToSByteArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     int8_t *arValues, int32_t valuesLength);
/* Fills an array of characters, and valuesLength counts just those. Code that goes on to use the
   result as C text has to provide the terminating NUL itself. */
Y_API YResult YArrayCopyToCharAArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     char *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToCharWArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     YWChar *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToInt16Array(HYArray hArray, uint32_t attributes, HYString hFormat,
                     int16_t *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToUInt16Array(HYArray hArray, uint32_t attributes, HYString hFormat,
                     uint16_t *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToInt32Array(HYArray hArray, uint32_t attributes, HYString hFormat,
                     int32_t *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToUInt32Array(HYArray hArray, uint32_t attributes, HYString hFormat,
                     uint32_t *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToResultArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     YResult *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToInt64Array(HYArray hArray, uint32_t attributes, HYString hFormat,
                     int64_t *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToUInt64Array(HYArray hArray, uint32_t attributes, HYString hFormat,
                     uint64_t *arValues, int32_t valuesLength);
/* Shares its uint64_t pointer with the UInt64 copier, so here too only the function's name tells
   the two element types apart. */
Y_API YResult YArrayCopyToSizeTypeArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     uint64_t *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToSSizeTypeArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     int64_t *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToPointerArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     void **arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToSingleArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     float *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToDoubleArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     double *arValues, int32_t valuesLength);
/* The destination is an array of handles, so it needs room for one HYString per element, however
   long the texts are. */
Y_API YResult YArrayCopyToStringArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                     HYString *arValues, int32_t valuesLength);
/* The type comes right after the array here, before the attributes, as there is no index. */
Y_API YResult YArrayCopyToCallbackArray(HYArray hArray, HYType hType, uint32_t attributes,
                     HYString hFormat, HYCallback *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToCallbackArrayP(HYArray hArray, YTypeOfProc pTypeOf, uint32_t attributes,
                     HYString hFormat, HYCallback *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToObjectArray(HYArray hArray, HYType hType, uint32_t attributes,
                     HYString hFormat, HYObject *arValues, int32_t valuesLength);
Y_API YResult YArrayCopyToObjectArrayP(HYArray hArray, YTypeOfProc pTypeOf, uint32_t attributes,
                     HYString hFormat, HYObject *arValues, int32_t valuesLength);

/* Closes the block opened by Y_BEGIN_DECLS; new declarations go above this line. */
Y_END_DECLS

#endif
