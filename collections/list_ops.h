// The list's operations over a buffer view, after the caller's own checks
// (the header pointer; for an inner list of a list of lists, the list
// index). The list runs them on its header, the list of lists on one item
// record with its header's settings; where the two differ in what they
// check or hand out, that is a row of Rules.
#pragma once

#include <cstdint>
#include <cstring>

#include "collections/list_buffer.h"
#include "collections/list_elements.h"
#include "core/check.h"
#include "ycore/memory.h"

namespace ycore::listops {

using buffer::View;

// Chosen per caller and passed by reference to the operations that differ: GetPtr, GetBound,
// CopyToRange and ToArrayRange. The other operations behave alike for both callers. Each flag
// changes which error wins when several arguments are wrong, or what an empty input yields, so
// turning one on is a visible change for callers.
struct Rules {
  // GetStart and GetEnd check a given type and size also when empty, and
  // give the buffer (or its end) whenever there is one.
  bool boundsOfEmpty = false;
  // CopyToRange checks the type right after the range, and the type and
  // size also for an empty range.
  bool copyChecksTypeFirst = false;
  // ToArray checks a given type and size also when empty, and an empty
  // range gives a zero-byte block.
  bool arrayOfEmpty = false;
  // GetPtr checks ppValue after the type and the size.
  bool pointerOutLast = false;
};

// All flags stay false here, so this is the baseline behaviour, and a caller that needs something
// else sets only the flags where it differs.
inline constexpr Rules kListRules{};

// index names an element.
[[gnu::always_inline]] inline YResult CheckElementIndex(const View &v, int32_t index) {
  Y_CHECK_NOT_NEGATIVE(index);
  // An empty view rejects every index here, since 0 >= 0 already holds.
  if (index >= v.count) [[unlikely]]
    return Fail(kArgumentOutOfRange, v.m.indexAtCount, "index");
  return kOk;
}

// index and count name a range of elements.
[[gnu::always_inline]] inline YResult CheckRange(const View &v, int32_t index, int32_t count) {
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NOT_NEGATIVE(count);
  // The sum is taken in 64 bits because two large int32_t values could overflow. Sums above
  // kMaxCount leave here, before the 32-bit addition on the next line.
  if (int64_t{index} + count > buffer::kMaxCount) return Fail(kOverflow);
  // An empty range right at the end is allowed: with 5 elements, index 5 and count 0 pass, while
  // index 4 and count 2 give 6 and fail.
  if (index + count > v.count) return Fail(kInvalidArgument, v.m.rangeAboveCount);
  return kOk;
}

// Shrinking goes through the same removal as RemoveRange, growing makes room and then raises the
// count, and an equal value changes nothing.
inline YResult SetCount(const View &v, int32_t value) {
  Y_CHECK_NOT_NEGATIVE(value);
  const int32_t count = v.count;
  // Going from 5 elements to 2 removes 3 elements starting at index 2.
  if (value < count) return buffer::RemoveElements(v, value, count - value);
  if (value > count) {
    // Capacity comes first because v.At(count) must address memory that exists; if growing fails,
    // the count is still the old one.
    if (YResult r = buffer::EnsureCapacity(v, value); r < 0) return r;
    // Typed elements must hold a valid (empty) value; raw bytes need not.
    if (v.type != nullptr) std::memset(v.At(count), 0, v.Bytes(value - count));
    // The count is raised last, so the new slots are never counted before they have been prepared.
    // Although the View is const, this assignment goes through it to the state the operations
    // share.
    v.count = value;
  }
  return kOk;
}

// CheckSetCapacity can end the call in two ways: with an error, or with done set when no resize is
// needed. Its result is returned in both cases.
inline YResult SetCapacity(const View &v, int32_t value) {
  bool done = false;
  if (YResult r = buffer::CheckSetCapacity(v, value, &done); r < 0 || done) return r;
  return buffer::ResizeBuffer(v, value);
}

// Copies the element out. With a type handle the copy goes through ElementCopy, which can fail;
// without one the bytes are copied as they are. The index is checked before the value arguments,
// so a bad index is the error reported when both are wrong.
inline YResult Get(const View &v, int32_t index, HYType hValueType, void *pValue,
                   uint64_t valueSize) {
  if (YResult r = CheckElementIndex(v, index); r < 0) return r;
  if (YResult r = buffer::CheckValue(v, hValueType, pValue, valueSize); r < 0) return r;
  if (hValueType != nullptr) return ElementCopy(hValueType, v.At(index), pValue, valueSize);
  buffer::CopyElement(pValue, v.At(index), valueSize);
  return kOk;
}

inline YResult Set(const View &v, int32_t index, HYType hValueType, const void *pValue,
                   uint64_t valueSize) {
  if (YResult r = CheckElementIndex(v, index); r < 0) return r;
  if (YResult r = buffer::CheckValue(v, hValueType, pValue, valueSize); r < 0) return r;
  // ElementSet takes the source before the destination, as ElementCopy does in Get, whereas
  // CopyElement takes the destination first. Mind this when changing either branch.
  if (hValueType != nullptr) return ElementSet(hValueType, pValue, v.At(index), valueSize);
  buffer::CopyElement(v.At(index), pValue, valueSize);
  return kOk;
}

// Hands out the address inside the buffer, not a copy. The pointer goes stale when the buffer is
// replaced or detached, and after a removal in front of it the same address holds a different
// element.
inline YResult GetPtr(const View &v, const Rules &rules, int32_t index, uint64_t elementSize,
                      HYType hValueType, void **ppValue) {
  if (YResult r = CheckElementIndex(v, index); r < 0) return r;
  if (YResult r = buffer::CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
  // With the flag off, *ppValue is cleared before the type and size are compared, so a mismatch
  // leaves null behind. With it on, a mismatch returns earlier and leaves *ppValue untouched.
  if (!rules.pointerOutLast) {
    Y_CHECK_NULL(ppValue);
    *ppValue = nullptr;
  }
  if (YResult r = buffer::CheckGivenTypeAndSize(v, elementSize, hValueType); r < 0) return r;
  if (rules.pointerOutLast) {
    Y_CHECK_NULL(ppValue);
    *ppValue = nullptr;
  }
  if (v.buffer == nullptr) return Fail(kFailed);
  *ppValue = v.At(index);
  return kOk;
}

// GetStart and GetEnd: the element at offset 0 or count.
inline YResult GetBound(const View &v, const Rules &rules, uint64_t elementSize,
                        HYType hValueType, void **ppValue, bool end) {
  if (YResult r = buffer::CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
  Y_CHECK_NULL(ppValue);
  *ppValue = nullptr;
  // This path compares type and size even with no elements, and a buffer that exists but holds
  // nothing still yields its address.
  if (rules.boundsOfEmpty) {
    if (YResult r = buffer::CheckGivenTypeAndSize(v, elementSize, hValueType); r < 0) return r;
    // With end set and 3 elements this is the address just past element 2: a limit for iteration,
    // not an element to read.
    if (v.buffer != nullptr) *ppValue = v.At(end ? v.count : 0);
    return kOk;
  }
  // An empty list succeeds with a null pointer before type and size are compared, so a mismatch
  // goes unreported in this case.
  if (v.count == 0) return kOk;
  if (YResult r = buffer::CheckGivenTypeAndSize(v, elementSize, hValueType); r < 0) return r;
  if (v.buffer == nullptr) [[unlikely]] return Fail(kFailed);
  *ppValue = v.At(end ? v.count : 0);
  return kOk;
}

inline YResult Insert(const View &v, int32_t index, HYType hValueType, const void *pValue,
                      uint64_t valueSize) {
  Y_CHECK_NOT_NEGATIVE(index);
  // Unlike CheckElementIndex, this accepts index == count, which appends.
  if (index > v.count) return Fail(kArgumentOutOfRange, v.m.indexAboveCount, "index");
  if (YResult r = buffer::CheckValue(v, hValueType, pValue, valueSize); r < 0) return r;
  if (v.count == buffer::kMaxCount) return Fail(kOverflow);
  // InsertOne receives neither type nor size, so it depends on CheckValue having accepted both
  // against the view.
  return buffer::InsertOne(v, index, pValue);
}

inline YResult InsertRange(const View &v, int32_t index, HYType hValueType, const void *pValues,
                           uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NOT_NEGATIVE(valuesLength);
  if (index > v.count) return Fail(kArgumentOutOfRange, v.m.indexAboveCount, "index");
  if (YResult r = buffer::CheckValueType(v, hValueType); r < 0) return r;
  // A null pValues is accepted only together with a zero valuesSize, which the size comparison
  // below then has to confirm.
  if (pValues == nullptr && valuesSize != 0) return FailArg(kArgumentNull, "pValues");
  uint64_t bytes = 0;
  if (YResult r = CheckByteSize(v.elementSize, valuesLength, &bytes); r < 0) return r;
  // The byte size must match the length exactly: 3 elements of 8 bytes need valuesSize 24.
  if (valuesSize != bytes) return Fail(kInvalidArgument, v.m.valuesSize);
  return buffer::InsertMany(v, index, pValues, valuesSize, valuesLength);
}

inline YResult RemoveAt(const View &v, int32_t index) {
  if (YResult r = CheckElementIndex(v, index); r < 0) return r;
  if (v.type != nullptr) {
    // The element is disposed while it is still in place. If that fails, nothing has moved and the
    // count is unchanged.
    if (YResult r = ElementDispose(v.type, v.At(index), v.elementSize); r < 0) return r;
  }
  // Closes the gap by moving the tail down one slot: removing index 1 of 5 moves 3 elements from
  // slot 2 to slot 1. For the last element the number to move is 0. The old count is needed here,
  // so it is lowered only afterwards.
  buffer::MoveElements(v, index + 1, index, v.count - index - 1);
  --v.count;
  return kOk;
}

// Removes only the first match, searching forward from index 0. Finding no match is still success,
// and pIndex then receives the negative index; that pointer is optional, which is why CheckSearch
// gets nullptr for it.
inline YResult Remove(const View &v, HYType hValueType, const void *pValue, uint64_t valueSize,
                      int32_t *pIndex) {
  if (YResult r = buffer::CheckSearch<false>(v, hValueType, pValue, valueSize, nullptr); r < 0)
    return r;
  int32_t index;
  if (YResult r = buffer::Find(v, pValue, 0, v.count, 1, &index); r < 0) return r;
  if (index >= 0) {
    // A failing removal returns before *pIndex is written.
    if (YResult r = RemoveAt(v, index); r < 0) return r;
  }
  if (pIndex != nullptr) *pIndex = index;
  return kOk;
}

inline YResult RemoveRange(const View &v, int32_t index, int32_t count) {
  if (YResult r = CheckRange(v, index, count); r < 0) return r;
  return buffer::RemoveElements(v, index, count);
}

// The forward searches: *pResult is -1 before the first comparison.
inline YResult FindForward(const View &v, const void *pValue, int32_t start, int32_t count,
                           int32_t *pResult) {
  *pResult = -1;
  // Find writes to a local, so a search that fails part way leaves -1 in *pResult.
  int32_t found;
  if (YResult r = buffer::Find(v, pValue, start, count, 1, &found); r < 0) return r;
  *pResult = found;
  return kOk;
}

// The backward searches: *pResult is written only when the search completes.
inline YResult FindBackward(const View &v, const void *pValue, int32_t start, int32_t count,
                            int32_t *pResult) {
  int32_t found;
  if (YResult r = buffer::Find(v, pValue, start, count, -1, &found); r < 0) return r;
  *pResult = found;
  return kOk;
}

inline YResult IndexOfInRange(const View &v, HYType hValueType, const void *pValue,
                              uint64_t valueSize, int32_t startIndex, int32_t count,
                              int32_t *pResult) {
  if (YResult r = buffer::CheckSearch<true>(v, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  Y_CHECK_NOT_NEGATIVE(startIndex);
  Y_CHECK_NOT_NEGATIVE(count);
  if (int64_t{startIndex} + count > buffer::kMaxCount) return Fail(kOverflow);
  // startIndex == v.count passes with count 0, which gives an empty search.
  if (startIndex + count > v.count)
    return Fail(kArgumentOutOfRange, v.m.startRangeAboveCount, "startIndex");
  return FindForward(v, pValue, startIndex, count, pResult);
}

inline YResult IndexOfFrom(const View &v, HYType hValueType, const void *pValue,
                           uint64_t valueSize, int32_t startIndex, int32_t *pResult) {
  if (YResult r = buffer::CheckSearch<true>(v, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  Y_CHECK_NOT_NEGATIVE(startIndex);
  // Starting exactly at the count is allowed and leaves zero elements to search.
  if (startIndex > v.count) return Fail(kArgumentOutOfRange, v.m.startAboveCount, "startIndex");
  return FindForward(v, pValue, startIndex, v.count - startIndex, pResult);
}

inline YResult IndexOf(const View &v, HYType hValueType, const void *pValue, uint64_t valueSize,
                       int32_t *pResult) {
  if (YResult r = buffer::CheckSearch<true>(v, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  return FindForward(v, pValue, 0, v.count, pResult);
}

// Searches count elements downward from startIndex, so startIndex is the highest index of the
// range and not its beginning.
inline YResult LastIndexOfInRange(const View &v, HYType hValueType, const void *pValue,
                                  uint64_t valueSize, int32_t startIndex, int32_t count,
                                  int32_t *pResult) {
  if (YResult r = buffer::CheckSearch<true>(v, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  if (startIndex >= v.count) return Fail(kArgumentOutOfRange, v.m.startAtCount, "startIndex");
  // The lowest index the search would reach: startIndex 4 and count 3 give 2, covering 4, 3 and 2.
  // With count 6 it is -1 and the call fails. The 64-bit type keeps the subtraction from
  // overflowing.
  const int64_t last = int64_t{startIndex} - count + 1;
  if (v.count != 0 && last < 0)
    return Fail(kArgumentOutOfRange, "startIndex minus count plus one is less than zero");
  // In an empty list, startIndex -1 is accepted with count 0 (last is 0) or count 1 (last is -1),
  // but count 2 gives -2 and fails.
  if (v.count == 0 && last < -1)
    return Fail(kArgumentOutOfRange, "startIndex minus count plus one is less than minus one");
  // An accepted count of 1 must not lead to a comparison when there are no elements.
  if (v.count == 0) count = 0;
  return FindBackward(v, pValue, startIndex, count, pResult);
}

inline YResult LastIndexOfFrom(const View &v, HYType hValueType, const void *pValue,
                               uint64_t valueSize, int32_t startIndex, int32_t *pResult) {
  if (YResult r = buffer::CheckSearch<true>(v, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  if (startIndex < -1)
    return Fail(kArgumentOutOfRange, "startIndex is less than minus one", "startIndex");
  // Together with the test above this allows -1 up to count - 1, so for an empty list only -1 gets
  // through.
  if (startIndex >= v.count) return Fail(kArgumentOutOfRange, v.m.startAtCount, "startIndex");
  // Index 4 covers the 5 elements 4 down to 0; index -1 turns into a count of 0.
  return FindBackward(v, pValue, startIndex, startIndex + 1, pResult);
}

inline YResult LastIndexOf(const View &v, HYType hValueType, const void *pValue,
                           uint64_t valueSize, int32_t *pResult) {
  if (YResult r = buffer::CheckSearch<true>(v, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  // An empty list passes -1 and 0 here, the same empty search that LastIndexOfFrom makes for -1.
  return FindBackward(v, pValue, v.count - 1, v.count, pResult);
}

inline YResult Contains(const View &v, HYType hValueType, const void *pValue, uint64_t valueSize,
                        YBoolean *pResult) {
  if (YResult r = buffer::CheckSearch<true>(v, hValueType, pValue, valueSize, pResult); r < 0)
    return r;
  // ContainsWith gets element addresses through the lambda instead of reading the view's layout
  // itself. The lambda holds v by reference, so it must not outlive this call.
  return buffer::ContainsWith(v, pValue, [&v](int32_t k) { return v.At(k); }, pResult);
}

// On a completed copy the return value is the number of elements copied, not kOk, so callers have
// to test for a negative result to detect failure.
inline YResult CopyToRange(const View &v, const Rules &rules, int32_t index, int32_t count,
                           HYType hValueType, void *pValues, uint64_t valuesSize,
                           int32_t valuesLength) {
  if (YResult r = CheckRange(v, index, count); r < 0) return r;
  bool done = false;
  // Here done alone decides whether to leave, unlike in SetCapacity. CheckCopyOut therefore has to
  // set it for errors too, as well as when nothing remains to be copied.
  if (YResult r = buffer::CheckCopyOut(v, count, hValueType, pValues, valuesSize, valuesLength,
                                       &done, rules.copyChecksTypeFirst);
      done)
    return r;
  if (hValueType == nullptr) {
    // The caller's array may be the buffer itself.
    std::memmove(pValues, v.At(index), v.Bytes(count));
  } else if (YResult r = buffer::CopyValues(hValueType, v.At(index),
                                            static_cast<uint8_t *>(pValues), count, v.elementSize);
             r < 0) {
    return r;
  }
  return count;
}

inline YResult ToArrayRange(const View &v, const Rules &rules, int32_t index, int32_t count,
                            uint64_t elementSize, HYType hValueType, void **ppValues,
                            int32_t *pValuesLength) {
  // Either way the type and size are settled before the range, so a mismatch is reported ahead of
  // a bad index.
  if (rules.arrayOfEmpty) {
    if (YResult r = buffer::CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
    if (YResult r = buffer::CheckGivenTypeAndSize(v, elementSize, hValueType); r < 0) return r;
  } else if (YResult r = buffer::CheckToArray(v, elementSize, hValueType); r < 0) {
    return r;
  }
  if (YResult r = CheckRange(v, index, count); r < 0) return r;
  // This branch returns without reaching ToArrayWith, so it checks the two output pointers itself.
  // They are written only after the allocation has succeeded.
  if (rules.arrayOfEmpty && count == 0) {
    Y_CHECK_NULL(ppValues);
    Y_CHECK_NULL(pValuesLength);
    void *block = nullptr;
    if (YResult r = YAlloc(0, &block); r < 0) return r;
    *ppValues = block;
    *pValuesLength = 0;
    return kOk;
  }
  // Without a buffer there is no address to compute from, so first stays null and is only usable
  // with a count of 0.
  const uint8_t *first = v.buffer != nullptr ? v.At(index) : nullptr;
  const uint64_t size = v.elementSize;
  // The lambda maps k to the k-th element of the range, not of the list: with 8-byte elements, k =
  // 3 is 24 bytes past first. The widening to 64 bits keeps the product from overflowing int32_t.
  return buffer::ToArrayWith(
      v, count, [=](int32_t k) { return first + static_cast<uint64_t>(k) * size; }, ppValues,
      pValuesLength);
}

// Gives the buffer itself to the caller, without copying or disposing elements. The length handed
// out is the count, while the block may have room for more. An empty list without a buffer yields
// null and 0.
inline YResult DetachArray(const View &v, uint64_t elementSize, HYType hValueType,
                           void **ppValues, int32_t *pValuesLength) {
  if (YResult r = buffer::CheckGivenTypeAndSize(v, elementSize, hValueType); r < 0) return r;
  if (YResult r = buffer::CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
  Y_CHECK_NULL(ppValues);
  Y_CHECK_NULL(pValuesLength);
  *ppValues = v.buffer;
  *pValuesLength = v.count;
  // The buffer now belongs to the caller, so the view has to forget it; otherwise later operations
  // would work on, or release, memory it no longer owns. Capacity and count are reset with it so
  // that the three stay consistent.
  v.buffer = nullptr;
  v.capacity = 0;
  v.count = 0;
  return kOk;
}

}  // namespace ycore::listops
