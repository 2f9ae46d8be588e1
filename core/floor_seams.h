// The error machinery's start-up and shutdown steps, and the steps of it
// that belong to later parts of the floor. The later ones are seams: each
// keeps its call point and does the least until its part replaces the body.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/error.h"
#include "ycore/string.h"  // YStringFreeEmptyCache, a step of the shutdown

namespace ycore {

// The last-error slot, then the guard slot; the first failure is returned.
YResult YErrorInitialize();
// Frees the guard slot, then the last-error slot.
YResult YErrorUninitialize();

// The to-string operation of YError: its text with the code prefix.
YResult YErrorToStringInstance(HYObject hError, HYString hFormat, HYString *phValue);

}  // namespace ycore
