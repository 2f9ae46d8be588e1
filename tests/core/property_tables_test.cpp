// The library's own property tables read and written by name as text.
#include <gtest/gtest.h>

#include <string>

#include "tests/values/string_result.h"
#include "ycore/core.h"
#include "ycore/error.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/processor_info.h"
#include "ycore/property.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

// The property as a YString, or the failure's code as "error <code>".
std::string Text(HYType hType, HYObject hObject, const char16_t *szName) {
  HYString hText = nullptr;
  // The value goes straight into hText, so the size passed is the 8 bytes of the string handle; a
  // failure code is returned as text so that a mismatch in a test prints it.
  const YResult r = YTypeGetPropertyValuePW(hType, hObject, szName, YStringTypeOf, 0, &hText, 8,
                                            1, nullptr);
  if (r < 0) return "error " + std::to_string(r);
  return ytest::TakeText(hText);
}

// Owns the one reference its type function hands out and gives it back at scope end. Copying is
// deleted because a second owner would release the same reference twice.
class TypeHandle {
 public:
  explicit TypeHandle(YTypeOfProc pTypeOf) { EXPECT_EQ(pTypeOf(&h_), 0); }
  ~TypeHandle() { YObjectUnref(h_); }
  TypeHandle(const TypeHandle &) = delete;
  TypeHandle &operator=(const TypeHandle &) = delete;
  // Lends the handle without adding a reference, so the result must not outlive this object.
  operator HYType() const { return h_; }

 private:
  HYType h_ = nullptr;
};

TEST(PropertyTables, TypeRecordsAsText) {
  TypeHandle typeType(YTypeTypeOf), int32Type(YInt32TypeOf), codeType(YTypeCodeTypeOf);
  struct Case {
    HYType hRecord;
    const char16_t *name;
    const char *text;
  };
  // Here the type handle itself is the object being read, through the property table of YType. The
  // enum's record answers Other for its own TypeCode and Int32 for RooyTypeCode.
  const Case cases[] = {
      {int32Type, u"TypeCode", "Int32"},
      {codeType, u"RooyTypeCode", "Int32"},
      {codeType, u"TypeCode", "Other"},
      {codeType, u"IsEnum", "True"},
      {int32Type, u"Flags", "80008000"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text(typeType, c.hRecord, c.name), c.text);
  }
}

TEST(PropertyTables, CoreModule) {
  HYModule hCore = nullptr;
  ASSERT_EQ(YCoreModuleOf(&hCore), 0);
  HYType hModuleType = nullptr;
  ASSERT_EQ(YObjectGetType(hCore, &hModuleType), 0);
  EXPECT_EQ(Text(hModuleType, hCore, u"Name"), "YCore");
  EXPECT_EQ(Text(hModuleType, hCore, u"VersionMajor"), "2025");
  // Only the length is pinned, so another revision text of 49 characters still passes.
  EXPECT_EQ(Text(hModuleType, hCore, u"SrcRevision").size(), 49u);
  HYString hName = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"Other", -1, &hName), 0);
  // The same module refuses two writes with different codes: Name can be written but the lock
  // stops it with -7, while FileName fails with -6 although the module is locked too.
  EXPECT_EQ(YObjectSetPropertyPW(hCore, u"Name", YStringTypeOf, 0, &hName, 8, 1, 1), -7);
  EXPECT_LAST_ERROR(-7, "The YModule is locked");
  EXPECT_EQ(YObjectSetPropertyPW(hCore, u"FileName", YStringTypeOf, 0, &hName, 8, 1, 1), -6);
  EXPECT_LAST_ERROR(-6, "The specified property can not be written");
  YStringFree(hName);
  YObjectUnref(hModuleType);
  YObjectUnref(hCore);
}

TEST(PropertyTables, ErrorProcessorInfoAndFlags) {
  ASSERT_EQ(YErrorSetLastCPA(-11, "hThing"), -11);
  HYError hError = nullptr;
  ASSERT_EQ(YErrorGetLastEx(0, &hError), 0);
  TypeHandle errorType(YErrorTypeOf);
  EXPECT_EQ(Text(errorType, hError, u"Code"), "-11");

  // A counted object refuses another set of flags.
  const uint32_t one = 1;
  EXPECT_EQ(YObjectSetPropertyPW(hError, u"Flags", YUInt32TypeOf, 0, &one, 4, 1, 1), -6);
  EXPECT_LAST_ERROR(-6, "Set of flags is not supported by the YObject");
  YObjectUnref(hError);

  TypeHandle processorType(YProcessorInfoTypeOf);
  int32_t count = 0, read = -1;
  ASSERT_EQ(YProcessorInfoGetCount(&count), 0);
  // Count is read with a null object, as it belongs to the type and not to an instance. Starting
  // read at -1 exposes a call that returns 0 without writing.
  EXPECT_EQ(YTypeGetPropertyValuePW(processorType, nullptr, u"Count", YInt32TypeOf, 0, &read, 4, 1,
                                    nullptr),
            0);
  EXPECT_EQ(read, count);
}

}  // namespace
