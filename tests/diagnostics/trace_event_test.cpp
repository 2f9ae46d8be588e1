#include "ycore/trace_event.h"
#include "ytest.h"

namespace {

TEST(TraceEventType, LevelsAndSingleTypes) {
  struct Case {
    int32_t value;
    YBoolean level;
    YBoolean single;
  } cases[] = {
      {0, 1, 0},   {1, 1, 1},          {2, 1, 1},          {4, 1, 1},  {8, 1, 1},
      {16, 1, 1},  {-1, 0, 0},         {3, 0, 0},          {17, 0, 0}, {32, 0, 0},
      {-16, 0, 0}, {INT32_MIN, 0, 0},  {INT32_MAX, 0, 0},  {64, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(YTraceEventTypeIsValidLevel(c.value), c.level) << c.value;
    EXPECT_EQ(YTraceEventTypeIsValidSingle(c.value), c.single) << c.value;
  }
}

}  // namespace
