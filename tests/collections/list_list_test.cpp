/*
 * Checks the list of lists: growth and limits of the outer array and of the inner lists, the order
 * of argument checks, searches, views, detaching, and insertion of a list into itself. The
 * ListList fixture holds untyped 4-byte integers; AddList fills it through the calls, while Items
 * reads the inner buffers directly, so results are compared with the stored state. On teardown the
 * fixture disposes the list and then fails on any recorded error that a test did not take. The
 * tests outside the fixture set up their own lists, because they need other limits or string
 * elements.
 */
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ycore/error.h"
#include "ycore/list_list.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// Stands in for a type that no list here uses. It is a bare YObject without a type record behind
// it, so it suits only calls that refuse the handle without reading such a record.
YObject gOtherType = {1, Y_OBJECT_STATIC_FLAGS, nullptr, {}, {}, {}};
const HYType kOtherType = &gOtherType;

class ListList : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(YListListInit(&ll_, sizeof(int32_t), nullptr), 0); }
  void TearDown() override {
    EXPECT_EQ(YListListDispose(&ll_), 0);
    EXPECT_TRUE(ytest::TakeLastError().empty()) << "a call recorded an unexpected error";
  }
  // Appends an inner list holding values.
  void AddList(std::vector<int32_t> values, int32_t capacity = -1) {
    ASSERT_EQ(YListListAdd(&ll_, capacity), 0);
    const int32_t index = ll_.count - 1;
    for (int32_t v : values) ASSERT_EQ(YListListAddItem(&ll_, index, nullptr, &v, 4), 0);
  }
  std::vector<int32_t> Items(int32_t listIndex) {
    const YListListItem &item = ll_.pItems[listIndex];
    const auto *p = static_cast<const int32_t *>(item.pBuffer);
    // An inner list without capacity has no buffer at all, so null has to count as empty before
    // any pointer arithmetic.
    return p == nullptr ? std::vector<int32_t>{} : std::vector<int32_t>(p, p + item.count);
  }
  YListList ll_{};
};

TEST_F(ListList, DefaultInnerListGrowsFromNothing) {
  ASSERT_EQ(YListListAdd(&ll_, -1), 0);
  EXPECT_EQ(ll_.pItems[0].capacity, 0);
  EXPECT_EQ(ll_.pItems[0].pBuffer, nullptr);
  int32_t v = 7;
  // The first item takes an inner list from no buffer to a capacity of 4.
  ASSERT_EQ(YListListAddItem(&ll_, 0, nullptr, &v, 4), 0);
  EXPECT_EQ(ll_.pItems[0].capacity, 4);
  int32_t count = 0;
  EXPECT_EQ(YListListGetItemCount(&ll_, 0, &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(YListListGetCount(&ll_, &count), 0);
  EXPECT_EQ(count, 1);
}

TEST_F(ListList, NewInnerListChecks) {
  AddList({1});
  YListListItem *before = ll_.pItems;
  // -1 would mean the default here, so -2 is the first capacity that is refused. The failure must
  // leave the count, the outer array and its address as they were.
  EXPECT_EQ(YListListInsert(&ll_, 0, -2), -12);
  EXPECT_LAST_ERROR(-12, "capacity is less than zero", "capacity");
  EXPECT_EQ(ll_.count, 1);
  EXPECT_EQ(ll_.pItems, before);
  EXPECT_EQ(Items(0), (std::vector<int32_t>{1}));
  // An insertion index may equal the count, so with one list 1 would append and 2 is the first
  // index refused.
  EXPECT_EQ(YListListInsert(&ll_, 2, 0), -12);
  EXPECT_LAST_ERROR(-12, "index is greater than YListList count", "index");
}

TEST_F(ListList, ListIndexComesFirst) {
  AddList({1, 2});
  int32_t v = 0;
  // Every argument after the list is wrong in this call; the error names listIndex, so it is
  // checked ahead of the item index, type, pointer and size.
  EXPECT_EQ(YListListGetItem(&ll_, -1, 99, kOtherType, nullptr, 3), -12);
  EXPECT_LAST_ERROR(-12, "listIndex is less than zero", "listIndex");
  EXPECT_EQ(YListListGetItem(&ll_, 1, 99, kOtherType, nullptr, 3), -12);
  EXPECT_LAST_ERROR(-12, "listIndex is greater than or equal to YListList count", "listIndex");
  EXPECT_EQ(YListListInsertItem(&ll_, 0, 3, nullptr, &v, 4), -12);
  EXPECT_LAST_ERROR(-12, "index is greater than YListList item count", "index");
  // Index 2 with two items is refused for reading, though an insertion would accept it as the end;
  // that is why the insertion above uses 3.
  EXPECT_EQ(YListListGetItem(&ll_, 0, 2, nullptr, &v, 4), -12);
  EXPECT_LAST_ERROR(-12, "index is greater than or equal to YListList item count", "index");
  // Element checks name the list of lists; searches keep the list's texts.
  EXPECT_EQ(YListListGetItem(&ll_, 0, 0, kOtherType, &v, 4), -10);
  EXPECT_LAST_ERROR(-10, "hValueType is not equal to YListList element type", "hValueType");
  int32_t found = 0;
  EXPECT_EQ(YListListIndexOfItem(&ll_, 0, kOtherType, &v, 4, &found), -10);
  EXPECT_LAST_ERROR(-10, "hValueType is not equal to YList element type", "hValueType");
  EXPECT_EQ(YListListIndexOfItem(&ll_, 0, nullptr, &v, 2, &found), -10);
  EXPECT_LAST_ERROR(-10, "valueSize is not equal to YList element size", "valueSize");
  EXPECT_EQ(YListListGetCapacity(nullptr, &found), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pList");
}

TEST(ListListGrowth, InnerGrowthStopsAtItemMaxCapacity) {
  YListList ll;
  // The 6 limits the capacity of an inner list. Growth goes to 4 first, and the next step passes 6
  // and is refused rather than cut down to it, so the fifth item fails.
  ASSERT_EQ(YListListInitEx(&ll, 4, nullptr, 0, INT32_MAX, -1, 0, 6, -1, 0), 0);
  ASSERT_EQ(YListListAdd(&ll, -1), 0);
  int32_t v = 1;
  for (int i = 0; i < 4; ++i) ASSERT_EQ(YListListAddItem(&ll, 0, nullptr, &v, 4), 0);
  EXPECT_EQ(YListListAddItem(&ll, 0, nullptr, &v, 4), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YListList item max capacity", "value");
  EXPECT_EQ(YListListSetItemCapacity(&ll, 0, 7), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YListList item max capacity", "value");
  // The list holds four items, so a capacity of 3 would drop one. The call refuses instead of
  // truncating.
  EXPECT_EQ(YListListSetItemCapacity(&ll, 0, 3), -12);
  EXPECT_LAST_ERROR(-12, "value is less than YListList item count", "value");
  EXPECT_EQ(YListListDispose(&ll), 0);

  // A fixed item array.
  ASSERT_EQ(YListListInitEx(&ll, 4, nullptr, 1, INT32_MAX, 0, 0, 8, 0, 0), 0);
  ASSERT_EQ(YListListAdd(&ll, 1), 0);
  EXPECT_EQ(YListListAdd(&ll, 1), -6);
  EXPECT_LAST_ERROR(-6, "YListList is not growable");
  ASSERT_EQ(YListListAddItem(&ll, 0, nullptr, &v, 4), 0);
  EXPECT_EQ(YListListAddItem(&ll, 0, nullptr, &v, 4), -6);
  EXPECT_LAST_ERROR(-6, "YListList item is not growable");
  EXPECT_EQ(YListListDispose(&ll), 0);
}

TEST(ListListInit, Checks) {
  YListList ll;
  // A refused Init leaves nothing to dispose, so the same struct goes straight into the next
  // attempt.
  EXPECT_EQ(YListListInitEx(&ll, 4, nullptr, 0, 1, -1, -1, 8, -1, 0), -12);
  EXPECT_LAST_ERROR(-12, "itemDefaultCapacity is less than zero", "itemDefaultCapacity");
  EXPECT_EQ(YListListInitEx(&ll, 4, nullptr, 0, 1, -1, 0, -1, -1, 0), -12);
  EXPECT_LAST_ERROR(-12, "itemMaxCapacity is less than zero", "itemMaxCapacity");
  EXPECT_EQ(YListListInitEx(&ll, 4, nullptr, 0, 1, -1, 9, 8, -1, 0), -10);
  EXPECT_LAST_ERROR(-10, "itemDefaultCapacity is greater than itemMaxCapacity");
  EXPECT_EQ(YListListInitEx(&ll, 4, nullptr, 2, 1, -1, 0, 8, -1, 0), -10);
  EXPECT_LAST_ERROR(-10, "capacity is greater than maxCapacity");
  // An alignment of 3 is refused by the first inner buffer.
  ASSERT_EQ(YListListInitEx(&ll, 4, nullptr, 0, 4, -1, 0, 8, -1, 3), 0);
  // An inner list of capacity 0 allocates no buffer, so the alignment is not looked at until the
  // next add asks for two elements.
  EXPECT_EQ(YListListAdd(&ll, 0), 0);
  EXPECT_EQ(YListListAdd(&ll, 2), -10);
  EXPECT_LAST_ERROR(-10, "alignment must be power of 2");
  // The list whose buffer was refused is not counted.
  EXPECT_EQ(ll.count, 1);
  EXPECT_EQ(YListListDispose(&ll), 0);
}

TEST_F(ListList, CopyingIntoASmallerItemMaxCapacityFails) {
  // Two items in a capacity of 10. The copy takes over the source's capacity, not just its items,
  // so a limit of 8 refuses it although the items would fit.
  AddList({1, 2}, 10);
  YListList dst;
  ASSERT_EQ(YListListInitEx(&dst, 4, nullptr, 0, INT32_MAX, -1, 0, 8, -1, 0), 0);
  ASSERT_EQ(YListListAdd(&dst, 1), 0);
  EXPECT_EQ(YListListAddListList(&dst, &ll_), -10);
  EXPECT_LAST_ERROR(-10, "capacity is greater than YListList item max capacity");
  EXPECT_EQ(dst.count, 1);
  EXPECT_EQ(dst.pItems[0].capacity, 1);
  EXPECT_EQ(YListListDispose(&dst), 0);
}

TEST_F(ListList, SearchesOfOneInnerList) {
  // The neighbours on both sides hold 5 and 3, so a search that ran out of the middle list would
  // give a wrong hit.
  AddList({5});
  AddList({3, 1, 1, 1, 1, 1, 1, 1, 1, 4});
  AddList({3});
  int32_t three = 3, four = 4, result = 0;
  ASSERT_EQ(YListListLastIndexOfItem(&ll_, 1, nullptr, &three, 4, &result), 0);
  EXPECT_EQ(result, 0);
  // The result counts from the start of the list, not from the start position: 4 is found at 9,
  // not at 4.
  ASSERT_EQ(YListListIndexOfItemFrom(&ll_, 1, nullptr, &four, 4, 5, &result), 0);
  EXPECT_EQ(result, 9);
  // A start equal to the count of 10 is accepted and finds nothing.
  ASSERT_EQ(YListListIndexOfItemFrom(&ll_, 1, nullptr, &four, 4, 10, &result), 0);
  EXPECT_EQ(result, -1);
  YBoolean contains = 0;
  ASSERT_EQ(YListListContainsItem(&ll_, 0, nullptr, &three, 4, &contains), 0);
  EXPECT_EQ(contains, 0);
  int32_t removed = 0;
  ASSERT_EQ(YListListRemoveItem(&ll_, 1, nullptr, &four, 4, &removed), 0);
  EXPECT_EQ(removed, 9);
  EXPECT_EQ(ll_.pItems[1].count, 9);
}

TEST_F(ListList, RemovalFreesInnerBuffersOnly) {
  AddList({1, 2});
  AddList({3});
  AddList({4});
  const int32_t capacity = ll_.capacity;
  ASSERT_EQ(YListListRemoveAt(&ll_, 1), 0);
  EXPECT_EQ(ll_.count, 2);
  EXPECT_EQ(ll_.capacity, capacity);
  EXPECT_EQ(Items(1), (std::vector<int32_t>{4}));
  // Two lists are left, and 1 + 2 passes that count even though index 1 itself is valid.
  EXPECT_EQ(YListListRemoveRange(&ll_, 1, 2), -10);
  EXPECT_LAST_ERROR(-10, "index plus count is greater than YListList count");
  EXPECT_EQ(YListListRemoveAt(&ll_, 2), -12);
  EXPECT_LAST_ERROR(-12, "index is greater than or equal to YListList count", "index");
  // Raising the count from 2 to 4 appends empty inner lists that have no buffer yet.
  ASSERT_EQ(YListListSetCount(&ll_, 4), 0);
  EXPECT_EQ(ll_.count, 4);
  EXPECT_EQ(ll_.pItems[3].pBuffer, nullptr);
  ASSERT_EQ(YListListClear(&ll_), 0);
  EXPECT_EQ(ll_.count, 0);
  EXPECT_EQ(ll_.capacity, capacity);
}

TEST_F(ListList, OuterViewsOfAnEmptyInnerList) {
  ASSERT_EQ(YListListAdd(&ll_, 4), 0);
  void *start = nullptr, *end = nullptr;
  // The list has room for four items but holds none, so start and end are both the buffer's
  // address.
  ASSERT_EQ(YListListGetItemsStart(&ll_, 0, 4, nullptr, &start), 0);
  ASSERT_EQ(YListListGetItemsEnd(&ll_, 0, 4, nullptr, &end), 0);
  EXPECT_EQ(start, ll_.pItems[0].pBuffer);
  EXPECT_EQ(end, start);
  EXPECT_EQ(YListListGetItemsStart(&ll_, 0, 8, nullptr, &start), -10);
  EXPECT_LAST_ERROR(-10, "elementSize is not equal to YListList element size", "elementSize");
  // An empty range checks the type and hands out a zero-byte block.
  int32_t out[1];
  EXPECT_EQ(YListListCopyItemsTo(&ll_, 0, kOtherType, out, 4, 1), -10);
  EXPECT_LAST_ERROR(-10, "hValueType is not equal to YListList element type", "hValueType");
  void *block = nullptr;
  int32_t length = -1;
  // The block is not null even for a length of 0, so the caller has to free it in this case too.
  ASSERT_EQ(YListListItemsToArray(&ll_, 0, 4, nullptr, &block, &length), 0);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(length, 0);
  YFree(block);
  void *ptr = nullptr;
  int32_t v = 1;
  ASSERT_EQ(YListListAddItem(&ll_, 0, nullptr, &v, 4), 0);
  // The output pointer is null as well, but the wrong element size is reported first.
  EXPECT_EQ(YListListGetItemPtr(&ll_, 0, 0, 8, nullptr, nullptr), -10);
  EXPECT_LAST_ERROR(-10, "elementSize is not equal to YListList element size", "elementSize");
  ASSERT_EQ(YListListGetItemPtr(&ll_, 0, 0, 4, nullptr, &ptr), 0);
  EXPECT_EQ(ptr, ll_.pItems[0].pBuffer);
  void *detached = nullptr;
  // Detaching moves the buffer to the caller, who frees it with YFree. The inner list stays in
  // place with no buffer and a capacity of 0, so teardown does not free the block again.
  ASSERT_EQ(YListListDetachItemsArray(&ll_, 0, 4, nullptr, &detached, &length), 0);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(ll_.pItems[0].pBuffer, nullptr);
  EXPECT_EQ(ll_.pItems[0].capacity, 0);
  YFree(detached);
}

// A list of lists into itself, and an inner list into itself, read a source
// that moves: at the start, in the middle and at the end.
TEST_F(ListList, SelfInsertionCopiesTheSourceFirst) {
  for (int32_t at : {0, 1, 2}) {
    ASSERT_EQ(YListListClear(&ll_), 0);
    // The capacities match the item counts, so the inner lists are exactly full.
    AddList({1, 2}, 2);
    AddList({3}, 1);
    ASSERT_EQ(YListListInsertListList(&ll_, at, &ll_), 0) << at;
    ASSERT_EQ(ll_.count, 4);
    std::vector<std::vector<int32_t>> got;
    for (int32_t i = 0; i < 4; ++i) got.push_back(Items(i));
    std::vector<std::vector<int32_t>> want{{1, 2}, {3}};
    // For at = 1 this gives {1, 2}, {1, 2}, {3}, {3}: the copied lists stand together between the
    // two halves of the old content.
    want.insert(want.begin() + at, {{1, 2}, {3}});
    EXPECT_EQ(got, want) << at;
  }
  for (int32_t at : {0, 1, 2}) {
    ASSERT_EQ(YListListClear(&ll_), 0);
    // Exactly full, so the insertion needs a larger buffer while its source is the old one. For at
    // = 1 the result is 1, 1, 2, 2.
    AddList({1, 2}, 2);
    ASSERT_EQ(YListListInsertListListItems(&ll_, 0, at, &ll_, 0), 0) << at;
    std::vector<int32_t> want{1, 2};
    want.insert(want.begin() + at, {1, 2});
    EXPECT_EQ(Items(0), want) << at;
  }
  // The last round left four items, and appending them to themselves gives eight.
  ASSERT_EQ(YListListAddListListItems(&ll_, 0, &ll_, 0), 0);
  EXPECT_EQ(ll_.pItems[0].count, 8);
  EXPECT_EQ(YListListAddListListItems(&ll_, 0, &ll_, 1), -12);
  EXPECT_LAST_ERROR(-12, "srcListIndex is greater than or equal to source YListList count",
                    "srcListIndex");
}

// Self-insertion of string elements: every copy holds its own reference and
// Dispose releases them all, whether the source moved before or after the
// insertion point.
TEST(ListListTyped, StringSelfInsertionHoldsItsReferences) {
  HYType hString = nullptr;
  ASSERT_EQ(YStringTypeOf(&hString), 0);
  HYString a = nullptr, b = nullptr, c = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"alpha", -1, &a), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"beta", -1, &b), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"gamma", -1, &c), 0);
  auto refs = [](HYString h) { return static_cast<YString *>(h)->refCount; };
  using Lists = std::vector<std::vector<HYString>>;
  // Copies the handles without taking references; they serve for comparison and must not be freed.
  auto contents = [](const YListList &ll) {
    Lists out;
    for (int32_t i = 0; i < ll.count; ++i) {
      const auto *p = static_cast<const HYString *>(ll.pItems[i].pBuffer);
      out.push_back(p == nullptr ? std::vector<HYString>{}
                                 : std::vector<HYString>(p, p + ll.pItems[i].count));
    }
    return out;
  };
  auto fill = [&](YListList &ll) {
    ASSERT_EQ(YListListInit(&ll, 0, hString), 0);
    ASSERT_EQ(YListListAdd(&ll, 2), 0);  // exactly full: the insertion reallocates it
    ASSERT_EQ(YListListAdd(&ll, 1), 0);
    for (HYString h : {a, b}) ASSERT_EQ(YListListAddItem(&ll, 0, hString, &h, 8), 0);
    ASSERT_EQ(YListListAddItem(&ll, 1, hString, &c, 8), 0);
  };
  for (int32_t at : {0, 1, 2}) {
    YListList ll;
    fill(ll);
    ASSERT_EQ(YListListInsertListList(&ll, at, &ll), 0) << at;
    Lists want{{a, b}, {c}};
    want.insert(want.begin() + at, {{a, b}, {c}});
    EXPECT_EQ(contents(ll), want) << at;
    // The test holds one reference and the two stored copies one each. A plain copy of the bytes
    // would leave the count at 2 and release too much on Dispose.
    EXPECT_EQ(refs(a), 3) << at;
    EXPECT_EQ(refs(c), 3) << at;
    ASSERT_EQ(YListListDispose(&ll), 0);
    EXPECT_EQ(refs(a), 1) << at;
    EXPECT_EQ(refs(c), 1) << at;
  }
  for (int32_t at : {0, 1, 2}) {
    YListList ll;
    fill(ll);
    ASSERT_EQ(YListListInsertListListItems(&ll, 0, at, &ll, 0), 0) << at;
    std::vector<HYString> want{a, b};
    want.insert(want.begin() + at, {a, b});
    EXPECT_EQ(contents(ll)[0], want) << at;
    EXPECT_EQ(refs(a), 3) << at;
    EXPECT_EQ(refs(b), 3) << at;
    // List 1 is full with c alone, so appending it to itself also has to reallocate the buffer it
    // reads from. The count of c goes from 2 to 3.
    ASSERT_EQ(YListListAddListListItems(&ll, 1, &ll, 1), 0) << at;
    EXPECT_EQ(contents(ll)[1], (std::vector<HYString>{c, c})) << at;
    EXPECT_EQ(refs(c), 3) << at;
    ASSERT_EQ(YListListDispose(&ll), 0);
    for (HYString h : {a, b, c}) EXPECT_EQ(refs(h), 1) << at;
  }
  for (HYString h : {a, b, c}) YStringFree(h);
  EXPECT_GE(YObjectUnref(hString), 0);
  // There is no fixture here to look for leftover errors, so the test does it itself.
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

TEST(ListListType, Record) {
  HYType hType = nullptr;
  ASSERT_EQ(YListListTypeOf(&hType), 0);
  const YType *t = static_cast<const YType *>(hType);
  EXPECT_EQ(std::u16string(t->szName), u"YListList");
  EXPECT_EQ(t->instanceSize, 64u);
  EXPECT_GE(YObjectUnref(hType), 0);
}

}  // namespace
