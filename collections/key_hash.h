// MurmurHash2 (multiplier 0x5BD1E995, seed 0) written out for the 4- and
// 8-byte untyped keys of the hash map's fast path; bit-identical to
// YHashComputeMurmur2, which hashes every other length.
#pragma once

#include <cstdint>

namespace ycore::keyhash {

constexpr uint32_t kM = 0x5BD1E995u;

[[gnu::always_inline]] inline uint32_t MixWord(uint32_t h, uint32_t k) {
  k *= kM;
  k ^= k >> 24;
  k *= kM;
  return (h * kM) ^ k;
}

[[gnu::always_inline]] inline uint32_t Finish(uint32_t h) {
  h ^= h >> 13;
  h *= kM;
  return h ^ (h >> 15);
}

// Seed 0 over one 4-byte and one 8-byte key.
[[gnu::always_inline]] inline uint32_t Murmur2Of4(uint32_t k) { return Finish(MixWord(4, k)); }
[[gnu::always_inline]] inline uint32_t Murmur2Of8(uint64_t k) {
  return Finish(MixWord(MixWord(8, static_cast<uint32_t>(k)), static_cast<uint32_t>(k >> 32)));
}

}  // namespace ycore::keyhash
