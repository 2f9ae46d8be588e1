/* A tour of YCore through its public C interface. */
#include <stdio.h>

#include <ycore/core.h>
#include <ycore/error.h>
#include <ycore/module.h>
#include <ycore/object.h>

int main(void) {
  YResult r = YErrorSetLastCPA(-11, "hList");
  printf("an argument check fails with %d\n", (int)r);

  /* The library started itself when it was loaded; a host may count its own starts. */
  if (YCoreOnStart() < 0) return 1;

  HYModule core = NULL;
  if (YCoreModuleOf(&core) < 0) return 1;
  int32_t major = 0, minor = 0, build = 0, revision = 0;
  YModuleGetVersionMajor(core, &major);
  YModuleGetVersionMinor(core, &minor);
  YModuleGetVersionBuild(core, &build);
  YModuleGetVersionRevision(core, &revision);
  printf("the core module's version is %d.%d.%d.%d\n", (int)major, (int)minor, (int)build,
         (int)revision);
  YObjectUnref(core);

  /* An object: a new, unregistered module. Its last release frees it. */
  HYModule module = NULL;
  if (YModuleCreate(&module) < 0) return 1;
  printf("a new object starts with %d reference\n", (int)((YObject *)module)->refCount);
  printf("releasing it leaves %d\n", (int)YObjectUnref(module));

  /* The matching exit: the library shuts down for good. */
  return YCoreOnExitEx(0) < 0 ? 1 : 0;
}
