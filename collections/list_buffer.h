// The growable buffer shared by the list, the stack, the queue and the list
// of lists: growth rule, plain and aligned resizing, typed copies with undo,
// removal with dispose, searches and copying out, over a view of the fields
// each container keeps in its own header. Each container names itself in its
// messages through one constexpr table; differences in check order are flags.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "collections/list_elements.h"
#include "core/check.h"
#include "core/memory.h"
#include "ycore/memory.h"

namespace ycore::buffer {

constexpr int32_t kMaxCount = INT32_MAX;

// The texts that name the container. Written once per container by
// Y_BUFFER_MESSAGES; a container whose Part words one text differently
// changes that field.
struct Messages {
  const char *notGrowable;        // "YList is not growable"
  const char *notResizable;       // "YList is not resizable"
  const char *aboveMaxCapacity;   // "value is greater than YList max capacity"
  const char *belowCount;         // "value is less than YList count"
  const char *valueType;          // "hValueType is not equal to YList element type"
  const char *valueSize;          // "valueSize is not equal to YList element size"
  const char *elementSize;        // "elementSize is not equal to YList element size"
  const char *valuesSize;         // "valuesSize is not equal to YList element size times valuesLength"
  const char *empty;              // "YList is empty"
  const char *indexAboveCount;    // "index is greater than YList count"
  const char *indexAtCount;       // "index is greater than or equal to YList count"
  const char *rangeAboveCount;    // "index plus count is greater than YList count"
  const char *startRangeAboveCount;  // "startIndex plus count is greater than YList count"
  const char *startAboveCount;    // "startIndex is greater than YList count"
  const char *startAtCount;       // "startIndex is greater than or equal to YList count"
  const char *sourceType;         // "Source YList element type is not equal to YList element type"
  const char *sourceSize;         // "Source YList element size is not equal to YList element size"
  // The searches' type and size texts (an inner list of a list of lists
  // keeps the list's).
  const char *searchValueType;
  const char *searchValueSize;
};

// name for the element settings, counted for the counts and capacities
// ("YListList" and "YListList item" for an inner list).
#define Y_BUFFER_MESSAGES2(name, counted, search)                                   \
  ::ycore::buffer::Messages {                                                     \
    counted " is not growable", counted " is not resizable",                      \
        "value is greater than " counted " max capacity",                         \
        "value is less than " counted " count",                                   \
        "hValueType is not equal to " name " element type",                       \
        "valueSize is not equal to " name " element size",                        \
        "elementSize is not equal to " name " element size",                      \
        "valuesSize is not equal to " name " element size times valuesLength",    \
        name " is empty", "index is greater than " counted " count",              \
        "index is greater than or equal to " counted " count",                    \
        "index plus count is greater than " counted " count",                     \
        "startIndex plus count is greater than " counted " count",                \
        "startIndex is greater than " counted " count",                           \
        "startIndex is greater than or equal to " counted " count",               \
        "Source " name " element type is not equal to " name " element type",     \
        "Source " name " element size is not equal to " name " element size",     \
        "hValueType is not equal to " search " element type",                     \
        "valueSize is not equal to " search " element size"                       \
  }
#define Y_BUFFER_MESSAGES(name) Y_BUFFER_MESSAGES2(name, name, name)

inline constexpr Messages kListMessages = Y_BUFFER_MESSAGES("YList");
inline constexpr Messages kStackMessages = Y_BUFFER_MESSAGES("YStack");
inline constexpr Messages kQueueMessages = Y_BUFFER_MESSAGES("YQueue");

// The fields of one buffer: the changing ones by reference into the owner's
// header (or item record), the settings by value.
struct View {
  int32_t &capacity;
  int32_t &count;
  void *&buffer;
  uint64_t elementSize;
  HYType type;
  uint64_t alignment;
  int32_t maxCapacity;
  int32_t growth;
  const Messages &m;

  uint8_t *At(int64_t index) const {
    return static_cast<uint8_t *>(buffer) + static_cast<uint64_t>(index) * elementSize;
  }
  uint64_t Bytes(int64_t n) const { return static_cast<uint64_t>(n) * elementSize; }
};

// A header with the list's field names (YList, YStack, YQueue).
template <typename Header>
[[gnu::always_inline]] inline View ViewOf(Header *p, const Messages &m) {
  return View{p->capacity, p->count,     p->pBuffer,     p->elementSize, p->hElementType,
              p->alignment, p->maxCapacity, p->growth, m};
}

// Copies one untyped element; source and destination may be the same slot.
[[gnu::always_inline]] inline void CopyElement(void *pDst, const void *pSrc, uint64_t size) {
  if (size == 4) {
    uint32_t v;
    std::memcpy(&v, pSrc, 4);
    std::memcpy(pDst, &v, 4);
  } else if (size == 8) {
    uint64_t v;
    std::memcpy(&v, pSrc, 8);
    std::memcpy(pDst, &v, 8);
  } else {
    std::memmove(pDst, pSrc, size);
  }
}

// Checks of one value against the buffer's settings.

[[gnu::always_inline]] inline YResult CheckValueType(const View &v, HYType hValueType) {
  if (hValueType != v.type) [[unlikely]]
    return Fail(kInvalidArgument, v.m.valueType, "hValueType");
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckValueSize(const View &v, uint64_t valueSize) {
  if (valueSize != v.elementSize) [[unlikely]]
    return Fail(kInvalidArgument, v.m.valueSize, "valueSize");
  return kOk;
}

// The matching forms of one value: type, value pointer, size.
[[gnu::always_inline]] inline YResult CheckValue(const View &v, HYType hValueType,
                                                 const void *pValue, uint64_t valueSize) {
  if (YResult r = CheckValueType(v, hValueType); r < 0) return r;
  Y_CHECK_NULL(pValue);
  return CheckValueSize(v, valueSize);
}

// The pointer forms: a given type or size must be the buffer's.
[[gnu::always_inline]] inline YResult CheckGivenTypeAndSize(const View &v, uint64_t elementSize,
                                                            HYType hValueType) {
  if (hValueType != nullptr && hValueType != v.type) [[unlikely]]
    return Fail(kInvalidArgument, v.m.valueType, "hValueType");
  if (elementSize != 0 && elementSize != v.elementSize) [[unlikely]]
    return Fail(kInvalidArgument, v.m.elementSize, "elementSize");
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckSizeOrTypeGiven(uint64_t elementSize,
                                                            HYType hValueType) {
  if (elementSize == 0 && hValueType == nullptr) [[unlikely]]
    return Fail(kArgumentOutOfRange, "elementSize is zero", "elementSize");
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckNotEmpty(const View &v) {
  if (v.count == 0) [[unlikely]]
    return Fail(kInvalidOperation, v.m.empty);
  return kOk;
}

// Pop and Dequeue after the container's null check: empty, type, then the
// value or (without one) a zero size.
[[gnu::always_inline]] inline YResult CheckTake(const View &v, HYType hValueType,
                                                const void *pValue, uint64_t valueSize) {
  if (YResult r = CheckNotEmpty(v); r < 0) return r;
  if (YResult r = CheckValueType(v, hValueType); r < 0) return r;
  if (pValue != nullptr) return CheckValueSize(v, valueSize);
  if (valueSize != 0) return FailArg(kArgumentNull, "pValue");
  return kOk;
}

// Peek: empty, then the matching value.
[[gnu::always_inline]] inline YResult CheckPeek(const View &v, HYType hValueType,
                                                const void *pValue, uint64_t valueSize) {
  if (YResult r = CheckNotEmpty(v); r < 0) return r;
  return CheckValue(v, hValueType, pValue, valueSize);
}

// GetTop and GetFront: empty, a size or type given, the given ones, ppValue.
[[gnu::always_inline]] inline YResult CheckEndPointer(const View &v, uint64_t elementSize,
                                                      HYType hValueType, void **ppValue) {
  if (YResult r = CheckNotEmpty(v); r < 0) return r;
  if (YResult r = CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
  if (YResult r = CheckGivenTypeAndSize(v, elementSize, hValueType); r < 0) return r;
  Y_CHECK_NULL(ppValue);
  return kOk;
}

// The searches after the container's null check: value and result pointers,
// then type and size.
template <bool kHasResult>
[[gnu::always_inline]] inline YResult CheckSearch(const View &v, HYType hValueType,
                                                  const void *pValue, uint64_t valueSize,
                                                  const void *pResult) {
  Y_CHECK_NULL(pValue);
  if constexpr (kHasResult) Y_CHECK_NULL(pResult);
  if (hValueType != v.type) [[unlikely]]
    return Fail(kInvalidArgument, v.m.searchValueType, "hValueType");
  if (valueSize != v.elementSize) [[unlikely]]
    return Fail(kInvalidArgument, v.m.searchValueSize, "valueSize");
  return kOk;
}

// Copying out into a caller array after the container's own checks of what
// to copy: the array, its length, then (with count > 0) type, byte size and
// room. With typeFirst (an inner list of a list of lists) the type comes
// first and every check runs also for count 0. *pDone is set when the
// call's result is already known (the returned value).
[[gnu::always_inline]] inline YResult CheckCopyOut(const View &v, int32_t count,
                                                   HYType hValueType, const void *pValues,
                                                   uint64_t valuesSize, int32_t valuesLength,
                                                   bool *pDone, bool typeFirst = false) {
  *pDone = true;
  if (typeFirst) {
    if (YResult r = CheckValueType(v, hValueType); r < 0) return r;
  }
  if (pValues == nullptr && valuesSize != 0) return FailArg(kArgumentNull, "pValues");
  Y_CHECK_NOT_NEGATIVE(valuesLength);
  if (count == 0 && !typeFirst) return 0;
  if (!typeFirst) {
    if (YResult r = CheckValueType(v, hValueType); r < 0) return r;
  }
  uint64_t bytes = 0;
  if (YResult r = CheckByteSize(v.elementSize, valuesLength, &bytes); r < 0) return r;
  // A null array asks how many elements it needs room for.
  if (pValues == nullptr) return count;
  if (valuesSize != bytes) return Fail(kInvalidArgument, v.m.valuesSize);
  if (valuesLength < count)
    return Fail(kInvalidArgument, "valuesLength is insufficient", "valuesLength");
  if (count == 0) return 0;
  *pDone = false;
  return kOk;
}

// ToArray after the container's null check: a size or type given, and while
// the buffer holds elements the given ones must match.
[[gnu::always_inline]] inline YResult CheckToArray(const View &v, uint64_t elementSize,
                                                   HYType hValueType) {
  if (YResult r = CheckSizeOrTypeGiven(elementSize, hValueType); r < 0) return r;
  if (v.count != 0) return CheckGivenTypeAndSize(v, elementSize, hValueType);
  return kOk;
}

// Memory of the buffer: plain heap blocks, or aligned blocks when the buffer
// has an alignment. An alignment that is no power of two is refused here, at
// each aligned allocation (the allocator itself rounds small ones up).

[[gnu::always_inline]] inline YResult CheckAlignment(uint64_t alignment) {
  if ((alignment & (alignment - 1)) != 0) [[unlikely]]
    return Fail(kInvalidArgument, "alignment must be power of 2");
  return kOk;
}

inline YResult AllocBuffer(uint64_t elementSize, int32_t capacity, uint64_t alignment,
                           void **ppBlock) {
  if (alignment == 0) return YAllocArray(elementSize, capacity, ppBlock);
  if (YResult r = CheckAlignment(alignment); r < 0) return r;
  return YAlignedOffsetAllocArray(elementSize, capacity, alignment, 0, ppBlock);
}

inline void FreeBuffer(void *pBuffer, uint64_t alignment) {
  if (alignment != 0)
    YAlignedFree(pBuffer);
  else
    YFree(pBuffer);
}

// Resizes the buffer to exactly capacity elements, keeping the first
// min(old, new) slots; a failure leaves the buffer as it was.
inline YResult ResizeBuffer(const View &v, int32_t capacity) {
  if (capacity == 0) {
    FreeBuffer(v.buffer, v.alignment);
    v.buffer = nullptr;
  } else if (v.alignment == 0) {
    void *block = v.buffer;
    if (YResult r = YReAllocArray(v.elementSize, &block, capacity); r < 0) return r;
    v.buffer = block;
  } else {
    // The new block comes first and the old one goes only once copied, so
    // that a failed allocation leaves the elements in place.
    void *block = nullptr;
    if (YResult r = AllocBuffer(v.elementSize, capacity, v.alignment, &block); r < 0) return r;
    const int32_t kept = std::min(v.capacity, capacity);
    if (kept > 0) std::memcpy(block, v.buffer, v.Bytes(kept));
    if (v.buffer != nullptr) YAlignedFree(v.buffer);
    v.buffer = block;
  }
  v.capacity = capacity;
  return kOk;
}

// The capacity the growth rule gives for room for value elements (value is
// above the capacity).
inline YResult GrowthTarget(const View &v, int32_t value, int32_t *pCapacity) {
  if (v.growth == 0) return Fail(kNotSupported, v.m.notGrowable);
  int64_t step = v.growth > 0 ? v.growth : std::max<int64_t>(v.capacity, 4) / -int64_t{v.growth};
  // A shrinking factor larger than the capacity would give no step at all.
  if (step == 0) step = 1;
  // The steps that reach value, all at once.
  const int64_t steps = (int64_t{value} - v.capacity + step - 1) / step;
  const int64_t capacity = std::min<int64_t>(v.capacity + steps * step, kMaxCount);
  if (capacity > v.maxCapacity)
    return Fail(kArgumentOutOfRange, v.m.aboveMaxCapacity, "value");
  *pCapacity = static_cast<int32_t>(capacity);
  return kOk;
}

// Makes room for value elements by the growth rule.
[[gnu::noinline]] inline YResult EnsureCapacity(const View &v, int32_t value) {
  Y_CHECK_NOT_NEGATIVE(value);
  if (value <= v.capacity) return kOk;
  int32_t capacity = 0;
  if (YResult r = GrowthTarget(v, value, &capacity); r < 0) return r;
  return ResizeBuffer(v, capacity);
}

// Room for count more elements.
inline YResult Reserve(const View &v, int32_t count) {
  Y_CHECK_NOT_NEGATIVE(count);
  if (int64_t{v.count} + count > kMaxCount) return Fail(kOverflow);
  return EnsureCapacity(v, v.count + count);
}

// The checks of SetCapacity after the container's null check, in their
// order; *pDone when the capacity already is value.
inline YResult CheckSetCapacity(const View &v, int32_t value, bool *pDone) {
  *pDone = true;
  Y_CHECK_NOT_NEGATIVE(value);
  if (value < v.count) return Fail(kArgumentOutOfRange, v.m.belowCount, "value");
  if (value > v.maxCapacity) return Fail(kArgumentOutOfRange, v.m.aboveMaxCapacity, "value");
  if (value == v.capacity) return kOk;
  if (v.growth == 0) return Fail(kNotSupported, v.m.notResizable);
  *pDone = false;
  return kOk;
}

// Disposes the first count typed values at pValues, last first. The first
// failing dispose ends the undo and becomes the result; otherwise error is.
inline YResult UndoCopies(HYType hType, uint8_t *pValues, int32_t count, uint64_t size,
                          YResult error) {
  for (int32_t i = count - 1; i >= 0; --i) {
    if (YResult r = ElementDispose(hType, pValues + static_cast<uint64_t>(i) * size, size); r < 0)
      return r;
  }
  return error;
}

// Copies count values into uninitialised storage that does not overlap the
// source, value k from sourceAt(k); a failing typed copy leaves no copy behind.
template <typename SourceAt>
YResult CopySequence(HYType hType, uint64_t size, int32_t count, uint8_t *pDst,
                     SourceAt sourceAt) {
  for (int32_t k = 0; k < count; ++k) {
    uint8_t *dst = pDst + static_cast<uint64_t>(k) * size;
    if (hType == nullptr) {
      std::memcpy(dst, sourceAt(k), size);
    } else if (YResult r = ElementCopy(hType, sourceAt(k), dst, size); r < 0) {
      return UndoCopies(hType, pDst, k, size, r);
    }
  }
  return kOk;
}

// The same over a contiguous source.
inline YResult CopyValues(HYType hType, const uint8_t *pSrc, uint8_t *pDst, int32_t count,
                          uint64_t size) {
  if (hType == nullptr) {
    if (count > 0) std::memcpy(pDst, pSrc, static_cast<uint64_t>(count) * size);
    return kOk;
  }
  return CopySequence(hType, size, count, pDst,
                      [=](int32_t k) { return pSrc + static_cast<uint64_t>(k) * size; });
}

// Disposes count typed values, value k at valueAt(k). Every value goes even
// when its dispose fails; the last failure is the result.
template <typename ValueAt>
YResult DisposeSequence(HYType hType, uint64_t size, int32_t count, ValueAt valueAt) {
  YResult failure = kOk;
  if (hType == nullptr) return failure;
  for (int32_t k = 0; k < count; ++k) {
    if (YResult r = ElementDispose(hType, valueAt(k), size); r < 0) failure = r;
  }
  return failure;
}

// Moves count elements from index from to index to (the ranges may overlap).
inline void MoveElements(const View &v, int32_t from, int32_t to, int32_t count) {
  if (count > 0) std::memmove(v.At(to), v.At(from), v.Bytes(count));
}

// Takes count elements from index out of the buffer, disposing typed ones.
inline YResult RemoveElements(const View &v, int32_t index, int32_t count) {
  if (count == 0) return kOk;
  const YResult failure = DisposeSequence(v.type, v.elementSize, count,
                                          [&](int32_t k) { return v.At(index + k); });
  MoveElements(v, index + count, index, v.count - index - count);
  v.count -= count;
  return failure;
}

// Dispose of a contiguous buffer: the elements first; when one failed the
// buffer and type stay for a further call. Then the buffer goes and the
// header is zeroed (by zero) before the type is released.
template <typename ZeroHeader>
YResult DisposeBuffer(const View &v, ZeroHeader zero) {
  if (YResult r = RemoveElements(v, 0, v.count); r < 0) return r;
  FreeBuffer(v.buffer, v.alignment);
  HYType hType = v.type;
  zero();
  return ElementTypeRelease(&hType);
}

// A private copy of source bytes that lie in a buffer which an insert is
// about to move or reallocate under them.
class SourceCopy {
 public:
  SourceCopy() = default;
  SourceCopy(const SourceCopy &) = delete;
  SourceCopy &operator=(const SourceCopy &) = delete;
  ~SourceCopy() { YFree(copy_); }

  // Points *ppSource at the copy when its size bytes overlap the buffer.
  YResult Take(const View &v, const void **ppSource, uint64_t size) {
    const auto source = reinterpret_cast<uintptr_t>(*ppSource);
    const auto buffer = reinterpret_cast<uintptr_t>(v.buffer);
    const uint64_t bufferSize = v.Bytes(v.capacity);
    if (size == 0 || bufferSize == 0 || source >= buffer + bufferSize || source + size <= buffer)
      return kOk;
    if (YResult r = YAlloc(size, &copy_); r < 0) return r;
    std::memcpy(copy_, *ppSource, size);
    *ppSource = copy_;
    return kOk;
  }

 private:
  void *copy_ = nullptr;
};

// Appends or inserts one value at index (checked) where the buffer may have
// to grow or elements move; a failing typed copy leaves the buffer's
// elements as they were.
[[gnu::noinline]] inline YResult InsertOne(const View &v, int32_t index, const void *pValue) {
  const uint64_t size = v.elementSize;
  SourceCopy source;
  if (index < v.count || v.count == v.capacity) {
    if (YResult r = source.Take(v, &pValue, size); r < 0) return r;
    if (YResult r = EnsureCapacity(v, v.count + 1); r < 0) return r;
  }
  const int32_t tail = v.count - index;
  MoveElements(v, index, index + 1, tail);
  uint8_t *slot = v.At(index);
  if (v.type == nullptr) {
    CopyElement(slot, pValue, size);
  } else if (YResult r = ElementCopy(v.type, pValue, slot, size); r < 0) {
    MoveElements(v, index + 1, index, tail);
    return r;
  }
  ++v.count;
  return kOk;
}

// Inserts valuesLength values at index (checked); pValues may lie in the
// buffer itself.
inline YResult InsertMany(const View &v, int32_t index, const void *pValues, uint64_t valuesSize,
                          int32_t valuesLength) {
  if (valuesLength == 0) return kOk;
  SourceCopy source;
  if (YResult r = source.Take(v, &pValues, valuesSize); r < 0) return r;
  if (YResult r = Reserve(v, valuesLength); r < 0) return r;
  const int32_t tail = v.count - index;
  MoveElements(v, index, index + valuesLength, tail);
  if (YResult r = CopyValues(v.type, static_cast<const uint8_t *>(pValues), v.At(index),
                             valuesLength, v.elementSize);
      r < 0) {
    MoveElements(v, index + valuesLength, index, tail);
    return r;
  }
  v.count += valuesLength;
  return kOk;
}

// Forward (step 1) or backward (step -1) search of count elements from
// start, elements read through elementAt(i).
template <uint64_t kSize, typename ElementAt>
int32_t FindBytes(uint64_t elementSize, const void *pValue, int32_t start, int32_t count,
                  int32_t step, ElementAt elementAt) {
  const uint64_t size = kSize != 0 ? kSize : elementSize;
  for (int32_t k = 0, i = start; k < count; ++k, i += step) {
    if (std::memcmp(elementAt(i), pValue, size) == 0) return i;
  }
  return -1;
}

// *pFound = the first position i (start, start + step, ...) whose element
// equals pValue, or -1; a failing typed comparison ends the search.
template <typename ElementAt>
YResult FindWith(HYType hType, uint64_t size, const void *pValue, int32_t start, int32_t count,
                 int32_t step, ElementAt elementAt, int32_t *pFound) {
  *pFound = -1;
  if (count <= 0) return kOk;
  if (hType == nullptr) {
    switch (size) {
      case 1: *pFound = FindBytes<1>(size, pValue, start, count, step, elementAt); break;
      case 2: *pFound = FindBytes<2>(size, pValue, start, count, step, elementAt); break;
      case 4: *pFound = FindBytes<4>(size, pValue, start, count, step, elementAt); break;
      case 8: *pFound = FindBytes<8>(size, pValue, start, count, step, elementAt); break;
      default: *pFound = FindBytes<0>(size, pValue, start, count, step, elementAt); break;
    }
    return kOk;
  }
  for (int32_t k = 0, i = start; k < count; ++k, i += step) {
    bool equal = false;
    if (YResult r = ElementEquals(hType, elementAt(i), pValue, size, &equal); r < 0) return r;
    if (equal) {
      *pFound = i;
      return kOk;
    }
  }
  return kOk;
}

inline YResult Find(const View &v, const void *pValue, int32_t start, int32_t count, int32_t step,
                    int32_t *pFound) {
  return FindWith(v.type, v.elementSize, pValue, start, count, step,
                  [&](int32_t i) { return v.At(i); }, pFound);
}

// Contains over count elements read through elementAt(k), from k = 0.
template <typename ElementAt>
YResult ContainsWith(const View &v, const void *pValue, ElementAt elementAt, YBoolean *pResult) {
  int32_t index;
  if (YResult r = FindWith(v.type, v.elementSize, pValue, 0, v.count, 1, elementAt, &index);
      r < 0)
    return r;
  *pResult = index >= 0 ? 1 : 0;
  return kOk;
}

// ToArray's block: copies of count elements, element k from sourceAt(k).
template <typename SourceAt>
YResult ToArrayWith(const View &v, int32_t count, SourceAt sourceAt, void **ppValues,
                    int32_t *pValuesLength) {
  Y_CHECK_NULL(ppValues);
  Y_CHECK_NULL(pValuesLength);
  void *block = nullptr;
  if (count > 0) {
    if (YResult r = YAlloc(v.Bytes(count), &block); r < 0) return r;
    if (YResult r =
            CopySequence(v.type, v.elementSize, count, static_cast<uint8_t *>(block), sourceAt);
        r < 0) {
      YFree(block);
      return r;
    }
  }
  *ppValues = block;
  *pValuesLength = count;
  return kOk;
}

// The header fields an Init form fills.
struct InitFields {
  int32_t capacity;
  uint64_t alignment;
  uint64_t elementSize;
  HYType type;
  void *buffer;
};

// How a container's InitEx treats its alignment: the list checks it and
// drops small ones; the others store it and let the aligned allocator refuse.
enum class Alignment { kChecked, kStored };

// InitEx after the container's null check, in its order; a failure leaves
// nothing referenced or allocated. extraChecks runs after the capacity
// checks (the list of lists' item settings); a recordSize other than 0
// makes the buffer a plain array of records of that size (the item array).
struct NoExtraChecks {
  YResult operator()() const { return kOk; }
};

template <typename ExtraChecks = NoExtraChecks>
YResult InitBuffer(uint64_t elementSize, HYType hElementType, int32_t capacity,
                   int32_t maxCapacity, uint64_t alignment, Alignment rule, InitFields *pFields,
                   ExtraChecks extraChecks = {}, uint64_t recordSize = 0) {
  if (YResult r = CheckSizeOrTypeGiven(elementSize, hElementType); r < 0) return r;
  Y_CHECK_NOT_NEGATIVE(capacity);
  Y_CHECK_NOT_NEGATIVE(maxCapacity);
  if (capacity > maxCapacity)
    return Fail(kInvalidArgument, "capacity is greater than maxCapacity");
  if (rule == Alignment::kChecked) {
    if (YResult r = CheckAlignment(alignment); r < 0) return r;
  }
  if (YResult r = extraChecks(); r < 0) return r;
  if (hElementType != nullptr) {
    uint64_t valueSize = 0;
    if (YResult r = ElementTypeValueSize(hElementType, &valueSize); r < 0) return r;
    if (elementSize == 0)
      elementSize = valueSize;
    else if (elementSize != valueSize)
      return Fail(kInvalidArgument, "elementSize is not equal to hElementType value size");
    if (YResult r = ElementTypeRef(hElementType); r < 0) return r;
  }
  // The heap already aligns blocks of large elements that far.
  if (rule == Alignment::kChecked && alignment <= 16 && elementSize >= 16) alignment = 0;
  void *buffer = nullptr;
  if (capacity > 0) {
    const YResult r = recordSize != 0 ? YAllocArray(recordSize, capacity, &buffer)
                                      : AllocBuffer(elementSize, capacity, alignment, &buffer);
    if (r < 0) {
      ElementTypeRelease(&hElementType);
      return r;
    }
  }
  *pFields = InitFields{capacity, alignment, elementSize, hElementType, buffer};
  return kOk;
}

// The P forms: the procedure hands out a reference to the type, which is
// dropped once the plain form has run.
template <typename PlainForm>
[[gnu::always_inline]] inline YResult WithTypeOf(YTypeOfProc pTypeOf, PlainForm plainForm) {
  HYType hType = nullptr;
  if (pTypeOf != nullptr) {
    if (YResult r = pTypeOf(&hType); r < 0) return r;
  }
  const YResult result = plainForm(hType);
  const YResult released = ElementTypeRelease(&hType);
  return released < 0 ? released : result;
}

}  // namespace ycore::buffer
