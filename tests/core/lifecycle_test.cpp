// Start-up and shutdown of the whole library. Each test runs in a child
// process: a shutdown is for good.
#include <dlfcn.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "core/lifecycle.h"
#include "test_module.h"
#include "ycore/core.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ytest.h"

namespace {

using testmod::gCalls;
using testmod::gRecipe;

// Two signs have to agree: the core module can be had, and the shutdown flag is not set. The
// reference is given back at once, so probing does not change the module's count.
bool CoreUp() {
  HYModule core = nullptr;
  if (YCoreModuleOf(&core) < 0) return false;
  YObjectUnref(core);
  return !ycore::CoreIsShutDown();
}

TEST(Lifecycle, HostStartsAreCountedAndAShutdownIsFinal) {
  EXPECT_EQ(ytest::RunInChild([] {
              CHILD_CHECK(YCoreOnStart() == 0);
              CHILD_CHECK(YCoreOnStart() == 0);
              // Two starts need two exits: this one takes the count from 2 to 1 and the core stays
              // up, the next one reaches 0 and shuts it down.
              CHILD_CHECK(YCoreOnExitEx(0) == 0);
              CHILD_CHECK(CoreUp());
              CHILD_CHECK(YCoreOnExitEx(0) == 0);
              CHILD_CHECK(ycore::CoreIsShutDown());
              ytest::ClearLastError();
              // A start after shutdown is refused with -7 and must not raise the count either.
              CHILD_CHECK(YCoreOnStart() == -7);
              CHILD_CHECK(ycore::gCore.startCount == 0);
              CHILD_CHECK(ytest::TakeLastError().empty());  // reported, not kept
              HYModule core = nullptr;
              CHILD_CHECK(YCoreModuleOf(&core) == -7);
              CHILD_CHECK(core == nullptr);
              HYModule variable = nullptr;
              CHILD_CHECK(YModuleRegister(&testmod::Create, &variable) == -7);
              // After shutdown the failures are returned, never recorded.
              CHILD_CHECK(ytest::TakeLastError().empty());
            }),
            0);
}

TEST(Lifecycle, ExitWithoutStartShutsDownAtOnce) {
  EXPECT_EQ(ytest::RunInChild([] {
              // With no start counted, a single exit is already the last one.
              CHILD_CHECK(YCoreOnExitEx(0) == 0);
              CHILD_CHECK(ycore::CoreIsShutDown());
              CHILD_CHECK(ycore::gCore.coreModule == nullptr);
              CHILD_CHECK(ycore::gCore.moduleMonitorReady == 0);
            }),
            0);
}

TEST(Lifecycle, ShutdownReleasesEverything) {
  EXPECT_EQ(ytest::RunInChild([] {
              testmod::Reset();
              testmod::StopSpying();
              gRecipe.types = {&YObjectTypeOf, &YModuleTypeOf};
              // Shutdown sets the registered variable back to null, so its address has to stay
              // valid until then; the same holds for the other tests that register a module.
              static HYModule variable = nullptr;
              CHILD_CHECK(YModuleRegister(&testmod::Create, &variable) == 0);
              HYModule *modules = nullptr;
              int32_t count = 0;
              CHILD_CHECK(YModuleGetLoadedModules(&modules, &count) == 0);
              // The array and its module references belong to the caller, and must go back before
              // the exit for the leak check to pass.
              CHILD_CHECK(YObjectUnrefArray(modules, count) == 0);
              CHILD_CHECK(YCoreOnExitEx(0) == 0);
              CHILD_CHECK(variable == nullptr);
              CHILD_CHECK(ytest::NoLeaks());
            }),
            0);
}

TEST(Lifecycle, ShutdownFinishesAFailingModuleAndStops) {
  EXPECT_EQ(ytest::RunInChild([] {
              testmod::Reset();
              gRecipe.threadUninit = &testmod::ThreadUninitOk;
              gRecipe.uninit = &testmod::UninitFails;
              static HYModule variable = nullptr;
              CHILD_CHECK(YModuleRegister(&testmod::Create, &variable) == 0);
              CHILD_CHECK(YCoreOnExitEx(0) == -5);
              // The failing step does not cut the module's own clean-up short: its data file step
              // still follows, and only then is -5 returned. The 0 in brackets is the terminating
              // flag of an ordinary exit.
              CHILD_CHECK(gCalls == (std::vector<std::string>{"threadUninit(0)", "uninit(0)",
                                                              "dataFile"}));
              CHILD_CHECK(variable == nullptr);
              CHILD_CHECK(ycore::CoreIsShutDown());
              // Stopped there: the core module is still listed, the state stays.
              CHILD_CHECK(ycore::gCore.moduleList.count == 1);
              CHILD_CHECK(ycore::gCore.moduleMonitorReady == 1);
            }),
            0);
}

// A global, since the two writers below are plain function pointers and cannot capture anything.
// It is set before the child starts, so the child inherits the descriptor.
int gPipe = -1;

// Writes a letter for the callback and a digit for its flag, straight to the descriptor, so no
// buffer needs flushing while the process is ending.
YResult WriteThreadUninit(uint32_t terminating) {
  (void)!write(gPipe, terminating ? "T1" : "T0", 2);
  return 0;
}

YResult WriteUninit(uint32_t terminating) {
  (void)!write(gPipe, terminating ? "U1" : "U0", 2);
  return 0;
}

TEST(Lifecycle, ProcessExitRunsTheTerminatingPath) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  gPipe = fds[1];
  EXPECT_EQ(ytest::RunInChild([] {
              testmod::Reset();
              gRecipe.threadUninit = &WriteThreadUninit;
              gRecipe.uninit = &WriteUninit;
              static HYModule variable = nullptr;
              CHILD_CHECK(YModuleRegister(&testmod::Create, &variable) == 0);
              // No exit call of the core comes first: ending the process must run the callbacks by
              // itself, with the flag set to 1, hence T1 before U1.
              exit(0);
            }),
            0);
  // The parent closes its own write end first; otherwise the read would block if the child had
  // written nothing.
  close(fds[1]);
  char text[16] = {};
  ssize_t n = read(fds[0], text, sizeof text - 1);
  close(fds[0]);
  EXPECT_EQ(std::string(text, n > 0 ? n : 0), "T1U1");
}

std::string LibraryPath() { return std::string(YCORE_TEST_BINARY_DIR) + "/libYCore.so"; }

bool LibraryMapped() {
  FILE *maps = fopen("/proc/self/maps", "r");
  // If the map cannot be read, the answer is mapped, so the check after dlclose fails instead of
  // passing unproved.
  if (maps == nullptr) return true;
  char line[4096];
  bool found = false;
  while (fgets(line, sizeof line, maps) != nullptr) {
    if (strstr(line, "/libYCore.so") != nullptr) found = true;
  }
  fclose(maps);
  return found;
}

template <typename F>
F Symbol(void *library, const char *name) {
  // A missing name gives null, which the callers check before the first call.
  return reinterpret_cast<F>(dlsym(library, name));
}

TEST(LifecycleThreads, DlcloseUnmapsTheLibraryAndLaterThreadEndsAreSafe) {
  EXPECT_EQ(ytest::RunInChild([] {
              void *library = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
              CHILD_CHECK(library != nullptr);
              CHILD_CHECK(LibraryMapped());
              auto moduleOf = Symbol<YResult (*)(HYModule *)>(library, "YCoreModuleOf");
              auto unref = Symbol<YResult (*)(HYObject)>(library, "YObjectUnref");
              auto threadStart = Symbol<YResult (*)()>(library, "YCoreOnThreadStart");
              CHILD_CHECK(moduleOf != nullptr && unref != nullptr && threadStart != nullptr);
              HYModule core = nullptr;
              CHILD_CHECK(moduleOf(&core) == 0);
              // The count stays above 0 after our release: the library holds its core module
              // itself.
              CHILD_CHECK(unref(core) > 0);

              // Stage 1 means that the thread has armed its exit, stage 2 that the library is
              // gone. The thread waits in between, so it is alive across dlclose and ends
              // afterwards.
              std::atomic<int> stage{0};
              std::thread user([&] {
                CHILD_CHECK(threadStart() == 0);  // arms the library's thread exit
                stage = 1;
                while (stage != 2) sched_yield();
              });
              while (stage != 1) sched_yield();
              CHILD_CHECK(dlclose(library) == 0);
              CHILD_CHECK(!LibraryMapped());
              stage = 2;
              user.join();  // its end must not call into the unmapped library
            }),
            0);
}

TEST(Lifecycle, RefusedProcessorLeavesTheLoadedLibraryShutDown) {
  EXPECT_EQ(ytest::RunInChild([] {
              // Set before dlopen, because the library decides while it is being loaded.
              setenv("KESTRO_X86_NO_AVX", "1", 1);
              void *library = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
              // Loading itself succeeds; the refusal shows in the -7 of each later call.
              CHILD_CHECK(library != nullptr);
              auto onStart = Symbol<YResult (*)()>(library, "YCoreOnStart");
              auto moduleOf = Symbol<YResult (*)(HYModule *)>(library, "YCoreModuleOf");
              CHILD_CHECK(onStart != nullptr && moduleOf != nullptr);
              CHILD_CHECK(onStart() == -7);
              HYModule core = nullptr;
              CHILD_CHECK(moduleOf(&core) == -7);
              CHILD_CHECK(core == nullptr);
              CHILD_CHECK(dlclose(library) == 0);
            }),
            0);
}

}  // namespace
