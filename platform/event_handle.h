// Event records: a signalled word of ours with a waiter count, so that a
// set makes no system call while nobody waits. Setting is async-signal-safe.
#pragma once

#include <cstdint>

#include "platform/handle.h"

namespace yplat {

struct EventRecord {
  HandleRecord header;
  uint32_t signaled;  // futex word
  uint32_t waiters;
  uint32_t manualReset;
};

// CreateEventW. Returns 0 or the Windows code of the failure.
uint32_t EventCreate(bool manualReset, bool initialState, void **pHandle);

// SetEvent: a manual-reset event wakes every waiter and stays set, an
// auto-reset one lets exactly one wait through.
uint32_t EventSet(void *handle);
void EventSetRecord(EventRecord *record);

// ResetEvent.
uint32_t EventReset(void *handle);

void EventRecordFree(EventRecord *record);
WaitResult EventWait(EventRecord *record, int32_t timeoutMs);

}  // namespace yplat
