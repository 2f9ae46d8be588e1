/*
 * Makes, waits on and frees the pthread mutex behind a mutex handle, and turns pthread errors into
 * wait results or Windows codes. The inline MutexRelease and MutexWait settle the plain cases
 * themselves and come here with an error or with a timeout of zero or more. Both kinds of wait end
 * in MutexAnswer, which also repairs a mutex whose owner died.
 */
#include "platform/mutex_handle.h"

#include <time.h>

#include <cerrno>
#include <cstdlib>

#include "platform/wait_deadline.h"
#include "platform/win32_error.h"

namespace yplat {
namespace {

constexpr uint32_t kWin32NotOwner = 288;

// The wall-clock instant the monotonic time left away: timedlock takes
// CLOCK_REALTIME (the sanitizers intercept it, not clocklock).
timespec RealtimeAfter(int64_t leftNs) {
  timespec at;
  clock_gettime(CLOCK_REALTIME, &at);
  at.tv_sec += leftNs / 1000000000LL;
  // Both parts are below 1000000000, so one carry is enough: 700000000 on the clock plus 1.5 s
  // left makes 1200000000, which becomes one more second and 200000000.
  at.tv_nsec += leftNs % 1000000000LL;
  if (at.tv_nsec >= 1000000000L) {
    at.tv_sec += 1;
    at.tv_nsec -= 1000000000L;
  }
  return at;
}

}  // namespace

WaitResult MutexAnswer(MutexRecord *record, int err, uint32_t *pWin32Code) {
  switch (err) {
    case 0:
      return WaitResult::kSignaled;
    case EOWNERDEAD:
      // The caller already holds the lock here. Without this call its unlock would make the mutex
      // unusable for good, and later lockers would get ENOTRECOVERABLE.
      pthread_mutex_consistent(&record->mutex);
      return WaitResult::kAbandoned;
    case EBUSY:
    case ETIMEDOUT:
      return WaitResult::kTimedOut;
    default:
      *pWin32Code = Win32FromErrno(err);
      return WaitResult::kFailed;
  }
}

uint32_t MutexCreate(bool initiallyOwned, void **pHandle) {
  auto *record = static_cast<MutexRecord *>(calloc(1, sizeof(MutexRecord)));
  if (record == nullptr) return kWin32NotEnoughMemory;
  record->header.kind = HandleKind::kMutex;
  record->header.refs = 1;
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  int err = pthread_mutex_init(&record->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
  if (err != 0) {
    free(record);
    return Win32FromErrno(err);
  }
  if (initiallyOwned) pthread_mutex_lock(&record->mutex);
  *pHandle = record;
  return kWin32Success;
}

uint32_t MutexReleaseError(int err) {
  return err == EPERM ? kWin32NotOwner : Win32FromErrno(err);
}

void MutexRecordFree(MutexRecord *record) {
  pthread_mutex_destroy(&record->mutex);
  free(record);
}

WaitResult MutexWaitTimed(MutexRecord *record, int32_t timeoutMs, uint32_t *pWin32Code) {
  if (timeoutMs == 0) return MutexAnswer(record, pthread_mutex_trylock(&record->mutex), pWin32Code);
  Deadline deadline = DeadlineAfter(timeoutMs);
  for (;;) {
    // Worked out afresh each round, so a clock step during one wait does not distort the next.
    timespec at = RealtimeAfter(DeadlineLeftNs(deadline));
    int err = pthread_mutex_timedlock(&record->mutex, &at);
    // A wall clock set back or forward ends the wait by the monotonic time.
    if (err != ETIMEDOUT || DeadlineLeftNs(deadline) == 0)
      return MutexAnswer(record, err, pWin32Code);
  }
}

}  // namespace yplat
