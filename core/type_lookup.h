// What the module's type queries need of the type records besides their
// display names: YType's visibility switch and the creation of a default
// instance of a type.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/check.h"
#include "core/property_slots.h"
#include "ycore/type.h"

namespace ycore {

// YType's static switch "ReturnNonPublicMembers": while set, the member and
// type listings show what is not Public too. Off by default.
extern constinit uint32_t gReturnNonPublicMembers;

inline bool ReturnNonPublicMembers() {
  return std::atomic_ref<uint32_t>(gReturnNonPublicMembers).load(std::memory_order_relaxed) != 0;
}

// YType's static switch "ReturnStaticMembers". On by default.
extern constinit uint32_t gReturnStaticMembers;

inline bool ReturnStaticMembers() {
  return std::atomic_ref<uint32_t>(gReturnStaticMembers).load(std::memory_order_relaxed) != 0;
}

// The get, set and reset procedures of the two switches' property rows.
// They keep YType's static initialisation free of value types: the reset
// procedures give the defaults without a default row to parse.
YResult GetReturnNonPublicMembers(YBoolean *pValue);
YResult SetReturnNonPublicMembers(YBoolean value);
YResult ResetReturnNonPublicMembers();
YResult GetReturnStaticMembers(YBoolean *pValue);
YResult SetReturnStaticMembers(YBoolean value);
YResult ResetReturnStaticMembers();

// Whether a listing shows the type: Public, or the switch is on.
inline bool TypeIsShown(const YType *pType) {
  return (pType->attributes & YAPublic) != 0 || ReturnNonPublicMembers();
}

// A default instance of any type, boxed as a YValue (the object types'
// parameterless constructors, or a zero value); -5 until the property
// code fills its slot.
inline YResult CreateTypeInstance(HYType hType, uint32_t attributes, HYValue *phValue) {
  if (gPropertySlots.typeCreateInstance == nullptr) return Fail(kNotImplemented);
  return gPropertySlots.typeCreateInstance(hType, attributes, phValue);
}

}  // namespace ycore
