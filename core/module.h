// The module record and what the rest of the core needs of modules.
//
// A module record is read by the core of another module: its layout is
// fixed by offset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ycore/base.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {

struct YModuleRecord {
  YObject header;
  HYModule *pHandleVariable;         // null while unregistered: not available
  uint32_t locked;                   // set at registration; setters refuse from then on
  uint32_t created;                  // set by YModuleCreate
  HYObject hLibrary;                 // the YDll it was loaded from, or null
  uint32_t options;                  // YModuleOptions
  YModuleOfProc *arpDependences;     // copied by YModuleSetDependences
  int32_t dependenceCount;
  HYModule *arhDependenceModules;    // filled at validation, one reference each
  int32_t dependenceModuleCount;
  YModuleInitProc pInit;
  uint32_t lazyInitDone;
  YModuleInitProc pLazyInit;
  YModuleInitProc pThreadInit;
  YModuleUninitProc pThreadUninit;
  YModuleUninitProc pUninit;
  void *hName;                       // the eight strings (HYString)
  void *hTitle;
  void *hProduct;
  void *hCompany;
  void *hCopyright;
  void *hId;
  void *hNativeId;
  void *hSrcRevision;
  int32_t versionMajor;
  int32_t versionMinor;
  int32_t versionBuild;
  int32_t versionRevision;
  YTypeOfProc *arpTypes;             // copied by YModuleSetTypes
  int32_t typeCount;
  int32_t definedTypeCount;          // cache; 0 until computed
};

static_assert(offsetof(YModuleRecord, pHandleVariable) == 64);
static_assert(offsetof(YModuleRecord, locked) == 72);
static_assert(offsetof(YModuleRecord, created) == 76);
static_assert(offsetof(YModuleRecord, hLibrary) == 80);
static_assert(offsetof(YModuleRecord, options) == 88);
static_assert(offsetof(YModuleRecord, arpDependences) == 96);
static_assert(offsetof(YModuleRecord, dependenceCount) == 104);
static_assert(offsetof(YModuleRecord, arhDependenceModules) == 112);
static_assert(offsetof(YModuleRecord, dependenceModuleCount) == 120);
static_assert(offsetof(YModuleRecord, pInit) == 128);
static_assert(offsetof(YModuleRecord, lazyInitDone) == 136);
static_assert(offsetof(YModuleRecord, pLazyInit) == 144);
static_assert(offsetof(YModuleRecord, pThreadInit) == 152);
static_assert(offsetof(YModuleRecord, pThreadUninit) == 160);
static_assert(offsetof(YModuleRecord, pUninit) == 168);
static_assert(offsetof(YModuleRecord, hName) == 176);
static_assert(offsetof(YModuleRecord, hSrcRevision) == 232);
static_assert(offsetof(YModuleRecord, versionMajor) == 240);
static_assert(offsetof(YModuleRecord, versionRevision) == 252);
static_assert(offsetof(YModuleRecord, arpTypes) == 256);
static_assert(offsetof(YModuleRecord, typeCount) == 264);
static_assert(offsetof(YModuleRecord, definedTypeCount) == 268);
static_assert(sizeof(YModuleRecord) == 272);

inline YModuleRecord *AsModule(HYModule hModule) { return static_cast<YModuleRecord *>(hModule); }

// Validates a module about to be registered; its dependences are
// registered from here.
using YModuleValidateProc = YResult (*)(HYModule hModule);

// The YModule type record: YObject's operations and one of its own.
struct YModuleType {
  YObjectType object;
  YModuleValidateProc pValidate;
};

static_assert(sizeof(YObject) == 64);
static_assert(offsetof(YModuleType, pValidate) == 720);
static_assert(sizeof(YModuleType) == 728);

// -11 "hModule" for null, -7 "The YModule is not available" while
// unregistered; 0 otherwise.
YResult CheckModuleAvailable(HYModule hModule);

// A referenced copy of the module list, taken under the module monitor; the
// caller releases it with YObjectUnrefArray (null with count 0 when empty).
YResult CopyLoadedModules(HYModule **parhModules, int32_t *pCount);

// The handle variable a module was registered with (null while
// unregistered): ppVar first (-11 "ppVar"), then hModule (null: -3).
YResult YModuleGetHandleVariable(HYModule hModule, HYModule **ppVar);
// The same for the module that pModuleOf hands out (registering it first).
YResult YModuleGetHandleVariableOf(YModuleOfProc pModuleOf, HYModule **ppVar);

// From the start of the shutdown until its type registry is torn down,
// shared libraries are not unmapped: type records of a library are still
// walked then. True when the unload of handle (a SharedLibraryLoad handle
// whose reference the caller gives up) waits for UnloadDeferredLibraries.
bool DeferLibraryUnload(void *handle);
// The waiting unloads, after the type registry's teardown; later unloads
// happen at once. Returns 0 or the first failure.
YResult UnloadDeferredLibraries();

}  // namespace ycore
