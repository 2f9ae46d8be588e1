// Mutex records: a recursive, robust pthread mutex, so that a mutex whose
// owner ended answers abandoned (and is taken) as the system's does.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "platform/handle.h"

namespace yplat {

struct MutexRecord {
  HandleRecord header;
  pthread_mutex_t mutex;
};

// CreateMutexW: owned by the caller when initiallyOwned. Returns 0 or the
// Windows code of the failure.
uint32_t MutexCreate(bool initiallyOwned, void **pHandle);

// ReleaseMutex: 288 when the caller does not own it, 6 for another kind.
uint32_t MutexRelease(void *handle);

void MutexRecordFree(MutexRecord *record);
WaitResult MutexWait(MutexRecord *record, int32_t timeoutMs, uint32_t *pWin32Code);

}  // namespace yplat
