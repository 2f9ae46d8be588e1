// The enum records of the core module, YHandle, YTypes and the small static
// functions of the value types.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ycore/core.h"
#include "ycore/encoding.h"
#include "ycore/memory.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/processor_info.h"
#include "ycore/string.h"
#include "ycore/trace_event.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

// Fetches a type record and gives its reference back at once. Callers hold a bare pointer, which
// they compare and read but must not release again.
const YType *Record(YTypeOfProc typeOf) {
  HYType h = nullptr;
  EXPECT_EQ(typeOf(&h), 0);
  YObjectUnref(h);
  return static_cast<const YType *>(h);
}

using Constants = std::vector<std::pair<std::u16string, int32_t>>;

// What one enum record must contain. The attributes are plain numbers so that the check doesn't
// lean on the constants under test: 0x4041 is Public (0x4000), Set (0x40) and SignNeutral (0x1) in
// the YAttributes row, and 0x4001 lacks Set.
struct EnumRow {
  YTypeOfProc typeOf;
  const char16_t *name;
  const char16_t *abbreviation;
  uint32_t attributes;
  Constants constants;
};

const std::vector<EnumRow> &Enums() {
  // Built on the first call and shared by the two enum tests. The order of the constants counts,
  // because they are compared by index: YTypeCode has DateTime (24) before TimeSpan (23), so a
  // sorted list would fail. INT32_MIN stands for the top bit, as the values are signed.
  static const std::vector<EnumRow> rows = {
      {YMemoryTypeTypeOf, u"YMemoryType", u"YMMT", 0x4001,
       {{u"None", 0}, {u"Default", 1}, {u"Aligned", 2}, {u"Standard", 3}, {u"Win32Local", 4},
        {u"Win32Global", 5}, {u"Custom", 15}}},
      {YModuleOptionsTypeOf, u"YModuleOptions", u"YMO", 0x4041,
       {{u"None", 0}, {u"Debug", 1}, {u"Protected", 2}, {u"Unicode", 4}, {u"NoAnsiFunc", 8},
        {u"NoUnicode", 16}, {u"Lib", 32}, {u"Exe", 64}}},
      {YTypeCodeTypeOf, u"YTypeCode", u"YTC", 0x4001,
       {{u"None", 0},       {u"Other", 1},       {u"Byte", 2},        {u"SByte", 3},
        {u"UInt16", 4},     {u"Int16", 5},       {u"UInt32", 6},      {u"Int32", 7},
        {u"UInt64", 8},     {u"Int64", 9},       {u"Single", 10},     {u"Double", 11},
        {u"Boolean", 12},   {u"SizeType", 13},   {u"SSizeType", 14},  {u"Pointer", 15},
        {u"Result", 16},    {u"AChar", 17},      {u"WChar", 18},      {u"String", 19},
        {u"Object", 20},    {u"Value", 21},      {u"DateTime", 24},   {u"TimeSpan", 23},
        {u"URational", 25}, {u"Rational", 26},   {u"Complex", 27},    {u"Guid", 28},
        {u"Buffer", 29},    {u"Callback", 30},   {u"AsyncOperation", 31},
        {u"ObjectPart", 32}, {u"Collection", 33}, {u"Dictionary", 34},
        {u"ArrayCollection", 35}}},
      {YAttributesTypeOf, u"YAttributes", u"YA", 0x4041,
       {{u"None", 0},
        {u"SignNeutral", 0x1},
        {u"SingleValue", 0x2},
        {u"Array", 0x4},
        {u"Nullable", 0x8},
        {u"Local", 0x10},
        {u"Global", 0x20},
        {u"Set", 0x40},
        {u"Cache", 0x80},
        {u"Deprecated", 0x100},
        {u"Abstract", 0x1000},
        {u"Static", 0x2000},
        {u"Public", 0x4000},
        {u"Sealed", 0x8000},
        {u"MinValue", 0x100000},
        {u"MaxValue", 0x200000},
        {u"StdValues", 0x400000},
        {u"StdValuesExclusive", 0x800000},
        {u"NoRead", 0x1000000},
        {u"NoWrite", 0x2000000},
        {u"ByRef", 0x4000000},
        {u"RetValue", 0x8000000},
        {u"DefaultValue", 0x10000000},
        {u"Optional", 0x20000000},
        {u"PromoteValue", INT32_MIN}}},
      {YTraceEventTypeTypeOf, u"YTraceEventType", u"YTET", 0x4041,
       {{u"None", 0}, {u"Critical", 1}, {u"Error", 2}, {u"Warning", 4}, {u"Information", 8},
        {u"Verbose", 16}, {u"All", -1}}},
      {YTraceOptionsTypeOf, u"YTraceOptions", u"YTO", 0x4041,
       {{u"None", 0}, {u"DateTime", 2}, {u"Timestamp", 4}, {u"ProcessId", 8},
        {u"ThreadId", 16}, {u"CallStack", 32}}},
      {YProcessorVendorTypeOf, u"YProcessorVendor", u"YPV", 0x4001,
       {{u"Unknown", 0}, {u"Amd", 1}, {u"Centaur", 2}, {u"Cyrix", 3}, {u"Intel", 4},
        {u"NationalSemiconductor", 5}, {u"NexGen", 6}, {u"RiseTechnology", 7}, {u"SiS", 8},
        {u"Transmeta", 9}, {u"Umc", 10}, {u"Via", 11}}},
      {YEncodingTypeOf, u"YEncoding", u"YE", 0x4001,
       {{u"Default", 0}, {u"Utf8", 1}, {u"Ascii", 2}, {u"Utf7", 3}, {u"Utf16BE", 4},
        {u"Utf16LE", 5}, {u"Utf32BE", 6}, {u"Utf32LE", 7}}},
      {YDayOfWeekTypeOf, u"YDayOfWeek", u"YDOW", 0x4001,
       {{u"Sunday", 0}, {u"Monday", 1}, {u"Tuesday", 2}, {u"Wednesday", 3}, {u"Thursday", 4},
        {u"Friday", 5}, {u"Saturday", 6}}},
      {YOSFamilyTypeOf, u"YOSFamily", u"YOSF", 0x4041,
       {{u"None", 0}, {u"Windows", 1}, {u"WindowsCE", 2}, {u"WindowsPhone", 4}, {u"MacOS", 8},
        {u"IOS", 16}, {u"Linux", 32}, {u"EmbeddedLinux", 64}, {u"Android", 128},
        {u"Mobile", 512}}},
  };
  return rows;
}

std::string Narrow(const char16_t *s) {
  std::string out;
  // Keeps the low byte of each unit, which is enough for the ASCII names used here; a null pointer
  // gives an empty string.
  for (; s != nullptr && *s != 0; ++s) out.push_back(static_cast<char>(*s));
  return out;
}

TEST(EnumTypes, EachRecordIsAnEnumOverYInt32WithItsConstants) {
  // Held as a pointer so that the base type is checked by identity, not by name.
  const YType *int32 = Record(YInt32TypeOf);
  for (const EnumRow &row : Enums()) {
    SCOPED_TRACE(Narrow(row.name));
    // A YEnumType holds its YType in the member type, and the type-of function hands out the
    // record through that part; the cast gets back to the enum fields.
    const auto *e = reinterpret_cast<const YEnumType *>(Record(row.typeOf));
    ASSERT_NE(e, nullptr);
    const YType &t = e->type;
    EXPECT_EQ(std::u16string(t.szName), row.name);
    ASSERT_NE(t.szEnumAbbreviation, nullptr);
    EXPECT_EQ(std::u16string(t.szEnumAbbreviation), row.abbreviation);
    EXPECT_EQ(t.attributes, row.attributes);
    EXPECT_EQ(t.kind, Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM);
    EXPECT_EQ(t.typeCode, YTCOther);
    // Two different sizes: this one is that of the record itself, the next that of an enum value,
    // four bytes like its base type YInt32.
    EXPECT_EQ(t.size, Y_ENUM_TYPE_RECORD_SIZE);
    EXPECT_EQ(t.instanceSize, 4u);
    EXPECT_EQ(t.hBaseType, int32);
    EXPECT_EQ(t.pModuleOf, &YCoreModuleOf);
    EXPECT_TRUE(t.equatable && t.comparable && t.parsable);
    // Enums carry no value operations of their own, and none are copied.
    EXPECT_EQ(t.pCompareValue, nullptr);
    EXPECT_EQ(t.pHashValue, nullptr);
    EXPECT_EQ(t.pValueToString, nullptr);
    EXPECT_EQ(t.pParseValue, nullptr);
    EXPECT_EQ(e->pEnumAlternativeTypeOf, nullptr);

    // Must be an ASSERT: the loop indexes row.constants by the record's own count and would run
    // past the end if the two differed.
    ASSERT_EQ(e->enumConstantCount, static_cast<int32_t>(row.constants.size()));
    for (int32_t i = 0; i < e->enumConstantCount; ++i) {
      const YEnumConstantRecord &c = e->arEnumConstants[i];
      SCOPED_TRACE(i);
      EXPECT_EQ(std::u16string(c.szName), row.constants[i].first);
      EXPECT_EQ(c.value, row.constants[i].second);
      EXPECT_EQ(c.attributes, 0u);
    }
  }
}

TEST(EnumTypes, CoreModuleFindsEachEnumByName) {
  HYModule core = nullptr;
  ASSERT_EQ(YCoreModuleOf(&core), 0);
  for (const EnumRow &row : Enums()) {
    SCOPED_TRACE(Narrow(row.name));
    // Looked up by its display name ("YOSFamily" shows as "YosFamily").
    const YType *t = Record(row.typeOf);
    HYString hName = nullptr;
    // The name string belongs to the caller and is freed at the end of the round. The cast is
    // needed because Record returns a const pointer and the function takes a plain handle.
    ASSERT_EQ(YTypeGetNameN(const_cast<YType *>(t), &hName), 0);
    HYType found = nullptr;
    ASSERT_EQ(YModuleGetTypeWithNameN(core, hName, 1, &found), 0);
    // The lookup has to return the very record that the type-of function gave, not an equal copy.
    EXPECT_EQ(found, t);
    // The lookup adds a reference, released here; the one on the module is held until the loop is
    // done.
    YObjectUnref(found);
    YStringFree(hName);
  }
  YObjectUnref(core);
}

TEST(SmallTypes, HandleAndTypesRecords) {
  const YType *handle = Record(YHandleTypeOf);
  EXPECT_EQ(std::u16string(handle->szName), u"YHandle");
  // A bare handle type: eight bytes per value, no base type, and no functions to compare or free
  // values.
  EXPECT_EQ(handle->kind, Y_TYPE_KIND_HANDLE);
  EXPECT_EQ(handle->typeCode, YTCOther);
  EXPECT_EQ(handle->instanceSize, 8u);
  EXPECT_EQ(handle->size, Y_TYPE_RECORD_SIZE);
  EXPECT_EQ(handle->attributes, static_cast<uint32_t>(YAPublic));
  EXPECT_EQ(handle->hBaseType, nullptr);
  EXPECT_EQ(handle->pCompareValue, nullptr);
  EXPECT_EQ(handle->pFreeValue, nullptr);

  const YType *types = Record(YTypesTypeOf);
  EXPECT_EQ(std::u16string(types->szName), u"YTypes");
  // Unlike YHandle this is an object type as well, so its record has the larger object size and
  // YObject as its base.
  EXPECT_EQ(types->kind, Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT);
  EXPECT_EQ(types->typeCode, YTCOther);
  EXPECT_EQ(types->instanceSize, 64u);
  EXPECT_EQ(types->size, Y_OBJECT_TYPE_RECORD_SIZE);
  EXPECT_EQ(types->attributes, static_cast<uint32_t>(YAPublic | YAStatic));
  EXPECT_EQ(types->hBaseType, Record(YObjectTypeOf));
  HYObject instance = nullptr;
  // A static type can't be instantiated: the call gives -10 and leaves the handle null. The error
  // it sets is cleared so that it doesn't linger after the test.
  EXPECT_EQ(YTypeAllocInstance(const_cast<YType *>(types), &instance), -10);
  ytest::ClearLastError();
  EXPECT_EQ(instance, nullptr);
}

TEST(SmallTypes, OSFamilyIsLinuxOnEveryCall) {
  // Repeated calls show that the answer doesn't change after the first one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(YOSFamilyGetCurrent(), YOSFLinux);
  // Ties the constant to the number listed for Linux in the YOSFamily row.
  EXPECT_EQ(YOSFLinux, 32);
}

TEST(SmallTypes, GetPointerReturnsItsArgument) {
  // Null, a real address, all bits set and the top bit alone: the function must hand these back
  // unchanged, so it can't read through the pointer or treat high addresses as errors. The shift
  // by 63 needs 64-bit pointers.
  int local = 0;
  void *const cases[] = {nullptr, &local, reinterpret_cast<void *>(UINTPTR_MAX),
                         reinterpret_cast<void *>(uintptr_t{1} << 63)};
  for (void *p : cases) EXPECT_EQ(YTypesGetPointer(p), p);
}

}  // namespace
