#include "platform/thread_slots.h"

#include "platform/thread_exit.h"

namespace yplat {
namespace {

// glibc hands out the lowest free key and runs key destructors in key order,
// wiping every value it passes. A slot key below the exit key would be
// wiped before the exit work reads it, so such keys are held while a higher
// one is taken, then given back.
int CreateKeyAbove(uint32_t floor, pthread_key_t *pKey) {
  pthread_key_t key;
  int err = pthread_key_create(&key, nullptr);
  if (err != 0 || key > floor) {
    *pKey = key;
    return err;
  }
  err = CreateKeyAbove(floor, pKey);
  pthread_key_delete(key);
  return err;
}

}  // namespace

uint32_t SlotAlloc(uint32_t *pIndex) {
  uint32_t exitKey;
  pthread_key_t key;
  int err = ThreadExitKey(&exitKey) ? CreateKeyAbove(exitKey, &key)
                                    : pthread_key_create(&key, nullptr);
  if (err != 0) return Win32FromKeyCreateError(err);
  *pIndex = key;
  return kWin32Success;
}

uint32_t SlotFree(uint32_t index) {
  int err = pthread_key_delete(index);
  return err == 0 ? kWin32Success : Win32FromErrno(err);
}

}  // namespace yplat
