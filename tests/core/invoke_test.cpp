// Method invocation by name: the checks in their order, the bag form's
// matching of entries to parameter rows, and the -5 ending.
#include "ycore/invoke.h"

#include <functional>

#include "failing_calls.h"
#include "member_test_types.h"
#include "test_types.h"
#include "ycore/declared_members.h"
#include "ycore/guid.h"
#include "ytest.h"

namespace {

using membertypes::FixedBag;
using membertypes::Int32Box;
using testtypes::TypeRef;

constexpr const char *kNotImplemented = "Dynamic method invocation is not implemented";
constexpr const char *kCountMismatch =
    "Specified parameter count is not equal to method parameter count";

class InvokeTest : public ::testing::Test {
 protected:
  void SetUp() override { object_ = testtypes::Make(membertypes::MembersTypeOf); }
  void TearDown() override { YObjectUnref(object_); }
  HYObject object_ = nullptr;
  TypeRef type_{membertypes::MembersTypeOf};
};

TEST_F(InvokeTest, EveryCallThatPassesTheChecksEndsNotImplementedAndWritesNoResult) {
  Int32Box a(1), b(2);
  HYValue args[] = {a, b};
  HYValue sentinel = reinterpret_cast<HYValue>(uintptr_t{0x5a5a});
  HYValue result = sentinel;
  // YObject's Static "CopyProperties" takes two arguments.
  EXPECT_EQ(YObjectInvokeA(object_, "CopyProperties", args, 2, &result), -5);
  EXPECT_LAST_ERROR(-5, kNotImplemented);
  EXPECT_EQ(result, sentinel);
  EXPECT_EQ(YObjectInvokeA(object_, "CopyProperties", args, 1, &result), -10);
  EXPECT_LAST_ERROR(-10, kCountMismatch);
  EXPECT_EQ(YObjectInvokeW(object_, u"CopyProperties", nullptr, 0, &result), -10);
  EXPECT_LAST_ERROR(-10, kCountMismatch);
  // A method of the base, found through the derived type; the owner row counts.
  EXPECT_EQ(YTypeInvokeMethodA(type_, object_, "BaseOnly", args, 1, &result), -5);
  EXPECT_LAST_ERROR(-5, kNotImplemented);
  // A Static method needs no object.
  EXPECT_EQ(YTypeInvokeMethodA(type_, nullptr, "CopyProperties", args, 2, &result), -5);
  EXPECT_LAST_ERROR(-5, kNotImplemented);
  EXPECT_EQ(result, sentinel);
}

TEST_F(InvokeTest, ChecksComeInOrder) {
  Int32Box a(1);
  HYValue args[] = {a, a, a, a, a};
  HYValue result = nullptr;
  TypeRef guid(YGuidTypeOf);
  HYObject other = testtypes::Make(testtypes::BTypeOf);
  ytest::ExpectFailures({
      {"null type", [&] { return YTypeInvokeMethodA(nullptr, object_, "Run", args, 4, &result); },
       -11, nullptr, "hType"},
      {"struct type", [&] { return YTypeInvokeMethodA(guid, nullptr, "Run", args, 4, &result); },
       -10, "The specified type is not an object type", nullptr},
      {"unrelated object before the name",
       [&] { return YTypeInvokeMethodA(type_, other, "NoSuchMethod", args, 4, &result); }, -10,
       "The specified hObject is not an instance of hType", nullptr},
      {"unknown name", [&] { return YObjectInvokeA(object_, "NoSuchMethod", args, 4, &result); },
       -10, "Method with the specified name not found", nullptr},
      {"names differ in case", [&] { return YObjectInvokeA(object_, "run", args, 4, &result); },
       -10, "Method with the specified name not found", nullptr},
      {"negative count", [&] { return YObjectInvokeA(object_, "Run", args, -1, &result); }, -12,
       "parameterCount is less than zero", "parameterCount"},
      {"null arguments", [&] { return YObjectInvokeA(object_, "Run", nullptr, 4, &result); }, -11,
       nullptr, "arhParameters"},
      {"instance method without object",
       [&] { return YTypeInvokeMethodA(type_, nullptr, "Run", args, 4, &result); }, -10,
       "NULL object specified", nullptr},
      {"one too few", [&] { return YObjectInvokeA(object_, "Run", args, 3, &result); }, -10,
       kCountMismatch, nullptr},
      {"one too many", [&] { return YObjectInvokeA(object_, "Run", args, 5, &result); }, -10,
       kCountMismatch, nullptr},
      {"null object", [&] { return YObjectInvokeA(nullptr, "Run", args, 4, &result); }, -11,
       nullptr, "hObject"},
      {"null destination", [&] { return YObjectCopyProperties(nullptr, object_); }, -11, nullptr,
       "hDstObject"},
  });
  YObjectUnref(other);
}

TEST_F(InvokeTest, BagEntriesMatchParameterRowsByDisplayName) {
  Int32Box count(3);
  HYObject bag = testtypes::Make(testtypes::BTypeOf);  // any handle: the fixed entries stand in
  HYValue owner = nullptr;
  ASSERT_EQ(YValueCreateFromObjectP(YObjectTypeOf, object_, 0, &owner), 0);
  HYValue result = nullptr;
  struct Case {
    const char *what;
    std::vector<membertypes::Entry> entries;
    YResult code;
    const char *message;
    const char *param;
  };
  const Case cases[] = {
      {"omitted optional rows reach the ending",
       {{u"Owner", owner}, {u"Count", count}},
       -5,
       kNotImplemented,
       nullptr},
      {"all rows",
       {{u"Note", nullptr}, {u"Scale", count}, {u"Count", count}, {u"Owner", owner}},
       -5,
       kNotImplemented,
       nullptr},
      {"a key differing in case",
       {{u"Owner", owner}, {u"count", count}},
       -10,
       "The specified parameters contains an entry with unknown name",
       "hParameters"},
      {"an omitted plain row",
       {{u"Owner", owner}},
       -10,
       "The specified parameters are missing non-optional entry",
       "hParameters"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    FixedBag fixed(c.entries);
    EXPECT_EQ(YObjectInvokeWithPropertyBagA(object_, "Run", bag, &result), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(result, nullptr);
  }
  {
    // The first entry that names no row ends the call.
    FixedBag fixed({{u"Value", count}, {u"Extra", count}});
    EXPECT_EQ(YTypeInvokeMethodWithPropertyBagA(type_, nullptr, "CopyProperties", bag, &result),
              -10);
    EXPECT_LAST_ERROR(-10, "The specified parameters contains an entry with unknown name",
                      "hParameters");
  }
  {
    // The instance form of "Run" comes first; without an object its rows still match and
    // the object check ends the call.
    FixedBag fixed({{u"Owner", owner}, {u"Count", count}});
    EXPECT_EQ(YTypeInvokeMethodWithPropertyBagW(type_, nullptr, u"Run", bag, &result), -10);
    EXPECT_LAST_ERROR(-10, "NULL object specified");
  }
  YObjectUnref(owner);
  YObjectUnref(bag);
  EXPECT_TRUE(ytest::NoLeaks());
}

TEST_F(InvokeTest, BagFormsWithoutBags) {
  HYValue result = nullptr;
  EXPECT_EQ(YObjectInvokeWithPropertyBagA(object_, "Run", nullptr, &result), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hParameters");
  // Until the property bags are built, their entries cannot be read.
  HYObject bag = testtypes::Make(testtypes::BTypeOf);
  EXPECT_EQ(YObjectInvokeWithPropertyBagA(object_, "Run", bag, &result), -5);
  EXPECT_LAST_ERROR(-5, "Operation is not implemented");
  YObjectUnref(bag);
}

// The text is parsed before anything else, and the parsed bag is released.
HYObject gParsedBag = nullptr;
YResult ParseToFixedBag(HYString, HYString hFormat, HYPropertyBag *phBag) {
  EXPECT_EQ(hFormat, nullptr);
  *phBag = gParsedBag;
  return YObjectRef(gParsedBag) < 0 ? -1 : 0;
}

TEST_F(InvokeTest, StringFormParsesFirstAndReleasesTheBag) {
  HYValue result = nullptr;
  EXPECT_EQ(YTypeInvokeMethodWithStringA(nullptr, nullptr, "Run", "Count=1", &result), -5);
  EXPECT_LAST_ERROR(-5, "Operation is not implemented");

  gParsedBag = testtypes::Make(testtypes::CTypeOf);
  const ycore::PropertyBagParseFn previous = ycore::gPropertyBagParse;
  ycore::gPropertyBagParse = &ParseToFixedBag;
  HYValue owner = nullptr;
  ASSERT_EQ(YValueCreateFromObjectP(YObjectTypeOf, object_, 0, &owner), 0);
  {
    FixedBag fixed({{u"Owner", owner}});
    EXPECT_EQ(YObjectInvokeWithStringW(object_, u"Run", u"Owner=x", &result), -10);
    EXPECT_LAST_ERROR(-10, "The specified parameters are missing non-optional entry",
                      "hParameters");
    EXPECT_EQ(YTypeInvokeMethodWithStringA(nullptr, object_, "Run", "", &result), -11);
    EXPECT_LAST_ERROR(-11, nullptr, "hType");
  }
  EXPECT_EQ(testtypes::Count(gParsedBag), 1);
  ycore::gPropertyBagParse = previous;
  YObjectUnref(owner);
  YObjectUnref(gParsedBag);
}

TEST(InvokeWorkers, CheckTheirOwnArguments) {
  YType *pType = static_cast<YType *>(static_cast<HYType>(TypeRef(YObjectTypeOf)));
  YMethodRecord method = membertypes::gMethods[0];
  HYObject none = nullptr;
  HYValue result = nullptr;
  EXPECT_EQ(ycore::YTypeInvokeMethodRecord(nullptr, &method, &none, nullptr, 0), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pType");
  EXPECT_EQ(ycore::YTypeInvokeMethodRecord(pType, nullptr, &none, nullptr, 0), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pMethod");
  EXPECT_EQ(ycore::YTypeInvokeMethodRecord(pType, &method, nullptr, nullptr, 0), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pData");
  EXPECT_EQ(ycore::YTypeInvokeMethodRecordWithPropertyBag(pType, &method, &none, nullptr, &result),
            -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hParameters");
  // An omitted Optional row whose default has no type to be boxed for.
  const YParameterRecord rows[] = {
      {}, ycore::ParameterRow(u"Scale", nullptr, YAOptional | YADefaultValue)};
  method.arParameters = const_cast<YParameterRecord *>(rows);
  method.parameterCount = 2;
  method.attributes = YAStatic;
  HYObject bag = testtypes::Make(testtypes::BTypeOf);
  {
    FixedBag fixed({});
    EXPECT_EQ(ycore::YTypeInvokeMethodRecordWithPropertyBag(pType, &method, &none, bag, &result),
              -11);
    EXPECT_LAST_ERROR(-11, nullptr, "hType");
  }
  YObjectUnref(bag);
  EXPECT_TRUE(ytest::NoLeaks());
}

}  // namespace

namespace {

// YObject's declared methods: all Static, "SaveMany" four times.
TEST(ObjectMethods, SixRowsWithTheirParameters) {
  TypeRef object(YObjectTypeOf);
  uint32_t count = 0;
  ASSERT_EQ(YTypeGetDeclaredMethodCount(object, &count), 0);
  EXPECT_EQ(count, 6u);
  HYObject *infos = nullptr;
  int32_t n = 0;
  ASSERT_EQ(YTypeGetDeclaredMethodsWithNameA(object, "SaveMany", &infos, &n), 0);
  EXPECT_EQ(n, 4);
  YObjectUnrefArray(infos, n);
  const YType *t = static_cast<const YType *>(static_cast<HYType>(object));
  struct Expected {
    const char16_t *szName;
    const char16_t *szNativeName;
    int32_t parameterCount;
    const char16_t *szResult;
  };
  const Expected expected[] = {
      {u"CopyProperties", u"YObjectCopyProperties", 3, nullptr},
      {u"SaveMany", u"YObjectSaveManyToStream", 4, nullptr},
      {u"SaveMany", u"YObjectSaveManyToMemoryN", 3, u"Buffer"},
      {u"SaveMany", u"YObjectSaveManyToMemoryDstN", 4, u"Size"},
      {u"SaveMany", u"YObjectSaveManyToMemoryDst", 5, u"Size"},
      {u"GetSizeMany", u"YObjectGetSizeMany", 3, u"Value"},
  };
  ASSERT_EQ(t->methodCount, 6);
  for (int32_t i = 0; i < 6; ++i) {
    const YMethodRecord &m = t->arMethods[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(std::u16string(m.szName), expected[i].szName);
    EXPECT_EQ(std::u16string(m.szNativeName), expected[i].szNativeName);
    EXPECT_EQ(m.attributes, static_cast<uint32_t>(YAStatic | YAPublic));
    EXPECT_NE(m.pProc, nullptr);
    ASSERT_EQ(m.parameterCount, expected[i].parameterCount);
    if (expected[i].szResult == nullptr) {
      EXPECT_EQ(m.arParameters[0].szName, nullptr);
    } else {
      EXPECT_EQ(std::u16string(m.arParameters[0].szName), expected[i].szResult);
    }
    const YParameterRecord &last = m.arParameters[m.parameterCount - 1];
    if (i > 0) {
      EXPECT_EQ(std::u16string(last.szName), u"Flags");
      EXPECT_EQ(last.attributes,
                static_cast<uint32_t>(YAOptional | YADefaultValue | YASignNeutral));
      EXPECT_EQ(std::u16string(m.arParameters[1].szName), u"Objects");
      EXPECT_EQ(m.arParameters[1].attributes, static_cast<uint32_t>(YAArray | YANoWrite));
    }
  }
}

}  // namespace
