// YURational: text, parse and the type record.
#include "values/rational_core.h"
#include "ycore/composite.h"

Y_DEFINE_RATIONAL_TYPE(YURational, uint32_t, YUInt32, YTCURational)
