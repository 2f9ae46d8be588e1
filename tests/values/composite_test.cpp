/*
 * Checks the small value types made of several parts: their texts, their parsing, the arithmetic
 * of version ranges and the ownership of string pairs. Texts come from the exported ToString
 * functions, while parsing goes through the Parse helper, which fetches a type's record and calls
 * its procedure, so the record's wiring is tested as well. Calls return 0 or a negative code, and
 * a failure also leaves a last error with a message or an argument name. New string handles go to
 * TakeText, and pairs are released by the test itself.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "string_result.h"
#include "ytest.h"
#include "ycore/composite.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace {

// A type's record, released at the end of the scope.
struct Record {
  explicit Record(YTypeOfProc typeOf) { EXPECT_EQ(typeOf(&handle), 0); }
  // The type function hands out a reference, which this gives back, so nothing taken from the
  // record should be used after the scope ends.
  ~Record() { YObjectUnref(handle); }
  const YType *operator->() const { return static_cast<const YType *>(handle); }
  HYType handle = nullptr;
};

// The string's header lives in this stack frame, so the handle has to be freed before returning
// and cannot be kept. A null pResult suits plain mode; in try mode it is an error.
YResult Parse(YTypeOfProc typeOf, const char *text, bool tryMode, void *pValue, uint64_t size,
              uint32_t *pResult = nullptr) {
  Record r(typeOf);
  YString header;
  HYString h = nullptr;
  YStringCreateWrapperA(text, -1, &header, &h);
  const YResult result = r->pParseValue(r.handle, h, nullptr, tryMode ? 1 : 0, pValue, size, pResult);
  YStringFree(h);
  return result;
}

TEST(Composite, Texts) {
  HYString h = nullptr;
  // The format goes to both parts: "G" gives the shortest text, and "F" gives two decimals to
  // each.
  const YComplex c{1.5, -2};
  ASSERT_EQ(YComplexToStringA(&c, "G", &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "(1.5, -2)");
  ASSERT_EQ(YComplexToStringW(&c, u"F", &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "(1.50, -2.00)");
  const YIndexPair pair{3, 7};
  ASSERT_EQ(YIndexPairToStringA(&pair, "x", &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "3, 7");
  // The separator is a bare hyphen, so the range from -2 to -1 reads "-2--1".
  const YRange range{-2, -1};
  ASSERT_EQ(YRangeToStringN(&range, nullptr, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "-2--1");
  // The format of a rational is its separator. With a null format a denominator of 1 is dropped,
  // giving "3", while an explicit "/" keeps it as "3/1". An empty format still puts a slash into
  // -3/4.
  const YRational three{3, 1}, neg{-3, 4};
  ASSERT_EQ(YRationalToStringA(&three, nullptr, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "3");
  ASSERT_EQ(YRationalToStringA(&three, "/", &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "3/1");
  ASSERT_EQ(YRationalToStringA(&neg, "", &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "-3/4");
  // The numerator is above the largest signed 32-bit value, so it would print as negative if it
  // were treated as signed.
  const YURational big{4000000000u, 3};
  ASSERT_EQ(YURationalToStringW(&big, u":", &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "4000000000:3");
  // A version keeps its major number in the high byte and its minor in the low one. A range keeps
  // its lower end in the high 16 bits: 0x01000205 is 1.0 to 2.5. Equal ends print as one version.
  ASSERT_EQ(YVersionToStringA(0x0102, nullptr, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "1.2");
  ASSERT_EQ(YVersionRangeToStringA(0x01000205, nullptr, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "1.0-2.5");
  ASSERT_EQ(YVersionRangeToStringA(0x01020102, nullptr, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "1.2");
  EXPECT_EQ(YRangeToStringA(nullptr, nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  EXPECT_EQ(YRangeToStringA(&range, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phString");
}

TEST(Composite, RationalParse) {
  // A lone number gets the denominator 1, blanks around either part are skipped, and a zero
  // denominator is accepted as it stands.
  struct Case {
    const char *text;
    int32_t num, den;
  } cases[] = {{"3/4", 3, 4}, {"5", 5, 1}, {" -3 / 4 ", -3, 4}, {"3/0", 3, 0}};
  for (const Case &c : cases) {
    YRational r{9, 9};
    ASSERT_EQ(Parse(YRationalTypeOf, c.text, false, &r, 8), 0) << c.text;
    EXPECT_EQ(r.Numerator, c.num);
    EXPECT_EQ(r.Denominator, c.den);
  }
  YRational r{9, 9};
  EXPECT_EQ(Parse(YRationalTypeOf, "3/x", false, &r, 8), -13);
  EXPECT_LAST_ERROR(-13, "YURational value in unexpected format");
  YURational u{};
  EXPECT_EQ(Parse(YURationalTypeOf, "-3/4", false, &u, 8), -13);
  EXPECT_LAST_ERROR(-13, "YURational value in unexpected format");
  uint32_t ok = 1;
  EXPECT_EQ(Parse(YURationalTypeOf, "-3/4", true, &u, 8, &ok), 0);
  EXPECT_EQ(ok, 0u);
  EXPECT_EQ(Parse(YRationalTypeOf, "3/4", false, &r, 4), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "valueSize");
  // Try mode reports through pResult, so a null there is refused even though the text is good.
  EXPECT_EQ(Parse(YRationalTypeOf, "3/4", true, &r, 8, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pResult");
}

TEST(Composite, VersionParse) {
  uint16_t v = 0;
  ASSERT_EQ(Parse(YVersionTypeOf, "1.2", false, &v, 2), 0);
  EXPECT_EQ(v, 0x0102);
  // Each text fails at a different step: no separator, a major number too large for one byte, and
  // a minor part that is no number.
  struct Bad {
    const char *text, *message;
  } bad[] = {{"1", "No major/minor version separator"}, {"256.0", "Major version invalid"},
             {"1.x", "Minor version invalid"}};
  for (const Bad &b : bad) {
    EXPECT_EQ(Parse(YVersionTypeOf, b.text, false, &v, 2), -13);
    EXPECT_LAST_ERROR(-13, b.message);
    uint32_t ok = 1;
    EXPECT_EQ(Parse(YVersionTypeOf, b.text, true, &v, 2, &ok), 0);
    EXPECT_EQ(ok, 0u);
  }
}

TEST(Composite, VersionRanges) {
  EXPECT_EQ(YVersionRangeContains(0x01000205, 0x0200), 1);
  EXPECT_EQ(YVersionRangeContains(0x01000205, 0x0206), 0);
  // The result runs from the higher of the lower ends to the lower of the upper ends: 1.0-2.5 with
  // 2.0-3.0 gives 2.0-2.5. Ends belong to the range, so 1.0-2.0 with 2.0-3.0 still shares 2.0.
  // Ranges that do not meet give 0.
  EXPECT_EQ(YVersionRangeIntersect(0x01000205, 0x02000300), 0x02000205u);
  EXPECT_EQ(YVersionRangeIntersect(0x01000200, 0x02000300), 0x02000200u);
  EXPECT_EQ(YVersionRangeIntersect(0x01000105, 0x02000300), 0u);
  EXPECT_EQ(YVersionRangeIntersectsWith(0x01000105, 0x02000300), 0);
  EXPECT_EQ(YVersionRangeContainsRange(0x01000300, 0x02000205), 1);
  HYString h = nullptr;
  ASSERT_EQ(YVersionRangeToStringA(YVersionRangeIntersect(0x01000200, 0x02000300), "", &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "2.0");
}

TEST(Composite, NameStringPairs) {
  YNameStringPair a{}, b{};
  ASSERT_EQ(YNameStringPairCreateA("key", "Value", &a), 0);
  EXPECT_NE(a.Key, nullptr);
  EXPECT_EQ(ytest::TakeText(YStringClone(a.Key, &b.Key) == 0 ? b.Key : nullptr), "key");
  // The field only lent its place to the cloned handle, which TakeText has used up, so it must not
  // stay in the pair.
  b.Key = nullptr;
  // Set onto itself keeps both strings.
  ASSERT_EQ(YNameStringPairSet(&a, &a), 0);
  HYString value = nullptr;
  ASSERT_EQ(YStringClone(a.Value, &value), 0);
  EXPECT_EQ(ytest::TakeText(value), "Value");
  ASSERT_EQ(YNameStringPairCreateA("key", "value", &b), 0);
  Record r(YNameStringPairTypeOf);
  uint32_t equal = 1;
  ASSERT_EQ(r->pEqualsValue(&a, 16, &b, 16, &equal), 0);
  EXPECT_EQ(equal, 0u);  // values differ in case
  YNameStringPair c{};
  // The copy goes into an empty pair, whereas the later pSetValue writes over a pair that already
  // holds two strings. Equality afterwards compares the texts, with case.
  ASSERT_EQ(r->pCopyValue(&a, 16, &c, 16), 0);
  ASSERT_EQ(r->pEqualsValue(&a, 16, &c, 16, &equal), 0);
  EXPECT_EQ(equal, 1u);
  EXPECT_EQ(r->pEqualsValue(&a, 15, &c, 16, &equal), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "value1Size");
  EXPECT_EQ(r->pEqualsValue(&a, 16, nullptr, 16, &equal), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue2");
  ASSERT_EQ(r->pSetValue(&b, 16, &c, 16), 0);
  ASSERT_EQ(r->pEqualsValue(&b, 16, &c, 16, &equal), 0);
  EXPECT_EQ(equal, 1u);
  // Freeing the value also sets its handles to null, as disposing of a pair does, so a stale
  // handle is not left behind.
  EXPECT_EQ(r->pFreeValue(&c, 16), 0);
  EXPECT_EQ(c.Key, nullptr);
  EXPECT_EQ(YNameStringPairDispose(&a), 0);
  EXPECT_EQ(YNameStringPairDispose(&b), 0);
  EXPECT_EQ(a.Key, nullptr);
  EXPECT_EQ(a.Value, nullptr);
  EXPECT_EQ(YNameStringPairCopy(nullptr, &a), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pSrcValue");
  EXPECT_EQ(YNameStringPairCreateN(nullptr, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
}

TEST(Composite, RecordFields) {
  // Struct records are 336 bytes and basic ones 320. The parsable flag is set for just the three
  // types that the parse tests above use.
  struct Case {
    YTypeOfProc typeOf;
    const char *name;
    YTypeCode code;
    uint32_t kind;
    uint64_t size, valueSize;
    YAttributes attributes;
    uint32_t equatable, comparable, parsable;
  } cases[] = {
      {YComplexTypeOf, "YComplex", YTCComplex, Y_TYPE_KIND_STRUCT, 336, 16, YAPublic, 0, 0, 0},
      {YIndexPairTypeOf, "YIndexPair", YTCOther, Y_TYPE_KIND_STRUCT, 336, 8, YAPublic, 0, 0, 0},
      {YRangeTypeOf, "YRange", YTCOther, Y_TYPE_KIND_STRUCT, 336, 8, YAPublic, 0, 0, 0},
      {YRationalTypeOf, "YRational", YTCRational, Y_TYPE_KIND_STRUCT, 336, 8, YAPublic, 0, 0, 1},
      {YURationalTypeOf, "YURational", YTCURational, Y_TYPE_KIND_STRUCT, 336, 8, YAPublic, 0, 0, 1},
      {YVersionTypeOf, "YVersion", YTCOther, Y_TYPE_KIND_BASIC, 320, 2, 0x4001, 1, 1, 1},
      {YVersionRangeTypeOf, "YVersionRange", YTCOther, Y_TYPE_KIND_BASIC, 320, 4, 0x4001, 1, 0, 0},
      {YNameStringPairTypeOf, "YNameStringPair", YTCOther, Y_TYPE_KIND_STRUCT, 336, 16, YAPublic, 0, 0, 0},
  };
  for (const Case &c : cases) {
    Record r(c.typeOf);
    const std::u16string name(r->szName);
    // The record's name is 16-bit; narrowing it unit by unit is exact because these names are
    // plain ASCII.
    EXPECT_EQ(std::string(name.begin(), name.end()), c.name);
    EXPECT_EQ(r->typeCode, c.code) << c.name;
    EXPECT_EQ(r->kind, c.kind) << c.name;
    EXPECT_EQ(r->size, c.size) << c.name;
    EXPECT_EQ(r->instanceSize, c.valueSize) << c.name;
    EXPECT_EQ(r->attributes, c.attributes) << c.name;
    EXPECT_EQ(r->equatable, c.equatable) << c.name;
    EXPECT_EQ(r->comparable, c.comparable) << c.name;
    EXPECT_EQ(r->parsable, c.parsable) << c.name;
  }
  Record version(YVersionTypeOf);
  HYString h = nullptr;
  const uint16_t v = 0x0305;
  ASSERT_EQ(version->pValueToString(&v, 2, nullptr, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "3.5");
  EXPECT_EQ(version->pValueToString(&v, 4, nullptr, &h), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "valueSize");
}

}  // namespace
