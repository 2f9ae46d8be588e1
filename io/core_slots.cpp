// The I/O subsystem's entries in the core's slots: the buffers that saving
// objects to memory uses.
#include "core/startup_slots.h"
#include "core/stream_slots.h"
#include "ycore/buffer.h"

namespace {

Y_STARTUP_SLOT_FILLER(FillIoSlots) {
  ycore::StreamSlots &s = ycore::gStreamSlots;
  s.bufferCreate = &YBufferCreate;
  s.bufferCreateFromPtr = &YBufferCreateFromPtr;
  s.bufferGetSize = &YBufferGetSize;
}

}  // namespace
