// The YDll object: one counted reference to a loaded shared library.
#include "ycore/dll.h"

#include <limits.h>

#include <cstddef>

#include "core/check.h"
#include "core/module.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "platform/shared_library.h"
#include "ycore/string.h"
#include "ycore/type.h"

// The build stops if a change to YDll or its base moves these fields: the module pointer fills
// bytes 64 to 71, and the ownership flag starts right behind it.
static_assert(offsetof(YDll, hModule) == 64);
static_assert(offsetof(YDll, ownsReference) == 72);
static_assert(sizeof(YDll) == 80);

namespace ycore {
namespace {

inline YDll *AsDll(HYDll hDll) { return static_cast<YDll *>(hDll); }

// A failed system call of this file, as the Windows call it stands for.
[[gnu::always_inline]] inline YResult FailCall(uint32_t win32Code, HYString hParam,
                                               const char16_t *callStack) {
  return YErrorSetWin32PNW(win32Code, nullptr, hParam, callStack, 0);
}

// Gives back the library reference if this object owns one; an object with ownsReference 0 keeps
// its handle and unloads nothing. The handle is cleared before the unload, so a second dispose
// finds null and returns kOk. A failed unload is therefore reported once and not tried again.
YResult DllDispose(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  YDll *dll = AsDll(hObject);
  void *hModule = dll->hModule;
  if (hModule == nullptr || dll->ownsReference == 0) return kOk;
  dll->hModule = nullptr;
  // A true result ends the dispose here, without a call to SharedLibraryFree.
  if (DeferLibraryUnload(hModule)) return kOk;
  if (uint32_t code = yplat::SharedLibraryFree(hModule); code != 0)
    return FailCall(code, nullptr, u"   at FreeLibrary\r\n");
  return kOk;
}

constexpr TypeDecl kDllDecl{
    .szName = u"YDll",
    .kind = kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(YDll),
    .base = kObjectBase,
    .attributes = YAPublic | YASealed,
    .object = {.pDispose = &DllDispose},
};

// A path must hold some text that is not all white space, and no NUL
// within its length.
YResult CheckPath(HYString hPath) {
  // Both helpers report their own failure as a negative result, which is passed on before the flag
  // is read.
  YBoolean blank = 0, embeddedNull = 0;
  if (YResult r = YStringIsWhiteSpace(hPath, &blank); r < 0) return r;
  if (blank != 0)
    return Fail(kInvalidArgument, "The specified path is NULL, empty string or white space");
  if (YResult r = YStringHasEmbeddedNull(hPath, &embeddedNull); r < 0) return r;
  if (embeddedNull != 0)
    return Fail(kInvalidArgument, "The specified path has embedded NULL characters");
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YDllTypeOf(HYType *phType) { return DeclaredType<kDllDecl>::TypeOf(phType); }

Y_API YResult YDllLoadN(HYString hFileName, HYDll *phDll) {
  if (YResult r = CheckPath(hFileName); r < 0) return r;
  Y_CHECK_NULL(phDll);
  HYObject hObject = nullptr;
  // The object is allocated before the library is loaded, so a failed allocation leaves no loaded
  // library to undo.
  if (YResult r = YTypeAllocInstanceP(&YDllTypeOf, &hObject); r < 0) return r;
  if (hObject == nullptr) return Fail(kNullObject);
  const char *path = nullptr;
  YResult r = YStringGetBufferA(hFileName, nullptr, &path);
  if (r >= 0) {
    void *hModule = nullptr;
    if (uint32_t code = yplat::SharedLibraryLoad(path, &hModule); code != 0) {
      r = FailCall(code, hFileName, u"   at LoadLibraryExW\r\n");
    } else {
      // Handle and flag are set together, only after a successful load; from here DllDispose is
      // responsible for the reference.
      AsDll(hObject)->hModule = hModule;
      AsDll(hObject)->ownsReference = 1;
      *phDll = hObject;
      return kOk;
    }
  }
  // Reached when the path conversion or the load failed. No handle has been stored and *phDll is
  // left untouched.
  YObjectUnref(hObject);
  return r;
}

// kOk alone does not mean that an address was found: once DllDispose has cleared the handle, the
// call still succeeds with *pAddr null. Callers must test the address itself.
Y_API YResult YDllGetAddressN(HYDll hDll, HYString hName, void **pAddr) {
  if (YStringIsEmpty(hName))
    return Fail(kInvalidArgument, "hName is NULL or an empty string", "hName");
  Y_CHECK_NULL(pAddr);
  Y_CHECK_NULL(hDll);
  const char *name = nullptr;
  if (YResult r = YStringGetBufferA(hName, nullptr, &name); r < 0) return r;
  // A library object that gave its handle up exports nothing: a null
  // handle would search every loaded object instead.
  void *hModule = AsDll(hDll)->hModule;
  *pAddr = hModule != nullptr ? yplat::SharedLibrarySymbol(hModule, name) : nullptr;
  return kOk;
}

Y_API YResult YDllGetFileNameByAddressN(const void *pAddress, HYString *phFileName) {
  Y_CHECK_NULL(phFileName);
  if (YResult r = YTypeCheckInitP(&YDllTypeOf); r < 0) return r;
  char name[PATH_MAX];
  size_t length = 0;
  if (uint32_t code = yplat::SharedLibraryFileNameOf(pAddress, name, sizeof name, &length);
      code != 0) {
    // The code tells which Windows call to name. Win32FromErrno turns ENAMETOOLONG into 206, a
    // name too long for the buffer, which is recorded as GetModuleFileNameW; other codes are
    // recorded as GetModuleHandleExW.
    return FailCall(code, nullptr,
                    code == 206 ? u"   at GetModuleFileNameW\r\n" : u"   at GetModuleHandleExW\r\n");
  }
  return YStringCreateFromStrOrCharsA(name, static_cast<int32_t>(length), phFileName);
}
