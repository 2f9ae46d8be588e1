/*
 * Defines the compare and hash functions of the primitive value types from two templates, stamped
 * out by macros over the type tables in value_ops.h. Each function checks its pointers and byte
 * sizes before it reads a value, and writes its result only after those checks pass.
 */
#include "values/value_ops.h"

#include <cstring>
#include <type_traits>

#include "core/check.h"

namespace ycore {
namespace {

template <class V>
YResult CompareValuesOf(const void *pValue1, uint64_t value1Size, const void *pValue2,
                        uint64_t value2Size, int32_t *pResult) {
  Y_CHECK_NULL(pValue1);
  if (value1Size != sizeof(V)) return FailArg(kInvalidArgument, "value1Size");
  Y_CHECK_NULL(pValue2);
  if (value2Size != sizeof(V)) return FailArg(kInvalidArgument, "value2Size");
  Y_CHECK_NULL(pResult);
  V a, b;
  // Copying the bytes means the caller's pointers need not be aligned for V.
  std::memcpy(&a, pValue1, sizeof(V));
  std::memcpy(&b, pValue2, sizeof(V));
  *pResult = a < b ? -1 : b < a ? 1 : 0;
  return kOk;
}

// 1- and 2-byte values widen by their signedness, 4-byte patterns stay,
// 8-byte patterns fold their halves.
template <class V>
YResult HashValueOf(const void *pValue, uint64_t valueSize, uint32_t *pResult) {
  Y_CHECK_NULL(pValue);
  if (valueSize != sizeof(V)) return FailArg(kInvalidArgument, "valueSize");
  Y_CHECK_NULL(pResult);
  // For example, int8_t -1 hashes to 0xFFFFFFFF but uint8_t 255 to 0xFF; the 64-bit pattern
  // 0x0000000100000002 folds to 1 ^ 2 = 3.
  if constexpr (sizeof(V) == 8) {
    uint64_t bits;
    std::memcpy(&bits, pValue, 8);
    *pResult = static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32);
  } else if constexpr (sizeof(V) == 4) {
    std::memcpy(pResult, pValue, 4);
  } else {
    V v;
    std::memcpy(&v, pValue, sizeof(V));
    *pResult = static_cast<uint32_t>(static_cast<int32_t>(v));
  }
  return kOk;
}

}  // namespace

#define Y_DEFINE_COMPARE_VALUES(T, V)                                                     \
  YResult T##CompareValues(const void *pValue1, uint64_t value1Size, const void *pValue2, \
                           uint64_t value2Size, int32_t *pResult) {                       \
    return CompareValuesOf<V>(pValue1, value1Size, pValue2, value2Size, pResult);         \
  }
#define Y_DEFINE_HASH_VALUE(T, V)                                                          \
  YResult T##GetValueHashCode(const void *pValue, uint64_t valueSize, uint32_t *pResult) { \
    return HashValueOf<V>(pValue, valueSize, pResult);                                     \
  }

// The header declares its functions from these same tables, so a row added there gets both its
// declaration and its definition.
Y_COMPARE_VALUE_TYPES(Y_DEFINE_COMPARE_VALUES)
Y_HASH_VALUE_TYPES(Y_DEFINE_HASH_VALUE)

}  // namespace ycore
