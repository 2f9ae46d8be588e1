/* YCore: values of any type through its type record: equality, order, hash, copy,
   assignment and disposal, parsing and text. Values are passed as a pointer and a byte
   size, which must be the type's value size (8 for primitive and handle kinds). */
#ifndef YCORE_TYPE_VALUE_H
#define YCORE_TYPE_VALUE_H

#include "ycore/base.h"
#include "ycore/type.h"

Y_BEGIN_DECLS

/* *pResult 1 when the values are equal, else 0. */
Y_API YResult YTypeAreValuesEqual(HYType hType, const void *pValue1, uint64_t value1Size,
                                  const void *pValue2, uint64_t value2Size, uint32_t *pResult);
/* *pResult negative, 0 or positive as value 1 orders before, with or after value 2. */
Y_API YResult YTypeCompareValues(HYType hType, const void *pValue1, uint64_t value1Size,
                                 const void *pValue2, uint64_t value2Size, int32_t *pResult);
/* The 32-bit hash code of a value. */
Y_API YResult YTypeGetValueHashCode(HYType hType, const void *pValue, uint64_t valueSize,
                                    uint32_t *pResult);
/* Copies a value into a destination that holds none (references a handle). */
Y_API YResult YTypeCopyValue(HYType hType, const void *pSrcValue, uint64_t srcValueSize,
                             void *pDstValue, uint64_t dstValueSize);
/* Assigns a value over the one the destination holds (the old one is released). */
Y_API YResult YTypeSetValue(HYType hType, const void *pSrcValue, uint64_t srcValueSize,
                            void *pDstValue, uint64_t dstValueSize);
/* Releases what one value holds; the slot stays the caller's. */
Y_API YResult YTypeDisposeValue(HYType hType, void *pValue, uint64_t valueSize);
/* Releases what each of valuesLength contiguous values holds; the first failure stops. */
Y_API YResult YTypeDisposeValues(HYType hType, void *pValues, uint64_t valuesSize,
                                 int32_t valuesLength);
/* YTypeDisposeValues, then YFree of the block, which is freed only when every value was
   disposed (on failure the block stays the caller's). */
Y_API YResult YTypeFreeValues(HYType hType, void *pValues, uint64_t valuesSize,
                              int32_t valuesLength);

/* Parses text into a value of the type (pValue receives valueSize bytes). An empty text
   gives a null handle for primitive and handle kinds; enums use the enum parser. */
Y_API YResult YTypeParseValueN(HYType hType, HYString hValue, HYString hFormat, void *pValue,
                               uint64_t valueSize);
Y_API YResult YTypeParseValueA(HYType hType, const char *szValue, const char *szFormat,
                               void *pValue, uint64_t valueSize);
Y_API YResult YTypeParseValueW(HYType hType, const YWChar *szValue, const YWChar *szFormat,
                               void *pValue, uint64_t valueSize);
Y_API YResult YTypeParseValueVNA(HYType hType, HYString hValue, const char *szFormat,
                                 void *pValue, uint64_t valueSize);
Y_API YResult YTypeParseValueVNW(HYType hType, HYString hValue, const YWChar *szFormat,
                                 void *pValue, uint64_t valueSize);
/* The same in try mode: *pResult 0 for a text the type cannot read, which is no error. */
Y_API YResult YTypeTryParseValueN(HYType hType, HYString hValue, HYString hFormat,
                                  void *pValue, uint64_t valueSize, uint32_t *pResult);
Y_API YResult YTypeTryParseValueA(HYType hType, const char *szValue, const char *szFormat,
                                  void *pValue, uint64_t valueSize, uint32_t *pResult);
Y_API YResult YTypeTryParseValueW(HYType hType, const YWChar *szValue, const YWChar *szFormat,
                                  void *pValue, uint64_t valueSize, uint32_t *pResult);
Y_API YResult YTypeTryParseValueVNA(HYType hType, HYString hValue, const char *szFormat,
                                    void *pValue, uint64_t valueSize, uint32_t *pResult);
Y_API YResult YTypeTryParseValueVNW(HYType hType, HYString hValue, const YWChar *szFormat,
                                    void *pValue, uint64_t valueSize, uint32_t *pResult);

/* The text of a value as a new string: the type's to-string operation, else by kind (enum
   names, a pointer's text, a struct's field list, the type's name). A value of a type that
   is no longer available gives "{Value of non-available type}". */
Y_API YResult YTypeValueToStringN(HYType hType, const void *pValue, uint64_t valueSize,
                                  HYString hFormat, HYString *phValue);
Y_API YResult YTypeValueToStringA(HYType hType, const void *pValue, uint64_t valueSize,
                                  const char *szFormat, HYString *phValue);
Y_API YResult YTypeValueToStringW(HYType hType, const void *pValue, uint64_t valueSize,
                                  const YWChar *szFormat, HYString *phValue);

Y_END_DECLS

#endif
