// The one wait of every handle kind, with a mutex's (the hot case) inline.
#pragma once

#include <cstdint>

#include "platform/handle.h"
#include "platform/mutex_handle.h"

namespace yplat {

inline WaitResult HandleWait(void *handle, int32_t timeoutMs, uint32_t *pWin32Code) {
  if (HandleRecord *mutex = HandleOfKind(handle, HandleKind::kMutex); mutex != nullptr)
    return MutexWait(reinterpret_cast<MutexRecord *>(mutex), timeoutMs, pWin32Code);
  return HandleWaitAny(handle, timeoutMs, pWin32Code);
}

}  // namespace yplat
