// Modules loaded from a library file, and the unloads that wait for the
// shutdown's type registry teardown.
#include <atomic>
#include <cstring>

#include "core/check.h"
#include "core/lifecycle.h"
#include "core/module.h"
#include "core/text_arg.h"
#include "platform/shared_library.h"
#include "ycore/core.h"
#include "ycore/dll.h"
#include "ycore/memory.h"
#include "ycore/string.h"

namespace ycore {
namespace {

// Libraries whose unload waits for the end of the shutdown's type registry
// teardown.
struct DeferredUnloads {
  void **handles;
  int32_t count;
  int32_t capacity;
  uint32_t over;  // set once the teardown is over: unloads happen at once
};

constinit DeferredUnloads gDeferred = {};

// Without room the library stays loaded: better than unmapping records the
// teardown still reads.
void Remember(void *handle) {
  DeferredUnloads &d = gDeferred;
  if (d.count == d.capacity) {
    int32_t capacity = d.capacity == 0 ? 4 : d.capacity * 2;
    void *block = d.handles;
    if (YReAllocArray(sizeof(void *), &block, capacity) < 0) return;
    d.handles = static_cast<void **>(block);
    d.capacity = capacity;
  }
  d.handles[d.count++] = handle;
}

constexpr char kLibPrefix[] = "lib";
constexpr char kEntrySuffix[] = "ModuleOf";

// The name of a library's entry function: its file name after the last '/',
// '\' or ':', cut at the first '.', without a leading "lib", followed by
// "ModuleOf" (libFoo.so.1: FooModuleOf). A new NUL-terminated block.
YResult EntryName(HYString hFileName, char **pszName, int32_t *pLength) {
  const char *path = nullptr;
  int32_t length = 0;
  if (YResult r = YStringGetBufferA(hFileName, &length, &path); r < 0) return r;
  int32_t start = length;
  while (start > 0 && path[start - 1] != '/' && path[start - 1] != '\\' && path[start - 1] != ':')
    --start;
  int32_t end = start;
  while (end < length && path[end] != '.') ++end;
  constexpr int32_t kPrefixLength = sizeof kLibPrefix - 1;
  if (end - start >= kPrefixLength && memcmp(path + start, kLibPrefix, kPrefixLength) == 0)
    start += kPrefixLength;
  const int32_t baseLength = end - start;
  void *block = nullptr;
  if (YResult r = YAlloc(static_cast<uint64_t>(baseLength) + sizeof kEntrySuffix, &block); r < 0)
    return r;
  char *name = static_cast<char *>(block);
  memcpy(name, path + start, static_cast<size_t>(baseLength));
  memcpy(name + baseLength, kEntrySuffix, sizeof kEntrySuffix);
  *pszName = name;
  *pLength = baseLength + static_cast<int32_t>(sizeof kEntrySuffix - 1);
  return kOk;
}

// The address of the library's entry function, null when it has none.
YResult FindEntry(HYDll hDll, HYString hFileName, void **ppEntry) {
  char *szName = nullptr;
  int32_t length = 0;
  if (YResult r = EntryName(hFileName, &szName, &length); r < 0) return r;
  YString header;
  HYString hName = nullptr;
  YResult r = YStringCreateWrapperA(szName, length, &header, &hName);
  if (r >= 0) r = YDllGetAddressN(hDll, hName, ppEntry);
  YStringFree(hName);
  YFree(szName);
  return r;
}

// Runs the entry function and gives the module its library: the first
// library object stays with the module; a later one lets go of its handle,
// so that its release leaves the library loaded.
YResult RegisterFromEntry(void *pEntry, HYDll *phDll, HYModule *phModule) {
  // The entry's first-use pattern (read the handle variable, then take a
  // reference) runs under the module monitor, which an unregistration holds
  // while it empties the variable: the reference handed out keeps the module
  // alive whatever another thread unregisters.
  if (gCore.moduleMonitorReady == 0) {
    if (YResult r = YModuleCheckInitP(&YCoreModuleOf, 0); r < 0) return r;
  }
  HYModule hModule = nullptr;
  ModuleMonitorEnter();
  YResult entry = reinterpret_cast<YModuleOfProc>(pEntry)(&hModule);
  ModuleMonitorExit();
  if (entry < 0) return entry;
  if (hModule == nullptr) return Fail(kNullObject);
  HYObject expected = nullptr;
  if (std::atomic_ref<HYObject>(AsModule(hModule)->hLibrary)
          .compare_exchange_strong(expected, *phDll, std::memory_order_acq_rel)) {
    *phDll = nullptr;
  } else {
    static_cast<YDll *>(*phDll)->hModule = nullptr;
  }
  *phModule = hModule;
  return kOk;
}

}  // namespace

bool DeferLibraryUnload(void *handle) {
  if (!CoreIsShutDown()) return false;
  ModuleMonitorEnter();
  const bool waits = gDeferred.over == 0;
  if (waits) Remember(handle);
  ModuleMonitorExit();
  return waits;
}

YResult UnloadDeferredLibraries() {
  ModuleMonitorEnter();
  DeferredUnloads d = gDeferred;
  gDeferred = {nullptr, 0, 0, 1};
  ModuleMonitorExit();
  YResult result = kOk;
  for (int32_t i = d.count - 1; i >= 0; --i) {
    if (uint32_t code = yplat::SharedLibraryFree(d.handles[i]); code != 0 && result >= 0)
      result = FailWin32(code, nullptr, u"   at FreeLibrary\r\n");
  }
  YFree(d.handles);
  return result;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YModuleLoadFromFileN(HYString hFileName, HYModule *phModule) {
  Y_CHECK_NULL(phModule);
  HYDll hDll = nullptr;
  if (YResult r = YDllLoadN(hFileName, &hDll); r < 0) return r;
  void *pEntry = nullptr;
  YResult r = FindEntry(hDll, hFileName, &pEntry);
  if (r >= 0) {
    if (pEntry != nullptr) {
      r = RegisterFromEntry(pEntry, &hDll, phModule);
    } else {
      *phModule = nullptr;
    }
  }
  if (hDll != nullptr) {
    if (YResult u = YObjectUnref(hDll); u < 0) r = u;
  }
  return r < 0 ? r : kOk;
}

Y_API YResult YModuleLoadFromFileA(const char *szFileName, HYModule *phModule) {
  return WithTextArg(szFileName, [&](HYString h) { return YModuleLoadFromFileN(h, phModule); });
}

Y_API YResult YModuleLoadFromFileW(const YWChar *szFileName, HYModule *phModule) {
  return WithTextArg(szFileName, [&](HYString h) { return YModuleLoadFromFileN(h, phModule); });
}
