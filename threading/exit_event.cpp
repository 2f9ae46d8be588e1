// YExitEvent: the process-wide manual-reset event that console control
// events set. The signal handler only sets the platform's exit record (a
// futex word), which the YSyncEvent wraps without owning: nothing in the
// handler allocates, locks or can fail.
#include <atomic>

#include "core/check.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "platform/console_signals.h"
#include "threading/wait_object.h"
#include "ycore/wait_object.h"

namespace ycore {
namespace {

constinit HYSyncEvent gExitEvent = nullptr;

HYSyncEvent LoadExitEvent() {
  return std::atomic_ref<HYSyncEvent>(gExitEvent).load(std::memory_order_acquire);
}

YResult ExitEventStaticUninit() {
  yplat::ConsoleSignalsRemove();
  HYSyncEvent hEvent = std::atomic_ref<HYSyncEvent>(gExitEvent).exchange(nullptr);
  return hEvent != nullptr ? YObjectUnref(hEvent) : kOk;
}

constexpr TypeDecl kExitEventDecl = [] {
  TypeDecl d = StaticObjectDecl(u"YExitEvent");
  d.object.pStaticUninit = &ExitEventStaticUninit;
  return d;
}();

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YExitEventTypeOf(HYType *phType) {
  return DeclaredType<kExitEventDecl>::TypeOf(phType);
}

Y_API YResult YExitEventRegister(void) {
  if (YResult r = YTypeCheckInitP(&YExitEventTypeOf); r < 0) return r;
  // One event and one handler per process: a second registration keeps them.
  if (LoadExitEvent() != nullptr) return kOk;
  HYSyncEvent hEvent = nullptr;
  if (YResult r = YSyncEventCreateFromOSHandle(yplat::ConsoleExitEventHandle(), 0, &hEvent);
      r < 0)
    return r;
  if (uint32_t code = yplat::ConsoleSignalsInstall(); code != 0) {
    YObjectUnref(hEvent);
    return FailCall(code, u"   at SetConsoleCtrlHandler\r\n");
  }
  std::atomic_ref<HYSyncEvent>(gExitEvent).store(hEvent, std::memory_order_release);
  return kOk;
}

Y_API YResult YExitEventWaitFor(void) { return YWaitObjectWaitFor(LoadExitEvent()); }
