// The YAsyncOperation instance, shared by the single and the many-operation
// paths.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ycore/async_operation.h"
#include "ycore/event.h"
#include "ycore/monitor.h"
#include "ycore/object.h"
#include "ycore/wait_object.h"

namespace ycore {

struct YAsyncOperationInstance {
  YObject header;
  YMonitor monitor;  // guards status, completed, error, result and the wait event's creation
  uint32_t status;     // YAsyncStatus; written under the monitor, read atomically
  uint32_t completed;  // set once, under the monitor; read atomically
  HYError hError;
  uint32_t observed;
  HYObject hResult;
  HYSyncEvent hWaitEvent;   // manual reset, made on demand
  HYAsyncOperation hParent; // concurrent handle variable
  uint32_t attachFlags;
  YEvent completedEvent;
};

static_assert(offsetof(YAsyncOperationInstance, monitor) == 64);
static_assert(offsetof(YAsyncOperationInstance, status) == 104);
static_assert(offsetof(YAsyncOperationInstance, completed) == 108);
static_assert(offsetof(YAsyncOperationInstance, hError) == 112);
static_assert(offsetof(YAsyncOperationInstance, observed) == 120);
static_assert(offsetof(YAsyncOperationInstance, hResult) == 128);
static_assert(offsetof(YAsyncOperationInstance, hWaitEvent) == 136);
static_assert(offsetof(YAsyncOperationInstance, hParent) == 144);
static_assert(offsetof(YAsyncOperationInstance, attachFlags) == 152);
static_assert(offsetof(YAsyncOperationInstance, completedEvent) == 160);
static_assert(sizeof(YAsyncOperationInstance) == 176);

inline YAsyncOperationInstance *AsOperation(HYAsyncOperation hObject) {
  return static_cast<YAsyncOperationInstance *>(hObject);
}

inline uint32_t LoadStatus(const YAsyncOperationInstance *op) {
  return std::atomic_ref<uint32_t>(const_cast<uint32_t &>(op->status))
      .load(std::memory_order_acquire);
}

inline bool LoadCompleted(const YAsyncOperationInstance *op) {
  return std::atomic_ref<uint32_t>(const_cast<uint32_t &>(op->completed))
             .load(std::memory_order_acquire) != 0;
}

// YAsyncOperationAddCompleted; *pAdded tells whether the callback joined the
// Completed event (false: it ran at once on a completed operation).
YResult SubscribeCompleted(HYAsyncOperation hAsyncOperation, HYCallback hCallback, bool *pAdded);

// The operation's error with a new reference (null: none), observed from
// now on.
HYError ObserveError(YAsyncOperationInstance *op);

}  // namespace ycore
