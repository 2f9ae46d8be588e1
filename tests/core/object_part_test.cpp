// Object parts: creation, identity, text and owner, and the members of the
// part record acting on the owner while other names reach the root type.
#include "ycore/object_part.h"

#include <functional>

#include "core/type_lookup.h"
#include "member_test_types.h"
#include "test_types.h"
#include "ycore/invoke.h"
#include "ycore/member_info.h"
#include "ycore/property.h"
#include "ytest.h"

namespace {

using membertypes::gExtraPart;
using membertypes::gHandlerCalls;
using membertypes::gSharedPart;
using membertypes::Int32Box;
using testtypes::Count;
using testtypes::TypeRef;
using ycore::AsObject;

// The text of a string the test owns, which it releases.
std::u16string TakeText(HYString hText) {
  std::u16string text = membertypes::TextOf(hText);
  YStringFree(hText);
  return text;
}

int gDisposed = 0;
YResult CountDisposed(HYObject, void *) {
  ++gDisposed;
  return 0;
}

HYObject NewPart(HYObject hOwner, YPartRecord *pPart) {
  HYObject hPart = nullptr;
  EXPECT_EQ(ycore::YObjectPartCreate(hOwner, pPart, &hPart), 0);
  return hPart;
}

class PartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHandlerCalls.clear();
    owner_ = testtypes::Make(membertypes::MembersTypeOf);
    part_ = NewPart(owner_, &gExtraPart);
  }
  void TearDown() override {
    YObjectUnref(part_);
    YObjectUnref(owner_);
  }
  HYObject owner_ = nullptr;
  HYObject part_ = nullptr;
};

TEST_F(PartTest, TheTypeAndItsInstance) {
  TypeRef type(YObjectPartTypeOf);
  const YType *t = static_cast<const YType *>(static_cast<HYType>(type));
  EXPECT_EQ(t->typeCode, YTCObjectPart);
  EXPECT_EQ(t->instanceSize, 80u);
  EXPECT_EQ(t->attributes, static_cast<uint32_t>(YAPublic));
  EXPECT_EQ(t->kind, ycore::kObjectKind);
  EXPECT_EQ(AsObject(part_)->hType, static_cast<HYType>(type));
  const auto *instance = static_cast<const ycore::YObjectPartInstance *>(part_);
  EXPECT_EQ(instance->hOwner, owner_);
  EXPECT_EQ(instance->pPart, &gExtraPart);
  EXPECT_EQ(Count(owner_), 2);  // the part holds one reference
}

TEST_F(PartTest, CreationChecks) {
  HYObject h = nullptr;
  EXPECT_EQ(ycore::YObjectPartCreate(nullptr, &gExtraPart, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hOwner");
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(ycore::YObjectPartCreate(owner_, nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pPart");
  EXPECT_EQ(ycore::YObjectPartCreate(owner_, &gExtraPart, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phObjectPart");
  EXPECT_EQ(ycore::YObjectPartInit(nullptr, owner_, &gExtraPart), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hObjectPart");
  // A Static record needs no owner.
  ASSERT_EQ(ycore::YObjectPartCreate(nullptr, &gSharedPart, &h), 0);
  YObjectUnref(h);
  EXPECT_EQ(Count(owner_), 2);
  EXPECT_TRUE(ytest::NoLeaks());
}

TEST_F(PartTest, EqualityHashTextAndOwner) {
  HYObject same = NewPart(owner_, &gExtraPart);
  HYObject otherOwner = testtypes::Make(membertypes::MembersTypeOf);
  HYObject other = NewPart(otherOwner, &gExtraPart);
  HYObject otherRecord = NewPart(owner_, &gSharedPart);
  uint32_t equal = 0, h1 = 0, h2 = 0;
  ASSERT_EQ(YObjectEquals(part_, same, &equal), 0);
  EXPECT_EQ(equal, 1u);
  ASSERT_EQ(YObjectGetHashCode(part_, &h1), 0);
  ASSERT_EQ(YObjectGetHashCode(same, &h2), 0);
  EXPECT_EQ(h1, h2);
  ASSERT_EQ(YObjectEquals(part_, other, &equal), 0);
  EXPECT_EQ(equal, 0u);  // owners compare by identity
  ASSERT_EQ(YObjectEquals(part_, otherRecord, &equal), 0);
  EXPECT_EQ(equal, 0u);
  ASSERT_EQ(YObjectEquals(part_, owner_, &equal), 0);
  EXPECT_EQ(equal, 0u);

  HYString text = nullptr;
  ASSERT_EQ(YObjectToStringA(part_, "ignored", &text), 0);
  EXPECT_EQ(TakeText(text), u"Extra");

  HYObject got = nullptr;
  ASSERT_EQ(YObjectGetOwnerEx(part_, &got), 0);
  EXPECT_EQ(got, owner_);
  EXPECT_EQ(Count(owner_), 5);  // its own, part_, same, otherRecord and got
  YObjectUnref(got);
  for (HYObject h : {same, other, otherRecord, otherOwner}) YObjectUnref(h);
  EXPECT_EQ(Count(owner_), 2);
}

// Two parts of a Static record have no owner: equal, and hashing alike
// although an owner's hash of null would fail.
TEST_F(PartTest, StaticPartsWithoutOwnerAreEqualAndHashAlike) {
  HYObject a = NewPart(nullptr, &gSharedPart), b = NewPart(nullptr, &gSharedPart);
  uint32_t equal = 0, h1 = 1, h2 = 2;
  ASSERT_EQ(YObjectEquals(a, b, &equal), 0);
  EXPECT_EQ(equal, 1u);
  ASSERT_EQ(YObjectGetHashCode(a, &h1), 0);
  ASSERT_EQ(YObjectGetHashCode(b, &h2), 0);
  EXPECT_EQ(h1, h2);
  // Members of the record act on the owner, which a Static part lacks.
  EXPECT_EQ(YObjectInvokeA(a, "PartRun", nullptr, 1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hObject");
  HYObjectPartInfo info = nullptr;
  EXPECT_EQ(YObjectPartGetObjectPartInfo(a, &info), -3);
  EXPECT_LAST_ERROR(-3, nullptr);
  YObjectUnref(a);
  YObjectUnref(b);
}

TEST_F(PartTest, AnUninitialisedPartSaysSo) {
  HYObject h = nullptr;
  ASSERT_EQ(YTypeAllocInstanceP(YObjectPartTypeOf, &h), 0);
  HYString text = nullptr;
  ASSERT_EQ(YObjectToStringN(h, nullptr, &text), 0);
  EXPECT_EQ(TakeText(text), u"(uninitialized YObjectPart)");
  // Filled in place afterwards, as the collection parts do.
  ASSERT_EQ(ycore::YObjectPartInit(h, owner_, &gExtraPart), 0);
  EXPECT_EQ(Count(owner_), 3);
  YObjectUnref(h);
  EXPECT_EQ(Count(owner_), 2);
}

TEST_F(PartTest, InvocationActsOnTheOwnerOrFallsThroughToTheRoot) {
  Int32Box one(1);
  HYValue args[] = {one, one};
  HYValue result = nullptr;
  // "PartRun" of the part record: one argument, the owner row.
  EXPECT_EQ(YObjectInvokeA(part_, "PartRun", args, 1, &result), -5);
  EXPECT_LAST_ERROR(-5, "Dynamic method invocation is not implemented");
  EXPECT_EQ(YObjectInvokeA(part_, "PartRun", nullptr, 0, &result), -10);
  EXPECT_LAST_ERROR(-10, "Specified parameter count is not equal to method parameter count");
  // A name only the root type's lookup knows: YObject's "CopyProperties".
  EXPECT_EQ(YObjectInvokeA(part_, "CopyProperties", args, 2, &result), -5);
  EXPECT_LAST_ERROR(-5, "Dynamic method invocation is not implemented");
  // The owner's own methods are not the part's.
  EXPECT_EQ(YObjectInvokeA(part_, "Run", args, 2, &result), -10);
  EXPECT_LAST_ERROR(-10, "Method with the specified name not found");
  {
    membertypes::FixedBag fixed({});
    EXPECT_EQ(YObjectInvokeWithPropertyBagA(part_, "PartRun", part_, &result), -10);
    EXPECT_LAST_ERROR(-10, "The specified parameters are missing non-optional entry",
                      "hParameters");
  }
}

TEST_F(PartTest, EventHandlersReachTheRecordWithThePartAsOwner) {
  HYCallback callback = nullptr;
  ASSERT_EQ(
      YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(&membertypes::NoProc), nullptr, &callback),
      0);
  ASSERT_EQ(YObjectAddHandlerPA(part_, "PartChanged", YObjectCallbackTypeOf, callback), 0);
  ASSERT_EQ(YObjectRemoveHandlerPA(part_, "PartChanged", YObjectCallbackTypeOf, callback), 0);
  ASSERT_EQ(gHandlerCalls.size(), 2u);
  EXPECT_EQ(gHandlerCalls[0].what, "add");
  EXPECT_EQ(gHandlerCalls[0].hOwner, part_);
  EXPECT_EQ(gHandlerCalls[1].what, "remove");
  EXPECT_EQ(gHandlerCalls[1].hOwner, part_);
  YCallbackFree(callback);
  // The part's own header events come from the root's lookup: added twice and
  // removed once through the part, one handler runs at its disposal.
  HYObject part = NewPart(owner_, &gExtraPart);
  HYCallback counting = nullptr;
  ASSERT_EQ(YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(&CountDisposed), nullptr, &counting),
            0);
  gDisposed = 0;
  ASSERT_EQ(YObjectAddHandlerPA(part, "Disposed", YObjectCallbackTypeOf, counting), 0);
  ASSERT_EQ(YObjectAddHandlerPA(part, "Disposed", YObjectCallbackTypeOf, counting), 0);
  ASSERT_EQ(YObjectRemoveHandlerPW(part, u"Disposed", YObjectCallbackTypeOf, counting), 0);
  YObjectUnref(part);
  EXPECT_EQ(gDisposed, 1);
  EXPECT_EQ(gHandlerCalls.size(), 2u);
  YCallbackFree(counting);
}

TEST_F(PartTest, DynamicMembers) {
  YObjectType *pType = ycore::AsObjectType(AsObject(part_)->hType);
  HYObject *members = reinterpret_cast<HYObject *>(uintptr_t{1});
  int32_t count = -1;
  struct Case {
    YObjectGetDynamicMembersProc op;
    const char *arrayName;
    const char *countName;
  };
  const Case cases[] = {{pType->pGetDynamicMethods, "parhMethods", "pMethodCount"},
                        {pType->pGetDynamicProperties, "parhProperties", "pPropertyCount"},
                        {pType->pGetDynamicEvents, "parhEvents", "pEventCount"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arrayName);
    EXPECT_EQ(c.op(pType, part_, nullptr, &count), -11);
    EXPECT_LAST_ERROR(-11, nullptr, c.arrayName);
    EXPECT_EQ(c.op(pType, part_, &members, nullptr), -11);
    EXPECT_LAST_ERROR(-11, nullptr, c.countName);
    // Without a part: the root's, which has none.
    ASSERT_EQ(c.op(pType, nullptr, &members, &count), 0);
    EXPECT_EQ(members, nullptr);
    EXPECT_EQ(count, 0);
  }
  // The record has Public members: each needs a descriptor, which is not built yet.
  EXPECT_EQ(pType->pGetDynamicEvents(pType, part_, &members, &count), -5);
  EXPECT_LAST_ERROR(-5, "Operation is not implemented");
  // A record whose members pass no filter lists nothing.
  HYObject quiet = NewPart(owner_, &membertypes::gHiddenPart);
  members = reinterpret_cast<HYObject *>(uintptr_t{1});
  ASSERT_EQ(pType->pGetDynamicMethods(pType, quiet, &members, &count), 0);
  EXPECT_EQ(members, nullptr);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(pType->pGetDynamicProperties(pType, quiet, &members, &count), 0);
  EXPECT_EQ(count, 0);
  YObjectUnref(quiet);
}

TEST_F(PartTest, InfoOfThePartNamesTheTypeThatDeclaresTheRecord) {
  HYObjectPartInfo info = nullptr;
  EXPECT_EQ(YObjectPartGetObjectPartInfo(nullptr, &info), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hObjectPart");
  EXPECT_EQ(YObjectPartGetObjectPartInfo(owner_, &info), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "hObjectPart");

  HYObject derived = testtypes::Make(membertypes::DerivedTypeOf);
  HYObject part = NewPart(derived, &gExtraPart);
  ASSERT_EQ(YObjectPartGetObjectPartInfo(part, &info), 0);
  ASSERT_NE(info, nullptr);
  HYType declaring = nullptr;
  ASSERT_EQ(YMemberInfoGetDeclaringType(info, &declaring), 0);
  EXPECT_EQ(declaring, static_cast<HYType>(TypeRef(membertypes::MembersTypeOf)));
  YObjectUnref(declaring);
  YObjectUnref(info);
  YObjectUnref(part);
  YObjectUnref(derived);

  // An owner whose types do not declare the record: no info, and no stale handle.
  HYObject stranger = testtypes::Make(testtypes::BTypeOf);
  part = NewPart(stranger, &gExtraPart);
  info = reinterpret_cast<HYObjectPartInfo>(uintptr_t{1});
  ASSERT_EQ(YObjectPartGetObjectPartInfo(part, &info), 0);
  EXPECT_EQ(info, nullptr);
  YObjectUnref(part);
  YObjectUnref(stranger);
}

// Read through a derived owner, whose own part list is empty, the part
// property finds the record in the base's list; each read makes a new part.
TEST_F(PartTest, PartPropertyOfABaseReadThroughADerivedOwner) {
  HYObject derived = testtypes::Make(membertypes::DerivedTypeOf);
  HYObject first = nullptr, second = nullptr;
  ASSERT_EQ(YObjectGetPropertyPA(derived, "Extra", YObjectPartTypeOf, 0, &first, 8, 1, nullptr),
            0);
  ASSERT_EQ(YObjectGetPropertyPA(derived, "Extra", YObjectPartTypeOf, 0, &second, 8, 1, nullptr),
            0);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  for (HYObject h : {first, second}) {
    const auto *instance = static_cast<const ycore::YObjectPartInstance *>(h);
    EXPECT_EQ(instance->hOwner, derived);
    EXPECT_EQ(instance->pPart, &gExtraPart);
    EXPECT_EQ(Count(h), 1);  // the caller's reference alone
  }
  YObjectUnref(first);
  YObjectUnref(second);
  EXPECT_EQ(Count(derived), 1);
  YObjectUnref(derived);
}

TEST_F(PartTest, PropertiesOfTheRecordAreTheOwnersAndSkipItsWriteCheck) {
  // Reading the owner's part property creates a part object.
  HYObject read = nullptr;
  ASSERT_EQ(
      YObjectGetPropertyPA(owner_, "Extra", YObjectPartTypeOf, 0, &read, sizeof read, 1, nullptr),
      0);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read, part_);
  uint32_t equal = 0;
  ASSERT_EQ(YObjectEquals(read, part_, &equal), 0);
  EXPECT_EQ(equal, 1u);
  YObjectUnref(read);

  int32_t level = 0;
  ASSERT_EQ(YObjectGetPropertyPA(part_, "PartLevel", YInt32TypeOf, 0, &level, 4, 1, nullptr), 0);
  EXPECT_EQ(level, 7);  // the owner's "Level" got its default at creation
  // The owner refuses writes through its own lookup; the part's record does not ask.
  int32_t value = 12;
  EXPECT_EQ(YObjectSetPropertyPA(owner_, "Level", YInt32TypeOf, 0, &value, 4, 1, 1), -7);
  EXPECT_LAST_ERROR(-7, "Writes are refused");
  EXPECT_EQ(YObjectResetPropertyA(owner_, "Level"), -7);  // a reset by name asks too
  EXPECT_LAST_ERROR(-7, "Writes are refused");
  ASSERT_EQ(YObjectSetPropertyPA(part_, "PartLevel", YInt32TypeOf, 0, &value, 4, 1, 1), 0);
  ASSERT_EQ(YObjectGetPropertyPA(owner_, "Level", YInt32TypeOf, 0, &level, 4, 1, nullptr), 0);
  EXPECT_EQ(level, 12);
  ASSERT_EQ(YObjectResetPropertyA(part_, "PartLevel"), 0);
  ASSERT_EQ(YObjectGetPropertyPA(owner_, "Level", YInt32TypeOf, 0, &level, 4, 1, nullptr), 0);
  EXPECT_EQ(level, 7);
  // The whole-object reset does not ask.
  ASSERT_EQ(YObjectSetPropertyPA(part_, "PartLevel", YInt32TypeOf, 0, &value, 4, 1, 1), 0);
  EXPECT_EQ(YObjectReset(owner_), 0);
  ASSERT_EQ(YObjectGetPropertyPA(owner_, "Level", YInt32TypeOf, 0, &level, 4, 1, nullptr), 0);
  EXPECT_EQ(level, 7);
  // A property the part's own type declares: YObject's "Flags" of the part itself.
  uint32_t flags = 1;
  ASSERT_EQ(YObjectGetPropertyPA(part_, "Flags", YUInt32TypeOf, 0, &flags, 4, 1, nullptr), 0);
  uint32_t partFlags = 0;
  ASSERT_EQ(YObjectGetFlags(part_, &partFlags), 0);
  EXPECT_EQ(flags, partFlags);
  // The owner's own properties are not the part's.
  EXPECT_EQ(YObjectGetPropertyPA(part_, "Level", YInt32TypeOf, 0, &level, 4, 1, nullptr), -10);
  EXPECT_LAST_ERROR(-10, "Property with the specified name not found", "Level");
}

// Descriptors stand in as the infos themselves, to see what is listed.
YResult InfoAsDescriptor(ycore::MemberKind, HYObject hInfo, HYObject *phDescriptor) {
  return YObjectGet(hInfo, phDescriptor);
}

TEST_F(PartTest, DynamicMembersFollowTheSwitches) {
  const ycore::ReflectDescriptorCreateFn previous = ycore::gReflectDescriptorCreate;
  ycore::gReflectDescriptorCreate = &InfoAsDescriptor;
  YObjectType *pType = ycore::AsObjectType(AsObject(part_)->hType);
  auto names = [&](YObjectGetDynamicMembersProc op) {
    HYObject *members = nullptr;
    int32_t count = 0;
    std::vector<std::u16string> out;
    EXPECT_EQ(op(pType, part_, &members, &count), 0);
    for (int32_t i = 0; i < count; ++i) {
      HYString name = nullptr;
      EXPECT_EQ(YMemberInfoGetName(members[i], &name), 0);
      out.push_back(TakeText(name));
    }
    YObjectUnrefArray(members, count);
    return out;
  };
  using Names = std::vector<std::u16string>;
  EXPECT_EQ(names(pType->pGetDynamicMethods), (Names{u"PartRun", u"PartStatic"}));
  EXPECT_EQ(names(pType->pGetDynamicEvents), (Names{u"PartChanged"}));
  EXPECT_EQ(names(pType->pGetDynamicProperties), (Names{u"PartLevel"}));
  ycore::gReturnStaticMembers = 0;
  EXPECT_EQ(names(pType->pGetDynamicMethods), (Names{u"PartRun"}));
  ycore::gReturnNonPublicMembers = 1;
  EXPECT_EQ(names(pType->pGetDynamicMethods), (Names{u"PartRun", u"PartHidden"}));
  ycore::gReturnStaticMembers = 1;
  EXPECT_EQ(names(pType->pGetDynamicMethods), (Names{u"PartRun", u"PartHidden", u"PartStatic"}));
  ycore::gReturnNonPublicMembers = 0;
  ycore::gReflectDescriptorCreate = previous;
  EXPECT_TRUE(ytest::NoLeaks());
}

}  // namespace
