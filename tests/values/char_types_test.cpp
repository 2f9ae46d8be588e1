// The text functions of YAChar and YWChar.
#include "ycore/char_types.h"

#include <cstring>
#include <string>

#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// The same-width parse of both types: YAChar over 8-bit text, YWChar over
// 16-bit text.
template <class Ch>
struct SameWidth;
template <>
struct SameWidth<char> {
  // Holding the functions as constants lets one typed test body call either width by the same
  // names.
  static constexpr auto Parse = YACharParseStrOrCharsA;
  static constexpr auto TryParse = YACharTryParseStrOrCharsA;
  static constexpr auto ToChars = YACharToCharsA;
};
template <>
struct SameWidth<char16_t> {
  static constexpr auto Parse = YWCharParseStrOrCharsW;
  static constexpr auto TryParse = YWCharTryParseStrOrCharsW;
  static constexpr auto ToChars = YWCharToCharsW;
};

template <class Ch>
class CharParse : public testing::Test {};
using Widths = testing::Types<char, char16_t>;
TYPED_TEST_SUITE(CharParse, Widths);

TYPED_TEST(CharParse, ExactlyOneCharacter) {
  using Ch = TypeParam;
  using Api = SameWidth<Ch>;
  // The two zeros in nul separate two readings: with length 1 it is one character of value zero,
  // with length -1 it is an empty string.
  const Ch x[] = {'x', 0}, xy[] = {'x', 'y', 0}, nul[] = {0, 0}, empty[] = {0};
  // Length -1 reads up to the terminator, so "xy" fails, while length 1 takes its first character
  // and succeeds. A null text with length 0 or -1 counts as empty text and gives -13, not the
  // null-argument code -11.
  const struct {
    const Ch *text;
    int32_t length;
    YResult code;
    Ch value;
  } cases[] = {
      {x, -1, 0, 'x'},   {xy, 1, 0, 'x'},  {nul, 1, 0, 0},     {empty, -1, -13, 0},
      {xy, -1, -13, 0},  {xy, 2, -13, 0},  {nullptr, 0, -13, 0}, {nullptr, -1, -13, 0},
      {nul, -1, -13, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << (c.text ? int(c.text[0]) : -1));
    // The '?' is no expected result in the table, so finding it afterwards shows that a failed
    // parse left the output alone.
    Ch value = '?';
    EXPECT_EQ(Api::Parse(c.text, c.length, nullptr, &value), c.code);
    // Starting from 7 shows that the try form writes the result in both outcomes, as 0 or 1.
    YBoolean result = 7;
    Ch tried = '?';
    // Text that does not parse is no error for the try form: it returns 0 and reports through the
    // result.
    EXPECT_EQ(Api::TryParse(c.text, c.length, nullptr, &tried, &result), 0);
    if (c.code == 0) {
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(tried, c.value);
      EXPECT_EQ(result, 1);
    } else {
      EXPECT_LAST_ERROR(-13, "String does not consist of a single character");
      EXPECT_EQ(value, Ch('?'));
      EXPECT_EQ(tried, Ch('?'));
      EXPECT_EQ(result, 0);
    }
  }
}

TYPED_TEST(CharParse, ArgumentsInOrder) {
  using Ch = TypeParam;
  using Api = SameWidth<Ch>;
  const Ch x[] = {'x', 0};
  Ch value = 0;
  YBoolean result = 0;
  // Several arguments are bad at once here, so the code shows which check comes first: the length,
  // then the text, then the output pointer.
  EXPECT_EQ(Api::Parse(nullptr, -2, nullptr, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  EXPECT_EQ(Api::Parse(nullptr, 3, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arValue");
  EXPECT_EQ(Api::Parse(x, -1, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(Api::TryParse(x, -1, nullptr, &value, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(Api::TryParse(x, -1, nullptr, nullptr, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");

  Ch out[2] = {0, 0};
  // A null buffer asks for the needed length. A real buffer with length 0 is an error instead, and
  // the count of 1 leaves out any terminator.
  EXPECT_EQ(Api::ToChars('q', nullptr, nullptr, 0), 1);
  EXPECT_EQ(Api::ToChars('q', nullptr, out, 0), -10);
  EXPECT_LAST_ERROR(-10, "valueLength is insufficient", "valueLength");
  EXPECT_EQ(Api::ToChars('q', nullptr, out, 2), 1);
  EXPECT_EQ(out[0], Ch('q'));
  EXPECT_EQ(out[1], Ch(0));
}

// The text is judged by its 8-bit form, which is UTF-8. U+00E9 takes two bytes there and so cannot
// be one YAChar, although it is a single 16-bit unit. "AB" fails too but still stores its 'A',
// unlike the same-width parse. A lone low surrogate keeps the converter's own message.
TEST(CharParseAcross, SixteenBitTextIntoAnEightBitCharacter) {
  const struct {
    const char16_t *text;
    int32_t length;
    YResult code;
    const char *message;
    char value;  // what pValue holds afterwards
  } cases[] = {
      {u"A", -1, 0, nullptr, 'A'},
      {u"AB", -1, -13, "String does not consist of a single character", 'A'},
      {u"AB", 1, 0, nullptr, 'A'},
      {u"\u00e9", -1, -13, "String does not consist of a single character", '?'},
      {u"\U0001F600", -1, -13, "String does not consist of a single character", '?'},
      {u"", -1, -13, "String does not consist of a single character", '?'},
      {u"\xDC00", -1, -13, "Invalid UTF-16 LE char", '?'},
      {u"A", -2, -12, "charsLength is less than minus one", '?'},
      {nullptr, 3, -11, "Argument is NULL", '?'},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << (c.text ? int(c.text[0]) : -1));
    char value = '?';
    EXPECT_EQ(YACharParseStrOrCharsW(c.text, c.length, nullptr, &value), c.code);
    // Successful rows carry no message, so the last error is looked at for failing ones alone.
    if (c.code < 0) {
      EXPECT_LAST_ERROR(c.code, c.message);
    }
    EXPECT_EQ(value, c.value);
  }
  char value = 0;
  YBoolean result = 7;
  EXPECT_EQ(YACharTryParseStrOrCharsW(u"\u00e9", -1, nullptr, &value, &result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(YACharTryParseStrOrCharsW(u"A", -1, nullptr, &value, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
}

// The three bytes E2 82 AC decode to the single unit 0x20AC and pass. The four-byte character
// needs a surrogate pair, which is two units, so it fails and the output keeps its '?'.
TEST(CharParseAcross, EightBitTextIntoASixteenBitCharacter) {
  const struct {
    const char *text;
    YResult code;
    YWChar value;
  } cases[] = {
      {"\xE2\x82\xAC", 0, 0x20AC},
      {"A", 0, 'A'},
      {"\xF0\x9F\x98\x80", -13, '?'},
      {"", -13, '?'},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    YWChar value = '?';
    EXPECT_EQ(YWCharParseStrOrCharsA(c.text, -1, nullptr, &value), c.code);
    if (c.code < 0) {
      EXPECT_LAST_ERROR(-13, "String does not consist of a single character");
    }
    EXPECT_EQ(value, c.value);
  }
  YWChar value = 0;
  EXPECT_EQ(YWCharParseStrOrCharsA("AB", -1, nullptr, &value), -13);
  EXPECT_LAST_ERROR(-13, "String does not consist of a single character");
  // An invalid sequence keeps the converter's error.
  EXPECT_LT(YWCharParseStrOrCharsA("\xE2\x82", -1, nullptr, &value), 0);
  // The expected failure is cleared so that its error does not stay behind for later code on this
  // thread.
  ytest::ClearLastError();
}

TEST(CharToChars, AcrossWidths) {
  char bytes[4] = {};
  // The count is in bytes and leaves out a terminator: 0x20AC needs three. The null buffer below
  // gets the same answer, and a buffer of two bytes is refused.
  EXPECT_EQ(YWCharToCharsA(0x20AC, nullptr, bytes, 4), 3);
  EXPECT_EQ(std::string(bytes, 3), "\xE2\x82\xAC");
  EXPECT_EQ(YWCharToCharsA(0x20AC, nullptr, nullptr, 0), 3);
  EXPECT_EQ(YWCharToCharsA(0x20AC, nullptr, bytes, 2), -10);
  EXPECT_LAST_ERROR(-10, "dstDataSize is insufficient");
  // The two halves of a surrogate pair fail differently: 0xD800 may start a pair and lacks its
  // second unit, while 0xDC00 cannot start one.
  EXPECT_EQ(YWCharToCharsA(0xD800, nullptr, bytes, 4), -13);
  EXPECT_LAST_ERROR(-13, "Missing UTF-16 LE surrogate pair bytes");
  EXPECT_EQ(YWCharToCharsA(0xDC00, nullptr, bytes, 4), -13);
  EXPECT_LAST_ERROR(-13, "Invalid UTF-16 LE char");

  char16_t units[2] = {};
  EXPECT_EQ(YACharToCharsW('A', nullptr, units, 2), 1);
  EXPECT_EQ(units[0], u'A');
  EXPECT_EQ(YACharToCharsW('A', nullptr, units, 0), -10);
  EXPECT_LAST_ERROR(-10, "dstDataSize is insufficient");
  EXPECT_EQ(YACharToCharsW('A', nullptr, units, -1), -12);
  EXPECT_LAST_ERROR(-12, "charsLength is less than zero", "charsLength");
  // Bytes from 0x80 up are not a whole UTF-8 character on their own. The same message covers 0x80,
  // which can only continue a sequence, and 0xFF, which UTF-8 does not use.
  for (int byte : {0x80, 0xC3, 0xE9, 0xFF}) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(YACharToCharsW(static_cast<char>(byte), nullptr, units, 2), -13);
    EXPECT_LAST_ERROR(-13, "Missing trailing bytes of multi-byte char");
  }
}

// The text is copied out, so the result may outlive the string; the handle stays with the caller
// to free.
std::string TextA(HYString h) {
  const char *p = nullptr;
  int32_t n = 0;
  EXPECT_EQ(YStringGetBufferA(h, &n, &p), 0);
  return std::string(p, static_cast<size_t>(n));
}

TEST(CharStrings, ToStringAndTheStringParses) {
  HYString h = nullptr;
  ASSERT_EQ(YACharToStringN('x', nullptr, &h), 0);
  EXPECT_FALSE(YStringIsW(h));
  EXPECT_EQ(TextA(h), "x");
  YStringFree(h);
  // The A in the name goes with the format argument, not with the result: the string made from a
  // YWChar is 16-bit. The format has no effect on the text.
  ASSERT_EQ(YWCharToStringA(0x20AC, "ignored", &h), 0);
  EXPECT_TRUE(YStringIsW(h));
  EXPECT_EQ(TextA(h), "\xE2\x82\xAC");
  char a = 0;
  YWChar w = 0;
  EXPECT_EQ(YWCharParseN(h, nullptr, &w), 0);
  EXPECT_EQ(w, 0x20AC);
  EXPECT_EQ(YWCharParseVNA(h, nullptr, &w), 0);  // through the 8-bit form
  EXPECT_EQ(w, 0x20AC);
  // The string holds one 16-bit unit, but three bytes in 8-bit form, so no YAChar can take it.
  EXPECT_EQ(YACharParseN(h, nullptr, &a), -13);
  EXPECT_LAST_ERROR(-13, "String does not consist of a single character");
  YBoolean result = 7;
  EXPECT_EQ(YACharTryParseVNA(h, nullptr, &a, &result), 0);
  EXPECT_EQ(result, 0);
  YStringFree(h);
  EXPECT_EQ(YACharToStringW('x', nullptr, nullptr), -11);
  ytest::ClearLastError();
}

TEST(CharRecords, ThroughTheTypeRecord) {
  HYType h1 = nullptr, h2 = nullptr;
  ASSERT_EQ(YACharTypeOf(&h1), 0);
  ASSERT_EQ(YACharTypeOf(&h2), 0);
  // Both calls give the same record, yet each adds a reference, which is why h1 and h2 are both
  // released below.
  EXPECT_EQ(h1, h2);
  const YType *t = static_cast<const YType *>(h1);
  EXPECT_EQ(t->typeCode, YTCAChar);
  EXPECT_EQ(t->instanceSize, 1u);

  const char e9 = static_cast<char>(0xE9);
  uint32_t hash = 0;
  ASSERT_EQ(t->pHashValue(&e9, 1, &hash), 0);
  // The byte is widened as a signed value: 0xE9 is -23, which as 32 bits is 0xFFFFFFE9. A hash
  // from an unsigned byte would be 0xE9.
  EXPECT_EQ(hash, 0xFFFFFFE9u);
  HYString text = nullptr;
  // The value size has to match exactly; a larger size is refused just like a smaller one.
  EXPECT_EQ(t->pValueToString(&e9, 2, nullptr, &text), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valueSize");
  const char x = 'x';
  ASSERT_EQ(t->pValueToString(&x, 1, nullptr, &text), 0);
  char parsed = 0;
  uint32_t ok = 0;
  // The 1 after the null format turns on try mode, where the outcome is written to the last
  // argument. The YWChar call below passes 0 there and may then pass a null result.
  ASSERT_EQ(t->pParseValue(h1, text, nullptr, 1, &parsed, 1, &ok), 0);
  EXPECT_EQ(parsed, 'x');
  EXPECT_EQ(ok, 1u);
  YStringFree(text);
  YObjectUnref(h1);
  YObjectUnref(h2);

  ASSERT_EQ(YWCharTypeOf(&h1), 0);
  t = static_cast<const YType *>(h1);
  EXPECT_EQ(t->typeCode, YTCWChar);
  const YWChar euro = 0x20AC;
  ASSERT_EQ(t->pValueToString(&euro, 2, nullptr, &text), 0);
  YWChar back = 0;
  ASSERT_EQ(t->pParseValue(h1, text, nullptr, 0, &back, 2, nullptr), 0);
  EXPECT_EQ(back, 0x20AC);
  EXPECT_EQ(t->pParseValue(h1, text, nullptr, 0, &back, 1, nullptr), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valueSize");
  YStringFree(text);
  YObjectUnref(h1);
}

}  // namespace
