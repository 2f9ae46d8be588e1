// The steps of the start-up and shutdown sequences that belong to the
// subsystems above the floor.
//
// The core calls each entry at its fixed place in YCoreInit, YCoreThreadUninit,
// YCoreUninit and the module paths; a null entry is a step whose subsystem is
// not built yet, and it succeeds. The core includes no header of those
// subsystems: each fills its own entries.
//
// How the table is filled. The table is constant-initialised (all null but
// the environment query, which starts as getenv). Each subsystem has one
// filler, declared with Y_STARTUP_SLOT_FILLER, that only stores addresses of
// its functions: it calls nothing, allocates nothing and cannot fail. The
// fillers are ELF constructors of priority Y_STARTUP_SLOT_FILL_PRIORITY, the
// core's attach constructor has the later priority Y_CORE_ATTACH_PRIORITY.
// Within one linked object (libYCore.so, or a test program that links the
// library's objects) the linker sorts prioritised constructors by priority
// ahead of all unprioritised ones, so every filler has run before the attach
// reads the table, whatever the link order of the sources.
#pragma once

#include <cstdint>
#include <type_traits>

#include "ycore/base.h"
#include "ycore/module.h"

#define Y_STARTUP_SLOT_FILL_PRIORITY 1000
#define Y_CORE_ATTACH_PRIORITY 1100

// Defines a filler: Y_STARTUP_SLOT_FILLER(FillThreadingSlots) { ...stores... }
#define Y_STARTUP_SLOT_FILLER(name) \
  [[gnu::constructor(Y_STARTUP_SLOT_FILL_PRIORITY), gnu::used]] static void name()

namespace ycore {

struct StartupSlots {
  // Subsystem 8: the raw environment query. Returns the variable's 8-bit
  // value or null when absent, allocating nothing; *pLength (may be null)
  // receives its length.
  const char *(*environmentGetVariableRaw)(const char *szName, int32_t *pLength);

  // Subsystem 6: thread-local slot registry, threads and reader-writer locks.
  void (*tlsInitialize)();
  void (*tlsReleaseThreadObjects)();
  void (*tlsUninitialize)();
  YResult (*threadInitialize)();
  YResult (*threadUninitialize)();
  YResult (*rwLockInitialize)();
  YResult (*rwLockUninitialize)();

  // Subsystem 8: processor detection (refuses a processor that lacks what
  // the build needs), the trace event cache and the trace sources.
  YResult (*processorInfoInitialize)();
  YResult (*traceEventCacheInitialize)();
  YResult (*traceEventCacheUninitialize)();
  YResult (*traceSourceCreateW)(const char16_t *szName, HYObject *phSource);
  YResult (*traceSourceCreateWithTraceLevelW)(const char16_t *szName, int32_t traceLevel,
                                              HYObject *phSource);

  // Subsystem 8: the raw debug log (level, category or null, message) for
  // code that must not allocate: start-up, the error machinery, strings.
  void (*debugLogRaw)(int32_t level, const char16_t *szCategory, const char16_t *szMessage);

  // Subsystem 3: the cached "NaN", "Infinity", "True" and "False" strings.
  YResult (*typesFreeCachedStrings)();

  // Subsystem 9: plugin managers and the data-file caches of a module.
  YResult (*pluginManagerUnplugAllManagers)();
  YResult (*dataFileManagerReleaseModuleObjects)(HYModule *pModuleVar);
};

extern constinit StartupSlots gStartupSlots;

// The entries as the core calls them: a missing step succeeds.
const char *EnvironmentGetVariableRaw(const char *szName);

template <typename... Args>
inline YResult CallSlot(YResult (*slot)(Args...), std::type_identity_t<Args>... args) {
  return slot != nullptr ? slot(args...) : 0;
}

inline void CallSlot(void (*slot)()) {
  if (slot != nullptr) slot();
}

// One raw log line; nothing while diagnostics are not built in.
inline void LogRaw(int32_t level, const char16_t *szCategory, const char16_t *szMessage) {
  if (auto log = gStartupSlots.debugLogRaw; log != nullptr) log(level, szCategory, szMessage);
}

}  // namespace ycore
