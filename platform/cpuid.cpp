#include "platform/cpuid.h"

#include <cerrno>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace yplat {
namespace {

CpuidLeaf HardwareCpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidLeaf r{};
#if defined(__x86_64__) || defined(__i386__)
  __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
#else
  (void)leaf;
  (void)subleaf;
#endif
  return r;
}

uint64_t HardwareXgetbv(uint32_t index) {
#if defined(__x86_64__) || defined(__i386__)
  // Spelled out rather than _xgetbv, which needs the whole file built with -mxsave.
  uint32_t lo, hi;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(index));
  return (static_cast<uint64_t>(hi) << 32) | lo;
#else
  (void)index;
  return 0;
#endif
}

int HardwareLogicalProcessorCount(uint32_t *count) {
  errno = 0;
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  if (n < 1) return errno != 0 ? errno : EINVAL;
  *count = n > INT32_MAX ? INT32_MAX : static_cast<uint32_t>(n);
  return 0;
}

// Linux has neither session ids nor immersive processes to tell a desktop
// user by; like a process whose session cannot be found, it gets no box.
bool HardwareInteractiveSession() { return false; }

}  // namespace

constinit const ProcessorSource kHardwareProcessor = {
    HardwareCpuid, HardwareXgetbv, HardwareLogicalProcessorCount, HardwareInteractiveSession};

}  // namespace yplat
