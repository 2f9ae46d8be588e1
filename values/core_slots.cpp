// The value types' steps in the core's start-up and shutdown.
#include "core/startup_slots.h"
#include "values/cached_words.h"

namespace {

Y_STARTUP_SLOT_FILLER(FillValueSlots) {
  ycore::gStartupSlots.typesFreeCachedStrings = &ycore::YTypesFreeCachedStrings;
}

}  // namespace
