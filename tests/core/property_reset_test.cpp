// Defaults: reset of one property and of every level, defaults at creation
// and the release of property variables at disposal.
#include <string>
#include <vector>

#include "property_fixture.h"
#include "ycore/error.h"

namespace proptest {
namespace {

using PropertyReset = PropsTest;
using Log = std::vector<std::string>;

int32_t Count(HYString h) { return static_cast<YString *>(h)->refCount; }

TEST_F(PropertyReset, WholeTypeStaticOrInstanceLevelsRootFirst) {
  HYType hDerived = nullptr;
  ASSERT_EQ(DerivedTypeOf(&hDerived), 0);
  HYObject hObject = nullptr;
  gResetLog.clear();
  ASSERT_EQ(YTypeAllocInstance(hDerived, &hObject), 0);
  // Creation gave each level its instance defaults before its init, root
  // level first (after the types' first static initialisation gave the
  // static ones).
  const Log created(gResetLog.end() - 3, gResetLog.end());
  EXPECT_EQ(created, (Log{"base instance", "base init", "derived instance"}));

  gResetLog.clear();
  gStatic = 0;
  EXPECT_EQ(YTypeReset(hDerived, nullptr), 0);
  EXPECT_EQ(gResetLog, (Log{"base static", "derived static"}));
  EXPECT_EQ(gStatic, 7);

  gResetLog.clear();
  gStatic = 0;
  EXPECT_EQ(YObjectReset(hObject), 0);
  EXPECT_EQ(gResetLog, (Log{"base instance", "derived instance"}));
  EXPECT_EQ(gStatic, 0);
  EXPECT_EQ(YObjectUnref(hObject), 0);
  YObjectUnref(hDerived);
}

TEST_F(PropertyReset, StaticPropertyOnlyWithoutObject) {
  gStatic = 3;
  EXPECT_EQ(YTypeResetPropertyValueW(type_, h_, u"Static"), 0);
  EXPECT_EQ(gStatic, 3);
  EXPECT_EQ(YTypeResetPropertyValueW(type_, nullptr, u"Static"), 0);
  EXPECT_EQ(gStatic, 7);
  EXPECT_EQ(YTypeResetPropertyValueW(type_, nullptr, u"Bounded"), -10);
  EXPECT_LAST_ERROR(-10, "NULL object specified");
}

TEST_F(PropertyReset, FormsOfDefaults) {
  // Nullable without default value: cleared and zeroed.
  O()->maybe = 4;
  O()->hasMaybe = 1;
  EXPECT_EQ(YObjectResetPropertyW(h_, u"Maybe"), 0);
  EXPECT_EQ(O()->hasMaybe, 0u);
  EXPECT_EQ(O()->maybe, 0);
  // Nullable with a default value.
  O()->hasMaybeDefault = 0;
  EXPECT_EQ(YObjectResetPropertyA(h_, "MaybeDefault"), 0);
  EXPECT_EQ(O()->hasMaybeDefault, 1u);
  EXPECT_EQ(O()->maybeDefault, 5);
  // An Array default that is not empty is left alone.
  int32_t *block = nullptr;
  ASSERT_EQ(YCAlloc(sizeof(int32_t), reinterpret_cast<void **>(&block)), 0);
  O()->arKept = block;
  O()->keptCount = 1;
  EXPECT_EQ(YObjectResetPropertyW(h_, u"Kept"), 0);
  EXPECT_EQ(O()->arKept, block);
  EXPECT_EQ(O()->keptCount, 1);
  // The empty default frees the block.
  ASSERT_EQ(YCAlloc(sizeof(int32_t), reinterpret_cast<void **>(&block)), 0);
  O()->arNumbers = block;
  O()->numberCount = 1;
  EXPECT_EQ(YObjectResetPropertyW(h_, u"Numbers"), 0);
  EXPECT_EQ(O()->arNumbers, nullptr);
  EXPECT_EQ(O()->numberCount, 0);
  // A NoWrite default beyond the bounds is stored all the same.
  EXPECT_EQ(O()->fixed, 50);
  O()->fixed = 3;
  EXPECT_EQ(YObjectResetPropertyW(h_, u"Fixed"), 0);
  EXPECT_EQ(O()->fixed, 50);
  // Neither default nor procedure: nothing changes.
  O()->bounded = 9;
  EXPECT_EQ(YObjectResetPropertyW(h_, u"Bounded"), 0);
  EXPECT_EQ(O()->bounded, 9);
}

std::vector<std::string> gChanged;
YResult OnChanged(HYObject, HYString hName, void *) {
  const char *text = nullptr;
  int32_t n = 0;
  YStringGetBufferA(hName, &n, &text);
  gChanged.emplace_back(text, n);
  return 0;
}

TEST_F(PropertyReset, TextDefaultIsANewStringAndNotifies) {
  ASSERT_EQ(SetText(u"Text", u"other"), 0);
  HYString hKept = nullptr;
  ASSERT_EQ(YStringSet(O()->text, &hKept), 0);
  const int32_t before = Count(hKept);
  gChanged.clear();
  ASSERT_EQ(YObjectAddPropertyChangedCallback(h_, OnChanged, nullptr), 0);
  EXPECT_EQ(YObjectResetPropertyW(h_, u"Text"), 0);
  EXPECT_EQ(Count(hKept), before - 1);
  EXPECT_NE(O()->text, hKept);
  EXPECT_EQ(GetText(u"Text"), "hello");
  EXPECT_EQ(gChanged, std::vector<std::string>{"Text"});
  YStringFree(hKept);

  // A reset procedure runs alone and raises nothing.
  gChanged.clear();
  EXPECT_EQ(YObjectResetPropertyW(h_, u"Counter"), 0);
  EXPECT_EQ(gResetCalls, 2);  // once at creation
  EXPECT_EQ(gCounter, -1);
  EXPECT_TRUE(gChanged.empty());
}

TEST_F(PropertyReset, DefaultsBeforeTheLevelInitAndReleaseAtDisposal) {
  EXPECT_EQ(gExclusiveAtInit, 1);
  EXPECT_EQ(O()->exclusive, 1);
  EXPECT_EQ(GetText(u"Text"), "hello");
  HYString hText = nullptr;
  ASSERT_EQ(YStringSet(O()->text, &hText), 0);
  const int32_t held = Count(hText);
  EXPECT_EQ(YObjectUnref(h_), 0);
  h_ = nullptr;
  EXPECT_EQ(Count(hText), held - 1);
  YStringFree(hText);
}

}  // namespace
}  // namespace proptest

namespace proptest {
namespace {

// Static storage gets its defaults in the type's static initialisation,
// before the first instance exists; instance defaults wait for instances.
int32_t gStaticNumber = 0;
HYString gStaticText = nullptr;
YPropertyRecord gStaticRows[3];
struct StaticsObject {
  YObject header;
  int32_t own;
};
YObjectType gStaticsRecord{};
YResult StaticsTypeInit(void **ppType) {
  BeginRowsRecord(gStaticsRecord, u"TestStaticDefaults", sizeof(StaticsObject), gStaticRows);
  gStaticRows[0] = Row(u"Number", YInt32TypeOf, YAPublic | YAStatic | YADefaultValue, 0);
  gStaticRows[0].pStaticValue = &gStaticNumber;
  gStaticRows[0].defaultValue.value = 11;
  gStaticRows[1] = Row(u"Words", YStringTypeOf, YAPublic | YAStatic | YADefaultValue, 0);
  gStaticRows[1].pStaticValue = &gStaticText;
  gStaticRows[1].defaultValue.szValue = u"static words";
  gStaticRows[2] = Row(u"Own", YInt32TypeOf, YAPublic | YADefaultValue,
                       offsetof(StaticsObject, own));
  gStaticRows[2].defaultValue.value = 4;
  *ppType = &gStaticsRecord;
  return 0;
}
constexpr auto StaticsTypeOf = TypeOfInit<StaticsTypeInit>;

TEST(PropertyDefaults, StaticStorageAtTheTypesStaticInitialisation) {
  HYObject hObject = nullptr;
  ASSERT_EQ(YTypeAllocInstanceP(StaticsTypeOf, &hObject), 0);
  EXPECT_EQ(gStaticNumber, 11);
  const char *text = nullptr;
  int32_t length = 0;
  ASSERT_EQ(YStringGetBufferA(gStaticText, &length, &text), 0);
  EXPECT_EQ(std::string(text, length), "static words");
  EXPECT_EQ(static_cast<StaticsObject *>(hObject)->own, 4);
  // A second instance leaves the static storage as it is.
  gStaticNumber = 12;
  HYObject hSecond = nullptr;
  ASSERT_EQ(YTypeAllocInstanceP(StaticsTypeOf, &hSecond), 0);
  EXPECT_EQ(gStaticNumber, 12);
  EXPECT_EQ(YObjectUnref(hSecond), 0);
  EXPECT_EQ(YObjectUnref(hObject), 0);
}

}  // namespace
}  // namespace proptest
