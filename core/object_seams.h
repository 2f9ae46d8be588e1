// Steps of the type and object paths whose behaviour comes with a later
// part of the library. Each is one named function that succeeds (or, where
// nothing can reach it yet, does nothing) until its part replaces the body.
#pragma once

#include <cstdint>

#include "core/check.h"
#include "core/property_slots.h"
#include "core/startup_slots.h"
#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/type_value.h"

namespace ycore::seam {

// Each property record of one level gets its default (fieldBase null: the
// static storage).
inline YResult ApplyPropertyDefaults(const YObjectType *pType, HYObject *phObject,
                                     uint8_t *fieldBase) {
  return CallSlot(gPropertySlots.applyPropertyDefaults, pType, phObject, fieldBase);
}

// Releases the property variables one level declares (instance ones, or
// static ones when fieldBase is null).
inline YResult ReleasePropertyValues(const YObjectType *pType, uint8_t *fieldBase) {
  return CallSlot(gPropertySlots.releasePropertyValues, pType, fieldBase);
}

// Releases the display names of a record's member records: methods and
// properties; an object type's constructors, events and part records (with
// the members each part declares); a struct's fields.
YResult ReleaseMemberDisplayNames(YType *pType);

// A value of hType under attributes as YUInt64 bits (toBits), or the bits
// written back as a value of hType, through the value conversion. The
// standard-value workers read and write set values through it.
YResult ConvertUInt64(HYType hType, uint32_t attributes, void *pValue, uint64_t valueSize,
                      uint64_t *pBits, bool toBits);

// Releases a string variable and sets it to null.
inline YResult ReleaseString(HYString *phString) { return YStringSet(nullptr, phString); }

// An object's text through its to-string operation.
inline YResult ObjectToString(HYObject hObject, HYString hFormat, HYString *phValue) {
  return YObjectToStringN(hObject, hFormat, phValue);
}

// A value's text through its type.
inline YResult TypeValueToString(HYType hType, const void *pValue, uint64_t valueSize,
                                 HYString hFormat, HYString *phValue) {
  return YTypeValueToStringN(hType, pValue, valueSize, hFormat, phValue);
}

// Ends a failure the caller ignores.
inline YResult SuppressError(YResult code) { return YErrorSuppress(code); }

}  // namespace ycore::seam
