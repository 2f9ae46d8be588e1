/* YCore: starting and stopping the library, and the core module. */
#ifndef YCORE_CORE_H
#define YCORE_CORE_H

#include "ycore/base.h"
#include "ycore/module.h"

Y_BEGIN_DECLS

/* The library's own module (starting the library on first call), with a new reference. */
Y_API YResult YCoreModuleOf(HYModule *phModule);
/* Stores a new reference to the YCore type in *phType. */
Y_API YResult YCoreTypeOf(HYType *phType);

/* Counted start by a host: the first start brings the library up. */
Y_API YResult YCoreOnStart(void);
/* Counted stop: the call matching the first start (or any call at count 0) shuts the
   library down for good; terminating is non-zero when the process is ending. */
Y_API YResult YCoreOnExitEx(uint32_t terminating);
/* Counted start of the calling thread: the first one runs the modules' thread-init work. */
Y_API YResult YCoreOnThreadStart(void);
/* Counted stop of the calling thread: the last one runs the modules' thread-uninit work. */
Y_API YResult YCoreOnThreadExit(void);

Y_END_DECLS

#endif
