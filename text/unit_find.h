// Finding one code unit in a run of units, forwards and backwards: memchr
// and memrchr for 8-bit units, SSE2 for 16-bit ones. Nothing outside the run
// is read: the vector loops load whole 16-byte blocks inside it and finish
// with one block that overlaps the one before.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ycore {

inline const char *FindUnit(const char *p, size_t n, char value) {
  return static_cast<const char *>(memchr(p, static_cast<unsigned char>(value), n));
}

inline const char *FindLastUnit(const char *p, size_t n, char value) {
  return static_cast<const char *>(memrchr(p, static_cast<unsigned char>(value), n));
}

#if defined(__SSE2__)
// Bit 2k set when unit k of the 8 units at p equals the needle.
inline uint32_t MatchMask16(const char16_t *p, __m128i needle) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(x, needle))) & 0x5555u;
}
#endif

inline const char16_t *FindUnit(const char16_t *p, size_t n, char16_t value) {
#if defined(__SSE2__)
  if (n >= 8) {
    const __m128i needle = _mm_set1_epi16(static_cast<short>(value));
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
      const uint32_t a = MatchMask16(p + i, needle) | MatchMask16(p + i + 8, needle) << 16;
      const uint32_t b = MatchMask16(p + i + 16, needle) | MatchMask16(p + i + 24, needle) << 16;
      if ((a | b) != 0) {
        if (a != 0) return p + i + std::countr_zero(a) / 2;
        return p + i + 16 + std::countr_zero(b) / 2;
      }
    }
    for (; i + 8 <= n; i += 8) {
      if (const uint32_t m = MatchMask16(p + i, needle)) return p + i + std::countr_zero(m) / 2;
    }
    if (i < n) {
      // The units before i are known not to match.
      if (const uint32_t m = MatchMask16(p + n - 8, needle))
        return p + n - 8 + std::countr_zero(m) / 2;
    }
    return nullptr;
  }
#endif
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == value) return p + i;
  }
  return nullptr;
}

inline const char16_t *FindLastUnit(const char16_t *p, size_t n, char16_t value) {
#if defined(__SSE2__)
  if (n >= 8) {
    const __m128i needle = _mm_set1_epi16(static_cast<short>(value));
    size_t end = n;
    for (; end >= 32; end -= 32) {
      const uint32_t b = MatchMask16(p + end - 16, needle) | MatchMask16(p + end - 8, needle) << 16;
      const uint32_t a =
          MatchMask16(p + end - 32, needle) | MatchMask16(p + end - 24, needle) << 16;
      if ((a | b) != 0) {
        if (b != 0) return p + end - 16 + (31 - std::countl_zero(b)) / 2;
        return p + end - 32 + (31 - std::countl_zero(a)) / 2;
      }
    }
    for (; end >= 8; end -= 8) {
      if (const uint32_t m = MatchMask16(p + end - 8, needle))
        return p + end - 8 + (31 - std::countl_zero(m)) / 2;
    }
    if (end > 0) {
      // The units from end on are known not to match.
      if (const uint32_t m = MatchMask16(p, needle)) return p + (31 - std::countl_zero(m)) / 2;
    }
    return nullptr;
  }
#endif
  for (size_t i = n; i > 0; --i) {
    if (p[i - 1] == value) return p + i - 1;
  }
  return nullptr;
}

}  // namespace ycore
