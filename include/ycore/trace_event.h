/* YCore: trace event types and trace options. */
#ifndef YCORE_TRACE_EVENT_H
#define YCORE_TRACE_EVENT_H

#include "ycore/base.h"

/* How grave a trace event is: a source's level is None or one single value,
   a listener's filter any set of them. The graver, the smaller. */
typedef int32_t YTraceEventType;
#define Y_TRACE_EVENT_TYPE_CONSTANTS(X) \
  X(YTETNone, 0)                        \
  X(YTETCritical, 1)                    \
  X(YTETError, 2)                       \
  X(YTETWarning, 4)                     \
  X(YTETInformation, 8)                 \
  X(YTETVerbose, 16)                    \
  X(YTETAll, -1)
enum { Y_TRACE_EVENT_TYPE_CONSTANTS(Y_ENUM_MEMBER) };

/* The footer lines a trace listener writes after an event. */
typedef int32_t YTraceOptions;
#define Y_TRACE_OPTIONS_CONSTANTS(X) \
  X(YTONone, 0)                      \
  X(YTODateTime, 2)                  \
  X(YTOTimestamp, 4)                 \
  X(YTOProcessId, 8)                 \
  X(YTOThreadId, 16)                 \
  X(YTOCallStack, 32)
enum { Y_TRACE_OPTIONS_CONSTANTS(Y_ENUM_MEMBER) };

/* 1 when value is a level (None or one single event type), else 0. */
Y_API YBoolean YTraceEventTypeIsValidLevel(YTraceEventType value);
/* 1 when value is one single event type (Critical to Verbose), else 0. */
Y_API YBoolean YTraceEventTypeIsValidSingle(YTraceEventType value);

/* Store a new reference to the YTraceEventType or YTraceOptions enum type in *phType. */
Y_API YResult YTraceEventTypeTypeOf(HYType *phType);
Y_API YResult YTraceOptionsTypeOf(HYType *phType);

#endif
