/* YCore: monitors, re-entrant locks embedded in the structure they guard. */
#ifndef YCORE_MONITOR_H
#define YCORE_MONITOR_H

#include "ycore/base.h"

/* All zero until YMonitorInit and again after YMonitorDispose. */
typedef struct YMonitor {
  uintptr_t reserved[5];
} YMonitor;

/* Initialises a zero-filled monitor; must precede every other call. */
Y_API void YMonitorInit(YMonitor *pMonitor);
/* Blocks without time-out until the calling thread owns the monitor; re-entrant. */
Y_API void YMonitorEnter(YMonitor *pMonitor);
/* Enters without blocking; non-zero when the calling thread now owns the monitor. */
Y_API YBoolean YMonitorTryEnter(YMonitor *pMonitor);
/* Leaves once; the owner leaves as many times as it entered. */
Y_API void YMonitorExit(YMonitor *pMonitor);
/* Deletes an initialised, unowned monitor and zero-fills it; an all-zero one is left alone. */
Y_API void YMonitorDispose(YMonitor *pMonitor);

/* The YMonitor type, registered on first use; one reference to the caller. */
Y_API YResult YMonitorTypeOf(HYType *phType);

#endif
