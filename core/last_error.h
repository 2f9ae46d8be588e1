// The thread's last error and the error guard.
//
// Both live from YErrorInitialize to YErrorUninitialize: the last-error
// slot holds one reference to the thread's YError, the guard is set while
// the thread runs inside the error machinery, so that nothing recorded
// meanwhile replaces or recurses into the error being built or read.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/error.h"
#include "ycore/tls.h"

namespace ycore {

struct ErrorSlots {
  HYTls lastError;  // object slot
  bool guardReady;  // the guard exists: from YErrorInitialize to YErrorUninitialize
};

extern constinit ErrorSlots gErrorSlots;

// The calling thread's guard: set while it runs inside the error machinery.
// A byte of its own rather than a slot, as every setter reads and writes it
// several times.
extern constinit thread_local uint8_t tErrorGuard;

// Holds the calling thread's guard for its scope when it finds the guard in
// place and clear; otherwise holds nothing and leaves the guard alone.
class ErrorGuard {
 public:
  ErrorGuard() {
    if (gErrorSlots.guardReady && tErrorGuard == 0) {
      tErrorGuard = 1;
      held_ = true;
    }
  }
  ~ErrorGuard() { Release(); }
  ErrorGuard(const ErrorGuard &) = delete;
  ErrorGuard &operator=(const ErrorGuard &) = delete;

  bool Held() const { return held_; }
  // Clears the guard early (before a call that takes it again).
  void Release() {
    if (held_) tErrorGuard = 0;
    held_ = false;
  }

 private:
  bool held_ = false;
};

// Takes the last error out of its slot; its reference passes to the caller
// (null: none). The caller holds the guard.
YResult TakeLastError(HYError *phError);

// The calling thread's last error without a new reference (null: none).
inline HYError PeekLastError() {
  return gErrorSlots.lastError != nullptr ? YTlsGetValueRaw(gErrorSlots.lastError) : nullptr;
}

}  // namespace ycore
