#include "ycore/string.h"
#include "ycore/member.h"
#include "member_rows.h"
#include <gtest/gtest.h>

#include <cstring>

#include "ytest.h"
#include "ycore/buffer.h"
#include "ycore/callback.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace {

const YBuffer &Fields(HYBuffer h) { return *static_cast<const YBuffer *>(h); }

TEST(Buffer, CreateOwnsItsBlock) {
  HYBuffer h = nullptr;
  ASSERT_EQ(YBufferCreate(0, &h), 0);
  void *p = reinterpret_cast<void *>(1);
  uint64_t size = 1;
  EXPECT_EQ(YBufferGetPtr(h, &p), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(YBufferGetSize(h, &size), 0);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(Fields(h).ptrType, YMMTDefault);
  YObjectUnref(h);
  ASSERT_EQ(YBufferCreate(10, &h), 0);
  EXPECT_NE(Fields(h).ptr, nullptr);
  EXPECT_EQ(Fields(h).size, 10u);
  memset(Fields(h).ptr, 1, 10);
  EXPECT_EQ(YObjectUnref(h), 0);
  EXPECT_EQ(YBufferCreate(1ULL << 62, &h), -4);
  ytest::ClearLastError();
  EXPECT_EQ(YBufferCreate(1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phBuffer");
}

TEST(Buffer, WrappersOfCallerMemory) {
  HYBuffer h = nullptr;
  EXPECT_EQ(YBufferCreateFromPtr(nullptr, 0, 0, &h), 0);
  YObjectUnref(h);
  EXPECT_EQ(YBufferCreateFromPtr(nullptr, 1, 0, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "ptr");
  char local[4] = "abc";
  ASSERT_EQ(YBufferCreateFromPtr(local, 4, 0, &h), 0);
  EXPECT_EQ(Fields(h).ptrType, YMMTNone);
  EXPECT_EQ(YObjectUnref(h), 0);  // frees nothing
  void *block = nullptr;
  ASSERT_EQ(YAlloc(8, &block), 0);
  ASSERT_EQ(YBufferCreateFromPtr(block, 8, 1, &h), 0);
  EXPECT_EQ(Fields(h).ptrType, YMMTDefault);
  EXPECT_EQ(YObjectUnref(h), 0);  // frees the block (ASan sees a leak otherwise)
}

TEST(Buffer, EmptyBuffersAreNewEachTime) {
  HYBuffer a = nullptr, b = nullptr;
  ASSERT_EQ(YBufferGetEmpty(&a), 0);
  ASSERT_EQ(YBufferGetEmpty(&b), 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(Fields(a).ptr, nullptr);
  EXPECT_EQ(Fields(a).size, 0u);
  YObjectUnref(a);
  YObjectUnref(b);
}

TEST(Buffer, CloneCopiesIntoAnOwningBuffer) {
  char local[4] = "abc";
  HYBuffer h = nullptr;
  ASSERT_EQ(YBufferCreateFromPtr(local, 4, 0, &h), 0);
  HYObject clone = nullptr;
  ASSERT_EQ(YObjectClone(h, &clone), 0);
  EXPECT_NE(Fields(clone).ptr, static_cast<void *>(local));
  EXPECT_EQ(memcmp(Fields(clone).ptr, "abc", 4), 0);
  EXPECT_EQ(Fields(clone).ptrType, YMMTDefault);
  EXPECT_EQ(Fields(clone).parent, nullptr);
  EXPECT_EQ(YObjectClone(h, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phClonedObject");
  YObjectUnref(clone);
  YObjectUnref(h);
}

TEST(Buffer, ArgumentChecksAndRecord) {
  void *p = nullptr;
  uint64_t size = 0;
  EXPECT_EQ(YBufferGetPtr(nullptr, &p), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hBuffer");
  HYBuffer h = nullptr;
  ASSERT_EQ(YBufferCreate(3, &h), 0);
  EXPECT_EQ(YBufferGetSize(h, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  const YObjectType *record = YTypeGetThis(h);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->type.typeCode, YTCBuffer);
  EXPECT_EQ(record->type.attributes, YAPublic | YASealed);
  EXPECT_EQ(record->type.instanceSize, 104u);
  EXPECT_EQ(record->cloneable, 1u);
  EXPECT_EQ(record->pGetSize(h, 0, &size), 0);
  EXPECT_EQ(size, 3u);
  YObjectUnref(h);
}

// The dispose steps: the free callback (its failure keeps the pointer), else
// the parent's reference, else the memory kind.
YResult gFreeResult = 0;
void *gFreedPtr = nullptr;
void *gFreedParam = nullptr;
YResult RecordFree(void *ptr, void *pParam) {
  gFreedPtr = ptr;
  gFreedParam = pParam;
  return gFreeResult;
}

TEST(Buffer, DisposeStepsInOrder) {
  char local[4] = "abc";
  int param = 0;
  HYBuffer h = nullptr;
  ASSERT_EQ(YBufferCreateFromPtr(local, 4, 0, &h), 0);
  auto *b = static_cast<YBuffer *>(h);
  ASSERT_EQ(YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(&RecordFree), &param, &b->free), 0);
  b->ptrType = YMMTCustom;
  gFreeResult = -7;
  EXPECT_EQ(YObjectDispose(h), -7);
  EXPECT_EQ(b->ptr, static_cast<void *>(local));  // kept after a refusal
  ytest::ClearLastError();
  gFreeResult = 0;
  EXPECT_EQ(YObjectDispose(h), 0);
  EXPECT_EQ(gFreedPtr, static_cast<void *>(local));
  EXPECT_EQ(gFreedParam, static_cast<void *>(&param));
  EXPECT_EQ(b->free, nullptr);
  EXPECT_EQ(b->ptr, nullptr);
  YObjectUnref(h);

  // A window holds its parent until it goes.
  HYBuffer parent = nullptr, window = nullptr;
  ASSERT_EQ(YBufferCreate(8, &parent), 0);
  ASSERT_EQ(YBufferCreateFromPtr(static_cast<char *>(Fields(parent).ptr) + 2, 4, 0, &window), 0);
  HYObject reference = nullptr;
  ASSERT_EQ(YObjectGet(parent, &reference), 0);
  static_cast<YBuffer *>(window)->parent = reference;
  YObjectUnref(parent);
  memset(Fields(window).ptr, 9, 4);  // the parent's memory is still there
  EXPECT_EQ(YObjectUnref(window), 0);  // releases the parent, which frees its block
}

// The three property rows, found by name and read through their procedures.
TEST(Buffer, PropertyRowsReadEmptyPtrAndSize) {
  HYType hType = nullptr;
  ASSERT_EQ(YBufferTypeOf(&hType), 0);
  auto find = [&](const char16_t *szName) { return ytest::PropertyRow(hType, szName, 0); };
  HYBuffer h = nullptr;
  ASSERT_EQ(YBufferCreate(5, &h), 0);
  const YPropertyRecord *size = find(u"Size");
  uint64_t value = 0;
  ASSERT_EQ(ytest::CallRow(size->pGet, h, &value), 0);
  EXPECT_EQ(value, 5u);
  const YPropertyRecord *ptr = find(u"Ptr");
  void *data = nullptr;
  ASSERT_EQ(ytest::CallRow(ptr->pGet, h, &data), 0);
  EXPECT_EQ(data, Fields(h).ptr);
  const YPropertyRecord *empty = find(u"Empty");
  EXPECT_EQ(empty->attributes, static_cast<uint32_t>(YAStatic | YAPublic | YACache | YANoWrite));
  HYBuffer hEmpty = nullptr;
  ASSERT_EQ(ytest::CallRow(empty->pGet, &hEmpty), 0);
  ASSERT_NE(hEmpty, nullptr);
  EXPECT_EQ(Fields(hEmpty).size, 0u);
  for (const YPropertyRecord *p : {size, ptr, empty}) EXPECT_EQ(p->pSet, nullptr);
  YObjectUnref(hEmpty);
  YObjectUnref(h);
  YObjectUnref(hType);
}

}  // namespace
