// Type queries: getters, the Is... family and the relations.
#include <functional>

#include "core/type_registry.h"
#include "test_types.h"
#include "ytest.h"
#include "ycore/callback.h"
#include "ycore/core.h"
#include "ycore/error.h"
#include "ycore/list.h"
#include "ycore/memory.h"
#include "ycore/module.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/type_query.h"
#include "ycore/value_types.h"

namespace {

using Type = testtypes::TypeRef;

// 77 is neither 0 nor 1, so a query that succeeds without writing its result is caught by the
// caller's comparison.
uint32_t Flag(YResult (*query)(HYType, uint32_t *), HYType h) {
  uint32_t v = 77;
  EXPECT_EQ(query(h, &v), 0);
  return v;
}

// A basic type whose attributes carry Static and Sealed.
YType gStaticBasicRecord{};
// TypeOf fills this variable on the first successful registration. While it is null, a call runs
// the initialiser.
HYType gStaticBasicType = nullptr;
YResult StaticBasicInit(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gStaticBasicRecord, u"TestStaticBasic", Y_TYPE_RECORD_SIZE);
  t.kind = Y_TYPE_KIND_BASIC;
  t.instanceSize = 4;
  // Registration refuses static together with abstract or sealed on an object type. A basic type
  // may carry all of them, which lets the flag table ask how the queries treat such bits outside
  // object types.
  t.attributes = YAPublic | YAStatic | YASealed | YAAbstract;
  *ppType = &gStaticBasicRecord;
  return 0;
}
YResult StaticBasicTypeOf(HYType *phType) {
  return ycore::TypeOf(StaticBasicInit, &gStaticBasicType, phType);
}

TEST(TypeQueries, RootTypesAndCodes) {
  // The wrappers convert to HYType where a handle is expected, so the calls below can take them
  // directly.
  Type object(YObjectTypeOf), typeCode(YTypeCodeTypeOf), int32(YInt32TypeOf), type(YTypeTypeOf);
  HYType h = nullptr;
  ASSERT_EQ(YTypeGetRootType(object, &h), 0);
  // A type without a base is its own root, and the call still hands out a reference that has to be
  // released.
  EXPECT_EQ(h, static_cast<HYType>(object));
  YObjectUnref(h);
  ASSERT_EQ(YTypeGetRootType(typeCode, &h), 0);
  EXPECT_EQ(h, static_cast<HYType>(int32));
  YObjectUnref(h);
  ASSERT_EQ(YTypeGetRootType(type, &h), 0);
  EXPECT_EQ(h, static_cast<HYType>(object));
  YObjectUnref(h);
  // The base query differs from the root query here: YObject has no base, so the call succeeds
  // with null.
  ASSERT_EQ(YTypeGetBaseType(object, &h), 0);
  EXPECT_EQ(h, nullptr);

  YTypeCode code = 99;
  // The enum has code YTCOther itself, and its root YInt32 has code YTCInt32, so the two queries
  // must differ for the same type.
  ASSERT_EQ(YTypeGetRootTypeCode(typeCode, &code), 0);
  EXPECT_EQ(code, YTCInt32);
  ASSERT_EQ(YTypeGetTypeCode(typeCode, &code), 0);
  EXPECT_EQ(code, YTCOther);
  YAttributes attributes = 0;
  ASSERT_EQ(YTypeGetAttributes(type, &attributes), 0);
  EXPECT_EQ(attributes, uint32_t{YAPublic | YASealed});
}

TEST(TypeQueries, ValueSizeFollowsTheSlotRule) {
  // A handle, primitive or object value takes one 8-byte slot whatever the instance holds. A
  // struct or basic value is stored in full: 32 bytes for the call stack entry and 4 for YInt32.
  struct Case {
    YTypeOfProc typeOf;
    uint64_t size;
  } cases[] = {{YStringTypeOf, 8}, {YListTypeOf, 8}, {YCallStackEntryTypeOf, 32}, {YInt32TypeOf, 4},
               {YHandleTypeOf, 8}, {YObjectTypeOf, 8}};
  for (const Case &c : cases) {
    Type t(c.typeOf);
    uint64_t size = 0;
    ASSERT_EQ(YTypeGetValueSize(t, &size), 0);
    EXPECT_EQ(size, c.size);
  }
  Type list(YListTypeOf);
  // The list instance is 48 bytes while its value size above is 8, which shows that the two sizes
  // are not interchangeable.
  EXPECT_EQ(static_cast<YType *>(static_cast<HYType>(list))->instanceSize, 48u);
}

TEST(TypeQueries, FlagFamily) {
  using Query = YResult (*)(HYType, uint32_t *);
  // The rows on the static basic type matter most. Its record has the abstract, static and sealed
  // bits set, yet only the abstract query answers 1: static and sealed are reported as 0 for a
  // basic type. Several other rows pair a type that has a property with one that lacks it, so a
  // query with a constant answer fails.
  struct Case {
    const char *name;
    Query query;
    YTypeOfProc typeOf;
    uint32_t expected;
  } cases[] = {
      {"Abstract YObject", YTypeIsAbstract, YObjectTypeOf, 1},
      {"Abstract basic", YTypeIsAbstract, StaticBasicTypeOf, 1},
      {"Static YCore", YTypeIsStatic, YCoreTypeOf, 1},
      {"Static basic", YTypeIsStatic, StaticBasicTypeOf, 0},
      {"Sealed YType", YTypeIsSealed, YTypeTypeOf, 1},
      {"Sealed basic", YTypeIsSealed, StaticBasicTypeOf, 0},
      {"FlagsEnum YModuleOptions", YTypeIsFlagsEnum, YModuleOptionsTypeOf, 1},
      {"FlagsEnum YTypeCode", YTypeIsFlagsEnum, YTypeCodeTypeOf, 0},
      {"SignNeutral YTypeCode", YTypeIsSignNeutral, YTypeCodeTypeOf, 1},
      {"SignNeutral YInt32", YTypeIsSignNeutral, YInt32TypeOf, 0},
      {"Disposable YString", YTypeIsDisposable, YStringTypeOf, 1},
      {"Disposable YInt32", YTypeIsDisposable, YInt32TypeOf, 0},
      {"Enum YTypeCode", YTypeIsEnum, YTypeCodeTypeOf, 1},
      {"Basic YTypeCode", YTypeIsBasic, YTypeCodeTypeOf, 1},
      {"Primitive YList", YTypeIsPrimitive, YListTypeOf, 1},
      {"Struct YCallStackEntry", YTypeIsStruct, YCallStackEntryTypeOf, 1},
      {"Handle YString", YTypeIsHandle, YStringTypeOf, 1},
      {"Object YString", YTypeIsObject, YStringTypeOf, 0},
      {"Object YType", YTypeIsObject, YTypeTypeOf, 1},
      {"Callback", YTypeIsCallback, YObjectCallbackTypeOf, 1},
      {"Public YInt32", YTypeIsPublic, YInt32TypeOf, 1},
      {"Deprecated YInt32", YTypeIsDeprecated, YInt32TypeOf, 0},
      {"Comparable YInt32", YTypeIsComparable, YInt32TypeOf, 1},
      {"Equatable YObject", YTypeIsEquatable, YObjectTypeOf, 1},
      {"Parsable YString", YTypeIsParsable, YStringTypeOf, 1},
      {"Cloneable YObject", YTypeIsCloneable, YObjectTypeOf, 0},
      {"Serializable YInt32", YTypeIsSerializable, YInt32TypeOf, 0},
      {"MemorySerializable YInt32", YTypeIsMemorySerializable, YInt32TypeOf, 0},
      {"HasOwnerType YInt32", YTypeHasOwnerType, YInt32TypeOf, 0},
  };
  for (const Case &c : cases) {
    // The name is attached to failures inside the loop, which otherwise would not tell which row
    // went wrong.
    SCOPED_TRACE(c.name);
    Type t(c.typeOf);
    EXPECT_EQ(Flag(c.query, t), c.expected);
  }
}

TEST(TypeQueries, ModuleOwnerAndChecks) {
  Type int32(YInt32TypeOf);
  HYModule hModule = nullptr, hCore = nullptr;
  ASSERT_EQ(YTypeGetModule(int32, &hModule), 0);
  ASSERT_EQ(YCoreModuleOf(&hCore), 0);
  // The module query and YCoreModuleOf must give the same handle. Both hand out a reference, so
  // both are released.
  EXPECT_EQ(hModule, hCore);
  YObjectUnref(hModule);
  YObjectUnref(hCore);
  // Starting from a non-null value proves that the absence of an owner type is reported by writing
  // null. The variable is reset before the next query for the same reason.
  HYType h = reinterpret_cast<HYType>(1);
  ASSERT_EQ(YTypeGetOwnerType(int32, &h), 0);
  EXPECT_EQ(h, nullptr);
  h = reinterpret_cast<HYType>(1);
  ASSERT_EQ(YTypeGetUseInsteadType(int32, &h), 0);
  EXPECT_EQ(h, nullptr);

  // With both arguments null the error names hType, so the type is checked ahead of the result
  // pointer.
  EXPECT_EQ(YTypeIsBasic(nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_EQ(YTypeIsBasic(int32, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YTypeGetOwnerType(int32, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
}

TEST(TypeRelations, AssignableSubclassInstance) {
  Type object(YObjectTypeOf), type(YTypeTypeOf), int32(YInt32TypeOf), string(YStringTypeOf);
  uint32_t v = 7;
  // A type is assignable from itself but is not a subclass of itself. That is the one difference
  // between the two relations tested here.
  ASSERT_EQ(YTypeIsAssignableFrom(int32, int32, &v), 0);
  EXPECT_EQ(v, 1u);
  ASSERT_EQ(YTypeIsSubclassOf(int32, int32, &v), 0);
  EXPECT_EQ(v, 0u);
  ASSERT_EQ(YTypeIsSubclassOf(type, object, &v), 0);
  EXPECT_EQ(v, 1u);
  // The argument order is reversed between the relations: the subclass call takes the derived type
  // first, the assignable call takes the base type first.
  ASSERT_EQ(YTypeIsSubclassOf(object, type, &v), 0);
  EXPECT_EQ(v, 0u);
  ASSERT_EQ(YTypeIsAssignableFrom(object, type, &v), 0);
  EXPECT_EQ(v, 1u);

  ASSERT_EQ(YTypeIsInstanceOfType(type, int32, &v), 0);  // a type record is a YType
  EXPECT_EQ(v, 1u);
  ASSERT_EQ(YTypeIsInstanceOfType(object, int32, &v), 0);
  EXPECT_EQ(v, 1u);
  ASSERT_EQ(YTypeIsInstanceOfType(string, int32, &v), 0);
  EXPECT_EQ(v, 0u);
  // A null object is an instance of nothing, and asking is not an error.
  ASSERT_EQ(YTypeIsInstanceOfType(int32, nullptr, &v), 0);
  EXPECT_EQ(v, 0u);
  // The object is made from C and then tested against B, so the answer depends on walking up from
  // the object's own type.
  HYObject hC = testtypes::Make(testtypes::CTypeOf);
  Type b(testtypes::BTypeOf);
  ASSERT_EQ(YTypeIsInstanceOfType(b, hC, &v), 0);
  EXPECT_EQ(v, 1u);
  // This variant takes a TypeOf procedure in place of a handle, so the caller has no type
  // reference to release.
  ASSERT_EQ(YTypeIsInstanceOfTypeP(testtypes::BTypeOf, hC, &v), 0);
  EXPECT_EQ(v, 1u);
  ASSERT_EQ(YTypeIsInstanceOfTypeP(YObjectTypeOf, hC, &v), 0);
  EXPECT_EQ(v, 1u);
  ASSERT_EQ(YTypeIsInstanceOfTypeP(YTypeTypeOf, hC, &v), 0);
  EXPECT_EQ(v, 0u);
  YObjectUnref(hC);
}

int gTypeOfCalls = 0;
// Counts how often the library asks for the type, so that a shortcut which skips the request
// becomes visible.
YResult CountingTypeOf(HYType *phType) {
  ++gTypeOfCalls;
  return YInt32TypeOf(phType);
}

TEST(TypeRelations, NullObjectAndArgumentChecks) {
  uint32_t v = 7;
  ASSERT_EQ(YTypeIsInstanceOfTypeP(CountingTypeOf, nullptr, &v), 0);
  EXPECT_EQ(v, 0u);
  // The answer for a null object has to come without calling the procedure, which could otherwise
  // register a type for nothing.
  EXPECT_EQ(gTypeOfCalls, 0);
  Type int32(YInt32TypeOf);
  struct Case {
    // The lambdas capture v and int32 by reference, so both have to outlive the loop that runs the
    // calls.
    std::function<YResult()> call;
    const char *param;
  } cases[] = {
      {[&] { return YTypeIsAssignableFrom(nullptr, int32, &v); }, "hType"},
      {[&] { return YTypeIsSubclassOf(int32, nullptr, &v); }, "hOtherType"},
      {[&] { return YTypeIsSubclassOf(int32, int32, nullptr); }, "pValue"},
      {[&] { return YTypeIsInstanceOfType(nullptr, nullptr, &v); }, "hType"},
      {[&] { return YTypeIsInstanceOfType(int32, nullptr, nullptr); }, "pValue"},
      {[&] { return YTypeIsInstanceOfTypeP(nullptr, nullptr, &v); }, "pTypeOf"},
      {[&] { return YTypeIsInstanceOfTypeP(CountingTypeOf, nullptr, nullptr); }, "pValue"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.param);
    EXPECT_EQ(c.call(), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", c.param);
  }
}

// A module's types for the drop test: any object serves as a module handle.
HYObject gModule = nullptr;
// Hands out a new reference to whatever gModule holds, so gModule must be set before a type of
// this module is registered.
YResult TestModuleOf(HYModule *phModule) { return YObjectGet(gModule, phModule); }
YObjectType gDroppedBaseRecord{};
HYType gDroppedBaseType = nullptr;
YResult DroppedBaseInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gDroppedBaseRecord, u"TestDroppedBase", sizeof(YObject));
  // This replaces the module set for core records, so that dropping gModule's types takes this
  // record and leaves the core types registered.
  gDroppedBaseRecord.type.pModuleOf = TestModuleOf;
  *ppType = &gDroppedBaseRecord;
  return 0;
}
YResult DroppedBaseTypeOf(HYType *phType) {
  return ycore::TypeOf(DroppedBaseInit, &gDroppedBaseType, phType);
}
YObjectType gOverDroppedRecord{};
HYType gOverDroppedType = nullptr;
YResult OverDroppedInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gOverDroppedRecord, u"TestOverDropped", sizeof(YObject));
  // The base is in gModule while this type stays in the core module. Dropping gModule therefore
  // removes the base underneath a type that is still registered.
  gOverDroppedRecord.type.pBaseTypeOf = DroppedBaseTypeOf;
  *ppType = &gOverDroppedRecord;
  return 0;
}

TEST(TypeRelations, DroppedTypeIsNotAvailable) {
  // This has to come before the first DroppedBaseTypeOf call, whose registration asks for the
  // module.
  gModule = testtypes::Make(testtypes::BTypeOf);
  HYType hBase = nullptr, hOver = nullptr;
  ASSERT_EQ(DroppedBaseTypeOf(&hBase), 0);
  ASSERT_EQ(ycore::TypeOf(OverDroppedInit, &gOverDroppedType, &hOver), 0);
  Type object(YObjectTypeOf);
  uint32_t v = 0;
  // The same question is answered with 1 while the base is present, so the later -7 can only come
  // from the drop.
  ASSERT_EQ(YTypeIsSubclassOf(hOver, object, &v), 0);
  EXPECT_EQ(v, 1u);
  ASSERT_EQ(ycore::YTypeUnregisterModuleTypes(gModule), 0);
  // The handle still points to readable memory, because the record is a global. The query
  // recognises the dropped record and refuses it.
  EXPECT_EQ(YTypeIsBasic(hBase, &v), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  EXPECT_EQ(YTypeIsSubclassOf(hOver, object, &v), -7);  // met on the walk
  EXPECT_LAST_ERROR(-7, "YType is not available");
  // The assignable query meets the dropped base as well, even though object itself is available
  // and would be the answer further up.
  EXPECT_EQ(YTypeIsAssignableFrom(object, hOver, &v), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  YObjectUnref(hOver);
  YObjectUnref(hBase);
  YObjectUnref(gModule);
}

}  // namespace
