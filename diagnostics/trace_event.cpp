#include "ycore/trace_event.h"

namespace {

// The single event types are the powers of two from Critical to Verbose.
constexpr bool IsSingle(int32_t value) {
  return value > 0 && value <= YTETVerbose && (value & (value - 1)) == 0;
}

}  // namespace

Y_API YBoolean YTraceEventTypeIsValidLevel(YTraceEventType value) {
  return value == YTETNone || IsSingle(value);
}

Y_API YBoolean YTraceEventTypeIsValidSingle(YTraceEventType value) { return IsSingle(value); }
