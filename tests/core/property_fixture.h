// A test object type whose properties cover the storage forms (plain,
// bounded, exclusive, text, Array, Nullable, Static), procedures (get, set,
// reset) and the attribute refusals, with counters the procedures bump.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/type_registry.h"
#include "tests/values/string_result.h"
#include "ycore/member.h"
#include "ycore/memory.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/property.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace proptest {

struct PropsObject {
  YObject header;
  int32_t bounded;
  int32_t exclusive;
  HYString text;
  HYString *arTexts;
  int32_t textCount;
  int64_t maybe;
  uint32_t hasMaybe;
  uint32_t options;
  YBoolean flag;
  uint32_t letters;
  uint32_t namedOptions;
  uint32_t singleOptions;
  int32_t hidden;
  int32_t noRead;
  int32_t noWrite;
  int32_t *arNumbers;
  int32_t numberCount;
  int32_t *arKept;
  int32_t keptCount;
  int64_t maybeDefault;
  uint32_t hasMaybeDefault;
  int32_t fixed;
};

// What the procedures saw.
inline int32_t gCounter = 0;
inline int32_t gGetCalls = 0;
inline int32_t gSetCalls = 0;
inline int32_t gResetCalls = 0;
inline int32_t gStatic = 0;
inline std::vector<std::string> gResetLog;
inline int32_t gExclusiveAtInit = 0;

inline YResult GetCounter(HYObject, int32_t *pValue) {
  ++gGetCalls;
  *pValue = gCounter;
  return 0;
}
inline YResult SetCounter(HYObject, int32_t value) {
  ++gSetCalls;
  gCounter = value;
  return 0;
}
inline YResult ResetCounter(HYObject) {
  ++gResetCalls;
  gResetLog.push_back("base instance");
  gCounter = -1;
  return 0;
}
// Reports three strings when counted, then writes only two.
inline YResult GetShortArray(HYObject, HYString *arValues, int32_t length) {
  if (arValues == nullptr) return 3;
  int32_t n = length < 2 ? length : 2;
  for (int32_t i = 0; i < n; ++i) YStringCreateFromStrOrCharsW(u"made", -1, &arValues[i]);
  return n;
}
inline YResult ResetStaticTick() {
  gResetLog.push_back("base static");
  return 0;
}
inline YResult GetReadOnly(HYObject, int32_t *pValue) {
  *pValue = 5;
  return 0;
}

inline constexpr YStdValueRecord kOneTwo[] = {{u"One", {{1}, 0}}, {u"Two", {{2}, 0}}};
inline constexpr YStdValueRecord kLetters[] = {
    {u"A", {{1}, 0}}, {u"B", {{2}, 0}}, {u"C", {{4}, 0}}};
inline constexpr YStdValueRecord kDbgUni[] = {{u"Dbg", {{1}, 0}}, {u"Uni", {{4}, 0}}};

inline YPropertyRecord Row(const char16_t *szName, YTypeOfProc pTypeOf, uint32_t attributes,
                           uint64_t offset) {
  YPropertyRecord r{};
  r.szName = szName;
  r.pValueTypeOf = pTypeOf;
  r.attributes = attributes;
  r.valueOffset = offset;
  return r;
}

// The TypeOf of a test record that Init builds; the handle is kept here.
template <YTypeInitProc Init>
inline YResult TypeOfInit(HYType *phType) {
  static HYType hType = nullptr;
  return ycore::TypeOf(Init, &hType, phType);
}

// Begins a test object record whose property table is rows.
template <size_t N>
inline YType &BeginRowsRecord(YObjectType &record, const char16_t *szName, uint64_t instanceSize,
                              YPropertyRecord (&rows)[N]) {
  YType &t = ycore::BeginCoreObjectRecord(record, szName, instanceSize);
  t.arProperties = rows;
  t.propertyCount = static_cast<int32_t>(N);
  return t;
}

template <typename Proc>
inline YMemberProc P(Proc proc) {
  return reinterpret_cast<YMemberProc>(proc);
}

#define Y_AT(field) offsetof(PropsObject, field)

inline YPropertyRecord gRows[24];
inline int32_t gRowCount = 0;

inline void BuildRows() {
  int32_t n = 0;
  auto add = [&](YPropertyRecord r) -> YPropertyRecord & { return gRows[n++] = r; };
  {
    auto &r = add(Row(u"Bounded", YInt32TypeOf, YAPublic | YAMinValue | YAMaxValue, Y_AT(bounded)));
    r.minValue.value = 0;
    r.maxValue.value = 10;
  }
  {
    auto &r = add(Row(u"Exclusive", YInt32TypeOf,
                      YAPublic | YAStdValues | YAStdValuesExclusive | YADefaultValue,
                      Y_AT(exclusive)));
    r.arStdValues = kOneTwo;
    r.stdValueCount = 2;
    r.defaultValue.value = 1;
  }
  {
    auto &r = add(Row(u"Text", YStringTypeOf, YAPublic | YADefaultValue, Y_AT(text)));
    r.defaultValue.szValue = u"hello";
  }
  {
    auto &r = add(Row(u"Texts", YStringTypeOf, YAPublic | YAArray, Y_AT(arTexts)));
    r.lengthOffset = Y_AT(textCount);
  }
  {
    auto &r = add(Row(u"Maybe", YInt64TypeOf, YAPublic | YANullable | YADefaultValue, Y_AT(maybe)));
    r.hasValueOffset = Y_AT(hasMaybe);
  }
  add(Row(u"Options", YModuleOptionsTypeOf, YAPublic | YAStdValuesExclusive, Y_AT(options)));
  add(Row(u"Flag", YBooleanTypeOf, YAPublic | YAStdValuesExclusive, Y_AT(flag)));
  {
    auto &r = add(Row(u"Letters", YUInt32TypeOf, YAPublic | YASet | YAStdValues, Y_AT(letters)));
    r.arStdValues = kLetters;
    r.stdValueCount = 3;
  }
  {
    auto &r = add(Row(u"NamedOptions", YModuleOptionsTypeOf, YAPublic | YAStdValues,
                      Y_AT(namedOptions)));
    r.arStdValues = kDbgUni;
    r.stdValueCount = 2;
  }
  add(Row(u"SingleOptions", YModuleOptionsTypeOf, YAPublic | YASingleValue, Y_AT(singleOptions)));
  add(Row(u"Hidden", YInt32TypeOf, 0, Y_AT(hidden)));
  add(Row(u"NoRead", YInt32TypeOf, YAPublic | YANoRead, Y_AT(noRead)));
  add(Row(u"NoWrite", YInt32TypeOf, YAPublic | YANoWrite, Y_AT(noWrite)));
  {
    auto &r = add(Row(u"Numbers", YInt32TypeOf, YAPublic | YAArray | YADefaultValue,
                      Y_AT(arNumbers)));
    r.lengthOffset = Y_AT(numberCount);
  }
  {
    auto &r = add(Row(u"Kept", YInt32TypeOf, YAPublic | YAArray | YADefaultValue, Y_AT(arKept)));
    r.lengthOffset = Y_AT(keptCount);
    r.defaultValue.value = 1;
  }
  {
    auto &r = add(Row(u"MaybeDefault", YInt64TypeOf, YAPublic | YANullable | YADefaultValue,
                      Y_AT(maybeDefault)));
    r.hasValueOffset = Y_AT(hasMaybeDefault);
    r.defaultValue.value = 5;
  }
  {
    // Reset neither asks NoWrite nor tests bounds.
    auto &r = add(Row(u"Fixed", YInt32TypeOf,
                      YAPublic | YANoWrite | YADefaultValue | YAMinValue | YAMaxValue,
                      Y_AT(fixed)));
    r.defaultValue.value = 50;
    r.maxValue.value = 10;
  }
  {
    // The bounds are the set procedure's to test.
    auto &r = add(Row(u"Counter", YInt32TypeOf, YAPublic | YAMinValue | YAMaxValue, 0));
    r.maxValue.value = 10;
    r.pGet = P(GetCounter);
    r.pSet = P(SetCounter);
    r.pReset = P(ResetCounter);
  }
  {
    auto &r = add(Row(u"ShortArray", YStringTypeOf, YAPublic | YAArray, 0));
    r.pGet = P(GetShortArray);
  }
  {
    auto &r = add(Row(u"ReadOnly", YInt32TypeOf, YAPublic, 0));
    r.pGet = P(GetReadOnly);
  }
  {
    auto &r = add(Row(u"Static", YInt32TypeOf, YAPublic | YAStatic | YADefaultValue, 0));
    r.pStaticValue = &gStatic;
    r.defaultValue.value = 7;
  }
  {
    auto &r = add(Row(u"StaticTick", YInt32TypeOf, YAPublic | YAStatic, 0));
    r.pReset = P(ResetStaticTick);
  }
  gRowCount = n;
}

#undef Y_AT

inline YObjectType gPropsRecord{};

// The level's init sees its defaults applied.
inline YResult PropsInit(HYObject h) {
  gExclusiveAtInit = static_cast<PropsObject *>(h)->exclusive;
  gResetLog.push_back("base init");
  return 0;
}

inline YResult PropsTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gPropsRecord, u"TestProps", sizeof(PropsObject));
  BuildRows();
  t.arProperties = gRows;
  t.propertyCount = gRowCount;
  gPropsRecord.pInit = PropsInit;
  *ppType = &gPropsRecord;
  return 0;
}
inline constexpr auto PropsTypeOf = TypeOfInit<PropsTypeInit>;

// A level above TestProps with a static and an instance property of its own,
// both given their defaults by reset procedures that log.
struct DerivedObject {
  PropsObject base;
  int32_t own;
};
inline YResult ResetDerivedStatic() {
  gResetLog.push_back("derived static");
  return 0;
}
inline YResult ResetDerivedOwn(HYObject) {
  gResetLog.push_back("derived instance");
  return 0;
}
inline YPropertyRecord gDerivedRows[2];
inline YObjectType gDerivedRecord{};
inline YResult DerivedTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gDerivedRecord, u"TestPropsDerived", sizeof(DerivedObject));
  t.pBaseTypeOf = PropsTypeOf;
  t.baseInstanceSize = sizeof(PropsObject);
  gDerivedRows[0] = Row(u"DerivedStatic", YInt32TypeOf, YAPublic | YAStatic, 0);
  gDerivedRows[0].pReset = P(ResetDerivedStatic);
  gDerivedRows[1] = Row(u"DerivedOwn", YInt32TypeOf, YAPublic, offsetof(DerivedObject, own));
  gDerivedRows[1].pReset = P(ResetDerivedOwn);
  t.arProperties = gDerivedRows;
  t.propertyCount = 2;
  *ppType = &gDerivedRecord;
  return 0;
}
inline constexpr auto DerivedTypeOf = TypeOfInit<DerivedTypeInit>;

// A fresh instance for each test, released at its end.
class PropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCounter = 0;
    gGetCalls = gSetCalls = gResetCalls = 0;
    gResetLog.clear();
    ASSERT_EQ(YTypeAllocInstanceP(PropsTypeOf, &h_), 0);
    ASSERT_EQ(PropsTypeOf(&type_), 0);
  }
  void TearDown() override {
    if (h_ != nullptr) {
      EXPECT_EQ(YObjectUnref(h_), 0);
    }
    YObjectUnref(type_);
  }
  PropsObject *O() const { return static_cast<PropsObject *>(h_); }

  YResult GetInt32(const char16_t *szName, int32_t *pValue) {
    return YObjectGetPropertyPW(h_, szName, YInt32TypeOf, 0, pValue, 4, 1, nullptr);
  }
  YResult SetInt32(const char16_t *szName, int32_t value) {
    return YObjectSetPropertyPW(h_, szName, YInt32TypeOf, 0, &value, 4, 1, 1);
  }
  YResult SetUInt32(const char16_t *szName, uint32_t value) {
    return YObjectSetPropertyPW(h_, szName, YUInt32TypeOf, 0, &value, 4, 1, 1);
  }
  YResult SetText(const char16_t *szName, const char16_t *szValue) {
    HYString hText = nullptr;
    EXPECT_EQ(YStringCreateFromStrOrCharsW(szValue, -1, &hText), 0);
    const YResult r = YObjectSetPropertyPW(h_, szName, YStringTypeOf, 0, &hText, 8, 1, 1);
    YStringFree(hText);
    return r;
  }
  std::string GetText(const char16_t *szName) {
    HYString hText = nullptr;
    EXPECT_EQ(YObjectGetPropertyPW(h_, szName, YStringTypeOf, 0, &hText, 8, 1, nullptr), 0);
    return ytest::TakeText(hText);
  }

  HYObject h_ = nullptr;
  HYType type_ = nullptr;
};

}  // namespace proptest
