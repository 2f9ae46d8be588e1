/* A shared library that is no module under its own name (libNoEntry.so has no
   NoEntryModuleOf). Copies of it named after Fails or Nulls find an entry function that
   fails, or that succeeds without a module. */
#include <stddef.h>

#include <ycore/module.h>

#define Y_TEST_EXPORT __attribute__((visibility("default")))

Y_TEST_EXPORT int NoEntryAnswer(void) { return 42; }

Y_TEST_EXPORT YResult FailsModuleOf(HYModule *phModule) {
  (void)phModule;
  return -5;
}

Y_TEST_EXPORT YResult NullsModuleOf(HYModule *phModule) {
  *phModule = NULL;
  return 0;
}
