// Critical sections: re-entrant locks of 40 bytes.
//
// A recursive pthread mutex. An initialised one is never all zero (its kind
// field is set), which lets owners tell it from never-initialised memory.
#pragma once

#include <pthread.h>

namespace yplat {

using CriticalSection = pthread_mutex_t;
static_assert(sizeof(CriticalSection) == 40 && alignof(CriticalSection) == 8);

// Cannot fail: glibc allocates nothing for a recursive mutex.
void CriticalSectionInit(CriticalSection *cs);

// Must not be owned.
void CriticalSectionDelete(CriticalSection *cs);

inline void CriticalSectionEnter(CriticalSection *cs) { pthread_mutex_lock(cs); }

// True when the calling thread now owns it (also when it already did).
inline bool CriticalSectionTryEnter(CriticalSection *cs) { return pthread_mutex_trylock(cs) == 0; }

inline void CriticalSectionLeave(CriticalSection *cs) { pthread_mutex_unlock(cs); }

}  // namespace yplat
