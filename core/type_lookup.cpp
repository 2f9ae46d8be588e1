#include "core/type_lookup.h"

namespace ycore {

constinit uint32_t gReturnNonPublicMembers = 0;

}  // namespace ycore
