// Processor detection at start-up, and what the library's own code reads of it.
#pragma once

#include <cstdint>

#include "platform/cpuid.h"
#include "ycore/processor_info.h"

// Detects the processor into the process-wide values and applies the switches
// KESTRO_X86_NO_AVX and KESTRO_X86_NO_AVX512. Fails with -7 naming the missing
// feature when the processor lacks an instruction set the library is built
// for, which makes the start-up fail. Runs on the loading thread before any
// other thread can call in; running it again detects afresh.
YResult YProcessorInfoInitialize();

namespace ycore {

// The feature set: bit n answers code n (0 to 53) and bit code - 946 answers
// the codes 1000 to 1033.
struct ProcessorFeatures {
  uint32_t words[3];

  bool Has(uint32_t bit) const { return (words[bit >> 5] >> (bit & 31)) & 1u; }
};

// Instruction sets the library can require, as flags of a required set.
enum : uint32_t {
  kRequirePopcnt = 1,
  kRequireAvx = 2,
  kRequireAvx2 = 4,
  kRequireAvx512 = 8,
  kRequireBmi2 = 16,
  kRequireFma = 32,
};

// What this build of the library needs.
constexpr uint32_t kRequiredInstructions = kRequireAvx | kRequireAvx2;

// The name of the missing feature of `required` that comes last in check
// order (popcnt, fma, bmi2, avx, avx2, avx512); null when none is missing.
const char *MissingRequiredFeature(const ProcessorFeatures &features, uint32_t required);

// The 12-character vendor identification of CPUID leaf 0; empty before detection.
const char *ProcessorVendorIdentification();

// The brand string; empty when none was read.
const char *ProcessorBrand();

// Test hooks: where detection reads the processor (null: the hardware), and
// a return to the state before detection with the hardware as source.
void ProcessorInfoUseSource(const yplat::ProcessorSource *source);
void ProcessorInfoReset();

}  // namespace ycore
