/* A tour of YCore through its public C interface. */
#include <stdio.h>

#include <ycore/core.h>
#include <ycore/error.h>
#include <ycore/event.h>
#include <ycore/module.h>
#include <ycore/object.h>
#include <ycore/string.h>

/* A handler of an event whose handlers take (sender, parameter). */
static YResult Greet(HYObject hSender, void *pParam) {
  printf("  %s greets %s\n", (const char *)pParam, (const char *)hSender);
  return 0;
}

int main(void) {
  /* A failing call returns a negative code and leaves its error as the thread's last
     error, which the caller takes out once and releases. */
  int32_t unused = 0;
  YResult r = YModuleGetVersionMajor(NULL, &unused);
  HYError error = NULL;
  YErrorGetLastEx(0, &error);
  YResult code = 0;
  HYString message = NULL, param = NULL;
  const char *messageText = NULL, *paramText = NULL;
  YErrorGetCodeEx(error, &code);
  YErrorGetMessageN(error, &message);
  YErrorGetParamN(error, &param);
  YStringGetBufferA(message, NULL, &messageText);
  YStringGetBufferA(param, NULL, &paramText);
  printf("a call with a null module fails with %d: (%d) %s, parameter %s\n", (int)r, (int)code,
         messageText, paramText);
  YStringFree(message);
  YStringFree(param);
  YObjectUnref(error);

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

  /* An event with two handlers, raised by hand: a snapshot of the handlers, each called in
     the order it was added with the sender and its own parameter, then the snapshot ends. */
  YEvent greeted;
  YEventInit(&greeted);
  YEventAddRaw(&greeted, (YCallbackProc)Greet, "the first handler");
  YEventAddRaw(&greeted, (YCallbackProc)Greet, "the second handler");
  HYCallback *handlers = NULL;
  int32_t handlerCount = 0;
  if (YEventGetCallbacks(&greeted, &handlers, &handlerCount) < 0) return 1;
  printf("raising an event with %d handlers:\n", (int)handlerCount);
  char sender[] = "the raiser";
  for (int32_t i = 0; i < handlerCount; ++i) {
    YObjectCallbackProc handler = (YObjectCallbackProc)YCallbackGetProcRaw(handlers[i]);
    if (handler(sender, YCallbackGetParam(handlers[i])) < 0) break; /* the first failure stops */
  }
  YEventReleaseCallbacks(&greeted, handlers, handlerCount);
  YEventDispose(&greeted);

  /* The matching exit: the library shuts down for good. */
  return YCoreOnExitEx(0) < 0 ? 1 : 0;
}
