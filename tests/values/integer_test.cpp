/*
 * Checks integer parsing, formatting, comparison and hashing against tables of expected results
 * and against the standard library. The tables name a type by a run-time tag and carry its value
 * as 64 bits, which lets one table serve signed, unsigned and pointer types. Parse and Write turn
 * the tag back into a compile-time type and call the functions of that type in 8-bit and 16-bit
 * text. Later tests call the functions directly for buffer limits, null outputs and random values.
 * Error checks look at the last error, so they must directly follow the call that sets it.
 */
#include "ycore/integer.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>

#include "parse_harness.h"
#include "values/value_ops.h"
#include "ytest.h"

namespace {

// The type list is expanded with one macro for types and one for aliases. Both yield a tag from
// the API name, so an alias keeps its own tag, and thus its own functions, even where it shares a
// value type. A type added to the list gets its tag and its cases in Parse and Write without
// further edits.
#define Y_TYPE_TAG(T, V) T,
#define Y_ALIAS_TAG(T, V, Other) T,
enum class Ty { Y_INTEGER_TYPES(Y_TYPE_TAG, Y_ALIAS_TAG) };
#undef Y_TYPE_TAG
#undef Y_ALIAS_TAG

// Brings results of different types to one form for comparison. An int8_t of -1 becomes 64 one
// bits, the same as S(-1) in the tables. Pointers need their own branch because static_cast can't
// turn them into integers.
template <class V>
uint64_t AsBits(V v) {
  if constexpr (std::is_pointer_v<V>) {
    return reinterpret_cast<uintptr_t>(v);
  } else {
    return static_cast<uint64_t>(v);  // signed values sign-extend
  }
}

// The reverse of AsBits: narrowing keeps the low bits, so the 64-bit pattern of -42 becomes -42
// again in an int32_t.
template <class V>
V FromBits(uint64_t bits) {
  if constexpr (std::is_pointer_v<V>) {
    return reinterpret_cast<V>(static_cast<uintptr_t>(bits));
  } else {
    return static_cast<V>(bits);
  }
}

// Writes a negative table value as the sign-extended pattern that AsBits yields; a zero-extended
// 0xFFFFFFFF would not match an int32_t of -1.
constexpr uint64_t S(int64_t v) { return static_cast<uint64_t>(v); }

using ytest::Parsed;

// One parse through the form of the type named by ty. The value starts at
// a non-zero pattern, so that a failure is seen to store 0.
Parsed Parse(Ty ty, bool wide, bool tryMode, const char *text, int32_t length,
             const char *format) {
  // The switch picks the type at run time, and each case instantiates the harness for that type.
  // The start value 0x5A (90) fits even an int8_t, so narrowing can't turn it into 0.
  switch (ty) {
#define Y_PARSE_CASE(T, V)                                                                 \
  case Ty::T:                                                                              \
    return ytest::ParseThrough<V>(YTEST_PARSE_FORMS(T), FromBits<V>(0x5A), AsBits<V>, wide, \
                                  tryMode, text, length, format);
#define Y_PARSE_ALIAS_CASE(T, V, Other) Y_PARSE_CASE(T, V)
    Y_INTEGER_TYPES(Y_PARSE_CASE, Y_PARSE_ALIAS_CASE)
#undef Y_PARSE_ALIAS_CASE
#undef Y_PARSE_CASE
  }
  // Reached only if ty holds no enumerator, as the cases above return.
  return {};
}

// One row of the parse table. A length of -1 means NUL-terminated text; otherwise exactly that
// many units are read, so "1234" with length 2 gives 12 and a NUL within the length is refused.
// Hexadecimal, octal and binary texts give the bit pattern: "FFFFFFFF" is -1 for a 32-bit signed
// type, and overflow starts at the 33rd bit. Under "C", a text as long as the type has bytes is
// taken as characters, the first in the lowest byte: "ABCD" gives 0x44434241, or 0x41424344 with
// "^". Other lengths are read as hexadecimal, so "FF" gives 255.
struct ParseCase {
  Ty type;
  const char *text;
  int32_t length;
  const char *format;
  uint64_t bits;          // when message is null and code 0
  YResult code;           // 0, -13 or -8
  // Null in the overflow rows as well, where the test fills in the one message they share.
  const char *message;    // for -13
};

// Every text failure is a refusal in try mode.
const ParseCase kParseCases[] = {
    {Ty::YInt32, "  -42 ", -1, nullptr, S(-42), 0, nullptr},
    {Ty::YInt32, "2147483647", -1, "", 2147483647, 0, nullptr},
    {Ty::YInt32, "2147483648", -1, nullptr, 0, -8, nullptr},
    {Ty::YInt32, "-2147483648", -1, "G", S(INT32_MIN), 0, nullptr},
    {Ty::YInt32, "+7", -1, nullptr, 7, 0, nullptr},
    {Ty::YInt32, "-5", -1, "D", 0, -13, "Sign is not allowed"},
    {Ty::YInt32, " 5", -1, "D", 0, -13, "Leading whitespace is not allowed"},
    {Ty::YInt32, "5 ", -1, "D", 0, -13, "Trailing whitespace is not allowed"},
    {Ty::YInt32, " -5 ", -1, "D+<>", S(-5), 0, nullptr},
    {Ty::YInt32, "5 6", -1, nullptr, 0, -13, "Unexpected non-whitespace"},
    {Ty::YInt32, "5-", -1, nullptr, 0, -13, "Unexpected non-digit character"},
    {Ty::YInt32, "--5", -1, nullptr, 0, -13, "Unexpected non-digit character"},
    {Ty::YInt32, "x", -1, nullptr, 0, -13, "Unexpected non-digit character"},
    {Ty::YInt32, "- 5", -1, nullptr, 0, -13, "Unexpected non-whitespace"},
    {Ty::YInt32, "-", -1, nullptr, 0, -13, "No digits found in string"},
    {Ty::YInt32, "   ", -1, nullptr, 0, -13, "No digits found in string"},
    {Ty::YInt32, "", -1, nullptr, 0, -13, "No digits found in string"},
    {Ty::YInt32, nullptr, -1, nullptr, 0, -13, "No digits found in string"},
    {Ty::YInt32, "12\0" "3", 4, nullptr, 0, -13, "NULL character inside string"},
    {Ty::YInt32, "12\0" "3", -1, nullptr, 12, 0, nullptr},
    {Ty::YInt32, "1234", 2, nullptr, 12, 0, nullptr},
    {Ty::YInt32, "1\xC3\xA9", -1, nullptr, 0, -13, "Non-ASCII character inside string"},
    // The first offending unit decides.
    {Ty::YInt32, "x\xC3", -1, nullptr, 0, -13, "Unexpected non-digit character"},
    {Ty::YUInt32, "-1", -1, nullptr, 0, -13, "Negative sign character is not allowed"},
    {Ty::YUInt32, "4294967295", -1, nullptr, 4294967295u, 0, nullptr},
    {Ty::YUInt32, "4294967296", -1, nullptr, 0, -8, nullptr},
    {Ty::YInt32, "FFFFFFFF", -1, "X", S(-1), 0, nullptr},
    {Ty::YInt32, "000000001", -1, "X", 1, 0, nullptr},
    {Ty::YInt32, "100000000", -1, "X", 0, -8, nullptr},
    {Ty::YInt32, "0x10", -1, "X", 0, -13, "Unexpected non-digit character"},
    {Ty::YInt32, "-1", -1, "X", 0, -13, "Sign is not allowed"},
    {Ty::YInt8, "FF", -1, "x", S(-1), 0, nullptr},
    {Ty::YInt8, "00000000000000FF", -1, "H", S(-1), 0, nullptr},
    {Ty::YInt8, "10000000", -1, "B", S(-128), 0, nullptr},
    {Ty::YInt8, "2", -1, "B", 0, -13, "Unexpected non-digit character"},
    {Ty::YUInt16, "177777", -1, "O", 65535, 0, nullptr},
    {Ty::YUInt16, "8", -1, "O", 0, -13, "Unexpected non-digit character"},
    {Ty::YInt8, "-128", -1, nullptr, S(-128), 0, nullptr},
    {Ty::YInt8, "-129", -1, nullptr, 0, -8, nullptr},
    {Ty::YInt8, "128", -1, nullptr, 0, -8, nullptr},
    {Ty::YUInt8, "255", -1, nullptr, 255, 0, nullptr},
    {Ty::YUInt8, "256", -1, nullptr, 0, -8, nullptr},
    {Ty::YInt8, "-00000300", -1, nullptr, 0, -8, nullptr},
    {Ty::YInt8, "-00000300", 9, nullptr, 0, -8, nullptr},
    {Ty::YUInt8, "000000256", 9, nullptr, 0, -8, nullptr},
    {Ty::YInt32, "0000000000000000002147483647", 28, nullptr, 2147483647, 0, nullptr},
    {Ty::YInt32, "-21474836480", 12, nullptr, 0, -8, nullptr},
    {Ty::YInt32, "123456789012", 12, nullptr, 0, -8, nullptr},
    {Ty::YInt32, "1234567\0", 8, nullptr, 0, -13, "NULL character inside string"},
    {Ty::YInt16, "-32768", -1, nullptr, S(-32768), 0, nullptr},
    {Ty::YInt16, "32768", -1, nullptr, 0, -8, nullptr},
    {Ty::YInt64, "-9223372036854775808", -1, nullptr, S(INT64_MIN), 0, nullptr},
    {Ty::YInt64, "9223372036854775807", -1, nullptr, S(INT64_MAX), 0, nullptr},
    {Ty::YInt64, "9223372036854775808", -1, nullptr, 0, -8, nullptr},
    {Ty::YInt64, "-9223372036854775809", -1, nullptr, 0, -8, nullptr},
    {Ty::YUInt64, "18446744073709551615", -1, nullptr, UINT64_MAX, 0, nullptr},
    {Ty::YUInt64, "18446744073709551616", -1, nullptr, 0, -8, nullptr},
    {Ty::YUInt64, "FFFFFFFFFFFFFFFF", -1, "X", UINT64_MAX, 0, nullptr},
    {Ty::YUInt64, "1FFFFFFFFFFFFFFFF", -1, "X", 0, -8, nullptr},
    {Ty::YSizeType, "18446744073709551615", -1, nullptr, UINT64_MAX, 0, nullptr},
    {Ty::YSSizeType, "-9223372036854775808", -1, nullptr, S(INT64_MIN), 0, nullptr},
    {Ty::YResult, "-11", -1, nullptr, S(-11), 0, nullptr},
    {Ty::YInt32, "ABCD", -1, "C", 0x44434241, 0, nullptr},
    {Ty::YInt32, "ABCD", -1, "C^", 0x41424344, 0, nullptr},
    {Ty::YInt32, "FF", -1, "C", 255, 0, nullptr},
    {Ty::YInt32, "ABCDE", -1, "C", 0xABCDE, 0, nullptr},
    {Ty::YInt32, "AB!", -1, "C", 0, -13, "Invalid CC in string"},
    {Ty::YInt32, "A-CD", -1, "C", 0x44432D41, 0, nullptr},
    {Ty::YInt32, "ABCD-", -1, "C+", 0, -13, "Unexpected non-digit character"},
    {Ty::YInt32, " ABCD", -1, "C", 0, -13, "Leading whitespace is not allowed"},
    {Ty::YInt32, " ABCD ", -1, "C<>", 0x44434241, 0, nullptr},
    {Ty::YInt32, "123456789", -1, "C", 0, -8, nullptr},
    {Ty::YInt16, "ZZ", -1, "C", 0x5A5A, 0, nullptr},
    {Ty::YInt64, "ABCDEFGH", -1, "C", 0x4847464544434241, 0, nullptr},
    {Ty::YPointer, "7ffe0000", -1, "", 0x7FFE0000, 0, nullptr},
    {Ty::YPointer, " 1A ", -1, nullptr, 0x1A, 0, nullptr},
    {Ty::YPointer, "-1", -1, nullptr, 0, -13, "Sign is not allowed"},
    {Ty::YPointer, "-1", -1, "D+", UINT64_MAX, 0, nullptr},
    {Ty::YPointer, "9223372036854775808", -1, "D", 0, -8, nullptr},
};

// Runs each row in both text widths. The pointer rows show that the default notation there is
// hexadecimal without a sign, while "D" reads a signed 64-bit number: "-1" needs "D+", and
// 9223372036854775808 overflows.
TEST(IntegerParse, TextsAndRefusalsInBothWidths) {
  for (const ParseCase &c : kParseCases) {
    for (bool wide : {false, true}) {
      SCOPED_TRACE(testing::Message() << (c.text ? c.text : "(null)") << " format "
                                      << (c.format ? c.format : "(null)") << (wide ? " W" : " A"));
      // The lambda fixes everything but the mode, which the helper supplies, so the plain and the
      // try form are held to the same row.
      ytest::ExpectParseOutcome(
          [&](bool tryMode) { return Parse(c.type, wide, tryMode, c.text, c.length, c.format); },
          c.code, c.bits, c.message ? c.message : "Overflow occurred", false);
    }
  }
}

// Bad arguments and bad formats are mistakes of the caller, not of the text, so the try forms
// report them as errors too. A null text fails here because its length is 3; with length -1 the
// table above treats it as empty text.
TEST(IntegerParse, ArgumentAndFormatErrorsStayErrorsInTryMode) {
  // The format rows fail at two levels. "E" is a well-formed number format that integers don't
  // support, so the error names szFormat. "Q" and "G100" already fail while the format string is
  // read, and that error names no parameter.
  ytest::ExpectParseErrors(
      {
          {"5", -2, nullptr, -12, "valueLength is less than minus one", "valueLength"},
          {nullptr, 3, nullptr, -11, "Argument is NULL", "arValue"},
          {"5", -1, "E", -13, "Invalid integer number parse format string", "szFormat"},
          {"5", -1, "G100", -13, "Invalid number format modifier character in format string",
           ""},
          {"5", -1, "Q", -13, "Invalid number format character in format string", ""},
      },
      [](bool wide, bool tryMode, const char *text, int32_t length, const char *format) {
        return Parse(Ty::YInt32, wide, tryMode, text, length, format);
      });
  int32_t v = 0;
  YBoolean result = 0;
  // Null outputs are tested by direct calls. The last call passes a good value pointer, so that
  // the missing pResult is what gets reported.
  EXPECT_EQ(YInt32ParseStrOrCharsA("5", -1, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YInt32TryParseStrOrCharsW(u"5", -1, nullptr, nullptr, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YInt32TryParseStrOrCharsA("5", -1, nullptr, &v, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
}

// One row of the format table. The bits are narrowed to the type before the call, so S(-1) serves
// a type of any width.
struct FormatCase {
  Ty type;
  uint64_t bits;
  const char *format;
  const char *text;
};

// The ToChars result of both widths as 8-bit text (or the error code).
struct Written {
  int32_t countA, countW;
  std::string a, w;
};

// Formats one value in both widths and also asks for the length alone, with a null buffer and
// capacity 0, which must match the written count. The capacity must not exceed 128, the size of
// the local buffers, or the functions could write past them.
Written Write(Ty ty, uint64_t bits, const char *format, int32_t capacity = 128) {
  const ytest::WideText wFormat(format);
  char a[128] = {};
  char16_t w[128] = {};
  Written out{};
  switch (ty) {
#define Y_WRITE_CASE(T, V)                                                              \
  case Ty::T:                                                                           \
    out.countA = T##ToCharsA(FromBits<V>(bits), format, a, capacity);                   \
    out.countW = T##ToCharsW(FromBits<V>(bits), wFormat.get(), w, capacity);            \
    EXPECT_EQ(T##ToCharsA(FromBits<V>(bits), format, nullptr, 0), out.countA);          \
    break;
#define Y_WRITE_ALIAS_CASE(T, V, Other) Y_WRITE_CASE(T, V)
    Y_INTEGER_TYPES(Y_WRITE_CASE, Y_WRITE_ALIAS_CASE)
#undef Y_WRITE_ALIAS_CASE
#undef Y_WRITE_CASE
  }
  // The text is taken by count, not up to a terminator. A count of zero or below leaves the string
  // empty, so an error code never reads as a length.
  if (out.countA > 0) out.a.assign(a, static_cast<size_t>(out.countA));
  if (out.countW > 0) out.w = ytest::Narrow(w, static_cast<size_t>(out.countW));
  return out;
}

TEST(IntegerFormat, TextsInBothWidths) {
  // A precision counts digits and leaves out the sign: -42 under "D5" gives "-00042", six
  // characters. Without one, hexadecimal, octal and binary show -1 at the width of its type, "FF"
  // for 8 bits but "FFFF" for 16. Pointers default to 16 hexadecimal digits, and "G4" lowers that
  // minimum but cuts nothing off. Under "C", 0x41424344 gives "DCBA", lowest byte first, and "C6"
  // pads it to "00DCBA". A value such as 0x1234, with bytes that are not printable, falls back to
  // hexadecimal, "00001234".
  const FormatCase cases[] = {
      {Ty::YInt32, 0, "", "0"},
      {Ty::YInt32, 0, "D5", "00000"},
      {Ty::YInt32, 0, "D+", "+0"},
      {Ty::YInt32, S(-42), "D5", "-00042"},
      {Ty::YInt32, S(-42), nullptr, "-42"},
      {Ty::YInt32, S(INT32_MIN), "", "-2147483648"},
      {Ty::YInt64, S(INT64_MIN), "", "-9223372036854775808"},
      {Ty::YUInt64, UINT64_MAX, nullptr, "18446744073709551615"},
      {Ty::YInt32, S(-1), "X", "FFFFFFFF"},
      {Ty::YInt32, S(-1), "x", "ffffffff"},
      {Ty::YInt32, S(-1), "O", "37777777777"},
      {Ty::YInt32, S(-1), "B", "11111111111111111111111111111111"},
      {Ty::YInt32, 5, "B8", "00000101"},
      {Ty::YInt16, S(-1), "X", "FFFF"},
      {Ty::YInt8, S(-1), "X", "FF"},
      {Ty::YInt8, S(-128), nullptr, "-128"},
      {Ty::YUInt32, 4294967295u, "D+", "+4294967295"},
      {Ty::YUInt8, 255, "X4", "00FF"},
      {Ty::YInt32, 0x41424344, "C", "DCBA"},
      {Ty::YInt32, 0x41424344, "C^", "ABCD"},
      {Ty::YInt32, 0x41424344, "C6", "00DCBA"},
      {Ty::YInt32, 0x1234, "C", "00001234"},
      {Ty::YInt32, 0x1234, "c", "00001234"},
      {Ty::YInt32, 0xABCD00, "c", "00abcd00"},
      {Ty::YInt8, 65, "C", "A"},
      {Ty::YInt8, 0, "C", "00"},
      {Ty::YPointer, 0x7FFE0000, "", "000000007FFE0000"},
      {Ty::YPointer, 0x7FFE0000, "g", "000000007ffe0000"},
      {Ty::YPointer, 0x7FFE0000, "G4", "7FFE0000"},
      {Ty::YPointer, 0x7FFE0000, "D", "2147352576"},
      {Ty::YPointer, UINT64_MAX, "D", "-1"},
      {Ty::YInt32, 1234, "F", "1234"},
      {Ty::YInt32, 1234, "P", "1234"},
      {Ty::YInt32, 1234, "F=", "1234"},
      {Ty::YInt32, 1234, "D=", "1234"},
      {Ty::YInt32, 1234, "D%!<>", "1234"},
      {Ty::YSizeType, 1, "D3", "001"},
      {Ty::YSSizeType, S(-1), nullptr, "-1"},
      {Ty::YResult, S(-11), nullptr, "-11"},
  };
  for (const FormatCase &c : cases) {
    const Written out = Write(c.type, c.bits, c.format);
    EXPECT_EQ(out.a, c.text) << c.format;
    EXPECT_EQ(out.w, c.text) << c.format;
    // The count covers the text alone, without a terminator, and is the same in both widths.
    EXPECT_EQ(out.countA, static_cast<int32_t>(std::strlen(c.text)));
    EXPECT_EQ(out.countW, out.countA);
  }
  // Successful calls must not leave an error behind.
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

TEST(IntegerFormat, LengthsAndErrors) {
  // A null buffer with capacity 0 asks for the length: "-2147483648" has 11 characters.
  EXPECT_EQ(YInt32ToCharsA(INT32_MIN, nullptr, nullptr, 0), 11);
  char buf[100];
  // The sign and 99 digits fill the 100 characters exactly, so a capacity equal to the length is
  // enough and no room is needed for a terminator.
  EXPECT_EQ(YInt32ToCharsA(-1, "D99", buf, 100), 100);
  EXPECT_EQ(buf[0], '-');
  EXPECT_EQ(buf[98], '0');
  EXPECT_EQ(buf[99], '1');
  // The fill makes a partial write visible. With capacity 99 the text is one character too long,
  // and the first byte must still be 'z' afterwards.
  std::memset(buf, 'z', sizeof buf);
  EXPECT_EQ(YInt32ToCharsA(-1, "D99", buf, 99), -10);
  EXPECT_LAST_ERROR(-10, "valueLength is insufficient", "valueLength");
  EXPECT_EQ(buf[0], 'z');  // nothing written on failure
  // The format is checked even when only the length is asked for. "E" is refused as unfit for
  // integers, "D-" already for its modifier.
  EXPECT_EQ(YInt32ToCharsW(5, u"E", nullptr, 0), -13);
  EXPECT_LAST_ERROR(-13, "Invalid integer number format string", "szFormat");
  EXPECT_EQ(YUInt8ToCharsA(5, "D-", nullptr, 0), -13);
  EXPECT_LAST_ERROR(-13, "Invalid number format modifier character in format string", "");
}

TEST(IntegerFormat, RoundTripsThroughEveryNotation) {
  // Each string must be able to read back what it writes. Plain "D" could not: it writes a minus
  // sign for -1, but its parse refuses signs. "X8" shows that a precision is accepted in parsing
  // too.
  const char *formats[] = {"", "D+", "X", "x", "O", "B", "X8", "D+<>"};
  const int64_t values[] = {0, 1, -1, 127, -128, 0x41424344, INT32_MIN, INT32_MAX, 0x1234};
  for (const char *format : formats) {
    for (int64_t value : values) {
      const int32_t v = static_cast<int32_t>(value);
      char buf[128];
      const int32_t n = YInt32ToCharsA(v, format, buf, sizeof buf);
      // Must come before the parse, which takes n as its length; an error code there would be
      // taken for a length.
      ASSERT_GT(n, 0);
      int32_t back = 0;
      ASSERT_EQ(YInt32ParseStrOrCharsA(buf, n, format, &back), 0) << format << " " << value;
      EXPECT_EQ(back, v) << format;
    }
  }
}

// Random values of every magnitude against std::to_chars and
// std::from_chars, in decimal and in hexadecimal.
template <class V, class Write, class Read>
void CheckAgainstStandardLibrary(Write write, Read read, std::mt19937_64 &random) {
  using U = std::make_unsigned_t<V>;
  for (int i = 0; i < 20000; ++i) {
    // Picks the bit count first, so small magnitudes come up as often as large ones; uniform
    // 64-bit values would nearly always have the most digits. With 3 bits the magnitude is 0 to 7.
    // The count is at least 1, which keeps the shift below 64, where it would be undefined.
    const int bits = 1 + static_cast<int>(random() % (8 * sizeof(V)));
    // The multiplication by -1 also serves unsigned types, where the result wraps into the range:
    // 1 becomes 65535 for uint16_t.
    const V v = static_cast<V>(static_cast<U>(random() >> (64 - bits)) * (random() & 1 ? 1 : -1));
    char expected[32], ours[32];
    char *end = std::to_chars(expected, expected + 32, v).ptr;
    int32_t n = write(v, nullptr, ours, 32);
    ASSERT_EQ(std::string(ours, n), std::string(expected, end)) << +v;
    V back = 0;
    // to_chars writes no terminator, so the length has to be given.
    ASSERT_EQ(read(expected, static_cast<int32_t>(end - expected), nullptr, &back), 0) << +v;
    ASSERT_EQ(back, v);
    // The cast to the unsigned type is needed because to_chars writes a negative number with a
    // minus sign, while "X" shows the bit pattern: -1 as int8_t must give "FF", not "-1".
    end = std::to_chars(expected, expected + 32, static_cast<U>(v), 16).ptr;
    // to_chars writes lower-case hexadecimal digits, while "X" writes upper-case ones.
    for (char *c = expected; c < end; ++c) *c = static_cast<char>(std::toupper(*c));
    n = write(v, "X", ours, 32);
    ASSERT_EQ(std::string(ours, n), std::string(expected, end)) << +v;
    ASSERT_EQ(read(expected, static_cast<int32_t>(end - expected), "X", &back), 0) << +v;
    ASSERT_EQ(back, v);
  }
}

TEST(IntegerFormat, RandomValuesMatchTheStandardLibrary) {
  // One generator is passed by reference through the calls, so each type goes on where the last
  // one stopped. Adding or moving a call changes the values for the types after it.
  std::mt19937_64 random(11);
  CheckAgainstStandardLibrary<int8_t>(YInt8ToCharsA, YInt8ParseStrOrCharsA, random);
  CheckAgainstStandardLibrary<uint16_t>(YUInt16ToCharsA, YUInt16ParseStrOrCharsA, random);
  CheckAgainstStandardLibrary<int32_t>(YInt32ToCharsA, YInt32ParseStrOrCharsA, random);
  CheckAgainstStandardLibrary<uint32_t>(YUInt32ToCharsA, YUInt32ParseStrOrCharsA, random);
  CheckAgainstStandardLibrary<int64_t>(YInt64ToCharsA, YInt64ParseStrOrCharsA, random);
  CheckAgainstStandardLibrary<uint64_t>(YUInt64ToCharsA, YUInt64ParseStrOrCharsA, random);
}

TEST(IntegerValueOps, CompareOrdersByTypeAndChecksInOrder) {
  // The operands are stored as 64 bits, but the functions get their address and a smaller size.
  // They see the low bytes, which come first on a little-endian machine. The same bytes order
  // differently by type: 0xE9 is -23 as a signed character, so 0x61 is greater, but 233 as an
  // unsigned byte, so 0x61 is less.
  const struct {
    YResult (*compare)(const void *, uint64_t, const void *, uint64_t, int32_t *);
    uint64_t a, b;
    uint64_t size;
    int32_t expected;
  } cases[] = {
      {ycore::YInt32CompareValues, 5, 3, 4, 1},
      {ycore::YInt32CompareValues, 3, 5, 4, -1},
      {ycore::YInt32CompareValues, 4, 4, 4, 0},
      {ycore::YUInt32CompareValues, 0xFFFFFFFF, 1, 4, 1},
      {ycore::YInt32CompareValues, 0xFFFFFFFF, 1, 4, -1},
      {ycore::YACharCompareValues, 0x61, 0xE9, 1, 1},
      {ycore::YUInt8CompareValues, 0x61, 0xE9, 1, -1},
      {ycore::YInt16CompareValues, 0xFFFF, 1, 2, -1},
      {ycore::YUInt16CompareValues, 0xFFFF, 1, 2, 1},
      {ycore::YInt64CompareValues, UINT64_MAX, 1, 8, -1},
      {ycore::YUInt64CompareValues, UINT64_MAX, 1, 8, 1},
  };
  for (const auto &c : cases) {
    // Starts at a value no comparison returns, so a result that was never stored shows up.
    int32_t result = 99;
    ASSERT_EQ(c.compare(&c.a, c.size, &c.b, c.size, &result), 0);
    EXPECT_EQ(result, c.expected) << c.a << " " << c.b;
  }
  int32_t v = 1;
  int32_t result = 0;
  EXPECT_EQ(ycore::YInt32CompareValues(nullptr, 4, &v, 4, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue1");
  // Two arguments are wrong here, the first size and the second pointer. The error must name the
  // size, which fixes the order: the first value is checked completely before the second.
  EXPECT_EQ(ycore::YInt32CompareValues(&v, 8, nullptr, 4, &result), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value1Size");
  EXPECT_EQ(ycore::YInt32CompareValues(&v, 4, nullptr, 4, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue2");
  EXPECT_EQ(ycore::YACharCompareValues(&v, 1, &v, 2, &result), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value2Size");
  EXPECT_EQ(ycore::YInt32CompareValues(&v, 4, &v, 4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
}

TEST(IntegerValueOps, HashWidensBySignednessAndFoldsWideValues) {
  // Narrow values are widened to 32 bits by their own signedness: 0xFFFF hashes to 0xFFFFFFFF as a
  // signed 16-bit value but to 0x0000FFFF as an unsigned one. In 64-bit values both halves count:
  // 0x0000000100000002 gives 3 from 1 and 2, where the low half alone would give 2.
  const struct {
    YResult (*hash)(const void *, uint64_t, uint32_t *);
    uint64_t value;
    uint64_t size;
    uint32_t expected;
  } cases[] = {
      {ycore::YInt16GetValueHashCode, 0xFFFF, 2, 0xFFFFFFFF},
      {ycore::YUInt16GetValueHashCode, 0xFFFF, 2, 0x0000FFFF},
      {ycore::YACharGetValueHashCode, 0xE9, 1, 0xFFFFFFE9},
      {ycore::YUInt8GetValueHashCode, 0xE9, 1, 0xE9},
      {ycore::YInt32GetValueHashCode, 0x80000001, 4, 0x80000001},
      {ycore::YInt64GetValueHashCode, 0x0000000100000002, 8, 3},
      {ycore::YUInt64GetValueHashCode, 0xFFFFFFFF00000000, 8, 0xFFFFFFFF},
  };
  for (const auto &c : cases) {
    uint32_t result = 0;
    ASSERT_EQ(c.hash(&c.value, c.size, &result), 0);
    EXPECT_EQ(result, c.expected);
  }
  uint32_t result = 0;
  int16_t v = 0;
  EXPECT_EQ(ycore::YInt16GetValueHashCode(nullptr, 2, &result), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  // The size must match the type exactly, and it must be refused before the value is read, since v
  // has only two bytes.
  EXPECT_EQ(ycore::YInt16GetValueHashCode(&v, 4, &result), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valueSize");
  EXPECT_EQ(ycore::YInt16GetValueHashCode(&v, 2, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
}

}  // namespace
