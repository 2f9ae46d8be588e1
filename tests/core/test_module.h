// A configurable module for the module and lifecycle tests: its create
// procedure builds the record from the current recipe, and its procedures log
// their calls.
#pragma once

#include <string>
#include <vector>

#include "core/module.h"
#include "core/startup_slots.h"
#include "ycore/core.h"
#include "ycore/module.h"
#include "ycore/object.h"

namespace testmod {

// The defaults describe a module without procedures, types or dependences, so a test sets only the
// fields it is about. The version numbers are major, minor, build and revision in that order.
struct Recipe {
  uint32_t options = YMOUnicode;
  int32_t version[4] = {1, 2, 3, 4};
  YModuleInitProc init = nullptr;
  YModuleInitProc lazyInit = nullptr;
  YModuleInitProc threadInit = nullptr;
  YModuleUninitProc threadUninit = nullptr;
  YModuleUninitProc uninit = nullptr;
  std::vector<YTypeOfProc> types;
  std::vector<YModuleOfProc> dependences;
};

// Being inline, these variables are shared by all sources of the test program that include the
// header; a test calls Reset before it relies on them.
inline Recipe gRecipe;
inline std::vector<std::string> gCalls;
inline int gCreates = 0;
inline HYModule gLastCreated = nullptr;

inline YResult CreateFrom(const Recipe &s, HYModule *phModule) {
  // Counted before the module is made, so a failed YModuleCreate counts as well, while
  // gLastCreated changes only on success.
  ++gCreates;
  HYModule h = nullptr;
  if (YResult r = YModuleCreate(&h); r < 0) return r;
  YModuleSetOptions(h, s.options);
  YModuleSetVersionMajor(h, s.version[0]);
  YModuleSetVersionMinor(h, s.version[1]);
  YModuleSetVersionBuild(h, s.version[2]);
  YModuleSetVersionRevision(h, s.version[3]);
  YModuleSetInit(h, s.init);
  YModuleSetLazyInit(h, s.lazyInit);
  YModuleSetThreadInit(h, s.threadInit);
  YModuleSetThreadUninit(h, s.threadUninit);
  YModuleSetUninit(h, s.uninit);
  YModuleSetTypes(h, s.types.data(), static_cast<int32_t>(s.types.size()));
  YModuleSetDependences(h, s.dependences.data(), static_cast<int32_t>(s.dependences.size()));
  // Kept for inspection without a reference of its own; the caller receives the only one taken
  // here.
  gLastCreated = h;
  *phModule = h;
  return 0;
}

// The module of the current recipe, and one of the default recipe.
inline YResult Create(HYModule *phModule) { return CreateFrom(gRecipe, phModule); }
inline YResult CreatePlain(HYModule *phModule) { return CreateFrom(Recipe{}, phModule); }

inline void Log(const std::string &call) { gCalls.push_back(call); }

inline YResult InitOk() { Log("init"); return 0; }
inline YResult InitFails() { Log("init"); return -5; }
inline YResult LazyInitFails() { Log("lazyInit"); return -5; }
inline YResult ThreadInitOk() { Log("threadInit"); return 0; }
// The argument becomes part of the entry, so a call with 2 is logged as threadUninit(2) and a test
// can check the value along with the order.
inline YResult ThreadUninitOk(uint32_t t) { Log("threadUninit(" + std::to_string(t) + ")"); return 0; }
inline YResult UninitOk(uint32_t t) { Log("uninit(" + std::to_string(t) + ")"); return 0; }
inline YResult UninitFails(uint32_t t) { Log("uninit(" + std::to_string(t) + ")"); return -5; }

// Logs whether a module variable was passed, so a release for one module and a call with null give
// different entries.
inline YResult DataFileSpy(HYModule *pModuleVar) {
  Log(pModuleVar != nullptr ? "dataFile" : "dataFile(null)");
  return 0;
}

inline int32_t RefCount(HYObject h) { return static_cast<YObject *>(h)->refCount; }

// Resets the recipe and the log, and spies on the data-file release.
inline void Reset() {
  gRecipe = Recipe{};
  gCalls.clear();
  gCreates = 0;
  gLastCreated = nullptr;
  // The slot is global and keeps the spy until StopSpying, which writes null there and does not
  // bring back an earlier value.
  ycore::gStartupSlots.dataFileManagerReleaseModuleObjects = &DataFileSpy;
}

inline void StopSpying() { ycore::gStartupSlots.dataFileManagerReleaseModuleObjects = nullptr; }

}  // namespace testmod
