/*
 * Pins down comparing, equality and length lookup for texts passed as a pointer plus a length,
 * where -1 means the text runs to its NUL. Tables of cases go through a shared helper that repeats
 * them in four length modes and checks equality against the compare result. Other tests fix the
 * order of argument checks by passing several bad arguments at once and looking at which error is
 * recorded. The last ones sweep a single difference through texts of many sizes, and place texts
 * against an unreadable page so that a read too far faults.
 */
#include "text/strorchars.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "text_test_support.h"
#include "ytest.h"

namespace {

using texttest::GuardedText;
using ycore::YStrOrCharsCompareA;
using ycore::YStrOrCharsCompareW;
using ycore::YStrOrCharsEqualsA;
using ycore::YStrOrCharsEqualsW;
using ycore::YStrOrCharsGetLengthA;
using ycore::YStrOrCharsGetLengthW;

// Each case runs with both texts counted and with either or both given as
// -1: texts without embedded NULs compare alike either way.
template <class Ch>
struct CompareCase {
  std::basic_string<Ch> a, b;
  // Upper limit on the units compared from either text; both lengths are in effect cut to it
  // first. "ab" and "abc" give 0 with a limit of 2, but -1 with a limit of 3.
  int32_t maxCount;
  YBoolean ignoreCase;
  // The exact result, not just its sign: the difference of the first two differing units, or -1 or
  // 1 when one text is a prefix of the other.
  int32_t expected;
};

template <class Ch>
void ExpectCompareInEveryLengthMode(const CompareCase<Ch> &c) {
  // Bit 0 of mode gives a as -1 and bit 1 gives b as -1, so mode 0 has both counted and mode 3 has
  // neither.
  for (int mode = 0; mode < 4; ++mode) {
    const int32_t aLength = mode & 1 ? -1 : static_cast<int32_t>(c.a.size());
    const int32_t bLength = mode & 2 ? -1 : static_cast<int32_t>(c.b.size());
    // No case expects 12345, so a call that returned 0 without storing a result would show up. The
    // 7 in equal serves the same end, as only 0 and 1 are expected.
    int32_t result = 12345;
    ASSERT_EQ(ycore::StrOrCharsCompare(c.a.c_str(), aLength, c.b.c_str(), bLength, c.maxCount,
                                       c.ignoreCase, &result),
              0);
    EXPECT_EQ(result, c.expected) << "case " << &c << " mode " << mode;
    YBoolean equal = 7;
    // Equality takes no limit, so it can be held against the compare result only when maxCount
    // covers both texts. "abX" and "abY" compare as 0 with a limit of 2 and yet are not equal; 2
    // is less than 3 + 3, so that case is left out here.
    if (c.maxCount >= static_cast<int32_t>(c.a.size() + c.b.size())) {
      ASSERT_EQ(ycore::StrOrCharsEquals(c.a.c_str(), aLength, c.b.c_str(), bLength, c.ignoreCase,
                                        &equal),
                0);
      EXPECT_EQ(equal, c.expected == 0 ? 1 : 0) << "case " << &c << " mode " << mode;
    }
  }
}

constexpr int32_t kAll = 0x7fffffff;

// The byte E9 counts as -23, so 'a' against it gives 97 + 23 = 120; as an unsigned byte it would
// give 97 - 233 = -136. The pair 0x80 and 0x01 gives -129, which does not fit in a byte, so the
// subtraction has to be done in a wider type.
TEST(StrOrCharsCompare, EightBitUnitsAreSignedBytes) {
  const CompareCase<char> cases[] = {
      {"abc", "abc", kAll, 0, 0},
      {"a", "\xE9", kAll, 0, 120},
      {"abc", "abd", kAll, 0, -1},
      {"abc", "ab", kAll, 0, 1},
      {"ab", "abc", kAll, 0, -1},
      {"a", "z", kAll, 0, -25},
      {"ABC", "abc", kAll, 0, -32},
      {"ABC", "abc", kAll, 1, 0},
      {"xa", "XB", kAll, 1, -1},
      {"", "", kAll, 0, 0},
      {"", "a", kAll, 0, -1},
      {"a", "b", 0, 0, 0},
      {"abX", "abY", 2, 0, 0},
      {"abX", "abY", 3, 0, 'X' - 'Y'},
      {"ab", "abc", 2, 0, 0},
      {"ab", "abc", 3, 0, -1},
      // Differences beyond the first 8-byte word, and a high byte inside one.
      {"abcdefghijklmnopq", "abcdefghijklmnopr", kAll, 0, -1},
      {"abcdefghijk\x80mnop", "abcdefghijk\x01mnop", kAll, 0, -128 - 1},
      {"abcdefghIJKLMNOPqrs", "ABCDEFGHijklmnopqrt", kAll, 1, 'S' - 'T'},
      {"abcdefghIJKLMNOPqrs", "ABCDEFGHijklmnopqrt", 18, 1, 0},
      {"abcdefghijklmnop", "abcdefghijklmnopq", kAll, 0, -1},
  };
  for (const auto &c : cases) ExpectCompareInEveryLengthMode(c);
}

// Here 0xffff against 'a' gives 65535 - 97 = 65438. Treating the unit as signed would give -98 and
// turn the order round.
TEST(StrOrCharsCompare, SixteenBitUnitsAreUnsigned) {
  const CompareCase<char16_t> cases[] = {
      {u"a", u"\u00e9", kAll, 0, 97 - 233},
      {u"\uffff", u"a", kAll, 0, 0xffff - 97},
      {u"aBcDeFgHiJ", u"AbCdEfGhIk", kAll, 1, 'J' - 'K'},
      {u"abcdefg\u8000xyz", u"abcdefg\u0001xyz", kAll, 0, 0x8000 - 1},
      {u"abcdef", u"abcdefgh", 6, 0, 0},
      {u"abcdef", u"abcdefgh", 7, 0, -1},
  };
  for (const auto &c : cases) ExpectCompareInEveryLengthMode(c);
}

// These rows use raw pointers because a std::string built from a literal stops at the first NUL
// and cannot hold a null pointer. A counted NUL is an ordinary unit: "abc" to its NUL has 3 units,
// against 4 in the counted text, hence -1. A null pointer with length 0 or -1 acts as the empty
// text.
TEST(StrOrCharsCompare, EmbeddedNulAndNullTexts) {
  const struct {
    const char *a;
    int32_t aLength;
    const char *b;
    int32_t bLength;
    int32_t expected;
  } cases[] = {
      {"abc", -1, "abc\0", 4, -1},
      {"abc\0", 4, "abc", -1, 1},
      {"a\0b", 3, "a\0c", 3, 'b' - 'c'},
      {"a\0b", 3, "a", -1, 1},
      {nullptr, -1, "", -1, 0},
      {nullptr, 0, nullptr, -1, 0},
      {nullptr, 0, "x", 1, -1},
      {"x", -1, nullptr, -1, 1},
  };
  for (const auto &c : cases) {
    int32_t result = 12345;
    ASSERT_EQ(YStrOrCharsCompareA(c.a, c.aLength, c.b, c.bLength, kAll, 0, &result), 0);
    EXPECT_EQ(result, c.expected) << c.aLength << " " << c.bLength;
    YBoolean equal = 7;
    ASSERT_EQ(YStrOrCharsEqualsA(c.a, c.aLength, c.b, c.bLength, 0, &equal), 0);
    EXPECT_EQ(equal, c.expected == 0 ? 1 : 0);
  }
}

// Expected order: length then pointer of the first text, the same for the second, then maxCount,
// then pResult. A bad length is reported as "valueLength" for either text, while a null pointer
// names arValue1 or arValue2.
TEST(StrOrCharsCompare, ChecksArraysThenMaxCountThenResult) {
  int32_t result = 5;
  EXPECT_EQ(YStrOrCharsCompareA("a", -2, nullptr, 2, -1, 0, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  EXPECT_EQ(YStrOrCharsCompareA(nullptr, 1, nullptr, 2, -1, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue1");
  EXPECT_EQ(YStrOrCharsCompareW(u"a", 1, u"b", -3, -1, 0, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  EXPECT_EQ(YStrOrCharsCompareW(u"a", 1, nullptr, 2, -1, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue2");
  EXPECT_EQ(YStrOrCharsCompareA("a", 1, "b", 1, -1, 0, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "maxCount is less than zero", "maxCount");
  // A limit of 0 leaves nothing to compare, but a null pResult must still be refused.
  EXPECT_EQ(YStrOrCharsCompareA("a", 1, "b", 1, 0, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(result, 5);
}

// Unlike the compare, equality looks at pResult before the texts.
TEST(StrOrCharsEquals, ChecksResultFirstThenEachTextInTurn) {
  YBoolean result = 5;
  EXPECT_EQ(YStrOrCharsEqualsA(nullptr, 1, nullptr, -7, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(YStrOrCharsEqualsA("a", -2, nullptr, 1, 0, &result), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  // The first text is checked completely before the second: its null pointer is reported although
  // the second length, -5, is bad too.
  EXPECT_EQ(YStrOrCharsEqualsA(nullptr, 1, "a", -5, 0, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue1");
  EXPECT_EQ(YStrOrCharsEqualsW(u"a", 1, u"a", -5, 0, &result), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  EXPECT_EQ(YStrOrCharsEqualsW(u"a", 1, nullptr, 2, 0, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue2");
  // The failing calls that were given this variable must have left it alone.
  EXPECT_EQ(result, 5);
}

// The return value carries either the length or a negative error code. A given length is returned
// as it stands, without looking for a NUL, so "abc" with 2 yields 2.
TEST(StrOrCharsGetLength, ResolvesOrFails) {
  const struct {
    const char *text;
    int32_t length;
    YResult expected;
    const char *message;
    const char *param;
  } cases[] = {
      {nullptr, -1, 0, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr},
      {"abc", -1, 3, nullptr, nullptr},
      {"a\0c", 3, 3, nullptr, nullptr},
      {"abc", 2, 2, nullptr, nullptr},
      {nullptr, 3, -11, "Argument is NULL", "arValue"},
      {"abc", -2, -12, "valueLength is less than minus one", "valueLength"},
      {"abc", 0x7fffffff, -8, "Overflow occurred", nullptr},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(YStrOrCharsGetLengthA(c.text, c.length), c.expected) << c.length;
    if (c.expected < 0) {
      EXPECT_LAST_ERROR(c.expected, c.message, c.param);
    }
  }
  EXPECT_EQ(YStrOrCharsGetLengthW(u"ab", -1), 2);
  // The largest length accepted for 16-bit units in these checks; one more is reported as
  // overflow.
  EXPECT_EQ(YStrOrCharsGetLengthW(u"ab", 0x3ffffffe), 0x3ffffffe);
  EXPECT_EQ(YStrOrCharsGetLengthW(u"ab", 0x3fffffff), -8);
  EXPECT_LAST_ERROR(-8, "Overflow occurred");
}

// Texts of known length are compared in words of several sizes; a
// difference at any position of any length must be found, and be the
// difference of those two units.
template <class Ch>
void ExpectEveryDifferenceFound() {
  // The sizes lie at and around powers of two, where a compare by words passes from one word size
  // to the next or to a leftover tail. With n = 0 only the equality check runs.
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u,
                   65u, 127u, 128u, 129u, 300u}) {
    std::basic_string<Ch> a;
    // The pattern repeats every 23 units, which no power of two is a multiple of, so a word taken
    // from the wrong offset would not match by chance.
    for (size_t i = 0; i < n; ++i) a.push_back(static_cast<Ch>('a' + i % 23));
    const int32_t length = static_cast<int32_t>(n);
    YBoolean equal = 0;
    ASSERT_EQ(ycore::StrOrCharsEquals(a.c_str(), length, a.data(), length, 0, &equal), 0);
    EXPECT_EQ(equal, 1) << n;
    for (size_t at = 0; at < n; ++at) {
      std::basic_string<Ch> b = a;
      // The letters run from 'a' to 'w', so the next one is still a lowercase letter. It differs
      // by more than case, and the call that ignores case must also find it.
      b[at] = static_cast<Ch>(b[at] + 1);
      ASSERT_EQ(ycore::StrOrCharsEquals(a.c_str(), length, b.c_str(), length, 0, &equal), 0);
      EXPECT_EQ(equal, 0) << n << " at " << at;
      ASSERT_EQ(ycore::StrOrCharsEquals(a.c_str(), length, b.c_str(), length, 1, &equal), 0);
      EXPECT_EQ(equal, 0) << n << " at " << at;
      int32_t result = 0;
      // The changed text goes first, so the difference is +1 wherever it lies.
      ASSERT_EQ(ycore::StrOrCharsCompare(b.c_str(), length, a.c_str(), length, kAll, 0, &result),
                0);
      EXPECT_EQ(result, 1) << n << " at " << at;
    }
  }
}

TEST(StrOrCharsCompare, EveryDifferenceInCountedTextsFound) {
  ExpectEveryDifferenceFound<char>();
  ExpectEveryDifferenceFound<char16_t>();
}

TEST(StrOrCharsCompare, NeverReadsPastTheCallersText) {
  // Counted texts without a NUL, of odd sizes, against longer counted texts.
  for (size_t n : {1u, 7u, 9u, 15u, 17u}) {
    const std::string text(n, 'q');
    GuardedText<char> a(text);
    // The longer text repeats the same letter, so no differing unit ends the loop early; only the
    // count n can stop it at the page's end.
    const std::string longer = text + "qqqqqqqqqqqqqqqq";
    int32_t result = 0;
    ASSERT_EQ(YStrOrCharsCompareA(a.get(), static_cast<int32_t>(n), longer.c_str(), -1, kAll, 0,
                                  &result),
              0);
    EXPECT_EQ(result, -1);
    // Now the guarded text is second and case is ignored, which puts the other operand and the
    // folding path against the page's end.
    ASSERT_EQ(YStrOrCharsCompareA(longer.c_str(), static_cast<int32_t>(longer.size()), a.get(),
                                  static_cast<int32_t>(n), kAll, 1, &result),
              0);
    EXPECT_EQ(result, 1);
    YBoolean equal = 1;
    ASSERT_EQ(YStrOrCharsEqualsA(a.get(), static_cast<int32_t>(n), longer.c_str(),
                                 static_cast<int32_t>(longer.size()), 1, &equal),
              0);
    EXPECT_EQ(equal, 0);
    const std::u16string wide(n, u'q');
    GuardedText<char16_t> w(wide);
    const std::u16string wideLonger = wide + u"qqqqqqqq";
    ASSERT_EQ(YStrOrCharsCompareW(wideLonger.c_str(), -1, w.get(), static_cast<int32_t>(n),
                                  kAll, 0, &result),
              0);
    EXPECT_EQ(result, 1);
  }
  // A NUL-terminated text whose NUL is the page's last unit, against a longer
  // counted text: read up to its NUL and no further.
  GuardedText<char> terminated(std::string("abcdefghijk\0", 12));
  const char longer[] = "abcdefghijklmnopqrstuvwxyz";
  int32_t result = 0;
  // Eleven units match and then the first text ends. The result is -1 for the shorter text, not 0
  // - 'l' = -108, so the NUL is not compared as a unit.
  ASSERT_EQ(YStrOrCharsCompareA(terminated.get(), -1, longer, 26, kAll, 0, &result), 0);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(YStrOrCharsGetLengthA(terminated.get(), -1), 11);
}

}  // namespace
