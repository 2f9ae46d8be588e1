// The type records of the stack and the queue: each names its header for
// reflection (kind primitive: a value of the type is a pointer to a header).
#include "core/type_decl.h"
#include "ycore/queue.h"
#include "ycore/stack.h"
#include "ycore/type.h"

namespace {
constexpr ycore::TypeDecl kStackDecl{
    .szName = u"YStack", .kind = Y_TYPE_KIND_PRIMITIVE, .instanceSize = sizeof(YStack)};
constexpr ycore::TypeDecl kQueueDecl{
    .szName = u"YQueue", .kind = Y_TYPE_KIND_PRIMITIVE, .instanceSize = sizeof(YQueue)};
}  // namespace

Y_API YResult YStackTypeOf(HYType *phType) {
  return ycore::DeclaredType<kStackDecl>::TypeOf(phType);
}

Y_API YResult YQueueTypeOf(HYType *phType) {
  return ycore::DeclaredType<kQueueDecl>::TypeOf(phType);
}
