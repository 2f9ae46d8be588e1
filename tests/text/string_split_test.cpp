/*
 * Drives the unit, text and handle forms of string splitting through one helper that picks the
 * call by a kind number, runs it and turns the returned array into std::string pieces. The helper
 * also disposes of the array, and keeps the piece handles on request so that a test can compare
 * identities. The cases cover count limits, dropped empty pieces, separator order, white-space
 * cutting and mixed forms. A last test checks which bad argument is reported and that the outputs
 * stay untouched.
 */
#include "ycore/string_split.h"

#include <functional>
#include <string>
#include <vector>

#include "text_test_support.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

using namespace texttest;
using Pieces = std::vector<std::string>;

// The three ways of cutting at one-unit separators: units, texts and
// handles, over one width.
template <class Ch>
struct Splitter {
  // Passes the separators as one run with its length, so every unit in seps cuts on its own; an
  // empty seps arrives as length 0 and selects white space.
  static YResult Units(HYString h, const std::basic_string<Ch> &seps, int32_t count,
                       YBoolean remove, HYString **parh, int32_t *pCount) {
    if constexpr (sizeof(Ch) == 1)
      return YStringSplitWithCountA(h, seps.c_str(), static_cast<int32_t>(seps.size()), count,
                                    remove, parh, pCount);
    else
      return YStringSplitWithCountW(h, seps.c_str(), static_cast<int32_t>(seps.size()), count,
                                    remove, parh, pCount);
  }
  static YResult Texts(HYString h, const std::vector<const Ch *> &seps, int32_t count,
                       YBoolean remove, HYString **parh, int32_t *pCount) {
    if constexpr (sizeof(Ch) == 1)
      return YStringSplitWithStrsAndCountA(h, seps.data(), static_cast<int32_t>(seps.size()), count,
                                           remove, parh, pCount);
    else
      return YStringSplitWithStrsAndCountW(h, seps.data(), static_cast<int32_t>(seps.size()), count,
                                           remove, parh, pCount);
  }
};

template <class Ch>
class StringSplit : public ::testing::Test {
 protected:
  HYString S(std::string_view ascii) { return handles_(Make<Ch>(ascii)); }

  // Runs the split of kind (0 units, 1 texts, 2 handles) at the given
  // separators (each of one or more units) and returns the pieces.
  Pieces Split(int kind, HYString h, const std::vector<std::string> &seps, int32_t count,
               bool remove, std::vector<HYString> *pHandles = nullptr) {
    HYString *arh = nullptr;
    int32_t n = -1;
    YResult r = -1;
    std::vector<std::basic_string<Ch>> texts;
    for (const std::string &s : seps) texts.push_back(Units<Ch>(s));
    if (kind == 0) {
      std::basic_string<Ch> units;
      // Joins the separators into one run, so {",", ";"} becomes ",;". A two-unit separator would
      // fall apart into single ones, so kind 0 suits one-unit separators only.
      for (const auto &t : texts) units += t;
      r = Splitter<Ch>::Units(h, units, count, remove, &arh, &n);
    } else if (kind == 1) {
      std::vector<const Ch *> pointers;
      // The pointers refer into texts, so they are taken only once texts has stopped growing; a
      // later push_back could move the strings.
      for (const auto &t : texts) pointers.push_back(t.c_str());
      r = Splitter<Ch>::Texts(h, pointers, count, remove, &arh, &n);
    } else {
      std::vector<HYString> handles;
      for (const std::string &s : seps) handles.push_back(S(s));
      r = YStringSplitWithStrsAndCountN(h, handles.data(), static_cast<int32_t>(handles.size()),
                                        count, remove, &arh, &n);
    }
    EXPECT_EQ(r, 0);
    if (r < 0) return {};
    if (n == 0) {
      EXPECT_EQ(arh, nullptr);
    }
    if (pHandles != nullptr) pHandles->assign(arh, arh + n);
    for (int32_t i = 0; i < n; ++i) {
      // Empty pieces are skipped because they may be the shared empty string, whose form says
      // nothing about this split.
      if (!YStringIsEmpty(arh[i])) {
        EXPECT_EQ(YStringIsW(arh[i]) != 0, sizeof(Ch) == 2);
      }
    }
    return TakeAllKeeping(arh, n, pHandles != nullptr);
  }

  // The texts; with keep, the handles stay referenced for the caller.
  Pieces TakeAllKeeping(HYString *arh, int32_t n, bool keep) {
    if (!keep) return TakeAll<Ch>(arh, n);
    Pieces out;
    // handles_ takes over each piece, so YFree then releases just the array, and the handles
    // copied into pHandles remain referenced.
    for (int32_t i = 0; i < n; ++i) out.push_back(Read<Ch>(handles_(arh[i])));
    YFree(arh);
    return out;
  }

  Handles handles_;
};

using Widths = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(StringSplit, Widths);

struct SplitCase {
  const char *text;
  std::vector<std::string> seps;
  int32_t count;
  bool remove;
  // The two differ in the table's first row: for "a,b," the unit split ends with an empty piece
  // and the text splits do not.
  Pieces byUnits, byTexts;  // the unit split and the text splits
};

TYPED_TEST(StringSplit, CutsAtUnitsTextsAndHandles) {
  const Pieces none;
  // The last piece allowed by count takes the uncut rest: a,b,c with 2 gives a and b,c. A removed
  // empty piece still uses up one cut, so ,,a with count 2 drops the piece before the first comma
  // and returns ,a whole. Count 0 gives no pieces, and an empty string gives one empty piece
  // unless empties are removed.
  const SplitCase cases[] = {
      {"a,b,", {","}, 10, false, {"a", "b", ""}, {"a", "b"}},
      {"a,,b", {","}, 10, false, {"a", "", "b"}, {"a", "", "b"}},
      {"a,,b", {","}, 10, true, {"a", "b"}, {"a", "b"}},
      {",a", {","}, 10, false, {"", "a"}, {"", "a"}},
      {"a,b,c", {","}, 2, false, {"a", "b,c"}, {"a", "b,c"}},
      {"a,b,c", {","}, 1, false, {"a,b,c"}, {"a,b,c"}},
      {"a,b,c", {","}, 0, false, none, none},
      {",,a", {","}, 2, true, {",a"}, {",a"}},
      {"", {","}, 1, false, {""}, {""}},
      {"", {","}, 3, true, none, none},
      {"abc", {","}, 5, false, {"abc"}, {"abc"}},
      {"a;b,c", {",", ";"}, 5, false, {"a", "b", "c"}, {"a", "b", "c"}},
  };
  for (const SplitCase &c : cases) {
    for (int kind = 0; kind < 3; ++kind) {
      const Pieces got = this->Split(kind, this->S(c.text), c.seps, c.count, c.remove);
      EXPECT_EQ(got, kind == 0 ? c.byUnits : c.byTexts) << c.text << " kind " << kind;
    }
  }
}

TYPED_TEST(StringSplit, PiecesAreTheInputTheSharedEmptyOrNew) {
  std::vector<HYString> pieces;
  HYString abc = this->S("abc");
  for (int kind = 0; kind < 3; ++kind) {
    this->Split(kind, abc, {","}, 3, false, &pieces);
    ASSERT_EQ(pieces.size(), 1u);
    // Compares handles, not texts: with nothing to cut, the piece must be the input itself and not
    // an equal copy.
    EXPECT_EQ(pieces[0], abc);
    this->Split(kind, nullptr, {","}, 3, false, &pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], SharedEmpty());
    this->Split(kind, this->S(",b"), {","}, 3, false, &pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], SharedEmpty());
  }
}

TYPED_TEST(StringSplit, TextSeparatorsAreTriedInArrayOrder) {
  HYString h = this->S("a--b");
  for (int kind = 1; kind < 3; ++kind) {
    // At index 1 of a--b the single dash is tried first and wins, leaving an empty piece between
    // two cuts; with the double dash first, both units go in one cut.
    EXPECT_EQ(this->Split(kind, h, {"-", "--"}, 10, false), (Pieces{"a", "", "b"}));
    EXPECT_EQ(this->Split(kind, h, {"--", "-"}, 10, false), (Pieces{"a", "b"}));
    // The double dash starts to match at the last unit but would run past the end, so nothing is
    // cut.
    EXPECT_EQ(this->Split(kind, this->S("a-"), {"--"}, 10, false), (Pieces{"a-"}));
  }
}

TYPED_TEST(StringSplit, WithoutSeparatorsCutsAtWhiteSpace) {
  using Ch = TypeParam;
  HYString h = this->S("a b\tc");
  const Pieces abc{"a", "b", "c"};
  EXPECT_EQ(this->Split(0, h, {}, 10, false), abc);
  EXPECT_EQ(this->Split(1, h, {}, 10, false), abc);
  EXPECT_EQ(this->Split(2, h, {}, 10, false), abc);
  EXPECT_EQ(this->Split(0, this->S("a  b"), {}, 10, false), (Pieces{"a", "", "b"}));
  EXPECT_EQ(this->Split(0, this->S("a  b"), {}, 10, true), (Pieces{"a", "b"}));
  // Only null or empty separator texts or handles.
  HYString *arh = nullptr;
  int32_t n = 0;
  const std::basic_string<Ch> empty;
  // Null and empty texts are both passed over as separators; with no usable one left, the split
  // falls back to white space.
  const Ch *texts[] = {nullptr, empty.c_str()};
  ASSERT_EQ(Splitter<Ch>::Texts(h, {texts[0], texts[1]}, 10, 0, &arh, &n), 0);
  EXPECT_EQ(TakeAll<Ch>(arh, n), abc);
  HYString handles[] = {nullptr, this->S("")};
  ASSERT_EQ(YStringSplitWithStrsAndCountN(h, handles, 2, 10, 0, &arh, &n), 0);
  EXPECT_EQ(TakeAll<Ch>(arh, n), abc);
  // A negative count of text separators too; of units, no unit separates.
  ASSERT_EQ(Splitter<Ch>::Texts(h, {texts[0]}, 10, 0, &arh, &n), 0);
  YStringFreeArray(arh, n);
  const Ch comma = ',';
  if constexpr (sizeof(Ch) == 1)
    ASSERT_EQ(YStringSplitWithCountA(h, &comma, -1, 10, 0, &arh, &n), 0);
  else
    ASSERT_EQ(YStringSplitWithCountW(h, &comma, -1, 10, 0, &arh, &n), 0);
  // One piece, although h holds a space and a tab: length -1 does not fall back to white space as
  // length 0 does.
  ASSERT_EQ(n, 1);
  EXPECT_EQ(arh[0], h);
  YStringFreeArray(arh, n);
}

TEST(StringSplitForms, HandleSplitComparesInTheStringsForm) {
  HYString wide = nullptr, sep = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"x--y", -1, &wide), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("--", -1, &sep), 0);
  HYString *arh = nullptr;
  int32_t n = 0;
  ASSERT_EQ(YStringSplitWithStrsAndCountN(wide, &sep, 1, 5, 0, &arh, &n), 0);
  ASSERT_EQ(n, 2);
  for (int32_t i = 0; i < n; ++i) {
    // The pieces must exist in the wide form alone, although the separator was made narrow; this
    // is looked at before TakeAll consumes the array.
    EXPECT_TRUE(YStringIsW(arh[i]));
    EXPECT_FALSE(YStringIsA(arh[i]));
  }
  EXPECT_EQ(TakeAll<char16_t>(arh, n), (Pieces{"x", "y"}));
  YStringFree(wide);
  YStringFree(sep);
}

struct Failing {
  const char *what;
  std::function<YResult(HYString **, int32_t *)> call;
  const char *message;
  const char *param;
  YResult code;
};

TEST(StringSplitChecks, FailInOrderAndWriteNothing) {
  HYString h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("a,b", -1, &h), 0);
  const char *seps[] = {","};
  // The first row also has null separators with length 1, yet the error must name count, so count
  // is checked before the separators. White-space splits, with no separators at all, check it too.
  const Failing cases[] = {
      {"count",
       [&](HYString **p, int32_t *c) { return YStringSplitWithCountA(h, nullptr, 1, -1, 0, p, c); },
       "count is less than zero", "count", -12},
      {"text count",
       [&](HYString **p, int32_t *c) {
         return YStringSplitWithStrsAndCountA(h, seps, 1, -1, 0, p, c);
       },
       "count is less than zero", "count", -12},
      {"handle count",
       [&](HYString **p, int32_t *c) {
         return YStringSplitWithStrsAndCountN(h, nullptr, 0, -1, 0, p, c);
       },
       "count is less than zero", "count", -12},
      {"white-space count",
       [&](HYString **p, int32_t *c) { return YStringSplitWithCountW(h, nullptr, 0, -1, 0, p, c); },
       "count is less than zero", "count", -12},
      {"null separators",
       [&](HYString **p, int32_t *c) {
         return YStringSplitWithStrsAndCountW(h, nullptr, -1, 1, 0, p, c);
       },
       nullptr, "arSeparators", -11},
      {"null array out",
       [&](HYString **, int32_t *c) { return YStringSplitWithCountA(h, ",", 1, 1, 0, nullptr, c); },
       nullptr, "parhValues", -11},
      {"null count out",
       [&](HYString **p, int32_t *) { return YStringSplitWithCountA(h, ",", 1, 1, 0, p, nullptr); },
       nullptr, "pValueCount", -11},
  };
  for (const Failing &c : cases) {
    // A non-null marker that is only compared: if arh started as null, a failing call that cleared
    // the output would go unnoticed.
    HYString *arh = reinterpret_cast<HYString *>(0x1);
    int32_t n = 77;
    EXPECT_EQ(c.call(&arh, &n), c.code) << c.what;
    EXPECT_LAST_ERROR(c.code, c.message, c.param) << c.what;
    EXPECT_EQ(arh, reinterpret_cast<HYString *>(0x1)) << c.what;
    EXPECT_EQ(n, 77) << c.what;
  }
  YStringFree(h);
}

}  // namespace
