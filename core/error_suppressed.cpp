// Adding and removing handlers of the core's error-suppressed event.
#include "core/check.h"
#include "core/lifecycle.h"
#include "ycore/callback.h"
#include "ycore/core.h"
#include "ycore/event.h"
#include "ycore/module.h"


using namespace ycore;

// Adding starts the library, whose start-up makes the event; removing
// needs no start (a stopped core has no handlers to remove).
Y_API YResult YCoreAddErrorSuppressed(HYCallback hCallback) {
  if (YResult r = YModuleCheckInitP(YCoreModuleOf, 0); r < 0) return r;
  return YEventAddN(&gCore.errorSuppressed, hCallback);
}

Y_API YResult YCoreAddErrorSuppressedCallback(YErrorSuppressedCallbackProc pProc, void *pParam) {
  if (YResult r = YModuleCheckInitP(YCoreModuleOf, 0); r < 0) return r;
  return YEventAddRaw(&gCore.errorSuppressed, reinterpret_cast<YCallbackProc>(pProc), pParam);
}

Y_API YResult YCoreRemoveErrorSuppressed(HYCallback hCallback) {
  return YEventRemoveN(&gCore.errorSuppressed, hCallback);
}

Y_API YResult YCoreRemoveErrorSuppressedCallback(YErrorSuppressedCallbackProc pProc,
                                                 void *pParam) {
  return YEventRemoveRaw(&gCore.errorSuppressed, reinterpret_cast<YCallbackProc>(pProc), pParam);
}
