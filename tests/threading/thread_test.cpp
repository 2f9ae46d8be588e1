/*
 * Exercises the thread functions of the library: argument checks, ids, joining, naming, sleeping,
 * wrapped handles and module thread procedures. Most tests hand a small start procedure a pointer
 * to atomics on the creator's stack, then compare what the thread stored. The creator must
 * therefore see the thread finish, by a join or a done flag, before those locals go away. Tests
 * that hide a system procedure, register a module or load the library by hand go through
 * RunInChild, so the change to process state stays out of the other tests.
 */
#include "ycore/thread.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../core/test_types.h"
#include "platform/kernel_procs.h"
#include "ycore/callback.h"
#include "ycore/error.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/wait_object.h"
#include "suppressed_spy.h"
#include "ytest.h"

namespace {

uint64_t Gettid() { return static_cast<uint64_t>(syscall(SYS_gettid)); }

// Gives the count at one moment only, so an exact value can be expected just where no other thread
// is taking or dropping references.
int32_t Count(HYObject h) { return static_cast<YObject *>(h)->refCount; }

YResult Nothing(void *) { return 0; }

using ytest::SuppressedSpy;

TEST(Thread, StartArgumentChecks) {
  HYThread h = nullptr;
  EXPECT_EQ(YThreadCreate(nullptr, nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hThreadStart");
  EXPECT_EQ(YThreadCreateN(nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hThreadStart");
  EXPECT_EQ(YThreadCreateParameterizedN(nullptr, nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hThreadStart");
  // With a parameter given, the missing start procedure is reported as pProc; with both null, as
  // above, it is reported as hThreadStart.
  int param = 0;
  EXPECT_EQ(YThreadCreate(nullptr, &param, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pProc");
  EXPECT_EQ(YThreadCreate(&Nothing, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phThread");
  // None of the failed calls above may have written to the output.
  EXPECT_EQ(h, nullptr);
  uint64_t id = 0;
  EXPECT_EQ(YThreadGetCurrentId(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  EXPECT_EQ(YThreadGetId(nullptr, &id), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hThread");
  EXPECT_EQ(YThreadJoin(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hThread");
  EXPECT_EQ(YThreadGetCurrent(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");  // kept as the interface names it
}

struct Seen {
  std::atomic<uint64_t> id{0};
  std::atomic<HYThread> current{nullptr};
  std::atomic<int> lastErrorBefore{1};
};

// Fails on purpose with -10 after storing what it saw, so the test can follow where a callback's
// failure goes.
YResult Reporting(void *p) {
  auto *seen = static_cast<Seen *>(p);
  uint64_t id = 0;
  YThreadGetCurrentId(&id);
  seen->id = id;
  HYThread self = nullptr;
  if (YThreadGetCurrent(&self) == 0) {
    seen->current = self;
    // The reference is dropped at once, so the stored pointer serves only to compare identity. The
    // creator's own reference keeps the object alive for that.
    YObjectUnref(self);
  }
  return YErrorSetLastCPA(-10, "fromThread");
}

TEST(Thread, FailingCallbackIsSuppressedAndNeverReachesTheCreator) {
  // The spy must be registered before the thread starts, or the one failure could pass uncounted.
  SuppressedSpy spy;
  Seen seen;
  // Sets a recognizable error on the creating thread. Neither the create, the join nor the
  // thread's own -10 may replace it.
  YErrorSetLastCPA(-12, "creatorsOwn");
  HYThread h = nullptr;
  ASSERT_EQ(YThreadCreate(&Reporting, &seen, &h), 0);
  // The join reports its own success, not the -10 that the callback returned.
  EXPECT_EQ(YThreadJoin(h), 0);
  EXPECT_LAST_ERROR(-12, nullptr, "creatorsOwn");
  EXPECT_EQ(spy.count.load(), 1);
  EXPECT_EQ(spy.last.load(), -10);
  // The id inside is the object's and the system's.
  uint64_t id = 0;
  ASSERT_EQ(YThreadGetId(h, &id), 0);
  EXPECT_EQ(id, seen.id.load());
  EXPECT_NE(id, Gettid());
  // h still holds its reference here, so an equal address means the same object and not a reused
  // one.
  EXPECT_EQ(seen.current.load(), h);
  // Joining an ended thread returns at once, and again.
  EXPECT_EQ(YThreadJoin(h), 0);
  void *handle = nullptr;
  EXPECT_EQ(YThreadGetOSHandle(h, &handle), 0);
  EXPECT_NE(handle, nullptr);
  EXPECT_EQ(YObjectUnref(h), 0);
}

YResult StoreGettid(void *p) {
  static_cast<std::atomic<uint64_t> *>(p)->store(Gettid());
  return 0;
}

TEST(Thread, IdIsTheSystemThreadId) {
  std::atomic<uint64_t> inside{0};
  HYThread h = nullptr;
  ASSERT_EQ(YThreadCreate(&StoreGettid, &inside, &h), 0);
  uint64_t id = 0;
  ASSERT_EQ(YThreadGetId(h, &id), 0);  // known as soon as the create returns
  EXPECT_EQ(YThreadJoin(h), 0);
  // Compared only after the join: before it the thread may not have stored yet, and inside could
  // still read 0.
  EXPECT_EQ(id, inside.load());
  uint64_t mine = 0;
  EXPECT_EQ(YThreadGetCurrentId(&mine), 0);
  EXPECT_EQ(mine, Gettid());
  YObjectUnref(h);
}

YResult WithParameter(HYObject hParameter, void *p) {
  static_cast<std::atomic<int32_t> *>(p)->store(Count(hParameter));
  return 0;
}

TEST(Thread, ParameterizedThreadHoldsItsParameterWhileItRuns) {
  HYObject parameter = testtypes::Make(testtypes::CTypeOf);
  std::atomic<int32_t> countInside{0};
  HYThread h = nullptr;
  ASSERT_EQ(YThreadCreateParameterized(&WithParameter, &countInside, parameter, &h), 0);
  EXPECT_EQ(YThreadJoin(h), 0);
  // One reference from Make and one held for the running thread give 2. The callback takes none
  // itself.
  EXPECT_EQ(countInside.load(), 2);
  EXPECT_EQ(Count(parameter), 1);  // let go when the callback returned
  YObjectUnref(h);
  YObjectUnref(parameter);
}

TEST(Thread, CurrentThreadObjectIsTheSameOnEveryCall) {
  // A std::thread is not started through YThreadCreate, so its object has to come from
  // YThreadGetCurrent alone.
  std::thread([] {
    HYThread a = nullptr, b = nullptr;
    ASSERT_EQ(YThreadGetCurrent(&a), 0);
    ASSERT_EQ(YThreadGetCurrent(&b), 0);
    EXPECT_EQ(a, b);
    uint64_t id = 0;
    EXPECT_EQ(YThreadGetId(a, &id), 0);
    EXPECT_EQ(id, Gettid());
    // Joining oneself would never return.
    EXPECT_EQ(YThreadJoin(a), -7);
    EXPECT_LAST_ERROR(-7, nullptr);
    // Each YThreadGetCurrent call gave a reference of its own, so the one object is released
    // twice.
    YObjectUnref(a);
    YObjectUnref(b);
  }).join();
}

TEST(Thread, WrappingHandles) {
  HYThread h = nullptr;
  EXPECT_EQ(YThreadCreateFromOSHandle(nullptr, 0, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "handle");
  // The value 1 only has to be non-null to get past the handle check. The call must fail on the
  // output pointer without using it.
  EXPECT_EQ(YThreadCreateFromOSHandle(reinterpret_cast<void *>(1), 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phThread");
  // A thread wrapped from a borrowed handle: the id through GetThreadId.
  HYThread started = nullptr;
  ASSERT_EQ(YThreadCreate(&Nothing, nullptr, &started), 0);
  void *handle = nullptr;
  ASSERT_EQ(YThreadGetOSHandle(started, &handle), 0);
  // The 0 marks the handle as borrowed: releasing h must not close it, because started still owns
  // it.
  ASSERT_EQ(YThreadCreateFromOSHandle(handle, 0, &h), 0);
  uint64_t a = 0, b = 0;
  EXPECT_EQ(YThreadGetId(h, &a), 0);
  EXPECT_EQ(YThreadGetId(started, &b), 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(YThreadJoin(h), 0);
  EXPECT_GE(YObjectUnref(h), 0);  // borrowed: still open
  // Joining through the first object after the wrapper is gone shows that its handle still works.
  EXPECT_EQ(YThreadJoin(started), 0);
  YObjectUnref(started);
}

TEST(Thread, WithoutGetThreadIdAWrappedHandleHasNoId) {
  EXPECT_EQ(ytest::RunInChild([] {
              // The order matters: the procedure has to be hidden before YThreadInitialize runs,
              // so that the library starts up without it.
              CHILD_CHECK(YThreadUninitialize() == 0);
              yplat::KernelProcHide("GetThreadId");
              CHILD_CHECK(YThreadInitialize() == 0);
              HYThread started = nullptr;
              CHILD_CHECK(YThreadCreate(&Nothing, nullptr, &started) == 0);
              void *handle = nullptr;
              CHILD_CHECK(YThreadGetOSHandle(started, &handle) == 0);
              HYThread h = nullptr;
              CHILD_CHECK(YThreadCreateFromOSHandle(handle, 0, &h) == 0);
              uint64_t id = 0;
              CHILD_CHECK(YThreadGetId(h, &id) == -1);
              CHILD_CHECK(ytest::LastErrorIs(-1, nullptr));
              CHILD_CHECK(YThreadGetId(started, &id) == 0);  // started here: known
              CHILD_CHECK(YThreadJoin(h) == 0);
              YObjectUnref(h);
              YObjectUnref(started);
            }),
            0);
}

// Reads the name the kernel holds for a thread of this process; getline drops the line end. Once
// the thread has ended its entry is gone and the result is empty, so callers keep the thread
// running while they ask.
std::string CommOf(uint64_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

TEST(Thread, WithoutSetThreadDescriptionNamingDoesNothing) {
  EXPECT_EQ(ytest::RunInChild([] {
              CHILD_CHECK(YThreadUninitialize() == 0);
              yplat::KernelProcHide("SetThreadDescription");
              CHILD_CHECK(YThreadInitialize() == 0);
              std::thread([] {
                std::string before = CommOf(Gettid());
                HYThread self = nullptr;
                CHILD_CHECK(YThreadGetCurrent(&self) == 0);
                HYString name = nullptr;
                CHILD_CHECK(YStringCreateFromStrOrCharsA("renamed", -1, &name) == 0);
                // Naming still returns 0 without the system procedure; only the unchanged name
                // below shows that nothing was done.
                CHILD_CHECK(YThreadSetNameN(self, name) == 0);
                CHILD_CHECK(CommOf(Gettid()) == before);
                YStringFree(name);
                YObjectUnref(self);
              }).join();
            }),
            0);
}

TEST(Thread, DisposalReportsAFailedClose) {
  EXPECT_EQ(ytest::RunInChild([] {
              // With GetThreadId hidden, wrapping the false handle below cannot call it, which
              // leaves the close as the step that fails.
              yplat::KernelProcHide("GetThreadId");
              CHILD_CHECK(YThreadUninitialize() == 0);
              CHILD_CHECK(YThreadInitialize() == 0);
              static uint32_t notARecord[2] = {0x12345678, 1};
              HYThread h = nullptr;
              // The 1 hands the handle over to the object, so the last release has to close it.
              // Tests with a borrowed handle pass 0.
              CHILD_CHECK(YThreadCreateFromOSHandle(notARecord, 1, &h) == 0);
              CHILD_CHECK(YObjectUnref(h) < 0);
              auto chain = ytest::TakeLastError();
              // The last record of the chain carries the system call's own error, the same 6 that
              // SetEvent leaves in ThreadHandleIsAWaitObject.
              CHILD_CHECK(!chain.empty() && chain.back().externalError == 6);
              CHILD_CHECK(chain.back().externalCallStack == "   at CloseHandle\r\n");
            }),
            0);
}


struct NameCase {
  const char *name;
  const char *shown;
};

// Keeps its thread alive until the creator sets the flag. The creator must do so before it joins
// or waits without a limit, or neither would return.
YResult WaitForFlag(void *p) {
  auto *flag = static_cast<std::atomic<int> *>(p);
  while (flag->load() == 0) sched_yield();
  return 0;
}

TEST(Thread, NamesAreCutAtFifteenBytesOnACharacterBoundary) {
  const NameCase cases[] = {
      {"abcdefghijklmnopqrst", "abcdefghijklmno"},  // 20 bytes
      {"abcdefghijklmn\xc3\xa9xyz", "abcdefghijklmn"},  // é would straddle byte 15
      {"short", "short"},
      {"", ""},
  };
  // In the second case 14 letters fill bytes 1 to 14 and the two bytes of é would be 15 and 16.
  // Half a character may not be kept, so the result is 14 bytes long, not 15.
  for (const NameCase &c : cases) {
    std::atomic<int> flag{0};
    HYThread h = nullptr;
    ASSERT_EQ(YThreadCreate(&WaitForFlag, &flag, &h), 0);
    HYString name = nullptr;
    ASSERT_EQ(YStringCreateFromStrOrCharsA(c.name, -1, &name), 0);
    EXPECT_EQ(YThreadSetNameN(h, name), 0);
    uint64_t id = 0;
    ASSERT_EQ(YThreadGetId(h, &id), 0);
    // The thread must still be spinning here, since its name can only be read while it lives; the
    // flag is set afterwards.
    EXPECT_EQ(CommOf(id), c.shown) << c.name;
    flag = 1;
    EXPECT_EQ(YThreadJoin(h), 0);
    YStringFree(name);
    YObjectUnref(h);
  }
  // The calling thread, and a null name (empty).
  std::thread([] {
    HYThread self = nullptr;
    ASSERT_EQ(YThreadGetCurrent(&self), 0);
    HYString name = nullptr;
    ASSERT_EQ(YStringCreateFromStrOrCharsA("self-named", -1, &name), 0);
    EXPECT_EQ(YThreadSetNameN(self, name), 0);
    EXPECT_EQ(CommOf(Gettid()), "self-named");
    EXPECT_EQ(YThreadSetNameN(self, nullptr), 0);
    EXPECT_EQ(YThreadSetNameN(nullptr, name), -11);
    EXPECT_LAST_ERROR(-11, nullptr, "hThread");
    YStringFree(name);
    YObjectUnref(self);
  }).join();
}

TEST(Thread, SleepChecksAndLasts) {
  EXPECT_EQ(YThreadSleep(-1), -12);
  EXPECT_LAST_ERROR(-12, "milliseconds is less than zero", "milliseconds");
  EXPECT_EQ(YThreadSleep(0), 0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(YThreadSleep(30), 0);
  // Only a lower bound is checked, as a sleep may last longer on a busy machine. The steady clock
  // is not moved by changes to the system time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(Thread, ThreadHandleIsAWaitObject) {
  std::atomic<int> flag{0};
  HYThread h = nullptr;
  ASSERT_EQ(YThreadCreate(&WaitForFlag, &flag, &h), 0);
  void *handle = nullptr;
  ASSERT_EQ(YThreadGetOSHandle(h, &handle), 0);
  // A thread handle wrapped as an event: the one wait serves every kind.
  HYSyncEvent wrapped = nullptr;
  ASSERT_EQ(YSyncEventCreateFromOSHandle(handle, 0, &wrapped), 0);
  // Starts at 1 so that the 0 expected below must have been written by the wait. A wait that times
  // out still returns 0; signaled alone tells the outcome.
  YBoolean signaled = 1;
  EXPECT_EQ(YWaitObjectWaitForTimed(wrapped, 0, &signaled), 0);
  EXPECT_EQ(signaled, 0);
  // Has to come before the next wait, which has no time limit and ends only with the thread.
  flag = 1;
  EXPECT_EQ(YWaitObjectWaitForTimed(wrapped, -1, &signaled), 0);
  EXPECT_EQ(signaled, 1);
  // Setting it fails as the system call does on a wrong handle.
  EXPECT_EQ(YSyncEventSet(wrapped), -10);
  auto chain = ytest::TakeLastError();
  // Two records: the -10 that the call returned at index 0, and the failed system call beneath it
  // at index 1.
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[1].code, -91);
  EXPECT_EQ(chain[1].externalError, 6);
  EXPECT_EQ(chain[1].externalCallStack, "   at SetEvent\r\n");
  // The wrapper only borrows the handle, so it goes before the thread object that owns it.
  YObjectUnref(wrapped);
  YObjectUnref(h);
}

// Threads that the creator lets go of: the thread keeps its object.
struct Outliving {
  std::atomic<HYThread> created{nullptr};
  std::atomic<int> released{0};
  // 0 means not yet judged, 1 that the thread found its own object still held, 2 that it did not.
  std::atomic<int> same{0};
  std::atomic<int> done{0};
};

YResult ReadsItself(void *p) {
  auto *o = static_cast<Outliving *>(p);
  while (o->released.load() == 0) sched_yield();
  HYThread self = nullptr;
  if (YThreadGetCurrent(&self) == 0) {
    // Two references at least are expected: the one the thread keeps on its own object and the one
    // YThreadGetCurrent just gave. The creator's is already gone.
    o->same = self == o->created.load() && Count(self) >= 2 ? 1 : 2;
    YObjectUnref(self);
  }
  // Must be the last use of o, which lives on the creator's stack and may vanish as soon as done
  // is seen.
  o->done = 1;
  return 0;
}

TEST(ThreadThreads, ThreadOutlivesItsCreatorsRelease) {
  Outliving o;
  HYThread h = nullptr;
  ASSERT_EQ(YThreadCreate(&ReadsItself, &o, &h), 0);
  // Stored before released is set, so the thread cannot compare against a null pointer.
  o.created = h;
  // The thread is still spinning on released, so this release surely happens while it runs.
  // Afterwards h may not be used, and the test waits on done instead of joining.
  EXPECT_GE(YObjectUnref(h), 0);
  o.released = 1;
  while (o.done.load() == 0) sched_yield();
  EXPECT_EQ(o.same.load(), 1);
  // Let the thread's own release finish before the test ends.
  YThreadSleep(20);
}

TEST(ThreadThreads, FourThreadsJoinOne) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> flag{0};
    HYThread target = nullptr;
    ASSERT_EQ(YThreadCreate(&WaitForFlag, &flag, &target), 0);
    std::vector<std::thread> joiners;
    std::atomic<int> joined{0};
    for (int i = 0; i < 4; ++i) {
      joiners.emplace_back([&] {
        if (YThreadJoin(target) == 0) ++joined;
      });
    }
    // Set while the joiners are starting, so some may already be waiting and others may arrive as
    // the target ends. Repeating the rounds varies that timing.
    flag = 1;
    for (auto &t : joiners) t.join();
    EXPECT_EQ(joined.load(), 4);
    // And again after its end, from four threads at once.
    joiners.clear();
    for (int i = 0; i < 4; ++i) {
      joiners.emplace_back([&] {
        if (YThreadJoin(target) == 0) ++joined;
      });
    }
    for (auto &t : joiners) t.join();
    // The counter is not reset between the two groups: 4 and 4 make 8.
    EXPECT_EQ(joined.load(), 8);
    YObjectUnref(target);
  }
}

// Global because the module's thread procedures are given no context pointer.
std::atomic<int> gThreadInits{0}, gThreadUninits{0};
YResult CountThreadInit() {
  ++gThreadInits;
  return 0;
}
YResult CountThreadUninit(uint32_t) {
  ++gThreadUninits;
  return 0;
}
// Passed to YModuleRegister as the procedure that makes the module. The output is written only
// once the module is set up.
YResult CreateCountingModule(HYModule *phModule) {
  HYModule h = nullptr;
  if (YResult r = YModuleCreate(&h); r < 0) return r;
  YModuleSetOptions(h, YMOUnicode);
  YModuleSetThreadInit(h, &CountThreadInit);
  YModuleSetThreadUninit(h, &CountThreadUninit);
  *phModule = h;
  return 0;
}

TEST(Thread, ModuleThreadProceduresRanWhenTheJoinReturns) {
  EXPECT_EQ(ytest::RunInChild([] {
              HYModule module = nullptr;
              CHILD_CHECK(YModuleRegister(&CreateCountingModule, &module) == 0);
              // Read after registering, so calls made up to then do not count and the one new
              // thread must add exactly 1 to each.
              int inits = gThreadInits.load(), uninits = gThreadUninits.load();
              HYThread h = nullptr;
              CHILD_CHECK(YThreadCreate(&Nothing, nullptr, &h) == 0);
              CHILD_CHECK(YThreadJoin(h) == 0);
              CHILD_CHECK(gThreadInits.load() == inits + 1);
              // Checked right after the join with no delay, so the thread's uninit procedure must
              // have finished before the join returned.
              CHILD_CHECK(gThreadUninits.load() == uninits + 1);
              YObjectUnref(h);
              CHILD_CHECK(YModuleUnregister(&module) == 0);
            }),
            0);
}

std::string LibraryPath() { return std::string(YCORE_TEST_BINARY_DIR) + "/libYCore.so"; }

// The thread has to be out of the library's code when the join returns, since dlclose may unmap
// that code moments later. Many rounds give a late thread more chances to show.
TEST(ThreadThreads, CreateJoinAndUnloadTwoHundredTimes) {
  EXPECT_EQ(ytest::RunInChild([] {
              for (int i = 0; i < 200; ++i) {
                void *library = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
                CHILD_CHECK(library != nullptr);
                // Every library call in the loop goes through pointers looked up in this handle.
                // They are fetched anew each round, as they are not valid after dlclose.
                auto create = reinterpret_cast<YResult (*)(YThreadStartProc, void *, HYThread *)>(
                    dlsym(library, "YThreadCreate"));
                auto join = reinterpret_cast<YResult (*)(HYThread)>(dlsym(library, "YThreadJoin"));
                auto unref = reinterpret_cast<YResult (*)(HYObject)>(dlsym(library, "YObjectUnref"));
                CHILD_CHECK(create != nullptr && join != nullptr && unref != nullptr);
                HYThread h = nullptr;
                // Nothing belongs to the test program, so the start procedure stays mapped
                // whatever happens to the library.
                CHILD_CHECK(create(&Nothing, nullptr, &h) == 0);
                CHILD_CHECK(join(h) == 0);
                // The release runs library code too, so it has to come before dlclose.
                CHILD_CHECK(unref(h) == 0);
                CHILD_CHECK(dlclose(library) == 0);
              }
            }),
            0);
}

}  // namespace
