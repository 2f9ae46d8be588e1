// The raise protocol that every event of the library follows: a snapshot,
// the handlers in the order they were added with the event's arguments and
// their parameter, a stop at the first failure, the snapshot released first.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/callback_internal.h"
#include "ycore/event.h"

namespace ycore {

// YEventGetCallbacks and YEventReleaseCallbacks without argument checks.
YResult EventTakeSnapshot(YEvent *pEvent, HYCallback **parhCallbacks, int32_t *pCount);
YResult EventReleaseSnapshot(YEvent *pEvent, HYCallback *arhCallbacks, int32_t count);

// Proc is the handler's signature: (args..., void *pParam) -> YResult.
// After the first failure only the handlers of procedure kStillRuns (null:
// none) are called; their results no longer count.
template <typename Proc, auto kStillRuns, typename... Args>
[[gnu::always_inline]] inline YResult RaiseEventKeeping(YEvent *pEvent, Args... args) {
  if (std::atomic_ref<void *>(pEvent->pCallbacks).load(std::memory_order_relaxed) == nullptr)
    return kOk;  // no handler: no snapshot to take
  HYCallback *arhCallbacks = nullptr;
  int32_t count = 0;
  if (YResult r = EventTakeSnapshot(pEvent, &arhCallbacks, &count); r < 0) return r;
  if (count == 0) return kOk;  // emptied meanwhile: nothing was taken
  YResult handled = kOk;
  for (int32_t i = 0; i < count; ++i) {
    const CallbackRecord *p = AsCallback(arhCallbacks[i]);
    if (handled < 0) {
      if constexpr (std::is_same_v<decltype(kStillRuns), std::nullptr_t>) {
        break;
      } else {
        if (reinterpret_cast<Proc>(p->pProc) == Proc{kStillRuns}) kStillRuns(args..., p->pParam);
        continue;
      }
    }
    handled = reinterpret_cast<Proc>(p->pProc)(args..., p->pParam);
  }
  if (YResult r = EventReleaseSnapshot(pEvent, arhCallbacks, count); r < 0) return r;
  return handled < 0 ? handled : kOk;
}

template <typename Proc, typename... Args>
[[gnu::always_inline]] inline YResult RaiseEvent(YEvent *pEvent, Args... args) {
  return RaiseEventKeeping<Proc, nullptr>(pEvent, args...);
}

}  // namespace ycore
