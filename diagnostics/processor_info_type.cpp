// The YProcessorInfo type: the static type of the processor queries. Its
// four properties come with declared properties.
#include "core/type_registry.h"
#include "ycore/processor_info.h"
#include "ycore/type.h"

namespace {
constexpr char16_t kProcessorInfoName[] = u"YProcessorInfo";
}  // namespace

Y_API YResult YProcessorInfoTypeOf(HYType *phType) {
  return ycore::CoreStaticType<kProcessorInfoName>::TypeOf(phType);
}
