// Compare and hash value operations of the primitive value types, for their
// type records. Values come as a pointer and a byte size; compare writes -1
// when value 1 orders before value 2, 1 when after, 0 when equal (a NaN
// against anything is equal).
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

// Name, value type. YInt8 uses the YAChar operations (signed bytes); YUInt32
// and YSingle hash with YInt32GetValueHashCode (the 32-bit pattern).
#define Y_COMPARE_VALUE_TYPES(X) \
  X(YAChar, int8_t)              \
  X(YUInt8, uint8_t)             \
  X(YInt16, int16_t)             \
  X(YUInt16, uint16_t)           \
  X(YInt32, int32_t)             \
  X(YUInt32, uint32_t)           \
  X(YInt64, int64_t)             \
  X(YUInt64, uint64_t)           \
  X(YSingle, float)              \
  X(YDouble, double)

#define Y_HASH_VALUE_TYPES(X) \
  X(YAChar, int8_t)           \
  X(YUInt8, uint8_t)          \
  X(YInt16, int16_t)          \
  X(YUInt16, uint16_t)        \
  X(YInt32, int32_t)          \
  X(YInt64, int64_t)          \
  X(YUInt64, uint64_t)        \
  X(YDouble, double)

#define Y_DECLARE_COMPARE_VALUES(T, V)                                                    \
  YResult T##CompareValues(const void *pValue1, uint64_t value1Size, const void *pValue2, \
                           uint64_t value2Size, int32_t *pResult);
#define Y_DECLARE_HASH_VALUE(T, V) \
  YResult T##GetValueHashCode(const void *pValue, uint64_t valueSize, uint32_t *pResult);

Y_COMPARE_VALUE_TYPES(Y_DECLARE_COMPARE_VALUES)
Y_HASH_VALUE_TYPES(Y_DECLARE_HASH_VALUE)

#undef Y_DECLARE_COMPARE_VALUES
#undef Y_DECLARE_HASH_VALUE

}  // namespace ycore
