/*
 * Drives the YStack calls in three settings: plain 4-byte integers, YString handles that count
 * references, and a test element that counts its copies and frees. The Stack fixture opens and
 * disposes one integer stack around a test and demands that no error is left recorded, so a
 * provoked failure has to be consumed by the test that caused it. The other suites set up their
 * own stacks, because they vary capacity, growth, alignment or element type. Ownership is the
 * thread through the typed tests: a push copies an element in, a pop moves its bytes out, and
 * dispose frees what remains.
 */
#include <climits>
#include <string>
#include <functional>
#include <cstdint>
#include <vector>

#include "ycore/error.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/stack.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "failing_calls.h"
#include "test_element.h"
#include "ytest.h"

namespace {

// A type the stacks under test do not have; never dereferenced.
YObject gOtherType = {1, Y_OBJECT_STATIC_FLAGS, nullptr, {}, {}, {}};
// Handed to calls that must refuse it; on an untyped stack a differing handle value is enough to
// be refused.
const HYType kOtherType = &gOtherType;

class Stack : public ::testing::Test {
 protected:
  // With a null type handle the element size comes from the argument, so tests on this fixture
  // pass nullptr as the type and 4 as the size when they mean a valid call.
  void SetUp() override { ASSERT_EQ(YStackInit(&stack_, sizeof(int32_t), nullptr), 0); }
  void TearDown() override {
    // Dispose runs before the error check, so an error it recorded would fail the test as well.
    EXPECT_EQ(YStackDispose(&stack_), 0);
    EXPECT_TRUE(ytest::TakeLastError().empty()) << "a call recorded an unexpected error";
  }
  // A failed ASSERT leaves only this helper, not the calling test, which would go on with fewer
  // elements than it asked for.
  void Push(std::initializer_list<int32_t> values) {
    for (int32_t v : values) ASSERT_EQ(YStackPush(&stack_, nullptr, &v, sizeof v), 0);
  }
  YStack stack_{};
};

// Nine pushes are the fewest that show three allocations: the first push takes capacity from 0 to
// 4, the fifth to 8 and the ninth to 16.
TEST_F(Stack, PushPopPeekTopAtTheEnd) {
  std::vector<int32_t> capacities;
  for (int32_t v = 1; v <= 9; ++v) {
    ASSERT_EQ(YStackPush(&stack_, nullptr, &v, sizeof v), 0);
    capacities.push_back(stack_.capacity);
  }
  // The default growth doubles from 4.
  EXPECT_EQ(capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
  int32_t top = 0;
  ASSERT_EQ(YStackPeek(&stack_, nullptr, &top, sizeof top), 0);
  EXPECT_EQ(top, 9);
  void *p = nullptr;
  // GetTop hands out an address inside the stack's own buffer, here index 8 of nine elements, and
  // copies nothing. Such a pointer must not be used after the buffer has moved or been released.
  ASSERT_EQ(YStackGetTop(&stack_, sizeof(int32_t), nullptr, &p), 0);
  EXPECT_EQ(p, static_cast<int32_t *>(stack_.pBuffer) + 8);
  for (int32_t want = 9; want >= 1; --want) {
    int32_t v = 0;
    ASSERT_EQ(YStackPop(&stack_, nullptr, &v, sizeof v), 0);
    EXPECT_EQ(v, want);
  }
  EXPECT_EQ(stack_.count, 0);
  // Popping lowers the count but gives no memory back, so the capacity from the ninth push
  // remains.
  EXPECT_EQ(stack_.capacity, 16);
}

// These calls also carry a foreign type and a size of 3, both wrong for this stack. Getting -7
// rather than -10 pins the order of the checks: emptiness first, then type and size.
TEST_F(Stack, EmptyFailsBeforeTypeAndSize) {
  int32_t v = 0;
  void *p = nullptr;
  EXPECT_EQ(YStackPop(&stack_, kOtherType, &v, 3), -7);
  EXPECT_LAST_ERROR(-7, "YStack is empty");
  EXPECT_EQ(YStackPeek(&stack_, kOtherType, &v, 3), -7);
  EXPECT_LAST_ERROR(-7, "YStack is empty");
  EXPECT_EQ(YStackGetTop(&stack_, 3, kOtherType, &p), -7);
  EXPECT_LAST_ERROR(-7, "YStack is empty");
}

// A null buffer counts as "drop the element" only together with size 0. Null with size 4 is an
// error, and it must be found before the count goes down, or the element would be lost.
TEST_F(Stack, PopWithoutBuffer) {
  Push({1, 2});
  EXPECT_EQ(YStackPop(&stack_, nullptr, nullptr, 4), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(stack_.count, 2);
  EXPECT_EQ(YStackPop(&stack_, nullptr, nullptr, 0), 0);
  EXPECT_EQ(stack_.count, 1);
}

// The buffer keeps the bottom element at index 0, so both copying calls have to reverse it: pushes
// 1, 2, 3 come out as 3, 2, 1.
TEST_F(Stack, CopyToAndToArrayTopFirst) {
  Push({1, 2, 3});
  // Null with zero size and length is a query: the answer is the element count, so a positive
  // result here is no error code.
  EXPECT_EQ(YStackCopyTo(&stack_, nullptr, nullptr, 0, 0), 3);
  int32_t out[3] = {};
  // Size and length must agree: sizeof out is 12 bytes, which is 3 elements of 4 bytes.
  EXPECT_EQ(YStackCopyTo(&stack_, nullptr, out, sizeof out, 3), 3);
  EXPECT_EQ(std::vector<int32_t>(out, out + 3), (std::vector<int32_t>{3, 2, 1}));
  void *block = nullptr;
  int32_t length = 0;
  // The call allocates the block and passes it to the caller, who returns it with YFree.
  ASSERT_EQ(YStackToArray(&stack_, sizeof(int32_t), nullptr, &block, &length), 0);
  ASSERT_EQ(length, 3);
  const auto *values = static_cast<int32_t *>(block);
  EXPECT_EQ(std::vector<int32_t>(values, values + 3), (std::vector<int32_t>{3, 2, 1}));
  YFree(block);
  YBoolean found = 0;
  int32_t two = 2;
  EXPECT_EQ(YStackContains(&stack_, nullptr, &two, sizeof two, &found), 0);
  EXPECT_EQ(found, 1);
  int32_t seven = 7;
  // found still holds 1 from the call before, so a miss must actively write 0.
  EXPECT_EQ(YStackContains(&stack_, nullptr, &seven, sizeof seven, &found), 0);
  EXPECT_EQ(found, 0);
}

TEST_F(Stack, FailuresNameTheirArgument) {
  Push({1});
  int32_t v = 1;
  int32_t out[1];
  void *p = nullptr;
  // The stack holds one 4-byte element, and the rows are built around that. "copy size" gives 3
  // bytes for a length of 1, where 4 are needed. "copy short" gives 0 bytes for length 0, which
  // agree, so it gets past the size check and fails because one element does not fit. "capacity
  // count" asks for 0 while the count is 1.
  ytest::ExpectFailures({
      {"push type", [&] { return YStackPush(&stack_, kOtherType, &v, 4); }, -10,
       "hValueType is not equal to YStack element type", "hValueType"},
      {"push value", [&] { return YStackPush(&stack_, nullptr, nullptr, 4); }, -11,
       "Argument is NULL", "pValue"},
      {"push size", [&] { return YStackPush(&stack_, nullptr, &v, 8); }, -10,
       "valueSize is not equal to YStack element size", "valueSize"},
      {"pop type", [&] { return YStackPop(&stack_, kOtherType, &v, 4); }, -10,
       "hValueType is not equal to YStack element type", "hValueType"},
      {"top zero", [&] { return YStackGetTop(&stack_, 0, nullptr, &p); }, -12,
       "elementSize is zero", "elementSize"},
      {"top size", [&] { return YStackGetTop(&stack_, 8, nullptr, &p); }, -10,
       "elementSize is not equal to YStack element size", "elementSize"},
      {"top out", [&] { return YStackGetTop(&stack_, 4, nullptr, nullptr); }, -11,
       "Argument is NULL", "ppValue"},
      {"contains result", [&] { return YStackContains(&stack_, nullptr, &v, 4, nullptr); }, -11,
       "Argument is NULL", "pResult"},
      {"copy values", [&] { return YStackCopyTo(&stack_, nullptr, nullptr, 4, 1); }, -11,
       "Argument is NULL", "pValues"},
      {"copy length", [&] { return YStackCopyTo(&stack_, nullptr, out, 4, -1); }, -12,
       "valuesLength is less than zero", "valuesLength"},
      {"copy size", [&] { return YStackCopyTo(&stack_, nullptr, out, 3, 1); }, -10,
       "valuesSize is not equal to YStack element size times valuesLength", nullptr},
      {"copy short", [&] { return YStackCopyTo(&stack_, nullptr, out, 0, 0); }, -10,
       "valuesLength is insufficient", "valuesLength"},
      {"array out", [&] { return YStackToArray(&stack_, 4, nullptr, nullptr, nullptr); }, -11,
       "Argument is NULL", "ppValues"},
      {"capacity count", [&] { return YStackSetCapacity(&stack_, 0); }, -12,
       "value is less than YStack count", "value"},
      {"capacity negative", [&] { return YStackSetCapacity(&stack_, -1); }, -12,
       "value is less than zero", "value"},
      {"capacity max", [&] { return YStackSetCapacity(nullptr, 1); }, -11, "Argument is NULL",
       "pStack"},
  });
  // Neither the refused pushes nor the refused pop may have touched the element.
  EXPECT_EQ(stack_.count, 1);
}

TEST(StackInit, ChecksInTheirOrder) {
  YStack stack;
  // The capacity is judged ahead of the type, so the handle that is no real type record does no
  // harm here.
  EXPECT_EQ(YStackInitWithCapacity(&stack, 4, kOtherType, -1), -12);
  EXPECT_LAST_ERROR(-12, "capacity is less than zero", "capacity");
  EXPECT_EQ(YStackInitWithCapacity(nullptr, 4, nullptr, 1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pStack");
  EXPECT_EQ(YStackInit(&stack, 0, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "elementSize is zero", "elementSize");
  // Capacity 0 is also greater than a maximum of -1, yet the negative maximum is reported, so the
  // sign checks come before the comparison of the two.
  EXPECT_EQ(YStackInitEx(&stack, 4, nullptr, 0, -1, -1, 0), -12);
  EXPECT_LAST_ERROR(-12, "maxCapacity is less than zero", "maxCapacity");
  EXPECT_EQ(YStackInitEx(&stack, 4, nullptr, 5, 4, -1, 0), -10);
  EXPECT_LAST_ERROR(-10, "capacity is greater than maxCapacity");
}

TEST(StackInit, AlignmentIsRefusedByTheFirstAllocation) {
  YStack stack;
  // With capacity 0 nothing is allocated, so an alignment of 3 is stored without complaint and
  // surfaces at the first push.
  ASSERT_EQ(YStackInitEx(&stack, 4, nullptr, 0, INT32_MAX, -1, 3), 0);
  EXPECT_EQ(stack.alignment, 3u);
  int32_t v = 1;
  EXPECT_EQ(YStackPush(&stack, nullptr, &v, sizeof v), -10);
  EXPECT_LAST_ERROR(-10, "alignment must be power of 2");
  // The failed allocation must not leave a counted element behind, since dispose follows.
  EXPECT_EQ(stack.count, 0);
  EXPECT_EQ(YStackDispose(&stack), 0);
  // A small alignment stays (the list would drop it).
  ASSERT_EQ(YStackInitEx(&stack, 16, nullptr, 2, INT32_MAX, -1, 8), 0);
  EXPECT_EQ(stack.alignment, 8u);
  EXPECT_EQ(YStackDispose(&stack), 0);
}

TEST(StackGrowth, FixedAndCappedStacks) {
  YStack stack;
  int32_t v = 1;
  // The sixth argument controls growth. With 0 the capacity stays at its first value: one push
  // fits, the second is refused with -6.
  ASSERT_EQ(YStackInitEx(&stack, 4, nullptr, 1, INT32_MAX, 0, 0), 0);
  EXPECT_EQ(YStackPush(&stack, nullptr, &v, 4), 0);
  EXPECT_EQ(YStackPush(&stack, nullptr, &v, 4), -6);
  EXPECT_LAST_ERROR(-6, "YStack is not growable");
  // Setting the capacity it already has is accepted even on a fixed stack; a different value is
  // what gets refused.
  EXPECT_EQ(YStackSetCapacity(&stack, 1), 0);
  EXPECT_EQ(YStackSetCapacity(&stack, 2), -6);
  EXPECT_LAST_ERROR(-6, "YStack is not resizable");
  EXPECT_EQ(YStackDispose(&stack), 0);
  // A step past the max capacity refuses a value that would still fit.
  ASSERT_EQ(YStackInitEx(&stack, 4, nullptr, 4, 6, 4, 0), 0);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(YStackPush(&stack, nullptr, &v, 4), 0);
  // The fifth push would grow by the step of 4, and 4 + 4 = 8 exceeds the maximum of 6. The
  // capacity is not cut down to 6, although the element would fit there.
  EXPECT_EQ(YStackPush(&stack, nullptr, &v, 4), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YStack max capacity", "value");
  EXPECT_EQ(YStackDispose(&stack), 0);
  // A shrinking factor larger than the capacity still grows by one.
  ASSERT_EQ(YStackInitEx(&stack, 4, nullptr, 0, INT32_MAX, -8, 0), 0);
  EXPECT_EQ(YStackPush(&stack, nullptr, &v, 4), 0);
  EXPECT_EQ(stack.capacity, 1);
  EXPECT_EQ(YStackDispose(&stack), 0);
  // Dispose leaves the whole structure zeroed, padding included, which is why the raw bytes are
  // compared and not the fields.
  for (uint8_t b : std::vector<uint8_t>(reinterpret_cast<uint8_t *>(&stack),
                                        reinterpret_cast<uint8_t *>(&stack) + sizeof stack))
    EXPECT_EQ(b, 0);
}

TEST(StackType, RecordAndTypedPaths) {
  HYType hType = nullptr;
  ASSERT_EQ(YStackTypeOf(&hType), 0);
  const YType *record = static_cast<const YType *>(hType);
  EXPECT_EQ(record->instanceSize, sizeof(YStack));
  EXPECT_EQ(record->kind, uint32_t{Y_TYPE_KIND_PRIMITIVE});
  EXPECT_EQ(std::u16string(record->szName), u"YStack");
  // A result above zero is accepted too, because the record may have other holders.
  EXPECT_GE(YObjectUnref(hType), 0);
}

int32_t RefCount(HYString h) { return static_cast<YString *>(h)->refCount; }

// Pop moves the top's bytes out: the caller's buffer takes the stack's
// reference; without a buffer the element is dropped undisposed.
TEST(StackTyped, PopMovesTheReferenceOut) {
  // The count of text is followed through the test: 1 after creation, 3 after two pushes, 4 after
  // the peek, 3 once the peeked handle is freed, still 3 after the pop, 2 after popped is freed,
  // and 1 at the end.
  HYType hString = nullptr;
  ASSERT_EQ(YStringTypeOf(&hString), 0);
  HYString text = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"stacked", -1, &text), 0);
  YStack stack;
  // Size 0 is allowed when a type is given, because the type supplies it: 8 bytes for a string
  // handle.
  ASSERT_EQ(YStackInit(&stack, 0, hString), 0);
  EXPECT_EQ(stack.elementSize, 8u);
  ASSERT_EQ(YStackPush(&stack, hString, &text, sizeof text), 0);
  ASSERT_EQ(YStackPush(&stack, hString, &text, sizeof text), 0);
  EXPECT_EQ(RefCount(text), 3);
  HYString peeked = nullptr;
  ASSERT_EQ(YStackPeek(&stack, hString, &peeked, sizeof peeked), 0);
  EXPECT_EQ(peeked, text);
  EXPECT_EQ(RefCount(text), 4);
  YStringFree(peeked);
  HYString popped = nullptr;
  ASSERT_EQ(YStackPop(&stack, hString, &popped, sizeof popped), 0);
  EXPECT_EQ(popped, text);
  EXPECT_EQ(RefCount(text), 3);
  YStringFree(popped);
  // The last element: taken with GetTop first, then popped with null and 0.
  void *pTop = nullptr;
  ASSERT_EQ(YStackGetTop(&stack, 8, hString, &pTop), 0);
  // This plain read adds no reference. It becomes the owner only because the pop below drops the
  // slot without freeing it; popping into a buffer as well would give two owners for one
  // reference.
  HYString taken = *static_cast<HYString *>(pTop);
  EXPECT_EQ(YStackPop(&stack, hString, nullptr, 0), 0);
  EXPECT_EQ(stack.count, 0);
  EXPECT_EQ(RefCount(text), 2);
  YStringFree(taken);
  EXPECT_EQ(YStackDispose(&stack), 0);
  EXPECT_EQ(RefCount(text), 1);
  YStringFree(text);
  EXPECT_GE(YObjectUnref(hString), 0);
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

// Contains walks from the bottom and stops at the first equal element.
TEST(StackTyped, ContainsComparesFromTheBottom) {
  HYType hType = nullptr;
  ASSERT_EQ(testelement::TypeOf(&hType), 0);
  // gState is shared by the tests using this element, so the reset must come before the first push
  // is counted.
  testelement::gState.Reset();
  YStack stack;
  ASSERT_EQ(YStackInit(&stack, 0, hType), 0);
  // The list holds ints, and v widens them to int64_t so that the 8 bytes passed are the full
  // element.
  for (int64_t v : {1, 2, 3, 4}) ASSERT_EQ(YStackPush(&stack, hType, &v, 8), 0);
  struct Case {
    int64_t value;
    YBoolean found;
    std::vector<int64_t> compared;
  };
  for (const Case &c : std::vector<Case>{{3, 1, {1, 2, 3}}, {1, 1, {1}}, {9, 0, {1, 2, 3, 4}}}) {
    testelement::gState.equalsLog.clear();
    // Starts at 9, which is neither answer, so a call that wrote nothing would show.
    YBoolean found = 9;
    ASSERT_EQ(YStackContains(&stack, hType, &c.value, 8, &found), 0) << c.value;
    EXPECT_EQ(found, c.found) << c.value;
    EXPECT_EQ(testelement::gState.equalsLog, c.compared) << c.value;
  }
  // Popped elements are moved out, not disposed: the caller holds them.
  int64_t top = 0;
  ASSERT_EQ(YStackPop(&stack, hType, &top, 8), 0);
  EXPECT_EQ(top, 4);
  // The pop ran neither the element's copy nor its free, so the count stays at 4. Dispose then
  // frees the three left inside, and the one remaining is the value held in top.
  EXPECT_EQ(testelement::gState.live, 4);
  EXPECT_EQ(YStackDispose(&stack), 0);
  EXPECT_EQ(testelement::gState.live, 1);
  EXPECT_GE(YObjectUnref(hType), 0);
}

// A failing copy leaves the stack as it was.
TEST(StackTyped, FailedCopyLeavesTheStack) {
  HYType hType = nullptr;
  ASSERT_EQ(testelement::TypeOf(&hType), 0);
  testelement::gState.Reset();
  // Has to follow Reset, which would set it back to 0. The two pushes below use up copy calls 1
  // and 2, so the third push meets the failure.
  testelement::gState.failCopyAt = 3;
  YStack stack;
  ASSERT_EQ(YStackInit(&stack, 0, hType), 0);
  for (int64_t v : {1, 2}) ASSERT_EQ(YStackPush(&stack, hType, &v, 8), 0);
  const int64_t v = 3;
  EXPECT_EQ(YStackPush(&stack, hType, &v, 8), -5);
  EXPECT_LAST_ERROR(-5, "copy failed");
  EXPECT_EQ(stack.count, 2);
  // The failing copy returns before it counts a value, and the stack must not free a slot that was
  // never filled; either mistake would move this number away from 2.
  EXPECT_EQ(testelement::gState.live, 2);
  EXPECT_EQ(YStackDispose(&stack), 0);
  EXPECT_EQ(testelement::gState.live, 0);
  EXPECT_GE(YObjectUnref(hType), 0);
}

}  // namespace
