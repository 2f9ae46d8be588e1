// The system's clock (CLOCK_REALTIME), zone (the C library's, re-read with
// tzset before each conversion so that a changed TZ is seen) and random
// source (getrandom).
#include "platform/system_time.h"

#include <errno.h>
#include <pthread.h>
#include <sys/random.h>
#include <time.h>

namespace yplat {
namespace {

constexpr int64_t kFileTimeOfUnixEpoch = 11644473600LL;  // seconds from 1601 to 1970

int ReadClock(int64_t *pFileTime) {
  timespec ts{};
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return errno;
  *pFileTime =
      (static_cast<int64_t>(ts.tv_sec) + kFileTimeOfUnixEpoch) * 10000000LL + ts.tv_nsec / 100;
  return 0;
}

// The C library guards its zone with a lock of its own, which tools cannot see;
// ours makes the re-read and the conversion one step for every caller.
pthread_mutex_t gZoneLock = PTHREAD_MUTEX_INITIALIZER;

int ZoneOffset(int64_t unixSeconds, int64_t *pOffsetSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  tm fields{};
  pthread_mutex_lock(&gZoneLock);
  tzset();
  errno = 0;
  const bool ok = localtime_r(&t, &fields) != nullptr;
  const int err = errno != 0 ? errno : EOVERFLOW;
  pthread_mutex_unlock(&gZoneLock);
  if (!ok) return err;
  *pOffsetSeconds = fields.tm_gmtoff;
  return 0;
}

int RandomBytes(void *p, size_t size) {
  auto *out = static_cast<unsigned char *>(p);
  while (size > 0) {
    const ssize_t n = getrandom(out, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    out += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

constexpr SystemTimeProcs kSystemTimeProcs = {&ReadClock, &ZoneOffset, &RandomBytes};
constinit SystemTimeProcs gSystemTime = kSystemTimeProcs;

}  // namespace yplat
