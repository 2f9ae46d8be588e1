// Values through types as text: to-string and parse by kind, standard
// values, and the constants of member records.
#include <atomic>
#include <cmath>
#include <cstddef>
#include <thread>
#include <vector>
#include <cstring>
#include <functional>
#include <string>

#include "core/member_records.h"
#include "core/object_seams.h"
#include "core/type_registry.h"
#include "core/value_text.h"
#include "test_types.h"
#include "text/string_internal.h"
#include "ytest.h"
#include "ycore/error.h"
#include "ycore/member.h"
#include "ycore/module.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/type_value.h"
#include "ycore/value_types.h"

namespace {

using Type = testtypes::TypeRef;

std::u16string Text(HYString h) {
  const char16_t *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(ycore::ReadForm(h, &text, &length), 0);
  return std::u16string(text, static_cast<size_t>(length));
}

// The text of a value, or the failure code as text.
std::u16string ToText(HYType hType, const void *pValue, uint64_t size, const char *format = nullptr) {
  HYString h = nullptr;
  if (YResult r = YTypeValueToStringA(hType, pValue, size, format, &h); r < 0)
    return u"error " + std::u16string(1, static_cast<char16_t>(u'0' - r));
  std::u16string s = Text(h);
  YStringFree(h);
  return s;
}

TEST(ValueToString, ByKind) {
  Type string(YStringTypeOf), handle(YHandleTypeOf), entry(YCallStackEntryTypeOf),
      options(YModuleOptionsTypeOf), int32(YInt32TypeOf);
  HYString hNull = nullptr, hText = nullptr, hEmpty = nullptr;
  ASSERT_EQ(YTypeValueToStringN(string, &hNull, 8, nullptr, &hText), 0);
  ASSERT_EQ(YStringGetEmpty(&hEmpty), 0);
  EXPECT_EQ(hText, hEmpty);  // the shared empty string
  YStringFree(hText);
  YStringFree(hEmpty);

  void *h = reinterpret_cast<void *>(0x7FFE0000);
  EXPECT_EQ(ToText(handle, &h, 8), u"000000007FFE0000");
  YCallStackEntry e{reinterpret_cast<void *>(0x1000), nullptr, nullptr, 12};
  ASSERT_EQ(YStringCreateFromStrOrCharsA("main", -1, &e.Function), 0);
  EXPECT_EQ(ToText(entry, &e, 32), u"{Addr=0000000000001000, Function=main, File=, Line=12}");
  YStringFree(e.Function);
  const int32_t five = 5, big = 255;
  EXPECT_EQ(ToText(options, &five, 4), u"Debug, Unicode");
  EXPECT_EQ(ToText(options, &five, 4, "e"), u"5");
  EXPECT_EQ(ToText(int32, &big, 4, "X"), u"FF");
  HYString hOut = nullptr;
  EXPECT_EQ(YTypeValueToStringW(int32, &five, 8, nullptr, &hOut), -10);
  EXPECT_LAST_ERROR(-10, "Value size is not equal to specified type instance size");
  EXPECT_EQ(YTypeValueToStringN(int32, &five, 4, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
}

// A type of a module that the test drops.
HYObject gModule = nullptr;
YResult TestModuleOf(HYModule *phModule) { return YObjectGet(gModule, phModule); }
YType gDroppedRecord{};
HYType gDroppedType = nullptr;
YResult DroppedInit(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gDroppedRecord, u"TestDroppedValue", Y_TYPE_RECORD_SIZE);
  t.pModuleOf = TestModuleOf;
  t.kind = Y_TYPE_KIND_BASIC;
  t.instanceSize = 4;
  *ppType = &gDroppedRecord;
  return 0;
}

TEST(ValueToString, DroppedTypeGivesText) {
  gModule = testtypes::Make(testtypes::BTypeOf);  // any object serves as a module
  HYType hDropped = nullptr;
  ASSERT_EQ(ycore::TypeOf(DroppedInit, &gDroppedType, &hDropped), 0);
  ASSERT_EQ(ycore::YTypeUnregisterModuleTypes(gModule), 0);
  const int32_t v = 1;
  HYString h = nullptr;
  ASSERT_EQ(YTypeValueToStringN(hDropped, &v, 4, nullptr, &h), 0);
  EXPECT_EQ(Text(h), u"{Value of non-available type}");
  YStringFree(h);
  EXPECT_EQ(YTypeValueToStringN(hDropped, &v, 2, nullptr, &h), -10);  // sizes still hold
  ytest::ClearLastError();
  int32_t out = 0;
  EXPECT_EQ(YTypeParseValueA(hDropped, "1", nullptr, &out, 4), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  YObjectUnref(hDropped);
  YObjectUnref(gModule);
}

// Basic 4-byte types with and without a parse operation, by parsable flag.
YResult ParseSeven(HYType, HYString, HYString, uint32_t, void *pValue, uint64_t, uint32_t *) {
  const int32_t seven = 7;
  memcpy(pValue, &seven, 4);
  return 0;
}
template <uint32_t kParsable, bool kWithParse>
class ParseType {
 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(Init, &handle_, phType); }

 private:
  static YResult Init(void **ppType) {
    YType &t = ycore::BeginCoreRecord(record_, u"TestParse", Y_TYPE_RECORD_SIZE);
    t.kind = Y_TYPE_KIND_BASIC;
    t.instanceSize = 4;
    t.parsable = kParsable;
    t.pParseValue = kWithParse ? ParseSeven : nullptr;
    *ppType = &record_;
    return 0;
  }
  static inline YType record_{};
  static inline HYType handle_ = nullptr;
};

TEST(ParseValue, ByKindAndFlags) {
  Type string(YStringTypeOf), handle(YHandleTypeOf), options(YModuleOptionsTypeOf),
      int32(YInt32TypeOf), parsable(ParseType<1, true>::TypeOf),
      notParsable(ParseType<0, true>::TypeOf), noOperation(ParseType<1, false>::TypeOf);
  HYString hOut = reinterpret_cast<HYString>(1);
  ASSERT_EQ(YTypeParseValueW(string, u"", nullptr, &hOut, 8), 0);
  EXPECT_EQ(hOut, nullptr);
  int32_t v = 0;
  EXPECT_EQ(YTypeParseValueN(handle, nullptr, nullptr, &v, 4), -10);
  EXPECT_LAST_ERROR(-10, "Value size is not equal to specified type instance size");
  ASSERT_EQ(YTypeParseValueA(options, "Debug, Unicode", nullptr, &v, 4), 0);
  EXPECT_EQ(v, 5);
  ASSERT_EQ(YTypeParseValueA(parsable, "x", nullptr, &v, 4), 0);
  EXPECT_EQ(v, 7);
  for (HYType h : {static_cast<HYType>(notParsable), static_cast<HYType>(noOperation)}) {
    EXPECT_EQ(YTypeParseValueA(h, "x", nullptr, &v, 4), -6);
    EXPECT_LAST_ERROR(-6, "The specified type is not parsable");
  }
  EXPECT_EQ(YTypeTryParseValueA(int32, "1", nullptr, &v, 4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  uint32_t result = 9;
  ASSERT_EQ(YTypeTryParseValueA(int32, "abc", nullptr, &v, 4, &result), 0);
  EXPECT_EQ(result, 0u);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  ASSERT_EQ(YTypeTryParseValueW(int32, u"42", nullptr, &v, 4, &result), 0);
  EXPECT_EQ(result, 1u);
  EXPECT_EQ(v, 42);
  HYString hText = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("ff", -1, &hText), 0);
  ASSERT_EQ(YTypeParseValueVNA(int32, hText, "X", &v, 4), 0);
  EXPECT_EQ(v, 255);
  YStringFree(hText);
}

// A field record of YInt32 with the standard values Auto 0 and Max 100.
const YStdValueRecord kStdRows[] = {{u"Auto", {}}, {u"Max", {{100}, 0}}};
YPropertyRecord MakeStdField(YTypeOfProc typeOf, uint32_t attributes) {
  YPropertyRecord r = ycore::FieldRow(u"Level", typeOf, 0, YAPublic | attributes);
  r.arStdValues = kStdRows;
  r.stdValueCount = 2;
  return r;
}

std::u16string StdText(HYType hType, YPropertyRecord *pRecord, const void *pValue,
                       uint64_t size) {
  HYString h = nullptr;
  if (YResult r = ycore::YTypeValueToStringWithStdValues(
          hType, pRecord->attributes, pValue, size, ycore::YTypeGetRecordStdValueCount,
          ycore::YTypeGetRecordStdValue, pRecord, nullptr, &h);
      r < 0)
    return u"error";
  std::u16string s = Text(h);
  YStringFree(h);
  return s;
}

TEST(StdValues, NamesOfPlainValues) {
  Type int32(YInt32TypeOf);
  YPropertyRecord field = MakeStdField(YInt32TypeOf, YAStdValues);
  const int32_t zero = 0, hundred = 100, five = 5;
  EXPECT_EQ(StdText(int32, &field, &zero, 4), u"Auto");
  EXPECT_EQ(StdText(int32, &field, &hundred, 4), u"Max");
  EXPECT_EQ(StdText(int32, &field, &five, 4), u"5");

  auto parse = [&](const char16_t *text, int32_t *pValue) {
    YString header;
    HYString h = nullptr;
    EXPECT_EQ(YStringCreateWrapperW(text, -1, &header, &h), 0);
    const YResult r = ycore::YTypeParseValueWithStdValues(
        int32, field.attributes, h, ycore::YTypeGetRecordStdValueCount,
        ycore::YTypeGetRecordStdValue, &field, nullptr, pValue, 4);
    YStringFree(h);
    return r;
  };
  int32_t v = 9;
  ASSERT_EQ(parse(u"Auto", &v), 0);
  EXPECT_EQ(v, 0);
  ASSERT_EQ(parse(u"Max", &v), 0);
  EXPECT_EQ(v, 100);
  ASSERT_EQ(parse(u"17", &v), 0);
  EXPECT_EQ(v, 17);
  EXPECT_EQ(parse(u"auto", &v), -13);  // the type's own parser
  ytest::ClearLastError();

  HYString h = nullptr;
  EXPECT_EQ(ycore::YTypeValueToStringWithStdValues(int32, YAStdValues, &five, 4, nullptr,
                                                   ycore::YTypeGetRecordStdValue, &field,
                                                   nullptr, &h),
            -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pGetStdValueCount");
  EXPECT_EQ(ycore::YTypeParseValueWithStdValues(int32, YAStdValues, nullptr,
                                                ycore::YTypeGetRecordStdValueCount, nullptr,
                                                &field, nullptr, &v, 4),
            -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pGetStdValue");
}

// A 40-byte struct type.
YStructType gWideRecord{};
HYType gWideType = nullptr;
YResult WideInit(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gWideRecord, u"TestWide", Y_STRUCT_TYPE_RECORD_SIZE);
  t.kind = Y_TYPE_KIND_STRUCT;
  t.instanceSize = 40;
  *ppType = &gWideRecord;
  return 0;
}
YResult WideTypeOf(HYType *phType) { return ycore::TypeOf(WideInit, &gWideType, phType); }

TEST(StdValues, LargeValuesAndSets) {
  Type wide(WideTypeOf), int32(YInt32TypeOf), options(YModuleOptionsTypeOf);
  uint8_t value[40] = {};
  for (uint32_t set : {0u, uint32_t{YASet}}) {
    YPropertyRecord field = MakeStdField(WideTypeOf, YAStdValues | set);
    HYString h = nullptr;
    EXPECT_EQ(ycore::YTypeValueToStringWithStdValues(wide, field.attributes, value, 40,
                                                     ycore::YTypeGetRecordStdValueCount,
                                                     ycore::YTypeGetRecordStdValue, &field,
                                                     nullptr, &h),
              -6);
    EXPECT_LAST_ERROR(-6, "Value size to big for std value set to string");
  }
  // Sets read their values as YUInt64 through the conversion; bits no row
  // names leave the number. A flags enum is a set unless the attributes ask
  // for one value.
  const int32_t three = 3;
  YPropertyRecord setField = MakeStdField(YInt32TypeOf, YAStdValues | YASet);
  EXPECT_EQ(StdText(int32, &setField, &three, 4), u"3");
  YPropertyRecord flagsField = MakeStdField(YModuleOptionsTypeOf, YAStdValues);
  EXPECT_EQ(StdText(options, &flagsField, &three, 4), u"3");
  YPropertyRecord singleField = MakeStdField(YModuleOptionsTypeOf, YAStdValues | YASingleValue);
  const int32_t hundred = 100;
  EXPECT_EQ(StdText(options, &singleField, &hundred, 4), u"Max");
}

TEST(StdValues, RecordPair) {
  YPropertyRecord field = MakeStdField(YInt32TypeOf, YAStdValues);
  int32_t count = 0;
  ASSERT_EQ(ycore::YTypeGetRecordStdValueCount(&count, &field), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ycore::YTypeGetRecordStdValueCount(&count, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pParam");
  const char16_t *name = nullptr;
  int32_t v = 0;
  ASSERT_EQ(ycore::YTypeGetRecordStdValue(1, &name, &v, 4, &field), 0);
  EXPECT_EQ(std::u16string(name), u"Max");
  EXPECT_EQ(v, 100);
  EXPECT_EQ(ycore::YTypeGetRecordStdValue(-1, &name, &v, 4, &field), -12);
  EXPECT_LAST_ERROR(-12, "index is less than zero", "index");
  EXPECT_EQ(ycore::YTypeGetRecordStdValue(2, &name, &v, 4, &field), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "index");

  // A row without value type names the type it lacks.
  YPropertyRecord untyped = MakeStdField(nullptr, YAStdValues);
  EXPECT_EQ(ycore::YTypeGetRecordStdValue(0, &name, &v, 4, &untyped), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hType");

  // A text constant becomes a string the caller owns.
  const YStdValueRecord textRows[] = {{u"Home", {}}};
  YPropertyRecord textField = ycore::FieldRow(u"Path", YStringTypeOf, 0, YAStdValues);
  YConstValue text{};
  text.szValue = u"/home";
  const YStdValueRecord rows[] = {{u"Home", text}};
  textField.arStdValues = rows;
  textField.stdValueCount = 1;
  (void)textRows;
  HYString h = nullptr;
  ASSERT_EQ(ycore::YTypeGetRecordStdValue(0, nullptr, &h, 8, &textField), 0);
  EXPECT_EQ(Text(h), u"/home");
  YStringFree(h);
}

TEST(ConstValues, ReadByRootTypeCode) {
  Type int32(YInt32TypeOf), single(YSingleTypeOf), string(YStringTypeOf),
      options(YModuleOptionsTypeOf), boolean(YBooleanTypeOf);
  YConstValue c{};
  c.value = 0x1122334455667788u;
  c.doubleValue = 1.0 / 3.0;
  uint32_t isString = 9;
  uint8_t buffer[16];
  EXPECT_EQ(ycore::YTypeGetConstValue(int32, &c, buffer, 3, &isString), -10);
  EXPECT_LAST_ERROR(-10, "valueSize is insufficient", "valueSize");
  memset(buffer, 0xEE, sizeof buffer);
  ASSERT_EQ(ycore::YTypeGetConstValue(int32, &c, buffer, 16, &isString), 0);
  EXPECT_EQ(isString, 0u);
  uint32_t low;
  memcpy(&low, buffer, 4);
  EXPECT_EQ(low, 0x55667788u);
  EXPECT_EQ(buffer[4], 0xEE);  // written only for the value size
  ASSERT_EQ(ycore::YTypeGetConstValue(options, &c, buffer, 4, &isString), 0);
  memcpy(&low, buffer, 4);
  EXPECT_EQ(low, 0x55667788u);  // enums store their value inline
  float f;
  ASSERT_EQ(ycore::YTypeGetConstValue(single, &c, buffer, 4, &isString), 0);
  memcpy(&f, buffer, 4);
  EXPECT_EQ(f, static_cast<float>(1.0 / 3.0));
  YConstValue t{};
  t.szValue = u"text";
  const char16_t *p = nullptr;
  ASSERT_EQ(ycore::YTypeGetConstValue(string, &t, &p, 8, &isString), 0);
  EXPECT_EQ(isString, 1u);
  EXPECT_EQ(p, t.szValue);
  // Other root codes parse the text with the type's parse operation.
  Type parsed(ParseType<1, true>::TypeOf), unparsable(ParseType<0, true>::TypeOf);
  YConstValue seven{};
  seven.szValue = u"anything";
  int32_t v = 0;
  ASSERT_EQ(ycore::YTypeGetConstValue(parsed, &seven, &v, 4, &isString), 0);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(isString, 0u);
  EXPECT_EQ(ycore::YTypeGetConstValue(unparsable, &seven, &v, 4, &isString), -6);
  EXPECT_LAST_ERROR(-6, "The specified type is not parsable");
  EXPECT_EQ(ycore::YTypeGetConstValue(int32, nullptr, buffer, 4, &isString), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pConstValue");
  EXPECT_EQ(ycore::YTypeGetConstValue(int32, &c, buffer, 4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pIsString");
}

TEST(MemberNames, FieldNamesAreMadeAndReleased) {
  YPropertyRecord field = ycore::FieldRow(u"LineNumber", YInt32TypeOf, 0, YAPublic);
  ASSERT_EQ(YTypeCompletePropertyRecord(&field), 0);
  EXPECT_EQ(Text(field.hDisplayName), u"LineNumber");
  EXPECT_NE(field.nameHash, 0u);
  HYString first = field.hDisplayName;
  ASSERT_EQ(YTypeCompletePropertyRecord(&field), 0);
  EXPECT_EQ(field.hDisplayName, first);
  YStructType record{};
  record.type.kind = Y_TYPE_KIND_STRUCT;
  record.type.size = Y_STRUCT_TYPE_RECORD_SIZE;
  record.arFields = &field;
  record.fieldCount = 1;
  ASSERT_EQ(ycore::seam::ReleaseMemberDisplayNames(&record.type), 0);
  EXPECT_EQ(field.hDisplayName, nullptr);
  EXPECT_EQ(YTypeCompletePropertyRecord(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pProperty");
}

}  // namespace

namespace {

// A struct of two fields whose names are made by the first of several
// threads that need them.
struct Point {
  int32_t x, y;
};
YPropertyRecord gPointFields[] = {
    ycore::FieldRow(u"X", YInt32TypeOf, offsetof(Point, x), YAPublic),
    ycore::FieldRow(u"Y", YInt32TypeOf, offsetof(Point, y), YAPublic)};
YStructType gPointRecord{};
HYType gPointType = nullptr;
YResult PointInit(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gPointRecord, u"TestPoint", Y_STRUCT_TYPE_RECORD_SIZE);
  t.kind = Y_TYPE_KIND_STRUCT;
  t.instanceSize = sizeof(Point);
  gPointRecord.arFields = gPointFields;
  gPointRecord.fieldCount = 2;
  *ppType = &gPointRecord;
  return 0;
}
YResult PointTypeOf(HYType *phType) { return ycore::TypeOf(PointInit, &gPointType, phType); }

TEST(ValueTextThreads, FieldNamesAreMadeOnceUnderRaces) {
  Type point(PointTypeOf);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const Point p{t, -t};
      static const char16_t *const kExpected[] = {u"{X=0, Y=0}", u"{X=1, Y=-1}",
                                                  u"{X=2, Y=-2}", u"{X=3, Y=-3}"};
      const std::u16string expected = kExpected[t];
      for (int i = 0; i < 200; ++i) {
        HYString h = nullptr;
        if (YTypeValueToStringN(point, &p, sizeof p, nullptr, &h) < 0 || Text(h) != expected)
          ++failures;
        YStringFree(h);
      }
    });
  }
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(Text(gPointFields[0].hDisplayName), u"X");
  EXPECT_EQ(ycore::seam::ReleaseMemberDisplayNames(&gPointRecord.type), 0);
  EXPECT_EQ(gPointFields[1].hDisplayName, nullptr);
}

}  // namespace
