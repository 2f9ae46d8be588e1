// Set values as text through standard-value names, default instances of
// types, and constants of a type that parses its text into owned values.
#include <string>

#include "core/const_values.h"
#include "member_test_types.h"
#include "property_fixture.h"
#include "ycore/error.h"
#include "ycore/type_query.h"
#include "ycore/type_value.h"

namespace proptest {
namespace {

using PropertyText = PropsTest;

TEST_F(PropertyText, SetsReadAndWrittenByName) {
  struct Case {
    const char16_t *property;
    uint32_t value;
    const char *text;
  };
  // 13 is 8 + 4 + 1: the bit 8 has no name in Letters, so it is printed as a number ahead of A and
  // C. The value 5 is read through two properties to show short names from one and full names from
  // the other.
  const Case cases[] = {
      {u"Letters", 7, "A, B, C"},
      {u"Letters", 13, "8, A, C"},
      {u"NamedOptions", 5, "Dbg, Uni"},
      {u"SingleOptions", 5, "Debug, Unicode"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    O()->letters = O()->namedOptions = O()->singleOptions = c.value;
    EXPECT_EQ(GetText(c.property), c.text);
  }
  // Parsing accepts blanks around the items, names in a different order and a number among them: 8
  // joined with A and C gives 13 again.
  EXPECT_EQ(SetText(u"Letters", u" A ,C, 8"), 0);
  EXPECT_EQ(O()->letters, 13u);
}

TEST(TypeCreateInstance, DefaultInstances) {
  HYType hInt32 = nullptr;
  ASSERT_EQ(YInt32TypeOf(&hInt32), 0);
  HYValue hValue = nullptr;
  ASSERT_EQ(YTypeCreateInstance(hInt32, 0, &hValue), 0);
  int32_t value = -1;
  EXPECT_EQ(YValueToInt32(hValue, 0, nullptr, &value), 0);
  EXPECT_EQ(value, 0);
  YObjectUnref(hValue);
  // Starts as a non-null pattern so that the null written for a nullable type can be told from an
  // untouched variable.
  hValue = reinterpret_cast<HYValue>(1);
  EXPECT_EQ(YTypeCreateInstance(hInt32, YANullable, &hValue), 0);
  EXPECT_EQ(hValue, nullptr);
  EXPECT_EQ(YTypeCreateInstance(hInt32, YAArray, &hValue), -10);
  EXPECT_LAST_ERROR(-10, "attributes specifies array", "attributes");
  YObjectUnref(hInt32);

  // An object type's parameterless constructor makes the boxed instance.
  HYType hModuleType = nullptr;
  ASSERT_EQ(YModuleTypeOf(&hModuleType), 0);
  ASSERT_EQ(YTypeCreateInstance(hModuleType, 0, &hValue), 0);
  HYObject hModule = nullptr;
  // The object taken out of the box has its own reference, so both hModule and hValue are released
  // below.
  EXPECT_EQ(YValueToObject(hValue, hModuleType, 0, nullptr, &hModule), 0);
  uint32_t isModule = 0;
  EXPECT_EQ(YTypeIsInstanceOfType(hModuleType, hModule, &isModule), 0);
  EXPECT_EQ(isModule, 1u);
  YObjectUnref(hModule);
  YObjectUnref(hValue);
  YObjectUnref(hModuleType);

  HYType hError = nullptr;
  ASSERT_EQ(YErrorTypeOf(&hError), 0);
  EXPECT_EQ(YTypeCreateInstance(hError, 0, &hValue), -10);
  EXPECT_LAST_ERROR(-10, "The specified object type has no parameterless constructor", "hType");
  YObjectUnref(hError);

  EXPECT_EQ(YTypeCreateInstanceWithNameW(u"NoSuchTypeAnywhere", 0, &hValue), -10);
  EXPECT_LAST_ERROR(-10, "Type with the specified name not found in any of loaded modules");
  ASSERT_EQ(YTypeCreateInstanceWithNameA("YInt32", 0, &hValue), 0);
  EXPECT_NE(hValue, nullptr);
  YObjectUnref(hValue);
}

// Constructors: one taking an argument, a hidden parameterless one, a
// public parameterless one. Each names itself in the object it makes.
struct MadeObject {
  // The header stays first so that an object handle is also the address of the MadeObject, which
  // the casts below rely on.
  YObject header;
  int32_t madeBy;
};
YObjectType gMadeRecord{};
// Declared ahead because the constructors allocate through MadeTypeOf, while the record it
// initializes points back at those constructors.
YResult MadeTypeOf(HYType *phType);
// Each Id makes a separate function, so the number left in madeBy tells which constructor row was
// called.
template <int32_t Id>
YResult MakeBy(HYObject *phObject) {
  if (YResult r = YTypeAllocInstanceP(MadeTypeOf, phObject); r < 0) return r;
  static_cast<MadeObject *>(*phObject)->madeBy = Id;
  return 0;
}
YMethodRecord gMadeConstructors[3];
// A constructor with an argument gets two rows, one without gets the single kNoResult row, so the
// row count is 1 even when there are no parameters.
YMethodRecord Constructor(const char16_t *szName, uint32_t attributes, YMemberProc proc,
                          bool takesValue) {
  YMethodRecord m =
      takesValue ? membertypes::Method(szName, attributes, membertypes::gStaticRunRows, 2)
                 : membertypes::Method(szName, attributes, &membertypes::kNoResult, 1);
  m.pProc = proc;
  return m;
}
// The order of the three rows is what the test depends on. WithArgument comes first and has to be
// passed over, and Hidden stands before Open, so a search that ignored the Public attribute would
// stop at Hidden.
YResult MadeTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gMadeRecord, u"TestMadeByConstructor", sizeof(MadeObject));
  gMadeConstructors[0] = Constructor(u"WithArgument", YAPublic | YAStatic, P(MakeBy<1>), true);
  gMadeConstructors[1] = Constructor(u"Hidden", YAStatic, P(MakeBy<2>), false);
  gMadeConstructors[2] = Constructor(u"Open", YAPublic | YAStatic, P(MakeBy<3>), false);
  gMadeRecord.arConstructors = gMadeConstructors;
  gMadeRecord.constructorCount = 3;
  *ppType = &gMadeRecord;
  return 0;
}
YResult MadeTypeOf(HYType *phType) { return TypeOfInit<MadeTypeInit>(phType); }

// The first parameterless constructor that is Public, or the first of all
// while YType's ReturnNonPublicMembers is on.
TEST(TypeCreateInstance, FirstParameterlessConstructor) {
  HYType hMade = nullptr, hTypeType = nullptr;
  ASSERT_EQ(MadeTypeOf(&hMade), 0);
  ASSERT_EQ(YTypeTypeOf(&hTypeType), 0);
  for (const YBoolean all : {0, 1}) {
    SCOPED_TRACE(all);
    ASSERT_EQ(YTypeSetPropertyValuePW(hTypeType, nullptr, u"ReturnNonPublicMembers",
                                      YBooleanTypeOf, 0, &all, 4, 1, 1),
              0);
    HYValue hValue = nullptr;
    const YResult r = YTypeCreateInstance(hMade, 0, &hValue);
    YBoolean off = 0;
    // The setting belongs to YType as a whole, so it is switched off before r is asserted; a
    // failed ASSERT leaves the test at once and would otherwise keep it on for later tests.
    YTypeSetPropertyValuePW(hTypeType, nullptr, u"ReturnNonPublicMembers", YBooleanTypeOf, 0,
                            &off, 4, 1, 1);
    ASSERT_EQ(r, 0);
    HYObject hObject = nullptr;
    ASSERT_EQ(YValueToObject(hValue, hMade, 0, nullptr, &hObject), 0);
    // With the setting off, row 0 takes an argument and row 1 is not public, so row 2 runs and
    // stores 3. With it on, row 1 is accepted and stores 2.
    EXPECT_EQ(static_cast<MadeObject *>(hObject)->madeBy, all != 0 ? 2 : 3);
    YObjectUnref(hObject);
    YObjectUnref(hValue);
  }
  YObjectUnref(hTypeType);
  YObjectUnref(hMade);
  EXPECT_TRUE(ytest::NoLeaks());
}

// A handle type over strings whose parse hands out a new reference to a
// pooled string of the same text: every constant it reads is an owned
// value, which the pool's counts show.
struct Pool {
  HYString strings[4] = {};
  const char16_t *texts[4] = {u"a", u"b", u"c", u"y"};
};
Pool gPool;

// Looks the text up by content and hands back the pool's own string, so tests can compare handles
// as well as counts. A text outside the pool fails with -13.
YResult PoolParse(HYType, HYString hValue, HYString, uint32_t, void *pValue, uint64_t,
                  uint32_t *) {
  for (HYString h : gPool.strings) {
    YBoolean equal = 0;
    if (YStringEqualsN(h, hValue, 0, &equal) >= 0 && equal != 0) {
      HYString *pSlot = static_cast<HYString *>(pValue);
      *pSlot = nullptr;
      return YStringSet(h, pSlot);
    }
  }
  return YErrorSetLastC(-13);
}

YType gParsedRecord{};
YResult ParsedTypeInit(void **ppType) {
  // Apart from parsing, every value operation is the one for strings, so a copy or a free of a
  // value of this type shows in the pooled string's count.
  YType &t = ycore::BeginCoreRecord(gParsedRecord, u"TestParsedText", Y_TYPE_RECORD_SIZE);
  t.kind = Y_TYPE_KIND_HANDLE;
  t.instanceSize = sizeof(HYString);
  t.equatable = t.comparable = t.parsable = 1;
  t.pFreeValue = YStringFreeValue;
  t.pCopyValue = YStringCopyValue;
  t.pSetValue = YStringSetValue;
  t.pEqualsValue = YStringEqualsValues;
  t.pCompareValue = YStringCompareValues;
  t.pHashValue = YStringGetValueHashCode;
  t.pValueToString = YStringValueToString;
  t.pParseValue = PoolParse;
  *ppType = &gParsedRecord;
  return 0;
}
constexpr auto ParsedTypeOf = TypeOfInit<ParsedTypeInit>;

struct WordObject {
  YObject header;
  HYString word;
};
// These rows carry only the names; WordTypeInit copies them into gWords and sets the texts there.
constexpr YStdValueRecord kWords[] = {{u"B", {{0}, 0}}, {u"C", {{0}, 0}}};
YStdValueRecord gWords[2];
YPropertyRecord gWordRow[1];
YObjectType gWordRecord{};
YResult WordTypeInit(void **ppType) {
  BeginRowsRecord(gWordRecord, u"TestWordOwner", sizeof(WordObject), gWordRow);
  gWords[0] = kWords[0];
  gWords[0].value.szValue = u"b";
  gWords[1] = kWords[1];
  gWords[1].value.szValue = u"c";
  YPropertyRecord &r = gWordRow[0];
  // The bounds run from a to y but only b and c are standard values, and the list is exclusive.
  // The text a is therefore inside the bounds and still refused, which lets the test tell the two
  // checks apart.
  r = Row(u"Word", ParsedTypeOf,
          YAPublic | YADefaultValue | YAMinValue | YAMaxValue | YAStdValues |
              YAStdValuesExclusive,
          offsetof(WordObject, word));
  r.defaultValue.szValue = u"b";
  r.minValue.szValue = u"a";
  r.maxValue.szValue = u"y";
  r.arStdValues = gWords;
  r.stdValueCount = 2;
  *ppType = &gWordRecord;
  return 0;
}
constexpr auto WordTypeOf = TypeOfInit<WordTypeInit>;

int32_t Count(HYString h) { return static_cast<YString *>(h)->refCount; }

TEST(ParsedConstants, DefaultBoundsAndStandardValuesLeakNothing) {
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(YStringCreateFromStrOrCharsW(gPool.texts[i], -1, &gPool.strings[i]), 0);
  HYObject hObject = nullptr;
  ASSERT_EQ(YTypeAllocInstanceP(WordTypeOf, &hObject), 0);
  WordObject *o = static_cast<WordObject *>(hObject);
  // Allocation has already parsed the default b into the field. The count of 2 is one reference
  // for the pool and one for the object; a third would be the parse's own, never released.
  EXPECT_EQ(o->word, gPool.strings[1]);
  EXPECT_EQ(Count(gPool.strings[1]), 2);

  // Written in its own type: bounds and both standard values are read.
  HYType hParsed = nullptr;
  ASSERT_EQ(ParsedTypeOf(&hParsed), 0);
  HYString hC = gPool.strings[2];
  // A null name is refused with -10, and the same value is accepted once the name is given.
  EXPECT_EQ(YObjectSetPropertyNN(hObject, nullptr, hParsed, 0, &hC, 8, 1, 1), -10);
  HYString hName = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"Word", -1, &hName), 0);
  EXPECT_EQ(YObjectSetPropertyNN(hObject, hName, hParsed, 0, &hC, 8, 1, 1), 0);
  EXPECT_EQ(o->word, hC);
  HYString hA = gPool.strings[0];
  EXPECT_EQ(YObjectSetPropertyNN(hObject, hName, hParsed, 0, &hA, 8, 1, 1), -10);
  EXPECT_LAST_ERROR(-10, "Value pValue points to is not in property standard values list");
  // Resetting parses b again and replaces c, so after this the count of b is back at 2 and that of
  // c at 1.
  EXPECT_EQ(YObjectResetPropertyN(hObject, hName), 0);
  EXPECT_EQ(o->word, gPool.strings[1]);
  YStringFree(hName);

  // A box of the parsed constant holds its own reference, the parse's goes.
  HYValue hBox = nullptr;
  ASSERT_EQ(ycore::YTypeCreateValueFromConst(hParsed, 0, &gWordRow[0].maxValue, &hBox), 0);
  // The pool and the box hold one reference each; 3 would mean that the one from the parse was
  // left over.
  EXPECT_EQ(Count(gPool.strings[3]), 2);
  YObjectUnref(hBox);

  // Only b is still held outside the pool, by the object's field. The strings a, c and y were read
  // as bounds, standard values or written values and must be back at the pool's single reference.
  EXPECT_EQ(Count(gPool.strings[0]), 1);
  EXPECT_EQ(Count(gPool.strings[1]), 2);
  EXPECT_EQ(Count(gPool.strings[2]), 1);
  EXPECT_EQ(Count(gPool.strings[3]), 1);
  EXPECT_EQ(YObjectUnref(hObject), 0);
  EXPECT_EQ(Count(gPool.strings[1]), 1);
  YObjectUnref(hParsed);
  for (HYString &h : gPool.strings) YStringFree(h);
}

}  // namespace
}  // namespace proptest
