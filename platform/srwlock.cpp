#include "platform/srwlock.h"

#include <sched.h>

#include <atomic>

#include "platform/futex.h"

namespace yplat {
namespace {

constexpr uint32_t kCountMask = (1u << 30) - 1;
constexpr uint32_t kWriteLocked = kCountMask;
constexpr uint32_t kMaxReaders = kCountMask - 1;
constexpr uint32_t kReadersWaiting = 1u << 30;
constexpr uint32_t kWritersWaiting = 1u << 31;
constexpr int kSpins = 100;

constexpr auto kAcquire = std::memory_order_acquire;
constexpr auto kRelease = std::memory_order_release;
constexpr auto kRelaxed = std::memory_order_relaxed;

bool IsFree(uint32_t s) { return (s & kCountMask) == 0; }
bool IsWriteLocked(uint32_t s) { return (s & kCountMask) == kWriteLocked; }

// Waiting bits keep new readers out: a writer is waiting, or an unlocking
// thread is about to wake the sleeping readers.
bool CanRead(uint32_t s) {
  return (s & kCountMask) < kMaxReaders && (s & (kReadersWaiting | kWritersWaiting)) == 0;
}

std::atomic_ref<uint32_t> State(SrwLock *l) { return std::atomic_ref(l->state); }
std::atomic_ref<uint32_t> Notify(SrwLock *l) { return std::atomic_ref(l->writerNotify); }

template <typename Done>
uint32_t Spin(SrwLock *l, Done done) {
  for (int i = 0;; ++i) {
    uint32_t s = State(l).load(kRelaxed);
    if (done(s) || i == kSpins) return s;
    __builtin_ia32_pause();
  }
}

// Stops once a reader could enter or someone already sleeps.
uint32_t SpinRead(SrwLock *l) {
  return Spin(l, [](uint32_t s) {
    return !IsWriteLocked(s) || (s & (kReadersWaiting | kWritersWaiting)) != 0;
  });
}

uint32_t SpinWrite(SrwLock *l) {
  return Spin(l, [](uint32_t s) { return IsFree(s) || (s & kWritersWaiting) != 0; });
}

[[gnu::noinline]] void AcquireSharedSlow(SrwLock *l) {
  std::atomic_ref<uint32_t> state = State(l);
  uint32_t s = SpinRead(l);
  for (;;) {
    if (CanRead(s)) {
      if (state.compare_exchange_weak(s, s + 1, kAcquire, kRelaxed)) return;
      continue;
    }
    if ((s & kCountMask) == kMaxReaders) {  // nobody wakes us for this
      sched_yield();
      s = state.load(kRelaxed);
      continue;
    }
    if ((s & kReadersWaiting) == 0 &&
        !state.compare_exchange_weak(s, s | kReadersWaiting, kRelaxed, kRelaxed))
      continue;
    FutexWait(&l->state, s | kReadersWaiting);
    s = SpinRead(l);
  }
}

[[gnu::noinline]] void AcquireExclusiveSlow(SrwLock *l) {
  std::atomic_ref<uint32_t> state = State(l);
  uint32_t s = SpinWrite(l);
  uint32_t keep = 0;  // once we slept, others may sleep too: keep their bit
  for (;;) {
    if (IsFree(s)) {
      if (state.compare_exchange_weak(s, s | kWriteLocked | keep, kAcquire, kRelaxed)) return;
      continue;
    }
    if ((s & kWritersWaiting) == 0 &&
        !state.compare_exchange_weak(s, s | kWritersWaiting, kRelaxed, kRelaxed))
      continue;
    keep = kWritersWaiting;
    // Read the counter before the state, so that a wake-up after this load
    // is not lost.
    uint32_t seq = Notify(l).load(kAcquire);
    s = state.load(kRelaxed);
    if (IsFree(s) || (s & kWritersWaiting) == 0) continue;
    FutexWait(&l->writerNotify, seq);
    s = SpinWrite(l);
  }
}

// True when a writer was asleep and has been woken.
bool WakeWriter(SrwLock *l) {
  Notify(l).fetch_add(1, kRelease);
  return FutexWake(&l->writerNotify, 1) > 0;
}

// After an unlock left the lock free: one writer if any, else all readers.
// Should someone lock it meanwhile, their unlock takes over this duty.
[[gnu::noinline]] void WakeWaiters(SrwLock *l, uint32_t s) {
  std::atomic_ref<uint32_t> state = State(l);
  if (s == kWritersWaiting) {
    if (state.compare_exchange_strong(s, 0, kRelaxed, kRelaxed)) {
      WakeWriter(l);
      return;
    }
  }
  if (s == (kReadersWaiting | kWritersWaiting)) {
    if (!state.compare_exchange_strong(s, kReadersWaiting, kRelaxed, kRelaxed)) return;
    if (WakeWriter(l)) return;
    // No writer was asleep: the bit may be left over from one that got the
    // lock since, so wake the readers rather than leave them asleep.
    s = kReadersWaiting;
  }
  if (s == kReadersWaiting && state.compare_exchange_strong(s, 0, kRelaxed, kRelaxed))
    FutexWake(&l->state, INT32_MAX);
}

SrwLock *Of(void *lock) { return static_cast<SrwLock *>(lock); }

}  // namespace

void SrwInitialize(void *lock) { *Of(lock) = SrwLock{}; }

void SrwAcquireShared(void *lock) {
  uint32_t s = State(Of(lock)).load(kRelaxed);
  if (!CanRead(s) || !State(Of(lock)).compare_exchange_weak(s, s + 1, kAcquire, kRelaxed))
    AcquireSharedSlow(Of(lock));
}

uint8_t SrwTryAcquireShared(void *lock) {
  std::atomic_ref<uint32_t> state = State(Of(lock));
  uint32_t s = state.load(kRelaxed);
  while (CanRead(s))
    if (state.compare_exchange_weak(s, s + 1, kAcquire, kRelaxed)) return 1;
  return 0;
}

void SrwReleaseShared(void *lock) {
  uint32_t s = State(Of(lock)).fetch_sub(1, kRelease) - 1;
  if (IsFree(s) && (s & kWritersWaiting) != 0) WakeWaiters(Of(lock), s);
}

void SrwAcquireExclusive(void *lock) {
  uint32_t s = 0;
  if (!State(Of(lock)).compare_exchange_weak(s, kWriteLocked, kAcquire, kRelaxed))
    AcquireExclusiveSlow(Of(lock));
}

uint8_t SrwTryAcquireExclusive(void *lock) {
  std::atomic_ref<uint32_t> state = State(Of(lock));
  uint32_t s = state.load(kRelaxed);
  while (IsFree(s))
    if (state.compare_exchange_weak(s, s | kWriteLocked, kAcquire, kRelaxed)) return 1;
  return 0;
}

void SrwReleaseExclusive(void *lock) {
  uint32_t s = State(Of(lock)).fetch_sub(kWriteLocked, kRelease) - kWriteLocked;
  if ((s & (kReadersWaiting | kWritersWaiting)) != 0) WakeWaiters(Of(lock), s);
}

}  // namespace yplat
