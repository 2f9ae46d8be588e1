// YSyncEvent: a wait object over an event handle; YObjectReset resets it.
#include "platform/event_handle.h"
#include "platform/handle.h"
#include "threading/wait_object.h"

namespace ycore {
namespace {

YResult SyncEventReset(HYType /*hType*/, HYObject hObject) {
  if (hObject == nullptr) return kOk;
  if (uint32_t code = yplat::EventReset(AsWaitObject(hObject)->handle); code != 0)
    return FailCall(code, u"   at ResetEvent\r\n");
  return kOk;
}

constexpr WaitKind kSyncEventKind = {u"YSyncEvent", "phSyncEvent", "hSyncEvent",
                                     &SyncEventReset};
using SyncEventType = WaitKindType<kSyncEventKind>;

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YSyncEventTypeOf(HYType *phType) { return SyncEventType::TypeOf(phType); }

Y_API YResult YSyncEventCreate(YBoolean manualReset, YBoolean initialState,
                               HYSyncEvent *phSyncEvent) {
  Y_CHECK_NULL(phSyncEvent);
  void *handle = nullptr;
  if (uint32_t code = yplat::EventCreate(manualReset != 0, initialState != 0, &handle);
      code != 0)
    return FailCall(code, u"   at CreateEventW\r\n");
  return SyncEventType::Adopt(handle, phSyncEvent, &yplat::HandleClose);
}

Y_API YResult YSyncEventCreateFromOSHandle(void *handle, YBoolean ownsHandle,
                                           HYSyncEvent *phSyncEvent) {
  return SyncEventType::FromOSHandle(handle, ownsHandle, phSyncEvent);
}

Y_API YResult YSyncEventGetOSHandle(HYSyncEvent hSyncEvent, void **phValue) {
  return SyncEventType::GetOSHandle(hSyncEvent, phValue);
}

Y_API YResult YSyncEventSet(HYSyncEvent hSyncEvent) {
  void *handle = nullptr;
  if (YResult r = SyncEventType::HandleOf(hSyncEvent, &handle); r < 0) return r;
  if (uint32_t code = yplat::EventSet(handle); code != 0)
    return FailCall(code, u"   at SetEvent\r\n");
  return kOk;
}
