// YMutex: a wait object over a mutex handle.
#include "platform/mutex_handle.h"
#include "threading/wait_object.h"

namespace ycore {
namespace {
constexpr WaitKind kMutexKind = {"phMutex", "hMutex"};
// A mutex passes null where YSyncEvent passes its reset function.
constexpr TypeDecl kMutexDecl = WaitKindDecl(u"YMutex", nullptr);
using MutexType = WaitKindType<kMutexKind, kMutexDecl>;
}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YMutexTypeOf(HYType *phType) { return MutexType::TypeOf(phType); }

Y_API YResult YMutexCreate(YBoolean initiallyOwned, HYMutex *phMutex) {
  // The output is checked before the handle is created, so a null phMutex leaves no handle behind.
  Y_CHECK_NULL(phMutex);
  void *handle = nullptr;
  // Any non-zero YBoolean counts as true. The code is not tested here: it goes to Adopt together
  // with the handle.
  uint32_t code = yplat::MutexCreate(initiallyOwned != 0, &handle);
  return MutexType::Adopt(code, handle, u"   at CreateMutexW\r\n", phMutex);
}

Y_API YResult YMutexCreateFromOSHandle(void *handle, YBoolean ownsHandle, HYMutex *phMutex) {
  return MutexType::FromOSHandle(handle, ownsHandle, phMutex);
}

Y_API YResult YMutexGetOSHandle(HYMutex hMutex, void **phValue) {
  return MutexType::GetOSHandle(hMutex, phValue);
}

Y_API YResult YMutexRelease(HYMutex hMutex) {
  return MutexType::Apply<&yplat::MutexRelease>(hMutex, u"   at ReleaseMutex\r\n");
}
