// Value operations through types: the type's own operations, the fallbacks
// and the size rule; the sign maps of type codes.
#include <cstring>
#include <functional>

#include "core/type_registry.h"
#include "core/type_values.h"
#include "test_types.h"
#include "ytest.h"
#include "ycore/memory.h"
#include "ycore/module.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/type_value.h"
#include "ycore/value_types.h"

namespace {

using Type = testtypes::TypeRef;

// Basic test types without value operations, by their flags.
template <uint32_t kEquatable, uint32_t kComparable, uint64_t kSize>
class PlainType {
 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(Init, &handle_, phType); }

 private:
  static YResult Init(void **ppType) {
    YType &t = ycore::BeginCoreRecord(record_, u"TestPlain", Y_TYPE_RECORD_SIZE);
    t.kind = Y_TYPE_KIND_BASIC;
    t.instanceSize = kSize;
    t.equatable = kEquatable;
    t.comparable = kComparable;
    *ppType = &record_;
    return 0;
  }
  static inline YType record_{};
  static inline HYType handle_ = nullptr;
};
using NotEquatable = PlainType<0, 0, 4>;
using Comparable = PlainType<1, 1, 4>;
using Bytes7 = PlainType<1, 0, 7>;
using Empty = PlainType<1, 0, 0>;

// A disposable 8-byte type whose free fails for the value 2.
YType gFailingFreeRecord{};
HYType gFailingFreeType = nullptr;
int gFrees = 0;
YResult FailingFree(void *pValue, uint64_t) {
  ++gFrees;
  int64_t v;
  memcpy(&v, pValue, 8);
  return v == 2 ? YErrorSetLastCMA(-5, "free failed") : 0;
}
YResult CopyBytes(const void *s, uint64_t n, void *d, uint64_t) {
  memcpy(d, s, n);
  return 0;
}
YResult FailingFreeInit(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gFailingFreeRecord, u"TestFailingFree", Y_TYPE_RECORD_SIZE);
  t.kind = Y_TYPE_KIND_BASIC;
  t.instanceSize = 8;
  t.pFreeValue = FailingFree;
  t.pSetValue = CopyBytes;
  *ppType = &gFailingFreeRecord;
  return 0;
}
YResult FailingFreeTypeOf(HYType *phType) {
  return ycore::TypeOf(FailingFreeInit, &gFailingFreeType, phType);
}

int32_t Count(HYString h) { return static_cast<YString *>(h)->refCount; }

TEST(TypeValues, FallbacksWithoutOperations) {
  Type notEquatable(NotEquatable::TypeOf), comparable(Comparable::TypeOf),
      handle(YHandleTypeOf), bytes7(Bytes7::TypeOf), empty(Empty::TypeOf);
  const int32_t a = 42, b = 42, c256 = 256, c1 = 1;
  uint32_t equal = 9;
  ASSERT_EQ(YTypeAreValuesEqual(notEquatable, &a, 4, &b, 4, &equal), 0);
  EXPECT_EQ(equal, 0u);  // byte-identical, yet not equatable
  void *h1 = reinterpret_cast<void *>(0x1000), *h2 = reinterpret_cast<void *>(0x1000),
       *h3 = reinterpret_cast<void *>(0x2000);
  ASSERT_EQ(YTypeAreValuesEqual(handle, &h1, 8, &h2, 8, &equal), 0);
  EXPECT_EQ(equal, 1u);
  ASSERT_EQ(YTypeAreValuesEqual(handle, &h1, 8, &h3, 8, &equal), 0);
  EXPECT_EQ(equal, 0u);

  int32_t order = 0;
  ASSERT_EQ(YTypeCompareValues(comparable, &c256, 4, &c1, 4, &order), 0);
  EXPECT_LT(order, 0);  // the bytes, not the numbers
  Type options(YModuleOptionsTypeOf);  // enums have no compare operation of their own
  ASSERT_EQ(YTypeCompareValues(options, &c256, 4, &c1, 4, &order), 0);
  EXPECT_LT(order, 0);
  EXPECT_EQ(YTypeCompareValues(notEquatable, &a, 4, &b, 4, &order), -6);
  EXPECT_LAST_ERROR(-6, "The specified type is not comparable");
  Type int32(YInt32TypeOf);
  const int32_t five = 5, three = 3;
  ASSERT_EQ(YTypeCompareValues(int32, &five, 4, &three, 4, &order), 0);
  EXPECT_EQ(order, 1);

  const uint8_t seven[7] = {1, 2, 3, 4, 5, 6, 7};
  uint32_t hash = 0;
  ASSERT_EQ(YTypeGetValueHashCode(bytes7, seven, 7, &hash), 0);
  EXPECT_EQ(hash, 0x04050706u);
  ASSERT_EQ(YTypeGetValueHashCode(empty, nullptr, 0, &hash), 0);
  EXPECT_EQ(hash, 0u);

  int32_t dst = 0;
  ASSERT_EQ(YTypeCopyValue(comparable, &a, 4, &dst, 4), 0);
  EXPECT_EQ(dst, 42);
  ASSERT_EQ(YTypeDisposeValue(comparable, &dst, 4), 0);
}

TEST(TypeValues, SizeAndArgumentChecks) {
  Type string(YStringTypeOf), int32(YInt32TypeOf);
  HYString h = nullptr;
  uint32_t equal = 0;
  int32_t v = 1;
  struct Case {
    std::function<YResult()> call;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {[&] { return YTypeAreValuesEqual(string, &h, 4, &h, 8, &equal); }, -10,
       "Value size is not equal to specified type instance size", nullptr},
      {[&] { return YTypeAreValuesEqual(nullptr, &h, 8, &h, 8, &equal); }, -11, "Argument is NULL",
       "hType"},
      {[&] { return YTypeAreValuesEqual(int32, &v, 4, nullptr, 4, &equal); }, -11,
       "Argument is NULL", "pValue"},
      {[&] { return YTypeAreValuesEqual(int32, &v, 4, &v, 4, nullptr); }, -11, "Argument is NULL",
       "pResult"},
      {[&] { return YTypeCopyValue(int32, &v, 8, &v, 4); }, -10,
       "Value size is not equal to specified type instance size", nullptr},
      {[&] { return YTypeDisposeValues(int32, &v, 4, -1); }, -12, "valuesLength is less than zero",
       "valuesLength"},
      {[&] { return YTypeDisposeValues(int32, &v, 8, 1); }, -10,
       "Value size is not equal to specified type instance size", nullptr},
      {[&] { return YTypeDisposeValues(int32, nullptr, 4, 1); }, -11, "Argument is NULL",
       "pValue"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(c.call(), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  EXPECT_EQ(YTypeDisposeValues(string, reinterpret_cast<void *>(16), 0, 0), 0);
  EXPECT_EQ(YTypeDisposeValues(string, nullptr, 0, 0), 0);
}

TEST(TypeValues, StringHandlesTakeAndReleaseReferences) {
  Type string(YStringTypeOf);
  HYString a = nullptr, b = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"alpha", -1, &a), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"beta", -1, &b), 0);
  HYString slot = nullptr;
  ASSERT_EQ(YTypeCopyValue(string, &a, 8, &slot, 8), 0);
  EXPECT_EQ(slot, a);
  EXPECT_EQ(Count(a), 2);
  ASSERT_EQ(YTypeSetValue(string, &b, 8, &slot, 8), 0);
  EXPECT_EQ(slot, b);
  EXPECT_EQ(Count(a), 1);
  EXPECT_EQ(Count(b), 2);
  ASSERT_EQ(YTypeDisposeValue(string, &slot, 8), 0);
  EXPECT_EQ(Count(b), 1);

  // Equal text in another handle is equal under the type's operation.
  HYString c = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"beta", -1, &c), 0);
  uint32_t equal = 0;
  ASSERT_EQ(YTypeAreValuesEqual(string, &b, 8, &c, 8, &equal), 0);
  EXPECT_EQ(equal, 1u);
  YStringFree(a);
  YStringFree(b);
  YStringFree(c);
}

TEST(TypeValues, FreeValuesStopsAtTheFirstFailureAndKeepsTheBlock) {
  Type failing(FailingFreeTypeOf);
  void *block = nullptr;
  ASSERT_EQ(YAllocArray(8, 3, &block), 0);
  int64_t values[3] = {1, 2, 3};
  memcpy(block, values, sizeof values);
  gFrees = 0;
  EXPECT_EQ(YTypeFreeValues(failing, block, 24, 3), -5);
  EXPECT_LAST_ERROR(-5, "free failed");
  EXPECT_EQ(gFrees, 2);  // the third is not reached
  EXPECT_EQ(static_cast<int64_t *>(block)[2], 3);  // still the caller's block
  static_cast<int64_t *>(block)[1] = 0;
  gFrees = 0;
  EXPECT_EQ(YTypeFreeValues(failing, block, 24, 3), 0);
  EXPECT_EQ(gFrees, 3);
}

TEST(TypeValues, SignMaps) {
  using namespace ycore;
  struct Case {
    YTypeCode code, toSigned, toUnsigned;
    bool isSigned, isUnsigned;
  } cases[] = {
      {YTCSizeType, YTCSSizeType, YTCSizeType, false, true},
      {YTCSSizeType, YTCSSizeType, YTCSizeType, true, false},
      {YTCResult, YTCResult, YTCUInt32, true, false},
      {YTCWChar, YTCInt16, YTCWChar, false, true},
      {YTCBoolean, YTCBoolean, YTCBoolean, false, false},
      {YTCByte, YTCSByte, YTCByte, false, true},
      {YTCInt64, YTCInt64, YTCUInt64, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(YTypeCodeToSigned(c.code), c.toSigned);
    EXPECT_EQ(YTypeCodeToUnsigned(c.code), c.toUnsigned);
    EXPECT_EQ(YTypeCodeIsSigned(c.code), c.isSigned);
    EXPECT_EQ(YTypeCodeIsUnsigned(c.code), c.isUnsigned);
  }
  EXPECT_EQ(YTypeCheckValuesSize(nullptr, nullptr, 0, 5), 0);
  YType big{};
  big.instanceSize = uint64_t{1} << 62;
  EXPECT_EQ(YTypeCheckValuesSize(&big, &big, 8, 8), -8);
  EXPECT_LAST_ERROR(-8, nullptr);
}

}  // namespace
