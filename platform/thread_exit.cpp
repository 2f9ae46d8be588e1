#include "platform/thread_exit.h"

#include <pthread.h>

#include <atomic>

#include "platform/thread_slots.h"

namespace yplat {

constinit thread_local ThreadExitPhase tThreadExitPhase = ThreadExitPhase::kFresh;

namespace {

constexpr uint32_t kNoKey = UINT32_MAX;

constinit std::atomic<uint32_t> gKey{kNoKey};
constinit std::atomic<ThreadExitHandler> gHandler{nullptr};

void RunHandler() {
  if (ThreadExitHandler handler = gHandler.load(std::memory_order_acquire)) handler();
  // Only now: uses of the library inside the handler must not arm again.
  tThreadExitPhase = ThreadExitPhase::kExited;
}

void OnKeyDestroyed(void *) { RunHandler(); }

}  // namespace

uint32_t ThreadExitInstall(ThreadExitHandler handler) {
  gHandler.store(handler, std::memory_order_release);
  if (gKey.load(std::memory_order_acquire) != kNoKey) return kWin32Success;
  pthread_key_t key;
  int err = pthread_key_create(&key, OnKeyDestroyed);
  if (err != 0) return Win32FromKeyCreateError(err);
  uint32_t none = kNoKey;
  if (!gKey.compare_exchange_strong(none, key, std::memory_order_acq_rel))
    pthread_key_delete(key);  // another thread made it first
  return kWin32Success;
}

void ThreadExitRemove() {
  uint32_t key = gKey.exchange(kNoKey, std::memory_order_acq_rel);
  if (key != kNoKey) pthread_key_delete(key);
}

bool ThreadExitKey(uint32_t *pIndex) {
  uint32_t key = gKey.load(std::memory_order_acquire);
  *pIndex = key;
  return key != kNoKey;
}

ThreadExitPhase ThreadExitArmSlow() {
  ThreadExitPhase before = tThreadExitPhase;
  if (ThreadExitArmed()) return before;
  uint32_t key = gKey.load(std::memory_order_acquire);
  // Any non-null value will do. glibc allocates only for keys of 32 and up;
  // the key is made early, so it is rarely one of them.
  if (key != kNoKey && pthread_setspecific(key, &gKey) == 0) {
    tThreadExitPhase = before == ThreadExitPhase::kFresh ? ThreadExitPhase::kArmed
                                                         : ThreadExitPhase::kArmedAgain;
  }
  return before;
}

void ThreadExitRunNow() {
  uint32_t key = gKey.load(std::memory_order_acquire);
  if (key != kNoKey) pthread_setspecific(key, nullptr);
  if (ThreadExitArmed()) RunHandler();
}

}  // namespace yplat
