/*
 * Keeps a semaphore as a count word that waiters take from and SemaphoreRelease adds to, both by
 * compare-exchange. SemaphoreWait hands the count, the waiter count and TryTake to WaitOnWord; a
 * release wakes one sleeper only when the waiter count is not zero.
 */
#include "platform/semaphore_handle.h"

#include <atomic>
#include <cstdlib>

#include "platform/futex.h"
#include "platform/wait_deadline.h"
#include "platform/win32_error.h"

namespace yplat {
namespace {

constexpr uint32_t kWin32TooManyPosts = 298;

bool TryTake(std::atomic_ref<uint32_t> count) {
  uint32_t c = count.load(std::memory_order_relaxed);
  while (c != 0) {
    // A failed exchange reloads c, so the loop tests for zero again and the count cannot wrap
    // below it. Acquire makes the releasing thread's earlier writes visible to the taker.
    if (count.compare_exchange_weak(c, c - 1, std::memory_order_acquire)) return true;
  }
  return false;
}

}  // namespace

uint32_t SemaphoreCreate(uint32_t initialCount, uint32_t maximumCount, void **pHandle) {
  if (initialCount > maximumCount) return kWin32InvalidParameter;
  auto *record = static_cast<SemaphoreRecord *>(calloc(1, sizeof(SemaphoreRecord)));
  if (record == nullptr) return kWin32NotEnoughMemory;
  record->header.kind = HandleKind::kSemaphore;
  record->header.refs = 1;
  record->count = initialCount;
  record->maximum = maximumCount;
  *pHandle = record;
  return kWin32Success;
}

uint32_t SemaphoreRelease(void *handle) {
  auto *record =
      reinterpret_cast<SemaphoreRecord *>(HandleOfKind(handle, HandleKind::kSemaphore));
  if (record == nullptr) return kWin32InvalidHandle;
  std::atomic_ref<uint32_t> count(record->count);
  uint32_t c = count.load(std::memory_order_relaxed);
  do {
    // Tested again after each failed exchange, so racing releases cannot pass the maximum: at 4 of
    // 5, one gets 5 and the other then fails.
    if (c >= record->maximum) return kWin32TooManyPosts;
  } while (!count.compare_exchange_weak(c, c + 1, std::memory_order_seq_cst));
  // Pairs with the waiter's increment before it re-reads the count.
  if (std::atomic_ref<uint32_t>(record->waiters).load(std::memory_order_seq_cst) != 0)
    FutexWake(&record->count, 1);
  return kWin32Success;
}

void SemaphoreRecordFree(SemaphoreRecord *record) { free(record); }

WaitResult SemaphoreWait(SemaphoreRecord *record, int32_t timeoutMs) {
  return WaitOnWord(&record->count, &record->waiters, timeoutMs,
                    [record] { return TryTake(std::atomic_ref<uint32_t>(record->count)); });
}

}  // namespace yplat
