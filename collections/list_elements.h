// How a list handles the values of its element type.
//
// Every path of a typed list (a list whose element type is set) goes through
// these calls; untyped lists copy and compare bytes themselves and never come
// here. The value operations of types are not built yet, so each call fails
// with -5 until they are: then ElementCopy becomes YTypeCopyValue, ElementSet
// YTypeSetValue, ElementDispose the type's free value operation, ElementEquals
// YTypeAreValuesEqual and ElementTypeValueSize YTypeGetValueSize.
#pragma once

#include <cstdint>

#include "core/check.h"
#include "ycore/base.h"
#include "ycore/object.h"

namespace ycore {

// The size of one value of hType (8 for handle types).
inline YResult ElementTypeValueSize(HYType /*hType*/, uint64_t * /*pSize*/) {
  return Fail(kNotImplemented);
}

// Takes the list's reference to its element type.
inline YResult ElementTypeRef(HYType hType) { return YObjectRef(hType); }

// Drops a reference held in *phType and clears it; a null handle is nothing to drop.
inline YResult ElementTypeRelease(HYType *phType) { return YObjectSet(nullptr, phType); }

// Copies one value into uninitialised storage (the copy holds its own references).
inline YResult ElementCopy(HYType /*hType*/, const void * /*pSrc*/, void * /*pDst*/,
                           uint64_t /*size*/) {
  return Fail(kNotImplemented);
}

// Assigns one value over an initialised destination, releasing its old content.
inline YResult ElementSet(HYType /*hType*/, const void * /*pSrc*/, void * /*pDst*/,
                          uint64_t /*size*/) {
  return Fail(kNotImplemented);
}

// Releases what one value holds (nothing for a type without a free operation).
inline YResult ElementDispose(HYType /*hType*/, void * /*pValue*/, uint64_t /*size*/) {
  return Fail(kNotImplemented);
}

// *pEqual = whether two values are equal under the type.
inline YResult ElementEquals(HYType /*hType*/, const void * /*pValue1*/,
                             const void * /*pValue2*/, uint64_t /*size*/, bool *pEqual) {
  *pEqual = false;
  return Fail(kNotImplemented);
}

}  // namespace ycore
