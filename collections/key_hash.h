// MurmurHash2 (seed given, multiplier 0x5BD1E995) for the containers: the
// hash of untyped map keys and of bit sets, with forms written out for the
// 4- and 8-byte keys of the map's fast path. Bit-identical to the library's
// exported MurmurHash2.
#pragma once

#include <cstdint>
#include <cstring>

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

inline uint32_t Murmur2(const void *pData, uint64_t size, uint32_t seed) {
  const auto *p = static_cast<const uint8_t *>(pData);
  uint32_t h = seed ^ static_cast<uint32_t>(size);
  for (; size >= 4; size -= 4, p += 4) {
    uint32_t k;
    std::memcpy(&k, p, 4);
    h = MixWord(h, k);
  }
  switch (size) {
    case 3: h ^= uint32_t{p[2]} << 16; [[fallthrough]];
    case 2: h ^= uint32_t{p[1]} << 8; [[fallthrough]];
    case 1: h ^= p[0]; h *= kM;
  }
  return Finish(h);
}

// Seed 0 over one 4-byte and one 8-byte key.
[[gnu::always_inline]] inline uint32_t Murmur2Of4(uint32_t k) { return Finish(MixWord(4, k)); }
[[gnu::always_inline]] inline uint32_t Murmur2Of8(uint64_t k) {
  return Finish(MixWord(MixWord(8, static_cast<uint32_t>(k)), static_cast<uint32_t>(k >> 32)));
}

}  // namespace ycore::keyhash
