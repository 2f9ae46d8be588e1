// The member tables of YObject, YType, YModule and YError: their rows found
// by name, and their procedures called directly. The enum alternative query
// and the release of member display names at a type's disposal.
#include <string>
#include <vector>

#include "core/member_find.h"
#include "core/member_records.h"
#include "core/object_seams.h"
#include "core/type_lookup.h"
#include "test_types.h"
#include "ycore/callback.h"
#include "ycore/core.h"
#include "ycore/error.h"
#include "ycore/member.h"
#include "ycore/module.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/type_query.h"
#include "ycore/value_types.h"
#include "member_rows.h"
#include "ytest.h"

namespace {

using testtypes::TypeRef;

// Copies by the reported length instead of stopping at a terminator, so an embedded zero would
// survive. The handle is only read here; a caller that owns it still has to free it. EXPECT does
// not stop the test: if the call fails and leaves its outputs alone, the result is the empty
// string.
std::u16string Text(HYString h) {
  const YWChar *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferW(h, &length, &text), 0);
  return std::u16string(text, static_cast<size_t>(length));
}

// Keeps the array order and takes exactly count rows, so comparing the result with an expected
// list checks order, spelling and number of rows at once.
std::vector<std::u16string> RawNames(const YPropertyRecord *rows, int32_t count) {
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < count; ++i) names.emplace_back(rows[i].szName);
  return names;
}

// The property row of hType (or a base) with that display name.
YPropertyRecord *PropertyOf(HYType hType, const char16_t *szName) {
  return ytest::PropertyRow(hType, szName);
}

// The pointer returned is borrowed: the reference from YObjectTypeOf is given back before the
// return. Callers must not release it, and the cast relies on a type handle being the address of
// its YType.
YType *ObjectRecord() {
  HYType h = nullptr;
  EXPECT_EQ(YObjectTypeOf(&h), 0);
  YObjectUnref(h);
  return static_cast<YType *>(h);
}

// Calls a get procedure of an instance property of a handle owner.
template <typename Out>
YResult GetOf(const YPropertyRecord *p, HYObject hOwner, Out *pValue) {
  // Out is deduced from the caller's pointer alone, so the variable passed must have the exact
  // type the procedure writes, such as int32_t for VersionMajor.
  return ytest::CallRow(p->pGet, hOwner, pValue);
}
template <typename Out>
YResult GetStatic(const YPropertyRecord *p, Out *pValue) {
  // A static property has no owner, so its procedure receives the out pointer as the sole
  // argument.
  return ytest::CallRow(p->pGet, pValue);
}

TEST(MemberTables, TypeDeclaresItsQueriesInOrder) {
  TypeRef type(YTypeTypeOf);
  const YType *t = static_cast<const YType *>(static_cast<HYType>(type));
  // A row that is added, moved or renamed in the type's table has to be changed here too.
  // RooyTypeCode is spelled as the table spells it, and the lookup by name further down uses the
  // same spelling.
  const std::vector<std::u16string> expected = {
      u"ReturnNonPublicMembers", u"ReturnStaticMembers", u"Module", u"Name", u"BaseType",
      u"TypeCode", u"RootType", u"RooyTypeCode", u"ValueSize", u"IsBasic", u"IsPrimitive",
      u"IsEnum", u"IsStruct", u"IsHandle", u"IsCallback", u"IsObject", u"Attributes",
      u"IsDisposable", u"IsPublic", u"IsStatic", u"IsSealed", u"IsAbstract", u"IsDeprecated",
      u"UseInsteadType", u"IsEquatable", u"IsComparable", u"IsParsable", u"IsSignNeutral",
      u"IsFlagsEnum", u"IsCloneable", u"IsMemorySerializable", u"IsSerializable", u"OwnerType",
      u"HasOwnerType", u"EnumAlternative"};
  EXPECT_EQ(RawNames(t->arProperties, t->propertyCount), expected);
  // Past the switches every row is a Public, read-only query.
  for (int32_t i = 2; i < t->propertyCount; ++i) {
    const YPropertyRecord &p = t->arProperties[i];
    // YAStatic is in the mask but not in the expected value, so this also proves that the bit is
    // clear. Bits outside the mask, such as YACache on Module, are left free to differ.
    EXPECT_EQ(p.attributes & (YAPublic | YANoWrite | YAStatic), YAPublic | YANoWrite) << i;
    EXPECT_NE(p.pGet, nullptr) << i;
    EXPECT_EQ(p.pSet, nullptr) << i;
    EXPECT_NE(p.pValueTypeOf, nullptr) << i;
  }
  EXPECT_EQ(PropertyOf(type, u"Module")->attributes & YACache, static_cast<uint32_t>(YACache));
}

TEST(MemberTables, TypeQueriesReadThroughTheirRows) {
  TypeRef type(YTypeTypeOf), int32(YInt32TypeOf), typeCode(YTypeCodeTypeOf);
  YTypeCode code = 0;
  // Two types take part in each of these calls: the row comes from YType's own table, and the
  // second argument is the type being asked about.
  ASSERT_EQ(GetOf(PropertyOf(type, u"TypeCode"), int32, &code), 0);
  EXPECT_EQ(code, static_cast<YTypeCode>(YTCInt32));
  // An enum answers differently for itself and for its root. YTypeCode is stored as an int32, so
  // the root's code is YTCInt32 while its own code, read next, is YTCOther.
  ASSERT_EQ(GetOf(PropertyOf(type, u"RooyTypeCode"), typeCode, &code), 0);
  EXPECT_EQ(code, static_cast<YTypeCode>(YTCInt32));
  ASSERT_EQ(GetOf(PropertyOf(type, u"TypeCode"), typeCode, &code), 0);
  EXPECT_EQ(code, static_cast<YTypeCode>(YTCOther));
  YBoolean isEnum = 0;
  ASSERT_EQ(GetOf(PropertyOf(type, u"IsEnum"), typeCode, &isEnum), 0);
  EXPECT_EQ(isEnum, 1);
  ASSERT_EQ(GetOf(PropertyOf(type, u"IsEnum"), int32, &isEnum), 0);
  EXPECT_EQ(isEnum, 0);
  HYString hName = nullptr;
  ASSERT_EQ(GetOf(PropertyOf(type, u"Name"), typeCode, &hName), 0);
  EXPECT_EQ(Text(hName), u"YTypeCode");
  YStringFree(hName);
  HYType hRoot = nullptr;
  ASSERT_EQ(GetOf(PropertyOf(type, u"RootType"), typeCode, &hRoot), 0);
  // Comparing handles is enough because both ways of reaching the int32 type yield the same
  // record. The getter hands out a reference, which is released below.
  EXPECT_EQ(hRoot, static_cast<HYType>(int32));
  YObjectUnref(hRoot);
  uint64_t size = 0;
  ASSERT_EQ(GetOf(PropertyOf(type, u"ValueSize"), typeCode, &size), 0);
  EXPECT_EQ(size, 4u);
  // Starts as a valid handle, so the null found afterwards proves that the getter wrote its output
  // instead of leaving it untouched.
  HYType hAlternative = int32;
  ASSERT_EQ(GetOf(PropertyOf(type, u"EnumAlternative"), typeCode, &hAlternative), 0);
  EXPECT_EQ(hAlternative, nullptr);
  // A failing query reports through the row as it does alone.
  EXPECT_EQ(GetOf(PropertyOf(type, u"TypeCode"), static_cast<HYType>(nullptr), &code), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hType");
}

// The two static switches: get, set and reset procedures over the
// process-wide flags, defaults false and true.
TEST(MemberTables, TypeSwitchesGetSetAndReset) {
  TypeRef type(YTypeTypeOf);
  struct Case {
    const char16_t *name;
    // A direct reader of the same flag, used to confirm that set and reset change the state the
    // library itself consults and not just what the row's getter reports.
    bool (*read)();
    YBoolean byDefault;
  };
  const Case cases[] = {{u"ReturnNonPublicMembers", ycore::ReturnNonPublicMembers, 0},
                        {u"ReturnStaticMembers", ycore::ReturnStaticMembers, 1}};
  for (const Case &c : cases) {
    const YPropertyRecord *p = PropertyOf(type, c.name);
    ASSERT_NE(p, nullptr);
    // The whole attribute word is compared, so YANoWrite must be absent too, unlike in the query
    // rows, which have no setter.
    EXPECT_EQ(p->attributes, static_cast<uint32_t>(YAStatic | YAPublic));
    EXPECT_EQ(p->attributes & YADefaultValue, 0u);
    // The row stores its procedures under a general function type. Each must be cast back to its
    // real signature before the call, since calling through a different one is undefined.
    auto set = reinterpret_cast<YResult (*)(YBoolean)>(p->pSet);
    auto reset = reinterpret_cast<YResult (*)()>(p->pReset);
    // Neither 0 nor 1, so a getter that writes nothing cannot pass for either answer.
    YBoolean value = -1;
    // The flags are shared by the whole process, so the default is established first instead of
    // trusting what earlier code left behind.
    ASSERT_EQ(reset(), 0);
    ASSERT_EQ(GetStatic(p, &value), 0);
    EXPECT_EQ(value, c.byDefault);
    // Sets the opposite of the default. With default 0 it passes 7 and reads back 1, which shows
    // that any nonzero input tried here is normalized; with default 1 it passes 0 and reads back
    // 0.
    ASSERT_EQ(set(c.byDefault ? 0 : 7), 0);
    ASSERT_EQ(GetStatic(p, &value), 0);
    EXPECT_EQ(value, c.byDefault ? 0 : 1);
    EXPECT_EQ(c.read(), c.byDefault == 0);
    // Also puts the process-wide flag back for whatever runs next.
    ASSERT_EQ(reset(), 0);
    EXPECT_EQ(c.read(), c.byDefault != 0);
    EXPECT_EQ(GetStatic(p, static_cast<YBoolean *>(nullptr)), -11);
    EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  }
}

// pParam must point to an int that lives as long as the subscription. Returning 0 reports success
// to the event's caller.
YResult CountCall(HYObject, void *pParam) {
  ++*static_cast<int *>(pParam);
  return 0;
}

TEST(MemberTables, ObjectDeclaresRefRetFlagsAndItsEvents) {
  YType *pObject = ObjectRecord();
  ytest::TestString refRet(u"RefRet");
  YConstantRecord *c = nullptr;
  ASSERT_EQ(ycore::YTypeFindConstantRecordInArray(pObject->arConstants, pObject->constantCount,
                                                  refRet, &c),
            0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->value.value, 16u);
  EXPECT_EQ(c->attributes, static_cast<uint32_t>(YAPublic | YASignNeutral));
  // The row holds the address of the function that yields the type, not a type handle, so function
  // addresses are compared.
  EXPECT_EQ(c->pValueTypeOf, &YUInt32TypeOf);

  // "Flags" is found from any object type; a static record reads 80008000.
  TypeRef module(YModuleTypeOf), int32(YInt32TypeOf);
  const YPropertyRecord *flags = PropertyOf(module, u"Flags");
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(std::u16string(flags->szFormat), u"H8");
  uint32_t value = 0;
  ASSERT_EQ(GetOf(flags, int32, &value), 0);
  EXPECT_EQ(value, 0x80008000u);
  EXPECT_EQ(reinterpret_cast<YMemberProc>(&YObjectSetFlags), flags->pSet);
  // Also from YType, whose record and YObject's register each other.
  TypeRef type(YTypeTypeOf);
  // The same row address is expected, not an equal copy: the lookup climbs to the base's table and
  // returns the record found there.
  EXPECT_EQ(PropertyOf(type, u"Flags"), flags);

  // The events, found from a derived type, subscribe through their rows.
  const YEventRecord *e = ytest::EventRow(module, u"Disposed");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->pCallbackTypeOf, &YObjectCallbackTypeOf);
  EXPECT_EQ(pObject->propertyCount, 1);
  // Allowed because YObjectType begins with its YType and this record is an object type. Events
  // and constructors sit in the wider record, out of reach through YType.
  const YObjectType *o = reinterpret_cast<const YObjectType *>(pObject);
  ASSERT_EQ(o->eventCount, 3);
  EXPECT_EQ(std::u16string(o->arEvents[1].szName), u"OwnerChanged");
  EXPECT_EQ(std::u16string(o->arEvents[2].szName), u"PropertyChanged");
  EXPECT_EQ(o->arEvents[2].pCallbackTypeOf, &YObjectPropertyChangedCallbackTypeOf);
  using AddProc = YResult (*)(HYObject, YObjectCallbackProc, void *);
  HYModule hModule = nullptr;
  ASSERT_EQ(YModuleCreate(&hModule), 0);
  int calls = 0;
  // The same procedure and parameter are added twice and removed once. A removal takes away one
  // subscription, not both, so disposal at the final unref calls CountCall once and calls ends at
  // 1.
  ASSERT_EQ(reinterpret_cast<AddProc>(e->pAddCallback)(hModule, CountCall, &calls), 0);
  ASSERT_EQ(reinterpret_cast<AddProc>(e->pAddCallback)(hModule, CountCall, &calls), 0);
  ASSERT_EQ(reinterpret_cast<AddProc>(e->pRemoveCallback)(hModule, CountCall, &calls), 0);
  EXPECT_EQ(YObjectUnref(hModule), 0);
  EXPECT_EQ(calls, 1);
}

TEST(MemberTables, ModuleFieldsAndConstructor) {
  TypeRef moduleType(YModuleTypeOf);
  const YType *t = static_cast<const YType *>(static_cast<HYType>(moduleType));
  const std::vector<std::u16string> expected = {
      u"Options",   u"Name",         u"Title",        u"Product",      u"Company",
      u"Copyright", u"Id",           u"NativeId",     u"SrcRevision",  u"VersionMajor",
      u"VersionMinor", u"VersionBuild", u"VersionRevision", u"FileName"};
  EXPECT_EQ(RawNames(t->arProperties, t->propertyCount), expected);
  HYModule hCore = nullptr;
  ASSERT_EQ(YCoreModuleOf(&hCore), 0);
  HYString hName = nullptr;
  const YPropertyRecord *name = PropertyOf(moduleType, u"Name");
  ASSERT_EQ(GetOf(name, hCore, &hName), 0);
  EXPECT_EQ(Text(hName), u"YCore");
  // The core module is locked: its setter refuses through the row.
  EXPECT_EQ(reinterpret_cast<YResult (*)(HYModule, HYString)>(name->pSet)(hCore, hName), -7);
  EXPECT_LAST_ERROR(-7, "The YModule is locked");
  YStringFree(hName);
  int32_t major = 0;
  ASSERT_EQ(GetOf(PropertyOf(moduleType, u"VersionMajor"), hCore, &major), 0);
  // Tied to the core module's major version, so it has to change together with that version.
  EXPECT_EQ(major, 2025);
  uint32_t options = 0;
  ASSERT_EQ(GetOf(PropertyOf(moduleType, u"Options"), hCore, &options), 0);
  // Only the YMOUnicode bit is tested; other options may be set without failing here.
  EXPECT_EQ(options & YMOUnicode, static_cast<uint32_t>(YMOUnicode));
  const YPropertyRecord *fileName = PropertyOf(moduleType, u"FileName");
  EXPECT_EQ(fileName->attributes & YANoWrite, static_cast<uint32_t>(YANoWrite));
  EXPECT_EQ(fileName->pSet, nullptr);
  YObjectUnref(hCore);

  // One constructor, parameterless (only its result row), Static and Public.
  const YObjectType *o = reinterpret_cast<const YObjectType *>(t);
  ASSERT_EQ(o->constructorCount, 1);
  const YMethodRecord &create = o->arConstructors[0];
  EXPECT_EQ(std::u16string(create.szName), u"Create");
  EXPECT_EQ(std::u16string(create.szNativeName), u"YModuleCreate");
  EXPECT_EQ(create.attributes, static_cast<uint32_t>(YAStatic | YAPublic));
  ASSERT_EQ(create.parameterCount, 1);
  EXPECT_EQ(create.arParameters[0].pValueTypeOf, &YModuleTypeOf);
  HYModule hNew = nullptr;
  ASSERT_EQ(reinterpret_cast<YResult (*)(HYModule *)>(create.pProc)(&hNew), 0);
  uint32_t isModule = 0;
  ASSERT_EQ(YTypeIsInstanceOfType(moduleType, hNew, &isModule), 0);
  EXPECT_EQ(isModule, 1u);
  // A new module is not locked: the setters write through the rows.
  ASSERT_EQ(reinterpret_cast<YResult (*)(HYModule, int32_t)>(
                PropertyOf(moduleType, u"VersionBuild")->pSet)(hNew, 17),
            0);
  int32_t build = 0;
  // Reads back through the exported getter instead of the row, so the row's setter is checked
  // against an independent path.
  ASSERT_EQ(YModuleGetVersionBuild(hNew, &build), 0);
  EXPECT_EQ(build, 17);
  EXPECT_EQ(YObjectUnref(hNew), 0);
}

TEST(MemberTables, ErrorPropertiesBeforeItsInnerErrors) {
  TypeRef errorType(YErrorTypeOf);
  const YType *t = static_cast<const YType *>(static_cast<HYType>(errorType));
  const std::vector<std::u16string> expected = {u"Code", u"Message", u"Param", u"ExternalError",
                                                u"ExternalCallStack"};
  EXPECT_EQ(RawNames(t->arProperties, t->propertyCount), expected);
  HYError hError = nullptr;
  // The third and fourth arguments come back below through the Param and ExternalError rows, as
  // hThing and 5.
  ASSERT_EQ(YErrorCreateA(-11, "Argument is NULL", "hThing", 5, nullptr, nullptr, 0, &hError), 0);
  YResult code = 0;
  ASSERT_EQ(GetOf(PropertyOf(errorType, u"Code"), hError, &code), 0);
  EXPECT_EQ(code, -11);
  HYString hParam = nullptr;
  ASSERT_EQ(GetOf(PropertyOf(errorType, u"Param"), hError, &hParam), 0);
  EXPECT_EQ(Text(hParam), u"hThing");
  YStringFree(hParam);
  int32_t external = 0;
  ASSERT_EQ(GetOf(PropertyOf(errorType, u"ExternalError"), hError, &external), 0);
  EXPECT_EQ(external, 5);
  // Whole attribute words are compared, so every property of an error must be public and read-only
  // with no further flag.
  for (int32_t i = 0; i < t->propertyCount; ++i)
    EXPECT_EQ(t->arProperties[i].attributes, static_cast<uint32_t>(YAPublic | YANoWrite)) << i;
  YObjectUnref(hError);
}

// An enum that names another type to stand for it.
constexpr YEnumConstantRecord kShadeRows[] = {{u"Light", 0, 0}, {u"Dark", 1, 0}};
// Takes an ordinary enum declaration and changes one field. The alternative is stored as a
// function that yields the type, which keeps the declaration a compile-time constant.
constexpr ycore::TypeDecl ShadeDecl() {
  ycore::TypeDecl d = testtypes::EnumDecl(u"TestShade", u"TSH", testtypes::kPlainEnum, kShadeRows);
  d.pEnumAlternativeTypeOf = YTypeCodeTypeOf;
  return d;
}
// Must be constexpr, because the declaration is used as a template argument of DeclaredType.
constexpr ycore::TypeDecl kShadeDecl = ShadeDecl();
YResult ShadeTypeOf(HYType *phType) { return ycore::DeclaredType<kShadeDecl>::TypeOf(phType); }

TEST(MemberTables, EnumAlternative) {
  TypeRef shade(ShadeTypeOf), typeCode(YTypeCodeTypeOf), module(YModuleTypeOf);
  HYType h = nullptr;
  ASSERT_EQ(YTypeGetEnumAlternative(shade, &h), 0);
  EXPECT_EQ(h, static_cast<HYType>(typeCode));
  EXPECT_EQ(testtypes::Count(h), testtypes::Count(typeCode));
  // A non-null answer carries a reference that the caller has to release; the null answers below
  // leave nothing to release.
  YObjectUnref(h);
  // Preset to a non-null handle without taking a reference, so the null result shows a real write.
  // An enum with no alternative is a success with null, not an error.
  h = shade;
  ASSERT_EQ(YTypeGetEnumAlternative(typeCode, &h), 0);
  EXPECT_EQ(h, nullptr);
  h = shade;
  // A type that is not an enum gets the same treatment: result 0 and a null handle.
  ASSERT_EQ(YTypeGetEnumAlternative(module, &h), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(YTypeGetEnumAlternative(nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hType");
  EXPECT_EQ(YTypeGetEnumAlternative(shade, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");
}

// A type's disposal releases the display names of every member record it
// lists: methods, properties, constructors, events, the part records and
// the members each part declares, and a struct's fields.
TEST(MemberTables, DisposalReleasesEveryMemberDisplayName) {
  static YMethodRecord methods[] = {{u"Open", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, 0}};
  static YMethodRecord constructors[] = {{u"Create", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, 0}};
  static YPropertyRecord properties[] = {ycore::FieldRow(u"Width", YInt32TypeOf, 0, YAPublic)};
  static YEventRecord events[] = {
      {u"Changed", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr}};
  static YMethodRecord partMethods[] = {{u"GetCount", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, 0}};
  static YPropertyRecord partProperties[] = {ycore::FieldRow(u"Mode", YInt32TypeOf, 0, YAPublic)};
  static YEventRecord partEvents[] = {
      {u"Applied", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr}};
  static YPartRecord part{u"Items", nullptr, 0, 0, nullptr, nullptr, 0, partMethods, 1,
                          partProperties, 1, partEvents, 1};
  static YPartRecord *parts[] = {&part};
  YObjectType o = testtypes::LooseObjectType(u"TestReleased", nullptr);
  o.type.arMethods = methods;
  o.type.methodCount = 1;
  o.type.arProperties = properties;
  o.type.propertyCount = 1;
  o.arConstructors = constructors;
  o.constructorCount = 1;
  o.arEvents = events;
  o.eventCount = 1;
  o.arpObjectParts = parts;
  o.objectPartCount = 1;
  // The release therefore reaches this part and its members twice. The second visit must find the
  // handles already cleared and do nothing, or the names would be freed twice.
  o.arpDictionaryParts = parts;  // one record in two lists
  o.dictionaryPartCount = 1;
  // Addresses of the handle fields, not their values, so the checks before and after the release
  // look at the same eight slots.
  HYString *names[] = {&methods[0].hDisplayName,     &constructors[0].hDisplayName,
                       &properties[0].hDisplayName,  &events[0].hDisplayName,
                       &part.hDisplayName,           &partMethods[0].hDisplayName,
                       &partProperties[0].hDisplayName, &partEvents[0].hDisplayName};
  ASSERT_EQ(YTypeCompleteMethodRecord(&methods[0]), 0);
  ASSERT_EQ(YTypeCompleteMethodRecord(&constructors[0]), 0);
  ASSERT_EQ(YTypeCompletePropertyRecord(&properties[0]), 0);
  ASSERT_EQ(YTypeCompleteEventRecord(&events[0]), 0);
  ASSERT_EQ(YTypeCompletePartRecord(&part), 0);
  ASSERT_EQ(YTypeCompleteMethodRecord(&partMethods[0]), 0);
  ASSERT_EQ(YTypeCompletePropertyRecord(&partProperties[0]), 0);
  ASSERT_EQ(YTypeCompleteEventRecord(&partEvents[0]), 0);
  // Without this check the nulls expected after the release would prove nothing, since a name that
  // was never created would look the same.
  for (HYString *ph : names) ASSERT_NE(*ph, nullptr);
  // Calls the release step directly, so the hand-built record on the stack does not have to go
  // through a real disposal.
  ASSERT_EQ(ycore::seam::ReleaseMemberDisplayNames(&o.type), 0);
  for (HYString *ph : names) EXPECT_EQ(*ph, nullptr);

  static YPropertyRecord fields[] = {ycore::FieldRow(u"Low", YInt32TypeOf, 0, YAPublic)};
  YStructType s{};
  // The release receives only the leading YType, so kind and size must mark this record as a
  // struct before its field list can be reached. The other lists stay empty through the value
  // initialization.
  s.type.kind = Y_TYPE_KIND_STRUCT;
  s.type.size = Y_STRUCT_TYPE_RECORD_SIZE;
  s.arFields = fields;
  s.fieldCount = 1;
  ASSERT_EQ(YTypeCompletePropertyRecord(&fields[0]), 0);
  ASSERT_EQ(ycore::seam::ReleaseMemberDisplayNames(&s.type), 0);
  EXPECT_EQ(fields[0].hDisplayName, nullptr);
  // Complements the null checks: a release that cleared a handle without freeing its string would
  // pass those but leave a leak to be found here.
  EXPECT_TRUE(ytest::NoLeaks());
}

}  // namespace
