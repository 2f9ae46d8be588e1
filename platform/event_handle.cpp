/*
 * Implements events as heap records holding a flag, a waiter count and a reset mode. The handle
 * functions check the record's kind first and then work on the record, while EventSetRecord and
 * EventWait take a record directly. A set raises the flag and makes the wake call only when
 * waiters are counted; a wait passes through TryPass, which consumes the flag of an auto-reset
 * event.
 */
#include "platform/event_handle.h"

#include <atomic>
#include <climits>
#include <cstdlib>

#include "platform/futex.h"
#include "platform/wait_deadline.h"
#include "platform/win32_error.h"

namespace yplat {
namespace {

EventRecord *EventOf(void *handle) {
  return reinterpret_cast<EventRecord *>(HandleOfKind(handle, HandleKind::kEvent));
}

bool TryPass(EventRecord *record) {
  std::atomic_ref<uint32_t> signaled(record->signaled);
  if (record->manualReset != 0) return signaled.load(std::memory_order_acquire) != 0;
  // The plain load spares an unset event the costlier exchange. When several threads see 1, the
  // exchange gives it to one of them and the others get 0.
  return signaled.load(std::memory_order_relaxed) != 0 &&
         signaled.exchange(0, std::memory_order_acquire) != 0;
}

}  // namespace

uint32_t EventCreate(bool manualReset, bool initialState, void **pHandle) {
  auto *record = static_cast<EventRecord *>(calloc(1, sizeof(EventRecord)));
  if (record == nullptr) return kWin32NotEnoughMemory;
  record->header.kind = HandleKind::kEvent;
  record->header.refs = 1;
  record->signaled = initialState ? 1 : 0;
  record->manualReset = manualReset ? 1 : 0;
  *pHandle = record;
  return kWin32Success;
}

void EventSetRecord(EventRecord *record) {
  // Sequentially consistent, like the load below: either this thread sees the waiter's count or
  // the waiter sees the flag. With weaker order both could miss, and the waiter would sleep
  // through the set.
  std::atomic_ref<uint32_t>(record->signaled).store(1, std::memory_order_seq_cst);
  // Pairs with the waiter's increment before it re-reads the flag.
  if (std::atomic_ref<uint32_t>(record->waiters).load(std::memory_order_seq_cst) != 0)
    FutexWake(&record->signaled, record->manualReset != 0 ? INT_MAX : 1);
}

uint32_t EventSet(void *handle) {
  EventRecord *record = EventOf(handle);
  if (record == nullptr) return kWin32InvalidHandle;
  EventSetRecord(record);
  return kWin32Success;
}

uint32_t EventReset(void *handle) {
  EventRecord *record = EventOf(handle);
  if (record == nullptr) return kWin32InvalidHandle;
  std::atomic_ref<uint32_t>(record->signaled).store(0, std::memory_order_release);
  return kWin32Success;
}

void EventRecordFree(EventRecord *record) { free(record); }

WaitResult EventWait(EventRecord *record, int32_t timeoutMs) {
  return WaitOnWord(&record->signaled, &record->waiters, timeoutMs,
                    [record] { return TryPass(record); });
}

}  // namespace yplat
