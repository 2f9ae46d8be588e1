// The format engine: one template over the unit type appends the text of a
// format and its variable arguments to a builder of the same width.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "text/string_builder_internal.h"

namespace ycore {

// Appends the formatted text; the arguments are read from args' current
// position. What was appended before a failure stays in the builder.
template <class Ch>
YResult FormatCore(Builder<Ch> *b, const Ch *szFormat, va_list args);

}  // namespace ycore
