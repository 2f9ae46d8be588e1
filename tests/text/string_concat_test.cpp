/*
 * Checks joining, concatenating, inserting and padding of strings, for raw texts of both widths
 * and for string handles. Api maps one set of names onto the A and W functions, so the typed tests
 * can run the same tables for each width. The tables hold lambdas that take only the result
 * pointer, which lets array, variadic and va_list forms share one expected text. Other tests
 * settle when a call hands out an input or the shared empty string, which error comes first, and
 * that oversized totals fail before the text is read.
 */
#include "ycore/string_concat.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdarg>
#include <functional>
#include <string>

#include "text_test_support.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

using namespace texttest;

// The general template is only declared, so using it with a unit type other than the two below
// does not compile.
template <class Ch>
struct Api;

// Pasting S onto each name selects the A or W function, and each member holds a pointer to it. The
// variadic functions stay variadic through the pointer, so they can still be called with a list of
// arguments.
#define Y_CONCAT_API(S, Ch)                                               \
  template <>                                                             \
  struct Api<Ch> {                                                        \
    static constexpr auto Concat = YStringConcatStrOrChars##S;            \
    static constexpr auto Append = YStringAppendStrOrChars##S;            \
    static constexpr auto Prepend = YStringPrependStrOrChars##S;          \
    static constexpr auto ConcatArray = YStringConcatArray##S;            \
    static constexpr auto ConcatMany = YStringConcatMany##S;              \
    static constexpr auto ConcatManyVA = YStringConcatManyVA##S;          \
    static constexpr auto JoinArray = YStringJoinArray##S;                \
    static constexpr auto JoinMany = YStringJoinMany##S;                  \
    static constexpr auto JoinManyVA = YStringJoinManyVA##S;              \
    static constexpr auto JoinArrayVN = YStringJoinArrayVN##S;            \
    static constexpr auto JoinManyVN = YStringJoinManyVN##S;              \
    static constexpr auto JoinManyVAVN = YStringJoinManyVAVN##S;          \
    static constexpr auto Insert = YStringInsertStrOrChars##S;            \
    static constexpr auto InsertN = YStringInsertN##S;                    \
    static constexpr auto PadLeft = YStringPadLeft##S;                    \
    static constexpr auto PadLeftWith = YStringPadLeftWith##S;            \
    static constexpr auto PadRight = YStringPadRight##S;                  \
    static constexpr auto PadRightWith = YStringPadRightWith##S;          \
    static constexpr auto Is = YStringIs##S;                              \
  };
Y_CONCAT_API(A, char)
Y_CONCAT_API(W, char16_t)

// The VA forms through a variadic wrapper of the test's own.
template <class Ch>
YResult JoinVA(const Ch *szSeparator, HYString *ph, int32_t count, ...) {
  va_list args;
  // va_start has to name the last parameter before the dots, which is why count comes last in
  // these wrappers.
  va_start(args, count);
  // The result is kept in a variable because va_end must run before the function returns.
  const YResult r = Api<Ch>::JoinManyVA(szSeparator, ph, count, args);
  va_end(args);
  return r;
}
template <class Ch>
YResult JoinVAVN(const Ch *szSeparator, HYString *ph, int32_t count, ...) {
  va_list args;
  va_start(args, count);
  const YResult r = Api<Ch>::JoinManyVAVN(szSeparator, ph, count, args);
  va_end(args);
  return r;
}
// Here the separator is a handle too, so no argument depends on a unit type and no template is
// needed.
YResult JoinVAN(HYString hSeparator, HYString *ph, int32_t count, ...) {
  va_list args;
  va_start(args, count);
  const YResult r = YStringJoinManyVAN(hSeparator, ph, count, args);
  va_end(args);
  return r;
}
// Without a separator the result pointer comes first.
template <class Ch>
YResult ConcatVA(HYString *ph, int32_t count, ...) {
  va_list args;
  va_start(args, count);
  const YResult r = Api<Ch>::ConcatManyVA(ph, count, args);
  va_end(args);
  return r;
}

// Inside the typed tests the alias A has to be named through TestFixture, since the compiler does
// not look into a base class that depends on the type parameter.
template <class Ch>
class StringConcat : public ::testing::Test {
 protected:
  using A = Api<Ch>;
  HYString S(std::string_view ascii) { return handles_(Make<Ch>(ascii)); }
  HYString Keep(HYString h) { return handles_(h); }
  Handles handles_;
};

using Widths = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(StringConcat, Widths);

// The test makes the call with a fresh result variable, and what labels the row in a failure
// message.
struct Built {
  const char *what;
  std::function<YResult(HYString *)> call;
  const char *expected;
};

// A null part adds no units but still counts as a part: a, null and b joined with "," give "a,,b",
// and plain concatenation gives "ab".
TYPED_TEST(StringConcat, NullPartsTakeTheirSeparatorsInEveryEngineAndForm) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  // These strings own the units that texts and the lambdas point at, so they have to live until
  // the last row has run.
  const std::basic_string<Ch> a = Units<Ch>("a"), b = Units<Ch>("b"), comma = Units<Ch>(",");
  const Ch *texts[] = {a.c_str(), nullptr, b.c_str()};
  HYString ha = this->S("a"), hb = this->S("b"), hComma = this->S(",");
  HYString handles[] = {ha, nullptr, hb};
  const Built cases[] = {
      {"array", [&](HYString *p) { return A::JoinArray(comma.c_str(), texts, 3, p); }, "a,,b"},
      {"many",
       [&](HYString *p) {
         // The cast gives the null the same pointer type as the other texts. A bare nullptr would
         // travel through the variadic call as a void pointer.
         return A::JoinMany(comma.c_str(), p, 3, a.c_str(), static_cast<const Ch *>(nullptr),
                            b.c_str());
       },
       "a,,b"},
      {"va",
       [&](HYString *p) {
         return JoinVA<Ch>(comma.c_str(), p, 3, a.c_str(), static_cast<const Ch *>(nullptr),
                           b.c_str());
       },
       "a,,b"},
      {"handles array", [&](HYString *p) { return YStringJoinArrayN(hComma, handles, 3, p); },
       "a,,b"},
      {"handles many",
       [&](HYString *p) { return YStringJoinManyN(hComma, p, 3, ha, HYString{}, hb); }, "a,,b"},
      {"handles va", [&](HYString *p) { return JoinVAN(hComma, p, 3, ha, HYString{}, hb); },
       "a,,b"},
      {"wrapped separator array",
       [&](HYString *p) { return A::JoinArrayVN(comma.c_str(), handles, 3, p); }, "a,,b"},
      {"wrapped separator many",
       [&](HYString *p) { return A::JoinManyVN(comma.c_str(), p, 3, ha, HYString{}, hb); },
       "a,,b"},
      {"wrapped separator va",
       [&](HYString *p) { return JoinVAVN<Ch>(comma.c_str(), p, 3, ha, HYString{}, hb); },
       "a,,b"},
      {"concat array", [&](HYString *p) { return A::ConcatArray(texts, 3, p); }, "ab"},
      {"concat many",
       [&](HYString *p) {
         // The count is 3 and includes the null, as a variadic call cannot tell how many arguments
         // follow.
         return A::ConcatMany(p, 3, a.c_str(), static_cast<const Ch *>(nullptr), b.c_str());
       },
       "ab"},
      {"concat va",
       [&](HYString *p) {
         return ConcatVA<Ch>(p, 3, a.c_str(), static_cast<const Ch *>(nullptr), b.c_str());
       },
       "ab"},
      {"concat handles", [&](HYString *p) { return YStringConcatArrayN(handles, 3, p); }, "ab"},
      {"concat handles many",
       [&](HYString *p) { return YStringConcatManyN(p, 3, ha, HYString{}, hb); }, "ab"},
      {"empty wrapped separator",
       [&](HYString *p) { return A::JoinArrayVN(Units<Ch>("").c_str(), handles, 3, p); }, "ab"},
      {"null wrapped separator",
       [&](HYString *p) { return A::JoinArrayVN(nullptr, handles, 3, p); }, "ab"},
      {"two texts", [&](HYString *p) { return A::Concat(a.c_str(), -1, b.c_str(), 1, p); }, "ab"},
      {"append", [&](HYString *p) { return A::Append(ha, b.c_str(), -1, p); }, "ab"},
      {"prepend", [&](HYString *p) { return A::Prepend(ha, b.c_str(), -1, p); }, "ba"},
  };
  for (const Built &c : cases) {
    HYString h = nullptr;
    ASSERT_EQ(c.call(&h), 0) << c.what;
    EXPECT_EQ(Read<Ch>(h), c.expected) << c.what;
    // The result has to hold the form of the width under test, whichever way the parts were
    // passed.
    EXPECT_TRUE(A::Is(h)) << c.what;
    YStringFree(h);
  }
}

TYPED_TEST(StringConcat, EmptyResultsAreSharedOrNewAsEachEngineSays) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  const HYString shared = SharedEmpty();
  const std::basic_string<Ch> empty;
  // One null and one empty text, so that both kinds of nothing go through the array form.
  const Ch *texts[] = {nullptr, empty.c_str()};
  HYString h = nullptr;
  // Lengths 0 and -1 both lead to no units here: the first allows the null pointer, the second
  // measures the empty text.
  ASSERT_EQ(A::Concat(nullptr, 0, empty.c_str(), -1, &h), 0);
  EXPECT_NE(h, shared);  // two texts always give a new string
  EXPECT_EQ(Read<Ch>(h), "");
  YStringFree(h);
  // With a count of 0 the array is not empty but none of its entries may be used.
  ASSERT_EQ(A::ConcatArray(texts, 0, &h), 0);
  EXPECT_EQ(h, shared);
  YStringFree(h);
  ASSERT_EQ(A::ConcatArray(texts, 2, &h), 0);
  EXPECT_EQ(h, shared);
  YStringFree(h);
  HYString emptyValue = this->S(""), comma = this->S(",");
  // One value needs no separator, so the text is empty, yet the result is a new string. Only
  // without values, as in the next call, does this join hand out the shared one.
  ASSERT_EQ(YStringJoinArrayN(comma, &emptyValue, 1, &h), 0);
  EXPECT_NE(h, shared);  // a single empty value with a separator builds
  EXPECT_EQ(Read<Ch>(h), "");
  YStringFree(h);
  ASSERT_EQ(YStringJoinArrayN(comma, nullptr, 0, &h), 0);
  EXPECT_EQ(h, shared);
  YStringFree(h);
  // A null separator and two values without units leave nothing to build, so the shared empty
  // string comes back, unlike for the single value joined with a comma above.
  HYString values[] = {nullptr, emptyValue};
  ASSERT_EQ(YStringJoinArrayN(nullptr, values, 2, &h), 0);
  EXPECT_EQ(h, shared);
  YStringFree(h);
}

TYPED_TEST(StringConcat, InsertAndPadHandOutTheInputWhenNothingChanges) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  HYString ab = this->S("ab");
  const std::basic_string<Ch> x = Units<Ch>("x");
  // This is the count to which the handle must return after each free in the second loop.
  const int32_t before = RefCount(ab);
  // Widths are totals and not amounts to add: 5 for the two units of "ab" means three pad units, 3
  // means one. Inserting "ab" into itself at 1 gives a, ab, b, so "aabb". A null string acts as an
  // empty one, which makes index 0 valid for it.
  const Built cases[] = {
      {"insert at the end", [&](HYString *p) { return A::Insert(ab, 2, x.c_str(), -1, p); },
       "abx"},
      {"insert at 0", [&](HYString *p) { return A::Insert(ab, 0, x.c_str(), 1, p); }, "xab"},
      {"insert inside", [&](HYString *p) { return A::Insert(ab, 1, x.c_str(), 1, p); }, "axb"},
      {"insert a handle", [&](HYString *p) { return A::InsertN(ab, 1, ab, p); }, "aabb"},
      {"insert into null", [&](HYString *p) { return A::Insert(nullptr, 0, x.c_str(), 1, p); },
       "x"},
      {"pad left", [&](HYString *p) { return A::PadLeft(ab, 5, p); }, "   ab"},
      {"pad right with", [&](HYString *p) { return A::PadRightWith(ab, 5, '*', p); }, "ab***"},
      {"pad left with", [&](HYString *p) { return A::PadLeftWith(ab, 3, '*', p); }, "*ab"},
      {"pad right", [&](HYString *p) { return A::PadRight(ab, 4, p); }, "ab  "},
      {"pad null", [&](HYString *p) { return A::PadLeft(nullptr, 3, p); }, "   "},
  };
  for (const Built &c : cases) {
    HYString h = nullptr;
    ASSERT_EQ(c.call(&h), 0) << c.what;
    EXPECT_EQ(Read<Ch>(h), c.expected) << c.what;
    YStringFree(h);
  }
  // Inserting nothing, or padding to a width no greater than the present length, changes no unit.
  // Widths 2 and 0 against the length 2 both show this, and the input comes back.
  const std::function<YResult(HYString *)> same[] = {
      [&](HYString *p) { return A::Insert(ab, 1, nullptr, 0, p); },
      [&](HYString *p) { return A::InsertN(ab, 2, nullptr, p); },
      [&](HYString *p) { return A::PadLeft(ab, 2, p); },
      [&](HYString *p) { return A::PadRightWith(ab, 0, '*', p); },
  };
  for (const auto &call : same) {
    HYString h = nullptr;
    ASSERT_EQ(call(&h), 0);
    EXPECT_EQ(h, ab);
    // Each call has to add exactly one reference, which the free below takes away again before the
    // next call is measured.
    EXPECT_EQ(RefCount(ab), before + 1);
    YStringFree(h);
  }
  // The variable starts as ab, so the null found afterwards must have been written by the call.
  // Null padded to width 0 stays null and does not become an empty string.
  HYString h = ab;
  ASSERT_EQ(A::PadLeft(nullptr, 0, &h), 0);
  EXPECT_EQ(h, nullptr);
}

TYPED_TEST(StringConcat, FailsInCheckOrderAndWritesNoResult) {
  using Ch = TypeParam;
  using A = typename TestFixture::A;
  HYString ab = this->S("ab");
  const std::basic_string<Ch> x = Units<Ch>("x");
  const Ch *texts[] = {x.c_str()};
  // Each row gives the call, its error code, the message and the parameter name. The handle row
  // with a null array and count -1 is wrong twice and reports the count, so the count is tested
  // before the array. Index 3 is past "ab", whose last valid index is 2, and this error names no
  // parameter. A width of 0x7fffffff fails with -8 and not with -12, as the value is in range for
  // the type but too large for a string.
  const Failing<HYString> cases[] = {
      {"count below 0", [&](HYString *p) { return A::JoinArray(nullptr, texts, -1, p); }, -12,
       "count is less than zero", "count"},
      {"null text array", [&](HYString *p) { return A::ConcatArray(nullptr, 1, p); }, -11,
       nullptr, "arhValues"},
      {"null handle array", [&](HYString *p) { return YStringJoinArrayN(ab, nullptr, 2, p); },
       -11, nullptr, "arhValues"},
      {"handle count below 0", [&](HYString *p) { return YStringConcatArrayN(nullptr, -1, p); },
       -12, "count is less than zero", "count"},
      {"first text length", [&](HYString *p) { return A::Concat(x.c_str(), -2, nullptr, 0, p); },
       -12, "valueLength is less than minus one", "valueLength"},
      {"second text null", [&](HYString *p) { return A::Concat(x.c_str(), -1, nullptr, 3, p); },
       -11, nullptr, "arValue"},
      {"index below 0", [&](HYString *p) { return A::Insert(ab, -1, x.c_str(), -1, p); }, -12,
       "index is less than zero", "index"},
      {"index past the end", [&](HYString *p) { return A::Insert(ab, 3, x.c_str(), -1, p); },
       -12, "index is greater than instance length", ""},
      {"insert text length after the index",
       [&](HYString *p) { return A::Insert(ab, 1, x.c_str(), -5, p); }, -12,
       "valueLength is less than minus one", "valueLength"},
      {"width below 0", [&](HYString *p) { return A::PadLeft(ab, -1, p); }, -12,
       "totalWidth is less than zero", "totalWidth"},
      {"width at the limit", [&](HYString *p) { return A::PadRight(ab, 0x7fffffff, p); }, -8,
       nullptr, ""},
  };
  ExpectFailures(cases, reinterpret_cast<HYString>(0x1));
  // The result pointer is required even when the call would have nothing to build, as when joining
  // no values or padding "ab" to width 1.
  const std::function<YResult()> nullResult[] = {
      [&] { return A::Concat(nullptr, 0, nullptr, 0, nullptr); },
      [&] { return A::JoinArray(nullptr, texts, 1, nullptr); },
      [&] { return A::Insert(ab, 0, x.c_str(), -1, nullptr); },
      [&] { return A::PadLeft(ab, 1, nullptr); },
      [&] { return YStringConcatN(ab, nullptr, nullptr); },
      [&] { return YStringJoinArrayN(nullptr, nullptr, 0, nullptr); },
  };
  for (const auto &call : nullResult) {
    EXPECT_EQ(call(), -11);
    EXPECT_LAST_ERROR(-11, nullptr, "phResultString");
  }
}

TEST(StringConcatN, HandsOutAnInputWhenTheOtherIsEmpty) {
  HYString ab = nullptr, empty = nullptr, h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("ab", -1, &ab), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("", -1, &empty), 0);
  ASSERT_EQ(YStringConcatN(ab, nullptr, &h), 0);
  EXPECT_EQ(h, ab);
  // One reference belongs to ab and one to h, so freeing h must leave ab usable for the next
  // calls.
  EXPECT_EQ(RefCount(ab), 2);
  YStringFree(h);
  ASSERT_EQ(YStringConcatN(ab, empty, &h), 0);
  EXPECT_EQ(h, ab);
  YStringFree(h);
  // Two null strings give null, not the shared empty string, and the call still succeeds.
  ASSERT_EQ(YStringConcatN(nullptr, nullptr, &h), 0);
  EXPECT_EQ(h, nullptr);
  ASSERT_EQ(YStringConcatN(empty, ab, &h), 0);
  EXPECT_EQ(h, ab);
  YStringFree(h);
  HYString otherEmpty = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("", 0, &otherEmpty), 0);
  // When both strings are empty, the second one is handed out.
  ASSERT_EQ(YStringConcatN(empty, otherEmpty, &h), 0);
  EXPECT_EQ(h, otherEmpty);
  YStringFree(h);
  YStringFree(otherEmpty);
  YStringFree(empty);
  YStringFree(ab);
}

TEST(StringConcatN, JoinsIn16BitFormsWhenAnyStringHoldsOne) {
  HYString narrow = nullptr, wide = nullptr, comma = nullptr, wideComma = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("ab", -1, &narrow), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"cd", -1, &wide), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA(",", -1, &comma), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u",", -1, &wideComma), 0);
  // Both values hold only 8-bit text, so in the row that joins them the comma alone makes the
  // result 16-bit. The separator counts as much as the values when the form is chosen.
  HYString narrowOnly[] = {narrow, narrow};
  HYString mixed[] = {narrow, wide};
  struct Case {
    std::function<YResult(HYString *)> call;
    const char *expected;
  } cases[] = {
      {[&](HYString *p) { return YStringConcatN(narrow, wide, p); }, "abcd"},
      {[&](HYString *p) { return YStringJoinArrayN(wideComma, narrowOnly, 2, p); }, "ab,ab"},
      {[&](HYString *p) { return YStringJoinArrayN(comma, mixed, 2, p); }, "ab,cd"},
  };
  for (const Case &c : cases) {
    HYString h = nullptr;
    ASSERT_EQ(c.call(&h), 0);
    // A result built in 16-bit form holds that form only, even when 8-bit strings went into it.
    EXPECT_TRUE(YStringIsW(h));
    EXPECT_FALSE(YStringIsA(h));
    EXPECT_EQ(Read<char16_t>(h), c.expected);
    YStringFree(h);
  }
  // Without any 16-bit form the 8-bit forms are joined (the joins above made
  // 16-bit forms of the 8-bit strings).
  HYString fresh = nullptr, freshComma = nullptr, h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("ab", -1, &fresh), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA(",", -1, &freshComma), 0);
  HYString freshPair[] = {fresh, fresh};
  ASSERT_EQ(YStringJoinArrayN(freshComma, freshPair, 2, &h), 0);
  EXPECT_TRUE(YStringIsA(h));
  EXPECT_FALSE(YStringIsW(h));
  YStringFree(h);
  YStringFree(fresh);
  YStringFree(freshComma);
  YStringFree(narrow);
  YStringFree(wide);
  YStringFree(comma);
  YStringFree(wideComma);
}

TEST(StringConcatLimits, TotalsAtTheLimitFailBeforeAnythingIsRead) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Reading a PROT_NONE page would crash the test, so a call that returns at all has not touched
  // the text.
  void *none = mmap(nullptr, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure with MAP_FAILED, which is not a null pointer.
  ASSERT_NE(none, MAP_FAILED);
  const char *unreadable = static_cast<const char *>(none);
  HYString h = nullptr;
  // 0x40000000 plus 0x3fffffff is 0x7fffffff, the smallest total that is refused for 8-bit text.
  EXPECT_EQ(YStringConcatStrOrCharsA(unreadable, 0x40000000, unreadable, 0x3fffffff, &h), -8);
  EXPECT_LAST_ERROR(-8, nullptr, "");
  HYString ab = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("ab", -1, &ab), 0);
  // The two units of "ab" count too: 2 plus 0x7ffffffd is again 0x7fffffff.
  EXPECT_EQ(YStringInsertStrOrCharsA(ab, 1, unreadable, 0x7ffffffd, &h), -8);
  // 2 plus 0x7ffffffe is 0x80000000, which no longer fits in an int32_t, so the sum must be caught
  // before it can wrap to a negative length.
  EXPECT_EQ(YStringAppendStrOrCharsA(ab, unreadable, 0x7ffffffe, &h), -8);
  // 16-bit texts stay below 0x3fffffff units.
  EXPECT_EQ(YStringConcatStrOrCharsW(reinterpret_cast<const YWChar *>(unreadable), 0x3fffffff,
                                     nullptr, 0, &h),
            -8);
  // The result variable is still null after all four failures.
  EXPECT_EQ(h, nullptr);
  YStringFree(ab);
  munmap(none, page);
}

}  // namespace
