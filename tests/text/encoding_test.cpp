/*
 * Checks text conversion between the library's encodings by comparing its output, byte counts and
 * errors with hand-written rows and with a second encoder, Encode. Most conversions run through
 * Convert, which plants marker values in the out-parameters, hands over buffers of the requested
 * sizes and gathers the outcome in a Converted. Tests that need null pointers or their own guard
 * bytes call the library directly. Later tests cover the layers above the converter: text and byte
 * helpers, size estimates, preambles, and string handles held in StringRef. An EXPECT_LAST_ERROR
 * directly follows the call whose failure it describes, because the next failing call leaves an
 * error of its own.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "ycore/encoding.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

using Bytes = std::string;

// Takes ints so that rows can list bytes above 0x7F without narrowing errors. The result is built
// byte by byte, so a zero is kept as data, which a plain string literal passed without a length
// would lose.
Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The encoding's numeric value is the index, so the names must stay in the order of the values 0
// to 7, and a value outside that range must not be passed.
const char *Name(YEncoding e) {
  static const char *const names[] = {"Default", "Utf8",    "Ascii",   "Utf7",
                                      "Utf16BE", "Utf16LE", "Utf32BE", "Utf32LE"};
  return names[e];
}

// Reference encoder, independent of the library's.
Bytes Encode(const std::vector<uint32_t> &cps, YEncoding e) {
  // Nothing is validated here: callers pass code points that the chosen encoding can hold and no
  // surrogates, so a wrong list gives wrong expected bytes, not an error.
  Bytes out;
  auto unit16 = [&](uint32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u);
    // Braces make a string of these two characters. Parentheses would pick the constructor that
    // takes a count and a fill character.
    out += e == YEUtf16BE ? Bytes{hi, lo} : Bytes{lo, hi};
  };
  for (uint32_t c : cps) {
    switch (e) {
      case YEDefault:
      case YEUtf8:
        if (c < 0x80) {
          out += static_cast<char>(c);
        } else if (c < 0x800) {
          // For 0xE9 the top bits give 0xC0 | 3 = 0xC3 and the low six bits give 0x80 | 0x29 =
          // 0xA9.
          out += B({0xC0 | int(c >> 6), 0x80 | int(c & 0x3F)});
        } else if (c < 0x10000) {
          out += B({0xE0 | int(c >> 12), 0x80 | int((c >> 6) & 0x3F), 0x80 | int(c & 0x3F)});
        } else {
          // For 0x1F600 the four groups of bits are 0, 0x1F, 0x18 and 0, which gives F0 9F 98 80.
          out += B({0xF0 | int(c >> 18), 0x80 | int((c >> 12) & 0x3F),
                    0x80 | int((c >> 6) & 0x3F), 0x80 | int(c & 0x3F)});
        }
        break;
      case YEAscii:
        // Keeps just the low byte, which is right because the tests pass code points below 0x80
        // with this encoding.
        out += static_cast<char>(c);
        break;
      case YEUtf16BE:
      case YEUtf16LE:
        if (c < 0x10000) {
          unit16(c);
        } else {
          // The pair carries the 20 bits left after subtracting 0x10000. For 0x1F600 that is
          // 0xF600: the upper ten bits are 0x3D, giving 0xD83D, and the lower ten are 0x200,
          // giving 0xDE00. The high half goes first in both byte orders; unit16 swaps bytes inside
          // a unit, not the units.
          unit16(0xD800 + ((c - 0x10000) >> 10));
          unit16(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        break;
      // The remaining encodings used here are the two UTF-32 forms; YEUtf7 is not passed to this
      // function.
      default:
        for (int i = 0; i < 4; ++i) {
          // Big-endian shifts run 24, 16, 8, 0 and little-endian shifts 0, 8, 16, 24, so 'A'
          // becomes 00 00 00 41 or 41 00 00 00.
          const int shift = e == YEUtf32BE ? 24 - 8 * i : 8 * i;
          out += static_cast<char>(c >> shift);
        }
    }
  }
  return out;
}

// Outcome of one Convert call. The bytes in out are filled in just when the conversion succeeded
// and a destination was given; after a failure or a count, out is empty and the numbers have to be
// checked instead.
struct Converted {
  YResult result = 0;
  uint64_t used = 0, written = 0;
  YBoolean completed = 0;
  Bytes out;
};

// Converts into a destination of dstSize bytes (or counts, dstSize ~0).
Converted Convert(YEncoding src, const Bytes &in, YEncoding dst, uint64_t dstSize = 256,
                  YBoolean srcFlags = 0, YBoolean dstFlags = 0, bool terminated = false) {
  Converted r;
  // The all-ones size selects counting: the destination pointer is then null and no buffer is
  // allocated.
  const bool count = dstSize == ~uint64_t{0};
  // Blocks of exactly the sizes given, so that sanitizers see any access past them.
  std::unique_ptr<char[]> source(new char[in.size()]);
  memcpy(source.get(), in.data(), in.size());
  std::vector<char> buf(count ? 0 : dstSize);
  // Markers that differ from the results the tests expect: 0xBAD for the sizes and 7 for a flag
  // that comes back as 0 or 1. A later check can therefore tell a value the library wrote from one
  // it left alone.
  r.used = r.written = 0xBAD;
  r.completed = 7;
  // With terminated set, the library gets the all-ones size and must find the end itself, so the
  // input has to contain a terminator of the source's unit size. The exactly sized source block
  // makes a read past it visible.
  r.result = YEncodingConvert(src, source.get(), terminated ? ~uint64_t{0} : in.size(), srcFlags,
                              &r.used, dst, count ? nullptr : buf.data(), dstSize, dstFlags,
                              &r.written, &r.completed);
  if (r.result == 0 && !count) r.out.assign(buf.data(), r.written);
  return r;
}

// The out-parameters keep their values when a conversion fails.
void ExpectUntouched(const Converted &r) {
  // These values must match the markers set in Convert; change both together.
  EXPECT_EQ(r.used, 0xBADu);
  EXPECT_EQ(r.written, 0xBADu);
  EXPECT_EQ(r.completed, 7);
}

// Encodings that can represent each code point the pairwise tests use. YEAscii and YEUtf7 are left
// out, the first because it stops at 0x7F, the second because conversion refuses it. Encode writes
// YEDefault as UTF-8, so the tests expect the default 8-bit encoding to be UTF-8.
const YEncoding kUnicodeEncodings[] = {YEDefault, YEUtf8, YEUtf16BE, YEUtf16LE, YEUtf32BE,
                                       YEUtf32LE};

// A row without a message must convert completely to the given bytes; a row with one must fail
// with -13. The UTF-8 rows sit at the edges of what is allowed: C0 80 and E0 9F BF are longer than
// needed, ED A0 80 would be the surrogate 0xD800, and F4 90 80 80 would be 0x110000, one past the
// last code point.
TEST(Encoding, DecodesEachEncodingStrictly) {
  struct Case {
    YEncoding src;
    Bytes in;
    YEncoding dst;
    Bytes out;          // when message is null
    const char *message = nullptr;
  } cases[] = {
      {YEUtf8, B({0x41, 0xF0, 0x9F, 0x98, 0x80}), YEUtf16LE, B({0x41, 0, 0x3D, 0xD8, 0, 0xDE})},
      {YEUtf16LE, B({0x41, 0, 0x3D, 0xD8, 0, 0xDE}), YEUtf8, B({0x41, 0xF0, 0x9F, 0x98, 0x80})},
      {YEUtf8, B({0xEF, 0xBF, 0xBF, 0xF4, 0x8F, 0xBF, 0xBF}), YEUtf32LE,
       B({0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0x10, 0})},
      {YEUtf8, B({0xC3, 0x28}), YEUtf16LE, {}, "Invalid two-byte UTF-8 sequence"},
      {YEUtf8, B({0xC0, 0x80}), YEUtf16LE, {}, "Invalid two-byte UTF-8 sequence"},
      {YEUtf8, B({0xC1, 0xBF}), YEUtf16LE, {}, "Invalid two-byte UTF-8 sequence"},
      {YEUtf8, B({0xE0, 0x9F, 0xBF}), YEUtf16LE, {}, "Invalid three-byte UTF-8 sequence"},
      {YEUtf8, B({0xED, 0xA0, 0x80}), YEUtf16LE, {}, "Invalid three-byte UTF-8 sequence"},
      {YEUtf8, B({0xE2, 0x82, 0x41}), YEUtf16LE, {}, "Invalid three-byte UTF-8 sequence"},
      {YEUtf8, B({0xF0, 0x8F, 0xBF, 0xBF}), YEUtf16LE, {}, "Invalid four-byte UTF-8 sequence"},
      {YEUtf8, B({0xF4, 0x90, 0x80, 0x80}), YEUtf16LE, {}, "Invalid four-byte UTF-8 sequence"},
      {YEUtf8, B({0xF7, 0xBF, 0xBF, 0xBF}), YEUtf32LE, {}, "Invalid four-byte UTF-8 sequence"},
      {YEUtf8, B({0x80}), YEUtf16LE, {}, "Invalid UTF-8 sequence"},
      {YEUtf8, B({0xF8, 0x88, 0x80, 0x80, 0x80}), YEUtf16LE, {}, "Invalid UTF-8 sequence"},
      // The missing bytes are found before the bad ones.
      {YEUtf8, B({0xC3}), YEUtf16LE, {}, "Missing two-byte UTF-8 sequence bytes"},
      {YEUtf8, B({0xE2, 0x28}), YEUtf16LE, {}, "Missing three-byte UTF-8 sequence bytes"},
      {YEUtf8, B({0xF0, 0x9F, 0x98}), YEUtf16LE, {}, "Missing four-byte UTF-8 sequence bytes"},
      {YEDefault, B({0x41, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80}), YEUtf16LE,
       B({0x41, 0, 0xE9, 0, 0x3D, 0xD8, 0, 0xDE})},
      {YEDefault, B({0xC3, 0x28}), YEUtf16LE, {}, "Missing trailing bytes of multi-byte char"},
      {YEDefault, B({0x41, 0xF0, 0x9F, 0x98}), YEUtf16LE, {},
       "Missing trailing bytes of multi-byte char"},
      {YEAscii, B({0x41, 0x80}), YEUtf8, {}, "Invalid ASCII char"},
      {YEUtf16LE, B({0x3D, 0xD8}), YEUtf8, {}, "Missing UTF-16 LE surrogate pair bytes"},
      {YEUtf16LE, B({0x41, 0, 0x42}), YEUtf8, {}, "Missing UTF-16 LE char bytes"},
      {YEUtf16LE, B({0, 0xDC}), YEUtf8, {}, "Invalid UTF-16 LE char"},
      {YEUtf16LE, B({0x3D, 0xD8, 0x41, 0}), YEUtf8, {}, "Invalid UTF-16 LE surrogate pair"},
      {YEUtf16BE, B({0xD8, 0x3D, 0xDE, 0}), YEUtf32BE, B({0, 1, 0xF6, 0})},
      {YEUtf16BE, B({0xD8, 0x3D}), YEUtf8, {}, "Missing UTF-16 BE surrogate pair bytes"},
      {YEUtf16BE, B({0x41}), YEUtf8, {}, "Missing UTF-16 BE char bytes"},
      {YEUtf16BE, B({0xDC, 0}), YEUtf8, {}, "Invalid UTF-16 BE char"},
      {YEUtf16BE, B({0xD8, 0x3D, 0, 0x41}), YEUtf8, {}, "Invalid UTF-16 BE surrogate pair"},
      {YEUtf32LE, B({0xFF, 0xFF, 0x10, 0}), YEUtf8, B({0xF4, 0x8F, 0xBF, 0xBF})},
      {YEUtf32LE, B({0, 0, 0x11, 0}), YEUtf8, {}, "Invalid UTF-32 LE char"},
      {YEUtf32LE, B({0, 0xD8, 0, 0}), YEUtf8, {}, "Invalid UTF-32 LE char"},
      {YEUtf32LE, B({0x41, 0, 0}), YEUtf8, {}, "Missing UTF-32 LE char bytes"},
      {YEUtf32BE, B({0, 0, 0xDF, 0xFF}), YEUtf8, {}, "Invalid UTF-32 BE char"},
      {YEUtf32BE, B({0, 0x11, 0, 0}), YEUtf8, {}, "Invalid UTF-32 BE char"},
      {YEUtf32BE, B({0, 0, 0}), YEUtf8, {}, "Missing UTF-32 BE char bytes"},
      {YEUtf16LE, B({0xE9, 0}), YEAscii, {}, "Unicode character is beyond ASCII limits"},
      {YEUtf32LE, B({0, 0xF6, 1, 0}), YEDefault, B({0xF0, 0x9F, 0x98, 0x80})},
  };
  for (const Case &c : cases) {
    // The pointer difference is the row's index, so a failure names the row as well as the two
    // encodings.
    SCOPED_TRACE(std::string(Name(c.src)) + " -> " + Name(c.dst) + " case " +
                 std::to_string(&c - cases));
    Converted r = Convert(c.src, c.in, c.dst);
    if (c.message == nullptr) {
      ASSERT_EQ(r.result, 0);
      EXPECT_EQ(r.out, c.out);
      // Success means the whole source was consumed and the flag is exactly 1, not merely
      // non-zero.
      EXPECT_EQ(r.used, c.in.size());
      EXPECT_EQ(r.completed, 1);
    } else {
      EXPECT_EQ(r.result, -13);
      EXPECT_LAST_ERROR(-13, c.message, "");
      ExpectUntouched(r);
    }
  }
}

// In these inputs the bad byte has three more bytes after it, so it cannot be taken for a
// character cut off at the end. With fewer bytes following, as in 41 C3 28 41 in
// SourceFlagsStopBeforeAnIncompleteCharacter, the same lead byte counts as incomplete and the
// conversion stops there instead.
TEST(Encoding, InvalidDefaultTextFailsAsTheSystemConversion) {
  const Bytes inputs[] = {B({0xC3, 0x28, 0x41, 0x41}), B({0xED, 0xA0, 0x80, 0x41}),
                          B({0x41, 0xFF, 0x41, 0x41, 0x41})};
  for (const Bytes &in : inputs) {
    // The source flag is set to show that it excuses an incomplete character at the end but not an
    // invalid one.
    Converted r = Convert(YEDefault, in, YEUtf16LE, 256, 1, 0);
    EXPECT_EQ(r.result, -91);
    ExpectUntouched(r);
    auto chain = ytest::TakeLastError();
    // One entry carries everything: the library's own code, the external error number and a call
    // stack that names the system function. The stack text is compared exactly, including its line
    // ending.
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].code, -91);
    EXPECT_EQ(chain[0].externalError, 1113);
    EXPECT_EQ(chain[0].externalCallStack, "   at MultiByteToWideChar\r\n");
  }
}

TEST(Encoding, Utf7IsRefusedExceptForAnEmptySource) {
  // UTF-7 is refused on either side as soon as there is something to convert.
  EXPECT_EQ(Convert(YEUtf7, "a", YEUtf8).result, -5);
  EXPECT_LAST_ERROR(-5, "Operation is not implemented");
  EXPECT_EQ(Convert(YEUtf8, "a", YEUtf7).result, -5);
  EXPECT_LAST_ERROR(-5, "Operation is not implemented");
  // An empty source succeeds before the refusal applies, with both counts overwritten by 0 and the
  // conversion reported complete.
  for (auto [src, dst] : {std::pair{YEUtf7, YEUtf8}, std::pair{YEUtf8, YEUtf7}}) {
    Converted r = Convert(src, "", dst);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.used, 0u);
    EXPECT_EQ(r.written, 0u);
    EXPECT_EQ(r.completed, 1);
  }
  // A terminated source that is only its terminator converts nothing to UTF-7.
  Converted r = Convert(YEUtf8, Bytes(1, '\0'), YEUtf7, 16, 0, 0, true);
  EXPECT_EQ(r.result, 0);
  // The terminator byte counts as used although nothing is written.
  EXPECT_EQ(r.used, 1u);
}

// Every pair of encodings that can hold the text, with ASCII runs of every
// length around the block sizes of the ASCII path, and with a terminator.
TEST(Encoding, EveryPairConvertsMixedTextAndCountsWhatItWrites) {
  // The values sit where the encoded length changes: 0x7F to 0x80, 0x7FF to 0x800 and 0xFFFF to
  // 0x10000. 0xD7FF and 0xE000 lie on either side of the surrogate range, and 0x10FFFF is the last
  // code point.
  const std::vector<uint32_t> mixed = {0xE9,  0x20AC, 0x1F600, 0x7F,   0x80,     0x7FF,
                                       0x800, 0xD7FF, 0xE000,  0xFFFF, 0x10000, 0x10FFFF};
  for (size_t run : {0, 1, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47}) {
    std::vector<uint32_t> cps;
    // Cycling letters make a block that is copied twice, skipped or shifted show up, which a run
    // of one repeated letter could hide.
    for (size_t i = 0; i < run; ++i) cps.push_back('a' + i % 26);
    // The mixed characters go between two runs, so the conversion has to leave the ASCII path and
    // enter it again at a different offset. The final '!' keeps an ASCII character at the end even
    // when the run is 0.
    cps.insert(cps.end(), mixed.begin(), mixed.end());
    for (size_t i = 0; i < run; ++i) cps.push_back('0' + i % 10);
    cps.push_back('!');
    for (YEncoding src : kUnicodeEncodings) {
      for (YEncoding dst : kUnicodeEncodings) {
        SCOPED_TRACE(std::string(Name(src)) + " -> " + Name(dst) + " run " +
                     std::to_string(run));
        const Bytes in = Encode(cps, src), expected = Encode(cps, dst);
        // The eight spare bytes show that the written count comes from the text and not from the
        // size of the destination.
        Converted r = Convert(src, in, dst, expected.size() + 8);
        ASSERT_EQ(r.result, 0);
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.used, in.size());
        // Counting must report the same sizes as the real conversion, since callers allocate from
        // it.
        Converted counted = Convert(src, in, dst, ~uint64_t{0});
        EXPECT_EQ(counted.written, expected.size());
        EXPECT_EQ(counted.used, in.size());
        // Terminated: the terminator is consumed, not written.
        const Bytes terminator = Encode({0}, src);
        // The destination has room for the text alone and its flags are 0, so a converter that
        // also wrote the terminator would fail here for lack of space.
        Converted t = Convert(src, in + terminator, dst, expected.size(), 0, 0, true);
        ASSERT_EQ(t.result, 0);
        EXPECT_EQ(t.out, expected);
        EXPECT_EQ(t.used, in.size() + terminator.size());
        EXPECT_EQ(t.completed, 1);
      }
    }
    // ASCII to and from every encoding, the run alone.
    const std::vector<uint32_t> ascii(cps.begin(), cps.begin() + run);
    for (YEncoding other : kUnicodeEncodings) {
      // The result code needs no check of its own for a non-empty run: a failure leaves out empty,
      // which then differs from the expected bytes.
      EXPECT_EQ(Convert(YEAscii, Encode(ascii, YEAscii), other).out, Encode(ascii, other));
      EXPECT_EQ(Convert(other, Encode(ascii, other), YEAscii).out, Encode(ascii, YEAscii));
    }
  }
}

// With the source flag set, a character cut off at the end is not an error: the call returns 0,
// used stops before that character and completed is 0. In 41 E2 82 the letter is converted, giving
// 1 byte used and 2 written, and the other two bytes stay with the caller. The row 41 E2 28
// behaves the same because the missing third byte is noticed before the bad second one.
TEST(Encoding, SourceFlagsStopBeforeAnIncompleteCharacter) {
  struct Case {
    YEncoding src;
    Bytes in;
    uint64_t used;
    uint64_t written;  // into UTF-16LE
  } cases[] = {
      {YEUtf16LE, B({0x3D, 0xD8}), 0, 0},
      {YEUtf16LE, B({0x41, 0, 0x42}), 2, 2},
      {YEUtf8, B({0x41, 0xE2, 0x82}), 1, 2},
      {YEUtf8, B({0x41, 0xE2, 0x28}), 1, 2},
      {YEDefault, B({0x41, 0xC3}), 1, 2},
      {YEDefault, B({0x41, 0xC3, 0x28, 0x41}), 1, 2},
      {YEUtf32BE, B({0, 0, 0, 0x41, 0, 0}), 4, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(&c - cases);
    Converted r = Convert(c.src, c.in, YEUtf16LE, 256, 1, 0);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.used, c.used);
    EXPECT_EQ(r.written, c.written);
    // Since the result is 0 here, this flag and the used count are what tells the caller that
    // bytes are left over.
    EXPECT_EQ(r.completed, 0);
  }
  // The first row's bytes again without the flag: the incomplete pair is now an error.
  Converted r = Convert(YEUtf16LE, B({0x3D, 0xD8}), YEUtf8, 256, 0, 0);
  EXPECT_EQ(r.result, -13);
  EXPECT_LAST_ERROR(-13, "Missing UTF-16 LE surrogate pair bytes", "");
}

// A terminated source never ends inside a character: the terminator is read
// as its next part, which is invalid.
TEST(Encoding, TerminatedSourceReadsTheTerminatorAsAPart) {
  // In the row F0 9F 00 the lead byte asks for four bytes but the block holds three. The expected
  // message says invalid rather than missing, so the converter has to stop at the zero; fetching
  // all four bytes first would read past the block.
  struct Case {
    YEncoding src;
    Bytes in;
    YResult code;
    const char *message;
  } cases[] = {
      {YEUtf8, B({0x41, 0xC3, 0}), -13, "Invalid two-byte UTF-8 sequence"},
      {YEUtf8, B({0xF0, 0x9F, 0}), -13, "Invalid four-byte UTF-8 sequence"},
      {YEUtf16LE, B({0x3D, 0xD8, 0, 0}), -13, "Invalid UTF-16 LE surrogate pair"},
      {YEUtf16BE, B({0xD8, 0x3D, 0, 0}), -13, "Invalid UTF-16 BE surrogate pair"},
      {YEDefault, B({0xC3, 0}), -91, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(&c - cases);
    // The source flag is set and still changes nothing, because with a terminator there is no
    // incomplete end to stop before.
    Converted r = Convert(c.src, c.in, YEUtf32LE, 256, 1, 0, true);
    EXPECT_EQ(r.result, c.code);
    EXPECT_LAST_ERROR(c.code, c.message);
  }
  Converted r;
  // A full destination stops before the terminator too.
  r = Convert(YEUtf8, B({0x41, 0x42, 0}), YEUtf16LE, 2, 0, 1, true);
  EXPECT_EQ(r.used, 1u);
  EXPECT_EQ(r.completed, 0);
  // Four bytes hold both letters, so the terminator is reached and counted: 3 bytes used for 2
  // letters. With room for one letter, the call above reports 1 used and is not complete.
  r = Convert(YEUtf8, B({0x41, 0x42, 0}), YEUtf16LE, 4, 0, 1, true);
  EXPECT_EQ(r.used, 3u);
  EXPECT_EQ(r.completed, 1);
  // Text after the terminator is not converted; a null terminated source is empty.
  r = Convert(YEUtf8, B({0x41, 0x42, 0, 0xFF}), YEUtf8, 256, 0, 0, true);
  EXPECT_EQ(r.out, "AB");
  EXPECT_EQ(r.used, 3u);
  // Calls the library directly because Convert cannot pass a null source: even an empty input gets
  // an allocated block. The counts start at 9 so that the zeros must come from the call.
  uint64_t used = 9, written = 9;
  YBoolean completed = 0;
  EXPECT_EQ(YEncodingConvert(YEUtf8, nullptr, ~uint64_t{0}, 0, &used, YEUtf16LE, nullptr, 0, 0,
                             &written, &completed),
            0);
  EXPECT_EQ(used, 0u);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(completed, 1);
}

TEST(Encoding, FullDestinationStopsOrFails) {
  // "Aé" needs 1 + 2 bytes in UTF-8. Three bytes are just enough; with two, the letter fits but
  // the second character does not. The destination flag then decides: set, the call stops after 2
  // source bytes and 1 written byte; clear, it fails with -10 and leaves the out-parameters alone.
  const Bytes in = B({0x41, 0, 0xE9, 0});
  EXPECT_EQ(Convert(YEUtf16LE, in, YEUtf8, 3).out, B({0x41, 0xC3, 0xA9}));
  Converted r = Convert(YEUtf16LE, in, YEUtf8, 2, 0, 1);
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.used, 2u);
  EXPECT_EQ(r.written, 1u);
  EXPECT_EQ(r.completed, 0);
  r = Convert(YEUtf16LE, in, YEUtf8, 2, 0, 0);
  EXPECT_EQ(r.result, -10);
  EXPECT_LAST_ERROR(-10, "dstDataSize is insufficient", "dstDataSize");
  ExpectUntouched(r);

  // A long ASCII run stops exactly at the destination's end, for each width.
  const Bytes ascii(100, 'x');
  for (YEncoding dst : kUnicodeEncodings) {
    SCOPED_TRACE(Name(dst));
    const size_t unit = Encode({'x'}, dst).size();
    std::vector<char> buf(200, '#');
    uint64_t used = 0, written = 0;
    YBoolean completed = 1;
    // Room for 37 characters plus all but one byte of another. For UTF-16 that is 75 bytes, for
    // UTF-32 151, and for one-byte units exactly 37. The expected count of 37 is not a multiple of
    // 8, so stopping at a block boundary would be noticed.
    ASSERT_EQ(YEncodingConvert(YEUtf8, ascii.data(), ascii.size(), 0, &used, dst, buf.data(),
                               37 * unit + unit - 1, 1, &written, &completed),
              0);
    EXPECT_EQ(used, 37u);
    EXPECT_EQ(written, 37 * unit);
    EXPECT_EQ(completed, 0);
    // Bytes from the written count onward must still hold the filler, including the partial unit's
    // space that lies inside the destination.
    EXPECT_EQ(std::count(buf.begin() + written, buf.end(), '#'),
              static_cast<ptrdiff_t>(buf.size() - written));
  }
}

// A destination one byte short of the last character: the conversion stops
// exactly before it and writes nothing past the destination.
TEST(Encoding, DestinationOneByteShortStopsBeforeTheLastCharacter) {
  // These take 2, 3 and 4 bytes in UTF-8, and the last needs a surrogate pair in UTF-16.
  for (uint32_t last : {0xE9u, 0x4E2Du, 0x1F600u}) {
    // Going through each run length up to 40 puts the last character at every offset within the 8,
    // 16 and 32 byte blocks.
    for (size_t run = 0; run <= 40; ++run) {
      std::vector<uint32_t> cps(run, 'a');
      cps.push_back(last);
      for (YEncoding src : kUnicodeEncodings) {
        for (YEncoding dst : kUnicodeEncodings) {
          SCOPED_TRACE(std::string(Name(src)) + " -> " + Name(dst) + " run " +
                       std::to_string(run) + " last " + std::to_string(last));
          const Bytes in = Encode(cps, src), head = Encode({cps.begin(), cps.end() - 1}, dst);
          // One byte less than the full text needs. For 0x1F600 alone in UTF-16 that is 3 bytes:
          // the high surrogate would fit, but writing it without its partner would be wrong, so
          // the expected output is empty.
          const uint64_t room = Encode(cps, dst).size() - 1;
          // Sixteen filler bytes follow the room the converter is told about; the last check in
          // the loop confirms that they are unchanged.
          std::vector<char> buf(room + 16, '#');
          uint64_t used = 0, written = 0;
          YBoolean completed = 1;
          ASSERT_EQ(YEncodingConvert(src, in.data(), in.size(), 0, &used, dst, buf.data(), room,
                                     1, &written, &completed),
                    0);
          EXPECT_EQ(Bytes(buf.data(), written), head);
          // The source position must stand before the unwritten character, so that a caller can go
          // on from there with a new buffer.
          EXPECT_EQ(used, in.size() - Encode({last}, src).size());
          EXPECT_EQ(completed, 0);
          EXPECT_EQ(Bytes(buf.data() + room, 16), Bytes(16, '#'));
        }
      }
    }
  }
}

// Text converted piece by piece, carrying what a piece left over, as stream
// readers and writers do, gives the text converted whole.
TEST(Encoding, PiecewiseConversionGivesTheWholeConversion) {
  // Two loops play the two sides of a stream. The first cuts the source into pieces of 1 to 5
  // bytes; the second keeps the source whole and offers a small destination again and again.
  std::vector<uint32_t> cps;
  for (int i = 0; i < 3; ++i)
    cps.insert(cps.end(), {'H', 'i', ' ', 0xE9, 0x4E2D, 0x1F600, 'a', 'b', 'c', 'd', 'e', 'f',
                           'g', 'h', 'i', 'j', 'k', 'l', 0x3B1});
  for (YEncoding src : {YEDefault, YEUtf8, YEUtf16BE, YEUtf32LE}) {
    const Bytes in = Encode(cps, src), expected = Encode(cps, YEUtf16LE);
    for (size_t piece = 1; piece <= 5; ++piece) {
      SCOPED_TRACE(std::string(Name(src)) + " piece " + std::to_string(piece));
      Bytes out, pending;
      for (size_t pos = 0; pos < in.size(); pos += piece) {
        // New bytes are appended to what the previous round could not use, and just the used bytes
        // are erased afterwards. With pieces of one byte, 0xE9 in UTF-8 arrives as C3, which uses
        // 0 bytes and stays; the next round sees C3 A9 and uses both.
        pending += in.substr(pos, piece);
        Converted r = Convert(src, pending, YEUtf16LE, 64, 1, 0);
        ASSERT_EQ(r.result, 0);
        out += r.out;
        pending.erase(0, r.used);
      }
      // The text ends on a whole character, so nothing may be left over after the last piece.
      EXPECT_TRUE(pending.empty());
      EXPECT_EQ(out, expected);
    }
    // Four bytes are the least that hold a surrogate pair in UTF-16. With less room the loop below
    // could meet a character that does not fit even an empty buffer.
    for (size_t room = 4; room <= 7; ++room) {
      SCOPED_TRACE(std::string(Name(src)) + " room " + std::to_string(room));
      Bytes out;
      for (size_t pos = 0; pos < in.size();) {
        Converted r = Convert(src, in.substr(pos), YEUtf16LE, room, 0, 1);
        ASSERT_EQ(r.result, 0);
        // Guards the loop: without progress in the source position it would run forever.
        ASSERT_GT(r.used, 0u);
        out += r.out;
        pos += r.used;
      }
      EXPECT_EQ(out, expected);
    }
  }
}

// The early rows have several bad arguments at once, and the expected parameter name shows which
// check comes first: source encoding, source pointer, source count, destination encoding,
// destination count, completed flag. Reordering the checks in the library breaks these rows even
// if each check still exists.
TEST(Encoding, ConvertChecksArgumentsInOrder) {
  uint64_t used = 0, written = 0;
  YBoolean completed = 0;
  char buf[8];
  struct Case {
    YEncoding src;
    const void *data;
    uint64_t size;
    uint64_t *pUsed;
    YEncoding dst;
    uint64_t *pWritten;
    YBoolean *pCompleted;
    YResult code;
    const char *param;
  } cases[] = {
      {8, nullptr, 3, nullptr, 9, nullptr, nullptr, -16, "srcEncoding"},
      {-1, "a", 1, &used, YEUtf8, &written, &completed, -16, "srcEncoding"},
      {YEUtf8, nullptr, 3, nullptr, 9, nullptr, nullptr, -11, "pSrcData"},
      {YEUtf8, "a", 1, nullptr, 9, nullptr, nullptr, -11, "pSrcDataUsed"},
      {YEUtf8, "a", 1, &used, 8, nullptr, nullptr, -16, "dstEncoding"},
      {YEUtf8, "a", 1, &used, YEUtf8, nullptr, nullptr, -11, "pDstDataUsed"},
      {YEUtf8, "a", 1, &used, YEUtf8, &written, nullptr, -11, "pCompleted"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.param);
    EXPECT_EQ(YEncodingConvert(c.src, c.data, c.size, 0, c.pUsed, c.dst, buf, sizeof buf, 0,
                               c.pWritten, c.pCompleted),
              c.code);
    EXPECT_LAST_ERROR(c.code, nullptr, c.param);
  }
  // Counting ignores dstDataSize.
  ASSERT_EQ(YEncodingConvert(YEUtf8, "abc", 3, 0, &used, YEUtf32BE, nullptr, 1, 0, &written,
                             &completed),
            0);
  EXPECT_EQ(written, 12u);
}

// The calls ending in W take 16-bit text and those ending in A take 8-bit text in the default
// encoding; both are read up to the terminator. A null buffer asks for the size, as in the
// converter.
TEST(Encoding, BytesFromText) {
  char buf[16];
  uint64_t n = 0;
  ASSERT_EQ(YEncodingGetBytesW(YEUtf8, u"A\U0001F600", buf, sizeof buf, &n), 0);
  EXPECT_EQ(Bytes(buf, n), B({0x41, 0xF0, 0x9F, 0x98, 0x80}));
  ASSERT_EQ(YEncodingGetBytesA(YEUtf16BE, "h\xC3\xA9", nullptr, 0, &n), 0);
  EXPECT_EQ(n, 4u);
  ASSERT_EQ(YEncodingGetBytesA(YEUtf16BE, "h\xC3\xA9", buf, 4, &n), 0);
  EXPECT_EQ(Bytes(buf, n), B({0, 'h', 0, 0xE9}));

  // Three letters need 6 bytes in UTF-16, so 5 are refused, and no flag exists on this call to
  // stop early.
  EXPECT_EQ(YEncodingGetBytesA(YEUtf16LE, "abc", buf, 5, &n), -10);
  EXPECT_LAST_ERROR(-10, "dstDataSize is insufficient", "dstDataSize");
  EXPECT_EQ(YEncodingGetBytesA(YEUtf8, "abc", buf, 5, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pDstDataUsed");
  EXPECT_EQ(YEncodingGetBytesW(8, u"abc", buf, 5, &n), -16);
  EXPECT_LAST_ERROR(-16, "Invalid enum value", "dstEncoding");
  EXPECT_EQ(YEncodingGetBytesW(YEUtf8, u"\xDC00", buf, 5, &n), -13);
  EXPECT_LAST_ERROR(-13, "Invalid UTF-16 LE char");

  // Starts at a value that no call would return, so that the 2 has to be written by the call. A
  // length of -1 means up to the terminator, and the terminator is not part of the reported count,
  // unlike the used count of YEncodingConvert.
  int32_t chars = -5;
  ASSERT_EQ(YEncodingGetBytesForCharsA(YEUtf16LE, "ab", -1, 0, &chars, buf, sizeof buf, &n), 0);
  EXPECT_EQ(chars, 2);
  EXPECT_EQ(n, 4u);
  // Null text is accepted as empty with length -1; with a length of 2, further down, it is an
  // error.
  ASSERT_EQ(YEncodingGetBytesForCharsA(YEUtf16LE, nullptr, -1, 0, &chars, buf, sizeof buf, &n), 0);
  EXPECT_EQ(chars, 0);
  EXPECT_EQ(n, 0u);
  // Flags stop before a high surrogate without its pair, and at a full destination.
  ASSERT_EQ(YEncodingGetBytesForCharsW(YEUtf8, u"A\xD83D", 2, 1, &chars, buf, sizeof buf, &n), 0);
  EXPECT_EQ(chars, 1);
  EXPECT_EQ(n, 1u);
  // Nine bytes hold two 4-byte characters with one byte to spare. The count of characters used may
  // be null here, while the count of bytes written is required, as the last call of this test
  // shows.
  ASSERT_EQ(YEncodingGetBytesForCharsW(YEUtf32LE, u"abc", 3, 1, nullptr, buf, 9, &n), 0);
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(YEncodingGetBytesForCharsA(YEUtf8, "ab", -2, 0, &chars, buf, sizeof buf, &n), -12);
  EXPECT_LAST_ERROR(-12, "charsLength is less than minus one", "charsLength");
  EXPECT_EQ(YEncodingGetBytesForCharsA(YEUtf8, nullptr, 2, 0, &chars, buf, sizeof buf, &n), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pSrcData");
  EXPECT_EQ(YEncodingGetBytesForCharsW(YEUtf8, u"ab", 2, 0, &chars, buf, sizeof buf, nullptr),
            -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pDstDataUsed");
}

// The opposite direction: the limit and the result count 16-bit units or 8-bit bytes, so "A😀B"
// takes 4 in the wide form. Running out of room is still reported under the name dstDataSize, not
// under the name of this call's own parameter.
TEST(Encoding, TextFromBytes) {
  const Bytes utf8 = B({0x41, 0xF0, 0x9F, 0x98, 0x80, 0x42});
  char16_t wide[8];
  uint64_t used = 0;
  int32_t chars = 0;
  ASSERT_EQ(YEncodingGetCharsW(YEUtf8, utf8.data(), utf8.size(), 0, &used, wide, 8, &chars), 0);
  EXPECT_EQ(std::u16string(wide, chars), u"A\U0001F600B");
  EXPECT_EQ(used, 6u);
  // Into 2 units with flags: the pair does not fit.
  ASSERT_EQ(YEncodingGetCharsW(YEUtf8, utf8.data(), utf8.size(), 1, &used, wide, 2, &chars), 0);
  EXPECT_EQ(chars, 1);
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(YEncodingGetCharsW(YEUtf8, utf8.data(), utf8.size(), 0, &used, wide, 2, &chars), -10);
  EXPECT_LAST_ERROR(-10, "dstDataSize is insufficient", "dstDataSize");

  // The zero unit in the middle serves two calls. With the all-ones size it ends the text, so 6
  // bytes are used and the 'B' is not read; with the real size it is an ordinary character.
  const Bytes utf16 = B({0x41, 0, 0xE9, 0, 0, 0, 0x42, 0});
  char narrow[8];
  ASSERT_EQ(YEncodingGetCharsA(YEUtf16LE, utf16.data(), ~uint64_t{0}, 0, &used, narrow, 8, &chars),
            0);
  EXPECT_EQ(std::string(narrow, chars), "A\xC3\xA9");
  EXPECT_EQ(used, 6u);
  ASSERT_EQ(YEncodingGetCharsA(YEUtf16LE, utf16.data(), utf16.size(), 0, &used, nullptr, 0, &chars),
            0);
  // One byte for 'A', two for é, one for the zero and one for 'B'.
  EXPECT_EQ(chars, 5);

  EXPECT_EQ(YEncodingGetCharsA(YEUtf8, "a", 1, 0, &used, narrow, -1, &chars), -12);
  EXPECT_LAST_ERROR(-12, "charsLength is less than zero", "charsLength");
  EXPECT_EQ(YEncodingGetCharsA(YEUtf8, "a", 1, 0, &used, narrow, 8, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pCharsUsed");
  EXPECT_EQ(YEncodingGetCharsW(YEUtf8, "a", 1, 0, nullptr, wide, 8, &chars), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pSrcDataUsed");
  EXPECT_EQ(YEncodingGetCharsW(-3, "a", 1, 0, &used, wide, 8, &chars), -16);
  EXPECT_LAST_ERROR(-16, nullptr, "srcEncoding");
  EXPECT_EQ(YEncodingGetCharsA(YEAscii, "a\xC3\xA9", 3, 0, &used, narrow, 8, &chars), -13);
  EXPECT_LAST_ERROR(-13, "Invalid ASCII char");
}

// The estimates are upper bounds from a factor per character, not sizes of actual text. Five
// 16-bit units give at most 5 × 3 = 15 bytes of UTF-8, since a surrogate pair spends two units on
// 4 bytes. Ten bytes of UTF-32 hold two whole characters, which makes 2 × 4 = 8 8-bit or 2 × 2 = 4
// 16-bit characters.
TEST(Encoding, SizeEstimates) {
  struct Case {
    YEncoding e;
    uint64_t byteA, byteW;  // most bytes of 5 8-bit / 16-bit characters
    int32_t charA, charW;   // most characters from 10 bytes
  } cases[] = {
      {YEDefault, 5, 20, 10, 10}, {YEUtf8, 20, 15, 20, 10},   {YEAscii, 5, 5, 10, 10},
      {YEUtf16BE, 10, 10, 20, 5}, {YEUtf16LE, 10, 10, 20, 5}, {YEUtf32BE, 20, 20, 8, 4},
      {YEUtf32LE, 20, 20, 8, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(Name(c.e));
    uint64_t bytes = 0;
    int32_t chars = 0;
    ASSERT_EQ(YEncodingGetMaxByteCountA(c.e, 5, &bytes), 0);
    EXPECT_EQ(bytes, c.byteA);
    ASSERT_EQ(YEncodingGetMaxByteCountW(c.e, 5, &bytes), 0);
    EXPECT_EQ(bytes, c.byteW);
    ASSERT_EQ(YEncodingGetMaxCharCountA(c.e, 10, &chars), 0);
    EXPECT_EQ(chars, c.charA);
    ASSERT_EQ(YEncodingGetMaxCharCountW(c.e, 10, &chars), 0);
    EXPECT_EQ(chars, c.charW);
  }
  uint64_t bytes = 0;
  int32_t chars = 0;
  EXPECT_EQ(YEncodingGetMaxByteCountA(YEUtf7, 1, &bytes), -5);
  EXPECT_LAST_ERROR(-5, "Operation is not implemented");
  EXPECT_EQ(YEncodingGetMaxCharCountW(YEUtf7, 1, &chars), -5);
  EXPECT_LAST_ERROR(-5, nullptr);
  EXPECT_EQ(YEncodingGetMaxByteCountW(YEUtf8, -1, &bytes), -12);
  EXPECT_LAST_ERROR(-12, "charCount is less than zero", "charCount");
  // Encoding, count and pointer are all bad here; the error names the encoding, so that check
  // comes first.
  EXPECT_EQ(YEncodingGetMaxByteCountA(9, -1, nullptr), -16);
  EXPECT_LAST_ERROR(-16, nullptr, "encoding");
  EXPECT_EQ(YEncodingGetMaxCharCountA(YEUtf8, 1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pCharCount");
  // The character count is a signed 32-bit number, and these are byte counts at which it no longer
  // fits. Two characters per byte of UTF-16LE turn 0x40000000 into 0x80000000, one more than the
  // largest value. The loop then takes off 4 bytes, a whole character of the widest unit, and
  // expects success.
  const struct {
    YEncoding e;
    uint64_t bytes;
    bool wide;
  } overflows[] = {{YEDefault, 0x80000000, false}, {YEUtf8, 0x20000000, false},
                   {YEUtf16LE, 0x40000000, false}, {YEUtf32BE, 0x80000000, false},
                   {YEUtf8, 0x80000000, true},     {YEUtf32LE, 0x100000000, true}};
  for (auto o : overflows) {
    SCOPED_TRACE(Name(o.e));
    auto maxCharCount = o.wide ? YEncodingGetMaxCharCountW : YEncodingGetMaxCharCountA;
    EXPECT_EQ(maxCharCount(o.e, o.bytes, &chars), -8);
    EXPECT_LAST_ERROR(-8, nullptr);
    EXPECT_EQ(maxCharCount(o.e, o.bytes - 4, &chars), 0);
  }

  // Indexed by the encoding's value, in the same order as the table in Name.
  const uint64_t minBytes[8] = {1, 1, 1, 1, 2, 2, 4, 4};
  for (YEncoding e = 0; e < 8; ++e) {
    uint64_t v = 0;
    YBoolean single = 7;
    ASSERT_EQ(YEncodingGetMinBytesPerChar(e, &v), 0);
    EXPECT_EQ(v, minBytes[e]);
    ASSERT_EQ(YEncodingIsSingleByte(e, &single), 0);
    // A minimum of one byte per character does not make an encoding single-byte: YEDefault, YEUtf8
    // and YEUtf7 have that minimum too, but only YEAscii qualifies.
    EXPECT_EQ(single != 0, e == YEAscii) << Name(e);
    EXPECT_TRUE(YEncodingIsValid(e));
  }
  EXPECT_FALSE(YEncodingIsValid(8));
  EXPECT_FALSE(YEncodingIsValid(-1));
  EXPECT_EQ(YEncodingIsSingleByte(YEAscii, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
}

TEST(Encoding, PreamblesAndDetection) {
  // Indexed by encoding. An empty entry means the encoding has no preamble; its length is then 0
  // and the call still succeeds.
  const Bytes marks[8] = {"", B({0xEF, 0xBB, 0xBF}), "", "", B({0xFE, 0xFF}), B({0xFF, 0xFE}),
                          B({0, 0, 0xFE, 0xFF}), B({0xFF, 0xFE, 0, 0})};
  for (YEncoding e = 0; e < 8; ++e) {
    SCOPED_TRACE(Name(e));
    uint64_t length = 9, written = 9;
    char buf[8];
    ASSERT_EQ(YEncodingGetPreambleLength(e, &length), 0);
    EXPECT_EQ(length, marks[e].size());
    ASSERT_EQ(YEncodingGetPreamble(e, buf, sizeof buf, &written), 0);
    EXPECT_EQ(Bytes(buf, written), marks[e]);
  }
  uint64_t written = 9;
  char buf[3];
  EXPECT_EQ(YEncodingGetPreamble(YEUtf32BE, buf, 3, &written), -10);
  EXPECT_LAST_ERROR(-10, "dataSize is insufficient", "dataSize");
  // The count is cleared on this failure, unlike the converter, which leaves its out-parameters as
  // they were.
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(YEncodingGetPreamble(YEAscii, nullptr, 0, &written), 0);
  // YEAscii has nothing to write, but a null buffer with a non-zero size is still refused; with
  // size 0 it is accepted.
  EXPECT_EQ(YEncodingGetPreamble(YEAscii, nullptr, 1, &written), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pData");

  // Data without a complete mark is not an error: the call returns YEDefault with length 0. A
  // single FE or the first two bytes of the UTF-8 mark are not enough to match.
  struct Case {
    Bytes data;
    YEncoding encoding;
    uint64_t length;
  } cases[] = {
      {B({0xEF, 0xBB, 0xBF, 0x41}), YEUtf8, 3},
      {B({0xFF, 0xFE, 0, 0}), YEUtf16LE, 2},  // the UTF-16 row comes first
      {B({0, 0, 0xFE, 0xFF}), YEUtf32BE, 4},
      {B({0xFE, 0xFF, 0, 0x41}), YEUtf16BE, 2},
      {B({0xFE}), YEDefault, 0},
      {B({0xEF, 0xBB}), YEDefault, 0},
      {"", YEDefault, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(&c - cases);
    uint64_t length = 9;
    // Starts at a value outside the valid range, so an encoding that was not written cannot pass
    // the comparison.
    YEncoding encoding = 9;
    ASSERT_EQ(YEncodingDetect(c.data.data(), c.data.size(), &length, &encoding), 0);
    EXPECT_EQ(encoding, c.encoding);
    EXPECT_EQ(length, c.length);
  }
  uint64_t length = 0;
  YEncoding encoding = 0;
  EXPECT_EQ(YEncodingDetect(nullptr, 0, &length, &encoding), 0);
  EXPECT_EQ(YEncodingDetect(nullptr, 2, &length, &encoding), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pData");
  EXPECT_EQ(YEncodingDetect("ab", 2, nullptr, &encoding), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pPreambleLength");
  EXPECT_EQ(YEncodingDetect("ab", 2, &length, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pEncoding");
}

TEST(Encoding, StringFormsConvertWithExactLengths) {
  // Six units: one for 'A', two for the pair, one each for é, the zero and 'z'. The length is
  // given explicitly, because without it the text would end at the zero.
  const std::u16string wide(u"A\U0001F600\u00E9\0z", 6);  // an embedded NUL converts too
  const std::string narrow = "A\xF0\x9F\x98\x80\xC3\xA9";
  const std::string narrowAll = narrow + std::string(1, '\0') + "z";
  size_t n = 0;
  // Sizes are asked for first, then a buffer of exactly that length is filled, so a length that is
  // off by one shows up either as a failure or as leftover filler.
  ASSERT_EQ(ycore::Utf16ToDefault(wide.data(), wide.size(), nullptr, 0, &n), 0);
  EXPECT_EQ(n, narrowAll.size());
  std::string out(n, '#');
  ASSERT_EQ(ycore::Utf16ToDefault(wide.data(), wide.size(), out.data(), n, &n), 0);
  EXPECT_EQ(out, narrowAll);

  ASSERT_EQ(ycore::DefaultToUtf16(narrowAll.data(), narrowAll.size(), nullptr, 0, &n), 0);
  EXPECT_EQ(n, wide.size());
  std::u16string back(n, u'#');
  ASSERT_EQ(ycore::DefaultToUtf16(narrowAll.data(), narrowAll.size(), back.data(), n, &n), 0);
  EXPECT_EQ(back, wide);
  ASSERT_EQ(ycore::DefaultToUtf16(nullptr, 0, nullptr, 0, &n), 0);
  EXPECT_EQ(n, 0u);

  EXPECT_EQ(ycore::Utf16ToDefault(u"a\xD800", 2, nullptr, 0, &n), -13);
  EXPECT_LAST_ERROR(-13, "Missing UTF-16 LE surrogate pair bytes");
  EXPECT_EQ(ycore::Utf16ToDefault(u"\xDC00", 1, nullptr, 0, &n), -13);
  EXPECT_LAST_ERROR(-13, "Invalid UTF-16 LE char");
  // The bad lead byte has three bytes after it, so it is reported as invalid and not as
  // incomplete.
  EXPECT_EQ(ycore::DefaultToUtf16("\xC3\x28zz", 4, nullptr, 0, &n), -91);
  EXPECT_LAST_ERROR(-91, nullptr);
  char small[4];
  // The first three units are 'A' and the pair, which need 1 + 4 = 5 bytes; the buffer has 4.
  EXPECT_EQ(ycore::Utf16ToDefault(wide.data(), 3, small, sizeof small, &n), -10);
  EXPECT_LAST_ERROR(-10, "dstDataSize is insufficient", "dstDataSize");
}

// One reference to a string, released at the end of the scope.
struct StringRef {
  HYString h = nullptr;
  // The struct does nothing special on copying, so two copies would free the same handle twice.
  // Declare it in place and pass the address of h to the call that creates the string.
  ~StringRef() { YStringFree(h); }
};

// Builds the copy from the reported length, so embedded zeros survive. The check is an EXPECT
// because the fatal ASSERT forms cannot be used in a function that returns a value.
std::u16string WideOf(HYString h) {
  const char16_t *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferW(h, &length, &text), 0);
  return std::u16string(text, length);
}

// Each row decodes to a string that holds 16-bit text and no 8-bit form yet. A zero in the input
// is kept when the size is given and ends the text when the row is terminated.
TEST(Encoding, StringFromBytesHoldsTheDecodedText) {
  const Bytes smiley = B({0x41, 0xF0, 0x9F, 0x98, 0x80});
  struct Case {
    const char *name;
    YEncoding e;
    Bytes in;
    bool terminated;
    std::u16string text;
  } cases[] = {
      {"utf8 pair", YEUtf8, smiley, false, u"A\U0001F600"},
      {"default", YEDefault, B({'h', 0xC3, 0xA9}), false, u"h\u00E9"},
      {"utf16be", YEUtf16BE, B({0, 'h', 0xD8, 0x3D, 0xDE, 0x00}), false, u"h\U0001F600"},
      {"utf32le", YEUtf32LE, B({0xFF, 0xFF, 0x10, 0, 'z', 0, 0, 0}), false, u"\U0010FFFFz"},
      {"ascii", YEAscii, "abc", false, u"abc"},
      {"embedded NUL", YEUtf8, Bytes("a\0b", 3), false, std::u16string(u"a\0b", 3)},
      {"terminated", YEUtf8, Bytes("ab\0cd", 5), true, u"ab"},
      {"terminated utf16", YEUtf16LE, B({'x', 0, 0, 0, 'y', 0}), true, u"x"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    StringRef s;
    ASSERT_EQ(YEncodingGetStringN(c.e, c.in.data(), c.terminated ? ~uint64_t{0} : c.in.size(),
                                  &s.h),
              0);
    EXPECT_TRUE(YStringIsW(s.h));
    EXPECT_FALSE(YStringIsA(s.h));
    EXPECT_EQ(WideOf(s.h), c.text);
  }

  // The string owns a complete 16-bit form: its 8-bit form and its bytes come from it.
  StringRef s;
  ASSERT_EQ(YEncodingGetStringN(YEUtf8, smiley.data(), smiley.size(), &s.h), 0);
  const char *narrow = nullptr;
  int32_t length = 0;
  // Asks for the 8-bit form, which has to be made from the 16-bit one. Getting the original bytes
  // back shows that nothing was lost on the way in.
  ASSERT_EQ(YStringGetBufferA(s.h, &length, &narrow), 0);
  EXPECT_EQ(std::string(narrow, length), smiley);
  char buf[8];
  uint64_t n = 0;
  ASSERT_EQ(YEncodingGetBytesN(YEUtf8, s.h, buf, sizeof buf, &n), 0);
  EXPECT_EQ(Bytes(buf, n), smiley);
}

// No bytes still give a real handle to an empty string, not a null one, whether the source is
// null, has size 0 or starts with its terminator. The YEUtf7 row works because an empty source is
// accepted before that encoding is refused.
TEST(Encoding, StringFromNoBytesIsAnEmptyRecord) {
  struct Case {
    const void *data;
    uint64_t size;
    YEncoding e;
  } cases[] = {
      {"abc", 0, YEUtf8}, {nullptr, 0, YEUtf16LE}, {nullptr, ~uint64_t{0}, YEUtf32BE},
      {"\0\0", ~uint64_t{0}, YEUtf16LE}, {"", 0, YEUtf7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(Name(c.e));
    StringRef s;
    ASSERT_EQ(YEncodingGetStringN(c.e, c.data, c.size, &s.h), 0);
    ASSERT_NE(s.h, nullptr);
    EXPECT_TRUE(YStringIsEmpty(s.h));
    EXPECT_EQ(WideOf(s.h), u"");
  }
}

TEST(Encoding, StringFromBytesFailsWithoutAString) {
  // A marker that is compared but not dereferenced; it must still be in the variable after a
  // failed call, so that no half-made handle reaches the caller.
  const HYString kUntouched = reinterpret_cast<HYString>(0x5A);
  struct Case {
    YEncoding e;
    const void *data;
    uint64_t size;
    // Passes a null output pointer. The second row combines it with a bad encoding to show that
    // the encoding is reported first.
    bool noOut;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {8, "a", 1, false, -16, "Invalid enum value", "srcEncoding"},
      {-1, "a", 1, true, -16, nullptr, "srcEncoding"},
      {YEUtf8, nullptr, 3, false, -11, nullptr, "pSrcData"},
      {YEUtf8, "\xC3\x28", 2, false, -13, "Invalid two-byte UTF-8 sequence", nullptr},
      {YEUtf16LE, "a\0b", 3, false, -13, "Missing UTF-16 LE char bytes", nullptr},
      {YEUtf32LE, "\0\0\x11\0", 4, false, -13, "Invalid UTF-32 LE char", nullptr},
      {YEUtf7, "a", 1, false, -5, "Operation is not implemented", nullptr},
      // Found when the converted text is handed over; the buffer is freed again.
      {YEUtf8, "abc", 3, true, -11, nullptr, "phString"},
      {YEUtf8, "", 0, true, -11, nullptr, "phString"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    HYString h = kUntouched;
    EXPECT_EQ(YEncodingGetStringN(c.e, c.data, c.size, c.noOut ? nullptr : &h), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(h, kUntouched);
  }
}

TEST(Encoding, BytesOfAStringUseTheFormItHolds) {
  YString headerA, headerW;  // outlive the wrappers released below
  StringRef narrow, wide, both, embedded, wrapA, wrapW, empty;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("h\xC3\xA9", -1, &narrow.h), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"A\U0001F600", -1, &wide.h), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("\xC3\xA9", 2, &both.h), 0);
  // Asking for the wide buffer makes the second form, so this string holds both when the table
  // below reads it.
  const char16_t *made = nullptr;
  ASSERT_EQ(YStringGetBufferW(both.h, nullptr, &made), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"a\0b", 3, &embedded.h), 0);
  // A length of -1 leaves the wrapper's length undetermined, so the conversion has to work from
  // the terminator. The wrappers use the two headers as their records, which is why those are
  // declared before the handles and destroyed after them.
  ASSERT_EQ(YStringCreateWrapperA("xyz", -1, &headerA, &wrapA.h), 0);
  ASSERT_EQ(YStringCreateWrapperW(u"xy", -1, &headerW, &wrapW.h), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("", -1, &empty.h), 0);
  struct Case {
    const char *name;
    HYString h;
    YEncoding e;
    Bytes out;
  } cases[] = {
      {"8-bit", narrow.h, YEUtf16BE, B({0, 'h', 0, 0xE9})},
      {"16-bit", wide.h, YEUtf8, B({0x41, 0xF0, 0x9F, 0x98, 0x80})},
      {"both forms", both.h, YEUtf32LE, B({0xE9, 0, 0, 0})},
      {"embedded NUL", embedded.h, YEUtf16BE, B({0, 'a', 0, 0, 0, 'b'})},
      {"8-bit wrapper, length unknown", wrapA.h, YEAscii, "xyz"},
      {"16-bit wrapper, length unknown", wrapW.h, YEUtf16LE, B({'x', 0, 'y', 0})},
      {"null", nullptr, YEUtf32BE, ""},
      {"empty record into Utf7", empty.h, YEUtf7, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Recorded before the conversions and compared afterwards: reading the bytes must not add a
    // second form to the string.
    const bool hadA = YStringIsA(c.h), hadW = YStringIsW(c.h);
    uint64_t n = 0xBAD;
    ASSERT_EQ(YEncodingGetBytesN(c.e, c.h, nullptr, 0, &n), 0);
    EXPECT_EQ(n, c.out.size());
    // The buffer has exactly the size that the counting call had to report. For the empty rows
    // that is no room at all, which must be accepted too.
    std::vector<char> buf(c.out.size());
    n = 0xBAD;
    ASSERT_EQ(YEncodingGetBytesN(c.e, c.h, buf.data(), buf.size(), &n), 0);
    EXPECT_EQ(Bytes(buf.data(), n), c.out);
    // The form it holds is read as it is: no other form is made.
    EXPECT_EQ(YStringIsA(c.h), hadA);
    EXPECT_EQ(YStringIsW(c.h), hadW);
  }
}

TEST(Encoding, BytesOfAStringFailAsTheConverter) {
  StringRef lone, invalid, text;
  // Creating the string succeeds even though the text is a low surrogate on its own. Text is not
  // validated at that point, so the errors below come from the conversion. The same holds for the
  // invalid 8-bit text.
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"\xDC00", -1, &lone.h), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("\xC3\x28zz", -1, &invalid.h), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("abc", -1, &text.h), 0);
  char buf[8];
  uint64_t n = 0xBAD;
  struct Case {
    HYString h;
    YEncoding e;
    uint64_t size;
    uint64_t *pUsed;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {text.h, 8, sizeof buf, &n, -16, "Invalid enum value", "dstEncoding"},
      {nullptr, -2, sizeof buf, &n, -16, nullptr, "dstEncoding"},
      {text.h, YEUtf8, sizeof buf, nullptr, -11, nullptr, "pDstDataUsed"},
      {nullptr, YEUtf8, sizeof buf, nullptr, -11, nullptr, "pDstDataUsed"},
      {text.h, YEUtf16LE, 5, &n, -10, "dstDataSize is insufficient", "dstDataSize"},
      {text.h, YEUtf7, sizeof buf, &n, -5, "Operation is not implemented", nullptr},
      {lone.h, YEUtf8, sizeof buf, &n, -13, "Invalid UTF-16 LE char", nullptr},
      {invalid.h, YEUtf8, sizeof buf, &n, -91, nullptr, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(YEncodingGetBytesN(c.e, c.h, buf, c.size, c.pUsed), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    // One variable serves all the rows, so this also shows that none of the earlier failures wrote
    // a count.
    EXPECT_EQ(n, 0xBADu);
  }
}

}  // namespace
