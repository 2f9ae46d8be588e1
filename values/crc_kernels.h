// The checksum kernels of YHash. Every CRC kernel takes and returns the
// running register (before the final XOR). The Choose* entries pick the
// fastest kernel the processor reports; the others are the paths themselves,
// for tests and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>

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

uint32_t Murmur2(const uint8_t *p, size_t n, uint32_t seed);

}  // namespace ycore
