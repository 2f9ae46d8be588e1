// The YDebug type: the static type of the debug output functions.
#include "core/type_registry.h"
#include "ycore/type.h"

namespace {
constexpr char16_t kDebugName[] = u"YDebug";
}  // namespace

Y_API YResult YDebugTypeOf(HYType *phType) {
  return ycore::CoreStaticType<kDebugName>::TypeOf(phType);
}
