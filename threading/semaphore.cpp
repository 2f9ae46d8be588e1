// YSemaphore: a wait object over a semaphore handle.
#include "platform/semaphore_handle.h"
#include "threading/wait_object.h"

namespace ycore {
namespace {
constexpr WaitKind kSemaphoreKind = {"phSemaphore", "hSemaphore"};
// A semaphore passes no reset function, unlike YSyncEvent.
constexpr TypeDecl kSemaphoreDecl = WaitKindDecl(u"YSemaphore", nullptr);
using SemaphoreType = WaitKindType<kSemaphoreKind, kSemaphoreDecl>;
// The largest int32_t, so an initialCount that passes the check in YSemaphoreCreate cannot exceed
// it.
constexpr uint32_t kMaximumCount = 0x7fffffff;
}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YSemaphoreTypeOf(HYType *phType) { return SemaphoreType::TypeOf(phType); }

Y_API YResult YSemaphoreCreate(int32_t initialCount, HYSemaphore *phSemaphore) {
  // Must precede the cast below: -1 would turn into 4294967295, which is above kMaximumCount. Zero
  // is accepted and makes the first wait block until a release.
  Y_CHECK_NOT_NEGATIVE(initialCount);
  // Checked before the handle is created, so a null output leaves no handle behind.
  Y_CHECK_NULL(phSemaphore);
  void *handle = nullptr;
  uint32_t code =
      yplat::SemaphoreCreate(static_cast<uint32_t>(initialCount), kMaximumCount, &handle);
  return SemaphoreType::Adopt(code, handle, u"   at CreateSemaphoreW\r\n", phSemaphore);
}

Y_API YResult YSemaphoreCreateFromOSHandle(void *handle, YBoolean ownsHandle,
                                           HYSemaphore *phSemaphore) {
  return SemaphoreType::FromOSHandle(handle, ownsHandle, phSemaphore);
}

Y_API YResult YSemaphoreGetOSHandle(HYSemaphore hSemaphore, void **phValue) {
  return SemaphoreType::GetOSHandle(hSemaphore, phValue);
}

Y_API YResult YSemaphoreRelease(HYSemaphore hSemaphore) {
  return SemaphoreType::Apply<&yplat::SemaphoreRelease>(hSemaphore, u"   at ReleaseSemaphore\r\n");
}
