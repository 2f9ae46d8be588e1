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

#include "core/check.h"
#include "ycore/base.h"
#include "ycore/module.h"

#define Y_STARTUP_SLOT_FILL_PRIORITY 1000
#define Y_CORE_ATTACH_PRIORITY 1100

// Defines a filler: Y_STARTUP_SLOT_FILLER(FillThreadingSlots) { ...stores... }
#define Y_STARTUP_SLOT_FILLER(name) \
  [[gnu::constructor(Y_STARTUP_SLOT_FILL_PRIORITY), gnu::used]] static void name()

namespace ycore {

// The number kinds whose texts the floor writes (the format engine, the typed
// appends): slot, type, value type, the builder member's name, the class of
// its variable-argument slot (narrow kinds read an int and keep its low
// bits; the single-precision kind reads a double). The floor names the
// types only as text; the value types' filler expands the list over their
// ToChars functions.
#define Y_NUMBER_TEXT_KINDS(X)                          \
  X(kNtBoolean, YBoolean, YBoolean, Boolean, int32_t)   \
  X(kNtUInt8, YUInt8, uint8_t, Byte, int)               \
  X(kNtInt8, YInt8, int8_t, SByte, int)                 \
  X(kNtUInt16, YUInt16, uint16_t, UInt16, int)          \
  X(kNtInt16, YInt16, int16_t, Int16, int)              \
  X(kNtUInt32, YUInt32, uint32_t, UInt32, uint32_t)     \
  X(kNtInt32, YInt32, int32_t, Int32, int32_t)          \
  X(kNtUInt64, YUInt64, uint64_t, UInt64, uint64_t)     \
  X(kNtInt64, YInt64, int64_t, Int64, uint64_t)         \
  X(kNtPointer, YPointer, void *, Pointer, void *)      \
  X(kNtSingle, YSingle, float, Single, double)          \
  X(kNtDouble, YDouble, double, Double, double)         \
  X(kNtResult, YResult, YResult, Result, int32_t)

enum NumberTextKind : uint8_t {
#define Y_NUMBER_TEXT_KIND(kind, T, V, Member, Slot) kind,
  Y_NUMBER_TEXT_KINDS(Y_NUMBER_TEXT_KIND)
#undef Y_NUMBER_TEXT_KIND
  kNumberTextKinds
};

// A kind's ToChars of each width with the value given by address, and the
// 32-bit integer try-parse that reads a format's alignment.
struct NumberTextSlots {
  int32_t (*toCharsA[kNumberTextKinds])(const void *pValue, const char *szFormat, char *arValue,
                                        int32_t valueLength);
  int32_t (*toCharsW[kNumberTextKinds])(const void *pValue, const char16_t *szFormat,
                                        char16_t *arValue, int32_t valueLength);
  YResult (*int32TryParseA)(const char *arValue, int32_t valueLength, const char *szFormat,
                            int32_t *pValue, YBoolean *pResult);
  YResult (*int32TryParseW)(const char16_t *arValue, int32_t valueLength,
                            const char16_t *szFormat, int32_t *pValue, YBoolean *pResult);
};

struct StartupSlots {
  // Subsystem 8: the raw environment query. Returns the variable's 8-bit
  // value or null when absent, allocating nothing; *pLength (may be null)
  // receives its length.
  const char *(*environmentGetVariableRaw)(const char *szName, uint32_t *pLength);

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

  // Subsystem 6: the calling thread's id.
  YResult (*threadGetCurrentId)(uint64_t *pValue);

  // Subsystem 8: the trace-source calls of the error trace, the debug log
  // (YDebugLogW) and the current call stack as text (skip frames above the
  // caller).
  YResult (*traceSourceGetTraceLevel)(HYObject hSource, int32_t *pValue);
  YResult (*traceSourceTraceEventN)(HYObject hSource, int32_t eventType, int32_t id,
                                    HYString hMessage);
  YResult (*traceSourceTraceEventW)(HYObject hSource, int32_t eventType, int32_t id,
                                    const char16_t *szMessage);
  YResult (*debugLogW)(int32_t level, const char16_t *szCategory, const char16_t *szFormat, ...);
  YResult (*environmentGetCallStack)(int32_t skipFrames, HYString *phValue);

  // Subsystem 8: the raw debug log (level, category or null, message) for
  // code that must not allocate: start-up, the error machinery, strings.
  void (*debugLogRaw)(int32_t level, const char16_t *szCategory, const char16_t *szMessage);

  // Subsystem 3: the cached "NaN", "Infinity", "True" and "False" strings;
  // the number texts (operations, not steps: a null entry fails with -5).
  YResult (*typesFreeCachedStrings)();
  NumberTextSlots numberText;
  // The string forms and parsers that the enums and values as text use (the
  // YInt32, YUInt32, YUInt64 and YPointer functions of those names).
  YResult (*int32ToStringN)(int32_t value, HYString hFormat, HYString *phString);
  YResult (*uint32ToStringN)(uint32_t value, HYString hFormat, HYString *phString);
  YResult (*uint64ToStringN)(uint64_t value, HYString hFormat, HYString *phString);
  YResult (*pointerToStringN)(void *value, HYString hFormat, HYString *phString);
  YResult (*uint32TryParseStrOrCharsW)(const char16_t *arValue, int32_t valueLength,
                                       const char16_t *szFormat, uint32_t *pValue,
                                       YBoolean *pResult);
  YResult (*uint64ParseStrOrCharsW)(const char16_t *arValue, int32_t valueLength,
                                    const char16_t *szFormat, uint64_t *pValue);

  // Subsystem 5: the value conversion (an operation: a null entry fails with
  // -5). The arguments are those of YValueConvertRaw, the provider words
  // passed as they come.
  YResult (*valueConvertRaw)(HYType hSrcType, uint32_t srcAttributes, const void *pSrcValues,
                             uint64_t srcValuesSize, int32_t srcValuesLength,
                             int32_t srcHasValue, void *pSrcGetStdValueCount,
                             void *pSrcGetStdValue, void *pSrcStdValueParam, HYType hDstType,
                             uint32_t dstAttributes, void *pDstValues, uint64_t dstValuesSize,
                             int32_t dstValuesLength, int32_t *pDstHasValue,
                             void *pDstGetStdValueCount, void *pDstGetStdValue,
                             void *pDstStdValueParam, int32_t replace, HYString hFormat);
  // The YUInt64 type, the bits the standard-value workers read sets as.
  YTypeOfProc uint64TypeOf;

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

// A number-text entry as the floor calls it: without the value types
// there is no text, and the call fails -5.
template <typename... Args>
inline YResult CallNumberSlot(YResult (*slot)(Args...), std::type_identity_t<Args>... args) {
  if (slot == nullptr) [[unlikely]]
    return Fail(kNotImplemented, "Operation is not implemented");
  return slot(args...);
}

// The calling thread's id, all bits set when it cannot be had.
inline uint64_t CurrentThreadIdOrAllOnes() {
  uint64_t id = UINT64_MAX;
  if (auto get = gStartupSlots.threadGetCurrentId; get == nullptr || get(&id) < 0) id = UINT64_MAX;
  return id;
}

// One raw log line; nothing while diagnostics are not built in.
inline void LogRaw(int32_t level, const char16_t *szCategory, const char16_t *szMessage) {
  if (auto log = gStartupSlots.debugLogRaw; log != nullptr) log(level, szCategory, szMessage);
}

}  // namespace ycore
