// What the string functions that derive one string from others share: the
// two unit widths as one table, result buffers and their hand-over, and the
// handing out of a run of a form (the input again, or a copy).
//
// A derived result is a second reference to the input when it equals it,
// the shared empty string when it is empty, and a new string holding only
// the form worked on when the text changes.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "text/string_internal.h"
#include "ycore/memory.h"
#include "ycore/string.h"

// Suffix and unit type of the A and W members of a family.
#define Y_TEXT_WIDTHS(X) \
  X(A, char)             \
  X(W, YWChar)

namespace ycore {

// Every result, 8-bit or 16-bit, stays below this many units.
constexpr int64_t kResultLimit = 0x7fffffff;

// A buffer for a result of n units and its NUL (n below kResultLimit).
template <class Ch>
[[gnu::always_inline]] inline YResult AllocUnits(int64_t n, Ch **pBuffer) {
  void *block = nullptr;
  if (YResult r = YAllocArray(sizeof(Ch), static_cast<int32_t>(n + 1), &block); r < 0) return r;
  *pBuffer = static_cast<Ch *>(block);
  return kOk;
}

// Ends a built buffer of n units with a NUL and hands it to a new string;
// the buffer is freed when that fails.
template <class Ch>
inline YResult PromoteUnits(Ch *buffer, int64_t n, HYString *phResult) {
  buffer[n] = 0;
  YResult r;
  if constexpr (sizeof(Ch) == 1)
    r = YStringPromoteBufferA(buffer, static_cast<int32_t>(n), YMMTDefault, phResult);
  else
    r = YStringPromoteBufferW(buffer, static_cast<int32_t>(n), YMMTDefault, phResult);
  if (r < 0) YFree(buffer);
  return r;
}

// A run of n >= 1 units at start of hString's form of length units: the
// string itself when the run is all of it, else a copy.
template <class Ch>
[[gnu::always_inline]] inline YResult RunOf(HYString hString, const Ch *text, int32_t length,
                                            int64_t start, int64_t n, HYString *phResult) {
  if (n == length) return StringReference(hString, phResult);
  return CreateStringCopy(text + start, static_cast<int32_t>(n), phResult);
}

// Units up to the NUL, or -8 when the count reaches limit.
template <class Ch>
[[gnu::always_inline]] inline YResult CountToNul(const Ch *text, int32_t limit, int32_t *pLength) {
  int32_t n = 0;
  if constexpr (sizeof(Ch) == 1) {
    n = static_cast<int32_t>(strnlen(text, static_cast<size_t>(limit)));
  } else {
    while (n < limit && text[n] != 0) ++n;
  }
  if (n >= limit) [[unlikely]] return Fail(kOverflow);
  *pLength = n;
  return kOk;
}

// Lengths of the parts of one call (join parts, split separators), on the
// stack for few parts.
class LengthTable {
 public:
  LengthTable() = default;
  LengthTable(const LengthTable &) = delete;
  LengthTable &operator=(const LengthTable &) = delete;
  // Room for count lengths, each set to value.
  YResult Init(int32_t count, int32_t value) {
    if (YResult r = Reserve(count); r < 0) return r;
    for (int32_t i = 0; i < count; ++i) lengths_[i] = value;
    return kOk;
  }
  YResult Reserve(int32_t count) {
    if (count <= kLocal) return kOk;
    void *block = nullptr;
    if (YResult r = YAllocArray(sizeof(int32_t), count, &block); r < 0) return r;
    lengths_ = static_cast<int32_t *>(block);
    return kOk;
  }
  ~LengthTable() {
    if (lengths_ != local_) YFree(lengths_);
  }
  int32_t &operator[](int32_t i) { return lengths_[i]; }

 private:
  static constexpr int32_t kLocal = 32;
  int32_t local_[kLocal];
  int32_t *lengths_ = local_;
};

}  // namespace ycore
