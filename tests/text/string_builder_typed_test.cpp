// The typed appends and inserts of both builders.
#include "ycore/string_builder_typed.h"

#include <cmath>
#include <functional>
#include <string>

#include "ycore/string_builder.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ycore/object.h"
#include "ytest.h"

namespace {

// Each byte passes through unsigned char, so a byte such as 0xE9 becomes the unit 0x00E9 and not a
// sign-extended 0xFFE9. This lets one 8-bit expected text serve both builders.
std::u16string Widen(const std::string &s) {
  std::u16string w;
  for (char c : s) w.push_back(static_cast<unsigned char>(c));
  return w;
}

// One member in both widths: append(A builder), append(W builder).
struct Member {
  const char *name;
  std::function<YResult(YStringBuilderA *)> a;
  std::function<YResult(YStringBuilderW *)> w;
  const char *text;
};

// The value is pasted into two lambdas that capture nothing, so it has to be a literal or another
// constant, not a local variable. It is converted to the parameter type inside each call, and
// #value only feeds the label that SCOPED_TRACE prints.
#define Y_MEMBER(Name, value, text)                                               \
  Member {                                                                        \
    #Name " " #value, [](YStringBuilderA *b) { return YStringBuilderAppend##Name##A(b, value); }, \
        [](YStringBuilderW *b) { return YStringBuilderAppend##Name##W(b, value); }, text    \
  }

TEST(TypedAppend, EachMemberAppendsItsTypesText) {
  // Most integer rows sit at the edge of their type, where a wrong width or sign would change the
  // digits. Boolean 7 shows that a nonzero value other than 1 still reads "True", 0.00001 takes
  // the exponent form, and the pointer 0xABC is padded with zeros to 16 hex digits.
  const Member members[] = {
      Y_MEMBER(Boolean, 7, "True"),
      Y_MEMBER(Boolean, 0, "False"),
      Y_MEMBER(Byte, 255, "255"),
      Y_MEMBER(SByte, -128, "-128"),
      Y_MEMBER(Int16, -32768, "-32768"),
      Y_MEMBER(UInt16, 65535, "65535"),
      Y_MEMBER(Int32, -7, "-7"),
      Y_MEMBER(UInt32, 4294967295u, "4294967295"),
      Y_MEMBER(Int64, INT64_MIN, "-9223372036854775808"),
      Y_MEMBER(UInt64, UINT64_MAX, "18446744073709551615"),
      Y_MEMBER(SizeType, 0xFFFFFFFFFFFFFFFFu, "18446744073709551615"),
      Y_MEMBER(SSizeType, -1, "-1"),
      Y_MEMBER(Single, 1.5f, "1.5"),
      Y_MEMBER(Double, 0.00001, "1E-5"),
      Y_MEMBER(Pointer, reinterpret_cast<void *>(0xABC), "0000000000000ABC"),
      Y_MEMBER(Result, -5, "-5"),
  };
  for (const Member &m : members) {
    SCOPED_TRACE(m.name);
    YStringBuilderA a;
    YStringBuilderW w;
    // Starting from "<" and not from an empty builder proves that the member adds behind the text
    // already there: Boolean 7 must leave "<True".
    ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&a, "<", -1), 0);
    ASSERT_EQ(YStringBuilderInitWithStrOrCharsW(&w, u"<", -1), 0);
    EXPECT_EQ(m.a(&a), 0);
    EXPECT_EQ(m.w(&w), 0);
    // The string is cut by length and not by a terminator, so a wrong length fails here even when
    // the units in the buffer are right.
    EXPECT_EQ(std::string(a.buffer, static_cast<size_t>(a.length)), std::string("<") + m.text);
    EXPECT_EQ(std::u16string(w.buffer, static_cast<size_t>(w.length)),
              Widen(std::string("<") + m.text));
    YStringBuilderDisposeA(&a);
    YStringBuilderDisposeW(&w);
  }
}

TEST(TypedAppend, InsertsGoThroughTheInsertionCore) {
  YStringBuilderA a;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&a, "[]", -1), 0);
  // Index 1 lies between the brackets, giving "[-12]"; the Boolean at index 0 then moves all of
  // that back to give "True[-12]", 9 units long.
  EXPECT_EQ(YStringBuilderInsertInt32A(&a, 1, -12), 0);
  EXPECT_EQ(YStringBuilderInsertBooleanA(&a, 0, 1), 0);
  EXPECT_EQ(std::string(a.buffer, static_cast<size_t>(a.length)), "True[-12]");
  // The length is 9 here, so index 10 is past the end and the value 5 must not be written.
  EXPECT_EQ(YStringBuilderInsertInt32A(&a, 10, 5), -12);
  EXPECT_LAST_ERROR(-12, "index is greater than YStringBuilder length", "index");
  EXPECT_EQ(YStringBuilderInsertDoubleA(&a, -1, 1.0), -12);
  EXPECT_LAST_ERROR(-12, "index is less than zero", "index");
  // Both rejected inserts must leave the 9 units as they were.
  EXPECT_EQ(a.length, 9);
  YStringBuilderDisposeA(&a);

  YStringBuilderW w;
  ASSERT_EQ(YStringBuilderInitWithStrOrCharsW(&w, u"ab", -1), 0);
  EXPECT_EQ(YStringBuilderInsertUInt64W(&w, 1, 10), 0);
  // The text is now "a10b", so index 4 equals the length. That is the last valid index, and the
  // insert acts as an append.
  EXPECT_EQ(YStringBuilderInsertSizeTypeW(&w, 4, 3), 0);
  EXPECT_EQ(std::u16string(w.buffer, static_cast<size_t>(w.length)), u"a10b3");
  YStringBuilderDisposeW(&w);
}

TEST(TypedAppend, TheTextIsMadeBeforeTheBuilderIsLookedAt) {
  const double nan = std::nan("");
  YStringBuilderA a;
  // A full builder and one with room for the text in place.
  for (int32_t extra : {0, 1024}) {
    ASSERT_EQ(YStringBuilderInitWithStrOrCharsA(&a, "x", -1), 0);
    // The requested capacity is 1 or 1025 units, and the outcome must be the same for both.
    ASSERT_EQ(YStringBuilderEnsureCapacityA(&a, 1 + extra), 0);
    EXPECT_EQ(YStringBuilderAppendDoubleA(&a, nan), -10);
    EXPECT_LAST_ERROR(-10, "Argument is invalid", "value");
    // NaN has no text here, so the failing append must leave the single "x" and a builder that
    // still takes 2.5.
    EXPECT_EQ(a.length, 1);
    EXPECT_EQ(YStringBuilderAppendDoubleA(&a, 2.5), 0);
    EXPECT_EQ(std::string(a.buffer, static_cast<size_t>(a.length)), "x2.5");
    YStringBuilderDisposeA(&a);
  }
  ASSERT_EQ(YStringBuilderInitA(&a), 0);
  // Both arguments are wrong. Getting -10 for the value and not -11 for the builder shows that the
  // number is turned into text first.
  EXPECT_EQ(YStringBuilderAppendDoubleA(nullptr, nan), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value");
  EXPECT_EQ(YStringBuilderAppendDoubleW(nullptr, nan), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "value");
  YStringBuilderDisposeA(&a);

  // With a value that converts, the null builder is the error that remains.
  EXPECT_EQ(YStringBuilderAppendInt32A(nullptr, 1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pStringBuilder");
  // The index is wrong as well, yet the null builder is reported, so the builder is tested before
  // the index.
  EXPECT_EQ(YStringBuilderInsertInt32A(nullptr, -1, 5), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pStringBuilder");
  EXPECT_EQ(YStringBuilderInsertInt32W(nullptr, -1, 5), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pStringBuilder");
}

TEST(TypedAppend, ValuesAndObjects) {
  const int32_t v = 1;
  // Builder and type are both null, and the error names the type, which is therefore tested first.
  EXPECT_EQ(YStringBuilderAppendValuePA(nullptr, nullptr, &v, 4), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pTypeOf");
  EXPECT_EQ(YStringBuilderInsertValuePW(nullptr, 0, nullptr, &v, 4), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pTypeOf");
  // A value's text comes through its type; an object member writes its
  // object's text.
  YStringBuilderW w;
  ASSERT_EQ(YStringBuilderInitW(&w), 0);
  const int32_t code = 24;
  // The same four bytes would read "24" as a plain integer; the type passed beside them turns them
  // into the name "DateTime".
  ASSERT_EQ(YStringBuilderAppendValuePW(&w, &YTypeCodeTypeOf, &code, 4), 0);
  EXPECT_EQ(std::u16string(w.buffer, static_cast<size_t>(w.length)), u"DateTime");
  YStringBuilderA a;
  ASSERT_EQ(YStringBuilderInitA(&a), 0);
  ASSERT_EQ(YStringBuilderAppendValuePA(&a, &YTypeCodeTypeOf, &code, 4), 0);
  // Inserting at 0 puts the "1" of v in front of "DateTime".
  ASSERT_EQ(YStringBuilderInsertValuePA(&a, 0, &YInt32TypeOf, &v, 4), 0);
  EXPECT_EQ(std::string(a.buffer, static_cast<size_t>(a.length)), "1DateTime");
  YStringBuilderDisposeA(&a);
  // The builder is emptied first, so the length test after the failed append can expect 0.
  ASSERT_EQ(YStringBuilderSetLengthW(&w, 0), 0);
  EXPECT_EQ(YStringBuilderAppendObjectW(&w, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hObject");
  EXPECT_EQ(w.length, 0);
  // The call hands out a reference to the type record, which this test gives back with
  // YObjectUnref once the text is read.
  HYType hInt32 = nullptr;
  ASSERT_EQ(YInt32TypeOf(&hInt32), 0);
  ASSERT_EQ(YStringBuilderAppendObjectW(&w, hInt32), 0);  // a type record's text is its name
  EXPECT_EQ(std::u16string(w.buffer, static_cast<size_t>(w.length)), u"YInt32");
  YObjectUnref(hInt32);
  YStringBuilderDisposeW(&w);
}

TEST(TypedAppend, SizeNamesAreTheSixtyFourBitFunctions) {
  // The two function pointers can differ in type, so they are compared as plain addresses. Equal
  // addresses mean that both names denote one function, not two that merely behave alike.
  auto same = [](auto f, auto g) {
    return reinterpret_cast<void *>(f) == reinterpret_cast<void *>(g);
  };
  EXPECT_TRUE(same(&YStringBuilderAppendSizeTypeA, &YStringBuilderAppendUInt64A));
  EXPECT_TRUE(same(&YStringBuilderInsertSizeTypeW, &YStringBuilderInsertUInt64W));
  EXPECT_TRUE(same(&YStringBuilderAppendSSizeTypeW, &YStringBuilderAppendInt64W));
  EXPECT_TRUE(same(&YStringBuilderInsertSSizeTypeA, &YStringBuilderInsertInt64A));
}

}  // namespace
