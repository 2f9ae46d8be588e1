/*
 * Checks upper and lower casing and trimming on strings of both widths, and above all which string
 * each call hands out. A table pairs each call with the kind of result it must give: new text, the
 * input with one more reference, or the shared empty string. The typed tests run once for char and
 * once for char16_t, with TrimAny choosing the matching function. Separate tests cover null and
 * empty input and the order of the argument checks. The last test runs under a locale set for the
 * thread, since casing and blanks of 16-bit units depend on it.
 */
#include "ycore/string_case.h"

#include <locale.h>

#include <clocale>
#include <functional>
#include <string>

#include "text_test_support.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

using namespace texttest;

// In a typed test this base class depends on the type parameter, so its members have to be reached
// through this->.
template <class Ch>
class StringCase : public ::testing::Test {
 protected:
  HYString S(std::string_view ascii) { return handles_(Make<Ch>(ascii)); }
  Handles handles_;
};

using Widths = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(StringCase, Widths);

// The value of ends works as two bits: 1 trims the start, 2 the end and 3 both. The choice of
// width must be if constexpr, because the branch not taken would pass a set of the wrong unit type
// and not compile.
template <class Ch>
YResult TrimAny(int ends, HYString h, const Ch *set, int32_t n, HYString *p) {
  if constexpr (sizeof(Ch) == 1) {
    if (ends == 3) return YStringTrimAnyA(h, set, n, p);
    return ends == 1 ? YStringTrimStartAnyA(h, set, n, p) : YStringTrimEndAnyA(h, set, n, p);
  } else {
    if (ends == 3) return YStringTrimAnyW(h, set, n, p);
    return ends == 1 ? YStringTrimStartAnyW(h, set, n, p) : YStringTrimEndAnyW(h, set, n, p);
  }
}

// kText means the text is compared, kSame that the very input handle comes back, and kShared that
// the result is the handle SharedEmpty() gives.
enum class Gives { kText, kSame, kShared };

struct Mapped {
  const char *what;
  std::function<YResult(HYString, HYString *)> call;
  const char *input;
  Gives gives;
  const char *expected = "";
};

TYPED_TEST(StringCase, MapsAndTrimsInTheFormTheStringHolds) {
  using Ch = TypeParam;
  const std::basic_string<Ch> dashStar = Units<Ch>("-*");
  auto trimAny = [&](int ends, int32_t n) {
    // ends and n are copied because they are parameters that are gone once trimAny returns.
    // dashStar is held by reference and so must outlive the table.
    return [&, ends, n](HYString h, HYString *p) {
      return TrimAny<Ch>(ends, h, dashStar.c_str(), n, p);
    };
  };
  // With the set "-*", the input "*-a-*" loses units only at the chosen ends: "a" for both, "a-*"
  // for the start, "*-a" for the end. A count of 0 or -1 means an empty set, so the input comes
  // back; -1 does not ask for the length to be measured. Trimming away every unit gives the shared
  // empty string.
  const Mapped cases[] = {
      {"upper", YStringToUpper, "abc", Gives::kText, "ABC"},
      {"upper of upper", YStringToUpper, "ABC", Gives::kSame},
      {"upper of digits", YStringToUpper, "a1b", Gives::kText, "A1B"},
      {"lower", YStringToLower, "AbC", Gives::kText, "abc"},
      {"lower of lower", YStringToLower, "abc", Gives::kSame},
      {"trim", YStringTrim, "  x\t", Gives::kText, "x"},
      {"trim three blanks", YStringTrim, "   ", Gives::kShared},
      {"trim one blank", YStringTrim, " ", Gives::kShared},
      {"trim end", YStringTrimEnd, "x  ", Gives::kText, "x"},
      {"trim end keeps the start", YStringTrimEnd, " x ", Gives::kText, " x"},
      {"trim start", YStringTrimStart, "  x", Gives::kText, "x"},
      {"trim start of three blanks", YStringTrimStart, "   ", Gives::kShared},
      {"trim start of one blank", YStringTrimStart, " ", Gives::kShared},
      {"trim nothing", YStringTrim, "x y", Gives::kSame},
      {"trim any", trimAny(3, 2), "*-a-*", Gives::kText, "a"},
      {"trim start any", trimAny(1, 2), "*-a-*", Gives::kText, "a-*"},
      {"trim end any", trimAny(2, 2), "*-a-*", Gives::kText, "*-a"},
      {"trim start any of only trim units", trimAny(1, 2), "-*-", Gives::kShared},
      {"trim any of none", trimAny(3, 0), "*-a-*", Gives::kSame},
      {"trim any, count below 0", trimAny(3, -1), "*-a-*", Gives::kSame},
      {"trim any of nothing at the ends", trimAny(3, 2), "a-b", Gives::kSame},
  };
  const HYString shared = SharedEmpty();
  for (const Mapped &c : cases) {
    HYString input = this->S(c.input);
    // The count is taken after the input is made, so the one extra reference checked below can
    // only come from the call.
    const int32_t before = RefCount(input);
    HYString h = nullptr;
    ASSERT_EQ(c.call(input, &h), 0) << c.what;
    switch (c.gives) {
      case Gives::kText:
        EXPECT_EQ(Read<Ch>(h), c.expected) << c.what;
        // A new string holds only the form worked on.
        EXPECT_EQ(YStringIsW(h) != 0, sizeof(Ch) == 2) << c.what;
        EXPECT_EQ(YStringIsA(h) != 0, sizeof(Ch) == 1) << c.what;
        break;
      case Gives::kSame:
        EXPECT_EQ(h, input) << c.what;
        // A result equal to the input is a reference of its own, which the caller has to free like
        // a new string.
        EXPECT_EQ(RefCount(input), before + 1) << c.what;
        break;
      case Gives::kShared:
        EXPECT_EQ(h, shared) << c.what;
        break;
    }
    YStringFree(h);
  }
}

TYPED_TEST(StringCase, NullAndEmptyStringsComeBackAsTheyAre) {
  using Ch = TypeParam;
  const Ch dash = '-';
  HYString empty = this->S("");
  // The last entry passes a null set with a count of 0, which is accepted; a null set fails only
  // with a positive count.
  const std::function<YResult(HYString, HYString *)> calls[] = {
      YStringToUpper,
      YStringToLower,
      YStringTrim,
      YStringTrimStart,
      YStringTrimEnd,
      [&](HYString h, HYString *p) { return TrimAny<Ch>(3, h, &dash, 1, p); },
      [&](HYString h, HYString *p) { return TrimAny<Ch>(1, h, nullptr, 0, p); },
  };
  for (const auto &call : calls) {
    // Starting from a non-null handle shows that the call for a null string really writes null and
    // does not just leave the variable alone.
    HYString h = empty;
    ASSERT_EQ(call(nullptr, &h), 0);
    EXPECT_EQ(h, nullptr);
    ASSERT_EQ(call(empty, &h), 0);
    EXPECT_EQ(h, empty);
    YStringFree(h);
    // Even a call that would only hand back its input has to reject a missing result pointer.
    EXPECT_EQ(call(empty, nullptr), -11);
    EXPECT_LAST_ERROR(-11, nullptr, "phResultString");
  }
}

TYPED_TEST(StringCase, TrimAnyRejectsAMissingSetOfPositiveCount) {
  using Ch = TypeParam;
  HYString x = this->S(" x ");
  for (HYString h : {x, this->S(""), HYString{}}) {
    for (int ends : {1, 2, 3}) {
      // The marker 0x1 is never followed, only compared, to show that a failing call writes
      // nothing. The missing set is reported for a null and an empty string too, although neither
      // has anything to trim.
      HYString r = reinterpret_cast<HYString>(0x1);
      EXPECT_EQ(TrimAny<Ch>(ends, h, nullptr, 1, &r), -11);
      EXPECT_LAST_ERROR(-11, nullptr, "arTrimChars");
      EXPECT_EQ(r, reinterpret_cast<HYString>(0x1));
    }
  }
  // The result test comes first.
  EXPECT_EQ(TrimAny<Ch>(3, x, nullptr, 1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phResultString");
}

TEST(StringCaseForms, EightBitStringsMapByteByByte) {
  // Made from 8-bit text, the string is mapped in its 8-bit form, and so is
  // the result; a string made from 16-bit text is mapped in UTF-16.
  HYString narrow = nullptr, wide = nullptr, r = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("ab", -1, &narrow), 0);
  ASSERT_EQ(YStringToUpper(narrow, &r), 0);
  EXPECT_TRUE(YStringIsA(r));
  EXPECT_FALSE(YStringIsW(r));
  // Mapping must not have given the input a 16-bit form on the way.
  EXPECT_FALSE(YStringIsW(narrow));
  YStringFree(r);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"  ab", -1, &wide), 0);
  ASSERT_EQ(YStringTrim(wide, &r), 0);
  EXPECT_TRUE(YStringIsW(r));
  EXPECT_FALSE(YStringIsA(r));
  YStringFree(r);
  YStringFree(narrow);
  YStringFree(wide);
}

// Runs the test body with a locale set for this thread only.
class ThreadLocale : public ::testing::TestWithParam<const char *> {
 protected:
  void SetUp() override {
    // newlocale returns 0 when the system lacks the locale; the test is then skipped and not
    // failed.
    locale_ = newlocale(LC_ALL_MASK, GetParam(), static_cast<locale_t>(0));
    if (locale_ == static_cast<locale_t>(0)) GTEST_SKIP() << GetParam() << " is not installed";
    // uselocale switches the calling thread only and returns the locale it replaces, which
    // TearDown needs.
    previous_ = uselocale(locale_);
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp, when there is no locale to restore or free.
    if (locale_ == static_cast<locale_t>(0)) return;
    // The old locale has to be back in place before the new one is freed, since a locale still in
    // use must not be freed.
    uselocale(previous_);
    freelocale(locale_);
  }
  // Each name other than "C" counts as UTF-8, so a locale added to the list below has to be one.
  bool Utf8() const { return std::string(GetParam()) != "C"; }

  locale_t locale_ = static_cast<locale_t>(0);
  locale_t previous_ = static_cast<locale_t>(0);
};

TEST_P(ThreadLocale, SixteenBitUnitsFollowTheLocaleEightBitNonAsciiNever) {
  HYString wide = nullptr, space = nullptr, narrow = nullptr, r = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"\u00e9", -1, &wide), 0);
  ASSERT_EQ(YStringToUpper(wide, &r), 0);
  // In a UTF-8 locale U+00E9 maps to U+00C9. The "C" locale knows no case for it, so nothing
  // changes and the input itself comes back.
  if (Utf8()) {
    EXPECT_EQ(texttest::Read<char16_t>(r), std::string(1, static_cast<char>(0xC9)));
  } else {
    EXPECT_EQ(r, wide);
  }
  YStringFree(r);
  // U+3000, the ideographic space, counts as a blank in the UTF-8 locale only.
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"\u3000x\u3000", -1, &space), 0);
  ASSERT_EQ(YStringTrim(space, &r), 0);
  if (Utf8()) {
    EXPECT_EQ(texttest::Read<char16_t>(r), "x");
  } else {
    EXPECT_EQ(r, space);
  }
  YStringFree(r);
  // The bytes C3 A9 of an 8-bit "é" have no case in any locale.
  ASSERT_EQ(YStringCreateFromStrOrCharsA("\xC3\xA9", -1, &narrow), 0);
  ASSERT_EQ(YStringToUpper(narrow, &r), 0);
  EXPECT_EQ(r, narrow);
  YStringFree(r);
  ASSERT_EQ(YStringToLower(narrow, &r), 0);
  EXPECT_EQ(r, narrow);
  YStringFree(r);
  YStringFree(wide);
  YStringFree(space);
  YStringFree(narrow);
}

INSTANTIATE_TEST_SUITE_P(Locales, ThreadLocale, ::testing::Values("C", "C.UTF-8"));

}  // namespace
