/*
 * Keeps a reference-counted record per thread, whose futex words carry its state to other threads.
 * ThreadStart creates a record and blocks until Entry, on the new thread, publishes the tid; Entry
 * later sets ended and drops the thread's reference. A thread not started here gets its record
 * from ThreadCurrentRecord and must run ThreadEndCurrent for its waiters to wake. ThreadWait
 * sleeps on ended or joins directly, with joinState choosing the one waiter that joins.
 */
#include "platform/thread_handle.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/futex.h"
#include "platform/utf16.h"
#include "platform/wait_deadline.h"
#include "platform/win32_error.h"

namespace yplat {
namespace {

// The calling thread's record: the thread holds one reference through it.
constinit thread_local ThreadRecord *tCurrent = nullptr;

// Code 6 becomes 0x80070006, negative as an int32_t.
int32_t HResultFromWin32(uint32_t code) { return static_cast<int32_t>(0x80070000u | code); }

std::atomic_ref<uint32_t> Word(uint32_t &word) { return std::atomic_ref<uint32_t>(word); }

// Zeroed memory is the starting state of the futex words: not ended, not joined, no tid yet. The
// single reference is the thread's own; ThreadStart raises the count for its caller.
ThreadRecord *NewRecord(uint32_t started) {
  auto *record = static_cast<ThreadRecord *>(calloc(1, sizeof(ThreadRecord)));
  if (record == nullptr) return nullptr;
  record->header.kind = HandleKind::kThread;
  record->header.refs = 1;
  record->started = started;
  return record;
}

void Release(ThreadRecord *record) {
  if (Word(record->header.refs).fetch_sub(1, std::memory_order_acq_rel) == 1)
    ThreadRecordFree(record);
}

// The store comes before the wake, so a waiter about to sleep finds the word changed and does not
// block. The caller must still hold a reference, as the wake uses the record's address.
void MarkEnded(ThreadRecord *record) {
  Word(record->ended).store(1, std::memory_order_release);
  FutexWake(&record->ended, INT_MAX);
}

void *Entry(void *arg) {
  auto *record = static_cast<ThreadRecord *>(arg);
  tCurrent = record;
  const auto tid = static_cast<uint32_t>(gettid());
  *record->pIdSlot = tid;
  // Stored after *pIdSlot, so that ThreadStart's acquire load of a non-zero tid makes the id slot
  // visible to the starter too.
  Word(record->tid).store(tid, std::memory_order_release);
  FutexWake(&record->tid, INT_MAX);
  record->start(record->arg);
  tCurrent = nullptr;
  MarkEnded(record);
  Release(record);
  return nullptr;
}

ThreadRecord *ThreadOf(void *handle) {
  if (handle == kCurrentThreadHandle) return tCurrent;
  return reinterpret_cast<ThreadRecord *>(HandleOfKind(handle, HandleKind::kThread));
}

}  // namespace

uint64_t CurrentThreadId() { return static_cast<uint64_t>(gettid()); }

uint32_t ThreadStart(void (*start)(void *), void *arg, void **pHandleSlot, uint64_t *pIdSlot) {
  ThreadRecord *record = NewRecord(1);
  if (record == nullptr) return kWin32NotEnoughMemory;
  // Both references are counted before pthread_create, because the new thread may finish and drop
  // its own before that call returns.
  record->header.refs = 2;  // the caller's and the thread's
  record->start = start;
  record->arg = arg;
  record->pIdSlot = pIdSlot;
  *pHandleSlot = record;
  if (int err = pthread_create(&record->pthread, nullptr, &Entry, record); err != 0) {
    *pHandleSlot = nullptr;
    free(record);
    // Win32FromErrno has no row for EAGAIN and would answer 31.
    return err == EAGAIN ? kWin32NotEnoughMemory : Win32FromErrno(err);
  }
  while (Word(record->tid).load(std::memory_order_acquire) == 0) FutexWait(&record->tid, 0);
  return kWin32Success;
}

bool ThreadIsCurrent(void *handle) {
  // Without the null test, a thread that has no record would match a null handle.
  return handle == kCurrentThreadHandle || (handle != nullptr && handle == tCurrent);
}

void ThreadSleep(uint32_t milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  Deadline deadline = DeadlineAfter(static_cast<int32_t>(milliseconds));
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline.at, nullptr) == EINTR) {
  }
}

ThreadRecord *ThreadCurrentRecord() {
  if (tCurrent == nullptr) {
    ThreadRecord *record = NewRecord(0);
    if (record == nullptr) return nullptr;
    record->tid = static_cast<uint32_t>(gettid());
    tCurrent = record;
  }
  // tCurrent keeps the first reference and this one is the caller's, so a fresh record leaves with
  // a count of 2.
  HandleAddRef(&tCurrent->header);
  return tCurrent;
}

void ThreadEndCurrent() {
  ThreadRecord *record = tCurrent;
  // Entry does this work for started threads; doing it here as well would drop their reference
  // twice.
  if (record == nullptr || record->started != 0) return;
  tCurrent = nullptr;
  MarkEnded(record);
  Release(record);
}

void ThreadRecordFree(ThreadRecord *record) {
  // After a join the pthread_t is no longer valid, so it must not be detached.
  if (record->started != 0 && Word(record->joinState).load(std::memory_order_acquire) != 2)
    pthread_detach(record->pthread);
  free(record);
}

WaitResult ThreadWait(ThreadRecord *record, int32_t timeoutMs) {
  std::atomic_ref<uint32_t> ended = Word(record->ended);
  std::atomic_ref<uint32_t> state = Word(record->joinState);
  // A wait without time-out on a thread started here joins it at once: the
  // join returns only after the thread left, and needs no second wake-up.
  // The thread itself never joins: it waits for its own end as the system's
  // wait does.
  bool joinNow = timeoutMs < 0 && record->started != 0 && record != tCurrent &&
                 state.load(std::memory_order_acquire) == 0;
  if (!joinNow && ended.load(std::memory_order_acquire) == 0) {
    Deadline deadline = DeadlineAfter(timeoutMs);
    while (ended.load(std::memory_order_acquire) == 0) {
      // A time-out of 0 makes FutexWaitUntil return false at once. The second read of ended
      // catches a thread that finished just as the time ran out.
      if (!FutexWaitUntil(&record->ended, 0, deadline) &&
          ended.load(std::memory_order_acquire) == 0)
        return WaitResult::kTimedOut;
    }
  }
  if (record->started == 0) return WaitResult::kSignaled;
  uint32_t none = 0;
  // A pthread may be joined only once: the waiter that moves joinState from 0 to 1 joins, and the
  // others sleep until it reads 2. The time-out does not bound this step.
  if (state.compare_exchange_strong(none, 1, std::memory_order_acq_rel)) {
    pthread_join(record->pthread, nullptr);
    state.store(2, std::memory_order_release);
    FutexWake(&record->joinState, INT_MAX);
  } else {
    while (state.load(std::memory_order_acquire) != 2) FutexWait(&record->joinState, 1);
  }
  return WaitResult::kSignaled;
}

uint32_t ThreadGetIdRow(void *handle) {
  ThreadRecord *record = ThreadOf(handle);
  if (record == nullptr)
    return handle == kCurrentThreadHandle ? static_cast<uint32_t>(gettid()) : 0;
  return Word(record->tid).load(std::memory_order_acquire);
}

int32_t ThreadSetDescriptionRow(void *handle, const char16_t *name) {
  uint32_t tid = ThreadGetIdRow(handle);
  if (tid == 0) return HResultFromWin32(kWin32InvalidHandle);
  char text[16];
  // With room for 15 bytes, 14 ASCII letters and then a two-byte character would need 16, so just
  // the 14 are kept.
  size_t n = Utf16ToUtf8(name, Utf16Length(name), text, 15, nullptr);
  text[n] = 0;
  if (tid == static_cast<uint32_t>(gettid())) {
    if (int err = pthread_setname_np(pthread_self(), text); err != 0)
      return HResultFromWin32(Win32FromErrno(err));
    return 0;
  }
  // Another thread by its id, not its pthread_t: a thread that ended (and
  // may be joined meanwhile) then fails to open instead of being touched.
  char path[48];
  snprintf(path, sizeof path, "/proc/self/task/%u/comm", tid);
  int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return HResultFromWin32(Win32FromErrno(errno));
  ssize_t written = write(fd, text, n);
  // Saved first, since close may overwrite errno.
  int err = errno;
  close(fd);
  if (written != static_cast<ssize_t>(n)) return HResultFromWin32(Win32FromErrno(err));
  return 0;
}

}  // namespace yplat
