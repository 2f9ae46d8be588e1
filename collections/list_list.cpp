// YListList: inner lists as item records over one element setting. The
// item array and every inner list are the list's buffer core, the latter
// with the header's element settings, item max capacity and item growth.
#include "ycore/list_list.h"

#include <cstddef>
#include <cstring>

#include "collections/list_buffer.h"
#include "collections/list_ops.h"
#include "core/check.h"
#include "core/type_decl.h"
#include "ycore/list.h"
#include "ycore/memory.h"

static_assert(offsetof(YListList, maxCapacity) == 0);
static_assert(offsetof(YListList, growth) == 4);
static_assert(offsetof(YListList, capacity) == 8);
static_assert(offsetof(YListList, count) == 12);
static_assert(offsetof(YListList, itemDefaultCapacity) == 16);
static_assert(offsetof(YListList, itemMaxCapacity) == 20);
static_assert(offsetof(YListList, itemGrowth) == 24);
static_assert(offsetof(YListList, alignment) == 32);
static_assert(offsetof(YListList, elementSize) == 40);
static_assert(offsetof(YListList, hElementType) == 48);
static_assert(offsetof(YListList, pItems) == 56);
static_assert(sizeof(YListList) == 64);
static_assert(offsetof(YListListItem, capacity) == 0);
static_assert(offsetof(YListListItem, count) == 4);
static_assert(offsetof(YListListItem, pBuffer) == 8);
static_assert(sizeof(YListListItem) == 16);
// GetCapacity and GetCount are the list's, over the same first fields.
static_assert(offsetof(YListList, capacity) == offsetof(YList, capacity));
static_assert(offsetof(YListList, count) == offsetof(YList, count));

namespace ycore {
namespace {

using buffer::WithTypeOf;

inline constexpr buffer::Messages kOuterMessages = Y_BUFFER_MESSAGES("YListList");
// An inner list counts as "YListList item"; its searches keep the list's texts.
inline constexpr buffer::Messages kItemMessages =
    Y_BUFFER_MESSAGES2("YListList", "YListList item", "YList");
inline constexpr listops::Rules kItemRules{.boundsOfEmpty = true,
                                           .copyChecksTypeFirst = true,
                                           .arrayOfEmpty = true,
                                           .pointerOutLast = true};

// The item array: records of 16 bytes in a plain block.
buffer::View Outer(YListList *p) {
  return buffer::View{p->capacity,           p->count,  reinterpret_cast<void *&>(p->pItems),
                      sizeof(YListListItem), nullptr,   0,
                      p->maxCapacity,        p->growth, kOuterMessages};
}

YListListItem &ItemOf(const YListList *p, int32_t listIndex) {
  return const_cast<YListListItem &>(p->pItems[listIndex]);
}

buffer::View ViewOfItem(const YListList *p, YListListItem &item) {
  return buffer::View{item.capacity,      item.count,      item.pBuffer,
                      p->elementSize,     p->hElementType, p->alignment,
                      p->itemMaxCapacity, p->itemGrowth,   kItemMessages};
}

buffer::View ItemView(const YListList *p, int32_t listIndex) {
  return ViewOfItem(p, ItemOf(p, listIndex));
}

// listIndex names an inner list; checked before anything of the inner list.
[[gnu::always_inline]] inline YResult CheckListIndex(const YListList *p, int32_t listIndex) {
  Y_CHECK_NOT_NEGATIVE(listIndex);
  if (listIndex >= p->count) [[unlikely]]
    return Fail(kArgumentOutOfRange, "listIndex is greater than or equal to YListList count",
                "listIndex");
  return kOk;
}

// A new, empty inner list with room for capacity elements.
YResult MakeItem(const YListList *p, int32_t capacity, YListListItem *pItem) {
  Y_CHECK_NOT_NEGATIVE(capacity);
  if (capacity > p->itemMaxCapacity)
    return Fail(kInvalidArgument, "capacity is greater than YListList item max capacity");
  void *block = nullptr;
  if (capacity > 0) {
    if (YResult r = buffer::AllocBuffer(p->elementSize, capacity, p->alignment, &block); r < 0)
      return r;
  }
  *pItem = YListListItem{capacity, 0, block};
  return kOk;
}

// Removes an inner list's elements and frees its buffer; a failed dispose
// leaves it empty with its buffer.
YResult DropItem(const YListList *p, YListListItem &item) {
  if (YResult r = buffer::RemoveElements(ViewOfItem(p, item), 0, item.count); r < 0) return r;
  buffer::FreeBuffer(item.pBuffer, p->alignment);
  item = YListListItem{};
  return kOk;
}

// Undoes an insertion of made records at index: drops them last first and
// moves the records after them back. error stays the result unless a drop fails.
YResult UndoInsert(YListList *p, int32_t index, int32_t made, int32_t inserted, YResult error) {
  for (int32_t k = made - 1; k >= 0; --k) {
    if (YResult r = DropItem(p, p->pItems[index + k]); r < 0) error = r;
  }
  buffer::MoveElements(Outer(p), index + inserted, index, p->count - index);
  return error;
}

// Room for count records at index (checked), the records after it moved up.
YResult OpenRecords(YListList *p, int32_t index, int32_t count) {
  if (YResult r = buffer::Reserve(Outer(p), count); r < 0) return r;
  buffer::MoveElements(Outer(p), index, index + count, p->count - index);
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckInsertIndex(const YListList *p, int32_t index) {
  Y_CHECK_NOT_NEGATIVE(index);
  if (index > p->count) return Fail(kArgumentOutOfRange, kOuterMessages.indexAboveCount, "index");
  return kOk;
}

constexpr TypeDecl kListListDecl{
    .szName = u"YListList", .kind = Y_TYPE_KIND_PRIMITIVE, .instanceSize = sizeof(YListList)};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YListListTypeOf(HYType *phType) {
  return DeclaredType<kListListDecl>::TypeOf(phType);
}

Y_API YResult YListListInitEx(YListList *pList, uint64_t elementSize, HYType hElementType,
                              int32_t capacity, int32_t maxCapacity, int32_t growth,
                              int32_t itemDefaultCapacity, int32_t itemMaxCapacity,
                              int32_t itemGrowth, uint64_t alignment) {
  Y_CHECK_NULL(pList);
  buffer::InitFields f{};
  const auto itemChecks = [=]() -> YResult {
    Y_CHECK_NOT_NEGATIVE(itemDefaultCapacity);
    Y_CHECK_NOT_NEGATIVE(itemMaxCapacity);
    if (itemDefaultCapacity > itemMaxCapacity)
      return Fail(kInvalidArgument, "itemDefaultCapacity is greater than itemMaxCapacity");
    return kOk;
  };
  if (YResult r =
          buffer::InitBuffer(elementSize, hElementType, capacity, maxCapacity, alignment,
                             buffer::Alignment::kStored, &f, itemChecks, sizeof(YListListItem));
      r < 0)
    return r;
  *pList = YListList{maxCapacity,
                     growth,
                     f.capacity,
                     0,
                     itemDefaultCapacity,
                     itemMaxCapacity,
                     itemGrowth,
                     f.alignment,
                     f.elementSize,
                     f.type,
                     static_cast<YListListItem *>(f.buffer)};
  return kOk;
}

Y_API YResult YListListInit(YListList *pList, uint64_t elementSize, HYType hElementType) {
  return YListListInitEx(pList, elementSize, hElementType, 0, buffer::kMaxCount, -1, 0,
                         buffer::kMaxCount, -1, 0);
}

Y_API YResult YListListInitWithCapacity(YListList *pList, uint64_t elementSize, HYType hElementType,
                                        int32_t capacity) {
  return YListListInitEx(pList, elementSize, hElementType, capacity, buffer::kMaxCount, -1, 0,
                         buffer::kMaxCount, -1, 0);
}

Y_API YResult YListListDispose(YListList *pList) {
  Y_CHECK_NULL(pList);
  if (YResult r = YListListRemoveRange(pList, 0, pList->count); r < 0) return r;
  YFree(pList->pItems);
  HYType hType = pList->hElementType;
  *pList = YListList{};
  return ElementTypeRelease(&hType);
}

Y_API YResult YListListGetCapacity(const YListList *pList, int32_t *pValue) {
  return YListGetCapacity(reinterpret_cast<const YList *>(pList), pValue);
}

Y_API YResult YListListGetCount(const YListList *pList, int32_t *pValue) {
  return YListGetCount(reinterpret_cast<const YList *>(pList), pValue);
}

Y_API YResult YListListSetCapacity(YListList *pList, int32_t value) {
  Y_CHECK_NULL(pList);
  const buffer::View v = Outer(pList);
  bool done = false;
  if (YResult r = buffer::CheckSetCapacity(v, value, &done); r < 0 || done) return r;
  return buffer::ResizeBuffer(v, value);
}

Y_API YResult YListListInsert(YListList *pList, int32_t index, int32_t itemCapacity) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckInsertIndex(pList, index); r < 0) return r;
  if (pList->count == buffer::kMaxCount) return Fail(kOverflow);
  if (YResult r = OpenRecords(pList, index, 1); r < 0) return r;
  const int32_t capacity = itemCapacity == -1 ? pList->itemDefaultCapacity : itemCapacity;
  if (YResult r = MakeItem(pList, capacity, &pList->pItems[index]); r < 0)
    return UndoInsert(pList, index, 0, 1, r);
  ++pList->count;
  return kOk;
}

Y_API YResult YListListAdd(YListList *pList, int32_t itemCapacity) {
  Y_CHECK_NULL(pList);
  return YListListInsert(pList, pList->count, itemCapacity);
}

Y_API YResult YListListInsertRange(YListList *pList, int32_t index, int32_t count,
                                   int32_t itemCapacity) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NOT_NEGATIVE(count);
  if (index > pList->count)
    return Fail(kArgumentOutOfRange, kOuterMessages.indexAboveCount, "index");
  if (count == 0) return kOk;
  if (YResult r = OpenRecords(pList, index, count); r < 0) return r;
  const int32_t capacity = itemCapacity == -1 ? pList->itemDefaultCapacity : itemCapacity;
  for (int32_t k = 0; k < count; ++k) {
    if (YResult r = MakeItem(pList, capacity, &pList->pItems[index + k]); r < 0)
      return UndoInsert(pList, index, k, count, r);
  }
  pList->count += count;
  return kOk;
}

Y_API YResult YListListAddRange(YListList *pList, int32_t count, int32_t itemCapacity) {
  Y_CHECK_NULL(pList);
  return YListListInsertRange(pList, pList->count, count, itemCapacity);
}

Y_API YResult YListListInsertListList(YListList *pList, int32_t index, const YListList *pSrcList) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckInsertIndex(pList, index); r < 0) return r;
  Y_CHECK_NULL(pSrcList);
  if (pSrcList->hElementType != pList->hElementType)
    return Fail(kInvalidArgument, kOuterMessages.sourceType, "hValueType");
  if (pSrcList->elementSize != pList->elementSize)
    return Fail(kInvalidArgument, kOuterMessages.sourceSize, "valueSize");
  const int32_t count = pSrcList->count;
  if (count == 0) return kOk;
  // The source's records, copied when they are the destination's own array,
  // which is about to move; the inner buffers they name stay where they are.
  const void *records = pSrcList->pItems;
  buffer::SourceCopy source;
  if (YResult r = source.Take(Outer(pList), &records, uint64_t{sizeof(YListListItem)} * count);
      r < 0)
    return r;
  const auto *src = static_cast<const YListListItem *>(records);
  if (YResult r = OpenRecords(pList, index, count); r < 0) return r;
  for (int32_t k = 0; k < count; ++k) {
    YListListItem &item = pList->pItems[index + k];
    if (YResult r = MakeItem(pList, src[k].capacity, &item); r < 0)
      return UndoInsert(pList, index, k, count, r);
    const buffer::View v = ViewOfItem(pList, item);
    if (YResult r = buffer::InsertMany(v, 0, src[k].pBuffer, v.Bytes(src[k].count), src[k].count);
        r < 0)
      return UndoInsert(pList, index, k + 1, count, r);
  }
  pList->count += count;
  return kOk;
}

Y_API YResult YListListAddListList(YListList *pList, const YListList *pSrcList) {
  Y_CHECK_NULL(pList);
  return YListListInsertListList(pList, pList->count, pSrcList);
}

Y_API YResult YListListRemoveRange(YListList *pList, int32_t index, int32_t count) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NOT_NEGATIVE(count);
  if (int64_t{index} + count > buffer::kMaxCount) return Fail(kOverflow);
  if (index + count > pList->count) return Fail(kInvalidArgument, kOuterMessages.rangeAboveCount);
  if (count == 0) return kOk;
  for (int32_t k = 0; k < count; ++k) {
    if (YResult r = DropItem(pList, pList->pItems[index + k]); r < 0) return r;
  }
  buffer::MoveElements(Outer(pList), index + count, index, pList->count - index - count);
  pList->count -= count;
  return kOk;
}

Y_API YResult YListListRemoveAt(YListList *pList, int32_t index) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NOT_NEGATIVE(index);
  if (index >= pList->count) return Fail(kArgumentOutOfRange, kOuterMessages.indexAtCount, "index");
  return YListListRemoveRange(pList, index, 1);
}

Y_API YResult YListListClear(YListList *pList) {
  Y_CHECK_NULL(pList);
  return YListListRemoveRange(pList, 0, pList->count);
}

Y_API YResult YListListSetCount(YListList *pList, int32_t value) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NOT_NEGATIVE(value);
  if (value < pList->count) return YListListRemoveRange(pList, value, pList->count - value);
  return YListListInsertRange(pList, pList->count, value - pList->count, -1);
}

// The elements of one inner list.

Y_API YResult YListListInsertListListItems(YListList *pList, int32_t listIndex, int32_t index,
                                           const YListList *pSrcList, int32_t srcListIndex) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NULL(pSrcList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  Y_CHECK_NOT_NEGATIVE(srcListIndex);
  if (srcListIndex >= pSrcList->count)
    return Fail(kArgumentOutOfRange,
                "srcListIndex is greater than or equal to source YListList count", "srcListIndex");
  if (pSrcList->hElementType != pList->hElementType)
    return Fail(kInvalidArgument, kOuterMessages.sourceType, "hValueType");
  if (pSrcList->elementSize != pList->elementSize)
    return Fail(kInvalidArgument, kOuterMessages.sourceSize, "valueSize");
  // From the same inner list, the range insert copies its source first.
  const YListListItem &src = pSrcList->pItems[srcListIndex];
  const buffer::View v = ItemView(pList, listIndex);
  return listops::InsertRange(v, index, pList->hElementType, src.pBuffer, v.Bytes(src.count),
                              src.count);
}

Y_API YResult YListListAddListListItems(YListList *pList, int32_t listIndex,
                                        const YListList *pSrcList, int32_t srcListIndex) {
  Y_CHECK_NULL(pList);
  Y_CHECK_NULL(pSrcList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  return YListListInsertListListItems(pList, listIndex, pList->pItems[listIndex].count, pSrcList,
                                      srcListIndex);
}

Y_API YResult YListListAddItem(YListList *pList, int32_t listIndex, HYType hValueType,
                               const void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::Insert(v, v.count, hValueType, pValue, valueSize);
}

Y_API YResult YListListInsertItem(YListList *pList, int32_t listIndex, int32_t index,
                                  HYType hValueType, const void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::Insert(v, index, hValueType, pValue, valueSize);
}

Y_API YResult YListListAddItemRange(YListList *pList, int32_t listIndex, HYType hValueType,
                                    const void *pValues, uint64_t valuesSize,
                                    int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::InsertRange(v, v.count, hValueType, pValues, valuesSize, valuesLength);
}

Y_API YResult YListListInsertItemRange(YListList *pList, int32_t listIndex, int32_t index,
                                       HYType hValueType, const void *pValues, uint64_t valuesSize,
                                       int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::InsertRange(v, index, hValueType, pValues, valuesSize, valuesLength);
}

Y_API YResult YListListGetItem(const YListList *pList, int32_t listIndex, int32_t index,
                               HYType hValueType, void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::Get(v, index, hValueType, pValue, valueSize);
}

Y_API YResult YListListSetItem(YListList *pList, int32_t listIndex, int32_t index,
                               HYType hValueType, const void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::Set(v, index, hValueType, pValue, valueSize);
}

Y_API YResult YListListGetItemPtr(YListList *pList, int32_t listIndex, int32_t index,
                                  uint64_t elementSize, HYType hValueType, void **ppValue) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::GetPtr(v, kItemRules, index, elementSize, hValueType, ppValue);
}

Y_API YResult YListListGetItemsStart(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                     HYType hValueType, void **ppValue) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::GetBound(v, kItemRules, elementSize, hValueType, ppValue, false);
}

Y_API YResult YListListGetItemsEnd(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                   HYType hValueType, void **ppValue) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::GetBound(v, kItemRules, elementSize, hValueType, ppValue, true);
}

Y_API YResult YListListGetItemCapacity(const YListList *pList, int32_t listIndex, int32_t *pValue) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  Y_CHECK_NULL(pValue);
  *pValue = ItemOf(pList, listIndex).capacity;
  return kOk;
}

Y_API YResult YListListGetItemCount(const YListList *pList, int32_t listIndex, int32_t *pValue) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  Y_CHECK_NULL(pValue);
  *pValue = ItemOf(pList, listIndex).count;
  return kOk;
}

Y_API YResult YListListSetItemCapacity(YListList *pList, int32_t listIndex, int32_t value) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::SetCapacity(v, value);
}

Y_API YResult YListListSetItemCount(YListList *pList, int32_t listIndex, int32_t value) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::SetCount(v, value);
}

Y_API YResult YListListRemoveItem(YListList *pList, int32_t listIndex, HYType hValueType,
                                  const void *pValue, uint64_t valueSize, int32_t *pIndex) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::Remove(v, hValueType, pValue, valueSize, pIndex);
}

Y_API YResult YListListRemoveItemAt(YListList *pList, int32_t listIndex, int32_t index) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::RemoveAt(v, index);
}

Y_API YResult YListListRemoveItemRange(YListList *pList, int32_t listIndex, int32_t index,
                                       int32_t count) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::RemoveRange(v, index, count);
}

Y_API YResult YListListClearItems(YListList *pList, int32_t listIndex) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return buffer::RemoveElements(v, 0, v.count);
}

Y_API YResult YListListContainsItem(const YListList *pList, int32_t listIndex, HYType hValueType,
                                    const void *pValue, uint64_t valueSize, YBoolean *pResult) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::Contains(v, hValueType, pValue, valueSize, pResult);
}

Y_API YResult YListListIndexOfItem(const YListList *pList, int32_t listIndex, HYType hValueType,
                                   const void *pValue, uint64_t valueSize, int32_t *pResult) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::IndexOf(v, hValueType, pValue, valueSize, pResult);
}

Y_API YResult YListListIndexOfItemFrom(const YListList *pList, int32_t listIndex, HYType hValueType,
                                       const void *pValue, uint64_t valueSize, int32_t startIndex,
                                       int32_t *pResult) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::IndexOfFrom(v, hValueType, pValue, valueSize, startIndex, pResult);
}

Y_API YResult YListListIndexOfItemInRange(const YListList *pList, int32_t listIndex,
                                          HYType hValueType, const void *pValue, uint64_t valueSize,
                                          int32_t startIndex, int32_t count, int32_t *pResult) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::IndexOfInRange(v, hValueType, pValue, valueSize, startIndex, count, pResult);
}

Y_API YResult YListListLastIndexOfItem(const YListList *pList, int32_t listIndex, HYType hValueType,
                                       const void *pValue, uint64_t valueSize, int32_t *pResult) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::LastIndexOf(v, hValueType, pValue, valueSize, pResult);
}

Y_API YResult YListListLastIndexOfItemFrom(const YListList *pList, int32_t listIndex,
                                           HYType hValueType, const void *pValue,
                                           uint64_t valueSize, int32_t startIndex,
                                           int32_t *pResult) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::LastIndexOfFrom(v, hValueType, pValue, valueSize, startIndex, pResult);
}

Y_API YResult YListListLastIndexOfItemInRange(const YListList *pList, int32_t listIndex,
                                              HYType hValueType, const void *pValue,
                                              uint64_t valueSize, int32_t startIndex, int32_t count,
                                              int32_t *pResult) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::LastIndexOfInRange(v, hValueType, pValue, valueSize, startIndex, count, pResult);
}

Y_API YResult YListListCopyItemsTo(const YListList *pList, int32_t listIndex, HYType hValueType,
                                   void *pValues, uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::CopyToRange(v, kItemRules, 0, v.count, hValueType, pValues, valuesSize,
                              valuesLength);
}

Y_API YResult YListListCopyItemsToRange(const YListList *pList, int32_t listIndex, int32_t index,
                                        int32_t count, HYType hValueType, void *pValues,
                                        uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::CopyToRange(v, kItemRules, index, count, hValueType, pValues, valuesSize,
                              valuesLength);
}

Y_API YResult YListListItemsToArray(const YListList *pList, int32_t listIndex, uint64_t elementSize,
                                    HYType hValueType, void **ppValues, int32_t *pValuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::ToArrayRange(v, kItemRules, 0, v.count, elementSize, hValueType, ppValues,
                               pValuesLength);
}

Y_API YResult YListListItemsToArrayRange(const YListList *pList, int32_t listIndex, int32_t index,
                                         int32_t count, uint64_t elementSize, HYType hValueType,
                                         void **ppValues, int32_t *pValuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::ToArrayRange(v, kItemRules, index, count, elementSize, hValueType, ppValues,
                               pValuesLength);
}

Y_API YResult YListListDetachItemsArray(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                        HYType hValueType, void **ppValues,
                                        int32_t *pValuesLength) {
  Y_CHECK_NULL(pList);
  if (YResult r = CheckListIndex(pList, listIndex); r < 0) return r;
  const buffer::View v = ItemView(pList, listIndex);
  return listops::DetachArray(v, elementSize, hValueType, ppValues, pValuesLength);
}

// The P forms.

Y_API YResult YListListInitP(YListList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) { return YListListInit(pList, elementSize, h); });
}

Y_API YResult YListListInitWithCapacityP(YListList *pList, uint64_t elementSize,
                                         YTypeOfProc pElementTypeOf, int32_t capacity) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YListListInitWithCapacity(pList, elementSize, h, capacity);
  });
}

Y_API YResult YListListInitExP(YListList *pList, uint64_t elementSize, YTypeOfProc pElementTypeOf,
                               int32_t capacity, int32_t maxCapacity, int32_t growth,
                               int32_t itemDefaultCapacity, int32_t itemMaxCapacity,
                               int32_t itemGrowth, uint64_t alignment) {
  return WithTypeOf(pElementTypeOf, [=](HYType h) {
    return YListListInitEx(pList, elementSize, h, capacity, maxCapacity, growth,
                           itemDefaultCapacity, itemMaxCapacity, itemGrowth, alignment);
  });
}

Y_API YResult YListListAddItemP(YListList *pList, int32_t listIndex, YTypeOfProc pValueTypeOf,
                                const void *pValue, uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListAddItem(pList, listIndex, h, pValue, valueSize);
  });
}

Y_API YResult YListListInsertItemP(YListList *pList, int32_t listIndex, int32_t index,
                                   YTypeOfProc pValueTypeOf, const void *pValue,
                                   uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListInsertItem(pList, listIndex, index, h, pValue, valueSize);
  });
}

Y_API YResult YListListAddItemRangeP(YListList *pList, int32_t listIndex, YTypeOfProc pValueTypeOf,
                                     const void *pValues, uint64_t valuesSize,
                                     int32_t valuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListAddItemRange(pList, listIndex, h, pValues, valuesSize, valuesLength);
  });
}

Y_API YResult YListListInsertItemRangeP(YListList *pList, int32_t listIndex, int32_t index,
                                        YTypeOfProc pValueTypeOf, const void *pValues,
                                        uint64_t valuesSize, int32_t valuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListInsertItemRange(pList, listIndex, index, h, pValues, valuesSize, valuesLength);
  });
}

Y_API YResult YListListGetItemP(const YListList *pList, int32_t listIndex, int32_t index,
                                YTypeOfProc pValueTypeOf, void *pValue, uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListGetItem(pList, listIndex, index, h, pValue, valueSize);
  });
}

Y_API YResult YListListSetItemP(YListList *pList, int32_t listIndex, int32_t index,
                                YTypeOfProc pValueTypeOf, const void *pValue, uint64_t valueSize) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListSetItem(pList, listIndex, index, h, pValue, valueSize);
  });
}

Y_API YResult YListListGetItemPtrP(YListList *pList, int32_t listIndex, int32_t index,
                                   uint64_t elementSize, YTypeOfProc pValueTypeOf, void **ppValue) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListGetItemPtr(pList, listIndex, index, elementSize, h, ppValue);
  });
}

Y_API YResult YListListGetItemsStartP(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                      YTypeOfProc pValueTypeOf, void **ppValue) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListGetItemsStart(pList, listIndex, elementSize, h, ppValue);
  });
}

Y_API YResult YListListGetItemsEndP(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                    YTypeOfProc pValueTypeOf, void **ppValue) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListGetItemsEnd(pList, listIndex, elementSize, h, ppValue);
  });
}

Y_API YResult YListListRemoveItemP(YListList *pList, int32_t listIndex, YTypeOfProc pValueTypeOf,
                                   const void *pValue, uint64_t valueSize, int32_t *pIndex) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListRemoveItem(pList, listIndex, h, pValue, valueSize, pIndex);
  });
}

Y_API YResult YListListContainsItemP(const YListList *pList, int32_t listIndex,
                                     YTypeOfProc pValueTypeOf, const void *pValue,
                                     uint64_t valueSize, YBoolean *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListContainsItem(pList, listIndex, h, pValue, valueSize, pResult);
  });
}

Y_API YResult YListListIndexOfItemP(const YListList *pList, int32_t listIndex,
                                    YTypeOfProc pValueTypeOf, const void *pValue,
                                    uint64_t valueSize, int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListIndexOfItem(pList, listIndex, h, pValue, valueSize, pResult);
  });
}

Y_API YResult YListListIndexOfItemFromP(const YListList *pList, int32_t listIndex,
                                        YTypeOfProc pValueTypeOf, const void *pValue,
                                        uint64_t valueSize, int32_t startIndex, int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListIndexOfItemFrom(pList, listIndex, h, pValue, valueSize, startIndex, pResult);
  });
}

Y_API YResult YListListIndexOfItemInRangeP(const YListList *pList, int32_t listIndex,
                                           YTypeOfProc pValueTypeOf, const void *pValue,
                                           uint64_t valueSize, int32_t startIndex, int32_t count,
                                           int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListIndexOfItemInRange(pList, listIndex, h, pValue, valueSize, startIndex, count,
                                       pResult);
  });
}

Y_API YResult YListListLastIndexOfItemP(const YListList *pList, int32_t listIndex,
                                        YTypeOfProc pValueTypeOf, const void *pValue,
                                        uint64_t valueSize, int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListLastIndexOfItem(pList, listIndex, h, pValue, valueSize, pResult);
  });
}

Y_API YResult YListListLastIndexOfItemFromP(const YListList *pList, int32_t listIndex,
                                            YTypeOfProc pValueTypeOf, const void *pValue,
                                            uint64_t valueSize, int32_t startIndex,
                                            int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListLastIndexOfItemFrom(pList, listIndex, h, pValue, valueSize, startIndex,
                                        pResult);
  });
}

Y_API YResult YListListLastIndexOfItemInRangeP(const YListList *pList, int32_t listIndex,
                                               YTypeOfProc pValueTypeOf, const void *pValue,
                                               uint64_t valueSize, int32_t startIndex,
                                               int32_t count, int32_t *pResult) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListLastIndexOfItemInRange(pList, listIndex, h, pValue, valueSize, startIndex,
                                           count, pResult);
  });
}

Y_API YResult YListListCopyItemsToP(const YListList *pList, int32_t listIndex,
                                    YTypeOfProc pValueTypeOf, void *pValues, uint64_t valuesSize,
                                    int32_t valuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListCopyItemsTo(pList, listIndex, h, pValues, valuesSize, valuesLength);
  });
}

Y_API YResult YListListCopyItemsToRangeP(const YListList *pList, int32_t listIndex, int32_t index,
                                         int32_t count, YTypeOfProc pValueTypeOf, void *pValues,
                                         uint64_t valuesSize, int32_t valuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListCopyItemsToRange(pList, listIndex, index, count, h, pValues, valuesSize,
                                     valuesLength);
  });
}

Y_API YResult YListListItemsToArrayP(const YListList *pList, int32_t listIndex,
                                     uint64_t elementSize, YTypeOfProc pValueTypeOf,
                                     void **ppValues, int32_t *pValuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListItemsToArray(pList, listIndex, elementSize, h, ppValues, pValuesLength);
  });
}

Y_API YResult YListListItemsToArrayRangeP(const YListList *pList, int32_t listIndex, int32_t index,
                                          int32_t count, uint64_t elementSize,
                                          YTypeOfProc pValueTypeOf, void **ppValues,
                                          int32_t *pValuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListItemsToArrayRange(pList, listIndex, index, count, elementSize, h, ppValues,
                                      pValuesLength);
  });
}

Y_API YResult YListListDetachItemsArrayP(YListList *pList, int32_t listIndex, uint64_t elementSize,
                                         YTypeOfProc pValueTypeOf, void **ppValues,
                                         int32_t *pValuesLength) {
  return WithTypeOf(pValueTypeOf, [=](HYType h) {
    return YListListDetachItemsArray(pList, listIndex, elementSize, h, ppValues, pValuesLength);
  });
}
