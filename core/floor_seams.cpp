#include "core/floor_seams.h"

#include "core/check.h"

namespace ycore {

}  // namespace ycore
