// The buffers and memory streams that saving objects needs, as slots that
// the buffer and stream code fills before the attach (the floor includes
// none of their headers). An empty slot fails -5.
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

struct StreamSlots {
  YResult (*bufferCreate)(uint64_t size, HYBuffer *phBuffer);
  YResult (*bufferCreateFromPtr)(void *ptr, uint64_t size, YBoolean ownsPtr, HYBuffer *phBuffer);
  YResult (*bufferGetSize)(HYBuffer hBuffer, uint64_t *pValue);
  YResult (*memoryStreamCreate)(HYStream *phStream);
  YResult (*memoryStreamCreateFromBufferN)(HYBuffer hBuffer, uint32_t access, uint32_t exposable,
                                          HYStream *phStream);
  YResult (*memoryStreamGetBuffer)(HYStream hStream, HYBuffer *phBuffer);
  YResult (*streamGetLength)(HYStream hStream, int64_t *pValue);
  YResult (*streamWriteN)(HYStream hStream, HYBuffer hBuffer);
};

extern constinit StreamSlots gStreamSlots;

// A buffer's data pointer and size lie right after its object header.
struct BufferView {
  uint8_t header[64];
  void *ptr;
  uint64_t size;
};

}  // namespace ycore
