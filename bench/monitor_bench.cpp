/*
 * Measures one enter and exit of a lock that no other thread is using, for YMonitor and YRWLock,
 * next to pthread locks taken directly. Creating and destroying the locks stays outside the timed
 * loops.
 */
#include <benchmark/benchmark.h>
#include <pthread.h>

#include "platform/kernel_procs.h"
#include "ycore/monitor.h"
#include "ycore/rwlock.h"

static void BM_MonitorEnterExit(benchmark::State &state) {
  YMonitor m{};
  YMonitorInit(&m);
  for (auto _ : state) {
    YMonitorEnter(&m);
    YMonitorExit(&m);
  }
  YMonitorDispose(&m);
}
BENCHMARK(BM_MonitorEnterExit);

// The baseline: the same lock taken directly.
static void BM_RecursiveMutexLockUnlock(benchmark::State &state) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // The kind must be set before pthread_mutex_init, which reads the attributes when it creates the
  // mutex.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_t mutex;
  pthread_mutex_init(&mutex, &attr);
  for (auto _ : state) {
    pthread_mutex_lock(&mutex);
    pthread_mutex_unlock(&mutex);
  }
  pthread_mutex_destroy(&mutex);
  pthread_mutexattr_destroy(&attr);
}
BENCHMARK(BM_RecursiveMutexLockUnlock);

// Arg 0: the system's lock; 1: the library's own lock.
template <bool kWrite>
static void BM_RWLockEnterExit(benchmark::State &state) {
  // Hiding comes before YRWLockInitialize, and the lock is set up only after both, so that it is
  // created, used and disposed under one choice of implementation.
  yplat::KernelProcHide(state.range(0) != 0 ? "AcquireSRWLockShared" : nullptr);
  YRWLockInitialize();
  YRWLock lock{};
  YRWLockInit(&lock);
  for (auto _ : state) {
    // Decided at compile time, so the timed loop carries no test of kWrite.
    if constexpr (kWrite) {
      YRWLockEnterWrite(&lock);
      YRWLockExitWrite(&lock);
    } else {
      YRWLockEnterRead(&lock);
      YRWLockExitRead(&lock);
    }
  }
  YRWLockDispose(&lock);
  YRWLockUninitialize();
  // Undoes the hiding and initialises again, so that whatever runs next does not inherit this
  // run's choice.
  yplat::KernelProcHide(nullptr);
  YRWLockInitialize();
}
BENCHMARK(BM_RWLockEnterExit<false>)->Name("BM_RWLockReadEnterExit")->Arg(0)->Arg(1);
BENCHMARK(BM_RWLockEnterExit<true>)->Name("BM_RWLockWriteEnterExit")->Arg(0)->Arg(1);

static void BM_PthreadRWLockReadLockUnlock(benchmark::State &state) {
  pthread_rwlock_t lock = PTHREAD_RWLOCK_INITIALIZER;
  for (auto _ : state) {
    pthread_rwlock_rdlock(&lock);
    pthread_rwlock_unlock(&lock);
  }
  pthread_rwlock_destroy(&lock);
}
BENCHMARK(BM_PthreadRWLockReadLockUnlock);
