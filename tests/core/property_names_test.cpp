// Properties by name in every text form: the same record, value and failure
// whether the name is found in place or through the general lookup.
#include <string>

#include "property_fixture.h"
#include "ycore/error.h"

namespace proptest {
namespace {

// A type of its own, so that its records are complete only after its first
// lookup; one row's name is too long to be read in place.
struct NamesObject {
  YObject header;
  int32_t plain;
  int32_t longOne;
};
constexpr const char16_t *kLongName =
    u"AVeryLongPropertyNameThatGoesOnAndOnForMoreThanSixtyFourUnitsInAll";
inline YPropertyRecord gNamesRows[2];
inline YObjectType gNamesRecord{};
YResult NamesTypeInit(void **ppType) {
  BeginRowsRecord(gNamesRecord, u"TestPropNames", sizeof(NamesObject), gNamesRows);
  gNamesRows[0] = Row(u"Plain", YInt32TypeOf, YAPublic, offsetof(NamesObject, plain));
  gNamesRows[1] = Row(kLongName, YInt32TypeOf, YAPublic, offsetof(NamesObject, longOne));
  *ppType = &gNamesRecord;
  return 0;
}
constexpr auto NamesTypeOf = TypeOfInit<NamesTypeInit>;

std::string Narrow(const char16_t *s) {
  std::string out;
  for (; *s != 0; ++s) out += static_cast<char>(*s);
  return out;
}

TEST(PropertyNames, EveryFormFindsTheRecordBeforeAndAfterItIsComplete) {
  HYObject h = nullptr;
  ASSERT_EQ(YTypeAllocInstanceP(NamesTypeOf, &h), 0);
  auto *o = static_cast<NamesObject *>(h);
  o->plain = 1;
  o->longOne = 2;
  const std::string longA = Narrow(kLongName);
  // Twice: the first lookup completes the records, the second finds them ready.
  for (int round = 0; round < 2; ++round) {
    int32_t value = 0;
    EXPECT_EQ(YObjectGetPropertyPW(h, u"Plain", YInt32TypeOf, 0, &value, 4, 1, nullptr), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(YObjectGetPropertyPA(h, "Plain", YInt32TypeOf, 0, &value, 4, 1, nullptr), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(YObjectGetPropertyPW(h, kLongName, YInt32TypeOf, 0, &value, 4, 1, nullptr), 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(YObjectGetPropertyPA(h, longA.c_str(), YInt32TypeOf, 0, &value, 4, 1, nullptr), 0);
    EXPECT_EQ(value, 2);
    const int32_t written = 10 + round;
    EXPECT_EQ(YObjectSetPropertyPA(h, "Plain", YInt32TypeOf, 0, &written, 4, 1, 1), 0);
    EXPECT_EQ(o->plain, written);
    EXPECT_EQ(YObjectSetPropertyPW(h, kLongName, YInt32TypeOf, 0, &written, 4, 1, 1), 0);
    EXPECT_EQ(o->longOne, written);
    o->plain = 1;
    o->longOne = 2;
  }
  EXPECT_EQ(YObjectUnref(h), 0);
}

TEST_F(PropsTest, NameFormsMissAlike) {
  const std::string longMiss(70, 'x');
  const std::u16string longMissW(70, u'x');
  struct Case {
    const char16_t *w;
    const char *a;
  } cases[] = {
      {u"Missing", "Missing"},
      {u"", ""},
      {longMissW.c_str(), longMiss.c_str()},
      {u"Grüße", "Gr\xc3\xbc\xc3\x9f" "e"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.a);
    int32_t value = 0;
    EXPECT_EQ(YObjectGetPropertyPW(h_, c.w, YInt32TypeOf, 0, &value, 4, 1, nullptr), -10);
    EXPECT_LAST_ERROR(-10, "Property with the specified name not found", c.a);
    EXPECT_EQ(YObjectGetPropertyPA(h_, c.a, YInt32TypeOf, 0, &value, 4, 1, nullptr), -10);
    EXPECT_LAST_ERROR(-10, "Property with the specified name not found", c.a);
    EXPECT_EQ(YObjectSetPropertyPW(h_, c.w, YInt32TypeOf, 0, &value, 4, 1, 1), -10);
    EXPECT_LAST_ERROR(-10, "Property with the specified name not found", c.a);
    EXPECT_EQ(YTypeSetPropertyValuePA(type_, h_, c.a, YInt32TypeOf, 0, &value, 4, 1, 1), -10);
    EXPECT_LAST_ERROR(-10, "Property with the specified name not found", c.a);
  }
}

// A level that replaces YObject's get and set operations sees every
// by-name call, even for a record its base declares.
struct OwnOpsSeen {
  int32_t gets = 0;
  int32_t sets = 0;
} gOwnOps;
YResult OwnGet(HYType, HYObject, HYString, HYType, uint32_t, void *pValue, uint64_t, int32_t,
               uint32_t *) {
  ++gOwnOps.gets;
  *static_cast<int32_t *>(pValue) = 42;
  return 0;
}
YResult OwnSet(HYType, HYObject, HYString, HYType, uint32_t, const void *, uint64_t, int32_t,
               uint32_t) {
  ++gOwnOps.sets;
  return 0;
}
inline YObjectType gOwnOpsRecord{};
YResult OwnOpsTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gOwnOpsRecord, u"TestPropOwnOps", sizeof(PropsObject));
  t.pBaseTypeOf = PropsTypeOf;
  t.baseInstanceSize = sizeof(PropsObject);
  gOwnOpsRecord.pGetProperty = OwnGet;
  gOwnOpsRecord.pSetProperty = OwnSet;
  *ppType = &gOwnOpsRecord;
  return 0;
}
constexpr auto OwnOpsTypeOf = TypeOfInit<OwnOpsTypeInit>;

TEST(PropertyNames, OwnOperationsSeeEveryByNameCall) {
  HYObject h = nullptr;
  ASSERT_EQ(YTypeAllocInstanceP(OwnOpsTypeOf, &h), 0);
  static_cast<PropsObject *>(h)->bounded = 5;
  int32_t value = 0;
  EXPECT_EQ(YObjectGetPropertyPW(h, u"Bounded", YInt32TypeOf, 0, &value, 4, 1, nullptr), 0);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(YObjectGetPropertyPA(h, "Bounded", YInt32TypeOf, 0, &value, 4, 1, nullptr), 0);
  value = 3;
  EXPECT_EQ(YObjectSetPropertyPW(h, u"Bounded", YInt32TypeOf, 0, &value, 4, 1, 1), 0);
  EXPECT_EQ(static_cast<PropsObject *>(h)->bounded, 5);
  EXPECT_EQ(gOwnOps.gets, 2);
  EXPECT_EQ(gOwnOps.sets, 1);
  EXPECT_EQ(YObjectUnref(h), 0);
}

}  // namespace
}  // namespace proptest
