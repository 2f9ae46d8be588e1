// The declared members of a type as infos: the Public filter and its
// switch, each kind's tables, parts in list order, lookups by name, every
// overload, and the infos of records found by procedure or by address.
#include "core/member_infos.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/member_records.h"
#include "core/type_decl.h"
#include "core/type_lookup.h"
#include "core/type_registry.h"
#include "reflection/member_info.h"
#include "ycore/declared_members.h"
#include "ycore/member.h"
#include "ycore/member_info.h"
#include "ycore/object.h"
#include "ycore/part_info.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

using namespace ycore;

// Procedures that differ, so that none is folded into another.
volatile int gLast = 0;
void BaseOnlyProc() { gLast = 1; }
void OpenProc() { gLast = 2; }
void CloseProc() { gLast = 3; }
void HiddenProc() { gLast = 4; }
void SaveTwoProc() { gLast = 5; }
void SaveThreeProc() { gLast = 6; }
void LoadProc() { gLast = 7; }
void ItemsCountProc() { gLast = 8; }
void BaseItemsCountProc() { gLast = 9; }
void AddChangedProc() { gLast = 10; }
void NowhereProc() { gLast = 11; }

YMemberProc P(void (*proc)()) { return proc; }

constexpr YMethodRecord Method(const char16_t *szName, void (*proc)(), uint32_t attributes,
                               uint32_t id) {
  return YMethodRecord{szName, nullptr, 0, id, szName, attributes, proc, nullptr, 0};
}
constexpr YConstantRecord Constant(const char16_t *szName, uint32_t attributes) {
  return YConstantRecord{szName, YUInt32TypeOf, attributes, {{7}, 0}};
}
constexpr YPartRecord Part(const char16_t *szName, uint32_t attributes, YMethodRecord *arMethods,
                           int32_t methodCount) {
  return YPartRecord{szName,  nullptr,   0,           attributes, nullptr, nullptr, 0,
                     arMethods, methodCount, nullptr, 0,        nullptr, 0};
}

// The base: one method of its own and a collection.
YMethodRecord gBaseMethods[] = {Method(u"BaseOnly", BaseOnlyProc, YAPublic, 1)};
YMethodRecord gBaseItemsMethods[] = {Method(u"GetCount", BaseItemsCountProc, YAPublic, 0)};
YPartRecord gBaseItems = Part(u"BaseItems", YAPublic, gBaseItemsMethods, 1);
YPartRecord *gBaseCollections[] = {&gBaseItems};

YResult TestInfosBaseTypeOf(HYType *phType);
constexpr TypeDecl kBaseDecl{.szName = u"TestInfosBase",
                             .kind = kObjectKind,
                             .size = Y_OBJECT_TYPE_RECORD_SIZE,
                             .instanceSize = sizeof(YObject),
                             .base = kObjectBase,
                             .methods = gBaseMethods,
                             .collectionParts = gBaseCollections};
YResult TestInfosBaseTypeOf(HYType *phType) { return DeclaredType<kBaseDecl>::TypeOf(phType); }

// The host: three methods, the third not Public; two constants, the second
// not Public; a constructor, a property; a Static event with add and one
// without; two object parts (the second not Public), a collection, a
// dictionary and an array collection.
YMethodRecord gHostMethods[] = {Method(u"Open", OpenProc, YAPublic, 11),
                                Method(u"Close", CloseProc, YAPublic, 12),
                                Method(u"Hidden", HiddenProc, 0, 13)};
YMethodRecord gHostConstructors[] = {Method(u"Create", nullptr, YAPublic | YAStatic, 0)};
YConstantRecord gHostConstants[] = {Constant(u"Limit", YAPublic), Constant(u"Secret", 0)};
YPropertyRecord gHostProperties[] = {FieldRow(u"Width", YInt32TypeOf, 0, YAPublic)};
YEventRecord gHostEvents[] = {
    {u"Changed", nullptr, 0, 21, YObjectCallbackTypeOf, YAPublic | YAStatic, &AddChangedProc,
     nullptr, nullptr, nullptr},
    {u"Quiet", nullptr, 0, 22, YObjectCallbackTypeOf, YAPublic, nullptr, nullptr, nullptr,
     nullptr}};
YMethodRecord gItemsMethods[] = {Method(u"GetCount", ItemsCountProc, YAPublic, 0)};
YPartRecord gSettings = Part(u"Settings", YAPublic, nullptr, 0);
YPartRecord gSecretPart = Part(u"SecretPart", 0, nullptr, 0);
YPartRecord gItems = Part(u"Items", YAPublic, gItemsMethods, 1);
YPartRecord gMap = Part(u"Map", YAPublic, nullptr, 0);
YPartRecord gRows = Part(u"Rows", YAPublic, nullptr, 0);
YPartRecord *gHostObjectParts[] = {&gSettings, &gSecretPart};
YPartRecord *gHostCollections[] = {&gItems};
YPartRecord *gHostDictionaries[] = {&gMap};
YPartRecord *gHostArrayCollections[] = {&gRows};

constexpr TypeDecl kHostDecl{
    .szName = u"TestInfosHost",
    .kind = kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(YObject),
    .base = {TestInfosBaseTypeOf, Y_OBJECT_TYPE_RECORD_SIZE, sizeof(YObject)},
    .constants = gHostConstants,
    .methods = gHostMethods,
    .properties = gHostProperties,
    .constructors = gHostConstructors,
    .events = gHostEvents,
    .objectParts = gHostObjectParts,
    .collectionParts = gHostCollections,
    .dictionaryParts = gHostDictionaries,
    .arrayCollectionParts = gHostArrayCollections};
using HostType = DeclaredType<kHostDecl>;

// Two overloads of one name around another method.
YMethodRecord gOverloadMethods[] = {Method(u"Save", SaveTwoProc, YAPublic, 31),
                                    Method(u"Load", LoadProc, YAPublic, 32),
                                    Method(u"Save", SaveThreeProc, 0, 33)};
constexpr TypeDecl kOverloadDecl{.szName = u"TestInfosOverloads",
                                 .kind = kObjectKind,
                                 .size = Y_OBJECT_TYPE_RECORD_SIZE,
                                 .instanceSize = sizeof(YObject),
                                 .base = kObjectBase,
                                 .methods = gOverloadMethods};
using OverloadType = DeclaredType<kOverloadDecl>;

// A struct with two fields and an enum with two constants.
struct Point {
  int32_t x, y;
};
YPropertyRecord gPointFields[] = {FieldRow(u"X", YInt32TypeOf, 0, YAPublic),
                                  FieldRow(u"Y", YInt32TypeOf, 4, 0)};
constexpr TypeDecl kPointDecl{.szName = u"TestInfosPoint",
                              .kind = Y_TYPE_KIND_STRUCT,
                              .size = Y_STRUCT_TYPE_RECORD_SIZE,
                              .instanceSize = sizeof(Point),
                              .fields = gPointFields};
using PointType = DeclaredType<kPointDecl>;

constexpr YEnumConstantRecord kColorRows[] = {{u"Red", 1, YAPublic}, {u"Green", 2, 0}};
constexpr TypeDecl kColorDecl{.szName = u"TestInfosColor",
                              .kind = kEnumKind,
                              .size = Y_ENUM_TYPE_RECORD_SIZE,
                              .instanceSize = sizeof(int32_t),
                              .base = {YInt32TypeOf, Y_TYPE_RECORD_SIZE, sizeof(int32_t)},
                              .szEnumAbbreviation = u"TIC",
                              .equatable = 1,
                              .comparable = 1,
                              .parsable = 1,
                              .enumConstants = kColorRows};
using ColorType = DeclaredType<kColorDecl>;

using ytest::Held;

// An array of infos released with the test.
struct Infos {
  HYObject *arh = nullptr;
  int32_t count = -1;
  Infos() = default;
  Infos(const Infos &) = delete;
  Infos &operator=(const Infos &) = delete;
  ~Infos() {
    if (arh != nullptr) YObjectUnrefArray(arh, count);
  }
};

class Str {
 public:
  explicit Str(const char16_t *text) {
    EXPECT_EQ(YStringCreateFromStrOrCharsW(text, -1, &h_), 0);
  }
  ~Str() { YStringFree(h_); }
  Str(const Str &) = delete;
  Str &operator=(const Str &) = delete;
  operator HYString() const { return h_; }

 private:
  HYString h_ = nullptr;
};

std::u16string NameOf(HYObject hInfo) {
  HYString h = nullptr;
  EXPECT_EQ(YMemberInfoGetName(hInfo, &h), 0);
  const YWChar *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferW(h, &length, &text), 0);
  std::u16string s(text, static_cast<size_t>(length));
  YStringFree(h);
  return s;
}

template <typename Record>
Record *RecordOf(HYObject hInfo) {
  return static_cast<YRecordInfoInstance<Record> *>(hInfo)->pRecord;
}

HYType DeclaringTypeOf(HYObject hInfo) {
  return static_cast<YMemberInfoInstance *>(hInfo)->hDeclaringType;
}

bool IsOfType(HYObject hObject, YTypeOfProc typeOf) {
  Held type;
  EXPECT_EQ(typeOf(&type), 0);
  return AsObject(hObject)->hType == type.h;
}

// Every test starts and ends with the switch off.
class DeclaredMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(HostType::TypeOf(&host), 0);
    ASSERT_EQ(TestInfosBaseTypeOf(&base), 0);
    ASSERT_EQ(OverloadType::TypeOf(&overloads), 0);
    ASSERT_EQ(PointType::TypeOf(&point), 0);
    ASSERT_EQ(ColorType::TypeOf(&color), 0);
  }
  void TearDown() override { gReturnNonPublicMembers = 0; }
  Held host, base, overloads, point, color;
};

TEST_F(DeclaredMembers, TheSwitchShowsNonPublicMethods) {
  uint32_t count = 0;
  ASSERT_EQ(YTypeGetDeclaredMethodCount(host, &count), 0);
  EXPECT_EQ(count, 2u);
  HYObject hInfo = nullptr;
  EXPECT_EQ(YTypeGetDeclaredMethod(host, 2, &hInfo), -12);
  EXPECT_LAST_ERROR(-12, "Argument is out of range", "index");
  EXPECT_EQ(YTypeGetDeclaredMethod(host, -1, &hInfo), -12);
  EXPECT_LAST_ERROR(-12, "index is less than zero", "index");
  {
    Infos all;
    ASSERT_EQ(YTypeGetDeclaredMethods(host, &all.arh, &all.count), 0);
    ASSERT_EQ(all.count, 2);
    EXPECT_EQ(NameOf(all.arh[0]), u"Open");
    EXPECT_EQ(NameOf(all.arh[1]), u"Close");
  }
  // Read at every call: the same type now shows the third method.
  gReturnNonPublicMembers = 1;
  ASSERT_EQ(YTypeGetDeclaredMethodCount(host, &count), 0);
  EXPECT_EQ(count, 3u);
  Held hidden;
  ASSERT_EQ(YTypeGetDeclaredMethod(host, 2, &hidden), 0);
  EXPECT_EQ(RecordOf<YMethodRecord>(hidden), &gHostMethods[2]);
  EXPECT_EQ(NameOf(hidden), u"Hidden");
  Infos all;
  ASSERT_EQ(YTypeGetDeclaredMethods(host, &all.arh, &all.count), 0);
  EXPECT_EQ(all.count, 3);
}

// Each kind's count with the switch off and on, and an index past the
// shown rows; kinds a type does not have give 0 and -12.
TEST_F(DeclaredMembers, CountsPerKind) {
  using Count = YResult (*)(HYType, uint32_t *);
  using At = YResult (*)(HYType, int32_t, HYObject *);
  struct Case {
    const char *name;
    HYType hType;
    Count count;
    At at;
    uint32_t off, on;
  };
  const Case cases[] = {
      {"constants", host, YTypeGetDeclaredConstantCount, YTypeGetDeclaredConstant, 1, 2},
      {"enum constants", color, YTypeGetDeclaredEnumConstantCount, YTypeGetDeclaredEnumConstant,
       2, 2},
      {"fields", point, YTypeGetDeclaredFieldCount, YTypeGetDeclaredField, 2, 2},
      {"constructors", host, YTypeGetDeclaredConstructorCount, YTypeGetDeclaredConstructor, 1, 1},
      {"properties", host, YTypeGetDeclaredPropertyCount, YTypeGetDeclaredProperty, 1, 1},
      {"events", host, YTypeGetDeclaredEventCount, YTypeGetDeclaredEvent, 2, 2},
      // Array collections are not counted.
      {"parts", host, YTypeGetDeclaredPartCount, YTypeGetDeclaredPart, 3, 4},
      {"events of a struct", point, YTypeGetDeclaredEventCount, YTypeGetDeclaredEvent, 0, 0},
      {"parts of an enum", color, YTypeGetDeclaredPartCount, YTypeGetDeclaredPart, 0, 0},
      {"fields of an object type", host, YTypeGetDeclaredFieldCount, YTypeGetDeclaredField, 0, 0},
      {"enum constants of a struct", point, YTypeGetDeclaredEnumConstantCount,
       YTypeGetDeclaredEnumConstant, 0, 0},
      {"constructors of an enum", color, YTypeGetDeclaredConstructorCount,
       YTypeGetDeclaredConstructor, 0, 0},
  };
  for (uint32_t on = 0; on < 2; ++on) {
    gReturnNonPublicMembers = on;
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + (on ? " (switch on)" : ""));
      const uint32_t expected = on ? c.on : c.off;
      uint32_t count = 99;
      ASSERT_EQ(c.count(c.hType, &count), 0);
      EXPECT_EQ(count, expected);
      HYObject hInfo = nullptr;
      EXPECT_EQ(c.at(c.hType, static_cast<int32_t>(expected), &hInfo), -12);
      EXPECT_LAST_ERROR(-12, "Argument is out of range", "index");
      if (expected == 0) continue;
      Held last;
      ASSERT_EQ(c.at(c.hType, static_cast<int32_t>(expected) - 1, &last), 0);
      EXPECT_EQ(DeclaringTypeOf(last), c.hType);
    }
  }
}

TEST_F(DeclaredMembers, PartsComeInListOrder) {
  struct Expected {
    YTypeOfProc infoType;
    YPartRecord *record;
  };
  for (uint32_t on = 0; on < 2; ++on) {
    gReturnNonPublicMembers = on;
    std::vector<Expected> expected = {{YObjectPartInfoTypeOf, &gSettings}};
    if (on) expected.push_back({YObjectPartInfoTypeOf, &gSecretPart});
    expected.push_back({YCollectionInfoTypeOf, &gItems});
    expected.push_back({YDictionaryInfoTypeOf, &gMap});
    Infos all;
    ASSERT_EQ(YTypeGetDeclaredParts(host, &all.arh, &all.count), 0);
    ASSERT_EQ(all.count, static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < all.count; ++i) {
      EXPECT_TRUE(IsOfType(all.arh[i], expected[i].infoType)) << i;
      EXPECT_EQ(RecordOf<YPartRecord>(all.arh[i]), expected[i].record) << i;
      Held one;
      ASSERT_EQ(YTypeGetDeclaredPart(host, i, &one), 0);
      EXPECT_EQ(RecordOf<YPartRecord>(one), expected[i].record) << i;
    }
  }
}

TEST_F(DeclaredMembers, ArgumentChecksInOrder) {
  YObjectType unregistered{};
  HYType hGone = &unregistered;
  uint32_t count = 0;
  HYObject hInfo = nullptr;
  Infos all;
  EXPECT_EQ(YTypeGetDeclaredMethodCount(nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_EQ(YTypeGetDeclaredMethodCount(hGone, nullptr), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  EXPECT_EQ(YTypeGetDeclaredMethodCount(host, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YTypeGetDeclaredMethod(nullptr, -1, &hInfo), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_EQ(YTypeGetDeclaredMethod(hGone, -1, &hInfo), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  // The creator checks the out-pointer, with its own parameter name.
  EXPECT_EQ(YTypeGetDeclaredMethod(host, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phMethodInfo");
  EXPECT_EQ(YTypeGetDeclaredPart(host, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phObjectPartInfo");
  EXPECT_EQ(YTypeGetDeclaredMethods(nullptr, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_EQ(YTypeGetDeclaredMethods(hGone, nullptr, nullptr), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  EXPECT_EQ(YTypeGetDeclaredMethods(host, nullptr, &all.count), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "parhValues");
  EXPECT_EQ(YTypeGetDeclaredMethods(host, &all.arh, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValueCount");
  // A kind the type lacks: no array, no count.
  all.count = 5;
  ASSERT_EQ(YTypeGetDeclaredEvents(point, &all.arh, &all.count), 0);
  EXPECT_EQ(all.arh, nullptr);
  EXPECT_EQ(all.count, 0);
  EXPECT_EQ(count, 0u);
}

// An invalid table is refused as the finders refuse it; nothing is handed out.
TEST_F(DeclaredMembers, InvalidTablesAreRefused) {
  YObjectType &record = *AsObjectType(host);
  const int32_t saved = record.eventCount;
  record.eventCount = -1;
  uint32_t count = 0;
  Infos all;
  EXPECT_EQ(YTypeGetDeclaredEventCount(host, &count), -12);
  EXPECT_LAST_ERROR(-12, "eventCount is less than zero", "eventCount");
  EXPECT_EQ(YTypeGetDeclaredEvents(host, &all.arh, &all.count), -12);
  EXPECT_EQ(all.arh, nullptr);
  record.eventCount = saved;
  YEventRecord *savedRows = record.arEvents;
  record.arEvents = nullptr;
  EXPECT_EQ(YTypeGetDeclaredEventCount(host, &count), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arEvents");
  record.arEvents = savedRows;
}

// Lookups search the own table whatever the visibility; nothing found is
// no failure.
TEST_F(DeclaredMembers, LookupsByName) {
  using FindN = YResult (*)(HYType, HYString, HYObject *);
  using FindW = YResult (*)(HYType, const YWChar *, HYObject *);
  using FindA = YResult (*)(HYType, const char *, HYObject *);
  struct Case {
    FindN n;
    FindW w;
    FindA a;
    HYType hType;
    const char *name;
    const void *record;  // null: nothing found
    YTypeOfProc infoType;
  };
#define Y_FINDERS(Kind) \
  YTypeGetDeclared##Kind##WithNameN, YTypeGetDeclared##Kind##WithNameW, \
      YTypeGetDeclared##Kind##WithNameA
  const Case cases[] = {
      {Y_FINDERS(Constant), host, "Limit", &gHostConstants[0], YConstantInfoTypeOf},
      {Y_FINDERS(Constant), host, "Secret", &gHostConstants[1], YConstantInfoTypeOf},
      {Y_FINDERS(Constant), host, "Nothing", nullptr, nullptr},
      {Y_FINDERS(EnumConstant), color, "Green", &kColorRows[1], YEnumConstantInfoTypeOf},
      {Y_FINDERS(EnumConstant), host, "Green", nullptr, nullptr},
      {Y_FINDERS(Event), host, "Quiet", &gHostEvents[1], YEventInfoTypeOf},
      {Y_FINDERS(Event), point, "Quiet", nullptr, nullptr},
      {Y_FINDERS(Field), point, "Y", &gPointFields[1], YPropertyInfoTypeOf},
      {Y_FINDERS(Field), host, "Width", nullptr, nullptr},
      {Y_FINDERS(Method), host, "Hidden", &gHostMethods[2], YMethodInfoTypeOf},
      {Y_FINDERS(Method), host, "hidden", nullptr, nullptr},
      // A method only the base declares.
      {Y_FINDERS(Method), host, "BaseOnly", nullptr, nullptr},
      {Y_FINDERS(Method), base, "BaseOnly", &gBaseMethods[0], YMethodInfoTypeOf},
      {Y_FINDERS(Property), host, "Width", &gHostProperties[0], YPropertyInfoTypeOf},
      {Y_FINDERS(Part), host, "SecretPart", &gSecretPart, YObjectPartInfoTypeOf},
      {Y_FINDERS(Part), host, "Items", &gItems, YCollectionInfoTypeOf},
      {Y_FINDERS(Part), host, "Map", &gMap, YDictionaryInfoTypeOf},
      // Array collections are found by name only.
      {Y_FINDERS(Part), host, "Rows", &gRows, YArrayCollectionInfoTypeOf},
      {Y_FINDERS(Part), host, "BaseItems", nullptr, nullptr},
      {Y_FINDERS(Part), point, "Items", nullptr, nullptr},
  };
#undef Y_FINDERS
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string wide(c.name, c.name + std::string(c.name).size());
    Str name(wide.c_str());
    Held n, w, a;
    n.h = w.h = a.h = reinterpret_cast<HYObject>(0x1);
    ASSERT_EQ(c.n(c.hType, name, &n.h), 0);
    ASSERT_EQ(c.w(c.hType, wide.c_str(), &w.h), 0);
    ASSERT_EQ(c.a(c.hType, c.name, &a.h), 0);
    if (c.record == nullptr) {
      EXPECT_EQ(n.h, nullptr);
      EXPECT_EQ(w.h, nullptr);
      EXPECT_EQ(a.h, nullptr);
      continue;
    }
    for (HYObject h : {n.h, w.h, a.h}) {
      ASSERT_NE(h, nullptr);
      EXPECT_TRUE(IsOfType(h, c.infoType));
      EXPECT_EQ(RecordOf<const void>(h), c.record);
      EXPECT_EQ(DeclaringTypeOf(h), c.hType);
    }
    // Two calls, two objects.
    EXPECT_NE(n.h, w.h);
  }
}

TEST_F(DeclaredMembers, LookupChecks) {
  Str name(u"Open");
  HYObject hInfo = reinterpret_cast<HYObject>(0x1);
  EXPECT_EQ(YTypeGetDeclaredMethodWithNameN(nullptr, name, &hInfo), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_EQ(YTypeGetDeclaredMethodWithNameN(host, name, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "One of phValue elements is NULL", "phValue");
  EXPECT_EQ(YTypeGetDeclaredPartWithNameW(host, u"Items", nullptr), -11);
  EXPECT_LAST_ERROR(-11, "One of phValue elements is NULL", "phValue");
  // A null name finds nothing.
  ASSERT_EQ(YTypeGetDeclaredMethodWithNameA(host, nullptr, &hInfo), 0);
  EXPECT_EQ(hInfo, nullptr);
}

// An empty part name finds nothing, after the collection, dictionary and
// array-collection records had their display names made.
TEST_F(DeclaredMembers, EmptyPartNameCompletesTheListsThatCompareIt) {
  for (YPartRecord *p : {&gSettings, &gItems, &gMap, &gRows}) {
    YStringFree(p->hDisplayName);
    p->hDisplayName = nullptr;
    p->nameHash = 0;
  }
  Str empty(u"");
  HYObject hInfo = reinterpret_cast<HYObject>(0x1);
  ASSERT_EQ(YTypeGetDeclaredPartWithNameN(host, empty, &hInfo), 0);
  EXPECT_EQ(hInfo, nullptr);
  EXPECT_EQ(gSettings.hDisplayName, nullptr);
  EXPECT_NE(gItems.hDisplayName, nullptr);
  EXPECT_NE(gMap.hDisplayName, nullptr);
  EXPECT_NE(gRows.hDisplayName, nullptr);
}

TEST_F(DeclaredMembers, EveryOverloadInTableOrder) {
  Infos saves;
  ASSERT_EQ(YTypeGetDeclaredMethodsWithNameN(overloads, Str(u"Save"), &saves.arh, &saves.count),
            0);
  ASSERT_EQ(saves.count, 2);
  EXPECT_EQ(RecordOf<YMethodRecord>(saves.arh[0]), &gOverloadMethods[0]);
  // Whatever its visibility.
  EXPECT_EQ(RecordOf<YMethodRecord>(saves.arh[1]), &gOverloadMethods[2]);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(IsOfType(saves.arh[i], YMethodInfoTypeOf));
    EXPECT_EQ(DeclaringTypeOf(saves.arh[i]), overloads.h);
  }
  Infos wide, narrow;
  ASSERT_EQ(YTypeGetDeclaredMethodsWithNameW(overloads, u"Save", &wide.arh, &wide.count), 0);
  ASSERT_EQ(YTypeGetDeclaredMethodsWithNameA(overloads, "Load", &narrow.arh, &narrow.count), 0);
  EXPECT_EQ(wide.count, 2);
  ASSERT_EQ(narrow.count, 1);
  EXPECT_EQ(RecordOf<YMethodRecord>(narrow.arh[0]), &gOverloadMethods[1]);
  // An empty name or one that matches nothing: none.
  for (const char *name : {"", "save", "Nothing"}) {
    Infos none;
    ASSERT_EQ(YTypeGetDeclaredMethodsWithNameA(overloads, name, &none.arh, &none.count), 0);
    EXPECT_EQ(none.count, 0) << name;
  }
  // The list hands the array over: its own checks and parameter names.
  Infos unused;
  EXPECT_EQ(YTypeGetDeclaredMethodsWithNameN(overloads, Str(u"Save"), nullptr, &unused.count),
            -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppValues");
  EXPECT_EQ(YTypeGetDeclaredMethodsWithNameN(overloads, Str(u"Save"), &unused.arh, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValuesLength");
  EXPECT_EQ(unused.arh, nullptr);
  EXPECT_EQ(YTypeGetDeclaredMethodsWithNameN(nullptr, Str(u"Save"), &unused.arh, &unused.count),
            -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_TRUE(ytest::NoLeaks());
}

TEST_F(DeclaredMembers, MethodInfoByProcedure) {
  struct Case {
    HYType hType;
    void (*proc)();
    YMethodRecord *expected;
  };
  const Case cases[] = {
      {host, OpenProc, &gHostMethods[0]},
      {host, HiddenProc, &gHostMethods[2]},
      // A part's accessor, through the part record's methods.
      {host, ItemsCountProc, &gItemsMethods[0]},
      // The base's, and its part's.
      {host, BaseOnlyProc, &gBaseMethods[0]},
      {host, BaseItemsCountProc, &gBaseItemsMethods[0]},
      {host, NowhereProc, nullptr},
      {host, nullptr, nullptr},
      {base, OpenProc, nullptr},
  };
  for (const Case &c : cases) {
    Held info;
    info.h = reinterpret_cast<HYObject>(0x1);
    ASSERT_EQ(YTypeGetMethodInfoByProc(c.hType, c.proc, &info.h), 0);
    if (c.expected == nullptr) {
      EXPECT_EQ(info.h, nullptr);
      continue;
    }
    ASSERT_NE(info.h, nullptr);
    EXPECT_EQ(RecordOf<YMethodRecord>(info), c.expected);
    EXPECT_EQ(DeclaringTypeOf(info), c.hType);
  }
  HYObject hInfo = nullptr;
  EXPECT_EQ(YTypeGetMethodInfoByProc(nullptr, P(OpenProc), &hInfo), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_EQ(YTypeGetMethodInfoByProc(host, P(OpenProc), nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
}

TEST_F(DeclaredMembers, PartInfoForRecordFindsTheDeclaringType) {
  using ForRecord = YResult (*)(HYType, YPartRecord *, HYObject *);
  struct Case {
    ForRecord forRecord;
    YPartRecord *record;
    const char *recordParam;
    YTypeOfProc infoType;
    HYType declaring;  // null: no type of the chain holds it
  };
  const Case cases[] = {
      {YTypeGetObjectPartInfoForRecord, &gSecretPart, "pPart", YObjectPartInfoTypeOf, host},
      {YTypeGetCollectionInfoForRecord, &gItems, "pCollection", YCollectionInfoTypeOf, host},
      // A collection the base declares.
      {YTypeGetCollectionInfoForRecord, &gBaseItems, "pCollection", YCollectionInfoTypeOf, base},
      {YTypeGetDictionaryInfoForRecord, &gMap, "pDictionary", YDictionaryInfoTypeOf, host},
      {YTypeGetArrayCollectionInfoForRecord, &gRows, "pArrayCollection",
       YArrayCollectionInfoTypeOf, host},
      // Held, but in another list.
      {YTypeGetDictionaryInfoForRecord, &gItems, "pDictionary", nullptr, nullptr},
      {YTypeGetObjectPartInfoForRecord, &gRows, "pPart", nullptr, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.recordParam);
    Held info;
    info.h = reinterpret_cast<HYObject>(0x1);
    ASSERT_EQ(c.forRecord(host, c.record, &info.h), 0);
    if (c.declaring == nullptr) {
      // Left unwritten.
      EXPECT_EQ(info.h, reinterpret_cast<HYObject>(0x1));
      info.h = nullptr;
      continue;
    }
    EXPECT_TRUE(IsOfType(info, c.infoType));
    EXPECT_EQ(RecordOf<YPartRecord>(info), c.record);
    EXPECT_EQ(DeclaringTypeOf(info), c.declaring);
    HYObject hInfo = nullptr;
    EXPECT_EQ(c.forRecord(nullptr, c.record, &hInfo), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
    EXPECT_EQ(c.forRecord(point, c.record, &hInfo), -10);
    EXPECT_LAST_ERROR(-10, "The specified type is not an object type");
    EXPECT_EQ(c.forRecord(host, nullptr, &hInfo), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", c.recordParam);
    EXPECT_EQ(c.forRecord(host, c.record, nullptr), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  }
}

// Infos of the event and constant records read what the records hold.
TEST_F(DeclaredMembers, InfosOfTheHostsRecords) {
  Held changed, limit, green;
  ASSERT_EQ(YTypeGetDeclaredEvent(host, 0, &changed), 0);
  ASSERT_EQ(YTypeGetDeclaredConstant(host, 0, &limit), 0);
  ASSERT_EQ(YTypeGetDeclaredEnumConstant(color, 1, &green), 0);
  int32_t id = -1;
  ASSERT_EQ(YMemberInfoGetId(changed, &id), 0);
  EXPECT_EQ(id, 21);
  ASSERT_EQ(YMemberInfoGetId(limit, &id), 0);
  EXPECT_EQ(id, 0);
  ASSERT_EQ(YMemberInfoGetId(green, &id), 0);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(NameOf(changed), u"Changed");
  EXPECT_EQ(NameOf(limit), u"Limit");
  HYType hDeclaring = nullptr;
  ASSERT_EQ(YMemberInfoGetDeclaringType(green, &hDeclaring), 0);
  EXPECT_EQ(hDeclaring, color.h);
  YObjectUnref(hDeclaring);
}

// The switch flips while four threads list: each listing sees one state
// throughout (two or three methods), and every info it makes is sound.
TEST(DeclaredMembersThreads, TheSwitchFlipsWhileListing) {
  Held host;
  ASSERT_EQ(HostType::TypeOf(&host), 0);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        HYObject *arh = nullptr;
        int32_t count = 0;
        if (YTypeGetDeclaredMethods(host, &arh, &count) < 0 || (count != 2 && count != 3)) {
          bad.fetch_add(1);
          continue;
        }
        for (int32_t k = 0; k < count; ++k)
          if (RecordOf<YMethodRecord>(arh[k]) != &gHostMethods[k]) bad.fetch_add(1);
        YObjectUnrefArray(arh, count);
      }
    });
  }
  std::thread flipper([&] {
    for (uint32_t v = 0; !stop.load(); v ^= 1)
      std::atomic_ref<uint32_t>(gReturnNonPublicMembers).store(v, std::memory_order_relaxed);
  });
  for (std::thread &r : readers) r.join();
  stop = true;
  flipper.join();
  std::atomic_ref<uint32_t>(gReturnNonPublicMembers).store(0, std::memory_order_relaxed);
  EXPECT_EQ(bad.load(), 0);
}

}  // namespace
