/*
 * Gives threads, mutexes, semaphores and events one set of handle operations by switching on the
 * kind at the start of each record. The special handle values are sorted out before a record is
 * read, because they aren't addresses of one. References decide lifetime: duplicating adds one,
 * closing drops one, and the last close passes the record to the free function of its kind.
 */
#include "platform/handle.h"

#include <atomic>

#include "platform/event_handle.h"
#include "platform/mutex_handle.h"
#include "platform/semaphore_handle.h"
#include "platform/thread_handle.h"
#include "platform/win32_error.h"

namespace yplat {
namespace {

bool IsRecord(void *handle) {
  return handle != nullptr && handle != kInvalidHandle && handle != kCurrentThreadHandle;
}

// The casts rely on each record type having its HandleRecord as first member.
void FreeRecord(HandleRecord *record) {
  switch (record->kind) {
    case HandleKind::kThread:
      ThreadRecordFree(reinterpret_cast<ThreadRecord *>(record));
      break;
    case HandleKind::kMutex:
      MutexRecordFree(reinterpret_cast<MutexRecord *>(record));
      break;
    case HandleKind::kSemaphore:
      SemaphoreRecordFree(reinterpret_cast<SemaphoreRecord *>(record));
      break;
    case HandleKind::kEvent:
      EventRecordFree(reinterpret_cast<EventRecord *>(record));
      break;
  }
}

bool IsKnownKind(HandleKind kind) {
  return kind == HandleKind::kThread || kind == HandleKind::kMutex ||
         kind == HandleKind::kSemaphore || kind == HandleKind::kEvent;
}

}  // namespace

void HandleAddRef(HandleRecord *record) {
  // Relaxed is enough: the caller's own reference keeps the record alive, so only the count must
  // be exact.
  std::atomic_ref<uint32_t>(record->refs).fetch_add(1, std::memory_order_relaxed);
}

uint32_t HandleClose(void *handle) {
  // Closing the pseudo-handle succeeds and does nothing, as it holds no reference.
  if (!IsRecord(handle)) return handle == kCurrentThreadHandle ? kWin32Success : kWin32InvalidHandle;
  auto *record = static_cast<HandleRecord *>(handle);
  if (!IsKnownKind(record->kind)) return kWin32InvalidHandle;
  // fetch_sub returns the old count. With two references the first close reads 2 and the second
  // reads 1 and frees. The ordering makes the other holders' writes visible before the free.
  if (std::atomic_ref<uint32_t>(record->refs).fetch_sub(1, std::memory_order_acq_rel) == 1)
    FreeRecord(record);
  return kWin32Success;
}

uint32_t HandleDuplicate(void *handle, void **pDuplicate) {
  if (handle == kCurrentThreadHandle) {
    // The record comes with a reference for the caller, so none is added here.
    ThreadRecord *record = ThreadCurrentRecord();
    if (record == nullptr) return kWin32NotEnoughMemory;
    *pDuplicate = record;
    return kWin32Success;
  }
  if (!IsRecord(handle) || !IsKnownKind(static_cast<HandleRecord *>(handle)->kind))
    return kWin32InvalidHandle;
  HandleAddRef(static_cast<HandleRecord *>(handle));
  *pDuplicate = handle;
  return kWin32Success;
}

WaitResult HandleWaitAny(void *handle, int32_t timeoutMs, uint32_t *pWin32Code) {
  void *target = handle;
  ThreadRecord *current = nullptr;
  if (handle == kCurrentThreadHandle) {
    // The thread waiting on itself: it never ends meanwhile.
    current = ThreadCurrentRecord();
    target = current;
  }
  // Preset for handles that reach no case below: they fail with the invalid-handle code.
  WaitResult result = WaitResult::kFailed;
  *pWin32Code = kWin32InvalidHandle;
  if (IsRecord(target)) {
    auto *record = static_cast<HandleRecord *>(target);
    switch (record->kind) {
      case HandleKind::kThread:
        result = ThreadWait(reinterpret_cast<ThreadRecord *>(record), timeoutMs);
        break;
      case HandleKind::kMutex:
        result = MutexWait(reinterpret_cast<MutexRecord *>(record), timeoutMs, pWin32Code);
        break;
      case HandleKind::kSemaphore:
        result = SemaphoreWait(reinterpret_cast<SemaphoreRecord *>(record), timeoutMs);
        break;
      case HandleKind::kEvent:
        result = EventWait(reinterpret_cast<EventRecord *>(record), timeoutMs);
        break;
    }
  }
  // Drops the reference taken for the pseudo-handle, and only after the wait, which still uses the
  // record.
  if (current != nullptr) HandleClose(current);
  return result;
}

}  // namespace yplat
