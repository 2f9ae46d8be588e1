// Writing declared properties: checks before storage, Array stores,
// conversions and PropertyChanged.
#include <cstring>
#include <string>
#include <vector>

#include "property_fixture.h"
#include "ycore/error.h"

namespace proptest {
namespace {

using PropertySet = PropsTest;

TEST_F(PropertySet, NoWriteFailsBeforeTheValueIsRead) {
  // A value type that is no type at all would fail any read of the value.
  EXPECT_EQ(YObjectSetPropertyPW(h_, u"NoWrite", YInt32TypeOf, 0, nullptr, 4, 1, 1), -6);
  EXPECT_LAST_ERROR(-6, "The specified property can not be written");
}

TEST_F(PropertySet, BoundsAreCheckedBeforeStoring) {
  struct Case {
    const char *text;  // written as text when not null
    int32_t value;
    YResult code;
    const char *message;
  };
  const Case cases[] = {
      {nullptr, -1, -12, "Value pValue points to is less than minimal property value"},
      {nullptr, 11, -12, "Value pValue points to is greater than maximal property value"},
      {"11", 0, -12, "Value pValue points to is greater than maximal property value"},
      {nullptr, 0, 0, nullptr},
      {nullptr, 10, 0, nullptr},
      {"4", 4, 0, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    O()->bounded = 5;
    YResult r;
    if (c.text != nullptr) {
      HYString hText = nullptr;
      ASSERT_EQ(YStringCreateFromStrOrCharsA(c.text, -1, &hText), 0);
      r = YObjectSetPropertyPW(h_, u"Bounded", YStringTypeOf, 0, &hText, 8, 1, 1);
      YStringFree(hText);
    } else {
      r = SetInt32(u"Bounded", c.value);
    }
    EXPECT_EQ(r, c.code);
    if (c.code < 0) {
      EXPECT_LAST_ERROR(c.code, c.message);
      EXPECT_EQ(O()->bounded, 5);
    } else {
      EXPECT_EQ(O()->bounded, c.value);
    }
  }
}

TEST_F(PropertySet, ExclusiveStandardValues) {
  struct Case {
    const char16_t *name;
    uint32_t value;
    bool taken;
  };
  const Case cases[] = {
      {u"Exclusive", 1, true},   {u"Exclusive", 2, true}, {u"Exclusive", 3, false},
      {u"Options", 5, true},     {u"Options", 0, true},   {u"Options", 128, false},
      {u"Flag", 0, true},        {u"Flag", 1, true},      {u"Flag", 2, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    const YResult r = c.name[0] == u'O'
                          ? YObjectSetPropertyPW(h_, c.name, YModuleOptionsTypeOf, 0, &c.value, 4,
                                                 1, 1)
                      : c.name[0] == u'F'
                          ? YObjectSetPropertyPW(h_, c.name, YBooleanTypeOf, 0, &c.value, 4, 1, 1)
                          : SetUInt32(c.name, c.value);
    if (c.taken) {
      EXPECT_EQ(r, 0);
    } else {
      EXPECT_EQ(r, -10);
      EXPECT_LAST_ERROR(-10, "Value pValue points to is not in property standard values list");
    }
  }
}

TEST_F(PropertySet, ArrayStoreTakesANewBlockAndReleasesTheOld) {
  std::vector<HYString> five(5), three(3);
  for (auto &h : five) ASSERT_EQ(YStringCreateFromStrOrCharsW(u"old", -1, &h), 0);
  for (auto &h : three) ASSERT_EQ(YStringCreateFromStrOrCharsW(u"new", -1, &h), 0);
  ASSERT_EQ(YObjectSetPropertyPW(h_, u"Texts", YStringTypeOf, YAArray, five.data(), 5 * 8, 5, 1),
            0);
  HYString *first = O()->arTexts;
  EXPECT_EQ(O()->textCount, 5);
  // The property holds its own references; the callers' go.
  for (auto h : five) YStringFree(h);
  ASSERT_EQ(YObjectSetPropertyPW(h_, u"Texts", YStringTypeOf, YAArray, three.data(), 3 * 8, 3, 1),
            0);
  EXPECT_NE(O()->arTexts, first);
  EXPECT_EQ(O()->textCount, 3);
  EXPECT_EQ(O()->arTexts[2], three[2]);
  for (auto h : three) YStringFree(h);
  EXPECT_TRUE(ytest::NoLeaks());
}

TEST_F(PropertySet, BoxesAndNullValues) {
  HYValue hDouble = nullptr;
  ASSERT_EQ(YValueCreateFromDouble(2.0, 0, &hDouble), 0);
  HYString hName = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"Bounded", -1, &hName), 0);
  EXPECT_EQ(YObjectSetPropertyN(h_, hName, hDouble), 0);
  EXPECT_EQ(O()->bounded, 2);
  YStringFree(hName);
  YObjectUnref(hDouble);

  O()->maybe = 3;
  O()->hasMaybe = 1;
  EXPECT_EQ(YObjectSetPropertyPW(h_, u"Maybe", nullptr, 0, nullptr, 0, 1, 0), 0);
  EXPECT_EQ(O()->hasMaybe, 0u);
  EXPECT_EQ(YObjectSetPropertyPW(h_, u"Hidden", nullptr, 0, nullptr, 0, 1, 0), -18);
  EXPECT_LAST_ERROR(-18, "Can not cast NULL value to the specified type");
  // A null YValue is a null value too.
  O()->hasMaybe = 1;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"Maybe", -1, &hName), 0);
  EXPECT_EQ(YObjectSetPropertyN(h_, hName, nullptr), 0);
  EXPECT_EQ(O()->hasMaybe, 0u);
  YStringFree(hName);

  EXPECT_EQ(SetInt32(u"ReadOnly", 1), -7);
  EXPECT_LAST_ERROR(-7, "Value variable is not specified for the property");
}

TEST_F(PropertySet, SetProcedureGetsTheValueUnchecked) {
  EXPECT_EQ(SetInt32(u"Counter", 1234), 0);
  EXPECT_EQ(gSetCalls, 1);
  EXPECT_EQ(gCounter, 1234);
  // Converted from text first, into the procedure's own type.
  EXPECT_EQ(SetText(u"Counter", u"-5"), 0);
  EXPECT_EQ(gCounter, -5);
}

// PropertyChanged handlers record the names they see and may fail.
std::vector<std::string> gChanged;
YResult gHandlerResult = 0;
YResult OnChanged(HYObject, HYString hName, void *) {
  const char *text = nullptr;
  int32_t n = 0;
  YStringGetBufferA(hName, &n, &text);
  gChanged.emplace_back(text, n);
  return gHandlerResult;
}

class PropertyChanged : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    gChanged.clear();
    gHandlerResult = 0;
    ASSERT_EQ(YObjectAddPropertyChangedCallback(h_, OnChanged, nullptr), 0);
  }
};

TEST_F(PropertyChanged, OnceAfterAStorageWriteOnly) {
  EXPECT_EQ(SetInt32(u"Bounded", 3), 0);
  EXPECT_EQ(gChanged, std::vector<std::string>{"Bounded"});
  gChanged.clear();
  EXPECT_EQ(SetInt32(u"Counter", 3), 0);
  EXPECT_EQ(YTypeSetPropertyValuePW(type_, nullptr, u"Static", YInt32TypeOf, 0, &gCounter, 4, 1, 1),
            0);
  EXPECT_EQ(gStatic, 3);
  EXPECT_EQ(SetInt32(u"Hidden", 3), 0);
  EXPECT_TRUE(gChanged.empty());
}

TEST_F(PropertyChanged, NonPublicWhileTheSwitchIsOn) {
  HYType hTypeType = nullptr;
  ASSERT_EQ(YTypeTypeOf(&hTypeType), 0);
  const YBoolean on = 1, off = 0;
  ASSERT_EQ(YTypeSetPropertyValuePW(hTypeType, nullptr, u"ReturnNonPublicMembers", YBooleanTypeOf,
                                    0, &on, 4, 1, 1),
            0);
  EXPECT_EQ(SetInt32(u"Hidden", 3), 0);
  EXPECT_EQ(YTypeSetPropertyValuePW(hTypeType, nullptr, u"ReturnNonPublicMembers", YBooleanTypeOf,
                                    0, &off, 4, 1, 1),
            0);
  EXPECT_EQ(SetInt32(u"Hidden", 4), 0);
  EXPECT_EQ(gChanged, std::vector<std::string>{"Hidden"});
  YObjectUnref(hTypeType);
}

TEST_F(PropertyChanged, FailingHandlerIsTheResultButTheValueStays) {
  gHandlerResult = YErrorSetLastA(-1, "handler failed", nullptr, 0, nullptr, 0);
  EXPECT_EQ(SetInt32(u"Bounded", 8), -1);
  EXPECT_EQ(O()->bounded, 8);
}

}  // namespace
}  // namespace proptest

namespace proptest {
namespace {

// A handle type whose free operation refuses the value 0xBAD, and an
// object with an Array of it in storage.
constexpr uintptr_t kRefused = 0xBAD;
YResult RefusingFree(void *pValue, uint64_t) {
  uintptr_t word = 0;
  memcpy(&word, pValue, sizeof word);
  return word == kRefused ? YErrorSetLastA(-1, "free refused", nullptr, 0, nullptr, 0) : 0;
}
YResult RefusingSet(const void *pSrc, uint64_t, void *pDst, uint64_t) {
  memcpy(pDst, pSrc, sizeof(uintptr_t));
  return 0;
}
YType gRefusingRecord{};
YResult RefusingTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gRefusingRecord, u"TestRefusingFree", Y_TYPE_RECORD_SIZE);
  t.kind = Y_TYPE_KIND_HANDLE;
  t.instanceSize = sizeof(uintptr_t);
  t.equatable = 1;
  t.pFreeValue = RefusingFree;
  t.pSetValue = RefusingSet;
  *ppType = &gRefusingRecord;
  return 0;
}
constexpr auto RefusingTypeOf = TypeOfInit<RefusingTypeInit>;

struct WordsObject {
  YObject header;
  uintptr_t *arWords;
  int32_t wordCount;
};
YPropertyRecord gWordsRow[1];
YObjectType gWordsRecord{};
YResult WordsTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gWordsRecord, u"TestRefusedWords", sizeof(WordsObject));
  gWordsRow[0] = Row(u"Words", RefusingTypeOf, YAPublic | YAArray, offsetof(WordsObject, arWords));
  gWordsRow[0].lengthOffset = offsetof(WordsObject, wordCount);
  t.arProperties = gWordsRow;
  t.propertyCount = 1;
  *ppType = &gWordsRecord;
  return 0;
}
constexpr auto WordsTypeOf = TypeOfInit<WordsTypeInit>;

// The old values' release fails, or the storage claims values without a
// block: that is the result, the new block stays and the old block (if
// any) is freed all the same; no value is released through a null block.
TEST(PropertySetArray, ReleasingTheOldValuesFailsAfterTheStore) {
  struct Case {
    bool block;
    YResult code;
    const char *message;
    const char *param;
  };
  const Case cases[] = {
      {true, -1, "free refused", nullptr},
      {false, -11, "Argument is NULL", "pValue"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    HYObject hObject = nullptr;
    ASSERT_EQ(YTypeAllocInstanceP(WordsTypeOf, &hObject), 0);
    auto *o = static_cast<WordsObject *>(hObject);
    const uintptr_t old[] = {kRefused};
    if (c.block) {
      ASSERT_EQ(YObjectSetPropertyPW(hObject, u"Words", RefusingTypeOf, YAArray, old, sizeof old,
                                     1, 1),
                0);
    } else {
      o->wordCount = 2;
    }
    const uintptr_t fresh[] = {1, 2};
    EXPECT_EQ(YObjectSetPropertyPW(hObject, u"Words", RefusingTypeOf, YAArray, fresh,
                                   sizeof fresh, 2, 1),
              c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    ASSERT_EQ(o->wordCount, 2);
    EXPECT_EQ(o->arWords[1], 2u);
    EXPECT_TRUE(ytest::NoLeaks());
    EXPECT_EQ(YObjectUnref(hObject), 0);
  }
}

}  // namespace
}  // namespace proptest

namespace proptest {
namespace {

// Copying over an Array whose old values refuse their release: the copy
// reports it, and the old block, no longer the destination's, is freed.
TEST(PropertySetArray, CopyOverValuesThatRefuseTheirRelease) {
  HYObject hDst = nullptr, hSrc = nullptr;
  ASSERT_EQ(YTypeAllocInstanceP(WordsTypeOf, &hDst), 0);
  ASSERT_EQ(YTypeAllocInstanceP(WordsTypeOf, &hSrc), 0);
  const uintptr_t old[] = {kRefused}, fresh[] = {1, 2};
  ASSERT_EQ(YObjectSetPropertyPW(hDst, u"Words", RefusingTypeOf, YAArray, old, sizeof old, 1, 1), 0);
  ASSERT_EQ(
      YObjectSetPropertyPW(hSrc, u"Words", RefusingTypeOf, YAArray, fresh, sizeof fresh, 2, 1), 0);
  EXPECT_EQ(YObjectCopyProperties(hDst, hSrc), -1);
  EXPECT_LAST_ERROR(-1, "free refused");
  EXPECT_EQ(static_cast<WordsObject *>(hDst)->wordCount, 2);
  EXPECT_TRUE(ytest::NoLeaks());
  EXPECT_EQ(YObjectUnref(hSrc), 0);
  EXPECT_EQ(YObjectUnref(hDst), 0);
}

}  // namespace
}  // namespace proptest
