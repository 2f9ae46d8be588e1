// The table of what the library learns of type records.
#include "core/level_facts.h"

namespace ycore {

constinit std::atomic<uint32_t> gTypeGeneration{1};
constinit LevelFacts gLevelFacts;

LevelSlot *LevelFacts::Probe(const YType *pType, size_t at) const {
  for (size_t i = 1; i < kProbes; ++i) {
    at = (at + 1) % kSlots;
    const YType *key = slots_[at].key.load(std::memory_order_acquire);
    if (key == pType) return const_cast<LevelSlot *>(&slots_[at]);
    if (key == nullptr) return nullptr;
  }
  return nullptr;
}

LevelSlot *LevelFacts::Claim(const YType *pType) {
  for (size_t i = 0, at = Home(pType); i < kProbes; ++i, at = (at + 1) % kSlots) {
    const YType *key = nullptr;
    if (slots_[at].key.compare_exchange_strong(key, pType, std::memory_order_acq_rel) ||
        key == pType)
      return &slots_[at];
  }
  return nullptr;
}

}  // namespace ycore
