/*
 * Presents the platform's critical section as a caller-owned YMonitor by reinterpreting its
 * storage in place, so each call forwards the same address.
 */
#include "ycore/monitor.h"

#include <cstring>

#include "platform/critical_section.h"

namespace {

static_assert(sizeof(YMonitor) == 40 && alignof(YMonitor) == alignof(yplat::CriticalSection));

yplat::CriticalSection *Section(YMonitor *pMonitor) {
  return reinterpret_cast<yplat::CriticalSection *>(pMonitor);
}

}  // namespace

void YMonitorInit(YMonitor *pMonitor) { yplat::CriticalSectionInit(Section(pMonitor)); }

void YMonitorEnter(YMonitor *pMonitor) { yplat::CriticalSectionEnter(Section(pMonitor)); }

YBoolean YMonitorTryEnter(YMonitor *pMonitor) {
  return yplat::CriticalSectionTryEnter(Section(pMonitor)) ? 1 : 0;
}

void YMonitorExit(YMonitor *pMonitor) { yplat::CriticalSectionLeave(Section(pMonitor)); }

void YMonitorDispose(YMonitor *pMonitor) {
  // An all-zero monitor has nothing to delete and is left alone. Zeroing the storage after the
  // delete makes a second dispose do nothing.
  for (uintptr_t word : pMonitor->reserved) {
    if (word != 0) {
      yplat::CriticalSectionDelete(Section(pMonitor));
      memset(pMonitor, 0, sizeof *pMonitor);
      return;
    }
  }
}
