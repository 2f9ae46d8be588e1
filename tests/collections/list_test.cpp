/*
 * Drives the YList C interface and judges it by result codes, the recorded last error and the
 * public fields of the list header. Untyped int32 tests load values with Fill and read them back
 * with Items, and many share the List fixture, which also fails a test that leaves an error
 * unread. Long runs of similar calls are kept as tables whose rows go through one loop, so a new
 * case is normally just a new row. The later tests turn to typed elements, where reference counts
 * and deliberately failed copies show who owns what, and to the forms that take a type procedure
 * in place of a handle.
 */
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "core/type_registry.h"
#include "ycore/error.h"
#include "ycore/list.h"
#include "ycore/object.h"
#include "ycore/memory.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "test_element.h"
#include "ytest.h"

namespace {

// A type handle the lists under test do not have; never dereferenced.
// A static object stands in for an element type: references to it are not
// counted, and the argument checks refuse it before any value operation.
YObject gOtherType = {1, Y_OBJECT_STATIC_FLAGS, nullptr, {}, {}, {}};
// The untyped lists here carry a null element type, so this non-null handle makes the type
// comparison fail even when the other arguments are right. Paired with a second bad argument, it
// shows which of the two checks runs first.
const HYType kOtherType = &gOtherType;

// Copies the elements between the start and end pointers, where end lies one past the last
// element. An empty list gives two null pointers, which make an empty vector. The checks are
// EXPECT because an ASSERT returns without a value and cannot be used in a function that returns
// one.
std::vector<int32_t> Items(YList &list) {
  void *start = nullptr;
  void *end = nullptr;
  EXPECT_EQ(YListGetStart(&list, sizeof(int32_t), nullptr, &start), 0);
  EXPECT_EQ(YListGetEnd(&list, sizeof(int32_t), nullptr, &end), 0);
  return {static_cast<int32_t *>(start), static_cast<int32_t *>(end)};
}

// A failed ASSERT leaves only this helper, not the test that called it; the caller carries on with
// a shorter list, and its next check of the contents shows that.
void Fill(YList &list, std::initializer_list<int32_t> values) {
  for (int32_t v : values) ASSERT_EQ(YListAdd(&list, nullptr, &v, sizeof v), 0);
}

// A list of int32 values; every test ends with no error left unread.
class List : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(YListInit(&list_, sizeof(int32_t), nullptr), 0); }
  // The list is disposed before the error is looked at, so an error recorded by the dispose itself
  // is caught as well. A test that provokes a failure on purpose must therefore read it with
  // EXPECT_LAST_ERROR or drop it with ClearLastError before it ends.
  void TearDown() override {
    EXPECT_EQ(YListDispose(&list_), 0);
    EXPECT_TRUE(ytest::TakeLastError().empty()) << "a call recorded an unexpected error";
  }
  YList list_{};
};

TEST(ListInit, FormsSetEveryField) {
  // Left uninitialised on purpose of the checks below: the init forms may not rely on a zeroed
  // header, so each field they leave alone would show up as garbage.
  YList list;
  ASSERT_EQ(YListInit(&list, 12, nullptr), 0);
  EXPECT_EQ(list.maxCapacity, INT32_MAX);
  EXPECT_EQ(list.growth, -1);
  EXPECT_EQ(list.capacity, 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.alignment, 0u);
  EXPECT_EQ(list.elementSize, 12u);
  EXPECT_EQ(list.hElementType, nullptr);
  EXPECT_EQ(list.pBuffer, nullptr);
  EXPECT_EQ(YListDispose(&list), 0);

  // Asking for a capacity allocates at once, whereas the plain form above leaves pBuffer null
  // until something is added.
  ASSERT_EQ(YListInitWithCapacity(&list, 4, nullptr, 10), 0);
  EXPECT_EQ(list.capacity, 10);
  EXPECT_EQ(list.maxCapacity, INT32_MAX);
  EXPECT_NE(list.pBuffer, nullptr);
  EXPECT_EQ(YListDispose(&list), 0);

  // Capacity, maximum and growth get three different values, 5, 7 and 3, so that two arguments
  // stored in each other's place would be noticed.
  ASSERT_EQ(YListInitEx(&list, 2, nullptr, 5, 7, 3, 0), 0);
  EXPECT_EQ(list.capacity, 5);
  EXPECT_EQ(list.maxCapacity, 7);
  EXPECT_EQ(list.growth, 3);
  EXPECT_EQ(YListDispose(&list), 0);
}

// Rows with several bad arguments fix the order of the checks: element size, capacity, maximum,
// capacity against maximum, then alignment. For example {4, 11, 10, 3} has both a capacity above
// the maximum and an alignment of 3, and only the first is reported. An alignment of 24 is refused
// because it is 16 + 8, two bits set.
TEST(ListInit, FailedInitLeavesHeaderUntouched) {
  struct Case {
    uint64_t elementSize;
    int32_t capacity, maxCapacity;
    uint64_t alignment;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {0, 0, 10, 0, -12, "elementSize is zero", "elementSize"},
      {0, -1, -1, 3, -12, "elementSize is zero", "elementSize"},
      {4, -1, -1, 3, -12, "capacity is less than zero", "capacity"},
      {4, 0, -1, 3, -12, "maxCapacity is less than zero", "maxCapacity"},
      {4, 11, 10, 3, -10, "capacity is greater than maxCapacity", ""},
      {4, 0, 10, 3, -10, "alignment must be power of 2", ""},
      {4, 0, 10, 24, -10, "alignment must be power of 2", ""},
  };
  for (const Case &c : cases) {
    YList list;
    // A known byte pattern in the whole header makes a write to any field visible in the memcmp
    // below, even if init had only stored a zero before it failed.
    std::memset(&list, 0xAB, sizeof list);
    YList before = list;
    EXPECT_EQ(YListInitEx(&list, c.elementSize, nullptr, c.capacity, c.maxCapacity, -1,
                          c.alignment),
              c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(std::memcmp(&list, &before, sizeof list), 0) << c.message;
  }
  EXPECT_EQ(YListInit(nullptr, 4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pList");
}

// In these rows an alignment no larger than the element size is stored as 0, and a larger one is
// kept: 16 for 16-byte elements becomes 0, while 32 for the same elements stays 32. The stored
// value matters later, because a buffer with an alignment is released by a different function.
TEST(ListInit, SmallAlignmentOfLargeElementsIsDropped) {
  struct Case {
    uint64_t alignment, elementSize, stored;
  } cases[] = {{8, 16, 0}, {16, 16, 0}, {16, 32, 0}, {32, 16, 32}, {8, 4, 8}, {64, 4, 64},
               {0, 4, 0}};
  for (const Case &c : cases) {
    YList list;
    // Starting with room for one element forces the buffer to grow during the 100 adds, which is
    // where an alignment could get lost.
    ASSERT_EQ(YListInitEx(&list, c.elementSize, nullptr, 1, INT32_MAX, -1, c.alignment), 0);
    EXPECT_EQ(list.alignment, c.stored) << c.alignment << "/" << c.elementSize;
    // Also keeps the remainder checks below from dividing by zero when the alignment was dropped.
    if (c.stored != 0) {
      // The buffer stays aligned as it grows, and growth keeps the elements.
      for (int32_t i = 0; i < 100; ++i) {
        // Each byte of element i holds i, so reading just the first byte later is enough to
        // recognise the element. The loop bound of 100 keeps i within one byte.
        std::vector<uint8_t> value(c.elementSize, static_cast<uint8_t>(i));
        ASSERT_EQ(YListAdd(&list, nullptr, value.data(), c.elementSize), 0);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(list.pBuffer) % c.stored, 0u);
      }
      for (int32_t i = 0; i < 100; ++i) {
        void *p = nullptr;
        ASSERT_EQ(YListGetPtr(&list, i, c.elementSize, nullptr, &p), 0);
        EXPECT_EQ(*static_cast<uint8_t *>(p), i);
      }
      // Fitting the capacity to the count is another path that may replace the buffer, so
      // alignment and contents are checked once more after it.
      ASSERT_EQ(YListSetCapacity(&list, 100), 0);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(list.pBuffer) % c.stored, 0u);
      void *p = nullptr;
      ASSERT_EQ(YListGetPtr(&list, 99, c.elementSize, nullptr, &p), 0);
      EXPECT_EQ(*static_cast<uint8_t *>(p), 99);
    }
    EXPECT_EQ(YListDispose(&list), 0);
  }
}

// Runs one table of refused calls against the same three-element list and checks after each row
// that neither contents nor capacity moved. Because the rows share the list, a call that changed
// it would also make the rows after it fail.
TEST_F(List, ArgumentErrorsChangeNothing) {
  Fill(list_, {10, 20, 30});
  // Three values sit in a buffer of four, so there is a spare slot: an add that stored its value
  // before checking its arguments would need no growth to do so.
  ASSERT_EQ(list_.capacity, 4);
  YList eightBytes;
  ASSERT_EQ(YListInit(&eightBytes, 8, nullptr), 0);
  // Built by hand with the right element size, 4, and a foreign type, so that only the type can be
  // what InsertList objects to. It has no buffer and is not disposed at the end.
  YList otherTyped{INT32_MAX, -1, 0, 0, 0, 4, kOtherType, nullptr};
  // Matches the target in type and size, which leaves the index 9 as the only thing wrong. It is
  // also empty, so the row shows that the index is checked even when there is nothing to insert.
  YList fourBytes;
  ASSERT_EQ(YListInit(&fourBytes, 4, nullptr), 0);

  int32_t v = 0;
  int32_t values[4] = {};
  int32_t n = 0;
  YBoolean b = 0;
  void *p = nullptr;
  using Call = std::function<YResult(YList *)>;
  // Many rows pass several bad arguments at once, and the expected message tells which check comes
  // first; reordering checks in the list code breaks them. The sums are worth tracing: for
  // RemoveRange, 1 plus INT32_MAX does not fit in an int32 and gives -8, while 2 plus 2 is 4, past
  // the count of 3, and gives -10.
  struct Case {
    const char *name;
    // The loop passes in the shared list, but rows about a null list ignore that argument and pass
    // nullptr themselves. The lambdas capture the locals by reference, so they work on the current
    // values of v, n, b and p, not on copies from when the table was built.
    Call call;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {"GetCount", [&](YList *) { return YListGetCount(nullptr, &n); }, -11, "Argument is NULL", "pList"},
      {"GetCount", [&](YList *l) { return YListGetCount(l, nullptr); }, -11, "Argument is NULL", "pValue"},
      {"GetCapacity", [&](YList *l) { return YListGetCapacity(l, nullptr); }, -11, "Argument is NULL", "pValue"},
      {"SetCapacity", [&](YList *l) { return YListSetCapacity(l, -1); }, -12, "value is less than zero", "value"},
      {"SetCapacity", [&](YList *l) { return YListSetCapacity(l, 2); }, -12, "value is less than YList count", "value"},
      {"SetCount", [&](YList *l) { return YListSetCount(l, -1); }, -12, "value is less than zero", "value"},
      {"Get", [&](YList *l) { return YListGet(l, -1, kOtherType, nullptr, 8); }, -12, "index is less than zero", "index"},
      {"Get", [&](YList *l) { return YListGet(l, 3, nullptr, &v, 4); }, -12, "index is greater than or equal to YList count", "index"},
      {"Get", [&](YList *l) { return YListGet(l, 0, kOtherType, nullptr, 8); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"Get", [&](YList *l) { return YListGet(l, 0, nullptr, nullptr, 8); }, -11, "Argument is NULL", "pValue"},
      {"Get", [&](YList *l) { return YListGet(l, 0, nullptr, &v, 8); }, -10, "valueSize is not equal to YList element size", "valueSize"},
      {"Set", [&](YList *l) { return YListSet(l, 3, nullptr, &v, 4); }, -12, "index is greater than or equal to YList count", "index"},
      {"Set", [&](YList *l) { return YListSet(l, 0, nullptr, &v, 2); }, -10, "valueSize is not equal to YList element size", "valueSize"},
      {"GetPtr", [&](YList *l) { return YListGetPtr(l, 3, 0, nullptr, nullptr); }, -12, "index is greater than or equal to YList count", "index"},
      {"GetPtr", [&](YList *l) { return YListGetPtr(l, 0, 0, nullptr, nullptr); }, -12, "elementSize is zero", "elementSize"},
      {"GetPtr", [&](YList *l) { return YListGetPtr(l, 0, 8, nullptr, nullptr); }, -11, "Argument is NULL", "ppValue"},
      {"GetPtr", [&](YList *l) { return YListGetPtr(l, 0, 8, kOtherType, &p); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"GetPtr", [&](YList *l) { return YListGetPtr(l, 0, 8, nullptr, &p); }, -10, "elementSize is not equal to YList element size", "elementSize"},
      {"GetStart", [&](YList *l) { return YListGetStart(l, 0, nullptr, &p); }, -12, "elementSize is zero", "elementSize"},
      {"GetStart", [&](YList *l) { return YListGetStart(l, 4, nullptr, nullptr); }, -11, "Argument is NULL", "ppValue"},
      {"GetEnd", [&](YList *l) { return YListGetEnd(l, 0, kOtherType, &p); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"GetEnd", [&](YList *l) { return YListGetEnd(l, 8, nullptr, &p); }, -10, "elementSize is not equal to YList element size", "elementSize"},
      {"Add", [&](YList *) { return YListAdd(nullptr, nullptr, &v, 4); }, -11, "Argument is NULL", "pList"},
      {"Add", [&](YList *l) { return YListAdd(l, kOtherType, nullptr, 8); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"Add", [&](YList *l) { return YListAdd(l, nullptr, nullptr, 8); }, -11, "Argument is NULL", "pValue"},
      {"Add", [&](YList *l) { return YListAdd(l, nullptr, &v, 8); }, -10, "valueSize is not equal to YList element size", "valueSize"},
      {"Insert", [&](YList *l) { return YListInsert(l, -1, kOtherType, nullptr, 8); }, -12, "index is less than zero", "index"},
      {"Insert", [&](YList *l) { return YListInsert(l, 4, kOtherType, nullptr, 8); }, -12, "index is greater than YList count", "index"},
      {"InsertRange", [&](YList *l) { return YListInsertRange(l, -1, kOtherType, nullptr, 8, -1); }, -12, "index is less than zero", "index"},
      {"InsertRange", [&](YList *l) { return YListInsertRange(l, 4, kOtherType, nullptr, 8, -1); }, -12, "valuesLength is less than zero", "valuesLength"},
      {"InsertRange", [&](YList *l) { return YListInsertRange(l, 4, kOtherType, nullptr, 8, 1); }, -12, "index is greater than YList count", "index"},
      {"InsertRange", [&](YList *l) { return YListInsertRange(l, 0, kOtherType, nullptr, 8, 1); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"InsertRange", [&](YList *l) { return YListInsertRange(l, 0, nullptr, nullptr, 4, 1); }, -11, "Argument is NULL", "pValues"},
      {"InsertRange", [&](YList *l) { return YListInsertRange(l, 0, nullptr, nullptr, 0, 1); }, -10, "valuesSize is not equal to YList element size times valuesLength", ""},
      {"AddRange", [&](YList *l) { return YListAddRange(l, nullptr, values, 8, 1); }, -10, "valuesSize is not equal to YList element size times valuesLength", ""},
      {"InsertList", [&](YList *l) { return YListInsertList(l, 0, nullptr); }, -11, "Argument is NULL", "pSrcList"},
      {"InsertList", [&](YList *l) { return YListInsertList(l, 9, &otherTyped); }, -10, "Source YList element type is not equal to YList element type", "hValueType"},
      {"InsertList", [&](YList *l) { return YListInsertList(l, 9, &eightBytes); }, -10, "Source YList element size is not equal to YList element size", "valueSize"},
      {"InsertList", [&](YList *l) { return YListInsertList(l, 9, &fourBytes); }, -12, "index is greater than YList count", "index"},
      {"AddList", [&](YList *) { return YListAddList(nullptr, &fourBytes); }, -11, "Argument is NULL", "pList"},
      {"RemoveAt", [&](YList *l) { return YListRemoveAt(l, -1); }, -12, "index is less than zero", "index"},
      {"RemoveAt", [&](YList *l) { return YListRemoveAt(l, 3); }, -12, "index is greater than or equal to YList count", "index"},
      {"Remove", [&](YList *l) { return YListRemove(l, kOtherType, nullptr, 8, &n); }, -11, "Argument is NULL", "pValue"},
      {"Remove", [&](YList *l) { return YListRemove(l, kOtherType, &v, 8, &n); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"Remove", [&](YList *l) { return YListRemove(l, nullptr, &v, 8, &n); }, -10, "valueSize is not equal to YList element size", "valueSize"},
      {"RemoveRange", [&](YList *l) { return YListRemoveRange(l, -1, -1); }, -12, "index is less than zero", "index"},
      {"RemoveRange", [&](YList *l) { return YListRemoveRange(l, 0, -1); }, -12, "count is less than zero", "count"},
      {"RemoveRange", [&](YList *l) { return YListRemoveRange(l, 1, INT32_MAX); }, -8, "Overflow occurred", ""},
      {"RemoveRange", [&](YList *l) { return YListRemoveRange(l, 2, 2); }, -10, "index plus count is greater than YList count", ""},
      {"Clear", [&](YList *) { return YListClear(nullptr); }, -11, "Argument is NULL", "pList"},
      {"IndexOf", [&](YList *l) { return YListIndexOf(l, kOtherType, nullptr, 8, nullptr); }, -11, "Argument is NULL", "pValue"},
      {"IndexOf", [&](YList *l) { return YListIndexOf(l, kOtherType, &v, 8, nullptr); }, -11, "Argument is NULL", "pResult"},
      {"IndexOf", [&](YList *l) { return YListIndexOf(l, kOtherType, &v, 8, &n); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"IndexOf", [&](YList *l) { return YListIndexOf(l, nullptr, &v, 8, &n); }, -10, "valueSize is not equal to YList element size", "valueSize"},
      {"IndexOfFrom", [&](YList *l) { return YListIndexOfFrom(l, nullptr, &v, 4, -1, &n); }, -12, "startIndex is less than zero", "startIndex"},
      {"IndexOfFrom", [&](YList *l) { return YListIndexOfFrom(l, nullptr, &v, 4, 4, &n); }, -12, "startIndex is greater than YList count", "startIndex"},
      {"IndexOfInRange", [&](YList *l) { return YListIndexOfInRange(l, nullptr, &v, 8, -1, -1, &n); }, -10, "valueSize is not equal to YList element size", "valueSize"},
      {"IndexOfInRange", [&](YList *l) { return YListIndexOfInRange(l, nullptr, &v, 4, -1, -1, &n); }, -12, "startIndex is less than zero", "startIndex"},
      {"IndexOfInRange", [&](YList *l) { return YListIndexOfInRange(l, nullptr, &v, 4, 0, -1, &n); }, -12, "count is less than zero", "count"},
      {"IndexOfInRange", [&](YList *l) { return YListIndexOfInRange(l, nullptr, &v, 4, 1, INT32_MAX, &n); }, -8, "Overflow occurred", ""},
      {"IndexOfInRange", [&](YList *l) { return YListIndexOfInRange(l, nullptr, &v, 4, 1, 3, &n); }, -12, "startIndex plus count is greater than YList count", "startIndex"},
      {"LastIndexOfInRange", [&](YList *l) { return YListLastIndexOfInRange(l, nullptr, &v, 4, 3, 1, &n); }, -12, "startIndex is greater than or equal to YList count", "startIndex"},
      {"LastIndexOfInRange", [&](YList *l) { return YListLastIndexOfInRange(l, nullptr, &v, 4, 1, 3, &n); }, -12, "startIndex minus count plus one is less than zero", ""},
      {"LastIndexOfFrom", [&](YList *l) { return YListLastIndexOfFrom(l, nullptr, &v, 4, -2, &n); }, -12, "startIndex is less than minus one", "startIndex"},
      {"LastIndexOfFrom", [&](YList *l) { return YListLastIndexOfFrom(l, nullptr, &v, 4, 3, &n); }, -12, "startIndex is greater than or equal to YList count", "startIndex"},
      {"LastIndexOf", [&](YList *l) { return YListLastIndexOf(l, nullptr, &v, 4, nullptr); }, -11, "Argument is NULL", "pResult"},
      {"Contains", [&](YList *) { return YListContains(nullptr, nullptr, nullptr, 4, nullptr); }, -11, "Argument is NULL", "pResult"},
      {"Contains", [&](YList *) { return YListContains(nullptr, nullptr, nullptr, 4, &b); }, -11, "Argument is NULL", "pList"},
      {"Contains", [&](YList *l) { return YListContains(l, nullptr, &v, 1, &b); }, -10, "valueSize is not equal to YList element size", "valueSize"},
      {"CopyToRange", [&](YList *l) { return YListCopyToRange(l, -1, -1, kOtherType, nullptr, 1, -1); }, -12, "index is less than zero", "index"},
      {"CopyToRange", [&](YList *l) { return YListCopyToRange(l, 0, -1, kOtherType, nullptr, 1, -1); }, -12, "count is less than zero", "count"},
      {"CopyToRange", [&](YList *l) { return YListCopyToRange(l, 1, INT32_MAX, kOtherType, nullptr, 1, -1); }, -8, "Overflow occurred", ""},
      {"CopyToRange", [&](YList *l) { return YListCopyToRange(l, 2, 2, kOtherType, nullptr, 1, -1); }, -10, "index plus count is greater than YList count", ""},
      {"CopyToRange", [&](YList *l) { return YListCopyToRange(l, 0, 1, kOtherType, nullptr, 1, -1); }, -11, "Argument is NULL", "pValues"},
      {"CopyToRange", [&](YList *l) { return YListCopyToRange(l, 0, 1, kOtherType, values, 1, -1); }, -12, "valuesLength is less than zero", "valuesLength"},
      {"CopyToRange", [&](YList *l) { return YListCopyToRange(l, 0, 1, kOtherType, values, 1, 1); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"CopyToRange", [&](YList *l) { return YListCopyToRange(l, 0, 1, nullptr, values, 8, 1); }, -10, "valuesSize is not equal to YList element size times valuesLength", ""},
      {"CopyTo", [&](YList *l) { return YListCopyTo(l, nullptr, values, 8, 2); }, -10, "valuesLength is insufficient", "valuesLength"},
      {"ToArrayRange", [&](YList *l) { return YListToArrayRange(l, -1, -1, 0, nullptr, nullptr, nullptr); }, -12, "elementSize is zero", "elementSize"},
      {"ToArrayRange", [&](YList *l) { return YListToArrayRange(l, -1, -1, 8, kOtherType, nullptr, nullptr); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"ToArrayRange", [&](YList *l) { return YListToArrayRange(l, -1, -1, 8, nullptr, nullptr, nullptr); }, -10, "elementSize is not equal to YList element size", "elementSize"},
      {"ToArrayRange", [&](YList *l) { return YListToArrayRange(l, -1, -1, 4, nullptr, nullptr, nullptr); }, -12, "index is less than zero", "index"},
      {"ToArrayRange", [&](YList *l) { return YListToArrayRange(l, 0, 4, 4, nullptr, nullptr, nullptr); }, -10, "index plus count is greater than YList count", ""},
      {"ToArrayRange", [&](YList *l) { return YListToArrayRange(l, 0, 1, 4, nullptr, nullptr, nullptr); }, -11, "Argument is NULL", "ppValues"},
      {"ToArray", [&](YList *l) { return YListToArray(l, 4, nullptr, &p, nullptr); }, -11, "Argument is NULL", "pValuesLength"},
      {"DetachArray", [&](YList *l) { return YListDetachArray(l, 0, kOtherType, nullptr, nullptr); }, -10, "hValueType is not equal to YList element type", "hValueType"},
      {"DetachArray", [&](YList *l) { return YListDetachArray(l, 8, nullptr, nullptr, nullptr); }, -10, "elementSize is not equal to YList element size", "elementSize"},
      {"DetachArray", [&](YList *l) { return YListDetachArray(l, 0, nullptr, nullptr, nullptr); }, -12, "elementSize is zero", "elementSize"},
      {"DetachArray", [&](YList *l) { return YListDetachArray(l, 4, nullptr, nullptr, &n); }, -11, "Argument is NULL", "ppValues"},
      {"DetachArray", [&](YList *l) { return YListDetachArray(l, 4, nullptr, &p, nullptr); }, -11, "Argument is NULL", "pValuesLength"},
      {"Dispose", [&](YList *) { return YListDispose(nullptr); }, -11, "Argument is NULL", "pList"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Some rows clear p, so it is pointed at something again before each call; otherwise the
    // outcome of one row would decide what the next one starts with.
    p = &v;
    EXPECT_EQ(c.call(&list_), c.code);
    // The error is read before Items makes further list calls, so what is compared here comes from
    // the row under test.
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(Items(list_), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(list_.capacity, 4);
  }
  // The pointer forms clear *ppValue once they have it.
  p = &v;
  // An element size of 8 on a 4-byte list is refused, but only after the output pointer was
  // accepted and cleared. A caller therefore cannot go on using an old pointer after a failed
  // call.
  EXPECT_EQ(YListGetPtr(&list_, 0, 8, nullptr, &p), -10);
  EXPECT_EQ(p, nullptr);
  // The error just provoked is not compared, so it has to be dropped here or TearDown would report
  // it.
  ytest::ClearLastError();
  EXPECT_EQ(YListDispose(&eightBytes), 0);
  EXPECT_EQ(YListDispose(&fourBytes), 0);
}

// Uses hand-made headers to reach counts that could not sensibly be built by adding elements.
// Since they own no buffer, they are never passed to YListDispose.
TEST(ListLimits, CountAndSizeOverflowFailBeforeAnyChange) {
  int32_t values[2] = {1, 2};
  // Headers at the limits; their buffers are never touched.
  YList full{INT32_MAX, -1, 0, INT32_MAX, 0, 4, nullptr, nullptr};
  EXPECT_EQ(YListAdd(&full, nullptr, values, 4), -8);
  EXPECT_LAST_ERROR(-8, "Overflow occurred", "");
  // INT32_MAX - 1 leaves room for one more element, and a range of two is one too many. The count
  // must not be raised by the part that would have fitted.
  YList nearlyFull{INT32_MAX, -1, 0, INT32_MAX - 1, 0, 4, nullptr, nullptr};
  EXPECT_EQ(YListAddRange(&nearlyFull, nullptr, values, 8, 2), -8);
  EXPECT_LAST_ERROR(-8, "Overflow occurred", "");
  EXPECT_EQ(nearlyFull.count, INT32_MAX - 1);

  YList huge;
  // Four elements of 2^62 bytes make 2^64, which wraps to 0 in 64 bits. The multiplication has to
  // be checked before its result is compared with the 8 bytes passed, or the call would fail with
  // the size mismatch code -10 in place of -8. Init accepts such a size because it allocates
  // nothing yet.
  ASSERT_EQ(YListInit(&huge, uint64_t{1} << 62, nullptr), 0);
  EXPECT_EQ(YListAddRange(&huge, nullptr, values, 8, 4), -8);
  EXPECT_LAST_ERROR(-8, "Overflow occurred", "");
  EXPECT_EQ(YListDispose(&huge), 0);

  // A list that counts elements without a buffer hands out no pointers.
  YList broken{INT32_MAX, -1, 0, 2, 0, 4, nullptr, nullptr};
  // Starts out non-null so that the check after GetPtr proves the pointer was cleared. Index 1 is
  // within the count of 2, so it is the null buffer and not the index that gets refused.
  void *p = values;
  EXPECT_EQ(YListGetPtr(&broken, 1, 4, nullptr, &p), -1);
  EXPECT_LAST_ERROR(-1, "Operation failed", "");
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(YListGetStart(&broken, 4, nullptr, &p), -1);
  EXPECT_LAST_ERROR(-1, "Operation failed", "");
  EXPECT_EQ(YListGetEnd(&broken, 4, nullptr, &p), -1);
  EXPECT_LAST_ERROR(-1, "Operation failed", "");
}

// A growth of -1 gives 4 for the first element and then doubles. The 33rd add is the first that
// does not fit in 32, which is why the loop stops there with 64 as the last capacity.
TEST_F(List, DefaultListDoublesFromFour) {
  std::vector<int32_t> capacities;
  for (int32_t i = 0; i < 33; ++i) {
    Fill(list_, {i});
    // Notes a capacity only when it differs from the last one, turning 33 readings into the list
    // of steps.
    if (capacities.empty() || capacities.back() != list_.capacity)
      capacities.push_back(list_.capacity);
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{4, 8, 16, 32, 64}));

  YList range;
  ASSERT_EQ(YListInit(&range, 4, nullptr), 0);
  int32_t values[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_EQ(YListAddRange(&range, nullptr, values, sizeof values, 10), 0);
  // Ten values added in one call end at 12, not at the 16 that ten single adds would reach. The
  // step is taken once from the starting capacity, here 4, and repeated until the values fit: 4,
  // 8, 12.
  EXPECT_EQ(range.capacity, 12);
  EXPECT_EQ(Items(range), std::vector<int32_t>(values, values + 10));
  EXPECT_EQ(YListDispose(&range), 0);
}

// A positive growth is a fixed number of elements. For a negative one the capacities fit a step of
// the current capacity, taken as at least 4, divided by the size of the growth value. With -2 that
// is 4/2 = 2 from 0, from 2 and from 4, then 6/2 = 3, giving 2, 4, 6, 9. INT32_MIN is included
// because it has no positive int32 counterpart, so simply negating it would overflow.
TEST(ListGrowth, StepFollowsGrowthValue) {
  struct Case {
    int32_t growth;
    int adds;
    std::vector<int32_t> capacities;
  } cases[] = {
      {3, 7, {3, 6, 9}},
      {-2, 9, {2, 4, 6, 9}},
      {-8, 3, {1, 2, 3}},  // a step of zero grows by one element
      {INT32_MIN, 2, {1, 2}},
  };
  for (const Case &c : cases) {
    YList list;
    ASSERT_EQ(YListInitEx(&list, 4, nullptr, 0, INT32_MAX, c.growth, 0), 0);
    std::vector<int32_t> capacities;
    for (int32_t i = 0; i < c.adds; ++i) {
      ASSERT_EQ(YListAdd(&list, nullptr, &i, 4), 0);
      if (capacities.empty() || capacities.back() != list.capacity)
        capacities.push_back(list.capacity);
    }
    EXPECT_EQ(capacities, c.capacities) << c.growth;
    EXPECT_EQ(YListDispose(&list), 0);
  }
}

// The step is not shortened to fit under the maximum. From 64 the next capacity would be 128,
// above 100, so the add fails even though 36 more elements would be allowed.
TEST(ListGrowth, StepPastMaxCapacityIsRefused) {
  YList list;
  ASSERT_EQ(YListInitEx(&list, 4, nullptr, 64, 100, -1, 0), 0);
  for (int32_t i = 0; i < 64; ++i) ASSERT_EQ(YListAdd(&list, nullptr, &i, 4), 0);
  int32_t v = 64;
  EXPECT_EQ(YListAdd(&list, nullptr, &v, 4), -12);
  // The error names "value", the argument of SetCapacity, although the caller only added an
  // element.
  EXPECT_LAST_ERROR(-12, "value is greater than YList max capacity", "value");
  EXPECT_EQ(list.count, 64);
  EXPECT_EQ(list.capacity, 64);
  EXPECT_EQ(YListSetCapacity(&list, 101), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YList max capacity", "value");
  // Setting the capacity by hand to exactly the maximum is allowed, and the same add then succeeds
  // because it finds room and needs no step.
  ASSERT_EQ(YListSetCapacity(&list, 100), 0);
  EXPECT_EQ(YListAdd(&list, nullptr, &v, 4), 0);
  EXPECT_EQ(Items(list).back(), 64);
  EXPECT_EQ(YListDispose(&list), 0);
}

// A growth of 0 makes a list of fixed size. The maximum stays at INT32_MAX throughout, so the
// refusals come from the growth value and not from the limit.
TEST(ListGrowth, FixedListNeitherGrowsNorResizes) {
  YList list;
  ASSERT_EQ(YListInitEx(&list, 4, nullptr, 0, INT32_MAX, 0, 0), 0);
  int32_t v = 1;
  EXPECT_EQ(YListAdd(&list, nullptr, &v, 4), -6);
  EXPECT_LAST_ERROR(-6, "YList is not growable", "");
  EXPECT_EQ(YListSetCount(&list, 1), -6);
  EXPECT_LAST_ERROR(-6, "YList is not growable", "");
  // Asking for the capacity the list already has is no resize and succeeds; only a real change, as
  // on the next call, is refused.
  EXPECT_EQ(YListSetCapacity(&list, 0), 0);
  EXPECT_EQ(YListSetCapacity(&list, 5), -6);
  EXPECT_LAST_ERROR(-6, "YList is not resizable", "");
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(YListDispose(&list), 0);

  // A fixed list can still be filled up to the capacity it was created with: two adds fit, and the
  // third would need growth.
  ASSERT_EQ(YListInitEx(&list, 4, nullptr, 2, INT32_MAX, 0, 0), 0);
  EXPECT_EQ(YListAdd(&list, nullptr, &v, 4), 0);
  EXPECT_EQ(YListAdd(&list, nullptr, &v, 4), 0);
  EXPECT_EQ(YListAdd(&list, nullptr, &v, 4), -6);
  EXPECT_LAST_ERROR(-6, "YList is not growable", "");
  EXPECT_EQ(YListDispose(&list), 0);
}

TEST_F(List, SetCapacityAndSetCount) {
  Fill(list_, {1, 2, 3});
  // The count is the lowest capacity a list accepts, so 3 is just allowed here. A direct request
  // is met exactly, both for 3 and for 40 below, without rounding to the growth steps.
  ASSERT_EQ(YListSetCapacity(&list_, 3), 0);
  EXPECT_EQ(list_.capacity, 3);
  ASSERT_EQ(YListSetCapacity(&list_, 40), 0);
  EXPECT_EQ(list_.capacity, 40);
  EXPECT_EQ(Items(list_), (std::vector<int32_t>{1, 2, 3}));

  ASSERT_EQ(YListSetCount(&list_, 1), 0);
  EXPECT_EQ(Items(list_), (std::vector<int32_t>{1}));
  EXPECT_EQ(list_.capacity, 40);  // removal never shrinks the buffer

  // The elements have to go first, because a capacity below the count is refused.
  ASSERT_EQ(YListClear(&list_), 0);
  // Capacity 0 gives the buffer up altogether, which Clear alone does not do. The SetCount after
  // it thus starts growing from nothing.
  ASSERT_EQ(YListSetCapacity(&list_, 0), 0);
  EXPECT_EQ(list_.pBuffer, nullptr);
  ASSERT_EQ(YListSetCount(&list_, 10), 0);  // grows by the rule: 4, 8, 12
  // Only count and capacity are checked. The contents of the ten new untyped elements are not, so
  // this test promises nothing about them.
  EXPECT_EQ(list_.count, 10);
  EXPECT_EQ(list_.capacity, 12);
  int32_t count = 0, capacity = 0;
  ASSERT_EQ(YListGetCount(&list_, &count), 0);
  ASSERT_EQ(YListGetCapacity(&list_, &capacity), 0);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(capacity, 12);
}

// Reads and writes through copies and through pointers must agree: the 99 stored by YListSet at
// index 1 is what the pointer to index 1 shows.
TEST_F(List, GetSetAndPointers) {
  Fill(list_, {10, 20, 30});
  int32_t v = 99;
  ASSERT_EQ(YListSet(&list_, 1, nullptr, &v, 4), 0);
  ASSERT_EQ(YListGet(&list_, 2, nullptr, &v, 4), 0);
  EXPECT_EQ(v, 30);
  void *start = nullptr, *end = nullptr, *p = nullptr;
  // With elements present an element size of 0 is not taken to mean "whatever the list has"; the
  // caller must name the real size.
  ASSERT_EQ(YListGetStart(&list_, 0, nullptr, &start), -12);
  EXPECT_LAST_ERROR(-12, "elementSize is zero", "elementSize");
  ASSERT_EQ(YListGetStart(&list_, 4, nullptr, &start), 0);
  ASSERT_EQ(YListGetEnd(&list_, 4, nullptr, &end), 0);
  ASSERT_EQ(YListGetPtr(&list_, 1, 4, nullptr, &p), 0);
  // Three elements of 4 bytes put the end 12 bytes after the start, one past the last element.
  // Index 1 lies 4 bytes in.
  EXPECT_EQ(static_cast<char *>(end) - static_cast<char *>(start), 12);
  EXPECT_EQ(static_cast<char *>(p) - static_cast<char *>(start), 4);
  EXPECT_EQ(*static_cast<int32_t *>(p), 99);
}

// For an empty list the bounds are given as null before type and size are compared, so the wrong
// size 8 and the foreign type are accepted here. p is first pointed at itself, a handy non-null
// value, to prove that the call writes it.
TEST_F(List, EmptyListHasNullBoundsWhateverTheSize) {
  void *p = &p;
  EXPECT_EQ(YListGetStart(&list_, 8, kOtherType, &p), 0);
  EXPECT_EQ(p, nullptr);
  p = &p;
  EXPECT_EQ(YListGetEnd(&list_, 8, nullptr, &p), 0);
  EXPECT_EQ(p, nullptr);
  // Also once the list has had a buffer.
  Fill(list_, {1});
  ASSERT_EQ(YListRemoveAt(&list_, 0), 0);
  p = &p;
  // Removing the last element keeps the buffer, yet the end is still reported as null and not as
  // the address of the buffer.
  EXPECT_EQ(YListGetEnd(&list_, 4, nullptr, &p), 0);
  EXPECT_EQ(p, nullptr);
}

// Covers the front, the middle and an index equal to the count, which appends. The single inserts
// go {1, 2}, {0, 1, 2}, {0, 1, 2, 9}, {0, 1, 5, 2, 9}.
TEST_F(List, InsertPlacesValuesAtIndex) {
  Fill(list_, {1, 2});
  int32_t v = 0;
  ASSERT_EQ(YListInsert(&list_, 0, nullptr, &v, 4), 0);
  v = 9;
  ASSERT_EQ(YListInsert(&list_, 3, nullptr, &v, 4), 0);
  v = 5;
  ASSERT_EQ(YListInsert(&list_, 2, nullptr, &v, 4), 0);
  EXPECT_EQ(Items(list_), (std::vector<int32_t>{0, 1, 5, 2, 9}));
  int32_t range[3] = {7, 7, 8};
  ASSERT_EQ(YListInsertRange(&list_, 1, nullptr, range, sizeof range, 3), 0);
  // A null pointer is accepted for zero values, while the same null with a length of 1 is refused
  // in the argument table.
  ASSERT_EQ(YListInsertRange(&list_, 1, nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(Items(list_), (std::vector<int32_t>{0, 7, 7, 8, 1, 5, 2, 9}));

  YList other;
  ASSERT_EQ(YListInit(&other, 4, nullptr), 0);
  Fill(other, {-1, -2});
  // The list holds eight elements by now, so index 8 is the end. The list then has ten, and
  // AddList copies those behind the two of other, leaving the source as it was.
  ASSERT_EQ(YListInsertList(&list_, 8, &other), 0);
  ASSERT_EQ(YListAddList(&other, &list_), 0);
  EXPECT_EQ(Items(other), (std::vector<int32_t>{-1, -2, 0, 7, 7, 8, 1, 5, 2, 9, -1, -2}));
  EXPECT_EQ(YListDispose(&other), 0);
}

// Source and target share one buffer. At index 1, opening a gap of three splits the source: 1
// stays at position 0 while 2 and 3 move to 4 and 5. A plain copy from the old start would read
// the gap, so both pieces must be found to fill it with 1, 2, 3.
TEST(ListSelfInsert, InsertListOfItself) {
  struct Case {
    int32_t index;
    std::vector<int32_t> expected;
  } cases[] = {
      {0, {1, 2, 3, 1, 2, 3}},
      {1, {1, 1, 2, 3, 2, 3}},
      {3, {1, 2, 3, 1, 2, 3}},
  };
  // A full buffer must be reallocated under the source; a roomy one moves
  // the tail over it.
  for (int32_t capacity : {3, 16}) {
    for (const Case &c : cases) {
      YList list;
      // Three values fill a capacity of 3 exactly, while 16 has room for the six that result, so
      // the two capacities take the two paths.
      ASSERT_EQ(YListInitWithCapacity(&list, 4, nullptr, capacity), 0);
      Fill(list, {1, 2, 3});
      ASSERT_EQ(YListInsertList(&list, c.index, &list), 0);
      EXPECT_EQ(Items(list), c.expected) << "index " << c.index << ", capacity " << capacity;
      EXPECT_EQ(YListDispose(&list), 0);
    }
  }
}

// Same hazard as above, but the source is only a raw pointer that happens to lie in the list's
// buffer. The list has to notice that or otherwise keep the values readable while it moves or
// replaces the buffer.
TEST(ListSelfInsert, ValuesFromOwnBuffer) {
  for (int32_t capacity : {3, 16}) {
    SCOPED_TRACE(capacity);
    YList list;
    ASSERT_EQ(YListInitWithCapacity(&list, 4, nullptr, capacity), 0);
    Fill(list, {1, 2, 3});
    void *p = nullptr;
    ASSERT_EQ(YListGetPtr(&list, 1, 4, nullptr, &p), 0);
    // Takes 2 and 3 from index 1 and puts them at the front, so inserting shifts the very values
    // being copied. The size 8 is two elements of 4 bytes.
    ASSERT_EQ(YListInsertRange(&list, 0, nullptr, p, 8, 2), 0);
    EXPECT_EQ(Items(list), (std::vector<int32_t>{2, 3, 1, 2, 3}));
    // The pointer is fetched again after each change, since the buffer may have moved. Index 4
    // holds 3, and inserting it at the front gives {3, 2, 3, 1, 2, 3}.
    ASSERT_EQ(YListGetPtr(&list, 4, 4, nullptr, &p), 0);
    ASSERT_EQ(YListInsert(&list, 0, nullptr, p, 4), 0);
    // Leaves no spare slot, so the next add has to grow while its value still sits in the old
    // buffer. The value, 2 at index 1, must be taken before that block is given back.
    ASSERT_EQ(YListSetCapacity(&list, list.count), 0);
    ASSERT_EQ(YListGetPtr(&list, 1, 4, nullptr, &p), 0);
    ASSERT_EQ(YListAdd(&list, nullptr, p, 4), 0);
    // Doubles the seven elements, the simple case of adding a list to itself: nothing has to
    // shift, but the count to copy must be the one from before the call.
    ASSERT_EQ(YListAddList(&list, &list), 0);
    EXPECT_EQ(Items(list), (std::vector<int32_t>{3, 2, 3, 1, 2, 3, 2, 3, 2, 3, 1, 2, 3, 2}));
    EXPECT_EQ(YListDispose(&list), 0);
  }
}

// Takes elements out at the front, at the end, by value and by range. After the two RemoveAt calls
// the list is {2, 3, 4, 5, 6}, so the 4 is found at index 2.
TEST_F(List, RemovePaths) {
  Fill(list_, {1, 2, 3, 4, 5, 6, 3});
  ASSERT_EQ(YListRemoveAt(&list_, 0), 0);
  ASSERT_EQ(YListRemoveAt(&list_, 5), 0);
  EXPECT_EQ(Items(list_), (std::vector<int32_t>{2, 3, 4, 5, 6}));
  int32_t v = 4, index = 77;
  ASSERT_EQ(YListRemove(&list_, nullptr, &v, 4, &index), 0);
  EXPECT_EQ(index, 2);
  v = 42;
  // A value that is not there is no error: the call returns 0, reports the index -1 and leaves the
  // list alone.
  ASSERT_EQ(YListRemove(&list_, nullptr, &v, 4, &index), 0);
  EXPECT_EQ(index, -1);
  v = 2;
  // The index output is optional for Remove, unlike the result pointer of the IndexOf forms, which
  // must not be null.
  ASSERT_EQ(YListRemove(&list_, nullptr, &v, 4, nullptr), 0);
  EXPECT_EQ(Items(list_), (std::vector<int32_t>{3, 5, 6}));
  ASSERT_EQ(YListRemoveRange(&list_, 0, 0), 0);
  ASSERT_EQ(YListRemoveRange(&list_, 1, 2), 0);
  EXPECT_EQ(Items(list_), (std::vector<int32_t>{3}));
  const int32_t capacity = list_.capacity;
  ASSERT_EQ(YListClear(&list_), 0);
  EXPECT_EQ(list_.count, 0);
  // Clear keeps the buffer for reuse; giving the memory back takes a SetCapacity or a Dispose.
  EXPECT_EQ(list_.capacity, capacity);
  EXPECT_NE(list_.pBuffer, nullptr);
}

// Results are positions in the whole list, not offsets from the start of the range. Backward
// searches begin at startIndex and count downwards: from 3, a count of 3 covers 3, 2 and 1 and
// misses the value 1, while a count of 4 also reaches index 0 and finds it. Kinds that take no
// start or count have zeros in those columns.
TEST_F(List, SearchRanges) {
  Fill(list_, {1, 2, 3, 2, 1});
  enum Kind { kIndexOf, kFrom, kInRange, kLast, kLastFrom, kLastInRange };
  struct Case {
    Kind kind;
    int32_t value, startIndex, count, expected;
  } cases[] = {
      {kIndexOf, 2, 0, 0, 1},        {kIndexOf, 7, 0, 0, -1},
      {kFrom, 2, 2, 0, 3},           {kFrom, 1, 5, 0, -1},  // start at count: nothing searched
      {kInRange, 3, 1, 1, -1},       {kInRange, 3, 1, 2, 2},
      {kInRange, 1, 5, 0, -1},       {kLast, 2, 0, 0, 3},
      {kLast, 7, 0, 0, -1},          {kLastFrom, 2, 2, 0, 1},
      {kLastFrom, 1, -1, 0, -1},     {kLastInRange, 1, 4, 1, 4},
      {kLastInRange, 1, 3, 3, -1},   {kLastInRange, 1, 3, 4, 0},
      {kLastInRange, 1, 4, -3, -1},  // a negative count searches nothing
  };
  for (const Case &c : cases) {
    // 77 is no possible index in a list of five, so a call that forgets to write its result is
    // noticed. In the same way r starts at a value that fails the check if no case of the switch
    // is reached.
    int32_t result = 77;
    YResult r = -100;
    switch (c.kind) {
      case kIndexOf: r = YListIndexOf(&list_, nullptr, &c.value, 4, &result); break;
      case kFrom: r = YListIndexOfFrom(&list_, nullptr, &c.value, 4, c.startIndex, &result); break;
      case kInRange:
        r = YListIndexOfInRange(&list_, nullptr, &c.value, 4, c.startIndex, c.count, &result);
        break;
      case kLast: r = YListLastIndexOf(&list_, nullptr, &c.value, 4, &result); break;
      case kLastFrom:
        r = YListLastIndexOfFrom(&list_, nullptr, &c.value, 4, c.startIndex, &result);
        break;
      case kLastInRange:
        r = YListLastIndexOfInRange(&list_, nullptr, &c.value, 4, c.startIndex, c.count, &result);
        break;
    }
    EXPECT_EQ(r, 0) << c.kind << " " << c.value << " " << c.startIndex << " " << c.count;
    EXPECT_EQ(result, c.expected) << c.kind << " " << c.value << " " << c.startIndex << " " << c.count;
  }
  // Starts at 7 so that the call must store exactly 1 or 0, not just leave something that counts
  // as true.
  YBoolean found = 7;
  int32_t v = 3;
  ASSERT_EQ(YListContains(&list_, nullptr, &v, 4, &found), 0);
  EXPECT_EQ(found, 1);
  v = 4;
  ASSERT_EQ(YListContains(&list_, nullptr, &v, 4, &found), 0);
  EXPECT_EQ(found, 0);
}

// On an empty list a backward search may start at -1, the index of the last element when there is
// none. Start minus count plus one may then go down to -1: with a count of 1 it is -1 and passes,
// with 2 it is -2 and fails. On a list with elements the limit is 0, and the message says so.
TEST_F(List, SearchEmptyList) {
  int32_t v = 1, result = 77;
  ASSERT_EQ(YListLastIndexOf(&list_, nullptr, &v, 4, &result), 0);
  EXPECT_EQ(result, -1);
  ASSERT_EQ(YListLastIndexOfInRange(&list_, nullptr, &v, 4, -1, 1, &result), 0);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(YListLastIndexOfInRange(&list_, nullptr, &v, 4, -1, 2, &result), -12);
  EXPECT_LAST_ERROR(-12, "startIndex minus count plus one is less than minus one", "");
  ASSERT_EQ(YListIndexOfFrom(&list_, nullptr, &v, 4, 0, &result), 0);
  EXPECT_EQ(result, -1);
}

// A comparison that skips the last byte, or stops short for sizes such as 3 and 12, would take
// these values for equal and return the wrong index.
TEST(ListSearch, ComparesWholeElementsOfEverySize) {
  for (uint64_t size : {1u, 2u, 3u, 4u, 8u, 12u}) {
    SCOPED_TRACE(size);
    YList list;
    ASSERT_EQ(YListInit(&list, size, nullptr), 0);
    // Values that differ only in their last byte, then a repeat of the first.
    for (int i = 0; i < 4; ++i) {
      std::vector<uint8_t> value(size, 0x5A);
      value.back() = static_cast<uint8_t>(i);
      ASSERT_EQ(YListAdd(&list, nullptr, value.data(), size), 0);
    }
    std::vector<uint8_t> value(size, 0x5A);
    value.back() = 0;
    // The last bytes now run 0, 1, 2, 3, 0. Only the value ending in 0 occurs twice, so it alone
    // gives different answers, 0 from the front and 4 from the back.
    ASSERT_EQ(YListAdd(&list, nullptr, value.data(), size), 0);
    for (int i = 0; i < 4; ++i) {
      value.back() = static_cast<uint8_t>(i);
      int32_t first = 0, last = 0;
      ASSERT_EQ(YListIndexOf(&list, nullptr, value.data(), size, &first), 0);
      ASSERT_EQ(YListLastIndexOf(&list, nullptr, value.data(), size, &last), 0);
      EXPECT_EQ(first, i);
      EXPECT_EQ(last, i == 0 ? 4 : i);
    }
    value.back() = 9;
    int32_t none = 0;
    ASSERT_EQ(YListIndexOf(&list, nullptr, value.data(), size, &none), 0);
    EXPECT_EQ(none, -1);
    EXPECT_EQ(YListDispose(&list), 0);
  }
}

// The CopyTo forms return a number of elements when they succeed, not 0, so callers must test for
// a negative result. The ToArray forms return 0 and hand out a new block with its length.
TEST_F(List, CopyOut) {
  Fill(list_, {10, 20, 30});
  EXPECT_EQ(YListCopyTo(&list_, nullptr, nullptr, 0, 0), 3);  // asks for the room needed
  int32_t out[4] = {};
  EXPECT_EQ(YListCopyTo(&list_, nullptr, out, sizeof out, 4), 3);
  // Room for four is more than needed, and the last slot keeps its 0: the call writes no further
  // than the elements it has.
  EXPECT_EQ(std::vector<int32_t>(out, out + 4), (std::vector<int32_t>{10, 20, 30, 0}));
  // Copying zero elements returns before type and sizes are compared, so the foreign type and the
  // odd size of 1 do no harm.
  EXPECT_EQ(YListCopyToRange(&list_, 1, 0, kOtherType, out, 1, 0), 0);
  EXPECT_EQ(YListCopyToRange(&list_, 1, 2, nullptr, out, 8, 2), 2);
  EXPECT_EQ(out[0], 20);
  EXPECT_EQ(out[1], 30);

  void *array = nullptr;
  int32_t length = 0;
  ASSERT_EQ(YListToArray(&list_, 4, nullptr, &array, &length), 0);
  ASSERT_EQ(length, 3);
  EXPECT_EQ(std::memcmp(array, list_.pBuffer, 12), 0);
  EXPECT_NE(array, list_.pBuffer);
  // The array is a separate block that belongs to the caller and is released with YFree; the list
  // keeps its own buffer.
  YFree(array);
  ASSERT_EQ(YListToArrayRange(&list_, 2, 1, 0, nullptr, &array, &length), -12);
  EXPECT_LAST_ERROR(-12, "elementSize is zero", "elementSize");
  ASSERT_EQ(YListToArrayRange(&list_, 2, 1, 4, nullptr, &array, &length), 0);
  ASSERT_EQ(length, 1);
  EXPECT_EQ(*static_cast<int32_t *>(array), 30);
  YFree(array);
  // An index equal to the count is allowed when nothing is asked for. The array is then null, so a
  // null array with a result of 0 means "empty" and not a failed allocation.
  ASSERT_EQ(YListToArrayRange(&list_, 3, 0, 4, nullptr, &array, &length), 0);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(length, 0);

  // An empty list checks neither type nor size.
  ASSERT_EQ(YListClear(&list_), 0);
  // Both outputs start with values that would be wrong, so the checks show that the call writes
  // them for an empty list too.
  array = &length;
  length = 5;
  ASSERT_EQ(YListToArray(&list_, 8, kOtherType, &array, &length), 0);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(length, 0);
}

// Detaching passes the list's own buffer to the caller without a copy, which is why the pointer
// equals the old pBuffer. From then on the caller must free it, and the list starts again without
// one.
TEST_F(List, DetachHandsOverTheBuffer) {
  void *array = &array;
  int32_t length = 5;
  ASSERT_EQ(YListDetachArray(&list_, 4, nullptr, &array, &length), 0);
  EXPECT_EQ(array, nullptr);  // never had a buffer
  EXPECT_EQ(length, 0);

  Fill(list_, {1, 2, 3});
  void *buffer = list_.pBuffer;
  ASSERT_EQ(YListDetachArray(&list_, 4, nullptr, &array, &length), 0);
  EXPECT_EQ(array, buffer);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(static_cast<int32_t *>(array)[2], 3);
  EXPECT_EQ(list_.pBuffer, nullptr);
  EXPECT_EQ(list_.capacity, 0);
  EXPECT_EQ(list_.count, 0);
  // The element size survives the detach, so the list can be filled again without another init.
  EXPECT_EQ(list_.elementSize, 4u);
  YFree(array);

  Fill(list_, {4});  // still usable
  // A cleared list still has its buffer, and detaching hands that over with a length of 0. The
  // caller has to go by the pointer and not by the length when deciding whether to free.
  ASSERT_EQ(YListClear(&list_), 0);
  buffer = list_.pBuffer;
  ASSERT_EQ(YListDetachArray(&list_, 0, nullptr, &array, &length), -12);
  EXPECT_LAST_ERROR(-12, "elementSize is zero", "elementSize");
  // Returns the same buffer as before the refused call, so the failure above neither released nor
  // replaced it.
  ASSERT_EQ(YListDetachArray(&list_, 4, nullptr, &array, &length), 0);
  EXPECT_EQ(array, buffer);
  EXPECT_NE(array, nullptr);
  EXPECT_EQ(length, 0);
  YFree(array);

  YList aligned;
  ASSERT_EQ(YListInitEx(&aligned, 4, nullptr, 8, INT32_MAX, -1, 64), 0);
  ASSERT_EQ(YListDetachArray(&aligned, 4, nullptr, &array, &length), 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(array) % 64, 0u);
  // A buffer from a list with a stored alignment must go to YAlignedFree and not to YFree. The
  // header still has to be disposed, though it no longer has a buffer.
  YAlignedFree(array);
  EXPECT_EQ(YListDispose(&aligned), 0);
}

// Starts from a header in which capacity, maximum, growth and alignment are all non-zero, so a
// field that dispose forgot would differ from the zeroed one.
TEST(ListLifecycle, DisposeZeroesHeaderAndAllowsReinit) {
  YList list;
  ASSERT_EQ(YListInitEx(&list, 4, nullptr, 8, 100, 5, 32), 0);
  Fill(list, {1, 2});
  ASSERT_EQ(YListDispose(&list), 0);
  const YList zero{};
  EXPECT_EQ(std::memcmp(&list, &zero, sizeof list), 0);
  // Disposing an already zeroed header succeeds and does nothing further, so cleanup code may run
  // twice.
  ASSERT_EQ(YListDispose(&list), 0);
  ASSERT_EQ(YListInit(&list, 4, nullptr), 0);
  Fill(list, {3});
  EXPECT_EQ(Items(list), (std::vector<int32_t>{3}));
  EXPECT_EQ(YListDispose(&list), 0);
}

using testelement::gState;

// Reads the count straight from the string object behind the handle, so looking at it does not
// change it.
int32_t RefCount(HYString h) { return static_cast<YString *>(h)->refCount; }

// Reads the buffer directly because going through YListGet would copy typed elements and so
// disturb the counters these tests watch. It relies on 8-byte elements.
std::vector<int64_t> Values(YList &list) {
  const auto *p = static_cast<const int64_t *>(list.pBuffer);
  return {p, p + list.count};
}

// An element size of 0 is only a request to take the size from the type: 4 for int32 and 8 for a
// string, whose element is a handle. A size that is given must match, so 4 with the string type is
// refused.
TEST(ListTypedElements, SizesComeFromTheType) {
  YList list;
  ASSERT_EQ(YListInitP(&list, 0, YInt32TypeOf), 0);
  EXPECT_EQ(list.elementSize, 4u);
  EXPECT_EQ(YListDispose(&list), 0);
  HYType hString = nullptr;
  ASSERT_EQ(YStringTypeOf(&hString), 0);
  ASSERT_EQ(YListInit(&list, 0, hString), 0);
  EXPECT_EQ(list.elementSize, 8u);
  EXPECT_EQ(YListDispose(&list), 0);
  EXPECT_EQ(YListInit(&list, 4, hString), -10);
  EXPECT_LAST_ERROR(-10, "elementSize is not equal to hElementType value size");
  // The type handle came with a reference that belongs to the test, so it is released once no list
  // uses it any more.
  YObjectUnref(hString);
}

// Follows the reference counts of strings through a typed list. For a: 1 when created, 2 once
// added, 3 after a Get, 2 when that copy is freed, and 1 when Set replaces it. Values are passed
// as the address of a handle, so the size is 8 whatever the length of the text.
TEST(ListTypedElements, StringListHoldsItsOwnReferences) {
  HYType hString = nullptr;
  ASSERT_EQ(YStringTypeOf(&hString), 0);
  HYString a = nullptr, b = nullptr, c = nullptr, beta = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"alpha", -1, &a), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"beta", -1, &b), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"gamma", -1, &c), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"beta", -1, &beta), 0);
  YList list;
  ASSERT_EQ(YListInit(&list, 0, hString), 0);
  ASSERT_EQ(YListAdd(&list, hString, &a, 8), 0);
  ASSERT_EQ(YListAdd(&list, hString, &b, 8), 0);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(RefCount(a), 2);
  HYString got = nullptr;
  ASSERT_EQ(YListGet(&list, 0, hString, &got, 8), 0);
  EXPECT_EQ(got, a);
  EXPECT_EQ(RefCount(a), 3);
  // Get hands out a reference of its own, which the caller must release.
  YStringFree(got);
  ASSERT_EQ(YListSet(&list, 0, hString, &c, 8), 0);
  EXPECT_EQ(RefCount(a), 1);
  EXPECT_EQ(RefCount(c), 2);

  // Another handle of equal text is found; an untyped list compares handles.
  int32_t index = -5;
  // beta was created separately from b and has the same text. The typed list compares text and
  // finds it at index 1, while the untyped list below compares the eight bytes of the handle and
  // does not.
  ASSERT_EQ(YListIndexOf(&list, hString, &beta, 8, &index), 0);
  EXPECT_EQ(index, 1);
  YList raw;
  ASSERT_EQ(YListInit(&raw, 8, nullptr), 0);
  ASSERT_EQ(YListAdd(&raw, nullptr, &b, 8), 0);
  ASSERT_EQ(YListIndexOf(&raw, nullptr, &beta, 8, &index), 0);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(YListDispose(&raw), 0);

  // A wrapper is copied into a string of the list's own.
  YString header;
  HYString wrapper = nullptr;
  // The wrapper's header is a local variable here, so a list that kept the wrapper itself would
  // end up depending on the caller's stack.
  ASSERT_EQ(YStringCreateWrapperW(u"delta", -1, &header, &wrapper), 0);
  ASSERT_EQ(YListAdd(&list, hString, &wrapper, 8), 0);
  HYString stored = static_cast<HYString *>(list.pBuffer)[2];
  EXPECT_NE(stored, wrapper);
  // Released before the stored string is compared, so the text read below must come from the
  // list's copy.
  YStringFree(wrapper);
  YBoolean equal = 0;
  ASSERT_EQ(YStringEqualsStrOrCharsW(stored, u"delta", -1, 0, &equal), 0);
  EXPECT_EQ(equal, 1);

  // New elements are null handles; cut ones are released.
  ASSERT_EQ(YListSetCount(&list, 4), 0);
  EXPECT_EQ(static_cast<HYString *>(list.pBuffer)[3], nullptr);
  // Drops the last two entries, the copy of "delta" and a null handle, so releasing has to cope
  // with null. Removing index 1 then gives back the list's reference to b.
  ASSERT_EQ(YListSetCount(&list, 2), 0);
  ASSERT_EQ(YListRemoveAt(&list, 1), 0);
  EXPECT_EQ(RefCount(b), 1);
  ASSERT_EQ(YListDispose(&list), 0);
  EXPECT_EQ(RefCount(c), 1);
  for (HYString h : {a, b, c, beta}) YStringFree(h);
  YObjectUnref(hString);
}

// Makes element copies and disposals fail on demand through gState and checks that the list keeps
// a sound state. gState.live must agree with the number of elements in the list after each step,
// so a leaked or doubly released copy shows up as a wrong number.
TEST(ListTypedElements, FailedCopiesAndDisposesKeepTheListSound) {
  HYType hType = nullptr;
  ASSERT_EQ(testelement::TypeOf(&hType), 0);
  YList list;
  ASSERT_EQ(YListInit(&list, 0, hType), 0);
  gState.Reset();
  gState.failCopyAt = 0;
  for (int64_t v : {1, 2, 3}) ASSERT_EQ(YListAdd(&list, hType, &v, 8), 0);
  EXPECT_EQ(gState.live, 3);

  // The third copy of five fails: the two made go, the tail moves back.
  const int64_t range[5] = {10, 11, 12, 13, 14};
  // The counter restarts so that failCopyAt counts from this insert and not from the three adds
  // before it. The third copy is the one of 12, so the copies of 10 and 11 must be undone.
  gState.copies = 0;
  gState.failCopyAt = 3;
  EXPECT_EQ(YListInsertRange(&list, 1, hType, range, 40, 5), -5);
  EXPECT_LAST_ERROR(-5, "copy failed");
  EXPECT_EQ(Values(list), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(gState.live, 3);
  gState.failCopyAt = 0;
  const int64_t v = 9;
  gState.copies = 0;
  // Fails the only copy an append makes. There is no tail to move back here; the count must simply
  // stay at 3.
  gState.failCopyAt = 1;
  EXPECT_EQ(YListAdd(&list, hType, &v, 8), -5);
  EXPECT_LAST_ERROR(-5, "copy failed");
  EXPECT_EQ(list.count, 3);
  gState.failCopyAt = 0;

  // One failing dispose still takes the whole range out.
  ASSERT_EQ(YListInsertRange(&list, 3, hType, range, 40, 5), 0);
  // The list is now {1, 2, 3, 10, 11, 12, 13, 14}, and the range of four from index 2 holds 3, 10,
  // 11 and 12. The failure hits 11 in the middle, so 12 shows whether removal carries on after it.
  gState.failFreeOf = 11;
  gState.failFreesLeft = 1;
  // Returns the error, but the range is gone all the same. A caller must not repeat the call after
  // this failure, as it would remove other elements.
  EXPECT_EQ(YListRemoveRange(&list, 2, 4), -5);
  EXPECT_LAST_ERROR(-5, "free failed");
  EXPECT_EQ(Values(list), (std::vector<int64_t>{1, 2, 13, 14}));
  // Turned off before the dispose below, which is expected to succeed and bring the live count to
  // 0.
  gState.failFreeOf = -1;
  EXPECT_EQ(gState.live, 4);
  ASSERT_EQ(YListDispose(&list), 0);
  EXPECT_EQ(gState.live, 0);
  YObjectUnref(hType);
}


// Counts calls of the two procedures below, so the test can tell that a form calls its procedure
// exactly once, even when the call fails.
int g_typeOfCalls = 0;

// Succeeds but yields no type, which the P forms must treat like a null handle: the list is used
// as untyped.
YResult NullTypeOf(HYType *phType) {
  ++g_typeOfCalls;
  *phType = nullptr;
  return 0;
}

YResult FailingTypeOf(HYType *) {
  ++g_typeOfCalls;
  return YErrorSetLastCMA(-7, "no such type");
}

// Frees the block a successful call handed out.
YResult Freed(YResult r, void *&block) {
  // block is a reference, so it is read only in here, after the list call in the other argument
  // has finished and stored its pointer. On failure nothing was handed out, so the pointer is just
  // cleared.
  if (r >= 0) YFree(block);
  block = nullptr;
  return r;
}

// The init forms take a disposed header.
YList *Disposed(YList *list) {
  // The shared loop passes in a list that already holds an element, and initialising over it would
  // lose its buffer. Null is passed through untouched, so that the init rows also reach the null
  // check.
  if (list != nullptr) {
    EXPECT_EQ(YListDispose(list), 0);
  }
  return list;
}

// Puts each P form through the same four calls: a failing procedure and a null-yielding one on a
// null list, then a null-yielding procedure and no procedure at all on a real list.
TEST(ListPForms, ProcedureComesFirstAndNullTypeMeansUntyped) {
  int32_t v = 0, n = 0;
  YBoolean b = 0;
  void *p = nullptr;
  int32_t values[1] = {};
  using Call = std::function<YResult(YList *, YTypeOfProc)>;
  struct Case {
    const char *name;
    Call call;
  } cases[] = {
      {"InitP", [&](YList *l, YTypeOfProc t) { return YListInitP(Disposed(l), 4, t); }},
      {"InitWithCapacityP", [&](YList *l, YTypeOfProc t) { return YListInitWithCapacityP(Disposed(l), 4, t, 1); }},
      {"InitExP", [&](YList *l, YTypeOfProc t) { return YListInitExP(Disposed(l), 4, t, 1, 9, -1, 0); }},
      {"GetP", [&](YList *l, YTypeOfProc t) { return YListGetP(l, 0, t, &v, 4); }},
      {"SetP", [&](YList *l, YTypeOfProc t) { return YListSetP(l, 0, t, &v, 4); }},
      {"GetPtrP", [&](YList *l, YTypeOfProc t) { return YListGetPtrP(l, 0, 4, t, &p); }},
      {"GetStartP", [&](YList *l, YTypeOfProc t) { return YListGetStartP(l, 4, t, &p); }},
      {"GetEndP", [&](YList *l, YTypeOfProc t) { return YListGetEndP(l, 4, t, &p); }},
      {"AddP", [&](YList *l, YTypeOfProc t) { return YListAddP(l, t, &v, 4); }},
      {"InsertP", [&](YList *l, YTypeOfProc t) { return YListInsertP(l, 0, t, &v, 4); }},
      {"AddRangeP", [&](YList *l, YTypeOfProc t) { return YListAddRangeP(l, t, values, 4, 1); }},
      {"InsertRangeP", [&](YList *l, YTypeOfProc t) { return YListInsertRangeP(l, 0, t, values, 4, 1); }},
      {"RemoveP", [&](YList *l, YTypeOfProc t) { return YListRemoveP(l, t, &v, 4, &n); }},
      {"IndexOfP", [&](YList *l, YTypeOfProc t) { return YListIndexOfP(l, t, &v, 4, &n); }},
      {"IndexOfFromP", [&](YList *l, YTypeOfProc t) { return YListIndexOfFromP(l, t, &v, 4, 0, &n); }},
      {"IndexOfInRangeP", [&](YList *l, YTypeOfProc t) { return YListIndexOfInRangeP(l, t, &v, 4, 0, 0, &n); }},
      {"LastIndexOfP", [&](YList *l, YTypeOfProc t) { return YListLastIndexOfP(l, t, &v, 4, &n); }},
      {"LastIndexOfFromP", [&](YList *l, YTypeOfProc t) { return YListLastIndexOfFromP(l, t, &v, 4, 0, &n); }},
      {"LastIndexOfInRangeP", [&](YList *l, YTypeOfProc t) { return YListLastIndexOfInRangeP(l, t, &v, 4, 0, 1, &n); }},
      {"ContainsP", [&](YList *l, YTypeOfProc t) { return YListContainsP(l, t, &v, 4, &b); }},
      {"CopyToP", [&](YList *l, YTypeOfProc t) { return YListCopyToP(l, t, values, 4, 1); }},
      {"CopyToRangeP", [&](YList *l, YTypeOfProc t) { return YListCopyToRangeP(l, 0, 1, t, values, 4, 1); }},
      {"ToArrayP", [&](YList *l, YTypeOfProc t) { return Freed(YListToArrayP(l, 4, t, &p, &n), p); }},
      {"ToArrayRangeP", [&](YList *l, YTypeOfProc t) { return Freed(YListToArrayRangeP(l, 0, 1, 4, t, &p, &n), p); }},
      {"DetachArrayP", [&](YList *l, YTypeOfProc t) { return Freed(YListDetachArrayP(l, 4, t, &p, &n), p); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The procedure runs before any check of the plain form.
    g_typeOfCalls = 0;
    // The list is null as well, so -7 in place of -11 proves that the procedure ran, and its error
    // was passed on, before the list was looked at.
    EXPECT_EQ(c.call(nullptr, FailingTypeOf), -7);
    EXPECT_LAST_ERROR(-7, "no such type");
    EXPECT_EQ(g_typeOfCalls, 1);
    EXPECT_EQ(c.call(nullptr, NullTypeOf), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "pList");
    EXPECT_EQ(g_typeOfCalls, 2);

    // With a null type the call works on an untyped list of one element.
    YList list;
    // Each row gets a fresh list, because some rows add, remove or detach elements and would
    // otherwise affect the ones after them.
    ASSERT_EQ(YListInit(&list, 4, nullptr), 0);
    int32_t one = 5;
    ASSERT_EQ(YListAdd(&list, nullptr, &one, 4), 0);
    // Checks for at least 0 because the CopyTo forms return the number of elements copied, here 1.
    EXPECT_GE(c.call(&list, NullTypeOf), 0);
    // Runs on the same list as the call before, so a row must also work on what that call left
    // behind: after DetachArrayP, for instance, there is no buffer any more.
    EXPECT_GE(c.call(&list, nullptr), 0);
    // This test does not use the List fixture, so it has to check for leftover errors itself.
    EXPECT_TRUE(ytest::TakeLastError().empty());
    EXPECT_EQ(YListDispose(&list), 0);
  }
}

}  // namespace
