// The callback block as the core sees it: events read procedure and
// parameter straight from it on every raise.
#pragma once

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "core/block_count.h"
#include "core/check.h"
#include "ycore/callback.h"

namespace ycore {

// 48 bytes, zero-filled at creation; only the count changes afterwards.
struct CallbackRecord {
  int32_t refCount;
  YCallbackProc pProc;
  void *pParam;
  YCallbackReleaseParamProc pRelease;
  YCallbackHashParamProc pHash;
  YCallbackEqualsParamProc pEquals;
};
static_assert(offsetof(CallbackRecord, refCount) == 0);
static_assert(offsetof(CallbackRecord, pProc) == 8);
static_assert(offsetof(CallbackRecord, pParam) == 16);
static_assert(offsetof(CallbackRecord, pRelease) == 24);
static_assert(offsetof(CallbackRecord, pHash) == 32);
static_assert(offsetof(CallbackRecord, pEquals) == 40);
static_assert(sizeof(CallbackRecord) == 48);

inline CallbackRecord *AsCallback(HYCallback hCallback) {
  return static_cast<CallbackRecord *>(hCallback);
}

// Adds one reference to a non-null callback; -8 at the limit.
inline YResult CallbackAddReference(HYCallback hCallback) {
  if (!BlockCountUp(AsCallback(hCallback)->refCount)) [[unlikely]] return Fail(kOverflow);
  return kOk;
}

// The equality of two callbacks, without argument checks.
YResult CallbackEqualsCore(HYCallback hCallback1, HYCallback hCallback2, uint32_t *pResult);

}  // namespace ycore
