// What other folders of the library read of the detected processor: the
// feature set in force (after the environment switches), re-read on every
// call so that kernels chosen from it follow a new detection.
#pragma once

#include <cstdint>

#include "ycore/processor_info.h"

namespace ycore {

// Whether the processor reports the feature code (0 to 53), as
// YProcessorInfoIsFeatureSupported would say; false before detection.
bool ProcessorHasFeature(uint32_t featureCode);

}  // namespace ycore
