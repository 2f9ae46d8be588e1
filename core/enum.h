// The enum workers: the format split, the parser and the formatter that the
// enum functions and the values through types share.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/type.h"

namespace ycore {

// Style codes of an enum format: the kind in the low bits, bit 3 for parsing
// without regard to case.
enum : uint32_t {
  kEnumGeneral = 0,
  kEnumSingle = 1,
  kEnumFlags = 2,
  kEnumNumber = 3,
  kEnumKindMask = 7,
  kEnumIgnoreCase = 8,
};

// Splits a format: *pStyle the style code, *phInnerFormat a new reference to
// the identifier format of the letter styles (null when empty) or to the
// whole format for the number style.
YResult YEnumParseFormat(HYString hFormat, HYString *phInnerFormat, uint32_t *pStyle);

// Parses hValue into the 4-byte value at pValue; with tryParse a text that
// does not parse gives *pResult 0 and result 0.
YResult YEnumParseValue(const YEnumType *pType, HYString hValue, HYString hFormat,
                        uint32_t tryParse, void *pValue, uint64_t valueSize, uint32_t *pResult);

// The text of the 4-byte value at pValue as a new string.
YResult YEnumValueToString(const YEnumType *pType, const void *pValue, uint64_t valueSize,
                           HYString hFormat, HYString *phValue);

}  // namespace ycore
