// Property procedures of every form: each receives its owner (none when
// Static) and its value in the width and register class of its type, and
// what it reads reaches the caller directly or converted.
#include <string>
#include <vector>

#include "property_fixture.h"
#include "ycore/error.h"

namespace proptest {
namespace {

// What the procedures keep.
struct Slots {
  uint8_t u8;
  int16_t i16;
  uint32_t u32;
  int64_t i64;
  float f;
  double d;
  HYString text;
  int32_t i32;
  float staticF;
  double staticD;
  int64_t maybe;
  uint32_t hasMaybe;
  double staticMaybe;
  uint32_t hasStaticMaybe;
  std::vector<int32_t> numbers;
  std::vector<int32_t> staticNumbers;
};
Slots gSlots;
HYObject gOwner = nullptr;

template <typename T, T Slots::*M>
YResult Get(HYObject hOwner, T *pValue) {
  gOwner = hOwner;
  *pValue = gSlots.*M;
  return 0;
}
template <typename T, T Slots::*M>
YResult Set(HYObject hOwner, T value) {
  gOwner = hOwner;
  gSlots.*M = value;
  return 0;
}
template <typename T, T Slots::*M>
YResult GetStatic(T *pValue) {
  *pValue = gSlots.*M;
  return 0;
}
template <typename T, T Slots::*M>
YResult SetStatic(T value) {
  gSlots.*M = value;
  return 0;
}
YResult GetText(HYObject hOwner, HYString *pValue) {
  gOwner = hOwner;
  *pValue = nullptr;
  return YStringSet(gSlots.text, pValue);
}
YResult SetText(HYObject hOwner, HYString value) {
  gOwner = hOwner;
  return YStringSet(value, &gSlots.text);
}
YResult GetMaybe(HYObject hOwner, int64_t *pValue, uint32_t *pHasValue) {
  gOwner = hOwner;
  *pHasValue = gSlots.hasMaybe;
  if (gSlots.hasMaybe != 0) *pValue = gSlots.maybe;
  return 0;
}
YResult SetMaybe(HYObject hOwner, const int64_t *pValue) {
  gOwner = hOwner;
  gSlots.hasMaybe = pValue != nullptr ? 1 : 0;
  gSlots.maybe = pValue != nullptr ? *pValue : 0;
  return 0;
}
YResult GetStaticMaybe(double *pValue, uint32_t *pHasValue) {
  *pHasValue = gSlots.hasStaticMaybe;
  if (gSlots.hasStaticMaybe != 0) *pValue = gSlots.staticMaybe;
  return 0;
}
YResult SetStaticMaybe(const double *pValue) {
  gSlots.hasStaticMaybe = pValue != nullptr ? 1 : 0;
  gSlots.staticMaybe = pValue != nullptr ? *pValue : 0;
  return 0;
}
// Array procedures: the count for a null buffer, else at most length values.
YResult ReadNumbers(const std::vector<int32_t> &v, int32_t *arValues, int32_t length) {
  if (arValues == nullptr) return static_cast<int32_t>(v.size());
  int32_t n = 0;
  for (; n < length && n < static_cast<int32_t>(v.size()); ++n) arValues[n] = v[n];
  return n;
}
YResult GetNumbers(HYObject hOwner, int32_t *arValues, int32_t length) {
  gOwner = hOwner;
  return ReadNumbers(gSlots.numbers, arValues, length);
}
YResult SetNumbers(HYObject hOwner, const int32_t *arValues, int32_t length) {
  gOwner = hOwner;
  gSlots.numbers.assign(arValues, arValues + length);
  return 0;
}
YResult GetStaticNumbers(int32_t *arValues, int32_t length) {
  return ReadNumbers(gSlots.staticNumbers, arValues, length);
}
YResult SetStaticNumbers(const int32_t *arValues, int32_t length) {
  gSlots.staticNumbers.assign(arValues, arValues + length);
  return 0;
}

YPropertyRecord ProcRow(const char16_t *szName, YTypeOfProc pTypeOf, uint32_t attributes,
                        YMemberProc pGet, YMemberProc pSet) {
  YPropertyRecord r = Row(szName, pTypeOf, YAPublic | attributes, 0);
  r.pGet = pGet;
  r.pSet = pSet;
  return r;
}

#define Y_PLAIN(name, typeOf, T, field)                                                    \
  ProcRow(name, typeOf, 0, P(Get<T, &Slots::field>), P(Set<T, &Slots::field>))
#define Y_STATIC(name, typeOf, T, field)                                                   \
  ProcRow(name, typeOf, YAStatic, P(GetStatic<T, &Slots::field>),                          \
          P(SetStatic<T, &Slots::field>))

YPropertyRecord gProcRows[15];
YObjectType gProcsRecord{};

YResult ProcsTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gProcsRecord, u"TestPropertyProcs", sizeof(YObject));
  int32_t n = 0;
  gProcRows[n++] = Y_PLAIN(u"U8", YUInt8TypeOf, uint8_t, u8);
  gProcRows[n++] = Y_PLAIN(u"I16", YInt16TypeOf, int16_t, i16);
  gProcRows[n++] = Y_PLAIN(u"U32", YUInt32TypeOf, uint32_t, u32);
  gProcRows[n++] = Y_PLAIN(u"I64", YInt64TypeOf, int64_t, i64);
  gProcRows[n++] = Y_PLAIN(u"F", YSingleTypeOf, float, f);
  gProcRows[n++] = Y_PLAIN(u"D", YDoubleTypeOf, double, d);
  gProcRows[n++] = ProcRow(u"Text", YStringTypeOf, 0, P(GetText), P(SetText));
  gProcRows[n++] = Y_STATIC(u"StaticI32", YInt32TypeOf, int32_t, i32);
  gProcRows[n++] = Y_STATIC(u"StaticF", YSingleTypeOf, float, staticF);
  gProcRows[n++] = Y_STATIC(u"StaticD", YDoubleTypeOf, double, staticD);
  gProcRows[n++] = ProcRow(u"Maybe", YInt64TypeOf, YANullable, P(GetMaybe), P(SetMaybe));
  gProcRows[n++] = ProcRow(u"StaticMaybe", YDoubleTypeOf, YANullable | YAStatic,
                           P(GetStaticMaybe), P(SetStaticMaybe));
  gProcRows[n++] = ProcRow(u"Numbers", YInt32TypeOf, YAArray, P(GetNumbers), P(SetNumbers));
  gProcRows[n++] = ProcRow(u"StaticNumbers", YInt32TypeOf, YAArray | YAStatic,
                           P(GetStaticNumbers), P(SetStaticNumbers));
  t.arProperties = gProcRows;
  t.propertyCount = n;
  *ppType = &gProcsRecord;
  return 0;
}
constexpr auto ProcsTypeOf = TypeOfInit<ProcsTypeInit>;

#undef Y_PLAIN
#undef Y_STATIC

class PropertyProcs : public ::testing::Test {
 protected:
  void SetUp() override {
    gSlots = Slots{};
    gOwner = nullptr;
    ASSERT_EQ(YTypeAllocInstanceP(ProcsTypeOf, &h_), 0);
    ASSERT_EQ(ProcsTypeOf(&type_), 0);
  }
  void TearDown() override {
    YStringFree(gSlots.text);
    gSlots.text = nullptr;
    EXPECT_EQ(YObjectUnref(h_), 0);
    YObjectUnref(type_);
  }
  HYObject Owner(bool isStatic) const { return isStatic ? nullptr : h_; }
  YResult SetText(bool isStatic, const char16_t *szName, const char16_t *szValue) {
    HYString hText = nullptr;
    EXPECT_EQ(YStringCreateFromStrOrCharsW(szValue, -1, &hText), 0);
    const YResult r =
        YTypeSetPropertyValuePW(type_, Owner(isStatic), szName, YStringTypeOf, 0, &hText, 8, 1, 1);
    YStringFree(hText);
    return r;
  }
  std::string GetText(bool isStatic, const char16_t *szName) {
    HYString hText = nullptr;
    const YResult r = YTypeGetPropertyValuePW(type_, Owner(isStatic), szName, YStringTypeOf, 0,
                                              &hText, 8, 1, nullptr);
    if (r < 0) return "error " + std::to_string(r);
    return ytest::TakeText(hText);
  }

  HYObject h_ = nullptr;
  HYType type_ = nullptr;
};

// Written as text (converted, then passed by the type's width) and read
// back as text (read into the worker's buffer, then converted).
TEST_F(PropertyProcs, PlainValuesTravelInTheirOwnWidth) {
  struct Case {
    const char16_t *name;
    bool isStatic;
    const char16_t *written;
    const char *read;
  };
  const Case cases[] = {
      {u"U8", false, u"200", "200"},
      {u"I16", false, u"-300", "-300"},
      {u"U32", false, u"4000000000", "4000000000"},
      {u"I64", false, u"-5000000000", "-5000000000"},
      {u"F", false, u"2.5", "2.5"},
      {u"D", false, u"-0.125", "-0.125"},
      {u"Text", false, u"word", "word"},
      {u"StaticI32", true, u"-7", "-7"},
      {u"StaticF", true, u"0.75", "0.75"},
      {u"StaticD", true, u"1.5", "1.5"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.read);
    gOwner = nullptr;
    EXPECT_EQ(SetText(c.isStatic, c.name, c.written), 0);
    EXPECT_EQ(GetText(c.isStatic, c.name), c.read);
    EXPECT_EQ(gOwner, Owner(c.isStatic));
  }
  EXPECT_EQ(gSlots.f, 2.5f);
  EXPECT_EQ(gSlots.staticD, 1.5);
  // In the property's own type the value goes to the procedure as it is.
  const double d = 4.25;
  EXPECT_EQ(YObjectSetPropertyPW(h_, u"D", YDoubleTypeOf, 0, &d, 8, 1, 1), 0);
  double back = 0;
  EXPECT_EQ(YObjectGetPropertyPW(h_, u"D", YDoubleTypeOf, 0, &back, 8, 1, nullptr), 0);
  EXPECT_EQ(back, 4.25);
  EXPECT_TRUE(ytest::NoLeaks());
}

TEST_F(PropertyProcs, NullableProceduresSeeAPointerOrNull) {
  struct Case {
    const char16_t *name;
    bool isStatic;
    YTypeOfProc pTypeOf;
    double value;
  };
  const Case cases[] = {
      {u"Maybe", false, YInt64TypeOf, 12},
      {u"StaticMaybe", true, YDoubleTypeOf, 0.5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    const HYObject hOwner = Owner(c.isStatic);
    const int64_t i64 = static_cast<int64_t>(c.value);
    const void *pValue = c.pTypeOf == YInt64TypeOf ? static_cast<const void *>(&i64) : &c.value;
    ASSERT_EQ(YTypeSetPropertyValuePW(type_, hOwner, c.name, c.pTypeOf, YANullable, pValue, 8, 1,
                                      1),
              0);
    EXPECT_EQ(GetText(c.isStatic, c.name), c.isStatic ? "0.5" : "12");
    // Read in its own form the procedure reports the flag itself.
    uint8_t read[8] = {};
    uint32_t hasValue = 0;
    EXPECT_EQ(YTypeGetPropertyValuePW(type_, hOwner, c.name, c.pTypeOf, YANullable, read, 8, 1,
                                      &hasValue),
              0);
    EXPECT_EQ(hasValue, 1u);
    EXPECT_EQ(memcmp(read, pValue, 8), 0);
    EXPECT_EQ(YTypeGetPropertyValuePW(type_, hOwner, c.name, c.pTypeOf, YANullable, read, 8, 1,
                                      nullptr),
              -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "pHasValue");

    // No value: the procedure gets null; a converted read reports none.
    ASSERT_EQ(YTypeSetPropertyValuePW(type_, hOwner, c.name, c.pTypeOf, YANullable, pValue, 8, 1,
                                      0),
              0);
    int32_t narrow = 5;
    hasValue = 1;
    EXPECT_EQ(YTypeGetPropertyValuePW(type_, hOwner, c.name, YInt32TypeOf, YANullable, &narrow, 4,
                                      1, &hasValue),
              0);
    EXPECT_EQ(hasValue, 0u);
  }
  EXPECT_EQ(gSlots.hasMaybe, 0u);
  EXPECT_EQ(gSlots.hasStaticMaybe, 0u);
}

TEST_F(PropertyProcs, ArrayProceduresCountReadAndWrite) {
  for (const bool isStatic : {false, true}) {
    SCOPED_TRACE(isStatic);
    const char16_t *name = isStatic ? u"StaticNumbers" : u"Numbers";
    const HYObject hOwner = Owner(isStatic);
    const std::vector<int32_t> &stored = isStatic ? gSlots.staticNumbers : gSlots.numbers;
    const int32_t direct[3] = {1, 2, 3};
    ASSERT_EQ(YTypeSetPropertyValuePW(type_, hOwner, name, YInt32TypeOf, YAArray, direct,
                                      sizeof direct, 3, 1),
              0);
    EXPECT_EQ(stored, (std::vector<int32_t>{1, 2, 3}));
    // Converted first: the procedure receives the values in its own type.
    const int64_t wide[4] = {-1, 5, 6, 7};
    ASSERT_EQ(YTypeSetPropertyValuePW(type_, hOwner, name, YInt64TypeOf, YAArray, wide,
                                      sizeof wide, 4, 1),
              0);
    EXPECT_EQ(stored, (std::vector<int32_t>{-1, 5, 6, 7}));

    EXPECT_EQ(YTypeGetPropertyValuePW(type_, hOwner, name, YInt32TypeOf, YAArray, nullptr, 0, 0,
                                      nullptr),
              4);
    int32_t two[2] = {};
    EXPECT_EQ(YTypeGetPropertyValuePW(type_, hOwner, name, YInt32TypeOf, YAArray, two,
                                      sizeof two, 2, nullptr),
              2);
    EXPECT_EQ(two[1], 5);
    int64_t read[4] = {};
    EXPECT_EQ(YTypeGetPropertyValuePW(type_, hOwner, name, YInt64TypeOf, YAArray, read,
                                      sizeof read, 4, nullptr),
              4);
    EXPECT_EQ(read[0], -1);
    EXPECT_EQ(read[3], 7);
    // Boxed, the values come as one array value.
    HYValue hValue = nullptr;
    ASSERT_EQ(YTypeGetPropertyValuePW(type_, hOwner, name, YValueTypeOf, 0, &hValue, 8, 1,
                                      nullptr),
              0);
    uint64_t size = 0;
    uint32_t attributes = 0;
    EXPECT_EQ(YValueGetSize(hValue, &size), 0);
    EXPECT_EQ(YValueGetAttributes(hValue, &attributes), 0);
    EXPECT_EQ(size, 4 * sizeof(int32_t));
    EXPECT_NE(attributes & YAArray, 0u);
    YObjectUnref(hValue);
  }
  EXPECT_EQ(gOwner, h_);
  EXPECT_TRUE(ytest::NoLeaks());
}

}  // namespace
}  // namespace proptest
