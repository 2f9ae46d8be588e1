// What a module tells about itself: its file, its handle variable, the types
// it shows and the look-up of one of them by name.
#include <atomic>

#include "core/check.h"
#include "core/module.h"
#include "core/text_arg.h"
#include "core/type_lookup.h"
#include "core/type_names.h"
#include "core/type_registry.h"
#include "ycore/dll.h"
#include "ycore/memory.h"
#include "ycore/string.h"

namespace ycore {
namespace {

// The number of shown types: a plain cache, 0 until computed. Whichever
// thread computes it first stores the same value as any other.
std::atomic_ref<int32_t> DefinedTypeCache(YModuleRecord *m) {
  return std::atomic_ref<int32_t>(m->definedTypeCount);
}

// What a visitor of the walk does with the type it is handed.
enum : YResult {
  kReleaseType = 0,  // the walk releases it and goes on
  kTakeType = 1,     // the visitor keeps the reference; the walk goes on
  kTakeTypeAndStop = 2,
};

// Calls the module's TypeOf procedures in table order and hands each shown
// type to visit; types not shown are released. Returns kTakeTypeAndStop
// when the visitor stopped the walk, 0 when the table ended, or the first
// failure (the failing visitor's type released).
template <typename Visit>
YResult WalkShownTypes(const YModuleRecord *m, Visit visit) {
  for (int32_t i = 0; i < m->typeCount; ++i) {
    HYType hType = nullptr;
    if (YResult r = m->arpTypes[i](&hType); r < 0) return r;
    if (hType == nullptr) return Fail(kNullObject);
    YResult r = TypeIsShown(AsType(hType)) ? visit(hType) : kReleaseType;
    if (r == kTakeTypeAndStop) return r;
    if (r == kTakeType) continue;
    if (YResult u = YObjectUnref(hType); u < 0 && r >= 0) r = u;
    if (r < 0) return r;
  }
  return kOk;
}

YResult CountShownTypes(YModuleRecord *m, int32_t *pCount) {
  if (ReturnNonPublicMembers()) {
    *pCount = m->typeCount;
    return kOk;
  }
  int32_t count = 0;
  if (YResult r = WalkShownTypes(m, [&](HYType) { ++count; return kReleaseType; }); r < 0) return r;
  *pCount = count;
  return kOk;
}

// The A and W forms of a function that takes the module and a name first.
template <auto NForm, typename Char, typename... Rest>
[[gnu::always_inline]] inline YResult WithModuleAndName(HYModule hModule, const Char *szName,
                                                        Rest... rest) {
  return WithTextArg(szName, [&](HYString hName) { return NForm(hModule, hName, rest...); });
}

YResult FindTypeByName(YModuleRecord *m, HYString hName, HYType *phValue) {
  uint32_t hash = 0;
  if (YResult r = YStringGetHashCode(hName, &hash); r < 0) return r;
  return WalkShownTypes(m, [&](HYType hType) -> YResult {
    YType *pType = AsType(hType);
    if (YResult r = YTypeCompleteName(pType); r < 0) return r;
    if (std::atomic_ref<uint32_t>(pType->nameHash).load(std::memory_order_acquire) != hash)
      return kReleaseType;
    YBoolean equal = 0;
    HYString hDisplayName =
        std::atomic_ref<HYString>(pType->hDisplayName).load(std::memory_order_acquire);
    if (YResult r = YStringEqualsN(hDisplayName, hName, 0, &equal); r < 0) return r;
    if (equal == 0) return kReleaseType;
    *phValue = hType;
    return kTakeTypeAndStop;
  });
}

}  // namespace

YResult YModuleGetHandleVariable(HYModule hModule, HYModule **ppVar) {
  Y_CHECK_NULL(ppVar);
  if (hModule == nullptr) return Fail(kNullObject);
  *ppVar = AsModule(hModule)->pHandleVariable;
  return kOk;
}

YResult YModuleGetHandleVariableOf(YModuleOfProc pModuleOf, HYModule **ppVar) {
  Y_CHECK_NULL(pModuleOf);
  Y_CHECK_NULL(ppVar);
  HYModule hModule = nullptr;
  if (YResult r = pModuleOf(&hModule); r < 0) return r;
  if (hModule == nullptr) return Fail(kNullObject);
  *ppVar = AsModule(hModule)->pHandleVariable;
  YResult r = YObjectUnref(hModule);
  return r < 0 ? r : kOk;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YModuleGetFileName(HYModule hModule, HYString *phValue) {
  Y_CHECK_NULL(hModule);
  Y_CHECK_NULL(phValue);
  // The library that holds the handle variable is the module's library.
  HYModule *phVariable = AsModule(hModule)->pHandleVariable;
  if (phVariable == nullptr) {
    *phValue = nullptr;
    return kOk;
  }
  return YDllGetFileNameByAddressN(phVariable, phValue);
}

Y_API YResult YModuleGetDefinedTypeCount(HYModule hModule, int32_t *pValue) {
  if (YResult r = CheckModuleAvailable(hModule); r < 0) return r;
  Y_CHECK_NULL(pValue);
  YModuleRecord *m = AsModule(hModule);
  int32_t count = DefinedTypeCache(m).load(std::memory_order_relaxed);
  if (count == 0) {
    if (YResult r = CountShownTypes(m, &count); r < 0) return r;
    DefinedTypeCache(m).store(count, std::memory_order_relaxed);
  }
  *pValue = count;
  return kOk;
}

Y_API YResult YModuleGetDefinedType(HYModule hModule, int32_t index, HYType *phValue) {
  if (YResult r = CheckModuleAvailable(hModule); r < 0) return r;
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NULL(phValue);
  YModuleRecord *m = AsModule(hModule);
  const int32_t cached = DefinedTypeCache(m).load(std::memory_order_relaxed);
  if ((cached != 0 && index >= cached) || index >= m->typeCount)
    return FailArg(kArgumentOutOfRange, "index");
  if (ReturnNonPublicMembers()) return m->arpTypes[index](phValue);
  int32_t shown = 0;
  YResult r = WalkShownTypes(m, [&](HYType hType) {
    if (shown++ != index) return kReleaseType;
    *phValue = hType;
    return kTakeTypeAndStop;
  });
  if (r < 0) return r;
  if (r == kTakeTypeAndStop) return kOk;
  DefinedTypeCache(m).store(shown, std::memory_order_relaxed);
  return FailArg(kArgumentOutOfRange, "index");
}

Y_API YResult YModuleGetDefinedTypes(HYModule hModule, HYType **parhValues, int32_t *pValueCount) {
  if (YResult r = CheckModuleAvailable(hModule); r < 0) return r;
  Y_CHECK_NULL(parhValues);
  Y_CHECK_NULL(pValueCount);
  YModuleRecord *m = AsModule(hModule);
  void *block = nullptr;
  if (YResult r = YCAllocArray(sizeof(HYType), m->typeCount, &block); r < 0) return r;
  auto *arhTypes = static_cast<HYType *>(block);
  int32_t count = 0;
  YResult r = WalkShownTypes(m, [&](HYType hType) {
    arhTypes[count++] = hType;
    return kTakeType;
  });
  if (r < 0) {
    YObjectUnrefArray(arhTypes, count);
    return r;
  }
  int32_t expected = 0;
  DefinedTypeCache(m).compare_exchange_strong(expected, count, std::memory_order_relaxed);
  *parhValues = arhTypes;
  *pValueCount = count;
  return kOk;
}

Y_API YResult YModuleGetTypeWithNameN(HYModule hModule, HYString hName, uint32_t mustExist,
                                      HYType *phValue) {
  if (YResult r = CheckModuleAvailable(hModule); r < 0) return r;
  if (phValue == nullptr) return Fail(kArgumentNull, "One of phValue elements is NULL", "phValue");
  if (!YStringIsEmpty(hName)) {
    YResult r = FindTypeByName(AsModule(hModule), hName, phValue);
    if (r < 0) return r;
    if (r == kTakeTypeAndStop) return kOk;
  }
  if (mustExist != 0) return Fail(kInvalidArgument, "Type with the specified name not found");
  *phValue = nullptr;
  return kOk;
}

Y_API YResult YModuleGetTypeWithNameA(HYModule hModule, const char *szName, uint32_t mustExist,
                                      HYType *phValue) {
  return WithModuleAndName<&YModuleGetTypeWithNameN>(hModule, szName, mustExist, phValue);
}

Y_API YResult YModuleGetTypeWithNameW(HYModule hModule, const YWChar *szName, uint32_t mustExist,
                                      HYType *phValue) {
  return WithModuleAndName<&YModuleGetTypeWithNameN>(hModule, szName, mustExist, phValue);
}

Y_API YResult YModuleCreateInstanceN(HYModule hModule, HYString hName, uint32_t attributes,
                                     HYValue *phValue) {
  HYType hType = nullptr;
  if (YResult r = YModuleGetTypeWithNameN(hModule, hName, 1, &hType); r < 0) return r;
  YResult r = CreateTypeInstance(hType, attributes, phValue);
  if (YResult u = YObjectUnref(hType); u < 0) r = u;
  return r < 0 ? r : kOk;
}

Y_API YResult YModuleCreateInstanceA(HYModule hModule, const char *szName, uint32_t attributes,
                                     HYValue *phValue) {
  return WithModuleAndName<&YModuleCreateInstanceN>(hModule, szName, attributes, phValue);
}

Y_API YResult YModuleCreateInstanceW(HYModule hModule, const YWChar *szName, uint32_t attributes,
                                     HYValue *phValue) {
  return WithModuleAndName<&YModuleCreateInstanceN>(hModule, szName, attributes, phValue);
}
