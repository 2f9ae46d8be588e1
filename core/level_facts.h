// What the library learns once of a type record and keeps beside it (the
// public record has no field to spare): of a level's own property table,
// what its defaults and releases need; of an object type, whether its
// instances need anything at creation and release beyond the header.
//
// One fixed table of slots keyed by the record. A table's facts hold only
// while the record keeps the table they were learnt from, and go when the
// record is disposed. The instance facts of every record go whenever any
// record may change: when a registration starts and ends, when a module's
// types are dropped, when a record is disposed (a level's facts cover its
// bases). A full table learns nothing: the callers then take their long
// paths.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ycore/type.h"

namespace ycore {

// A cache line each: the look-up is a shift.
struct alignas(64) LevelSlot {
  std::atomic<const YType *> key{nullptr};
  std::atomic<const YPropertyRecord *> rows{nullptr};
  std::atomic<int32_t> count{0};
  std::atomic<uint32_t> facts{0};
  std::atomic<uint64_t> plan{0};
  // What instances of the record need; 0 until learnt.
  std::atomic<uint32_t> life{0};
};

// Forgets every instance fact (in core/level_facts.cpp).
void TypeRecordsChanging();

// Brackets a change of records: a fact learnt while it runs is stale after.
struct TypeRecordsChange {
  TypeRecordsChange() { TypeRecordsChanging(); }
  ~TypeRecordsChange() { TypeRecordsChanging(); }
  TypeRecordsChange(const TypeRecordsChange &) = delete;
  TypeRecordsChange &operator=(const TypeRecordsChange &) = delete;
};

class LevelFacts {
 public:
  // The facts known of the level's current property table (0: none yet).
  uint32_t Get(const YType *pType, uint64_t *pPlan = nullptr) const {
    const LevelSlot *slot = Find(pType);
    if (slot == nullptr) return 0;
    const uint32_t facts = slot->facts.load(std::memory_order_acquire);
    if (slot->rows.load(std::memory_order_relaxed) != pType->arProperties ||
        slot->count.load(std::memory_order_relaxed) != pType->propertyCount)
      return 0;
    if (pPlan != nullptr) *pPlan = slot->plan.load(std::memory_order_relaxed);
    return facts;
  }
  // The property side's fact that a defaults plan comes with the facts: the
  // plan is written before the facts that publish it, and is the same for
  // every thread that learns it.
  static constexpr uint32_t kWithPlan = 16;
  void Learn(const YType *pType, uint32_t facts, uint64_t plan = 0) {
    LevelSlot *slot = Claim(pType);
    if (slot == nullptr) return;
    if ((facts & kWithPlan) != 0) slot->plan.store(plan, std::memory_order_relaxed);
    const YPropertyRecord *rows = slot->rows.load(std::memory_order_relaxed);
    if (slot->facts.load(std::memory_order_acquire) == 0 || rows != pType->arProperties ||
        slot->count.load(std::memory_order_relaxed) != pType->propertyCount) {
      slot->rows.store(pType->arProperties, std::memory_order_relaxed);
      slot->count.store(pType->propertyCount, std::memory_order_relaxed);
      slot->facts.store(facts, std::memory_order_release);
      return;
    }
    slot->facts.fetch_or(facts, std::memory_order_release);
  }

  // The instance facts of the record (0: none yet).
  [[gnu::always_inline]] uint32_t Life(const YType *pType) const {
    const LevelSlot *slot = Find(pType);
    return slot == nullptr ? 0 : slot->life.load(std::memory_order_acquire);
  }
  // Facts learnt of the record; generation, read before looking at it,
  // tells whether the records changed meanwhile (the facts then go).
  static uint32_t Generation();
  void LearnLife(const YType *pType, uint32_t generation, uint32_t facts);
  // Every record's instance facts go.
  void ForgetLives();

  void Forget(const YType *pType) {
    if (LevelSlot *slot = Find(pType)) {
      slot->facts.store(0, std::memory_order_release);
      slot->life.store(0, std::memory_order_release);
    }
  }

 private:
  static constexpr size_t kSlots = 256;
  static constexpr size_t kProbes = 8;
  // Records are 16-byte aligned and far apart: their address bits spread.
  static size_t Home(const YType *pType) {
    return (reinterpret_cast<uintptr_t>(pType) >> 4) % kSlots;
  }
  [[gnu::always_inline]] LevelSlot *Find(const YType *pType) const {
    size_t at = Home(pType);
    // Mostly the record sits in its home slot.
    const YType *key = slots_[at].key.load(std::memory_order_acquire);
    if (key == pType) [[likely]] return const_cast<LevelSlot *>(&slots_[at]);
    if (key == nullptr) return nullptr;
    return Probe(pType, at);
  }
  LevelSlot *Probe(const YType *pType, size_t at) const;
  LevelSlot *Claim(const YType *pType);
  LevelSlot slots_[kSlots];
};

[[gnu::visibility("hidden")]] extern constinit LevelFacts gLevelFacts;

}  // namespace ycore
