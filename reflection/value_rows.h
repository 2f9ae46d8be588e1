// The typed rows of the box and the array families: suffix, value type and
// C type. Each row makes one creator and one reader of the box, and one
// creator, copy and element reader of the array.
#pragma once

#include "ycore/char_types.h"
#include "ycore/value_types.h"

#define Y_VALUE_TYPED_ROWS(X)          \
  X(Boolean, YBoolean, YBoolean)       \
  X(Byte, YUInt8, uint8_t)             \
  X(SByte, YInt8, int8_t)              \
  X(CharA, YAChar, char)               \
  X(CharW, YWChar, YWChar)             \
  X(Int16, YInt16, int16_t)            \
  X(UInt16, YUInt16, uint16_t)         \
  X(Int32, YInt32, int32_t)            \
  X(UInt32, YUInt32, uint32_t)         \
  X(Result, YResult, YResult)          \
  X(Int64, YInt64, int64_t)            \
  X(UInt64, YUInt64, uint64_t)         \
  X(SizeType, YSizeType, uint64_t)     \
  X(SSizeType, YSSizeType, int64_t)    \
  X(Pointer, YPointer, void *)         \
  X(Single, YSingle, float)            \
  X(Double, YDouble, double)
