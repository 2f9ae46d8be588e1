// The YProcessorInfo type: the static type of the processor queries. Its
// four properties come with declared properties.
#include "core/type_decl.h"
#include "ycore/processor_info.h"
#include "ycore/type.h"

namespace {
constexpr ycore::TypeDecl kProcessorInfoDecl = ycore::StaticObjectDecl(u"YProcessorInfo");
}  // namespace

Y_API YResult YProcessorInfoTypeOf(HYType *phType) {
  return ycore::DeclaredType<kProcessorInfoDecl>::TypeOf(phType);
}
