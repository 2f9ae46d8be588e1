// The YMonitor and YRWLock types: caller-owned locks, named for reflection.
#include "core/type_registry.h"
#include "ycore/monitor.h"
#include "ycore/rwlock.h"
#include "ycore/type.h"

namespace {
constexpr char16_t kMonitorName[] = u"YMonitor";
constexpr char16_t kRWLockName[] = u"YRWLock";
}  // namespace

Y_API YResult YMonitorTypeOf(HYType *phType) {
  return ycore::CoreRecordType<kMonitorName, Y_TYPE_KIND_PRIMITIVE, sizeof(YMonitor)>::TypeOf(
      phType);
}

Y_API YResult YRWLockTypeOf(HYType *phType) {
  return ycore::CoreRecordType<kRWLockName, Y_TYPE_KIND_PRIMITIVE, sizeof(YRWLock)>::TypeOf(
      phType);
}
