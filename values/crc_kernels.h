// The checksum kernels of YHash. Every CRC kernel takes and returns the
// running register (before the final XOR). The Choose* entries pick the
// fastest kernel the processor reports; the others are the paths themselves,
// for tests and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ycore {

uint32_t Crc16Table(uint32_t state, const uint8_t *p, size_t n);
uint32_t Crc32Slicing(uint32_t crc, const uint8_t *p, size_t n);
uint32_t Crc32cSlicing(uint32_t crc, const uint8_t *p, size_t n);
// PCLMULQDQ folding (needs PCLMULQDQ and SSE4.1), slicing-by-8 for the edges.
uint32_t Crc32Clmul(uint32_t crc, const uint8_t *p, size_t n);
// The CRC32 instruction (needs SSE4.2): one stream, and three interleaved
// streams on long runs.
uint32_t Crc32cOneStream(uint32_t crc, const uint8_t *p, size_t n);
uint32_t Crc32cThreeStreams(uint32_t crc, const uint8_t *p, size_t n);

uint32_t Crc32Best(uint32_t crc, const uint8_t *p, size_t n);
uint32_t Crc32cBest(uint32_t crc, const uint8_t *p, size_t n);

// Inline: short keys are its common use, where a call would cost as much as the hash.
inline uint32_t Murmur2(const uint8_t *p, size_t n, uint32_t seed) {
  constexpr uint32_t m = 0x5BD1E995u;
  uint32_t h = seed ^ static_cast<uint32_t>(n);
  while (n >= 4) {
    uint32_t k;
    memcpy(&k, p, 4);
    k *= m;
    k ^= k >> 24;
    k *= m;
    h = (h * m) ^ k;
    p += 4;
    n -= 4;
  }
  switch (n) {
    case 3:
      h ^= static_cast<uint32_t>(p[2]) << 16;
      [[fallthrough]];
    case 2:
      h ^= static_cast<uint32_t>(p[1]) << 8;
      [[fallthrough]];
    case 1:
      h ^= p[0];
      h *= m;
  }
  h ^= h >> 13;
  h *= m;
  h ^= h >> 15;
  return h;
}

}  // namespace ycore
