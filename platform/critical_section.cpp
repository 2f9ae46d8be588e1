/*
 * The type is set on a temporary attribute object, which can be destroyed once the mutex has been
 * initialised from it.
 */
#include "platform/critical_section.h"

namespace yplat {

void CriticalSectionInit(CriticalSection *cs) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(cs, &attr);
  pthread_mutexattr_destroy(&attr);
}

void CriticalSectionDelete(CriticalSection *cs) { pthread_mutex_destroy(cs); }

}  // namespace yplat
