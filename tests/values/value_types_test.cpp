// The type records of the primitive value types and their value operations.
#include "ycore/value_types.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "values/value_ops.h"
#include "ycore/char_types.h"
#include "ycore/core.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// The record of a type, without keeping a reference (the records are static).
const YType *Record(YTypeOfProc typeOf) {
  HYType h = nullptr;
  EXPECT_EQ(typeOf(&h), 0);
  YObjectUnref(h);
  return static_cast<const YType *>(h);
}

std::string NameOf(const YType *t) {
  std::string name;
  for (const char16_t *p = t->szName; *p != 0; ++p) name.push_back(static_cast<char>(*p));
  return name;
}

std::string TextOf(HYString h) {
  const char *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferA(h, &length, &text), 0);
  return std::string(text, static_cast<size_t>(length));
}

// A value of up to 8 bytes, as its bit pattern.
template <class V>
uint64_t Bits(V v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof(V));
  return bits;
}

struct TypeRow {
  const char *name;
  YTypeOfProc typeOf;
  YTypeCode code;
  uint64_t size;
  YCompareValueProc compare;
  YHashValueProc hash;
};

// Name, code, size and the shared compare and hash operations of each type.
const TypeRow kTypes[] = {
    {"YInt8", YInt8TypeOf, YTCSByte, 1, ycore::YACharCompareValues, ycore::YACharGetValueHashCode},
    {"YUInt8", YUInt8TypeOf, YTCByte, 1, ycore::YUInt8CompareValues,
     ycore::YUInt8GetValueHashCode},
    {"YInt16", YInt16TypeOf, YTCInt16, 2, ycore::YInt16CompareValues,
     ycore::YInt16GetValueHashCode},
    {"YUInt16", YUInt16TypeOf, YTCUInt16, 2, ycore::YUInt16CompareValues,
     ycore::YUInt16GetValueHashCode},
    {"YInt32", YInt32TypeOf, YTCInt32, 4, ycore::YInt32CompareValues,
     ycore::YInt32GetValueHashCode},
    {"YUInt32", YUInt32TypeOf, YTCUInt32, 4, ycore::YUInt32CompareValues,
     ycore::YInt32GetValueHashCode},
    {"YInt64", YInt64TypeOf, YTCInt64, 8, ycore::YInt64CompareValues,
     ycore::YInt64GetValueHashCode},
    {"YUInt64", YUInt64TypeOf, YTCUInt64, 8, ycore::YUInt64CompareValues,
     ycore::YUInt64GetValueHashCode},
    {"YSizeType", YSizeTypeTypeOf, YTCSizeType, 8, ycore::YUInt64CompareValues,
     ycore::YUInt64GetValueHashCode},
    {"YSSizeType", YSSizeTypeTypeOf, YTCSSizeType, 8, ycore::YInt64CompareValues,
     ycore::YInt64GetValueHashCode},
    {"YPointer", YPointerTypeOf, YTCPointer, 8, ycore::YUInt64CompareValues,
     ycore::YUInt64GetValueHashCode},
    {"YResult", YResultTypeOf, YTCResult, 4, ycore::YInt32CompareValues,
     ycore::YInt32GetValueHashCode},
    {"YBoolean", YBooleanTypeOf, YTCBoolean, 4, ycore::YInt32CompareValues,
     ycore::YInt32GetValueHashCode},
    {"YSingle", YSingleTypeOf, YTCSingle, 4, ycore::YSingleCompareValues,
     ycore::YInt32GetValueHashCode},
    {"YDouble", YDoubleTypeOf, YTCDouble, 8, ycore::YDoubleCompareValues,
     ycore::YDoubleGetValueHashCode},
    {"YAChar", YACharTypeOf, YTCAChar, 1, ycore::YACharCompareValues,
     ycore::YACharGetValueHashCode},
    {"YWChar", YWCharTypeOf, YTCWChar, 2, ycore::YUInt16CompareValues,
     ycore::YUInt16GetValueHashCode},
};

TEST(ValueTypes, EachRecordDescribesItsType) {
  for (const TypeRow &row : kTypes) {
    SCOPED_TRACE(row.name);
    const YType *t = Record(row.typeOf);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::u16string(t->szName), std::u16string(row.name, row.name + strlen(row.name)));
    EXPECT_EQ(t->typeCode, row.code);
    EXPECT_EQ(t->instanceSize, row.size);
    EXPECT_EQ(t->size, Y_TYPE_RECORD_SIZE);
    EXPECT_EQ(t->kind, Y_TYPE_KIND_BASIC);
    EXPECT_EQ(t->attributes, static_cast<uint32_t>(YAPublic));
    EXPECT_EQ(t->header.flags & Y_OBJECT_STATIC_FLAGS, Y_OBJECT_STATIC_FLAGS);
    EXPECT_EQ(t->pModuleOf, &YCoreModuleOf);
    EXPECT_EQ(t->pBaseTypeOf, nullptr);
    EXPECT_EQ(t->hBaseType, nullptr);
    EXPECT_TRUE(t->equatable && t->comparable && t->parsable);
    EXPECT_EQ(t->pFreeValue, nullptr);
    EXPECT_EQ(t->pCopyValue, nullptr);
    EXPECT_EQ(t->pSetValue, nullptr);
    EXPECT_EQ(t->pEqualsValue, nullptr);
    EXPECT_EQ(t->pCompareValue, row.compare);
    EXPECT_EQ(t->pHashValue, row.hash);
    EXPECT_NE(t->pValueToString, nullptr);
    EXPECT_NE(t->pParseValue, nullptr);

    HYType again = nullptr;
    ASSERT_EQ(row.typeOf(&again), 0);
    EXPECT_EQ(again, t);
    YObjectUnref(again);
  }
}

TEST(ValueTypes, SizeTypesAreOwnRecordsOverTheSixtyFourBitOperations) {
  const YType *size = Record(YSizeTypeTypeOf), *u64 = Record(YUInt64TypeOf);
  const YType *ssize = Record(YSSizeTypeTypeOf), *i64 = Record(YInt64TypeOf);
  EXPECT_NE(size, u64);
  EXPECT_NE(ssize, i64);
  EXPECT_EQ(size->pValueToString, u64->pValueToString);
  EXPECT_EQ(size->pParseValue, u64->pParseValue);
  EXPECT_EQ(ssize->pValueToString, i64->pValueToString);
  EXPECT_EQ(ssize->pParseValue, i64->pParseValue);
}

TEST(ValueTypes, CoreModuleFindsEachTypeByName) {
  HYModule core = nullptr;
  ASSERT_EQ(YCoreModuleOf(&core), 0);
  for (const TypeRow &row : kTypes) {
    SCOPED_TRACE(row.name);
    // Looked up by its display name.
    const YType *t = Record(row.typeOf);
    HYString hName = nullptr;
    ASSERT_EQ(YTypeGetNameN(const_cast<YType *>(t), &hName), 0);
    HYType found = nullptr;
    ASSERT_EQ(YModuleGetTypeWithNameN(core, hName, 1, &found), 0);
    EXPECT_EQ(found, t);
    YObjectUnref(found);
    YStringFree(hName);
  }
  YObjectUnref(core);
}

TEST(ValueTypes, CompareThroughTheRecordOrdersValueOneAgainstValueTwo) {
  const struct {
    YTypeOfProc typeOf;
    uint64_t a, b;
    int32_t expected;
  } cases[] = {
      {YInt32TypeOf, Bits<int32_t>(5), Bits<int32_t>(3), 1},
      {YInt32TypeOf, Bits<int32_t>(3), Bits<int32_t>(5), -1},
      {YInt32TypeOf, Bits<int32_t>(4), Bits<int32_t>(4), 0},
      {YInt32TypeOf, Bits<int32_t>(-1), Bits<int32_t>(1), -1},
      {YUInt32TypeOf, 0xFFFFFFFFu, 1, 1},
      {YResultTypeOf, Bits<int32_t>(-5), Bits<int32_t>(0), -1},
      {YInt8TypeOf, 0xFF, 1, -1},  // signed bytes
      {YUInt8TypeOf, 0xFF, 1, 1},
      {YACharTypeOf, 0x61, 0xE9, 1},  // characters compare as signed bytes
      {YWCharTypeOf, 0xFFFF, 1, 1},
      {YInt16TypeOf, 0x8000, 0x7FFF, -1},
      {YUInt16TypeOf, 0x8000, 0x7FFF, 1},
      {YInt64TypeOf, Bits<int64_t>(-1), 1, -1},
      {YUInt64TypeOf, ~0ull, 1, 1},
      {YSSizeTypeTypeOf, Bits<int64_t>(-1), 1, -1},
      {YSizeTypeTypeOf, ~0ull, 1, 1},
      {YPointerTypeOf, 0xFFFF000000000000ull, 1, 1},  // addresses are unsigned
      {YBooleanTypeOf, 0, 1, -1},
      {YDoubleTypeOf, Bits(1.0), Bits(2.0), -1},
      {YDoubleTypeOf, Bits(2.0), Bits(1.0), 1},
      {YDoubleTypeOf, Bits(-0.0), Bits(0.0), 0},
      {YDoubleTypeOf, Bits(std::nan("")), Bits(1.0), 0},
      {YDoubleTypeOf, Bits(1.0), Bits(std::nan("")), 0},
      {YSingleTypeOf, Bits(-1.5f), Bits(1.0f), -1},
      {YSingleTypeOf, Bits(std::nanf("")), Bits(1.0f), 0},
  };
  for (const auto &c : cases) {
    const YType *t = Record(c.typeOf);
    SCOPED_TRACE(testing::Message() << NameOf(t) << " " << c.a << " " << c.b);
    int32_t result = 7;
    ASSERT_EQ(t->pCompareValue(&c.a, t->instanceSize, &c.b, t->instanceSize, &result), 0);
    EXPECT_EQ(result, c.expected);
  }
}

TEST(ValueTypes, CompareChecksInOrder) {
  const YType *t = Record(YInt32TypeOf);
  const int32_t v = 1;
  int32_t result = 0;
  // A wrong first size fails before the missing second value is seen.
  EXPECT_EQ(t->pCompareValue(&v, 8, nullptr, 4, &result), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value1Size");
  EXPECT_EQ(t->pCompareValue(nullptr, 4, &v, 4, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue1");
  EXPECT_EQ(t->pCompareValue(&v, 4, nullptr, 4, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue2");
  EXPECT_EQ(t->pCompareValue(&v, 4, &v, 2, &result), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value2Size");
  EXPECT_EQ(t->pCompareValue(&v, 4, &v, 4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
}

TEST(ValueTypes, HashThroughTheRecordWidensAndFolds) {
  const struct {
    YTypeOfProc typeOf;
    uint64_t value;
    uint32_t expected;
  } cases[] = {
      {YInt8TypeOf, 0xFF, 0xFFFFFFFFu},
      {YUInt8TypeOf, 0xFF, 0xFFu},
      {YInt16TypeOf, 0xFFFF, 0xFFFFFFFFu},
      {YUInt16TypeOf, 0xFFFF, 0x0000FFFFu},
      {YInt32TypeOf, 0x80000001u, 0x80000001u},
      {YUInt32TypeOf, 0xFFFFFFFEu, 0xFFFFFFFEu},
      {YInt64TypeOf, 0x0000000100000002ull, 3},
      {YUInt64TypeOf, 0xFFFFFFFF00000000ull, 0xFFFFFFFFu},
      {YPointerTypeOf, 0x0000000100000002ull, 3},
      {YSingleTypeOf, Bits(1.0f), 0x3F800000u},
      {YDoubleTypeOf, Bits(-0.0), 0x80000000u},
      {YDoubleTypeOf, Bits(0.0), 0},
  };
  for (const auto &c : cases) {
    const YType *t = Record(c.typeOf);
    SCOPED_TRACE(testing::Message() << NameOf(t) << " " << c.value);
    uint32_t hash = 7;
    ASSERT_EQ(t->pHashValue(&c.value, t->instanceSize, &hash), 0);
    EXPECT_EQ(hash, c.expected);
  }
  const YType *t = Record(YInt16TypeOf);
  const int16_t v = 0;
  uint32_t hash = 0;
  EXPECT_EQ(t->pHashValue(&v, 4, &hash), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valueSize");
}

enum class Width { kNone, kNarrow, kWide };

// A string of 8-bit or 16-bit text (kNone: the null handle).
HYString MakeString(Width width, const char *text) {
  HYString h = nullptr;
  if (width == Width::kNarrow) {
    EXPECT_EQ(YStringCreateFromStrOrCharsA(text, -1, &h), 0);
  } else if (width == Width::kWide) {
    const std::u16string w(text, text + strlen(text));
    EXPECT_EQ(YStringCreateFromStrOrCharsW(w.c_str(), -1, &h), 0);
  }
  return h;
}

TEST(ValueTypes, ToStringThroughTheRecordFormatsUnderTheFormat) {
  const struct {
    YTypeOfProc typeOf;
    uint64_t value;
    Width formatWidth;
    const char *format;
    const char *expected;
  } cases[] = {
      {YInt32TypeOf, Bits<int32_t>(-42), Width::kNarrow, "D5", "-00042"},
      {YInt32TypeOf, Bits<int32_t>(-42), Width::kWide, "D5", "-00042"},
      {YInt32TypeOf, 0, Width::kNarrow, "D+", "+0"},
      {YInt32TypeOf, Bits<int32_t>(-1), Width::kNarrow, "O", "37777777777"},
      {YInt32TypeOf, 0x41424344, Width::kWide, "C", "DCBA"},
      {YUInt8TypeOf, 0xFF, Width::kNone, nullptr, "255"},
      {YInt8TypeOf, 0xFF, Width::kNone, nullptr, "-1"},
      {YUInt64TypeOf, ~0ull, Width::kNarrow, "", "18446744073709551615"},
      {YPointerTypeOf, 0x7FFE0000, Width::kNone, nullptr, "000000007FFE0000"},
      {YResultTypeOf, Bits<int32_t>(-7), Width::kNone, nullptr, "-7"},
      {YDoubleTypeOf, Bits(0.00001), Width::kNone, nullptr, "1E-5"},
      {YDoubleTypeOf, Bits(0.255), Width::kWide, "P0", "26%"},
      {YSingleTypeOf, Bits(1234567.0f), Width::kNarrow, "G", "1.234567E+6"},
      {YBooleanTypeOf, Bits<int32_t>(-5), Width::kNone, nullptr, "True"},
      {YBooleanTypeOf, 0, Width::kNarrow, "", "False"},
      {YBooleanTypeOf, 0, Width::kNarrow, "Yes/No", "No"},
      {YBooleanTypeOf, 1, Width::kWide, "Yes/No", "Yes"},
      {YBooleanTypeOf, 0, Width::kNarrow, "Yes", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.expected);
    const YType *t = Record(c.typeOf);
    SCOPED_TRACE(NameOf(t));
    HYString hFormat = MakeString(c.formatWidth, c.format);
    HYString hText = nullptr;
    ASSERT_EQ(t->pValueToString(&c.value, t->instanceSize, hFormat, &hText), 0);
    EXPECT_EQ(TextOf(hText), c.expected);
    YStringFree(hText);
    YStringFree(hFormat);
  }
}

TEST(ValueTypes, ToStringFailures) {
  const YType *t = Record(YInt32TypeOf);
  const int32_t v = 5;
  HYString hText = nullptr;
  HYString hBad = MakeString(Width::kNarrow, "Q");
  EXPECT_EQ(t->pValueToString(nullptr, 4, nullptr, &hText), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(t->pValueToString(&v, 8, nullptr, &hText), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valueSize");
  // The missing out-pointer is found before the bad format is read.
  EXPECT_EQ(t->pValueToString(&v, 4, hBad, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phString");
  EXPECT_EQ(t->pValueToString(&v, 4, hBad, &hText), -13);
  EXPECT_LAST_ERROR(-13, "Invalid number format character in format string");
  EXPECT_EQ(hText, nullptr);
  YStringFree(hBad);
}

TEST(ValueTypes, BooleanWithoutFormatHandsOutTheSharedWord) {
  const YType *t = Record(YBooleanTypeOf);
  const YBoolean yes = 1, no = 0;
  HYString hEmpty = MakeString(Width::kWide, "");
  HYString first = nullptr, second = nullptr, third = nullptr, other = nullptr;
  ASSERT_EQ(t->pValueToString(&yes, 4, nullptr, &first), 0);
  ASSERT_EQ(t->pValueToString(&yes, 4, hEmpty, &second), 0);
  const YBoolean seven = 7;
  ASSERT_EQ(t->pValueToString(&seven, 4, nullptr, &third), 0);
  ASSERT_EQ(t->pValueToString(&no, 4, nullptr, &other), 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, third);
  EXPECT_NE(first, other);
  EXPECT_EQ(TextOf(other), "False");
  for (HYString h : {first, second, third, other, hEmpty}) YStringFree(h);
}

TEST(ValueTypes, ParseThroughTheRecord) {
  const struct {
    YTypeOfProc typeOf;
    Width width;  // of text and format
    const char *text;
    const char *format;
    bool tryMode;
    YResult code;
    uint64_t value;  // after a call that succeeds; the buffer starts as 0x5A bytes
    uint32_t result;
  } cases[] = {
      {YInt32TypeOf, Width::kNarrow, "  -42 ", nullptr, false, 0, Bits<int32_t>(-42), 9},
      {YInt32TypeOf, Width::kWide, "  -42 ", nullptr, true, 0, Bits<int32_t>(-42), 1},
      {YInt32TypeOf, Width::kWide, "ABCD", "C", false, 0, 0x44434241, 9},
      {YInt32TypeOf, Width::kNarrow, "ABCD", "C^", false, 0, 0x41424344, 9},
      {YInt32TypeOf, Width::kNarrow, "2147483648", nullptr, false, -8, 0, 9},
      {YInt32TypeOf, Width::kNarrow, "abc", nullptr, true, 0, 0, 0},
      {YInt32TypeOf, Width::kWide, "abc", "E", true, -13, 0x5A5A5A5A, 9},
      {YUInt8TypeOf, Width::kNarrow, "255", nullptr, false, 0, 255, 9},
      {YInt64TypeOf, Width::kWide, "-9223372036854775808", nullptr, false, 0,
       0x8000000000000000ull, 9},
      {YPointerTypeOf, Width::kNarrow, "7ffe0000", nullptr, false, 0, 0x7FFE0000, 9},
      {YResultTypeOf, Width::kNarrow, "-13", nullptr, false, 0, Bits<int32_t>(-13), 9},
      {YBooleanTypeOf, Width::kNarrow, " TRUE ", nullptr, false, 0, 1, 9},
      {YBooleanTypeOf, Width::kWide, "no", "Yes/No", false, 0, 0, 9},
      {YBooleanTypeOf, Width::kNarrow, "yes", nullptr, true, 0, 0x5A5A5A5A, 0},
      {YBooleanTypeOf, Width::kNarrow, "yes", nullptr, false, -13, 0x5A5A5A5A, 9},
      {YDoubleTypeOf, Width::kNarrow, "0.1", nullptr, false, 0, Bits(0.1), 9},
      {YDoubleTypeOf, Width::kWide, "4.9e-324", nullptr, false, 0, 1, 9},
      {YSingleTypeOf, Width::kWide, "1.5", nullptr, true, 0, Bits(1.5f), 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " " << (c.format ? c.format : "(null)"));
    const YType *t = Record(c.typeOf);
    HYString hText = MakeString(c.width, c.text);
    HYString hFormat = c.format != nullptr ? MakeString(c.width, c.format) : nullptr;
    uint64_t value = 0x5A5A5A5A5A5A5A5Aull;
    uint32_t result = 9;
    EXPECT_EQ(t->pParseValue(nullptr, hText, hFormat, c.tryMode, &value, t->instanceSize,
                             &result),
              c.code);
    if (c.code < 0) ytest::ClearLastError();
    const uint64_t mask = t->instanceSize == 8 ? ~0ull : (1ull << (8 * t->instanceSize)) - 1;
    if (c.code == 0) {
      EXPECT_EQ(value & mask, c.value & mask);
    }
    EXPECT_EQ(value & ~mask, 0x5A5A5A5A5A5A5A5Aull & ~mask);  // nothing written past the value
    EXPECT_EQ(result, c.result);
    YStringFree(hText);
    YStringFree(hFormat);
  }
}

TEST(ValueTypes, ParseRefusesAWrongSizeEvenInTryMode) {
  const YType *t = Record(YInt16TypeOf);
  HYString hText = MakeString(Width::kNarrow, "5");
  int32_t value = 0;
  uint32_t result = 9;
  EXPECT_EQ(t->pParseValue(nullptr, hText, nullptr, 1, &value, 4, &result), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valueSize");
  EXPECT_EQ(result, 9u);
  YStringFree(hText);
}

}  // namespace
