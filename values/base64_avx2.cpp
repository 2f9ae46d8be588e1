// AVX2 Base64 blocks: 24 bytes to 32 characters and back, by in-lane
// shuffles and multiplies.
#include "values/base64_avx2.h"

#include <immintrin.h>

#include <type_traits>

namespace ycore {
namespace {

// Encodes, decodes and counts Base64 text 32 bytes of vector at a time. Each vector function
// carries this target attribute, so AVX2 instructions are confined to them and the processor must
// be checked before a call. The templates handle whole blocks and return how much input they
// consumed, leaving the remainder to the caller; counting alone finishes its own tail. Character
// width matters only when loading, storing and counting, since the arithmetic between works on
// bytes.
#define Y_AVX2 [[gnu::target("avx2")]]

// The 32 characters of 24 bytes at p (28 bytes readable).
Y_AVX2 inline __m256i EncodeBlock(const uint8_t *p) {
  // The byte shuffle cannot cross 128-bit lanes, so each lane gets its own 12 input bytes. The
  // second load runs from byte 12 through byte 27, which is why 28 must be readable.
  const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 12));
  __m256i in = _mm256_set_m128i(hi, lo);
  in = _mm256_shuffle_epi8(in, _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,
                                                1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
  // After the shuffle each group a, b, c sits as the 16-bit words ab and bc. The multiplies act as
  // shifts that differ per word: this pair moves the first and third indices down by 10 and 6
  // bits, the next moves the second and fourth up by 4 and 8. The bytes 4D 61 6E become 19, 22, 5,
  // 46.
  const __m256i t0 = _mm256_and_si256(in, _mm256_set1_epi32(0x0fc0fc00));
  const __m256i t1 = _mm256_mulhi_epu16(t0, _mm256_set1_epi32(0x04000040));
  const __m256i t2 = _mm256_and_si256(in, _mm256_set1_epi32(0x003f03f0));
  const __m256i t3 = _mm256_mullo_epi16(t2, _mm256_set1_epi32(0x01000010));
  const __m256i indices = _mm256_or_si256(t1, t3);
  // 0-25 'A', 26-51 'a', 52-61 '0', 62 '+', 63 '/': an offset per class.
  __m256i cls = _mm256_subs_epu8(indices, _mm256_set1_epi8(51));
  // The saturating subtraction leaves 0 for all of 0-51, so 0-25 are marked apart with 13. Index
  // 19 takes entry 13, offset 65, giving 'T'; index 46 takes entry 0, offset 71, giving 'u'.
  const __m256i less = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), indices);
  cls = _mm256_or_si256(cls, _mm256_and_si256(less, _mm256_set1_epi8(13)));
  const __m256i offsets =
      _mm256_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                       '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0,
                       'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                       '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
  return _mm256_add_epi8(_mm256_shuffle_epi8(offsets, cls), indices);
}

Y_AVX2 inline void Store(char *out, __m256i chars) {
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(out), chars);
}
// Each 16-byte half is widened with zero bytes, so one block fills 64 bytes of output.
Y_AVX2 inline void Store(char16_t *out, __m256i chars) {
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(out),
                      _mm256_cvtepu8_epi16(_mm256_castsi256_si128(chars)));
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + 16),
                      _mm256_cvtepu8_epi16(_mm256_extracti128_si256(chars, 1)));
}

template <class Ch>
Y_AVX2 size_t Encode(const uint8_t *p, size_t n, Ch *out) {
  size_t done = 0;
  // A block consumes 24 bytes but reads 28. With n = 52 two blocks run and 4 bytes remain; with n
  // = 48 only one runs and 24 remain.
  while (n - done >= 28) {
    Store(out, EncodeBlock(p + done));
    done += 24;
    out += 32;
  }
  return done;
}

Y_AVX2 inline __m256i Load(const char *t) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t));
}
// 32 units as bytes: a unit above 255 saturates to a byte that is no character.
Y_AVX2 inline __m256i Load(const char16_t *t) {
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t + 16));
  // Packing works per lane and leaves the quarters in the order a-low, b-low, a-high, b-high; 0xD8
  // swaps the middle two to restore text order. Units from 0x8000 count as negative and become 0,
  // the others above 255 become 0xFF.
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
}

// Bytes of c from lo to hi.
Y_AVX2 inline __m256i In(__m256i c, char lo, char hi) {
  // The byte compare is strictly greater-than, so both bounds are widened by one: 'A' to 'Z' is
  // tested as above '@' and below '['.
  return _mm256_and_si256(_mm256_cmpgt_epi8(c, _mm256_set1_epi8(static_cast<char>(lo - 1))),
                          _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(hi + 1)), c));
}

template <class Ch>
Y_AVX2 int32_t Decode(const Ch *t, int32_t n, uint8_t *out, int32_t capacity) {
  int32_t done = 0, written = 0;
  // A block yields 24 bytes but its stores touch 28, so spare room is required. With 64 characters
  // and a capacity of 48, one block runs and the other 32 characters are left to the caller.
  while (n - done >= 32 && capacity - written >= 32) {
    const __m256i c = Load(t + done);
    // Signed compares: bytes from 0x80 are negative and in no class.
    const __m256i upper = In(c, 'A', 'Z'), lower = In(c, 'a', 'z'), digit = In(c, '0', '9');
    const __m256i plus = _mm256_cmpeq_epi8(c, _mm256_set1_epi8('+'));
    const __m256i slash = _mm256_cmpeq_epi8(c, _mm256_set1_epi8('/'));
    const __m256i valid = _mm256_or_si256(_mm256_or_si256(upper, lower),
                                          _mm256_or_si256(digit, _mm256_or_si256(plus, slash)));
    // Leaves before anything is stored, so the offending block is not counted as consumed.
    if (_mm256_movemask_epi8(valid) != -1) break;
    // The classes do not overlap, so the OR selects one shift per byte: 'A' 65 - 65 = 0, 'a' 97 -
    // 71 = 26, '0' 48 + 4 = 52, '+' 43 + 19 = 62, '/' 47 + 16 = 63.
    const __m256i shift = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(upper, _mm256_set1_epi8(-65)),
                        _mm256_and_si256(lower, _mm256_set1_epi8(-71))),
        _mm256_or_si256(_mm256_and_si256(digit, _mm256_set1_epi8(4)),
                        _mm256_or_si256(_mm256_and_si256(plus, _mm256_set1_epi8(19)),
                                        _mm256_and_si256(slash, _mm256_set1_epi8(16)))));
    const __m256i values = _mm256_add_epi8(c, shift);
    // Neighbours are joined as first * 64 + second, then pairs as first * 4096 + second: 19, 22,
    // 5, 46 become 1238 and 366, then 0x4D616E.
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
    const __m256i words = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    // Each 32-bit result is stored low byte first, so its three bytes are reversed and the empty
    // fourth is squeezed out.
    const __m256i bytes = _mm256_shuffle_epi8(
        words, _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6,
                                5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
    // The order of the stores matters: this one ends in four zero bytes, which the second store
    // overwrites with data.
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + written), _mm256_castsi256_si128(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + written + 12),
                     _mm256_extracti128_si256(bytes, 1));
    done += 32;
    written += 24;
  }
  return done;
}

template <class Ch>
Y_AVX2 void Count(const Ch *t, int32_t n, int64_t *pPads, int64_t *pLow) {
  constexpr int32_t kStep = 32 / sizeof(Ch);
  int64_t pads = 0, low = 0;
  int32_t i = 0;
  for (; i + kStep <= n; i += kStep) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t + i));
    if constexpr (sizeof(Ch) == 1) {
      pads += __builtin_popcount(
          static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(c, _mm256_set1_epi8('=')))));
      // An unsigned minimum with 32 leaves exactly the bytes below 33 unchanged; a signed compare
      // would also count those from 0x80.
      const __m256i isLow = _mm256_cmpeq_epi8(_mm256_min_epu8(c, _mm256_set1_epi8(32)), c);
      low += __builtin_popcount(static_cast<uint32_t>(_mm256_movemask_epi8(isLow)));
    } else {
      // Two mask bits per unit.
      pads += __builtin_popcount(static_cast<uint32_t>(
                  _mm256_movemask_epi8(_mm256_cmpeq_epi16(c, _mm256_set1_epi16('='))))) /
              2;
      const __m256i isLow = _mm256_cmpeq_epi16(_mm256_min_epu16(c, _mm256_set1_epi16(32)), c);
      low += __builtin_popcount(static_cast<uint32_t>(_mm256_movemask_epi8(isLow))) / 2;
    }
  }
  // The tail repeats the vector tests unit by unit, so the totals do not depend on where the
  // blocks end.
  for (; i < n; ++i) {
    pads += t[i] == '=';
    low += static_cast<std::make_unsigned_t<Ch>>(t[i]) < 33;
  }
  *pPads += pads;
  *pLow += low;
}

}  // namespace

// The templates are local to this file; these plain overloads are the way in from outside, chosen
// by character width.
void CountBase64Avx2(const char *t, int32_t n, int64_t *pPads, int64_t *pLow) {
  Count(t, n, pPads, pLow);
}
void CountBase64Avx2(const char16_t *t, int32_t n, int64_t *pPads, int64_t *pLow) {
  Count(t, n, pPads, pLow);
}

size_t EncodeBase64Avx2(const uint8_t *p, size_t n, char *out) { return Encode(p, n, out); }
size_t EncodeBase64Avx2(const uint8_t *p, size_t n, char16_t *out) { return Encode(p, n, out); }
int32_t DecodeBase64Avx2(const char *t, int32_t n, uint8_t *out, int32_t capacity) {
  return Decode(t, n, out, capacity);
}
int32_t DecodeBase64Avx2(const char16_t *t, int32_t n, uint8_t *out, int32_t capacity) {
  return Decode(t, n, out, capacity);
}

}  // namespace ycore
