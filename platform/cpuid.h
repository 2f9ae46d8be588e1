// Processor identification: CPUID, XGETBV and the logical processor count.
//
// Detection reads the processor only through a ProcessorSource, so that tests
// can feed the leaves of processors other than the one they run on.
#pragma once

#include <cstdint>

namespace yplat {

struct CpuidLeaf {
  uint32_t eax, ebx, ecx, edx;
};

struct ProcessorSource {
  // CPUID with EAX = leaf and ECX = subleaf.
  CpuidLeaf (*cpuid)(uint32_t leaf, uint32_t subleaf);
  // XGETBV with ECX = index. Faults unless CPUID reports OSXSAVE.
  uint64_t (*xgetbv)(uint32_t index);
  // The online logical processors into *count; 0 or an errno value.
  int (*logicalProcessorCount)(uint32_t *count);
  // Whether a person at a desktop session would see a message box.
  bool (*interactiveSession)();
};

// The processor the code runs on (constant-initialized, so usable from the
// library's start-up).
extern const ProcessorSource kHardwareProcessor;
inline const ProcessorSource &HardwareProcessor() { return kHardwareProcessor; }

}  // namespace yplat
