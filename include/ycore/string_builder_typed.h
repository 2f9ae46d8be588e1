/* YCore: the typed appends and inserts of the string builders. The text of a value is its
   type's to-string text with no format ("True"/"False", decimal numbers, 16 hexadecimal digits
   for a pointer); it is made before the builder is looked at, and a failure to make it leaves
   the builder unchanged. An insert takes the index before the value. The SizeType and
   SSizeType names are the UInt64 and Int64 functions under a second name. */
#ifndef YCORE_STRING_BUILDER_TYPED_H
#define YCORE_STRING_BUILDER_TYPED_H

#include "ycore/base.h"
#include "ycore/string_builder.h"

Y_BEGIN_DECLS

Y_API YResult YStringBuilderAppendBooleanA(YStringBuilderA *pStringBuilder, YBoolean value);
Y_API YResult YStringBuilderInsertBooleanA(YStringBuilderA *pStringBuilder, int32_t index,
                                           YBoolean value);
Y_API YResult YStringBuilderAppendBooleanW(YStringBuilderW *pStringBuilder, YBoolean value);
Y_API YResult YStringBuilderInsertBooleanW(YStringBuilderW *pStringBuilder, int32_t index,
                                           YBoolean value);

Y_API YResult YStringBuilderAppendByteA(YStringBuilderA *pStringBuilder, uint8_t value);
Y_API YResult YStringBuilderInsertByteA(YStringBuilderA *pStringBuilder, int32_t index,
                                        uint8_t value);
Y_API YResult YStringBuilderAppendByteW(YStringBuilderW *pStringBuilder, uint8_t value);
Y_API YResult YStringBuilderInsertByteW(YStringBuilderW *pStringBuilder, int32_t index,
                                        uint8_t value);

Y_API YResult YStringBuilderAppendSByteA(YStringBuilderA *pStringBuilder, int8_t value);
Y_API YResult YStringBuilderInsertSByteA(YStringBuilderA *pStringBuilder, int32_t index,
                                         int8_t value);
Y_API YResult YStringBuilderAppendSByteW(YStringBuilderW *pStringBuilder, int8_t value);
Y_API YResult YStringBuilderInsertSByteW(YStringBuilderW *pStringBuilder, int32_t index,
                                         int8_t value);

Y_API YResult YStringBuilderAppendInt16A(YStringBuilderA *pStringBuilder, int16_t value);
Y_API YResult YStringBuilderInsertInt16A(YStringBuilderA *pStringBuilder, int32_t index,
                                         int16_t value);
Y_API YResult YStringBuilderAppendInt16W(YStringBuilderW *pStringBuilder, int16_t value);
Y_API YResult YStringBuilderInsertInt16W(YStringBuilderW *pStringBuilder, int32_t index,
                                         int16_t value);

Y_API YResult YStringBuilderAppendUInt16A(YStringBuilderA *pStringBuilder, uint16_t value);
Y_API YResult YStringBuilderInsertUInt16A(YStringBuilderA *pStringBuilder, int32_t index,
                                          uint16_t value);
Y_API YResult YStringBuilderAppendUInt16W(YStringBuilderW *pStringBuilder, uint16_t value);
Y_API YResult YStringBuilderInsertUInt16W(YStringBuilderW *pStringBuilder, int32_t index,
                                          uint16_t value);

Y_API YResult YStringBuilderAppendInt32A(YStringBuilderA *pStringBuilder, int32_t value);
Y_API YResult YStringBuilderInsertInt32A(YStringBuilderA *pStringBuilder, int32_t index,
                                         int32_t value);
Y_API YResult YStringBuilderAppendInt32W(YStringBuilderW *pStringBuilder, int32_t value);
Y_API YResult YStringBuilderInsertInt32W(YStringBuilderW *pStringBuilder, int32_t index,
                                         int32_t value);

Y_API YResult YStringBuilderAppendUInt32A(YStringBuilderA *pStringBuilder, uint32_t value);
Y_API YResult YStringBuilderInsertUInt32A(YStringBuilderA *pStringBuilder, int32_t index,
                                          uint32_t value);
Y_API YResult YStringBuilderAppendUInt32W(YStringBuilderW *pStringBuilder, uint32_t value);
Y_API YResult YStringBuilderInsertUInt32W(YStringBuilderW *pStringBuilder, int32_t index,
                                          uint32_t value);

Y_API YResult YStringBuilderAppendInt64A(YStringBuilderA *pStringBuilder, int64_t value);
Y_API YResult YStringBuilderInsertInt64A(YStringBuilderA *pStringBuilder, int32_t index,
                                         int64_t value);
Y_API YResult YStringBuilderAppendInt64W(YStringBuilderW *pStringBuilder, int64_t value);
Y_API YResult YStringBuilderInsertInt64W(YStringBuilderW *pStringBuilder, int32_t index,
                                         int64_t value);

Y_API YResult YStringBuilderAppendUInt64A(YStringBuilderA *pStringBuilder, uint64_t value);
Y_API YResult YStringBuilderInsertUInt64A(YStringBuilderA *pStringBuilder, int32_t index,
                                          uint64_t value);
Y_API YResult YStringBuilderAppendUInt64W(YStringBuilderW *pStringBuilder, uint64_t value);
Y_API YResult YStringBuilderInsertUInt64W(YStringBuilderW *pStringBuilder, int32_t index,
                                          uint64_t value);

Y_API YResult YStringBuilderAppendSizeTypeA(YStringBuilderA *pStringBuilder, uint64_t value);
Y_API YResult YStringBuilderInsertSizeTypeA(YStringBuilderA *pStringBuilder, int32_t index,
                                            uint64_t value);
Y_API YResult YStringBuilderAppendSizeTypeW(YStringBuilderW *pStringBuilder, uint64_t value);
Y_API YResult YStringBuilderInsertSizeTypeW(YStringBuilderW *pStringBuilder, int32_t index,
                                            uint64_t value);

Y_API YResult YStringBuilderAppendSSizeTypeA(YStringBuilderA *pStringBuilder, int64_t value);
Y_API YResult YStringBuilderInsertSSizeTypeA(YStringBuilderA *pStringBuilder, int32_t index,
                                             int64_t value);
Y_API YResult YStringBuilderAppendSSizeTypeW(YStringBuilderW *pStringBuilder, int64_t value);
Y_API YResult YStringBuilderInsertSSizeTypeW(YStringBuilderW *pStringBuilder, int32_t index,
                                             int64_t value);

Y_API YResult YStringBuilderAppendSingleA(YStringBuilderA *pStringBuilder, float value);
Y_API YResult YStringBuilderInsertSingleA(YStringBuilderA *pStringBuilder, int32_t index,
                                          float value);
Y_API YResult YStringBuilderAppendSingleW(YStringBuilderW *pStringBuilder, float value);
Y_API YResult YStringBuilderInsertSingleW(YStringBuilderW *pStringBuilder, int32_t index,
                                          float value);

Y_API YResult YStringBuilderAppendDoubleA(YStringBuilderA *pStringBuilder, double value);
Y_API YResult YStringBuilderInsertDoubleA(YStringBuilderA *pStringBuilder, int32_t index,
                                          double value);
Y_API YResult YStringBuilderAppendDoubleW(YStringBuilderW *pStringBuilder, double value);
Y_API YResult YStringBuilderInsertDoubleW(YStringBuilderW *pStringBuilder, int32_t index,
                                          double value);

Y_API YResult YStringBuilderAppendPointerA(YStringBuilderA *pStringBuilder, void *value);
Y_API YResult YStringBuilderInsertPointerA(YStringBuilderA *pStringBuilder, int32_t index,
                                           void *value);
Y_API YResult YStringBuilderAppendPointerW(YStringBuilderW *pStringBuilder, void *value);
Y_API YResult YStringBuilderInsertPointerW(YStringBuilderW *pStringBuilder, int32_t index,
                                           void *value);

Y_API YResult YStringBuilderAppendResultA(YStringBuilderA *pStringBuilder, YResult value);
Y_API YResult YStringBuilderInsertResultA(YStringBuilderA *pStringBuilder, int32_t index,
                                          YResult value);
Y_API YResult YStringBuilderAppendResultW(YStringBuilderW *pStringBuilder, YResult value);
Y_API YResult YStringBuilderInsertResultW(YStringBuilderW *pStringBuilder, int32_t index,
                                          YResult value);

Y_API YResult YStringBuilderAppendObjectA(YStringBuilderA *pStringBuilder, HYObject hObject);
Y_API YResult YStringBuilderInsertObjectA(YStringBuilderA *pStringBuilder, int32_t index,
                                          HYObject hObject);
Y_API YResult YStringBuilderAppendObjectW(YStringBuilderW *pStringBuilder, HYObject hObject);
Y_API YResult YStringBuilderInsertObjectW(YStringBuilderW *pStringBuilder, int32_t index,
                                          HYObject hObject);

Y_API YResult YStringBuilderAppendValueA(YStringBuilderA *pStringBuilder, HYType hType,
                                         const void *pValue, uint64_t valueSize);
Y_API YResult YStringBuilderInsertValueA(YStringBuilderA *pStringBuilder, int32_t index,
                                         HYType hType, const void *pValue, uint64_t valueSize);
Y_API YResult YStringBuilderAppendValueW(YStringBuilderW *pStringBuilder, HYType hType,
                                         const void *pValue, uint64_t valueSize);
Y_API YResult YStringBuilderInsertValueW(YStringBuilderW *pStringBuilder, int32_t index,
                                         HYType hType, const void *pValue, uint64_t valueSize);

Y_API YResult YStringBuilderAppendValuePA(YStringBuilderA *pStringBuilder, YTypeOfProc pTypeOf,
                                          const void *pValue, uint64_t valueSize);
Y_API YResult YStringBuilderInsertValuePA(YStringBuilderA *pStringBuilder, int32_t index,
                                          YTypeOfProc pTypeOf, const void *pValue,
                                          uint64_t valueSize);
Y_API YResult YStringBuilderAppendValuePW(YStringBuilderW *pStringBuilder, YTypeOfProc pTypeOf,
                                          const void *pValue, uint64_t valueSize);
Y_API YResult YStringBuilderInsertValuePW(YStringBuilderW *pStringBuilder, int32_t index,
                                          YTypeOfProc pTypeOf, const void *pValue,
                                          uint64_t valueSize);

Y_END_DECLS

#endif
