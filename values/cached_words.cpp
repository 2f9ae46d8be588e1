/*
 * Keeps one lazily made string per word in gWords, whose slots run parallel to the literal texts
 * in kWords and are indexed by the CachedWord value. GetCachedWord reads and fills a slot
 * atomically, without a lock. YTypesFreeCachedStrings walks the same slots at shutdown.
 */
#include "values/cached_words.h"

#include <atomic>

#include "core/lifecycle.h"
#include "ycore/string.h"

namespace ycore {
namespace {

struct WordText {
  const char16_t *text;
  int32_t length;
};

// In the order of CachedWord, which is also the order of their release.
constexpr WordText kWords[] = {{u"NaN", 3}, {u"Infinity", 8}, {u"True", 4}, {u"False", 5}};
constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];

constinit HYString gWords[kWordCount] = {};

}  // namespace

const char16_t *CachedWordText(CachedWord word, int32_t *pLength) {
  const WordText &w = kWords[static_cast<uint32_t>(word)];
  if (pLength != nullptr) *pLength = w.length;
  return w.text;
}

YResult GetCachedWord(CachedWord word, HYString *phWord) {
  const uint32_t i = static_cast<uint32_t>(word);
  std::atomic_ref<HYString> slot(gWords[i]);
  HYString h = slot.load(std::memory_order_acquire);
  // Shutdown stops only the making of a string; a slot that is still filled is returned as it is.
  if (h == nullptr && !CoreIsShutDown()) {
    HYString made = nullptr;
    if (YResult r = YStringCreateFromStrOrCharsW(kWords[i].text, kWords[i].length, &made); r < 0)
      return r;
    // When another thread was first, the failed exchange loads its string into h, so h is right on
    // both branches.
    if (slot.compare_exchange_strong(h, made, std::memory_order_acq_rel,
                                     std::memory_order_acquire)) {
      h = made;
    } else {
      YStringFree(made);
    }
  }
  *phWord = h;
  return 0;
}

YResult YTypesFreeCachedStrings() {
  for (HYString &word : gWords) {
    if (YResult r = YStringSet(nullptr, &word); r < 0) return r;
  }
  return 0;
}

}  // namespace ycore
