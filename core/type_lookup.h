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

// YType's static switch "ReturnStaticMembers": while clear, the member
// listings leave Static members out. On by default.
extern constinit uint32_t gReturnStaticMembers;

inline bool ReturnStaticMembers() {
  return std::atomic_ref<uint32_t>(gReturnStaticMembers).load(std::memory_order_relaxed) != 0;
}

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
