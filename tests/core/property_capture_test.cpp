// Capture of departing property values into a bag (through a replaced bag
// write) and copy of stored values between two objects.
#include <cstddef>
#include <string>
#include <vector>

#include "core/member_records.h"
#include "core/member_services.h"
#include "core/type_decl.h"
#include "member_test_types.h"
#include "test_types.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/property.h"
#include "ycore/property_values.h"
#include "ycore/string.h"
#include "ycore/value.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

using testtypes::TypeRef;

struct StoreBase {
  YObject header;
  int32_t baseValue;
};
struct Store {
  StoreBase base;
  int32_t plain;
  HYString text;
  int32_t maybe;
  uint32_t maybeHas;
  int32_t blank;
  uint32_t blankHas;
  int32_t *list;
  int32_t listLength;
  int32_t hidden;
  int32_t computed;
};

int32_t gShared = 0;
YResult GetComputed(HYObject, int32_t *pValue) {
  *pValue = 99;
  return 0;
}

YPropertyRecord Row(const char16_t *szName, YTypeOfProc pTypeOf, uint64_t offset,
                    uint32_t attributes, uint64_t defaultValue) {
  YPropertyRecord row = ycore::FieldRow(szName, pTypeOf, offset, attributes | YADefaultValue);
  row.defaultValue.value = defaultValue;
  return row;
}

YPropertyRecord gBaseRows[] = {
    Row(u"BaseValue", YInt32TypeOf, offsetof(StoreBase, baseValue), YAPublic, 1)};
YPropertyRecord gRows[] = {
    Row(u"Plain", YInt32TypeOf, offsetof(Store, plain), YAPublic, 3),
    [] {
      YPropertyRecord row = Row(u"Text", YStringTypeOf, offsetof(Store, text), YAPublic, 0);
      row.defaultValue.szValue = u"abc";
      return row;
    }(),
    [] {
      YPropertyRecord row =
          Row(u"Maybe", YInt32TypeOf, offsetof(Store, maybe), YAPublic | YANullable, 4);
      row.hasValueOffset = offsetof(Store, maybeHas);
      return row;
    }(),
    [] {
      YPropertyRecord row =
          Row(u"Blank", YInt32TypeOf, offsetof(Store, blank), YAPublic | YANullable, 0);
      row.hasValueOffset = offsetof(Store, blankHas);
      return row;
    }(),
    [] {
      YPropertyRecord row =
          Row(u"List", YInt32TypeOf, offsetof(Store, list), YAPublic | YAArray, 0);
      row.lengthOffset = offsetof(Store, listLength);
      return row;
    }(),
    Row(u"Hidden", YInt32TypeOf, offsetof(Store, hidden), 0, 1),
    [] {
      // Procedures and no storage of its own: neither captured nor copied.
      YPropertyRecord row = Row(u"Computed", YInt32TypeOf, 0, YAPublic | YANoWrite, 5);
      row.pGet = reinterpret_cast<YMemberProc>(&GetComputed);
      return row;
    }(),
    [] {
      YPropertyRecord row = Row(u"Shared", YInt32TypeOf, 0, YAPublic | YAStatic, 8);
      row.pStaticValue = &gShared;
      return row;
    }(),
};

constexpr ycore::TypeDecl kStoreBaseDecl{.szName = u"TestStoreBase",
                                         .kind = ycore::kObjectKind,
                                         .size = Y_OBJECT_TYPE_RECORD_SIZE,
                                         .instanceSize = sizeof(StoreBase),
                                         .base = ycore::kObjectBase,
                                         .properties = gBaseRows};
YResult StoreBaseTypeOf(HYType *phType) {
  return ycore::DeclaredType<kStoreBaseDecl>::TypeOf(phType);
}
constexpr ycore::TypeDecl kStoreDecl{
    .szName = u"TestStore",
    .kind = ycore::kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(Store),
    .base = {StoreBaseTypeOf, Y_OBJECT_TYPE_RECORD_SIZE, sizeof(StoreBase)},
    .properties = gRows};
YResult StoreTypeOf(HYType *phType) { return ycore::DeclaredType<kStoreDecl>::TypeOf(phType); }

Store *AsStore(HYObject h) { return static_cast<Store *>(h); }

// The bag writes capture makes, as key text and boxed value.
struct Written {
  std::u16string key;
  HYValue hValue;
};
std::vector<Written> gWritten;
YResult RecordWrite(HYPropertyBag, HYString hKey, HYValue hValue) {
  HYValue kept = nullptr;
  if (YResult r = YObjectGet(hValue, &kept); r < 0) return r;
  gWritten.push_back({membertypes::TextOf(hKey), kept});
  return 0;
}

std::vector<std::u16string> gChanged;
YResult OnChanged(HYObject, HYString hName, void *) {
  gChanged.push_back(membertypes::TextOf(hName));
  return 0;
}

class CaptureCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = ycore::gPropertyBagSet;
    ycore::gPropertyBagSet = &RecordWrite;
    a_ = testtypes::Make(StoreTypeOf);
    b_ = testtypes::Make(StoreTypeOf);
    bag_ = testtypes::Make(testtypes::BTypeOf);  // any handle: the writes are replaced
  }
  void TearDown() override {
    Clear();
    ycore::gPropertyBagSet = previous_;
    for (HYObject h : {a_, b_, bag_}) YObjectUnref(h);
  }
  void Clear() {
    for (Written &w : gWritten) YObjectUnref(w.hValue);
    gWritten.clear();
    gChanged.clear();
  }
  std::vector<std::u16string> WrittenKeys() const {
    std::vector<std::u16string> keys;
    for (const Written &w : gWritten) keys.push_back(w.key);
    return keys;
  }
  void SetList(HYObject h, std::vector<int32_t> values) {
    Store *s = AsStore(h);
    YFree(s->list);
    s->list = nullptr;
    if (!values.empty()) {
      ASSERT_EQ(YAlloc(values.size() * sizeof(int32_t), reinterpret_cast<void **>(&s->list)), 0);
    }
    for (size_t i = 0; i < values.size(); ++i) s->list[i] = values[i];
    s->listLength = static_cast<int32_t>(values.size());
  }

  ycore::PropertyBagSetFn previous_;
  HYObject a_ = nullptr, b_ = nullptr, bag_ = nullptr;
};

using Names = std::vector<std::u16string>;

TEST_F(CaptureCopyTest, AFreshObjectCapturesNothing) {
  ASSERT_EQ(YObjectCaptureProperties(a_, bag_), 0);
  EXPECT_EQ(WrittenKeys(), Names{});
}

TEST_F(CaptureCopyTest, CaptureAddsWhatDepartsFromItsDefault) {
  Store *s = AsStore(a_);
  s->base.baseValue = 2;
  s->plain = 30;
  s->maybeHas = 0;  // a default with a value, and none stored
  s->blank = 6;
  s->blankHas = 1;
  s->hidden = 9;  // not Public, captured all the same
  s->computed = 1;
  gShared = 1;
  SetList(a_, {5, 6});
  ASSERT_EQ(YObjectCaptureProperties(a_, bag_), 0);
  // Root level first, then table order; no procedures, no Static property.
  EXPECT_EQ(WrittenKeys(), (Names{u"BaseValue", u"Plain", u"Maybe", u"Blank", u"List", u"Hidden"}));
  int32_t value = 0;
  ASSERT_EQ(YValueToInt32(gWritten[1].hValue, 0, nullptr, &value), 0);
  EXPECT_EQ(value, 30);
  EXPECT_EQ(gWritten[2].hValue, nullptr);  // captured as no value
  uint32_t attributes = 0;
  ASSERT_EQ(YValueGetAttributes(gWritten[4].hValue, &attributes), 0);
  EXPECT_NE(attributes & YAArray, 0u);
  // The array of the stored elements, copied.
  const YValueRecord &list = *reinterpret_cast<const YValueRecord *>(
      static_cast<const YObject *>(gWritten[4].hValue) + 1);
  ASSERT_EQ(list.length, 2);
  EXPECT_NE(list.pData, s->list);
  EXPECT_EQ(static_cast<const int32_t *>(list.pData)[0], 5);
  EXPECT_EQ(static_cast<const int32_t *>(list.pData)[1], 6);
  Clear();
  // Back at the defaults: nothing.
  s->base.baseValue = 1;
  s->plain = 3;
  s->maybeHas = 1;
  s->maybe = 4;
  s->blankHas = 0;
  s->hidden = 1;
  SetList(a_, {});
  gShared = 0;
  ASSERT_EQ(YObjectCaptureProperties(a_, bag_), 0);
  EXPECT_EQ(WrittenKeys(), Names{});
  // A string that differs from its text default.
  HYString none = nullptr;
  ASSERT_EQ(YObjectSetPropertyPA(a_, "Text", YStringTypeOf, 0, &none, 8, 1, 1), 0);
  ASSERT_EQ(YObjectCaptureProperties(a_, bag_), 0);
  EXPECT_EQ(WrittenKeys(), Names{u"Text"});
}

TEST_F(CaptureCopyTest, CaptureChecks) {
  TypeRef store(StoreTypeOf);
  HYObject other = testtypes::Make(testtypes::BTypeOf);
  EXPECT_EQ(YTypeCapturePropertyValues(store, nullptr, bag_), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hObject");
  EXPECT_EQ(YTypeCapturePropertyValues(store, other, bag_), -10);
  EXPECT_LAST_ERROR(-10, "The specified hObject is not an instance of hType");
  EXPECT_EQ(YObjectCaptureProperties(a_, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hProperties");
  // The bag write itself, until property bags are built.
  ycore::gPropertyBagSet = previous_;
  AsStore(a_)->plain = 1;
  EXPECT_EQ(YObjectCaptureProperties(a_, bag_), -5);
  EXPECT_LAST_ERROR(-5, "Operation is not implemented");
  YObjectUnref(other);
}

TEST_F(CaptureCopyTest, CopyAssignsEveryStoredValueAndRaisesPropertyChanged) {
  Store *src = AsStore(b_);
  src->plain = 11;
  src->maybe = 12;
  src->maybeHas = 1;
  src->blankHas = 0;
  src->hidden = 13;
  HYString none = nullptr;
  ASSERT_EQ(YObjectSetPropertyPA(b_, "Text", YStringTypeOf, 0, &none, 8, 1, 1), 0);
  SetList(b_, {1, 2, 3});
  SetList(a_, {7});
  Store *dst = AsStore(a_);
  dst->blank = 5;
  dst->blankHas = 1;  // cleared, because the source has no value
  ASSERT_EQ(YObjectAddPropertyChangedCallback(a_, &OnChanged, nullptr), 0);
  ASSERT_EQ(YObjectCopyProperties(a_, b_), 0);
  EXPECT_EQ(dst->plain, 11);
  EXPECT_EQ(dst->maybe, 12);
  EXPECT_EQ(dst->maybeHas, 1u);
  EXPECT_EQ(dst->blankHas, 0u);
  EXPECT_EQ(dst->blank, 0);
  EXPECT_EQ(dst->hidden, 13);
  EXPECT_EQ(dst->text, nullptr);
  ASSERT_EQ(dst->listLength, 3);
  EXPECT_NE(dst->list, src->list);
  EXPECT_EQ(dst->list[2], 3);
  // Raised for every Public property assigned, equal or not, and once for the
  // Nullable cleared; not for the hidden one.
  EXPECT_EQ(gChanged, (Names{u"BaseValue", u"Plain", u"Text", u"Maybe", u"Blank", u"List"}));
  gChanged.clear();

  // Equal lengths reuse the block; neither side with a value raises nothing.
  int32_t *block = dst->list;
  src->list[0] = 40;
  ASSERT_EQ(YObjectCopyProperties(a_, b_), 0);
  EXPECT_EQ(dst->list, block);
  EXPECT_EQ(dst->list[0], 40);
  EXPECT_EQ(gChanged, (Names{u"BaseValue", u"Plain", u"Text", u"Maybe", u"List"}));

  // Onto itself: every value stays, a string held by the object alone too.
  HYString kept = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"kept", -1, &kept), 0);
  ASSERT_EQ(YObjectSetPropertyPA(a_, "Text", YStringTypeOf, 0, &kept, 8, 1, 1), 0);
  YStringFree(kept);
  ASSERT_EQ(YObjectCopyProperties(a_, a_), 0);
  EXPECT_EQ(membertypes::TextOf(dst->text), u"kept");
  EXPECT_EQ(dst->plain, 11);
  EXPECT_EQ(dst->list, block);
  EXPECT_EQ(dst->list[2], 3);
  ASSERT_EQ(YObjectRemovePropertyChangedCallback(a_, &OnChanged, nullptr), 0);
  SetList(a_, {});
  SetList(b_, {});
  EXPECT_TRUE(ytest::NoLeaks());
}

TEST_F(CaptureCopyTest, CopyChecks) {
  TypeRef store(StoreTypeOf);
  HYObject base = testtypes::Make(StoreBaseTypeOf);
  EXPECT_EQ(YTypeCopyPropertyValues(store, nullptr, b_), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hDstObject");
  EXPECT_EQ(YTypeCopyPropertyValues(store, a_, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hSrcObject");
  EXPECT_EQ(YTypeCopyPropertyValues(store, base, b_), -10);
  EXPECT_LAST_ERROR(-10, "The specified hDstObject is not an instance of hType");
  EXPECT_EQ(YTypeCopyPropertyValues(store, a_, base), -10);
  EXPECT_LAST_ERROR(-10, "The specified hSrcObject is not an instance of hType");
  EXPECT_EQ(YTypeCopyPropertyValues(nullptr, a_, b_), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hType");
  // Through the base type, only the base's level is copied.
  AsStore(b_)->base.baseValue = 21;
  AsStore(b_)->plain = 22;
  TypeRef baseType(StoreBaseTypeOf);
  ASSERT_EQ(YTypeCopyPropertyValues(baseType, a_, b_), 0);
  EXPECT_EQ(AsStore(a_)->base.baseValue, 21);
  EXPECT_EQ(AsStore(a_)->plain, 3);
  YObjectUnref(base);
}

}  // namespace
