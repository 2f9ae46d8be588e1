// Key/value and name/value pairs, and set values by standard-value names.
#include <string>

#include "../core/test_types.h"
#include "core/member_records.h"
#include "core/value_text.h"
#include "text/string_floor.h"
#include "ytest.h"
#include "ycore/object.h"
#include "ycore/pair.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value.h"
#include "ycore/value_types.h"

namespace {

using testtypes::Count;

// Checks the key/value and name/value pair structs and the text form of values that combine named
// bits. Reference counts show what the pairs own: creating and copying a pair add a reference to
// its members, and disposing takes it away. The last test turns a number into names and back
// through the same rows, so both directions have to agree.
std::u16string Text(HYString h) {
  const char16_t *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(ycore::ReadForm(h, &text, &length), 0);
  return std::u16string(text, static_cast<size_t>(length));
}

TEST(Pair, KeyValueOwnsItsReferencesAndSetsOverItself) {
  HYValue k = nullptr, v = nullptr;
  ASSERT_EQ(YValueCreateFromInt32(1, 0, &k), 0);
  ASSERT_EQ(YValueCreateFromInt32(2, 0, &v), 0);
  YKeyValuePair p{}, q{};
  ASSERT_EQ(YKeyValuePairCreate(k, v, &p), 0);
  // One reference belongs to the test's own variable, the other to the pair.
  EXPECT_EQ(Count(k), 2);
  // Source and destination are the same pair. The counts must still be 2 afterwards, so whatever
  // is released has to be matched by what is taken.
  ASSERT_EQ(YKeyValuePairSet(&p, &p), 0);
  EXPECT_EQ(Count(k), 2);
  EXPECT_EQ(Count(v), 2);
  ASSERT_EQ(YKeyValuePairCopy(&p, &q), 0);
  EXPECT_EQ(Count(v), 3);
  ASSERT_EQ(YKeyValuePairDispose(&q), 0);
  EXPECT_EQ(q.Key, nullptr);
  EXPECT_EQ(Count(v), 2);
  YKeyValuePair empty{};
  // A pair may hold null for both members, and disposing such a pair succeeds too.
  ASSERT_EQ(YKeyValuePairCreate(nullptr, nullptr, &empty), 0);
  ASSERT_EQ(YKeyValuePairDispose(&empty), 0);
  EXPECT_EQ(YKeyValuePairCreate(k, v, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  // The type's copy operation checks the sizes first.
  testtypes::TypeRef type(YKeyValuePairTypeOf);
  YKeyValuePair dst{};
  // The source size of 16 fits a pair of two 8-byte handles, while 8 for the destination is too
  // small. The call is refused before anything is copied, so dst keeps its null key.
  EXPECT_EQ(static_cast<YType *>(static_cast<HYType>(type))->pCopyValue(&p, 16, &dst, 8), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "dstValueSize");
  EXPECT_EQ(dst.Key, nullptr);
  YKeyValuePairDispose(&p);
  YObjectUnref(k);
  YObjectUnref(v);
}

TEST(Pair, NameValueCopiesTheName) {
  YNameValuePair p{};
  {
    char16_t name[] = u"stack";
    ASSERT_EQ(YNameValuePairCreateW(name, nullptr, &p), 0);
    // Changes the caller's buffer after creation. The key still reads stack below, so the pair
    // holds its own copy of the text.
    name[0] = u'X';
  }
  EXPECT_EQ(Text(p.Key), u"stack");
  YNameValuePair q{};
  ASSERT_EQ(YNameValuePairCopy(&p, &q), 0);
  ASSERT_EQ(YNameValuePairSet(&q, &q), 0);
  EXPECT_EQ(Text(q.Key), u"stack");
  YNameValuePairDispose(&q);
  YNameValuePairDispose(&p);
  EXPECT_EQ(p.Key, nullptr);
}

// Sets by names: A = 1, B = 2, C = 4; 13 has a bit no row names.
TEST(StdValueSets, FormatAndParseBack) {
  const YStdValueRecord rows[] = {{u"A", {{1}, 0}}, {u"B", {{2}, 0}}, {u"C", {{4}, 0}}};
  YPropertyRecord field = ycore::FieldRow(u"Flags", YInt32TypeOf, 0, YAPublic | YAStdValues | YASet);
  field.arStdValues = rows;
  field.stdValueCount = 3;
  testtypes::TypeRef int32(YInt32TypeOf);
  // 13 is 8 + 4 + 1. The rows A and C cover 1 and 4, and the remaining 8 has no name.
  const int32_t thirteen = 13;
  HYString h = nullptr;
  ASSERT_EQ(ycore::YTypeValueToStringWithStdValues(int32, field.attributes, &thirteen, 4,
                                                   ycore::YTypeGetRecordStdValueCount,
                                                   ycore::YTypeGetRecordStdValue, &field, nullptr,
                                                   &h),
            0);
  // The unnamed rest comes first as a number, followed by the names in row order.
  EXPECT_EQ(Text(h), u"8, A, C");
  int32_t back = 0;
  ASSERT_EQ(ycore::YTypeParseValueWithStdValues(int32, field.attributes, h,
                                                ycore::YTypeGetRecordStdValueCount,
                                                ycore::YTypeGetRecordStdValue, &field, nullptr,
                                                &back, 4),
            0);
  // Parsing accepts the mix of number and names and combines them again: 8, 1 and 4 give 13.
  EXPECT_EQ(back, 13);
  YStringFree(h);
}

}  // namespace
