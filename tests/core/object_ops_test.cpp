// Objects as text, their notifications and saving.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_types.h"
#include "ycore/buffer.h"
#include "ycore/callback.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

using testtypes::Make;

std::u16string Text(HYString h) {
  const YWChar *text = nullptr;
  int32_t length = 0;
  if (YStringGetBufferW(h, &length, &text) < 0) return u"<error>";
  return std::u16string(text, length);
}

TEST(ObjectText, TypeNameUnavailableTypeAndNullSlot) {
  HYObject a = Make(testtypes::CTypeOf);
  HYString h = nullptr;
  ASSERT_EQ(YObjectToStringA(a, "X", &h), 0);  // the format has no effect
  EXPECT_EQ(Text(h), u"TestC");
  YStringFree(h);

  // An object whose type record was dropped (no handle variable any more).
  YObjectType dropped = *YTypeGetThis(a);
  dropped.type.phVariable = nullptr;
  YObject orphan = *static_cast<YObject *>(a);
  orphan.hType = &dropped;
  ASSERT_EQ(YObjectToStringW(&orphan, nullptr, &h), 0);
  EXPECT_EQ(Text(h), u"YObject with non-available type");
  YStringFree(h);

  HYType hObjectType = nullptr;
  YObjectTypeOf(&hObjectType);
  const YType *ops = static_cast<const YType *>(hObjectType);
  HYObject slot = nullptr;
  HYString empty = nullptr;
  YStringGetEmpty(&empty);
  ASSERT_EQ(ops->pValueToString(&slot, 8, nullptr, &h), 0);
  EXPECT_EQ(h, empty);
  YStringFree(h);
  YStringFree(empty);
  EXPECT_EQ(ops->pValueToString(&slot, 4, nullptr, &h), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "valueSize");
  ASSERT_EQ(ops->pValueToString(&a, 8, nullptr, &h), 0);
  EXPECT_EQ(Text(h), u"TestC");
  YStringFree(h);
  YObjectUnref(hObjectType);

  EXPECT_EQ(YObjectToStringN(nullptr, nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hObject");
  YObject typeless{};
  EXPECT_EQ(YObjectToStringN(&typeless, nullptr, &h), -3);
  ytest::ClearLastError();
  YObjectUnref(a);
}

std::vector<std::string> gEvents;

YResult OnOwner(HYObject, void *pParam) {
  gEvents.push_back("owner");
  return pParam != nullptr ? -10 : 0;
}

YResult OnProperty(HYObject, HYString hName, void *) {
  const std::u16string name = Text(hName);
  gEvents.push_back("property " + std::string(name.begin(), name.end()));
  return 0;
}

TEST(ObjectNotify, OwnerChangedThenOwnerProperty) {
  HYObject a = Make(testtypes::CTypeOf);
  ASSERT_EQ(YObjectAddOwnerChangedCallback(a, &OnOwner, nullptr), 0);
  ASSERT_EQ(YObjectAddPropertyChangedCallback(a, &OnProperty, nullptr), 0);
  gEvents.clear();
  EXPECT_EQ(YObjectOnOwnerChanged(a), 0);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"owner", "property Owner"}));

  int fail = 0;
  ASSERT_EQ(YObjectAddOwnerChangedCallback(a, &OnOwner, &fail), 0);
  gEvents.clear();
  EXPECT_EQ(YObjectOnOwnerChanged(a), -10);  // a failing handler: no PropertyChanged
  EXPECT_EQ(gEvents, (std::vector<std::string>{"owner", "owner"}));

  gEvents.clear();
  EXPECT_EQ(YObjectOnPropertyChangedA(a, "Name"), 0);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"property Name"}));
  EXPECT_EQ(YObjectOnPropertyChangedN(nullptr, nullptr), -3);
  ytest::ClearLastError();
  EXPECT_EQ(YObjectOnOwnerChanged(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hObject");
  YObjectUnref(a);
}

struct Change {
  HYObject sender;
  uint32_t action;
  int32_t newIndex;
  const void *newItems;
  int32_t newCount;
  int32_t oldIndex;
  const void *oldItems;
  int32_t oldCount;
  bool operator==(const Change &) const = default;
};
std::vector<Change> gChanges;

YResult OnChange(HYObject s, uint32_t a, int32_t ni, const void *np, int32_t nc, int32_t oi,
                 const void *op, int32_t oc, void *) {
  gChanges.push_back({s, a, ni, np, nc, oi, op, oc});
  return 0;
}

TEST(ObjectNotify, CollectionFormsHandTheirRows) {
  YEvent event{};
  ASSERT_EQ(YEventAddRaw(&event, reinterpret_cast<YCallbackProc>(&OnChange), nullptr), 0);
  int p = 0, q = 0;
  HYObject s = &p;
  struct Case {
    YResult (*raise)(HYObject, YEvent *, const void *, const void *);
    Change row;
  } const cases[] = {
      {[](HYObject h, YEvent *e, const void *x, const void *) {
         return YObjectOnCollectionItemAdded(h, 3, x, e);
       },
       {s, 0, 3, &p, 1, -1, nullptr, 0}},
      {[](HYObject h, YEvent *e, const void *x, const void *) {
         return YObjectOnCollectionItemRemoved(h, 3, x, e);
       },
       {s, 1, -1, nullptr, 0, 3, &p, 1}},
      {[](HYObject h, YEvent *e, const void *x, const void *y) {
         return YObjectOnCollectionItemReplaced(h, 3, y, 4, x, e);
       },
       {s, 2, 4, &p, 1, 3, &q, 1}},
      {[](HYObject h, YEvent *e, const void *, const void *) { return YObjectOnCollectionReset(h, e); },
       {s, 4, -1, nullptr, 0, -1, nullptr, 0}},
  };
  for (const Case &c : cases) {
    gChanges.clear();
    EXPECT_EQ(c.raise(s, &event, &p, &q), 0);
    ASSERT_EQ(gChanges.size(), 1u);
    EXPECT_EQ(gChanges[0], c.row);
  }
  EXPECT_EQ(YObjectOnCollectionReset(s, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pEvent");
  YEventDispose(&event);
}

// A memory-serializable type whose instances save 4 bytes of their own.
struct FourBytes {
  YObject header;
  uint32_t value;
};
YObjectType gFourRecord{};
HYType gFourType = nullptr;

YResult FourGetSize(HYObject, uint32_t, uint64_t *pValue) {
  *pValue = 4;
  return 0;
}
YResult FourSave(HYObject h, void *pBuffer, uint64_t size, uint32_t, uint64_t *pSize) {
  if (size < 4) return ycore::Fail(-10, "too small");
  memcpy(pBuffer, &static_cast<FourBytes *>(h)->value, 4);
  *pSize = 4;
  return 0;
}
YResult FourTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gFourRecord, u"TestFourBytes", sizeof(FourBytes));
  gFourRecord.memorySerializable = 1;
  gFourRecord.pGetSize = FourGetSize;
  gFourRecord.pSaveToMemory = FourSave;
  *ppType = &gFourRecord;
  return 0;
}
YResult FourTypeOf(HYType *phType) { return ycore::TypeOf(FourTypeInit, &gFourType, phType); }

TEST(ObjectSave, ManyLandBackToBack) {
  HYObject objects[3];
  for (uint32_t i = 0; i < 3; ++i) {
    objects[i] = Make(FourTypeOf);
    static_cast<FourBytes *>(objects[i])->value = 0x01010101u * (i + 1);
  }
  uint8_t buffer[16] = {};
  uint64_t size = 0;
  ASSERT_EQ(YObjectSaveManyToMemoryDst(objects, 3, buffer, sizeof buffer, 0, &size), 0);
  EXPECT_EQ(size, 12u);
  const uint8_t expected[16] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
  EXPECT_EQ(memcmp(buffer, expected, 16), 0);
  EXPECT_EQ(YObjectGetSizeMany(objects, 3, 0, &size), 0);
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(YObjectSaveManyToMemoryDst(objects, 3, buffer, 8, 0, &size), -10);  // the third
  ytest::ClearLastError();

  EXPECT_EQ(YObjectSaveManyToMemoryDst(objects, -1, buffer, 16, 0, &size), -12);
  EXPECT_LAST_ERROR(-12, "objectCount is less than zero", "objectCount");
  EXPECT_EQ(YObjectSaveManyToMemoryDst(nullptr, 1, buffer, 16, 0, &size), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "arhObjects");
  EXPECT_EQ(YObjectSaveManyToStream(nullptr, 0, nullptr, 0), 0);  // nothing to write

  // Into new buffers: one object's 4 bytes, then all three back to back.
  HYBuffer one = nullptr, all = nullptr;
  ASSERT_EQ(YObjectSaveToMemoryN(objects[1], 0, &one), 0);
  ASSERT_EQ(YObjectSaveManyToMemoryN(objects, 3, 0, &all), 0);
  void *bytes = nullptr;
  uint64_t length = 0;
  YBufferGetPtr(one, &bytes);
  YBufferGetSize(one, &length);
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(memcmp(bytes, expected + 4, 4), 0);
  YBufferGetPtr(all, &bytes);
  YBufferGetSize(all, &length);
  ASSERT_EQ(length, 12u);
  EXPECT_EQ(memcmp(bytes, expected, 12), 0);
  YObjectUnref(one);
  YObjectUnref(all);
  for (HYObject h : objects) YObjectUnref(h);

  HYObject plain = Make(testtypes::CTypeOf);
  EXPECT_EQ(YObjectSaveToStream(plain, nullptr, 0), -6);
  EXPECT_LAST_ERROR(-6, "The specified object does not support serialization");
  EXPECT_EQ(YObjectGetSize(plain, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  YObjectUnref(plain);
}

TEST(ObjectMembers, EntryPointsCheckTheObject) {
  EXPECT_EQ(YObjectCopyProperties(nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hDstObject");
  EXPECT_EQ(YObjectInvokeA(nullptr, "Run", nullptr, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hObject");
}

}  // namespace
