// CRC-16/CCITT-FALSE, CRC-32 and CRC-32C kernels and MurmurHash2.
#include "values/crc_kernels.h"

#include <immintrin.h>

#include <array>
#include <cstring>

#include "diagnostics/processor_features.h"

namespace ycore {
namespace {

// Both polynomials are in bit-reversed form, which is why the CRC-32 and CRC-32C registers shift
// right and take their input at the low end.
constexpr uint32_t kCrc32Poly = 0xEDB88320u;
constexpr uint32_t kCrc32cPoly = 0x82F63B78u;

// Slicing-by-8 tables of a reflected polynomial: t[0] is the byte table,
// t[k][b] the register after b followed by k zero bytes.
template <uint32_t Poly>
constexpr std::array<std::array<uint32_t, 256>, 8> MakeSlicingTables() {
  std::array<std::array<uint32_t, 256>, 8> t{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t c = b;
    for (int i = 0; i < 8; ++i) c = (c >> 1) ^ ((c & 1) ? Poly : 0);
    t[0][b] = c;
  }
  // Each table extends the one before by one zero byte: shift out the low byte and fold it back in
  // through t[0]. Table k - 1 must therefore be complete before table k.
  for (int k = 1; k < 8; ++k)
    for (uint32_t b = 0; b < 256; ++b) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
  return t;
}

constexpr auto kCrc32Tables = MakeSlicingTables<kCrc32Poly>();
constexpr auto kCrc32cTables = MakeSlicingTables<kCrc32cPoly>();

// This CRC is not reflected: the register shifts left and the byte enters at the top. Bits above
// 15 pile up in c and are dropped by the cast. For b = 1, c reaches 0x8000 after seven steps, the
// eighth gives 0x11021, and the entry is 0x1021.
constexpr std::array<uint16_t, 256> MakeCrc16Table() {
  std::array<uint16_t, 256> t{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t c = b << 8;
    for (int i = 0; i < 8; ++i) c = (c << 1) ^ ((c & 0x8000) ? 0x1021 : 0);
    t[b] = static_cast<uint16_t>(c);
  }
  return t;
}
constexpr auto kCrc16Table = MakeCrc16Table();

// The memcpy allows any alignment; on x86 the first byte in memory becomes the lowest byte of the
// result.
inline uint64_t Load64(const uint8_t *p) {
  uint64_t v;
  memcpy(&v, p, 8);
  return v;
}

template <const std::array<std::array<uint32_t, 256>, 8> &T>
uint32_t Slicing(uint32_t crc, const uint8_t *p, size_t n) {
  while (n >= 8) {
    // The register is 32 bits wide, so it mixes with the first four bytes only.
    const uint64_t w = Load64(p) ^ crc;
    // The lowest byte came first and has seven more behind it, so it uses T[7]; the last byte has
    // none behind it and uses T[0].
    crc = T[7][w & 0xFF] ^ T[6][(w >> 8) & 0xFF] ^ T[5][(w >> 16) & 0xFF] ^ T[4][(w >> 24) & 0xFF] ^
          T[3][(w >> 32) & 0xFF] ^ T[2][(w >> 40) & 0xFF] ^ T[1][(w >> 48) & 0xFF] ^ T[0][w >> 56];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) crc = (crc >> 8) ^ T[0][(crc ^ *p++) & 0xFF];
  return crc;
}

// The register after `bytes` zero bytes, as a linear map of the register:
// four byte tables. Combines the interleaved CRC-32C streams.
constexpr size_t kStreamBytes = 2048;

struct ShiftTables {
  uint32_t t[4][256];
};

// One step per zero byte, the table step of Slicing with a data byte of 0. It is slow, and serves
// only to build the shift tables at compile time.
constexpr uint32_t ShiftZeros(uint32_t crc, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) crc = (crc >> 8) ^ kCrc32cTables[0][crc & 0xFF];
  return crc;
}

constexpr ShiftTables MakeShiftTables(size_t bytes) {
  uint32_t basis[32] = {};
  // The map is linear over XOR, so the images of the 32 single-bit registers determine it for
  // every register.
  for (int bit = 0; bit < 32; ++bit) basis[bit] = ShiftZeros(1u << bit, bytes);
  ShiftTables s{};
  for (int k = 0; k < 4; ++k)
    for (uint32_t v = 0; v < 256; ++v) {
      // Table k covers byte k of the register. For k = 1 and v = 5, bits 0 and 2 are set, so the
      // entry is basis[8] ^ basis[10].
      uint32_t r = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (v & (1u << bit)) r ^= basis[k * 8 + bit];
      s.t[k][v] = r;
    }
  return s;
}

constexpr ShiftTables kShiftOne = MakeShiftTables(kStreamBytes);
// The first of three streams has two streams of bytes after it, the second has one; hence the two
// distances.
constexpr ShiftTables kShiftTwo = MakeShiftTables(2 * kStreamBytes);

inline uint32_t Shift(const ShiftTables &s, uint32_t crc) {
  return s.t[0][crc & 0xFF] ^ s.t[1][(crc >> 8) & 0xFF] ^ s.t[2][(crc >> 16) & 0xFF] ^
         s.t[3][crc >> 24];
}

// The target attribute lets this compile without SSE4.2 enabled for the whole file, but the
// processor must still have it, so a caller has to check first. The instruction computes CRC-32C
// only and cannot serve CRC-32.
[[gnu::target("sse4.2")]] uint32_t HwBytes(uint32_t crc, const uint8_t *p, size_t n) {
  while (n-- > 0) crc = _mm_crc32_u8(crc, *p++);
  return crc;
}

[[gnu::target("sse4.2")]] uint32_t HwOneStream(uint32_t crc, const uint8_t *p, size_t n) {
  // Bytes up to the next 8-byte boundary: an address ending in 3 gives 5, and an aligned one gives
  // 0 through the outer mask.
  const size_t head = (8 - (reinterpret_cast<uintptr_t>(p) & 7)) & 7;
  // Also covers n = 0, and keeps the subtraction below from wrapping.
  if (head >= n) return HwBytes(crc, p, n);
  crc = HwBytes(crc, p, head);
  p += head;
  n -= head;
  uint64_t c = crc;
  while (n >= 8) {
    c = _mm_crc32_u64(c, Load64(p));
    p += 8;
    n -= 8;
  }
  return HwBytes(static_cast<uint32_t>(c), p, n);
}

[[gnu::target("sse4.2")]] uint32_t HwThreeStreams(uint32_t crc, const uint8_t *p, size_t n) {
  while (n >= 3 * kStreamBytes) {
    // Only the first stream carries the incoming register. The others start at 0, and linearity
    // lets their results be combined by XOR afterwards.
    uint64_t a = crc, b = 0, c = 0;
    const uint8_t *pa = p, *pb = p + kStreamBytes, *pc = p + 2 * kStreamBytes;
    // Each crc32 instruction waits for the previous one of its stream, so three independent
    // streams let the processor overlap them.
    for (size_t i = 0; i < kStreamBytes; i += 8) {
      a = _mm_crc32_u64(a, Load64(pa + i));
      b = _mm_crc32_u64(b, Load64(pb + i));
      c = _mm_crc32_u64(c, Load64(pc + i));
    }
    // The register is linear: a run of zero bytes moves each stream to the end.
    crc = Shift(kShiftTwo, static_cast<uint32_t>(a)) ^ Shift(kShiftOne, static_cast<uint32_t>(b)) ^
          static_cast<uint32_t>(c);
    p += 3 * kStreamBytes;
    n -= 3 * kStreamBytes;
  }
  // Takes what is left under 6144 bytes: of 10000 bytes, one round takes 6144 and 3856 arrive
  // here.
  return HwOneStream(crc, p, n);
}

[[gnu::target("pclmul,sse4.1")]] inline __m128i Load128(const uint8_t *q) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
}

// One 128-bit lane folded over the next 16 bytes.
[[gnu::target("pclmul,sse4.1")]] inline __m128i Fold(__m128i acc, __m128i k, __m128i next) {
  // The low halves of acc and k are multiplied together, and so are the high halves; XOR joins
  // both products with the next 16 bytes.
  const __m128i lo = _mm_clmulepi64_si128(acc, k, 0x00);
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(acc, k, 0x11), next), lo);
}

// CRC-32 by carry-less multiplication: four 128-bit lanes folded 64 bytes at
// a time, reduced to 32 bits by Barrett reduction. n is at least 64 and a
// multiple of 16.
[[gnu::target("pclmul,sse4.1")]] uint32_t ClmulBlocks(uint32_t crc, const uint8_t *buf,
                                                      size_t len) {
  alignas(16) static const uint64_t k1k2[] = {0x0154442bd4ULL, 0x01c6e41596ULL};
  alignas(16) static const uint64_t k3k4[] = {0x01751997d0ULL, 0x00ccaa009eULL};
  alignas(16) static const uint64_t k5k0[] = {0x0163cd6124ULL, 0};
  alignas(16) static const uint64_t poly[] = {0x01db710641ULL, 0x01f7011641ULL};
  __m128i x1 = Load128(buf), x2 = Load128(buf + 16), x3 = Load128(buf + 32), x4 = Load128(buf + 48);
  // The incoming register is folded into the first four data bytes, just as the table code does.
  x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i *>(k1k2));
  // The first 64 bytes are already in the four lanes, so len may now be 0.
  buf += 64;
  len -= 64;
  // With 208 bytes, 64 are loaded above, two rounds here take 128, and the 16-byte loop further
  // down takes the last 16.
  while (len >= 64) {
    const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00), x6 = _mm_clmulepi64_si128(x2, x0, 0x00),
                  x7 = _mm_clmulepi64_si128(x3, x0, 0x00), x8 = _mm_clmulepi64_si128(x4, x0, 0x00);
    x1 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x1, x0, 0x11), x5), Load128(buf));
    x2 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x2, x0, 0x11), x6), Load128(buf + 16));
    x3 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x3, x0, 0x11), x7), Load128(buf + 32));
    x4 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x4, x0, 0x11), x8), Load128(buf + 48));
    buf += 64;
    len -= 64;
  }
  x0 = _mm_load_si128(reinterpret_cast<const __m128i *>(k3k4));
  // The lanes are merged in the order of their data, each step moving x1 on by 16 bytes. This
  // needs a different pair of constants from the 64-byte stride above.
  x1 = Fold(x1, x0, x2);
  x1 = Fold(x1, x0, x3);
  x1 = Fold(x1, x0, x4);
  while (len >= 16) {
    x1 = Fold(x1, x0, Load128(buf));
    buf += 16;
    len -= 16;
  }
  // 128 bits to 64.
  x2 = _mm_clmulepi64_si128(x1, x0, 0x10);
  // Mask that keeps the low 32 bits of each 64-bit half.
  x3 = _mm_setr_epi32(~0, 0, ~0, 0);
  x1 = _mm_srli_si128(x1, 8);
  x1 = _mm_xor_si128(x1, x2);
  x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(k5k0));
  x2 = _mm_srli_si128(x1, 4);
  x1 = _mm_and_si128(x1, x3);
  x1 = _mm_clmulepi64_si128(x1, x0, 0x00);
  x1 = _mm_xor_si128(x1, x2);
  // Barrett reduction to 32 bits.
  x0 = _mm_load_si128(reinterpret_cast<const __m128i *>(poly));
  x2 = _mm_and_si128(x1, x3);
  x2 = _mm_clmulepi64_si128(x2, x0, 0x10);
  x2 = _mm_and_si128(x2, x3);
  x2 = _mm_clmulepi64_si128(x2, x0, 0x00);
  x1 = _mm_xor_si128(x1, x2);
  // The remainder ends up in the second 32-bit element.
  return static_cast<uint32_t>(_mm_extract_epi32(x1, 1));
}

}  // namespace

// Only the low 16 bits of the incoming state count, and the result stays within 16 bits.
uint32_t Crc16Table(uint32_t state, const uint8_t *p, size_t n) {
  uint32_t s = state & 0xFFFF;
  while (n-- > 0) s = ((s << 8) ^ kCrc16Table[((s >> 8) ^ *p++) & 0xFF]) & 0xFFFF;
  return s;
}

// Takes and returns the raw register, with no inversion at either end. A buffer can thus be
// processed in pieces by passing each result to the next call.
uint32_t Crc32Slicing(uint32_t crc, const uint8_t *p, size_t n) {
  return Slicing<kCrc32Tables>(crc, p, n);
}

uint32_t Crc32cSlicing(uint32_t crc, const uint8_t *p, size_t n) {
  return Slicing<kCrc32cTables>(crc, p, n);
}

uint32_t Crc32Clmul(uint32_t crc, const uint8_t *p, size_t n) {
  if (n < 64) return Crc32Slicing(crc, p, n);
  // Rounds down to a multiple of 16, as ClmulBlocks requires: 100 bytes give 96 there and 4 to the
  // table code. The test above guarantees at least 64.
  const size_t blocks = n & ~size_t{15};
  crc = ClmulBlocks(crc, p, blocks);
  return Crc32Slicing(crc, p + blocks, n - blocks);
}

// Makes no processor check itself; the caller must know that SSE4.2 is present. The same goes for
// Crc32cThreeStreams.
uint32_t Crc32cOneStream(uint32_t crc, const uint8_t *p, size_t n) {
  return HwOneStream(crc, p, n);
}

uint32_t Crc32cThreeStreams(uint32_t crc, const uint8_t *p, size_t n) {
  return HwThreeStreams(crc, p, n);
}

uint32_t Crc32Best(uint32_t crc, const uint8_t *p, size_t n) {
  // Both features are needed, because ClmulBlocks is compiled for both. The size is tested first,
  // so short inputs skip the feature queries.
  if (n >= 64 && ProcessorHasFeature(Y_PROCESSOR_FEATURE_PCLMULQDQ) &&
      ProcessorHasFeature(Y_PROCESSOR_FEATURE_SSE41))
    return Crc32Clmul(crc, p, n);
  return Crc32Slicing(crc, p, n);
}

uint32_t Crc32cBest(uint32_t crc, const uint8_t *p, size_t n) {
  if (!ProcessorHasFeature(Y_PROCESSOR_FEATURE_SSE42)) return Crc32cSlicing(crc, p, n);
  // The threshold equals one full round of HwThreeStreams; below it that function would only pass
  // the data on to HwOneStream.
  return n >= 3 * kStreamBytes ? HwThreeStreams(crc, p, n) : HwOneStream(crc, p, n);
}

}  // namespace ycore
