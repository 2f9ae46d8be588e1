// The AVX2 kernels of the converter loop: whole blocks of one-, two- and
// three-byte characters, and in UTF-8 four-byte ones too; other valid
// four-byte characters and surrogate pairs are taken one by one by scalar
// code here, so that a few of them do not end the kernel; anything
// else stops it at a character boundary and goes to the scalar loop.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "text/encoding_codecs.h"
#include "text/text_kernels.h"

#define Y_AVX2 [[gnu::target("avx2,popcnt")]]

namespace ycore::enc {

constinit TextKernels gTextKernels{};

void SelectTextKernels(bool avx2) {
  gTextKernels =
      avx2 ? TextKernels{&Utf8ToUtf16Avx2, &Utf16ToUtf8Avx2, &Utf16UnitsAvx2, &Utf8UnitsAvx2}
           : TextKernels{};
}

namespace {

using Shuffle = std::array<uint8_t, 16>;

// For each 8-bit mask of 16-bit lanes: the byte shuffle that moves the
// marked lanes to the front in order.
constexpr std::array<Shuffle, 256> MakeLaneGather() {
  std::array<Shuffle, 256> t{};
  for (uint32_t m = 0; m < 256; ++m) {
    uint32_t k = 0;
    for (uint32_t j = 0; j < 8; ++j) {
      if ((m >> j) & 1) {
        t[m][k++] = static_cast<uint8_t>(2 * j);
        t[m][k++] = static_cast<uint8_t>(2 * j + 1);
      }
    }
    while (k < 16) t[m][k++] = 0x80;
  }
  return t;
}

// For four 32-bit slots holding characters of 1 to 3 UTF-8 bytes, indexed by
// 2 bits per slot (the low one: longer than one byte; the high one: three
// bytes; a high one alone does not occur): the shuffle that packs their
// bytes, 4 + the bits set.
constexpr std::array<Shuffle, 256> MakeUtf8Pack() {
  std::array<Shuffle, 256> t{};
  for (uint32_t m = 0; m < 256; ++m) {
    uint32_t k = 0;
    for (uint32_t j = 0; j < 4; ++j) {
      const uint32_t len = 1 + static_cast<uint32_t>(__builtin_popcount((m >> (2 * j)) & 3));
      for (uint32_t b = 0; b < len; ++b) t[m][k++] = static_cast<uint8_t>(4 * j + b);
    }
    while (k < 16) t[m][k++] = 0x80;
  }
  return t;
}

alignas(64) constexpr std::array<Shuffle, 256> kLaneGather = MakeLaneGather();
alignas(64) constexpr std::array<Shuffle, 256> kUtf8Pack = MakeUtf8Pack();

Y_AVX2 inline __m128i LoadShuffle(const Shuffle &s) {
  return _mm_load_si128(reinterpret_cast<const __m128i *>(s.data()));
}

// Vector constants, read through a pointer the compiler cannot see through:
// it then takes them as memory operands instead of rebuilding each one from
// an immediate inside the loops.
struct alignas(32) Lanes {
  uint8_t b[32];
};

constexpr Lanes Bytes(uint8_t v) {
  Lanes l{};
  for (uint8_t &x : l.b) x = v;
  return l;
}

constexpr Lanes Words(uint16_t v) {
  Lanes l{};
  for (size_t i = 0; i < 32; i += 2) {
    l.b[i] = static_cast<uint8_t>(v);
    l.b[i + 1] = static_cast<uint8_t>(v >> 8);
  }
  return l;
}

Y_AVX2 inline __m256i Get(const Lanes &l) {
  return _mm256_load_si256(reinterpret_cast<const __m256i *>(l.b));
}

template <class T>
inline const T *Opaque(const T &t) {
  const T *p = &t;
  asm("" : "+r"(p));
  return p;
}

// Words 1, 2, 4 ... 0x8000: one bit of a mask per 16-bit lane.
constexpr Lanes LaneBits() {
  Lanes l{};
  for (size_t j = 0; j < 16; ++j) {
    l.b[2 * j] = static_cast<uint8_t>((1u << j) & 0xFF);
    l.b[2 * j + 1] = static_cast<uint8_t>((1u << j) >> 8);
  }
  return l;
}

struct Utf8Consts {
  Lanes f0 = Bytes(0xF0), fe = Bytes(0xFE), c0 = Bytes(0xC0), e0 = Bytes(0xE0),
        a0 = Bytes(0xA0), ed = Bytes(0xED), x9f = Bytes(0x9F);
  Lanes w3f = Words(0x3F), w1f = Words(0x1F), w80 = Words(0x80), wdf = Words(0xDF);
  // Four-byte characters.
  Lanes f4 = Bytes(0xF4), f5 = Bytes(0xF5), x90 = Bytes(0x90), x8f = Bytes(0x8F);
  Lanes w07 = Words(0x07), w0f = Words(0x0F), wef = Words(0xEF), wd7c0 = Words(0xD7C0),
        wdc00 = Words(0xDC00), laneBits = LaneBits();
};
constexpr Utf8Consts kUtf8Consts{};

Y_AVX2 inline __m256i Widen16(const uint8_t *p) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
}

// The forms of 16 positions at p, each read as the start of a character of
// two or three bytes. The bytes are widened straight from memory, which
// spares the shuffle unit the extraction of each half from a register.
struct Forms16 {
  __m256i b, c1, c2, two, three;
};

Y_AVX2 inline Forms16 DecodeForms(const uint8_t *p, const Utf8Consts *k) {
  Forms16 f;
  f.b = Widen16(p);
  f.c1 = _mm256_and_si256(Widen16(p + 1), Get(k->w3f));
  f.c2 = _mm256_and_si256(Widen16(p + 2), Get(k->w3f));
  f.two = _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(f.b, Get(k->w1f)), 6), f.c1);
  // The lead's marker bits leave the 16-bit lane in the shift.
  f.three = _mm256_or_si256(_mm256_slli_epi16(f.b, 12),
                            _mm256_or_si256(_mm256_slli_epi16(f.c1, 6), f.c2));
  return f;
}

// The code points of the 16 positions at p, each read as the start of a
// character of its lead's length (positions inside a character give values
// never kept).
Y_AVX2 inline __m256i Decode16(const uint8_t *p, const Utf8Consts *k) {
  const Forms16 f = DecodeForms(p, k);
  const __m256i one = _mm256_cmpgt_epi16(Get(k->w80), f.b);
  const __m256i isThree = _mm256_cmpgt_epi16(f.b, Get(k->wdf));
  return _mm256_blendv_epi8(_mm256_blendv_epi8(f.two, f.three, isThree), f.b, one);
}

// The same when no position holds a three-byte lead.
Y_AVX2 inline __m256i Decode16Short(const uint8_t *p, const Utf8Consts *k) {
  const Forms16 f = DecodeForms(p, k);  // the unused forms are never computed
  return _mm256_blendv_epi8(f.two, f.b, _mm256_cmpgt_epi16(Get(k->w80), f.b));
}

// The same with four-byte characters: a surrogate pair from each, its
// first unit at the lead, the second at the byte after it, which the 16
// bits of low mark.
Y_AVX2 inline __m256i Decode16Four(const uint8_t *p, uint32_t low, const Utf8Consts *k) {
  const Forms16 f = DecodeForms(p, k);
  const __m256i b = f.b, c1 = f.c1, c2 = f.c2;
  // D800 + (c - 0x10000 >> 10) is D7C0 + (c >> 10); DC00 + (c & 0x3FF) takes
  // the third and fourth bytes, the next lane's c1 and c2.
  const __m256i first = _mm256_add_epi16(
      _mm256_add_epi16(_mm256_slli_epi16(_mm256_and_si256(b, Get(k->w07)), 8),
                       _mm256_slli_epi16(c1, 2)),
      _mm256_add_epi16(_mm256_srli_epi16(c2, 4), Get(k->wd7c0)));
  const __m256i second = _mm256_or_si256(
      _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(c1, Get(k->w0f)), 6), c2), Get(k->wdc00));
  const __m256i bits = _mm256_and_si256(_mm256_set1_epi16(static_cast<int16_t>(low)), Get(k->laneBits));
  const __m256i isSecond = _mm256_cmpeq_epi16(bits, Get(k->laneBits));
  const __m256i one = _mm256_cmpgt_epi16(Get(k->w80), b);
  const __m256i isThree = _mm256_cmpgt_epi16(b, Get(k->wdf));
  const __m256i isFour = _mm256_cmpgt_epi16(b, Get(k->wef));
  __m256i r = _mm256_blendv_epi8(_mm256_blendv_epi8(f.two, f.three, isThree), first, isFour);
  r = _mm256_blendv_epi8(r, second, isSecond);
  return _mm256_blendv_epi8(r, b, one);
}

// Stores the lanes of v marked in the 8 bits of m at d; returns their number.
Y_AVX2 inline uint32_t Gather8(__m128i v, uint32_t m, char16_t *d) {
  _mm_storeu_si128(reinterpret_cast<__m128i *>(d), _mm_shuffle_epi8(v, LoadShuffle(kLaneGather[m])));
  return static_cast<uint32_t>(__builtin_popcount(m));
}

Y_AVX2 inline __m256i Load256(const uint8_t *p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

Y_AVX2 inline bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Takes the valid four-byte characters at s + i, a surrogate pair each.
Y_AVX2 inline void TakeFourByteRun(const uint8_t *s, size_t n, size_t &i, char16_t *d,
                                   size_t room, size_t &w) {
  while (n - i >= 4 && (d == nullptr || room - w >= 2)) {
    uint32_t x;
    memcpy(&x, s + i, 4);
    // A lead F0 to F4 and three continuation bytes, first byte lowest; the
    // range excludes the overlong forms and those past U+10FFFF.
    const uint32_t lead = x & 0xFF;
    if (lead < 0xF0 || lead > 0xF4 || (x & 0xC0C0C000) != 0x80808000) return;
    const uint32_t c = ((lead & 7) << 18) | (((x >> 8) & 0x3F) << 12) |
                       (((x >> 16) & 0x3F) << 6) | ((x >> 24) & 0x3F);
    if (c < 0x10000 || c > 0x10FFFF) return;
    if (d != nullptr) {
      const uint32_t pair = (0xD800 + ((c - 0x10000) >> 10)) | ((0xDC00 + (c & 0x3FF)) << 16);
      memcpy(d + w, &pair, 4);
    }
    i += 4;
    w += 2;
  }
}

}  // namespace

namespace {

// Writes the units of the characters that start at the positions of starts
// in the 32 bytes at p; low: the second positions of four-byte characters,
// also in starts.
Y_AVX2 inline void Put32(const uint8_t *p, bool anyThree, uint32_t low, uint32_t starts,
                         char16_t *o, const Utf8Consts *k) {
  __m256i lo, hi;
  if (low != 0) {
    lo = Decode16Four(p, low & 0xFFFF, k);
    hi = Decode16Four(p + 16, low >> 16, k);
  } else if (!anyThree) {
    lo = Decode16Short(p, k);
    hi = Decode16Short(p + 16, k);
  } else {
    lo = Decode16(p, k);
    hi = Decode16(p + 16, k);
  }
  o += Gather8(_mm256_castsi256_si128(lo), starts & 0xFF, o);
  o += Gather8(_mm256_extracti128_si256(lo, 1), (starts >> 8) & 0xFF, o);
  o += Gather8(_mm256_castsi256_si128(hi), (starts >> 16) & 0xFF, o);
  Gather8(_mm256_extracti128_si256(hi, 1), starts >> 24, o);
}

// Widens 32 ASCII bytes to their units.
Y_AVX2 inline void PutAscii32(__m256i v, char16_t *o) {
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(o), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(o + 16),
                      _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
}

// Takes back the character written last, which began one or two bytes
// before s + i and ran into the bytes at s + i.
Y_AVX2 inline void TakeBack(const uint8_t *s, size_t &i, size_t &w) {
  i -= IsContinuation(s[i - 1]) ? 2 : 1;
  w -= 1;
}

}  // namespace

// Blocks of 32 bytes at fixed steps, so that the next block's loads never
// wait for this one: a character that starts in a block is written with it,
// and the continuation bytes it has in the next block (the carry) are
// checked there. The loads reach two bytes past the block, so a block needs
// 34 bytes of source.
Y_AVX2 KernelRun Utf8ToUtf16Avx2(const uint8_t *s, size_t n, char16_t *d, size_t room) {
  size_t i = 0, w = 0;
  const bool write = d != nullptr;
  const Utf8Consts *k = Opaque(kUtf8Consts);
  uint32_t carry = 0;
  while (i + 34 <= n && (!write || room - w >= 32)) {
    const __m256i v = Load256(s + i);
    const uint32_t high = static_cast<uint32_t>(_mm256_movemask_epi8(v));
    if ((high | carry) == 0) {
      // A run of ASCII: 64 bytes a step while it lasts.
      if (write) PutAscii32(v, d + w);
      i += 32;
      w += 32;
      while (i + 64 <= n && (!write || room - w >= 64)) {
        const __m256i a = Load256(s + i), b = Load256(s + i + 32);
        if (_mm256_movemask_epi8(_mm256_or_si256(a, b)) != 0) break;
        if (write) {
          PutAscii32(a, d + w);
          PutAscii32(b, d + w + 32);
        }
        i += 64;
        w += 64;
      }
      continue;
    }
    const __m256i v1 = Load256(s + i + 1);
    // Leads F0 and above (four bytes, or invalid), C0 and C1 (overlong).
    const __m256i bad =
        _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(v, Get(k->f0)), v),
                        _mm256_cmpeq_epi8(_mm256_and_si256(v, Get(k->fe)), Get(k->c0)));
    const uint32_t cont =
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(Get(k->c0), v)));
    const uint32_t lead3 = static_cast<uint32_t>(_mm256_movemask_epi8(
        _mm256_cmpeq_epi8(_mm256_and_si256(v, Get(k->f0)), Get(k->e0))));
    const uint32_t lead2 = high & ~cont & ~lead3;
    // Three-byte forms: E0 needs A0 and above (else overlong), ED below A0
    // (else a surrogate).
    const __m256i e0 = _mm256_and_si256(_mm256_cmpeq_epi8(v, Get(k->e0)),
                                        _mm256_cmpgt_epi8(Get(k->a0), v1));
    const __m256i ed = _mm256_and_si256(_mm256_cmpeq_epi8(v, Get(k->ed)),
                                        _mm256_cmpgt_epi8(v1, Get(k->x9f)));
    // Every continuation byte exactly where a lead asks for one.
    uint64_t need = (uint64_t{lead2 | lead3} << 1) | (uint64_t{lead3} << 2) | carry;
    uint32_t faults =
        (static_cast<uint32_t>(need) ^ cont) |
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(bad, _mm256_or_si256(e0, ed))));
    if (faults == 0) [[likely]] {
      if (write) Put32(s + i, lead3 != 0, 0, ~cont, d + w, k);
      w += static_cast<uint32_t>(__builtin_popcount(~cont));
      carry = static_cast<uint32_t>(need >> 32);
      i += 32;
      continue;
    }
    // Four-byte characters are checked only here, so that blocks without
    // them pay nothing: leads F0 to F4, F0 needing a second byte of 90 and
    // above (else overlong), F4 one below 90 (else past U+10FFFF). One
    // whose bytes pass the block's end is left to the scalar code.
    uint32_t low = 0;
    if (const uint32_t lead4 = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(v, Get(k->f0)), v)));
        lead4 != 0) {
      // lead2 holds the four-byte leads too.
      need |= (uint64_t{lead4} << 2) | (uint64_t{lead4} << 3);
      const __m256i bad4 =
          _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(v, Get(k->f5)), v),
                          _mm256_cmpeq_epi8(_mm256_and_si256(v, Get(k->fe)), Get(k->c0)));
      const __m256i f0 = _mm256_and_si256(_mm256_cmpeq_epi8(v, Get(k->f0)),
                                          _mm256_cmpgt_epi8(Get(k->x90), v1));
      const __m256i f4 = _mm256_and_si256(_mm256_cmpeq_epi8(v, Get(k->f4)),
                                          _mm256_cmpgt_epi8(v1, Get(k->x8f)));
      faults = (static_cast<uint32_t>(need) ^ cont) | (lead4 & 0xE0000000u) |
               static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(
                   _mm256_or_si256(bad4, _mm256_or_si256(e0, ed)), _mm256_or_si256(f0, f4))));
      low = lead4 << 1;
      if (faults == 0) {
        if (write) Put32(s + i, lead3 != 0, low, ~cont | low, d + w, k);
        w += static_cast<uint32_t>(__builtin_popcount(~cont | low));
        carry = static_cast<uint32_t>(need >> 32);
        i += 32;
        continue;
      }
    }
    const uint32_t f = static_cast<uint32_t>(__builtin_ctz(faults));
    if ((carry >> f) & 1) {
      // The last block's final character lacks a continuation byte.
      TakeBack(s, i, w);
      carry = 0;
      break;
    }
    carry = 0;
    // The characters that end before the first fault are whole and valid:
    // all those before it when no lead asks for the faulty byte, else those
    // that end three bytes before it (a four-byte character's two units
    // both). The kernel goes on from the first character after them.
    const bool needed = ((need >> f) & 1) != 0;
    const uint32_t cut = !needed ? f : f >= 3 ? f - 3 : 0;
    const uint32_t below = (1u << cut) - 1;
    const uint32_t starts = (~cont & below) | (((low >> 1) & below) << 1);
    const uint64_t after = uint64_t{~cont & ~below} | (uint64_t{1} << 32);
    if (write) Put32(s + i, lead3 != 0, low & starts, starts, d + w, k);
    w += static_cast<uint32_t>(__builtin_popcount(starts));
    i += std::min<uint32_t>(f, static_cast<uint32_t>(__builtin_ctzll(after)));
    const size_t at = i;
    TakeFourByteRun(s, n, i, d, room, w);
    if (i == at) break;
  }
  if (carry != 0) {
    // The final character's continuation bytes past the last block.
    if (IsContinuation(s[i]) && ((carry & 2) == 0 || IsContinuation(s[i + 1])))
      i += static_cast<uint32_t>(__builtin_popcount(carry));
    else
      TakeBack(s, i, w);
  }
  return {i, w};
}

namespace {

struct Utf16Consts {
  Lanes w3f = Words(0x3F), w80 = Words(0x80), wff80 = Words(0xFF80), wf800 = Words(0xF800),
        wd800 = Words(0xD800), w80c0 = Words(0x80C0), w80e0 = Words(0x80E0), wff = Words(0xFF),
        wff00 = Words(0xFF00);
  // Surrogate pairs.
  Lanes wfc00 = Words(0xFC00), w3ff = Words(0x3FF), w40 = Words(0x40), wf0 = Words(0xF0),
        w0f = Words(0x0F), w03 = Words(0x03);
};
constexpr Utf16Consts kUtf16Consts{};

// The two-byte form of each unit below 0x800, lead byte first, in its
// 16-bit lane.
Y_AVX2 inline __m256i TwoByteForm(__m256i u, const Utf16Consts *k) {
  return _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi16(u, 6), _mm256_slli_epi16(_mm256_and_si256(u, Get(k->w3f)), 8)),
      Get(k->w80c0));
}

// The four UTF-8 bytes of the surrogate pairs among 16 units, two in the
// 16-bit lane of each unit, first byte lowest: c >> 10 is the high unit's
// ten bits plus 0x40, and the third byte takes two bits of the unit before.
Y_AVX2 inline __m256i EncodePairs(__m256i u, __m256i isHigh, const Utf16Consts *k) {
  const __m256i h = _mm256_add_epi16(_mm256_and_si256(u, Get(k->w3ff)), Get(k->w40));
  const __m256i highBytes = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi16(h, 8), Get(k->wf0)),
      _mm256_slli_epi16(_mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(h, 2), Get(k->w3f)),
                                        Get(k->w80)),
                        8));
  // Each lane's unit before it (none before the first).
  const __m256i before =
      _mm256_alignr_epi8(u, _mm256_permute2x128_si256(u, u, 0x08), 14);
  const __m256i third = _mm256_or_si256(
      _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(before, Get(k->w03)), 4),
                      _mm256_and_si256(_mm256_srli_epi16(u, 6), Get(k->w0f))),
      Get(k->w80));
  const __m256i lowBytes = _mm256_or_si256(
      third, _mm256_slli_epi16(_mm256_or_si256(_mm256_and_si256(u, Get(k->w3f)), Get(k->w80)), 8));
  return _mm256_blendv_epi8(lowBytes, highBytes, isHigh);
}

// The UTF-8 bytes of 16 units as four groups of 4 units in 32-bit slots,
// first byte lowest: units 0-3 and 8-11 in lo, 4-7 and 12-15 in hi;
// *pLengths: per unit its 2 bits of the kUtf8Pack index. kPairs: the
// surrogates among them (isSurrogate) are whole pairs, two bytes a unit;
// else there are none.
template <bool kPairs = false>
Y_AVX2 inline void Encode16(__m256i u, __m256i &lo, __m256i &hi, uint32_t *pLengths,
                           const Utf16Consts *k, __m256i isSurrogate = __m256i{},
                           __m256i isHigh = __m256i{}) {
  const __m256i x3F = Get(k->w3f);
  const __m256i one = _mm256_cmpeq_epi16(_mm256_and_si256(u, Get(k->wff80)), _mm256_setzero_si256());
  const __m256i upTo2 =
      _mm256_cmpeq_epi16(_mm256_and_si256(u, Get(k->wf800)), _mm256_setzero_si256());
  // The first two bytes of each form in a 16-bit lane, and the third.
  const __m256i two = TwoByteForm(u, k);
  const __m256i three = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi16(u, 12),
                      _mm256_slli_epi16(_mm256_and_si256(_mm256_srli_epi16(u, 6), x3F), 8)),
      Get(k->w80e0));
  __m256i first = _mm256_blendv_epi8(_mm256_blendv_epi8(three, two, upTo2), u, one);
  __m256i shortForm = upTo2;
  if constexpr (kPairs) {
    first = _mm256_blendv_epi8(first, EncodePairs(u, isHigh, k), isSurrogate);
    shortForm = _mm256_or_si256(upTo2, isSurrogate);
  }
  const __m256i third = _mm256_or_si256(_mm256_and_si256(u, x3F), Get(k->w80));
  lo = _mm256_unpacklo_epi16(first, third);
  hi = _mm256_unpackhi_epi16(first, third);
  // Low byte of a lane: longer than one byte; high byte: three bytes.
  *pLengths = ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(
      _mm256_and_si256(one, Get(k->wff)), _mm256_and_si256(shortForm, Get(k->wff00)))));
}

// Packs the 4 slots of v, their lengths in the 8 bits of index, at o;
// returns the bytes packed.
Y_AVX2 inline uint32_t Pack4(__m128i v, uint32_t index, uint8_t *o) {
  _mm_storeu_si128(reinterpret_cast<__m128i *>(o),
                   _mm_shuffle_epi8(v, LoadShuffle(kUtf8Pack[index])));
  return 4 + static_cast<uint32_t>(__builtin_popcount(index));
}

// Packs the groups of Encode16's lo and hi that hold the first units of
// the 16 at o. The last group may be partial: what it stores past its
// units is written over or lies past the bytes counted.
Y_AVX2 inline void Pack16(__m256i lo, __m256i hi, uint32_t lengths, uint32_t units, uint8_t *o) {
  o += Pack4(_mm256_castsi256_si128(lo), lengths & 0xFF, o);
  if (units > 4) o += Pack4(_mm256_castsi256_si128(hi), (lengths >> 8) & 0xFF, o);
  if (units > 8) o += Pack4(_mm256_extracti128_si256(lo, 1), (lengths >> 16) & 0xFF, o);
  if (units > 12) Pack4(_mm256_extracti128_si256(hi, 1), lengths >> 24, o);
}

// For each 8-bit mask of the ASCII units among 8 units below 0x800 held as
// their UTF-8 bytes (lead byte first): the shuffle that packs those bytes.
constexpr std::array<Shuffle, 256> MakeTwoBytePack() {
  std::array<Shuffle, 256> t{};
  for (uint32_t m = 0; m < 256; ++m) {
    uint32_t k = 0;
    for (uint32_t j = 0; j < 8; ++j) {
      t[m][k++] = static_cast<uint8_t>(2 * j);
      if (((m >> j) & 1) == 0) t[m][k++] = static_cast<uint8_t>(2 * j + 1);
    }
    while (k < 16) t[m][k++] = 0x80;
  }
  return t;
}

alignas(64) constexpr std::array<Shuffle, 256> kTwoBytePack = MakeTwoBytePack();

// Takes the surrogate pairs at s + i, four bytes each; false when the unit
// there is a surrogate of no whole pair or the destination is full.
Y_AVX2 inline bool TakePairs(const uint8_t *s, size_t n, size_t &i, uint8_t *d, size_t room,
                             size_t &w) {
  while (n - i >= 4) {
    const uint32_t hi = Utf16LE::Unit(s + i), lo = Utf16LE::Unit(s + i + 2);
    if ((hi & 0xFC00) != 0xD800 || (lo & 0xFC00) != 0xDC00) break;
    if (d != nullptr) {
      if (room - w < 4) return false;
      const uint32_t c = 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00);
      // The four bytes, first lowest, in one store.
      const uint32_t bytes = (0xF0 | (c >> 18)) | ((0x80 | ((c >> 12) & 0x3F)) << 8) |
                             ((0x80 | ((c >> 6) & 0x3F)) << 16) | ((0x80 | (c & 0x3F)) << 24);
      memcpy(d + w, &bytes, 4);
    }
    w += 4;
    i += 4;
  }
  return n - i < 2 || (Utf16LE::Unit(s + i) & 0xF800) != 0xD800;
}

}  // namespace

// Narrows 16 ASCII units to their bytes.
Y_AVX2 inline void PutAscii16(__m256i u, uint8_t *o) {
  _mm_storeu_si128(reinterpret_cast<__m128i *>(o),
                   _mm_packus_epi16(_mm256_castsi256_si128(u), _mm256_extracti128_si256(u, 1)));
}

// Blocks of 16 units; a block writes at most 48 bytes but stores reach 52.
Y_AVX2 KernelRun Utf16ToUtf8Avx2(const uint8_t *s, size_t n, uint8_t *d, size_t room) {
  size_t i = 0, w = 0;
  const bool write = d != nullptr;
  const Utf16Consts *k = Opaque(kUtf16Consts);
  while (i + 32 <= n && (!write || room - w >= 64)) {
    const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i));
    const __m256i asciiMask = Get(k->wff80);
    if (_mm256_testz_si256(u, asciiMask)) {
      // A run of ASCII: 32 units a step while it lasts, then the 16 that
      // start the block where it ends when they are ASCII too.
      const size_t from = i;
      while (i + 64 <= n && (!write || room - w >= 64)) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i + 32));
        if (!_mm256_testz_si256(_mm256_or_si256(a, b), asciiMask)) {
          if (_mm256_testz_si256(a, asciiMask)) {
            if (write) PutAscii16(a, d + w);
            i += 32;
            w += 16;
          }
          break;
        }
        if (write)
          _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + w),
                              _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8));
        i += 64;
        w += 32;
      }
      if (i == from) {
        if (write) PutAscii16(u, d + w);
        i += 32;
        w += 16;
      }
      continue;
    }
    if (_mm256_testz_si256(u, Get(k->wf800))) {
      // Units below 0x800: one or two bytes each, 8 units to a shuffle.
      const __m256i two = TwoByteForm(u, k);
      const __m256i ascii = _mm256_cmpgt_epi16(Get(k->w80), u);
      // One mask byte per unit: units 0-7 in bits 0-7, 8-15 in bits 16-23.
      const uint32_t m =
          static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_packs_epi16(ascii, ascii)));
      const uint32_t m0 = m & 0xFF, m1 = (m >> 16) & 0xFF;
      const uint32_t n0 = 16 - static_cast<uint32_t>(__builtin_popcount(m0));
      if (write) {
        const __m256i v = _mm256_blendv_epi8(two, u, ascii);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + w),
                         _mm_shuffle_epi8(_mm256_castsi256_si128(v), LoadShuffle(kTwoBytePack[m0])));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + w + n0),
                         _mm_shuffle_epi8(_mm256_extracti128_si256(v, 1),
                                          LoadShuffle(kTwoBytePack[m1])));
      }
      w += n0 + 16 - static_cast<uint32_t>(__builtin_popcount(m1));
      i += 32;
      continue;
    }
    const __m256i isSurrogate =
        _mm256_cmpeq_epi16(_mm256_and_si256(u, Get(k->wf800)), Get(k->wd800));
    const uint32_t surrogates = static_cast<uint32_t>(_mm256_movemask_epi8(isSurrogate));
    if (surrogates != 0) {
      // Pairs wholly in the block, every high unit followed by a low one and
      // every low one after a high one, are taken with the rest.
      const __m256i isHigh = _mm256_cmpeq_epi16(_mm256_and_si256(u, Get(k->wfc00)), Get(k->wd800));
      const uint32_t highs = static_cast<uint32_t>(_mm256_movemask_epi8(isHigh));
      if ((surrogates ^ highs) == highs << 2 && (highs >> 30) == 0) {
        __m256i lo, hi;
        uint32_t lengths = 0;
        Encode16<true>(u, lo, hi, &lengths, k, isSurrogate, isHigh);
        if (write) {
          Pack16(lo, hi, lengths, 16, d + w);
        }
        w += 16 + static_cast<uint32_t>(__builtin_popcount(lengths));
        i += 32;
        continue;
      }
    }
    // The units before the first surrogate, then the pairs one by one.
    const uint32_t first = surrogates == 0 ? 16 : static_cast<uint32_t>(__builtin_ctz(surrogates)) / 2;
    if (first > 0) {
      __m256i lo, hi;
      uint32_t lengths = 0;
      Encode16(u, lo, hi, &lengths, k);
      if (first < 16) lengths &= (1u << (2 * first)) - 1;
      if (write) {
        Pack16(lo, hi, lengths, first, d + w);
      }
      w += first + static_cast<uint32_t>(__builtin_popcount(lengths));
      i += 2 * first;
    }
    if (first < 16 && !TakePairs(s, n, i, d, room, w)) break;
  }
  return {i, w};
}

// Per byte lane: continuation bytes and four-byte leads of up to 252 blocks
// at a time in byte counters, summed by the block count; ASCII 128 bytes a
// step.
Y_AVX2 size_t Utf16UnitsAvx2(const uint8_t *s, size_t n) {
  size_t i = 0, units = 0;
  const __m256i zero = _mm256_setzero_si256();
  while (n - i >= 128) {
    const size_t groups = std::min<size_t>((n - i) / 128, 63);
    __m256i cont = zero, four = zero;
    for (size_t g = 0; g < groups; ++g, i += 128) {
      const __m256i v[4] = {Load256(s + i), Load256(s + i + 32), Load256(s + i + 64),
                            Load256(s + i + 96)};
      if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_or_si256(v[0], v[1]),
                                               _mm256_or_si256(v[2], v[3]))) == 0)
        continue;
      for (const __m256i &b : v) {
        cont = _mm256_sub_epi8(cont, _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), b));
        four = _mm256_sub_epi8(
            four,
            _mm256_cmpeq_epi8(_mm256_max_epu8(b, _mm256_set1_epi8(static_cast<char>(0xF0))), b));
      }
    }
    alignas(32) uint64_t sums[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(sums), _mm256_sad_epu8(cont, zero));
    _mm256_store_si256(reinterpret_cast<__m256i *>(sums + 4), _mm256_sad_epu8(four, zero));
    units += 128 * groups - (sums[0] + sums[1] + sums[2] + sums[3]) + sums[4] + sums[5] +
             sums[6] + sums[7];
  }
  for (; i < n; ++i) units += Utf16UnitsOf(s[i]);
  return units;
}

// Three bytes a unit, less what 16-bit lane counters gather: minus one for
// a unit below 0x80, below 0x800 and for a surrogate, so at most 8 a lane
// per block of 64 units, widened and summed every 4000 blocks.
Y_AVX2 size_t Utf8UnitsAvx2(const uint8_t *s, size_t n) {
  const size_t units = n / 2;
  size_t i = 0;
  int64_t less = 0;
  const __m256i ascii = _mm256_set1_epi16(static_cast<int16_t>(0xFF80));
  const __m256i upTo2 = _mm256_set1_epi16(static_cast<int16_t>(0xF800));
  const __m256i surrogate = _mm256_set1_epi16(static_cast<int16_t>(0xD800));
  const __m256i zero = _mm256_setzero_si256();
  while (units - i >= 64) {
    const size_t blocks = std::min<size_t>((units - i) / 64, 4000);
    __m256i acc = zero;
    for (size_t b = 0; b < blocks; ++b, i += 64) {
      for (size_t j = 0; j < 64; j += 16) {
        const __m256i u = Load256(s + 2 * (i + j));
        const __m256i high = _mm256_and_si256(u, upTo2);
        acc = _mm256_add_epi16(acc, _mm256_cmpeq_epi16(_mm256_and_si256(u, ascii), zero));
        acc = _mm256_add_epi16(acc, _mm256_cmpeq_epi16(high, zero));
        acc = _mm256_add_epi16(acc, _mm256_cmpeq_epi16(high, surrogate));
      }
    }
    alignas(32) int32_t sums[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(sums),
                       _mm256_madd_epi16(acc, _mm256_set1_epi16(1)));
    for (int32_t x : sums) less += x;
  }
  size_t bytes = 3 * i - static_cast<size_t>(-less);
  for (; i < units; ++i) bytes += Utf8UnitsOf(Utf16LE::Unit(s + 2 * i));
  return bytes;
}

}  // namespace ycore::enc
