/* A tour of YCore through its public C interface. */
#include <stdio.h>

#include <ycore/error.h>

int main(void) {
  YResult r = YErrorSetLastCPA(-11, "hList");
  printf("an argument check fails with %d\n", (int)r);
  return 0;
}
