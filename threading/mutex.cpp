// YMutex: a wait object over a mutex handle.
#include "platform/handle.h"
#include "platform/mutex_handle.h"
#include "threading/wait_object.h"

namespace ycore {
namespace {
constexpr WaitKind kMutexKind = {u"YMutex", "phMutex", "hMutex", nullptr};
using MutexType = WaitKindType<kMutexKind>;
}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YMutexTypeOf(HYType *phType) { return MutexType::TypeOf(phType); }

Y_API YResult YMutexCreate(YBoolean initiallyOwned, HYMutex *phMutex) {
  Y_CHECK_NULL(phMutex);
  void *handle = nullptr;
  if (uint32_t code = yplat::MutexCreate(initiallyOwned != 0, &handle); code != 0)
    return FailCall(code, u"   at CreateMutexW\r\n");
  return MutexType::Adopt(handle, phMutex, &yplat::HandleClose);
}

Y_API YResult YMutexCreateFromOSHandle(void *handle, YBoolean ownsHandle, HYMutex *phMutex) {
  return MutexType::FromOSHandle(handle, ownsHandle, phMutex);
}

Y_API YResult YMutexGetOSHandle(HYMutex hMutex, void **phValue) {
  return MutexType::GetOSHandle(hMutex, phValue);
}

Y_API YResult YMutexRelease(HYMutex hMutex) {
  void *handle = nullptr;
  if (YResult r = MutexType::HandleOf(hMutex, &handle); r < 0) return r;
  if (uint32_t code = yplat::MutexRelease(handle); code != 0)
    return FailCall(code, u"   at ReleaseMutex\r\n");
  return kOk;
}
