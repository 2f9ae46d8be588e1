// The YDll object over a shared library.
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ycore/core.h"
#include "ycore/dll.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

const char *const kLibrary = YCORE_TEST_NO_ENTRY_LIBRARY;

bool Loaded(const char *path) {
  void *handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// A string of the text, released at the end of the scope.
class Text {
 public:
  explicit Text(const char *text) { YStringCreateFromStrOrCharsA(text, -1, &handle_); }
  ~Text() { YStringFree(handle_); }
  HYString Get() const { return handle_; }

 private:
  HYString handle_ = nullptr;
};

std::string TakeText(HYString hString) {
  const char *text = nullptr;
  EXPECT_EQ(YStringGetBufferA(hString, nullptr, &text), 0);
  std::string copy(text != nullptr ? text : "");
  YStringFree(hString);
  return copy;
}

TEST(Dll, TheTypeIsAPublicSealedObjectOfTheCore) {
  HYType hType = nullptr;
  ASSERT_EQ(YDllTypeOf(&hType), 0);
  const YType *t = static_cast<const YType *>(hType);
  EXPECT_EQ(t->attributes, uint32_t{YAPublic | YASealed});
  EXPECT_EQ(t->instanceSize, sizeof(YDll));
  EXPECT_EQ(t->pModuleOf, &YCoreModuleOf);
  HYString hName = nullptr;
  ASSERT_EQ(YTypeGetNameN(hType, &hName), 0);
  EXPECT_EQ(TakeText(hName), "YDll");
  YObjectUnref(hType);
}

TEST(Dll, LoadOwnsAReferenceThatItsReleaseGivesBack) {
  Text path(kLibrary);
  HYDll hDll = nullptr;
  ASSERT_EQ(YDllLoadN(path.Get(), &hDll), 0);
  EXPECT_NE(static_cast<YDll *>(hDll)->hModule, nullptr);
  EXPECT_EQ(static_cast<YDll *>(hDll)->ownsReference, 1u);
  EXPECT_TRUE(Loaded(kLibrary));
  EXPECT_EQ(YObjectUnref(hDll), 0);
  EXPECT_FALSE(Loaded(kLibrary));

  // A borrowed handle stays loaded when the object goes.
  ASSERT_EQ(YDllLoadN(path.Get(), &hDll), 0);
  void *handle = static_cast<YDll *>(hDll)->hModule;
  static_cast<YDll *>(hDll)->ownsReference = 0;
  EXPECT_EQ(YObjectUnref(hDll), 0);
  EXPECT_TRUE(Loaded(kLibrary));
  dlclose(handle);
  EXPECT_FALSE(Loaded(kLibrary));
}

TEST(Dll, LoadChecksThePathBeforeTheOutParameter) {
  HYDll hDll = nullptr;
  Text blank("  ");
  EXPECT_EQ(YDllLoadN(blank.Get(), nullptr), -10);
  EXPECT_LAST_ERROR(-10, "The specified path is NULL, empty string or white space");
  EXPECT_EQ(YDllLoadN(nullptr, &hDll), -10);
  EXPECT_LAST_ERROR(-10, "The specified path is NULL, empty string or white space");
  Text path(kLibrary);
  EXPECT_EQ(YDllLoadN(path.Get(), nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phDll");
  EXPECT_FALSE(Loaded(kLibrary));
  Text missing("/nonexistent/libNone.so");
  EXPECT_EQ(YDllLoadN(missing.Get(), &hDll), -27);
  EXPECT_LAST_ERROR(-27, nullptr, "/nonexistent/libNone.so");
  EXPECT_EQ(hDll, nullptr);
}

TEST(Dll, AddressOfAnExportOrNullForAMissingOne) {
  Text path(kLibrary);
  HYDll hDll = nullptr;
  ASSERT_EQ(YDllLoadN(path.Get(), &hDll), 0);
  Text answer("NoEntryAnswer"), missing("NoSuchSymbol");
  void *address = nullptr;
  ASSERT_EQ(YDllGetAddressN(hDll, answer.Get(), &address), 0);
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(reinterpret_cast<int (*)()>(address)(), 42);
  address = reinterpret_cast<void *>(1);
  EXPECT_EQ(YDllGetAddressN(hDll, missing.Get(), &address), 0);
  EXPECT_EQ(address, nullptr);
  EXPECT_TRUE(ytest::TakeLastError().empty());

  // The name is checked before the other arguments.
  Text empty("");
  for (HYString hName : {empty.Get(), static_cast<HYString>(nullptr)}) {
    EXPECT_EQ(YDllGetAddressN(nullptr, hName, nullptr), -10);
    EXPECT_LAST_ERROR(-10, "hName is NULL or an empty string", "hName");
  }
  EXPECT_EQ(YDllGetAddressN(nullptr, answer.Get(), nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pAddr");
  EXPECT_EQ(YDllGetAddressN(nullptr, answer.Get(), &address), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hDll");
  YObjectUnref(hDll);
}

TEST(Dll, FileNameOfTheObjectThatHoldsAnAddress) {
  Text path(kLibrary);
  HYDll hDll = nullptr;
  ASSERT_EQ(YDllLoadN(path.Get(), &hDll), 0);
  Text answer("NoEntryAnswer");
  void *address = nullptr;
  ASSERT_EQ(YDllGetAddressN(hDll, answer.Get(), &address), 0);
  HYString hName = nullptr;
  ASSERT_EQ(YDllGetFileNameByAddressN(address, &hName), 0);
  EXPECT_EQ(TakeText(hName), kLibrary);

  // The program itself is named by its real path.
  char self[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  ASSERT_EQ(YDllGetFileNameByAddressN(reinterpret_cast<void *>(&Loaded), &hName), 0);
  EXPECT_EQ(TakeText(hName), self);

  void *heap = malloc(16);
  EXPECT_EQ(YDllGetFileNameByAddressN(heap, &hName), -27);
  auto chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[1].externalCallStack, "   at GetModuleHandleExW\r\n");
  free(heap);
  EXPECT_EQ(YDllGetFileNameByAddressN(address, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phFileName");
  YObjectUnref(hDll);
}

}  // namespace
