/*
 * Runs attribute masks through the normalisation and the method, event, property and parameter
 * checks, using type records filled by hand. The functions rewrite the mask in place, so a test
 * loads a value, calls, checks the return code and then compares what is left. Bits that do not
 * fit are cleared under a zero return code. Refused combinations give -10, and a null argument to
 * a member check gives -11, both with a last error.
 */
#include "core/type_registry.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// Records read by the normalisation only; they need no registration.
YType Record(YTypeCode code, uint32_t kind, uint32_t attributes = 0) {
  YType t{};
  t.typeCode = code;
  t.kind = kind;
  t.attributes = attributes;
  return t;
}

TEST(TypeAttributes, NormalizeKeepsWhatFitsTheType) {
  YType int32 = Record(YTCInt32, Y_TYPE_KIND_BASIC);
  YType dateTime = Record(YTCDateTime, Y_TYPE_KIND_BASIC);
  YType flags = Record(YTCOther, Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM, YASet);
  YType object = Record(YTCObject, Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT);
  YType list = Record(YTCOther, Y_TYPE_KIND_PRIMITIVE);
  // With valueOnly set, the Int32 record loses YANullable and YAStdValues, which it keeps
  // otherwise. A null type is no error here: YAArray | YASignNeutral comes back as 0.
  struct Case {
    YType *type;
    uint32_t valueOnly;
    uint32_t requested;
    uint32_t expected;
  } cases[] = {
      {&dateTime, 0, YALocal | YAGlobal, YALocal},
      {&dateTime, 0, YAGlobal, YAGlobal},
      {&int32, 0, YALocal | YAGlobal, 0},
      {&int32, 0, YASignNeutral | YASet | YASingleValue | YACache, YASignNeutral | YASet},
      {&dateTime, 0, YASignNeutral | YASet, 0},
      {&flags, 0, YASingleValue | YASignNeutral, YASingleValue},
      {&object, 0, YACache | YAArray | YAPublic | YANoWrite, YACache | YAArray},
      {&int32, 0, YANullable | YAStdValues | YAStdValuesExclusive,
       YANullable | YAStdValues | YAStdValuesExclusive},
      {&int32, 1, YANullable | YAStdValues | YASignNeutral, YASignNeutral},
      {nullptr, 0, YAArray | YASignNeutral, 0},
      {&list, 0, YAArray, YAArray},
  };
  for (const Case &c : cases) {
    uint32_t value = c.requested;
    EXPECT_EQ(ycore::YTypeNormalizeAttributes(c.type, c.valueOnly, &value), 0);
    EXPECT_EQ(value, c.expected) << std::hex << c.requested;
  }
  for (YType *type : {&int32, &object, &list}) {
    // Int32 accepts YANullable in the table above, so YAArray is added to provoke the refusal. The
    // object and the list are refused for YANullable alone.
    uint32_t value = YANullable | (type == &int32 ? uint32_t{YAArray} : 0u);
    EXPECT_EQ(ycore::YTypeNormalizeAttributes(type, 0, &value), -10);
    EXPECT_LAST_ERROR(-10, "Type expected to be non-nullable", "");
  }
}

TEST(TypeAttributes, MemberChecksKeepTheirOwnBits) {
  YType int32 = Record(YTCInt32, Y_TYPE_KIND_BASIC);
  // With all 32 bits set going in, the result is exactly the set of bits the check lets through.
  uint32_t value = 0xFFFFFFFFu;
  EXPECT_EQ(ycore::YTypeCheckMethodAttributes(&value), 0);
  EXPECT_EQ(value, 0x6100u);
  value = 0xFFFFFFFFu;
  EXPECT_EQ(ycore::YTypeCheckEventAttributes(&int32, &value), 0);
  EXPECT_EQ(value, 0x6100u);
  value = YASignNeutral | YAPublic | YANoWrite | YAOptional | YAByRef;
  EXPECT_EQ(ycore::YTypeCheckPropertyAttributes(&int32, &value), 0);
  EXPECT_EQ(value, static_cast<uint32_t>(YASignNeutral | YAPublic | YANoWrite));
  value = YASignNeutral | YAPublic | YANoWrite | YAOptional | YAByRef;
  EXPECT_EQ(ycore::YTypeCheckParameterAttributes(&int32, &value), 0);
  EXPECT_EQ(value, static_cast<uint32_t>(YASignNeutral | YAOptional | YAByRef));

  value = YANoRead | YANoWrite;
  EXPECT_EQ(ycore::YTypeCheckPropertyAttributes(&int32, &value), -10);
  EXPECT_LAST_ERROR(-10, "Property attributes specify both no read and no write", "");
  // The mask is not reloaded: the refused property check must leave both bits in place for this
  // call to report the same conflict.
  EXPECT_EQ(ycore::YTypeCheckParameterAttributes(&int32, &value), -10);
  EXPECT_LAST_ERROR(-10, "Parameter attributes specify both no read and no write", "");
  EXPECT_EQ(ycore::YTypeCheckPropertyAttributes(nullptr, &value), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hType");
  EXPECT_EQ(ycore::YTypeCheckEventAttributes(&int32, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
}

}  // namespace
