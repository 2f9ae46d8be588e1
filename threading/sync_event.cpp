// YSyncEvent: a wait object over an event handle; YObjectReset resets it.
#include "platform/event_handle.h"
#include "threading/wait_object.h"

namespace ycore {
namespace {

YResult SyncEventReset(HYType /*hType*/, HYObject hObject) {
  // Resetting a null object succeeds and does nothing.
  if (hObject == nullptr) return kOk;
  // A zero code means success; any other code is turned into an error result that carries the
  // call-stack text.
  if (uint32_t code = yplat::EventReset(AsWaitObject(hObject)->handle); code != 0)
    return FailCall(code, u"   at ResetEvent\r\n");
  return kOk;
}

constexpr WaitKind kSyncEventKind = {"phSyncEvent", "hSyncEvent"};
// Installs SyncEventReset as the type's reset function, which is how YObjectReset reaches it.
constexpr TypeDecl kSyncEventDecl = WaitKindDecl(u"YSyncEvent", &SyncEventReset);
using SyncEventType = WaitKindType<kSyncEventKind, kSyncEventDecl>;

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YSyncEventTypeOf(HYType *phType) { return SyncEventType::TypeOf(phType); }

Y_API YResult YSyncEventCreate(YBoolean manualReset, YBoolean initialState,
                               HYSyncEvent *phSyncEvent) {
  Y_CHECK_NULL(phSyncEvent);
  void *handle = nullptr;
  // Any non-zero flag counts as true. A manual-reset event stays set and lets all waiters through
  // until it is reset; an auto-reset event lets one waiter through and clears itself.
  uint32_t code = yplat::EventCreate(manualReset != 0, initialState != 0, &handle);
  return SyncEventType::Adopt(code, handle, u"   at CreateEventW\r\n", phSyncEvent);
}

// YExitEventRegister passes 0 for ownsHandle, as the platform's exit record is not the object's to
// close.
Y_API YResult YSyncEventCreateFromOSHandle(void *handle, YBoolean ownsHandle,
                                           HYSyncEvent *phSyncEvent) {
  return SyncEventType::FromOSHandle(handle, ownsHandle, phSyncEvent);
}

Y_API YResult YSyncEventGetOSHandle(HYSyncEvent hSyncEvent, void **phValue) {
  return SyncEventType::GetOSHandle(hSyncEvent, phValue);
}

Y_API YResult YSyncEventSet(HYSyncEvent hSyncEvent) {
  return SyncEventType::Apply<&yplat::EventSet>(hSyncEvent, u"   at SetEvent\r\n");
}
