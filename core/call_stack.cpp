#include "core/call_stack.h"

#include <atomic>

namespace ycore {
namespace {

std::atomic<uint32_t> gCaptureEnabled{0};

}  // namespace

YResult YCallStackInit() { return 0; }

YResult YCallStackUninit() { return 0; }

void YCallStackAddModule(const void *) {}

void YCallStackRemoveModule(const void *) {}

void YCallStackSetCaptureEnabled(uint32_t value) {
  gCaptureEnabled.store(value, std::memory_order_relaxed);
}

YBoolean YCallStackIsCaptureDisabled() {
  return gCaptureEnabled.load(std::memory_order_relaxed) == 0;
}

uint64_t *YCallStackCapture(int32_t /*skipFrames*/, uint32_t *pFrameCount) {
  if (pFrameCount != nullptr) *pFrameCount = 0;
  return nullptr;
}

}  // namespace ycore
