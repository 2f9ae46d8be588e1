// Call-stack symbol handling as the start-up, the module registry and the
// reference counts use it.
//
// Seams: symbol handling and capture come with their own issue; until then
// every step succeeds and capture stays off.
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

// Start-up of symbol handling; it logs its own failures, so callers ignore
// the result.
YResult YCallStackInit();
// Shutdown of symbol handling.
YResult YCallStackUninit();
// Loads and unloads the symbols of the library that holds pAddress.
void YCallStackAddModule(const void *pAddress);
void YCallStackRemoveModule(const void *pAddress);
// The full-capture switch: on for the rest of the process once a count
// below one was released.
void YCallStackSetCaptureEnabled(uint32_t value);
YBoolean YCallStackIsCaptureDisabled();
// The frames of the calling thread (a malloc block the caller frees),
// leaving out skipFrames frames above the caller; null with a count of 0
// while capture is off.
uint64_t *YCallStackCapture(int32_t skipFrames, uint32_t *pFrameCount);

}  // namespace ycore
