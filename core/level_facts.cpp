// The table of what the library learns of type records.
#include "core/level_facts.h"

namespace ycore {

constinit LevelFacts gLevelFacts;

namespace {
// Moves with every change of records, so that a learner can tell that its
// facts went stale while it learnt them.
constinit std::atomic<uint32_t> gGeneration{0};
}  // namespace

void TypeRecordsChanging() {
  gGeneration.fetch_add(1, std::memory_order_seq_cst);
  gLevelFacts.ForgetLives();
}

void LevelFacts::ForgetLives() {
  for (LevelSlot &slot : slots_) slot.life.store(0, std::memory_order_seq_cst);
}

// A change that began before the store has either cleared it already or
// moved the generation, which the second read sees.
uint32_t LevelFacts::Generation() { return gGeneration.load(std::memory_order_seq_cst); }

void LevelFacts::LearnLife(const YType *pType, uint32_t generation, uint32_t facts) {
  LevelSlot *slot = Claim(pType);
  if (slot == nullptr) return;
  slot->life.store(facts, std::memory_order_seq_cst);
  if (gGeneration.load(std::memory_order_seq_cst) != generation) {
    uint32_t stored = facts;
    slot->life.compare_exchange_strong(stored, 0, std::memory_order_seq_cst);
  }
}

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
