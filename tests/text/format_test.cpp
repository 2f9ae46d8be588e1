// The format engine through YStringFormatA/W/N and the formatted appends.
#include "ycore/string_format.h"

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <string>
#include <thread>
#include <vector>

#include "ycore/integer.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"
#include "ycore/value_types.h"
#include "ytest.h"
#include "ycore/module.h"

namespace {

// Each byte goes through unsigned char, so 0xE9 becomes U+00E9 and not U+FFE9 where char is
// signed. One byte gives one unit with no UTF-8 decoding, so the helpers below may only pass it
// ASCII formats and results.
std::u16string Widen(const std::string &s) {
  std::u16string w;
  for (char c : s) w.push_back(static_cast<unsigned char>(c));
  return w;
}

// Copies by the reported length, not up to a terminator, and the copy stays valid after the caller
// frees h.
std::string TextA(HYString h) {
  const char *p = nullptr;
  int32_t n = 0;
  EXPECT_EQ(YStringGetBufferA(h, &n, &p), 0);
  return std::string(p, static_cast<size_t>(n));
}

std::u16string TextW(HYString h) {
  const YWChar *p = nullptr;
  int32_t n = 0;
  EXPECT_EQ(YStringGetBufferW(h, &n, &p), 0);
  return std::u16string(p, static_cast<size_t>(n));
}

// Formats an ASCII format through both engines and expects the same text
// (widened for the 16-bit one); the results hold only their own form (an
// empty result is the empty string, which holds none).
template <class... A>
void ExpectFormats(const char *format, const std::string &expected, A... args) {
  // Adds the format to each failure message, since the line numbers in here are the same for all
  // callers.
  SCOPED_TRACE(format);
  HYString h = nullptr;
  // A failed ASSERT leaves only this helper; the calling test goes on with its next format.
  ASSERT_EQ(YStringFormatA(&h, format, args...), 0);
  EXPECT_FALSE(YStringIsW(h));
  EXPECT_EQ(TextA(h), expected);
  YStringFree(h);
  const std::u16string wide = Widen(format);
  h = nullptr;
  ASSERT_EQ(YStringFormatW(&h, wide.c_str(), args...), 0);
  EXPECT_EQ(YStringIsW(h), !expected.empty());
  EXPECT_EQ(TextW(h), Widen(expected));
  YStringFree(h);
}

// Both engines fail with code and message; *phValue stays unwritten.
template <class... A>
void ExpectFails(const char *format, YResult code, const char *message, A... args) {
  SCOPED_TRACE(format);
  // The value 1 is a marker that is only compared, never used as a string. It shows that a failing
  // call writes neither null nor a partial result.
  HYString h = reinterpret_cast<HYString>(1);
  EXPECT_EQ(YStringFormatA(&h, format, args...), code);
  EXPECT_LAST_ERROR(code, message);
  EXPECT_EQ(h, reinterpret_cast<HYString>(1));
  const std::u16string wide = Widen(format);
  EXPECT_EQ(YStringFormatW(&h, wide.c_str(), args...), code);
  EXPECT_LAST_ERROR(code, message);
  EXPECT_EQ(h, reinterpret_cast<HYString>(1));
}

TEST(Format, BracesAndLiterals) {
  HYString x = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("x", -1, &x), 0);
  // Read from the left: "{{" gives a brace, "{NS}" takes x, and the "}}" that remains gives the
  // closing brace.
  ExpectFormats("{{{NS}}}", "{x}", x);
  ExpectFormats("{{}}", "{}");
  ExpectFormats("", "");
  ExpectFormats("plain text", "plain text");
  YStringFree(x);
}

TEST(Format, AlignmentPadsWithoutCutting) {
  // A positive width pads on the left and a negative one on the right. A width smaller than the
  // text, 0 included, leaves the text whole.
  ExpectFormats("[{I,5}]", "[   42]", 42);
  ExpectFormats("[{I,-5}]", "[42   ]", 42);
  ExpectFormats("[{I,+5}]", "[   42]", 42);
  ExpectFormats("[{I,1}]", "[42]", 42);
  ExpectFormats("[{I,0}]", "[42]", 42);
  // The format text applies before the padding: D5 turns -42 into the six units "-00042", and
  // width 8 adds two spaces.
  ExpectFormats("{I,8:D5}", "  -00042", -42);
  // Null texts of all three kinds count as empty and still get their padding.
  ExpectFormats("[{AS,3}][{S,-2}][{NS,2}]", "[   ][  ][  ]", static_cast<const char *>(nullptr),
                static_cast<const char16_t *>(nullptr), static_cast<HYString>(nullptr));
}

TEST(Format, LongTextsAndWideFields) {
  const std::string word(1000, 'w');
  ExpectFormats("{AS}|{AS}", word + "|" + word, word.c_str(), word.c_str());
  // 698 spaces and the two digits make the 700 units asked for.
  ExpectFormats("{I,700}", std::string(698, ' ') + "42", 42);
  ExpectFormats("{I,-300}.", "42" + std::string(298, ' ') + ".", 42);
  // A field wider than a string can be fails at once, without building it.
  ExpectFails("{I,2147483647}", -8, "Overflow occurred", 42);
}

TEST(Format, BadPlaceholdersFail) {
  const char *kAlignment = "Alignment is not a valid integer in format string";
  const char *kType = "Invalid format type in format string";
  // Where a placeholder has two faults, the expected message shows which part is read first:
  // "{,x}" reports its alignment, while "{,5}" has a good alignment and so reports the missing
  // type. 2147483648 is one past the largest int32_t and is no valid alignment; 2147483647 parses,
  // and fails later with another code.
  const struct {
    const char *format;
    const char *message;
  } cases[] = {
      {"{I, 5}", kAlignment},
      {"{I,}", kAlignment},
      {"{I,5,6}", kAlignment},
      {"{I,x}", kAlignment},
      {"{I,2147483648}", kAlignment},
      {"{,x}", kAlignment},  // the alignment is read before the type
      {"{,5}", kType},
      {"{}", kType},
      {"{I32 }", kType},
      {"{Q}", kType},
      {"abc{", "Enclosing right brace not found in format string"},
      {"{I{", "Unexpected left brace found in format string"},
      {"a}b", "Unexpected right brace found in format string"},
  };
  for (const auto &c : cases) ExpectFails(c.format, -13, c.message, 42);
}

TEST(Format, NamesIgnoreCaseAndFormatTextsReachTheValue) {
  HYString x = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("x", -1, &x), 0);
  ExpectFormats("{i32}{ns}", "7x", 7, x);
  YStringFree(x);
  // An empty format text gives the same result as none.
  ExpectFormats("{I:}", "7", 7);
  ExpectFormats("{I,3:X}", " FF", 255);
  // Strings accept a format text and ignore it.
  ExpectFormats("{AS:X}", "abc", "abc");
  // A format text of 32 units or more is made a string of its own and
  // reaches the value as a shorter one does.
  const std::string longFormat(40, 'Q');
  HYString h = nullptr;
  // The expected code and message come from a direct call with the same format text, so the test
  // holds whatever the integer formatter reports, as long as the placeholder passes it on
  // unchanged.
  const YResult code = YInt32ToStringA(42, longFormat.c_str(), &h);
  ASSERT_LT(code, 0);
  const std::vector<ytest::Error> expected = ytest::TakeLastError();
  ASSERT_FALSE(expected.empty());
  // The joined temporary string lives until the end of this full expression, so its c_str() stays
  // valid during the whole call.
  ExpectFails(("{I:" + longFormat + "}").c_str(), code, expected[0].message.c_str(), 42);
}

TEST(Format, ArgumentsAreReadByKind) {
  // Kinds narrower than int keep only their low bits: 0x1FF becomes 0xFF, or 255, and 0x101
  // becomes 1.
  ExpectFormats("{BT} {UI8}", "255 1", 0x1FF, 0x101);
  // The signed kinds read the top kept bit as the sign: 255 is -1 in eight bits, while 0x17F
  // leaves 0x7F, or 127.
  ExpectFormats("{SB} {I8}", "-1 127", 255, 0x17F);
  // 0x18000 keeps 0x8000, which is -32768 as a signed 16-bit value.
  ExpectFormats("{SH} {US} {UI16}", "-32768 65535 1", 0x18000, 0xFFFF, 0x10001);
  ExpectFormats("{UI} {I} {R}", "4294967295 -1 -5", -1, -1, -5);
  // The same 64 bits print as signed, then as unsigned. The arguments are int64_t because these
  // kinds read eight bytes, not an int.
  ExpectFormats("{SST} {ST}", "-1 18446744073709551615", int64_t{-1}, int64_t{-1});
  ExpectFormats("{L} {UL}", "-2 18446744073709551614", int64_t{-2}, uint64_t{0} - 2);
  // The {SN} result carries seven significant digits, so 16777217 ends in a rounded 1.677722E+7.
  ExpectFormats("{F} {SN}", "1.5 1.677722E+7", 1.5, 16777217.0);
  ExpectFormats("{D}", "0.1", 0.1);
  // Any nonzero value prints as True, not just 1.
  ExpectFormats("{B} {BL}", "True False", 5, 0);
  ExpectFormats("{P}", "00000000DEADBEEF", reinterpret_cast<void *>(0xDEADBEEF));
  ExpectFormats("{AC}{C}{WC}", "xyz", 'x', u'y', u'z');
  // Twelve doubles and twelve integers interleaved: past the registers.
  std::string expected;
  // Leaves a space after each pair, as the format below does, so the texts match to the last unit.
  for (int k = 1; k <= 12; ++k) expected += std::to_string(k) + ".5 -" + std::to_string(k) + " ";
  ExpectFormats("{D} {L} {D} {L} {D} {L} {D} {L} {D} {L} {D} {L} {D} {L} {D} {L} {D} {L} "
                "{D} {L} {D} {L} {D} {L} ",
                expected, 1.5, int64_t{-1}, 2.5, int64_t{-2}, 3.5, int64_t{-3}, 4.5,
                int64_t{-4}, 5.5, int64_t{-5}, 6.5, int64_t{-6}, 7.5, int64_t{-7}, 8.5,
                int64_t{-8}, 9.5, int64_t{-9}, 10.5, int64_t{-10}, 11.5, int64_t{-11}, 12.5,
                int64_t{-12});
}

TEST(Format, TextsOfTheOtherWidthAreConvertedAndMeasuredInTheEngineUnits) {
  HYString h = nullptr;
  // In UTF-8 the letter takes two bytes, so width 3 leaves room for one space. The 16-bit engine
  // below counts it as one unit and adds two.
  ASSERT_EQ(YStringFormatA(&h, "[{S,3}]", u"\u00e9"), 0);
  EXPECT_EQ(TextA(h), "[ \xC3\xA9]");
  YStringFree(h);
  ASSERT_EQ(YStringFormatW(&h, u"[{AS,3}]", "\xC3\xA9"), 0);
  EXPECT_EQ(TextW(h), u"[  \u00e9]");
  YStringFree(h);
  // A lone byte of a UTF-8 character or a lone surrogate does not convert.
  EXPECT_EQ(YStringFormatW(&h, u"{AC}", 0xE9), -13);
  ytest::ClearLastError();
  EXPECT_EQ(YStringFormatA(&h, "{C}", 0xD800), -13);
  ytest::ClearLastError();
  // The 8-bit engine has nothing to convert here, so the same byte that failed above passes
  // through as it is.
  EXPECT_EQ(YStringFormatA(&h, "{AC}", 0xE9), 0);
  EXPECT_EQ(TextA(h), "\xE9");
  YStringFree(h);
}

TEST(Format, ValuesAndObjectsGoThroughTheirSeams) {
  // {V} takes three arguments: the procedure that gives the type, a pointer to the value, and the
  // value's size in bytes as a 64-bit integer.
  ExpectFails("{V}", -10, "NULL YTypeOfProc in format arguments", static_cast<void *>(nullptr),
              static_cast<void *>(nullptr), uint64_t{0});
  const int32_t v = 5;
  HYType before = nullptr;
  ASSERT_EQ(YInt32TypeOf(&before), 0);
  ExpectFormats("{V}", "5", &YInt32TypeOf, &v, uint64_t{4});
  // The same four bytes print differently under another type, so the text comes from the type the
  // procedure gives and not from the value alone.
  ExpectFormats("{V}", "Debug, Unicode", &YModuleOptionsTypeOf, &v, uint64_t{4});
  ExpectFormats("{V:e}", "5", &YModuleOptionsTypeOf, &v, uint64_t{4});
  // The size must equal the type's own: 2 is refused for a four-byte integer.
  ExpectFails("{V}", -10, "Value size is not equal to specified type instance size",
              &YInt32TypeOf, &v, uint64_t{2});
  // The type given by the procedure is released again.
  HYType after = nullptr;
  ASSERT_EQ(YInt32TypeOf(&after), 0);
  EXPECT_EQ(after, before);
  YObjectUnref(after);
  YObjectUnref(before);

  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitA(&b), 0);
  // {I} is already written when {O} meets its null object, so the builder keeps "42" and must
  // still be disposed.
  EXPECT_EQ(YStringBuilderAppendFormatA(&b, "{I}{O}", 42, static_cast<void *>(nullptr)), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hObject");
  EXPECT_EQ(std::string(b.buffer, static_cast<size_t>(b.length)), "42");
  YStringBuilderDisposeA(&b);
}

TEST(Format, NullFormatIsRejectedBeforeAnythingIsAppended) {
  HYString h = reinterpret_cast<HYString>(1);
  // With both arguments null the error names phValue, so the result pointer is checked before the
  // format.
  EXPECT_EQ(YStringFormatA(nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  EXPECT_EQ(YStringFormatA(&h, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "szFormat");
  EXPECT_EQ(YStringFormatW(&h, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "szFormat");
  EXPECT_EQ(h, reinterpret_cast<HYString>(1));
  YStringBuilderW b;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsW(&b, u"ab", -1), 0);
  EXPECT_EQ(YStringBuilderAppendFormatW(&b, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "szFormat");
  EXPECT_EQ(b.length, 2);
  YStringBuilderDisposeW(&b);
}

// Turns its variable arguments into a va_list for the VA entry point. The result is held in r
// because va_end must run before the return.
YResult FormatVA(HYString *ph, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const YResult r = YStringFormatVAA(ph, format, args);
  va_end(args);
  return r;
}

YResult FormatVN(HYString *ph, HYString format, ...) {
  va_list args;
  va_start(args, format);
  const YResult r = YStringFormatVAN(ph, format, args);
  va_end(args);
  return r;
}

TEST(Format, StringFormatsChooseTheEngineByTheirForm) {
  HYString h = nullptr;
  ASSERT_EQ(FormatVA(&h, "{I}-{AS}", 3, "z"), 0);
  EXPECT_EQ(TextA(h), "3-z");
  YStringFree(h);
  // A null string handle is an empty format and succeeds, unlike the null character pointers
  // refused with -11 in the test above.
  ASSERT_EQ(YStringFormatN(&h, nullptr), 0);
  EXPECT_EQ(TextA(h), "");
  YStringFree(h);

  HYString narrow = nullptr, wide = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("<{I}>", -1, &narrow), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"<{I}>", -1, &wide), 0);
  ASSERT_EQ(FormatVN(&h, narrow, 1), 0);
  EXPECT_FALSE(YStringIsW(h));
  EXPECT_EQ(TextA(h), "<1>");
  YStringFree(h);
  ASSERT_EQ(YStringFormatN(&h, wide, 2), 0);
  EXPECT_TRUE(YStringIsW(h));
  EXPECT_EQ(TextW(h), u"<2>");
  YStringFree(h);
  EXPECT_EQ(YStringFormatN(nullptr, wide, 2), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  YStringFree(narrow);
  YStringFree(wide);
}

TEST(Format, AppendsKeepWhatWasWrittenBeforeAFailure) {
  YStringBuilderW b;
  // 14 spaces and the two digits of 42 fill the 16 units of the builder used below.
  const std::u16string spaces14(14, u' ');
  const struct {
    const char16_t *format;
    YResult code;
    const char *message;
    // What the builder holds after the failure. With a negative width the number comes first and
    // spaces fill the rest; with a positive one the spaces come first and use up all 16 units, so
    // the number is never written.
    std::u16string left;
  } cases[] = {
      {u"{I}}", -13, "Unexpected right brace found in format string", u"42"},
      {u"{I,-2147483648}", -6, "YStringBuilder is not growable", u"42" + spaces14},
      {u"{I,2147483647}", -6, "YStringBuilder is not growable", std::u16string(16, u' ')},
  };
  for (const auto &c : cases) {
    // Starts each case with a fresh 16-unit builder that cannot grow, so the huge widths run out
    // of room after 16 units instead of asking for gigabytes.
    ASSERT_EQ(YStringBuilderInitExW(&b, 16, 16, 0), 0);
    EXPECT_EQ(YStringBuilderAppendFormatW(&b, c.format, 42), c.code);
    EXPECT_LAST_ERROR(c.code, c.message);
    EXPECT_EQ(std::u16string(b.buffer, static_cast<size_t>(b.length)), c.left);
    YStringBuilderDisposeW(&b);
  }
}

TEST(Format, AppendsOfFormatStrings) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitA(&b), 0);
  EXPECT_EQ(YStringBuilderAppendFormatNA(&b, nullptr), 0);
  EXPECT_EQ(b.length, 0);
  HYString wide = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"{I}|", -1, &wide), 0);
  // The builder's width decides the output: a 16-bit format still appends 8-bit text here.
  EXPECT_EQ(YStringBuilderAppendFormatNA(&b, wide, 9), 0);
  EXPECT_EQ(std::string(b.buffer, static_cast<size_t>(b.length)), "9|");
  YStringBuilderDisposeA(&b);
  YStringFree(wide);
  // A null builder with nothing to append succeeds; with text it fails.
  EXPECT_EQ(YStringBuilderAppendFormatA(nullptr, ""), 0);
  EXPECT_EQ(YStringBuilderAppendFormatA(nullptr, "{I}", 1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pStringBuilder");
}

// Threads formatting one shared 8-bit string through the 16-bit engine make
// its 16-bit form at the same time.
TEST(FormatThreads, SharedStringsGainTheirOtherFormOnce) {
  for (int round = 0; round < 20; ++round) {
    HYString shared = nullptr;
    // A new string for each round, because one that already has its 16-bit form would leave the
    // threads nothing to race for.
    ASSERT_EQ(YStringCreateFromStrOrCharsA("h\xC3\xA9llo", -1, &shared), 0);
    std::vector<std::thread> threads;
    // Atomic because several threads may add to it; the main thread checks the sum after the
    // joins.
    std::atomic<int> bad{0};
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&] {
        HYString h = nullptr;
        // The string has six bytes but five 16-bit units, so width 6 adds one space. A count in
        // bytes would add none.
        if (YStringFormatW(&h, u"<{NS,6}>", shared) != 0 || TextW(h) != u"< h\u00e9llo>")
          bad.fetch_add(1);
        YStringFree(h);
      });
    }
    // The threads hold shared and bad by reference, so all must end before the string is freed and
    // the round's variables go away.
    for (auto &th : threads) th.join();
    EXPECT_EQ(bad.load(), 0);
    YStringFree(shared);
  }
}

}  // namespace
