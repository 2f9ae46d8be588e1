// The type records of the caller-owned containers: each names its header for
// reflection (kind primitive: a value of the type is a pointer to a header).
#include "core/type_decl.h"
#include "ycore/list.h"
#include "ycore/type.h"

namespace {
constexpr ycore::TypeDecl kListDecl{
    .szName = u"YList", .kind = Y_TYPE_KIND_PRIMITIVE, .instanceSize = sizeof(YList)};
}  // namespace

Y_API YResult YListTypeOf(HYType *phType) { return ycore::DeclaredType<kListDecl>::TypeOf(phType); }
