// Member and part infos: the creators' checks in order, what each kind
// reads of its record, the declaring type's reference, and the types.
#include "reflection/member_info.h"

#include <string>

#include "core/member_records.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "ycore/declared_members.h"
#include "ycore/enum.h"
#include "ycore/member.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/type_query.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

using namespace ycore;

// Checks the info objects that reflection builds from member records, from the creators through
// the getters to the info types themselves. The sample records below go straight to the creators
// together with a declaring type, so no type has to list them as members. The tests share these
// records, and creating a method info completes its record in place, so a later test may meet a
// record that an earlier one has already filled in. Results come back as codes, with 0 for
// success, and a failing call is also checked for the message and parameter name it leaves as the
// last error. Most handles sit in Held variables, which release them at the end of their scope.
volatile int gCalls = 0;
void OpenProc() { gCalls = gCalls + 1; }

// Must stay writable, because creating a method info stores the display name and its hash here.
// The raw name is upper case with an underscore so that the conversion shows: OPEN_FILE is
// reported as OpenFile.
YMethodRecord gOpen{u"OPEN_FILE", nullptr, 0, 41, u"TestOpen", YAPublic | YAStatic,
                    &OpenProc, nullptr, 0};
// The id 42 differs from the method's 41, so a getter that read the wrong record would be noticed.
// The name already has its display form and is expected back unchanged.
YEventRecord gChanged{u"Changed", nullptr, 0, 42, nullptr, YAPublic,
                      nullptr, nullptr, nullptr, nullptr};
YPropertyRecord gWidth = FieldRow(u"Width", YInt32TypeOf, 0, YAPublic | YANoWrite);
// Carries a name that needs conversion, MAX_DEPTH to MaxDepth, and an extra attribute bit that the
// info must pass on rather than strip.
YConstantRecord gLimit{u"MAX_DEPTH", YUInt32TypeOf, YAPublic | YASignNeutral, {{9}, 0}};
// One record serves the object part, collection, array collection and dictionary creators, which
// all take a YPartRecord.
YPartRecord gItems{u"Items", nullptr, 0, YAPublic | YAStatic, u"Item", nullptr, 0, nullptr, 0,
                   nullptr, 0, nullptr, 0};

// These rows are constants, while the creator takes a non-const pointer, so the tests cast the
// const away. That is valid only as long as nothing writes to a row through the pointer. The
// second row has no attributes at all, which shows that the info adds none of its own.
constexpr YEnumConstantRecord kColorRows[] = {{u"Red", 1, YAPublic}, {u"DARK_GREEN", 2, 0}};
// The instance size is that of int32_t, 4 bytes, and has to agree with the size given for the base
// type, since the enum's values are stored as that integer.
constexpr TypeDecl kColorDecl{.szName = u"TestInfoColor",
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

// A counted type record, so that the infos' references show in its count.
constexpr TypeDecl kHostDecl{.szName = u"TestInfoHost",
                             .kind = kObjectKind,
                             .size = Y_OBJECT_TYPE_RECORD_SIZE,
                             .instanceSize = sizeof(YObject),
                             .base = kObjectBase,
                             .headerFlags = 0};
using HostType = DeclaredType<kHostDecl>;

using ytest::Held;

// Builds the copy from the reported length rather than up to a terminator. The handle still
// belongs to the caller, who has to free it.
std::u16string Text(HYString h) {
  const YWChar *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferW(h, &length, &text), 0);
  return std::u16string(text, static_cast<size_t>(length));
}

// Reads the name through the public getter and frees the reference it hands out. A null handle
// becomes the text <null>, so a missing name cannot pass for an empty one.
std::u16string NameOf(HYObject hInfo) {
  HYString h = nullptr;
  EXPECT_EQ(YMemberInfoGetName(hInfo, &h), 0);
  std::u16string s = h == nullptr ? u"<null>" : Text(h);
  YStringFree(h);
  return s;
}

using Creator = YResult (*)(HYType, void *, HYObject *);
// Gives creators with different record types one common signature so that they fit in a table. The
// creator is a template argument, so the call inside keeps its real type and no function pointer
// is cast. The void pointer must really point to a Record, because static_cast does not check it.
template <typename Record, YResult (*kCreate)(HYType, Record *, HYObject *)>
YResult Erased(HYType hType, void *pRecord, HYObject *phInfo) {
  return kCreate(hType, static_cast<Record *>(pRecord), phInfo);
}

// One creator with a valid record and the parameter names expected in the last error for three
// calls that pass null arguments.
struct CreatorCase {
  const char *name;
  Creator create;
  void *pRecord;
  const char *firstParam;   // both null
  const char *recordParam;  // null record only
  const char *outParam;     // null out-pointer only
};

// The first name shows the order of the checks. With both pointers null, the method creator
// reports pMethod, its record, while the object part creator reports phObjectPartInfo, its
// out-pointer.
const CreatorCase kCreators[] = {
    {"constant", Erased<YConstantRecord, &YConstantInfoCreate>, &gLimit, "pConstant", "pConstant",
     "phConstantInfo"},
    {"enum constant", Erased<YEnumConstantRecord, &YEnumConstantInfoCreate>,
     const_cast<YEnumConstantRecord *>(&kColorRows[0]), "pEnumConstant", "pEnumConstant",
     "phEnumConstantInfo"},
    {"event", Erased<YEventRecord, &YEventInfoCreate>, &gChanged, "pEvent", "pEvent",
     "phEventInfo"},
    {"method", Erased<YMethodRecord, &YMethodInfoCreate>, &gOpen, "pMethod", "pMethod",
     "phMethodInfo"},
    {"property", Erased<YPropertyRecord, &YPropertyInfoCreate>, &gWidth, "pProperty", "pProperty",
     "phPropertyInfo"},
    // The part infos check their out-pointer first.
    {"object part", Erased<YPartRecord, &YObjectPartInfoCreate>, &gItems, "phObjectPartInfo",
     "pPart", "phObjectPartInfo"},
    {"collection", Erased<YPartRecord, &YCollectionInfoCreate>, &gItems, "phCollectionInfo",
     "pPart", "phCollectionInfo"},
    {"array collection", Erased<YPartRecord, &YArrayCollectionInfoCreate>, &gItems,
     "phArrayCollectionInfo", "pPart", "phArrayCollectionInfo"},
    {"dictionary", Erased<YPartRecord, &YDictionaryInfoCreate>, &gItems, "phDictionaryInfo",
     "pPart", "phDictionaryInfo"},
};

TEST(MemberInfo, CreatorsCheckInOrderAndWriteNothingOnFailure) {
  Held host;
  ASSERT_EQ(HostType::TypeOf(&host), 0);
  for (const CreatorCase &c : kCreators) {
    SCOPED_TRACE(c.name);
    // With record and out-pointer both null, the reported name tells which of the two is checked
    // first.
    EXPECT_EQ(c.create(host, nullptr, nullptr), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", c.firstParam);
    // An impossible handle value that a failing call must leave alone. Starting from null would
    // hide a creator that clears its output before it fails.
    HYObject hInfo = reinterpret_cast<HYObject>(0x1);
    EXPECT_EQ(c.create(host, nullptr, &hInfo), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", c.recordParam);
    EXPECT_EQ(c.create(host, c.pRecord, nullptr), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", c.outParam);
    // Without a declaring type the new info is released again.
    EXPECT_EQ(c.create(nullptr, c.pRecord, &hInfo), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "hDeclaringType");
    // Covers both failed calls that were given &hInfo: the one without a record and the one
    // without a declaring type.
    EXPECT_EQ(hInfo, reinterpret_cast<HYObject>(0x1));
    // Every request a new object, each holding the declaring type.
    Held a, b;
    // The host is a plain object type and is accepted for the enum constant as well, so creation
    // does not depend on the declaring type being an enum.
    ASSERT_EQ(c.create(host, c.pRecord, &a), 0);
    ASSERT_EQ(c.create(host, c.pRecord, &b), 0);
    EXPECT_NE(a.h, b.h);
    HYType hDeclaring = nullptr;
    // The getter hands out a reference of its own, which is why the handle is released again
    // below.
    ASSERT_EQ(YMemberInfoGetDeclaringType(a, &hDeclaring), 0);
    EXPECT_EQ(hDeclaring, host.h);
    YObjectUnref(hDeclaring);
  }
  // The infos of each pass have been released by their Held variables by now, so an info left over
  // from a rejected declaring type would show up here.
  EXPECT_TRUE(ytest::NoLeaks());
}

TEST(MemberInfo, DisposalReleasesTheDeclaringType) {
  Held host;
  ASSERT_EQ(HostType::TypeOf(&host), 0);
  // Taken while the host is already held. The test compares against this start value, so it does
  // not matter how many other references the type has.
  const int32_t before = AsObject(host)->refCount;
  HYObject hMethod = nullptr, hPart = nullptr;
  ASSERT_EQ(YMethodInfoCreate(host, &gOpen, &hMethod), 0);
  ASSERT_EQ(YDictionaryInfoCreate(host, &gItems, &hPart), 0);
  // Two infos of different kinds are alive, and each accounts for one reference to the host.
  EXPECT_EQ(AsObject(host)->refCount, before + 2);
  EXPECT_EQ(YObjectUnref(hMethod), 0);
  EXPECT_EQ(YObjectUnref(hPart), 0);
  EXPECT_EQ(AsObject(host)->refCount, before);
}

// What each kind reads of its record: id, display name, attributes.
TEST(MemberInfo, IdNameAndAttributesPerKind) {
  Held host, color;
  ASSERT_EQ(HostType::TypeOf(&host), 0);
  ASSERT_EQ(ColorType::TypeOf(&color), 0);
  Held constant, enumConstant, event, method, property, part, collection;
  ASSERT_EQ(YConstantInfoCreate(host, &gLimit, &constant), 0);
  // Takes the second row, whose attributes are 0, and the enum itself as declaring type, because
  // the name is built with its help.
  ASSERT_EQ(YEnumConstantInfoCreate(color, const_cast<YEnumConstantRecord *>(&kColorRows[1]),
                                    &enumConstant),
            0);
  ASSERT_EQ(YEventInfoCreate(host, &gChanged, &event), 0);
  ASSERT_EQ(YMethodInfoCreate(host, &gOpen, &method), 0);
  ASSERT_EQ(YPropertyInfoCreate(host, &gWidth, &property), 0);
  ASSERT_EQ(YObjectPartInfoCreate(host, &gItems, &part), 0);
  ASSERT_EQ(YCollectionInfoCreate(host, &gItems, &collection), 0);

  // The enum constant's name is its full identifier.
  HYString hFull = nullptr;
  // The expected name is asked from the enum rather than written out, so this test compares two
  // routes to the same name and does not fix how the name is put together.
  ASSERT_EQ(YEnumConstantGetFullName(static_cast<const YEnumType *>(color.h), &kColorRows[1],
                                     nullptr, &hFull),
            0);
  const std::u16string fullName = Text(hFull);
  YStringFree(hFull);

  struct Case {
    const char *name;
    HYObject hInfo;
    int32_t id;
    std::u16string displayName;
    uint32_t attributes;
  };
  // Only the event and the method report an id from their record, 42 and 41. The other kinds
  // listed here report 0.
  const Case cases[] = {
      {"constant", constant, 0, u"MaxDepth", YAPublic | YASignNeutral},
      {"enum constant", enumConstant, 0, fullName, 0},
      {"event", event, 42, u"Changed", YAPublic},
      {"method", method, 41, u"OpenFile", YAPublic | YAStatic},
      {"property", property, 0, u"Width", YAPublic | YANoWrite},
      {"object part", part, 0, u"Items", YAPublic | YAStatic},
      {"collection", collection, 0, u"Items", YAPublic | YAStatic},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value that no row expects, so a getter that left it unwritten could not pass for
    // the rows whose id is 0.
    int32_t id = -1;
    ASSERT_EQ(YMemberInfoGetId(c.hInfo, &id), 0);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(NameOf(c.hInfo), c.displayName);
    uint32_t attributes = 0;
    ASSERT_EQ(YMemberInfoGetAttributes(c.hInfo, &attributes), 0);
    EXPECT_EQ(attributes, c.attributes);
  }
  // The method's name is the record's display name itself, completed at creation.
  HYString hName = nullptr;
  ASSERT_EQ(YMemberInfoGetName(method, &hName), 0);
  // Compares handles, not text: the getter must return the string stored in the record instead of
  // building a new one. The free below gives back only the reference obtained here.
  EXPECT_EQ(hName, gOpen.hDisplayName);
  EXPECT_NE(gOpen.nameHash, 0u);
  YStringFree(hName);
}

TEST(MemberInfo, GettersCheckHandleThenOutPointer) {
  Held host, method;
  ASSERT_EQ(HostType::TypeOf(&host), 0);
  ASSERT_EQ(YMethodInfoCreate(host, &gOpen, &method), 0);
  int32_t id = 0;
  uint32_t attributes = 0;
  HYString hName = nullptr;
  HYType hType = nullptr;
  // Both arguments are null, and the error names the handle, so the handle is checked before the
  // out-pointer. The getters that return a handle call the latter phValue, the ones that return a
  // number pValue.
  EXPECT_EQ(YMemberInfoGetDeclaringType(nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hMemberInfo");
  EXPECT_EQ(YMemberInfoGetDeclaringType(method, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  EXPECT_EQ(YMemberInfoGetId(nullptr, &id), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hMemberInfo");
  EXPECT_EQ(YMemberInfoGetId(method, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YMemberInfoGetName(nullptr, &hName), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hMemberInfo");
  EXPECT_EQ(YMemberInfoGetName(method, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  EXPECT_EQ(YMemberInfoGetAttributes(nullptr, &attributes), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hMemberInfo");
  EXPECT_EQ(YMemberInfoGetAttributes(method, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  // Another object has neither the operations nor the field: refused.
  EXPECT_EQ(YMemberInfoGetId(host, &id), -10);
  EXPECT_LAST_ERROR(-10, "The specified hMemberInfo is not an instance of YMemberInfo",
                    "hMemberInfo");
  EXPECT_EQ(YMemberInfoGetDeclaringType(host, &hType), -10);
  EXPECT_LAST_ERROR(-10, "The specified hMemberInfo is not an instance of YMemberInfo",
                    "hMemberInfo");
  // The refused calls must not have written to their outputs, which still hold their start values.
  EXPECT_EQ(hType, nullptr);
  EXPECT_EQ(id, 0);
}

// An enum-constant info without declaring type (never made by the
// creators) cannot name its constant.
TEST(MemberInfo, EnumConstantNameNeedsTheDeclaringType) {
  Held color, info;
  ASSERT_EQ(ColorType::TypeOf(&color), 0);
  ASSERT_EQ(YEnumConstantInfoCreate(color, const_cast<YEnumConstantRecord *>(&kColorRows[0]),
                                    &info),
            0);
  // Reaches into the instance to take the declaring type away, keeping the pointer for later. The
  // reference count is not touched, so the info still owns one reference while the field is null.
  HYType hType = static_cast<YMemberInfoInstance *>(info.h)->hDeclaringType;
  static_cast<YMemberInfoInstance *>(info.h)->hDeclaringType = nullptr;
  HYString hName = nullptr;
  EXPECT_EQ(YMemberInfoGetName(info, &hName), -3);
  EXPECT_EQ(hName, nullptr);
  // Has to be put back before info goes out of scope. Disposal releases the declaring type through
  // this field, and with null in it the reference would be lost.
  static_cast<YMemberInfoInstance *>(info.h)->hDeclaringType = hType;
}

// The types: their bases, attributes and the operations they fill.
TEST(MemberInfo, TypesAndTheirOperations) {
  struct Case {
    YTypeOfProc typeOf;
    YTypeOfProc baseTypeOf;
    uint32_t attributes;
  };
  // YObjectPartInfo is the one concrete type here that is not sealed, because the collection,
  // array collection and dictionary infos derive from it.
  const Case cases[] = {
      {YMemberInfoTypeOf, YObjectTypeOf, YAPublic | YAAbstract},
      {YConstantInfoTypeOf, YMemberInfoTypeOf, YAPublic | YASealed},
      {YEnumConstantInfoTypeOf, YMemberInfoTypeOf, YAPublic | YASealed},
      {YEventInfoTypeOf, YMemberInfoTypeOf, YAPublic | YASealed},
      {YMethodInfoTypeOf, YMemberInfoTypeOf, YAPublic | YASealed},
      {YPropertyInfoTypeOf, YMemberInfoTypeOf, YAPublic | YASealed},
      {YObjectPartInfoTypeOf, YMemberInfoTypeOf, YAPublic},
      {YCollectionInfoTypeOf, YObjectPartInfoTypeOf, YAPublic | YASealed},
      {YArrayCollectionInfoTypeOf, YObjectPartInfoTypeOf, YAPublic | YASealed},
      {YDictionaryInfoTypeOf, YObjectPartInfoTypeOf, YAPublic | YASealed},
  };
  for (const Case &c : cases) {
    Held type, base;
    ASSERT_EQ(c.typeOf(&type), 0);
    ASSERT_EQ(c.baseTypeOf(&base), 0);
    const YType *t = AsType(type);
    SCOPED_TRACE(std::u16string(t->szName).size());
    // Compares handles, which works because asking for a type again yields the same type object.
    EXPECT_EQ(t->hBaseType, base.h);
    EXPECT_EQ(t->typeCode, static_cast<YTypeCode>(YTCOther));
    EXPECT_EQ(t->kind, Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT);
    // Masked to three bits, so other attributes a type may carry do not matter here. The kind
    // above has to match exactly.
    EXPECT_EQ(t->attributes & (YAPublic | YAAbstract | YASealed), c.attributes);
  }
  // YMemberInfo's own operations are abstract; the part kinds keep the
  // part-object operation of YObjectPartInfo, -5 until part objects exist.
  Held memberInfo, collectionInfo, host, info;
  ASSERT_EQ(YMemberInfoTypeOf(&memberInfo), 0);
  int32_t id = 0;
  // Calls the slot directly with a null handle. The result is -5 and not a null-argument error, so
  // the abstract operation fails without looking at its arguments.
  EXPECT_EQ(static_cast<YMemberInfoType *>(memberInfo.h)->ops.pGetId(nullptr, &id), -5);
  EXPECT_LAST_ERROR(-5, "Operation is not implemented");
  ASSERT_EQ(HostType::TypeOf(&host), 0);
  ASSERT_EQ(YCollectionInfoCreate(host, &gItems, &info), 0);
  ASSERT_EQ(YCollectionInfoTypeOf(&collectionInfo), 0);
  HYObject hPart = nullptr;
  // Calls through the record of the derived collection type, read as its base YObjectPartInfoType,
  // so the slot examined is the inherited one.
  EXPECT_EQ(static_cast<YObjectPartInfoType *>(collectionInfo.h)
                ->ops.pGetObjectPart(info, host, &hPart),
            -5);
  EXPECT_EQ(hPart, nullptr);
}

// The four read-only properties, each read through its getter.
TEST(MemberInfo, DeclaresFourReadOnlyProperties) {
  Held memberInfo;
  ASSERT_EQ(YMemberInfoTypeOf(&memberInfo), 0);
  const YType *t = AsType(memberInfo);
  // Must stop the test on a mismatch, since the loop below indexes four records without checking
  // again.
  ASSERT_EQ(t->propertyCount, 4);
  struct Row {
    const char16_t *name;
    YTypeOfProc typeOf;
    YMemberProc get;
  };
  // The order matters, as row i is compared with the type's property i. The casts only bring the
  // getters to one pointer type for comparing addresses, and nothing is called through them.
  const Row rows[] = {
      {u"DeclaringType", YTypeTypeOf, reinterpret_cast<YMemberProc>(&YMemberInfoGetDeclaringType)},
      {u"Id", YInt32TypeOf, reinterpret_cast<YMemberProc>(&YMemberInfoGetId)},
      {u"Name", YStringTypeOf, reinterpret_cast<YMemberProc>(&YMemberInfoGetName)},
      {u"Attributes", YAttributesTypeOf, reinterpret_cast<YMemberProc>(&YMemberInfoGetAttributes)},
  };
  for (int32_t i = 0; i < 4; ++i) {
    const YPropertyRecord &p = t->arProperties[i];
    EXPECT_EQ(std::u16string(p.szName), rows[i].name);
    EXPECT_EQ(p.pValueTypeOf, rows[i].typeOf);
    // An exact match, so an additional attribute on one of these properties would fail. The null
    // setter below goes with YANoWrite.
    EXPECT_EQ(p.attributes, static_cast<uint32_t>(YANoWrite | YAPublic));
    EXPECT_EQ(p.pGet, rows[i].get);
    EXPECT_EQ(p.pSet, nullptr);
  }
}

}  // namespace
