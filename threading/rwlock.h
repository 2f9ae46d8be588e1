// The reader-writer lock operations, bound once at start-up.
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

// Each takes the address of the lock word; the try operations return a byte
// boolean.
struct RWLockOps {
  void (*init)(void *lock);
  void (*enterWrite)(void *lock);
  uint8_t (*tryEnterWrite)(void *lock);
  void (*exitWrite)(void *lock);
  void (*enterRead)(void *lock);
  uint8_t (*tryEnterRead)(void *lock);
  void (*exitRead)(void *lock);
  void (*dispose)(void *lock);  // null: the word holds nothing to release
};

// The library's own lock, over critical sections: the word points to a record
// made on first use.
extern const RWLockOps kFallbackRWLockOps;

// Readies the process-wide state of the library's own lock; returns 0 or the
// failure to create its thread-local slot.
YResult FallbackRWLockStart();

// Releases that state; returns 0 or the failure to free the slot, which is
// then kept.
YResult FallbackRWLockStop();

}  // namespace ycore
