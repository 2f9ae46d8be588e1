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

void MutexRecordFree(MutexRecord *record);

// The slower parts of the two below.
uint32_t MutexReleaseError(int err);
WaitResult MutexAnswer(MutexRecord *record, int err, uint32_t *pWin32Code);
WaitResult MutexWaitTimed(MutexRecord *record, int32_t timeoutMs, uint32_t *pWin32Code);

// ReleaseMutex: 288 when the caller does not own it, 6 for another kind.
inline uint32_t MutexRelease(void *handle) {
  auto *record = reinterpret_cast<MutexRecord *>(HandleOfKind(handle, HandleKind::kMutex));
  if (record == nullptr) return 6;
  int err = pthread_mutex_unlock(&record->mutex);
  return err == 0 ? 0 : MutexReleaseError(err);
}

// The wait on a mutex: lock, trylock for 0, timedlock otherwise.
inline WaitResult MutexWait(MutexRecord *record, int32_t timeoutMs, uint32_t *pWin32Code) {
  if (timeoutMs >= 0) return MutexWaitTimed(record, timeoutMs, pWin32Code);
  int err = pthread_mutex_lock(&record->mutex);
  return err == 0 ? WaitResult::kSignaled : MutexAnswer(record, err, pWin32Code);
}

}  // namespace yplat
