/*
 * Checks bit sets through their C calls: setting, clearing and testing elements, the argument
 * checks and their order, equality, hashing, cloning and the type record. BitSetHandle owns the
 * handle that YBitSetCreate or YObjectClone writes; on leaving scope it releases the handle and
 * turns a leftover recorded error into a failure. A test that provokes an error therefore has to
 * take it with EXPECT_LAST_ERROR first. IsSet asks both query calls, which holds them to opposite
 * answers.
 */
#include <cstdint>
#include <string>

#include "ycore/bit_set.h"
#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

struct BitSetHandle {
  HYObject h = nullptr;
  ~BitSetHandle() {
    if (h != nullptr) {
      EXPECT_GE(YObjectUnref(h), 0);
    }
    for (const auto &e : ytest::TakeLastError()) ADD_FAILURE() << e.code << " " << e.message;
  }
};

uint32_t IsSet(HYObject h, int32_t id) {
  // Both start at 2 so that a successful call that writes nothing shows up: 2 + 0 or 2 + 1 misses
  // the sum of 1.
  uint32_t set = 2, notSet = 2;
  EXPECT_EQ(YBitSetIsElementSet(h, id, &set), 0);
  EXPECT_EQ(YBitSetIsElementNotSet(h, id, &notSet), 0);
  EXPECT_EQ(set + notSet, 1u);
  return set;
}

TEST(BitSet, SetClearAndRange) {
  BitSetHandle b;
  ASSERT_EQ(YBitSetCreate(10, &b.h), 0);
  for (int32_t id = 0; id < 10; ++id) EXPECT_EQ(IsSet(b.h, id), 0u);
  ASSERT_EQ(YBitSetSetElement(b.h, 3), 0);
  EXPECT_EQ(IsSet(b.h, 3), 1u);
  EXPECT_EQ(IsSet(b.h, 2), 0u);
  ASSERT_EQ(YBitSetSetElement(b.h, 9), 0);
  ASSERT_EQ(YBitSetClearElement(b.h, 3), 0);
  EXPECT_EQ(IsSet(b.h, 3), 0u);
  EXPECT_EQ(IsSet(b.h, 9), 1u);
  // 10 is the first id past a set of ten elements, and -1 the nearest one below it.
  for (int32_t id : {10, -1}) {
    EXPECT_EQ(YBitSetSetElement(b.h, id), -12);
    EXPECT_LAST_ERROR(-12, "Argument is out of range", "elementId");
    uint32_t r = 0;
    EXPECT_EQ(YBitSetIsElementSet(b.h, id, &r), -12);
    EXPECT_LAST_ERROR(-12, "Argument is out of range", "elementId");
  }
  BitSetHandle empty;
  ASSERT_EQ(YBitSetCreate(0, &empty.h), 0);
  EXPECT_EQ(YBitSetClearElement(empty.h, 0), -12);
  EXPECT_LAST_ERROR(-12, "Argument is out of range", "elementId");
}

TEST(BitSet, ArgumentOrder) {
  EXPECT_EQ(YBitSetIsElementSet(nullptr, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hBitSet");
  EXPECT_EQ(YBitSetIsElementNotSet(nullptr, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "isNotSet");
  BitSetHandle b;
  ASSERT_EQ(YBitSetCreate(4, &b.h), 0);
  // Id 9 is out of range for four elements too, yet the null output is reported: it is checked
  // before the id.
  EXPECT_EQ(YBitSetIsElementSet(b.h, 9, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "isSet");
  EXPECT_EQ(YBitSetCreate(4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phBitSet");
  // No byte count exists for this count.
  HYObject h = nullptr;
  // Adding 7 to this count, as in rounding up to whole bytes, wraps to 0 in 64 bits.
  EXPECT_EQ(YBitSetCreate(0xFFFFFFFFFFFFFFF9u, &h), -12);
  EXPECT_LAST_ERROR(-12, "Argument is out of range", "count");
  EXPECT_EQ(h, nullptr);
}

TEST(BitSet, EqualsHashAndClone) {
  BitSetHandle a, b, c;
  HYString hText = nullptr;
  ASSERT_EQ(YBitSetCreate(20, &a.h), 0);
  ASSERT_EQ(YBitSetCreate(20, &b.h), 0);
  // 20 and 21 elements both fit in three bytes and element 17 is set in all three sets, so the
  // count alone makes c differ.
  ASSERT_EQ(YBitSetCreate(21, &c.h), 0);
  for (HYObject h : {a.h, b.h, c.h}) ASSERT_EQ(YBitSetSetElement(h, 17), 0);
  uint32_t equal = 9;
  ASSERT_EQ(YObjectEquals(a.h, b.h, &equal), 0);
  EXPECT_EQ(equal, 1u);
  ASSERT_EQ(YObjectEquals(a.h, c.h, &equal), 0);
  EXPECT_EQ(equal, 0u);
  uint32_t ha = 0, hb = 1, hc = 0;
  ASSERT_EQ(YObjectGetHashCode(a.h, &ha), 0);
  ASSERT_EQ(YObjectGetHashCode(b.h, &hb), 0);
  ASSERT_EQ(YObjectGetHashCode(c.h, &hc), 0);
  EXPECT_EQ(ha, hb);
  EXPECT_NE(ha, hc);
  // Another type's object is unequal and is not read as a bit set.
  ASSERT_EQ(YStringCreateFromStrOrCharsA("a string of some length", -1, &hText), 0);
  equal = 9;
  ASSERT_EQ(YObjectEquals(a.h, hText, &equal), 0);
  EXPECT_EQ(equal, 0u);
  YStringFree(hText);

  BitSetHandle clone;
  ASSERT_EQ(YObjectClone(a.h, &clone.h), 0);
  ASSERT_EQ(YObjectEquals(a.h, clone.h, &equal), 0);
  EXPECT_EQ(equal, 1u);
  ASSERT_EQ(YBitSetSetElement(clone.h, 2), 0);
  EXPECT_EQ(IsSet(a.h, 2), 0u);
  ASSERT_EQ(YObjectEquals(a.h, clone.h, &equal), 0);
  EXPECT_EQ(equal, 0u);
}

TEST(BitSet, TypeRecord) {
  HYType hType = nullptr;
  ASSERT_EQ(YBitSetTypeOf(&hType), 0);
  const YType *t = static_cast<const YType *>(hType);
  EXPECT_EQ(std::u16string(t->szName), u"YBitSet");
  EXPECT_EQ(t->attributes, 0xC000u);
  EXPECT_EQ(t->instanceSize, 80u);
  EXPECT_GE(YObjectUnref(hType), 0);
}

}  // namespace
