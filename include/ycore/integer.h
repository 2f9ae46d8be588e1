/* YCore: text of the integer, size, pointer and result types. */
#ifndef YCORE_INTEGER_H
#define YCORE_INTEGER_H

#include "ycore/base.h"
#include "ycore/number_text.h"

/* Each type below has the text families of ycore/number_text.h. Formats: G
 * or empty (decimal; for YPointer 16 hexadecimal digits), D, X/H, O, B, C
 * (character code), with a precision of up to two digits (minimum digits)
 * and the modifiers + < > ^ (sign, leading and trailing white space, high
 * byte first). */

/* The types and their value types; Y_INTEGER_TYPES(X, A) names the types
 * with text functions of their own with X and those whose functions are
 * another type's under a second name with A (type, value type, other).
 * YSizeType and YSSizeType are the unsigned and signed sizes (64-bit),
 * YPointer an address whose general notation is hexadecimal without a sign,
 * YResult a result code as a signed number. */
#define Y_INTEGER_TYPES(X, A)       \
  X(YInt8, int8_t)                  \
  X(YUInt8, uint8_t)                \
  X(YInt16, int16_t)                \
  X(YUInt16, uint16_t)              \
  X(YInt32, int32_t)                \
  X(YUInt32, uint32_t)              \
  X(YInt64, int64_t)                \
  X(YUInt64, uint64_t)              \
  A(YSizeType, uint64_t, YUInt64)   \
  A(YSSizeType, int64_t, YInt64)    \
  X(YPointer, void *)               \
  X(YResult, YResult)

#define Y_INTEGER_TEXT_ALIASES(T, V, Other) Y_NUMBER_TEXT_FUNCTIONS(T, V)
#define Y_INTEGER_STRING_ALIASES(T, V, Other) Y_NUMBER_STRING_FUNCTIONS(T, V)

/* Written out by scripts/gen-headers from:
   Y_INTEGER_TYPES(Y_NUMBER_TEXT_FUNCTIONS, Y_INTEGER_TEXT_ALIASES)
   Y_INTEGER_TYPES(Y_NUMBER_STRING_FUNCTIONS, Y_INTEGER_STRING_ALIASES)
*/
Y_API YResult YInt8ParseStrOrCharsA(const char *arValue, int32_t valueLength, const char *szFormat,
                                    int8_t *pValue);
Y_API YResult YInt8ParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                    const YWChar *szFormat, int8_t *pValue);
Y_API YResult YInt8TryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                       const char *szFormat, int8_t *pValue, YBoolean *pResult);
Y_API YResult YInt8TryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                       const YWChar *szFormat, int8_t *pValue, YBoolean *pResult);
Y_API int32_t YInt8ToCharsA(int8_t value, const char *szFormat, char *arValue, int32_t valueLength);
Y_API int32_t YInt8ToCharsW(int8_t value, const YWChar *szFormat, YWChar *arValue,
                            int32_t valueLength);
Y_API YResult YUInt8ParseStrOrCharsA(const char *arValue, int32_t valueLength, const char *szFormat,
                                     uint8_t *pValue);
Y_API YResult YUInt8ParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                     const YWChar *szFormat, uint8_t *pValue);
Y_API YResult YUInt8TryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                        const char *szFormat, uint8_t *pValue, YBoolean *pResult);
Y_API YResult YUInt8TryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                        const YWChar *szFormat, uint8_t *pValue, YBoolean *pResult);
Y_API int32_t YUInt8ToCharsA(uint8_t value, const char *szFormat, char *arValue,
                             int32_t valueLength);
Y_API int32_t YUInt8ToCharsW(uint8_t value, const YWChar *szFormat, YWChar *arValue,
                             int32_t valueLength);
Y_API YResult YInt16ParseStrOrCharsA(const char *arValue, int32_t valueLength, const char *szFormat,
                                     int16_t *pValue);
Y_API YResult YInt16ParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                     const YWChar *szFormat, int16_t *pValue);
Y_API YResult YInt16TryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                        const char *szFormat, int16_t *pValue, YBoolean *pResult);
Y_API YResult YInt16TryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                        const YWChar *szFormat, int16_t *pValue, YBoolean *pResult);
Y_API int32_t YInt16ToCharsA(int16_t value, const char *szFormat, char *arValue,
                             int32_t valueLength);
Y_API int32_t YInt16ToCharsW(int16_t value, const YWChar *szFormat, YWChar *arValue,
                             int32_t valueLength);
Y_API YResult YUInt16ParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                      const char *szFormat, uint16_t *pValue);
Y_API YResult YUInt16ParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                      const YWChar *szFormat, uint16_t *pValue);
Y_API YResult YUInt16TryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                         const char *szFormat, uint16_t *pValue, YBoolean *pResult);
Y_API YResult YUInt16TryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                         const YWChar *szFormat, uint16_t *pValue,
                                         YBoolean *pResult);
Y_API int32_t YUInt16ToCharsA(uint16_t value, const char *szFormat, char *arValue,
                              int32_t valueLength);
Y_API int32_t YUInt16ToCharsW(uint16_t value, const YWChar *szFormat, YWChar *arValue,
                              int32_t valueLength);
Y_API YResult YInt32ParseStrOrCharsA(const char *arValue, int32_t valueLength, const char *szFormat,
                                     int32_t *pValue);
Y_API YResult YInt32ParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                     const YWChar *szFormat, int32_t *pValue);
Y_API YResult YInt32TryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                        const char *szFormat, int32_t *pValue, YBoolean *pResult);
Y_API YResult YInt32TryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                        const YWChar *szFormat, int32_t *pValue, YBoolean *pResult);
Y_API int32_t YInt32ToCharsA(int32_t value, const char *szFormat, char *arValue,
                             int32_t valueLength);
Y_API int32_t YInt32ToCharsW(int32_t value, const YWChar *szFormat, YWChar *arValue,
                             int32_t valueLength);
Y_API YResult YUInt32ParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                      const char *szFormat, uint32_t *pValue);
Y_API YResult YUInt32ParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                      const YWChar *szFormat, uint32_t *pValue);
Y_API YResult YUInt32TryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                         const char *szFormat, uint32_t *pValue, YBoolean *pResult);
Y_API YResult YUInt32TryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                         const YWChar *szFormat, uint32_t *pValue,
                                         YBoolean *pResult);
Y_API int32_t YUInt32ToCharsA(uint32_t value, const char *szFormat, char *arValue,
                              int32_t valueLength);
Y_API int32_t YUInt32ToCharsW(uint32_t value, const YWChar *szFormat, YWChar *arValue,
                              int32_t valueLength);
Y_API YResult YInt64ParseStrOrCharsA(const char *arValue, int32_t valueLength, const char *szFormat,
                                     int64_t *pValue);
Y_API YResult YInt64ParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                     const YWChar *szFormat, int64_t *pValue);
Y_API YResult YInt64TryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                        const char *szFormat, int64_t *pValue, YBoolean *pResult);
Y_API YResult YInt64TryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                        const YWChar *szFormat, int64_t *pValue, YBoolean *pResult);
Y_API int32_t YInt64ToCharsA(int64_t value, const char *szFormat, char *arValue,
                             int32_t valueLength);
Y_API int32_t YInt64ToCharsW(int64_t value, const YWChar *szFormat, YWChar *arValue,
                             int32_t valueLength);
Y_API YResult YUInt64ParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                      const char *szFormat, uint64_t *pValue);
Y_API YResult YUInt64ParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                      const YWChar *szFormat, uint64_t *pValue);
Y_API YResult YUInt64TryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                         const char *szFormat, uint64_t *pValue, YBoolean *pResult);
Y_API YResult YUInt64TryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                         const YWChar *szFormat, uint64_t *pValue,
                                         YBoolean *pResult);
Y_API int32_t YUInt64ToCharsA(uint64_t value, const char *szFormat, char *arValue,
                              int32_t valueLength);
Y_API int32_t YUInt64ToCharsW(uint64_t value, const YWChar *szFormat, YWChar *arValue,
                              int32_t valueLength);
Y_API YResult YSizeTypeParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                        const char *szFormat, uint64_t *pValue);
Y_API YResult YSizeTypeParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                        const YWChar *szFormat, uint64_t *pValue);
Y_API YResult YSizeTypeTryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                           const char *szFormat, uint64_t *pValue,
                                           YBoolean *pResult);
Y_API YResult YSizeTypeTryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                           const YWChar *szFormat, uint64_t *pValue,
                                           YBoolean *pResult);
Y_API int32_t YSizeTypeToCharsA(uint64_t value, const char *szFormat, char *arValue,
                                int32_t valueLength);
Y_API int32_t YSizeTypeToCharsW(uint64_t value, const YWChar *szFormat, YWChar *arValue,
                                int32_t valueLength);
Y_API YResult YSSizeTypeParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                         const char *szFormat, int64_t *pValue);
Y_API YResult YSSizeTypeParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                         const YWChar *szFormat, int64_t *pValue);
Y_API YResult YSSizeTypeTryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                            const char *szFormat, int64_t *pValue,
                                            YBoolean *pResult);
Y_API YResult YSSizeTypeTryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                            const YWChar *szFormat, int64_t *pValue,
                                            YBoolean *pResult);
Y_API int32_t YSSizeTypeToCharsA(int64_t value, const char *szFormat, char *arValue,
                                 int32_t valueLength);
Y_API int32_t YSSizeTypeToCharsW(int64_t value, const YWChar *szFormat, YWChar *arValue,
                                 int32_t valueLength);
Y_API YResult YPointerParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                       const char *szFormat, void * *pValue);
Y_API YResult YPointerParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                       const YWChar *szFormat, void * *pValue);
Y_API YResult YPointerTryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                          const char *szFormat, void * *pValue, YBoolean *pResult);
Y_API YResult YPointerTryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                          const YWChar *szFormat, void * *pValue,
                                          YBoolean *pResult);
Y_API int32_t YPointerToCharsA(void * value, const char *szFormat, char *arValue,
                               int32_t valueLength);
Y_API int32_t YPointerToCharsW(void * value, const YWChar *szFormat, YWChar *arValue,
                               int32_t valueLength);
Y_API YResult YResultParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                      const char *szFormat, YResult *pValue);
Y_API YResult YResultParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                      const YWChar *szFormat, YResult *pValue);
Y_API YResult YResultTryParseStrOrCharsA(const char *arValue, int32_t valueLength,
                                         const char *szFormat, YResult *pValue, YBoolean *pResult);
Y_API YResult YResultTryParseStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                         const YWChar *szFormat, YResult *pValue,
                                         YBoolean *pResult);
Y_API int32_t YResultToCharsA(YResult value, const char *szFormat, char *arValue,
                              int32_t valueLength);
Y_API int32_t YResultToCharsW(YResult value, const YWChar *szFormat, YWChar *arValue,
                              int32_t valueLength);
Y_API YResult YInt8ParseN(HYString hString, HYString hFormat, int8_t *pValue);
Y_API YResult YInt8TryParseN(HYString hString, HYString hFormat, int8_t *pValue, YBoolean *pResult);
Y_API YResult YInt8ParseVNA(HYString hString, const char *szFormat, int8_t *pValue);
Y_API YResult YInt8ParseVNW(HYString hString, const YWChar *szFormat, int8_t *pValue);
Y_API YResult YInt8TryParseVNA(HYString hString, const char *szFormat, int8_t *pValue,
                               YBoolean *pResult);
Y_API YResult YInt8TryParseVNW(HYString hString, const YWChar *szFormat, int8_t *pValue,
                               YBoolean *pResult);
Y_API YResult YInt8ToStringA(int8_t value, const char *szFormat, HYString *phString);
Y_API YResult YInt8ToStringW(int8_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YInt8ToStringN(int8_t value, HYString hFormat, HYString *phString);
Y_API YResult YUInt8ParseN(HYString hString, HYString hFormat, uint8_t *pValue);
Y_API YResult YUInt8TryParseN(HYString hString, HYString hFormat, uint8_t *pValue,
                              YBoolean *pResult);
Y_API YResult YUInt8ParseVNA(HYString hString, const char *szFormat, uint8_t *pValue);
Y_API YResult YUInt8ParseVNW(HYString hString, const YWChar *szFormat, uint8_t *pValue);
Y_API YResult YUInt8TryParseVNA(HYString hString, const char *szFormat, uint8_t *pValue,
                                YBoolean *pResult);
Y_API YResult YUInt8TryParseVNW(HYString hString, const YWChar *szFormat, uint8_t *pValue,
                                YBoolean *pResult);
Y_API YResult YUInt8ToStringA(uint8_t value, const char *szFormat, HYString *phString);
Y_API YResult YUInt8ToStringW(uint8_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YUInt8ToStringN(uint8_t value, HYString hFormat, HYString *phString);
Y_API YResult YInt16ParseN(HYString hString, HYString hFormat, int16_t *pValue);
Y_API YResult YInt16TryParseN(HYString hString, HYString hFormat, int16_t *pValue,
                              YBoolean *pResult);
Y_API YResult YInt16ParseVNA(HYString hString, const char *szFormat, int16_t *pValue);
Y_API YResult YInt16ParseVNW(HYString hString, const YWChar *szFormat, int16_t *pValue);
Y_API YResult YInt16TryParseVNA(HYString hString, const char *szFormat, int16_t *pValue,
                                YBoolean *pResult);
Y_API YResult YInt16TryParseVNW(HYString hString, const YWChar *szFormat, int16_t *pValue,
                                YBoolean *pResult);
Y_API YResult YInt16ToStringA(int16_t value, const char *szFormat, HYString *phString);
Y_API YResult YInt16ToStringW(int16_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YInt16ToStringN(int16_t value, HYString hFormat, HYString *phString);
Y_API YResult YUInt16ParseN(HYString hString, HYString hFormat, uint16_t *pValue);
Y_API YResult YUInt16TryParseN(HYString hString, HYString hFormat, uint16_t *pValue,
                               YBoolean *pResult);
Y_API YResult YUInt16ParseVNA(HYString hString, const char *szFormat, uint16_t *pValue);
Y_API YResult YUInt16ParseVNW(HYString hString, const YWChar *szFormat, uint16_t *pValue);
Y_API YResult YUInt16TryParseVNA(HYString hString, const char *szFormat, uint16_t *pValue,
                                 YBoolean *pResult);
Y_API YResult YUInt16TryParseVNW(HYString hString, const YWChar *szFormat, uint16_t *pValue,
                                 YBoolean *pResult);
Y_API YResult YUInt16ToStringA(uint16_t value, const char *szFormat, HYString *phString);
Y_API YResult YUInt16ToStringW(uint16_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YUInt16ToStringN(uint16_t value, HYString hFormat, HYString *phString);
Y_API YResult YInt32ParseN(HYString hString, HYString hFormat, int32_t *pValue);
Y_API YResult YInt32TryParseN(HYString hString, HYString hFormat, int32_t *pValue,
                              YBoolean *pResult);
Y_API YResult YInt32ParseVNA(HYString hString, const char *szFormat, int32_t *pValue);
Y_API YResult YInt32ParseVNW(HYString hString, const YWChar *szFormat, int32_t *pValue);
Y_API YResult YInt32TryParseVNA(HYString hString, const char *szFormat, int32_t *pValue,
                                YBoolean *pResult);
Y_API YResult YInt32TryParseVNW(HYString hString, const YWChar *szFormat, int32_t *pValue,
                                YBoolean *pResult);
Y_API YResult YInt32ToStringA(int32_t value, const char *szFormat, HYString *phString);
Y_API YResult YInt32ToStringW(int32_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YInt32ToStringN(int32_t value, HYString hFormat, HYString *phString);
Y_API YResult YUInt32ParseN(HYString hString, HYString hFormat, uint32_t *pValue);
Y_API YResult YUInt32TryParseN(HYString hString, HYString hFormat, uint32_t *pValue,
                               YBoolean *pResult);
Y_API YResult YUInt32ParseVNA(HYString hString, const char *szFormat, uint32_t *pValue);
Y_API YResult YUInt32ParseVNW(HYString hString, const YWChar *szFormat, uint32_t *pValue);
Y_API YResult YUInt32TryParseVNA(HYString hString, const char *szFormat, uint32_t *pValue,
                                 YBoolean *pResult);
Y_API YResult YUInt32TryParseVNW(HYString hString, const YWChar *szFormat, uint32_t *pValue,
                                 YBoolean *pResult);
Y_API YResult YUInt32ToStringA(uint32_t value, const char *szFormat, HYString *phString);
Y_API YResult YUInt32ToStringW(uint32_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YUInt32ToStringN(uint32_t value, HYString hFormat, HYString *phString);
Y_API YResult YInt64ParseN(HYString hString, HYString hFormat, int64_t *pValue);
Y_API YResult YInt64TryParseN(HYString hString, HYString hFormat, int64_t *pValue,
                              YBoolean *pResult);
Y_API YResult YInt64ParseVNA(HYString hString, const char *szFormat, int64_t *pValue);
Y_API YResult YInt64ParseVNW(HYString hString, const YWChar *szFormat, int64_t *pValue);
Y_API YResult YInt64TryParseVNA(HYString hString, const char *szFormat, int64_t *pValue,
                                YBoolean *pResult);
Y_API YResult YInt64TryParseVNW(HYString hString, const YWChar *szFormat, int64_t *pValue,
                                YBoolean *pResult);
Y_API YResult YInt64ToStringA(int64_t value, const char *szFormat, HYString *phString);
Y_API YResult YInt64ToStringW(int64_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YInt64ToStringN(int64_t value, HYString hFormat, HYString *phString);
Y_API YResult YUInt64ParseN(HYString hString, HYString hFormat, uint64_t *pValue);
Y_API YResult YUInt64TryParseN(HYString hString, HYString hFormat, uint64_t *pValue,
                               YBoolean *pResult);
Y_API YResult YUInt64ParseVNA(HYString hString, const char *szFormat, uint64_t *pValue);
Y_API YResult YUInt64ParseVNW(HYString hString, const YWChar *szFormat, uint64_t *pValue);
Y_API YResult YUInt64TryParseVNA(HYString hString, const char *szFormat, uint64_t *pValue,
                                 YBoolean *pResult);
Y_API YResult YUInt64TryParseVNW(HYString hString, const YWChar *szFormat, uint64_t *pValue,
                                 YBoolean *pResult);
Y_API YResult YUInt64ToStringA(uint64_t value, const char *szFormat, HYString *phString);
Y_API YResult YUInt64ToStringW(uint64_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YUInt64ToStringN(uint64_t value, HYString hFormat, HYString *phString);
Y_API YResult YSizeTypeParseN(HYString hString, HYString hFormat, uint64_t *pValue);
Y_API YResult YSizeTypeTryParseN(HYString hString, HYString hFormat, uint64_t *pValue,
                                 YBoolean *pResult);
Y_API YResult YSizeTypeParseVNA(HYString hString, const char *szFormat, uint64_t *pValue);
Y_API YResult YSizeTypeParseVNW(HYString hString, const YWChar *szFormat, uint64_t *pValue);
Y_API YResult YSizeTypeTryParseVNA(HYString hString, const char *szFormat, uint64_t *pValue,
                                   YBoolean *pResult);
Y_API YResult YSizeTypeTryParseVNW(HYString hString, const YWChar *szFormat, uint64_t *pValue,
                                   YBoolean *pResult);
Y_API YResult YSizeTypeToStringA(uint64_t value, const char *szFormat, HYString *phString);
Y_API YResult YSizeTypeToStringW(uint64_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YSizeTypeToStringN(uint64_t value, HYString hFormat, HYString *phString);
Y_API YResult YSSizeTypeParseN(HYString hString, HYString hFormat, int64_t *pValue);
Y_API YResult YSSizeTypeTryParseN(HYString hString, HYString hFormat, int64_t *pValue,
                                  YBoolean *pResult);
Y_API YResult YSSizeTypeParseVNA(HYString hString, const char *szFormat, int64_t *pValue);
Y_API YResult YSSizeTypeParseVNW(HYString hString, const YWChar *szFormat, int64_t *pValue);
Y_API YResult YSSizeTypeTryParseVNA(HYString hString, const char *szFormat, int64_t *pValue,
                                    YBoolean *pResult);
Y_API YResult YSSizeTypeTryParseVNW(HYString hString, const YWChar *szFormat, int64_t *pValue,
                                    YBoolean *pResult);
Y_API YResult YSSizeTypeToStringA(int64_t value, const char *szFormat, HYString *phString);
Y_API YResult YSSizeTypeToStringW(int64_t value, const YWChar *szFormat, HYString *phString);
Y_API YResult YSSizeTypeToStringN(int64_t value, HYString hFormat, HYString *phString);
Y_API YResult YPointerParseN(HYString hString, HYString hFormat, void * *pValue);
Y_API YResult YPointerTryParseN(HYString hString, HYString hFormat, void * *pValue,
                                YBoolean *pResult);
Y_API YResult YPointerParseVNA(HYString hString, const char *szFormat, void * *pValue);
Y_API YResult YPointerParseVNW(HYString hString, const YWChar *szFormat, void * *pValue);
Y_API YResult YPointerTryParseVNA(HYString hString, const char *szFormat, void * *pValue,
                                  YBoolean *pResult);
Y_API YResult YPointerTryParseVNW(HYString hString, const YWChar *szFormat, void * *pValue,
                                  YBoolean *pResult);
Y_API YResult YPointerToStringA(void * value, const char *szFormat, HYString *phString);
Y_API YResult YPointerToStringW(void * value, const YWChar *szFormat, HYString *phString);
Y_API YResult YPointerToStringN(void * value, HYString hFormat, HYString *phString);
Y_API YResult YResultParseN(HYString hString, HYString hFormat, YResult *pValue);
Y_API YResult YResultTryParseN(HYString hString, HYString hFormat, YResult *pValue,
                               YBoolean *pResult);
Y_API YResult YResultParseVNA(HYString hString, const char *szFormat, YResult *pValue);
Y_API YResult YResultParseVNW(HYString hString, const YWChar *szFormat, YResult *pValue);
Y_API YResult YResultTryParseVNA(HYString hString, const char *szFormat, YResult *pValue,
                                 YBoolean *pResult);
Y_API YResult YResultTryParseVNW(HYString hString, const YWChar *szFormat, YResult *pValue,
                                 YBoolean *pResult);
Y_API YResult YResultToStringA(YResult value, const char *szFormat, HYString *phString);
Y_API YResult YResultToStringW(YResult value, const YWChar *szFormat, HYString *phString);
Y_API YResult YResultToStringN(YResult value, HYString hFormat, HYString *phString);
/* End of the written-out block. */

#endif
