/* YCore: trace event types and trace options. */
#ifndef YCORE_TRACE_EVENT_H
#define YCORE_TRACE_EVENT_H

#include "ycore/base.h"

/* How grave a trace event is: a source's level is None or one single value,
   a listener's filter any set of them. The graver, the smaller. */
typedef int32_t YTraceEventType;
enum {
  YTETNone = 0,
  YTETCritical = 1,
  YTETError = 2,
  YTETWarning = 4,
  YTETInformation = 8,
  YTETVerbose = 16,
  YTETAll = -1
};

/* The footer lines a trace listener writes after an event. */
typedef int32_t YTraceOptions;
enum {
  YTONone = 0,
  YTODateTime = 2,
  YTOTimestamp = 4,
  YTOProcessId = 8,
  YTOThreadId = 16,
  YTOCallStack = 32
};

/* 1 when value is a level (None or one single event type), else 0. */
Y_API YBoolean YTraceEventTypeIsValidLevel(YTraceEventType value);
/* 1 when value is one single event type (Critical to Verbose), else 0. */
Y_API YBoolean YTraceEventTypeIsValidSingle(YTraceEventType value);

/* Store a new reference to the YTraceEventType or YTraceOptions enum type in *phType. */
Y_API YResult YTraceEventTypeTypeOf(HYType *phType);
Y_API YResult YTraceOptionsTypeOf(HYType *phType);

#endif
