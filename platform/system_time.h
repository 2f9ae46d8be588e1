// Wall clock, local time zone and random bytes, behind pointers that tests
// replace. Each returns 0 or an errno value; callers record the failure as
// the Windows call it stands for.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yplat {

// The wall clock as FILETIME ticks (100 ns since 1601-01-01).
using ReadClockProc = int (*)(int64_t *pFileTime);
// The offset from universal time, in seconds, of the current zone at the
// universal time unixSeconds (seconds since 1970-01-01, negative before).
using ZoneOffsetProc = int (*)(int64_t unixSeconds, int64_t *pOffsetSeconds);
// size random bytes into p.
using RandomBytesProc = int (*)(void *p, size_t size);

struct SystemTimeProcs {
  ReadClockProc readClock;
  ZoneOffsetProc zoneOffset;
  RandomBytesProc randomBytes;
};

// The procedures in use; tests swap entries and put the originals back.
extern SystemTimeProcs gSystemTime;
// The system's own procedures.
extern const SystemTimeProcs kSystemTimeProcs;

}  // namespace yplat
