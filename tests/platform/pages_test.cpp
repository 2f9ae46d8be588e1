#include "platform/pages.h"

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include "platform/win32_error.h"
#include "ytest.h"

namespace {

struct Block {
  void *p;
  uint64_t size;
};

TEST(Pages, RegistryFindsEveryBlockThroughChurn) {
  // Enough blocks to grow the tables several times; freeing in random order
  // moves entries around inside them.
  const uint64_t page = yplat::PageSize();
  std::mt19937 rng(7);
  std::vector<Block> blocks;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 400; ++i) {
      Block b{nullptr, (1 + rng() % 3) * page - rng() % 2};
      ASSERT_EQ(yplat::PageAlloc(b.size, &b.p), 0u);
      blocks.push_back(b);
    }
    std::shuffle(blocks.begin(), blocks.end(), rng);
    while (blocks.size() > 100) {
      Block b = blocks.back();
      blocks.pop_back();
      uint32_t err = 99;
      uint64_t rounded = (b.size + page - 1) / page * page;
      EXPECT_FALSE(yplat::PageFree(b.p, rounded + 1, &err));
      ASSERT_TRUE(yplat::PageFree(b.p, b.size, &err));
      EXPECT_EQ(err, 0u);
      EXPECT_EQ(yplat::PageBlockSize(b.p), 0u);
    }
    for (const Block &b : blocks)
      ASSERT_EQ(yplat::PageBlockSize(b.p), (b.size + page - 1) / page * page);
  }
  for (const Block &b : blocks) {
    uint32_t err = 99;
    ASSERT_TRUE(yplat::PageFree(b.p, 0, &err));
    EXPECT_EQ(err, 0u);
  }
}

TEST(Pages, RefusedSizesGiveWindowsCodes) {
  void *p = reinterpret_cast<void *>(8);
  EXPECT_EQ(yplat::PageAlloc(uint64_t{1} << 60, &p), yplat::kWin32NotEnoughMemory);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(yplat::PageAlloc(0, &p), yplat::kWin32InvalidParameter);
  EXPECT_EQ(yplat::PageBlockSize(nullptr), 0u);
}

TEST(PagesThreads, ConcurrentAllocAndFree) {
  // Each thread frees, in its own order, blocks that another thread mapped.
  constexpr int kThreads = 8, kBlocks = 200;
  const uint64_t page = yplat::PageSize();
  std::vector<std::vector<void *>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kBlocks; ++i) {
        void *p = nullptr;
        if (yplat::PageAlloc(page * (1 + i % 2), &p) != 0) return;
        static_cast<char *>(p)[0] = 1;
        made[t].push_back(p);
      }
    });
  }
  for (auto &th : threads) th.join();
  threads.clear();
  std::vector<int> failures(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<void *> mine = made[(t + 1) % kThreads];
      std::shuffle(mine.begin(), mine.end(), std::mt19937(t));
      for (void *p : mine) {
        uint32_t err = 99;
        if (yplat::PageBlockSize(p) == 0 || !yplat::PageFree(p, page, &err) || err != 0)
          ++failures[t];
        void *own = nullptr;  // new blocks meanwhile, perhaps at a freed address
        if (yplat::PageAlloc(page, &own) != 0 || !yplat::PageFree(own, page, &err)) ++failures[t];
      }
    });
  }
  for (auto &th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(made[t].size(), size_t{kBlocks});
    EXPECT_EQ(failures[t], 0);
  }
}

}  // namespace
