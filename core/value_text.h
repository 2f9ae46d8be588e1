// Values through types as text: the parse worker, constants of member
// records, and the workers that show and read standard values by name.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/member.h"
#include "ycore/type.h"

namespace ycore {

// The worker of the parse families; pResult is read only with tryParse.
YResult YTypeParseValueCore(HYType hType, HYString hValue, HYString hFormat, uint32_t tryParse,
                            void *pValue, uint64_t valueSize, uint32_t *pResult);

// The bytes of a constant that its value word holds, for an integer root
// type code: 1, 2, 4 or 8 (the word's low bytes); 0 for any other code.
constexpr uint32_t ConstWordWidth(YTypeCode root) {
  switch (root) {
    case YTCByte:
    case YTCSByte:
      return 1;
    case YTCUInt16:
    case YTCInt16:
    case YTCWChar:
      return 2;
    case YTCUInt32:
    case YTCInt32:
    case YTCBoolean:
    case YTCResult:
      return 4;
    case YTCUInt64:
    case YTCInt64:
    case YTCSizeType:
    case YTCSSizeType:
    case YTCPointer:
      return 8;
    default:
      return 0;
  }
}

// Writes the low width bytes of the constant's word.
inline void PutConstWord(const YConstValue *pConstValue, void *pValue, uint32_t width) {
  const uint64_t word = pConstValue->value;
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  __builtin_memcpy(pValue, &word, width);
}

// Reads a record's constant as one value of hType into pValue (at least the
// value size). A String constant writes its text pointer and *pIsString 1.
YResult YTypeGetConstValue(HYType hType, const YConstValue *pConstValue, void *pValue,
                           uint64_t valueSize, uint32_t *pIsString);

// Standard values as a caller supplies them.
using YGetStdValueCountProc = YResult (*)(int32_t *pValue, void *pParam);
using YGetStdValueProc = YResult (*)(int32_t index, const char16_t **pName, void *pValue,
                                     uint64_t valueSize, void *pParam);

// The pair over the rows of a property or field record (pParam).
YResult YTypeGetRecordStdValueCount(int32_t *pValue, void *pParam);
YResult YTypeGetRecordStdValue(int32_t index, const char16_t **pName, void *pValue,
                               uint64_t valueSize, void *pParam);

// The text of a value, by the name of its standard value (or names, for a
// set) where it equals one.
YResult YTypeValueToStringWithStdValues(HYType hType, YAttributes attributes, const void *pValue,
                                        uint64_t valueSize, YGetStdValueCountProc pGetStdValueCount,
                                        YGetStdValueProc pGetStdValue, void *pParam,
                                        HYString hFormat, HYString *phValue);

// Reads a standard value's name (names, for a set) or the type's own text.
YResult YTypeParseValueWithStdValues(HYType hType, YAttributes attributes, HYString hValue,
                                     YGetStdValueCountProc pGetStdValueCount,
                                     YGetStdValueProc pGetStdValue, void *pParam, HYString hFormat,
                                     void *pValue, uint64_t valueSize);

}  // namespace ycore
