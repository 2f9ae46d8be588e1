// Enums: values, names, lists of names for sets, numbers, and the order of
// the checks.
#include "core/enum.h"

#include <cstring>
#include <functional>
#include <string>

#include "core/type_registry.h"
#include "test_types.h"
#include "text/string_internal.h"
#include "ycore/enum.h"
#include "ycore/identifier.h"
#include "ycore/memory.h"
#include "ycore/module.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// ReadWrite is Read and Write together, and None gives zero a name of its own. The format and
// parse tests below rely on both.
constexpr YEnumConstantRecord kAccessRows[] = {
    {u"None", 0, 0}, {u"Read", 1, 0}, {u"Write", 2, 0}, {u"ReadWrite", 3, 0}, {u"Exec", 4, 0}};
constexpr ycore::TypeDecl kAccess =
    testtypes::EnumDecl(u"TestAccess", u"TA", testtypes::kFlagsEnum, kAccessRows);
using AccessType = ycore::DeclaredType<kAccess>;

// No constant is 0 or 3, so 3 can be written by name only as the set A, B.
constexpr YEnumConstantRecord kLetterRows[] = {{u"A", 1, 0}, {u"B", 2, 0}};
constexpr ycore::TypeDecl kLetters =
    testtypes::EnumDecl(u"TestLetters", u"TL", testtypes::kPlainEnum, kLetterRows);
using LetterType = ycore::DeclaredType<kLetters>;

// Copies the characters out of the string. The handle stays with the caller, who still has to free
// it.
std::u16string Text(HYString h) {
  const char16_t *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(ycore::ReadForm(h, &text, &length), 0);
  return std::u16string(text, static_cast<size_t>(length));
}

// Formats through the narrow-format entry point and frees the string after copying it, so callers
// have nothing to release.
std::u16string Format(YTypeOfProc typeOf, int32_t value, const char *format) {
  HYString h = nullptr;
  EXPECT_EQ(YEnumToStringPA(typeOf, value, format, &h), 0);
  std::u16string s = Text(h);
  YStringFree(h);
  return s;
}

TEST(EnumText, FormatsNamesListsAndNumbers) {
  // 7 gives "ReadWrite, Exec": the largest fitting constants are used, not Read and Write singly,
  // and they are listed from low to high. In 9 Read fits and the uncovered 8 is written first, as
  // a number. "e" asks for one constant, so 5 falls back to digits; "f" splits 3 even for the
  // plain enum. "<" puts the enum's prefix before each name, as in TL_B, and D4 pads 12 to 0012.
  struct Case {
    YTypeOfProc typeOf;
    int32_t value;
    const char *format;
    const char16_t *text;
  } cases[] = {
      {AccessType::TypeOf, 0, nullptr, u"None"},
      {AccessType::TypeOf, 7, nullptr, u"ReadWrite, Exec"},
      {AccessType::TypeOf, 9, nullptr, u"8, Read"},
      {AccessType::TypeOf, 3, "e", u"ReadWrite"},
      {AccessType::TypeOf, 5, "e", u"5"},
      {LetterType::TypeOf, 3, nullptr, u"3"},
      {LetterType::TypeOf, 3, "f", u"A, B"},
      {LetterType::TypeOf, 2, "gU<", u"TL_B"},
      {LetterType::TypeOf, 12, "D4", u"0012"},
      {YTypeCodeTypeOf, 22, nullptr, u"22"},
      {YTypeCodeTypeOf, 24, nullptr, u"DateTime"},
      {YTypeCodeTypeOf, 14, "gU", u"S_SIZE_TYPE"},
      {YModuleOptionsTypeOf, 5, nullptr, u"Debug, Unicode"},
      {YModuleOptionsTypeOf, 12, "gU<", u"YMO_UNICODE, YMO_NO_ANSI_FUNC"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Format(c.typeOf, c.value, c.format), c.text);
  }
  HYString h = nullptr;
  // The wide-format entry point must agree with the narrow one, and an explicit F gives the same
  // list as the null format did for this flags enum.
  ASSERT_EQ(YEnumToStringPW(AccessType::TypeOf, 7, u"F", &h), 0);
  EXPECT_EQ(Text(h), u"ReadWrite, Exec");
  YStringFree(h);
}

// One parse and its outcome. The value counts only when code is 0; rows that fail carry 0 there
// and it is not compared.
struct ParseCase {
  YTypeOfProc typeOf;
  const char *text;
  const char *format;
  YResult code;
  int32_t value;
};

TEST(EnumText, ParsesNamesListsAndNumbers) {
  const char *kInvalid = "Value contains invalid enum string";
  // Spaces around names are skipped, but an empty element, a trailing comma or a missing comma
  // makes the text invalid. Case matters unless the format letter is a capital, as in "G". Names
  // and numbers mix: "Read, 4" is 1 | 4 = 5. 4294967295 is accepted as 32 bits and comes back as
  // -1. "D+" takes numbers and refuses names.
  ParseCase cases[] = {
      {AccessType::TypeOf, " Read , Write ", nullptr, 0, 3},
      {AccessType::TypeOf, "read", nullptr, -13, 0},
      {AccessType::TypeOf, "read", "G", 0, 1},
      {AccessType::TypeOf, "Read,,Write", nullptr, -13, 0},
      {AccessType::TypeOf, "Read,", nullptr, -13, 0},
      {AccessType::TypeOf, "Read Write", nullptr, -13, 0},
      {AccessType::TypeOf, "", nullptr, -13, 0},
      {AccessType::TypeOf, "Read, 4", nullptr, 0, 5},
      {AccessType::TypeOf, "4294967295", nullptr, 0, -1},
      {AccessType::TypeOf, "Read, Write", "e", -10, 0},
      {LetterType::TypeOf, "A, B", nullptr, -10, 0},
      {LetterType::TypeOf, "A, B", "f", 0, 3},
      {LetterType::TypeOf, "-1", nullptr, 0, -1},
      {LetterType::TypeOf, "12", "D+", 0, 12},
      {LetterType::TypeOf, "A", "D+", -13, 0},
      {LetterType::TypeOf, "TL_B", "gU<", 0, 2},
      {YModuleOptionsTypeOf, "ymo_unicode", "GU<", 0, 4},
  };
  for (const ParseCase &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + (c.format ? c.format : "null"));
    // No row expects 77, so a parse that succeeds without writing its result is caught.
    int32_t value = 77;
    EXPECT_EQ(YEnumParsePA(c.typeOf, c.text, c.format, &value), c.code);
    if (c.code == 0) {
      EXPECT_EQ(value, c.value);
    } else {
      // The two failures stay apart: -13 means text that is not understood, and -10 a set of names
      // where a single constant is wanted.
      EXPECT_LAST_ERROR(c.code, c.code == -13 ? kInvalid : "Value contains enum set");
    }
  }
}

// Names whose display text differs from the raw name: a run of capitals
// longer than the format keeps.
constexpr YEnumConstantRecord kCapitalRows[] = {{u"HTMLParser", 1, 0}, {u"IOType", 2, 0},
                                                {u"Value2", 4, 0},     {u"lowerStart", 8, 0},
                                                {u"ABCd", 16, 0},      {u"XY", 32, 0}};
// Every constant is a bit of its own, so values can be added up to lists: 6 is IOType and Value2,
// and 7 adds the parser.
constexpr ycore::TypeDecl kCapitals =
    testtypes::EnumDecl(u"TestCapitals", u"TC", testtypes::kFlagsEnum, kCapitalRows);
using CapitalType = ycore::DeclaredType<kCapitals>;

TEST(EnumText, NamesAreComparedAsFormatted) {
  // A name is matched against its formatted text, not the raw one. By default HTMLParser is shown
  // as HtmlParser, so the raw spelling fails unless "gT*" keeps it or "G" ignores case. IOType has
  // just two capitals in its run and stays as it is.
  ParseCase cases[] = {
      {CapitalType::TypeOf, "HtmlParser", nullptr, 0, 1},
      {CapitalType::TypeOf, "HTMLParser", nullptr, -13, 0},
      {CapitalType::TypeOf, "HTMLParser", "gT*", 0, 1},
      {CapitalType::TypeOf, "htmlparser", "G", 0, 1},
      {CapitalType::TypeOf, "IOType, Value2", nullptr, 0, 6},
      {CapitalType::TypeOf, "value2", "G", 0, 4},
      {CapitalType::TypeOf, "value_2", "gl", -13, 0},
      {CapitalType::TypeOf, "io_type", "gL", 0, 2},
  };
  for (const ParseCase &c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = 77;
    EXPECT_EQ(YEnumParsePA(c.typeOf, c.text, c.format, &value), c.code);
    if (c.code == 0) {
      EXPECT_EQ(value, c.value);
    }
    // Rows that fail leave an error on the thread; clearing it keeps one row from affecting the
    // next.
    ytest::ClearLastError();
  }
  EXPECT_EQ(Format(CapitalType::TypeOf, 1, nullptr), u"HtmlParser");
  // Every name's text is the identifier formatter's, under any style.
  for (const char *format : {"", "gT1", "gT*", "gl", "gC", "gu"}) {
    for (const YEnumConstantRecord &row : kCapitalRows) {
      SCOPED_TRACE(format);
      HYString hExpected = nullptr;
      const std::string inner = *format ? format + 1 : "";
      const std::u16string wideInner(inner.begin(), inner.end());
      ASSERT_EQ(YTypeIdentifierToStringW(row.szName, wideInner.c_str(), &hExpected), 0);
      EXPECT_EQ(Format(CapitalType::TypeOf, row.value, format), Text(hExpected));
      int32_t value = 0;
      // Goes the other way too: the text must parse back to the same constant under the same
      // format. This needs the names to stay different from one another in every style listed.
      EXPECT_EQ(YEnumParsePW(CapitalType::TypeOf, Text(hExpected).c_str(),
                             std::u16string(format, format + strlen(format)).c_str(), &value),
                0);
      EXPECT_EQ(value, row.value);
      YStringFree(hExpected);
    }
  }
  EXPECT_EQ(Format(CapitalType::TypeOf, 7, "gL"), u"html_parser, io_type, value2");
}

TEST(EnumText, TryParseTurnsOnlyUnknownTextIntoZero) {
  HYType hLetters = nullptr;
  ASSERT_EQ(LetterType::TypeOf(&hLetters), 0);
  HYString hC = nullptr, hAB = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("C", -1, &hC), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("A, B", -1, &hAB), 0);
  // Both outputs start at values no call here should leave behind, so the zeros below prove that
  // they were written.
  int32_t value = 5;
  uint32_t result = 9;
  // An unknown name is an ordinary answer: the call succeeds, result and value become 0, and no
  // last error is set.
  ASSERT_EQ(YEnumTryParseN(hLetters, hC, nullptr, &value, &result), 0);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  // A set of known names in a plain enum is still a failure with its error, even in the Try form.
  EXPECT_EQ(YEnumTryParseN(hLetters, hAB, nullptr, &value, &result), -10);
  EXPECT_LAST_ERROR(-10, "Value contains enum set");
  EXPECT_EQ(YEnumTryParseN(hLetters, hC, nullptr, &value, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  ASSERT_EQ(YEnumTryParsePW(LetterType::TypeOf, u"B", nullptr, &value, &result), 0);
  EXPECT_EQ(result, 1u);
  EXPECT_EQ(value, 2);
  // The same text that failed above is accepted with "f": A | B = 3.
  ASSERT_EQ(YEnumParsePVNW(LetterType::TypeOf, hAB, u"f", &value), 0);
  EXPECT_EQ(value, 3);
  YStringFree(hC);
  YStringFree(hAB);
  YObjectUnref(hLetters);
}

TEST(EnumValues, ListsAndDefinedValues) {
  HYType hLetters = nullptr, hCodes = nullptr;
  ASSERT_EQ(LetterType::TypeOf(&hLetters), 0);
  ASSERT_EQ(YTypeCodeTypeOf(&hCodes), 0);
  uint32_t valid = 9;
  // 3 is A | B, but no constant of the enum equals it, so it is not defined.
  ASSERT_EQ(YEnumIsDefined(hLetters, 3, &valid), 0);
  EXPECT_EQ(valid, 0u);
  ASSERT_EQ(YEnumIsDefinedP(LetterType::TypeOf, 2, &valid), 0);
  EXPECT_EQ(valid, 1u);
  int32_t count = 0;
  // A null array asks for the count alone.
  ASSERT_EQ(YEnumGetValues(hLetters, nullptr, &count), 0);
  EXPECT_EQ(count, 2);
  int32_t codes[35] = {};
  // count still holds 2 from the call before, yet all 35 values are written. The incoming count is
  // not a capacity, so the array must have room for every constant.
  ASSERT_EQ(YEnumGetValuesP(YTypeCodeTypeOf, codes, &count), 0);
  EXPECT_EQ(count, 35);
  // 24 stands before 23, so the values are not sorted by number.
  EXPECT_EQ(codes[22], 24);
  EXPECT_EQ(codes[23], 23);

  HYType hMemory = nullptr;
  ASSERT_EQ(YMemoryTypeTypeOf(&hMemory), 0);
  // The handle points at the type record, and the cast to YEnumType is valid because this type is
  // an enum. It gives access to the constants by index.
  const auto *pMemory = static_cast<const YEnumType *>(hMemory);
  HYString h = nullptr;
  ASSERT_EQ(YEnumConstantGetFullName(pMemory, &pMemory->arEnumConstants[4], nullptr, &h), 0);
  EXPECT_EQ(Text(h), u"Win32Local");
  YStringFree(h);
  YObjectUnref(hMemory);
  YObjectUnref(hCodes);
  YObjectUnref(hLetters);
}

int gTypeOfCalls = 0;
// Supplies a type that is not an enum and counts how often it is asked for, so the tests can see
// whether the type was fetched before a check failed.
YResult CountingModuleTypeOf(HYType *phType) {
  ++gTypeOfCalls;
  return YModuleTypeOf(phType);
}

TEST(EnumValues, CheckOrder) {
  uint32_t valid = 0;
  int32_t count = 0;
  // Both the type and the result are null, and the result is the one reported.
  EXPECT_EQ(YEnumIsDefined(nullptr, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pIsValid");
  gTypeOfCalls = 0;
  // The type is fetched once, then the null result is reported with -11. The complaint about a
  // type that is not an enum, -10, appears below once the pointer is valid, so it is the later
  // check.
  EXPECT_EQ(YEnumIsDefinedP(CountingModuleTypeOf, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pIsValid");
  EXPECT_EQ(gTypeOfCalls, 1);
  EXPECT_EQ(YEnumIsDefinedP(CountingModuleTypeOf, 0, &valid), -10);
  EXPECT_LAST_ERROR(-10, "The specified type is not an enum type");
  EXPECT_EQ(YEnumGetValuesP(CountingModuleTypeOf, nullptr, &count), -10);
  EXPECT_LAST_ERROR(-10, "The specified type is not an enum type");
  EXPECT_EQ(YEnumGetValues(nullptr, nullptr, &count), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_EQ(YEnumGetValuesP(nullptr, nullptr, &count), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pTypeOf");
  EXPECT_EQ(YEnumGetValuesP(LetterType::TypeOf, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValueCount");

  // The workers' own checks; the style's name is the one it always had.
  HYString inner = nullptr;
  EXPECT_EQ(ycore::YEnumParseFormat(nullptr, &inner, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pFormat");
  HYType hLetters = nullptr;
  ASSERT_EQ(LetterType::TypeOf(&hLetters), 0);
  const auto *pLetters = static_cast<const YEnumType *>(hLetters);
  int64_t wide = 0;
  // Enum values are 32 bits wide, so a size of 8 is refused. The other arguments are null as well,
  // yet valueSize is the one reported; the text form below does the same.
  EXPECT_EQ(ycore::YEnumParseValue(pLetters, nullptr, nullptr, 0, &wide, 8, nullptr), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valueSize");
  EXPECT_EQ(ycore::YEnumValueToString(pLetters, &wide, 8, nullptr, &inner), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "valueSize");
  YObjectUnref(hLetters);
}

}  // namespace
