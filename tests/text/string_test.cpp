/*
 * Tests the string library through its exported functions, and also reads and writes the fields of
 * the records behind the handles, so reference counts, flag bits and stored lengths are checked as
 * well as text. Behaviour common to the 8-bit and 16-bit forms is written once as typed tests,
 * which reach the matching functions through a traits struct chosen by character type. Plain tests
 * cover conversion between the forms, reference counting, string variables, arrays, the shared
 * empty string and the type record. Tests that shut the library down or abort run in a child
 * process. The last group starts several threads together and checks results and counts after they
 * have joined.
 */
#include "ycore/string.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "text/string_internal.h"
#include "ycore/core.h"
#include "ycore/memory.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// A handle is the address of its record, so a cast is enough to inspect or plant fields. This
// takes no reference, and the result must not be used after the last release.
YString *Rec(HYString h) { return static_cast<YString *>(h); }

// The two forms through one set of names, so that each behaviour is tested
// once for both.
template <class Ch>
struct Api;

// The members are function pointers, so a typed test can write A::Create and reach the 8-bit
// function. Length and OtherLength read the stored fields directly: unlike GetLength they trigger
// no measuring or conversion, so a test can see that a length is still -1, not yet known.
template <>
struct Api<char> {
  static constexpr auto Create = YStringCreateFromStrOrCharsA;
  static constexpr auto FromChar = YStringCreateFromCharA;
  static constexpr auto Wrap = YStringCreateWrapperA;
  static constexpr auto Promote = YStringPromoteBufferA;
  static constexpr auto GetBuffer = YStringGetBufferA;
  static constexpr auto GetLength = YStringGetLengthA;
  static constexpr auto GetChar = YStringGetCharA;
  static constexpr auto CopyTo = YStringCopyToStrOrCharsA;
  static constexpr auto ToArray = YStringToStrOrCharArrayA;
  static constexpr auto ToArrayRange = YStringToStrOrCharArrayRangeA;
  static constexpr auto Is = YStringIsA;
  // Bit position in the flags of the memory kind of this form's buffer. The two shifts add up to
  // 40, so 40 minus the own shift gives the other form's: 40 - 24 = 16 here, and 40 - 16 = 24 for
  // char16_t.
  static constexpr uint32_t kOwnKindShift = 24;
  static int32_t Length(HYString h) { return Rec(h)->lengthA; }
  static int32_t OtherLength(HYString h) { return Rec(h)->lengthW; }
};

// Mirror of the 8-bit traits. Length and OtherLength swap fields, so "own" and "other" keep their
// meaning when a typed test runs for char16_t.
template <>
struct Api<char16_t> {
  static constexpr auto Create = YStringCreateFromStrOrCharsW;
  static constexpr auto FromChar = YStringCreateFromCharW;
  static constexpr auto Wrap = YStringCreateWrapperW;
  static constexpr auto Promote = YStringPromoteBufferW;
  static constexpr auto GetBuffer = YStringGetBufferW;
  static constexpr auto GetLength = YStringGetLengthW;
  static constexpr auto GetChar = YStringGetCharW;
  static constexpr auto CopyTo = YStringCopyToStrOrCharsW;
  static constexpr auto ToArray = YStringToStrOrCharArrayW;
  static constexpr auto ToArrayRange = YStringToStrOrCharArrayRangeW;
  static constexpr auto Is = YStringIsW;
  static constexpr uint32_t kOwnKindShift = 16;
  static int32_t Length(HYString h) { return Rec(h)->lengthW; }
  static int32_t OtherLength(HYString h) { return Rec(h)->lengthA; }
};

// A text literal in the form under test.
template <class Ch>
constexpr const Ch *Pick(const char *a, const char16_t *w) {
  // Both literals are always passed in, but the branch not taken is discarded at compile time.
  // Without if constexpr the two return types would conflict and one instantiation would not
  // compile.
  if constexpr (sizeof(Ch) == 1)
    return a;
  else
    return w;
}
// Takes a string literal and nothing else, because u"" s relies on the joining of adjacent
// literals to make the 16-bit one. It also needs TypeParam in scope, so it works inside typed
// tests and not in plain ones.
#define TXT(s) Pick<TypeParam>(s, u"" s)

// Returns a copy of the text in the requested form, built from the reported length so that
// embedded NULs survive. Asking for a form the record lacks makes the library convert and install
// it, so check lengths and flags of the untouched state before calling this.
template <class Ch>
std::basic_string<Ch> Form(HYString h) {
  const Ch *text = nullptr;
  // No valid length is -5, so a call that forgets to write the length cannot pass for one that
  // reported 0 or -1.
  int32_t length = -5;
  EXPECT_EQ(Api<Ch>::GetBuffer(h, &length, &text), 0);
  return std::basic_string<Ch>(text, static_cast<size_t>(length));
}

// Holds no state; it exists so that each typed test is instantiated once for char and once for
// char16_t.
template <class Ch>
class StringForms : public ::testing::Test {};
using FormTypes = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(StringForms, FormTypes);

TYPED_TEST(StringForms, EmptyTextGivesANewEmptyRecord) {
  using A = Api<TypeParam>;
  // Four ways to say "no text": null with an unknown or zero length, a terminated empty text, and
  // a real text cut to length 0. In the last case the length wins over the content.
  const struct {
    const TypeParam *text;
    int32_t length;
  } cases[] = {{nullptr, -1}, {nullptr, 0}, {TXT(""), -1}, {TXT("abc"), 0}};
  // The previous record stays alive until the next one exists. Freed earlier, its address could be
  // reused, and the check that the handles differ would fail although a new record was made.
  HYString previous = nullptr;
  for (const auto &c : cases) {
    HYString h = nullptr;
    ASSERT_EQ(A::Create(c.text, c.length, &h), 0);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h, previous);
    EXPECT_EQ(Rec(h)->szA, nullptr);
    EXPECT_EQ(Rec(h)->szW, nullptr);
    EXPECT_EQ(Rec(h)->lengthA, 0);
    EXPECT_EQ(Rec(h)->lengthW, 0);
    // 0x40 says that the embedded-NUL state is known. With bit 1 clear the answer is "none", and
    // no memory kinds are recorded because there are no buffers.
    EXPECT_EQ(Rec(h)->flags, 0x40u);
    EXPECT_TRUE(YStringIsEmpty(h));
    // Neither form is ever made for a record without text.
    EXPECT_EQ(Form<char>(h), "");
    EXPECT_EQ(Form<char16_t>(h), u"");
    EXPECT_FALSE(YStringIsA(h) || YStringIsW(h));
    YStringFree(previous);
    previous = h;
  }
  YStringFree(previous);
}

TYPED_TEST(StringForms, CreationFailures) {
  using A = Api<TypeParam>;
  // An address no real record has. Finding it unchanged at the end shows that failed creations do
  // not write the output handle, not even with null.
  HYString h = reinterpret_cast<HYString>(0x10);
  EXPECT_EQ(A::Create(nullptr, 3, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "arValue");
  EXPECT_EQ(A::Create(TXT("abc"), -2, &h), -12);
  EXPECT_LAST_ERROR(-12, "length is less than minus one", "length");
  EXPECT_EQ(A::Create(TXT("abc"), 3, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phString");
  EXPECT_EQ(h, reinterpret_cast<HYString>(0x10));
}

TYPED_TEST(StringForms, CopyKeepsEmbeddedNullsAndTheOtherFormFollows) {
  using A = Api<TypeParam>;
  HYString h = nullptr;
  // With an explicit length of 3 the NUL in the middle is content. With -1 the same literal would
  // end after "a".
  ASSERT_EQ(A::Create(TXT("a\0b"), 3, &h), 0);
  EXPECT_EQ(A::Length(h), 3);
  EXPECT_EQ(A::OtherLength(h), -1);
  EXPECT_EQ(Rec(h)->flags, 0x01010000u);  // embedded-NUL state not known yet
  YBoolean has = 0;
  ASSERT_EQ(YStringHasEmbeddedNull(h, &has), 0);
  EXPECT_EQ(has, 1);
  // The first query scans the text and caches the answer: 0x40 for "known" and 0x02 for "has one"
  // are added to 0x01010000.
  EXPECT_EQ(Rec(h)->flags, 0x01010042u);
  EXPECT_EQ(Form<char>(h), std::string("a\0b", 3));
  EXPECT_EQ(Form<char16_t>(h), std::u16string(u"a\0b", 3));
  YStringFree(h);
}

TYPED_TEST(StringForms, TerminatedTextKnowsItHasNoEmbeddedNull) {
  using A = Api<TypeParam>;
  HYString h = nullptr;
  ASSERT_EQ(A::Create(TXT("abc"), -1, &h), 0);
  // A length of -1 makes creation look for the terminator, so there can be no NUL before it. Bit
  // 0x40 is therefore set from the start, unlike for a text with an explicit length.
  EXPECT_EQ(Rec(h)->flags, 0x01010040u);
  EXPECT_EQ(A::Length(h), 3);
  // Bit 1 would be read from the flags: planting it proves nothing is scanned.
  Rec(h)->flags |= 0x2;
  YBoolean has = 0;
  ASSERT_EQ(YStringHasEmbeddedNull(h, &has), 0);
  EXPECT_EQ(has, 1);
  Rec(h)->flags &= ~0x2u;
  YStringFree(h);
  // The null handle counts as a string without text, so the query succeeds and writes 0.
  ASSERT_EQ(YStringHasEmbeddedNull(nullptr, &has), 0);
  EXPECT_EQ(has, 0);
}

TYPED_TEST(StringForms, RepeatedCharacter) {
  using A = Api<TypeParam>;
  HYString h = nullptr;
  // Repeating the NUL character must give length 3. A length found by searching for a terminator
  // would be 0.
  ASSERT_EQ(A::FromChar(0, 3, &h), 0);
  int32_t length = 0;
  ASSERT_EQ(A::GetLength(h, &length), 0);
  EXPECT_EQ(length, 3);
  YBoolean has = 0;
  ASSERT_EQ(YStringHasEmbeddedNull(h, &has), 0);
  EXPECT_EQ(has, 1);
  YStringFree(h);

  ASSERT_EQ(A::FromChar('x', 4, &h), 0);
  EXPECT_EQ(Form<TypeParam>(h), TXT("xxxx"));
  YStringFree(h);
  ASSERT_EQ(A::FromChar('x', 0, &h), 0);
  EXPECT_TRUE(YStringIsEmpty(h));
  EXPECT_EQ(Rec(h)->flags, 0x40u);
  YStringFree(h);

  EXPECT_EQ(A::FromChar('x', -1, &h), -12);
  EXPECT_LAST_ERROR(-12, "count is less than zero", "count");
  // 2147483647 characters plus a terminator no longer fit an int32_t count, and the call reports
  // -8, the code also seen when a reference count is at its limit.
  EXPECT_EQ(A::FromChar('x', 0x7fffffff, &h), -8);
  EXPECT_LAST_ERROR(-8, nullptr);
  EXPECT_EQ(A::FromChar('x', 2, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phString");
}

TYPED_TEST(StringForms, WrapperArguments) {
  using A = Api<TypeParam>;
  YString header;
  // Filling the header with a known pattern makes a stray write visible: refCount must still read
  // 0xABABABAB after the call with a null text.
  memset(&header, 0xAB, sizeof header);
  HYString h = reinterpret_cast<HYString>(0x10);
  // A null text is the null handle; the header stays untouched.
  ASSERT_EQ(A::Wrap(nullptr, -1, &header, &h), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(header.refCount, static_cast<int32_t>(0xABABABAB));

  const struct {
    const TypeParam *text;
    int32_t length;
    YResult code;
    const char *message;
    const char *param;
  } failures[] = {
      {TXT("abc"), 2, -10, "Value is not NULL terminated", ""},
      {TXT("abc"), -2, -12, "length is less than minus one", "length"},
      {nullptr, 3, -11, nullptr, "arValue"},
  };
  for (const auto &f : failures) {
    h = reinterpret_cast<HYString>(0x10);
    EXPECT_EQ(A::Wrap(f.text, f.length, &header, &h), f.code);
    EXPECT_LAST_ERROR(f.code, f.message, f.param);
    EXPECT_EQ(h, reinterpret_cast<HYString>(0x10));
  }
  EXPECT_EQ(A::Wrap(TXT("abc"), 3, nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pStringHeader");
  EXPECT_EQ(A::Wrap(TXT("abc"), 3, &header, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phString");
}

TYPED_TEST(StringForms, WrapperUsesTheCallersTextAndCopiesOnClone) {
  using A = Api<TypeParam>;
  const TypeParam *text = TXT("abc");
  YString header;
  HYString h = nullptr;
  ASSERT_EQ(A::Wrap(text, 3, &header, &h), 0);
  ASSERT_EQ(h, &header);
  EXPECT_EQ(A::Length(h), 3);
  EXPECT_EQ(A::OtherLength(h), -1);
  const TypeParam *buffer = nullptr;
  ASSERT_EQ(A::GetBuffer(h, nullptr, &buffer), 0);
  // The same pointer, not merely equal text: wrapping copies nothing, so the text and the header
  // must outlive the handle.
  EXPECT_EQ(buffer, text);

  HYString clone = nullptr;
  // Cloning a wrapper cannot just count a reference, since the header lives on the caller's stack
  // and may vanish before the clone. The result is an independent record with its own buffer.
  ASSERT_EQ(YStringClone(h, &clone), 0);
  EXPECT_NE(clone, h);
  EXPECT_EQ(Form<TypeParam>(clone), text);
  ASSERT_EQ(A::GetBuffer(clone, nullptr, &buffer), 0);
  EXPECT_NE(buffer, text);
  EXPECT_EQ(header.refCount, 1);  // a wrapper is never referenced
  YStringFree(clone);

  // The other form made for the wrapper is the library's and goes with it.
  EXPECT_EQ(Form<char>(h), "abc");
  EXPECT_EQ(Form<char16_t>(h), u"abc");
  // Freeing a wrapper clears the record but not its memory, which is this local variable. That is
  // why the fields can still be read afterwards and the header can be wrapped again below.
  YStringFree(h);
  EXPECT_EQ(header.refCount, 0);
  EXPECT_EQ(header.szA, nullptr);
  EXPECT_EQ(header.szW, nullptr);

  // The empty wrapper.
  ASSERT_EQ(A::Wrap(TXT(""), -1, &header, &h), 0);
  // 0x41 is the 0x40 of any empty record plus bit 0, which marks a wrapper. The clone below has
  // 0x40 alone, because it is an ordinary record.
  EXPECT_EQ(header.flags, 0x41u);
  EXPECT_TRUE(YStringIsEmpty(h));
  ASSERT_EQ(YStringClone(h, &clone), 0);
  EXPECT_NE(clone, h);
  EXPECT_EQ(Rec(clone)->flags, 0x40u);
  YStringFree(clone);
  YStringFree(h);
}

TYPED_TEST(StringForms, PromotedBufferIsTakenOverOrFreed) {
  using A = Api<TypeParam>;
  // Makes a text buffer with malloc, because YMMTStandard has the library release it with free().
  // The units + 1 also copies the literal's terminator, which promotion requires.
  auto buffer = [](const TypeParam *text, size_t units) {
    auto *p = static_cast<TypeParam *>(malloc((units + 1) * sizeof(TypeParam)));
    memcpy(p, text, (units + 1) * sizeof(TypeParam));
    return p;
  };
  HYString h = nullptr;
  TypeParam *p = buffer(TXT("abcd"), 4);
  ASSERT_EQ(A::Promote(p, -1, YMMTStandard, &h), 0);
  // Promotion with -1 does not measure the text; the length stays unknown until it is asked for.
  EXPECT_EQ(A::Length(h), -1);
  // For char this is YMMTStandard at bit 24 and YMMTDefault at bit 16; for char16_t the two places
  // swap. The promoted buffer keeps the caller's kind, while the other form, if it is made later,
  // uses the default one.
  EXPECT_EQ(Rec(h)->flags, (uint32_t{YMMTStandard} << A::kOwnKindShift) |
                               (uint32_t{YMMTDefault} << (40 - A::kOwnKindShift)) | 0x40u);
  EXPECT_EQ(Form<TypeParam>(h), TXT("abcd"));
  YStringFree(h);  // frees p with free(); LeakSanitizer sees the rest

  // An empty text: a new empty record, the buffer freed at once.
  p = buffer(TXT(""), 0);
  ASSERT_EQ(A::Promote(p, -1, YMMTStandard, &h), 0);
  EXPECT_EQ(Rec(h)->flags, 0x40u);
  YStringFree(h);

  // Failures leave the buffer to the caller.
  p = buffer(TXT("abcd"), 4);
  for (YMemoryType bad : {YMemoryType{YMMTNone}, YMemoryType{YMMTCustom}, YMemoryType{6}}) {
    EXPECT_EQ(A::Promote(p, 4, bad, &h), -16);
    EXPECT_LAST_ERROR(-16, nullptr, "memoryType");
  }
  // The buffer holds "abcd", so index 3 is 'd' and not a terminator, and the stated length of 3 is
  // refused.
  EXPECT_EQ(A::Promote(p, 3, YMMTStandard, &h), -10);
  EXPECT_LAST_ERROR(-10, "Value is not NULL terminated");
  EXPECT_EQ(A::Promote(p, 4, YMMTStandard, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phString");
  free(p);
}

TYPED_TEST(StringForms, GetCharChecksTheIndex) {
  using A = Api<TypeParam>;
  HYString h = nullptr;
  ASSERT_EQ(A::Create(TXT("abc"), -1, &h), 0);
  TypeParam c = 0;
  ASSERT_EQ(A::GetChar(h, 2, &c), 0);
  EXPECT_EQ(c, 'c');
  const struct {
    HYString h;
    int32_t index;
    const char *message;
  } cases[] = {
      {h, 3, "index is greater than or equals to string length"},
      {h, -1, "index is less than zero"},
      {nullptr, 0, "index is greater than or equals to string length"},
  };
  for (const auto &k : cases) {
    EXPECT_EQ(A::GetChar(k.h, k.index, &c), -12);
    EXPECT_LAST_ERROR(-12, k.message, "index");
  }
  EXPECT_EQ(A::GetChar(h, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  YStringFree(h);
}

TYPED_TEST(StringForms, GetBufferResolvesTheLengthOnlyWhenAsked) {
  using A = Api<TypeParam>;
  YString header;
  HYString h = nullptr;
  ASSERT_EQ(A::Wrap(TXT("abcde"), -1, &header, &h), 0);
  const TypeParam *text = nullptr;
  // A null length pointer is allowed and means "not interested", so the text is not measured and
  // the stored length stays -1. The second call asks for it, gets 5, and the record keeps that
  // value.
  ASSERT_EQ(A::GetBuffer(h, nullptr, &text), 0);
  EXPECT_EQ(A::Length(h), -1);
  EXPECT_FALSE(YStringIsEmpty(h));  // -1 is not 0
  int32_t length = 0;
  ASSERT_EQ(A::GetBuffer(h, &length, &text), 0);
  EXPECT_EQ(length, 5);
  EXPECT_EQ(A::Length(h), 5);
  EXPECT_EQ(A::GetBuffer(h, &length, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pszBuffer");
  YStringFree(h);

  ASSERT_EQ(A::GetBuffer(nullptr, &length, &text), 0);
  EXPECT_EQ(length, 0);
  // A null handle gives a readable, terminated empty text, not a null pointer, so callers may
  // dereference the result.
  EXPECT_EQ(text[0], 0);
}

TYPED_TEST(StringForms, CopyToStrOrChars) {
  using A = Api<TypeParam>;
  HYString h = nullptr;
  ASSERT_EQ(A::Create(TXT("abcd"), -1, &h), 0);
  // Filled with 'x' so that the units the copy leaves alone can be told from those it writes.
  TypeParam out[5] = {'x', 'x', 'x', 'x', 'x'};
  // The room counts sourceIndex: 2 + 2 + 1 units.
  EXPECT_EQ(A::CopyTo(h, 2, out, 4, 1, 2), -10);
  EXPECT_LAST_ERROR(-10, "valueLength is insufficient", "valueLength");
  ASSERT_EQ(A::CopyTo(h, 2, out, 5, 1, 2), 0);
  // The fifth argument of 1 asks for a terminator. Units 2 and 3 of "abcd" land at the start of
  // the array, then the NUL, and the last two units stay 'x': three units are written although
  // five had to be available.
  EXPECT_EQ(std::basic_string<TypeParam>(out, 5), std::basic_string<TypeParam>(TXT("cd\0xx"), 5));

  const struct {
    int32_t sourceIndex;
    TypeParam *array;
    int32_t valueLength;
    int32_t count;
    YResult code;
    const char *message;
    const char *param;
  } failures[] = {
      {-1, out, 5, 1, -12, "sourceIndex is less than zero", "sourceIndex"},
      {0, out, -1, 1, -12, "valueLength is less than zero", "valueLength"},
      {0, nullptr, 1, 1, -11, nullptr, "arValue"},
      {0, out, 5, -1, -12, "count is less than zero", "count"},
      {3, out, 5, 2, -10, "sourceIndex plus count is greater than length of the YString", ""},
  };
  for (const auto &f : failures) {
    EXPECT_EQ(A::CopyTo(h, f.sourceIndex, f.array, f.valueLength, 0, f.count), f.code);
    EXPECT_LAST_ERROR(f.code, f.message, f.param);
  }
  // A null array is accepted when its length and the count are both 0.
  EXPECT_EQ(A::CopyTo(h, 0, nullptr, 0, 0, 0), 0);
  YStringFree(h);
}

TYPED_TEST(StringForms, ToStrOrCharArray) {
  using A = Api<TypeParam>;
  HYString h = nullptr;
  ASSERT_EQ(A::Create(TXT("abcd"), -1, &h), 0);
  TypeParam *array = nullptr;
  int32_t length = 0;
  // On success this returns the number of units, while the range variant below returns 0. Neither
  // the return value nor length counts the terminator that the second argument asked for, which is
  // why five units are compared.
  EXPECT_EQ(A::ToArray(h, 1, &array, &length), 4);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(std::basic_string<TypeParam>(array, 5), std::basic_string<TypeParam>(TXT("abcd"), 5));
  // The array belongs to the caller and is released with YFree, separately from the string.
  YFree(array);
  EXPECT_EQ(A::ToArray(h, 0, nullptr, &length), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "parValues");

  ASSERT_EQ(A::ToArrayRange(h, 1, 1, 2, &array, &length), 0);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(std::basic_string<TypeParam>(array, 3), std::basic_string<TypeParam>(TXT("bc"), 3));
  YFree(array);
  const struct {
    int32_t start, length;
    YResult code;
    const char *message;
    const char *param;
  } failures[] = {
      {-1, 1, -12, "startIndex is less than zero", "startIndex"},
      {0, -1, -12, "length is less than zero", "length"},
      {0x7fffffff, 1, -8, nullptr, nullptr},
      {3, 2, -12, "startIndex plus length is greater than instance length", ""},
  };
  for (const auto &f : failures) {
    array = nullptr;
    EXPECT_EQ(A::ToArrayRange(h, 0, f.start, f.length, &array, &length), f.code);
    EXPECT_LAST_ERROR(f.code, f.message, f.param);
    EXPECT_EQ(array, nullptr);
  }
  YStringFree(h);
}

TEST(String, SixteenBitStringMakesItsEightBitFormOnRequest) {
  HYString h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"h\u00e9llo", -1, &h), 0);
  EXPECT_TRUE(YStringIsW(h));
  EXPECT_FALSE(YStringIsA(h));
  // With these arguments the call succeeds without installing the 8-bit form, so YStringIsA stays
  // false until the length is asked for.
  ASSERT_EQ(YStringEnsureBufferA(h, 0, 0), 0);
  EXPECT_FALSE(YStringIsA(h));
  int32_t length = 0;
  ASSERT_EQ(YStringGetLengthA(h, &length), 0);
  EXPECT_TRUE(YStringIsA(h));
  // Five 16-bit units become six bytes, since U+00E9 takes two bytes in UTF-8.
  EXPECT_EQ(length, 6);
  EXPECT_EQ(Form<char>(h), "h\xc3\xa9llo");
  YStringFree(h);
}

TEST(String, FormsBeyondTheBasicPlane) {
  HYString h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"\U0001F600", -1, &h), 0);
  EXPECT_EQ(Form<char>(h), "\xF0\x9F\x98\x80");
  YStringFree(h);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("\xF0\x9F\x98\x80", -1, &h), 0);
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
  // 0x200, give 0xDE00.
  EXPECT_EQ(Form<char16_t>(h), std::u16string({0xD83D, 0xDE00}));
  YStringFree(h);
}

TEST(String, ShortAndLongTextsConvertBothWays) {
  // Each repeat adds characters of one, two, three and four bytes: 10 bytes in UTF-8 and 5 units
  // in UTF-16. The sizes tested are therefore 10, 400 and 20000 bytes.
  for (int repeat : {1, 40, 2000}) {
    std::string a;
    std::u16string w;
    for (int i = 0; i < repeat; ++i) {
      a += "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
      w += u"a\u00e9\u20ac\U0001F600";
    }
    HYString fromW = nullptr, fromA = nullptr;
    ASSERT_EQ(YStringCreateFromStrOrCharsW(w.data(), static_cast<int32_t>(w.size()), &fromW), 0);
    EXPECT_EQ(Form<char>(fromW), a) << repeat;
    ASSERT_EQ(YStringCreateFromStrOrCharsA(a.data(), static_cast<int32_t>(a.size()), &fromA), 0);
    EXPECT_EQ(Form<char16_t>(fromA), w) << repeat;
    YStringFree(fromW);
    YStringFree(fromA);
  }
}

// A long text whose start, middle and end are ASCII is converted as if it
// were ASCII throughout: what lies between must still come out right.
TEST(String, LongTextsThatLookAsciiConvert) {
  const std::string ascii(5000, 'x');
  struct Case {
    const char *name;
    size_t at;
    std::string insert;
    std::u16string expected;  // of the insert
  };
  const Case cases[] = {
      {"ascii", 0, "", u""},
      {"accent", 1000, "\xc3\xa9", u"\u00e9"},
      {"emoji", 3000, "\xf0\x9f\x98\x80", u"\U0001F600"},
      {"many", 4000, std::string(600, 'y') + "\xe2\x82\xac", std::u16string(600, u'y') + u"\u20ac"},
  };
  for (const Case &c : cases) {
    std::string a = ascii;
    a.insert(c.at, c.insert);
    std::u16string w(ascii.begin(), ascii.end());
    // The same position serves both texts, because everything before it is ASCII, with one byte
    // and one unit for each character.
    w.insert(c.at, c.expected);
    HYString h = nullptr;
    ASSERT_EQ(YStringCreateFromStrOrCharsA(a.data(), static_cast<int32_t>(a.size()), &h), 0);
    int32_t length = 0;
    ASSERT_EQ(YStringGetLengthW(h, &length), 0) << c.name;
    EXPECT_EQ(length, static_cast<int32_t>(w.size())) << c.name;
    EXPECT_EQ(Form<char16_t>(h), w) << c.name;
    YStringFree(h);
  }

  // An invalid byte between the samples fails as in a short text.
  HYString shortText = nullptr, longText = nullptr;
  // 0xC3 announces a two-byte sequence, but 0x28 is not a continuation byte.
  ASSERT_EQ(YStringCreateFromStrOrCharsA("xa\xC3\x28xxxxxx", -1, &shortText), 0);
  std::string bad = ascii;
  bad.insert(1500, "a\xC3\x28");
  ASSERT_EQ(YStringCreateFromStrOrCharsA(bad.data(), static_cast<int32_t>(bad.size()), &longText), 0);
  int32_t length = 7;
  // The short text supplies the expected code, so the test demands the same failure for both
  // lengths and pins down no more than that it is negative.
  const YResult expected = YStringGetLengthW(shortText, &length);
  ytest::ClearLastError();
  EXPECT_LT(expected, 0);
  EXPECT_EQ(YStringGetLengthW(longText, &length), expected);
  ytest::ClearLastError();
  EXPECT_EQ(length, 7);
  EXPECT_FALSE(YStringIsW(longText));
  YStringFree(shortText);
  YStringFree(longText);
}

TEST(String, AFailedConversionInstallsNoForm) {
  HYString h = nullptr;
  // 0xD800 is a high surrogate and must be followed by a low one; 'z' is not, so the text has no
  // UTF-8 form. Creation still succeeds, because the text is examined only when the other form is
  // requested.
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"a\xD800z", 3, &h), 0);
  int32_t length = 7;
  EXPECT_EQ(YStringGetLengthA(h, &length), -13);
  EXPECT_LAST_ERROR(-13, nullptr);
  EXPECT_EQ(length, 7);
  EXPECT_FALSE(YStringIsA(h));
  EXPECT_EQ(Rec(h)->lengthA, -1);
  YStringFree(h);

  ASSERT_EQ(YStringCreateFromStrOrCharsA("a\xC3\x28", -1, &h), 0);
  EXPECT_LT(YStringGetLengthW(h, &length), 0);
  ytest::ClearLastError();
  EXPECT_FALSE(YStringIsW(h));
  YStringFree(h);
}

TEST(String, CloneReferencesAndStopsAtTheLimit) {
  HYString h = nullptr, clone = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("abc", -1, &h), 0);
  ASSERT_EQ(YStringClone(h, &clone), 0);
  EXPECT_EQ(clone, h);
  EXPECT_EQ(Rec(h)->refCount, 2);
  YStringFree(clone);
  EXPECT_EQ(Rec(h)->refCount, 1);

  // Planting the highest count stands in for two billion clones. It must be put back to 1 before
  // the final free, or the record would never be released.
  Rec(h)->refCount = 0x7fffffff;
  clone = reinterpret_cast<HYString>(0x10);
  EXPECT_EQ(YStringClone(h, &clone), -8);
  EXPECT_LAST_ERROR(-8, nullptr);
  EXPECT_EQ(clone, reinterpret_cast<HYString>(0x10));
  EXPECT_EQ(Rec(h)->refCount, 0x7fffffff);
  Rec(h)->refCount = 1;

  ASSERT_EQ(YStringClone(nullptr, &clone), 0);
  EXPECT_EQ(clone, nullptr);
  EXPECT_EQ(YStringClone(h, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phResultString");
  // The unary plus turns each lambda into a plain function pointer; without it the list would hold
  // three unrelated types and the loop would not compile. The format argument has no influence:
  // each call returns the same handle with one more reference.
  for (auto toString : {+[](HYString s, HYString *p) { return YStringToStringA(s, "x", p); },
                        +[](HYString s, HYString *p) { return YStringToStringW(s, u"x", p); },
                        +[](HYString s, HYString *p) { return YStringToStringN(s, s, p); }}) {
    ASSERT_EQ(toString(h, &clone), 0);
    EXPECT_EQ(clone, h);
    YStringFree(clone);
  }
  YStringFree(h);
}

TEST(String, SetAssignsReferences) {
  HYString a = nullptr, b = nullptr, variable = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("a", -1, &a), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("b", -1, &b), 0);
  ASSERT_EQ(YStringSet(a, &variable), 0);
  // Assigning the value the variable already holds must leave the count at 2, one reference for a
  // and one for the variable.
  ASSERT_EQ(YStringSet(a, &variable), 0);
  EXPECT_EQ(Rec(a)->refCount, 2);
  ASSERT_EQ(YStringSet(b, &variable), 0);
  EXPECT_EQ(variable, b);
  EXPECT_EQ(Rec(a)->refCount, 1);

  // A wrapper is copied into the variable.
  YString header;
  HYString w = nullptr;
  ASSERT_EQ(YStringCreateWrapperA("wrapped", -1, &header, &w), 0);
  ASSERT_EQ(YStringSet(w, &variable), 0);
  EXPECT_NE(variable, w);
  EXPECT_EQ(Form<char>(variable), "wrapped");
  EXPECT_EQ(Rec(b)->refCount, 1);

  // At the limit the variable keeps its old handle.
  Rec(a)->refCount = 0x7fffffff;
  // The variable now holds the copy made from the wrapper. A failed assignment must take the new
  // reference before letting go of the old one, or this handle would be lost.
  HYString old = variable;
  EXPECT_EQ(YStringSet(a, &variable), -8);
  EXPECT_LAST_ERROR(-8, nullptr);
  EXPECT_EQ(variable, old);
  Rec(a)->refCount = 1;

  ASSERT_EQ(YStringSet(nullptr, &variable), 0);
  EXPECT_EQ(variable, nullptr);
  EXPECT_EQ(YStringSet(a, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phVariable");
  YStringFree(w);
  YStringFree(a);
  YStringFree(b);
}

TEST(String, ConcurrentVariableOnOneThread) {
  HYString a = nullptr, variable = nullptr, value = reinterpret_cast<HYString>(0x10);
  ASSERT_EQ(YStringGetConcurrent(&variable, &value), 0);
  EXPECT_EQ(value, nullptr);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("a", -1, &a), 0);
  ASSERT_EQ(YStringSetConcurrent(a, &variable), 0);
  ASSERT_EQ(YStringSetConcurrent(a, &variable), 0);
  EXPECT_EQ(Rec(a)->refCount, 2);
  ASSERT_EQ(YStringGetConcurrent(&variable, &value), 0);
  EXPECT_EQ(value, a);
  EXPECT_EQ(variable, a);  // the busy mark is gone
  // One reference each for a, the variable and the value just read. Reading hands out a reference
  // of its own, which the caller must free.
  EXPECT_EQ(Rec(a)->refCount, 3);
  YStringFree(value);
  ASSERT_EQ(YStringSetConcurrent(nullptr, &variable), 0);
  EXPECT_EQ(Rec(a)->refCount, 1);

  EXPECT_EQ(YStringGetConcurrent(nullptr, &value), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phVariable");
  EXPECT_EQ(YStringGetConcurrent(&variable, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");
  EXPECT_EQ(YStringSetConcurrent(a, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phVariable");
  YStringFree(a);
}

TEST(String, ArraysOfStrings) {
  YString header;
  HYString a = nullptr, w = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("a", -1, &a), 0);
  ASSERT_EQ(YStringCreateWrapperA("w", -1, &header, &w), 0);
  const HYString source[] = {a, nullptr, w};

  HYString out[3] = {};
  // With no output array the call returns the number of elements needed, so a caller can ask for
  // the size first.
  EXPECT_EQ(YStringGetElements(source, 3, nullptr, 0), 3);
  EXPECT_EQ(YStringGetElements(source, 3, out, 2), -10);
  EXPECT_LAST_ERROR(-10, "valuesLength is insufficient", "valuesLength");
  ASSERT_EQ(YStringGetElements(source, 3, out, 3), 3);
  EXPECT_EQ(out[0], a);
  EXPECT_EQ(out[1], nullptr);
  // The wrapper is copied, as in a plain clone, so the output array does not depend on the local
  // header.
  EXPECT_NE(out[2], w);
  EXPECT_EQ(Form<char>(out[2]), "w");
  YStringFreeElements(out, 3);
  EXPECT_EQ(out[0], nullptr);
  EXPECT_EQ(out[2], nullptr);
  EXPECT_EQ(Rec(a)->refCount, 1);

  HYString *array = nullptr;
  int32_t count = 0;
  // Returns 0 and delivers the count separately, unlike YStringGetElements, which returns the
  // count. The array is allocated by the library, and YStringFreeArray releases both the element
  // references and the array.
  ASSERT_EQ(YStringGetArray(source, 3, &array, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(array[0], a);
  EXPECT_EQ(array[1], nullptr);
  YStringFreeArray(array, count);
  EXPECT_EQ(Rec(a)->refCount, 1);

  // A failing element releases the references already taken.
  HYString limited = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("l", -1, &limited), 0);
  Rec(limited)->refCount = 0x7fffffff;
  const HYString failing[] = {a, limited};
  // Non-null markers show that the cleanup really writes null into the slot already filled. The
  // reference to a is taken first, then the element at its limit fails and that reference has to
  // be given back.
  out[0] = out[1] = reinterpret_cast<HYString>(0x10);
  EXPECT_EQ(YStringGetElements(failing, 2, out, 2), -8);
  EXPECT_LAST_ERROR(-8, nullptr);
  EXPECT_EQ(out[0], nullptr);
  EXPECT_EQ(YStringGetArray(failing, 2, &array, &count), -8);
  EXPECT_LAST_ERROR(-8, nullptr);
  EXPECT_EQ(Rec(a)->refCount, 1);
  Rec(limited)->refCount = 1;
  YStringFree(limited);

  const struct {
    const HYString *strings;
    int32_t count;
    YResult code;
    const char *message;
    const char *param;
  } failures[] = {
      {source, -1, -12, "stringCount is less than zero", "stringCount"},
      {nullptr, 1, -11, nullptr, "arhStrings"},
  };
  for (const auto &f : failures) {
    EXPECT_EQ(YStringGetElements(f.strings, f.count, out, 3), f.code);
    EXPECT_LAST_ERROR(f.code, f.message, f.param);
    EXPECT_EQ(YStringGetArray(f.strings, f.count, &array, &count), f.code);
    EXPECT_LAST_ERROR(f.code, f.message, f.param);
  }
  EXPECT_EQ(YStringGetArray(source, 3, nullptr, &count), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "parhValues");
  EXPECT_EQ(YStringGetArray(source, 3, &array, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValueCount");
  YStringFree(w);
  YStringFree(a);
}

TEST(String, SharedEmptyString) {
  HYString a = nullptr, b = nullptr;
  ASSERT_EQ(YStringGetEmpty(&a), 0);
  ASSERT_EQ(YStringGetEmpty(&b), 0);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(YStringIsEmpty(a));
  YStringFree(b);
  EXPECT_EQ(YStringGetEmpty(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phResultString");

  // The cache lets go of the record but keeps it referenced until unload.
  const int32_t count = Rec(a)->refCount;
  ASSERT_EQ(YStringFreeEmptyCache(), 0);
  EXPECT_EQ(Rec(a)->refCount, count);
  ASSERT_EQ(YStringGetEmpty(&b), 0);
  // This comparison means something because a is still referenced, so its address cannot have been
  // reused for the new record.
  EXPECT_NE(b, a);
  YStringFree(b);
  YStringFree(a);
}

TEST(String, EmptyStringsAfterShutdownAreFresh) {
  // Runs in a child because YCoreOnExitEx shuts the library down for the whole process, which
  // would spoil the tests that follow. Afterwards nothing is shared any more: each request gives a
  // new record with a single reference.
  EXPECT_EQ(ytest::RunInChild([] {
              HYString before = nullptr, a = nullptr, b = nullptr;
              CHILD_CHECK(YStringGetEmpty(&before) == 0);
              CHILD_CHECK(YCoreOnExitEx(0) == 0);
              CHILD_CHECK(Rec(before)->refCount == 2);  // retired, not released
              CHILD_CHECK(YStringGetEmpty(&a) == 0 && YStringGetEmpty(&b) == 0);
              CHILD_CHECK(a != b && a != before && b != before);
              CHILD_CHECK(Rec(a)->refCount == 1 && YStringIsEmpty(a));
              YStringFree(a);
              YStringFree(b);
              YStringFree(before);
            }),
            0);
}

// Carries the path into the child's lambda, which captures nothing and so cannot see the local
// array. It must be set before the child starts.
const char *gStderrPath = nullptr;

TEST(String, OverReleaseLogsAndAborts) {
  char path[] = "/tmp/ycore_string_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  gStderrPath = path;
  const int status = ytest::RunInChild([] {
    const int out = open(gStderrPath, O_WRONLY | O_TRUNC);
    // Points the child's standard error at the file, so that the message logged before the abort
    // can be read by the parent.
    dup2(out, 2);
    // A wrapper's record is not heap memory, so after the first free it is still readable with a
    // count of 0. The second free can thus detect the excess release instead of touching freed
    // memory.
    static YString header;
    HYString h = nullptr;
    YStringCreateWrapperA("abc", -1, &header, &h);
    YStringFree(h);
    YStringFree(h);
  });
  // The child must die from the abort signal, which the helper reports as 128 plus the signal
  // number.
  EXPECT_EQ(status, 128 + SIGABRT);
  FILE *f = fopen(path, "rb");
  ASSERT_NE(f, nullptr);
  // Zero-filled, and read with one byte less than its size, so strstr finds a terminator however
  // much was logged.
  char text[512] = {};
  const size_t got = fread(text, 1, sizeof text - 1, f);
  fclose(f);
  unlink(path);
  EXPECT_GT(got, 0u);
  EXPECT_NE(strstr(text, "CRITICAL: YString: A string was released more often than it was "
                         "referenced"),
            nullptr)
      << text;
}

TEST(String, TypeRecord) {
  HYType hType = nullptr;
  ASSERT_EQ(YStringTypeOf(&hType), 0);
  const YType *t = static_cast<const YType *>(hType);
  EXPECT_EQ(std::u16string(t->szName), u"YString");
  EXPECT_EQ(t->typeCode, uint32_t{YTCString});
  EXPECT_EQ(t->kind, Y_TYPE_KIND_HANDLE);
  EXPECT_EQ(t->attributes, uint32_t{YAPublic});
  EXPECT_EQ(t->instanceSize, 32u);
  EXPECT_EQ(t->size, uint64_t{Y_TYPE_RECORD_SIZE});
  EXPECT_EQ(t->pBaseTypeOf, nullptr);
  EXPECT_TRUE(t->equatable && t->comparable && t->parsable);
  EXPECT_EQ(t->pModuleOf, &YCoreModuleOf);
  // YStringTypeOf hands out a reference to the type, which the caller has to give back.
  YObjectUnref(hType);
  EXPECT_EQ(YStringTypeInit(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "ppType");
}

TEST(String, ValueOperations) {
  HYString h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("v", -1, &h), 0);
  HYString slot = nullptr;
  // The sizes are those of the handle itself, a pointer of 8 bytes, not of the text.
  ASSERT_EQ(YStringCopyValue(&h, 8, &slot, 8), 0);
  EXPECT_EQ(slot, h);
  // Copy does not release what the destination held; set does.
  ASSERT_EQ(YStringCopyValue(&h, 8, &slot, 8), 0);
  // One reference for h and one for each copy. The first copy's reference no longer has a holder,
  // so the next line gives it back by hand; setting null then releases the slot's own, which
  // leaves 1.
  EXPECT_EQ(Rec(h)->refCount, 3);
  YStringFree(h);  // the reference the second copy overwrote
  HYString none = nullptr;
  ASSERT_EQ(YStringSetValue(&none, 8, &slot, 8), 0);
  EXPECT_EQ(Rec(h)->refCount, 1);
  ASSERT_EQ(YStringSetValue(&h, 8, &slot, 8), 0);
  ASSERT_EQ(YStringFreeValue(&slot, 8), 0);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(Rec(h)->refCount, 1);

  HYString result = nullptr;
  ASSERT_EQ(YStringValueToString(&h, 8, nullptr, &result), 0);
  EXPECT_EQ(result, h);
  YStringFree(result);
  uint32_t parsed = 0;
  // Parsing a string from a string returns the same record with another reference and sets the
  // result to 1. With a fourth argument of 0, as in the second call, the result pointer may be
  // null.
  ASSERT_EQ(YStringParseValue(nullptr, h, nullptr, 1, &slot, 8, &parsed), 0);
  EXPECT_EQ(slot, h);
  EXPECT_EQ(parsed, 1u);
  ASSERT_EQ(YStringFreeValue(&slot, 8), 0);
  ASSERT_EQ(YStringParseValue(nullptr, h, nullptr, 0, &slot, 8, nullptr), 0);
  ASSERT_EQ(YStringFreeValue(&slot, 8), 0);

  const struct {
    YResult (*call)(HYString *ph);
    YResult code;
    const char *param;
  } failures[] = {
      {[](HYString *) { return YStringFreeValue(nullptr, 4); }, -11, "pValue"},
      {[](HYString *ph) { return YStringFreeValue(ph, 4); }, -10, "valueSize"},
      {[](HYString *ph) { return YStringCopyValue(nullptr, 8, ph, 8); }, -11, "pSrcValue"},
      {[](HYString *ph) { return YStringCopyValue(ph, 4, nullptr, 8); }, -10, "srcValueSize"},
      {[](HYString *ph) { return YStringCopyValue(ph, 8, nullptr, 4); }, -11, "pDstValue"},
      {[](HYString *ph) { return YStringSetValue(ph, 8, ph, 7); }, -10, "dstValueSize"},
      {[](HYString *ph) { return YStringValueToString(ph, 4, nullptr, nullptr); }, -10,
       "valueSize"},
      {[](HYString *ph) { return YStringValueToString(ph, 8, nullptr, nullptr); }, -11,
       "phResultString"},
      {[](HYString *ph) { return YStringParseValue(nullptr, *ph, nullptr, 1, nullptr, 4, nullptr); },
       -11, "pValue"},
      {[](HYString *ph) { return YStringParseValue(nullptr, *ph, nullptr, 1, ph, 4, nullptr); },
       -11, "pResult"},
      {[](HYString *ph) { return YStringParseValue(nullptr, *ph, nullptr, 0, ph, 4, nullptr); },
       -10, "valueSize"},
  };
  for (const auto &f : failures) {
    // Most rows pass &h as source or destination, so an unchanged handle and the final count of 1
    // show that a refused call neither wrote nor took a reference.
    HYString before = h;
    EXPECT_EQ(f.call(&h), f.code);
    EXPECT_LAST_ERROR(f.code, nullptr, f.param);
    EXPECT_EQ(h, before);
  }
  EXPECT_EQ(Rec(h)->refCount, 1);
  YStringFree(h);
}

// Threads.

// Starts n threads that run body(i) together and waits for them.
template <class Body>
void RunTogether(int n, Body body) {
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < n; ++i) {
    // The index is captured by value because the loop changes it while threads start. The rest may
    // be captured by reference, since every thread is joined before this function returns.
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      // Waits actively until all n threads have arrived, so that the bodies overlap. Without it a
      // short body could finish before the next thread exists, and nothing would race.
      while (ready.load() < n) {
      }
      body(i);
    });
  }
  for (auto &t : threads) t.join();
}

TEST(StringThreads, OtherFormMadeByTwoThreadsAtOnce) {
  const char *text = "caf\xc3\xa9 \xF0\x9F\x98\x80 and more text";
  // A record gets its other form once, so each round needs a new string to give the two threads
  // another chance to collide.
  for (int round = 0; round < 200; ++round) {
    HYString h = nullptr;
    ASSERT_EQ(YStringCreateFromStrOrCharsA(text, -1, &h), 0);
    const char16_t *seen[2] = {};
    int32_t lengths[2] = {};
    YResult results[2] = {-1, -1};
    // Each thread writes to its own array elements, and the checks run after the join, so the test
    // itself adds no data race.
    RunTogether(2, [&](int i) { results[i] = YStringGetBufferW(h, &lengths[i], &seen[i]); });
    ASSERT_EQ(results[0], 0);
    ASSERT_EQ(results[1], 0);
    EXPECT_EQ(seen[0], seen[1]);  // both read the installed form
    EXPECT_EQ(lengths[0], lengths[1]);
    EXPECT_EQ(std::u16string(seen[0], lengths[0]), u"caf\u00e9 \U0001F600 and more text");
    YStringFree(h);
  }
}

TEST(StringThreads, ReferencesFromManyThreads) {
  HYString h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"shared", -1, &h), 0);
  RunTogether(4, [&](int) {
    for (int i = 0; i < 10000; ++i) {
      HYString c = nullptr;
      if (YStringClone(h, &c) == 0) YStringFree(c);
    }
  });
  // After 40000 pairs of clone and free the count is back at 1; a lost or doubled update would
  // show here.
  EXPECT_EQ(Rec(h)->refCount, 1);
  YStringFree(h);
}

TEST(StringThreads, ConcurrentVariable) {
  HYString values[2] = {};
  ASSERT_EQ(YStringCreateFromStrOrCharsA("first", -1, &values[0]), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("second", -1, &values[1]), 0);
  HYString variable = nullptr;
  // Set before the threads start, so readers must see one of the two values and a null counts as
  // an error.
  ASSERT_EQ(YStringSetConcurrent(values[0], &variable), 0);
  std::atomic<int> bad{0};
  RunTogether(4, [&](int t) {
    for (int i = 0; i < 5000; ++i) {
      if (t < 2) {
        // The two writers run in opposite phase: at i = 0 thread 0 stores the first value and
        // thread 1 the second, then they swap. The variable keeps changing while threads 2 and 3
        // read it.
        if (YStringSetConcurrent(values[(i + t) & 1], &variable) != 0) bad.fetch_add(1);
      } else {
        HYString v = nullptr;
        if (YStringGetConcurrent(&variable, &v) != 0 || (v != values[0] && v != values[1]))
          bad.fetch_add(1);
        YStringFree(v);
      }
    }
  });
  EXPECT_EQ(bad.load(), 0);
  ASSERT_EQ(YStringSetConcurrent(nullptr, &variable), 0);
  // Once the variable is cleared, each value is left with the reference held by the array. A
  // higher count would mean a leaked reference, a lower one a release too many.
  EXPECT_EQ(Rec(values[0])->refCount, 1);
  EXPECT_EQ(Rec(values[1])->refCount, 1);
  YStringFree(values[0]);
  YStringFree(values[1]);
}

}  // namespace
