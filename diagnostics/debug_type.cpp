// The YDebug type: the static type of the debug output functions.
#include "core/type_decl.h"
#include "ycore/type.h"

namespace {
constexpr ycore::TypeDecl kDebugDecl = ycore::StaticObjectDecl(u"YDebug");
}  // namespace

Y_API YResult YDebugTypeOf(HYType *phType) {
  return ycore::DeclaredType<kDebugDecl>::TypeOf(phType);
}
