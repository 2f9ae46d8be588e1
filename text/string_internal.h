// The string record as the string files see it: the floor's view of it
// (text/string_floor.h) and, for the string files alone, creation, release
// and destruction.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/check.h"
#include "text/string_floor.h"
#include "ycore/string.h"

namespace ycore {

// A new string over a copy of the text (the creators after their
// out-parameter check): empty text gives a new empty record.
template <class Ch>
YResult CreateStringCopy(const Ch *arValue, int32_t valueLength, HYString *phString);

// A new empty record (no buffer, lengths 0, flags 0x40).
YResult CreateEmptyString(HYString *phString);

// Writes the raw log line that tells why, then ends the process.
[[noreturn, gnu::cold]] void StringOverReleased();

// Frees the buffers the record owns and the record itself (a wrapper's
// header stays, with its text pointers cleared).
void DestroyString(YString *s);

// One release. The sole holder of the last reference skips the atomic
// decrement: nobody else can reach the record. Its count still drops to 0
// first, so that a later over-release is recognised.
[[gnu::always_inline]] inline void StringRelease(HYString hString) {
  if (hString == nullptr) return;
  YString *s = AsString(hString);
  std::atomic_ref<int32_t> count(s->refCount);
  if (count.load(std::memory_order_acquire) == 1) [[likely]] {
    count.store(0, std::memory_order_relaxed);
  } else {
    const int32_t c = count.fetch_sub(1, std::memory_order_acq_rel);
    if (c < 1) [[unlikely]] StringOverReleased();
    if (c != 1) return;
  }
  DestroyString(s);
}

}  // namespace ycore
