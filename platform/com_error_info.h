// The thread's COM error information: the description and source a COM
// host leaves for the caller of a failed call, as the system keeps it for
// GetErrorInfo. Each thread holds at most one record; reading it takes it
// out. A thread's record is freed when the thread ends.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yplat {

// A record taken out of the thread: texts from malloc, NUL-terminated,
// each may be null. Free it with ComErrorInfoFree.
struct ComErrorInfo {
  char16_t *description;
  size_t descriptionLength;
  char16_t *source;
  size_t sourceLength;
};

// Replaces the calling thread's record with copies of the texts (null:
// none). Returns 0, or the Windows code 8 when memory runs out (the thread
// then has no record).
uint32_t ComErrorInfoSet(const char16_t *description, size_t descriptionLength,
                         const char16_t *source, size_t sourceLength);

// Takes the calling thread's record out (the thread has none afterwards).
// False, with *pInfo zeroed, when there is none.
bool ComErrorInfoTake(ComErrorInfo *pInfo);

// Frees the texts of a record taken out and zeroes it.
void ComErrorInfoFree(ComErrorInfo *pInfo);

// Unload: frees the calling thread's record and deletes the key, so that no
// thread's end calls into unmapped code. Records of other threads are lost.
void ComErrorInfoShutdown();

}  // namespace yplat
