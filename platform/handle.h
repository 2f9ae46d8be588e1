// Operating-system handles of the library's wait objects and threads.
//
// A handle is the address of a reference-counted record of ours that begins
// with its kind. Null is no handle, all ones the invalid handle value and
// (HANDLE)-2 the calling thread's pseudo-handle. Closing drops a reference,
// duplicating adds one; a record of the wrong kind fails as the system call
// does on a wrong handle (6).
#pragma once

#include <cstdint>

namespace yplat {

enum class HandleKind : uint32_t {
  kThread = 0x59544852,     // "YTHR"
  kMutex = 0x594D5458,      // "YMTX"
  kSemaphore = 0x5953454D,  // "YSEM"
  kEvent = 0x59455654,      // "YEVT"
};

struct HandleRecord {
  HandleKind kind;
  uint32_t refs;  // atomic
};

inline void *const kInvalidHandle = reinterpret_cast<void *>(~uintptr_t{0});
inline void *const kCurrentThreadHandle = reinterpret_cast<void *>(~uintptr_t{1});

// What a wait answers.
enum class WaitResult : uint32_t { kSignaled, kTimedOut, kAbandoned, kFailed };

// The record of that kind behind handle; null for anything else.
inline HandleRecord *HandleOfKind(void *handle, HandleKind kind) {
  if (handle == nullptr || handle == kInvalidHandle || handle == kCurrentThreadHandle)
    return nullptr;
  auto *record = static_cast<HandleRecord *>(handle);
  return record->kind == kind ? record : nullptr;
}

// Adds a reference for a new holder.
void HandleAddRef(HandleRecord *record);

// CloseHandle: drops one reference (the last frees the record). Returns 0
// or the Windows code of the failure.
uint32_t HandleClose(void *handle);

// DuplicateHandle within the process: the same record with one more
// reference; the current thread's pseudo-handle gives that thread's record.
uint32_t HandleDuplicate(void *handle, void **pDuplicate);

// WaitForSingleObject: -1 waits for ever, 0 polls, else a monotonic
// deadline that many milliseconds ahead. *pWin32Code receives the failure's
// code for kFailed. platform/handle_wait.h has the mutex's wait inline.
WaitResult HandleWaitAny(void *handle, int32_t timeoutMs, uint32_t *pWin32Code);

}  // namespace yplat
