// The field rows of the struct value types: names, types, offsets and
// attributes as the types declare them, found by name.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "member_rows.h"
#include "ycore/composite.h"
#include "ycore/guid.h"
#include "ycore/member.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

struct Field {
  const char16_t *name;
  YTypeOfProc pTypeOf;
  uint64_t offset;
  uint32_t attributes;
};

struct Case {
  const char *type;
  YTypeOfProc pTypeOf;
  std::vector<Field> fields;
};

const YStructType *StructOf(YTypeOfProc pTypeOf) {
  HYType h = nullptr;
  EXPECT_EQ(pTypeOf(&h), 0);
  YObjectUnref(h);  // the registry keeps the record
  return static_cast<const YStructType *>(h);
}

TEST(ValueFields, StructTypesListTheirFields) {
  const std::vector<Case> cases = {
      {"YGuid",
       YGuidTypeOf,
       {{u"Data1", YUInt32TypeOf, 0, YASignNeutral},
        {u"Data2", YUInt16TypeOf, 4, YASignNeutral},
        {u"Data3", YUInt16TypeOf, 6, YASignNeutral},
        {u"Data40", YUInt8TypeOf, 8, YASignNeutral},
        {u"Data41", YUInt8TypeOf, 9, YASignNeutral},
        {u"Data42", YUInt8TypeOf, 10, YASignNeutral},
        {u"Data43", YUInt8TypeOf, 11, YASignNeutral},
        {u"Data44", YUInt8TypeOf, 12, YASignNeutral},
        {u"Data45", YUInt8TypeOf, 13, YASignNeutral},
        {u"Data46", YUInt8TypeOf, 14, YASignNeutral},
        {u"Data47", YUInt8TypeOf, 15, YASignNeutral}}},
      {"YComplex",
       YComplexTypeOf,
       {{u"Real", YDoubleTypeOf, 0, YAPublic}, {u"Imaginary", YDoubleTypeOf, 8, YAPublic}}},
      {"YIndexPair",
       YIndexPairTypeOf,
       {{u"Index1", YInt32TypeOf, 0, YAPublic}, {u"Index2", YInt32TypeOf, 4, YAPublic}}},
      {"YRange",
       YRangeTypeOf,
       {{u"From", YInt32TypeOf, 0, YAPublic}, {u"To", YInt32TypeOf, 4, YAPublic}}},
      {"YRational",
       YRationalTypeOf,
       {{u"Numerator", YInt32TypeOf, 0, YAPublic}, {u"Denominator", YInt32TypeOf, 4, YAPublic}}},
      {"YURational",
       YURationalTypeOf,
       {{u"Numerator", YUInt32TypeOf, 0, YAPublic},
        {u"Denominator", YUInt32TypeOf, 4, YAPublic}}},
      {"YNameStringPair",
       YNameStringPairTypeOf,
       {{u"Key", YStringTypeOf, 0, YAPublic}, {u"Value", YStringTypeOf, 8, YAPublic}}},
  };
  for (const Case &c : cases) {
    const YStructType *s = StructOf(c.pTypeOf);
    ASSERT_EQ(s->fieldCount, static_cast<int32_t>(c.fields.size())) << c.type;
    const auto *rows = static_cast<const YPropertyRecord *>(s->arFields);
    for (size_t i = 0; i < c.fields.size(); ++i) {
      const Field &f = c.fields[i];
      EXPECT_EQ(std::u16string(rows[i].szName), f.name) << c.type << " " << i;
      EXPECT_EQ(rows[i].pValueTypeOf, f.pTypeOf) << c.type << " " << i;
      EXPECT_EQ(rows[i].valueOffset, f.offset) << c.type << " " << i;
      EXPECT_EQ(rows[i].attributes, f.attributes) << c.type << " " << i;
      EXPECT_EQ(rows[i].pGet, nullptr);
    }
  }
}

// A field found by its display name reads the value at its offset.
TEST(ValueFields, FoundByNameTheyReadTheValue) {
  YGuid guid{};
  guid.Data2 = 0x1234;
  guid.Data4[7] = 0xAB;
  YType *pGuid = const_cast<YType *>(&StructOf(YGuidTypeOf)->type);
  const auto *bytes = reinterpret_cast<const uint8_t *>(&guid);
  struct Lookup {
    const char16_t *name;
    size_t size;
    uint32_t expected;
  };
  for (const Lookup &l : {Lookup{u"Data47", 1, 0xAB}, Lookup{u"Data2", 2, 0x1234}}) {
    YPropertyRecord *p = nullptr;
    ASSERT_EQ(ycore::YTypeFindFieldRecord(pGuid, ytest::TestString(l.name), 0, 1, &p), 0);
    ASSERT_NE(p, nullptr);
    uint32_t value = 0;
    memcpy(&value, bytes + p->valueOffset, l.size);
    EXPECT_EQ(value, l.expected);
  }
  YPropertyRecord *p = nullptr;
  EXPECT_EQ(ycore::YTypeFindFieldRecord(pGuid, ytest::TestString(u"Data4"), 0, 1, &p), -10);
  EXPECT_LAST_ERROR(-10, "Field with the specified name not found");
}

}  // namespace
