/*
 * Looks up system procedures by name in a fixed table of this library's own replacements. A lookup
 * first compares the name with the hidden one, then searches the rows in order for an exact,
 * case-sensitive match.
 */
#include "platform/kernel_procs.h"

#include <cstring>

#include "platform/srwlock.h"
#include "platform/thread_handle.h"

namespace yplat {
namespace {

struct ProcRow {
  const char *name;
  // Stored under one common function type; a caller must cast it back to the real signature before
  // calling.
  KernelProc proc;
};

// Address constants: the table is filled at load time, before any constructor.
#define Y_PROC(name, f) \
  { name, reinterpret_cast<KernelProc>(&f) }

const ProcRow kProcs[] = {
    Y_PROC("InitializeSRWLock", SrwInitialize),
    Y_PROC("AcquireSRWLockExclusive", SrwAcquireExclusive),
    Y_PROC("TryAcquireSRWLockExclusive", SrwTryAcquireExclusive),
    Y_PROC("ReleaseSRWLockExclusive", SrwReleaseExclusive),
    Y_PROC("AcquireSRWLockShared", SrwAcquireShared),
    Y_PROC("TryAcquireSRWLockShared", SrwTryAcquireShared),
    Y_PROC("ReleaseSRWLockShared", SrwReleaseShared),
    Y_PROC("GetThreadId", ThreadGetIdRow),
    Y_PROC("SetThreadDescription", ThreadSetDescriptionRow),
};

#undef Y_PROC

// Holds the caller's pointer, not a copy, so the string must stay valid while it is set.
const char *gHidden = nullptr;

}  // namespace

KernelProc KernelProcAddress(const char *name) {
  if (gHidden != nullptr && strcmp(name, gHidden) == 0) return nullptr;
  for (const ProcRow &row : kProcs)
    if (strcmp(row.name, name) == 0) return row.proc;
  return nullptr;
}

void KernelProcHide(const char *name) { gHidden = name; }

}  // namespace yplat
