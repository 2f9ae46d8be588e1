// The thread's last error, as kept until error objects exist.
//
// Each thread keeps its newest error and the chain of inner errors below it
// in fixed buffers, so recording never allocates.
#pragma once

#include "ycore/base.h"

namespace ycore {

struct ErrorRecord {
  YResult code;
  int32_t externalError;
  char message[384];
  char param[128];
  char externalCallStack[256];
};

constexpr int kErrorChainDepth = 4;

struct LastErrorChain {
  int depth;  // 0 when the thread has no last error
  ErrorRecord records[kErrorChainDepth];  // [0] is the newest
};

// The calling thread's chain. Recording replaces or extends it.
LastErrorChain &ThreadLastError();

// Records one error: message and parameter as UTF-8 (null: none; a null
// message takes the code's default), then returns code.
YResult RecordError(YResult code, const char *message, const char *param,
                    int32_t externalError, const char *externalCallStack,
                    uint32_t flags);

}  // namespace ycore
