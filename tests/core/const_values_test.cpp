// Constants of member records as values: the standard-value membership
// test (tables, enum constants, flags walks), the comparison with a value
// and the box made from a constant, with the order of their checks.
#include "core/const_values.h"

#include <string>

#include "test_types.h"
#include "tests/values/string_result.h"
#include "ycore/string.h"
#include "ycore/value.h"

namespace {

// Three separate bits, so 0 to 7 are all sums of constants, while 8 and above hold a bit that no
// constant covers.
constexpr YEnumConstantRecord kBitRows[] = {{u"One", 1, 0}, {u"Two", 2, 0}, {u"Four", 4, 0}};
constexpr ycore::TypeDecl kBits =
    testtypes::EnumDecl(u"TestStdBits", u"TSB", testtypes::kFlagsEnum, kBitRows);
using BitsType = ycore::DeclaredType<kBits>;

// AB is A and B together. A walk that starts at the last constant takes 3 away in one step, and 1
// and 2 still match on their own.
constexpr YEnumConstantRecord kOverlapRows[] = {{u"A", 1, 0}, {u"B", 2, 0}, {u"AB", 3, 0}};
constexpr ycore::TypeDecl kOverlap =
    testtypes::EnumDecl(u"TestStdOverlap", u"TSO", testtypes::kFlagsEnum, kOverlapRows);
using OverlapType = ycore::DeclaredType<kOverlap>;

// Three and Six share bit 2. For 7 the walk takes Six away first and leaves 1, which does not
// contain Three, so 7 is not found although 3 | 6 is 7.
constexpr YEnumConstantRecord kGreedyRows[] = {{u"Three", 3, 0}, {u"Six", 6, 0}};
constexpr ycore::TypeDecl kGreedy =
    testtypes::EnumDecl(u"TestStdGreedy", u"TSG", testtypes::kFlagsEnum, kGreedyRows);
using GreedyType = ycore::DeclaredType<kGreedy>;

// The last constant covers the value at once; from the first it would not.
constexpr YEnumConstantRecord kWholeRows[] = {{u"Low", 3, 0}, {u"All", 7, 0}};
// For 7, All leaves 0 at once; taking Low first would leave 4, which no constant covers. The value
// 4 lies inside All but contains neither constant whole, so it is not standard.
constexpr ycore::TypeDecl kWhole =
    testtypes::EnumDecl(u"TestStdWhole", u"TSW", testtypes::kFlagsEnum, kWholeRows);
using WholeType = ycore::DeclaredType<kWhole>;

constexpr YEnumConstantRecord kPlainRows[] = {{u"Left", 1, 0}, {u"Right", 2, 0}};
constexpr ycore::TypeDecl kPlain =
    testtypes::EnumDecl(u"TestStdPlain", u"TSP", testtypes::kPlainEnum, kPlainRows);
using PlainType = ycore::DeclaredType<kPlain>;

// Asks without a table, so the type itself decides what is standard. The result starts at 7, which
// is neither answer, so a call that returns 0 without writing it shows up as a mismatch.
uint32_t IsStd(HYType hType, YAttributes attributes, uint32_t value) {
  uint32_t found = 7;
  EXPECT_EQ(ycore::YTypeIsStdValue(hType, attributes, nullptr, 0, &value, sizeof value, &found), 0);
  return found;
}

TEST(IsStdValue, EnumConstantsAndFlagsWalks) {
  testtypes::TypeRef bits(BitsType::TypeOf), overlap(OverlapType::TypeOf),
      greedy(GreedyType::TypeOf), whole(WholeType::TypeOf), plain(PlainType::TypeOf), boolean(YBooleanTypeOf),
      int32(YInt32TypeOf);
  struct Case {
    HYType hType;
    YAttributes attributes;
    uint32_t value;
    uint32_t found;
  };
  // Zero tells the modes apart: a flags walk accepts it as the empty combination, but with
  // YASingleValue or a plain enum some constant must equal it, and none here does. For 9 the walk
  // passes Four and Two, takes One away and is left with 8, so the answer is 0.
  const Case cases[] = {
      // Flags: combinations of constants, and 0.
      {bits, 0, 5, 1},
      {bits, 0, 0, 1},
      {bits, 0, 7, 1},
      {bits, 0, 8, 0},
      {bits, 0, 9, 0},
      // SingleValue: the constants one by one.
      {bits, YASingleValue, 5, 0},
      {bits, YASingleValue, 0, 0},
      {bits, YASingleValue, 1, 1},
      {bits, YASingleValue, 2, 1},
      {bits, YASingleValue, 4, 1},
      // The walk removes from the last constant first.
      {overlap, 0, 0, 1},
      {overlap, 0, 1, 1},
      {overlap, 0, 2, 1},
      {overlap, 0, 3, 1},
      {greedy, 0, 3, 1},
      {greedy, 0, 6, 1},
      {greedy, 0, 7, 0},
      {whole, 0, 7, 1},
      {whole, 0, 4, 0},
      // A plain enum: only its constants.
      {plain, 0, 2, 1},
      {plain, 0, 3, 0},
      {plain, 0, 0, 0},
      // Without table a Boolean has 0 and 1; other types have none.
      {boolean, 0, 0, 1},
      {boolean, 0, 1, 1},
      {boolean, 0, 2, 0},
      {int32, 0, 1, 0},
  };
  for (const Case &c : cases) {
    // The type is not printed, and rows of different types can share attributes and value, so the
    // row's index is what identifies a failure.
    SCOPED_TRACE(testing::Message() << static_cast<int>(&c - cases) << ": "
                                    << c.attributes << " " << c.value);
    EXPECT_EQ(IsStd(c.hType, c.attributes, c.value), c.found);
  }
}

TEST(IsStdValue, TablesOfNumbersAndTexts) {
  testtypes::TypeRef int32(YInt32TypeOf), string(YStringTypeOf), bits(BitsType::TypeOf);
  const YStdValueRecord numbers[] = {{u"Ten", {{10}, 0}}, {u"Twenty", {{20}, 0}}};
  uint32_t found = 7;
  // 30 comes last on purpose: found still holds 1 from 20, so the call has to write the 0 itself.
  for (const int32_t value : {10, 20, 30}) {
    EXPECT_EQ(ycore::YTypeIsStdValue(int32, YAStdValues, numbers, 2, &value, 4, &found), 0);
    EXPECT_EQ(found, value != 30 ? 1u : 0u);
  }
  // The table replaces the enum's constants.
  const uint32_t one = 1;
  // 1 is the constant One of this enum, but the table lists 10 and 20, so the answer must be 0.
  EXPECT_EQ(ycore::YTypeIsStdValue(bits, YAStdValues, numbers, 2, &one, 4, &found), 0);
  EXPECT_EQ(found, 0u);
  // An empty table has no standard value and reads no value.
  found = 7;
  // The null value and size 0 would fail the argument checks if the table had a row. Success here
  // means that an empty table is answered before the value is looked at.
  EXPECT_EQ(ycore::YTypeIsStdValue(int32, YAStdValues, nullptr, 0, nullptr, 0, &found), 0);
  EXPECT_EQ(found, 0u);

  // Texts match equal strings, not only the record's own text.
  YStdValueRecord texts[2] = {};
  texts[0].szName = u"First";
  texts[0].value.szValue = u"alpha";
  texts[1].szName = u"Second";
  texts[1].value.szValue = u"beta";
  // The value of a string type is its handle, so the call gets the address of hText and the size
  // of a pointer, 8. The handle is new in each round and shares no pointer with the table; beta
  // can match by content alone.
  for (const char16_t *text : {u"beta", u"gamma"}) {
    HYString hText = nullptr;
    ASSERT_EQ(YStringCreateFromStrOrCharsW(text, -1, &hText), 0);
    EXPECT_EQ(ycore::YTypeIsStdValue(string, YAStdValues, texts, 2, &hText, 8, &found), 0);
    EXPECT_EQ(found, text[0] == u'b' ? 1u : 0u);
    YStringFree(hText);
  }
}

TEST(IsStdValue, ChecksInTheirOrder) {
  testtypes::TypeRef int32(YInt32TypeOf);
  const YStdValueRecord one[] = {{u"One", {{1}, 0}}};
  const int32_t value = 1;
  uint32_t found = 0;
  struct Case {
    HYType hType;
    const YStdValueRecord *arStdValues;
    int32_t count;
    const void *pValue;
    uint64_t size;
    uint32_t *pResult;
    YResult code;
    const char *message;
    const char *param;
  };
  // Most rows break several rules at once, and the expected error names the one checked first.
  // Read downwards they give the order: arStdValues, stdValueCount, pResult, hType, pValue, size.
  // The second row has both a null table and a count of -1, and the table is reported. Reordering
  // the checks changes which error a caller sees.
  const Case cases[] = {
      {nullptr, nullptr, 2, &value, 4, nullptr, -11, "Argument is NULL", "arStdValues"},
      {nullptr, nullptr, -1, &value, 4, nullptr, -11, "Argument is NULL", "arStdValues"},
      {nullptr, one, -1, &value, 4, nullptr, -12, "stdValueCount is less than zero",
       "stdValueCount"},
      {nullptr, one, 1, &value, 4, nullptr, -11, "Argument is NULL", "pResult"},
      {nullptr, one, 1, &value, 4, &found, -11, "Argument is NULL", "hType"},
      {int32, one, 1, nullptr, 4, &found, -11, "Argument is NULL", "pValue"},
      {int32, one, 1, &value, 8, &found, -10,
       "Value size is not equal to specified type instance size", nullptr},
  };
  for (const Case &c : cases) {
    // The size row has no parameter name, so its message labels the trace.
    SCOPED_TRACE(c.param != nullptr ? c.param : c.message);
    EXPECT_EQ(ycore::YTypeIsStdValue(c.hType, YAStdValues, c.arStdValues, c.count, c.pValue,
                                     c.size, c.pResult),
              c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
}

TEST(CompareConstValue, OrderOfTheConstantAgainstTheValue) {
  testtypes::TypeRef int32(YInt32TypeOf), string(YStringTypeOf);
  YConstValue five{};
  five.value = 5;
  struct Case {
    int32_t value;
    int sign;  // of the constant's order against the value
  };
  // The constant is the left operand: 5 against 3 is positive, and 5 against 8 is negative.
  for (const Case c : {Case{3, 1}, Case{5, 0}, Case{8, -1}}) {
    // 99 counts as sign 1, so an unwritten result would fail the rows for 5 and 8.
    int32_t order = 99;
    EXPECT_EQ(ycore::YTypeCompareConstValue(int32, &five, &c.value, 4, &order), 0);
    // Reduces the order to -1, 0 or 1, because the test fixes its sign and not its size.
    EXPECT_EQ((order > 0) - (order < 0), c.sign);
  }
  // For a string type the constant is read from szValue, while the other side is passed as the
  // address of a handle. "m" sorts after "a", so the order is positive.
  YConstValue text{};
  text.szValue = u"m";
  HYString hA = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"a", -1, &hA), 0);
  int32_t order = 0;
  EXPECT_EQ(ycore::YTypeCompareConstValue(string, &text, &hA, 8, &order), 0);
  EXPECT_GT(order, 0);
  YStringFree(hA);

  const int32_t value = 1;
  struct Check {
    HYType hType;
    const YConstValue *pConst;
    const void *pValue;
    int32_t *pResult;
    const char *param;
  };
  // Each row supplies one more argument than the row before, so the reported name moves along in
  // the order of the checks. The type comes last, after both values and the result pointer.
  const Check checks[] = {
      {nullptr, nullptr, nullptr, nullptr, "pConstValue"},
      {nullptr, &five, nullptr, nullptr, "pValue"},
      {nullptr, &five, &value, nullptr, "pResult"},
      {nullptr, &five, &value, &order, "hType"},
  };
  for (const Check &c : checks) {
    EXPECT_EQ(ycore::YTypeCompareConstValue(c.hType, c.pConst, c.pValue, 4, c.pResult), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", c.param);
  }
}

TEST(CreateValueFromConst, TextsNullablesAndChecks) {
  testtypes::TypeRef int64(YInt64TypeOf), string(YStringTypeOf);
  YConstValue seven{};
  seven.value = 7;
  HYValue hValue = nullptr;
  // A constant boxed with YANullable still reads back as a plain 7 through YValueToInt64.
  ASSERT_EQ(ycore::YTypeCreateValueFromConst(int64, YANullable, &seven, &hValue), 0);
  int64_t read = 0;
  EXPECT_EQ(YValueToInt64(hValue, 0, nullptr, &read), 0);
  EXPECT_EQ(read, 7);
  // The created value is a reference that the test owns. It must be released before hValue is used
  // again for the text below.
  YObjectUnref(hValue);

  YConstValue text{};
  text.szValue = u"words";
  ASSERT_EQ(ycore::YTypeCreateValueFromConst(string, 0, &text, &hValue), 0);
  HYString hText = nullptr;
  EXPECT_EQ(YValueToString(hValue, 0, nullptr, &hText), 0);
  EXPECT_EQ(ytest::TakeText(hText), "words");
  YObjectUnref(hValue);

  // Here phValue is the one missing argument. The next call leaves out both pointers and gets
  // pConstValue, so the constant is checked before the output.
  EXPECT_EQ(ycore::YTypeCreateValueFromConst(int64, 0, &seven, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  EXPECT_EQ(ycore::YTypeCreateValueFromConst(int64, 0, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pConstValue");
}

}  // namespace
