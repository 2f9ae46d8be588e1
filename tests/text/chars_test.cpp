// The YChar classification, digit and case functions.
#include <clocale>
#include <locale.h>

#include "ycore/char.h"
#include "ytest.h"

namespace {

TEST(Chars, DigitsInEveryBaseAreAscii) {
  // A -1 marks a unit that is no digit in that base: '9' gives 9 in decimal and hexadecimal but -1
  // in binary and octal. The units '/', ':', 'g' and 'G' lie just outside the accepted ranges,
  // where an off-by-one bound would show.
  const struct {
    int unit;
    int32_t dec, bin, oct, hex;
  } cases[] = {
      {'0', 0, 0, 0, 0},     {'1', 1, 1, 1, 1},     {'7', 7, -1, 7, 7},     {'9', 9, -1, -1, 9},
      {'a', -1, -1, -1, 10}, {'F', -1, -1, -1, 15}, {'f', -1, -1, -1, 15},  {'g', -1, -1, -1, -1},
      {'/', -1, -1, -1, -1}, {':', -1, -1, -1, -1}, {'G', -1, -1, -1, -1},  {0, -1, -1, -1, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.unit);
    const char a = static_cast<char>(c.unit);
    const YWChar w = static_cast<YWChar>(c.unit);
    EXPECT_EQ(YCharToDigitA(a), c.dec);
    EXPECT_EQ(YCharToDigitW(w), c.dec);
    EXPECT_EQ(YCharToBinDigitA(a), c.bin);
    EXPECT_EQ(YCharToBinDigitW(w), c.bin);
    EXPECT_EQ(YCharToOctDigitA(a), c.oct);
    EXPECT_EQ(YCharToOctDigitW(w), c.oct);
    EXPECT_EQ(YCharToHexDigitA(a), c.hex);
    EXPECT_EQ(YCharToHexDigitW(w), c.hex);
    // Each predicate must agree with its conversion and return exactly 0 or 1, since it is
    // compared with a bool.
    EXPECT_EQ(YCharIsDigitA(a), c.dec >= 0);
    EXPECT_EQ(YCharIsBinDigitW(w), c.bin >= 0);
    EXPECT_EQ(YCharIsOctDigitA(a), c.oct >= 0);
    EXPECT_EQ(YCharIsHexDigitW(w), c.hex >= 0);
  }
  EXPECT_FALSE(YCharIsDigitW(0x0663));  // ARABIC-INDIC DIGIT THREE
  EXPECT_FALSE(YCharIsHexDigitW(0xFF21));  // FULLWIDTH A
  EXPECT_TRUE(YCharIsAsciiA(0x7F));
  // Where plain char is signed this byte is -128, so a bare "less than 128" test would wrongly
  // accept it.
  EXPECT_FALSE(YCharIsAsciiA(static_cast<char>(0x80)));
  EXPECT_FALSE(YCharIsAsciiW(0x80));
}

// A value outside the base gives the NUL character instead of an error. The second argument of the
// hexadecimal forms picks the case: 11 becomes 'b' with 1 and 'B' with 0.
TEST(Chars, DigitsFromValues) {
  EXPECT_EQ(YCharFromHexDigitA(11, 1), 'b');
  EXPECT_EQ(YCharFromHexDigitA(11, 0), 'B');
  EXPECT_EQ(YCharFromHexDigitW(15, 1), u'f');
  EXPECT_EQ(YCharFromHexDigitA(16, 0), 0);
  EXPECT_EQ(YCharFromHexDigitW(-1, 0), 0);
  EXPECT_EQ(YCharFromDigitA(9), '9');
  EXPECT_EQ(YCharFromDigitW(-1), 0);
  EXPECT_EQ(YCharFromDigitW(10), 0);
  EXPECT_EQ(YCharFromOctDigitA(7), '7');
  EXPECT_EQ(YCharFromOctDigitW(8), 0);
  EXPECT_EQ(YCharFromBinDigitA(1), '1');
  EXPECT_EQ(YCharFromBinDigitW(0), u'0');
  EXPECT_EQ(YCharFromBinDigitW(2), 0);
  // One body under both names.
  EXPECT_EQ(reinterpret_cast<void *>(&YCharFromBinDigitA),
            reinterpret_cast<void *>(&YCharFromBinDigitW));
}

// Sets a locale for the calling thread only, for the life of the object.
class ThreadLocale {
 public:
  explicit ThreadLocale(const char *name)
      : locale_(newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0))) {
    // uselocale returns the locale it replaces, which the destructor needs. If newlocale failed,
    // the thread's locale stays as it was.
    if (locale_ != static_cast<locale_t>(0)) old_ = uselocale(locale_);
  }
  ~ThreadLocale() {
    if (locale_ != static_cast<locale_t>(0)) {
      // The old locale goes back first, because a locale must not be freed while the thread still
      // uses it.
      uselocale(old_);
      freelocale(locale_);
    }
  }
  bool Ok() const { return locale_ != static_cast<locale_t>(0); }

 private:
  locale_t locale_;
  locale_t old_ = static_cast<locale_t>(0);
};

TEST(Chars, ClassificationAndCaseFollowTheThreadLocale) {
  for (const char *name : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(name);
    ThreadLocale locale(name);
    ASSERT_TRUE(locale.Ok());
    // "C" has its NUL at index 1 and "C.UTF-8" has a dot there.
    const bool utf8 = name[1] != 0;
    // 0xE9 and 0xC9 are the small and capital E with acute; the "C" locale knows no case for them
    // and returns them unchanged.
    EXPECT_EQ(YCharToUpperW(0xE9), utf8 ? 0xC9 : 0xE9);
    EXPECT_EQ(YCharToLowerW(0xC9), utf8 ? 0xE9 : 0xC9);
    EXPECT_EQ(YCharIsWhiteSpaceW(0x3000), utf8);
    EXPECT_EQ(YCharIsLetterW(0xE9), utf8);
    EXPECT_EQ(YCharIsUpperW(0xC9), utf8);
    EXPECT_EQ(YCharIsLowerW(0xE9), utf8);
    // A byte 0x80-0xFF is a piece of a UTF-8 character in every locale.
    for (int byte : {0x80, 0xC9, 0xE9, 0xFF}) {
      const char a = static_cast<char>(byte);
      EXPECT_EQ(YCharToUpperA(a), a);
      EXPECT_EQ(YCharToLowerA(a), a);
      EXPECT_FALSE(YCharIsLetterA(a));
      EXPECT_FALSE(YCharIsUpperA(a));
      EXPECT_FALSE(YCharIsLowerA(a));
      EXPECT_FALSE(YCharIsWhiteSpaceA(a));
    }
    // ASCII units must behave alike in both locales.
    EXPECT_EQ(YCharToUpperA('q'), 'Q');
    EXPECT_EQ(YCharToLowerW(u'Q'), u'q');
    EXPECT_TRUE(YCharIsWhiteSpaceA('\t'));
    EXPECT_TRUE(YCharIsLetterA('z'));
    EXPECT_FALSE(YCharIsLetterA('1'));
  }
}

}  // namespace
