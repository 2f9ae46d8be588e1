#include <iterator>

#include "ycore/event.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

TEST(Event, EmptyEventPaths) {
  YEvent event;
  event.pCallbacks = &event;  // garbage before init
  event.invocationCount = 5;
  ASSERT_EQ(YEventInit(&event), 0);
  EXPECT_EQ(event.pCallbacks, nullptr);
  EXPECT_EQ(event.invocationCount, 0);
  uint32_t empty = 0;
  EXPECT_EQ(YEventIsEmpty(&event, &empty), 0);
  EXPECT_EQ(empty, 1u);
  // An empty snapshot changes nothing, so no release is due.
  HYCallback *callbacks = &event.pCallbacks;
  int32_t count = -1;
  EXPECT_EQ(YEventGetCallbacks(&event, &callbacks, &count), 0);
  EXPECT_EQ(callbacks, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(event.invocationCount, 0);
  EXPECT_EQ(YEventReleaseCallbacks(&event, nullptr, 0), 0);
  EXPECT_EQ(YEventDispose(&event), 0);
}

TEST(Event, DisposeIsRefusedWhileBusy) {
  YEvent event;
  YEventInit(&event);
  event.invocationCount = 1;  // a raise running
  EXPECT_EQ(YEventDispose(&event), -7);
  EXPECT_LAST_ERROR(-7, "YEvent is busy");
  event.invocationCount = -1;  // a removal running
  EXPECT_EQ(YEventDispose(&event), -7);
  EXPECT_LAST_ERROR(-7, "YEvent is busy");
  event.invocationCount = 0;
  EXPECT_EQ(YEventDispose(&event), 0);
}

YEvent gEvent;
HYCallback *gCallbacks = nullptr;
HYCallback gOneCallback[1] = {};
int32_t gCount = 0;
uint32_t gResult = 0;

TEST(Event, ArgumentChecks) {
  YEventInit(&gEvent);
  struct Case {
    YResult (*call)();
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {[] { return YEventInit(nullptr); }, -11, "Argument is NULL", "pEvent"},
      {[] { return YEventDispose(nullptr); }, -11, "Argument is NULL", "pEvent"},
      {[] { return YEventIsEmpty(nullptr, &gResult); }, -11, "Argument is NULL", "pEvent"},
      {[] { return YEventIsEmpty(&gEvent, nullptr); }, -11, "Argument is NULL", "pResult"},
      {[] { return YEventGetCallbacks(&gEvent, nullptr, &gCount); }, -11, "Argument is NULL",
       "parhCallbacks"},
      {[] { return YEventGetCallbacks(&gEvent, &gCallbacks, nullptr); }, -11, "Argument is NULL",
       "pCount"},
      {[] { return YEventReleaseCallbacks(&gEvent, nullptr, 2); }, -11, "Argument is NULL",
       "arhCallbacks"},
      {[] { return YEventReleaseCallbacks(&gEvent, gOneCallback, -1); }, -12,
       "count is less than zero", "count"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.call(), c.code) << c.param;
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
}

TEST(Event, TypeIsAPrimitiveOfSixteenBytes) {
  HYType hType = nullptr;
  ASSERT_EQ(YEventTypeOf(&hType), 0);
  const YType *p = static_cast<const YType *>(hType);
  EXPECT_EQ(p->kind, Y_TYPE_KIND_PRIMITIVE);
  EXPECT_EQ(p->instanceSize, sizeof(YEvent));
  EXPECT_EQ(p->attributes, static_cast<uint32_t>(YAPublic));
  EXPECT_EQ(p->typeCode, static_cast<uint32_t>(YTCOther));
}

}  // namespace
