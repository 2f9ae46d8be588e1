// The converter loop: one template over a decoder and an encoder, with a
// table of its 64 instances indexed by the source and destination encodings.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <tuple>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/check.h"
#include "text/encoding.h"
#include "text/encoding_codecs.h"

static_assert(std::endian::native == std::endian::little, "the codecs load units little-endian");

namespace ycore {
namespace enc {
namespace {

using Codecs = std::tuple<DefaultCodec, Utf8Codec, AsciiCodec, Utf7Codec, Utf16Codec<true>,
                          Utf16Codec<false>, Utf32Codec<true>, Utf32Codec<false>>;
template <size_t E>
using CodecOf = std::tuple_element_t<E, Codecs>;

constexpr uint32_t kUnitOf[8] = {1, 1, 1, 1, 2, 2, 4, 4};

struct Job {
  const uint8_t *src;
  uint64_t srcSize;  // for a terminated source: the bytes before the terminator
  bool terminated;
  bool srcStop;
  uint8_t *dst;  // null: count only
  uint64_t dstSize;
  bool dstStop;
};

template <class E>
[[gnu::always_inline]] inline void PutAscii(uint8_t *out, uint8_t v) {
  if constexpr (E::kUnit == 1) {
    out[0] = v;
  } else {
    memset(out, 0, E::kUnit);
    out[E::kAsciiByte] = v;
  }
}

// Whether the unit at p (with at least 8 bytes readable) is ASCII.
template <class D>
[[gnu::always_inline]] inline bool StartsAscii(const uint8_t *p) {
  if constexpr (D::kUnit == 1) {
    return p[0] < 0x80;
  } else {
    uint64_t w;
    memcpy(&w, p, 8);
    return (w & D::kAsciiMask & ((uint64_t{1} << (8 * D::kUnit)) - 1)) == 0;
  }
}

#if defined(__SSE2__)
// 16 ASCII units at a time, for the pairs of 1- and 2-byte units.
template <class D, class E, bool kWrite>
[[gnu::always_inline]] inline size_t AsciiBlocks(const uint8_t *s, size_t units, uint8_t *d) {
  size_t i = 0;
  const __m128i zero = _mm_setzero_si128();
  if constexpr (D::kUnit == 1 && E::kUnit <= 2) {
    for (; i + 16 <= units; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
      if (_mm_movemask_epi8(v) != 0) break;
      if constexpr (!kWrite) {
        continue;
      } else if constexpr (E::kUnit == 1) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), v);
      } else {
        const bool big = E::kAsciiByte == 1;
        const __m128i lo = big ? _mm_unpacklo_epi8(zero, v) : _mm_unpacklo_epi8(v, zero);
        const __m128i hi = big ? _mm_unpackhi_epi8(zero, v) : _mm_unpackhi_epi8(v, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 2 * i), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 2 * i + 16), hi);
      }
    }
  } else if constexpr (D::kUnit == 2 && E::kUnit <= 2) {
    const __m128i mask = _mm_set1_epi16(static_cast<int16_t>(D::kAsciiMask & 0xFFFF));
    for (; i + 16 <= units; i += 16) {
      __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 2 * i));
      __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 2 * i + 16));
      const __m128i bad = _mm_and_si128(_mm_or_si128(a, b), mask);
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(bad, zero)) != 0xFFFF) break;
      if constexpr (!kWrite) continue;
      if constexpr (D::kAsciiByte == 1) {  // big-endian source: value in the high byte
        a = _mm_srli_epi16(a, 8);
        b = _mm_srli_epi16(b, 8);
      }
      if constexpr (E::kUnit == 1) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), _mm_packus_epi16(a, b));
      } else {
        if constexpr (E::kAsciiByte == 1) {
          a = _mm_slli_epi16(a, 8);
          b = _mm_slli_epi16(b, 8);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 2 * i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 2 * i + 16), b);
      }
    }
  }
  return i;
}
#endif

// Converts the leading ASCII units of the units at s, 8 bytes of source at a
// time, and returns their number. Reads only within the units given.
template <class D, class E, bool kWrite>
[[gnu::always_inline]] inline size_t AsciiRun(const uint8_t *s, size_t units, uint8_t *d) {
  constexpr size_t S = D::kUnit, W = 8 / S;
  size_t i = 0;
#if defined(__SSE2__)
  i = AsciiBlocks<D, E, kWrite>(s, units, d);
#endif
  for (; i + W <= units; i += W) {
    uint64_t w;
    memcpy(&w, s + i * S, 8);
    const uint64_t bad = w & D::kAsciiMask;
    const size_t n = bad ? static_cast<size_t>(__builtin_ctzll(bad)) / (8 * S) : W;
    if constexpr (kWrite) {
      for (size_t j = 0; j < n; ++j)
        PutAscii<E>(d + (i + j) * E::kUnit, s[(i + j) * S + D::kAsciiByte]);
    }
    if (n < W) return i + n;
  }
  return i;
}

template <class D, class E>
Fault Run(const Job &job, ConvertResult &out) {
  if constexpr (!D::kSupported) {
    return Fault::kNotImplemented;  // the source is not empty here
  } else {
    const uint8_t *p = job.src;
    const uint8_t *const end = p + job.srcSize;
    uint8_t *const dst = job.dst;
    uint64_t written = 0;
    bool completed = true;
    while (p != end) {
      if constexpr (E::kSupported) {
        if (end - p >= 8 && StartsAscii<D>(p)) {
          size_t units = static_cast<size_t>(end - p) / D::kUnit;
          size_t n;
          if (dst != nullptr) {
            units = std::min<uint64_t>(units, (job.dstSize - written) / E::kUnit);
            n = AsciiRun<D, E, true>(p, units, dst + written);
          } else {
            n = AsciiRun<D, E, false>(p, units, nullptr);
          }
          p += n * D::kUnit;
          written += n * E::kUnit;
          if (p == end) break;
        }
      }
      uint32_t c = 0, k = 0;
      const Fault f = D::Decode(p, static_cast<uint64_t>(end - p), c, k);
      if (f != Fault::kNone) [[unlikely]] {
        if (IsMissing(f)) {
          if (job.terminated) return D::Missing(f);
          if (job.srcStop) {
            completed = false;
            break;
          }
        }
        return f;
      }
      const uint32_t e = E::Size(c);
      if (e == 0) [[unlikely]]
        return E::kLimit;
      if (dst != nullptr) {
        if (job.dstSize - written < e) [[unlikely]] {
          if (!job.dstStop) return Fault::kDstFull;
          completed = false;
          break;
        }
        E::Put(c, e, dst + written);
      }
      written += e;
      p += k;
    }
    if (completed && job.terminated) p += D::kUnit;
    out.srcUsed = static_cast<uint64_t>(p - job.src);
    out.dstUsed = written;
    out.completed = completed;
    return Fault::kNone;
  }
}

using RunFn = Fault (*)(const Job &, ConvertResult &);

template <size_t I>
Fault RunPair(const Job &job, ConvertResult &out) {
  return Run<CodecOf<I / 8>, CodecOf<I % 8>>(job, out);
}

template <size_t... I>
constexpr std::array<RunFn, sizeof...(I)> MakeRunners(std::index_sequence<I...>) {
  return {&RunPair<I>...};
}

constexpr std::array<RunFn, 64> kRunners = MakeRunners(std::make_index_sequence<64>());

struct FaultText {
  YResult code;
  const char *message;
  const char *param;
};

// Indexed by Fault.
constexpr FaultText kFaultTexts[] = {
    {kOk, nullptr, nullptr},
    {kBadFormat, "Missing trailing bytes of multi-byte char", nullptr},
    {kBadFormat, "Missing two-byte UTF-8 sequence bytes", nullptr},
    {kBadFormat, "Missing three-byte UTF-8 sequence bytes", nullptr},
    {kBadFormat, "Missing four-byte UTF-8 sequence bytes", nullptr},
    {kBadFormat, "Missing UTF-16 BE char bytes", nullptr},
    {kBadFormat, "Missing UTF-16 BE surrogate pair bytes", nullptr},
    {kBadFormat, "Missing UTF-16 LE char bytes", nullptr},
    {kBadFormat, "Missing UTF-16 LE surrogate pair bytes", nullptr},
    {kBadFormat, "Missing UTF-32 BE char bytes", nullptr},
    {kBadFormat, "Missing UTF-32 LE char bytes", nullptr},
    {kWin32Error, nullptr, nullptr},  // recorded from its Windows code
    {kBadFormat, "Invalid two-byte UTF-8 sequence", nullptr},
    {kBadFormat, "Invalid three-byte UTF-8 sequence", nullptr},
    {kBadFormat, "Invalid four-byte UTF-8 sequence", nullptr},
    {kBadFormat, "Invalid UTF-8 sequence", nullptr},
    {kBadFormat, "Invalid ASCII char", nullptr},
    {kBadFormat, "Invalid UTF-16 BE char", nullptr},
    {kBadFormat, "Invalid UTF-16 BE surrogate pair", nullptr},
    {kBadFormat, "Invalid UTF-16 LE char", nullptr},
    {kBadFormat, "Invalid UTF-16 LE surrogate pair", nullptr},
    {kBadFormat, "Invalid UTF-32 BE char", nullptr},
    {kBadFormat, "Invalid UTF-32 LE char", nullptr},
    {kBadFormat, "Unicode character is beyond wchar_t limit", nullptr},
    {kBadFormat, "Unicode character is beyond UTF-8 limits", nullptr},
    {kBadFormat, "Unicode character is beyond ASCII limits", nullptr},
    {kBadFormat, "Unicode character is beyond UTF-16 BE limits", nullptr},
    {kBadFormat, "Unicode character is beyond UTF-16 LE limits", nullptr},
    {kNotImplemented, nullptr, nullptr},  // the code's default message
    {kInvalidArgument, "dstDataSize is insufficient", "dstDataSize"},
};
static_assert(std::size(kFaultTexts) == static_cast<size_t>(Fault::kDstFull) + 1);

// ERROR_NO_UNICODE_TRANSLATION of the system conversion.
constexpr uint32_t kNoUnicodeTranslation = 1113;

[[gnu::cold, gnu::noinline]] YResult RecordFault(Fault f) {
  if (f == Fault::kDefaultInvalid)
    return FailWin32(kNoUnicodeTranslation, nullptr, u"   at MultiByteToWideChar\r\n");
  const FaultText &t = kFaultTexts[static_cast<size_t>(f)];
  if (t.message == nullptr) return Fail(t.code);
  return Fail(t.code, t.message, t.param);
}

// Bytes before the first unit of `unit` zero bytes.
uint64_t TerminatedSize(const uint8_t *s, uint32_t unit) {
  if (unit == 1) return strlen(reinterpret_cast<const char *>(s));
  uint64_t n = 0;
  if (unit == 2) {
    while (Load16(s + n) != 0) n += 2;
  } else {
    while (Load32(s + n) != 0) n += 4;
  }
  return n;
}

template <class D, class E>
YResult RunStringForm(const void *src, uint64_t srcSize, void *dst, uint64_t dstSize,
                      uint32_t dstUnit, size_t *pLength) {
  ConvertResult r{0, 0, true};
  if (srcSize != 0) {
    const Job job{static_cast<const uint8_t *>(src), srcSize, false, false,
                  static_cast<uint8_t *>(dst), dstSize, false};
    const Fault f = Run<D, E>(job, r);
    if (f != Fault::kNone) [[unlikely]]
      return RecordFault(f);
  }
  const uint64_t units = r.dstUsed / dstUnit;
  if (units > 0x7fffffff) [[unlikely]]
    return Fail(kOverflow);
  *pLength = static_cast<size_t>(units);
  return kOk;
}

}  // namespace
}  // namespace enc

YResult ConvertText(YEncoding srcEncoding, const void *pSrc, uint64_t srcSize, bool srcStop,
                    YEncoding dstEncoding, void *pDst, uint64_t dstSize, bool dstStop,
                    ConvertResult *pResult) {
  const auto *s = static_cast<const uint8_t *>(pSrc);
  const bool terminated = srcSize == UINT64_MAX;
  if (srcSize == 0 || (terminated && s == nullptr)) {
    *pResult = {0, 0, true};
    return kOk;
  }
  if (terminated) srcSize = enc::TerminatedSize(s, enc::kUnitOf[srcEncoding]);
  const enc::Job job{s, srcSize, terminated, srcStop, static_cast<uint8_t *>(pDst), dstSize,
                     dstStop};
  const enc::Fault f = enc::kRunners[static_cast<size_t>(srcEncoding) * 8 +
                                     static_cast<size_t>(dstEncoding)](job, *pResult);
  if (f != enc::Fault::kNone) [[unlikely]]
    return enc::RecordFault(f);
  return kOk;
}

YResult Utf16ToDefault(const char16_t *src, size_t n, char *dst, size_t cap, size_t *pLength) {
  return enc::RunStringForm<enc::Utf16Codec<false>, enc::DefaultCodec>(src, uint64_t{n} * 2, dst,
                                                                       cap, 1, pLength);
}

YResult DefaultToUtf16(const char *src, size_t n, char16_t *dst, size_t cap, size_t *pLength) {
  return enc::RunStringForm<enc::DefaultCodec, enc::Utf16Codec<false>>(src, n, dst,
                                                                       uint64_t{cap} * 2, 2, pLength);
}

}  // namespace ycore
