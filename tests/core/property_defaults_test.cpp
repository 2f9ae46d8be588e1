// Defaults at creation and reset as a level learns them once: word
// constants stored straight, PropertyChanged raised for each, and a record
// registered again with another table applying the new one.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/type_registry.h"
#include "property_fixture.h"
#include "test_types.h"
#include "ycore/error.h"

namespace proptest {
namespace {

std::vector<std::string> gSeen;
YResult Seen(HYObject, HYString hName, void *) {
  const char *text = nullptr;
  int32_t n = 0;
  YStringGetBufferA(hName, &n, &text);
  gSeen.emplace_back(text, n);
  return 0;
}

// Every word width, a row without default, a static one with a default
// (never touched by creation) and a non-public one.
struct WordsObject {
  YObject header;
  uint8_t byte;
  int16_t shortOne;
  uint32_t word;
  int64_t wide;
  int32_t plain;
  int32_t hidden;
};
int32_t gWordsStatic = 0;
inline YPropertyRecord gWordsRows[7];
inline YObjectType gWordsRecord{};
YResult WordsTypeInit(void **ppType) {
  BeginRowsRecord(gWordsRecord, u"TestWordDefaults", sizeof(WordsObject), gWordsRows);
  auto row = [](int i, const char16_t *name, YTypeOfProc pTypeOf, uint32_t attributes,
                uint64_t offset, uint64_t value) {
    gWordsRows[i] = Row(name, pTypeOf, attributes, offset);
    gWordsRows[i].defaultValue.value = value;
  };
  constexpr uint32_t kDefault = YAPublic | YADefaultValue;
  row(0, u"Byte", YUInt8TypeOf, kDefault, offsetof(WordsObject, byte), 0xab);
  row(1, u"Short", YInt16TypeOf, kDefault, offsetof(WordsObject, shortOne), 0xfffffffffffffffe);
  row(2, u"Word", YUInt32TypeOf, kDefault, offsetof(WordsObject, word), 0x89abcdef);
  row(3, u"Wide", YInt64TypeOf, kDefault, offsetof(WordsObject, wide), 0x123456789a);
  row(4, u"Plain", YInt32TypeOf, YAPublic, offsetof(WordsObject, plain), 0);
  row(5, u"Static", YInt32TypeOf, kDefault | YAStatic, 0, 4);
  gWordsRows[5].pStaticValue = &gWordsStatic;
  row(6, u"Hidden", YInt32TypeOf, YADefaultValue, offsetof(WordsObject, hidden), 6);
  *ppType = &gWordsRecord;
  return 0;
}
constexpr auto WordsTypeOf = TypeOfInit<WordsTypeInit>;

TEST(PropertyDefaults, WordDefaultsAtEveryCreationAndReset) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    HYObject h = nullptr;
    ASSERT_EQ(YTypeAllocInstanceP(WordsTypeOf, &h), 0);
    auto *o = static_cast<WordsObject *>(h);
    // The row without default keeps what it has.
    auto expectDefaults = [o](int32_t plain) {
      EXPECT_EQ(o->byte, 0xab);
      EXPECT_EQ(o->shortOne, -2);
      EXPECT_EQ(o->word, 0x89abcdefu);
      EXPECT_EQ(o->wide, 0x123456789a);
      EXPECT_EQ(o->plain, plain);
      EXPECT_EQ(o->hidden, 6);
    };
    expectDefaults(0);
    gWordsStatic = 40;
    *o = WordsObject{o->header, 1, 2, 3, 4, 5, 7};
    gSeen.clear();
    ASSERT_EQ(YObjectAddPropertyChangedCallback(h, Seen, nullptr), 0);
    EXPECT_EQ(YObjectReset(h), 0);
    expectDefaults(5);
    EXPECT_EQ(gWordsStatic, 40);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"Byte", "Short", "Word", "Wide"}));
    EXPECT_EQ(YObjectUnref(h), 0);
  }
}

// A base whose init subscribes a handler: the level above raises
// PropertyChanged for its defaults at every creation.
inline YObjectType gHookRecord{};
YResult HookInit(HYObject h) { return YObjectAddPropertyChangedCallback(h, Seen, nullptr); }
YResult HookTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gHookRecord, u"TestDefaultsHook", sizeof(YObject));
  gHookRecord.pInit = HookInit;
  *ppType = &gHookRecord;
  return 0;
}
constexpr auto HookTypeOf = TypeOfInit<HookTypeInit>;

struct HookedObject {
  YObject header;
  int32_t value;
};
inline YPropertyRecord gHookedRows[1];
inline YObjectType gHookedRecord{};
YResult HookedTypeInit(void **ppType) {
  YType &t =
      BeginRowsRecord(gHookedRecord, u"TestDefaultsHooked", sizeof(HookedObject), gHookedRows);
  t.pBaseTypeOf = HookTypeOf;
  gHookedRows[0] = Row(u"Value", YInt32TypeOf, YAPublic | YADefaultValue,
                       offsetof(HookedObject, value));
  gHookedRows[0].defaultValue.value = 9;
  *ppType = &gHookedRecord;
  return 0;
}
constexpr auto HookedTypeOf = TypeOfInit<HookedTypeInit>;

TEST(PropertyDefaults, AHandlerTheBaseSubscribedSeesEveryCreationsDefaults) {
  for (int round = 0; round < 2; ++round) {
    gSeen.clear();
    HYObject h = nullptr;
    ASSERT_EQ(YTypeAllocInstanceP(HookedTypeOf, &h), 0);
    EXPECT_EQ(static_cast<HookedObject *>(h)->value, 9);
    EXPECT_EQ(gSeen, std::vector<std::string>{"Value"});
    EXPECT_EQ(YObjectUnref(h), 0);
  }
}

// A module's type whose record is registered again with another table at
// the same place: first an Int32 default, then a text default.
HYObject gModule = nullptr;
YResult ModuleOf(HYModule *phModule) { return YObjectGet(gModule, phModule); }
bool gTextTable = false;
struct SwitchedObject {
  YObject header;
  uint64_t value;
};
inline YPropertyRecord gSwitchedRows[1];
inline YObjectType gSwitchedRecord{};
YResult SwitchedTypeInit(void **ppType) {
  YType &t = BeginRowsRecord(gSwitchedRecord, u"TestDefaultsSwitched", sizeof(SwitchedObject),
                             gSwitchedRows);
  t.pModuleOf = ModuleOf;
  gSwitchedRows[0] = Row(u"Value", gTextTable ? YStringTypeOf : YInt32TypeOf,
                         YAPublic | YADefaultValue, offsetof(SwitchedObject, value));
  if (gTextTable) {
    gSwitchedRows[0].defaultValue.szValue = u"text";
  } else {
    gSwitchedRows[0].defaultValue.value = 5;
  }
  *ppType = &gSwitchedRecord;
  return 0;
}
constexpr auto SwitchedTypeOf = TypeOfInit<SwitchedTypeInit>;

TEST(PropertyDefaults, ARecordRegisteredAgainAppliesItsNewTable) {
  gModule = testtypes::Make(testtypes::BTypeOf);
  for (int i = 0; i < 2; ++i) {
    HYObject h = nullptr;
    ASSERT_EQ(YTypeAllocInstanceP(SwitchedTypeOf, &h), 0);
    EXPECT_EQ(static_cast<SwitchedObject *>(h)->value, 5u);
    EXPECT_EQ(YObjectUnref(h), 0);
  }
  ASSERT_EQ(ycore::YTypeUnregisterModuleTypes(gModule), 0);
  gTextTable = true;
  for (int i = 0; i < 2; ++i) {
    HYObject h = nullptr;
    ASSERT_EQ(YTypeAllocInstanceP(SwitchedTypeOf, &h), 0);
    HYString hText = nullptr;
    memcpy(&hText, &static_cast<SwitchedObject *>(h)->value, sizeof hText);
    HYString hCopy = nullptr;
    ASSERT_EQ(YStringSet(hText, &hCopy), 0);
    EXPECT_EQ(ytest::TakeText(hCopy), "text");
    // Disposal releases the string (the leak checkers see it otherwise).
    EXPECT_EQ(YObjectUnref(h), 0);
  }
  ASSERT_EQ(ycore::YTypeUnregisterModuleTypes(gModule), 0);
  YObjectUnref(gModule);
}


// Threads racing on the first creations of two types learn their levels
// together: every instance gets its defaults (a word store by plan, and a
// text the disposal gives back).
struct RacedObject {
  YObject header;
  int32_t number;
  HYString text;
};
template <bool kText>
struct Raced {
  static inline YPropertyRecord rows[2];
  static inline YObjectType record{};
  static inline HYType type = nullptr;
  static YResult Init(void **ppType) {
    YType &t = ycore::BeginCoreObjectRecord(record, kText ? u"TestRacedText" : u"TestRacedWord",
                                            sizeof(RacedObject));
    rows[0] = Row(u"Number", YInt32TypeOf, YAPublic | YADefaultValue,
                  offsetof(RacedObject, number));
    rows[0].defaultValue.value = 12;
    rows[1] = Row(u"Text", YStringTypeOf, YAPublic | YADefaultValue, offsetof(RacedObject, text));
    rows[1].defaultValue.szValue = u"raced";
    t.arProperties = rows;
    t.propertyCount = kText ? 2 : 1;
    *ppType = &record;
    return 0;
  }
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(Init, &type, phType); }
  // Whether one creation and release went as it should.
  static bool Once() {
    HYObject h = nullptr;
    if (YTypeAllocInstanceP(TypeOf, &h) != 0) return false;
    const auto *o = static_cast<RacedObject *>(h);
    bool ok = o->number == 12;
    if (kText) {
      HYString hCopy = nullptr;
      ok = ok && YStringSet(o->text, &hCopy) == 0 && ytest::TakeText(hCopy) == "raced";
    } else {
      ok = ok && o->text == nullptr;
    }
    return YObjectUnref(h) == 0 && ok;
  }
};

TEST(PropertyDefaultsThreads, RacingFirstCreationsEachGetTheDefaults) {
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&bad] {
      for (int i = 0; i < 200; ++i) {
        if (!Raced<false>::Once()) ++bad;
        if (!Raced<true>::Once()) ++bad;
      }
    });
  }
  for (auto &thread : threads) thread.join();
  EXPECT_EQ(bad.load(), 0);
}

}  // namespace
}  // namespace proptest
