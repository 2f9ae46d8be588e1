/*
 * Drives processor detection with made-up CPUID answers and checks what the getters then report. A
 * test fills a FakeCpu, copies it into the global gFake and runs the detection, which reads it
 * through kFakeSource. The fixture installs that source before each of its tests, and afterwards
 * removes the environment switches and resets the detected state. Refusing a processor is an error
 * of the initialization, yet the detected values stay readable, and many cases depend on that. The
 * closing tests compare the results with the machine itself and check the type's property rows.
 */
#include "ycore/type.h"
#include "ycore/member.h"
#include "core/member_find.h"
#include "diagnostics/processor_info.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "ycore/string.h"
#include "ytest.h"

namespace {

constexpr uint32_t Bit(int n) { return 1u << n; }

// Both are bits of ECX in leaf 1. The second says that the operating system has enabled XGETBV.
constexpr uint32_t kXsave = Bit(26), kOsxsave = Bit(27);

// A processor made of the leaves a test gives it; absent leaves read as zeros.
struct FakeCpu {
  // Keyed by leaf and subleaf.
  std::map<std::pair<uint32_t, uint32_t>, yplat::CpuidLeaf> leaves;
  uint64_t xcr0 = 0;
  uint32_t count = 4;
  // An errno value that the count query returns in place of a count; 0 means success.
  int countError = 0;
  bool interactive = false;
  int cpuidCalls = 0;
  int xgetbvCalls = 0;

  // Access creates a missing leaf filled with zeros, which reads the same as an absent one, so a
  // test can set a single register.
  yplat::CpuidLeaf &Leaf(uint32_t leaf, uint32_t subleaf = 0) { return leaves[{leaf, subleaf}]; }
};

// Global because the source below consists of plain functions without a context argument.
FakeCpu gFake;

const yplat::ProcessorSource kFakeSource = {
    [](uint32_t leaf, uint32_t subleaf) {
      ++gFake.cpuidCalls;
      // Only leaf 7 is looked up by subleaf. For other leaves it is ignored, so the detection may
      // pass whatever it likes there.
      auto it = gFake.leaves.find({leaf, leaf == 7 ? subleaf : 0});
      return it == gFake.leaves.end() ? yplat::CpuidLeaf{} : it->second;
    },
    [](uint32_t index) {
      ++gFake.xgetbvCalls;
      // Index 0 selects XCR0, the register that tells which states the operating system saves.
      return index == 0 ? gFake.xcr0 : 0;
    },
    [](uint32_t *count) {
      // On failure the count is left untouched, so the detection cannot rely on it.
      if (gFake.countError == 0) *count = gFake.count;
      return gFake.countError;
    },
    [] { return gFake.interactive; },
};

uint32_t Pack(const char *four) {
  uint32_t v;
  // The first character lands in the low byte, as in the registers of a little-endian processor:
  // "Genu" becomes 0x756E6547.
  memcpy(&v, four, 4);
  return v;
}

// Leaf 0: the largest basic leaf and the vendor identification in EBX, EDX, ECX.
void SetVendor(FakeCpu &cpu, const char *identification, uint32_t maxBasic = 7) {
  // The fields run EAX, EBX, ECX, EDX, so the last four characters come before the middle four.
  // "GenuineIntel" gives "Genu" in EBX, "ntel" in ECX and "ineI" in EDX.
  cpu.Leaf(0) = {maxBasic, Pack(identification), Pack(identification + 8),
                 Pack(identification + 4)};
}

uint32_t Signature(uint32_t family, uint32_t model, uint32_t stepping, uint32_t extFamily = 0,
                   uint32_t extModel = 0) {
  // Builds EAX of leaf 1. Family 6, model 14, stepping 10 and extended model 9 give 0x906EA.
  return extFamily << 20 | extModel << 16 | family << 8 | model << 4 | stepping;
}

// What the library needs: AVX and AVX2 with the YMM state saved by the OS.
FakeCpu Avx2Cpu(const char *vendor = "GenuineIntel") {
  FakeCpu cpu;
  SetVendor(cpu, vendor);
  // The largest extended leaf, just high enough for the three brand leaves to count as present.
  cpu.Leaf(0x80000000u).eax = 0x80000004u;
  // Bit 28 of ECX is AVX; bits 25 and 26 of EDX are SSE and SSE2, feature codes 0 and 1.
  cpu.Leaf(1) = {Signature(6, 14, 10, 0, 9), 0, kXsave | kOsxsave | Bit(28), Bit(25) | Bit(26)};
  cpu.Leaf(7).ebx = Bit(5);
  // Bits 0 to 2: x87, SSE and YMM state. The AVX-512 states are missing, so AVX512F stays off even
  // if its CPUID bit is set.
  cpu.xcr0 = 0x7;
  return cpu;
}

// Every register bit of every leaf set: every detectable feature is present.
FakeCpu AllOnesCpu() {
  FakeCpu cpu;
  constexpr uint32_t ones = 0xFFFFFFFFu;
  // The largest basic and extended leaf numbers are all ones too, so no leaf is passed over as
  // unreported.
  SetVendor(cpu, "AuthenticAMD", ones);
  cpu.Leaf(0x80000000u).eax = ones;
  for (uint32_t leaf : {1u, 0x80000001u}) cpu.Leaf(leaf) = {ones, ones, ones, ones};
  cpu.Leaf(7, 0) = cpu.Leaf(7, 1) = {ones, ones, ones, ones};
  cpu.xcr0 = ~0ull;
  return cpu;
}

std::vector<int> SupportedCodes() {
  std::vector<int> codes;
  for (int code = 0; code <= 53; ++code) {
    // Starts at neither 0 nor 1, so a call that reports success without writing a value is caught.
    YBoolean value = -1;
    EXPECT_EQ(YProcessorInfoIsFeatureSupported(code, &value), 0);
    EXPECT_TRUE(value == 0 || value == 1) << code;
    if (value) codes.push_back(code);
  }
  return codes;
}

bool Supported(int code) {
  YBoolean value = 0;
  EXPECT_EQ(YProcessorInfoIsFeatureSupported(code, &value), 0);
  return value != 0;
}

std::vector<int> AllCodesExcept(std::vector<int> missing) {
  std::vector<int> codes;
  for (int code = 0; code <= 53; ++code)
    if (std::find(missing.begin(), missing.end(), code) == missing.end()) codes.push_back(code);
  return codes;
}

class ProcessorInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    gFake = FakeCpu{};
    // Installed before the test body, so a detection started there reads gFake and not the real
    // processor.
    ycore::ProcessorInfoUseSource(&kFakeSource);
    ytest::ClearLastError();
  }
  void TearDown() override {
    // The switches are process-wide and would change the detections of later tests.
    unsetenv("KESTRO_X86_NO_AVX");
    unsetenv("KESTRO_X86_NO_AVX512");
    ycore::ProcessorInfoReset();
  }

  // Detects `cpu`; a refusal is taken out of the last error.
  static void Detect(const FakeCpu &cpu) {
    // The copy also brings the call counters back to those of `cpu`, zero for a newly built one,
    // so counts read later belong to this detection. The result is dropped because some processors
    // here are meant to be refused.
    gFake = cpu;
    YProcessorInfoInitialize();
    ytest::ClearLastError();
  }
};

TEST_F(ProcessorInfo, FeatureCodesAnswerInTwoRangesOnly) {
  Detect(AllOnesCpu());
  // The accepted codes are 0 to 53 and 1000 to 1033, tested at both ends and just outside. The
  // upper range answers 0 even though this processor sets each feature bit.
  struct Case {
    int32_t code;
    YResult result;
    YBoolean value;
  } cases[] = {
      {0, 0, 1},    {53, 0, 1},     {1000, 0, 0},    {1033, 0, 0},     {54, -16, 0},
      {999, -16, 0}, {1034, -16, 0}, {-1, -16, 0},   {INT32_MIN, -16, 0},
  };
  for (const Case &c : cases) {
    YBoolean value = -1;
    EXPECT_EQ(YProcessorInfoIsFeatureSupported(c.code, &value), c.result) << c.code;
    if (c.result == 0) {
      EXPECT_EQ(value, c.value) << c.code;
      EXPECT_TRUE(ytest::TakeLastError().empty());
    } else {
      EXPECT_LAST_ERROR(-16, "Invalid enum value", "feature");
    }
  }
  // Code 54 is invalid as well, so -11 shows that the pointer is checked before the code.
  EXPECT_EQ(YProcessorInfoIsFeatureSupported(54, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
}

TEST_F(ProcessorInfo, EveryFeatureCodeReadsItsOwnBit) {
  enum Reg { EAX, EBX, ECX, EDX };
  struct Case {
    int code;
    uint32_t leaf, subleaf;
    Reg reg;
    int bit;
  } cases[] = {
      {0, 1, 0, EDX, 25},  {1, 1, 0, EDX, 26},  {2, 1, 0, ECX, 0},   {3, 1, 0, ECX, 9},
      {4, 0x80000001u, 0, ECX, 5},              {5, 1, 0, ECX, 23},  {6, 1, 0, ECX, 19},
      {7, 1, 0, ECX, 20},  {8, 0x80000001u, 0, ECX, 6},              {9, 1, 0, ECX, 28},
      {10, 7, 0, EBX, 5},  {11, 1, 0, ECX, 1},  {12, 1, 0, ECX, 12}, {13, 1, 0, ECX, 13},
      {14, 1, 0, ECX, 22}, {15, 1, 0, ECX, 25}, {16, 1, 0, ECX, 29}, {17, 1, 0, ECX, 30},
      {18, 7, 0, EBX, 3},  {19, 7, 0, EBX, 8},  {20, 7, 0, EBX, 4},  {21, 7, 0, EBX, 11},
      {22, 7, 0, EBX, 18}, {23, 7, 0, EBX, 19}, {24, 7, 0, EBX, 23}, {25, 7, 0, EBX, 24},
      {26, 7, 0, EBX, 29}, {27, 7, 0, ECX, 8},  {28, 7, 0, ECX, 9},  {29, 7, 0, ECX, 10},
      {31, 7, 0, EBX, 28}, {32, 7, 0, EBX, 27}, {33, 7, 0, EBX, 26}, {34, 7, 0, EBX, 17},
      {35, 7, 0, EBX, 30}, {36, 7, 0, EBX, 31}, {37, 7, 0, EBX, 21}, {38, 7, 0, ECX, 1},
      {39, 7, 0, EDX, 2},  {40, 7, 0, EDX, 3},  {41, 7, 0, ECX, 14}, {42, 7, 0, ECX, 11},
      {43, 7, 0, ECX, 6},  {44, 7, 0, ECX, 12}, {45, 7, 0, EDX, 8},  {46, 7, 0, EDX, 23},
      {47, 7, 1, EAX, 5},  {48, 7, 1, EAX, 4},  {49, 7, 0, ECX, 25}, {50, 7, 0, EDX, 22},
      {51, 7, 0, EDX, 24}, {52, 7, 0, EDX, 25}, {53, 1, 0, ECX, 31},
  };
  // Everything the gated features need, which alone lights AVX512F (30) only.
  FakeCpu base;
  // The vendor matters because codes 4 and 8 come from an extended leaf that is not used for an
  // Intel processor.
  SetVendor(base, "AuthenticAMD");
  base.Leaf(0x80000000u).eax = 0x80000001u;
  base.Leaf(1).ecx = kXsave | kOsxsave;
  // EAX 1 announces subleaf 1, which codes 47 and 48 need. Bit 16 of EBX is AVX512F, the condition
  // for the other AVX-512 codes.
  base.Leaf(7) = {1, Bit(16), 0, 0};
  base.Leaf(7, 1) = {};
  base.Leaf(0x80000001u) = {};
  // 0xE7 sets bits 0 to 2 for x87, SSE and YMM and bits 5 to 7 for the three AVX-512 states.
  base.xcr0 = 0xE7;
  // This processor lacks AVX and AVX2 and is refused, but its features can still be queried.
  Detect(base);
  EXPECT_EQ(SupportedCodes(), std::vector<int>{30});

  for (const Case &c : cases) {
    FakeCpu cpu = base;
    yplat::CpuidLeaf &leaf = cpu.Leaf(c.leaf, c.subleaf);
    // Ordered like Reg, so the enumerator serves as the index.
    uint32_t *regs[] = {&leaf.eax, &leaf.ebx, &leaf.ecx, &leaf.edx};
    *regs[c.reg] |= Bit(c.bit);
    Detect(cpu);
    // The whole list is compared, so a bit that wrongly lights a second code fails as well. The
    // sort puts 30 in its place for codes above and below it.
    std::vector<int> expected = {c.code, 30};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SupportedCodes(), expected) << "code " << c.code;
  }
}

TEST_F(ProcessorInfo, StateAndLeafConditionsGateFeatures) {
  struct Case {
    const char *name;
    void (*setup)(FakeCpu &);
    std::vector<int> expected;  // of the watched codes
  } cases[] = {
      {"YMM state saved", [](FakeCpu &c) { c.Leaf(7).ebx |= Bit(16) | Bit(28); }, {9, 10}},
      {"ZMM state saved",
       [](FakeCpu &c) {
         // Bit 16 is AVX512F (code 30) and bit 28 belongs to code 31. In the case before, both
         // bits were set too, but without the ZMM state neither code was reported.
         c.Leaf(7).ebx |= Bit(16) | Bit(28);
         c.xcr0 = 0xE7;
       },
       {9, 10, 30, 31}},
      {"ZMM state without AVX512F",
       [](FakeCpu &c) {
         // Code 31 has its own bit and the saved state, but depends on AVX512F, which is missing.
         c.Leaf(7).ebx |= Bit(28);
         c.xcr0 = 0xE7;
       },
       {9, 10}},
      {"ZMM state missing opmask",
       [](FakeCpu &c) {
         c.Leaf(7).ebx |= Bit(16) | Bit(28);
         // 0xC7 is 0xE7 without bit 5, the opmask state. One missing part turns off the whole
         // AVX-512 group, while AVX and AVX2 remain.
         c.xcr0 = 0xC7;
       },
       {9, 10}},
      {"YMM state not saved", [](FakeCpu &c) { c.xcr0 = 0x3; }, {}},
      {"OSXSAVE not reported",
       [](FakeCpu &c) {
         // Without this bit the value in xcr0 does not count, so even AVX and AVX2 are off.
         c.Leaf(1).ecx &= ~kOsxsave;
         c.xcr0 = 0xE7;
       },
       {}},
      {"largest basic leaf 1",
       [](FakeCpu &c) { c.Leaf(0).eax = 1; }, {9}},
      {"subleaf 1 reported",
       [](FakeCpu &c) {
         // EAX of leaf 7 gives the highest subleaf. Only when it reaches 1 is bit 5 of subleaf 1
         // taken as code 47; the next case but one sets that bit without announcing it.
         c.Leaf(7).eax = 1;
         c.Leaf(7, 1).eax = Bit(5);
       },
       {9, 10, 47}},
      {"subleaf 1 not reported", [](FakeCpu &c) { c.Leaf(7, 1).eax = Bit(5); }, {9, 10}},
      {"extended leaf of an Intel processor",
       [](FakeCpu &c) { c.Leaf(0x80000001u).ecx = Bit(5) | Bit(6); }, {9, 10}},
  };
  // Codes 0 and 1 are left out because Avx2Cpu sets them in each of these cases.
  const int watched[] = {4, 8, 9, 10, 30, 31, 47};
  for (const Case &c : cases) {
    FakeCpu cpu = Avx2Cpu();
    c.setup(cpu);
    Detect(cpu);
    std::vector<int> got;
    for (int code : watched)
      if (Supported(code)) got.push_back(code);
    EXPECT_EQ(got, c.expected) << c.name;
  }

  FakeCpu amd = Avx2Cpu("AuthenticAMD");
  amd.Leaf(0x80000001u).ecx = Bit(5) | Bit(6);
  Detect(amd);
  EXPECT_TRUE(Supported(4) && Supported(8));
  // The largest extended leaf is now one below 0x80000001, so the bits still stored there must be
  // ignored.
  amd.Leaf(0x80000000u).eax = 0x80000000u;
  Detect(amd);
  EXPECT_FALSE(Supported(4) || Supported(8));

  FakeCpu noOsxsave = Avx2Cpu();
  noOsxsave.Leaf(1).ecx &= ~kOsxsave;
  Detect(noOsxsave);
  EXPECT_EQ(gFake.xgetbvCalls, 0);  // XGETBV faults where the OS has not enabled it
}

TEST_F(ProcessorInfo, MissingRequiredInstructionsRefuseTheProcessor) {
  struct Case {
    const char *name;
    void (*setup)(FakeCpu &);
    const char *noAvx;  // value of KESTRO_X86_NO_AVX, null: unset
    const char *missing;  // null: accepted
  } cases[] = {
      {"AVX and AVX2", [](FakeCpu &) {}, nullptr, nullptr},
      {"no AVX2", [](FakeCpu &c) { c.Leaf(7).ebx = 0; }, nullptr, "avx2"},
      {"no AVX", [](FakeCpu &c) { c.Leaf(1).ecx &= ~Bit(28); }, nullptr, "avx"},
      {"neither",
       [](FakeCpu &c) {
         // With both missing the name is avx2: the check that runs last decides. The same happens
         // when the YMM state is not saved, which turns off both.
         c.Leaf(7).ebx = 0;
         c.Leaf(1).ecx &= ~Bit(28);
       },
       nullptr, "avx2"},
      {"YMM state not saved", [](FakeCpu &c) { c.xcr0 = 0x3; }, nullptr, "avx2"},
      {"largest basic leaf 1", [](FakeCpu &c) { c.Leaf(0).eax = 1; }, nullptr, "avx2"},
      {"switched off", [](FakeCpu &) {}, "1", "avx2"},
      {"switch at 0", [](FakeCpu &) {}, "0", nullptr},
      {"switch not a number", [](FakeCpu &) {}, "yes", nullptr},
  };
  for (const Case &c : cases) {
    FakeCpu cpu = Avx2Cpu();
    c.setup(cpu);
    // Set directly and not through Detect, which would clear the error this test examines.
    gFake = cpu;
    if (c.noAvx != nullptr)
      setenv("KESTRO_X86_NO_AVX", c.noAvx, 1);
    else
      unsetenv("KESTRO_X86_NO_AVX");
    if (c.missing == nullptr) {
      // The values "0" and "yes" end up here: the switch works only with a value that reads as a
      // nonzero number.
      EXPECT_EQ(YProcessorInfoInitialize(), 0) << c.name;
      EXPECT_TRUE(ytest::TakeLastError().empty()) << c.name;
    } else {
      EXPECT_EQ(YProcessorInfoInitialize(), -7) << c.name;
      EXPECT_LAST_ERROR(-7, "The current CPU doesn't support required instructions", c.missing)
          << c.name;
    }
  }

  // The values stay as detected, with the switch applied.
  setenv("KESTRO_X86_NO_AVX", "1", 1);
  gFake = Avx2Cpu();
  EXPECT_EQ(YProcessorInfoInitialize(), -7);
  ytest::ClearLastError();
  // The switch hides AVX and AVX2 from the queries as well, which leaves SSE and SSE2.
  EXPECT_EQ(SupportedCodes(), (std::vector<int>{0, 1}));
  int32_t family = 0, model = 0, stepping = 0;
  EXPECT_EQ(YProcessorInfoGetModelInfo(&family, &model, &stepping), 0);
  // The model is read even though the processor was refused: extended model 9 and model 14 give 9
  // * 16 + 14 = 158.
  EXPECT_EQ(model, 158);
}

TEST_F(ProcessorInfo, RequiredSetNamesTheLastMissingFeatureInCheckOrder) {
  using ycore::MissingRequiredFeature;
  auto features = [](std::vector<int> codes) {
    ycore::ProcessorFeatures f{};
    // Features are stored 32 to a word: code 30 is bit 30 of word 0, and code 32 would be bit 0 of
    // word 1.
    for (int c : codes) f.words[c >> 5] |= 1u << (c & 31);
    return f;
  };
  struct Case {
    std::vector<int> present;
    // One bit for each feature to demand; 63 demands all six.
    uint32_t required;
    const char *missing;
  } cases[] = {
      {{}, 63, "avx512"},
      {{30}, 63, "avx2"},
      {{9, 10, 30}, 63, "bmi2"},
      {{12, 19}, 1 | 16 | 32, "popcnt"},
      {{5, 9, 10, 12, 19, 30}, 63, nullptr},
      {{}, 0, nullptr},
  };
  // A later check replaces the name found by an earlier one. With nothing present the answer is
  // avx512; with 30 present it becomes avx2, and with 9 and 10 as well it becomes bmi2. If nothing
  // is required, nothing is missing.
  for (const Case &c : cases) {
    const char *got = MissingRequiredFeature(features(c.present), c.required);
    EXPECT_STREQ(got, c.missing) << c.required;
  }
}

TEST_F(ProcessorInfo, NoAvx512SwitchHidesTheFiveFoundationFeatures) {
  setenv("KESTRO_X86_NO_AVX512", "1", 1);
  gFake = AllOnesCpu();
  EXPECT_EQ(YProcessorInfoInitialize(), 0);
  // Initialization succeeds because AVX2 is not affected. Other AVX-512 codes such as 32 and 33
  // stay visible, so a caller must not conclude from them that code 30 is set.
  EXPECT_EQ(SupportedCodes(), AllCodesExcept({30, 31, 34, 35, 36}));

  setenv("KESTRO_X86_NO_AVX512", "0", 1);
  EXPECT_EQ(YProcessorInfoInitialize(), 0);
  EXPECT_EQ(SupportedCodes(), AllCodesExcept({}));
}

TEST_F(ProcessorInfo, FamilyAndModelFollowTheVendorsRule) {
  // For AMD the extended fields count only with family 15: 15 + 8 = 23 and 3 * 16 + 1 = 49, while
  // family 6 keeps 6 and 5. Intel also uses the extended model with family 6, giving 158, and adds
  // the extended family to 15, giving 16. A vendor without a rule yields three zeros.
  struct Case {
    const char *vendor;
    uint32_t eax;
    int32_t family, model, stepping;
  } cases[] = {
      {"AuthenticAMD", Signature(15, 1, 2, 8, 3), 23, 49, 2},
      {"AuthenticAMD", Signature(6, 5, 1, 8, 3), 6, 5, 1},  // extended fields only with 15
      {"GenuineIntel", Signature(6, 14, 10, 0, 9), 6, 158, 10},
      {"GenuineIntel", Signature(15, 2, 7, 1, 0), 16, 2, 7},
      {"CentaurHauls", Signature(6, 15, 3, 0, 1), 0, 0, 0},
  };
  for (const Case &c : cases) {
    FakeCpu cpu = Avx2Cpu(c.vendor);
    cpu.Leaf(1).eax = c.eax;
    Detect(cpu);
    // Starting at -1 separates the zeros written for such a vendor from values never written.
    int32_t family = -1, model = -1, stepping = -1;
    EXPECT_EQ(YProcessorInfoGetModelInfo(&family, &model, &stepping), 0);
    EXPECT_EQ(family, c.family) << c.vendor << " " << std::hex << c.eax;
    EXPECT_EQ(model, c.model) << c.vendor << " " << std::hex << c.eax;
    EXPECT_EQ(stepping, c.stepping) << c.vendor << " " << std::hex << c.eax;
    EXPECT_TRUE(Supported(Y_PROCESSOR_FEATURE_AVX2)) << c.vendor;  // read for every vendor
  }
}

TEST_F(ProcessorInfo, VendorComesFromTheLeafZeroIdentification) {
  // The comparison covers the whole text and its case: one wrong letter or a lower-case form is
  // unknown. Two different identifications map to Transmeta.
  struct Case {
    const char *identification;
    YProcessorVendor vendor;
  } cases[] = {
      {"GenuineIntel", YPVIntel},       {"AuthenticAMD", YPVAmd},
      {"CentaurHauls", YPVCentaur},     {"CyrixInstead", YPVCyrix},
      {"Geode by NSC", YPVNationalSemiconductor}, {"NexGenDriven", YPVNexGen},
      {"RiseRiseRise", YPVRiseTechnology}, {"SiS SiS SiS ", YPVSiS},
      {"GenuineTMx86", YPVTransmeta},   {"TransmetaCPU", YPVTransmeta},
      {"UMC UMC UMC ", YPVUmc},         {"VIA VIA VIA ", YPVVia},
      {"GenuineIotel", YPVUnknown},     {"genuineintel", YPVUnknown},
  };
  for (const Case &c : cases) {
    FakeCpu cpu = Avx2Cpu();
    SetVendor(cpu, c.identification);
    Detect(cpu);
    YProcessorVendor vendor = -1;
    EXPECT_EQ(YProcessorInfoGetVendor(&vendor), 0);
    EXPECT_EQ(vendor, c.vendor) << c.identification;
    // The text is kept as read even when it maps to no known vendor.
    EXPECT_STREQ(ycore::ProcessorVendorIdentification(), c.identification);
  }
}

TEST_F(ProcessorInfo, BrandIsReadFromThreeExtendedLeaves) {
  const char kBrand[] = "Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz        ";
  // 48 characters and the NUL: three leaves of 16 bytes, filled without a gap.
  static_assert(sizeof kBrand == 49);
  auto withBrand = [&](const char *vendor, uint32_t maxExtended) {
    FakeCpu cpu = Avx2Cpu(vendor);
    cpu.Leaf(0x80000000u).eax = maxExtended;
    // Each copy fills the four registers of one leaf in the order EAX to EDX: characters 0 to 15
    // go to leaf 0x80000002, 16 to 31 to the next, and so on.
    for (uint32_t i = 0; i < 3; ++i) memcpy(&cpu.Leaf(0x80000002u + i), kBrand + 16 * i, 16);
    return cpu;
  };
  auto names = [](std::string *vendor, std::string *model) {
    HYString h = nullptr;
    const char *text = nullptr;
    int32_t length = 0;
    EXPECT_EQ(YProcessorInfoGetVendorNameN(&h), 0);
    YStringGetBufferA(h, &length, &text);
    vendor->assign(text, length);
    YStringFree(h);
    EXPECT_EQ(YProcessorInfoGetModelNameN(&h), 0);
    YStringGetBufferA(h, &length, &text);
    model->assign(text, length);
    YStringFree(h);
  };
  std::string vendor, model;
  Detect(withBrand("GenuineIntel", 0x80000004u));
  EXPECT_STREQ(ycore::ProcessorBrand(), kBrand);  // a full 48 characters still end
  names(&vendor, &model);
  EXPECT_EQ(vendor, "GenuineIntel");
  // The padding spaces at the end are part of the name and are not trimmed.
  EXPECT_EQ(model, kBrand);
  EXPECT_EQ(YProcessorInfoGetModelNameN(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phString");
  Detect(withBrand("AuthenticAMD", 0x80000008u));
  EXPECT_STREQ(ycore::ProcessorBrand(), kBrand);
  // The last of the three leaves is not reported here, so the brand stays empty instead of holding
  // the first 32 characters.
  Detect(withBrand("GenuineIntel", 0x80000003u));
  EXPECT_STREQ(ycore::ProcessorBrand(), "");
  // The leaves are present, but the brand is not read for this vendor. The model name is then an
  // empty string, not an error.
  Detect(withBrand("VIA VIA VIA ", 0x80000004u));
  EXPECT_STREQ(ycore::ProcessorBrand(), "");
  names(&vendor, &model);
  EXPECT_EQ(vendor, "VIA VIA VIA ");
  EXPECT_EQ(model, "");
}

TEST_F(ProcessorInfo, ProcessorCountIsStoredOrItsFailureEndsDetection) {
  gFake = Avx2Cpu();
  gFake.count = 128;
  EXPECT_EQ(YProcessorInfoInitialize(), 0);
  int32_t count = 0;
  EXPECT_EQ(YProcessorInfoGetCount(&count), 0);
  EXPECT_EQ(count, 128);

  gFake.countError = ENOMEM;
  // The successful detection above has already counted calls, so the counter starts again.
  gFake.cpuidCalls = 0;
  EXPECT_EQ(YProcessorInfoInitialize(), -4);
  auto chain = ytest::TakeLastError();
  // Two linked errors: the detection's own -4 and, beneath it, the failed system call, where
  // ENOMEM appears as external error 8.
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].code, -4);
  EXPECT_EQ(chain[1].code, -91);
  EXPECT_EQ(chain[1].externalError, 8);
  EXPECT_EQ(chain[1].externalCallStack, "   at GetLogicalProcessorInformationEx\r\n");
  // The count is queried before any CPUID call, so its failure leaves no half-finished feature
  // detection.
  EXPECT_EQ(gFake.cpuidCalls, 0);
}

// At namespace scope because the lambdas below become plain function pointers and cannot capture a
// local variable.
int32_t gOut;

TEST_F(ProcessorInfo, GettersCheckTheirOutParameters) {
  // The three model cases supply one more valid pointer each time, which shows that the parameters
  // are checked from left to right and the first null one is named.
  struct Case {
    YResult (*call)();
    const char *param;
  } cases[] = {
      {[] { return YProcessorInfoGetCount(nullptr); }, "pValue"},
      {[] { return YProcessorInfoGetVendor(nullptr); }, "pValue"},
      {[] { return YProcessorInfoGetModelInfo(nullptr, nullptr, nullptr); }, "pFamily"},
      {[] { return YProcessorInfoGetModelInfo(&gOut, nullptr, nullptr); }, "pModel"},
      {[] { return YProcessorInfoGetModelInfo(&gOut, &gOut, nullptr); }, "pStepping"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.call(), -11) << c.param;
    EXPECT_LAST_ERROR(-11, "Argument is NULL", c.param);
  }
}

// Runs a refused detection with standard error going to a pipe; returns what it wrote.
std::string StderrOfRefusal() {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  // A read from the emptied pipe returns at once instead of waiting, should something else still
  // hold the write end.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  int saved = dup(STDERR_FILENO);
  dup2(fds[1], STDERR_FILENO);
  EXPECT_EQ(YProcessorInfoInitialize(), -7);
  // Put back before the output is read. The text waits in the pipe meanwhile, so it has to fit the
  // pipe's capacity, as these few lines do.
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  // The refusal leaves a last error, which must not carry over into the next check.
  ytest::ClearLastError();
  return out;
}

// The refusal is reported, then shown (on standard error, in place of a
// message box) only in an interactive session.
TEST_F(ProcessorInfo, RefusalIsReportedThenShownInAnInteractiveSession) {
  gFake = Avx2Cpu();
  gFake.Leaf(7).ebx = 0;
  const std::string report = "ERROR: YError: [TID: " + std::to_string(gettid()) +
                             "] (-7) The current CPU doesn't support required instructions\r\n"
                             "Param: avx2\r\n";
  EXPECT_EQ(StderrOfRefusal(), report);
  // The same processor is refused again. The report stays the same, and one line starting with the
  // missing feature follows it.
  gFake.interactive = true;
  EXPECT_EQ(StderrOfRefusal(),
            report + "avx2: The current CPU doesn't support required instructions\n");
}

// The machine the tests run on (x86-64 with AVX2).
TEST_F(ProcessorInfo, HardwareDetectionAcceptsThisMachine) {
  // A null source switches from the fake to the real processor for this test.
  ycore::ProcessorInfoUseSource(nullptr);
  ASSERT_EQ(YProcessorInfoInitialize(), 0);
  EXPECT_TRUE(ytest::TakeLastError().empty());

  int32_t count = 0;
  EXPECT_EQ(YProcessorInfoGetCount(&count), 0);
  EXPECT_EQ(count, sysconf(_SC_NPROCESSORS_ONLN));

  YProcessorVendor vendor = 0;
  EXPECT_EQ(YProcessorInfoGetVendor(&vendor), 0);
  // Compared as truth values, so the check also holds on a machine of a third vendor.
  EXPECT_EQ(vendor == YPVIntel, __builtin_cpu_is("intel") != 0);
  EXPECT_EQ(vendor == YPVAmd, __builtin_cpu_is("amd") != 0);

  struct Case {
    int code;
    bool expected;
  } cases[] = {
      {Y_PROCESSOR_FEATURE_SSE, __builtin_cpu_supports("sse") != 0},
      {Y_PROCESSOR_FEATURE_SSE2, __builtin_cpu_supports("sse2") != 0},
      {Y_PROCESSOR_FEATURE_SSE3, __builtin_cpu_supports("sse3") != 0},
      {Y_PROCESSOR_FEATURE_SSSE3, __builtin_cpu_supports("ssse3") != 0},
      {Y_PROCESSOR_FEATURE_SSE41, __builtin_cpu_supports("sse4.1") != 0},
      {Y_PROCESSOR_FEATURE_SSE42, __builtin_cpu_supports("sse4.2") != 0},
      {Y_PROCESSOR_FEATURE_SSE4A, __builtin_cpu_supports("sse4a") != 0},
      {Y_PROCESSOR_FEATURE_POPCNT, __builtin_cpu_supports("popcnt") != 0},
      {Y_PROCESSOR_FEATURE_AVX, __builtin_cpu_supports("avx") != 0},
      {Y_PROCESSOR_FEATURE_AVX2, __builtin_cpu_supports("avx2") != 0},
      {Y_PROCESSOR_FEATURE_FMA, __builtin_cpu_supports("fma") != 0},
      {Y_PROCESSOR_FEATURE_BMI1, __builtin_cpu_supports("bmi") != 0},
      {Y_PROCESSOR_FEATURE_BMI2, __builtin_cpu_supports("bmi2") != 0},
      {Y_PROCESSOR_FEATURE_AES, __builtin_cpu_supports("aes") != 0},
      {Y_PROCESSOR_FEATURE_PCLMULQDQ, __builtin_cpu_supports("pclmul") != 0},
      {Y_PROCESSOR_FEATURE_AVX512F, __builtin_cpu_supports("avx512f") != 0},
  };
  // The compiler's own detection serves as an independent second opinion on the same processor.
  for (const Case &c : cases) EXPECT_EQ(Supported(c.code), c.expected) << "code " << c.code;

  // The kernel's reading of leaf 1 agrees for the two vendors with a rule.
  if (vendor == YPVIntel || vendor == YPVAmd) {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::map<std::string, std::string> fields;
    // An empty line ends the block of the first processor, so later blocks do not overwrite the
    // fields.
    for (std::string line; std::getline(cpuinfo, line) && !line.empty();) {
      size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      // The names are padded with tabs before the colon. "cpu family\t: 6" gives the key "cpu
      // family" and, two characters after the colon, the value "6".
      std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
      // A line that ends right after the colon has no value, and substr would throw for a start
      // beyond the end.
      fields[key] = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    }
    int32_t family = 0, model = 0, stepping = 0;
    EXPECT_EQ(YProcessorInfoGetModelInfo(&family, &model, &stepping), 0);
    EXPECT_EQ(std::to_string(family), fields["cpu family"]);
    EXPECT_EQ(std::to_string(model), fields["model"]);
    EXPECT_EQ(std::to_string(stepping), fields["stepping"]);
    EXPECT_EQ(ycore::ProcessorVendorIdentification(), fields["vendor_id"]);
  }
}

// Four static, read-only rows over the getters.
TEST(ProcessorInfoRows, StaticPropertyRowsReadTheGetters) {
  HYType hType = nullptr;
  ASSERT_EQ(YProcessorInfoTypeOf(&hType), 0);
  const YType *t = static_cast<const YType *>(hType);
  ASSERT_EQ(t->propertyCount, 4);
  const char16_t *names[] = {u"Count", u"VendorName", u"Vendor", u"ModelName"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::u16string(t->arProperties[i].szName), names[i]);
    // The flags are compared as a whole, so an additional one fails too.
    EXPECT_EQ(t->arProperties[i].attributes,
              static_cast<uint32_t>(YAStatic | YAPublic | YANoWrite));
  }
  int32_t count = 0, expected = 0;
  // The getter is stored without its type and must be cast back to its exact signature. The
  // property is static, so no object is passed.
  ASSERT_EQ(reinterpret_cast<YResult (*)(int32_t *)>(t->arProperties[0].pGet)(&count), 0);
  ASSERT_EQ(YProcessorInfoGetCount(&expected), 0);
  EXPECT_EQ(count, expected);
  YProcessorVendor vendor{}, expectedVendor{};
  ASSERT_EQ(reinterpret_cast<YResult (*)(YProcessorVendor *)>(t->arProperties[2].pGet)(&vendor),
            0);
  ASSERT_EQ(YProcessorInfoGetVendor(&expectedVendor), 0);
  EXPECT_EQ(vendor, expectedVendor);
  // Both calls return a handle that the test has to free, so the texts are compared and not the
  // handles.
  HYString hName = nullptr, hExpectedName = nullptr;
  ASSERT_EQ(reinterpret_cast<YResult (*)(HYString *)>(t->arProperties[1].pGet)(&hName), 0);
  ASSERT_EQ(YProcessorInfoGetVendorNameN(&hExpectedName), 0);
  YBoolean equal = 0;
  ASSERT_EQ(YStringEqualsN(hName, hExpectedName, 0, &equal), 0);
  EXPECT_EQ(equal, 1);
  YStringFree(hName);
  YStringFree(hExpectedName);
  // Releases the reference obtained from YProcessorInfoTypeOf. t points to the same object, so
  // this comes after its last use.
  YObjectUnref(hType);
}

}  // namespace
