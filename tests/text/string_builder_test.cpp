/*
 * Checks both builders, 8-bit and 16-bit, through the public calls: how a buffer grows, how text
 * is inserted, removed and replaced, and how the content leaves as a string or a raw buffer.
 * Behaviour common to the widths runs as typed tests over Api, while error codes, messages and
 * argument order are mostly checked on the 8-bit functions alone. Tables of rows drive much of it,
 * usually with a builder made and disposed per row. A failing call is followed by a look at the
 * last error, and often by a check that the content did not change.
 */
#include "ycore/string_builder.h"

#include <cstring>
#include <functional>
#include <string>

#include "text/string_builder_internal.h"
#include "ycore/core.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// Both builders through one set of names, so that the shared behaviours are
// tested once for each width.
template <class Ch>
struct Api;

// The typed tests compile against both specialisations, so a name added here needs its twin of the
// same meaning in the other. The members are constant function pointers, which lets a test write
// A::Remove(&b, ...) without knowing the width.
template <>
struct Api<char> {
  using B = YStringBuilderA;
  static constexpr auto Init = YStringBuilderInitA;
  static constexpr auto InitEx = YStringBuilderInitExA;
  static constexpr auto InitWith = YStringBuilderInitWithStrOrCharsA;
  static constexpr auto Dispose = YStringBuilderDisposeA;
  static constexpr auto Ensure = YStringBuilderEnsureCapacityA;
  static constexpr auto SetLength = YStringBuilderSetLengthA;
  static constexpr auto AppendChars = YStringBuilderAppendCharsA;
  static constexpr auto AppendChar = YStringBuilderAppendCharA;
  static constexpr auto AppendN = YStringBuilderAppendNA;
  static constexpr auto InsertChars = YStringBuilderInsertCharsA;
  static constexpr auto Remove = YStringBuilderRemoveA;
  // Replace takes a range after the two texts and ReplaceAll works on the whole content, so their
  // argument lists differ and one cannot stand in for the other.
  static constexpr auto Replace = YStringBuilderReplaceStrOrCharsInRangeA;
  static constexpr auto ReplaceAll = YStringBuilderReplaceStrOrCharsA;
  static constexpr auto DetachString = YStringBuilderDetachStringNA;
  static constexpr auto Wrapper = YStringBuilderGetStringWrapperA;
  static constexpr auto GetBuffer = YStringGetBufferA;
};

template <>
struct Api<char16_t> {
  using B = YStringBuilderW;
  static constexpr auto Init = YStringBuilderInitW;
  static constexpr auto InitEx = YStringBuilderInitExW;
  static constexpr auto InitWith = YStringBuilderInitWithStrOrCharsW;
  static constexpr auto Dispose = YStringBuilderDisposeW;
  static constexpr auto Ensure = YStringBuilderEnsureCapacityW;
  static constexpr auto SetLength = YStringBuilderSetLengthW;
  static constexpr auto AppendChars = YStringBuilderAppendCharsW;
  static constexpr auto AppendChar = YStringBuilderAppendCharW;
  static constexpr auto AppendN = YStringBuilderAppendNW;
  static constexpr auto InsertChars = YStringBuilderInsertCharsW;
  static constexpr auto Remove = YStringBuilderRemoveW;
  static constexpr auto Replace = YStringBuilderReplaceStrOrCharsInRangeW;
  static constexpr auto ReplaceAll = YStringBuilderReplaceStrOrCharsW;
  static constexpr auto DetachString = YStringBuilderDetachStringNW;
  static constexpr auto Wrapper = YStringBuilderGetStringWrapperW;
  static constexpr auto GetBuffer = YStringGetBufferW;
};

// An ASCII text in the width under test.
template <class Ch>
std::basic_string<Ch> T(const std::string &s) {
  // Converts unit by unit and decodes nothing. That is right for ASCII only: the two UTF-8 bytes
  // of an accented letter would become two separate 16-bit units.
  return std::basic_string<Ch>(s.begin(), s.end());
}

template <class B>
auto Content(const B &b) {
  using Ch = std::remove_pointer_t<decltype(b.buffer)>;
  // Takes the builder's length and not a NUL as the end, because the content may hold embedded
  // NULs and the buffer need not be terminated.
  return std::basic_string<Ch>(b.buffer, static_cast<size_t>(b.length));
}

std::string Text(const YStringBuilderA &b) { return Content(b); }

// Reads a string in the width Ch, which need not be the width it was made from: the text of a
// 16-bit builder can be read back as bytes this way.
template <class Ch>
std::basic_string<Ch> StringText(HYString h) {
  const Ch *text = nullptr;
  int32_t length = 0;
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and so cannot stand in
  // a function that returns one.
  EXPECT_EQ(Api<Ch>::GetBuffer(h, &length, &text), 0);
  return std::basic_string<Ch>(text, static_cast<size_t>(length));
}

// A builder holding text, initialised with exactly its length as capacity.
template <class Ch>
void Fill(typename Api<Ch>::B *b, const std::string &text) {
  const auto t = T<Ch>(text);
  // A failure here leaves only Fill, not the test that called it. Since the capacity equals the
  // length, the first insertion of a non-empty text after Fill has to grow the buffer.
  ASSERT_EQ(Api<Ch>::InitWith(b, t.data(), static_cast<int32_t>(t.size())), 0);
}

template <class Ch>
class StringBuilderForms : public ::testing::Test {};
using Widths = ::testing::Types<char, char16_t>;
// Instantiates each typed test of this suite twice, once with char and once with char16_t as
// TypeParam.
TYPED_TEST_SUITE(StringBuilderForms, Widths);

// The growth sets a step, and the capacity rises by whole steps until it reaches the need. A
// positive growth is the step itself; a negative one, -n, gives the starting capacity divided by
// n, with a capacity of 0 counting as 16.
TYPED_TEST(StringBuilderForms, GrowthRule) {
  using A = Api<TypeParam>;
  // The step is worked out once per call and does not double on the way: 100 with growth -1 and
  // need 450 goes 200, 300, 400, 500. From 0 with growth -4 the step is 16 / 4 = 4, so a need of 5
  // gives 8.
  const struct {
    int32_t capacity, maxCapacity, growth, need, expected;
  } cases[] = {
      {0, 0x7fffffff, -1, 1, 16},     {0, 0x7fffffff, -1, 16, 16},
      {0, 0x7fffffff, -1, 40, 48},    {100, 0x7fffffff, -1, 150, 200},
      {100, 0x7fffffff, -1, 450, 500}, {0, 0x7fffffff, 10, 25, 30},
      {100, 0x7fffffff, -2, 101, 150}, {0, 0x7fffffff, -4, 5, 8},
      {10, 0x7fffffff, 3, 10, 10},    // already large enough: unchanged
      // A growth whose step would be 0 still grows, one unit per step.
      {10, 0x7fffffff, -20, 11, 11},  {10, 0x7fffffff, -20, 14, 14},
      {0, 0x7fffffff, INT32_MIN, 3, 3},
  };
  for (const auto &c : cases) {
    typename A::B b;
    ASSERT_EQ(A::InitEx(&b, c.capacity, c.maxCapacity, c.growth), 0);
    // The need is a total capacity, not a number of extra units, which is why the row with
    // capacity 10 and need 10 stays as it is.
    EXPECT_EQ(A::Ensure(&b, c.need), 0) << c.capacity << " " << c.growth << " " << c.need;
    EXPECT_EQ(b.capacity, c.expected) << c.capacity << " " << c.growth << " " << c.need;
    EXPECT_EQ(A::Dispose(&b), 0);
  }
}

// Calls the planning function directly, so these sizes are pure arithmetic and no buffer of a
// gigabyte is asked for.
TEST(StringBuilderGrowth, SaturatesAtTheLargestCapacity) {
  int32_t grown = 0;
  // One step from 0x40000000 would be 0x80000000, one more than an int32_t can hold. The result
  // stops at 0x7fffffff, which still covers the need of 0x40000001.
  ASSERT_EQ(ycore::PlanGrowth(0x40000000, -1, 0x7fffffff, 0x40000001, &grown),
            ycore::GrowthFault::kNone);
  EXPECT_EQ(grown, 0x7fffffff);
  // The growth is not cut down to the maximum: it fails.
  EXPECT_EQ(ycore::PlanGrowth(16, -1, 20, 17, &grown), ycore::GrowthFault::kAboveMax);
}

// An empty builder with the default growth counts in steps of 16: 17 units need two steps, 32, and
// 40 units need three, 48.
TEST(StringBuilder, FirstAppendsTakeStepsOfSixteen) {
  const struct {
    int32_t length, capacity;
  } cases[] = {{1, 16}, {16, 16}, {17, 32}, {40, 48}};
  for (const auto &c : cases) {
    YStringBuilderA b;
    ASSERT_EQ(YStringBuilderInitA(&b), 0);
    // Initialising allocates nothing; the buffer comes with the first append that has text.
    EXPECT_EQ(b.buffer, nullptr);
    const std::string text(static_cast<size_t>(c.length), 'x');
    ASSERT_EQ(YStringBuilderAppendCharsA(&b, text.data(), c.length), 0);
    EXPECT_EQ(b.capacity, c.capacity) << c.length;
    EXPECT_EQ(Text(b), text);
    YStringBuilderDisposeA(&b);
  }
}

// A growth of 0 makes the builder fixed: it stays at its 10 units although the maximum of 20 would
// leave room for more.
TEST(StringBuilder, FixedBuilderOfTenWithinTwenty) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitExA(&b, 10, 20, 0), 0);
  for (char c = '0'; c <= '9'; ++c) ASSERT_EQ(YStringBuilderAppendCharA(&b, c), 0);
  // The eleventh unit is refused with the error for a fixed builder, not the one for the maximum,
  // and the ten units before it stay.
  EXPECT_EQ(YStringBuilderAppendCharA(&b, 'x'), -6);
  EXPECT_LAST_ERROR(-6, "YStringBuilder is not growable", "");
  EXPECT_EQ(Text(b), "0123456789");

  // A recognisable non-null value, so that the check after the failing call can tell an untouched
  // output from one set to null.
  HYString h = reinterpret_cast<HYString>(0x10);
  EXPECT_EQ(YStringBuilderDetachStringNA(&b, &h), -6);  // no room for the NUL
  EXPECT_LAST_ERROR(-6, "YStringBuilder is not growable");
  EXPECT_EQ(h, reinterpret_cast<HYString>(0x10));
  // Succeeds where the detach failed, because it makes a string of its own and needs no free place
  // in the builder's buffer.
  ASSERT_EQ(YStringBuilderToStringA(&b, &h), 0);
  EXPECT_EQ(StringText<char>(h), "0123456789");
  YStringFree(h);

  // Setting the capacity it already has is allowed even on a fixed builder. For 21 the maximum is
  // checked before the growth, so the answer is -12 and not -6.
  EXPECT_EQ(YStringBuilderSetCapacityA(&b, 10), 0);
  EXPECT_EQ(YStringBuilderSetCapacityA(&b, 11), -6);
  EXPECT_LAST_ERROR(-6, "YStringBuilder is not resizable", "");
  EXPECT_EQ(YStringBuilderSetCapacityA(&b, 21), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YStringBuilder max capacity", "value");
  EXPECT_EQ(b.capacity, 10);
  EXPECT_EQ(YStringBuilderDisposeA(&b), 0);
  // The OR is 0 only if all four fields are 0, so one check covers them. Such a zeroed header can
  // be disposed again without an error.
  EXPECT_EQ(b.maxCapacity | b.growth | b.capacity | b.length, 0);
  EXPECT_EQ(b.buffer, nullptr);
  EXPECT_EQ(YStringBuilderDisposeA(&b), 0);
}

TEST(StringBuilder, GrowthBeyondMaxCapacityFails) {
  YStringBuilderA b;
  // Room for exactly sixteen units, so that the next unit is the first to call for a growth.
  ASSERT_EQ(YStringBuilderInitExA(&b, 16, 20, -1), 0);
  const std::string sixteen(16, 'a');
  ASSERT_EQ(YStringBuilderAppendA(&b, sixteen.c_str()), 0);
  // The required 17 lies within 20, but the growth asks for 32.
  EXPECT_EQ(YStringBuilderAppendCharA(&b, 'b'), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YStringBuilder max capacity", "value");
  EXPECT_EQ(Text(b), sixteen);
  EXPECT_EQ(b.capacity, 16);
  YStringBuilderDisposeA(&b);
}

TEST(StringBuilder, CapacityChecks) {
  YStringBuilderA b;
  // A length of -1 means that the text runs to its NUL. The capacity becomes exactly 4, without
  // rounding to a growth step.
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&b, "abcd", -1), 0);
  EXPECT_EQ(b.capacity, 4);
  const struct {
    int32_t value;
    const char *message;
  } failures[] = {{-1, "value is less than zero"},
                  {3, "value is less than YStringBuilder length"}};
  for (const auto &f : failures) {
    EXPECT_EQ(YStringBuilderSetCapacityA(&b, f.value), -12);
    EXPECT_LAST_ERROR(-12, f.message, "value");
  }
  // An explicit capacity is taken as given, 100 here, without applying the growth rule. It may go
  // down to the length but not below it, which is why the content is cleared before the capacity
  // is set to 0.
  ASSERT_EQ(YStringBuilderSetCapacityA(&b, 100), 0);
  EXPECT_EQ(b.capacity, 100);
  ASSERT_EQ(YStringBuilderSetCapacityA(&b, 4), 0);  // shrinks down to the length
  EXPECT_EQ(Text(b), "abcd");
  ASSERT_EQ(YStringBuilderClearA(&b), 0);
  ASSERT_EQ(YStringBuilderSetCapacityA(&b, 0), 0);
  EXPECT_EQ(b.buffer, nullptr);

  EXPECT_EQ(YStringBuilderReserveA(&b, -1), -12);
  EXPECT_LAST_ERROR(-12, "count is less than zero", "count");
  // The count is room beyond the present length, and the growth rule applies to the sum: 0 + 5
  // units bring the capacity from 0 to 16.
  ASSERT_EQ(YStringBuilderReserveA(&b, 5), 0);
  EXPECT_EQ(b.capacity, 16);
  // 0x7ffffff0 + 0x10 is 0x80000000, the first sum that no longer fits. The forged length has no
  // such buffer behind it, so it has to be reset before a call that would use the content.
  b.length = 0x7ffffff0;  // only the arithmetic is looked at
  EXPECT_EQ(YStringBuilderReserveA(&b, 0x10), -8);
  EXPECT_LAST_ERROR(-8, "Overflow occurred", "");
  b.length = 0;
  int32_t value = -1;
  EXPECT_EQ(YStringBuilderGetCapacityA(&b, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  ASSERT_EQ(YStringBuilderGetCapacityA(&b, &value), 0);
  EXPECT_EQ(value, 16);
  YStringBuilderDisposeA(&b);
}

TEST(StringBuilder, InitFailuresInTheirOrder) {
  // Distinct non-zero values in the header, so that a failing call which wrote to it would show.
  // The first field is maxCapacity and the fourth is length, the two looked at below.
  YStringBuilderA b{1, 2, 3, 4, nullptr};
  // Both arguments are bad, and the null builder is the one reported. The calls after it likewise
  // fix which check comes first.
  EXPECT_EQ(YStringBuilderInitWithCapacityA(nullptr, -1), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pStringBuilder");
  EXPECT_EQ(YStringBuilderInitWithCapacityA(&b, -1), -12);
  EXPECT_LAST_ERROR(-12, "capacity is less than zero", "capacity");
  EXPECT_EQ(YStringBuilderInitExA(&b, -1, -1, 0), -12);
  EXPECT_LAST_ERROR(-12, "capacity is less than zero", "capacity");
  EXPECT_EQ(YStringBuilderInitExA(&b, 0, -1, 0), -12);
  EXPECT_LAST_ERROR(-12, "maxCapacity is less than zero", "maxCapacity");
  EXPECT_EQ(YStringBuilderInitExA(&b, 5, 4, 0), -10);
  EXPECT_LAST_ERROR(-10, "capacity is greater than maxCapacity", "");
  // The text is looked at before the builder.
  EXPECT_EQ(YStringBuilderInitWithStrOrCharsA(nullptr, "x", -2), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than minus one", "valueLength");
  EXPECT_EQ(YStringBuilderInitWithStrOrCharsA(nullptr, nullptr, 2), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "arValue");
  EXPECT_EQ(YStringBuilderInitWithStrOrCharsA(nullptr, "x", -1), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pStringBuilder");
  EXPECT_EQ(b.maxCapacity, 1);  // untouched by every failure
  EXPECT_EQ(b.length, 4);

  // A successful Init replaces whatever the header held, without treating the old values as a live
  // builder.
  ASSERT_EQ(YStringBuilderInitA(&b), 0);
  EXPECT_EQ(b.maxCapacity, 0x7fffffff);
  EXPECT_EQ(b.growth, -1);
  EXPECT_EQ(b.capacity | b.length, 0);
}

TEST(StringBuilder, InitWithStringCopiesEmbeddedNulls) {
  HYString h = nullptr;
  // The explicit length of 3 is needed to carry the NUL in the middle; with -1 the text would end
  // after the first unit.
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"a\0b", 3, &h), 0);
  YStringBuilderA a;
  ASSERT_EQ(YStringBuilderInitWithStringNA(&a, h), 0);  // makes the 8-bit form
  EXPECT_EQ(Text(a), std::string("a\0b", 3));
  EXPECT_EQ(a.capacity, 3);
  YStringBuilderW w;
  // A null string handle counts as an empty text here, so it gives a builder without capacity and
  // no error.
  ASSERT_EQ(YStringBuilderInitWithStringNW(&w, nullptr), 0);
  EXPECT_EQ(w.capacity, 0);
  YStringBuilderDisposeA(&a);
  YStringBuilderDisposeW(&w);
  YStringFree(h);
}

TEST(StringBuilder, DisposeOfABrokenHeaderKeepsItsBuffer) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&b, "abc", 3), 0);
  // Dispose goes down to a capacity of 0, and 0 is greater than a maximum of -1, so the release is
  // refused with the capacity error after the length has already been set to 0.
  b.maxCapacity = -1;
  char *buffer = b.buffer;
  EXPECT_EQ(YStringBuilderDisposeA(&b), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YStringBuilder max capacity", "value");
  EXPECT_EQ(b.length, 0);
  EXPECT_EQ(b.buffer, buffer);
  // The refused dispose left the buffer allocated, so the saved pointer has to be released here.
  YFree(buffer);
}

// An index equal to the length is an append, as in the row with index 3 on "abc". Fill leaves no
// spare room, so the rows with text to insert also pass through a growth.
TYPED_TEST(StringBuilderForms, Inserts) {
  using A = Api<TypeParam>;
  const struct {
    const char *start;
    int32_t index;
    const char *text;
    const char *expected;
  } cases[] = {
      {"", 0, "abc", "abc"},       {"abc", 0, "xy", "xyabc"}, {"abc", 1, "xy", "axybc"},
      {"abc", 3, "xy", "abcxy"},   {"abc", 2, "", "abc"},
  };
  for (const auto &c : cases) {
    typename A::B b;
    Fill<TypeParam>(&b, c.start);
    const auto text = T<TypeParam>(c.text);
    ASSERT_EQ(A::InsertChars(&b, c.index, text.data(), static_cast<int32_t>(text.size())), 0);
    EXPECT_EQ(Content(b), T<TypeParam>(c.expected)) << c.start << " " << c.index;
    A::Dispose(&b);
  }
}

// The text to insert is the builder's own middle, at an index inside it,
// with and without a growth, short (stack copy) and long (heap copy).
TYPED_TEST(StringBuilderForms, InsertOfItsOwnMiddle) {
  using A = Api<TypeParam>;
  // 400 letters, enough to make the inserted pieces of 250 and 300 units long ones.
  std::string longText;
  for (int i = 0; i < 400; ++i) longText += static_cast<char>('a' + i % 26);
  const struct {
    std::string start;
    int32_t from, count, index, extra;
  } cases[] = {
      {"0123456789", 3, 4, 5, 0}, {"0123456789", 3, 4, 5, 100}, {"0123456789", 0, 10, 10, 0},
      {"0123456789", 6, 3, 2, 100}, {longText, 100, 250, 150, 0}, {longText, 1, 300, 3, 500},
  };
  for (const auto &c : cases) {
    typename A::B b;
    Fill<TypeParam>(&b, c.start);
    // After Fill the length equals the capacity, so this leaves at least extra units free. With
    // extra 0 the call changes nothing and the insertion itself has to grow.
    ASSERT_EQ(A::Ensure(&b, b.capacity + c.extra), 0);
    // For 4 units and 100 free places nothing grows, and the buffer must then stay where it is.
    // The pointer is compared in that case only, since a growth may move the buffer.
    const bool grows = c.extra < c.count;
    const TypeParam *before = b.buffer;
    // Opening the gap can tear the source apart. Inserting "3456" from index 3 at index 5 of
    // "0123456789" moves the units from 5 on, so "56" is no longer where the pointer says; the
    // right result is "01234" "3456" "56789".
    ASSERT_EQ(A::InsertChars(&b, c.index, b.buffer + c.from, c.count), 0);
    std::string expected = c.start;
    expected.insert(static_cast<size_t>(c.index), c.start.substr(c.from, c.count));
    EXPECT_EQ(Content(b), T<TypeParam>(expected)) << c.from << " " << c.index;
    if (!grows) {
      EXPECT_EQ(b.buffer, before);
    }
    A::Dispose(&b);
  }
}

TEST(StringBuilder, InsertionCoreChecks) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&b, "abc", 3), 0);
  // Rows carry several faults at once to fix the order of the checks: the index first, then the
  // length of the text, then its pointer. An index of 4 is one past the allowed 3, and it fails
  // even for an empty text.
  const struct {
    int32_t index;
    const char *text;
    int32_t length;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {-1, nullptr, -2, -12, "index is less than zero", "index"},
      {4, "", 0, -12, "index is greater than YStringBuilder length", "index"},
      {4, nullptr, -1, -12, "index is greater than YStringBuilder length", "index"},
      {1, "x", -2, -12, "valueLength is less than minus one", "valueLength"},
      {1, nullptr, 2, -11, nullptr, "arValue"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(YStringBuilderInsertCharsCoreA(&b, c.index, c.text, c.length), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  // In the core function a null builder comes before the other three faults, while the counted
  // forms below report the negative length even when the builder is null.
  EXPECT_EQ(YStringBuilderInsertCharsCoreA(nullptr, -1, nullptr, -2), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pStringBuilder");
  // The counted forms refuse a negative length before anything else.
  EXPECT_EQ(YStringBuilderInsertCharsA(nullptr, -1, "x", -1), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than zero", "valueLength");
  EXPECT_EQ(YStringBuilderAppendCharsA(nullptr, "x", -1), -12);
  EXPECT_LAST_ERROR(-12, "valueLength is less than zero", "valueLength");
  EXPECT_EQ(Text(b), "abc");
  YStringBuilderDisposeA(&b);

  // An empty text allocates nothing.
  ASSERT_EQ(YStringBuilderInitA(&b), 0);
  // A null text pointer is accepted as an empty text, like the "" in the next call.
  ASSERT_EQ(YStringBuilderAppendA(&b, nullptr), 0);
  ASSERT_EQ(YStringBuilderInsertA(&b, 0, ""), 0);
  EXPECT_EQ(b.buffer, nullptr);
}

TEST(StringBuilder, AppendForms) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitA(&b), 0);
  HYString h = nullptr;
  // One 16-bit unit that becomes two bytes, c3 a9, in the 8-bit builder, so the same string adds 2
  // to one builder's length and 1 to the other's.
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"\u00e9", -1, &h), 0);
  ASSERT_EQ(YStringBuilderAppendA(&b, "ab"), 0);
  ASSERT_EQ(YStringBuilderAppendCharsA(&b, "c\0d", 3), 0);
  ASSERT_EQ(YStringBuilderAppendCharRepeatA(&b, '-', 3), 0);
  ASSERT_EQ(YStringBuilderAppendCharRepeatA(&b, '-', 0), 0);
  ASSERT_EQ(YStringBuilderAppendLineA(&b, "L"), 0);
  ASSERT_EQ(YStringBuilderAppendEmptyLineA(&b), 0);
  ASSERT_EQ(YStringBuilderAppendNA(&b, h), 0);
  ASSERT_EQ(YStringBuilderAppendLineNA(&b, nullptr), 0);
  ASSERT_EQ(YStringBuilderInsertNA(&b, 0, h), 0);
  // An index counts units, not characters: position 1 lies between the two bytes just inserted, so
  // the bar splits them.
  ASSERT_EQ(YStringBuilderInsertCharA(&b, 1, '|'), 0);
  ASSERT_EQ(YStringBuilderInsertA(&b, 0, "<"), 0);
  // The literal is cut after \xa9 because the letters "abc" would otherwise be read as more
  // hexadecimal digits. The 21 units are 4 up to that byte, 5 for "abc", NUL and "d", 3 dashes,
  // "L", two line ends of 2, 2 bytes for the letter and a last line end.
  EXPECT_EQ(Text(b), std::string("<\xc3|\xa9" "abc\0d---L\r\n\r\n\xc3\xa9\r\n", 21));
  EXPECT_EQ(YStringBuilderAppendCharRepeatA(&b, '-', -1), -12);
  EXPECT_LAST_ERROR(-12, "repeatCount is less than zero", "repeatCount");
  YStringBuilderDisposeA(&b);

  YStringBuilderW w;
  ASSERT_EQ(YStringBuilderInitW(&w), 0);
  ASSERT_EQ(YStringBuilderAppendNW(&w, h), 0);
  ASSERT_EQ(YStringBuilderAppendCharRepeatW(&w, u'\u20ac', 2), 0);
  ASSERT_EQ(YStringBuilderAppendLineW(&w, u"x"), 0);
  EXPECT_EQ(Content(w), std::u16string(u"\u00e9\u20ac\u20acx\r\n"));
  YStringBuilderDisposeW(&w);
  YStringFree(h);
}

TEST(StringBuilder, StringArgumentsAreReadBeforeTheBuilder) {
  // A lone surrogate has no 8-bit form.
  HYString bad = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"\xd800", 1, &bad), 0);
  // The builder is null in these calls, so a check of the builder first would give -11. The
  // expected -13 shows that the string is turned into its 8-bit form before that, and before an
  // empty old text is reported.
  const std::function<YResult()> calls[] = {
      [&] { return YStringBuilderAppendNA(nullptr, bad); },
      [&] { return YStringBuilderInsertNA(nullptr, 0, bad); },
      [&] { return YStringBuilderAppendLineNA(nullptr, bad); },
      [&] { return YStringBuilderInitWithStringNA(nullptr, bad); },
      [&] { return YStringBuilderReplaceStringNA(nullptr, nullptr, bad); },
      [&] { return YStringBuilderReplaceStringInRangeNA(nullptr, bad, nullptr, 0, 0); },
  };
  for (const auto &call : calls) {
    EXPECT_EQ(call(), -13);
    // Takes the whole chain of errors and checks only its first entry, as the conversion's code is
    // what counts here and not its text.
    const auto chain = ytest::TakeLastError();
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.front().code, -13);
  }
  YStringFree(bad);
}

TEST(StringBuilder, LineAppendKeepsTheTextWhenTheNewLineFails) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitExA(&b, 4, 4, 0), 0);
  // The text and the line end are two appends. "abc" fits into the 4 places, the two units of the
  // line end would need 5 in all, and the failure does not undo the first append.
  EXPECT_EQ(YStringBuilderAppendLineA(&b, "abc"), -6);
  EXPECT_LAST_ERROR(-6, "YStringBuilder is not growable");
  EXPECT_EQ(Text(b), "abc");
  YStringBuilderDisposeA(&b);
}

TEST(StringBuilder, LengthAndUnits) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&b, "abcdef", -1), 0);
  // Growing the length zero-fills: the cut text must not come back.
  ASSERT_EQ(YStringBuilderSetLengthA(&b, 2), 0);
  ASSERT_EQ(YStringBuilderSetLengthA(&b, 6), 0);
  EXPECT_EQ(Text(b), std::string("ab\0\0\0\0", 6));
  // Goes past the capacity of 6, so the zero fill has to cover the places of the enlarged buffer
  // as well as those left in the old one.
  ASSERT_EQ(YStringBuilderSetLengthA(&b, 40), 0);
  EXPECT_EQ(Text(b), std::string("ab") + std::string(38, '\0'));
  EXPECT_EQ(YStringBuilderSetLengthA(&b, -1), -12);
  EXPECT_LAST_ERROR(-12, "value is less than zero", "value");
  ASSERT_EQ(YStringBuilderSetLengthA(&b, 3), 0);
  ASSERT_EQ(YStringBuilderSetCharA(&b, 2, 'c'), 0);
  char c = 0;
  ASSERT_EQ(YStringBuilderGetCharA(&b, 2, &c), 0);
  EXPECT_EQ(c, 'c');
  const struct {
    int32_t index;
    const char *message;
  } bad[] = {{-1, "index is less than zero"},
             {3, "index is greater than or equal to YStringBuilder length"}};
  for (const auto &f : bad) {
    // The output pointer is null too, and the bad index is still the one reported; the null
    // pointer comes up only with a valid index, in the call after the loop.
    EXPECT_EQ(YStringBuilderGetCharA(&b, f.index, nullptr), -12);
    EXPECT_LAST_ERROR(-12, f.message, "index");
    EXPECT_EQ(YStringBuilderSetCharA(&b, f.index, 'x'), -12);
    EXPECT_LAST_ERROR(-12, f.message, "index");
  }
  EXPECT_EQ(YStringBuilderGetCharA(&b, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  // A shorter length, even 0, gives no memory back. Only the length changes.
  const int32_t capacity = b.capacity;
  ASSERT_EQ(YStringBuilderSetLengthA(&b, 0), 0);
  EXPECT_EQ(b.capacity, capacity);
  int32_t length = -1;
  ASSERT_EQ(YStringBuilderGetLengthA(&b, &length), 0);
  EXPECT_EQ(length, 0);
  YStringBuilderDisposeA(&b);
}

TYPED_TEST(StringBuilderForms, Remove) {
  using A = Api<TypeParam>;
  typename A::B b;
  Fill<TypeParam>(&b, "abcdef");
  // The sum of start and count is tested for overflow before it is compared with the length:
  // 0x7fffffff + 1 would wrap to a negative number and pass that comparison.
  const struct {
    int32_t start, count;
    YResult code;
    const char *message;
    const char *param;
  } failures[] = {
      {-1, -1, -12, "startIndex is less than zero", "startIndex"},
      {0, -1, -12, "count is less than zero", "count"},
      {0x7fffffff, 1, -8, "Overflow occurred", ""},
      {6, 1, -10, "startIndex plus count is greater than YStringBuilder length", ""},
  };
  for (const auto &f : failures) {
    EXPECT_EQ(A::Remove(&b, f.start, f.count), f.code);
    EXPECT_LAST_ERROR(f.code, f.message, f.param);
  }
  // A start equal to the length is valid as long as nothing is removed.
  ASSERT_EQ(A::Remove(&b, 6, 0), 0);
  ASSERT_EQ(A::Remove(&b, 1, 2), 0);
  EXPECT_EQ(Content(b), T<TypeParam>("adef"));
  // Removes the end of "adef", where no tail has to move down. The capacity stays at the 6 of the
  // first text through both removals.
  ASSERT_EQ(A::Remove(&b, 2, 2), 0);
  EXPECT_EQ(Content(b), T<TypeParam>("ad"));
  EXPECT_EQ(b.capacity, 6);
  A::Dispose(&b);
}

TEST(StringBuilder, ReplaceUnits) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&b, "a.b.c.d", -1), 0);
  // The range of 3 units from index 2 is "b.c", so only the dot at index 3 changes and those at 1
  // and 5 stay.
  ASSERT_EQ(YStringBuilderReplaceInRangeA(&b, '.', '-', 2, 3), 0);
  EXPECT_EQ(Text(b), "a.b-c.d");
  ASSERT_EQ(YStringBuilderReplaceA(&b, '.', '+'), 0);
  EXPECT_EQ(Text(b), "a+b-c+d");
  EXPECT_EQ(YStringBuilderReplaceInRangeA(&b, '.', '-', 5, 3), -10);
  EXPECT_LAST_ERROR(-10, "startIndex plus count is greater than YStringBuilder length");
  YStringBuilderDisposeA(&b);
}

TYPED_TEST(StringBuilderForms, ReplaceText) {
  using A = Api<TypeParam>;
  // The count is a number of positions examined, not a fixed stretch of text. A replacement uses
  // up one position and the scan goes on behind the new text: "aaaa" with a count of 2 turns two
  // letters into "bbbb" and leaves "aa".
  const struct {
    const char *start, *old, *neu;
    int32_t from, count;  // count -1: to the end
    const char *expected;
  } cases[] = {
      {"aXbXc", "X", "YY", 0, -1, "aYYbYYc"},
      {"ababab", "ab", "", 0, -1, ""},
      {"ababab", "ab", "", 0, 2, "ab"},       // the text that moves in is examined next
      {"aaaa", "a", "bb", 0, 2, "bbbbaa"},    // each examined position counts once
      {"xabc", "ab", "Z", 1, 1, "xZc"},       // an occurrence may reach past the range
      {"abcabc", "bc", "BC", 0, -1, "aBCaBC"},
      {"aaa", "aa", "b", 0, -1, "ba"},
      {"abc", "abcd", "x", 0, -1, "abc"},
      {"aXbXc", "X", "YY", 2, 0, "aXbXc"},
      {"one two two", "two", "three", 4, 7, "one three three"},
  };
  for (const auto &c : cases) {
    typename A::B b;
    Fill<TypeParam>(&b, c.start);
    const auto old = T<TypeParam>(c.old), neu = T<TypeParam>(c.neu);
    // Taken from the original length, which is enough even if the text grows, as a replaced
    // occurrence costs one position. If the text shrinks, the scan runs out of content before it
    // runs out of count.
    const int32_t count = c.count < 0 ? b.length - c.from : c.count;
    ASSERT_EQ(A::Replace(&b, old.data(), static_cast<int32_t>(old.size()), neu.data(),
                         static_cast<int32_t>(neu.size()), c.from, count),
              0);
    EXPECT_EQ(Content(b), T<TypeParam>(c.expected)) << c.start << " " << c.old << " " << c.neu;
    A::Dispose(&b);
  }
}

// The growth of a text replacement is that of its single replacements: when
// one cannot grow, the ones before it stay.
TYPED_TEST(StringBuilderForms, ReplaceGrowsStepByStep) {
  using A = Api<TypeParam>;
  typename A::B b;
  const auto start = T<TypeParam>("aXbXc");
  // The first replacement makes 6 units and just fits the maximum. The second needs 7, one step of
  // 1 further, and fails, so the second X is still there.
  ASSERT_EQ(A::InitEx(&b, 5, 6, 1), 0);
  ASSERT_EQ(A::AppendChars(&b, start.data(), 5), 0);
  const auto old = T<TypeParam>("X"), neu = T<TypeParam>("YY");
  EXPECT_EQ(A::ReplaceAll(&b, old.data(), 1, neu.data(), 2), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YStringBuilder max capacity", "value");
  EXPECT_EQ(Content(b), T<TypeParam>("aYYbXc"));
  A::Dispose(&b);

  // Default growth from 16: 17 doubles to 32, then 33 doubles to 64.
  const std::string many(16, 'X');
  Fill<TypeParam>(&b, many);
  ASSERT_EQ(A::Ensure(&b, 16), 0);
  const auto four = T<TypeParam>("YYYY");
  // Each replacement adds 3 units, so the length goes from 16 to 16 + 16 * 3 = 64 and fills the
  // last capacity exactly.
  ASSERT_EQ(A::ReplaceAll(&b, old.data(), 1, four.data(), 4), 0);
  EXPECT_EQ(Content(b), T<TypeParam>(std::string(64, 'Y')));
  EXPECT_EQ(b.capacity, 64);
  A::Dispose(&b);
}

// Old and new texts that lie in the builder's buffer would change under the
// scan: the first replacement overwrites the old text, or the growth moves
// the new one.
TYPED_TEST(StringBuilderForms, ReplaceWithTextsOfItsOwnBuffer) {
  using A = Api<TypeParam>;
  // In the last row the first replacement shortens "xyzxyz" to "zxyz". Three units read at the old
  // offset 3 would then run past the content, so the result "zz" needs the old text as it was at
  // the start.
  const struct {
    const char *start;
    int32_t oldAt, oldLength, newAt, newLength;
    const char *expected;
  } cases[] = {
      {"ab.ab.ZZ", 0, 2, 6, 2, "ZZ.ZZ.ZZ"},
      {"ab-XYZW", 0, 2, 3, 4, "XYZW-XYZW"},
      {"ab-ab", 0, 2, 0, 5, "ab-ab-ab-ab"},
      {"xyzxyz", 3, 3, 5, 1, "zz"},
  };
  for (const auto &c : cases) {
    typename A::B b;
    Fill<TypeParam>(&b, c.start);
    // Both texts are passed as pointers into the live buffer, with the lengths given because no
    // NUL follows them.
    ASSERT_EQ(A::ReplaceAll(&b, b.buffer + c.oldAt, c.oldLength, b.buffer + c.newAt,
                            c.newLength),
              0);
    EXPECT_EQ(Content(b), T<TypeParam>(c.expected)) << c.start;
    A::Dispose(&b);
  }
}

TEST(StringBuilder, ReplaceTextChecksInTheirOrder) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&b, "abc", 3), 0);
  // Going down the table, the fault just reported is put right while the later arguments stay bad,
  // so the rows spell out the order: start, count, overflow, range, old text, empty old text, new
  // text. The last rows examine no position at all, and their texts are checked nevertheless.
  const struct {
    const char *old;
    int32_t oldLength;
    const char *neu;
    int32_t newLength;
    int32_t start, count;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {nullptr, -2, nullptr, -2, -1, -1, -12, "startIndex is less than zero", "startIndex"},
      {nullptr, -2, nullptr, -2, 0, -1, -12, "count is less than zero", "count"},
      {nullptr, -2, nullptr, -2, 1, 0x7fffffff, -8, "Overflow occurred", ""},
      {nullptr, -2, nullptr, -2, 1, 3, -10,
       "startIndex plus count is greater than YStringBuilder length", ""},
      {nullptr, -2, nullptr, -2, 0, 0, -12, "valueLength is less than minus one", "valueLength"},
      {nullptr, 1, nullptr, -2, 0, 0, -11, nullptr, "arValue"},
      {"", -1, nullptr, -2, 0, 0, -10, "oldValue is empty", ""},
      {"a", 1, nullptr, -2, 0, 0, -12, "valueLength is less than minus one", "valueLength"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(YStringBuilderReplaceStrOrCharsInRangeA(&b, c.old, c.oldLength, c.neu,
                                                      c.newLength, c.start, c.count),
              c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  EXPECT_EQ(YStringBuilderReplaceStrOrCharsA(nullptr, "a", 1, "b", 1), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pStringBuilder");
  EXPECT_EQ(Text(b), "abc");

  HYString hOld = nullptr, hNew = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("b", -1, &hOld), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("BB", -1, &hNew), 0);
  ASSERT_EQ(YStringBuilderReplaceStringNA(&b, hOld, hNew), 0);
  EXPECT_EQ(Text(b), "aBBc");
  // The two positions examined are 0 and 1; "BB" begins at 1, so it is found although it ends
  // outside the range.
  ASSERT_EQ(YStringBuilderReplaceStringInRangeNA(&b, hNew, hOld, 0, 2), 0);
  EXPECT_EQ(Text(b), "abc");
  // A null string reads as an empty text, and an old text must not be empty, so the error is -10
  // and not the one for a null pointer.
  EXPECT_EQ(YStringBuilderReplaceStringNA(&b, nullptr, hNew), -10);
  EXPECT_LAST_ERROR(-10, "oldValue is empty");
  YStringFree(hOld);
  YStringFree(hNew);
  YStringBuilderDisposeA(&b);
}

TEST(StringBuilder, ToStringAndRanges) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitA(&b), 0);
  HYString h = nullptr;
  ASSERT_EQ(YStringBuilderToStringA(&b, &h), 0);
  ASSERT_NE(h, nullptr);  // an empty record of its own
  EXPECT_TRUE(YStringIsEmpty(h));
  YStringFree(h);
  ASSERT_EQ(YStringBuilderAppendA(&b, "abcdef"), 0);
  // The second number is a length, not an end index: 3 units from index 2 give "cde".
  ASSERT_EQ(YStringBuilderToStringRangeA(&b, 2, 3, &h), 0);
  EXPECT_EQ(StringText<char>(h), "cde");
  YStringFree(h);
  const struct {
    int32_t start, length;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {-1, -1, -12, "startIndex is less than zero", "startIndex"},
      {0, -1, -12, "length is less than zero", "length"},
      {1, 0x7fffffff, -8, "Overflow occurred", ""},
      {4, 3, -10, "startIndex plus length is greater than YStringBuilder length", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(YStringBuilderToStringRangeA(&b, c.start, c.length, &h), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  EXPECT_EQ(YStringBuilderToStringA(&b, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");
  YStringBuilderW w;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsW(&w, u"\u00e9t\u00e9", -1), 0);
  ASSERT_EQ(YStringBuilderToStringW(&w, &h), 0);
  // The 16-bit content is asked for in its 8-bit form, where the three units take 5 bytes.
  EXPECT_EQ(StringText<char>(h), "\xc3\xa9t\xc3\xa9");
  YStringFree(h);
  YStringBuilderDisposeW(&w);
  YStringBuilderDisposeA(&b);
}

TEST(StringBuilder, CopyToStrOrChars) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&b, "abcdefgh", -1), 0);
  char out[10];
  // A null array is an error only when its length is not 0. A terminator needs a place of its own,
  // so even a copy of 0 units fails with a length of 0.
  const struct {
    int32_t source;
    bool array;
    int32_t valueLength;
    YBoolean terminate;
    int32_t count;
    YResult code;
    const char *message;
    const char *param;
  } failures[] = {
      {-1, false, 1, 0, -1, -12, "sourceIndex is less than zero", "sourceIndex"},
      {0, true, -1, 0, -1, -12, "valueLength is less than zero", "valueLength"},
      {0, false, 1, 0, -1, -11, nullptr, "arValue"},
      {0, true, 0, 0, -1, -12, "count is less than zero", "count"},
      {1, true, 0, 0, 0x7ffffffe, -8, "Overflow occurred", ""},
      {6, true, 0, 0, 3, -10, "sourceIndex plus count is greater than YStringBuilder length", ""},
      {5, true, 3, 0, 3, -10, "valueLength is insufficient", "valueLength"},
      {5, true, 8, 1, 3, -10, "valueLength is insufficient", "valueLength"},
      {0, false, 0, 1, 0, -10, "valueLength is insufficient", "valueLength"},
  };
  for (const auto &f : failures) {
    EXPECT_EQ(YStringBuilderCopyToStrOrCharsA(&b, f.source, f.array ? out : nullptr,
                                              f.valueLength, f.terminate, f.count),
              f.code);
    EXPECT_LAST_ERROR(f.code, f.message, f.param);
  }
  // The stars show how far a copy writes: without a terminator the fourth place keeps its star,
  // with one it becomes NUL.
  memset(out, '*', sizeof out);
  // The length asked for includes the source index: 5 + 3 = 8, and 9 with the terminator, though
  // the units are written from out[0] on.
  ASSERT_EQ(YStringBuilderCopyToStrOrCharsA(&b, 5, out, 8, 0, 3), 0);
  EXPECT_EQ(std::string(out, 4), "fgh*");
  ASSERT_EQ(YStringBuilderCopyToStrOrCharsA(&b, 5, out, 9, 1, 3), 0);
  EXPECT_EQ(std::string(out, 4), std::string("fgh\0", 4));
  ASSERT_EQ(YStringBuilderCopyToStrOrCharsA(&b, 0, nullptr, 0, 0, 0), 0);
  YStringBuilderDisposeA(&b);
}

TYPED_TEST(StringBuilderForms, DetachStringHandsOverTheBuffer) {
  using A = Api<TypeParam>;
  typename A::B b;
  // With steps of 8 the five units leave room for the NUL, so the detach need not grow the buffer,
  // and the pointers compared below can be equal.
  ASSERT_EQ(A::InitEx(&b, 0, 1000, 8), 0);
  const auto text = T<TypeParam>("hello");
  ASSERT_EQ(A::AppendChars(&b, text.data(), 5), 0);
  const TypeParam *buffer = b.buffer;
  HYString h = nullptr;
  ASSERT_EQ(A::DetachString(&b, &h), 0);
  const TypeParam *form = nullptr;
  ASSERT_EQ(A::GetBuffer(h, nullptr, &form), 0);
  EXPECT_EQ(form, buffer);  // no copy
  EXPECT_EQ(StringText<TypeParam>(h), text);
  YStringFree(h);
  EXPECT_EQ(b.buffer, nullptr);
  EXPECT_EQ(b.capacity | b.length, 0);
  // Only the buffer and its counts are given away. The limits set at the start stay, so the
  // builder goes on under the same rules.
  EXPECT_EQ(b.maxCapacity, 1000);
  EXPECT_EQ(b.growth, 8);

  // Reusable; an empty content gives an empty record.
  ASSERT_EQ(A::DetachString(&b, &h), 0);
  EXPECT_TRUE(YStringIsEmpty(h));
  YStringFree(h);
  ASSERT_EQ(A::AppendChar(&b, 'x'), 0);
  // Leaves a builder with a buffer but no content. The detach must let go of that buffer too and
  // still give an empty string.
  ASSERT_EQ(A::Remove(&b, 0, 1), 0);
  ASSERT_EQ(A::DetachString(&b, &h), 0);
  EXPECT_TRUE(YStringIsEmpty(h));
  EXPECT_EQ(b.buffer, nullptr);
  YStringFree(h);
  EXPECT_EQ(A::Dispose(&b), 0);
}

TEST(StringBuilder, DetachStringChecks) {
  // With both pointers null the output is reported first, and the builder only once the output is
  // valid.
  EXPECT_EQ(YStringBuilderDetachStringNA(nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");
  HYString h = nullptr;
  EXPECT_EQ(YStringBuilderDetachStringNW(nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pStringBuilder");
  // An empty fixed builder has no room for the NUL either.
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitExA(&b, 0, 10, 0), 0);
  EXPECT_EQ(YStringBuilderDetachStringNA(&b, &h), -6);
  EXPECT_LAST_ERROR(-6, "YStringBuilder is not growable");
  EXPECT_EQ(h, nullptr);
}

TEST(StringBuilder, DetachAndBorrowTheBuffer) {
  YStringBuilderA b;
  ASSERT_EQ(YStringBuilderInitA(&b), 0);
  char *buffer = reinterpret_cast<char *>(0x10);
  int32_t length = -1;
  EXPECT_EQ(YStringBuilderDetachStrOrCharsA(&b, 0, nullptr, &length), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "parValue");
  // Without a terminator asked for, an empty builder has nothing to allocate, so the result is a
  // null pointer with length 0, which replaces the marker.
  ASSERT_EQ(YStringBuilderDetachStrOrCharsA(&b, 0, &buffer, &length), 0);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(length, 0);
  ASSERT_EQ(YStringBuilderGetStrOrCharsBufferA(&b, 1, nullptr, &buffer), 0);
  EXPECT_EQ(b.capacity, 16);  // the NUL takes a place of the capacity
  // Now the caller owns the buffer and must release it with YFree. The NUL is in the buffer but is
  // not counted in the length.
  ASSERT_EQ(YStringBuilderDetachStrOrCharsA(&b, 1, &buffer, &length), 0);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(length, 0);
  YFree(buffer);

  ASSERT_EQ(YStringBuilderAppendA(&b, "abc"), 0);
  // Only lends the buffer: the builder still owns it, and the NUL lies behind the content without
  // changing the length of 3.
  ASSERT_EQ(YStringBuilderGetStrOrCharsBufferA(&b, 1, &length, &buffer), 0);
  EXPECT_EQ(buffer, b.buffer);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(b.length, 3);
  EXPECT_EQ(YStringBuilderGetStrOrCharsBufferA(&b, 0, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "parValue");
  // No terminator was asked for, so the text is read with its known length. The length output is
  // optional, unlike the one for the buffer.
  ASSERT_EQ(YStringBuilderDetachStrOrCharsA(&b, 0, &buffer, nullptr), 0);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  EXPECT_EQ(b.buffer, nullptr);
  EXPECT_EQ(b.growth, -1);
  YFree(buffer);
}

// A wrapper reads the builder's buffer in place; appending it to its own
// builder is a self-insertion through a string.
TYPED_TEST(StringBuilderForms, WrapperOverTheBuffer) {
  using A = Api<TypeParam>;
  typename A::B b;
  Fill<TypeParam>(&b, "abc");
  // The string's record is this local variable and not an allocated one, so it has to live as long
  // as the handle that points to it.
  YString header;
  HYString h = nullptr;
  ASSERT_EQ(A::Wrapper(&b, &header, &h), 0);
  EXPECT_EQ(h, &header);
  const TypeParam *form = nullptr;
  ASSERT_EQ(A::GetBuffer(h, nullptr, &form), 0);
  EXPECT_EQ(form, b.buffer);
  // Fill left no spare room, so the append grows the buffer from 3 to 6 while the string it reads
  // still refers to the old one. The text has to be secured before the buffer can move.
  ASSERT_EQ(A::AppendN(&b, h), 0);
  EXPECT_EQ(Content(b), T<TypeParam>("abcabc"));
  YStringFree(h);
  A::Dispose(&b);
}

TEST(StringBuilder, TypeRecords) {
  const struct {
    YResult (*typeOf)(HYType *);
    const char16_t *name;
  } cases[] = {{YStringBuilderATypeOf, u"YStringBuilderA"},
               {YStringBuilderWTypeOf, u"YStringBuilderW"}};
  for (const auto &c : cases) {
    HYType h = nullptr;
    // The call hands out a reference that the test must give back, and the fields are therefore
    // read before YObjectUnref.
    ASSERT_EQ(c.typeOf(&h), 0);
    const YType *t = static_cast<const YType *>(h);
    EXPECT_EQ(std::u16string(t->szName), c.name);
    EXPECT_EQ(t->typeCode, uint32_t{YTCOther});
    EXPECT_EQ(t->kind, Y_TYPE_KIND_PRIMITIVE);
    EXPECT_EQ(t->attributes, uint32_t{YAPublic});
    // Four 32-bit fields and an 8-byte pointer, 16 + 8. The record has to follow if a field is
    // added to the builder.
    EXPECT_EQ(t->instanceSize, 24u);
    EXPECT_EQ(t->size, uint64_t{Y_TYPE_RECORD_SIZE});
    EXPECT_EQ(t->pBaseTypeOf, nullptr);
    EXPECT_EQ(t->pModuleOf, &YCoreModuleOf);
    YObjectUnref(h);
    EXPECT_EQ(c.typeOf(nullptr), -11);
    EXPECT_LAST_ERROR(-11, nullptr, "phValue");
  }
}

}  // namespace
