// The property steps of the floor's creation, disposal and static paths,
// YObject's property operations and the default instance of a type. The
// code that implements them needs boxes and the value conversion, so it is
// no floor code: it fills these slots before the attach (a
// Y_STARTUP_SLOT_FILLER). An empty step succeeds; an empty operation
// keeps its -5 body.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/type.h"

namespace ycore {

struct PropertySlots {
  // Each property record of one level gets its default (fieldBase null:
  // the static storage, phObject null).
  YResult (*applyPropertyDefaults)(const YObjectType *pType, HYObject *phObject,
                                   uint8_t *fieldBase);
  // Releases the property variables one level declares (instance ones, or
  // static ones when fieldBase is null).
  YResult (*releasePropertyValues)(const YObjectType *pType, uint8_t *fieldBase);
  // A default instance of any type, boxed as a YValue.
  YResult (*typeCreateInstance)(HYType hType, uint32_t attributes, HYValue *phValue);
  // YObject's reset, get-property, set-property and reset-property
  // operations, which every object type inherits unless it replaces them.
  YObjectResetProc reset;
  YObjectGetPropertyProc getProperty;
  YObjectSetPropertyProc setProperty;
  YObjectResetPropertyProc resetProperty;
};

extern constinit PropertySlots gPropertySlots;

}  // namespace ycore
