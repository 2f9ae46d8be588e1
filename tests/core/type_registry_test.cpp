/*
 * Exercises registration from the first TypeOf call to the dropping of a module's types. An
 * initialiser fills a static record, and registration validates it, links it to its base, copies
 * the operations it left empty and stores the handle in the type's variable. Later TypeOf calls
 * use that variable, so a refused record must leave it null and a dropped one must reset it.
 * Static initialisation is a separate step, run by the init checks and before an instance is
 * created. The records and variables are globals that keep their state, which is why the tests use
 * types of their own.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "core/object_internal.h"
#include "core/type_registry.h"
#include "test_types.h"
#include "ycore/core.h"
#include "ytest.h"

namespace {

using testtypes::AnyRecord;
using testtypes::Count;

TEST(TypeRegistry, TypeOfHandsOutTheSameRecordWithANewReference) {
  HYType first = nullptr, second = nullptr;
  ASSERT_EQ(YTypeTypeOf(&first), 0);
  // The count is taken while the first reference is held, so the second call must raise it by
  // exactly one.
  const int32_t before = Count(first);
  ASSERT_EQ(YTypeTypeOf(&second), 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Count(first), before + 1);
  // Unref returns the count that remains, so giving back the second reference leads to the number
  // seen before.
  EXPECT_EQ(YObjectUnref(second), before);
  YObjectUnref(first);

  // YObject and YType are counted and each other's type and base.
  HYType hObject = nullptr;
  ASSERT_EQ(YObjectTypeOf(&hObject), 0);
  EXPECT_EQ(static_cast<YObject *>(hObject)->hType, first);
  // YType describes itself: its record is an instance of the type it defines. The two root records
  // are counted, unlike the other core record tested below.
  EXPECT_EQ(static_cast<YObject *>(first)->hType, first);
  EXPECT_EQ(static_cast<YType *>(first)->hBaseType, hObject);
  EXPECT_EQ(static_cast<YObject *>(first)->flags & Y_OBJECT_STATIC_FLAGS, 0u);
  YObjectUnref(hObject);
}

TEST(TypeRegistry, CoreRecordsAreStaticInstancesOfYType) {
  HYType hEvent = nullptr, hType = nullptr;
  ASSERT_EQ(YEventTypeOf(&hEvent), 0);
  ASSERT_EQ(YTypeTypeOf(&hType), 0);
  const YType *p = static_cast<const YType *>(hEvent);
  EXPECT_EQ(p->header.flags, Y_OBJECT_STATIC_FLAGS);
  EXPECT_EQ(p->header.hType, hType);
  // The count of a static record stays at 1: referencing and releasing both return 1 and change
  // nothing.
  EXPECT_EQ(p->header.refCount, 1);
  EXPECT_EQ(p->kind, Y_TYPE_KIND_PRIMITIVE);
  EXPECT_EQ(p->instanceSize, 16u);
  EXPECT_EQ(YObjectRef(hEvent), 1);  // static: never counted
  EXPECT_EQ(YObjectUnref(hEvent), 1);
  YObjectUnref(hType);
}

// An object type without Public.
YObjectType gHiddenRecord{};
HYType gHiddenType = nullptr;
YResult HiddenTypeInit(void **ppType) {
  // BeginCoreObjectRecord returns the type part by reference, so the attributes can be cleared in
  // the same statement. The type is valid by itself and is refused only as the base of a public
  // type.
  ycore::BeginCoreObjectRecord(gHiddenRecord, u"TestHidden", sizeof(YObject)).attributes = 0;
  *ppType = &gHiddenRecord;
  return 0;
}
YResult HiddenTypeOf(HYType *phType) { return ycore::TypeOf(HiddenTypeInit, &gHiddenType, phType); }

// Each case fills a record that registration must refuse; the handle
// variable stays null, so the next TypeOf call tries again.
TEST(TypeRegistry, RefusedRecordsLeaveTheVariableNull) {
  using testtypes::ObjectOverYObject;
  // A fill function prepares one record, and the other members are the expected code, message and
  // argument name of the refusal. The lambdas capture nothing, so they convert to plain function
  // pointers.
  struct Case {
    void (*fill)(AnyRecord &);
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {[](AnyRecord &r) {
         // Starts from a sound object record and then breaks a single rule, so the refusal can be
         // traced to the line that follows. Cases on other kinds set their fields directly.
         ObjectOverYObject(r);
         r.object.type.attributes = YAStatic | YAAbstract;
       },
       -10, "The created object YType is both static and abstract", ""},
      {[](AnyRecord &r) {
         ObjectOverYObject(r);
         r.object.type.attributes = YAStatic | YASealed;
       },
       -10, "The created object YType is both static and sealed", ""},
      {[](AnyRecord &r) {
         ObjectOverYObject(r);
         r.object.type.attributes = YAAbstract | YASealed;
       },
       -10, "The created object YType is both abstract and sealed", ""},
      {[](AnyRecord &r) { r.object.type.kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_BASIC; }, -10,
       "The created struct YType is also basic or primitive", ""},
      {[](AnyRecord &r) { r.object.type.kind = Y_TYPE_KIND_ENUM; }, -10,
       "The created non-base, non-primitive and non-handle YType is an enum, callback or object",
       ""},
      {[](AnyRecord &r) {
         r.object.type.kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM;
         r.object.type.size = Y_ENUM_TYPE_RECORD_SIZE;
         r.object.type.pBaseTypeOf = testtypes::UInt32TypeOf;
         // The sizes are set to match the 4-byte base, so that no size rule is broken and only the
         // unsigned base type is left to object to.
         r.object.type.baseInstanceSize = r.object.type.instanceSize = 4;
       },
       -10, "The created enum YType has invalid base type", ""},
      {[](AnyRecord &r) {
         r.object.type.kind = Y_TYPE_KIND_BASIC;
         r.object.type.pBaseTypeOf = testtypes::PairTypeOf;
       },
       -10, "The created basic YType has non-basic or enum base type", ""},
      {[](AnyRecord &r) {
         r.object.type.kind = Y_TYPE_KIND_STRUCT;
         r.object.type.pBaseTypeOf = testtypes::PairTypeOf;
       },
       -10, "The created struct YType has base type", ""},
      {[](AnyRecord &r) {
         r.object.type.kind = Y_TYPE_KIND_CALLBACK | Y_TYPE_KIND_HANDLE;
         r.object.type.pBaseTypeOf = testtypes::PairTypeOf;
       },
       -10, "The created callback YType has invalid base type", ""},
      {[](AnyRecord &r) {
         ObjectOverYObject(r);
         r.object.type.pBaseTypeOf = testtypes::PairTypeOf;
       },
       -10, "The created object YType has non-object base type", ""},
      {[](AnyRecord &r) {
         ObjectOverYObject(r);
         r.object.type.pBaseTypeOf = YTypeTypeOf;  // Sealed
       },
       -10, "The created object YType has sealed base type", ""},
      {[](AnyRecord &r) {
         ObjectOverYObject(r);
         r.object.type.pBaseTypeOf = HiddenTypeOf;
         r.object.type.attributes = YAPublic;
       },
       -10, "The created YType has greater visibility than its base type", ""},
      {[](AnyRecord &r) {
         ObjectOverYObject(r);
         // One pointer less than the object record, so the record could not hold what it inherits
         // from YObject.
         r.object.type.size = Y_OBJECT_TYPE_RECORD_SIZE - 8;
       },
       -10, "The created YType size is less than base size", ""},
      {[](AnyRecord &r) {
         ObjectOverYObject(r);
         r.object.type.instanceSize = 32;
       },
       -10, "The created YType instance size is less than base instance size", ""},
      {[](AnyRecord &r) {
         r.object.type.kind = Y_TYPE_KIND_BASIC;
         r.object.type.pBaseTypeOf = testtypes::UInt32TypeOf;
         r.object.type.baseInstanceSize = 4;
         // For a basic type the instance size has to equal the base's. Here it is 8 against 4,
         // which would be a legal growth for an object type.
         r.object.type.instanceSize = 8;
       },
       -10, "The created YType instance size is not equal to base instance size", ""},
      {[](AnyRecord &r) {
         ObjectOverYObject(r);
         r.object.type.pBaseTypeOf = nullptr;
         // Both base sizes go to zero along with the base, because a size without a base is
         // refused by a check of its own, tested below.
         r.object.type.baseSize = 0;
         r.object.type.baseInstanceSize = 0;
       },
       -10, "The created YType has NULL base type", ""},
      {[](AnyRecord &r) {
         r.object.type.kind = Y_TYPE_KIND_BASIC;
         r.object.type.baseSize = 8;
       },
       -10, "baseSize is not zero", "baseSize"},
      {[](AnyRecord &r) {
         r.object.type.kind = Y_TYPE_KIND_BASIC;
         r.object.type.baseInstanceSize = 8;
       },
       -10, "baseInstanceSize is not zero", "baseInstanceSize"},
      {[](AnyRecord &r) {
         r.object.type.kind = Y_TYPE_KIND_BASIC;
         // A value that needs freeing also needs a way to be set, so one operation without the
         // other is refused.
         r.object.type.pFreeValue = [](void *, uint64_t) -> YResult { return 0; };
       },
       -10, "The created YType has DisposeValue without SetValue or vice versa", ""},
      {[](AnyRecord &r) {
         ObjectOverYObject(r);
         // The record claims 8 bytes past the object operations. The base has no slot there to
         // inherit from, so the null pointer remains and is refused.
         r.object.type.size = Y_OBJECT_TYPE_RECORD_SIZE + 8;  // one own operation, left empty
       },
       -10, "The created YType has undefined pointer", ""},
  };
  for (const Case &c : cases) {
    // The initialiser takes no arguments beyond its result, so the fill function of the case is
    // handed over through a global.
    testtypes::gFill = c.fill;
    HYType variable = nullptr;
    // The second attempt must fail in the same way. A refused registration that left anything
    // behind could report success or a different error this time.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_EQ(YTypeRegister(testtypes::AnyTypeInit, &variable), c.code) << c.message;
      EXPECT_LAST_ERROR(c.code, c.message, c.param);
      EXPECT_EQ(variable, nullptr);
      // The record must not stay linked to the handle variable after a refusal either.
      EXPECT_EQ(testtypes::gAnyRecord.object.type.phVariable, nullptr);
    }
  }
}

TEST(TypeRegistry, ArgumentChecksComeFirst) {
  HYType variable = nullptr;
  EXPECT_EQ(YTypeRegister(testtypes::PairTypeInit, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phType");
  EXPECT_EQ(YTypeRegister(nullptr, &variable), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pCreate");
  // The check through a procedure words its error differently from the one that takes a handle, so
  // both are pinned.
  EXPECT_EQ(YTypeCheckInitP(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "One of pTypeOf elements is NULL", "pTypeOf");
  EXPECT_EQ(YTypeCheckInit(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
}

// A derived type inherits every empty slot and flag from its base, up to
// the base size it declares (in the same module it may declare less than
// the base's record); operations 1 to 4 are never copied.
struct OwnRecord {
  // The record adds one operation behind the object part. sizeof(OwnRecord) is therefore one slot
  // larger than Y_OBJECT_TYPE_RECORD_SIZE, and that slot is what the two derived types treat
  // differently.
  YObjectType object;
  YResult (*pOwn)(HYObject);
};
OwnRecord gBaseWithOwn{}, gDerivedFull{}, gDerivedShort{};
HYType gBaseWithOwnType = nullptr, gDerivedFullType = nullptr, gDerivedShortType = nullptr;
// These operations are compared by address and not called. The different return values keep their
// bodies distinct.
YResult Own(HYObject) { return 7; }
YResult DerivedOwn(HYObject) { return 8; }
YResult Clone(HYObject, HYObject *) { return 3; }

YResult BaseWithOwnInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gBaseWithOwn, u"TestBaseWithOwn", sizeof(YObject));
  gBaseWithOwn.object.cloneable = 1;
  gBaseWithOwn.object.pClone = Clone;
  // A static initialiser is set on the base so that the test can show it is not copied.
  gBaseWithOwn.object.pStaticInit = [] { return YResult{0}; };
  gBaseWithOwn.pOwn = Own;
  *ppType = &gBaseWithOwn;
  return 0;
}
YResult BaseWithOwnTypeOf(HYType *phType) {
  return ycore::TypeOf(BaseWithOwnInit, &gBaseWithOwnType, phType);
}
// baseSize states how much of the base record the derived type knows about, and copying of empty
// slots stops there.
void BeginDerived(OwnRecord &r, uint64_t baseSize) {
  ycore::BeginCoreObjectRecord(r, u"TestDerived", sizeof(YObject));
  r.object.type.pBaseTypeOf = BaseWithOwnTypeOf;
  r.object.type.baseSize = baseSize;
}
YResult DerivedFullInit(void **ppType) {
  // The whole base record is declared, so the empty pOwn is within reach and receives the base's
  // Own.
  BeginDerived(gDerivedFull, sizeof(OwnRecord));
  *ppType = &gDerivedFull;
  return 0;
}
YResult DerivedShortInit(void **ppType) {
  BeginDerived(gDerivedShort, Y_OBJECT_TYPE_RECORD_SIZE);
  // The declared base size ends before pOwn, so nothing would be copied into it. The type has to
  // fill the slot itself, or registration would find an undefined pointer.
  gDerivedShort.pOwn = DerivedOwn;
  *ppType = &gDerivedShort;
  return 0;
}

TEST(TypeRegistry, EmptySlotsTakeTheBasesUpToTheDeclaredBaseSize) {
  HYType hFull = nullptr, hShort = nullptr;
  ASSERT_EQ(ycore::TypeOf(DerivedFullInit, &gDerivedFullType, &hFull), 0);
  ASSERT_EQ(ycore::TypeOf(DerivedShortInit, &gDerivedShortType, &hShort), 0);
  EXPECT_EQ(gDerivedFull.object.pClone, &Clone);
  EXPECT_EQ(gDerivedFull.object.cloneable, 1u);
  EXPECT_EQ(gDerivedFull.object.pCreate, gBaseWithOwn.object.pCreate);
  // If the base's static initialiser were inherited, it would run again for the derived type, in
  // addition to its run for the base.
  EXPECT_EQ(gDerivedFull.object.pStaticInit, nullptr);
  EXPECT_EQ(gDerivedFull.pOwn, &Own);
  EXPECT_EQ(gDerivedShort.object.pClone, &Clone);
  // The slot keeps its own operation, while pClone, which lies within the declared size, still
  // came from the base.
  EXPECT_EQ(gDerivedShort.pOwn, &DerivedOwn);
  EXPECT_EQ(gDerivedFull.object.type.hBaseType, gBaseWithOwnType);
  YObjectUnref(hFull);
  YObjectUnref(hShort);
}

// A static initialisation that fails, with a static uninit that fails too:
// the running mark is cleared, so the next call runs it again instead of
// reporting success.
int gStaticInits = 0, gStaticUninits = 0;
// Switches the outcome of the uninitialiser between calls. The record is registered once, so its
// behaviour has to change through a global.
bool gStaticUninitFails = false;
YObjectType gStaticRecord{};
HYType gStaticType = nullptr;
YResult StaticTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gStaticRecord, u"TestStatic", sizeof(YObject));
  gStaticRecord.pStaticInit = [] {
    // Counted on entry, before the failure, so the number shows how many times initialisation was
    // attempted.
    ++gStaticInits;
    // A nested check of the same type during its own static init returns at once.
    if (YTypeCheckInit(gStaticType) != 0) return YResult{-99};
    return ycore::Fail(-5, "static init failed");
  };
  gStaticRecord.pStaticUninit = [] {
    ++gStaticUninits;
    return gStaticUninitFails ? ycore::Fail(-6, "static uninit failed") : YResult{0};
  };
  *ppType = &gStaticRecord;
  return 0;
}
YResult StaticTypeOf(HYType *phType) { return ycore::TypeOf(StaticTypeInit, &gStaticType, phType); }

TEST(TypeRegistry, FailedStaticInitIsTriedAgainOnEveryPath) {
  gStaticInits = gStaticUninits = 0;
  gStaticUninitFails = false;
  // The initialiser fails with -5 and the uninitialiser then cleans up successfully, so the
  // original error is what the caller sees.
  EXPECT_EQ(YTypeCheckInitP(StaticTypeOf), -5);
  EXPECT_LAST_ERROR(-5, "static init failed");
  EXPECT_EQ(gStaticUninits, 1);
  gStaticUninitFails = true;
  // Now the cleanup fails as well, and its -6 replaces the -5 of the initialiser.
  EXPECT_EQ(YTypeCheckInitP(StaticTypeOf), -6);
  EXPECT_LAST_ERROR(-6, "static uninit failed");
  EXPECT_EQ(YTypeCheckInitP(StaticTypeOf), -6);
  EXPECT_LAST_ERROR(-6, "static uninit failed");
  // Three checks gave three runs. A running mark left set would have made a later call return 0
  // like the nested one, without running anything.
  EXPECT_EQ(gStaticInits, 3);
  EXPECT_EQ(gStaticRecord.staticInitRunning, 0u);
  EXPECT_EQ(gStaticRecord.staticInitDone, 0u);
  // Creation needs the static initialisation too.
  HYObject h = nullptr;
  // Allocation triggers the static initialisation too and passes its error on, leaving the object
  // handle null.
  EXPECT_EQ(YTypeAllocInstanceP(StaticTypeOf, &h), -6);
  // The code alone is checked for this call, so the stored error is removed before it can leak
  // into a later check.
  ytest::ClearLastError();
  EXPECT_EQ(h, nullptr);
}

// Records the order of the static initialisers below. They capture nothing, so they can reach it
// only as a global.
std::vector<const char *> gStaticLog;
YObjectType gStaticBaseRecord{}, gStaticDerivedRecord{};
HYType gStaticBaseType = nullptr, gStaticDerivedType = nullptr;
YResult StaticBaseInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gStaticBaseRecord, u"TestStaticBase", sizeof(YObject));
  gStaticBaseRecord.pStaticInit = [] {
    gStaticLog.push_back("base");
    return YResult{0};
  };
  *ppType = &gStaticBaseRecord;
  return 0;
}
YResult StaticBaseTypeOf(HYType *phType) {
  return ycore::TypeOf(StaticBaseInit, &gStaticBaseType, phType);
}
YResult StaticDerivedInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gStaticDerivedRecord, u"TestStaticDerived", sizeof(YObject));
  // The base is named by its TypeOf procedure, so registering the derived type also registers the
  // base if that has not happened yet.
  gStaticDerivedRecord.type.pBaseTypeOf = StaticBaseTypeOf;
  gStaticDerivedRecord.pStaticInit = [] {
    gStaticLog.push_back("derived");
    return YResult{0};
  };
  *ppType = &gStaticDerivedRecord;
  return 0;
}
YResult StaticDerivedTypeOf(HYType *phType) {
  return ycore::TypeOf(StaticDerivedInit, &gStaticDerivedType, phType);
}

TEST(TypeRegistry, StaticInitRunsOnceBaseFirst) {
  // A single check on the derived type runs both initialisers, the base's first. The two checks
  // after it add nothing to the log, not even the one on the base directly.
  EXPECT_EQ(YTypeCheckInitP(StaticDerivedTypeOf), 0);
  EXPECT_EQ(YTypeCheckInitP(StaticDerivedTypeOf), 0);
  EXPECT_EQ(YTypeCheckInitP(StaticBaseTypeOf), 0);
  EXPECT_EQ(gStaticLog, (std::vector<const char *>{"base", "derived"}));
  // Not an object type: nothing to do.
  HYType hPair = nullptr;
  ASSERT_EQ(testtypes::PairTypeOf(&hPair), 0);
  EXPECT_EQ(YTypeCheckInit(hPair), 0);
}

TEST(TypeRegistry, GetBaseAndGetThis) {
  // Null is returned both for a type without a base and for a failure. The last error tells them
  // apart: it is empty here and set for the null procedure below.
  EXPECT_EQ(YTypeGetBase(YObjectTypeOf), nullptr);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  HYType hObject = nullptr;
  ASSERT_EQ(YObjectTypeOf(&hObject), 0);
  EXPECT_EQ(YTypeGetBase(YTypeTypeOf), hObject);
  EXPECT_EQ(YTypeGetBase(nullptr), nullptr);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pTypeOf");
  EXPECT_EQ(YTypeGetThis(nullptr), nullptr);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pObject");
  // The object exists but its type pointer is null, which is reported with -3, apart from the -11
  // for a missing object.
  YObject noType{};
  EXPECT_EQ(YTypeGetThis(&noType), nullptr);
  EXPECT_LAST_ERROR(-3, "Attempted to reference a NULL object");
  HYObject hC = testtypes::Make(testtypes::CTypeOf);
  // The result is the address of the record itself and is borrowed, so nothing is released for it.
  EXPECT_EQ(YTypeGetThis(hC), &testtypes::gCRecord);
  YObjectUnref(hC);
  YObjectUnref(hObject);
}

// Two modules for the drop tests: any object serves as a module handle.
HYObject gBaseModule = nullptr, gDerivedModule = nullptr;
// Registration asks these procedures for the module and gets a new reference. The globals must be
// set before either type is first requested.
YResult BaseModuleOf(HYModule *phModule) { return YObjectGet(gBaseModule, phModule); }
YResult DerivedModuleOf(HYModule *phModule) { return YObjectGet(gDerivedModule, phModule); }

// A type of the base module over YObject: a static record.
YObjectType gForeignRecord{};
HYType gForeignType = nullptr;
YResult ForeignTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gForeignRecord, u"TestForeign", sizeof(YObject));
  // Moves the record out of the core module, while its base YObject stays in the core.
  gForeignRecord.type.pModuleOf = BaseModuleOf;
  *ppType = &gForeignRecord;
  return 0;
}
YResult ForeignTypeOf(HYType *phType) { return ycore::TypeOf(ForeignTypeInit, &gForeignType, phType); }

// A type of the derived module over it: a base from a third module makes
// the record counted.
YObjectType gOverForeignRecord{};
HYType gOverForeignType = nullptr;
YResult OverForeignTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gOverForeignRecord, u"TestOverForeign", sizeof(YObject));
  gOverForeignRecord.type.pModuleOf = DerivedModuleOf;
  // Requesting this type first also registers the foreign base, because the base is resolved
  // through its TypeOf procedure.
  gOverForeignRecord.type.pBaseTypeOf = ForeignTypeOf;
  *ppType = &gOverForeignRecord;
  return 0;
}

TEST(TypeRegistry, DroppedTypesAreNoLongerAvailable) {
  // Both handles are needed before the first TypeOf call below, and their starting count of 1 is
  // the basis for the counts that follow.
  gBaseModule = testtypes::Make(testtypes::BTypeOf);
  gDerivedModule = testtypes::Make(testtypes::BTypeOf);
  HYType hForeign = nullptr, hOver = nullptr;
  ASSERT_EQ(ForeignTypeOf(&hForeign), 0);
  EXPECT_EQ(gForeignRecord.type.hModule, gBaseModule);
  EXPECT_EQ(gForeignRecord.type.header.flags, Y_OBJECT_STATIC_FLAGS);
  // One reference is the test's and the other belongs to the registered type, which keeps its
  // module alive.
  EXPECT_EQ(Count(gBaseModule), 2);
  ASSERT_EQ(ycore::TypeOf(OverForeignTypeInit, &gOverForeignType, &hOver), 0);
  EXPECT_EQ(gOverForeignRecord.type.header.flags & Y_OBJECT_STATIC_FLAGS, 0u);
  EXPECT_EQ(Count(hOver), 2);  // the registry's and ours

  // Modules go last registered first. A record that somebody still holds
  // survives, unavailable.
  ASSERT_EQ(ycore::YTypeUnregisterModuleTypes(gDerivedModule), 0);
  // The variable is cleared even though the record survives, so the stale handle cannot be picked
  // up through it.
  EXPECT_EQ(gOverForeignType, nullptr);
  // The registry has given up its reference, and what remains is the one held in hOver.
  EXPECT_EQ(Count(hOver), 1);
  HYObject hObject = nullptr;
  EXPECT_EQ(YTypeAllocInstance(hOver, &hObject), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");

  // An object of the base module's type outlives its type.
  ASSERT_EQ(YTypeAllocInstance(hForeign, &hObject), 0);
  ASSERT_EQ(ycore::YTypeUnregisterModuleTypes(gBaseModule), 0);
  EXPECT_EQ(gForeignType, nullptr);
  // The dropped type has released its module, although an object of that type still exists.
  EXPECT_EQ(Count(gBaseModule), 1);
  EXPECT_EQ(YTypeGetThis(hObject), nullptr);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  EXPECT_EQ(YObjectDispose(hObject), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  // Disposal has just been refused, since it needs the type's operations. The memory is therefore
  // returned directly, without a finaliser.
  YFree(hObject);

  // The last holder lets the surviving record go.
  EXPECT_EQ(YObjectUnref(hOver), 0);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  // Only the test's own reference to the module is left once the surviving record is gone.
  EXPECT_EQ(Count(gDerivedModule), 1);
  YObjectUnref(gBaseModule);
  YObjectUnref(gDerivedModule);
}

// Threads racing on the first TypeOf call register the type once.
YObjectType gRacedRecord{};
HYType gRacedType = nullptr;
// Atomic, because a faulty registration could run the initialiser on several threads at once, and
// the count has to stay exact in that case.
std::atomic<int> gRacedInits{0};
YResult RacedTypeInit(void **ppType) {
  gRacedInits.fetch_add(1);
  ycore::BeginCoreObjectRecord(gRacedRecord, u"TestRaced", sizeof(YObject));
  *ppType = &gRacedRecord;
  return 0;
}

TEST(TypeRegistryThreads, RacingTypeOfCallsRegisterOnce) {
  std::vector<std::thread> threads;
  std::atomic<int> ready{0};
  // The full size is set beforehand, so the vector does not move while the threads write to their
  // separate elements.
  std::vector<HYType> seen(8, nullptr);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      // Holds the threads until all eight are running, so that their first TypeOf calls overlap.
      while (ready.load() < 8) {
      }
      HYType h = nullptr;
      EXPECT_EQ(ycore::TypeOf(RacedTypeInit, &gRacedType, &h), 0);
      seen[i] = h;
      // The handle is kept in seen after its reference is released. That is fine for the
      // comparison at the end, which looks only at the address.
      YObjectUnref(h);
    });
  }
  for (auto &t : threads) t.join();
  // One run of the initialiser for eight callers: the threads that lost the race must have waited
  // for the finished record instead of filling it again.
  EXPECT_EQ(gRacedInits.load(), 1);
  for (HYType h : seen) EXPECT_EQ(h, &gRacedRecord);
}

}  // namespace
