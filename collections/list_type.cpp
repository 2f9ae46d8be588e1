// The YList type: names the list header for reflection.
#include "core/type_registry.h"
#include "ycore/list.h"
#include "ycore/type.h"

namespace {
constexpr char16_t kListName[] = u"YList";
}  // namespace

Y_API YResult YListTypeOf(HYType *phType) {
  return ycore::CoreRecordType<kListName, Y_TYPE_KIND_PRIMITIVE, sizeof(YList)>::TypeOf(phType);
}
