/* YCore: the process's environment. */
#ifndef YCORE_ENVIRONMENT_H
#define YCORE_ENVIRONMENT_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* The calling thread's call stack as a new string, one "   at ..." line per frame, leaving out
   skipFrames frames above the caller (negative: none); empty while capture is off. */
Y_API YResult YEnvironmentGetCallStack(int32_t skipFrames, HYString *phValue);
/* The value of an environment variable in a static buffer of 260 bytes, valid until the next
   raw query, or null (not set, or 260 bytes or longer); *pLength (may be null) gets its length.
   Allocates nothing and records no error. */
Y_API const char *YEnvironmentGetEnvironmentVariableRaw(const char *szName, uint32_t *pLength);

Y_END_DECLS

#endif
