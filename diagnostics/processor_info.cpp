/*
 * Detects the processor's vendor, model, count and instruction-set features through CPUID and
 * keeps them in one static record that the getters read. YProcessorInfoInitialize has to run
 * first; until then the record holds zeros and empty texts. It fills a fresh record from the
 * current source, clears what the environment switches hide, stores the record, picks the text
 * kernels and last checks the required features. The source can be swapped beforehand, so that
 * detection runs on other CPUID answers.
 */
#include "diagnostics/processor_info.h"
#include "diagnostics/processor_features.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "core/check.h"
#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "platform/win32_error.h"
#include "text/text_kernels.h"

namespace ycore {
namespace {

// Must start zeroed: detection writes only what it finds, so zeros and empty text stand for what
// was not read.
struct ProcessorState {
  uint32_t count;
  YProcessorVendor vendor;
  char identification[13];
  uint32_t family, model, stepping;
  char brand[49];  // 48 characters and a NUL, so that a full brand still ends
  ProcessorFeatures features;
};

// Written by YProcessorInfoInitialize before other threads exist, read-only after.
ProcessorState gState;
// constinit sets the pointer before any dynamic initialiser runs, so detection started that early
// doesn't find it null.
constinit const yplat::ProcessorSource *gSource = &yplat::kHardwareProcessor;

// The leaves features are read from, in the order detection reads them.
enum Leaf : uint8_t { kLeaf1, kLeaf7, kLeaf7Sub1, kLeafExt1, kLeafCount };
enum Reg : uint8_t { kEax, kEbx, kEcx, kEdx };
// What must hold besides the CPUID bit.
enum Gate : uint8_t {
  kAlways,
  kYmmState,  // the OS saves YMM registers
  kZmmState,  // the OS saves ZMM and opmask registers
  kAvx512,    // ZMM state and AVX512F
  kGateCount
};

// One feature test: code is set when the leaf was read, bit is set in its register reg, and gate
// holds. AVX2, for example, needs leaf 7 EBX bit 5 and YMM state saved by the OS.
struct FeatureRow {
  uint8_t code;
  Leaf leaf;
  Reg reg;
  uint8_t bit;
  Gate gate;
};

// Each row is tested on its own, so the order of rows doesn't matter. A row with a new leaf also
// needs that leaf read in Detect, or it stays unset.
constexpr FeatureRow kFeatureRows[] = {
    {Y_PROCESSOR_FEATURE_SSE, kLeaf1, kEdx, 25, kAlways},
    {Y_PROCESSOR_FEATURE_SSE2, kLeaf1, kEdx, 26, kAlways},
    {Y_PROCESSOR_FEATURE_SSE3, kLeaf1, kEcx, 0, kAlways},
    {Y_PROCESSOR_FEATURE_SSSE3, kLeaf1, kEcx, 9, kAlways},
    {Y_PROCESSOR_FEATURE_LZCNT, kLeafExt1, kEcx, 5, kAlways},
    {Y_PROCESSOR_FEATURE_POPCNT, kLeaf1, kEcx, 23, kAlways},
    {Y_PROCESSOR_FEATURE_SSE41, kLeaf1, kEcx, 19, kAlways},
    {Y_PROCESSOR_FEATURE_SSE42, kLeaf1, kEcx, 20, kAlways},
    {Y_PROCESSOR_FEATURE_SSE4A, kLeafExt1, kEcx, 6, kAlways},
    {Y_PROCESSOR_FEATURE_AVX, kLeaf1, kEcx, 28, kYmmState},
    {Y_PROCESSOR_FEATURE_AVX2, kLeaf7, kEbx, 5, kYmmState},
    {Y_PROCESSOR_FEATURE_PCLMULQDQ, kLeaf1, kEcx, 1, kAlways},
    {Y_PROCESSOR_FEATURE_FMA, kLeaf1, kEcx, 12, kAlways},
    {Y_PROCESSOR_FEATURE_CMPXCHG16B, kLeaf1, kEcx, 13, kAlways},
    {Y_PROCESSOR_FEATURE_MOVBE, kLeaf1, kEcx, 22, kAlways},
    {Y_PROCESSOR_FEATURE_AES, kLeaf1, kEcx, 25, kAlways},
    {Y_PROCESSOR_FEATURE_F16C, kLeaf1, kEcx, 29, kAlways},
    {Y_PROCESSOR_FEATURE_RDRAND, kLeaf1, kEcx, 30, kAlways},
    {Y_PROCESSOR_FEATURE_BMI1, kLeaf7, kEbx, 3, kAlways},
    {Y_PROCESSOR_FEATURE_BMI2, kLeaf7, kEbx, 8, kAlways},
    {Y_PROCESSOR_FEATURE_HLE, kLeaf7, kEbx, 4, kAlways},
    {Y_PROCESSOR_FEATURE_RTM, kLeaf7, kEbx, 11, kAlways},
    {Y_PROCESSOR_FEATURE_RDSEED, kLeaf7, kEbx, 18, kAlways},
    {Y_PROCESSOR_FEATURE_ADX, kLeaf7, kEbx, 19, kAlways},
    {Y_PROCESSOR_FEATURE_CLFLUSHOPT, kLeaf7, kEbx, 23, kAlways},
    {Y_PROCESSOR_FEATURE_CLWB, kLeaf7, kEbx, 24, kAlways},
    {Y_PROCESSOR_FEATURE_SHA, kLeaf7, kEbx, 29, kAlways},
    {Y_PROCESSOR_FEATURE_GFNI, kLeaf7, kEcx, 8, kAlways},
    {Y_PROCESSOR_FEATURE_VAES, kLeaf7, kEcx, 9, kAlways},
    {Y_PROCESSOR_FEATURE_VPCLMULQDQ, kLeaf7, kEcx, 10, kAlways},
    {Y_PROCESSOR_FEATURE_AVX512F, kLeaf7, kEbx, 16, kZmmState},
    {Y_PROCESSOR_FEATURE_AVX512CD, kLeaf7, kEbx, 28, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512ER, kLeaf7, kEbx, 27, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512PF, kLeaf7, kEbx, 26, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512DQ, kLeaf7, kEbx, 17, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512BW, kLeaf7, kEbx, 30, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512VL, kLeaf7, kEbx, 31, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_IFMA, kLeaf7, kEbx, 21, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_VBMI, kLeaf7, kEcx, 1, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_4VNNIW, kLeaf7, kEdx, 2, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_4FMAPS, kLeaf7, kEdx, 3, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_VPOPCNTDQ, kLeaf7, kEcx, 14, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_VNNI, kLeaf7, kEcx, 11, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_VBMI2, kLeaf7, kEcx, 6, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_BITALG, kLeaf7, kEcx, 12, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_VP2INTERSECT, kLeaf7, kEdx, 8, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_FP16, kLeaf7, kEdx, 23, kAvx512},
    {Y_PROCESSOR_FEATURE_AVX512_BF16, kLeaf7Sub1, kEax, 5, kAlways},
    {Y_PROCESSOR_FEATURE_AVX_VNNI, kLeaf7Sub1, kEax, 4, kAlways},
    {Y_PROCESSOR_FEATURE_CLDEMOTE, kLeaf7, kEcx, 25, kAvx512},
    {Y_PROCESSOR_FEATURE_AMX_BF16, kLeaf7, kEdx, 22, kAvx512},
    {Y_PROCESSOR_FEATURE_AMX_TILE, kLeaf7, kEdx, 24, kAvx512},
    {Y_PROCESSOR_FEATURE_AMX_INT8, kLeaf7, kEdx, 25, kAvx512},
    {Y_PROCESSOR_FEATURE_HYPERVISOR, kLeaf1, kEcx, 31, kAlways},
};

// Upper bound for the feature queries, so a feature with a higher code must replace it here or it
// can't be asked for.
constexpr uint32_t kLastFeatureCode = Y_PROCESSOR_FEATURE_HYPERVISOR;
// Codes 1000 to 1033 map to bits 54 to 87 (1000 - 946 = 54), right after the last feature code,
// 53. Bit 87 lies in word 2, so the feature set needs at least three 32-bit words.
constexpr int32_t kFirstSpareCode = 1000, kLastSpareCode = 1033, kSpareCodeBit = 946;

// XSAVE says that the processor has the instructions, OSXSAVE that the OS has turned them on.
constexpr uint32_t kLeaf1EcxXsave = 1u << 26, kLeaf1EcxOsxsave = 1u << 27;
// 0x6 is the SSE and AVX state, bits 1 and 2. 0xE6 adds bits 5 to 7, the opmask registers and both
// parts of the ZMM state.
constexpr uint64_t kXcr0Ymm = 0x6, kXcr0Zmm = 0xE6;

// The text is exactly 12 characters plus a NUL, with trailing spaces counting, as in "VIA VIA VIA
// ".
struct VendorRow {
  char identification[13];
  YProcessorVendor vendor;
};

// Compared in this order; the first match wins.
constexpr VendorRow kVendorRows[] = {
    {"GenuineIntel", YPVIntel},       {"AuthenticAMD", YPVAmd},
    {"VIA VIA VIA ", YPVVia},         {"SiS SiS SiS ", YPVSiS},
    {"GenuineTMx86", YPVTransmeta},   {"TransmetaCPU", YPVTransmeta},
    {"CyrixInstead", YPVCyrix},       {"UMC UMC UMC ", YPVUmc},
    {"NexGenDriven", YPVNexGen},      {"CentaurHauls", YPVCentaur},
    {"RiseRiseRise", YPVRiseTechnology}, {"Geode by NSC", YPVNationalSemiconductor},
};

// flag is this feature's bit in the mask of required instructions; name is what the refusal shows.
struct RequiredRow {
  uint32_t flag;
  uint8_t code;
  const char *name;
};

// In check order: a later missing feature replaces an earlier one as the one named.
constexpr RequiredRow kRequiredRows[] = {
    {kRequirePopcnt, Y_PROCESSOR_FEATURE_POPCNT, "popcnt"},
    {kRequireFma, Y_PROCESSOR_FEATURE_FMA, "fma"},
    {kRequireBmi2, Y_PROCESSOR_FEATURE_BMI2, "bmi2"},
    {kRequireAvx, Y_PROCESSOR_FEATURE_AVX, "avx"},
    {kRequireAvx2, Y_PROCESSOR_FEATURE_AVX2, "avx2"},
    {kRequireAvx512, Y_PROCESSOR_FEATURE_AVX512F, "avx512"},
};

// Only the first count codes are used. The unused places hold 0, which is itself a valid feature
// code, so a zero can't serve as the end mark.
struct HidingSwitch {
  const char *name;
  uint8_t codes[5];
  uint8_t count;
};

// The other AVX-512 and AMX flags stay as detected.
constexpr HidingSwitch kHidingSwitches[] = {
    {"KESTRO_X86_NO_AVX", {Y_PROCESSOR_FEATURE_AVX, Y_PROCESSOR_FEATURE_AVX2}, 2},
    {"KESTRO_X86_NO_AVX512",
     {Y_PROCESSOR_FEATURE_AVX512F, Y_PROCESSOR_FEATURE_AVX512CD, Y_PROCESSOR_FEATURE_AVX512DQ,
      Y_PROCESSOR_FEATURE_AVX512BW, Y_PROCESSOR_FEATURE_AVX512VL},
     5},
};

constexpr char kUnsupportedCpu[] = "The current CPU doesn't support required instructions";

// The one place the switches are read, until the raw environment query exists.
const char *ReadEnvironment(const char *name) { return getenv(name); }

// On only when the value starts with a non-zero number: "1" is on, while "0", an empty value and
// "true" are off, because atoi gives 0 without digits.
bool SwitchIsOn(const char *name) {
  const char *value = ReadEnvironment(name);
  return value != nullptr && atoi(value) != 0;
}

// Stands for YTypeCheckInitP(YProcessorInfoTypeOf) until types are registered;
// the type has no static state of its own.
YResult CheckProcessorInfoTypeInit() { return YTypeCheckInitP(&YProcessorInfoTypeOf); }

uint32_t Register(const yplat::CpuidLeaf &leaf, Reg reg) {
  switch (reg) {
    case kEax: return leaf.eax;
    case kEbx: return leaf.ebx;
    case kEcx: return leaf.ecx;
    case kEdx: return leaf.edx;
  }
  return 0;
}

// The upper part of bit picks the word and the low five bits the place in it: 37 is bit 5 of word
// 1.
void SetFeature(ProcessorFeatures &features, uint32_t bit) {
  features.words[bit >> 5] |= 1u << (bit & 31);
}

void ClearFeature(ProcessorFeatures &features, uint32_t bit) {
  features.words[bit >> 5] &= ~(1u << (bit & 31));
}

// count must stay below 32, as a shift by the full width is undefined.
uint32_t Bits(uint32_t value, int first, int count) {
  return (value >> first) & ((1u << count) - 1);
}

// Compares 12 bytes without the NUL, so the argument must have that many readable.
YProcessorVendor VendorOf(const char *identification) {
  for (const VendorRow &row : kVendorRows)
    if (memcmp(row.identification, identification, 12) == 0) return row.vendor;
  return YPVUnknown;
}

// Family, model and stepping from leaf 1 EAX, by the vendor's rule.
void ReadSignature(uint32_t eax, YProcessorVendor vendor, ProcessorState &s) {
  uint32_t family = Bits(eax, 8, 4), model = Bits(eax, 4, 4);
  uint32_t extFamily = Bits(eax, 20, 8), extModel = Bits(eax, 16, 4);
  // Intel always adds the extended fields: EAX 0x000906EA gives family 0 + 6 = 6, model 9 * 16 +
  // 14 = 158 and stepping 10. Otherwise they count only when the base family is 15: 0x00870F10
  // gives family 8 + 15 = 23 and model 7 * 16 + 1 = 113.
  if (vendor == YPVIntel) {
    s.family = extFamily + family;
    s.model = extModel * 16 + model;
  } else {
    s.family = family == 15 ? extFamily + 15 : family;
    s.model = family == 15 ? extModel * 16 + model : model;
  }
  s.stepping = Bits(eax, 0, 4);
}

// Expects s to be zeroed, since features are only ever added to it and the brand's closing NUL is
// not written here.
void Detect(const yplat::ProcessorSource &src, ProcessorState &s) {
  yplat::CpuidLeaf leaf0 = src.cpuid(0, 0);
  // Leaf 0 spells the vendor in the order EBX, EDX, ECX, as in "Genu", "ineI", "ntel"; copying in
  // register order would match no row.
  memcpy(s.identification, &leaf0.ebx, 4);
  memcpy(s.identification + 4, &leaf0.edx, 4);
  memcpy(s.identification + 8, &leaf0.ecx, 4);
  s.identification[12] = '\0';
  uint32_t maxBasic = leaf0.eax;
  // Leaf 0x80000000 answers with the highest extended leaf, which guards the extended reads below.
  uint32_t maxExtended = src.cpuid(0x80000000u, 0).eax;
  s.vendor = VendorOf(s.identification);
  bool intelOrAmd = s.vendor == YPVIntel || s.vendor == YPVAmd;

  yplat::CpuidLeaf leaves[kLeafCount] = {};
  bool read[kLeafCount] = {};
  uint64_t xcr0 = 0;
  if (maxBasic >= 1) {
    leaves[kLeaf1] = src.cpuid(1, 0);
    read[kLeaf1] = true;
    constexpr uint32_t xsave = kLeaf1EcxXsave | kLeaf1EcxOsxsave;
    // XGETBV faults unless the OS has enabled it, so both bits are checked first. Otherwise xcr0
    // stays 0 and every gate but kAlways stays shut.
    if ((leaves[kLeaf1].ecx & xsave) == xsave) xcr0 = src.xgetbv(0);
  }
  if (maxBasic >= 7) {
    leaves[kLeaf7] = src.cpuid(7, 0);
    read[kLeaf7] = true;
    // Subleaf 0 gives the highest valid subleaf of leaf 7 in EAX.
    if (leaves[kLeaf7].eax >= 1) {
      leaves[kLeaf7Sub1] = src.cpuid(7, 1);
      read[kLeaf7Sub1] = true;
    }
  }
  if (s.vendor == YPVAmd && maxExtended >= 0x80000001u) {
    leaves[kLeafExt1] = src.cpuid(0x80000001u, 0);
    read[kLeafExt1] = true;
  }

  // All bits of the mask must be set. An xcr0 of 0x7 passes the YMM gate (7 & 0x6 = 6) but not
  // this one (7 & 0xE6 = 6), so AVX2 can be reported without AVX-512.
  bool zmm = (xcr0 & kXcr0Zmm) == kXcr0Zmm;
  bool gates[kGateCount] = {};
  gates[kAlways] = true;
  gates[kYmmState] = (xcr0 & kXcr0Ymm) == kXcr0Ymm;
  gates[kZmmState] = zmm;
  // Reads the AVX512F bit from the leaf itself and not from the features, which are still empty
  // here, so the result doesn't hang on row order.
  gates[kAvx512] = zmm && read[kLeaf7] && (leaves[kLeaf7].ebx & (1u << 16)) != 0;
  for (const FeatureRow &row : kFeatureRows) {
    bool reported = (Register(leaves[row.leaf], row.reg) >> row.bit) & 1u;
    if (read[row.leaf] && gates[row.gate] && reported) SetFeature(s.features, row.code);
  }

  // Other vendors keep their features but get zero family, model and stepping and an empty brand.
  if (!intelOrAmd) return;
  if (maxBasic >= 1) ReadSignature(leaves[kLeaf1].eax, s.vendor, s);
  // The brand is read whole or not at all. Its three leaves fill bytes 0 to 47, and byte 48 stays
  // the NUL from the zeroed record.
  if (maxExtended >= 0x80000004u) {
    static_assert(sizeof(yplat::CpuidLeaf) == 16, "a leaf is 16 brand characters");
    for (uint32_t i = 0; i < 3; ++i) {
      yplat::CpuidLeaf part = src.cpuid(0x80000002u + i, 0);
      memcpy(s.brand + 16 * i, &part, 16);
    }
  }
}

// Runs before the kernels are picked and the required features checked, so a hidden feature counts
// as missing in both. Hiding AVX while it is required makes start-up refuse the processor.
void HideSwitchedFeatures(ProcessorFeatures &features) {
  for (const HidingSwitch &sw : kHidingSwitches) {
    if (!SwitchIsOn(sw.name)) continue;
    for (uint8_t i = 0; i < sw.count; ++i) ClearFeature(features, sw.codes[i]);
  }
}

// Stands in for the message box a desktop user would see: caption, then text.
void ShowRefusal(const char *feature) {
  char line[128];
  int n = snprintf(line, sizeof line, "%s: %s\n", feature, kUnsupportedCpu);
  if (n <= 0) return;
  // snprintf returns the untruncated length, so a long line is capped at 127 bytes, which leaves
  // out the NUL.
  size_t left = static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1;
  const char *p = line;
  while (left > 0) {
    ssize_t w = write(STDERR_FILENO, p, left);
    // An interrupted write is retried and a partial one goes on from where it stopped; any other
    // failure drops the rest.
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    left -= static_cast<size_t>(w);
  }
}

// The refusal as an error object: reported, shown, then raised as the
// thread's last error.
YResult RefuseProcessor(const yplat::ProcessorSource &src, const char *feature) {
  // When the error object can't be created, that failure is returned in place of the refusal and
  // nothing is shown. Once created, the object is released on both paths, after the raise has used
  // it.
  HYError hError = nullptr;
  if (YResult r = YErrorCreateA(kInvalidOperation, kUnsupportedCpu, feature, 0, nullptr, nullptr,
                                0, &hError);
      r < 0)
    return r;
  YResult r = YErrorReportEx(kInvalidOperation, hError);
  if (r >= 0) {
    // ShowRefusal writes to the descriptor directly, so text still buffered in stderr has to go
    // out first to keep its place.
    fflush(stderr);
    if (src.interactiveSession()) ShowRefusal(feature);
    r = YErrorRaise(hError);
  }
  YObjectUnref(hError);
  return r;
}

}  // namespace

// Gives null when nothing required is missing, which includes an empty mask. The name is a string
// literal, so the caller must not free it.
const char *MissingRequiredFeature(const ProcessorFeatures &features, uint32_t required) {
  const char *missing = nullptr;
  for (const RequiredRow &row : kRequiredRows)
    if ((required & row.flag) && !features.Has(row.code)) missing = row.name;
  return missing;
}

// Points into the shared record, so a new detection or a reset changes the text behind a kept
// pointer.
const char *ProcessorVendorIdentification() { return gState.identification; }

bool ProcessorHasFeature(uint32_t featureCode) {
  return featureCode <= kLastFeatureCode && gState.features.Has(featureCode);
}

const char *ProcessorBrand() { return gState.brand; }

// Keeps the pointer, so the source must live until detection has used it. It takes effect at the
// next YProcessorInfoInitialize; null goes back to the hardware.
void ProcessorInfoUseSource(const yplat::ProcessorSource *source) {
  gSource = source != nullptr ? source : &yplat::HardwareProcessor();
}

// The text kernels picked earlier stay in use until the next detection.
void ProcessorInfoReset() {
  gState = ProcessorState{};
  gSource = &yplat::HardwareProcessor();
}

}  // namespace ycore

using namespace ycore;

YResult YProcessorInfoInitialize() {
  const yplat::ProcessorSource &src = *gSource;
  uint32_t count = 0;
  // Fails before the record is touched, so an earlier detection's result stays in place.
  if (int err = src.logicalProcessorCount(&count); err != 0) {
    return FailWin32(yplat::Win32FromErrno(err), nullptr,
                     u"   at GetLogicalProcessorInformationEx\r\n");
  }
  // Built aside and stored whole, so that a second run never shows zeros.
  ProcessorState s{};
  s.count = count;
  Detect(src, s);
  HideSwitchedFeatures(s.features);
  gState = s;
  enc::SelectTextKernels(gState.features.Has(Y_PROCESSOR_FEATURE_AVX2));

  // The record is already stored here, so the getters can still describe a processor that is being
  // refused.
  const char *missing = MissingRequiredFeature(gState.features, kRequiredInstructions);
  return missing == nullptr ? kOk : RefuseProcessor(src, missing);
}

Y_API YResult YProcessorInfoGetCount(int32_t *pValue) {
  // The type check comes before the null check here, while the vendor, model and feature getters
  // do it the other way round; this decides which error is returned when both fail.
  if (YResult r = CheckProcessorInfoTypeInit(); r < 0) return r;
  Y_CHECK_NULL(pValue);
  *pValue = static_cast<int32_t>(gState.count);
  return kOk;
}

// The name getters leave the out check to the string creation ("phString").
Y_API YResult YProcessorInfoGetVendorNameN(HYString *phValue) {
  if (YResult r = CheckProcessorInfoTypeInit(); r < 0) return r;
  return YStringCreateFromStrOrCharsA(gState.identification, -1, phValue);
}

Y_API YResult YProcessorInfoGetModelNameN(HYString *phValue) {
  if (YResult r = CheckProcessorInfoTypeInit(); r < 0) return r;
  // The text is empty before detection and for vendors other than Intel and AMD.
  return YStringCreateFromStrOrCharsA(gState.brand, -1, phValue);
}

Y_API YResult YProcessorInfoGetVendor(YProcessorVendor *pValue) {
  Y_CHECK_NULL(pValue);
  if (YResult r = CheckProcessorInfoTypeInit(); r < 0) return r;
  *pValue = gState.vendor;
  return kOk;
}

Y_API YResult YProcessorInfoGetModelInfo(int32_t *pFamily, int32_t *pModel, int32_t *pStepping) {
  // All three pointers are checked before anything is written, so a failing call leaves every
  // output as it was.
  Y_CHECK_NULL(pFamily);
  Y_CHECK_NULL(pModel);
  Y_CHECK_NULL(pStepping);
  if (YResult r = CheckProcessorInfoTypeInit(); r < 0) return r;
  *pFamily = static_cast<int32_t>(gState.family);
  *pModel = static_cast<int32_t>(gState.model);
  *pStepping = static_cast<int32_t>(gState.stepping);
  return kOk;
}

Y_API YResult YProcessorInfoIsFeatureSupported(int32_t feature, YBoolean *pValue) {
  Y_CHECK_NULL(pValue);
  if (YResult r = CheckProcessorInfoTypeInit(); r < 0) return r;
  uint32_t bit;
  // The sign is tested before the cast, or -1 would turn into a huge code. Feature codes are used
  // as they are and spare ones are shifted, so 1005 reads bit 59. Values in between, such as 54 or
  // 999, fail and leave *pValue alone.
  if (feature >= 0 && static_cast<uint32_t>(feature) <= kLastFeatureCode)
    bit = static_cast<uint32_t>(feature);
  else if (feature >= kFirstSpareCode && feature <= kLastSpareCode)
    bit = static_cast<uint32_t>(feature - kSpareCodeBit);
  else
    return FailArg(kInvalidEnum, "feature");
  *pValue = gState.features.Has(bit) ? 1 : 0;
  return kOk;
}
