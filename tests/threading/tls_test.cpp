#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/thread_exit.h"
#include "platform/thread_exit.h"
#include "platform/thread_slots.h"
#include "threading/tls.h"
#include "ycore/tls.h"
#include "ytest.h"

namespace {

// What a destructor saw: the probe it was given, whether its own slot read
// null at that moment, and the value of a slot it was asked to watch.
struct Release {
  int id;
  bool ownSlotNull;
  void *watched;
};

std::mutex gLogLock;
std::vector<Release> gLog;

struct Probe {
  HYTls slot;
  int id;
  HYTls watch = nullptr;
};

void RecordRelease(void *value) {
  auto *probe = static_cast<Probe *>(value);
  Release r{probe->id, YTlsGetValueRaw(probe->slot) == nullptr,
            probe->watch != nullptr ? YTlsGetValueRaw(probe->watch) : nullptr};
  std::lock_guard<std::mutex> lock(gLogLock);
  gLog.push_back(r);
}

std::vector<Release> TakeLog() {
  std::lock_guard<std::mutex> lock(gLogLock);
  std::vector<Release> out;
  out.swap(gLog);
  return out;
}

std::vector<int> Ids(const std::vector<Release> &log) {
  std::vector<int> ids;
  for (const Release &r : log) ids.push_back(r.id);
  return ids;
}

HYTls NewSlot(YTlsDestructorProc destructor = RecordRelease) {
  YTlsInitialize();
  HYTls slot = nullptr;
  EXPECT_EQ(YTlsCreate(destructor, &slot), 0);
  return slot;
}

TEST(Tls, NeverSetValueIsNullAndSucceeds) {
  HYTls slot = NewSlot();
  int sentinel = 0;
  void *value = &sentinel;
  EXPECT_EQ(YTlsGetValue(slot, &value), 0);
  EXPECT_EQ(value, nullptr);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  EXPECT_EQ(YTlsGetValueRaw(slot), nullptr);

  // A new slot that reuses a freed slot's index starts null too.
  Probe probe{slot, 1};
  EXPECT_EQ(YTlsSetValue(slot, &probe), 0);
  EXPECT_EQ(YTlsFree(slot), 0);
  TakeLog();
  HYTls again = NewSlot();
  value = &sentinel;
  EXPECT_EQ(YTlsGetValue(again, &value), 0);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(YTlsFree(again), 0);
  EXPECT_TRUE(TakeLog().empty());
}

TEST(Tls, SetReplacesWithoutReleasing) {
  HYTls slot = NewSlot();
  Probe a{slot, 1}, b{slot, 2};
  void *value = nullptr;
  EXPECT_EQ(YTlsSetValue(slot, &a), 0);
  EXPECT_EQ(YTlsSetValue(slot, &b), 0);
  EXPECT_EQ(YTlsGetValue(slot, &value), 0);
  EXPECT_EQ(value, &b);
  EXPECT_NE(YTlsSetValueRaw(slot, &a), 0);
  EXPECT_EQ(YTlsGetValueRaw(slot), &a);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(YTlsSetValue(slot, nullptr), 0);
  EXPECT_EQ(YTlsFree(slot), 0);
  EXPECT_TRUE(TakeLog().empty());
}

TEST(Tls, ArgumentErrorsNameTheParameter) {
  HYTls slot = NewSlot();
  void *value = nullptr;
  struct Case {
    const char *param;
    std::function<YResult()> call;
  } cases[] = {
      {"phTls", [] { return YTlsCreate(RecordRelease, nullptr); }},
      {"hTls", [] { return YTlsFree(nullptr); }},
      {"hTls", [] { return YTlsGetValue(nullptr, nullptr); }},  // hTls is checked first
      {"ppValue", [&] { return YTlsGetValue(slot, nullptr); }},
      {"hTls", [&] { return YTlsGetValue(nullptr, &value); }},
      {"hTls", [] { return YTlsSetValue(nullptr, nullptr); }},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.call(), -11) << c.param;
    EXPECT_LAST_ERROR(-11, "Argument is NULL", c.param);
  }
  // The raw forms record nothing.
  EXPECT_EQ(YTlsGetValueRaw(nullptr), nullptr);
  EXPECT_EQ(YTlsSetValueRaw(nullptr, &value), 0);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  EXPECT_EQ(YTlsFree(slot), 0);
}

// A Win32 failure: the finer code over the -91 record of the failed call.
void ExpectWin32Failure(YResult result, YResult code, uint32_t win32, const char *callStack) {
  EXPECT_EQ(result, code);
  std::vector<ytest::Error> chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].code, code);
  EXPECT_EQ(chain[1].code, -91);
  EXPECT_EQ(chain[1].externalError, static_cast<int32_t>(win32));
  EXPECT_EQ(chain[1].externalCallStack, callStack);
}

TEST(Tls, SystemFailuresAreWin32Errors) {
  YTlsInitialize();
  // A record whose index the system never handed out.
  YTls bogus{PTHREAD_KEYS_MAX + 7, nullptr, nullptr, nullptr};
  int sentinel = 0;
  void *value = &sentinel;
  ExpectWin32Failure(YTlsGetValue(&bogus, &value), -10, 87, "   at TlsGetValue\r\n");
  EXPECT_EQ(value, &sentinel);
  ExpectWin32Failure(YTlsSetValue(&bogus, &sentinel), -10, 87, "   at TlsSetValue\r\n");
  EXPECT_EQ(YTlsSetValueRaw(&bogus, &sentinel), 0);
  EXPECT_EQ(YTlsGetValueRaw(&bogus), nullptr);
  EXPECT_TRUE(ytest::TakeLastError().empty());

  // A slot whose system index went away: the record is still unlinked and freed.
  HYTls slot = NewSlot();
  ASSERT_EQ(pthread_key_delete(slot->index), 0);
  ExpectWin32Failure(YTlsFree(slot), -10, 87, "   at TlsFree\r\n");
  YTlsReleaseThreadObjects();  // walks the registry without the freed record
}

void CreateWithoutFreeIndex() {
  YTlsInitialize();
  pthread_key_t key;
  while (pthread_key_create(&key, nullptr) == 0) {
  }
  int sentinel = 0;
  HYTls slot = reinterpret_cast<HYTls>(&sentinel);
  CHILD_CHECK(YTlsCreate(RecordRelease, &slot) == -4);
  CHILD_CHECK(slot == reinterpret_cast<HYTls>(&sentinel));
  std::vector<ytest::Error> chain = ytest::TakeLastError();
  CHILD_CHECK(chain.size() == 2u);
  CHILD_CHECK(chain[0].code == -4);
  CHILD_CHECK(chain[1].code == -91 && chain[1].externalError == 8);
  CHILD_CHECK(chain[1].externalCallStack == "   at TlsAlloc\r\n");
}

TEST(Tls, CreateFailsWhenTheSystemHasNoIndexLeft) {
  EXPECT_EQ(ytest::RunInChild(CreateWithoutFreeIndex), 0);
}

// Runs fn on a thread of each kind that the library did not create.
struct ThreadKind {
  const char *name;
  void (*run)(void (*fn)());
};

void *CallFn(void *fn) {
  reinterpret_cast<void (*)()>(fn)();
  return nullptr;
}

void *CallFnThenExit(void *fn) {
  reinterpret_cast<void (*)()>(fn)();
  pthread_exit(nullptr);
}

void RunPthread(void *(*entry)(void *), void (*fn)()) {
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, nullptr, entry, reinterpret_cast<void *>(fn)), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

const ThreadKind kThreadKinds[] = {
    {"std::thread", [](void (*fn)()) { std::thread(fn).join(); }},
    {"pthread returning", [](void (*fn)()) { RunPthread(CallFn, fn); }},
    {"pthread_exit", [](void (*fn)()) { RunPthread(CallFnThenExit, fn); }},
};

HYTls gSlot;
Probe gProbe;

TEST(TlsThreads, ForeignThreadsReleaseTheirValuesAtTheirEnd) {
  gSlot = NewSlot();
  gProbe = {gSlot, 7};
  void (*setters[])() = {
      [] { EXPECT_EQ(YTlsSetValue(gSlot, &gProbe), 0); },
      [] { EXPECT_NE(YTlsSetValueRaw(gSlot, &gProbe), 0); },
  };
  for (const ThreadKind &kind : kThreadKinds) {
    for (auto setter : setters) {
      kind.run(setter);
      std::vector<Release> log = TakeLog();
      ASSERT_EQ(log.size(), 1u) << kind.name;
      EXPECT_EQ(log[0].id, 7) << kind.name;
      EXPECT_TRUE(log[0].ownSlotNull) << kind.name;
    }
  }
  EXPECT_EQ(YTlsFree(gSlot), 0);
  EXPECT_TRUE(TakeLog().empty());
}

HYTls gOld, gFreed, gNew, gPlain, gUnset;
Probe gOldProbe, gFreedProbe, gNewProbe;

TEST(TlsThreads, ThreadEndClearsThenReleasesNewestFirst) {
  gOld = NewSlot();
  gFreed = NewSlot();
  gNew = NewSlot();
  gPlain = NewSlot(nullptr);
  gUnset = NewSlot();
  gOldProbe = {gOld, 1, gNew};
  gFreedProbe = {gFreed, 2};
  gNewProbe = {gNew, 3, gOld};
  std::thread([] {
    YTlsSetValue(gOld, &gOldProbe);
    YTlsSetValue(gFreed, &gFreedProbe);
    YTlsSetValue(gNew, &gNewProbe);
    YTlsSetValue(gPlain, &gOldProbe);
    YTlsFree(gFreed);  // unlinked from the middle; released now, by its own thread
  }).join();
  std::vector<Release> log = TakeLog();
  ASSERT_EQ(Ids(log), (std::vector<int>{2, 3, 1}));
  EXPECT_TRUE(log[1].ownSlotNull);
  EXPECT_TRUE(log[2].ownSlotNull);
  EXPECT_EQ(log[1].watched, &gOldProbe);  // the older slot is still set
  EXPECT_EQ(log[2].watched, nullptr);     // the newer one was already released
  for (HYTls slot : {gOld, gNew, gPlain, gUnset}) EXPECT_EQ(YTlsFree(slot), 0);
  EXPECT_TRUE(TakeLog().empty());
}

// The calling thread frees the slot while another thread holds a value in it.
TEST(TlsThreads, FreeReleasesOnlyTheCallingThreadsValue) {
  struct Case {
    const char *name;
    bool setOwn;
    bool clearOwn;
    std::vector<int> released;
  } cases[] = {
      {"own value set", true, false, {1}},
      {"own value never set", false, false, {}},
      {"own value set back to null", true, true, {}},
  };
  for (const Case &c : cases) {
    HYTls slot = NewSlot();
    Probe mine{slot, 1}, theirs{slot, 2};
    std::atomic<bool> stored{false}, freed{false};
    std::thread other([&] {
      YTlsSetValue(slot, &theirs);
      stored = true;
      while (!freed) std::this_thread::yield();
    });
    while (!stored) std::this_thread::yield();
    if (c.setOwn) YTlsSetValue(slot, &mine);
    if (c.clearOwn) YTlsSetValue(slot, nullptr);
    EXPECT_EQ(YTlsFree(slot), 0) << c.name;
    freed = true;
    other.join();  // its value went with the slot
    EXPECT_EQ(Ids(TakeLog()), c.released) << c.name;
  }
}

// A use after the exit work ran, from a later key destructor, arms the
// thread again and is released in the next round.
pthread_key_t gLateKey;
Probe gLateProbe;

void SetDuringTeardown(void *) { YTlsSetValue(gLateProbe.slot, &gLateProbe); }

TEST(TlsThreads, UseDuringTeardownIsReleasedToo) {
  gLateProbe = {NewSlot(), 5};
  uint32_t exitKey = 0;
  ASSERT_TRUE(yplat::ThreadExitKey(&exitKey));
  std::vector<pthread_key_t> below;
  while (true) {
    ASSERT_EQ(pthread_key_create(&gLateKey, SetDuringTeardown), 0);
    if (gLateKey > exitKey) break;
    below.push_back(gLateKey);
  }
  for (pthread_key_t key : below) pthread_key_delete(key);
  std::thread([] {
    YTlsGetValueRaw(gLateProbe.slot);
    pthread_setspecific(gLateKey, &gLateProbe);
  }).join();
  EXPECT_EQ(Ids(TakeLog()), (std::vector<int>{5}));
  pthread_key_delete(gLateKey);
  EXPECT_EQ(YTlsFree(gLateProbe.slot), 0);
}

TEST(TlsThreads, RunNowReleasesOnceAndLaterUsesAgain) {
  gSlot = NewSlot();
  gProbe = {gSlot, 1};
  // After running now, the thread's end runs the exit work only when the
  // library was used again.
  void (*afterRunNow[])() = {
      [] { yplat::SlotSet(gSlot->index, &gProbe); },  // stored without a library call
      [] { YTlsSetValue(gSlot, &gProbe); },
  };
  std::vector<int> releasedAtEnd[] = {{}, {2}};
  for (int i = 0; i < 2; ++i) {
    gProbe.id = 1;
    std::thread([i, &afterRunNow] {
      YTlsSetValue(gSlot, &gProbe);
      yplat::ThreadExitRunNow();
      EXPECT_EQ(Ids(TakeLog()), (std::vector<int>{1}));
      EXPECT_EQ(yplat::SlotGet(gSlot->index), nullptr);  // read without a library call
      gProbe.id = 2;
      afterRunNow[i]();
    }).join();
    EXPECT_EQ(Ids(TakeLog()), releasedAtEnd[i]) << i;
  }
  EXPECT_EQ(YTlsFree(gSlot), 0);
}

// glibc wipes the values of keys below the exit key before running it; a
// slot made while such a key is free must still be released.
void SlotAboveFreedLowerKey() {
  ycore::UninstallThreadExit();
  pthread_key_t low;
  CHILD_CHECK(pthread_key_create(&low, nullptr) == 0);
  CHILD_CHECK(ycore::InstallThreadExit() == 0);
  CHILD_CHECK(pthread_key_delete(low) == 0);
  gSlot = NewSlot();
  gProbe = {gSlot, 9};
  std::thread([] { YTlsSetValue(gSlot, &gProbe); }).join();
  CHILD_CHECK(Ids(TakeLog()) == std::vector<int>{9});
}

TEST(TlsThreads, SlotMadeBelowTheExitKeyIsStillReleased) {
  EXPECT_EQ(ytest::RunInChild(SlotAboveFreedLowerKey), 0);
}

// After unload no thread's end calls into the library, armed or not.
void NoExitWorkAfterUninstall() {
  gSlot = NewSlot();
  gProbe = {gSlot, 4};
  std::atomic<bool> armed{false}, removed{false};
  std::thread early([&] {
    YTlsSetValue(gSlot, &gProbe);
    armed = true;
    while (!removed) std::this_thread::yield();
  });
  while (!armed) std::this_thread::yield();
  ycore::UninstallThreadExit();
  removed = true;
  early.join();
  std::thread([] { YTlsSetValue(gSlot, &gProbe); }).join();
  CHILD_CHECK(TakeLog().empty());
}

TEST(TlsThreads, NoExitWorkAfterUninstall) {
  EXPECT_EQ(ytest::RunInChild(NoExitWorkAfterUninstall), 0);
}

// Slots made, set and freed on many threads at once while others end.
std::atomic<int> gReleased;
void CountRelease(void *) { gReleased.fetch_add(1, std::memory_order_relaxed); }

TEST(TlsThreads, ConcurrentCreateFreeAndThreadEnd) {
  YTlsInitialize();
  gReleased = 0;
  constexpr int kThreads = 8, kSlotsEach = 50;
  std::vector<HYTls> kept[kThreads];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &kept] {
      static int value;
      for (int i = 0; i < kSlotsEach; ++i) {
        HYTls slot = nullptr;
        ASSERT_EQ(YTlsCreate(CountRelease, &slot), 0);
        ASSERT_EQ(YTlsSetValue(slot, &value), 0);
        if (i % 2 == 0)
          ASSERT_EQ(YTlsFree(slot), 0);  // released now, by this thread
        else
          kept[t].push_back(slot);  // released at this thread's end
      }
    });
  }
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(gReleased.load(), kThreads * kSlotsEach);
  for (auto &slots : kept)
    for (HYTls slot : slots) EXPECT_EQ(YTlsFree(slot), 0);
  EXPECT_EQ(gReleased.load(), kThreads * kSlotsEach);
}

}  // namespace
