// The process-wide strings of the words "NaN", "Infinity", "True" and
// "False", which the floating-point and boolean text share.
#pragma once

#include "ycore/base.h"

namespace ycore {

enum class CachedWord : uint32_t { kNaN, kInfinity, kTrue, kFalse };

// The literal text of a word and its length, for when no string exists.
const char16_t *CachedWordText(CachedWord word, int32_t *pLength);

// The string of a word without a new reference: made on first use and
// published by compare-and-swap (a losing thread frees its own). Null once
// the core has shut down, as the words are not made again then; users then
// take the literal text.
YResult GetCachedWord(CachedWord word, HYString *phWord);

// Releases the four strings, in the order NaN, Infinity, True, False; stops
// at the first failure. The core's shutdown calls it when the process is not
// terminating.
YResult YTypesFreeCachedStrings();

}  // namespace ycore
