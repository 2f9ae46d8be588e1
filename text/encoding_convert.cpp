// The converter loop: one template over a decoder and an encoder, with a
// table of its 64 instances indexed by the source and destination encodings.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/check.h"
#include "platform/win32_error.h"
#include "text/encoding.h"
#include "text/encoding_codecs.h"
#include "text/text_kernels.h"

static_assert(std::endian::native == std::endian::little, "the codecs load units little-endian");

namespace ycore {
namespace enc {
namespace {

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

// Whether the 8 bytes at p are all ASCII units: shorter runs are left to the
// character loop, where they cost less than a run that ends at once.
template <class D>
[[gnu::always_inline]] inline bool StartsAsciiRun(const uint8_t *p) {
  uint64_t w;
  memcpy(&w, p, 8);
  return (w & D::kAsciiMask) == 0;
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

// Writes the 8 / D::kUnit ASCII units of the 8 bytes at s.
template <class D, class E>
[[gnu::always_inline]] inline void PutAsciiWord(const uint8_t *s, uint8_t *d) {
  constexpr size_t S = D::kUnit, W = 8 / S;
#if defined(__SSE2__)
  if constexpr (E::kUnit <= 2 && S <= 2) {
    const __m128i zero = _mm_setzero_si128();
    __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(s));
    if constexpr (S == 2 && D::kAsciiByte == 1) v = _mm_srli_epi16(v, 8);
    if constexpr (S == 1 && E::kUnit == 2) {
      v = E::kAsciiByte == 1 ? _mm_unpacklo_epi8(zero, v) : _mm_unpacklo_epi8(v, zero);
    } else if constexpr (S == 2 && E::kUnit == 1) {
      v = _mm_packus_epi16(v, v);
    } else if constexpr (S == 2 && E::kAsciiByte == 1) {
      v = _mm_slli_epi16(v, 8);
    }
    if constexpr (W * E::kUnit == 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i *>(d), v);
    } else if constexpr (W * E::kUnit == 8) {
      _mm_storel_epi64(reinterpret_cast<__m128i *>(d), v);
    } else {
      const uint32_t low = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
      memcpy(d, &low, 4);
    }
    return;
  }
#endif
  for (size_t j = 0; j < W; ++j) PutAscii<E>(d + j * E::kUnit, s[j * S + D::kAsciiByte]);
}

// Converts the leading ASCII units of the units at s in whole blocks of 8
// bytes of source (the character loop takes the rest) and returns their
// number. Reads only within the units given. Out of line, so that the
// character loop stays small.
template <class D, class E, bool kWrite>
[[gnu::noinline]] size_t AsciiRun(const uint8_t *s, size_t units, uint8_t *d) {
  constexpr size_t S = D::kUnit, W = 8 / S;
  size_t i = 0;
#if defined(__SSE2__)
  i = AsciiBlocks<D, E, kWrite>(s, units, d);
#endif
  for (; i + W <= units; i += W) {
    uint64_t w;
    memcpy(&w, s + i * S, 8);
    if ((w & D::kAsciiMask) != 0) break;
    if constexpr (kWrite) PutAsciiWord<D, E>(s + i * S, d + i * E::kUnit);
  }
  return i;
}

// Bytes written per 12 bytes read, at most, over every kind of character:
// bounds the output of a stretch of source.
template <class D, class E>
constexpr uint64_t MaxOutPer12In() {
  uint64_t most = 1;
  for (uint32_t c : {0x41u, 0x80u, 0x800u, 0x10000u}) {
    const uint64_t in = D::Size(c), outBytes = E::Size(c);
    if (in != 0) most = std::max(most, (12 * outBytes + in - 1) / in);
  }
  return most;
}

// Longest character of any decoder.
constexpr uint64_t kMaxCharBytes = 4;

// The pairs with a vector kernel: UTF-8 (and the system code page, UTF-8
// here) to UTF-16LE and back.
template <class C>
constexpr bool kIsUtf8 = std::is_same_v<C, Utf8Codec> || std::is_same_v<C, DefaultCodec>;
template <class C>
constexpr bool kIsUtf16LE = std::is_same_v<C, Utf16LE>;
template <class D, class E>
constexpr bool kHasKernel = (kIsUtf8<D> && kIsUtf16LE<E>) || (kIsUtf16LE<D> && kIsUtf8<E>);

// After a kernel stops, the scalar loop takes the character that stopped it
// and the kernel goes on; when it took nothing, the scalar loop takes this
// many bytes first, so that a text the kernel cannot take costs little.
constexpr ptrdiff_t kKernelPause = 16;

// The pair's kernel, null when the scalar loop runs alone.
template <class D, class E>
inline bool KernelOn() {
  if constexpr (kIsUtf8<D>) return gTextKernels.utf8ToUtf16 != nullptr;
  else return gTextKernels.utf16ToUtf8 != nullptr;
}

// Runs the pair's kernel on the n bytes at p into the room bytes at out
// (null: count only); returns the bytes read and written.
template <class D, class E>
inline KernelRun CallKernel(const uint8_t *p, size_t n, uint8_t *out, uint64_t room) {
  if constexpr (kIsUtf8<D>) {
    KernelRun r = gTextKernels.utf8ToUtf16(p, n, reinterpret_cast<char16_t *>(out),
                                           static_cast<size_t>(room / 2));
    r.written *= 2;
    return r;
  } else {
    return gTextKernels.utf16ToUtf8(p, n, out, static_cast<size_t>(room));
  }
}

// kWrite false: a null destination, only counted.
template <class D, class E, bool kWrite>
Fault Run(const Job &job, ConvertResult &out) {
  if constexpr (!D::kSupported) {
    return Fault::kNotImplemented;  // the source is not empty here
  } else {
    constexpr uint64_t kRatio = MaxOutPer12In<D, E>();
    // Locals, since stores into the destination may alias the job.
    const uint8_t *p = job.src;
    const uint8_t *const end = p + job.srcSize;
    uint8_t *const dst = job.dst;
    const uint64_t dstSize = job.dstSize;
    const bool terminated = job.terminated, srcStop = job.srcStop, dstStop = job.dstStop;
    uint64_t written = 0;
    bool completed = true;
    bool runMayStart = true;
    bool kernelOn = false;
    if constexpr (kHasKernel<D, E>) kernelOn = KernelOn<D, E>();
    const uint8_t *kernelFrom = p;  // where the kernel is tried next
    while (p != end) {
      // A stretch in which every character has all its bytes and, when
      // writing, room: no end checks there.
      uint64_t stretch = static_cast<uint64_t>(end - p);
      stretch = stretch >= kMaxCharBytes ? stretch - (kMaxCharBytes - 1) : 0;
      if constexpr (kWrite) {
        // Its last character may reach kMaxCharBytes - 1 bytes past its end.
        const uint64_t fits = (dstSize - written) / kRatio * 12;
        stretch = std::min(stretch, fits >= kMaxCharBytes ? fits - (kMaxCharBytes - 1) : 0);
      }
      const uint8_t *const stretchEnd = p + stretch;
      while (p < stretchEnd) {
        if constexpr (kHasKernel<D, E>) {
          if (kernelOn && p >= kernelFrom) {
            const KernelRun r = CallKernel<D, E>(p, static_cast<size_t>(end - p),
                                                 kWrite ? dst + written : nullptr,
                                                 kWrite ? dstSize - written : UINT64_MAX);
            p += r.read;
            written += r.written;
            kernelFrom = p + (r.read != 0 ? 1 : kKernelPause);
            continue;
          }
        }
        uint32_t c = 0, k = 0;
        const Fault f = D::Decode(p, kMaxCharBytes, c, k);
        if (f != Fault::kNone) [[unlikely]]
          return f;
        if constexpr (E::kSupported) {
          // The first ASCII character after others may start a run, taken
          // in blocks from here on.
          if (c >= 0x80) {
            runMayStart = true;
          } else if (runMayStart) {
            runMayStart = false;
            if (end - p >= 8 && StartsAsciiRun<D>(p)) {
              size_t units = static_cast<size_t>(end - p) / D::kUnit;
              if constexpr (kWrite)
                units = std::min<uint64_t>(units, (dstSize - written) / E::kUnit);
              uint8_t *const out = kWrite ? dst + written : nullptr;
              const size_t n = AsciiRun<D, E, kWrite>(p, units, out);
              p += n * D::kUnit;
              written += n * E::kUnit;
              if (n != 0) continue;
            }
          }
        }
        const uint32_t e = E::Size(c);
        if (e == 0) [[unlikely]]
          return E::kLimit;
        if constexpr (kWrite) E::Put(c, e, dst + written);
        written += e;
        p += k;
      }
      if (p == end) break;
      // One character near the end of the source or the destination.
      uint32_t c = 0, k = 0;
      const Fault f = D::Decode(p, static_cast<uint64_t>(end - p), c, k);
      if (f != Fault::kNone) [[unlikely]] {
        if (IsMissing(f)) {
          if (terminated) return D::Missing(f);
          if (srcStop) {
            completed = false;
            break;
          }
        }
        return f;
      }
      const uint32_t e = E::Size(c);
      if (e == 0) [[unlikely]]
        return E::kLimit;
      if constexpr (kWrite) {
        if (dstSize - written < e) {
          if (!dstStop) return Fault::kDstFull;
          completed = false;
          break;
        }
        E::Put(c, e, dst + written);
      }
      written += e;
      p += k;
    }
    if (completed && terminated) p += D::kUnit;
    out.srcUsed = static_cast<uint64_t>(p - job.src);
    out.dstUsed = written;
    out.completed = completed;
    return Fault::kNone;
  }
}

using RunFn = Fault (*)(const Job &, ConvertResult &);

template <size_t I>
Fault RunPair(const Job &job, ConvertResult &out) {
  using D = CodecOf<I / kEncodingCount>;
  using E = CodecOf<I % kEncodingCount>;
  if (job.dst != nullptr) return Run<D, E, true>(job, out);
  return Run<D, E, false>(job, out);
}

template <size_t... I>
constexpr std::array<RunFn, sizeof...(I)> MakeRunners(std::index_sequence<I...>) {
  return {&RunPair<I>...};
}

constexpr auto kRunners = MakeRunners(std::make_index_sequence<kEncodingCount * kEncodingCount>());

struct FaultText {
  YResult code;
  const char *message;
  const char *param;
};

// Indexed by Fault.
constexpr FaultText kFaultTexts[] = {
#define Y_FAULT_TEXT(name, code, message, param) {code, message, param},
    Y_ENCODING_FAULTS(Y_FAULT_TEXT)
#undef Y_FAULT_TEXT
};

[[gnu::cold, gnu::noinline]] YResult RecordFault(Fault f) {
  if (f == Fault::kDefaultInvalid)
    return FailWin32(yplat::kWin32NoUnicodeTranslation, nullptr, u"   at MultiByteToWideChar\r\n");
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

// dstStop: a full destination ends the conversion at a character boundary
// without a failure, *pRead telling the source units taken.
template <class D, class E>
YResult RunStringForm(const void *src, uint64_t srcSize, void *dst, uint64_t dstSize,
                      bool dstStop, size_t *pRead, size_t *pLength) {
  ConvertResult r{0, 0, true};
  if (srcSize != 0) {
    const Job job{static_cast<const uint8_t *>(src), srcSize, false, false,
                  static_cast<uint8_t *>(dst), dstSize, dstStop};
    const Fault f = dst != nullptr ? Run<D, E, true>(job, r) : Run<D, E, false>(job, r);
    if (f != Fault::kNone) [[unlikely]]
      return RecordFault(f);
  }
  const uint64_t units = r.dstUsed / E::kUnit;
  if (units > 0x7fffffff) [[unlikely]]
    return Fail(kOverflow);
  if (pRead != nullptr) *pRead = static_cast<size_t>(r.srcUsed / D::kUnit);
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
  const enc::Fault f = enc::kRunners[static_cast<size_t>(srcEncoding) * enc::kEncodingCount +
                                     static_cast<size_t>(dstEncoding)](job, *pResult);
  if (f != enc::Fault::kNone) [[unlikely]]
    return enc::RecordFault(f);
  return kOk;
}

YResult Utf16ToDefault(const char16_t *src, size_t n, char *dst, size_t cap, size_t *pLength) {
  return enc::RunStringForm<enc::Utf16LE, enc::DefaultCodec>(src, uint64_t{n} * 2, dst, cap,
                                                             false, nullptr, pLength);
}

YResult DefaultToUtf16(const char *src, size_t n, char16_t *dst, size_t cap, size_t *pLength) {
  return enc::RunStringForm<enc::DefaultCodec, enc::Utf16LE>(src, n, dst, uint64_t{cap} * 2,
                                                             false, nullptr, pLength);
}

YResult Utf16ToDefaultPart(const char16_t *src, size_t n, char *dst, size_t cap, size_t *pRead,
                           size_t *pLength) {
  return enc::RunStringForm<enc::Utf16LE, enc::DefaultCodec>(src, uint64_t{n} * 2, dst, cap,
                                                             true, pRead, pLength);
}

YResult DefaultToUtf16Part(const char *src, size_t n, char16_t *dst, size_t cap, size_t *pRead,
                           size_t *pLength) {
  return enc::RunStringForm<enc::DefaultCodec, enc::Utf16LE>(src, n, dst, uint64_t{cap} * 2,
                                                             true, pRead, pLength);
}

size_t DefaultToUtf16Units(const char *src, size_t n) {
  const auto *s = reinterpret_cast<const uint8_t *>(src);
  if (enc::gTextKernels.utf16Units != nullptr) return enc::gTextKernels.utf16Units(s, n);
  size_t units = 0;
  for (size_t i = 0; i < n; ++i) units += enc::Utf16UnitsOf(s[i]);
  return units;
}

size_t Utf16ToDefaultUnits(const char16_t *src, size_t n) {
  if (enc::gTextKernels.utf8Units != nullptr)
    return enc::gTextKernels.utf8Units(reinterpret_cast<const uint8_t *>(src), 2 * n);
  size_t bytes = 0;
  for (size_t i = 0; i < n; ++i) bytes += enc::Utf8UnitsOf(src[i]);
  return bytes;
}

}  // namespace ycore
