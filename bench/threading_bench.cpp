// Threads, wait objects and asynchronous operations against their peers.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "ycore/async_operation.h"
#include "ycore/object.h"
#include "ycore/thread.h"
#include "ycore/wait_object.h"

namespace {

// Does no work, so the benchmark measures only starting, joining and releasing a thread.
YResult Nothing(void *) { return 0; }

void BM_YThreadCreateJoin(benchmark::State &state) {
  for (auto _ : state) {
    HYThread h = nullptr;
    YThreadCreate(&Nothing, nullptr, &h);
    YThreadJoin(h);
    YObjectUnref(h);
  }
}
// Real time is used because the calling thread sleeps in the join, and its CPU time would leave
// that wait out.
BENCHMARK(BM_YThreadCreateJoin)->UseRealTime();

void BM_StdThreadCreateJoin(benchmark::State &state) {
  // The temporary is joined within the same statement; destroying a thread that is still joinable
  // would end the program.
  for (auto _ : state) std::thread([] {}).join();
}
BENCHMARK(BM_StdThreadCreateJoin)->UseRealTime();

void BM_YMutexWaitRelease(benchmark::State &state) {
  HYMutex m = nullptr;
  YMutexCreate(0, &m);
  for (auto _ : state) {
    // One thread does both the wait and the release, so the mutex is never contended and the
    // figure is the cost of the free path.
    YWaitObjectWaitFor(m);
    YMutexRelease(m);
  }
  YObjectUnref(m);
}
BENCHMARK(BM_YMutexWaitRelease);

void BM_RobustRecursiveMutex(benchmark::State &state) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // A recursive mutex tracks its owner and a lock count, and a robust one reports an owner that
  // died holding it. Both add work to each lock, which a plain mutex would not show.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_t mutex;
  pthread_mutex_init(&mutex, &attr);
  for (auto _ : state) {
    pthread_mutex_lock(&mutex);
    pthread_mutex_unlock(&mutex);
  }
  pthread_mutex_destroy(&mutex);
  pthread_mutexattr_destroy(&attr);
}
BENCHMARK(BM_RobustRecursiveMutex);

void BM_YSemaphoreReleaseWait(benchmark::State &state) {
  HYSemaphore s = nullptr;
  YSemaphoreCreate(0, &s);
  for (auto _ : state) {
    // The release comes first: no other thread could end the wait.
    YSemaphoreRelease(s);
    YWaitObjectWaitFor(s);
  }
  YObjectUnref(s);
}
BENCHMARK(BM_YSemaphoreReleaseWait);

void BM_SemPostWait(benchmark::State &state) {
  sem_t s;
  // Shared between the threads of this process only, and starting at zero, so sem_wait would block
  // forever without the sem_post before it.
  sem_init(&s, 0, 0);
  for (auto _ : state) {
    sem_post(&s);
    sem_wait(&s);
  }
  sem_destroy(&s);
}
BENCHMARK(BM_SemPostWait);

void BM_YSyncEventSetWait(benchmark::State &state) {
  HYSyncEvent e = nullptr;
  YSyncEventCreate(0, 0, &e);
  for (auto _ : state) {
    YSyncEventSet(e);
    YWaitObjectWaitFor(e);
  }
  YObjectUnref(e);
}
BENCHMARK(BM_YSyncEventSetWait);

// The usual auto-reset event: a flag under a mutex with a condition variable.
struct CondEvent {
  std::mutex m;
  std::condition_variable cv;
  // Guarded by m. It stays true until a Wait takes it, so two Sets without a Wait between them
  // count as one.
  bool set = false;
  void Set() {
    {
      std::lock_guard<std::mutex> lock(m);
      set = true;
    }
    // Called after the lock is dropped, so a woken waiter doesn't run straight into a held mutex.
    cv.notify_one();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(m);
    // The predicate lets a Wait after a Set return at once, and it sends spurious wakes back to
    // sleep.
    cv.wait(lock, [this] { return set; });
    // Cleared under the same lock, so one Set lets through one Wait.
    set = false;
  }
};

void BM_CondVarEventSetWait(benchmark::State &state) {
  CondEvent e;
  for (auto _ : state) {
    e.Set();
    e.Wait();
  }
}
BENCHMARK(BM_CondVarEventSetWait);

void BM_YWaitAnyPollEight(benchmark::State &state) {
  HYAsyncOperation ops[8];
  // These seven are never completed; only the last, made from a result, can satisfy the wait.
  for (int i = 0; i < 7; ++i) YAsyncOperationCreate(&ops[i]);
  YAsyncOperationFromResult(nullptr, &ops[7]);
  for (auto _ : state) {
    int32_t index = -1;
    YAsyncOperationWaitAnyTimed(ops, 8, 0, &index);
    benchmark::DoNotOptimize(index);
  }
  for (auto op : ops) YObjectUnref(op);
}
BENCHMARK(BM_YWaitAnyPollEight);

void BM_PollEightEventfds(benchmark::State &state) {
  pollfd fds[8];
  for (auto &f : fds) f = {eventfd(0, EFD_NONBLOCK), POLLIN, 0};
  uint64_t one = 1;
  // Makes the last descriptor readable. Nothing reads it, so the counter stays at 1 and each poll
  // finds one ready descriptor without blocking.
  if (write(fds[7].fd, &one, sizeof one) != sizeof one) state.SkipWithError("eventfd");
  for (auto _ : state) {
    int n = poll(fds, 8, 0);
    benchmark::DoNotOptimize(n);
  }
  for (auto &f : fds) close(f.fd);
}
BENCHMARK(BM_PollEightEventfds);

// Waiting on eight operations while another thread completes one.
void BM_YWaitAnyWokenByAnotherThread(benchmark::State &state) {
  // Hands one operation at a time to the other thread. The exchange takes it and leaves null, so
  // each is completed once; release and acquire make its creation visible there.
  std::atomic<HYAsyncOperation> target{nullptr};
  std::atomic<bool> stop{false};
  std::thread completer([&] {
    while (!stop.load(std::memory_order_acquire)) {
      HYAsyncOperation op = target.exchange(nullptr, std::memory_order_acq_rel);
      // Spins instead of sleeping, so the time doesn't include waking the completer.
      if (op == nullptr) continue;
      YAsyncOperationSetStatus(op, nullptr, nullptr, YASCompleted, nullptr);
      YAsyncOperationSetAsCompleted(op, nullptr);
    }
  });
  HYAsyncOperation ops[8];
  for (auto _ : state) {
    state.PauseTiming();
    for (auto &op : ops) YAsyncOperationCreate(&op);
    state.ResumeTiming();
    // The completer may finish before the wait below begins or after it; the wait has to cope with
    // both. Creating and releasing the eight operations is kept out of the time.
    target.store(ops[5], std::memory_order_release);
    int32_t index = -1;
    YAsyncOperationWaitAny(ops, 8, &index);
    state.PauseTiming();
    for (auto op : ops) YObjectUnref(op);
    state.ResumeTiming();
  }
  stop = true;
  // The thread uses target and stop by reference, so it must end before they go out of scope.
  completer.join();
}
BENCHMARK(BM_YWaitAnyWokenByAnotherThread)->UseRealTime();

// The peer: a wake through eventfd and poll to another thread and back.
void BM_EventfdRoundTrip(benchmark::State &state) {
  int there = eventfd(0, 0), back = eventfd(0, 0);
  std::atomic<bool> stop{false};
  std::thread other([&] {
    pollfd fd = {there, POLLIN, 0};
    uint64_t v;
    // stop is looked at only after poll returns, so ending the thread takes a write as well as the
    // flag.
    while (poll(&fd, 1, -1) > 0 && !stop.load()) {
      // Reading sets the counter back to zero; otherwise the next poll would return at once.
      if (read(there, &v, sizeof v) != sizeof v) break;
      v = 1;
      if (write(back, &v, sizeof v) != sizeof v) break;
    }
  });
  pollfd fds[8];
  fds[0] = {back, POLLIN, 0};
  // These seven never become ready. They make poll look at eight descriptors, as many as the wait
  // on eight operations.
  for (int i = 1; i < 8; ++i) fds[i] = {eventfd(0, EFD_NONBLOCK), POLLIN, 0};
  for (auto _ : state) {
    uint64_t v = 1;
    if (write(there, &v, sizeof v) != sizeof v) break;
    poll(fds, 8, -1);
    if (read(back, &v, sizeof v) != sizeof v) break;
  }
  // Set before the last write, so the thread sees it when that write wakes it.
  stop = true;
  uint64_t v = 1;
  if (write(there, &v, sizeof v) == sizeof v) other.join(); else other.detach();
  // Starts at 1 because entry 0 is back, which is closed separately.
  for (int i = 1; i < 8; ++i) close(fds[i].fd);
  close(there);
  close(back);
}
BENCHMARK(BM_EventfdRoundTrip)->UseRealTime();

void BM_YAsyncFromResultGetResult(benchmark::State &state) {
  for (auto _ : state) {
    HYAsyncOperation op = nullptr;
    YAsyncOperationFromResult(nullptr, &op);
    HYObject result = nullptr;
    YAsyncOperationGetResult(op, &result);
    benchmark::DoNotOptimize(result);
    YObjectUnref(op);
  }
}
BENCHMARK(BM_YAsyncFromResultGetResult);

void BM_PromiseFuture(benchmark::State &state) {
  for (auto _ : state) {
    std::promise<void *> p;
    std::future<void *> f = p.get_future();
    // The value is set before get, so get never blocks and no second thread takes part.
    p.set_value(nullptr);
    benchmark::DoNotOptimize(f.get());
  }
}
BENCHMARK(BM_PromiseFuture);

}  // namespace
