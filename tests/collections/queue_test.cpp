/*
 * Drives a ring-buffer queue through its C-style calls and checks both what comes out and where
 * elements lie in the buffer. The fixture supplies an untyped 32-bit integer queue, and its
 * helpers enqueue, drain, copy and read raw slots; the other tests set up their own queues for
 * capacity limits, argument checks and typed elements. Physical position matters because elements
 * may wrap past the buffer's end, so tests compare head and slots as well as front-to-back order.
 * Provoked errors are checked right after the call that records them, as the fixture's teardown
 * expects none left over.
 */
#include <climits>
#include <cstdint>
#include <vector>

#include "ycore/error.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/queue.h"
#include "ycore/string.h"
#include "ycore/type_value.h"
#include "test_element.h"
#include "ytest.h"

namespace {

// Needed only as a handle that differs from the null element type of the queues it is passed to.
YObject gOtherType = {1, Y_OBJECT_STATIC_FLAGS, nullptr, {}, {}, {}};
const HYType kOtherType = &gOtherType;

class Queue : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(YQueueInit(&queue_, sizeof(int32_t), nullptr), 0); }
  void TearDown() override {
    EXPECT_EQ(YQueueDispose(&queue_), 0);
    EXPECT_TRUE(ytest::TakeLastError().empty()) << "a call recorded an unexpected error";
  }
  void Enqueue(std::initializer_list<int32_t> values) {
    // ASSERT_EQ returns from the enclosing function, which must therefore return void. It ends
    // only this helper; the calling test runs on.
    for (int32_t v : values) ASSERT_EQ(YQueueEnqueue(&queue_, nullptr, &v, sizeof v), 0);
  }
  int32_t Dequeue() {
    // Stays -1 if the dequeue writes nothing, a value the fixture's tests never enqueue.
    int32_t v = -1;
    EXPECT_EQ(YQueueDequeue(&queue_, nullptr, &v, sizeof v), 0);
    return v;
  }
  std::vector<int32_t> Drain() {
    std::vector<int32_t> out;
    while (queue_.count > 0) out.push_back(Dequeue());
    return out;
  }
  std::vector<int32_t> Copy() {
    std::vector<int32_t> out(queue_.count);
    // The buffer size is passed in bytes and the length in elements; the call returns the number
    // copied.
    EXPECT_EQ(YQueueCopyTo(&queue_, nullptr, out.data(), out.size() * 4,
                           static_cast<int32_t>(out.size())),
              queue_.count);
    return out;
  }
  // Indexes the buffer physically, not from the head, and checks no bounds.
  int32_t Slot(int32_t i) { return static_cast<int32_t *>(queue_.pBuffer)[i]; }
  YQueue queue_{};
};

// Letters as numbers: A = 1 ... F = 6.
TEST_F(Queue, WrapThenGrowMovesTheHeadRunToTheEnd) {
  // With 1 to 4 in slots 0 to 3, dropping 1 puts the head at 1 and 5 wraps into slot 0. Adding 6
  // to the full queue grows it to 8: the run 2, 3, 4 moves from slots 1-3 to 5-7, so the head
  // becomes 1 + (8 - 4) = 5, while 5 stays in slot 0 and 6 follows in slot 1.
  Enqueue({1, 2, 3, 4});
  EXPECT_EQ(queue_.capacity, 4);
  EXPECT_EQ(Dequeue(), 1);
  Enqueue({5});
  EXPECT_EQ(Slot(0), 5);
  Enqueue({6});
  EXPECT_EQ(queue_.capacity, 8);
  EXPECT_EQ(queue_.head, 5);
  EXPECT_EQ(Slot(5), 2);
  EXPECT_EQ(Slot(6), 3);
  EXPECT_EQ(Slot(7), 4);
  EXPECT_EQ(Copy(), (std::vector<int32_t>{2, 3, 4, 5, 6}));
  EXPECT_EQ(Drain(), (std::vector<int32_t>{2, 3, 4, 5, 6}));
  // Wrapping alone would leave the head at (5 + 5) mod 8 = 2; 0 comes from the reset on empty.
  EXPECT_EQ(queue_.head, 0);
}

TEST_F(Queue, EmptyingResetsTheHead) {
  Enqueue({1, 2});
  Dequeue();
  EXPECT_EQ(queue_.head, 1);
  Dequeue();
  EXPECT_EQ(queue_.head, 0);
  Enqueue({7});
  EXPECT_EQ(Slot(0), 7);
  EXPECT_EQ(YQueueClear(&queue_), 0);
  EXPECT_EQ(queue_.head, 0);
  EXPECT_EQ(queue_.count, 0);
}

TEST_F(Queue, EmptyFailsBeforeTypeAndSize) {
  int32_t v = 0;
  void *p = nullptr;
  // The type and the size 3 are wrong too, yet -7 is reported, so emptiness is tested first.
  EXPECT_EQ(YQueueDequeue(&queue_, kOtherType, &v, 3), -7);
  EXPECT_LAST_ERROR(-7, "YQueue is empty");
  EXPECT_EQ(YQueuePeek(&queue_, kOtherType, &v, 3), -7);
  EXPECT_LAST_ERROR(-7, "YQueue is empty");
  EXPECT_EQ(YQueueGetFront(&queue_, 3, kOtherType, &p), -7);
  EXPECT_LAST_ERROR(-7, "YQueue is empty");
}

TEST_F(Queue, PeekFrontContainsAndDrop) {
  Enqueue({1, 2, 3});
  Dequeue();
  int32_t v = 0;
  ASSERT_EQ(YQueuePeek(&queue_, nullptr, &v, sizeof v), 0);
  EXPECT_EQ(v, 2);
  void *p = nullptr;
  ASSERT_EQ(YQueueGetFront(&queue_, 4, nullptr, &p), 0);
  // The result points into the queue's own buffer, here at slot 1 because one element was
  // dequeued.
  EXPECT_EQ(p, static_cast<int32_t *>(queue_.pBuffer) + 1);
  YBoolean found = 0;
  int32_t one = 1, three = 3;
  // 1 has left the queue, so it must not be found even if its bytes still lie in slot 0.
  EXPECT_EQ(YQueueContains(&queue_, nullptr, &one, 4, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(YQueueContains(&queue_, nullptr, &three, 4, &found), 0);
  EXPECT_EQ(found, 1);
  // A null pValue is an error with size 4 but means "drop the front" with size 0. The final drain
  // of just 3 shows that the failed call removed nothing and the second removed 2.
  EXPECT_EQ(YQueueDequeue(&queue_, nullptr, nullptr, 4), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YQueueDequeue(&queue_, nullptr, nullptr, 0), 0);
  EXPECT_EQ(Drain(), (std::vector<int32_t>{3}));
}

TEST_F(Queue, CopyToFromAHeadAboveZeroAndToArray) {
  ASSERT_EQ(YQueueSetCapacity(&queue_, 8), 0);
  Enqueue({1, 2, 3, 4});
  Dequeue();
  Dequeue();
  EXPECT_EQ(Copy(), (std::vector<int32_t>{3, 4}));
  // A null buffer with zero length copies nothing and returns the count, so callers can size a
  // buffer first.
  EXPECT_EQ(YQueueCopyTo(&queue_, nullptr, nullptr, 0, 0), 2);
  Enqueue({5, 6, 7, 8, 9, 10});  // wraps: 9 and 10 in slots 0 and 1
  EXPECT_EQ(Slot(1), 10);
  void *block = nullptr;
  int32_t length = 0;
  // The array is a separate block that the caller releases with YFree, laid out from the front
  // although the queue is wrapped.
  ASSERT_EQ(YQueueToArray(&queue_, 4, nullptr, &block, &length), 0);
  ASSERT_EQ(length, 8);
  const auto *values = static_cast<int32_t *>(block);
  EXPECT_EQ(std::vector<int32_t>(values, values + 8),
            (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10}));
  YFree(block);
}

// Shrinking keeps the order from the front wherever the elements lie.
TEST(QueueCapacity, ShrinkingKeepsTheOrder) {
  struct Case {
    const char *what;
    int32_t head;
    std::vector<int32_t> values;
    int32_t newCapacity;
    int32_t wantHead;
  };
  // Traced from capacity 8: elements in slots 3 and 4 don't both fit below 4, so they move to the
  // start. Slots 1 and 2 fit and stay. For head 6 the run in slots 6 and 7 keeps its distance from
  // the end: 6 - 4 = 2 when shrinking to 4, 6 + 8 = 14 when growing to 16, and the element in slot
  // 0 stays.
  const Case cases[] = {
      {"run reaching past the new end", 3, {1, 2}, 4, 0},
      {"run within the new end", 1, {1, 2}, 4, 1},
      {"wrapped run", 6, {1, 2, 3}, 4, 2},
      {"wrapped, growing", 6, {1, 2, 3}, 16, 14},
  };
  for (const Case &c : cases) {
    YQueue q;
    ASSERT_EQ(YQueueInitWithCapacity(&q, 4, nullptr, 8), 0);
    // A filler walked to slot head - 1 (emptying would reset the head).
    int32_t filler = 0;
    ASSERT_EQ(YQueueEnqueue(&q, nullptr, &filler, 4), 0);
    // Each round adds one filler and drops one, so the count returns to 1 and the head advances by
    // one. For head 6, five rounds leave the filler in slot 5, the values go to 6, 7 and 0, and
    // dropping the filler sets the head to 6. The scheme needs a head of at least 1.
    for (int32_t i = 0; i < c.head - 1; ++i) {
      ASSERT_EQ(YQueueEnqueue(&q, nullptr, &filler, 4), 0);
      ASSERT_EQ(YQueueDequeue(&q, nullptr, nullptr, 0), 0);
    }
    for (int32_t v : c.values) ASSERT_EQ(YQueueEnqueue(&q, nullptr, &v, 4), 0);
    ASSERT_EQ(YQueueDequeue(&q, nullptr, nullptr, 0), 0);
    ASSERT_EQ(q.head, c.head) << c.what;
    ASSERT_EQ(q.capacity, 8);
    ASSERT_EQ(YQueueSetCapacity(&q, c.newCapacity), 0) << c.what;
    EXPECT_EQ(q.capacity, c.newCapacity) << c.what;
    EXPECT_EQ(q.head, c.wantHead) << c.what;
    std::vector<int32_t> out;
    while (q.count > 0) {
      int32_t v = 0;
      ASSERT_EQ(YQueueDequeue(&q, nullptr, &v, 4), 0);
      out.push_back(v);
    }
    EXPECT_EQ(out, c.values) << c.what;
    EXPECT_EQ(YQueueDispose(&q), 0);
  }
}

TEST(QueueCapacity, ChecksAndFixedQueues) {
  YQueue q;
  // Capacity 2, maximum 4 and growth 0 make a fixed queue.
  ASSERT_EQ(YQueueInitEx(&q, 4, nullptr, 2, 4, 0, 0), 0);
  int32_t v = 1;
  EXPECT_EQ(YQueueEnqueue(&q, nullptr, &v, 4), 0);
  EXPECT_EQ(YQueueEnqueue(&q, nullptr, &v, 4), 0);
  EXPECT_EQ(YQueueEnqueue(&q, nullptr, &v, 4), -6);
  EXPECT_LAST_ERROR(-6, "YQueue is not growable");
  // Setting the current capacity succeeds even on a fixed queue. 3 is within limits and fails as
  // not resizable, while 5 and 1 report their range error instead, so the range is checked first.
  EXPECT_EQ(YQueueSetCapacity(&q, 2), 0);
  EXPECT_EQ(YQueueSetCapacity(&q, 3), -6);
  EXPECT_LAST_ERROR(-6, "YQueue is not resizable");
  EXPECT_EQ(YQueueSetCapacity(&q, 5), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YQueue max capacity", "value");
  EXPECT_EQ(YQueueSetCapacity(&q, 1), -12);
  EXPECT_LAST_ERROR(-12, "value is less than YQueue count", "value");
  EXPECT_EQ(YQueueDispose(&q), 0);

  // Init accepts the alignment 3; the error appears at the first enqueue, which needs a buffer,
  // and the count stays 0.
  ASSERT_EQ(YQueueInitEx(&q, 4, nullptr, 0, INT32_MAX, -1, 3), 0);
  EXPECT_EQ(YQueueEnqueue(&q, nullptr, &v, 4), -10);
  EXPECT_LAST_ERROR(-10, "alignment must be power of 2");
  EXPECT_EQ(q.count, 0);
  EXPECT_EQ(YQueueDispose(&q), 0);

  ASSERT_EQ(YQueueInitEx(&q, 4, nullptr, 0, INT32_MAX, 0, 0), 0);
  EXPECT_EQ(YQueueEnqueue(&q, nullptr, &v, 4), -6);
  EXPECT_LAST_ERROR(-6, "YQueue is not growable");
  EXPECT_EQ(YQueueDispose(&q), 0);
  // Growth -8 from an empty queue: a step of 0 grows by one.
  ASSERT_EQ(YQueueInitEx(&q, 4, nullptr, 0, INT32_MAX, -8, 0), 0);
  EXPECT_EQ(YQueueEnqueue(&q, nullptr, &v, 4), 0);
  EXPECT_EQ(q.capacity, 1);
  EXPECT_EQ(YQueueDispose(&q), 0);
}

TEST(QueueInit, ChecksAndMessages) {
  YQueue q;
  EXPECT_EQ(YQueueInit(nullptr, 4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pQueue");
  // Size and capacity are both invalid here, and the size is the one reported.
  EXPECT_EQ(YQueueInitWithCapacity(&q, 0, nullptr, -1), -12);
  EXPECT_LAST_ERROR(-12, "elementSize is zero", "elementSize");
  EXPECT_EQ(YQueueInitWithCapacity(&q, 4, kOtherType, -1), -12);
  EXPECT_LAST_ERROR(-12, "capacity is less than zero", "capacity");
  ASSERT_EQ(YQueueInit(&q, 4, nullptr), 0);
  int32_t v = 1;
  EXPECT_EQ(YQueueEnqueue(&q, kOtherType, &v, 4), -10);
  EXPECT_LAST_ERROR(-10, "hValueType is not equal to YQueue element type", "hValueType");
  EXPECT_EQ(YQueueEnqueue(&q, nullptr, &v, 2), -10);
  EXPECT_LAST_ERROR(-10, "valueSize is not equal to YQueue element size", "valueSize");
  ASSERT_EQ(YQueueEnqueue(&q, nullptr, &v, 4), 0);
  int32_t out[1];
  // One element of 4 bytes needs a size of 4, so 8 is rejected.
  EXPECT_EQ(YQueueCopyTo(&q, nullptr, out, 8, 1), -10);
  EXPECT_LAST_ERROR(-10, "valuesSize is not equal to YQueue element size times valuesLength");
  void *p = nullptr;
  EXPECT_EQ(YQueueGetFront(&q, 8, nullptr, &p), -10);
  EXPECT_LAST_ERROR(-10, "elementSize is not equal to YQueue element size", "elementSize");
  EXPECT_EQ(YQueueDispose(&q), 0);
  EXPECT_EQ(q.pBuffer, nullptr);
  EXPECT_EQ(q.elementSize, 0u);
}

// The third enqueue's copy fails: in room, after a growth and across the
// wrap, the queue keeps what it held and the two elements before it, in order.
TEST(QueueTyped, FailedCopyOnTheThirdEnqueue) {
  HYType hType = nullptr;
  ASSERT_EQ(testelement::TypeOf(&hType), 0);
  struct Case {
    const char *what;
    int32_t capacity;
    std::vector<int64_t> before;  // enqueued first
    int drops;                    // then dequeued, to move the head
    std::vector<int64_t> want;
  };
  // In "wrapped", 12 sits in slot 2, 1 and 2 take slots 3 and 0, and the failing copy is aimed at
  // slot 1. In "wrapped and grows", 11, 1 and 2 fill slots 1, 2 and 0, so the third enqueue needs
  // more room.
  const std::vector<Case> cases{
      {"room", 4, {}, 0, {1, 2}},
      {"grows", 2, {}, 0, {1, 2}},
      {"wrapped", 4, {10, 11, 12}, 2, {12, 1, 2}},
      {"wrapped and grows", 3, {10, 11}, 1, {11, 1, 2}},
  };
  auto dequeue = [&](YQueue &q) {
    int64_t v = 0;
    EXPECT_EQ(YQueueDequeue(&q, hType, &v, 8), 0);
    // A dequeued value belongs to the caller, who must dispose it or the live count would not
    // return to 0.
    EXPECT_EQ(YTypeDisposeValue(hType, &v, 8), 0);
    return v;
  };
  for (const Case &c : cases) {
    testelement::gState.Reset();
    YQueue q;
    // An element size of 0 is accepted with a type; the 8-byte enqueues then match.
    ASSERT_EQ(YQueueInitWithCapacity(&q, 0, hType, c.capacity), 0) << c.what;
    for (int64_t v : c.before) ASSERT_EQ(YQueueEnqueue(&q, hType, &v, 8), 0);
    for (int i = 0; i < c.drops; ++i) dequeue(q);
    const int32_t head = q.head;
    // The target is an absolute copy count, so it is set after the earlier enqueues to hit the
    // third one from here.
    testelement::gState.failCopyAt = testelement::gState.copies + 3;
    for (int64_t v : {1, 2}) ASSERT_EQ(YQueueEnqueue(&q, hType, &v, 8), 0) << c.what;
    const int64_t third = 3;
    EXPECT_EQ(YQueueEnqueue(&q, hType, &third, 8), -5) << c.what;
    EXPECT_LAST_ERROR(-5, "copy failed") << c.what;
    EXPECT_EQ(q.count, static_cast<int32_t>(c.want.size())) << c.what;
    EXPECT_EQ(testelement::gState.live, q.count) << c.what;
    // A growth may move the head, so it is compared only if the capacity is unchanged.
    if (q.capacity == c.capacity) {
      EXPECT_EQ(q.head, head) << c.what;
    }
    std::vector<int64_t> got;
    while (q.count > 0) got.push_back(dequeue(q));
    EXPECT_EQ(got, c.want) << c.what;
    EXPECT_EQ(testelement::gState.live, 0) << c.what;
    EXPECT_EQ(YQueueDispose(&q), 0);
  }
  EXPECT_GE(YObjectUnref(hType), 0);
}

// Typed copies out hold their own references; Dispose releases the queue's.
TEST(QueueTyped, StringQueueHoldsItsOwnReferences) {
  HYType hString = nullptr;
  ASSERT_EQ(YStringTypeOf(&hString), 0);
  HYString text = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"queued", -1, &text), 0);
  auto refs = [&] { return static_cast<YString *>(text)->refCount; };
  YQueue q;
  ASSERT_EQ(YQueueInitWithCapacity(&q, 0, hString, 2), 0);
  // Capacity 2 forces a growth on the third enqueue. The count of 1 + 3 = 4 shows that moving
  // elements takes no extra references.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(YQueueEnqueue(&q, hString, &text, 8), 0);
  EXPECT_EQ(refs(), 4);
  HYString out[3] = {};
  EXPECT_EQ(YQueueCopyTo(&q, hString, out, sizeof out, 3), 3);
  EXPECT_EQ(refs(), 7);
  for (HYString h : out) YStringFree(h);
  HYString front = nullptr;
  ASSERT_EQ(YQueueDequeue(&q, hString, &front, 8), 0);
  EXPECT_EQ(front, text);
  // Dequeue hands the queue's reference to the caller, so the count stays 4. Freeing front leaves
  // 3, and Dispose releases the remaining two, leaving the test's own.
  EXPECT_EQ(refs(), 4);
  YStringFree(front);
  EXPECT_EQ(YQueueDispose(&q), 0);
  EXPECT_EQ(refs(), 1);
  YStringFree(text);
  EXPECT_GE(YObjectUnref(hString), 0);
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

}  // namespace
