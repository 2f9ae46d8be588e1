/*
 * Checks the index and contains searches of ycore strings in both the char and the char16_t form.
 * The typed tests reach the functions through a per-width table of function pointers, so one test
 * body runs against both families. Searches are tabled as lambdas that receive the output pointer,
 * and the return code, the index and the recorded error are compared with each row. Other tests
 * place text against an unreadable page, sweep a marker over many lengths, and mix the two forms.
 */
#include "ycore/string_search.h"

#include <sys/mman.h>

#include <climits>
#include <functional>
#include <string>

#include "text_test_support.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

using namespace texttest;

template <class Ch>
struct Api;

// Pastes the suffix S onto each function name and stores the function's address under a short name
// common to both widths. Text members take a pointer and a length, Str members a handle. A form
// that exists for one width must exist for the other, or the expansion does not compile.
#define Y_SEARCH_API(S, Ch)                                                         \
  template <>                                                                       \
  struct Api<Ch> {                                                                  \
    static constexpr auto IndexOf = YStringIndexOf##S;                              \
    static constexpr auto IndexOfFrom = YStringIndexOfFrom##S;                      \
    static constexpr auto IndexOfInRange = YStringIndexOfInRange##S;                \
    static constexpr auto LastIndexOf = YStringLastIndexOf##S;                      \
    static constexpr auto LastIndexOfFrom = YStringLastIndexOfFrom##S;              \
    static constexpr auto LastIndexOfInRange = YStringLastIndexOfInRange##S;        \
    static constexpr auto IndexOfAny = YStringIndexOfAny##S;                        \
    static constexpr auto IndexOfAnyFrom = YStringIndexOfAnyFrom##S;                \
    static constexpr auto IndexOfAnyInRange = YStringIndexOfAnyInRange##S;          \
    static constexpr auto LastIndexOfAny = YStringLastIndexOfAny##S;                \
    static constexpr auto LastIndexOfAnyFrom = YStringLastIndexOfAnyFrom##S;        \
    static constexpr auto LastIndexOfAnyInRange = YStringLastIndexOfAnyInRange##S;  \
    static constexpr auto Text = YStringIndexOfStrOrChars##S;                       \
    static constexpr auto TextFrom = YStringIndexOfStrOrCharsFrom##S;               \
    static constexpr auto TextInRange = YStringIndexOfStrOrCharsInRange##S;         \
    static constexpr auto LastText = YStringLastIndexOfStrOrChars##S;               \
    static constexpr auto LastTextFrom = YStringLastIndexOfStrOrCharsFrom##S;       \
    static constexpr auto LastTextInRange = YStringLastIndexOfStrOrCharsInRange##S; \
    static constexpr auto Str = YStringIndexOfStrN##S;                              \
    static constexpr auto StrFrom = YStringIndexOfStrFromN##S;                      \
    static constexpr auto StrInRange = YStringIndexOfStrInRangeN##S;                \
    static constexpr auto LastStr = YStringLastIndexOfStrN##S;                      \
    static constexpr auto LastStrFrom = YStringLastIndexOfStrFromN##S;              \
    static constexpr auto LastStrInRange = YStringLastIndexOfStrInRangeN##S;        \
    static constexpr auto Contains = YStringContainsStrOrChars##S;                  \
  };
Y_SEARCH_API(A, char)
Y_SEARCH_API(W, char16_t)

template <class Ch>
class StringSearch : public ::testing::Test {
 protected:
  using A = Api<Ch>;
  // Passes the new handle through handles_ and returns it, so tests that call S do not free the
  // result themselves.
  HYString S(const char *ascii) { return handles_(Make<Ch>(ascii)); }
  std::basic_string<Ch> T(std::string_view ascii) { return Units<Ch>(ascii); }
  Handles handles_;
};

using Widths = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(StringSearch, Widths);

// One search and the index it must give.
struct Found {
  const char *what;
  // Takes the output pointer as an argument, so the checking loop owns the index and can preset it
  // before each call.
  std::function<YResult(int32_t *)> call;
  int32_t expected;
};

TYPED_TEST(StringSearch, FindsWhatTheWindowHolds) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  HYString abcb = this->S("abcb"), abcbc = this->S("abcbc"), abc = this->S("abc");
  HYString empty = this->S("");
  const std::basic_string<Ch> bc = this->T("bc"), BC = this->T("BC"), B = this->T("B");
  // bcb holds four units, "bcbc". They do occur in abcbc at 1 to 4, but the window of three units
  // from 1 ends at 3, so that search must answer -1.
  const std::basic_string<Ch> bcb = this->T("bcbc"), none;
  HYString hbc = this->S("bc");
  const Ch b = 'b';
  // A forward window covers start to start + count - 1, a backward one start down to start - count
  // + 1. In abcb, 2,2 forward sees units 2 and 3 and gives 3, while 2,2 backward sees 2 and 1 and
  // gives 1. A text match must lie wholly inside: backward from 3 in abcbc, the bc at 3 would need
  // unit 4, so the answer is 1. Empty text matches at the start going forward and at the length
  // going backward.
  const Found cases[] = {
      {"first b", [&](int32_t *p) { return A::IndexOf(abcb, b, p); }, 1},
      {"last b", [&](int32_t *p) { return A::LastIndexOf(abcb, b, p); }, 3},
      {"window 2,2", [&](int32_t *p) { return A::IndexOfInRange(abcb, b, 2, 2, p); }, 3},
      {"window 2,1", [&](int32_t *p) { return A::IndexOfInRange(abcb, b, 2, 1, p); }, -1},
      {"from length", [&](int32_t *p) { return A::IndexOfFrom(abcb, b, 4, p); }, -1},
      {"last from -1", [&](int32_t *p) { return A::LastIndexOfFrom(abcb, b, -1, p); }, -1},
      {"last from 2", [&](int32_t *p) { return A::LastIndexOfFrom(abcb, b, 2, p); }, 1},
      {"last in empty", [&](int32_t *p) { return A::LastIndexOf(empty, b, p); }, -1},
      {"last in null", [&](int32_t *p) { return A::LastIndexOf(nullptr, b, p); }, -1},
      {"last window on empty",
       [&](int32_t *p) { return A::LastIndexOfInRange(empty, b, -1, 1, p); }, -1},
      {"backward window", [&](int32_t *p) { return A::LastIndexOfInRange(abcb, b, 2, 2, p); }, 1},
      {"text first", [&](int32_t *p) { return A::Text(abcbc, bc.c_str(), -1, 0, p); }, 1},
      {"text last", [&](int32_t *p) { return A::LastText(abcbc, bc.c_str(), 2, 0, p); }, 3},
      {"text last from 3",
       [&](int32_t *p) { return A::LastTextFrom(abcbc, bc.c_str(), -1, 3, 0, p); }, 1},
      {"text from 2", [&](int32_t *p) { return A::TextFrom(abcbc, bc.c_str(), -1, 2, 0, p); }, 3},
      {"text window", [&](int32_t *p) { return A::TextInRange(abcbc, bc.c_str(), -1, 2, 2, 0, p); },
       -1},
      {"text back window",
       [&](int32_t *p) { return A::LastTextInRange(abcbc, bc.c_str(), -1, 2, 2, 0, p); }, 1},
      {"empty text forward", [&](int32_t *p) { return A::Text(abc, nullptr, 0, 0, p); }, 0},
      {"empty text from 2", [&](int32_t *p) { return A::TextFrom(abc, nullptr, -1, 2, 0, p); }, 2},
      {"empty text backward", [&](int32_t *p) { return A::LastText(abc, none.c_str(), -1, 0, p); },
       3},
      {"empty text backward, empty string",
       [&](int32_t *p) { return A::LastText(empty, nullptr, 0, 0, p); }, 0},
      {"ignore case", [&](int32_t *p) { return A::Text(abc, BC.c_str(), -1, 1, p); }, 1},
      {"ignore case backward", [&](int32_t *p) { return A::LastText(abc, BC.c_str(), -1, 1, p); },
       1},
      {"case counts", [&](int32_t *p) { return A::Text(abc, BC.c_str(), -1, 0, p); }, -1},
      {"unit never folds", [&](int32_t *p) { return A::IndexOf(abc, 'B', p); }, -1},
      {"set never folds", [&](int32_t *p) { return A::IndexOfAny(abc, B.c_str(), 1, p); }, -1},
      {"set", [&](int32_t *p) { return A::IndexOfAny(abcbc, bc.c_str(), 2, p); }, 1},
      {"set from", [&](int32_t *p) { return A::IndexOfAnyFrom(abcbc, bc.c_str(), 2, 2, p); }, 2},
      {"set window",
       [&](int32_t *p) { return A::IndexOfAnyInRange(abcbc, bc.c_str(), 2, 0, 1, p); }, -1},
      {"last of set", [&](int32_t *p) { return A::LastIndexOfAny(abcbc, bc.c_str(), 2, p); }, 4},
      {"last of set from",
       [&](int32_t *p) { return A::LastIndexOfAnyFrom(abcbc, bc.c_str(), 2, 3, p); }, 3},
      {"last of set window",
       [&](int32_t *p) { return A::LastIndexOfAnyInRange(abcbc, B.c_str(), 1, 4, 5, p); }, -1},
      {"empty set", [&](int32_t *p) { return A::IndexOfAny(abc, nullptr, 0, p); }, -1},
      {"text longer than window",
       [&](int32_t *p) { return A::TextInRange(abcbc, bcb.c_str(), -1, 1, 3, 0, p); }, -1},
      {"handle text", [&](int32_t *p) { return A::Str(abcbc, hbc, 0, p); }, 1},
      {"handle text from", [&](int32_t *p) { return A::StrFrom(abcbc, hbc, 2, 0, p); }, 3},
      {"handle text window", [&](int32_t *p) { return A::StrInRange(abcbc, hbc, 0, 2, 0, p); }, -1},
      {"handle text last", [&](int32_t *p) { return A::LastStr(abcbc, hbc, 0, p); }, 3},
      {"handle text last from", [&](int32_t *p) { return A::LastStrFrom(abcbc, hbc, 2, 0, p); }, 1},
      {"handle text last window",
       [&](int32_t *p) { return A::LastStrInRange(abcbc, hbc, 4, 2, 0, p); }, 3},
      {"null handle text", [&](int32_t *p) { return A::LastStr(abc, nullptr, 0, p); }, 3},
  };
  for (const Found &c : cases) {
    // No row expects 77, so a search that succeeds without writing the index is caught, rows that
    // expect -1 included.
    int32_t index = 77;
    EXPECT_EQ(c.call(&index), 0) << c.what;
    EXPECT_EQ(index, c.expected) << c.what;
  }
}

// One failing search and the error it must record.
TYPED_TEST(StringSearch, FailsInCheckOrderAndLeavesTheIndex) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  HYString abc = this->S("abc"), empty = this->S("");
  const std::basic_string<Ch> bc = this->T("bc");
  const Ch b = 'b';
  // Some rows break two rules at once to fix the order of checks: with anyOfLength and startIndex
  // both -1, the error must name anyOfLength. Sums need more than 32 bits: 0x7fffffff + 1 exceeds
  // the int32_t limit and gives -8 before the length counts, and -3 - 0x7fffffff + 1 is
  // -2147483649, which would wrap to a large positive number. On the empty string, start -1 with
  // count 1 is a valid backward window, but count 2 reaches -2 and fails.
  const Failing<int32_t> cases[] = {
      {"from past the end", [&](int32_t *p) { return A::IndexOfFrom(abc, b, 4, p); }, -12,
       "startIndex is greater than instance length", ""},
      {"from below 0", [&](int32_t *p) { return A::IndexOfFrom(abc, b, -1, p); }, -12,
       "startIndex is less than zero", "startIndex"},
      {"last from the length", [&](int32_t *p) { return A::LastIndexOfFrom(abc, b, 3, p); }, -12,
       "startIndex is greater than or equal to instance length", "startIndex"},
      {"last from -2", [&](int32_t *p) { return A::LastIndexOfFrom(abc, b, -2, p); }, -12,
       "startIndex is less than minus one", "startIndex"},
      {"window past the end", [&](int32_t *p) { return A::IndexOfInRange(abc, b, 1, 3, p); }, -12,
       "startIndex plus count is greater than instance length", ""},
      {"window sum above the limit before the length",
       [&](int32_t *p) { return A::IndexOfInRange(abc, b, 0x7fffffff, 1, p); }, -8, nullptr, ""},
      {"window count below 0", [&](int32_t *p) { return A::IndexOfInRange(abc, b, 0, -1, p); }, -12,
       "count is less than zero", "count"},
      {"backward window before the start (64-bit difference)",
       [&](int32_t *p) { return A::LastIndexOfInRange(abc, b, -3, 0x7fffffff, p); }, -12,
       "startIndex minus count plus one is less than zero", ""},
      {"backward window on empty",
       [&](int32_t *p) { return A::LastIndexOfInRange(empty, b, -1, 2, p); }, -12,
       "startIndex minus count plus one is less than minus one", ""},
      {"backward window start at length",
       [&](int32_t *p) { return A::LastIndexOfInRange(abc, b, 3, 1, p); }, -12,
       "startIndex is greater than or equal to instance length", "startIndex"},
      {"set length below 0",
       [&](int32_t *p) { return A::IndexOfAnyInRange(abc, nullptr, -1, -1, 0, p); }, -12,
       "anyOfLength is less than zero", "anyOfLength"},
      {"null set", [&](int32_t *p) { return A::IndexOfAny(abc, nullptr, 2, p); }, -11, nullptr,
       "arAnyOf"},
      {"text length below -1, before the window",
       [&](int32_t *p) { return A::TextInRange(abc, bc.c_str(), -2, -1, 0, 0, p); }, -12,
       "valueLength is less than minus one", "valueLength"},
      {"null text", [&](int32_t *p) { return A::Text(abc, nullptr, 2, 0, p); }, -11, nullptr,
       "arValue"},
      {"handle text from below 0", [&](int32_t *p) { return A::StrFrom(abc, abc, -1, 0, p); }, -12,
       "startIndex is less than zero", "startIndex"},
  };
  ExpectFailures(cases, int32_t{77});
  EXPECT_EQ(A::IndexOf(abc, b, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pIndex");
  // The window itself is valid, since 2 - 3 + 1 = 0, which leaves the null pIndex as the one
  // reason to fail.
  EXPECT_EQ(A::LastTextInRange(abc, bc.c_str(), -1, 2, 3, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pIndex");
}

TYPED_TEST(StringSearch, HandleTextKeepsEmbeddedNuls) {
  using A = typename TestFixture::A;
  // The explicit length 3 is needed: a string_view made from the bare literal would stop at the
  // first NUL and hold only b.
  HYString value = this->handles_(Make<TypeParam>(std::string_view("b\0c", 3)));
  HYString withSequence = this->handles_(Make<TypeParam>(std::string_view("ab\0cb", 5)));
  HYString withoutSequence = this->S("abcb");
  int32_t index = 0;
  ASSERT_EQ(A::Str(withSequence, value, 0, &index), 0);
  EXPECT_EQ(index, 1);
  // A value cut at its NUL would be searched as b and found at 1 in abcb; -1 shows that the
  // comparison went past the NUL.
  ASSERT_EQ(A::Str(withoutSequence, value, 0, &index), 0);
  EXPECT_EQ(index, -1);
}

TYPED_TEST(StringSearch, ReadsNothingOutsideTheWindowOrTheText) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  // The searched-for text ends at an unreadable page.
  const std::basic_string<Ch> needle = this->T("cat");
  // The needle goes in without a terminator, so the calls below must pass its length 3; with -1
  // the search would look for a terminator beyond the last unit.
  GuardedText<Ch> guarded(needle);
  // The hay has 29 units and cat fills the last three, 26 to 28, so the forward and the backward
  // search must agree on 26.
  HYString hay = this->S("the lazy dog and the lazy cat");
  int32_t index = 0;
  ASSERT_EQ(A::Text(hay, guarded.get(), 3, 0, &index), 0);
  EXPECT_EQ(index, 26);
  ASSERT_EQ(A::LastText(hay, guarded.get(), 3, 1, &index), 0);
  EXPECT_EQ(index, 26);
  YBoolean contains = 0;
  ASSERT_EQ(A::Contains(hay, guarded.get(), 3, &contains), 0);
  EXPECT_EQ(contains, 1);
  // A string over a caller's text that ends at the page: every window of
  // every size near the vector widths.
  for (size_t n : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 70u}) {
    std::basic_string<Ch> text(n, Ch('x'));
    // The terminator takes the last readable unit, so a block read that runs beyond it touches the
    // page.
    text.push_back(0);
    GuardedText<Ch> page(text);
    // The caller supplies the header storage here, so header and page must both stay alive until h
    // is freed at the end of this pass.
    YString header;
    HYString h = nullptr;
    if constexpr (sizeof(Ch) == 1)
      ASSERT_EQ(YStringCreateWrapperA(page.get(), static_cast<int32_t>(n), &header, &h), 0);
    else
      ASSERT_EQ(YStringCreateWrapperW(page.get(), static_cast<int32_t>(n), &header, &h), 0);
    for (int32_t start = 0; start < static_cast<int32_t>(n); ++start) {
      const int32_t count = static_cast<int32_t>(n) - start;
      ASSERT_EQ(A::IndexOfInRange(h, 'y', start, count, &index), 0);
      EXPECT_EQ(index, -1);
      ASSERT_EQ(A::LastIndexOfInRange(h, 'y', static_cast<int32_t>(n) - 1, count, &index), 0);
      EXPECT_EQ(index, -1);
      // Every unit is x, so a hit before the window would show as an index below start.
      ASSERT_EQ(A::IndexOfInRange(h, 'x', start, count, &index), 0);
      EXPECT_EQ(index, start);
      // Going backward, start + 1 units reach down to index 0, and the nearest x is at start
      // itself.
      ASSERT_EQ(A::LastIndexOfInRange(h, 'x', start, start + 1, &index), 0);
      EXPECT_EQ(index, start);
    }
    YStringFree(h);
  }
}

TYPED_TEST(StringSearch, UnitSearchesMatchTheDirectMethod) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  // Every position of one marker in texts of many lengths, whole and windowed.
  for (int32_t n = 1; n <= 70; ++n) {
    for (int32_t at = 0; at < n; ++at) {
      std::string text(static_cast<size_t>(n), 'a');
      text[static_cast<size_t>(at)] = 'z';
      HYString h = Make<Ch>(text);
      int32_t first = 0, last = 0;
      ASSERT_EQ(A::IndexOf(h, 'z', &first), 0);
      ASSERT_EQ(A::LastIndexOf(h, 'z', &last), 0);
      EXPECT_EQ(first, at);
      EXPECT_EQ(last, at);
      // For n = 10 and at = 7 the window starts at 3 with 7 units; the result is still 7, since
      // indexes count from the start of the string, not of the window.
      ASSERT_EQ(A::IndexOfInRange(h, 'z', at / 2, n - at / 2, &first), 0);
      EXPECT_EQ(first, at);
      // The marker is the last unit this backward window reaches: with n = 10 and at = 7 it covers
      // 9, 8 and 7, so stopping one unit early would miss it.
      ASSERT_EQ(A::LastIndexOfInRange(h, 'z', n - 1, n - at, &last), 0);
      EXPECT_EQ(last, at);
      YStringFree(h);
    }
  }
}

// Searches one handle through both forms. The first character is one UTF-16 unit but two UTF-8
// bytes, so the same exclamation mark is at 1 in the W form and at 2 in the A form.
TEST(StringSearchForms, IndexesCountUnitsOfTheSearchedForm) {
  HYString h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"\u00e9!", -1, &h), 0);
  int32_t index = 77;
  ASSERT_EQ(YStringIndexOfW(h, u'!', &index), 0);
  EXPECT_EQ(index, 1);
  ASSERT_EQ(YStringIndexOfA(h, '!', &index), 0);
  EXPECT_EQ(index, 2);
  YStringFree(h);
}

TEST(StringSearchForms, ContainsAnswersForEveryPair) {
  HYString abc = nullptr, wide = nullptr, bc = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("abc", -1, &abc), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"xbcx", -1, &wide), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("bc", -1, &bc), 0);
  YBoolean result = 0;
  // A null handle counts as an empty string on either side, and empty text is contained in every
  // string, even an empty one.
  ASSERT_EQ(YStringContainsStrN(nullptr, nullptr, &result), 0);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(YStringContainsStrN(abc, nullptr, &result), 0);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(YStringContainsStrOrCharsA(nullptr, "", -1, &result), 0);
  EXPECT_EQ(result, 1);
  // The two sides differ in form here; the search has to bring bc to UTF-16, and the wide form
  // stays on the handle, as the IsW check sees.
  ASSERT_EQ(YStringContainsStrN(wide, bc, &result), 0);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(YStringIsW(bc));  // compared in UTF-16
  ASSERT_EQ(YStringContainsStrOrCharsA(abc, "BC", -1, &result), 0);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(YStringContainsStrOrCharsW(abc, u"bc", 2, &result), 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(YStringContainsStrN(abc, bc, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pResult");
  YStringFree(abc);
  YStringFree(wide);
  YStringFree(bc);
}

}  // namespace
