#include <atomic>
#include <functional>
#include <thread>

#include "core/lifecycle.h"
#include "core/module.h"
#include "core/type_registry.h"
#include "test_module.h"
#include "ycore/core.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

using testmod::gCalls;
using testmod::gRecipe;
using testmod::RefCount;

// Registers the module of the current recipe into *phVariable, holding one
// extra reference to it so that tests can look at it after it is gone.
YResult CreateKept(HYModule *phModule) {
  if (YResult r = testmod::Create(phModule); r < 0) return r;
  return YObjectRef(*phModule) < 0 ? -1 : 0;
}

class Module : public ::testing::Test {
 protected:
  void SetUp() override {
    testmod::Reset();
    ytest::ClearLastError();
  }
  void TearDown() override {
    EXPECT_EQ(YModuleUnregister(&variable_), 0);
    testmod::StopSpying();
  }

  HYModule variable_ = nullptr;
};

TEST_F(Module, ValidationRefusesIncompatibleRecords) {
  struct Case {
    const char *message;
    std::function<void(testmod::Recipe &)> change;
  } cases[] = {
      {"The specified hModule options are incompatible with YCore module options",
       [](testmod::Recipe &s) { s.options = 0; }},
      {"The specified hModule options are incompatible with YCore module options",
       [](testmod::Recipe &s) { s.options = YMOUnicode | YMONoUnicode; }},
      {"The specified hModule one of dependences is NULL",
       [](testmod::Recipe &s) { s.dependences = {nullptr}; }},
      {"The specified hModule VersionMajor is less than zero",
       [](testmod::Recipe &s) { s.version[0] = -1; }},
      {"The specified hModule VersionMinor is less than zero",
       [](testmod::Recipe &s) { s.version[1] = -1; }},
      {"The specified hModule VersionBuild is less than zero",
       [](testmod::Recipe &s) { s.version[2] = -1; }},
      {"The specified hModule VersionRevision is less than zero",
       [](testmod::Recipe &s) { s.version[3] = -1; }},
      {"The specified hModule one of types is NULL",
       [](testmod::Recipe &s) { s.types = {&YObjectTypeOf, nullptr}; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    testmod::Reset();
    gRecipe.init = &testmod::InitOk;
    c.change(gRecipe);
    EXPECT_EQ(YModuleRegister(&CreateKept, &variable_), -10);
    EXPECT_LAST_ERROR(-10, c.message, "hModule");
    EXPECT_EQ(variable_, nullptr);
    EXPECT_TRUE(gCalls.empty());
    ASSERT_NE(testmod::gLastCreated, nullptr);
    EXPECT_EQ(RefCount(testmod::gLastCreated), 1);  // only the test's own
    YObjectUnref(testmod::gLastCreated);
  }
}

TEST_F(Module, RegistrationRunsItsProceduresOnceAndLocksTheRecord) {
  gRecipe.init = &testmod::InitOk;
  gRecipe.threadInit = &testmod::ThreadInitOk;
  ASSERT_EQ(YModuleRegister(&testmod::Create, &variable_), 0);
  ASSERT_NE(variable_, nullptr);
  EXPECT_EQ(YModuleRegister(&testmod::Create, &variable_), 0);
  EXPECT_EQ(testmod::gCreates, 1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"init", "threadInit"}));

  HYModule *modules = nullptr;
  int32_t count = 0;
  ASSERT_EQ(YModuleGetLoadedModules(&modules, &count), 0);
  ASSERT_GE(count, 2);
  EXPECT_EQ(modules[count - 1], variable_);  // registration order
  YObjectUnrefArray(modules, count);

  HYModule h = variable_;
  std::function<YResult()> setters[] = {
      [h] { return YModuleSetOptions(h, YMOUnicode); },
      [h] { return YModuleSetVersionMajor(h, 1); },
      [h] { return YModuleSetVersionMinor(h, 1); },
      [h] { return YModuleSetVersionBuild(h, 1); },
      [h] { return YModuleSetVersionRevision(h, 1); },
      [h] { return YModuleSetInit(h, nullptr); },
      [h] { return YModuleSetLazyInit(h, nullptr); },
      [h] { return YModuleSetThreadInit(h, nullptr); },
      [h] { return YModuleSetThreadUninit(h, nullptr); },
      [h] { return YModuleSetUninit(h, nullptr); },
      [h] { return YModuleSetTypes(h, nullptr, 0); },
      [h] { return YModuleSetDependences(h, nullptr, 0); },
      [h] { return YObjectSetFlags(h, 0); },
  };
  for (auto &set : setters) {
    EXPECT_EQ(set(), -7);
    EXPECT_LAST_ERROR(-7, "The YModule is locked");
  }
  uint32_t options = 0;
  int32_t revision = 0;
  EXPECT_EQ(YModuleGetOptions(h, &options), 0);
  EXPECT_EQ(options, uint32_t{YMOUnicode});
  EXPECT_EQ(YModuleGetVersionRevision(h, &revision), 0);
  EXPECT_EQ(revision, 4);
}

TEST_F(Module, AccessorsCheckTheirArguments) {
  HYModule h = nullptr;
  ASSERT_EQ(YModuleCreate(&h), 0);
  uint32_t options = 0;
  EXPECT_EQ(YModuleSetVersionMajor(nullptr, 1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hModule");
  EXPECT_EQ(YModuleGetOptions(nullptr, &options), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hModule");
  EXPECT_EQ(YModuleGetOptions(h, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YModuleSetTypes(h, nullptr, 1), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pSrcValues");
  EXPECT_EQ(YModuleSetTypes(h, nullptr, -1), -12);
  EXPECT_LAST_ERROR(-12, "srcLength is less than zero", "srcLength");
  // Not registered yet: the setters work and the table is a copy.
  YTypeOfProc types[] = {&YObjectTypeOf};
  EXPECT_EQ(YModuleSetTypes(h, types, 1), 0);
  types[0] = nullptr;
  EXPECT_EQ(testmod::RefCount(h), 1);
  EXPECT_EQ(ycore::AsModule(h)->arpTypes[0], &YObjectTypeOf);
  EXPECT_EQ(YModuleCreate(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phModule");
  YObjectUnref(h);
}

TEST_F(Module, FailedInitUndoesTheRegistration) {
  gRecipe.init = &testmod::InitFails;
  gRecipe.threadUninit = &testmod::ThreadUninitOk;
  gRecipe.uninit = &testmod::UninitOk;
  EXPECT_EQ(YModuleRegister(&CreateKept, &variable_), -5);
  EXPECT_EQ(variable_, nullptr);
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"init", "threadUninit(0)", "uninit(0)", "dataFile"}));
  EXPECT_EQ(RefCount(testmod::gLastCreated), 1);
  EXPECT_EQ(YModuleCheckInit(testmod::gLastCreated, 0), -7);
  EXPECT_LAST_ERROR(-7, "The YModule is not available");
  YObjectUnref(testmod::gLastCreated);
}

TEST_F(Module, RegisterAndUnregisterCheckTheirArguments) {
  EXPECT_EQ(YModuleRegister(nullptr, &variable_), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pCreate");
  EXPECT_EQ(YModuleRegister(&testmod::Create, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phModule");
  EXPECT_EQ(YModuleUnregister(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phModule");
  EXPECT_EQ(YModuleUnregister(&variable_), 0);  // holds null

  ASSERT_EQ(YModuleRegister(&testmod::Create, &variable_), 0);
  HYModule other = variable_;
  EXPECT_EQ(YModuleUnregister(&other), -10);
  EXPECT_LAST_ERROR(
      -10, "YModule is unregistered with different pointer to variable that it was registered with");
  EXPECT_EQ(YModuleCheckInit(variable_, 0), 0);  // still registered
}

// A type of a test module: its record names the module through ModuleOf.
constinit YObjectType gOwnTypeRecord = {};
constinit HYType gOwnType = nullptr;
HYModule gOwner = nullptr;

YResult OwnerModuleOf(HYModule *phModule) {
  if (gOwner == nullptr) {
    if (YResult r = YModuleRegister(&CreateKept, &gOwner); r < 0) return r;
  }
  return YObjectGet(gOwner, phModule);
}

YResult OwnTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gOwnTypeRecord, u"OwnType", sizeof(YObject)).pModuleOf =
      &OwnerModuleOf;
  *ppType = &gOwnTypeRecord;
  return 0;
}

YResult OwnTypeOf(HYType *phType) { return ycore::TypeOf(&OwnTypeInit, &gOwnType, phType); }

TEST_F(Module, UnregisterRunsEveryStepEvenWhenUninitFails) {
  gRecipe.threadUninit = &testmod::ThreadUninitOk;
  gRecipe.uninit = &testmod::UninitFails;
  gRecipe.types = {&OwnTypeOf};
  HYType hType = nullptr;
  ASSERT_EQ(OwnTypeOf(&hType), 0);  // registers the module too
  ASSERT_NE(gOwner, nullptr);
  HYModule h = gOwner;
  EXPECT_EQ(YModuleUnregister(&gOwner), -5);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"threadUninit(0)", "uninit(0)", "dataFile"}));
  EXPECT_EQ(gOwner, nullptr);
  EXPECT_EQ(RefCount(h), 1);  // only the test's: the list's and the dropped type's went
  EXPECT_EQ(YModuleCheckInit(h, 0), -7);
  EXPECT_LAST_ERROR(-7, "The YModule is not available");
  EXPECT_EQ(gOwnType, nullptr);  // its type was dropped
  EXPECT_EQ(YTypeCheckInit(hType), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  HYModule *modules = nullptr;
  int32_t count = 0;
  ASSERT_EQ(YModuleGetLoadedModules(&modules, &count), 0);
  for (int32_t i = 0; i < count; ++i) EXPECT_NE(modules[i], h);
  YObjectUnrefArray(modules, count);
  YObjectUnref(hType);
  YObjectUnref(h);
}

TEST_F(Module, LazyInitRunsOnceEvenWhenItFails) {
  gRecipe.lazyInit = &testmod::LazyInitFails;
  ASSERT_EQ(YModuleRegister(&testmod::Create, &variable_), 0);
  EXPECT_EQ(YModuleCheckInit(variable_, 0), 0);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(YModuleCheckInit(variable_, 1), -5);
  EXPECT_EQ(YModuleCheckInit(variable_, 1), 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"lazyInit"}));
}

TEST_F(Module, CheckInitRefusesWhatIsNotAvailable) {
  HYModule unregistered = nullptr;
  ASSERT_EQ(YModuleCreate(&unregistered), 0);
  EXPECT_EQ(YModuleCheckInit(nullptr, 0), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hModule");
  EXPECT_EQ(YModuleCheckInit(unregistered, 1), -7);
  EXPECT_LAST_ERROR(-7, "The YModule is not available");
  EXPECT_EQ(YModuleCheckInitP(nullptr, 0), -11);
  EXPECT_LAST_ERROR(-11, "One of pModuleOf elements is NULL", "pModuleOf");
  HYModule core = nullptr;
  ASSERT_EQ(YCoreModuleOf(&core), 0);
  int32_t before = RefCount(core);
  EXPECT_EQ(YModuleCheckInitP(&YCoreModuleOf, 1), 0);
  EXPECT_EQ(RefCount(core), before);  // its reference released
  YObjectUnref(core);
  YObjectUnref(unregistered);
}

HYModule gDependence = nullptr;

YResult DependenceModuleOf(HYModule *phModule) {
  if (gDependence == nullptr) {
    if (YResult r = YModuleRegister(&testmod::CreatePlain, &gDependence); r < 0) return r;
  }
  return YObjectGet(gDependence, phModule);
}

TEST_F(Module, DependencesAreRegisteredFirstAndHeld) {
  gRecipe.dependences = {&DependenceModuleOf};
  ASSERT_EQ(YModuleRegister(&testmod::Create, &variable_), 0);
  ASSERT_NE(gDependence, nullptr);
  HYModule *modules = nullptr;
  int32_t count = 0;
  ASSERT_EQ(YModuleGetLoadedModules(&modules, &count), 0);
  ASSERT_GE(count, 2);
  EXPECT_EQ(modules[count - 2], gDependence);
  EXPECT_EQ(modules[count - 1], variable_);
  YObjectUnrefArray(modules, count);

  EXPECT_EQ(YModuleGetDependences(variable_, nullptr, 0), 1);
  HYModule held[1] = {};
  int32_t before = RefCount(gDependence);
  EXPECT_EQ(YModuleGetDependences(variable_, held, 0), -10);
  EXPECT_LAST_ERROR(-10, "valuesLength is insufficient", "valuesLength");
  EXPECT_EQ(YModuleGetDependences(variable_, held, 1), 1);
  EXPECT_EQ(held[0], gDependence);
  EXPECT_EQ(RefCount(gDependence), before + 1);
  YObjectUnref(held[0]);

  EXPECT_EQ(YModuleUnregister(&variable_), 0);
  EXPECT_EQ(YModuleUnregister(&gDependence), 0);
}

TEST(CoreModule, ModuleOfHandsOutTheSameModuleWithANewReference) {
  HYModule first = nullptr, second = nullptr;
  ASSERT_EQ(YCoreModuleOf(&first), 0);
  int32_t count = RefCount(first);
  ASSERT_EQ(YCoreModuleOf(&second), 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(RefCount(first), count + 1);
  YObjectUnref(second);
  YObjectUnref(first);
  EXPECT_EQ(YCoreModuleOf(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
}

TEST(CoreModule, RecordCarriesOptionsVersionAndRegistrableTypes) {
  HYModule core = nullptr;
  ASSERT_EQ(YCoreModuleOf(&core), 0);
  uint32_t options = 0;
  int32_t version[4] = {};
  EXPECT_EQ(YModuleGetOptions(core, &options), 0);
  EXPECT_EQ(YModuleGetVersionMajor(core, &version[0]), 0);
  EXPECT_EQ(YModuleGetVersionMinor(core, &version[1]), 0);
  EXPECT_EQ(YModuleGetVersionBuild(core, &version[2]), 0);
  EXPECT_EQ(YModuleGetVersionRevision(core, &version[3]), 0);
  EXPECT_EQ(options, 4u);
  EXPECT_EQ(version[0], 2025);
  EXPECT_EQ(version[1], 2);
  EXPECT_EQ(version[2], 0);
  EXPECT_EQ(version[3], 0);
  // Every TypeOf of the table registers its type, in the core module.
  const ycore::YModuleRecord *m = ycore::AsModule(core);
  ASSERT_GT(m->typeCount, 0);
  for (int32_t i = 0; i < m->typeCount; ++i) {
    HYType hType = nullptr;
    ASSERT_EQ(m->arpTypes[i](&hType), 0) << i;
    ASSERT_NE(hType, nullptr) << i;
    EXPECT_EQ(ycore::AsType(hType)->pModuleOf, &YCoreModuleOf) << i;
    YObjectUnref(hType);
  }
  HYType hCore = nullptr;
  ASSERT_EQ(YCoreTypeOf(&hCore), 0);
  EXPECT_EQ(ycore::AsType(hCore)->attributes, uint32_t{YAStatic | YAPublic});
  HYObject instance = nullptr;
  EXPECT_EQ(YTypeAllocInstance(hCore, &instance), -10);
  EXPECT_LAST_ERROR(-10, "The specified hType is static", "hType");
  YObjectUnref(hCore);
  YObjectUnref(core);
}

// Thread start and exit work of modules.

std::atomic<int> gMonitorFreeDuringThreadInit{-1};
HYModule gSecond = nullptr;

YResult ThreadInitChecksMonitorAndUnregisters() {
  testmod::Log("threadInit");
  std::thread([] {
    bool entered = YMonitorTryEnter(&ycore::gCore.moduleMonitor) != 0;
    if (entered) YMonitorExit(&ycore::gCore.moduleMonitor);
    gMonitorFreeDuringThreadInit = entered ? 1 : 0;
  }).join();
  // The walk goes on over its copy.
  return YModuleUnregister(&gSecond);
}

YResult SecondThreadInit() {
  testmod::Log("secondThreadInit");
  return 0;
}

YResult ThreadInitFails() { return -5; }

class ModuleThreads : public Module {};

TEST_F(ModuleThreads, ThreadInitRunsOutsideTheMonitorOverACopyOfTheList) {
  gRecipe.threadInit = &ThreadInitChecksMonitorAndUnregisters;
  gRecipe.threadUninit = &testmod::ThreadUninitOk;
  ASSERT_EQ(YModuleRegister(&testmod::Create, &variable_), 0);
  gRecipe.threadInit = &SecondThreadInit;
  gRecipe.threadUninit = nullptr;
  ASSERT_EQ(YModuleRegister(&CreateKept, &gSecond), 0);
  HYModule second = gSecond;
  gCalls.clear();
  gMonitorFreeDuringThreadInit = -1;

  std::thread([] {
    HYModule core = nullptr;
    ASSERT_EQ(YCoreModuleOf(&core), 0);  // the thread's first use
    YObjectUnref(core);
    EXPECT_EQ(YCoreOnThreadStart(), 0);  // already started: no second run
  }).join();

  EXPECT_EQ(gMonitorFreeDuringThreadInit, 1);
  EXPECT_EQ(gSecond, nullptr);
  // The thread's end ran the thread exit of the module that is left.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"threadInit", "dataFile", "secondThreadInit",
                                              "threadUninit(0)"}));
  EXPECT_EQ(RefCount(second), 1);
  YObjectUnref(second);
}

TEST_F(ModuleThreads, FailingThreadInitReleasesTheCopy) {
  gRecipe.threadInit = &testmod::ThreadInitOk;
  ASSERT_EQ(YModuleRegister(&testmod::Create, &variable_), 0);
  gRecipe.threadInit = &ThreadInitFails;
  HYModule failing = nullptr;
  ASSERT_EQ(YModuleRegister(&testmod::Create, &failing), -5);  // on the registering thread
  gRecipe.threadInit = nullptr;
  int32_t before = RefCount(variable_);
  ycore::YModuleRecord *m = ycore::AsModule(variable_);
  m->pThreadInit = &ThreadInitFails;
  std::thread([] {
    EXPECT_EQ(YCoreOnThreadStart(), -5);
    EXPECT_EQ(YCoreOnThreadExit(), 0);
  }).join();
  m->pThreadInit = nullptr;
  EXPECT_EQ(RefCount(variable_), before);
}

TEST_F(ModuleThreads, ThreadStartsAreCounted) {
  gRecipe.threadUninit = &testmod::ThreadUninitOk;
  ASSERT_EQ(YModuleRegister(&testmod::Create, &variable_), 0);
  std::thread([] {
    EXPECT_EQ(YCoreOnThreadStart(), 0);
    EXPECT_EQ(YCoreOnThreadStart(), 0);
    EXPECT_EQ(YCoreOnThreadExit(), 0);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(YCoreOnThreadExit(), 0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"threadUninit(0)"}));
    gCalls.clear();
  }).join();
  // The thread's own end runs its exit work once more.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"threadUninit(0)"}));
}

}  // namespace
