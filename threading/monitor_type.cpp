// The YMonitor and YRWLock types: caller-owned locks, named for reflection.
#include "core/type_decl.h"
#include "ycore/monitor.h"
#include "ycore/rwlock.h"
#include "ycore/type.h"

namespace {
constexpr ycore::TypeDecl kMonitorDecl{
    .szName = u"YMonitor", .kind = Y_TYPE_KIND_PRIMITIVE, .instanceSize = sizeof(YMonitor)};
// The size covers just the caller's 8-byte lock word, not the record that the library's own lock
// hangs from it on first use.
constexpr ycore::TypeDecl kRWLockDecl{
    .szName = u"YRWLock", .kind = Y_TYPE_KIND_PRIMITIVE, .instanceSize = sizeof(YRWLock)};
}  // namespace

Y_API YResult YMonitorTypeOf(HYType *phType) {
  return ycore::DeclaredType<kMonitorDecl>::TypeOf(phType);
}

Y_API YResult YRWLockTypeOf(HYType *phType) {
  return ycore::DeclaredType<kRWLockDecl>::TypeOf(phType);
}
