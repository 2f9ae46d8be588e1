// Thread-local slots: one pthread key per slot.
//
// The keys carry no pthread destructor: the library releases a thread's
// values itself, in its own order, from the thread-exit key
// (platform/thread_exit.h). Results are Windows codes (0 on success).
#pragma once

#include <pthread.h>

#include <cerrno>
#include <climits>
#include <cstdint>

#include "platform/win32_error.h"

namespace yplat {

static_assert(sizeof(pthread_key_t) == sizeof(uint32_t));

// The Windows code of a failed pthread_key_create: running out of keys is
// running out of slot indexes, which the system reports as out of memory.
inline uint32_t Win32FromKeyCreateError(int err) {
  return err == EAGAIN || err == ENOMEM ? kWin32NotEnoughMemory : Win32FromErrno(err);
}

// A new slot, null on every thread. Its key sorts after the thread-exit key,
// so the thread's values are still in place when the exit work runs.
uint32_t SlotAlloc(uint32_t *pIndex);

// Values of other threads are dropped unseen.
uint32_t SlotFree(uint32_t index);

// The calling thread's value; null when never set. Allocates nothing, locks
// nothing, never fails.
inline void *SlotGet(uint32_t index) { return pthread_getspecific(index); }

// Why the last SlotGet of index gave null: 0 for a plain null value, else the
// Windows code of the failed read.
inline uint32_t SlotGetError(uint32_t index) {
  return index < PTHREAD_KEYS_MAX ? kWin32Success : kWin32InvalidParameter;
}

// A key of 32 and above may need a block of the thread's own on its first store.
inline uint32_t SlotSet(uint32_t index, void *value) {
  int err = pthread_setspecific(index, value);
  return err == 0 ? kWin32Success : Win32FromErrno(err);
}

}  // namespace yplat
