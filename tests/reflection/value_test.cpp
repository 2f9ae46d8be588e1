// Boxed values, arrays and the value conversion.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "../core/test_types.h"
#include "reflection/value_convert.h"
#include "ytest.h"
#include "text/string_floor.h"
#include "ycore/array.h"
#include "ycore/callback.h"
#include "ycore/char_types.h"
#include "ycore/date_time.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/time_span.h"
#include "ycore/type.h"
#include "ycore/value.h"
#include "ycore/value_types.h"

namespace {

using Type = testtypes::TypeRef;
using testtypes::Count;

// Exercises boxed values, arrays of values and the raw conversion that works on plain memory,
// along with the disposal of objects whose own dispose fails. Values are boxed by the creators,
// read back through typed readers or as text, and compared by content, while reference counts show
// when an existing box is passed on instead of a new one being made. The conversion tests call
// YValueConvertRaw, mostly through a short wrapper, with source and destination types, attributes
// and sizes. Failures are checked by result code and often by the last error, which several tests
// clear afterwards so that it does not carry over.
std::u16string Text(HYString h) {
  const char16_t *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(ycore::ReadForm(h, &text, &length), 0);
  return std::u16string(text, static_cast<size_t>(length));
}

// The length -1 stands for a zero-terminated string. The caller owns the returned handle and has
// to free it.
HYString Str(const char *sz) {
  HYString h = nullptr;
  EXPECT_EQ(YStringCreateFromStrOrCharsA(sz, -1, &h), 0);
  return h;
}

// A box's text, or the failure code as text.
std::u16string BoxText(HYValue h, const char *format = nullptr) {
  // Without a format a null handle is passed on, and freeing that null handle afterwards is
  // allowed.
  HYString hFormat = format != nullptr ? Str(format) : nullptr;
  HYString hText = nullptr;
  const YResult r = YValueToString(h, 0, hFormat, &hText);
  YStringFree(hFormat);
  // Turns the code into a digit, so that a failure shows up in a comparison of texts: -8 becomes
  // error 8.
  if (r < 0) return u"error " + std::u16string(1, static_cast<char16_t>(u'0' - r));
  std::u16string s = Text(hText);
  YStringFree(hText);
  return s;
}

// Converts with no callbacks and with a source that has a value. One length serves both sides, so
// tests that need different lengths or a source without value call YValueConvertRaw directly.
YResult Convert(HYType hSrc, uint32_t srcAttributes, const void *pSrc, uint64_t srcSize,
                HYType hDst, uint32_t dstAttributes, void *pDst, uint64_t dstSize,
                int32_t *pHasValue = nullptr, int32_t replace = 0, int32_t length = 1) {
  return ycore::YValueConvertRaw(hSrc, srcAttributes, pSrc, srcSize, length, 1, nullptr, nullptr,
                                 nullptr, hDst, dstAttributes, pDst, dstSize, length, pHasValue,
                                 nullptr, nullptr, nullptr, replace, nullptr);
}

// Each call to YValueCreateRaw repairs the argument that the previous one was refused for. The
// out-pointer stays null throughout and is reported only in the last of them, which makes it the
// last check.
TEST(Value, CreationChecksInOrder) {
  Type int32(YInt32TypeOf), value(YValueTypeOf), string(YStringTypeOf);
  int32_t v[2] = {1, 2};
  EXPECT_EQ(YValueCreateRaw(nullptr, 0, v, 4, 1, 1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_EQ(YValueCreateRaw(int32, 0, v, 8, 2, 1, nullptr), -10);
  EXPECT_LAST_ERROR(-10, "attributes does not specify yaArray and valuesLength is not one");
  // The array flag now allows the length of 2, and the nullable flag becomes the reason for the
  // refusal.
  EXPECT_EQ(YValueCreateRaw(int32, YANullable | YAArray, v, 8, 2, 1, nullptr), -10);
  EXPECT_LAST_ERROR(-10, "Type expected to be non-nullable");
  // An int32 takes 4 bytes, so a size of 3 is refused.
  EXPECT_EQ(YValueCreateRaw(int32, 0, v, 3, 1, 1, nullptr), -10);
  EXPECT_LAST_ERROR(-10, "Value size is not equal to specified type instance size");
  EXPECT_EQ(YValueCreateRaw(int32, 0, v, 4, 1, 1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  HYValue h = nullptr;
  EXPECT_EQ(YValueCreateFromObject(int32, nullptr, 0, &h), -10);
  EXPECT_LAST_ERROR(-10, "The specified type is non-object");
  EXPECT_EQ(YValueCreateCustom(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                               nullptr),
            -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hFree");
  // A derived type and a base instance.
  HYObject base = testtypes::Make(testtypes::BTypeOf);
  // The object belongs to the unrelated test type B, so it is not an instance of the requested
  // value type.
  EXPECT_EQ(YValueCreateFromObject(value, base, 0, &h), -18);
  EXPECT_LAST_ERROR(-18, "Source object is not of destination type");
  YObjectUnref(base);
}

TEST(Value, NullsAndNullable) {
  Type int32(YInt32TypeOf), object(YObjectTypeOf);
  int32_t v = 7;
  // A non-null start value, so that the null result below must have been written by the call.
  HYValue h = reinterpret_cast<HYValue>(1);
  // The fourth argument says that there is no value. The call succeeds with a null box, although v
  // holds 7.
  ASSERT_EQ(YValueCreate(int32, &v, 4, 0, YANullable, &h), 0);
  EXPECT_EQ(h, nullptr);
  ASSERT_EQ(YValueCreate(int32, &v, 4, 1, YANullable, &h), 0);
  uint32_t attributes = 1;
  // The box does not keep the nullable flag: once there is a value, its attributes are 0. The
  // variable starts at 1 so that an unwritten output would fail.
  ASSERT_EQ(YValueGetAttributes(h, &attributes), 0);
  EXPECT_EQ(attributes, 0u);
  YObjectUnref(h);
  h = reinterpret_cast<HYValue>(1);
  EXPECT_EQ(YValueCreateFromStringN(nullptr, 0, &h), 0);
  EXPECT_EQ(h, nullptr);
  h = reinterpret_cast<HYValue>(1);
  EXPECT_EQ(YValueCreateFromObject(object, nullptr, 0, &h), 0);
  EXPECT_EQ(h, nullptr);
}

TEST(Value, BoxOfABoxIsTheBox) {
  Type object(YObjectTypeOf), value(YValueTypeOf);
  HYValue inner = nullptr;
  ASSERT_EQ(YValueCreateFromInt32(5, 0, &inner), 0);
  // Asking for either type returns the same box with one more reference, which takes the count
  // from 1 to 2.
  for (HYType t : {static_cast<HYType>(object), static_cast<HYType>(value)}) {
    HYValue outer = nullptr;
    ASSERT_EQ(YValueCreateFromObject(t, inner, 0, &outer), 0);
    EXPECT_EQ(outer, inner);
    EXPECT_EQ(Count(inner), 2);
    YObjectUnref(outer);
  }
  // Promoted: the buffer's reference becomes the result's, none is added.
  void *block = nullptr;
  ASSERT_EQ(YAlloc(8, &block), 0);
  // Adds the reference that the buffer will own, so the count is already 2 before the call. It is
  // still 2 afterwards; a call that added one of its own would leave 3.
  YObjectRef(inner);
  memcpy(block, &inner, 8);
  HYValue same = nullptr;
  ASSERT_EQ(YValueCreateRaw(value, YAPromoteValue, block, 8, 1, 1, &same), 0);
  EXPECT_EQ(same, inner);
  EXPECT_EQ(Count(inner), 2);
  YObjectUnref(same);
  YObjectUnref(inner);
}

TEST(Value, TypedReaders) {
  struct Case {
    HYValue box;
    const char *format;
    YResult code;
    int32_t value;
    const char *message;
  };
  HYValue d29 = nullptr, dBig = nullptr, dNaN = nullptr, s42 = nullptr, s5 = nullptr,
          empty = nullptr;
  ASSERT_EQ(YValueCreateFromDouble(2.9, 0, &d29), 0);
  ASSERT_EQ(YValueCreateFromDouble(2147483648.0, 0, &dBig), 0);
  ASSERT_EQ(YValueCreateFromDouble(std::nan(""), 0, &dNaN), 0);
  ASSERT_EQ(YValueCreateFromStringA("  -42 ", 0, &s42), 0);
  ASSERT_EQ(YValueCreateFromStringA("-5", 0, &s5), 0);
  ASSERT_EQ(YValueCreateFromStringA("", 0, &empty), 0);
  // The double 2.9 is cut to 2 and not rounded to 3. 2147483648 is one more than the largest
  // int32, so it overflows, and NaN is reported the same way. Spaces around -42 are skipped. With
  // the format D a sign is refused, although the same kind of text is accepted without a format.
  const Case cases[] = {
      {d29, nullptr, 0, 2, nullptr},
      {dBig, nullptr, -8, 0, "Overflow occurred"},
      {dNaN, nullptr, -8, 0, "Overflow occurred"},
      {s42, nullptr, 0, -42, nullptr},
      {s5, "D", -13, 0, "Sign is not allowed"},
      {empty, nullptr, -13, 0, "No digits found in string"},
  };
  for (const Case &c : cases) {
    HYString hFormat = c.format != nullptr ? Str(c.format) : nullptr;
    int32_t out = 0;
    EXPECT_EQ(YValueToInt32(c.box, 0, hFormat, &out), c.code);
    if (c.code == 0)
      EXPECT_EQ(out, c.value);
    else
      EXPECT_LAST_ERROR(c.code, c.message);
    YStringFree(hFormat);
    // Each box is released once its row is done, so the variables above no longer hold usable
    // handles after the loop.
    YObjectUnref(c.box);
  }
  HYValue i64 = nullptr, tenth = nullptr, big = nullptr, truth = nullptr;
  // The number is 2^53 + 1, which a double cannot hold. It lies halfway between two doubles and
  // goes to the even one, 2^53.
  ASSERT_EQ(YValueCreateFromInt64(9007199254740993, 0, &i64), 0);
  double d = 0;
  ASSERT_EQ(YValueToDouble(i64, 0, nullptr, &d), 0);
  EXPECT_EQ(d, 9007199254740992.0);
  ASSERT_EQ(YValueCreateFromStringA("0.1", 0, &tenth), 0);
  ASSERT_EQ(YValueToDouble(tenth, 0, nullptr, &d), 0);
  uint64_t bits = 0;
  // Compares the bits, so a parser that misses the nearest double to 0.1 by a single step is
  // caught.
  memcpy(&bits, &d, 8);
  EXPECT_EQ(bits, 0x3FB999999999999Au);
  // The number is 2^60 + 2^36 + 1. Floats of this size are 2^37 apart, so it lies just above the
  // midpoint and must round up to 2^60 + 2^37. Going through a double first would lose the final
  // 1, leave an exact tie and round down to 2^60.
  ASSERT_EQ(YValueCreateFromInt64(1152921573326323713, 0, &big), 0);
  float f = 0;
  ASSERT_EQ(YValueToSingle(big, 0, nullptr, &f), 0);
  EXPECT_EQ(static_cast<double>(f), 1152921642045800448.0);
  ASSERT_EQ(YValueCreateFromStringA("True", 0, &truth), 0);
  YBoolean b = 0;
  ASSERT_EQ(YValueToBoolean(truth, 0, nullptr, &b), 0);
  EXPECT_EQ(b, 1);
  // A new box is needed because the loop above released the first one. NaN counts as true, as it
  // is not equal to zero.
  ASSERT_EQ(YValueCreateFromDouble(std::nan(""), 0, &dNaN), 0);
  b = 0;
  ASSERT_EQ(YValueToBoolean(dNaN, 0, nullptr, &b), 0);
  EXPECT_EQ(b, 1);
  for (HYValue h : {i64, tenth, big, truth, dNaN}) YObjectUnref(h);
}

TEST(Value, Text) {
  HYValue i = nullptr, arr = nullptr, none = nullptr;
  ASSERT_EQ(YValueCreateFromInt32(42, 0, &i), 0);
  // The precision in the format pads with zeros: 42 becomes five digits, 00042.
  EXPECT_EQ(BoxText(i, "D5"), u"00042");
  const double ds[] = {1.5, 2.0};
  ASSERT_EQ(YArrayCreateFromDoubleArray(ds, 2, 0, &arr), 0);
  EXPECT_EQ(BoxText(arr), u"[1.5, 2]");
  // A null pointer is accepted together with the length 0 and gives an empty array, not a null
  // handle.
  ASSERT_EQ(YArrayCreateFromDoubleArray(nullptr, 0, 0, &none), 0);
  EXPECT_EQ(BoxText(none), u"[]");
  HYString h = nullptr;
  // The object's own to-string operation.
  auto *pType = static_cast<YObjectType *>(static_cast<YObject *>(arr)->hType);
  ASSERT_EQ(pType->pToString(arr, nullptr, &h), 0);
  EXPECT_EQ(Text(h), u"[1.5, 2]");
  YStringFree(h);
  int32_t out = 0;
  // An array has no single number to give, so the reader refuses it instead of taking the first
  // element.
  EXPECT_EQ(YValueToInt32(arr, 0, nullptr, &out), -18);
  EXPECT_LAST_ERROR(-18, "Can not cast array value to non-array value");
  for (HYValue x : {i, arr, none}) YObjectUnref(x);
}

TEST(Value, EqualityAndHash) {
  HYValue a = nullptr, b = nullptr, c = nullptr, arr = nullptr, u = nullptr;
  ASSERT_EQ(YValueCreateFromInt32(5, 0, &a), 0);
  ASSERT_EQ(YValueCreateFromInt32(5, 0, &b), 0);
  ASSERT_EQ(YValueCreateFromUInt32(5, 0, &u), 0);
  const int32_t one[] = {5}, two[] = {9, 9};
  ASSERT_EQ(YArrayCreateFromInt32Array(one, 1, 0, &arr), 0);
  ASSERT_EQ(YArrayCreateFromInt32Array(two, 2, 0, &c), 0);
  // The start values all differ, so outputs that were left unwritten could not look like equal
  // hashes or a valid answer.
  uint32_t equal = 9, ha = 1, hb = 2, hc = 3;
  ASSERT_EQ(YObjectEquals(a, b, &equal), 0);
  EXPECT_EQ(equal, 1u);
  // A single 5 and an array with 5 as its only element are different values.
  ASSERT_EQ(YObjectEquals(a, arr, &equal), 0);
  EXPECT_EQ(equal, 0u);
  // The number is the same, but the boxes hold int32 and uint32, and equality takes the type into
  // account.
  ASSERT_EQ(YObjectEquals(a, u, &equal), 0);
  EXPECT_EQ(equal, 0u);
  ASSERT_EQ(YObjectGetHashCode(a, &ha), 0);
  ASSERT_EQ(YObjectGetHashCode(b, &hb), 0);
  EXPECT_EQ(ha, hb);
  ASSERT_EQ(YObjectGetHashCode(c, &hc), 0);
  EXPECT_EQ(hc, 0u);  // two equal elements
  int32_t order = 0;
  // Boxes have no order, so comparing fails even for two that are equal.
  EXPECT_EQ(YObjectCompareTo(a, b, &order), -6);
  EXPECT_LAST_ERROR(-6, "The specified object is not comparable");
  for (HYValue x : {a, b, c, arr, u}) YObjectUnref(x);
}

TEST(Value, ChangeType) {
  Type int32(YInt32TypeOf), value(YValueTypeOf);
  HYValue empty = nullptr, twelve = nullptr, out = nullptr;
  ASSERT_EQ(YValueCreateFromStringA("", 0, &empty), 0);
  out = reinterpret_cast<HYValue>(1);
  // An empty string becomes a null box and counts as success. Reading the same text with
  // YValueToInt32 fails with -13 instead.
  ASSERT_EQ(YValueChangeType(empty, int32, 0, nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(YValueCreateFromStringA("12", 0, &twelve), 0);
  ASSERT_EQ(YValueChangeType(twelve, int32, 0, nullptr, &out), 0);
  int32_t v = 0;
  ASSERT_EQ(YValueToInt32(out, 0, nullptr, &v), 0);
  EXPECT_EQ(v, 12);
  YObjectUnref(out);
  // Every box already is a value, so the same handle comes back with a reference of its own, which
  // is released next.
  ASSERT_EQ(YValueChangeType(twelve, value, 0, nullptr, &out), 0);
  EXPECT_EQ(out, twelve);
  YObjectUnref(out);
  YObjectUnref(twelve);
  YObjectUnref(empty);
}

// The conversion's cases as one table: the source and destination codes and
// bits, with the result.
TEST(ValueConvert, Numbers) {
  Type i8(YInt8TypeOf), u8(YUInt8TypeOf), i16(YInt16TypeOf), i32(YInt32TypeOf),
      u32(YUInt32TypeOf), i64(YInt64TypeOf), u64(YUInt64TypeOf), ss(YSSizeTypeTypeOf),
      sz(YSizeTypeTypeOf), res(YResultTypeOf), sgl(YSingleTypeOf), dbl(YDoubleTypeOf),
      attrs(YAttributesTypeOf), dt(YDateTimeTypeOf), ts(YTimeSpanTypeOf);
  // One conversion, with the values kept as raw 64-bit patterns. The conversion receives the
  // address of srcBits with the real size, so a narrow source is read from the first bytes: the
  // 2-byte source 0xFFFB is the int16 value -5. This relies on little-endian byte order.
  struct Case {
    HYType src;
    uint32_t srcAttributes;
    uint64_t srcBits;
    uint64_t srcSize;
    HYType dst;
    uint32_t dstAttributes;
    uint64_t dstSize;
    YResult code;
    uint64_t dstBits;
  };
  const uint64_t m1 = ~uint64_t{0};
  // Two values that have no place in their destinations. -0.5 is refused for uint8, although
  // cutting off its fraction would give zero, and infinity is refused for the single type.
  const double half = -0.5, inf = std::numeric_limits<double>::infinity();
  uint64_t halfBits, infBits;
  memcpy(&halfBits, &half, 8);
  memcpy(&infBits, &inf, 8);
  // 300 exceeds uint8's 255 but fits int16. The bits 0xFFFFFFFF are -1 as int32 and overflow
  // uint32, unless either side is sign neutral, which keeps the bits. A sign-neutral int16 0xFFFF
  // widens to 65535, not to -1. A result type refuses uint32 even when it is sign neutral, but
  // takes the int16 -5 and extends its sign to 0xFFFFFFFB. Dates convert to int64 with the same
  // number, but not to time spans.
  const Case cases[] = {
      {i32, 0, 300, 4, u8, 0, 1, -8, 0},
      {i32, 0, 300, 4, i16, 0, 2, 0, 300},
      {i32, 0, 0xFFFFFFFF, 4, u32, 0, 4, -8, 0},
      {i32, YASignNeutral, 0xFFFFFFFF, 4, u32, 0, 4, 0, 0xFFFFFFFF},
      {i32, 0, 0xFFFFFFFF, 4, u32, YASignNeutral, 4, 0, 0xFFFFFFFF},
      {u64, YASignNeutral, m1, 8, i32, 0, 4, 0, 0xFFFFFFFF},
      {u64, 0, m1, 8, i32, 0, 4, -8, 0},
      {i16, YASignNeutral, 0xFFFF, 2, u32, 0, 4, 0, 65535},
      {u64, YASignNeutral, m1, 8, ss, 0, 8, -8, 0},
      {sz, YASignNeutral, m1, 8, ss, 0, 8, 0, m1},
      {u32, 0, 5, 4, res, 0, 4, -18, 0},
      {u32, YASignNeutral, 5, 4, res, 0, 4, -18, 0},
      {i16, 0, 0xFFFB, 2, res, 0, 4, 0, 0xFFFFFFFB},
      {attrs, 0, 0x80000000, 4, u32, 0, 4, 0, 0x80000000},
      {dbl, 0, halfBits, 8, u8, 0, 1, -8, 0},
      {dbl, 0, infBits, 8, sgl, 0, 4, -8, 0},
      {dt, 0, 12345, 8, i64, 0, 8, 0, 12345},
      {dt, 0, 12345, 8, ts, 0, 8, -18, 0},
      {i8, 0, 0xFF, 1, i64, 0, 8, 0, m1},
  };
  for (const Case &c : cases) {
    // Cleared for each row, so the upper bytes stay zero when the destination is narrower than 8
    // bytes. That is why an int32 result of -1 is expected as 0xFFFFFFFF.
    uint64_t out = 0;
    const YResult r = Convert(c.src, c.srcAttributes, &c.srcBits, c.srcSize, c.dst,
                              c.dstAttributes, &out, c.dstSize);
    // The difference of the pointers prints the index of the failing row.
    EXPECT_EQ(r, c.code) << &c - cases;
    if (r == 0) {
      EXPECT_EQ(out, c.dstBits) << &c - cases;
    }
    if (r == -18) {
      EXPECT_LAST_ERROR(-18, "Can not cast source value to destination value");
    }
    // Keeps the error of a row that is meant to fail from reaching the next one.
    ytest::ClearLastError();
  }
}

TEST(ValueConvert, BoxesNullsAndArrays) {
  Type i32(YInt32TypeOf), value(YValueTypeOf), object(YObjectTypeOf), dbl(YDoubleTypeOf),
      str(YStringTypeOf);
  HYValue five = nullptr;
  ASSERT_EQ(YValueCreateFromInt32(5, 0, &five), 0);
  double d = 0;
  // The source is a handle to a box, hence the size 8. The conversion looks inside and turns the
  // int32 5 into 5.0.
  ASSERT_EQ(Convert(value, 0, &five, 8, dbl, 0, &d, 8), 0);
  EXPECT_EQ(d, 5.0);
  for (HYType t : {static_cast<HYType>(value), static_cast<HYType>(object)}) {
    HYObject h = nullptr;
    ASSERT_EQ(Convert(value, 0, &five, 8, t, 0, &h, 8), 0);
    EXPECT_EQ(h, five);
    EXPECT_EQ(Count(five), 2);
    YObjectUnref(h);
  }
  HYValue none = nullptr;
  int32_t v = 3, has = 7;
  // A null box converted to a nullable type is a success without value. The flag drops from 7 to
  // 0, and the number itself is cleared as well.
  ASSERT_EQ(Convert(value, 0, &none, 8, i32, YANullable, &v, 4, &has), 0);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(v, 0);
  HYString s = Str("x");
  // The last argument asks for replacement, so the string x held by the variable is released when
  // null takes its place. The test therefore has nothing left to free.
  ASSERT_EQ(Convert(value, 0, &none, 8, str, 0, &s, 8, nullptr, 1), 0);
  EXPECT_EQ(s, nullptr);
  // The same null box, but the destination has no way to say that there is no value.
  EXPECT_EQ(Convert(value, 0, &none, 8, i32, 0, &v, 4), -18);
  EXPECT_LAST_ERROR(-18, "Can not cast NULL value to the specified type");
  HYString empty = Str("");
  has = 7;
  // An empty string counts as no value for a nullable number. Without the flag, as in the next
  // call, it is text without digits and fails with -13.
  ASSERT_EQ(Convert(str, 0, &empty, 8, i32, YANullable, &v, 4, &has), 0);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(Convert(str, 0, &empty, 8, i32, 0, &v, 4), -13);
  ytest::ClearLastError();
  YStringFree(empty);
  const int32_t three[] = {1, 2, 3};
  HYString text = nullptr;
  // An array of three goes into one string, so the lengths 3 and 1 are both valid here.
  ASSERT_EQ(ycore::YValueConvertRaw(i32, YAArray, three, 12, 3, 1, nullptr, nullptr, nullptr, str,
                                    0, &text, 8, 1, nullptr, nullptr, nullptr, nullptr, 0,
                                    nullptr),
            0);
  EXPECT_EQ(Text(text), u"[1, 2, 3]");
  YStringFree(text);
  int32_t two[2];
  // From array to array the lengths must match exactly, and here 3 elements meet room for 2.
  EXPECT_EQ(ycore::YValueConvertRaw(i32, YAArray, three, 12, 3, 1, nullptr, nullptr, nullptr, i32,
                                    YAArray, two, 8, 2, nullptr, nullptr, nullptr, nullptr, 0,
                                    nullptr),
            -10);
  EXPECT_LAST_ERROR(-10, "dstValuesLength is not equal to srcValuesLength");
  // Replace releases the string a variable held.
  HYString held = Str("old");
  // A second handle to the old text. It is freed on its own at the end, so replacing held must
  // release only what held itself owned.
  HYString keep = nullptr;
  YStringClone(held, &keep);
  ASSERT_EQ(Convert(i32, 0, &three[1], 4, str, 0, &held, 8, nullptr, 1), 0);
  EXPECT_EQ(Text(held), u"2");
  YStringFree(held);
  YStringFree(keep);
  YObjectUnref(five);
}

TEST(ValueConvert, DateTimes) {
  // A zone one hour ahead of UTC, with summer time from the end of March to the end of October.
  // Setting it here makes the expected result independent of the machine. The call to tzset is
  // needed for the change to take effect.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  Type dt(YDateTimeTypeOf);
  YDateTime local = 0, global = 0, ten = 0;
  ASSERT_EQ(YDateTimeCreate(2024, 7, 1, 12, 0, 0, 0, &local), 0);
  ASSERT_EQ(YDateTimeCreate(2024, 7, 1, 10, 0, 0, 0, &ten), 0);
  // The first of July falls into summer time, two hours ahead, so 12:00 local time is 10:00 global
  // time.
  ASSERT_EQ(Convert(dt, YALocal, &local, 8, dt, YAGlobal, &global, 8), 0);
  EXPECT_EQ(global, ten);
  // Without value: the null result, no element read.
  int32_t has = 9;
  // Set to a nonzero value so that the cleared result below is really the work of the call.
  global = 77;
  ASSERT_EQ(ycore::YValueConvertRaw(dt, YALocal | YANullable, &local, 8, 1, 0, nullptr, nullptr,
                                    nullptr, dt, YAGlobal | YANullable, &global, 8, 1, &has,
                                    nullptr, nullptr, nullptr, 0, nullptr),
            0);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(global, 0);
  // Again a source without value, but the destination is not nullable and the caller passes no
  // flag to receive the answer.
  EXPECT_EQ(ycore::YValueConvertRaw(dt, YALocal | YANullable, &local, 8, 1, 0, nullptr, nullptr,
                                    nullptr, dt, YAGlobal, &global, 8, 1, nullptr, nullptr,
                                    nullptr, nullptr, 0, nullptr),
            -18);
  EXPECT_LAST_ERROR(-18, "Destination value is non-nullable");
  // Takes the zone out of the environment again, since the setting applies to the whole process
  // and to the tests that follow.
  unsetenv("TZ");
  tzset();
}

// A struct whose free releases a string without clearing it and whose set
// fails on a marked value.
struct Marked {
  HYString hText;
  // Any value other than 0 makes copying and setting fail.
  int64_t mark;
};
YStructType gMarkedRecord{};
HYType gMarkedType = nullptr;
// Leaves the old handle in place after releasing it. Whoever calls this must clear the element or
// never free it again.
YResult MarkedFree(void *pValue, uint64_t) {
  YStringFree(static_cast<Marked *>(pValue)->hText);
  return 0;
}
// Expects a destination that holds nothing yet, because it overwrites the handle there without
// releasing it.
YResult MarkedCopy(const void *pSrc, uint64_t, void *pDst, uint64_t) {
  const Marked *s = static_cast<const Marked *>(pSrc);
  if (s->mark != 0) return ycore::Fail(-1, "marked");
  Marked *d = static_cast<Marked *>(pDst);
  d->mark = 0;
  return YStringClone(s->hText, &d->hText);
}
// Looks at the mark before it frees the destination, so a refused set leaves the old value intact.
// Otherwise it frees and then copies, which would not work if source and destination were the same
// element.
YResult MarkedSet(const void *pSrc, uint64_t a, void *pDst, uint64_t b) {
  if (static_cast<const Marked *>(pSrc)->mark != 0) return ycore::Fail(-1, "marked");
  MarkedFree(pDst, b);
  return MarkedCopy(pSrc, a, pDst, b);
}
// Fills the static record with the struct's size and its three value operations. The conversion
// finds them through this record and does not know the struct itself.
YResult MarkedInit(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gMarkedRecord, u"TestMarked", Y_STRUCT_TYPE_RECORD_SIZE);
  t.kind = Y_TYPE_KIND_STRUCT;
  t.instanceSize = sizeof(Marked);
  t.pFreeValue = MarkedFree;
  t.pCopyValue = MarkedCopy;
  t.pSetValue = MarkedSet;
  *ppType = &gMarkedRecord;
  return 0;
}
// Has the signature of the library's own type functions, so the tests can use this type like a
// built-in one.
YResult MarkedTypeOf(HYType *phType) { return ycore::TypeOf(MarkedInit, &gMarkedType, phType); }

TEST(ValueConvert, AFailedReplaceLeavesNoReleasedValue) {
  Type marked(MarkedTypeOf);
  // Only the third element is marked. The first two are replaced successfully before the failure
  // comes.
  Marked src[3] = {{Str("a"), 0}, {Str("b"), 0}, {Str("c"), 1}};
  Marked dst[3] = {{Str("x"), 0}, {Str("y"), 0}, {Str("z"), 0}};
  ASSERT_EQ(gMarkedRecord.type.typeCode, 1u);
  // Through a second type deriving nothing: the same type copies by set.
  EXPECT_EQ(ycore::YValueConvertRaw(marked, YAArray, src, sizeof(src), 3, 1, nullptr, nullptr,
                                    nullptr, marked, YAArray, dst, sizeof(dst), 3, nullptr,
                                    nullptr, nullptr, nullptr, 1, nullptr),
            -1);
  ytest::ClearLastError();
  // The two elements already replaced must be released and cleared when the third one fails. Since
  // MarkedFree does not clear anything, the conversion has to do it; a handle left here would be
  // released a second time by the calls below.
  EXPECT_EQ(dst[0].hText, nullptr);
  EXPECT_EQ(dst[1].hText, nullptr);
  MarkedFree(&dst[0], 16);  // nothing released twice
  MarkedFree(&dst[1], 16);
  // The third set was refused before it touched its destination, so the string z is still there to
  // be freed.
  MarkedFree(&dst[2], 16);
  for (Marked &m : src) YStringFree(m.hText);
}

// Custom arrays: every free call happens, the release reports the failure.
std::atomic<int> gFreed{0};
// Counts the call and frees the memory before it reports anything, so the failure of the second
// call does not leak its element.
YResult FreeFailingSecond(void *pValue, void *) {
  const int n = ++gFreed;
  std::free(pValue);
  return n == 2 ? -1 : 0;
}
// Ignores both values and answers from its parameter alone. Two different pointers can therefore
// be equal only if the callback was really asked.
YResult SameByParam(void *, void *, uint32_t *pEqual, void *pParam) {
  *pEqual = pParam != nullptr;
  return 0;
}

TEST(Array, CustomDisposalRunsToItsEnd) {
  void *ptrs[3] = {std::malloc(4), std::malloc(4), std::malloc(4)};
  HYArray h = nullptr;
  ASSERT_EQ(YArrayCreateCustom(ptrs, 3, FreeFailingSecond, nullptr, nullptr, nullptr, nullptr,
                               nullptr, 0, &h),
            0);
  // The count starts afresh, because the callback's answer depends on the number of the call.
  gFreed = 0;
  // The release returns the failure of the second element although the third one is freed
  // successfully after it.
  EXPECT_EQ(YObjectUnref(h), -1);
  EXPECT_EQ(gFreed.load(), 3);
  ytest::ClearLastError();
  EXPECT_TRUE(ytest::NoLeaks());
  // The out-pointer is null as well, but the missing free function is the one reported, so it is
  // checked first.
  EXPECT_EQ(YArrayCreateCustom(ptrs, 3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                               nullptr),
            -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hFree");
}

// The custom elements in the next test are local variables, so there is nothing to release.
YResult NoFree(void *, void *) { return 0; }

TEST(Array, CustomEqualityThroughOneEqualsCallback) {
  int x = 0, y = 0;
  void *a[1] = {&x}, *b[1] = {&y};
  HYCallback hFree = nullptr, hEq = nullptr, hEq2 = nullptr;
  ASSERT_EQ(YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(NoFree), nullptr, &hFree), 0);
  ASSERT_EQ(YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(SameByParam), &x, &hEq), 0);
  // Has the same function and parameter as hEq but is a separate callback object.
  ASSERT_EQ(YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(SameByParam), &x, &hEq2), 0);
  ASSERT_NE(hEq, hEq2);
  HYArray p = nullptr, q = nullptr, r = nullptr;
  ASSERT_EQ(YArrayCreateCustomN(a, 1, hFree, nullptr, hEq, 0, &p), 0);
  ASSERT_EQ(YArrayCreateCustomN(b, 1, hFree, nullptr, hEq, 0, &q), 0);
  ASSERT_EQ(YArrayCreateCustomN(b, 1, hFree, nullptr, hEq2, 0, &r), 0);
  uint32_t equal = 0;
  // The elements point to x and y, so their addresses differ. The arrays are equal because they
  // share one callback and it says so.
  ASSERT_EQ(YObjectEquals(p, q, &equal), 0);
  EXPECT_EQ(equal, 1u);
  // q and r hold the same element, yet r differs from p. What counts is the identity of the
  // callback, not the function behind it.
  ASSERT_EQ(YObjectEquals(p, r, &equal), 0);
  EXPECT_EQ(equal, 0u);
  for (HYArray h : {p, q, r}) YObjectUnref(h);
  for (HYCallback h : {hFree, hEq, hEq2}) YCallbackFree(h);
}

TEST(Array, CreatorsAndReaders) {
  const int32_t three[] = {1, 2, 3};
  HYArray h = nullptr;
  ASSERT_EQ(YArrayCreateFromInt32Array(three, 3, 0, &h), 0);
  int32_t length = 0;
  uint64_t size = 0;
  uint32_t attributes = 0;
  ASSERT_EQ(YArrayGetLength(h, &length), 0);
  ASSERT_EQ(YValueGetSize(h, &size), 0);
  ASSERT_EQ(YValueGetAttributes(h, &attributes), 0);
  EXPECT_EQ(length, 3);
  // The size covers the whole array: three elements of 4 bytes each.
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(attributes, 4u);
  HYValue e = nullptr;
  // Valid indexes run from 0 to 2. The length itself is refused, just like a negative index.
  EXPECT_EQ(YArrayGetValue(h, 3, &e), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "index");
  EXPECT_EQ(YArrayGetValue(h, -1, &e), -12);
  EXPECT_LAST_ERROR(-12, "index is less than zero", "index");
  HYString text = nullptr;
  ASSERT_EQ(YArrayGetValueAsString(h, 1, 0, nullptr, &text), 0);
  EXPECT_EQ(Text(text), u"2");
  YStringFree(text);
  int32_t out[3] = {};
  // The destination must have exactly as many elements as the array. Copying just the first two is
  // not offered.
  EXPECT_EQ(YArrayCopyToInt32Array(h, 0, nullptr, out, 2), -10);
  EXPECT_LAST_ERROR(-10, "dstValuesLength is not equal to srcValuesLength");
  double ds[3] = {};
  // Copying converts each element, here from int32 to double.
  ASSERT_EQ(YArrayCopyToDoubleArray(h, 0, nullptr, ds, 3), 0);
  EXPECT_EQ(ds[2], 3.0);
  // A negative length is reported with the null-argument code and the name of the length
  // parameter.
  EXPECT_EQ(YArrayCopyToInt32Array(h, 0, nullptr, out, -1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "valuesLength");
  EXPECT_EQ(YArrayCopyTo(nullptr, nullptr, 0, nullptr, nullptr, 0, 0), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hValue");
  YObjectUnref(h);

  // The middle entry is null. It is accepted on creation and reads back as an empty text.
  const char *texts[] = {"ab", nullptr, "17"};
  ASSERT_EQ(YArrayCreateFromStringArrayA(texts, 3, 0, &h), 0);
  HYString got[3] = {};
  ASSERT_EQ(YArrayCopyToStringArray(h, 0, nullptr, got, 3), 0);
  EXPECT_EQ(Text(got[0]), u"ab");
  EXPECT_EQ(Text(got[1]), u"");
  int32_t seventeen = 0;
  // Converts the text element 17 into a number while reading it.
  ASSERT_EQ(YArrayGetValueAsInt32(h, 2, 0, nullptr, &seventeen), 0);
  EXPECT_EQ(seventeen, 17);
  YStringFreeArray(nullptr, 0);
  for (HYString s : got) YStringFree(s);
  YObjectUnref(h);

  ASSERT_EQ(YArrayCreateFromInt32Array(nullptr, 0, 0, &h), 0);
  // An empty array has no valid index, not even 0.
  EXPECT_EQ(YArrayGetValue(h, 0, &e), -12);
  ytest::ClearLastError();
  YObjectUnref(h);
  HYObject objects[1] = {nullptr};
  ASSERT_EQ(YArrayCreateFromObjectArrayP(YObjectTypeOf, objects, 1, 0, &h), 0);
  e = reinterpret_cast<HYValue>(1);
  // Reading a null object succeeds and gives a null box. The start value of 1 shows that the
  // output was written.
  ASSERT_EQ(YArrayGetValue(h, 0, &e), 0);
  EXPECT_EQ(e, nullptr);
  YObjectUnref(h);
}

// Four threads read one box at once.
TEST(ValueThreads, ConvertOneBox) {
  HYValue h = nullptr;
  ASSERT_EQ(YValueCreateFromStringA("12345", 0, &h), 0);
  // Counted by all threads at once, so it must be atomic. The threads only count, and the check
  // itself runs after they have joined.
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        int32_t v = 0;
        double d = 0;
        // Both readers parse the box's string again on every pass, so any state that the
        // conversions changed in the shared box could show up as a wrong number.
        if (YValueToInt32(h, 0, nullptr, &v) != 0 || v != 12345) ++bad;
        if (YValueToDouble(h, 0, nullptr, &d) != 0 || d != 12345.0) ++bad;
      }
    });
  for (auto &t : threads) t.join();
  EXPECT_EQ(bad.load(), 0);
  YObjectUnref(h);
}

}  // namespace

namespace {

// D : B whose own dispose fails: B's level still runs and the memory goes.
struct DObject {
  // Has to be the first member, so that a handle to a D object can also be read as a B object by
  // the operations of B.
  testtypes::BObject base;
  void *block;
};
YObjectType gDRecord{};
HYType gDType = nullptr;
// Frees its own block first and fails afterwards, so the failure leaves nothing of this level
// behind.
YResult DDispose(HYObject h) {
  std::free(static_cast<DObject *>(h)->block);
  return ycore::Fail(-1, "D dispose failed");
}
// Derives from B by naming its type function and instance size, and replaces only the dispose
// operation. B's dispose is not called from DDispose; the library runs the levels one after the
// other.
YResult DTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gDRecord, u"TestD", sizeof(DObject));
  t.header.flags = 0;
  t.pBaseTypeOf = testtypes::BTypeOf;
  t.baseInstanceSize = sizeof(testtypes::BObject);
  gDRecord.pDispose = DDispose;
  *ppType = &gDRecord;
  return 0;
}
YResult DTypeOf(HYType *phType) { return ycore::TypeOf(DTypeInit, &gDType, phType); }

TEST(ObjectDisposal, AFailingLevelLetsTheOthersRun) {
  HYObject h = testtypes::Make(DTypeOf);
  ASSERT_NE(h, nullptr);
  // Gives the D level something to free, so that the leak check at the end covers it too.
  static_cast<DObject *>(h)->block = std::malloc(16);
  // Drops whatever creating the object may have logged, leaving only the entries of the disposal.
  testtypes::gLog.clear();
  // The error of the D level is the result of the release, and B's level, which runs after it,
  // does not replace the last error.
  EXPECT_EQ(YObjectUnref(h), -1);
  EXPECT_LAST_ERROR(-1, "D dispose failed");
  // Exactly one entry: the B level ran in spite of the failure, and it ran only once.
  ASSERT_EQ(testtypes::gLog.size(), 1u);
  EXPECT_EQ(testtypes::gLog[0], "B.dispose");
  EXPECT_TRUE(ytest::NoLeaks());
}

}  // namespace
