// YRational: text, parse and the type record.
#include "values/rational_core.h"
#include "ycore/composite.h"

Y_DEFINE_RATIONAL_TYPE(YRational, int32_t, YInt32, YTCRational)
