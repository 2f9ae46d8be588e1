#include "platform/pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/win32_error.h"

namespace yplat {
namespace {

static_assert(sizeof(size_t) == sizeof(uint64_t));

struct Entry {
  uintptr_t base;  // 0: free slot
  uint64_t size;
};

// One part of the registry: an open-addressing table with linear probing,
// under its own lock so that threads working on different blocks rarely meet.
struct Shard {
  std::mutex lock;
  Entry *slots = nullptr;
  size_t mask = 0;  // capacity - 1; capacity is a power of two
  size_t count = 0;
};

constexpr int kShardBits = 4;
Shard gShards[1 << kShardBits];

constexpr size_t kNone = ~size_t{0};

uint64_t Hash(uintptr_t base) { return (base >> 12) * 0x9E3779B97F4A7C15ull; }

Shard &ShardOf(uintptr_t base) { return gShards[Hash(base) >> (64 - kShardBits)]; }

size_t Home(const Shard &s, uintptr_t base) { return (Hash(base) >> 24) & s.mask; }

size_t Find(const Shard &s, uintptr_t base) {
  if (s.slots == nullptr) return kNone;
  for (size_t i = Home(s, base);; i = (i + 1) & s.mask) {
    if (s.slots[i].base == base) return i;
    if (s.slots[i].base == 0) return kNone;
  }
}

void Place(Shard &s, Entry e) {
  size_t i = Home(s, e.base);
  while (s.slots[i].base != 0) i = (i + 1) & s.mask;
  s.slots[i] = e;
  ++s.count;
}

// Adds an entry, growing the table at three quarters full.
bool Insert(Shard &s, Entry e) {
  if (s.slots == nullptr || (s.count + 1) * 4 > (s.mask + 1) * 3) {
    size_t capacity = s.slots == nullptr ? 16 : (s.mask + 1) * 2;
    auto *slots = static_cast<Entry *>(calloc(capacity, sizeof(Entry)));
    if (slots == nullptr) return false;
    Entry *old = s.slots;
    size_t oldCapacity = old == nullptr ? 0 : s.mask + 1;
    s.slots = slots;
    s.mask = capacity - 1;
    s.count = 0;
    for (size_t i = 0; i < oldCapacity; ++i)
      if (old[i].base != 0) Place(s, old[i]);
    free(old);
  }
  Place(s, e);
  return true;
}

// Removes slot i and moves back the entries of its probe run that would
// otherwise no longer be found.
void Remove(Shard &s, size_t i) {
  for (size_t j = (i + 1) & s.mask; s.slots[j].base != 0; j = (j + 1) & s.mask) {
    size_t home = Home(s, s.slots[j].base);
    // The entry at j may fill the hole at i unless its home lies in (i, j].
    bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (!between) {
      s.slots[i] = s.slots[j];
      i = j;
    }
  }
  s.slots[i].base = 0;
  --s.count;
}

}  // namespace

size_t PageSize() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

uint32_t PageAlloc(uint64_t size, void **ppMem) {
  *ppMem = nullptr;
  void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return Win32FromErrno(errno);
  uint64_t rounded = (size + PageSize() - 1) & ~uint64_t{PageSize() - 1};
  auto base = reinterpret_cast<uintptr_t>(p);
  Shard &s = ShardOf(base);
  bool registered;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    registered = Insert(s, {base, rounded});
  }
  if (!registered) {
    munmap(p, rounded);
    return kWin32NotEnoughMemory;
  }
  *ppMem = p;
  return kWin32Success;
}

bool PageFree(void *pMem, uint64_t size, uint32_t *pWin32) {
  auto base = reinterpret_cast<uintptr_t>(pMem);
  if (base == 0) return false;
  Shard &s = ShardOf(base);
  uint64_t blockSize;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    size_t i = Find(s, base);
    if (i == kNone || size > s.slots[i].size) return false;
    blockSize = s.slots[i].size;
    Remove(s, i);
  }
  // Out of the registry before the pages go, so that a block mapped at the
  // same address right after finds its slot free.
  if (munmap(pMem, blockSize) != 0) {
    *pWin32 = Win32FromErrno(errno);
    std::lock_guard<std::mutex> guard(s.lock);
    Place(s, {base, blockSize});  // the table lost one entry: room without growing
    return true;
  }
  *pWin32 = kWin32Success;
  return true;
}

uint64_t PageBlockSize(const void *pMem) {
  auto base = reinterpret_cast<uintptr_t>(pMem);
  if (base == 0) return 0;
  Shard &s = ShardOf(base);
  std::lock_guard<std::mutex> guard(s.lock);
  size_t i = Find(s, base);
  return i == kNone ? 0 : s.slots[i].size;
}

}  // namespace yplat
