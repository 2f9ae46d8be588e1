// Auto-reset events: a wait consumes the signal that releases it.
#pragma once

#include <cstdint>

namespace yplat {

// Zero-filled is unsignalled; needs no init and holds no system resource.
struct AutoEvent {
  uint32_t signaled;
};

// Signals the event: wakes one waiter, or lets the next wait return at once.
void AutoEventSet(AutoEvent *event);

// Blocks without time-out until the event is signalled, and resets it.
void AutoEventWait(AutoEvent *event);

}  // namespace yplat
