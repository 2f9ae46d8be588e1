/*
 * Routes the reader-writer lock calls through a table of function pointers filled at start-up.
 * YRWLockInitialize takes the system's slim lock if all seven of its functions are found, and
 * otherwise the library's own lock. YRWLockInit starts the core if the table is still empty; the
 * enter, try and exit calls use the table without a test, so YRWLockInit must come first.
 */
#include "threading/rwlock.h"

#include "platform/kernel_procs.h"
#include "ycore/core.h"
#include "ycore/module.h"
#include "ycore/rwlock.h"

namespace {

static_assert(sizeof(YRWLock) == 8);

// Empty until start-up; written only then, before other threads run.
ycore::RWLockOps gOps;

template <typename F>
bool Bind(const char *name, F *&slot) {
  yplat::KernelProc proc = yplat::KernelProcAddress(name);
  if (proc == nullptr) return false;
  slot = reinterpret_cast<F *>(proc);
  return true;
}

}  // namespace

void YRWLockInit(YRWLock *pLock) {
  // The core's start binds the operations; without them the lock is unusable.
  if (gOps.init == nullptr &&
      (YModuleCheckInitP(&YCoreModuleOf, 0) < 0 || gOps.init == nullptr))
    return;
  gOps.init(pLock);
}

void YRWLockEnterRead(YRWLock *pLock) { gOps.enterRead(pLock); }
void YRWLockEnterWrite(YRWLock *pLock) { gOps.enterWrite(pLock); }
int32_t YRWLockTryEnterRead(YRWLock *pLock) { return gOps.tryEnterRead(pLock); }
int32_t YRWLockTryEnterWrite(YRWLock *pLock) { return gOps.tryEnterWrite(pLock); }
void YRWLockExitRead(YRWLock *pLock) { gOps.exitRead(pLock); }
void YRWLockExitWrite(YRWLock *pLock) { gOps.exitWrite(pLock); }

void YRWLockDispose(YRWLock *pLock) {
  if (pLock->value == nullptr) return;
  // The slim lock leaves this pointer null, as it has nothing to release; the library's own lock
  // frees its record here.
  if (gOps.dispose != nullptr) gOps.dispose(pLock);
  pLock->value = nullptr;
}

YResult YRWLockInitialize(void) {
  // Filled locally first: if, say, the sixth lookup fails, the five already found never reach gOps
  // and the two kinds of lock are not mixed.
  ycore::RWLockOps ops{};
  bool bound = Bind("InitializeSRWLock", ops.init) &&
               Bind("AcquireSRWLockExclusive", ops.enterWrite) &&
               Bind("TryAcquireSRWLockExclusive", ops.tryEnterWrite) &&
               Bind("ReleaseSRWLockExclusive", ops.exitWrite) &&
               Bind("AcquireSRWLockShared", ops.enterRead) &&
               Bind("TryAcquireSRWLockShared", ops.tryEnterRead) &&
               Bind("ReleaseSRWLockShared", ops.exitRead);
  if (bound) {
    gOps = ops;
    return 0;
  }
  gOps = ycore::kFallbackRWLockOps;
  return ycore::FallbackRWLockStart();
}

// Also called when the slim lock was bound; the stop then finds neither guard nor slot and returns
// 0.
YResult YRWLockUninitialize(void) { return ycore::FallbackRWLockStop(); }
