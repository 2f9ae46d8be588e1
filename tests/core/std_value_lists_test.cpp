// Standard values as name-value pairs: which list applies, its order in the
// two forms, and the checks.
#include <functional>
#include <string>
#include <vector>

#include "failing_calls.h"
#include "member_test_types.h"
#include "test_types.h"
#include "ycore/boolean.h"
#include "ycore/enum.h"
#include "ycore/guid.h"
#include "ycore/memory.h"
#include "ycore/pair.h"
#include "ycore/property_values.h"
#include "ycore/string.h"
#include "ycore/value.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

using testtypes::TypeRef;

// A plain copy of a name and number, so that a test can compare them after the library's pair has
// been disposed.
struct Pair {
  std::u16string name;
  int32_t value;
};

// Consumes the pair: its key and value are gone afterwards, so anything else a test wants from
// them has to be checked first. The value stays -1 if the conversion fails.
Pair Read(YNameValuePair &pair) {
  Pair out{membertypes::TextOf(pair.Key), -1};
  EXPECT_EQ(YValueToInt32(pair.Value, 0, nullptr, &out.value), 0);
  EXPECT_EQ(YNameValuePairDispose(&pair), 0);
  return out;
}

// Ownership is given back in two steps: Read disposes the contents of each pair, then YFree
// releases the array. Since n starts at -1, a failed call that leaves it alone reads no pairs.
std::vector<Pair> ReadAll(HYType hType, YAttributes attributes, const YStdValueRecord *rows,
                          int32_t count) {
  YNameValuePair *pairs = nullptr;
  int32_t n = -1;
  EXPECT_EQ(YTypeGetStdValues(hType, attributes, rows, count, &pairs, &n), 0);
  std::vector<Pair> out;
  for (int32_t i = 0; i < n; ++i) out.push_back(Read(pairs[i]));
  YFree(pairs);
  return out;
}

bool operator==(const Pair &a, const Pair &b) { return a.name == b.name && a.value == b.value; }

const YStdValueRecord kRows[] = {{u"Low", {{1}, 0}}, {u"High", {{9}, 0}}};

TEST(StdValueLists, TheTableTheBooleanPairAndAnEnumsConstants) {
  TypeRef int32(YInt32TypeOf), boolean(YBooleanTypeOf), code(YTypeCodeTypeOf);
  int32_t count = -1;
  ASSERT_EQ(YTypeGetStdValueCount(int32, YAStdValues, kRows, 2, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ReadAll(int32, YAStdValues, kRows, 2), (std::vector<Pair>{{u"Low", 1}, {u"High", 9}}));
  // Without StdValues the table is not the list.
  ASSERT_EQ(YTypeGetStdValueCount(int32, 0, kRows, 2, &count), 0);
  EXPECT_EQ(count, 0);

  // One by one False comes first, all at once True does.
  YNameValuePair pair{};
  ASSERT_EQ(YTypeGetStdValue(boolean, 0, nullptr, 0, 0, &pair), 0);
  EXPECT_EQ(Read(pair), (Pair{u"False", 0}));
  ASSERT_EQ(YTypeGetStdValue(boolean, 0, nullptr, 0, 1, &pair), 0);
  EXPECT_EQ(Read(pair), (Pair{u"True", 1}));
  EXPECT_EQ(ReadAll(boolean, 0, nullptr, 0), (std::vector<Pair>{{u"True", 1}, {u"False", 0}}));
  // The boolean list has two entries, so 2 is the first index past its end.
  EXPECT_EQ(YTypeGetStdValue(boolean, 0, nullptr, 0, 2, &pair), -12);
  EXPECT_LAST_ERROR(-12, "Argument is out of range", "index");

  // An enum's constants carry the names its full-name function gives and
  // 4-byte values of the enum type.
  const YEnumType *pEnum = static_cast<const YEnumType *>(static_cast<HYType>(code));
  ASSERT_EQ(YTypeGetStdValueCount(code, 0, nullptr, 0, &count), 0);
  EXPECT_EQ(count, pEnum->enumConstantCount);
  // Entry 4 is compared with arEnumConstants[4], which also shows that the list follows the order
  // of the enum's record.
  ASSERT_EQ(YTypeGetStdValue(code, 0, nullptr, 0, 4, &pair), 0);
  HYType valueType = nullptr;
  ASSERT_EQ(YValueGetValueType(pair.Value, &valueType), 0);
  EXPECT_EQ(valueType, static_cast<HYType>(code));
  YObjectUnref(valueType);
  HYString expected = nullptr;
  ASSERT_EQ(YEnumConstantGetFullName(pEnum, &pEnum->arEnumConstants[4], nullptr, &expected), 0);
  YBoolean equal = 0;
  // The key has to be compared here, because Read below disposes the pair.
  ASSERT_EQ(YStringEqualsN(pair.Key, expected, 0, &equal), 0);
  EXPECT_EQ(equal, 1);
  YStringFree(expected);
  EXPECT_EQ(Read(pair).value, pEnum->arEnumConstants[4].value);
  EXPECT_TRUE(ytest::NoLeaks());
}

TEST(StdValueLists, AnEmptyTable) {
  TypeRef int32(YInt32TypeOf);
  int32_t count = -1;
  ASSERT_EQ(YTypeGetStdValueCount(int32, YAStdValues, nullptr, 0, &count), 0);
  EXPECT_EQ(count, 0);
  // A non-null start value shows that an empty list really sets the array to null and does not
  // just leave the variable alone.
  YNameValuePair *pairs = reinterpret_cast<YNameValuePair *>(uintptr_t{1});
  ASSERT_EQ(YTypeGetStdValues(int32, YAStdValues, nullptr, 0, &pairs, &count), 0);
  EXPECT_EQ(pairs, nullptr);
  EXPECT_EQ(count, 0);
  YNameValuePair pair{};
  EXPECT_EQ(YTypeGetStdValue(int32, YAStdValues, nullptr, 0, 0, &pair), -12);
  EXPECT_LAST_ERROR(-12, "Argument is out of range", "index");
}

TEST(StdValueLists, Checks) {
  TypeRef int32(YInt32TypeOf);
  int32_t count = 0;
  YNameValuePair pair{};
  YNameValuePair *pairs = nullptr;
  // Each case breaks one argument and names the code, message and argument expected: -11 for a
  // null and -12 for a number out of range. Several pass attributes 0, so the table's arguments
  // are checked even when the table is not the list. A null table is refused here because the
  // count is 2; with a count of 0 it is accepted.
  ytest::ExpectFailures({
      {"null type", [&] { return YTypeGetStdValueCount(nullptr, 0, kRows, 2, &count); }, -11,
       nullptr, "hType"},
      {"negative count", [&] { return YTypeGetStdValue(int32, 0, kRows, -1, 0, &pair); }, -12,
       "stdValueCount is less than zero", "stdValueCount"},
      {"null table", [&] { return YTypeGetStdValues(int32, 0, nullptr, 2, &pairs, &count); }, -11,
       nullptr, "arStdValues"},
      {"negative index", [&] { return YTypeGetStdValue(int32, YAStdValues, kRows, 2, -1, &pair); },
       -12, "index is less than zero", "index"},
      {"null pair", [&] { return YTypeGetStdValue(int32, YAStdValues, kRows, 2, 0, nullptr); }, -11,
       nullptr, "pValue"},
      {"null count", [&] { return YTypeGetStdValueCount(int32, 0, kRows, 2, nullptr); }, -11,
       nullptr, "pValue"},
      {"null array", [&] { return YTypeGetStdValues(int32, 0, kRows, 2, nullptr, &count); }, -11,
       nullptr, "parValues"},
      {"null length", [&] { return YTypeGetStdValues(int32, 0, kRows, 2, &pairs, nullptr); }, -11,
       nullptr, "pValueCount"},
  });
}

// A row whose constant does not parse stops the list: no pair survives and
// the out-parameters keep what they held.
TEST(StdValueLists, AFailureLeavesNothingBehind) {
  TypeRef guid(YGuidTypeOf);
  // The first row parses and the second does not, so the call fails when one pair may already
  // exist and has to be given up. The texts are stored as pointers in the constant's integer
  // member.
  const YStdValueRecord rows[] = {
      {u"Zero", {{reinterpret_cast<uint64_t>(u"00000000-0000-0000-0000-000000000000")}, 0}},
      {u"Bad", {{reinterpret_cast<uint64_t>(u"not a guid")}, 0}}};
  YNameValuePair *pairs = reinterpret_cast<YNameValuePair *>(uintptr_t{1});
  int32_t count = -1;
  EXPECT_LT(YTypeGetStdValues(guid, YAStdValues, rows, 2, &pairs, &count), 0);
  // The failed call leaves a last error behind, which is cleared before leaks are looked for.
  ytest::ClearLastError();
  EXPECT_EQ(pairs, reinterpret_cast<YNameValuePair *>(uintptr_t{1}));
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(ytest::NoLeaks());
}

}  // namespace
