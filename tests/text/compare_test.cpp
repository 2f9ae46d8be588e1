/*
 * Pins down how the library's strings hash, compare, match at either end and test for blanks, with
 * text held in 8-bit or 16-bit form. Many tests walk a table of cases over handles built by A and
 * W and owned by Str, and preset the result to a value that the call should not give, so that a
 * result left unwritten is noticed. A call may add the 16-bit form to a string that lacked it, so
 * the YStringIsW checks depend on the calls made before them. The argument tests often pass
 * several bad values at once, which shows the one reported first.
 */
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// An owned string handle.
class Str {
 public:
  Str() = default;
  // Takes over the handle from A or W. Copying is deleted because two owners would free the same
  // handle.
  explicit Str(HYString h) : h_(h) {}
  Str(const Str &) = delete;
  Str &operator=(const Str &) = delete;
  ~Str() { YStringFree(h_); }
  operator HYString() const { return h_; }

 private:
  HYString h_ = nullptr;
};

// A length of -1 reads up to the NUL, while an explicit length keeps embedded NULs. The check is
// an EXPECT because ASSERT macros cannot be used in a function that returns a value.
HYString A(const char *text, int32_t length = -1) {
  HYString h = nullptr;
  EXPECT_EQ(YStringCreateFromStrOrCharsA(text, length, &h), 0);
  return h;
}

HYString W(const char16_t *text, int32_t length = -1) {
  HYString h = nullptr;
  EXPECT_EQ(YStringCreateFromStrOrCharsW(text, length, &h), 0);
  return h;
}

uint32_t Hash(HYString h) {
  uint32_t hash = 0;
  EXPECT_EQ(YStringGetHashCode(h, &hash), 0);
  return hash;
}

TEST(StringHash, KnownValuesAlikeForBothForms) {
  // The expected hashes are literals, so a changed hash function shows even when both forms still
  // agree with each other.
  const struct {
    const char *a;
    const char16_t *w;
    uint32_t expected;
  } cases[] = {
      {"", u"", 371857150u},
      {"a", u"a", 372029437u},
      {"ab", u"ab", 2538755015u},
      {"abc", u"abc", 2544440490u},
  };
  // A null handle hashes like the empty string.
  EXPECT_EQ(Hash(nullptr), 371857150u);
  for (const auto &c : cases) {
    Str a(A(c.a)), w(W(c.w));
    EXPECT_EQ(Hash(a), c.expected) << c.a;
    EXPECT_EQ(Hash(w), c.expected) << c.a;
  }
  // The 8-bit string hashes its UTF-16 form, which it gains.
  Str a(A("gr\xC3\xBC\xC3\x9F" "e")), w(W(u"gr\u00fc\u00dfe"));
  // Must come before the first Hash(a), which adds the 16-bit form.
  EXPECT_FALSE(YStringIsW(a));
  EXPECT_EQ(Hash(a), Hash(w));
  EXPECT_TRUE(YStringIsW(a));
  // The literal is split because a hex escape swallows every hex digit after it, and the 'f' would
  // become part of the escape.
  Str other(A("gr\xC3\xBC\xC3\x9F" "f"));
  EXPECT_NE(Hash(a), Hash(other));
}

TEST(StringHash, Checks) {
  EXPECT_EQ(YStringGetHashCode(nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pHashCode");
}

TEST(StringEquals, ChoosesTheFormAndComparesWholeTexts) {
  // Rows with an embedded NUL show that lengths decide, not terminators: "ab\0c" of 4 units
  // differs from "ab" of 2. The twenty-unit texts differ only in the case of their last unit, so a
  // comparison that stops early would call them equal.
  const struct {
    bool wide1;
    const char *text1;
    int32_t length1;
    bool wide2;
    const char *text2;
    int32_t length2;
    YBoolean ignoreCase;
    YBoolean expected;
  } cases[] = {
      {false, "abc", -1, true, "abc", -1, 0, 1},
      {true, "abc", -1, false, "abc", -1, 0, 1},
      {false, "abc", -1, false, "abd", -1, 0, 0},
      {false, "ABC", -1, false, "abc", -1, 1, 1},
      {true, "ABC", -1, false, "abc", -1, 1, 1},
      {false, "ABC", -1, false, "abc", -1, 0, 0},
      {false, "ab", -1, false, "abc", -1, 0, 0},
      {false, "ab\0c", 4, false, "ab\0c", 4, 0, 1},
      {false, "ab\0c", 4, false, "ab", -1, 0, 0},
      {true, "ab\0c", 4, false, "ab\0d", 4, 0, 0},
      {false, "", -1, false, "", -1, 0, 1},
      {false, "0123456789abcdefghij", -1, true, "0123456789abcdefghiJ", -1, 0, 0},
      {false, "0123456789abcdefghij", -1, true, "0123456789abcdefghiJ", -1, 1, 1},
  };
  for (const auto &c : cases) {
    auto make = [](bool wide, const char *text, int32_t length) {
      if (!wide) return A(text, length);
      std::u16string units;
      const size_t n = length < 0 ? strlen(text) : static_cast<size_t>(length);
      // Widening byte by byte is enough because the table holds only ASCII text.
      for (size_t i = 0; i < n; ++i) units.push_back(static_cast<char16_t>(text[i]));
      return W(units.c_str(), static_cast<int32_t>(n));
    };
    Str s1(make(c.wide1, c.text1, c.length1)), s2(make(c.wide2, c.text2, c.length2));
    YBoolean result = 7;
    ASSERT_EQ(YStringEqualsN(s1, s2, c.ignoreCase, &result), 0);
    EXPECT_EQ(result, c.expected) << c.text1 << " / " << c.text2;
    // Equality must hold in both directions, so the same pair is compared again with the operands
    // swapped.
    ASSERT_EQ(YStringEqualsN(s2, s1, c.ignoreCase, &result), 0);
    EXPECT_EQ(result, c.expected) << c.text2 << " / " << c.text1;
  }
}

TEST(StringEquals, GainsTheWideFormOnlyWhenTheOtherHasOne) {
  Str a(A("abc")), a2(A("abc")), w(W(u"abc"));
  YBoolean result = 0;
  // Two 8-bit strings are compared as they are. This has to run before the comparison with w,
  // after which a keeps its 16-bit form.
  ASSERT_EQ(YStringEqualsN(a, a2, 0, &result), 0);
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(YStringIsW(a));
  EXPECT_FALSE(YStringIsW(a2));
  ASSERT_EQ(YStringEqualsN(a, w, 0, &result), 0);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(YStringIsW(a));
}

TEST(StringEquals, NullEmptyAndSameHandle) {
  Str empty(A("")), text(A("x"));
  // Null and empty count as the same text in either position. The rows borrow their handles from
  // the Str objects above.
  const HYString handles[][2] = {{nullptr, nullptr}, {nullptr, empty}, {empty, nullptr},
                                 {text, text}};
  for (const auto &pair : handles) {
    YBoolean result = 0;
    ASSERT_EQ(YStringEqualsN(pair[0], pair[1], 0, &result), 0);
    EXPECT_EQ(result, 1);
  }
  YBoolean result = 1;
  ASSERT_EQ(YStringEqualsN(nullptr, text, 0, &result), 0);
  EXPECT_EQ(result, 0);
  // Two null strings are equal, yet the missing result pointer is still an error.
  EXPECT_EQ(YStringEqualsN(nullptr, nullptr, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
}

TEST(StringEquals, AgainstACallersText) {
  Str s(A("abc"));
  // The length bounds what is read: "abcd" with 3 equals "abc", while "abc\0" with 4 is one unit
  // longer and differs. A null text with -1 is taken as empty.
  const struct {
    const char *text;
    int32_t length;
    YBoolean ignoreCase;
    YBoolean expected;
  } cases[] = {
      {"abc", -1, 0, 1},  {"abc", 3, 0, 1}, {"abc\0", 4, 0, 0}, {"ab", -1, 0, 0},
      {"ABC", -1, 1, 1},  {"ABC", 3, 0, 0}, {"abcd", 3, 0, 1},  {nullptr, -1, 0, 0},
  };
  for (const auto &c : cases) {
    YBoolean result = 7;
    ASSERT_EQ(YStringEqualsStrOrCharsA(s, c.text, c.length, c.ignoreCase, &result), 0);
    EXPECT_EQ(result, c.expected) << (c.text ? c.text : "(null)") << " " << c.length;
  }
  YBoolean result = 0;
  ASSERT_EQ(YStringEqualsStrOrCharsW(s, u"aBc", -1, 1, &result), 0);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(YStringEqualsStrOrCharsW(nullptr, nullptr, 0, 0, &result), 0);
  EXPECT_EQ(result, 1);

  // The failing calls below must leave this value alone, which the last line of the test checks.
  result = 5;
  EXPECT_EQ(YStringEqualsStrOrCharsA(s, nullptr, -2, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(YStringEqualsStrOrCharsA(s, "abc", -2, 0, &result), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  // A null text is refused once its length is positive; with 0 or -1 it passes as empty.
  EXPECT_EQ(YStringEqualsStrOrCharsW(s, nullptr, 2, 0, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue2");
  EXPECT_EQ(result, 5);
}

TEST(StringCompareRange, RemaindersAndForms) {
  Str hello(A("hello world")), world(A("world")), empty(A(""));
  // U+00E9 is C3 A9 in the 8-bit form: signed there, unsigned in UTF-16.
  Str accent(A("\xC3\xA9")), plain(A("a"));
  // The result is the difference of the first unequal units: "worl" against "orld" gives 'w' -
  // 'o', or 8. The length is cut to what remains, so 100 units from index 6 still compare just
  // "world" and give 0. Index 11 is the end of "hello world", a valid empty remainder, and running
  // out first gives -1. The accent rows differ by form: byte C3 is -61 when signed, giving -158
  // against 'a', while the 16-bit unit gives 233 - 97 = 136.
  const struct {
    HYString h1;
    int32_t index;
    HYString h2;
    int32_t otherIndex;
    int32_t length;
    YBoolean ignoreCase;
    bool wide;
    int32_t expected;
  } cases[] = {
      {hello, 6, world, 0, 5, 0, false, 0},
      {hello, 6, world, 0, 100, 0, true, 0},
      {hello, 0, world, 0, 0, 0, false, 0},
      {hello, 11, empty, 0, 3, 0, false, 0},
      {hello, 11, world, 0, 3, 0, false, -1},
      {hello, 6, world, 1, 4, 0, false, 'w' - 'o'},
      {hello, 4, world, 1, 1, 0, false, 0},
      {accent, 0, plain, 0, 1, 0, false, -61 - 97},
      {accent, 0, plain, 0, 1, 0, true, 0xE9 - 97},
      {plain, 0, accent, 0, 1, 0, true, 97 - 0xE9},
  };
  for (const auto &c : cases) {
    int32_t result = 12345;
    auto compare = c.wide ? YStringCompareRangeNW : YStringCompareRangeNA;
    ASSERT_EQ(compare(c.h1, c.index, c.h2, c.otherIndex, c.length, c.ignoreCase, &result), 0);
    EXPECT_EQ(result, c.expected) << c.index << " " << c.otherIndex << " " << c.length;
  }
  // Case decides here: ignoring it gives 0, and respecting it gives 119 - 87 = 32.
  Str upper(A("WORLD"));
  int32_t result = 0;
  ASSERT_EQ(YStringCompareRangeNA(hello, 6, upper, 0, 5, 1, &result), 0);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(YStringCompareRangeNA(hello, 6, upper, 0, 5, 0, &result), 0);
  EXPECT_EQ(result, 'w' - 'W');
}

TEST(StringCompareRange, ChecksInOrder) {
  Str s(A("abc"));
  // Negative numbers are reported first, then the null result pointer, and only then positions
  // beyond the end. Position 3 is accepted for "abc" because it equals the length; 4 is not.
  const struct {
    int32_t index, otherIndex, length;
    bool nullResult;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {-1, -1, -1, true, -12, "index is less than zero", "index"},
      {0, -1, -1, true, -12, "otherIndex is less than zero", "otherIndex"},
      {0, 0, -1, true, -12, "length is less than zero", "length"},
      {4, 4, 0, true, -11, "Argument is NULL", "pResult"},
      {4, 4, 0, false, -12, "index is greater than hString length", "index"},
      {3, 4, 0, false, -12, "otherIndex is greater than hOtherString length", "otherIndex"},
  };
  for (const auto &c : cases) {
    int32_t result = 5;
    // The same string serves on both sides, so only the numbers and the result pointer can cause
    // the failure.
    EXPECT_EQ(YStringCompareRangeNW(s, c.index, s, c.otherIndex, c.length, 0,
                                    c.nullResult ? nullptr : &result),
              c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(result, 5);
  }
}

TEST(StringCompareRange, AgainstACallersText) {
  Str s(A("hello"));
  // With length 3, "hel" matches "hel" and gives 0; with 4, 'l' - 'p' gives -4. When one side is
  // used up first, the result is -1 if it is the string and 1 if it is the text, as for "llo"
  // against "l". A null text counts as empty, and a length of 0 makes any two texts equal.
  const struct {
    int32_t index;
    const char *text;
    int32_t textLength;
    int32_t length;
    int32_t expected;
  } cases[] = {
      {0, "help", -1, 3, 0},   {0, "help", -1, 4, 'l' - 'p'}, {3, "lo", 2, 10, 0},
      {5, "", -1, 1, 0},       {5, "x", -1, 1, -1},           {2, "l", -1, 5, 1},
      {0, nullptr, -1, 5, 1},  {0, "zzz", 3, 0, 0},
  };
  for (const auto &c : cases) {
    int32_t result = 12345;
    ASSERT_EQ(YStringCompareRangeStrOrCharsA(s, c.index, c.text, c.textLength, c.length, 0,
                                             &result),
              0);
    EXPECT_EQ(result, c.expected) << c.index << " " << (c.text ? c.text : "(null)");
  }
  int32_t result = 0;
  ASSERT_EQ(YStringCompareRangeStrOrCharsW(s, 1, u"ELL", -1, 3, 1, &result), 0);
  EXPECT_EQ(result, 0);

  result = 5;
  // Each call mends the argument reported by the one before and leaves later ones bad, which fixes
  // the order: negative index, negative length, null result, index past the end, value length
  // below -1, null text with a positive length.
  EXPECT_EQ(YStringCompareRangeStrOrCharsA(s, -1, nullptr, -9, -1, 0, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "index is less than zero", "index");
  EXPECT_EQ(YStringCompareRangeStrOrCharsA(s, 0, nullptr, -9, -1, 0, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "length is less than zero", "length");
  EXPECT_EQ(YStringCompareRangeStrOrCharsA(s, 0, nullptr, -9, 0, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(YStringCompareRangeStrOrCharsA(s, 6, nullptr, -9, 0, 0, &result), -12);
  EXPECT_LAST_ERROR(-12, "index is greater than hString length", "index");
  // Index 5 equals the length of "hello" and is accepted, so the bad value length is what gets
  // reported.
  EXPECT_EQ(YStringCompareRangeStrOrCharsA(s, 5, nullptr, -9, 0, 0, &result), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  EXPECT_EQ(YStringCompareRangeStrOrCharsW(s, 0, nullptr, 1, 0, 0, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue2");
  EXPECT_EQ(result, 5);
}

TEST(StringAffix, PrefixAndSuffixOfTexts) {
  Str s(A("Hello"));
  // An empty or null text matches at both ends. "Hex" with length 2 is read as "He" and matches
  // the start, while "Hello\0" with 6 units is longer than the string and matches neither end.
  const struct {
    const char *text;
    int32_t length;
    YBoolean ignoreCase;
    YBoolean starts, ends;
  } cases[] = {
      {"He", -1, 0, 1, 0},        {"lo", -1, 0, 0, 1},       {"", -1, 0, 1, 1},
      {nullptr, 0, 0, 1, 1},      {"Hello", 5, 0, 1, 1},     {"Hello!", -1, 0, 0, 0},
      {"hE", -1, 1, 1, 0},        {"LO", 2, 1, 0, 1},        {"LO", -1, 0, 0, 0},
      {"Hex", 2, 0, 1, 0},        {"Hello\0", 6, 0, 0, 0},
  };
  for (const auto &c : cases) {
    YBoolean starts = 7, ends = 7;
    ASSERT_EQ(YStringStartsWithStrOrCharsA(s, c.text, c.length, c.ignoreCase, &starts), 0);
    ASSERT_EQ(YStringEndsWithStrOrCharsA(s, c.text, c.length, c.ignoreCase, &ends), 0);
    EXPECT_EQ(starts, c.starts) << (c.text ? c.text : "(null)");
    EXPECT_EQ(ends, c.ends) << (c.text ? c.text : "(null)");
  }
  YBoolean result = 0;
  ASSERT_EQ(YStringEndsWithStrOrCharsW(s, u"LLO", -1, 1, &result), 0);
  EXPECT_EQ(result, 1);
  // A null string behaves as an empty one: it starts with the empty text but not with "a".
  ASSERT_EQ(YStringStartsWithStrOrCharsW(nullptr, u"", -1, 0, &result), 0);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(YStringStartsWithStrOrCharsW(nullptr, u"a", -1, 0, &result), 0);
  EXPECT_EQ(result, 0);
}

TEST(StringAffix, PrefixAndSuffixOfStrings) {
  Str hello(A("hello")), he(A("he")), lo(W(u"lo")), empty(A(""));
  // A value longer than the string, such as "hello" against "he", gives 0 at both ends instead of
  // an error.
  const struct {
    HYString h, value;
    YBoolean starts, ends;
  } cases[] = {
      {hello, he, 1, 0},   {hello, lo, 0, 1},      {hello, nullptr, 1, 1}, {hello, empty, 1, 1},
      {hello, hello, 1, 1}, {nullptr, nullptr, 1, 1}, {he, hello, 0, 0},    {nullptr, he, 0, 0},
  };
  // The rows share hello, so the 16-bit form it gains from lo in the second row is still there in
  // the later ones.
  for (const auto &c : cases) {
    YBoolean starts = 7, ends = 7;
    ASSERT_EQ(YStringStartsWithN(c.h, c.value, 0, &starts), 0);
    ASSERT_EQ(YStringEndsWithN(c.h, c.value, 0, &ends), 0);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(ends, c.ends);
  }
  EXPECT_TRUE(YStringIsW(hello));  // compared with the 16-bit "lo"
}

TEST(StringAffix, ChecksInOrder) {
  Str s(A("abc"));
  YBoolean result = 5;
  // Both functions have one signature and must make the same checks in the same order, so one loop
  // serves them.
  for (auto test : {YStringStartsWithStrOrCharsA, YStringEndsWithStrOrCharsA}) {
    EXPECT_EQ(test(s, nullptr, -2, 0, nullptr), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
    EXPECT_EQ(test(s, "a", -2, 0, &result), -12);
    EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
    EXPECT_EQ(test(s, nullptr, 1, 0, &result), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue");
  }
  // Null strings are valid here, which leaves the result pointer as the argument to refuse.
  for (auto test : {YStringStartsWithN, YStringEndsWithN}) {
    EXPECT_EQ(test(s, s, 0, nullptr), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  }
  EXPECT_EQ(result, 5);
}

TEST(StringIsWhiteSpace, BlanksOnly) {
  Str empty(A("")), blanks(A(" \t\r\n ")), letter(A("  x  ")), wideBlanks(W(u" \t\n")),
      wideLetter(W(u"\t\u00e9"));
  // A string counts as white space when no other unit is found in it, so null and empty give 1. A
  // single letter between blanks is enough for 0.
  const struct {
    HYString h;
    YBoolean expected;
  } cases[] = {{nullptr, 1}, {empty, 1}, {blanks, 1}, {letter, 0}, {wideBlanks, 1},
               {wideLetter, 0}};
  for (const auto &c : cases) {
    YBoolean value = 7;
    ASSERT_EQ(YStringIsWhiteSpace(c.h, &value), 0);
    EXPECT_EQ(value, c.expected);
  }
  // The test for blanks reads the 8-bit form directly and does not add the 16-bit one.
  EXPECT_FALSE(YStringIsW(blanks));
  EXPECT_EQ(YStringIsWhiteSpace(nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
}

// The value operations as a caller of the type record reaches them.
class StringValueOps : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running with a null record.
    ASSERT_EQ(YStringTypeOf(&type_), 0);
    record_ = static_cast<const YType *>(type_);
  }
  void TearDown() override { YObjectUnref(type_); }
  HYType type_ = nullptr;
  // Views the object that type_ refers to and holds no reference of its own, so it must not be
  // used after TearDown.
  const YType *record_ = nullptr;
};

TEST_F(StringValueOps, EqualsComparesAndHashes) {
  Str a(A("a")), z(A("z")), accent(A("\xC3\xA9")), wideA(W(u"a")), upper(A("A"));
  // Equality and order must agree: equal is 1 exactly where order is 0. 'a' against 'z' gives 97 -
  // 122 = -25, and a null string sorts before a non-empty one with -1.
  const struct {
    HYString h1, h2;
    uint32_t equal;
    int32_t order;
  } cases[] = {
      {a, z, 0, -25},
      {a, wideA, 1, 0},
      {a, a, 1, 0},
      {a, upper, 0, 'a' - 'A'},
      {nullptr, nullptr, 1, 0},
      {nullptr, a, 0, -1},
      // Ordered by the 16-bit forms: 97 - 0xE9, where the 8-bit bytes give 97 - (-61).
      {a, accent, 0, 97 - 0xE9},
  };
  for (const auto &c : cases) {
    // The operations take the address of a slot holding the handle, not the handle itself, and the
    // 8 passed with it is the size of that slot.
    HYString v1 = c.h1, v2 = c.h2;
    uint32_t equal = 7;
    int32_t order = 12345;
    ASSERT_EQ(record_->pEqualsValue(&v1, 8, &v2, 8, &equal), 0);
    ASSERT_EQ(record_->pCompareValue(&v1, 8, &v2, 8, &order), 0);
    EXPECT_EQ(equal, c.equal);
    EXPECT_EQ(order, c.order);
  }
  HYString v = a;
  uint32_t hash = 0;
  ASSERT_EQ(record_->pHashValue(&v, 8, &hash), 0);
  // Same value as for "a" in the table of known hashes, so the record's operation agrees with
  // YStringGetHashCode.
  EXPECT_EQ(hash, 372029437u);
}

TEST_F(StringValueOps, ChecksArgumentsInOrder) {
  HYString v = nullptr;
  uint32_t equal = 0;
  int32_t order = 0;
  // Each value's pointer is checked before its size, the first value before the second, and the
  // result pointer last. A size of 4 is refused because it does not match a handle.
  EXPECT_EQ(YStringEqualsValues(nullptr, 4, nullptr, 4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue1");
  EXPECT_EQ(YStringCompareValues(&v, 4, nullptr, 4, nullptr), -10);
  // The null message leaves the text unchecked; only the code and the parameter name count.
  EXPECT_LAST_ERROR(-10, nullptr, "value1Size");
  EXPECT_EQ(YStringEqualsValues(&v, 8, nullptr, 4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue2");
  EXPECT_EQ(YStringCompareValues(&v, 8, &v, 4, nullptr), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "value2Size");
  EXPECT_EQ(YStringEqualsValues(&v, 8, &v, 8, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(YStringCompareValues(&v, 8, &v, 8, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(YStringGetValueHashCode(nullptr, 4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YStringGetValueHashCode(&v, 4, nullptr), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "valueSize");
  EXPECT_EQ(YStringGetValueHashCode(&v, 8, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pHashCode");
  (void)equal;
  (void)order;
}

// Threads comparing an 8-bit string with a 16-bit one all make the missing
// form at once; every one must see a whole form and its length.
TEST(StringCompareThreads, ConcurrentFormMaking) {
  // A string gains its 16-bit form once, so every round needs fresh strings to give the threads
  // another chance to collide.
  for (int round = 0; round < 50; ++round) {
    Str a(A("concurrently compared text")), w(W(u"concurrently compared text"));
    // Shared by the threads, hence atomic; the main thread checks the total once they have ended.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&] {
        YBoolean equal = 0;
        uint32_t hash = 0;
        // Either call may be the one that first needs the 16-bit form of a, so the threads can
        // meet in both the comparison and the hash.
        if (YStringEqualsN(a, w, 0, &equal) != 0 || equal != 1) ++wrong;
        if (YStringGetHashCode(a, &hash) != 0 || hash != Hash(w)) ++wrong;
      });
    }
    // The threads hold references to a, w and wrong, so they must end before the count is read and
    // the strings are freed.
    for (auto &t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
  }
}

}  // namespace
