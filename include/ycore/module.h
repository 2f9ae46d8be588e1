/* YCore: modules, the registered descriptions of the kit's libraries. */
#ifndef YCORE_MODULE_H
#define YCORE_MODULE_H

#include "ycore/base.h"

/* The handle of a YModule object. */
typedef void *HYModule;

/* Options of a module (flags). A registered module has YMOUnicode and neither
   YMONoAnsiFunc nor YMONoUnicode. */
typedef uint32_t YModuleOptions;
#define Y_MODULE_OPTIONS_CONSTANTS(X) \
  X(YMONone, 0)                       \
  X(YMODebug, 1)                      \
  X(YMOProtected, 2)                  \
  X(YMOUnicode, 4)                    \
  X(YMONoAnsiFunc, 8)                 \
  X(YMONoUnicode, 16)                 \
  X(YMOLib, 32)                       \
  X(YMOExe, 64)
enum { Y_MODULE_OPTIONS_CONSTANTS(Y_ENUM_MEMBER) };

/* A library's ModuleOf function: registers its module on first call and stores a new
   reference to it in *phModule. A module's create procedure has the same form. */
typedef YResult (*YModuleOfProc)(HYModule *phModule);
/* Init, lazy-init and thread-init procedures of a module. */
typedef YResult (*YModuleInitProc)(void);
/* Uninit and thread-uninit procedures; terminating is non-zero when the process ends. */
typedef YResult (*YModuleUninitProc)(uint32_t terminating);

Y_BEGIN_DECLS

/* Stores a new reference to the YModule type in *phType. */
Y_API YResult YModuleTypeOf(HYType *phType);

/* A new, unregistered module into *phModule (one reference). */
Y_API YResult YModuleCreate(HYModule *phModule);
/* Registers the module that pCreate makes, once, into the handle variable *phModule. */
Y_API YResult YModuleRegister(YModuleOfProc pCreate, HYModule *phModule);
/* Removes the module held in *phModule (the variable it was registered with) and clears it. */
Y_API YResult YModuleUnregister(HYModule *phModule);
/* Fails unless the module is available; with lazyInit runs its lazy init procedure once. */
Y_API YResult YModuleCheckInit(HYModule hModule, uint32_t lazyInit);
/* YModuleCheckInit on the module that pModuleOf returns (registering it first). */
Y_API YResult YModuleCheckInitP(YModuleOfProc pModuleOf, uint32_t lazyInit);
/* A new array with a reference to every registered module in registration order; the
   caller releases it with YObjectUnrefArray. */
Y_API YResult YModuleGetLoadedModules(HYModule **parhValues, int32_t *pValueCount);

/* Fields. The setters fail with -7 once the module is registered. */
Y_API YResult YModuleGetOptions(HYModule hModule, uint32_t *pValue);
Y_API YResult YModuleSetOptions(HYModule hModule, uint32_t value);
Y_API YResult YModuleGetVersionMajor(HYModule hModule, int32_t *pValue);
Y_API YResult YModuleSetVersionMajor(HYModule hModule, int32_t value);
Y_API YResult YModuleGetVersionMinor(HYModule hModule, int32_t *pValue);
Y_API YResult YModuleSetVersionMinor(HYModule hModule, int32_t value);
Y_API YResult YModuleGetVersionBuild(HYModule hModule, int32_t *pValue);
Y_API YResult YModuleSetVersionBuild(HYModule hModule, int32_t value);
Y_API YResult YModuleGetVersionRevision(HYModule hModule, int32_t *pValue);
Y_API YResult YModuleSetVersionRevision(HYModule hModule, int32_t value);
/* The descriptive strings. Getters hand out a new reference (null stays null); N setters
   assign the string, A and W setters wrap a NUL-terminated text first. */
#define Y_MODULE_STRING_FIELD(Name, Getter)                                       \
  Y_API YResult YModuleGet##Getter(HYModule hModule, HYString *phValue);          \
  Y_API YResult YModuleSet##Name##N(HYModule hModule, HYString hValue);           \
  Y_API YResult YModuleSet##Name##A(HYModule hModule, const char *szValue);       \
  Y_API YResult YModuleSet##Name##W(HYModule hModule, const YWChar *szValue);
/* Written out by scripts/gen-headers from:
   Y_MODULE_STRING_FIELD(Name, NameN)
   Y_MODULE_STRING_FIELD(Title, TitleN)
   Y_MODULE_STRING_FIELD(Product, ProductN)
   Y_MODULE_STRING_FIELD(Company, CompanyN)
   Y_MODULE_STRING_FIELD(Copyright, CopyrightN)
   Y_MODULE_STRING_FIELD(Id, Id)
   Y_MODULE_STRING_FIELD(NativeId, NativeId)
   Y_MODULE_STRING_FIELD(SrcRevision, SrcRevisionN)
*/
Y_API YResult YModuleGetNameN(HYModule hModule, HYString *phValue);
Y_API YResult YModuleSetNameN(HYModule hModule, HYString hValue);
Y_API YResult YModuleSetNameA(HYModule hModule, const char *szValue);
Y_API YResult YModuleSetNameW(HYModule hModule, const YWChar *szValue);
Y_API YResult YModuleGetTitleN(HYModule hModule, HYString *phValue);
Y_API YResult YModuleSetTitleN(HYModule hModule, HYString hValue);
Y_API YResult YModuleSetTitleA(HYModule hModule, const char *szValue);
Y_API YResult YModuleSetTitleW(HYModule hModule, const YWChar *szValue);
Y_API YResult YModuleGetProductN(HYModule hModule, HYString *phValue);
Y_API YResult YModuleSetProductN(HYModule hModule, HYString hValue);
Y_API YResult YModuleSetProductA(HYModule hModule, const char *szValue);
Y_API YResult YModuleSetProductW(HYModule hModule, const YWChar *szValue);
Y_API YResult YModuleGetCompanyN(HYModule hModule, HYString *phValue);
Y_API YResult YModuleSetCompanyN(HYModule hModule, HYString hValue);
Y_API YResult YModuleSetCompanyA(HYModule hModule, const char *szValue);
Y_API YResult YModuleSetCompanyW(HYModule hModule, const YWChar *szValue);
Y_API YResult YModuleGetCopyrightN(HYModule hModule, HYString *phValue);
Y_API YResult YModuleSetCopyrightN(HYModule hModule, HYString hValue);
Y_API YResult YModuleSetCopyrightA(HYModule hModule, const char *szValue);
Y_API YResult YModuleSetCopyrightW(HYModule hModule, const YWChar *szValue);
Y_API YResult YModuleGetId(HYModule hModule, HYString *phValue);
Y_API YResult YModuleSetIdN(HYModule hModule, HYString hValue);
Y_API YResult YModuleSetIdA(HYModule hModule, const char *szValue);
Y_API YResult YModuleSetIdW(HYModule hModule, const YWChar *szValue);
Y_API YResult YModuleGetNativeId(HYModule hModule, HYString *phValue);
Y_API YResult YModuleSetNativeIdN(HYModule hModule, HYString hValue);
Y_API YResult YModuleSetNativeIdA(HYModule hModule, const char *szValue);
Y_API YResult YModuleSetNativeIdW(HYModule hModule, const YWChar *szValue);
Y_API YResult YModuleGetSrcRevisionN(HYModule hModule, HYString *phValue);
Y_API YResult YModuleSetSrcRevisionN(HYModule hModule, HYString hValue);
Y_API YResult YModuleSetSrcRevisionA(HYModule hModule, const char *szValue);
Y_API YResult YModuleSetSrcRevisionW(HYModule hModule, const YWChar *szValue);
/* End of the written-out block. */
#undef Y_MODULE_STRING_FIELD
/* Called once at registration. */
Y_API YResult YModuleSetInit(HYModule hModule, YModuleInitProc pProc);
/* Called once, on demand, by YModuleCheckInit with lazyInit. */
Y_API YResult YModuleSetLazyInit(HYModule hModule, YModuleInitProc pProc);
/* Called on every thread that uses the library, and on the registering thread. */
Y_API YResult YModuleSetThreadInit(HYModule hModule, YModuleInitProc pProc);
/* Called when a thread ends, last registered module first. */
Y_API YResult YModuleSetThreadUninit(HYModule hModule, YModuleUninitProc pProc);
/* Called when the module is removed. */
Y_API YResult YModuleSetUninit(HYModule hModule, YModuleUninitProc pProc);
/* Copies the table of the module's TypeOf procedures. */
Y_API YResult YModuleSetTypes(HYModule hModule, const YTypeOfProc *arpTypeOf, int32_t count);
/* Copies the ModuleOf procedures of the modules this one needs (registered before it). */
Y_API YResult YModuleSetDependences(HYModule hModule, const YModuleOfProc *arpModuleOf,
                                    int32_t count);
/* Copies referenced dependence modules into arhValues; returns their count (the length
   needed when arhValues is null). */
Y_API YResult YModuleGetDependences(HYModule hModule, HYModule *arhValues,
                                    int32_t valuesLength);

/* The full file name of the library (or program) that holds the module's handle variable;
   null for a module that is not registered. */
Y_API YResult YModuleGetFileName(HYModule hModule, HYString *phValue);

/* The types the module shows: those with YAPublic, or all of its table while YType's
   "ReturnNonPublicMembers" switch is on. The count is computed once. */
Y_API YResult YModuleGetDefinedTypeCount(HYModule hModule, int32_t *pValue);
/* The index-th shown type, one reference. */
Y_API YResult YModuleGetDefinedType(HYModule hModule, int32_t index, HYType *phValue);
/* A new array with a reference to every shown type in table order; the caller releases it
   with YObjectUnrefArray. */
Y_API YResult YModuleGetDefinedTypes(HYModule hModule, HYType **parhValues,
                                     int32_t *pValueCount);
/* The first shown type whose display name equals hName (ordinal, case-sensitive). None:
   -10 with mustExist, else null and 0. The A and W forms take a NUL-terminated name. */
Y_API YResult YModuleGetTypeWithNameN(HYModule hModule, HYString hName, uint32_t mustExist,
                                      HYType *phValue);
Y_API YResult YModuleGetTypeWithNameA(HYModule hModule, const char *szName, uint32_t mustExist,
                                      HYType *phValue);
Y_API YResult YModuleGetTypeWithNameW(HYModule hModule, const YWChar *szName,
                                      uint32_t mustExist, HYType *phValue);
/* A default instance, boxed as a YValue, of the module's type named hName. */
Y_API YResult YModuleCreateInstanceN(HYModule hModule, HYString hName, uint32_t attributes,
                                     HYValue *phValue);
Y_API YResult YModuleCreateInstanceA(HYModule hModule, const char *szName, uint32_t attributes,
                                     HYValue *phValue);
Y_API YResult YModuleCreateInstanceW(HYModule hModule, const YWChar *szName,
                                     uint32_t attributes, HYValue *phValue);

/* Loads the library file and registers its module through the library's entry function,
   named from the file name: libFoo.so exports FooModuleOf. *phModule receives the module
   (one reference), or null when the library has no such function. The module keeps the
   library loaded while it lives. */
Y_API YResult YModuleLoadFromFileN(HYString hFileName, HYModule *phModule);
Y_API YResult YModuleLoadFromFileA(const char *szFileName, HYModule *phModule);
Y_API YResult YModuleLoadFromFileW(const YWChar *szFileName, HYModule *phModule);

/* Stores a new reference to the YModuleOptions enum type in *phType. */
Y_API YResult YModuleOptionsTypeOf(HYType *phType);

Y_END_DECLS

#endif
