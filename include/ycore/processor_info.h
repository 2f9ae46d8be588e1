/* YCore: processor information, read once when the library starts. */
#ifndef YCORE_PROCESSOR_INFO_H
#define YCORE_PROCESSOR_INFO_H

#include "ycore/base.h"

/* Processor vendor, picked from the CPUID vendor identification (4 bytes). */
typedef int32_t YProcessorVendor;
#define Y_PROCESSOR_VENDOR_CONSTANTS(X) \
  X(YPVUnknown, 0)                      \
  X(YPVAmd, 1)                          \
  X(YPVCentaur, 2)                      \
  X(YPVCyrix, 3)                        \
  X(YPVIntel, 4)                        \
  X(YPVNationalSemiconductor, 5)        \
  X(YPVNexGen, 6)                       \
  X(YPVRiseTechnology, 7)               \
  X(YPVSiS, 8)                          \
  X(YPVTransmeta, 9)                    \
  X(YPVUmc, 10)                         \
  X(YPVVia, 11)
enum { Y_PROCESSOR_VENDOR_CONSTANTS(Y_ENUM_MEMBER) };

/* Feature codes of YProcessorInfoIsFeatureSupported. The codes 1000 to 1033
   are accepted too and always answer 0. */
#define Y_PROCESSOR_FEATURE_SSE 0
#define Y_PROCESSOR_FEATURE_SSE2 1
#define Y_PROCESSOR_FEATURE_SSE3 2
#define Y_PROCESSOR_FEATURE_SSSE3 3
#define Y_PROCESSOR_FEATURE_LZCNT 4 /* AMD processors only */
#define Y_PROCESSOR_FEATURE_POPCNT 5
#define Y_PROCESSOR_FEATURE_SSE41 6
#define Y_PROCESSOR_FEATURE_SSE42 7
#define Y_PROCESSOR_FEATURE_SSE4A 8 /* AMD processors only */
#define Y_PROCESSOR_FEATURE_AVX 9
#define Y_PROCESSOR_FEATURE_AVX2 10
#define Y_PROCESSOR_FEATURE_PCLMULQDQ 11
#define Y_PROCESSOR_FEATURE_FMA 12
#define Y_PROCESSOR_FEATURE_CMPXCHG16B 13
#define Y_PROCESSOR_FEATURE_MOVBE 14
#define Y_PROCESSOR_FEATURE_AES 15
#define Y_PROCESSOR_FEATURE_F16C 16
#define Y_PROCESSOR_FEATURE_RDRAND 17
#define Y_PROCESSOR_FEATURE_BMI1 18
#define Y_PROCESSOR_FEATURE_BMI2 19
#define Y_PROCESSOR_FEATURE_HLE 20
#define Y_PROCESSOR_FEATURE_RTM 21
#define Y_PROCESSOR_FEATURE_RDSEED 22
#define Y_PROCESSOR_FEATURE_ADX 23
#define Y_PROCESSOR_FEATURE_CLFLUSHOPT 24
#define Y_PROCESSOR_FEATURE_CLWB 25
#define Y_PROCESSOR_FEATURE_SHA 26
#define Y_PROCESSOR_FEATURE_GFNI 27
#define Y_PROCESSOR_FEATURE_VAES 28
#define Y_PROCESSOR_FEATURE_VPCLMULQDQ 29
#define Y_PROCESSOR_FEATURE_AVX512F 30
#define Y_PROCESSOR_FEATURE_AVX512CD 31
#define Y_PROCESSOR_FEATURE_AVX512ER 32
#define Y_PROCESSOR_FEATURE_AVX512PF 33
#define Y_PROCESSOR_FEATURE_AVX512DQ 34
#define Y_PROCESSOR_FEATURE_AVX512BW 35
#define Y_PROCESSOR_FEATURE_AVX512VL 36
#define Y_PROCESSOR_FEATURE_AVX512_IFMA 37
#define Y_PROCESSOR_FEATURE_AVX512_VBMI 38
#define Y_PROCESSOR_FEATURE_AVX512_4VNNIW 39
#define Y_PROCESSOR_FEATURE_AVX512_4FMAPS 40
#define Y_PROCESSOR_FEATURE_AVX512_VPOPCNTDQ 41
#define Y_PROCESSOR_FEATURE_AVX512_VNNI 42
#define Y_PROCESSOR_FEATURE_AVX512_VBMI2 43
#define Y_PROCESSOR_FEATURE_AVX512_BITALG 44
#define Y_PROCESSOR_FEATURE_AVX512_VP2INTERSECT 45
#define Y_PROCESSOR_FEATURE_AVX512_FP16 46
#define Y_PROCESSOR_FEATURE_AVX512_BF16 47
#define Y_PROCESSOR_FEATURE_AVX_VNNI 48
#define Y_PROCESSOR_FEATURE_CLDEMOTE 49
#define Y_PROCESSOR_FEATURE_AMX_BF16 50
#define Y_PROCESSOR_FEATURE_AMX_TILE 51
#define Y_PROCESSOR_FEATURE_AMX_INT8 52
#define Y_PROCESSOR_FEATURE_HYPERVISOR 53

/* Writes the number of logical processors to *pValue. */
Y_API YResult YProcessorInfoGetCount(int32_t *pValue);
/* Writes the processor's vendor to *pValue. */
Y_API YResult YProcessorInfoGetVendor(YProcessorVendor *pValue);
/* The 12-character vendor identification ("GenuineIntel") as a new string. */
Y_API YResult YProcessorInfoGetVendorNameN(HYString *phValue);
/* The 48-character brand string as a new string; empty when none was read. */
Y_API YResult YProcessorInfoGetModelNameN(HYString *phValue);
/* Writes family, model and stepping (0 for vendors other than Intel and AMD). */
Y_API YResult YProcessorInfoGetModelInfo(int32_t *pFamily, int32_t *pModel, int32_t *pStepping);
/* Writes 1 to *pValue when the processor has the feature (a Y_PROCESSOR_FEATURE_ code), else 0. */
Y_API YResult YProcessorInfoIsFeatureSupported(int32_t feature, YBoolean *pValue);

/* The YProcessorInfo type, registered on first use; one reference to the caller. */
Y_API YResult YProcessorInfoTypeOf(HYType *phType);

/* Stores a new reference to the YProcessorVendor enum type in *phType. */
Y_API YResult YProcessorVendorTypeOf(HYType *phType);

#endif
