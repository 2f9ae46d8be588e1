// Reading declared properties by name and by record.
#include <cstring>

#include "core/const_values.h"
#include "core/member_find.h"
#include "core/member_records.h"
#include "core/property_access.h"
#include "property_fixture.h"
#include "ycore/error.h"

namespace proptest {
namespace {

using PropertyGet = PropsTest;

TEST_F(PropertyGet, ArrayCountWithoutBuffer) {
  int32_t *block = nullptr;
  ASSERT_EQ(YCAlloc(3 * sizeof(int32_t), reinterpret_cast<void **>(&block)), 0);
  block[0] = 4;
  block[1] = 5;
  block[2] = 6;
  O()->arNumbers = block;
  O()->numberCount = 3;
  // Storage and get procedure alike answer the count alone.
  EXPECT_EQ(YObjectGetPropertyPW(h_, u"Numbers", YInt32TypeOf, YAArray, nullptr, 0, 0, nullptr), 3);
  EXPECT_EQ(YObjectGetPropertyPW(h_, u"ShortArray", YStringTypeOf, YAArray, nullptr, 0, 0, nullptr),
            3);
  int32_t values[3] = {};
  EXPECT_EQ(YObjectGetPropertyPW(h_, u"Numbers", YInt32TypeOf, YAArray, values, sizeof values, 3,
                                 nullptr),
            3);
  EXPECT_EQ(values[2], 6);
}

TEST_F(PropertyGet, LengthOtherThanOneWithoutArrayFailsBeforeTheProcedure) {
  for (int32_t length : {0, 2}) {
    int32_t value[2] = {};
    EXPECT_EQ(YObjectGetPropertyPW(h_, u"Counter", YInt32TypeOf, 0, value, 4 * length, length,
                                   nullptr),
              -10);
    EXPECT_LAST_ERROR(-10, "attributes does not specify yaArray and valuesLength is not one",
                      "valuesLength");
  }
  EXPECT_EQ(gGetCalls, 0);
}

TEST_F(PropertyGet, DirectReadChecksTheSize) {
  int64_t value = 0;
  EXPECT_EQ(YObjectGetPropertyPW(h_, u"Counter", YInt32TypeOf, 0, &value, 8, 1, nullptr), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valuesSize");
  EXPECT_EQ(gGetCalls, 0);
  gCounter = 42;
  int32_t direct = 0;
  EXPECT_EQ(GetInt32(u"Counter", &direct), 0);
  EXPECT_EQ(direct, 42);
  // Another type converts through a buffer of the worker's own.
  EXPECT_EQ(YObjectGetPropertyPW(h_, u"Counter", YInt64TypeOf, 0, &value, 8, 1, nullptr), 0);
  EXPECT_EQ(value, 42);
}

TEST_F(PropertyGet, RefusalsOfTypeObjectAndAttributes) {
  int32_t value = 0;
  O()->noRead = 3;
  EXPECT_EQ(GetInt32(u"NoRead", &value), -6);
  EXPECT_LAST_ERROR(-6, "The specified property can not be read");

  EXPECT_EQ(YTypeGetPropertyValuePW(type_, nullptr, u"Bounded", YInt32TypeOf, 0, &value, 4, 1,
                                    nullptr),
            -10);
  EXPECT_LAST_ERROR(-10, "NULL object specified");
  gStatic = 9;
  EXPECT_EQ(YTypeGetPropertyValuePW(type_, nullptr, u"Static", YInt32TypeOf, 0, &value, 4, 1,
                                    nullptr),
            0);
  EXPECT_EQ(value, 9);

  EXPECT_EQ(YTypeGetPropertyValuePW(type_, h_, u"Bounded", nullptr, 0, &value, 4, 1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValueTypeOf");

  HYType hInt32 = nullptr;
  ASSERT_EQ(YInt32TypeOf(&hInt32), 0);
  EXPECT_EQ(YTypeGetPropertyValuePW(hInt32, h_, u"Bounded", YInt32TypeOf, 0, &value, 4, 1, nullptr),
            -10);
  EXPECT_LAST_ERROR(-10, "The specified type is not an object type");
  YObjectUnref(hInt32);

  HYValue hForeign = nullptr;
  ASSERT_EQ(YValueCreateFromInt32(1, 0, &hForeign), 0);
  EXPECT_EQ(YTypeGetPropertyValuePW(type_, hForeign, u"Bounded", YInt32TypeOf, 0, &value, 4, 1,
                                    nullptr),
            -10);
  EXPECT_LAST_ERROR(-10, "The specified hObject is not an instance of hType");
  YObjectUnref(hForeign);

  EXPECT_EQ(GetInt32(u"Missing", &value), -10);
  EXPECT_LAST_ERROR(-10, "Property with the specified name not found", "Missing");
}

TEST_F(PropertyGet, BoxedConvertedAndReferenced) {
  O()->bounded = 7;
  HYValue hValue = nullptr;
  HYString hName = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"Bounded", -1, &hName), 0);
  ASSERT_EQ(YObjectGetPropertyN(h_, hName, &hValue), 0);
  YStringFree(hName);
  YTypeCode code = 0;
  EXPECT_EQ(YValueGetTypeCode(hValue, &code), 0);
  EXPECT_EQ(code, static_cast<YTypeCode>(YTCInt32));
  int32_t boxed = 0;
  EXPECT_EQ(YValueToInt32(hValue, 0, nullptr, &boxed), 0);
  EXPECT_EQ(boxed, 7);
  YObjectUnref(hValue);

  int64_t wide = 0;
  EXPECT_EQ(YObjectGetPropertyPW(h_, u"Bounded", YInt64TypeOf, 0, &wide, 8, 1, nullptr), 0);
  EXPECT_EQ(wide, 7);

  // The default made a string of its own; a read hands out a reference to it.
  HYString hText = nullptr;
  ASSERT_EQ(YObjectGetPropertyPW(h_, u"Text", YStringTypeOf, 0, &hText, 8, 1, nullptr), 0);
  EXPECT_EQ(hText, O()->text);
  EXPECT_EQ(ytest::TakeText(hText), "hello");
}

TEST_F(PropertyGet, NullableWithoutValue) {
  int64_t value = 99;
  uint32_t hasValue = 1;
  EXPECT_EQ(YObjectGetPropertyPW(h_, u"Maybe", YInt64TypeOf, YANullable, &value, 8, 1, &hasValue),
            0);
  EXPECT_EQ(hasValue, 0u);
  O()->maybe = 12;
  O()->hasMaybe = 1;
  EXPECT_EQ(YObjectGetPropertyPW(h_, u"Maybe", YInt64TypeOf, YANullable, &value, 8, 1, &hasValue),
            0);
  EXPECT_EQ(hasValue, 1u);
  EXPECT_EQ(value, 12);
}

// An Array procedure that counts 3 and then writes 2: the read fails and
// the two strings it made are released, from the worker's own buffer (one
// YString wanted) or from a block (a box wanted).
TEST_F(PropertyGet, ShortSecondArrayCallFailsAndReleases) {
  for (YTypeOfProc pTypeOf : {YStringTypeOf, YValueTypeOf}) {
    void *hRead = nullptr;
    EXPECT_EQ(YObjectGetPropertyPW(h_, u"ShortArray", pTypeOf, 0, &hRead, 8, 1, nullptr), -10);
    EXPECT_LAST_ERROR(-10, "Value size is not equal to specified type instance size");
    EXPECT_EQ(hRead, nullptr);
    EXPECT_TRUE(ytest::NoLeaks());
  }
}

TEST(ConstValues, CreateValueFromConst) {
  HYType hInt32 = nullptr, hSingle = nullptr;
  ASSERT_EQ(YInt32TypeOf(&hInt32), 0);
  ASSERT_EQ(YSingleTypeOf(&hSingle), 0);
  YConstValue constant{};
  constant.value = 0;
  HYValue hValue = reinterpret_cast<HYValue>(1);
  EXPECT_EQ(ycore::YTypeCreateValueFromConst(hInt32, YAArray, &constant, &hValue), 0);
  EXPECT_EQ(hValue, nullptr);
  hValue = reinterpret_cast<HYValue>(1);
  EXPECT_EQ(ycore::YTypeCreateValueFromConst(hInt32, YANullable, &constant, &hValue), 0);
  EXPECT_EQ(hValue, nullptr);
  constant.value = 0;
  constant.doubleValue = 1.25;
  ASSERT_EQ(ycore::YTypeCreateValueFromConst(hSingle, 0, &constant, &hValue), 0);
  float single = 0;
  EXPECT_EQ(YValueToSingle(hValue, 0, nullptr, &single), 0);
  EXPECT_EQ(single, 1.25f);
  YObjectUnref(hValue);
  EXPECT_EQ(ycore::YTypeCreateValueFromConst(hInt32, 0, nullptr, &hValue), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pConstValue");
  YObjectUnref(hInt32);
  YObjectUnref(hSingle);
}

// A struct owner: the field base is the struct itself, and offset 0 is its
// first field.
TEST(PropertyStructOwner, FieldsOfACallStackEntry) {
  HYType hEntry = nullptr;
  ASSERT_EQ(YCallStackEntryTypeOf(&hEntry), 0);
  int32_t fieldCount = 0;
  YPropertyRecord *arFields = ycore::FieldsOf(static_cast<YType *>(hEntry), &fieldCount);
  ASSERT_EQ(fieldCount, 4);
  YCallStackEntry entry{};
  entry.Addr = reinterpret_cast<void *>(0x1234);
  void *address = nullptr;
  EXPECT_EQ(ycore::YTypeGetPropertyValueByRecord(static_cast<YType *>(hEntry), &arFields[0], &entry,
                                                 nullptr, 0, &address,
                                                 8, 1, nullptr),
            -11);
  HYType hPointer = nullptr;
  ASSERT_EQ(YPointerTypeOf(&hPointer), 0);
  EXPECT_EQ(ycore::YTypeGetPropertyValueByRecord(static_cast<YType *>(hEntry), &arFields[0], &entry,
                                                 hPointer, 0, &address, 8, 1, nullptr),
            0);
  EXPECT_EQ(address, entry.Addr);
  HYType hInt32 = nullptr;
  ASSERT_EQ(YInt32TypeOf(&hInt32), 0);
  const int32_t line = 77;
  EXPECT_EQ(ycore::YTypeSetPropertyValueByRecord(static_cast<YType *>(hEntry), &arFields[3], &entry,
                                                 hInt32, 0, &line, 4, 1, 1),
            0);
  EXPECT_EQ(entry.Line, 77);
  // By name a struct type is read through the YValue type, whose own
  // property operations come with the reflection of boxed values.
  int32_t value = 0;
  EXPECT_EQ(YTypeGetPropertyValuePW(hEntry, nullptr, u"Line", YInt32TypeOf, YANullable, &value, 4,
                                    1, nullptr),
            -10);
  EXPECT_LAST_ERROR(-10, "Property with the specified name not found", "Line");
  YObjectUnref(hInt32);
  YObjectUnref(hPointer);
  YObjectUnref(hEntry);
}

}  // namespace
}  // namespace proptest

namespace proptest {
namespace {

// A property of a collection type without variable names one of the
// owner's collections: a read finds the part record and asks its creator.
YObjectType gCollectionRecord{};
YResult CollectionTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gCollectionRecord, u"TestPartCollection", sizeof(YObject));
  t.typeCode = YTCCollection;
  *ppType = &gCollectionRecord;
  return 0;
}
constexpr auto CollectionTypeOf = TypeOfInit<CollectionTypeInit>;

YPartRecord gItemsPart{};
YPartRecord *gCollections[] = {&gItemsPart};
YPropertyRecord gPartRows[2];
YObjectType gOwnerRecord{};
YResult OwnerTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gOwnerRecord, u"TestPartOwner", sizeof(YObject));
  gItemsPart.szName = u"Items";
  gOwnerRecord.arpCollectionParts = gCollections;
  gOwnerRecord.collectionPartCount = 1;
  gPartRows[0] = Row(u"Items", CollectionTypeOf, YAPublic, 0);
  gPartRows[0].defaultValue.szValue = u"Items";
  gPartRows[1] = Row(u"Nothing", CollectionTypeOf, YAPublic, 0);
  gPartRows[1].defaultValue.szValue = u"Nothing";
  t.arProperties = gPartRows;
  t.propertyCount = 2;
  *ppType = &gOwnerRecord;
  return 0;
}
constexpr auto OwnerTypeOf = TypeOfInit<OwnerTypeInit>;

TEST(PropertyParts, FoundInTheOwnersListThenCreated) {
  HYObject hOwner = nullptr;
  ASSERT_EQ(YTypeAllocInstanceP(OwnerTypeOf, &hOwner), 0);
  HYObject hPart = nullptr;
  // The collections' creator comes with their part type.
  EXPECT_EQ(YObjectGetPropertyPW(hOwner, u"Items", CollectionTypeOf, 0, &hPart, 8, 1, nullptr),
            -5);
  EXPECT_LAST_ERROR(-5, "Operation is not implemented");
  EXPECT_EQ(YObjectGetPropertyPW(hOwner, u"Nothing", CollectionTypeOf, 0, &hPart, 8, 1, nullptr),
            -10);
  EXPECT_LAST_ERROR(-10, "Collection with the specified name not found");
  EXPECT_EQ(hPart, nullptr);
  EXPECT_EQ(YObjectUnref(hOwner), 0);
}

}  // namespace
}  // namespace proptest
