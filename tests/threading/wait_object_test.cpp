#include "ycore/wait_object.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/console_signals.h"
#include "platform/event_handle.h"
#include "ycore/core.h"
#include "ycore/object.h"
#include "ycore/thread.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// Resets through the type's reset operation, as YObjectReset does.
YResult Reset(HYObject h) {
  YObjectType *type = YTypeGetThis(h);
  if (type == nullptr || type->pReset == nullptr) return -5;
  return type->pReset(nullptr, h);
}

YBoolean Poll(HYWaitObject h) {
  YBoolean signaled = 7;
  EXPECT_EQ(YWaitObjectWaitForTimed(h, 0, &signaled), 0);
  return signaled;
}

struct Win32Chain {
  YResult code;
  int32_t external;
  std::string stack;
};

Win32Chain TakeWin32() {
  auto chain = ytest::TakeLastError();
  if (chain.empty()) return {0, 0, ""};
  return {chain.front().code, chain.back().externalError, chain.back().externalCallStack};
}

TEST(WaitObject, WaitChecks) {
  HYSyncEvent ev = nullptr;
  ASSERT_EQ(YSyncEventCreate(0, 0, &ev), 0);
  YBoolean signaled = 7;
  EXPECT_EQ(YWaitObjectWaitForTimed(ev, 0, &signaled), 0);
  EXPECT_EQ(signaled, 0);
  EXPECT_EQ(YWaitObjectWaitForTimed(ev, -2, &signaled), -12);
  EXPECT_LAST_ERROR(-12, "timeOutMilliseconds is less than minus one", "timeOutMilliseconds");
  EXPECT_EQ(YWaitObjectWaitForTimed(ev, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pResult");
  EXPECT_EQ(YWaitObjectWaitForTimed(nullptr, 0, &signaled), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hWaitObject");
  EXPECT_EQ(YWaitObjectWaitFor(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hWaitObject");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(YWaitObjectWaitForTimed(ev, 50, &signaled), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(signaled, 0);
  YObjectUnref(ev);
}

using FromOSHandleProc = YResult (*)(void *, YBoolean, HYObject *);
using GetOSHandleProc = YResult (*)(HYObject, void **);

struct KindCase {
  const char *name;
  FromOSHandleProc fromOSHandle;
  GetOSHandleProc getOSHandle;
  const char *outParam;
  const char *objectParam;
};

const KindCase kKinds[] = {
    {"mutex", &YMutexCreateFromOSHandle, &YMutexGetOSHandle, "phMutex", "hMutex"},
    {"semaphore", &YSemaphoreCreateFromOSHandle, &YSemaphoreGetOSHandle, "phSemaphore",
     "hSemaphore"},
    {"event", &YSyncEventCreateFromOSHandle, &YSyncEventGetOSHandle, "phSyncEvent",
     "hSyncEvent"},
};

TEST(WaitObject, WrappingAndReadingHandlesOfEveryKind) {
  for (const KindCase &k : kKinds) {
    SCOPED_TRACE(k.name);
    HYObject h = nullptr;
    EXPECT_EQ(k.fromOSHandle(reinterpret_cast<void *>(~uintptr_t{0}), 0, &h), -10);
    EXPECT_LAST_ERROR(-10, nullptr, "handle");
    EXPECT_EQ(k.fromOSHandle(nullptr, 0, &h), -11);
    EXPECT_LAST_ERROR(-11, nullptr, "handle");
    EXPECT_EQ(k.fromOSHandle(reinterpret_cast<void *>(~uintptr_t{0}), 0, nullptr), -11);
    EXPECT_LAST_ERROR(-11, nullptr, k.outParam);  // the out-variable first
    EXPECT_EQ(h, nullptr);
    void *handle = nullptr;
    EXPECT_EQ(k.getOSHandle(nullptr, &handle), -11);
    EXPECT_LAST_ERROR(-11, nullptr, k.objectParam);
  }
  // A borrowed handle stays open after its wrapper goes.
  HYSyncEvent owner = nullptr, borrower = nullptr;
  ASSERT_EQ(YSyncEventCreate(1, 0, &owner), 0);
  void *handle = nullptr;
  ASSERT_EQ(YSyncEventGetOSHandle(owner, &handle), 0);
  EXPECT_EQ(YSyncEventGetOSHandle(owner, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");
  ASSERT_EQ(YSyncEventCreateFromOSHandle(handle, 0, &borrower), 0);
  EXPECT_EQ(YSyncEventSet(borrower), 0);
  EXPECT_EQ(YObjectUnref(borrower), 0);
  EXPECT_EQ(Poll(owner), 1);  // still the same, open record
  YObjectUnref(owner);
}

TEST(WaitObject, DisposalReportsAFailedClose) {
  // The object runtime keeps an instance whose disposal failed: in a child.
  EXPECT_EQ(ytest::RunInChild([] {
              // Not a record of any kind: closing it fails as CloseHandle does.
              static uint32_t notARecord[2] = {0x12345678, 1};
              HYSemaphore s = nullptr;
              CHILD_CHECK(YSemaphoreCreateFromOSHandle(notARecord, 1, &s) == 0);
              CHILD_CHECK(YObjectUnref(s) < 0);
              Win32Chain c = TakeWin32();
              CHILD_CHECK(c.external == 6);
              CHILD_CHECK(c.stack == "   at CloseHandle\r\n");
              CHILD_CHECK(notARecord[1] == 1u);
            }),
            0);
}

TEST(WaitObject, TypesAndTheirTree) {
  HYType wait = nullptr, kind = nullptr;
  ASSERT_EQ(YWaitObjectTypeOf(&wait), 0);
  const YTypeOfProc kinds[] = {&YMutexTypeOf, &YSemaphoreTypeOf, &YSyncEventTypeOf};
  for (YTypeOfProc typeOf : kinds) {
    ASSERT_EQ(typeOf(&kind), 0);
    EXPECT_EQ(static_cast<YType *>(kind)->hBaseType, wait);
    EXPECT_NE(static_cast<YType *>(kind)->attributes & YASealed, 0u);
    YObjectUnref(kind);
  }
  EXPECT_NE(static_cast<YType *>(wait)->attributes & YAAbstract, 0u);
  YObjectUnref(wait);
}

TEST(Mutex, RecursiveOwnershipAndNonOwnerRelease) {
  HYMutex m = nullptr;
  EXPECT_EQ(YMutexCreate(0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phMutex");
  ASSERT_EQ(YMutexCreate(1, &m), 0);
  EXPECT_EQ(YWaitObjectWaitFor(m), 0);  // owned already: recursive
  EXPECT_EQ(YMutexRelease(m), 0);
  std::thread([m] {
    EXPECT_EQ(Poll(m), 0);  // another owner holds it
    EXPECT_EQ(YMutexRelease(m), -91);
    Win32Chain c = TakeWin32();
    EXPECT_EQ(c.code, -91);
    EXPECT_EQ(c.external, 288);
    EXPECT_EQ(c.stack, "   at ReleaseMutex\r\n");
  }).join();
  EXPECT_EQ(YMutexRelease(m), 0);
  EXPECT_EQ(YMutexRelease(m), -91);  // no longer owned
  EXPECT_EQ(TakeWin32().external, 288);
  EXPECT_EQ(YMutexRelease(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hMutex");
  YObjectUnref(m);
}

TEST(Mutex, AbandonedMutexFailsAndIsTaken) {
  HYMutex m = nullptr;
  ASSERT_EQ(YMutexCreate(0, &m), 0);
  std::thread([m] { EXPECT_EQ(YWaitObjectWaitFor(m), 0); }).join();  // ends owning it
  EXPECT_EQ(YWaitObjectWaitFor(m), -25);
  EXPECT_LAST_ERROR(-25, nullptr);
  std::thread([m] { EXPECT_EQ(Poll(m), 0); }).join();  // the wait took it
  EXPECT_EQ(YMutexRelease(m), 0);
  EXPECT_EQ(Poll(m), 1);
  EXPECT_EQ(YMutexRelease(m), 0);
  YObjectUnref(m);
}

TEST(Semaphore, CountsAndMaximum) {
  HYSemaphore s = nullptr;
  EXPECT_EQ(YSemaphoreCreate(-1, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "initialCount is less than zero", "initialCount");
  EXPECT_EQ(YSemaphoreCreate(0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phSemaphore");
  ASSERT_EQ(YSemaphoreCreate(2, &s), 0);
  EXPECT_EQ(Poll(s), 1);
  EXPECT_EQ(Poll(s), 1);
  EXPECT_EQ(Poll(s), 0);
  EXPECT_EQ(YSemaphoreRelease(s), 0);
  EXPECT_EQ(Poll(s), 1);
  EXPECT_EQ(YSemaphoreRelease(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hSemaphore");
  YObjectUnref(s);
  ASSERT_EQ(YSemaphoreCreate(0x7fffffff, &s), 0);
  EXPECT_EQ(YSemaphoreRelease(s), -91);
  Win32Chain c = TakeWin32();
  EXPECT_EQ(c.code, -91);
  EXPECT_EQ(c.external, 298);
  EXPECT_EQ(c.stack, "   at ReleaseSemaphore\r\n");
  YObjectUnref(s);
}

TEST(SyncEvent, AutoAndManualResetAndTheResetOperation) {
  HYSyncEvent autoEv = nullptr, manual = nullptr;
  EXPECT_EQ(YSyncEventCreate(0, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phSyncEvent");
  ASSERT_EQ(YSyncEventCreate(0, 1, &autoEv), 0);
  EXPECT_EQ(Poll(autoEv), 1);
  EXPECT_EQ(Poll(autoEv), 0);  // the wait consumed it
  ASSERT_EQ(YSyncEventCreate(1, 1, &manual), 0);
  EXPECT_EQ(Poll(manual), 1);
  EXPECT_EQ(Poll(manual), 1);
  EXPECT_EQ(Reset(manual), 0);
  EXPECT_EQ(Poll(manual), 0);
  EXPECT_EQ(Reset(nullptr), -5);  // no type to ask: the slot itself ignores null
  HYType type = nullptr;
  ASSERT_EQ(YSyncEventTypeOf(&type), 0);
  EXPECT_EQ(static_cast<YObjectType *>(type)->pReset(type, nullptr), 0);
  YObjectUnref(type);
  EXPECT_EQ(YSyncEventSet(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hSyncEvent");
  YObjectUnref(autoEv);
  YObjectUnref(manual);
}

// Waiters released by an event, counted.
struct Waiters {
  HYSyncEvent ev = nullptr;
  std::atomic<int> released{0};
  std::vector<std::thread> threads;
  explicit Waiters(YBoolean manual, int count) {
    EXPECT_EQ(YSyncEventCreate(manual, 0, &ev), 0);
    for (int i = 0; i < count; ++i) {
      threads.emplace_back([this] {
        if (YWaitObjectWaitFor(ev) == 0) ++released;
      });
    }
  }
  void WaitReleased(int n) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (released.load() < n && std::chrono::steady_clock::now() < until) sched_yield();
  }
  ~Waiters() {
    for (auto &t : threads) t.join();
    YObjectUnref(ev);
  }
};

TEST(SyncEventThreads, AutoResetSetReleasesExactlyOneWaiter) {
  Waiters w(0, 8);
  for (int set = 1; set <= 3; ++set) {
    EXPECT_EQ(YSyncEventSet(w.ev), 0);
    w.WaitReleased(set);
    YThreadSleep(20);  // time for a second waiter to slip through, were it wrong
    EXPECT_EQ(w.released.load(), set);
  }
  for (int rest = 4; rest <= 8; ++rest) {
    EXPECT_EQ(YSyncEventSet(w.ev), 0);
    w.WaitReleased(rest);
  }
}

TEST(SyncEventThreads, ManualResetSetReleasesAllAndStaysSet) {
  Waiters w(1, 8);
  YThreadSleep(10);
  EXPECT_EQ(YSyncEventSet(w.ev), 0);
  w.WaitReleased(8);
  EXPECT_EQ(w.released.load(), 8);
  EXPECT_EQ(Poll(w.ev), 1);
  EXPECT_EQ(Reset(w.ev), 0);
  EXPECT_EQ(Poll(w.ev), 0);
}

TEST(SemaphoreThreads, ReleasesAndWaitsBalance) {
  HYSemaphore s = nullptr;
  ASSERT_EQ(YSemaphoreCreate(0, &s), 0);
  std::atomic<int> taken{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int n = 0; n < 2000; ++n) {
        if (YWaitObjectWaitFor(s) == 0) ++taken;
      }
    });
    threads.emplace_back([&] {
      for (int n = 0; n < 2000; ++n) YSemaphoreRelease(s);
    });
  }
  for (auto &t : threads) t.join();
  EXPECT_EQ(taken.load(), 8000);
  EXPECT_EQ(Poll(s), 0);
  YObjectUnref(s);
}

TEST(MutexThreads, MutualExclusion) {
  HYMutex m = nullptr;
  ASSERT_EQ(YMutexCreate(0, &m), 0);
  int64_t counter = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int n = 0; n < 5000; ++n) {
        YBoolean got = 0;
        if (n % 2 == 0) {
          YWaitObjectWaitFor(m);
        } else {
          while (YWaitObjectWaitForTimed(m, 1, &got) == 0 && got == 0) {
          }
        }
        ++counter;
        YMutexRelease(m);
      }
    });
  }
  for (auto &t : threads) t.join();
  EXPECT_EQ(counter, 20000);
  YObjectUnref(m);
}

// Three threads released by the exit event; signal (if any) is sent once
// they wait.
void ExpectThreeReleased(int signal) {
  std::atomic<int> released{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) {
    threads.emplace_back([&] {
      if (YExitEventWaitFor() == 0) ++released;
    });
  }
  if (signal != 0) {
    YThreadSleep(30);
    CHILD_CHECK(released.load() == 0);
    kill(getpid(), signal);
  }
  for (auto &t : threads) t.join();
  CHILD_CHECK(released.load() == 3);
}

TEST(ExitEventThreads, ConsoleSignalsSetTheExitEvent) {
  int status = ytest::RunInChild([] {
    CHILD_CHECK(YExitEventWaitFor() == -11);
    CHILD_CHECK(ytest::LastErrorIs(-11, nullptr, "hWaitObject"));
    CHILD_CHECK(YExitEventRegister() == 0);
    raise(SIGINT);
    ExpectThreeReleased(0);
    CHILD_CHECK(YExitEventRegister() == 0);  // a second registration changes nothing
    ExpectThreeReleased(0);                  // still set: manual reset
    yplat::EventReset(yplat::ConsoleExitEventHandle());
    ExpectThreeReleased(SIGTERM);
    CHILD_CHECK(YCoreOnExitEx(0) == 0);
    raise(SIGINT);  // the previous action again: the default ends the process
    _exit(0);
  });
  EXPECT_EQ(status, 128 + SIGINT);
}

}  // namespace
