#include "ycore/monitor.h"

#include <atomic>
#include <thread>
#include <vector>

#include "ycore/error.h"
#include "ytest.h"

namespace {

bool AllZero(const YMonitor &m) {
  for (uintptr_t word : m.reserved)
    if (word != 0) return false;
  return true;
}

// Whether a thread other than the caller can enter the monitor now.
bool OtherThreadCanEnter(YMonitor *m) {
  YBoolean entered = 0;
  std::thread([&] {
    entered = YMonitorTryEnter(m);
    if (entered) YMonitorExit(m);
  }).join();
  return entered != 0;
}

TEST(Monitor, DisposeLeavesAllZeroMonitorAlone) {
  YMonitor m{};
  YMonitorDispose(&m);
  EXPECT_TRUE(AllZero(m));
  YMonitorInit(&m);
  EXPECT_FALSE(AllZero(m));  // an initialised monitor is told from a fresh one
  YMonitorDispose(&m);
  EXPECT_TRUE(AllZero(m));
  YMonitorDispose(&m);
  EXPECT_TRUE(AllZero(m));
}

TEST(Monitor, LeavesLastErrorAlone) {
  YErrorSetLastCMA(-7, "kept");
  YMonitor m{};
  YMonitorInit(&m);
  YMonitorEnter(&m);
  EXPECT_NE(YMonitorTryEnter(&m), 0);
  YMonitorExit(&m);
  YMonitorExit(&m);
  YMonitorDispose(&m);
  EXPECT_LAST_ERROR(-7, "kept");
}

TEST(MonitorThreads, OwnerReentersAndOthersWaitForItsLastExit) {
  YMonitor m{};
  YMonitorInit(&m);
  YMonitorEnter(&m);
  EXPECT_NE(YMonitorTryEnter(&m), 0);  // the owner enters again without blocking
  YMonitorEnter(&m);
  EXPECT_FALSE(OtherThreadCanEnter(&m));
  YMonitorExit(&m);
  YMonitorExit(&m);
  EXPECT_FALSE(OtherThreadCanEnter(&m));  // still owned until the third exit
  YMonitorExit(&m);
  EXPECT_TRUE(OtherThreadCanEnter(&m));
  YMonitorDispose(&m);
}

TEST(MonitorThreads, EnterExcludesOtherThreads) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  YMonitor m{};
  YMonitorInit(&m);
  int64_t counter = 0;  // plain: only the monitor keeps the increments whole
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        YMonitorEnter(&m);
        if (inside.fetch_add(1) != 0) overlapped = true;
        ++counter;
        inside.fetch_sub(1);
        YMonitorExit(&m);
      }
    });
  }
  for (std::thread &t : threads) t.join();
  EXPECT_FALSE(overlapped.load());
  EXPECT_EQ(counter, int64_t{kThreads} * kRounds);
  YMonitorDispose(&m);
}

}  // namespace
