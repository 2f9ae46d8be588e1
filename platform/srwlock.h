// The slim reader-writer lock: 8 bytes, all zero when free, not re-entrant.
//
// The first 32-bit half is the lock state, the second a counter that writers
// sleep on, so that waking one writer does not wake every reader. Waiting
// writers are preferred: a reader does not join while one is waiting.
#pragma once

#include <cstdint>

namespace yplat {

struct SrwLock {
  uint32_t state;         // reader count or write mark, and two waiting bits
  uint32_t writerNotify;  // bumped on every writer wake-up
};
static_assert(sizeof(SrwLock) == 8);

// Each takes the address of an 8-byte, 8-aligned lock word.
void SrwInitialize(void *lock);
void SrwAcquireExclusive(void *lock);
uint8_t SrwTryAcquireExclusive(void *lock);
void SrwReleaseExclusive(void *lock);
void SrwAcquireShared(void *lock);
uint8_t SrwTryAcquireShared(void *lock);
void SrwReleaseShared(void *lock);

}  // namespace yplat
