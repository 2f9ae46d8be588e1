#include <atomic>
#include "core/module.h"

#include "core/call_stack.h"
#include "core/check.h"
#include "core/member_records.h"
#include "core/text_arg.h"
#include "core/type_decl.h"
#include "core/lifecycle.h"
#include "core/startup_slots.h"
#include "core/type_registry.h"
#include "ycore/core.h"
#include "ycore/memory.h"
#include "ycore/string.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

[[gnu::always_inline]] inline YResult FailModuleLocked() {
  return Fail(kInvalidOperation, "The YModule is locked");
}

// The field accessors, one body for every field: hModule first, then the
// lock (setters) or the out-parameter (getters).
template <auto Field, typename T>
[[gnu::always_inline]] inline YResult GetField(HYModule hModule, T *pValue) {
  Y_CHECK_NULL(hModule);
  Y_CHECK_NULL(pValue);
  *pValue = AsModule(hModule)->*Field;
  return kOk;
}

template <auto Field, typename T>
[[gnu::always_inline]] inline YResult SetField(HYModule hModule, T value) {
  Y_CHECK_NULL(hModule);
  YModuleRecord *m = AsModule(hModule);
  if (m->locked != 0) return FailModuleLocked();
  m->*Field = value;
  return kOk;
}

// The procedure tables: copied, the old copy freed.
template <auto Array, auto Count, typename Proc>
[[gnu::always_inline]] inline YResult SetArray(HYModule hModule, const Proc *arProcs,
                                               int32_t count) {
  Y_CHECK_NULL(hModule);
  YModuleRecord *m = AsModule(hModule);
  if (m->locked != 0) return FailModuleLocked();
  void *copy = nullptr;
  int32_t copyCount = 0;
  if (YResult r = YGetArrayRaw(sizeof(Proc), nullptr, arProcs, count, &copy, &copyCount); r < 0)
    return r;
  YFree(m->*Array);
  m->*Array = static_cast<Proc *>(copy);
  m->*Count = copyCount;
  return kOk;
}

// The eight descriptive strings, in the record's order.
#define Y_MODULE_STRING_FIELDS(X)                                                     \
  X(Name, NameN, hName) X(Title, TitleN, hTitle) X(Product, ProductN, hProduct)       \
  X(Company, CompanyN, hCompany) X(Copyright, CopyrightN, hCopyright) X(Id, Id, hId) \
  X(NativeId, NativeId, hNativeId) X(SrcRevision, SrcRevisionN, hSrcRevision)

#define Y_FIELD_POINTER(Name, Getter, field) &YModuleRecord::field,
constexpr HYString YModuleRecord::*kStringFields[] = {Y_MODULE_STRING_FIELDS(Y_FIELD_POINTER)};
#undef Y_FIELD_POINTER

// A copy of the field's string (the string functions check phValue).
template <HYString YModuleRecord::*Field>
[[gnu::always_inline]] inline YResult GetString(HYModule hModule, HYString *phValue) {
  Y_CHECK_NULL(hModule);
  return YStringClone(AsModule(hModule)->*Field, phValue);
}

template <HYString YModuleRecord::*Field>
[[gnu::always_inline]] inline YResult SetString(HYModule hModule, HYString hValue) {
  Y_CHECK_NULL(hModule);
  YModuleRecord *m = AsModule(hModule);
  if (m->locked != 0) return FailModuleLocked();
  return YStringSet(hValue, &(m->*Field));
}

// The A and W setters: the text wrapped first, its failure first.
template <HYString YModuleRecord::*Field, typename Char>
[[gnu::always_inline]] inline YResult SetText(HYModule hModule, const Char *szValue) {
  TextArg value(szValue);
  if (value.Result() < 0) return value.Result();
  return SetString<Field>(hModule, value.Get());
}

// The module's slice of the module list's count and buffer.
struct ModuleSpan {
  HYModule *begin;
  int32_t count;
};

ModuleSpan Modules() {
  const YList &list = gCore.moduleList;
  return {static_cast<HYModule *>(list.pBuffer), list.pBuffer != nullptr ? list.count : 0};
}

// The first failure of a sequence of steps that all run.
struct FirstFailure {
  YResult result = kOk;
  void Add(YResult r) {
    if (r < 0 && result >= 0) result = r;
  }
};

YResult ValidateModule(HYModule hModule) {
  Y_CHECK_NULL(hModule);
  YModuleRecord *m = AsModule(hModule);
  if ((m->options & (YMOUnicode | YMONoAnsiFunc | YMONoUnicode)) != YMOUnicode) {
    return Fail(kInvalidArgument,
                "The specified hModule options are incompatible with YCore module options",
                "hModule");
  }
  if (m->arhDependenceModules != nullptr) {
    if (YResult r = YObjectUnrefArray(m->arhDependenceModules, m->dependenceModuleCount); r < 0)
      return r;
    m->arhDependenceModules = nullptr;
    m->dependenceModuleCount = 0;
  }
  void *modules = nullptr;
  if (YResult r = YCAllocArray(sizeof(HYModule), m->dependenceCount, &modules); r < 0) return r;
  m->arhDependenceModules = static_cast<HYModule *>(modules);
  m->dependenceModuleCount = m->dependenceCount;
  for (int32_t i = 0; i < m->dependenceCount; ++i) {
    if (m->arpDependences[i] == nullptr) {
      return Fail(kInvalidArgument, "The specified hModule one of dependences is NULL",
                  "hModule");
    }
    if (YResult r = m->arpDependences[i](&m->arhDependenceModules[i]); r < 0) return r;
  }
  static constexpr struct {
    int32_t YModuleRecord::*field;
    const char *message;
  } kVersionParts[] = {
      {&YModuleRecord::versionMajor, "The specified hModule VersionMajor is less than zero"},
      {&YModuleRecord::versionMinor, "The specified hModule VersionMinor is less than zero"},
      {&YModuleRecord::versionBuild, "The specified hModule VersionBuild is less than zero"},
      {&YModuleRecord::versionRevision,
       "The specified hModule VersionRevision is less than zero"},
  };
  for (const auto &part : kVersionParts) {
    if (m->*part.field < 0) return Fail(kInvalidArgument, part.message, "hModule");
  }
  for (int32_t i = 0; i < m->typeCount; ++i) {
    if (m->arpTypes[i] == nullptr)
      return Fail(kInvalidArgument, "The specified hModule one of types is NULL", "hModule");
  }
  if (m->pLazyInit == nullptr) m->lazyInitDone = 1;
  return kOk;
}

// The module type's own operation, found as every operation is: through the
// object's type.
YResult CallValidate(HYModule hModule) {
  HYType hType = AsObject(hModule)->hType;
  if (hType == nullptr) return Fail(kNullObject);
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  return static_cast<const YModuleType *>(hType)->pValidate(hModule);
}

// Empties a handle variable that still names hModule: once a module is
// unregistered, the variable may already hold the next registration.
void ClearVariableOf(HYModule hModule, HYModule *phVariable) {
  HYModule expected = hModule;
  std::atomic_ref<HYModule>(*phVariable)
      .compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

YResult DisposeModule(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  YModuleRecord *m = AsModule(hObject);
  if (YResult r = YObjectUnrefArray(m->arhDependenceModules, m->dependenceModuleCount); r < 0)
    return r;
  m->arhDependenceModules = nullptr;
  m->dependenceModuleCount = 0;
  YFree(m->arpDependences);
  m->arpDependences = nullptr;
  m->dependenceCount = 0;
  YFree(m->arpTypes);
  m->arpTypes = nullptr;
  m->typeCount = 0;
  for (HYString YModuleRecord::*field : kStringFields) {
    YStringFree(m->*field);
    m->*field = nullptr;
  }
  if (m->pHandleVariable != nullptr) {
    ClearVariableOf(hObject, m->pHandleVariable);
    m->pHandleVariable = nullptr;
  }
  // Last: the library that holds the module's code may go with it.
  return YObjectSet(nullptr, &m->hLibrary);
}

YResult SetModuleFlags(HYObject hObject, uint32_t flags) {
  if (hObject == nullptr) return FailArg(kArgumentNull, "hModule");
  if (AsModule(hObject)->locked != 0) return FailModuleLocked();
  AsObject(hObject)->flags = flags;
  return kOk;
}

// The operation YModule appends to its record.
struct ModuleOperations {
  YModuleValidateProc pValidate;
};
constexpr ModuleOperations kModuleOperations{&ValidateModule};

// The module's fields as properties, through their getters and setters.
#define Y_MODULE_STRING_ROW(Name, Getter)                                            \
  Y_GET_SET_PROPERTY_ROW(u"" #Name, YStringTypeOf, YAPublic, YModuleGet##Getter,      \
                         YModuleSet##Name##N)
#define Y_MODULE_INT_ROW(Name) \
  Y_GET_SET_PROPERTY_ROW(u"" #Name, YInt32TypeOf, YAPublic, YModuleGet##Name, YModuleSet##Name)
YPropertyRecord gModuleProperties[] = {
    Y_GET_SET_PROPERTY_ROW(u"Options", YModuleOptionsTypeOf, YAPublic, YModuleGetOptions,
                           YModuleSetOptions),
    Y_MODULE_STRING_ROW(Name, NameN),
    Y_MODULE_STRING_ROW(Title, TitleN),
    Y_MODULE_STRING_ROW(Product, ProductN),
    Y_MODULE_STRING_ROW(Company, CompanyN),
    Y_MODULE_STRING_ROW(Copyright, CopyrightN),
    Y_MODULE_STRING_ROW(Id, Id),
    Y_MODULE_STRING_ROW(NativeId, NativeId),
    Y_MODULE_STRING_ROW(SrcRevision, SrcRevisionN),
    Y_MODULE_INT_ROW(VersionMajor),
    Y_MODULE_INT_ROW(VersionMinor),
    Y_MODULE_INT_ROW(VersionBuild),
    Y_MODULE_INT_ROW(VersionRevision),
    Y_GET_PROPERTY_ROW(u"FileName", YStringTypeOf, YAPublic, YModuleGetFileName),
};
#undef Y_MODULE_STRING_ROW
#undef Y_MODULE_INT_ROW

// The parameterless constructor: its one row is the new module.
constexpr YParameterRecord kCreateParameters[] = {
    ParameterRow(u"Module", YModuleTypeOf, YAByRef | YANoRead),
};
YMethodRecord gModuleConstructors[] = {
    Y_METHOD_ROW(u"Create", YModuleCreate, YAStatic | YAPublic, kCreateParameters),
};

constexpr TypeDecl kModuleDecl{
    .szName = u"YModule",
    .kind = kObjectKind,
    .size = sizeof(YModuleType),
    .instanceSize = sizeof(YModuleRecord),
    .base = kObjectBase,
    .properties = gModuleProperties,
    .object = {.pDispose = &DisposeModule, .pSetFlags = &SetModuleFlags},
    .constructors = gModuleConstructors,
    .tail = kModuleOperations,
};

// The steps that remove a module taken out of the list, in their order; a
// failing step does not stop the module's later ones. fromShutdown: the
// shutdown's form (no thread-uninit; types dropped only for modules that
// neither YModuleCreate made nor live in a library or the program).
YResult RemoveModule(HYModule hModule, HYModule *phVariable, uint32_t terminating,
                     bool fromShutdown) {
  YModuleRecord *m = AsModule(hModule);
  FirstFailure first;
  if (!fromShutdown && m->pThreadUninit != nullptr) first.Add(m->pThreadUninit(0));
  if (m->pUninit != nullptr) first.Add(m->pUninit(terminating));
  if (terminating != 0) return first.result;
  first.Add(CallSlot(gStartupSlots.dataFileManagerReleaseModuleObjects, phVariable));
  bool dropTypes = !fromShutdown || (m->created == 0 && (m->options & (YMOLib | YMOExe)) == 0);
  if (dropTypes) first.Add(YTypeUnregisterModuleTypes(hModule));
  // A module that goes clears its variable itself; one that survives (or
  // could not be released) must not stay in it. The variable lives in the
  // module's library: the library is held until the steps that touch it ran.
  HYObject hLibrary = nullptr;
  YObjectGet(std::atomic_ref<HYObject>(m->hLibrary).load(std::memory_order_acquire), &hLibrary);
  // Detached before the release: a holder on another thread may free the
  // module, and its dispose must not see the variable.
  m->pHandleVariable = nullptr;
  YResult released = YObjectUnref(hModule);
  first.Add(released);
  if (phVariable != nullptr) ClearVariableOf(hModule, phVariable);
  if (dropTypes) YCallStackRemoveModule(phVariable);
  if (hLibrary != nullptr) first.Add(YObjectUnref(hLibrary));
  return first.result;
}

// Undoes a registration that failed after its module was locked; the
// failure that caused it is the one returned.
void UndoRegistration(HYModule hModule, HYModule *phModule) {
  YModuleRecord *m = AsModule(hModule);
  if (m->pThreadUninit != nullptr) m->pThreadUninit(0);
  if (m->pUninit != nullptr) m->pUninit(0);
  CallSlot(gStartupSlots.dataFileManagerReleaseModuleObjects, phModule);
  YTypeUnregisterModuleTypes(hModule);
  // Not registered after all, also while somebody else still holds it.
  m->pHandleVariable = nullptr;
}

YResult RegisterLocked(YModuleOfProc pCreate, HYModule *phModule) {
  if (Y_LOAD_HANDLE(*phModule) != nullptr) return kOk;
  YCallStackAddModule(phModule);
  HYModule hModule = nullptr;
  if (YResult r = pCreate(&hModule); r < 0) return r;
  if (hModule == nullptr) return Fail(kNullObject);
  YModuleRecord *m = AsModule(hModule);
  YResult r = CallValidate(hModule);
  if (r >= 0) {
    m->locked = 1;
    m->pHandleVariable = phModule;
    if (m->pInit != nullptr) r = m->pInit();
    if (r >= 0 && m->pThreadInit != nullptr) r = m->pThreadInit();
    if (r >= 0) r = YListAdd(&gCore.moduleList, nullptr, &hModule, sizeof hModule);
    if (r >= 0) {
      std::atomic_ref<HYModule>(*phModule).store(hModule, std::memory_order_release);
      return kOk;
    }
    UndoRegistration(hModule, phModule);
  }
  YObjectUnref(hModule);
  return r;
}

}  // namespace

void ModuleMonitorEnter() {
  if (gCore.moduleMonitorReady != 0) YMonitorEnter(&gCore.moduleMonitor);
}

void ModuleMonitorExit() {
  if (gCore.moduleMonitorReady != 0) YMonitorExit(&gCore.moduleMonitor);
}

YResult CheckModuleAvailable(HYModule hModule) {
  Y_CHECK_NULL(hModule);
  if (AsModule(hModule)->pHandleVariable == nullptr)
    return Fail(kInvalidOperation, "The YModule is not available");
  return kOk;
}

YResult CopyLoadedModules(HYModule **parhModules, int32_t *pCount) {
  ModuleMonitorEnter();
  ModuleSpan modules = Modules();
  YResult r = YObjectGetArray(modules.begin, modules.count, parhModules, pCount);
  ModuleMonitorExit();
  return r;
}

YResult RemoveModuleAtShutdown(HYModule hModule, uint32_t terminating) {
  return RemoveModule(hModule, AsModule(hModule)->pHandleVariable, terminating, true);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YModuleTypeOf(HYType *phType) {
  return DeclaredType<kModuleDecl, YModuleType>::TypeOf(phType);
}

Y_API YResult YModuleCreate(HYModule *phModule) {
  Y_CHECK_NULL(phModule);
  HYObject hObject = nullptr;
  if (YResult r = YTypeAllocInstanceP(&YModuleTypeOf, &hObject); r < 0) return r;
  if (hObject == nullptr) return Fail(kNullObject);
  AsModule(hObject)->created = 1;
  *phModule = hObject;
  return kOk;
}

Y_API YResult YModuleRegister(YModuleOfProc pCreate, HYModule *phModule) {
  Y_CHECK_NULL(pCreate);
  Y_CHECK_NULL(phModule);
  if (CoreIsShutDown())
    return Fail(kInvalidOperation, "Can not register a module after YCore was shut down");
  if (gCore.moduleMonitorReady == 0) {
    if (YResult r = YModuleCheckInitP(&YCoreModuleOf, 0); r < 0) return r;
  }
  ModuleMonitorEnter();
  YResult r = RegisterLocked(pCreate, phModule);
  ModuleMonitorExit();
  return r;
}

Y_API YResult YModuleUnregister(HYModule *phModule) {
  Y_CHECK_NULL(phModule);
  ModuleMonitorEnter();
  HYModule hModule = Y_LOAD_HANDLE(*phModule);
  if (hModule == nullptr) {
    ModuleMonitorExit();
    return kOk;
  }
  if (AsModule(hModule)->pHandleVariable != phModule) {
    ModuleMonitorExit();
    return Fail(kInvalidArgument,
                "YModule is unregistered with different pointer to variable that it was "
                "registered with");
  }
  ModuleSpan modules = Modules();
  int32_t index = modules.count - 1;
  while (index >= 0 && modules.begin[index] != hModule) --index;
  YResult r = index >= 0 ? YListRemoveAt(&gCore.moduleList, index) : kOk;
  // Emptied before the monitor opens: an entry function that runs under it
  // (a load from the library file) then either takes a reference while the
  // registration still holds one, or registers anew.
  if (index >= 0 && r >= 0) ClearVariableOf(hModule, phModule);
  ModuleMonitorExit();
  if (index < 0 || r < 0) return r;
  return RemoveModule(hModule, phModule, 0, false);
}

Y_API YResult YModuleCheckInit(HYModule hModule, uint32_t lazyInit) {
  EnsureThreadStartWork();
  if (YResult r = CheckModuleAvailable(hModule); r < 0) return r;
  YModuleRecord *m = AsModule(hModule);
  if (lazyInit == 0 || m->lazyInitDone != 0) return kOk;
  if (CoreIsShutDown())
    return Fail(kInvalidOperation, "Can not initialize a module after YCore was shutted down");
  YResult r = kOk;
  ModuleMonitorEnter();
  if (m->lazyInitDone == 0) {
    m->lazyInitDone = 1;
    if (m->pLazyInit != nullptr) r = m->pLazyInit();
  }
  ModuleMonitorExit();
  return r < 0 ? r : kOk;
}

Y_API YResult YModuleCheckInitP(YModuleOfProc pModuleOf, uint32_t lazyInit) {
  if (pModuleOf == nullptr)
    return Fail(kArgumentNull, "One of pModuleOf elements is NULL", "pModuleOf");
  HYModule hModule = nullptr;
  YResult r = pModuleOf(&hModule);
  if (r < 0) return r;
  r = YModuleCheckInit(hModule, lazyInit);
  if (hModule != nullptr) {
    if (YResult u = YObjectUnref(hModule); u < 0) r = u;
  }
  return r < 0 ? r : kOk;
}

Y_API YResult YModuleGetLoadedModules(HYModule **parhValues, int32_t *pValueCount) {
  return CopyLoadedModules(parhValues, pValueCount);
}

// The plain fields: (name, field, type) — a getter and a setter each.
#define Y_MODULE_VALUE_FIELDS(X)          \
  X(Options, options, uint32_t)           \
  X(VersionMajor, versionMajor, int32_t)  \
  X(VersionMinor, versionMinor, int32_t)  \
  X(VersionBuild, versionBuild, int32_t)  \
  X(VersionRevision, versionRevision, int32_t)

// The procedures: (name, field, type) — a setter each.
#define Y_MODULE_PROC_FIELDS(X)                  \
  X(Init, pInit, YModuleInitProc)                \
  X(LazyInit, pLazyInit, YModuleInitProc)        \
  X(ThreadInit, pThreadInit, YModuleInitProc)    \
  X(ThreadUninit, pThreadUninit, YModuleUninitProc) \
  X(Uninit, pUninit, YModuleUninitProc)

#define Y_MODULE_VALUE_ACCESSORS(Name, field, T)                      \
  Y_API YResult YModuleGet##Name(HYModule hModule, T *pValue) {       \
    return GetField<&YModuleRecord::field>(hModule, pValue);          \
  }                                                                   \
  Y_API YResult YModuleSet##Name(HYModule hModule, T value) {         \
    return SetField<&YModuleRecord::field>(hModule, value);           \
  }
#define Y_MODULE_PROC_SETTER(Name, field, T)                          \
  Y_API YResult YModuleSet##Name(HYModule hModule, T pProc) {         \
    return SetField<&YModuleRecord::field>(hModule, pProc);           \
  }

Y_MODULE_VALUE_FIELDS(Y_MODULE_VALUE_ACCESSORS)
Y_MODULE_PROC_FIELDS(Y_MODULE_PROC_SETTER)

#undef Y_MODULE_VALUE_ACCESSORS
#undef Y_MODULE_PROC_SETTER

Y_API YResult YModuleSetTypes(HYModule hModule, const YTypeOfProc *arpTypeOf, int32_t count) {
  return SetArray<&YModuleRecord::arpTypes, &YModuleRecord::typeCount>(hModule, arpTypeOf,
                                                                        count);
}
Y_API YResult YModuleSetDependences(HYModule hModule, const YModuleOfProc *arpModuleOf,
                                    int32_t count) {
  return SetArray<&YModuleRecord::arpDependences, &YModuleRecord::dependenceCount>(
      hModule, arpModuleOf, count);
}

Y_API YResult YModuleGetDependences(HYModule hModule, HYModule *arhValues,
                                    int32_t valuesLength) {
  Y_CHECK_NULL(hModule);
  YModuleRecord *m = AsModule(hModule);
  return YObjectGetElements(m->arhDependenceModules, m->dependenceModuleCount, arhValues,
                            valuesLength);
}

#define Y_MODULE_STRING_ACCESSORS(Name, Getter, field)                            \
  Y_API YResult YModuleGet##Getter(HYModule hModule, HYString *phValue) {          \
    return GetString<&YModuleRecord::field>(hModule, phValue);                     \
  }                                                                                \
  Y_API YResult YModuleSet##Name##N(HYModule hModule, HYString hValue) {           \
    return SetString<&YModuleRecord::field>(hModule, hValue);                      \
  }                                                                                \
  Y_API YResult YModuleSet##Name##A(HYModule hModule, const char *szValue) {       \
    return SetText<&YModuleRecord::field>(hModule, szValue);                       \
  }                                                                                \
  Y_API YResult YModuleSet##Name##W(HYModule hModule, const YWChar *szValue) {     \
    return SetText<&YModuleRecord::field>(hModule, szValue);                       \
  }

Y_MODULE_STRING_FIELDS(Y_MODULE_STRING_ACCESSORS)

#undef Y_MODULE_STRING_ACCESSORS
#undef Y_MODULE_STRING_FIELDS
