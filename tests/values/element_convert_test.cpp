/*
 * Runs the array element converters that FindElementConverter returns for a destination and source
 * type code. One converts a single value and hands back the result code; the argument, character
 * set, in-place and array tests call the converter directly, since One clears the last error that
 * some of them check. A code of 0 means success and -8 a value that the destination can't hold.
 * Several tests also pin what is left in the destination after a refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "values/element_convert.h"
#include "ytest.h"

namespace {

using ycore::FindElementConverter;

// Converts one source element; returns the result code.
template <class D, class S>
YResult One(YTypeCode dst, YTypeCode src, S value, D *out) {
  const ycore::ElementConverter convert = FindElementConverter(dst, src);
  EXPECT_NE(convert, nullptr) << dst << " <- " << src;
  // EXPECT_NE doesn't stop the function, so this return keeps a null function pointer from being
  // called; -1 is a code no test here expects.
  if (convert == nullptr) return -1;
  const YResult r = convert(out, &value, 1);
  if (r < 0) ytest::ClearLastError();
  return r;
}

// Two 32-bit halves, numerator first, matching how the converters read and write YTCRational
// elements.
struct Rat {
  int32_t num, den;
};
struct URat {
  uint32_t num, den;
};

TEST(ElementConvert, ArgumentChecks) {
  const auto convert = FindElementConverter(YTCInt32, YTCInt16);
  ASSERT_NE(convert, nullptr);
  // Length is judged before the pointers: with both null, 0 succeeds and -1 gives -12 rather than
  // -11.
  EXPECT_EQ(convert(nullptr, nullptr, 0), 0);
  EXPECT_EQ(convert(nullptr, nullptr, -1), -12);
  EXPECT_LAST_ERROR(-12, "length is less than zero", "length");
  int32_t d = 0;
  EXPECT_EQ(convert(&d, nullptr, 1), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pSrcArray");
  EXPECT_EQ(convert(nullptr, &d, 1), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pDstArray");
}

TEST(ElementConvert, RefusedAndDiagonalPairsHaveNoConverter) {
  // Null is the answer for a pair without a converter, equal types included, so callers must test
  // the result before calling it.
  EXPECT_EQ(FindElementConverter(YTCInt32, YTCInt32), nullptr);
  EXPECT_EQ(FindElementConverter(YTCResult, YTCResult), nullptr);
  EXPECT_EQ(FindElementConverter(YTCByte, YTCPointer), nullptr);
  EXPECT_EQ(FindElementConverter(YTCSingle, YTCSizeType), nullptr);
  EXPECT_EQ(FindElementConverter(YTCComplex, YTCBoolean), nullptr);
  EXPECT_EQ(FindElementConverter(YTCString, YTCInt32), nullptr);
  EXPECT_NE(FindElementConverter(YTCInt32, YTCResult), nullptr);
}

TEST(ElementConvert, FloatingIntoIntegers) {
  uint8_t b = 0;
  EXPECT_EQ(One(YTCByte, YTCDouble, 255.0, &b), 0);
  EXPECT_EQ(b, 255);
  // The range check sees the fraction: 255.5 and -0.5 are refused although truncation would give
  // 255 and 0. In range, 2.9 is cut to 2.
  EXPECT_EQ(One(YTCByte, YTCDouble, 255.5, &b), -8);
  EXPECT_EQ(One(YTCByte, YTCDouble, -0.5, &b), -8);
  EXPECT_EQ(One(YTCByte, YTCDouble, -0.0, &b), 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(One(YTCByte, YTCDouble, 2.9, &b), 0);
  EXPECT_EQ(b, 2);
  int8_t sb = 0;
  EXPECT_EQ(One(YTCSByte, YTCDouble, -2.9, &sb), 0);
  EXPECT_EQ(sb, -2);
  int32_t i = 0;
  EXPECT_EQ(One(YTCInt32, YTCDouble, static_cast<double>(NAN), &i), -8);
  // Near 2^31 singles lie 128 apart, so 2147483520 is the largest one that fits an int32_t.
  EXPECT_EQ(One(YTCInt32, YTCSingle, 2147483648.0f, &i), -8);
  EXPECT_EQ(One(YTCInt32, YTCSingle, 2147483520.0f, &i), 0);
  EXPECT_EQ(i, 2147483520);
  int64_t l = 0;
  EXPECT_EQ(One(YTCInt64, YTCDouble, 9223372036854775808.0, &l), -8);
  uint64_t ul = 0;
  EXPECT_EQ(One(YTCUInt64, YTCSingle, 18446744073709551616.0f, &ul), -8);
  EXPECT_EQ(One(YTCUInt64, YTCDouble, 18446744073709549568.0, &ul), 0);
  EXPECT_EQ(ul, 18446744073709549568ULL);
}

TEST(ElementConvert, IntoFloatingPoint) {
  float f = 0;
  EXPECT_EQ(One(YTCSingle, YTCDouble, 1e300, &f), -8);
  EXPECT_EQ(One(YTCSingle, YTCDouble, static_cast<double>(NAN), &f), 0);
  EXPECT_TRUE(std::isnan(f));
  // The value is 2^60 + 2^36 + 1, just above the midpoint between two singles, so it rounds up.
  // Going through double would drop the 1, leave an exact tie and round down to 2^60.
  EXPECT_EQ(One(YTCSingle, YTCInt64, int64_t{1152921573326323713LL}, &f), 0);
  EXPECT_EQ(f, 1152921642045800448.0f);
  EXPECT_EQ(One(YTCSingle, YTCUInt64, uint64_t{18446744073709551615ULL}, &f), 0);
  EXPECT_EQ(f, 18446744073709551616.0f);
  int32_t boolean = 0;
  // NaN is not zero, so it becomes 1; in the other direction a boolean of 5 counts as 1.
  EXPECT_EQ(One(YTCBoolean, YTCDouble, static_cast<double>(NAN), &boolean), 0);
  EXPECT_EQ(boolean, 1);
  double d = 0;
  EXPECT_EQ(One(YTCDouble, YTCBoolean, int32_t{5}, &d), 0);
  EXPECT_EQ(d, 1.0);
}

TEST(ElementConvert, IntegerRanges) {
  int16_t s = 0;
  EXPECT_EQ(One(YTCInt16, YTCUInt16, uint16_t{40000}, &s), -8);
  EXPECT_EQ(One(YTCInt16, YTCWChar, uint16_t{40000}, &s), -8);
  uint32_t u = 0;
  EXPECT_EQ(One(YTCUInt32, YTCWChar, uint16_t{40000}, &u), 0);
  EXPECT_EQ(u, 40000u);
  uint64_t ul = 0;
  EXPECT_EQ(One(YTCUInt64, YTCInt32, int32_t{-1}, &ul), -8);
  uint8_t b = 0;
  EXPECT_EQ(One(YTCByte, YTCSSizeType, int64_t{-1}, &b), -8);
  int32_t i = 0;
  EXPECT_EQ(One(YTCInt32, YTCSSizeType, int64_t{-5}, &i), 0);
  EXPECT_EQ(i, -5);
  EXPECT_EQ(One(YTCInt16, YTCSSizeType, int64_t{-5}, &s), 0);
  EXPECT_EQ(s, -5);
  int8_t sb = 0;
  EXPECT_EQ(One(YTCSByte, YTCSSizeType, int64_t{-5}, &sb), 0);
  EXPECT_EQ(sb, -5);
  // 0xE9 is sign-extended to -23. Into UInt16 it wraps to 65536 - 23 = 65513 without a range
  // error.
  EXPECT_EQ(One(YTCInt32, YTCAChar, static_cast<int8_t>(0xE9), &i), 0);
  EXPECT_EQ(i, -23);
  uint16_t us = 0;
  EXPECT_EQ(One(YTCUInt16, YTCAChar, static_cast<int8_t>(0xE9), &us), 0);
  EXPECT_EQ(us, 65513);
  int8_t ch = 0;
  // 200 keeps its bits when it comes from UInt16, but from Int16 it is checked against 127 and
  // refused.
  EXPECT_EQ(One(YTCAChar, YTCUInt16, uint16_t{200}, &ch), 0);
  EXPECT_EQ(static_cast<uint8_t>(ch), 200);
  EXPECT_EQ(One(YTCAChar, YTCInt16, int16_t{200}, &ch), -8);
  // For Int32 the all-ones pointer is read as -1 and fits; for UInt32 it is out of range.
  EXPECT_EQ(One(YTCInt32, YTCPointer, uint64_t{0xFFFFFFFFFFFFFFFFULL}, &i), 0);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(One(YTCUInt32, YTCPointer, uint64_t{0xFFFFFFFFFFFFFFFFULL}, &u), -8);
}

TEST(ElementConvert, Rationals) {
  Rat r{};
  EXPECT_EQ(One(YTCRational, YTCInt64, int64_t{4294967296LL}, &r), -8);
  EXPECT_EQ(One(YTCRational, YTCUInt32, uint32_t{3000000000u}, &r), -8);
  URat ur{};
  EXPECT_EQ(One(YTCURational, YTCUInt32, uint32_t{3000000000u}, &ur), 0);
  EXPECT_EQ(ur.num, 3000000000u);
  EXPECT_EQ(ur.den, 1u);
  EXPECT_EQ(One(YTCURational, YTCInt32, int32_t{-3}, &ur), -8);
  EXPECT_EQ(One(YTCRational, YTCInt32, int32_t{-3}, &r), 0);
  EXPECT_EQ(r.num, -3);
  EXPECT_EQ(r.den, 1);
  double d = 0;
  // A zero denominator gives infinity as a double, and -8 for an integer, which has no such value.
  EXPECT_EQ(One(YTCDouble, YTCRational, Rat{1, 0}, &d), 0);
  EXPECT_EQ(d, INFINITY);
  int32_t i = 0;
  EXPECT_EQ(One(YTCInt32, YTCRational, Rat{1, 0}, &i), -8);
  EXPECT_EQ(One(YTCInt32, YTCRational, Rat{0, 0}, &i), -8);
  EXPECT_EQ(One(YTCInt32, YTCURational, URat{7, 2}, &i), 0);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(One(YTCRational, YTCURational, URat{2147483648u, 1}, &r), -8);
  EXPECT_EQ(One(YTCURational, YTCRational, Rat{1, -1}, &ur), -8);
  double complex[2] = {};
  EXPECT_EQ(One(YTCComplex, YTCRational, Rat{1, 4}, reinterpret_cast<double(*)[2]>(&complex)), 0);
  EXPECT_EQ(complex[0], 0.25);
  EXPECT_EQ(complex[1], 0.0);
}

TEST(ElementConvert, CharacterSets) {
  char16_t w = 0;
  // Characters are decoded, not widened: 0xE9 alone opens a multi-byte sequence that one byte
  // can't finish.
  EXPECT_EQ(FindElementConverter(YTCWChar, YTCAChar)(&w, "\xE9", 1), -13);
  EXPECT_LAST_ERROR(-13, "Missing trailing bytes of multi-byte char");
  char a = 0;
  const char16_t e = 0x00E9;
  // U+00E9 takes two bytes in UTF-8, one more than the single-element destination holds.
  EXPECT_EQ(FindElementConverter(YTCAChar, YTCWChar)(&a, &e, 1), -10);
  EXPECT_LAST_ERROR(-10, "dstDataSize is insufficient");
  // In place both ways.
  union {
    // Both arrays share six bytes, so source and destination overlap completely in the two calls
    // below.
    char16_t wide[3];
    char narrow[6];
  } buffer;
  memcpy(buffer.wide, u"ABC", 6);
  ASSERT_EQ(FindElementConverter(YTCAChar, YTCWChar)(buffer.narrow, buffer.wide, 3), 0);
  EXPECT_EQ(std::string(buffer.narrow, 3), "ABC");
  ASSERT_EQ(FindElementConverter(YTCWChar, YTCAChar)(buffer.wide, buffer.narrow, 3), 0);
  EXPECT_EQ(std::u16string(buffer.wide, 3), u"ABC");
}

TEST(ElementConvert, WideningInPlaceWalksBackward) {
  // Each 4-byte source grows to 8 bytes. The last element is written first, to data[4] and
  // data[5]; then 3000000000 fails, so the first two sources are still intact.
  uint32_t data[6] = {1, 3000000000u, 2, 0, 0, 0};
  EXPECT_EQ(FindElementConverter(YTCRational, YTCUInt32)(data, data, 3), -8);
  ytest::ClearLastError();
  EXPECT_EQ(data[0], 1u);
  EXPECT_EQ(data[1], 3000000000u);
  EXPECT_EQ(data[4], 2u);
  EXPECT_EQ(data[5], 1u);
  int64_t wide[100];
  auto *narrow = reinterpret_cast<int16_t *>(wide);
  // The 100 narrow values fill the first 200 of 800 bytes. A forward walk would overwrite
  // narrow[1] to narrow[3] with its first write.
  for (int i = 0; i < 100; ++i) narrow[i] = static_cast<int16_t>(i - 50);
  ASSERT_EQ(FindElementConverter(YTCInt64, YTCInt16)(wide, wide, 100), 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(wide[i], i - 50);
}

TEST(ElementConvert, AFailureLeavesTheElementByElementResult) {
  std::mt19937 rng(9);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + static_cast<int>(rng() % 300);
    const int bad = static_cast<int>(rng() % n);
    std::vector<int32_t> src(n);
    for (int i = 0; i < n; ++i) src[i] = static_cast<int32_t>(rng() % 30000) - 15000;
    // The other sources lie from -15000 to 14999, so this is the one element beyond 32767.
    src[bad] = 40000;
    std::vector<int16_t> dst(n, 7);
    EXPECT_EQ(FindElementConverter(YTCInt16, YTCInt32)(dst.data(), src.data(), n), -8);
    EXPECT_LAST_ERROR(-8, "Overflow occurred");
    // Elements before the bad one are converted; from there on the 7s remain, whatever the length.
    for (int i = 0; i < n; ++i) EXPECT_EQ(dst[i], i < bad ? src[i] : 7) << i;
  }
}

}  // namespace
