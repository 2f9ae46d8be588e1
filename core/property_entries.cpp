// The property entry points of types and objects, YObject's property
// operations, and the floor's property slots, filled before the attach.
#include "core/check.h"
#include "core/property_access.h"
#include "core/property_slots.h"
#include "core/startup_slots.h"
#include "core/type_registry.h"

namespace ycore {

namespace {

YResult ApplyLevelDefaults(const YObjectType *pType, HYObject *phObject, uint8_t *fieldBase) {
  return YTypeResetDeclaredPropertyValues(&pType->type, phObject, fieldBase);
}

YResult ReleaseLevelValues(const YObjectType *pType, uint8_t *fieldBase) {
  return YTypeReleasePropertyVariables(&pType->type, fieldBase);
}

}  // namespace

Y_STARTUP_SLOT_FILLER(FillPropertySlots) {
  gPropertySlots.applyPropertyDefaults = ApplyLevelDefaults;
  gPropertySlots.releasePropertyValues = ReleaseLevelValues;
}

}  // namespace ycore
