// Member records found by display name and methods by procedure: bases,
// case, the messages of a miss, empty names, invalid tables, and the
// display name installed once under racing first lookups.
#include "core/member_find.h"
#include "core/member_records.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ycore/member.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "member_rows.h"
#include "test_types.h"
#include "ytest.h"

namespace {

using namespace ycore;

// Procedures that differ, so that none is folded into another.
volatile int gLastProc = 0;
void BaseOnlyProc() { gLastProc = 1; }
void BaseSharedProc() { gLastProc = 2; }
void DerivedSharedProc() { gLastProc = 3; }
void OpenProc() { gLastProc = 4; }
void ItemsCountProc() { gLastProc = 5; }
void RowsCountProc() { gLastProc = 6; }
void ApplyProc() { gLastProc = 7; }
// No table refers to this procedure, so a search for it has to come back empty.
void NowhereProc() { gLastProc = 8; }

// The display name handle starts as null and the hash as 0, which is how a record looks before its
// first lookup completes it.
constexpr YMethodRecord Method(const char16_t *szName, YMemberProc pProc) {
  return YMethodRecord{szName, nullptr, 0, 0, szName, YAPublic, pProc, nullptr, 0};
}
constexpr YEventRecord Event(const char16_t *szName) {
  return YEventRecord{szName, nullptr, 0, 0, nullptr, YAPublic, nullptr, nullptr, nullptr, nullptr};
}
constexpr YPropertyRecord Property(const char16_t *szName) {
  return FieldRow(szName, YInt32TypeOf, 0, YAPublic);
}
// Unlike method and event rows, a constant has no slot for a display name or a hash, so no lookup
// can leave anything behind in it.
constexpr YConstantRecord Constant(const char16_t *szName, uint64_t value) {
  return YConstantRecord{szName, YUInt32TypeOf, YAPublic, {{value}, 0}};
}

// Base: methods, a property, an event, an object part and a collection.
YMethodRecord gBaseMethods[] = {Method(u"BaseOnly", BaseOnlyProc),
                                Method(u"Shared", BaseSharedProc)};
// These tables are not const: the first lookup writes the display name and its hash into the row,
// and later tests may find that work already done.
YPropertyRecord gBaseProperties[] = {Property(u"Level")};
YEventRecord gBaseEvents[] = {Event(u"Changed")};

YMethodRecord gSettingsMethods[] = {Method(u"Apply", ApplyProc)};
YPropertyRecord gSettingsProperties[] = {Property(u"Mode")};
YEventRecord gSettingsEvents[] = {Event(u"Applied")};
YConstantRecord gSettingsConstants[] = {Constant(u"Limit", 4), Constant(u"MAX_DEPTH", 9)};
// The part holds one table of each member kind with names that do not repeat, so a finder that
// looked in the wrong table would return a row where the tests expect a miss.
YPartRecord gSettings{u"Settings", nullptr, 0, YAPublic, nullptr, gSettingsConstants, 2,
                      gSettingsMethods, 1, gSettingsProperties, 1, gSettingsEvents, 1};

YMethodRecord gItemsMethods[] = {Method(u"GetCount", ItemsCountProc)};
YPartRecord gItems{u"Items", nullptr, 0, YAPublic, u"Item", nullptr, 0, gItemsMethods, 1,
                   nullptr, 0, nullptr, 0};
// Part tables hold pointers to records, where the other tables hold the rows themselves, so a
// single entry can be null.
YPartRecord *gBaseObjectParts[] = {&gSettings};
YPartRecord *gBaseCollections[] = {&gItems};

// Derived: its own "Shared", a multi-word name and a second collection.
YMethodRecord gDerivedMethods[] = {Method(u"Shared", DerivedSharedProc),
                                   Method(u"TCPOpen", OpenProc)};
YPropertyRecord gDerivedProperties[] = {Property(u"Width"), Property(u"MAX_WIDTH")};
// Has the same name as the method of gItems but another procedure, so the search by procedure is
// what tells the two apart.
YMethodRecord gRowsMethods[] = {Method(u"GetCount", RowsCountProc)};
YPartRecord gRows{u"Rows", nullptr, 0, YAPublic, u"Row", nullptr, 0, gRowsMethods, 1,
                  nullptr, 0, nullptr, 0};
YPartRecord *gDerivedCollections[] = {&gRows};

// Records that nothing registers: the finders only read their tables.
constexpr auto MakeObjectType = testtypes::LooseObjectType;

struct Types {
  YObjectType base = MakeObjectType(u"TestFindBase", nullptr);
  // Points at the base record inside the same object, so base must be declared first, and a Types
  // object must not be copied or moved once it is built.
  YObjectType derived = MakeObjectType(u"TestFindDerived", &base.type);
  Types() {
    base.type.arMethods = gBaseMethods;
    // The counts are written by hand and must follow the arrays: one too high makes the finders
    // read past the end, one too low hides a row.
    base.type.methodCount = 2;
    base.type.arProperties = gBaseProperties;
    base.type.propertyCount = 1;
    base.arEvents = gBaseEvents;
    base.eventCount = 1;
    base.arpObjectParts = gBaseObjectParts;
    base.objectPartCount = 1;
    base.arpCollectionParts = gBaseCollections;
    base.collectionPartCount = 1;
    derived.type.arMethods = gDerivedMethods;
    derived.type.methodCount = 2;
    derived.type.arProperties = gDerivedProperties;
    derived.type.propertyCount = 2;
    // The derived type gets no object parts and no events, so finding Settings or Changed from it
    // proves that the base was searched.
    derived.arpCollectionParts = gDerivedCollections;
    derived.collectionPartCount = 1;
  }
  YType *Base() { return &base.type; }
  YType *Derived() { return &derived.type; }
};

// One instance, built on first use and shared by the tests, so a test that needs untouched records
// has to reset them with Forget.
Types &TheTypes() {
  static Types types;
  return types;
}

using Str = ytest::TestString;

// Drops a record's display name, as before its first lookup.
template <typename Record>
void Forget(Record &r) {
  // Handle and hash are reset together, since a lookup relies on the pair. No other thread may be
  // searching the record meanwhile, as it could still be comparing the freed string.
  YStringFree(r.hDisplayName);
  r.hDisplayName = nullptr;
  r.nameHash = 0;
}

std::u16string DisplayName(HYString h) {
  const YWChar *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferW(h, &length, &text), 0);
  // The copy uses the returned length, so it does not depend on a terminator.
  return std::u16string(text, static_cast<size_t>(length));
}

TEST(MemberFind, MethodsOfBasesOnlyWithSearchBases) {
  Types &t = TheTypes();
  Str baseOnly(u"BaseOnly"), shared("Shared");
  // Starts at a real record, so the null expected below shows that a miss overwrites the output.
  YMethodRecord *m = &gDerivedMethods[0];
  // The three numbers are the hash, where 0 lets the finder compute it, then mustExist and
  // searchBases. BaseOnly therefore gives null here and is found two lines on, where searchBases
  // is 1.
  ASSERT_EQ(YTypeFindMethodRecord(t.Derived(), baseOnly, 0, 0, 0, &m), 0);
  EXPECT_EQ(m, nullptr);
  ASSERT_EQ(YTypeFindMethodRecord(t.Derived(), baseOnly, 0, 0, 1, &m), 0);
  EXPECT_EQ(m, &gBaseMethods[0]);
  // The derived type's own record comes first; the base's only from the base.
  ASSERT_EQ(YTypeFindMethodRecord(t.Derived(), shared, 0, 0, 1, &m), 0);
  EXPECT_EQ(m, &gDerivedMethods[0]);
  ASSERT_EQ(YTypeFindMethodRecord(t.Base(), shared, 0, 0, 1, &m), 0);
  EXPECT_EQ(m, &gBaseMethods[1]);
  // Properties and events follow the bases the same way.
  Str level(u"Level"), changed(u"Changed");
  YPropertyRecord *p = nullptr;
  ASSERT_EQ(YTypeFindPropertyRecord(t.Derived(), level, 0, 1, 1, &p), 0);
  EXPECT_EQ(p, &gBaseProperties[0]);
  YEventRecord *e = nullptr;
  ASSERT_EQ(YTypeFindEventRecord(t.Derived(), changed, 0, 1, 1, &e), 0);
  EXPECT_EQ(e, &gBaseEvents[0]);
  ASSERT_EQ(YTypeFindEventRecord(t.Derived(), changed, 0, 0, 0, &e), 0);
  EXPECT_EQ(e, nullptr);
  // A hash handed in is used as it is: a wrong one finds nothing.
  uint32_t hash = 0;
  ASSERT_EQ(YStringGetHashCode(level, &hash), 0);
  ASSERT_EQ(YTypeFindPropertyRecord(t.Base(), level, hash, 0, 0, &p), 0);
  EXPECT_EQ(p, &gBaseProperties[0]);
  ASSERT_EQ(YTypeFindPropertyRecord(t.Base(), level, hash + 1, 0, 0, &p), 0);
  EXPECT_EQ(p, nullptr);
}

// Display names, not raw names, are matched, ordinally and with case.
TEST(MemberFind, NamesAreDisplayNamesWithCase) {
  Types &t = TheTypes();
  struct Case {
    const char16_t *name;
    YMethodRecord *expected;
  };
  // Only the exact display name matches. TCPOpen is formatted to TcpOpen, so the raw spelling
  // misses, and so do a lower-case first letter and a trailing blank.
  const Case cases[] = {
      {u"TcpOpen", &gDerivedMethods[1]},
      {u"TCPOpen", nullptr},
      {u"tcpOpen", nullptr},
      {u"shared", nullptr},
      {u"Shared ", nullptr},
      {u"Shared", &gDerivedMethods[0]},
  };
  for (const Case &c : cases) {
    Str name(c.name);
    YMethodRecord *m = &gBaseMethods[0];
    ASSERT_EQ(YTypeFindMethodRecord(t.Derived(), name, 0, 0, 1, &m), 0);
    EXPECT_EQ(m, c.expected) << std::u16string(c.name).size();
  }
  EXPECT_EQ(DisplayName(gDerivedMethods[1].hDisplayName), u"TcpOpen");
  YPropertyRecord *p = nullptr;
  // The raw name MAX_WIDTH becomes MaxWidth: the underscore goes, and each word keeps just its
  // first capital.
  Str maxWidth(u"MaxWidth");
  ASSERT_EQ(YTypeFindPropertyRecord(t.Derived(), maxWidth, 0, 1, 0, &p), 0);
  EXPECT_EQ(p, &gDerivedProperties[1]);
  // Constants format their raw name at each lookup.
  Str maxDepth(u"MaxDepth"), rawDepth(u"MAX_DEPTH");
  YConstantRecord *c = nullptr;
  ASSERT_EQ(YObjectPartFindConstantRecord(&gSettings, maxDepth, 0, 1, &c), 0);
  EXPECT_EQ(c, &gSettingsConstants[1]);
  ASSERT_EQ(YObjectPartFindConstantRecord(&gSettings, rawDepth, 0, 0, &c), 0);
  EXPECT_EQ(c, nullptr);
}

TEST(MemberFind, MissesWithMustExistFailWithTheirMessages) {
  Types &t = TheTypes();
  Str name(u"Missing");
  YMethodRecord *m = nullptr;
  EXPECT_EQ(YTypeFindMethodRecord(t.Derived(), name, 0, 1, 1, &m), -10);
  EXPECT_LAST_ERROR(-10, "Method with the specified name not found", "");
  YPropertyRecord *p = nullptr;
  EXPECT_EQ(YTypeFindPropertyRecord(t.Derived(), name, 0, 1, 1, &p), -10);
  // The property finders pass the missing name on as the error's parameter; the other finders
  // checked here leave it empty.
  EXPECT_LAST_ERROR(-10, "Property with the specified name not found", "Missing");
  YEventRecord *e = nullptr;
  EXPECT_EQ(YTypeFindEventRecord(t.Derived(), name, 0, 1, 1, &e), -10);
  EXPECT_LAST_ERROR(-10, "Event with the specified name not found", "");
  YPartRecord *part = nullptr;
  EXPECT_EQ(YTypeFindObjectPartRecord(t.Derived(), name, 0, 1, 1, &part), -10);
  EXPECT_LAST_ERROR(-10, "Part with the specified name not found", "");
  // Neither type has dictionaries or array collections. Searching absent tables is no error in
  // itself; mustExist turns the miss into -10 with the message of the kind asked for.
  EXPECT_EQ(YTypeFindDictionaryRecord(t.Derived(), name, 0, 1, 1, &part), -10);
  EXPECT_LAST_ERROR(-10, "Dictionary with the specified name not found", "");
  EXPECT_EQ(YTypeFindArrayCollectionRecord(t.Derived(), name, 0, 1, 1, &part), -10);
  EXPECT_LAST_ERROR(-10, "Array collection with the specified name not found", "");
  // A type of another kind holds no events.
  YType plain{};
  plain.kind = Y_TYPE_KIND_BASIC;
  plain.size = Y_TYPE_RECORD_SIZE;
  Str changed(u"Changed");
  EXPECT_EQ(YTypeFindEventRecord(&plain, changed, 0, 1, 1, &e), -10);
  EXPECT_LAST_ERROR(-10, "Event with the specified name not found", "");
  EXPECT_EQ(YTypeFindFieldRecord(&plain, changed, 0, 1, &p), -10);
  EXPECT_LAST_ERROR(-10, "Field with the specified name not found", "");
  YEnumConstantRecord *ec = nullptr;
  EXPECT_EQ(YTypeFindEnumConstantRecord(&plain, changed, 0, 1, &ec), -10);
  EXPECT_LAST_ERROR(-10, "Enum constant with the specified name not found", "");
  // The part finders search the part's own tables only.
  Str shared(u"Shared"), mode(u"Mode"), applied(u"Applied"), limit(u"Limit");
  // Shared exists on both types but not in this part. The next searches ask for names that the
  // part does hold, but under another kind: Mode is a property and Applied an event.
  EXPECT_EQ(YObjectPartFindMethodRecord(&gSettings, shared, 0, 1, &m), -10);
  EXPECT_LAST_ERROR(-10, "Method with the specified name not found", "");
  EXPECT_EQ(YObjectPartFindPropertyRecord(&gSettings, name, 0, 1, &p), -10);
  EXPECT_LAST_ERROR(-10, "Property with the specified name not found", "Missing");
  EXPECT_EQ(YObjectPartFindEventRecord(&gSettings, mode, 0, 1, &e), -10);
  EXPECT_LAST_ERROR(-10, "Event with the specified name not found", "");
  YConstantRecord *c = nullptr;
  EXPECT_EQ(YObjectPartFindConstantRecord(&gSettings, applied, 0, 1, &c), -10);
  EXPECT_LAST_ERROR(-10, "Constant with the specified name not found", "");
  // Without mustExist a miss is null and no error.
  m = &gBaseMethods[0];
  // Emptied first, so that the empty slot below speaks for this call alone.
  ytest::ClearLastError();
  EXPECT_EQ(YTypeFindMethodRecord(t.Derived(), name, 0, 0, 1, &m), 0);
  EXPECT_EQ(m, nullptr);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  ASSERT_EQ(YObjectPartFindPropertyRecord(&gSettings, mode, 0, 1, &p), 0);
  EXPECT_EQ(p, &gSettingsProperties[0]);
  ASSERT_EQ(YObjectPartFindEventRecord(&gSettings, applied, 0, 1, &e), 0);
  EXPECT_EQ(e, &gSettingsEvents[0]);
  ASSERT_EQ(YObjectPartFindConstantRecord(&gSettings, limit, 0, 1, &c), 0);
  EXPECT_EQ(c, &gSettingsConstants[0]);
}

TEST(MemberFind, NullArgumentsNameTheirParameter) {
  Types &t = TheTypes();
  Str name(u"Level");
  YMethodRecord *m = nullptr;
  YPartRecord *part = nullptr;
  uint32_t hash = 0;
  struct Case {
    YResult result;
    const char *param;
  };
  // The calls run while the array is being built, and each failure replaces the one before it. By
  // the time of the loop the slot can tell just about the last row, so the loop compares the
  // results only.
  const Case cases[] = {
      {YTypeFindMethodRecord(nullptr, name, 0, 0, 0, &m), "pType"},
      {YTypeFindMethodRecord(t.Base(), name, 0, 0, 0, nullptr), "ppMethod"},
      {YTypeFindPropertyRecord(t.Base(), name, 0, 0, 0, nullptr), "ppProperty"},
      {YTypeFindEventRecord(t.Base(), name, 0, 0, 0, nullptr), "ppEvent"},
      {YTypeFindObjectPartRecord(t.Base(), name, 0, 0, 0, nullptr), "ppPart"},
      {YTypeFindCollectionRecord(t.Base(), name, 0, 0, 0, nullptr), "ppCollection"},
      {YTypeFindDictionaryRecord(t.Base(), name, 0, 0, 0, nullptr), "ppDictionary"},
      {YTypeFindArrayCollectionRecord(t.Base(), name, 0, 0, 0, nullptr), "ppArrayCollection"},
      {YTypeFindFieldRecord(t.Base(), name, 0, 0, nullptr), "ppProperty"},
      {YTypeFindEnumConstantRecord(t.Base(), name, 0, 0, nullptr), "ppEnumConstant"},
      {YTypeFindEventRecordInArray(gBaseEvents, 1, name, nullptr, nullptr), "pNameHashCode"},
      {YTypeFindEventRecordInArray(gBaseEvents, 1, name, &hash, nullptr), "ppEvent"},
      {YTypeFindPartRecordInArray(gBaseCollections, 1, 0, name, &hash, nullptr), "ppPart"},
      {YTypeFindConstantRecordInArray(gSettingsConstants, 2, name, nullptr), "ppConstant"},
      {YObjectPartFindMethodRecord(nullptr, name, 0, 0, &m), "pPart"},
      {YObjectPartFindMethodRecord(&gSettings, name, 0, 0, nullptr), "ppMethod"},
      {YObjectPartFindConstantRecord(&gSettings, name, 0, 0, nullptr), "ppConstant"},
      {YTypeFindMethodRecordByProc(nullptr, NowhereProc, &m), "pType"},
      {YTypeFindMethodRecordByProc(t.Base(), NowhereProc, nullptr), "ppMethod"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.result, -11) << c.param;
    ytest::ClearLastError();
  }
  // Each call recorded its own parameter: run them again one at a time.
  EXPECT_EQ(YTypeFindArrayCollectionRecord(t.Base(), name, 0, 0, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "ppArrayCollection");
  // Both output pointers are null, and the hash pointer is the one reported: it is checked first.
  EXPECT_EQ(YTypeFindEventRecordInArray(gBaseEvents, 1, name, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pNameHashCode");
  // The null entry stands behind a good one. The search has to compare Items with None, miss, and
  // go on to the second entry before it fails.
  YPartRecord *arpHoles[] = {&gItems, nullptr};
  Str none(u"None");
  EXPECT_EQ(YTypeFindPartRecordInArray(arpHoles, 2, 0, none, &hash, &part), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pPart");
}

// One good row per table, for the cases where the count is wrong and the pointer is not.
YMethodRecord gOneMethod[1] = {Method(u"One", OpenProc)};
YPropertyRecord gOneProperty[1] = {Property(u"One")};
YEventRecord gOneEvent[1] = {Event(u"One")};
YPartRecord *gOnePart[1] = {&gRows};
YEnumConstantRecord gOneConstant[1] = {{u"One", 1, 0}};

// A type finder's search of a name, without mustExist or bases.
template <typename Record, YResult (*kFind)(YType *, HYString, uint32_t, uint32_t, uint32_t,
                                            Record **)>
YResult Search(YType *pType, HYString hName) {
  // Gives finders of different record types one signature, so that a single case table can hold
  // them. The record found is dropped, because these cases check the result and the error.
  Record *pRecord = nullptr;
  return kFind(pType, hName, 0, 0, 0, &pRecord);
}

// Breaks one table of an object type record: rows null with count 2, or a
// count of -1 on good rows.
template <typename Owner, typename Row, Row *Owner::*kRows, int32_t Owner::*kCount, Row *kGood>
void Break(YObjectType &o, bool nullRows) {
  // Owner is either the object type record or the YType inside it. The cast relies on the YType
  // standing at the very start of YObjectType.
  Owner &owner = reinterpret_cast<Owner &>(o);
  // Just one of the two values is bad at a time, so the error shows which check refused the table.
  owner.*kRows = nullRows ? nullptr : kGood;
  owner.*kCount = nullRows ? 2 : -1;
}

// A table with a null pointer and a count, or a negative count, is refused
// with the table's own names, by the type finders and the table finders.
TEST(MemberFind, InvalidTablesAreRefused) {
  Str name(u"Any");
  struct Case {
    const char *what;
    YResult (*find)(YType *pType, HYString hName);
    void (*fill)(YObjectType &o, bool nullRows);
    const char *array;
    const char *countMessage;
    const char *countParam;
  };
  YPropertyRecord *oneProperty = gOneProperty;
  YEnumConstantRecord *oneConstant = gOneConstant;
  YPartRecord **onePart = gOnePart;
  // The last three texts are the names that the error must carry. The dictionary row expects
  // arpParts and partCount, not the names of the fields that it breaks.
  const Case cases[] = {
      {"methods", Search<YMethodRecord, YTypeFindMethodRecord>,
       Break<YType, YMethodRecord, &YType::arMethods, &YType::methodCount, gOneMethod>,
       "arMethods", "methodCount is less than zero", "methodCount"},
      {"properties", Search<YPropertyRecord, YTypeFindPropertyRecord>,
       Break<YType, YPropertyRecord, &YType::arProperties, &YType::propertyCount, gOneProperty>,
       "arProperties", "propertyCount is less than zero", "propertyCount"},
      {"events", Search<YEventRecord, YTypeFindEventRecord>,
       Break<YObjectType, YEventRecord, &YObjectType::arEvents, &YObjectType::eventCount,
             gOneEvent>,
       "arEvents", "eventCount is less than zero", "eventCount"},
      {"dictionaries", Search<YPartRecord, YTypeFindDictionaryRecord>,
       Break<YObjectType, YPartRecord *, &YObjectType::arpDictionaryParts,
             &YObjectType::dictionaryPartCount, gOnePart>,
       "arpParts", "partCount is less than zero", "partCount"},
  };
  for (const Case &c : cases) {
    for (bool nullRows : {true, false}) {
      // A fresh record for each round, so the damage of one case cannot show up in the next.
      YObjectType o = MakeObjectType(u"TestFindBroken", nullptr);
      c.fill(o, nullRows);
      if (nullRows) {
        EXPECT_EQ(c.find(&o.type, name), -11) << c.what;
        EXPECT_LAST_ERROR(-11, nullptr, c.array);
      } else {
        EXPECT_EQ(c.find(&o.type, name), -12) << c.what;
        EXPECT_LAST_ERROR(-12, c.countMessage, c.countParam);
      }
    }
  }
  // Fields of a struct and constants of an enum.
  YStructType s{};
  s.type.kind = Y_TYPE_KIND_STRUCT;
  s.type.size = Y_STRUCT_TYPE_RECORD_SIZE;
  s.fieldCount = 2;
  YPropertyRecord *p = nullptr;
  // The field pointer is still null from the initialisation while the count is 2. Fields are
  // checked as a property table, so the error names arProperties although the member is arFields.
  EXPECT_EQ(YTypeFindFieldRecord(&s.type, name, 0, 0, &p), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "arProperties");
  s.arFields = oneProperty;
  s.fieldCount = -1;
  EXPECT_EQ(YTypeFindFieldRecord(&s.type, name, 0, 0, &p), -12);
  EXPECT_LAST_ERROR(-12, "propertyCount is less than zero", "propertyCount");
  YEnumType e{};
  // An enum type carries both kind bits, the basic one and its own.
  e.type.kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM;
  e.type.size = Y_ENUM_TYPE_RECORD_SIZE;
  e.enumConstantCount = 1;
  YEnumConstantRecord *ec = nullptr;
  EXPECT_EQ(YTypeFindEnumConstantRecord(&e.type, name, 0, 0, &ec), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "arEnumConstants");
  e.arEnumConstants = oneConstant;
  e.enumConstantCount = -1;
  EXPECT_EQ(YTypeFindEnumConstantRecord(&e.type, name, 0, 0, &ec), -12);
  EXPECT_LAST_ERROR(-12, "enumConstantCount is less than zero", "enumConstantCount");
  // The table finders check the table first.
  YConstantRecord *c = nullptr;
  // The table and the output pointer are both null; reporting arConstants fixes the order of the
  // two checks.
  EXPECT_EQ(YTypeFindConstantRecordInArray(nullptr, 1, name, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "arConstants");
  EXPECT_EQ(YTypeFindConstantRecordInArray(gSettingsConstants, -1, name, &c), -12);
  EXPECT_LAST_ERROR(-12, "constantCount is less than zero", "constantCount");
  uint32_t hash = 0;
  YEventRecord *ev = nullptr;
  EXPECT_EQ(YTypeFindEventRecordInArray(nullptr, 3, name, &hash, &ev), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "arEvents");
  YPartRecord *part = nullptr;
  EXPECT_EQ(YTypeFindPartRecordInArray(onePart, -2, 1, name, &hash, &part), -12);
  EXPECT_LAST_ERROR(-12, "partCount is less than zero", "partCount");
  // A broken base table fails a search that reaches it.
  YObjectType broken = MakeObjectType(u"TestFindBrokenBase", nullptr);
  broken.type.methodCount = 1;
  YObjectType over = MakeObjectType(u"TestFindOver", &broken.type);
  YMethodRecord *m = nullptr;
  // The derived type's own table is empty and valid, so without bases the search succeeds with a
  // miss. With searchBases it reaches the base, whose count is 1 without rows, and fails even
  // though mustExist is 0.
  EXPECT_EQ(YTypeFindMethodRecord(&over.type, name, 0, 0, 0, &m), 0);
  EXPECT_EQ(YTypeFindMethodRecord(&over.type, name, 0, 0, 1, &m), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "arMethods");
}

// Object parts skip an empty name before touching a record; collections
// compare it like any name, completing their records on the way.
TEST(MemberFind, EmptyNames) {
  Types &t = TheTypes();
  // Earlier lookups may have completed these records. They are reset so that a display name found
  // later can only come from the searches below.
  Forget(gSettings);
  Forget(gItems);
  Forget(gRows);
  Str empty(u"");
  YPartRecord *part = &gRows;
  // With mustExist the skipped search still counts as a miss and gives -10. The record stays
  // without a display name, which shows that the search stopped before reading it.
  EXPECT_EQ(YTypeFindObjectPartRecord(t.Derived(), empty, 0, 1, 1, &part), -10);
  EXPECT_LAST_ERROR(-10, "Part with the specified name not found", "");
  EXPECT_EQ(gSettings.hDisplayName, nullptr);
  // A null name is treated like an empty one: no -11, just a miss.
  EXPECT_EQ(YTypeFindObjectPartRecord(t.Derived(), nullptr, 0, 0, 1, &part), 0);
  EXPECT_EQ(part, nullptr);
  EXPECT_EQ(gSettings.hDisplayName, nullptr);

  EXPECT_EQ(YTypeFindCollectionRecord(t.Derived(), empty, 0, 1, 1, &part), -10);
  EXPECT_LAST_ERROR(-10, "Collection with the specified name not found", "");
  // The search compared Rows on the derived type and then Items on the base, so both records now
  // have their names, although nothing matched.
  ASSERT_NE(gRows.hDisplayName, nullptr);
  ASSERT_NE(gItems.hDisplayName, nullptr);
  EXPECT_EQ(DisplayName(gItems.hDisplayName), u"Items");
  EXPECT_NE(gItems.nameHash, 0u);

  // Methods, properties, events, fields, enum and part constants: nothing.
  Str shared(u"Shared");
  YMethodRecord *m = &gBaseMethods[0];
  EXPECT_EQ(YTypeFindMethodRecord(t.Derived(), nullptr, 0, 0, 1, &m), 0);
  EXPECT_EQ(m, nullptr);
  YConstantRecord *c = &gSettingsConstants[0];
  EXPECT_EQ(YTypeFindConstantRecordInArray(gSettingsConstants, 2, empty, &c), 0);
  EXPECT_EQ(c, nullptr);
  // The table finder with allowEmptyName 0 stops at once; with 1 it completes.
  Forget(gItems);
  uint32_t hash = 0;
  // The third argument is allowEmptyName. With 0 the miss is decided before the table is read, so
  // the reset record stays as it is; with 1 the same search completes it.
  EXPECT_EQ(YTypeFindPartRecordInArray(gBaseCollections, 1, 0, empty, &hash, &part), 0);
  EXPECT_EQ(gItems.hDisplayName, nullptr);
  EXPECT_EQ(YTypeFindPartRecordInArray(gBaseCollections, 1, 1, empty, &hash, &part), 0);
  EXPECT_EQ(part, nullptr);
  EXPECT_NE(gItems.hDisplayName, nullptr);
}

// The table finders leave the hash they computed for the caller.
TEST(MemberFind, TableFindersHandTheHashBack) {
  Str items(u"Items"), applied(u"Applied");
  uint32_t expected = 0;
  ASSERT_EQ(YStringGetHashCode(items, &expected), 0);
  // Zero asks the finder to compute the hash, which it stores here for a search of the next table.
  uint32_t hash = 0;
  YPartRecord *part = nullptr;
  ASSERT_EQ(YTypeFindPartRecordInArray(gBaseCollections, 1, 0, items, &hash, &part), 0);
  EXPECT_EQ(part, &gItems);
  EXPECT_EQ(hash, expected);
  ASSERT_EQ(YStringGetHashCode(applied, &expected), 0);
  // Must go back to 0: the hash of Items is still in it and would be used as it is, so Applied
  // would not be found.
  hash = 0;
  YEventRecord *e = nullptr;
  ASSERT_EQ(YTypeFindEventRecordInArray(gSettingsEvents, 1, applied, &hash, &e), 0);
  EXPECT_EQ(e, &gSettingsEvents[0]);
  EXPECT_EQ(hash, expected);
  // Collections of the derived type, then the base's.
  Types &t = TheTypes();
  ASSERT_EQ(YTypeFindCollectionRecord(t.Derived(), items, 0, 1, 1, &part), 0);
  EXPECT_EQ(part, &gItems);
  Str rows(u"Rows");
  // The search goes from a type to its bases and not the other way, so a collection of the derived
  // type is out of reach from the base.
  ASSERT_EQ(YTypeFindCollectionRecord(t.Base(), rows, 0, 0, 1, &part), 0);
  EXPECT_EQ(part, nullptr);
}

TEST(MemberFind, FieldsAndEnumConstants) {
  // Static, so the display names that the lookups install still belong to a live record after the
  // test ends.
  static YPropertyRecord fields[] = {FieldRow(u"Addr", YPointerTypeOf, 0, YAPublic),
                                     FieldRow(u"CPUCount", YInt32TypeOf, 8, YAPublic)};
  static YEnumConstantRecord constants[] = {{u"Red", 1, 0}, {u"DarkBlue", 2, 0}, {u"RGBMix", 3, 0}};
  YStructType s{};
  s.type.kind = Y_TYPE_KIND_STRUCT;
  s.type.size = Y_STRUCT_TYPE_RECORD_SIZE;
  s.arFields = fields;
  s.fieldCount = 2;
  YEnumType e{};
  e.type.kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM;
  e.type.size = Y_ENUM_TYPE_RECORD_SIZE;
  e.arEnumConstants = constants;
  e.enumConstantCount = 3;
  Str cpu(u"CpuCount"), rgb(u"RgbMix"), red(u"Red"), rawRgb(u"RGBMix");
  YPropertyRecord *p = nullptr;
  ASSERT_EQ(YTypeFindFieldRecord(&s.type, cpu, 0, 1, &p), 0);
  EXPECT_EQ(p, &fields[1]);
  YEnumConstantRecord *c = nullptr;
  // The hash passed is not that of RgbMix, and the row is still found: enum constants are compared
  // by name alone. A property search with a wrong hash would miss.
  ASSERT_EQ(YTypeFindEnumConstantRecord(&e.type, rgb, 12345, 1, &c), 0);
  EXPECT_EQ(c, &constants[2]);
  ASSERT_EQ(YTypeFindEnumConstantRecord(&e.type, red, 0, 1, &c), 0);
  EXPECT_EQ(c, &constants[0]);
  ASSERT_EQ(YTypeFindEnumConstantRecord(&e.type, rawRgb, 0, 0, &c), 0);
  EXPECT_EQ(c, nullptr);
  // A struct has no enum constants and an enum no fields.
  ASSERT_EQ(YTypeFindFieldRecord(&e.type, red, 0, 0, &p), 0);
  EXPECT_EQ(p, nullptr);
  // A row whose raw name cannot be formatted fails the lookup.
  static YEnumConstantRecord unnamed[] = {{u"", 1, 0}};
  e.arEnumConstants = unnamed;
  e.enumConstantCount = 1;
  // This -10 is not the miss of mustExist, which is 0 here: the empty raw name cannot be
  // formatted, and that failure comes back from the lookup.
  EXPECT_EQ(YTypeFindEnumConstantRecord(&e.type, red, 0, 0, &c), -10);
  ytest::ClearLastError();
}

TEST(MemberFind, MethodsByProcedureThroughPartTables) {
  Types &t = TheTypes();
  YMethodRecord *m = nullptr;
  ASSERT_EQ(YTypeFindMethodRecordByProc(t.Derived(), ItemsCountProc, &m), 0);
  EXPECT_EQ(m, &gItemsMethods[0]);  // a base's collection part
  ASSERT_EQ(YTypeFindMethodRecordByProc(t.Derived(), RowsCountProc, &m), 0);
  EXPECT_EQ(m, &gRowsMethods[0]);
  ASSERT_EQ(YTypeFindMethodRecordByProc(t.Derived(), ApplyProc, &m), 0);
  EXPECT_EQ(m, &gSettingsMethods[0]);  // an object part's method
  // By name, Shared of the derived type hides this record; by procedure, the base's own row is
  // still found.
  ASSERT_EQ(YTypeFindMethodRecordByProc(t.Derived(), BaseSharedProc, &m), 0);
  EXPECT_EQ(m, &gBaseMethods[1]);
  ASSERT_EQ(YTypeFindMethodRecordByProc(t.Derived(), DerivedSharedProc, &m), 0);
  EXPECT_EQ(m, &gDerivedMethods[0]);
  ASSERT_EQ(YTypeFindMethodRecordByProc(t.Base(), RowsCountProc, &m), 0);
  EXPECT_EQ(m, nullptr);
  m = &gBaseMethods[0];
  // A null procedure is an ordinary miss with result 0, unlike a null type or output pointer,
  // which gives -11.
  ASSERT_EQ(YTypeFindMethodRecordByProc(t.Derived(), nullptr, &m), 0);
  EXPECT_EQ(m, nullptr);
  ASSERT_EQ(YTypeFindMethodRecordByProc(t.Derived(), NowhereProc, &m), 0);
  EXPECT_EQ(m, nullptr);
}

TEST(MemberFind, CompletionMakesTheDisplayNameOnce) {
  // Local records, so whatever the completion installs in them has to be released at the end of
  // the test.
  YMethodRecord method = Method(u"TCPOpen", OpenProc);
  YEventRecord event = Event(u"PropertyChanged");
  YPartRecord part{u"MAX_ITEMS", nullptr, 0, 0, nullptr, nullptr, 0, nullptr, 0, nullptr, 0,
                   nullptr, 0};
  ASSERT_EQ(YTypeCompleteMethodRecord(&method), 0);
  ASSERT_EQ(YTypeCompleteEventRecord(&event), 0);
  ASSERT_EQ(YTypeCompletePartRecord(&part), 0);
  EXPECT_EQ(DisplayName(method.hDisplayName), u"TcpOpen");
  EXPECT_EQ(DisplayName(event.hDisplayName), u"PropertyChanged");
  EXPECT_EQ(DisplayName(part.hDisplayName), u"MaxItems");
  uint32_t hash = 0;
  ASSERT_EQ(YStringGetHashCode(method.hDisplayName, &hash), 0);
  // The hash stored is that of the display name, not of the raw one; lookups compare it with the
  // hash of the name they are given.
  EXPECT_EQ(method.nameHash, hash);
  HYString first = method.hDisplayName;
  ASSERT_EQ(YTypeCompleteMethodRecord(&method), 0);
  // The same handle as before: a completed record is left alone, so a handle read from it earlier
  // stays valid.
  EXPECT_EQ(method.hDisplayName, first);
  EXPECT_EQ(YTypeCompleteMethodRecord(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pMethod");
  EXPECT_EQ(YTypeCompleteEventRecord(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pEvent");
  EXPECT_EQ(YTypeCompletePartRecord(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pPart");
  // A raw name the formatter refuses fails the completion and the lookup.
  YMethodRecord unnamed[] = {Method(u"", OpenProc)};
  EXPECT_EQ(YTypeCompleteMethodRecord(&unnamed[0]), -10);
  ytest::ClearLastError();
  YObjectType o = MakeObjectType(u"TestFindUnnamed", nullptr);
  o.type.arMethods = unnamed;
  o.type.methodCount = 1;
  Str name(u"Open");
  YMethodRecord *m = nullptr;
  // The search cannot compare a row without a display name, so it fails with the formatter's -10
  // and does not skip the row.
  EXPECT_EQ(YTypeFindMethodRecord(&o.type, name, 0, 0, 0, &m), -10);
  ytest::ClearLastError();
  Forget(method);
  Forget(event);
  Forget(part);
}

// Threads looking a fresh record up at once all find it and install one
// display name; the losers' names are released (the leak check sees them).
TEST(MemberFindThreads, RacingFirstLookupsInstallOneName) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  // The first row stands ahead of the target, so the threads pass another fresh record on their
  // way to it.
  static YMethodRecord methods[] = {Method(u"First", BaseOnlyProc), Method(u"TCPOpen", OpenProc)};
  YObjectType o = MakeObjectType(u"TestFindRace", nullptr);
  o.type.arMethods = methods;
  o.type.methodCount = 2;
  Str name(u"TcpOpen");
  for (int round = 0; round < kRounds; ++round) {
    // Without this reset, only the first round would find records that still need their names.
    Forget(methods[0]);
    Forget(methods[1]);
    std::atomic<int> ready{0};
    // Sized before the threads start; each thread writes its own element, so the vectors need no
    // lock.
    std::vector<HYString> seen(kThreads, nullptr);
    std::vector<YMethodRecord *> found(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&, i] {
        // A spinning barrier: no thread searches before all 8 have arrived. Otherwise the first
        // could finish its lookup before the last one starts, and there would be no race.
        ready.fetch_add(1);
        while (ready.load() < kThreads) {
        }
        EXPECT_EQ(YTypeFindMethodRecord(&o.type, name, 0, 1, 0, &found[i]), 0);
        // Read atomically, because another thread may still be trying to install its own string in
        // the same field.
        seen[i] = std::atomic_ref<HYString>(methods[1].hDisplayName).load();
      });
    // All threads must have ended before the handle is read plainly below, and before the next
    // round frees it.
    for (auto &th : threads) th.join();
    for (int i = 0; i < kThreads; ++i) {
      EXPECT_EQ(found[i], &methods[1]);
      // Equal handles in all threads mean that nobody worked with a name that was later replaced.
      EXPECT_EQ(seen[i], methods[1].hDisplayName);
    }
  }
  // The names of the last round are released first, so that any string still counted below would
  // be a leftover of the race.
  Forget(methods[0]);
  Forget(methods[1]);
  EXPECT_TRUE(ytest::NoLeaks());
}

}  // namespace
