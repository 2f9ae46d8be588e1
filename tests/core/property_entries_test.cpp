// The property entry points of types and objects check their type and
// object, in that order, before any name is looked up.
#include <functional>
#include <string>

#include "property_fixture.h"
#include "ycore/error.h"

namespace proptest {
namespace {

using PropertyEntries = PropsTest;

TEST_F(PropertyEntries, TypeFormsCheckTheTypeThenTheObject) {
  HYType hInt32 = nullptr;
  ASSERT_EQ(YInt32TypeOf(&hInt32), 0);
  HYValue hForeign = nullptr;
  ASSERT_EQ(YValueCreateFromInt32(1, 0, &hForeign), 0);
  int32_t value = 0;
  using Entry = std::function<YResult(HYType, HYObject)>;
  const std::pair<const char *, Entry> entries[] = {
      {"get", [&](HYType t, HYObject o) {
         return YTypeGetPropertyValueNN(t, o, nullptr, hInt32, 0, &value, 4, 1, nullptr);
       }},
      {"set", [&](HYType t, HYObject o) {
         return YTypeSetPropertyValueNN(t, o, nullptr, hInt32, 0, &value, 4, 1, 1);
       }},
      {"reset", [](HYType t, HYObject o) { return YTypeReset(t, o); }},
      {"reset one", [](HYType t, HYObject o) { return YTypeResetPropertyValueN(t, o, nullptr); }},
  };
  struct Case {
    HYType hType;
    HYObject hObject;
    YResult code;
    const char *message;
    const char *param;
  };
  const Case cases[] = {
      {nullptr, h_, -11, "Argument is NULL", "hType"},
      {hInt32, h_, -10, "The specified type is not an object type", nullptr},
      {type_, hForeign, -10, "The specified hObject is not an instance of hType", nullptr},
  };
  for (const auto &[what, entry] : entries) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(what) + ": " + c.message);
      EXPECT_EQ(entry(c.hType, c.hObject), c.code);
      EXPECT_LAST_ERROR(c.code, c.message, c.param);
    }
  }
  EXPECT_EQ(gGetCalls + gSetCalls + gResetCalls, 1);  // the reset at creation
  YObjectUnref(hForeign);
  YObjectUnref(hInt32);
}

TEST(PropertyObjectEntries, ANullObjectIsRefused) {
  int32_t value = 0;
  HYValue hValue = nullptr;
  const std::function<YResult()> entries[] = {
      [&] { return YObjectGetPropertyN(nullptr, nullptr, &hValue); },
      [&] {
        return YObjectGetPropertyNN(nullptr, nullptr, nullptr, 0, &value, 4, 1, nullptr);
      },
      [&] { return YObjectGetPropertyPA(nullptr, "A", YInt32TypeOf, 0, &value, 4, 1, nullptr); },
      [&] { return YObjectGetPropertyPW(nullptr, u"A", YInt32TypeOf, 0, &value, 4, 1, nullptr); },
      [&] { return YObjectSetPropertyN(nullptr, nullptr, nullptr); },
      [&] { return YObjectSetPropertyNN(nullptr, nullptr, nullptr, 0, &value, 4, 1, 1); },
      [&] { return YObjectSetPropertyPA(nullptr, "A", YInt32TypeOf, 0, &value, 4, 1, 1); },
      [&] { return YObjectSetPropertyPW(nullptr, u"A", YInt32TypeOf, 0, &value, 4, 1, 1); },
      [&] { return YObjectResetPropertyN(nullptr, nullptr); },
      [&] { return YObjectResetPropertyA(nullptr, "A"); },
      [&] { return YObjectResetPropertyW(nullptr, u"A"); },
      [&] { return YObjectReset(nullptr); },
  };
  for (const auto &entry : entries) {
    SCOPED_TRACE(&entry - entries);
    EXPECT_EQ(entry(), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "hObject");
  }
}

}  // namespace
}  // namespace proptest
