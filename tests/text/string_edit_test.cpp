/*
 * Checks removal, substrings and replacement on strings of both widths, and that a copy is made
 * only when the text changes. As Api gives the A and W functions common names, one table of edits
 * serves both typed runs; each row says whether new text, the input or the shared empty string
 * must come back. A second table fixes which argument error is reported. The last tests leave the
 * typed fixture to mix forms: indexes on a string with a non-ASCII character, a wrapper over the
 * caller's own text, and replacement by handles of another width.
 */
#include "ycore/string_edit.h"

#include <functional>
#include <string>

#include "text_test_support.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

using namespace texttest;

template <class Ch>
struct Api;

// The suffix picks the A or W function for each name. IsOther is the test for the opposite width,
// used to show that a result carries no second form.
#define Y_EDIT_API(S, Ch)                                            \
  template <>                                                        \
  struct Api<Ch> {                                                   \
    static constexpr auto Remove = YStringRemove##S;                 \
    static constexpr auto RemoveFrom = YStringRemoveFrom##S;         \
    static constexpr auto Substring = YStringSubstring##S;           \
    static constexpr auto SubstringFrom = YStringSubstringFrom##S;   \
    static constexpr auto Replace = YStringReplace##S;               \
    static constexpr auto ReplaceText = YStringReplaceStrOrChars##S; \
    static constexpr auto Is = YStringIs##S;                         \
    static constexpr auto IsOther = sizeof(Ch) == 1 ? YStringIsW : YStringIsA; \
  };
Y_EDIT_API(A, char)
Y_EDIT_API(W, char16_t)

template <class Ch>
class StringEdit : public ::testing::Test {
 protected:
  using A = Api<Ch>;
  HYString S(std::string_view ascii) { return handles_(Make<Ch>(ascii)); }
  Handles handles_;
};

using Widths = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(StringEdit, Widths);

// What a call must hand out: a text, the input itself, or the shared empty string.
enum class Gives { kText, kSame, kShared };

// Only kText rows set expected; for the others the handle itself is compared and the text is not
// read.
struct Edit {
  const char *what;
  std::function<YResult(HYString *)> call;
  Gives gives;
  const char *expected = "";
};

TYPED_TEST(StringEdit, CopiesOnlyWhenTheTextChanges) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  // All rows share these strings, so no edit may change its input in place, or a later row would
  // start from the wrong text.
  HYString s = this->S("abcdef"), empty = this->S(""), banana = this->S("banana");
  HYString aaa = this->S("aaa");
  const std::basic_string<Ch> aa = Units<Ch>("aa"), a = Units<Ch>("a"), b = Units<Ch>("b");
  const std::basic_string<Ch> zz = Units<Ch>("zz");
  // Replacement goes from left to right and does not look again at units already matched: in "aaa"
  // the text "aa" matches at 0, the search goes on at 2, and "ba" results. Turning each of the
  // three a's of "banana" into "zz" grows it from 6 to 9 units. An edit that leaves nothing gives
  // the shared empty string, but an input that was empty already comes back itself.
  const Edit cases[] = {
      {"remove", [&](HYString *p) { return A::Remove(s, 2, 2, p); }, Gives::kText, "abef"},
      {"remove from", [&](HYString *p) { return A::RemoveFrom(s, 2, p); }, Gives::kText, "ab"},
      {"substring", [&](HYString *p) { return A::Substring(s, 2, 3, p); }, Gives::kText, "cde"},
      {"substring from", [&](HYString *p) { return A::SubstringFrom(s, 2, p); }, Gives::kText,
       "cdef"},
      {"substring at the end", [&](HYString *p) { return A::Substring(s, 6, 0, p); },
       Gives::kShared},
      {"remove all", [&](HYString *p) { return A::Remove(s, 0, 6, p); }, Gives::kShared},
      {"remove none at the end", [&](HYString *p) { return A::Remove(s, 6, 0, p); },
       Gives::kSame},
      {"remove none of empty", [&](HYString *p) { return A::Remove(empty, 0, 0, p); },
       Gives::kSame},
      {"remove from the end", [&](HYString *p) { return A::RemoveFrom(s, 6, p); }, Gives::kSame},
      {"remove from 0", [&](HYString *p) { return A::RemoveFrom(s, 0, p); }, Gives::kShared},
      {"remove from 0 of empty", [&](HYString *p) { return A::RemoveFrom(empty, 0, p); },
       Gives::kSame},
      {"substring of all", [&](HYString *p) { return A::Substring(s, 0, 6, p); }, Gives::kSame},
      {"empty substring of empty", [&](HYString *p) { return A::Substring(empty, 0, 0, p); },
       Gives::kSame},
      {"substring from 0", [&](HYString *p) { return A::SubstringFrom(s, 0, p); }, Gives::kSame},
      {"substring from the end", [&](HYString *p) { return A::SubstringFrom(s, 6, p); },
       Gives::kShared},
      {"replace units", [&](HYString *p) { return A::Replace(banana, 'a', 'x', p); },
       Gives::kText, "bxnxnx"},
      {"replace a unit by itself", [&](HYString *p) { return A::Replace(banana, 'a', 'a', p); },
       Gives::kSame},
      {"replace an absent unit", [&](HYString *p) { return A::Replace(banana, 'z', 'a', p); },
       Gives::kSame},
      {"replace without overlap",
       [&](HYString *p) { return A::ReplaceText(aaa, aa.c_str(), -1, b.c_str(), -1, p); },
       Gives::kText, "ba"},
      {"replace by nothing",
       [&](HYString *p) { return A::ReplaceText(banana, a.c_str(), 1, nullptr, 0, p); },
       Gives::kText, "bnn"},
      {"replace everything by nothing",
       [&](HYString *p) { return A::ReplaceText(aaa, a.c_str(), 1, nullptr, 0, p); },
       Gives::kShared},
      {"replace to a longer text",
       [&](HYString *p) { return A::ReplaceText(banana, a.c_str(), 1, zz.c_str(), -1, p); },
       Gives::kText, "bzznzznzz"},
      {"replace an absent text",
       [&](HYString *p) { return A::ReplaceText(banana, zz.c_str(), -1, a.c_str(), -1, p); },
       Gives::kSame},
      {"replace in empty",
       [&](HYString *p) { return A::ReplaceText(empty, a.c_str(), -1, b.c_str(), -1, p); },
       Gives::kSame},
  };
  const HYString shared = SharedEmpty();
  for (const Edit &c : cases) {
    HYString input = nullptr;
    HYString h = nullptr;
    ASSERT_EQ(c.call(&h), 0) << c.what;
    switch (c.gives) {
      case Gives::kText:
        EXPECT_EQ(Read<Ch>(h), c.expected) << c.what;
        EXPECT_FALSE(A::IsOther(h)) << c.what;  // only the form worked on
        break;
      case Gives::kSame:
        // A row does not name its input, so the result is compared with the three strings that the
        // kSame rows work on.
        input = h;
        EXPECT_TRUE(input == s || input == empty || input == banana) << c.what;
        break;
      case Gives::kShared:
        EXPECT_EQ(h, shared) << c.what;
        break;
    }
    // Whatever was handed out counts as one reference held by this loop, including the input and
    // the shared empty string.
    YStringFree(h);
  }
  // After all the rows the counts must be back at 1, so a kSame result that added no reference, or
  // more than one, shows up here.
  EXPECT_EQ(RefCount(s), 1);
  EXPECT_EQ(RefCount(banana), 1);
}

TYPED_TEST(StringEdit, FailsInCheckOrderAndWritesNoResult) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  HYString s = this->S("abcdef");
  const std::basic_string<Ch> a = Units<Ch>("a");
  // The first row has a bad start and a bad count, and the start is reported. Removing 2 units
  // from 5 ends at 7, past the 6 units of the string, and gives -12. A start of 1 with a count of
  // 0x7fffffff adds up to 0x80000000, which does not fit in an int32_t, so it fails with -8 before
  // the sum is compared with the length. A count of 0 does not excuse a start of 7.
  const Failing<HYString> cases[] = {
      {"start below 0", [&](HYString *p) { return A::Remove(s, -1, -1, p); }, -12,
       "startIndex is less than zero", "startIndex"},
      {"count below 0", [&](HYString *p) { return A::Remove(s, 0, -1, p); }, -12,
       "count is less than zero", "count"},
      {"removal past the end", [&](HYString *p) { return A::Remove(s, 5, 2, p); }, -12,
       "startIndex plus length is greater than instance length", ""},
      {"removal sum above the limit", [&](HYString *p) { return A::Remove(s, 1, 0x7fffffff, p); },
       -8, nullptr, ""},
      {"length below 0", [&](HYString *p) { return A::Substring(s, 0, -1, p); }, -12,
       "length is less than zero", "length"},
      {"substring past the end", [&](HYString *p) { return A::Substring(s, 7, 0, p); }, -12,
       "startIndex plus length is greater than instance length", ""},
      {"substring sum above the limit",
       [&](HYString *p) { return A::Substring(s, 0x7fffffff, 1, p); }, -8, nullptr, ""},
      {"substring from past the end", [&](HYString *p) { return A::SubstringFrom(s, 7, p); },
       -12, "startIndex is greater than instance length", ""},
      {"remove from past the end", [&](HYString *p) { return A::RemoveFrom(s, 7, p); }, -12,
       "startIndex is greater than instance length", ""},
      {"empty old text",
       [&](HYString *p) { return A::ReplaceText(s, a.c_str(), 0, a.c_str(), -1, p); }, -10,
       "oldValue is empty", ""},
      {"null old text", [&](HYString *p) { return A::ReplaceText(s, nullptr, 5, nullptr, 0, p); },
       -11, nullptr, "arValue"},
      {"new text length",
       [&](HYString *p) { return A::ReplaceText(s, a.c_str(), -1, a.c_str(), -3, p); }, -12,
       "valueLength is less than minus one", "valueLength"},
  };
  ExpectFailures(cases, reinterpret_cast<HYString>(0x1));
  // Several of these calls would change nothing, such as removing no units or replacing a unit by
  // itself, and still the missing result pointer is an error.
  const std::function<YResult()> nullResult[] = {
      [&] { return A::Remove(s, 0, 0, nullptr); },
      [&] { return A::SubstringFrom(s, 0, nullptr); },
      [&] { return A::Replace(s, 'a', 'a', nullptr); },
      [&] { return A::ReplaceText(s, a.c_str(), -1, nullptr, 0, nullptr); },
  };
  for (const auto &call : nullResult) {
    EXPECT_EQ(call(), -11);
    EXPECT_LAST_ERROR(-11, nullptr, "phResultString");
  }
}

// The string is U+00E9 followed by "a". In the 8-bit form the first character takes two units, in
// the 16-bit form one, so the same edit needs a count of 2 in one call and 1 in the other.
TEST(StringEditForms, IndexesCountUnitsOfTheFormWorkedOn) {
  HYString h = nullptr, r = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"\u00e9a", -1, &h), 0);
  ASSERT_EQ(YStringRemoveA(h, 0, 2, &r), 0);
  EXPECT_STREQ(texttest::Read<char>(r).c_str(), "a");
  // The string was made from 16-bit text, but the result follows the function called and holds the
  // 8-bit form only.
  EXPECT_FALSE(YStringIsW(r));
  YStringFree(r);
  ASSERT_EQ(YStringRemoveW(h, 0, 1, &r), 0);
  EXPECT_EQ(texttest::Read<char16_t>(r), "a");
  YStringFree(r);
  YStringFree(h);
}

TEST(StringEditForms, ReplaceOfAWrapperCopiesIt) {
  // The wrapper is built on this header, which lives in the stack frame of the test.
  YString header;
  HYString wrapper = nullptr, r = nullptr;
  ASSERT_EQ(YStringCreateWrapperA("abc", -1, &header, &wrapper), 0);
  // Nothing matches "x", a case in which an ordinary string would come back itself. A wrapper has
  // to be copied instead, so the result is a different handle with the same text.
  ASSERT_EQ(YStringReplaceStrOrCharsA(wrapper, "x", -1, "y", -1, &r), 0);
  EXPECT_NE(r, wrapper);
  EXPECT_EQ(texttest::Read<char>(r), "abc");
  YStringFree(r);
  YStringFree(wrapper);
}

// The string being edited sets the form: the 8-bit old and new values are matched against 16-bit
// text, and the result is 16-bit only.
TEST(StringEditForms, ReplaceByHandlesWorksInTheStringsForm) {
  HYString wide = nullptr, oldValue = nullptr, newValue = nullptr, r = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"banana", -1, &wide), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("an", -1, &oldValue), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("AN", -1, &newValue), 0);
  // "an" matches at 1 and at 3, and the last "a" stays, which gives "bANANa".
  ASSERT_EQ(YStringReplaceStrN(wide, oldValue, newValue, &r), 0);
  EXPECT_EQ(texttest::Read<char16_t>(r), "bANANa");
  EXPECT_TRUE(YStringIsW(r));
  EXPECT_FALSE(YStringIsA(r));
  YStringFree(r);
  // A null new value deletes the matches, leaving the first "b" and the last "a".
  ASSERT_EQ(YStringReplaceStrN(wide, oldValue, nullptr, &r), 0);
  EXPECT_EQ(texttest::Read<char16_t>(r), "ba");
  YStringFree(r);
  // A null string gives null, an empty one itself.
  r = wide;
  // r held a valid handle before the call, so the null must have been written by it.
  ASSERT_EQ(YStringReplaceStrN(nullptr, oldValue, newValue, &r), 0);
  EXPECT_EQ(r, nullptr);
  HYString empty = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("", 0, &empty), 0);
  ASSERT_EQ(YStringReplaceStrN(empty, oldValue, newValue, &r), 0);
  EXPECT_EQ(r, empty);
  YStringFree(r);
  // An empty or null old value fails first.
  for (HYString bad : {HYString{}, empty}) {
    // The result pointer is null as well, yet the old value is reported, so it is tested first.
    // The -11 below comes only once the old value is good.
    EXPECT_EQ(YStringReplaceStrN(wide, bad, newValue, nullptr), -10);
    EXPECT_LAST_ERROR(-10, "hOldValue is NULL or an empty string", "hOldValue");
  }
  EXPECT_EQ(YStringReplaceStrN(wide, oldValue, newValue, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phResultString");
  YStringFree(empty);
  YStringFree(wide);
  YStringFree(oldValue);
  YStringFree(newValue);
}

}  // namespace
