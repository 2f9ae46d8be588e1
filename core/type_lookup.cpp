#include "core/type_lookup.h"

namespace ycore {

constinit uint32_t gReturnNonPublicMembers = 0;
constinit uint32_t gReturnStaticMembers = 1;

}  // namespace ycore
