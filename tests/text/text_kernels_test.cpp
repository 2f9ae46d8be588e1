// The vector kernels against the scalar loop: the same bytes converted with
// the kernels on and off give the same code, message, amounts and output, at
// every length and alignment, on valid text and on text with faults.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "ytest.h"
#include "text/encoding.h"
#include "text/text_kernels.h"
#include "ycore/encoding.h"
#include "ycore/string.h"

namespace {

using ycore::enc::gTextKernels;
using ycore::enc::SelectTextKernels;

struct Outcome {
  YResult code = 0;
  std::string message;
  uint64_t used = 0, written = 0;
  YBoolean completed = 0;
  std::vector<uint8_t> out;

  bool operator==(const Outcome &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Outcome &o) {
  return os << "code " << o.code << " \"" << o.message << "\" used " << o.used << " written "
            << o.written << " completed " << int{o.completed} << " out " << o.out.size();
}

Outcome Convert(YEncoding from, const uint8_t *src, size_t n, YEncoding to, size_t room,
                bool stops, bool count = false) {
  Outcome o;
  std::vector<uint8_t> buf(room + 64, 0xA5);
  o.code = YEncodingConvert(from, src, n, stops, &o.used, to, count ? nullptr : buf.data(), room,
                            stops, &o.written, &o.completed);
  if (o.code < 0) {
    std::vector<ytest::Error> e = ytest::TakeLastError();
    if (!e.empty()) o.message = e[0].message;
  } else if (!count) {
    o.out.assign(buf.begin(), buf.begin() + static_cast<ptrdiff_t>(o.written));
  }
  // Nothing written past what was reported, nor past the room.
  for (size_t i = count ? buf.size() : (o.code < 0 ? room : o.written); i < buf.size(); ++i)
    if (buf[i] != 0xA5 && i >= room) {
      o.message += " [stored past the room]";
      break;
    }
  return o;
}

class TextKernels : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(gTextKernels.utf8ToUtf16, nullptr) << "AVX2 machine"; }
  void TearDown() override { SelectTextKernels(true); }

  // Both ways of each case, with the kernels on and off.
  void Same(YEncoding from, const uint8_t *src, size_t n, YEncoding to, size_t room, bool stops,
            bool count = false) {
    SelectTextKernels(false);
    const Outcome scalar = Convert(from, src, n, to, room, stops, count);
    SelectTextKernels(true);
    const Outcome vector = Convert(from, src, n, to, room, stops, count);
    ASSERT_EQ(vector, scalar) << "length " << n << " room " << room << " stops " << stops;
  }
};

// Characters of every length, and the edges the kernels check: E0 and ED
// forms, the last 3-byte character, C2, DF.
const char *const kPieces[] = {"a",        "Z",        " ",        "\xC2\x80",     "\xDF\xBF",
                               "\xC3\xA9", "\xD0\xB6", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80",
                               "\xE3\x81\x84", "\xEF\xBF\xBF", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"};

std::string RandomText(std::mt19937 &random, size_t bytes, bool asciiRuns) {
  std::string s;
  while (s.size() < bytes) {
    if (asciiRuns && random() % 4 == 0) {
      s.append(random() % 40, 'x');
    } else {
      const size_t pick = random() % std::size(kPieces);
      // Four-byte characters rarely, so that long vector runs happen.
      if (pick >= 12 && random() % 8 != 0) continue;
      s += kPieces[pick];
    }
  }
  return s;
}

// Bytes that break UTF-8 in the ways the kernels must refuse.
const uint8_t kFaults[] = {0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF,
                           0x9F, 0xA0, 0x00, 0x41};

TEST_F(TextKernels, Utf8EveryLengthAndAlignment) {
  std::mt19937 random(7);
  const std::string text = RandomText(random, 4200, true);
  std::vector<uint8_t> buf(text.size() + 64);
  for (size_t n = 0; n <= 4096; ++n) {
    const size_t align = n % 37;
    memcpy(buf.data() + align, text.data(), n);
    for (YEncoding to : {YEUtf16LE}) {
      Same(YEUtf8, buf.data() + align, n, to, 2 * n, false);
      Same(YEDefault, buf.data() + align, n, to, 2 * n, true);
      if (n % 64 == 0) Same(YEUtf8, buf.data() + align, n, to, 0, false, true);
    }
    if (HasFatalFailure()) return;
  }
  for (size_t align = 0; align < 64; ++align) {
    for (size_t n = 0; n <= 300; n += 1 + align % 3) {
      memcpy(buf.data() + align, text.data() + align, n);
      Same(YEUtf8, buf.data() + align, n, YEUtf16LE, 2 * n, false);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(TextKernels, Utf8FaultsAndShortDestinations) {
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    std::string text = RandomText(random, 1 + random() % 600, round % 2 == 0);
    const int faults = round % 5 == 0 ? 0 : 1 + static_cast<int>(random() % 3);
    for (int f = 0; f < faults; ++f)
      text[random() % text.size()] = static_cast<char>(kFaults[random() % std::size(kFaults)]);
    const auto *p = reinterpret_cast<const uint8_t *>(text.data());
    const size_t full = 2 * text.size();
    const size_t room = round % 3 == 0 ? random() % (full + 1) : full;
    const YEncoding from = round % 4 == 0 ? YEDefault : YEUtf8;
    Same(from, p, text.size(), YEUtf16LE, room, round % 2 == 1);
    Same(from, p, text.size(), YEUtf16LE, 0, false, true);
    if (HasFatalFailure()) return;
  }
}

// Four-byte characters, valid and not, at every place of a 32-byte block
// and across its end, after text of each width.
TEST_F(TextKernels, FourByteFormsAtEveryPlace) {
  const char *const kForms[] = {"\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80\xF0\x9F\x9A\x80",
                                "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                                "\xF0\x9F\x98",      "\xF0\x9F\x98\x80\x80", "\xF3\xBF\xBFz"};
  const char *const kBackgrounds[] = {"x", "\xC3\xA9", "\xE3\x81\x84"};
  for (const char *background : kBackgrounds) {
    std::string fill;
    while (fill.size() < 200) fill += background;
    for (const char *form : kForms) {
      for (size_t at = 0; at < 70; ++at) {
        std::string text = fill.substr(0, at) + form + fill;
        const auto *p = reinterpret_cast<const uint8_t *>(text.data());
        Same(YEUtf8, p, text.size(), YEUtf16LE, 2 * text.size(), false);
        Same(YEUtf8, p, text.size(), YEUtf16LE, text.size() / 2, true);
        if (HasFatalFailure()) return;
      }
    }
  }
}

std::u16string RandomUnits(std::mt19937 &random, size_t units, bool faults) {
  static const char16_t kUnits[] = {u'a', u'~', 0x80, 0x7FF, 0x800, 0xE9, 0x416, 0x3042, 0xFFFF,
                                    0xD7FF, 0xE000};
  std::u16string s;
  while (s.size() < units) {
    const uint32_t r = random() % 64;
    if (r < 8) {
      s.append(random() % 40, u'q');
    } else if (r == 8) {
      s += u"\xD83D\xDE00";  // a pair
    } else if (faults && r == 9) {
      s += static_cast<char16_t>(0xD800 + random() % 0x800);  // a lone surrogate
    } else if (r < 16) {
      // A run of two-byte characters, alone or mixed with ASCII.
      for (uint32_t k = random() % 24; k > 0; --k)
        s += static_cast<char16_t>(r % 2 == 0 || random() % 3 != 0 ? 0x80 + random() % 0x780 : u'e');
    } else {
      s += kUnits[random() % std::size(kUnits)];
    }
  }
  return s;
}

TEST_F(TextKernels, Utf16EveryLengthAndAlignment) {
  std::mt19937 random(5);
  const std::u16string text = RandomUnits(random, 2100, false);
  std::vector<uint8_t> buf(text.size() * 2 + 64);
  for (size_t n = 0; n <= 4096; ++n) {  // bytes, odd ones included
    const size_t align = n % 37;
    memcpy(buf.data() + align, text.data(), n);
    Same(YEUtf16LE, buf.data() + align, n, YEUtf8, 3 * n / 2 + 3, true);
    Same(YEUtf16LE, buf.data() + align, n & ~size_t{1}, YEDefault, 3 * n / 2, false);
    if (n % 64 == 0) Same(YEUtf16LE, buf.data() + align, n, YEUtf8, 0, true, true);
    if (HasFatalFailure()) return;
  }
}

// Surrogate pairs of every value range, whole or broken, at every place of
// a block of 16 units and across its end, among units of each width.
TEST_F(TextKernels, SurrogatesAtEveryPlace) {
  const std::u16string kForms[] = {u"\xD800\xDC00", u"\xDBFF\xDFFF", u"\xD83D\xDE00\xD83D\xDE80",
                                   u"\xDAB7\xDD4A", u"\xD800", u"\xDC00", u"\xDFFF\xD800",
                                   u"\xD83D\xD83D\xDE00", u"\xD83D\xDE00\xDE00"};
  const char16_t kBackgrounds[] = {u'x', 0xE9, 0x3042};
  for (char16_t background : kBackgrounds) {
    const std::u16string fill(80, background);
    for (const std::u16string &form : kForms) {
      for (size_t at = 0; at < 40; ++at) {
        const std::u16string text = fill.substr(0, at) + form + fill;
        const auto *p = reinterpret_cast<const uint8_t *>(text.data());
        Same(YEUtf16LE, p, 2 * text.size(), YEUtf8, 3 * text.size(), false);
        Same(YEUtf16LE, p, 2 * text.size(), YEUtf8, text.size(), true);
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST_F(TextKernels, Utf16FaultsAndShortDestinations) {
  std::mt19937 random(13);
  for (int round = 0; round < 3000; ++round) {
    const std::u16string text = RandomUnits(random, 1 + random() % 400, round % 5 != 0);
    const auto *p = reinterpret_cast<const uint8_t *>(text.data());
    const size_t n = text.size() * 2, full = 3 * text.size();
    const size_t room = round % 3 == 0 ? random() % (full + 1) : full;
    Same(YEUtf16LE, p, n, round % 4 == 0 ? YEDefault : YEUtf8, room, round % 2 == 1);
    Same(YEUtf16LE, p, n, YEUtf8, 0, false, true);
    if (HasFatalFailure()) return;
  }
}

// The string forms: counted, then written, as strings make them.
TEST_F(TextKernels, StringFormsMatch) {
  std::mt19937 random(17);
  for (int round = 0; round < 500; ++round) {
    const std::string text = RandomText(random, random() % 2000, true);
    std::u16string wide[2];
    size_t lengths[2] = {0, 0};
    YResult codes[2] = {0, 0};
    for (int on = 0; on < 2; ++on) {
      SelectTextKernels(on != 0);
      size_t n = 0;
      codes[on] = ycore::DefaultToUtf16(text.data(), text.size(), nullptr, 0, &n);
      wide[on].resize(n);
      if (codes[on] >= 0) codes[on] = ycore::DefaultToUtf16(text.data(), text.size(), wide[on].data(), n, &lengths[on]);
      ytest::ClearLastError();
    }
    ASSERT_EQ(codes[1], codes[0]);
    ASSERT_EQ(lengths[1], lengths[0]);
    ASSERT_EQ(wide[1], wide[0]);
    std::string narrow[2];
    for (int on = 0; on < 2; ++on) {
      SelectTextKernels(on != 0);
      size_t n = 0;
      ASSERT_GE(ycore::Utf16ToDefault(wide[0].data(), wide[0].size(), nullptr, 0, &n), 0);
      narrow[on].resize(n);
      ASSERT_GE(ycore::Utf16ToDefault(wide[0].data(), wide[0].size(), narrow[on].data(), n, &n), 0);
    }
    ASSERT_EQ(narrow[1], narrow[0]);
    ASSERT_EQ(narrow[1], text);
  }
}

// Long texts whose parts differ in width, so that a size guessed from a
// few places is too small as often as too large: runs of ASCII, of two-
// and three-byte characters and of pairs, each hundreds of units long.
template <class Ch>
std::basic_string<Ch> RunsOfWidths(std::mt19937 &random, size_t units) {
  static const char16_t kWide[] = {u'x', 0xE9, 0x3042, 0xD83D};
  std::u16string w;
  while (w.size() < units) {
    const char16_t c = kWide[random() % std::size(kWide)];
    for (size_t k = 50 + random() % 1500; k > 0; --k) {
      w += c;
      if (c == 0xD83D) w += static_cast<char16_t>(0xDE00);
    }
  }
  w.resize(units);
  if ((w.back() & 0xFC00) == 0xD800) w.back() = u'y';
  if constexpr (sizeof(Ch) == 2) {
    return w;
  } else {
    size_t n = 0;
    EXPECT_GE(ycore::Utf16ToDefault(w.data(), w.size(), nullptr, 0, &n), 0);
    std::string a(n, '\0');
    EXPECT_GE(ycore::Utf16ToDefault(w.data(), w.size(), a.data(), n, &n), 0);
    return a;
  }
}

struct Counted {
  YResult code = 0;
  std::string message;
  std::vector<uint8_t> text;  // the bytes of the form
  bool operator==(const Counted &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Counted &c) {
  return os << "code " << c.code << " \"" << c.message << "\" bytes " << c.text.size();
}

// The message of the thread's first recorded error, which must carry code.
std::string FirstErrorMessage(YResult code) {
  const std::vector<ytest::Error> errors = ytest::TakeLastError();
  if (errors.empty()) {
    ADD_FAILURE() << "no error recorded for " << code;
    return {};
  }
  EXPECT_EQ(errors[0].code, code);
  return errors[0].message;
}

// The other form of a text as a counting pass and a conversion into the
// counted size make it.
template <class Ch>
Counted CountedForm(const std::basic_string<Ch> &text) {
  Counted c;
  size_t n = 0;
  auto convert = [&](auto *dst, size_t cap) {
    if constexpr (sizeof(Ch) == 1)
      return ycore::DefaultToUtf16(text.data(), text.size(), dst, cap, &n);
    else
      return ycore::Utf16ToDefault(text.data(), text.size(), dst, cap, &n);
  };
  using O = std::conditional_t<sizeof(Ch) == 1, char16_t, char>;
  c.code = convert(static_cast<O *>(nullptr), 0);
  if (c.code >= 0) {
    std::vector<O> out(n + 1);
    c.code = convert(out.data(), n);
    const auto *b = reinterpret_cast<const uint8_t *>(out.data());
    c.text.assign(b, b + n * sizeof(O));
  }
  if (c.code < 0) c.message = FirstErrorMessage(c.code);
  return c;
}

// The other form of a new string holding text, as strings make it.
template <class Ch>
Counted StringForm(const std::basic_string<Ch> &text) {
  Counted c;
  HYString h = nullptr;
  int32_t length = 0;
  if constexpr (sizeof(Ch) == 1) {
    EXPECT_EQ(YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h), 0);
    const YWChar *p = nullptr;
    c.code = YStringGetBufferW(h, &length, &p);
    if (c.code >= 0) {
      EXPECT_EQ(p[length], 0);
      c.text.assign(reinterpret_cast<const uint8_t *>(p),
                    reinterpret_cast<const uint8_t *>(p + length));
    }
  } else {
    EXPECT_EQ(YStringCreateFromStrOrCharsW(text.data(), static_cast<int32_t>(text.size()), &h), 0);
    const char *p = nullptr;
    c.code = YStringGetBufferA(h, &length, &p);
    if (c.code >= 0) {
      EXPECT_EQ(p[length], 0);
      c.text.assign(p, p + length);
    }
  }
  if (c.code < 0) {
    c.message = FirstErrorMessage(c.code);
    EXPECT_FALSE(sizeof(Ch) == 1 ? YStringIsW(h) : YStringIsA(h));
  }
  YStringFree(h);
  return c;
}

// A new string's other form, with the kernels off and on, equals the
// counted conversion of the scalar loop.
template <class Ch>
void StringFormsMatch(const std::basic_string<Ch> &text, int round) {
  SelectTextKernels(false);
  const Counted expected = CountedForm(text);
  for (bool on : {false, true}) {
    SelectTextKernels(on);
    ASSERT_EQ(StringForm(text), expected) << "round " << round << " kernels " << on;
  }
}

// A long string's 16-bit form, sized by the unit count, ends as the counted
// conversion does: the same code and message, or the same units.
TEST_F(TextKernels, LongStringFormsMatchTheCountedConversion) {
  std::mt19937 random(19);
  for (int round = 0; round < 300; ++round) {
    std::string text = RandomText(random, 1025 + random() % 4000, round % 2 == 0);
    const int faults = round % 3 == 0 ? 0 : 1 + static_cast<int>(random() % 2);
    for (int f = 0; f < faults; ++f)
      text[random() % text.size()] = static_cast<char>(kFaults[random() % std::size(kFaults)]);
    ASSERT_NO_FATAL_FAILURE(StringFormsMatch(text, round));
  }
}

// Both forms of long texts of runs of every width, valid or with a fault
// at any place, equal the counted conversion with the kernels on and off.
TEST_F(TextKernels, LongStringFormsOfRunsMatchTheCountedConversion) {
  std::mt19937 random(23);
  for (int round = 0; round < 400; ++round) {
    const size_t units = 1025 + random() % (round % 4 == 0 ? 40000 : 6000);
    const bool fault = round % 3 != 0;
    if (round % 2 == 0) {
      std::string text = RunsOfWidths<char>(random, units);
      if (fault) text[random() % text.size()] = static_cast<char>(kFaults[random() % std::size(kFaults)]);
      ASSERT_NO_FATAL_FAILURE(StringFormsMatch(text, round));
    } else {
      std::u16string text = RunsOfWidths<char16_t>(random, units);
      if (fault) text[random() % text.size()] = static_cast<char16_t>(0xD800 + random() % 0x800);
      ASSERT_NO_FATAL_FAILURE(StringFormsMatch(text, round));
    }
  }
}

}  // namespace

namespace {

// The kernels take whole runs of one- to three-byte characters and valid
// four-byte ones, and stop short of an invalid one, so that the comparisons
// above exercise them.
TEST(TextKernelRuns, TakeRunsAndStopBeforeFaults) {
  std::string text;
  for (int i = 0; i < 64; ++i) text += "a\xC3\xA9\xE3\x81\x84";  // 6 bytes, 3 units
  std::vector<char16_t> wide(text.size() + 64);
  const auto *p = reinterpret_cast<const uint8_t *>(text.data());
  ycore::enc::KernelRun r = ycore::enc::Utf8ToUtf16Avx2(p, text.size(), wide.data(), wide.size());
  EXPECT_GE(r.read, text.size() - 40);
  EXPECT_EQ(r.written, r.read / 6 * 3 + (r.read % 6 != 0 ? 1 + (r.read % 6) / 3 : 0));
  for (size_t i = 0; i + 3 <= r.written; i += 3) {
    ASSERT_EQ(wide[i], u'a');
    ASSERT_EQ(wide[i + 1], 0xE9);
    ASSERT_EQ(wide[i + 2], 0x3044);
  }
  const std::string plain = text;
  text.insert(96, "\xF0\x9F\x98\x80");
  p = reinterpret_cast<const uint8_t *>(text.data());
  std::vector<char16_t> scratch(wide.size() + 2);
  r = ycore::enc::Utf8ToUtf16Avx2(p, text.size(), scratch.data(), scratch.size());
  EXPECT_GE(r.read, text.size() - 40);
  EXPECT_EQ(scratch[48], 0xD83D);
  EXPECT_EQ(scratch[49], 0xDE00);
  EXPECT_EQ(scratch[50], u'a');
  text[97] = 'a';  // the four-byte lead now lacks its second byte
  r = ycore::enc::Utf8ToUtf16Avx2(p, text.size(), scratch.data(), scratch.size());
  EXPECT_LE(r.read, 96u);

  std::vector<uint8_t> narrow(3 * wide.size() + 64);
  r = ycore::enc::Utf16ToUtf8Avx2(reinterpret_cast<const uint8_t *>(wide.data()), 2 * 96,
                                 narrow.data(), narrow.size());
  EXPECT_EQ(r.read, 2u * 96);
  EXPECT_EQ(r.written, 192u);
  EXPECT_EQ(memcmp(narrow.data(), plain.data(), 192), 0);

  // A pair inside the units is taken whole, a lone surrogate stops the kernel.
  std::u16string units(wide.data(), 96);
  units.insert(48, u"\xD83D\xDE00");
  const auto *q = reinterpret_cast<const uint8_t *>(units.data());
  r = ycore::enc::Utf16ToUtf8Avx2(q, 2 * 96, narrow.data(), narrow.size());
  const std::string expected = plain.substr(0, 96) + "\xF0\x9F\x98\x80" + plain.substr(96, 91);
  // Past the pair, less than a block left for the scalar loop.
  EXPECT_GT(r.read, 2u * 80);
  ASSERT_LE(r.written, expected.size());
  EXPECT_GT(r.written, 100u);
  EXPECT_EQ(memcmp(narrow.data(), expected.data(), r.written), 0);
  units[49] = u'a';
  r = ycore::enc::Utf16ToUtf8Avx2(q, 2 * units.size(), narrow.data(), narrow.size());
  EXPECT_LE(r.read, 2u * 48);
}

}  // namespace
