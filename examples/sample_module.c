/* A module library: libSample.so registers the module "Sample" with two object types
   when a host loads it by its file name (YModuleLoadFromFileA). The core finds the entry
   function by the file's name, without "lib" and the extension: SampleModuleOf. */
#include <string.h>

#include <ycore/module.h>
#include <ycore/object.h>
#include <ycore/type.h>

__attribute__((visibility("default"))) YResult SampleModuleOf(HYModule *phModule);

/* The module's handle variable and each type's, set on first use. */
static HYModule gModule;
static HYType gGreeterType, gClientType;
static YObjectType gGreeterRecord, gClientRecord;

/* An instance of SampleGreeter: the object header, then its own fields. */
typedef struct SampleGreeter {
  YObject header;
  int32_t greetings;
} SampleGreeter;

/* A type record is static data that its init procedure fills. These derive from
   YObject, a type of another module, so the sizes of its record must match. */
static void FillRecord(YObjectType *pRecord, const YWChar *szName, uint64_t instanceSize) {
  memset(pRecord, 0, sizeof *pRecord);
  YType *type = &pRecord->type;
  type->header.flags = Y_OBJECT_STATIC_FLAGS;
  type->pModuleOf = SampleModuleOf;
  type->pBaseTypeOf = YObjectTypeOf;
  type->baseSize = Y_OBJECT_TYPE_RECORD_SIZE;
  type->size = sizeof *pRecord;
  type->baseInstanceSize = sizeof(YObject);
  type->instanceSize = instanceSize;
  type->typeCode = YTCOther;
  type->kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
  type->attributes = YAPublic | YASealed;
  type->szName = szName;
}

static YResult GreeterTypeInit(void **ppType) {
  FillRecord(&gGreeterRecord, u"SampleGreeter", sizeof(SampleGreeter));
  *ppType = &gGreeterRecord;
  return 0;
}

/* Its display name follows the identifier rules: SampleHttpClient. */
static YResult ClientTypeInit(void **ppType) {
  FillRecord(&gClientRecord, u"SampleHTTPClient", sizeof(YObject));
  *ppType = &gClientRecord;
  return 0;
}

/* TypeOf functions: register on first use, then hand out a new reference. The handle
   variable is read with acquire ordering: another thread may be publishing it. */
static YResult GreeterTypeOf(HYType *phType) {
  if (Y_LOAD_HANDLE(gGreeterType) == NULL) {
    YResult r = YTypeRegister(GreeterTypeInit, &gGreeterType);
    if (r < 0) return r;
  }
  return YObjectGet(Y_LOAD_HANDLE(gGreeterType), phType);
}

static YResult ClientTypeOf(HYType *phType) {
  if (Y_LOAD_HANDLE(gClientType) == NULL) {
    YResult r = YTypeRegister(ClientTypeInit, &gClientType);
    if (r < 0) return r;
  }
  return YObjectGet(Y_LOAD_HANDLE(gClientType), phType);
}

/* The module's create procedure: its record is filled before registration locks it. */
static YResult CreateModule(HYModule *phModule) {
  static const YTypeOfProc types[] = {GreeterTypeOf, ClientTypeOf};
  HYModule hModule = NULL;
  YResult r = YModuleCreate(&hModule);
  if (r < 0) return r;
  if ((r = YModuleSetOptions(hModule, YMOUnicode)) >= 0 &&
      (r = YModuleSetNameW(hModule, u"Sample")) >= 0 &&
      (r = YModuleSetVersionMajor(hModule, 1)) >= 0 &&
      (r = YModuleSetTypes(hModule, types, 2)) >= 0) {
    *phModule = hModule;
    return 0;
  }
  YObjectUnref(hModule);
  return r;
}

YResult SampleModuleOf(HYModule *phModule) {
  if (Y_LOAD_HANDLE(gModule) == NULL) {
    YResult r = YModuleRegister(CreateModule, &gModule);
    if (r < 0) return r;
  }
  return YObjectGet(Y_LOAD_HANDLE(gModule), phModule);
}
