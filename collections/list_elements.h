// How a list handles the values of its element type.
//
// Every path of a typed list (a list whose element type is set) goes through
// these calls, which are the value operations through types; untyped lists
// copy and compare bytes themselves and never come here.
#pragma once

#include <cstdint>

#include "core/check.h"
#include "ycore/base.h"
#include "ycore/object.h"
#include "ycore/type_query.h"
#include "ycore/type_value.h"

namespace ycore {

// The size of one value of hType (8 for handle types).
inline YResult ElementTypeValueSize(HYType hType, uint64_t *pSize) {
  return YTypeGetValueSize(hType, pSize);
}

// Takes the list's reference to its element type.
inline YResult ElementTypeRef(HYType hType) { return YObjectRef(hType); }

// Drops a reference held in *phType and clears it; a null handle is nothing to drop.
inline YResult ElementTypeRelease(HYType *phType) { return YObjectSet(nullptr, phType); }

// Copies one value into uninitialised storage (the copy holds its own references).
inline YResult ElementCopy(HYType hType, const void *pSrc, void *pDst, uint64_t size) {
  return YTypeCopyValue(hType, pSrc, size, pDst, size);
}

// Assigns one value over an initialised destination, releasing its old content.
inline YResult ElementSet(HYType hType, const void *pSrc, void *pDst, uint64_t size) {
  return YTypeSetValue(hType, pSrc, size, pDst, size);
}

// Releases what one value holds (nothing for a type without a free operation).
inline YResult ElementDispose(HYType hType, void *pValue, uint64_t size) {
  return YTypeDisposeValue(hType, pValue, size);
}

// *pEqual = whether two values are equal under the type.
inline YResult ElementEquals(HYType hType, const void *pValue1, const void *pValue2,
                             uint64_t size, bool *pEqual) {
  uint32_t equal = 0;
  const YResult r = YTypeAreValuesEqual(hType, pValue1, size, pValue2, size, &equal);
  *pEqual = equal != 0;
  return r;
}

// *pHash = the hash of one value under the type.
inline YResult ElementHash(HYType hType, const void *pValue, uint64_t size, uint32_t *pHash) {
  return YTypeGetValueHashCode(hType, pValue, size, pHash);
}

}  // namespace ycore
