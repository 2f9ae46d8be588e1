// The box's layout and the creation core shared by the box, the array and
// the conversion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ycore/object.h"
#include "ycore/value.h"

namespace ycore {

struct YValueInstance {
  YObject header;
  YValueRecord value;
};
static_assert(offsetof(YValueInstance, value) == sizeof(YObject));
static_assert(offsetof(YValueRecord, hValueType) == 0);
static_assert(offsetof(YValueRecord, attributes) == 8);
static_assert(offsetof(YValueRecord, pData) == 16);
static_assert(offsetof(YValueRecord, size) == 24);
static_assert(offsetof(YValueRecord, length) == 32);
static_assert(offsetof(YValueRecord, hFree) == 40);
static_assert(offsetof(YValueRecord, hHash) == 48);
static_assert(offsetof(YValueRecord, hEquals) == 56);

// The array code has no named constant.
inline constexpr YTypeCode kArrayTypeCode = 22;

inline YValueRecord *Box(HYValue hValue) { return &static_cast<YValueInstance *>(hValue)->value; }

// The creation core (no P form, no typed wrapper): *phValue receives a new
// box, the handle itself (a box given as an object value), or null.
YResult CreateBox(HYType hType, uint32_t attributes, void *pValues, uint64_t valuesSize,
                  int32_t valuesLength, int32_t hasValue, HYValue *phValue);

// The custom creators of the box and the array: pointers with callbacks
// (each referenced by the box); the Procs form makes the three callbacks
// from procedure and parameter pairs and releases them on every path.
YResult CreateCustom(void *pValues, int32_t valuesLength, uint32_t attributes, HYCallback hFree,
                     HYCallback hHash, HYCallback hEquals, bool array, HYValue *phValue);
YResult CreateCustomFromProcs(void *pValues, int32_t valuesLength, void *freeProc,
                              void *freeParam, void *hashProc, void *hashParam, void *equalsProc,
                              void *equalsParam, uint32_t attributes, bool array,
                              HYValue *phValue);

// The type a TypeOf procedure gives, released when the holder goes.
struct HeldType {
  HYType hType = nullptr;
  HeldType() = default;
  HeldType(const HeldType &) = delete;
  HeldType &operator=(const HeldType &) = delete;
  ~HeldType() {
    if (hType != nullptr) YObjectUnref(hType);
  }
};

}  // namespace ycore
