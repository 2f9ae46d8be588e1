// Semaphore records: a count word of ours with a waiter count, so that a
// release makes no system call while nobody waits.
#pragma once

#include <cstdint>

#include "platform/handle.h"

namespace yplat {

struct SemaphoreRecord {
  HandleRecord header;
  uint32_t count;    // futex word
  uint32_t waiters;
  uint32_t maximum;
};

// CreateSemaphoreW. Returns 0 or the Windows code of the failure.
uint32_t SemaphoreCreate(uint32_t initialCount, uint32_t maximumCount, void **pHandle);

// ReleaseSemaphore by one: 298 when that passes the maximum.
uint32_t SemaphoreRelease(void *handle);

void SemaphoreRecordFree(SemaphoreRecord *record);
WaitResult SemaphoreWait(SemaphoreRecord *record, int32_t timeoutMs);

}  // namespace yplat
