// Modules loaded from their library files.
//
// The libraries without a module run in this process. The module library
// uses libYCore.so, so its tests load it beside that library in a child,
// through the library's own functions.
#include <dlfcn.h>
#include <stdio.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <atomic>
#include <vector>

#include "core/module.h"
#include "ycore/core.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

namespace fs = std::filesystem;

const char *const kNoEntry = YCORE_TEST_NO_ENTRY_LIBRARY;
const char *const kModule = YCORE_TEST_MODULE_LIBRARY;  // the examples' sample module

bool Loaded(const std::string &path) {
  void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// Copies of the plain library under other names, in a directory of their own.
class ModuleLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ycore-module-load-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "with.dots");
    ytest::ClearLastError();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Copy(const std::string &name) {
    fs::path to = dir_ / name;
    fs::copy_file(kNoEntry, to, fs::copy_options::overwrite_existing);
    return to.string();
  }

  fs::path dir_;
};

TEST_F(ModuleLoad, ALibraryWithoutTheEntryGivesNoModuleAndIsUnloaded) {
  std::string path = Copy("libPlain.so");
  std::u16string wide(path.begin(), path.end());
  HYString hPath = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA(path.c_str(), -1, &hPath), 0);
  const std::vector<std::function<YResult(HYModule *)>> forms = {
      [&](HYModule *ph) { return YModuleLoadFromFileA(path.c_str(), ph); },
      [&](HYModule *ph) { return YModuleLoadFromFileW(wide.c_str(), ph); },
      [&](HYModule *ph) { return YModuleLoadFromFileN(hPath, ph); },
  };
  for (size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(i);
    HYModule hModule = reinterpret_cast<HYModule>(1);
    EXPECT_EQ(forms[i](&hModule), 0);
    EXPECT_EQ(hModule, nullptr);
    EXPECT_FALSE(Loaded(path));
  }
  YStringFree(hPath);
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

TEST_F(ModuleLoad, TheEntryIsNamedFromTheFileName) {
  struct Case {
    const char *file;
    YResult result;  // -5: FailsModuleOf ran, -3: NullsModuleOf ran, 0: none found
  } cases[] = {
      {"libFails.so.1", -5},          // "lib" dropped, cut at the first '.'
      {"Fails.so", -5},               // no "lib" to drop
      {"with.dots/libFails.so", -5},  // a directory's dots do not count
      {"libNulls.so", -3},
      {"liblibFails.so", 0},  // one "lib" dropped: libFailsModuleOf
      {"libfails.so", 0},     // the name is case-sensitive
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = Copy(c.file);
    HYModule hModule = reinterpret_cast<HYModule>(1);
    EXPECT_EQ(YModuleLoadFromFileA(path.c_str(), &hModule), c.result);
    if (c.result == -3) {
      EXPECT_LAST_ERROR(-3, nullptr, "");
    } else if (c.result == 0) {
      EXPECT_EQ(hModule, nullptr);
    }
    EXPECT_FALSE(Loaded(path));  // the library object went on every path
  }
}

TEST_F(ModuleLoad, FailuresOfTheLoadAreRecorded) {
  HYModule hModule = nullptr;
  std::string path = Copy("libPlain.so");
  EXPECT_EQ(YModuleLoadFromFileA(path.c_str(), nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phModule");
  EXPECT_FALSE(Loaded(path));

  fs::path text = dir_ / "libText.so";
  FILE *f = fopen(text.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("no library\n", f);
  fclose(f);
  std::string missing = (dir_ / "libMissing.so").string();
  struct Case {
    std::string path;
    YResult code;
    uint32_t win32;
  } systemCases[] = {{missing, -27, 126}, {text.string(), -26, 193}};
  for (const Case &c : systemCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(YModuleLoadFromFileA(c.path.c_str(), &hModule), c.code);
    auto chain = ytest::TakeLastError();
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].code, c.code);
    EXPECT_EQ(chain[0].param, c.path);
    EXPECT_EQ(chain[1].code, -91);
    EXPECT_EQ(chain[1].externalError, static_cast<int32_t>(c.win32));
    EXPECT_EQ(chain[1].externalCallStack, "   at LoadLibraryExW\r\n");
  }

  for (const char *blank : {"", " \t", static_cast<const char *>(nullptr)}) {
    EXPECT_EQ(YModuleLoadFromFileA(blank, &hModule), -10);
    EXPECT_LAST_ERROR(-10, "The specified path is NULL, empty string or white space");
  }
  HYString hNul = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("lib\0x.so", 8, &hNul), 0);
  EXPECT_EQ(YModuleLoadFromFileN(hNul, &hModule), -10);
  EXPECT_LAST_ERROR(-10, "The specified path has embedded NULL characters");
  YStringFree(hNul);
}

// The shared library's own functions, for a child that loads it.
struct SharedCore {
  decltype(&YModuleLoadFromFileA) loadFromFile;
  decltype(&YModuleGetDefinedTypes) getDefinedTypes;
  decltype(&YModuleGetTypeWithNameA) getTypeWithName;
  decltype(&YModuleGetFileName) getFileName;
  decltype(&YModuleGetNameN) getModuleName;
  decltype(&YModuleUnregister) unregister;
  decltype(&YTypeGetNameN) getTypeName;
  decltype(&YStringGetBufferA) getText;
  decltype(&YStringFree) freeString;
  decltype(&YObjectUnref) unref;
  decltype(&YObjectUnrefArray) unrefArray;
  decltype(&YCoreOnExitEx) exit;

  static SharedCore Open() {
    void *library =
        dlopen((std::string(YCORE_TEST_BINARY_DIR) + "/libYCore.so").c_str(), RTLD_NOW);
    CHILD_CHECK(library != nullptr);
    SharedCore c{};
#define Y_RESOLVE(field, name)                                             \
  c.field = reinterpret_cast<decltype(c.field)>(dlsym(library, #name)); \
  CHILD_CHECK(c.field != nullptr)
    Y_RESOLVE(loadFromFile, YModuleLoadFromFileA);
    Y_RESOLVE(getDefinedTypes, YModuleGetDefinedTypes);
    Y_RESOLVE(getTypeWithName, YModuleGetTypeWithNameA);
    Y_RESOLVE(getFileName, YModuleGetFileName);
    Y_RESOLVE(getModuleName, YModuleGetNameN);
    Y_RESOLVE(unregister, YModuleUnregister);
    Y_RESOLVE(getTypeName, YTypeGetNameN);
    Y_RESOLVE(getText, YStringGetBufferA);
    Y_RESOLVE(freeString, YStringFree);
    Y_RESOLVE(unref, YObjectUnref);
    Y_RESOLVE(unrefArray, YObjectUnrefArray);
    Y_RESOLVE(exit, YCoreOnExitEx);
#undef Y_RESOLVE
    return c;
  }

  // The string's 8-bit text; the string is released.
  std::string Take(HYString hString) const {
    const char *text = nullptr;
    CHILD_CHECK(getText(hString, nullptr, &text) == 0);
    std::string copy(text);
    freeString(hString);
    return copy;
  }

  // The module's defined types, registered by the query.
  std::vector<HYType> Types(HYModule hModule) const {
    HYType *types = nullptr;
    int32_t count = 0;
    CHILD_CHECK(getDefinedTypes(hModule, &types, &count) == 0);
    std::vector<HYType> list(types, types + count);
    CHILD_CHECK(unrefArray(types, count) == 0);
    return list;
  }
};

TEST(ModuleLoadLibrary, TheModuleRegistersAndListsItsTypes) {
  EXPECT_EQ(ytest::RunInChild([] {
              SharedCore core = SharedCore::Open();
              HYModule hModule = nullptr;
              CHILD_CHECK(core.loadFromFile(kModule, &hModule) == 0);
              CHILD_CHECK(hModule != nullptr);
              HYString hName = nullptr;
              CHILD_CHECK(core.getModuleName(hModule, &hName) == 0);
              CHILD_CHECK(core.Take(hName) == "Sample");
              CHILD_CHECK(core.getFileName(hModule, &hName) == 0);
              CHILD_CHECK(core.Take(hName) == kModule);

              std::vector<HYType> types = core.Types(hModule);
              CHILD_CHECK(types.size() == 2);
              std::vector<std::string> names;
              for (HYType hType : types) {
                CHILD_CHECK(core.getTypeName(hType, &hName) == 0);
                names.push_back(core.Take(hName));
              }
              CHILD_CHECK(names == (std::vector<std::string>{"SampleGreeter", "SampleHttpClient"}));
              HYType found = nullptr;
              CHILD_CHECK(core.getTypeWithName(hModule, "SampleHttpClient", 1, &found) == 0);
              CHILD_CHECK(found == types[1]);
              core.unref(found);

              // A second load finds the same module, which keeps its first library.
              HYObject library = ycore::AsModule(hModule)->hLibrary;
              CHILD_CHECK(library != nullptr);
              HYModule again = nullptr;
              CHILD_CHECK(core.loadFromFile(kModule, &again) == 0);
              CHILD_CHECK(again == hModule);
              CHILD_CHECK(ycore::AsModule(hModule)->hLibrary == library);
              core.unref(again);
              core.unref(hModule);
              CHILD_CHECK(core.exit(0) == 0);
            }),
            0);
}

// Both ends of a module from a library file unmap its library while the
// module's steps still touch what lives there (its handle variable, the
// records of its types): they must hold it until they are done.
TEST(ModuleLoadLibrary, UnregisteringTheModuleUnloadsItsLibraryLast) {
  EXPECT_EQ(ytest::RunInChild([] {
              SharedCore core = SharedCore::Open();
              HYModule hModule = nullptr;
              CHILD_CHECK(core.loadFromFile(kModule, &hModule) == 0);
              CHILD_CHECK(core.Types(hModule).size() == 2);
              HYModule *phVariable = ycore::AsModule(hModule)->pHandleVariable;
              core.unref(hModule);
              CHILD_CHECK(core.unregister(phVariable) == 0);
              CHILD_CHECK(!Loaded(kModule));
              CHILD_CHECK(core.exit(0) == 0);
            }),
            0);
}

TEST(ModuleLoadLibrary, ShutdownUnloadsTheLibraryAfterDroppingItsTypes) {
  EXPECT_EQ(ytest::RunInChild([] {
              SharedCore core = SharedCore::Open();
              HYModule hModule = nullptr;
              CHILD_CHECK(core.loadFromFile(kModule, &hModule) == 0);
              CHILD_CHECK(core.Types(hModule).size() == 2);
              core.unref(hModule);
              CHILD_CHECK(Loaded(kModule));
              CHILD_CHECK(core.exit(0) == 0);
              CHILD_CHECK(!Loaded(kModule));
            }),
            0);
}

}  // namespace

// One thread loads and releases the module while another loads it, lets go of
// its reference and unregisters it: the reference a load hands out keeps its
// module alive whatever the other thread unregisters, and an unregistration
// clears only the registration it removed.
TEST(ModuleLoadLibraryThreads, LoadsRaceUnregistrations) {
  EXPECT_EQ(ytest::RunInChild([] {
              SharedCore core = SharedCore::Open();
              // Held here, so that the handle variable stays mapped in between.
              void *pin = dlopen(kModule, RTLD_NOW);
              CHILD_CHECK(pin != nullptr);
              constexpr int kRounds = 3000;
              std::atomic<bool> failed{false};
              std::thread loader([&] {
                for (int i = 0; i < kRounds; ++i) {
                  HYModule m = nullptr;
                  if (core.loadFromFile(kModule, &m) != 0 || m == nullptr) failed = true;
                  core.unref(m);
                }
              });
              for (int i = 0; i < kRounds; ++i) {
                HYModule m = nullptr;
                if (core.loadFromFile(kModule, &m) != 0 || m == nullptr) {
                  failed = true;
                  continue;
                }
                HYModule *variable = ycore::AsModule(m)->pHandleVariable;
                core.unref(m);
                if (variable != nullptr && core.unregister(variable) != 0) failed = true;
              }
              loader.join();
              CHILD_CHECK(!failed);
              dlclose(pin);
              CHILD_CHECK(core.exit(0) == 0);
            }),
            0);
}
