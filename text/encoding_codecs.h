// One decoder and one encoder per encoding, as plain structs that the
// converter loop (encoding_convert.cpp) is instantiated with.
//
// A codec reads or writes code points as bytes:
//   kUnit             bytes of one code unit (an ASCII character takes one unit)
//   kAsciiMask        bits of a little-endian 64-bit load of 8 bytes that are
//                     all zero exactly when each unit in it is below 0x80
//   kAsciiByte        offset of an ASCII character's value inside its unit
//   kSupported        false for the named-only encoding (UTF-7)
//   Decode(p, left, c, k)  one code point c of k bytes from the left bytes at p
//   Missing(f)        what a missing part f means when a terminator follows
//                     (the part is then read as a terminator, which is invalid)
//   Size(c)           bytes that c takes, 0 when the encoding cannot hold it
//   kLimit            the fault of a code point that Size refuses
//   Put(c, e, out)    writes the e bytes of c
#pragma once

#include <cstdint>
#include <cstring>

#include "ycore/encoding.h"

namespace ycore::enc {

// Everything that can go wrong in a conversion, with the code, message and
// parameter it is recorded with (a null message: the code's default one).
// The "missing" faults come first: a source that ends inside a character,
// which a conversion with source flags stops before instead of failing.
#define Y_ENCODING_FAULTS(X)                                                            \
  X(kNone, kOk, nullptr, nullptr)                                                       \
  X(kDefaultMissing, kBadFormat, "Missing trailing bytes of multi-byte char", nullptr)  \
  X(kUtf8Missing2, kBadFormat, "Missing two-byte UTF-8 sequence bytes", nullptr)        \
  X(kUtf8Missing3, kBadFormat, "Missing three-byte UTF-8 sequence bytes", nullptr)      \
  X(kUtf8Missing4, kBadFormat, "Missing four-byte UTF-8 sequence bytes", nullptr)       \
  X(kUtf16BEMissingChar, kBadFormat, "Missing UTF-16 BE char bytes", nullptr)           \
  X(kUtf16BEMissingPair, kBadFormat, "Missing UTF-16 BE surrogate pair bytes", nullptr) \
  X(kUtf16LEMissingChar, kBadFormat, "Missing UTF-16 LE char bytes", nullptr)           \
  X(kUtf16LEMissingPair, kBadFormat, "Missing UTF-16 LE surrogate pair bytes", nullptr) \
  X(kUtf32BEMissing, kBadFormat, "Missing UTF-32 BE char bytes", nullptr)               \
  X(kUtf32LEMissing, kBadFormat, "Missing UTF-32 LE char bytes", nullptr)               \
  /* the system conversion failed: recorded from its Windows code */                    \
  X(kDefaultInvalid, kWin32Error, nullptr, nullptr)                                     \
  X(kUtf8Invalid2, kBadFormat, "Invalid two-byte UTF-8 sequence", nullptr)              \
  X(kUtf8Invalid3, kBadFormat, "Invalid three-byte UTF-8 sequence", nullptr)            \
  X(kUtf8Invalid4, kBadFormat, "Invalid four-byte UTF-8 sequence", nullptr)             \
  X(kUtf8InvalidLead, kBadFormat, "Invalid UTF-8 sequence", nullptr)                    \
  X(kAsciiInvalid, kBadFormat, "Invalid ASCII char", nullptr)                           \
  X(kUtf16BEInvalidChar, kBadFormat, "Invalid UTF-16 BE char", nullptr)                 \
  X(kUtf16BEInvalidPair, kBadFormat, "Invalid UTF-16 BE surrogate pair", nullptr)       \
  X(kUtf16LEInvalidChar, kBadFormat, "Invalid UTF-16 LE char", nullptr)                 \
  X(kUtf16LEInvalidPair, kBadFormat, "Invalid UTF-16 LE surrogate pair", nullptr)       \
  X(kUtf32BEInvalid, kBadFormat, "Invalid UTF-32 BE char", nullptr)                     \
  X(kUtf32LEInvalid, kBadFormat, "Invalid UTF-32 LE char", nullptr)                     \
  X(kWcharLimit, kBadFormat, "Unicode character is beyond wchar_t limit", nullptr)      \
  X(kUtf8Limit, kBadFormat, "Unicode character is beyond UTF-8 limits", nullptr)        \
  X(kAsciiLimit, kBadFormat, "Unicode character is beyond ASCII limits", nullptr)       \
  X(kUtf16BELimit, kBadFormat, "Unicode character is beyond UTF-16 BE limits", nullptr) \
  X(kUtf16LELimit, kBadFormat, "Unicode character is beyond UTF-16 LE limits", nullptr) \
  /* the code's default message */                                                      \
  X(kNotImplemented, kNotImplemented, nullptr, nullptr)                                 \
  X(kDstFull, kInvalidArgument, "dstDataSize is insufficient", "dstDataSize")

enum class Fault : uint8_t {
#define Y_FAULT(name, ...) name,
  Y_ENCODING_FAULTS(Y_FAULT)
#undef Y_FAULT
};

constexpr bool IsMissing(Fault f) {
  return f >= Fault::kDefaultMissing && f <= Fault::kUtf32LEMissing;
}

// Longest character of the system code page (UTF-8 here).
constexpr uint32_t kCodePageMaxCharSize = 4;

#define Y_ENC_INLINE [[gnu::always_inline]] inline

Y_ENC_INLINE uint16_t Load16(const uint8_t *p) {
  uint16_t v;
  memcpy(&v, p, 2);
  return v;
}
Y_ENC_INLINE uint32_t Load32(const uint8_t *p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}
Y_ENC_INLINE void Store16(uint8_t *p, uint16_t v) { memcpy(p, &v, 2); }
Y_ENC_INLINE void Store32(uint8_t *p, uint32_t v) { memcpy(p, &v, 4); }

// Strict UTF-8: the missing-bytes check first, then the trailing bytes, then
// overlong forms, surrogates and values above 0x10FFFF.
Y_ENC_INLINE Fault DecodeUtf8(const uint8_t *p, uint64_t left, uint32_t &c, uint32_t &k) {
  const uint32_t b0 = p[0];
  if (b0 < 0x80) {
    c = b0;
    k = 1;
    return Fault::kNone;
  }
  if (b0 < 0xC0) return Fault::kUtf8InvalidLead;
  if (b0 < 0xE0) {
    if (left < 2) return Fault::kUtf8Missing2;
    const uint32_t b1 = p[1] ^ 0x80;
    if (b1 > 0x3F) return Fault::kUtf8Invalid2;
    c = ((b0 & 0x1F) << 6) | b1;
    if (c < 0x80) return Fault::kUtf8Invalid2;
    k = 2;
    return Fault::kNone;
  }
  if (b0 < 0xF0) {
    if (left < 3) return Fault::kUtf8Missing3;
    const uint32_t b1 = p[1] ^ 0x80, b2 = p[2] ^ 0x80;
    if ((b1 | b2) > 0x3F) return Fault::kUtf8Invalid3;
    c = ((b0 & 0x0F) << 12) | (b1 << 6) | b2;
    if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return Fault::kUtf8Invalid3;
    k = 3;
    return Fault::kNone;
  }
  if (b0 < 0xF8) {
    if (left < 4) return Fault::kUtf8Missing4;
    const uint32_t b1 = p[1] ^ 0x80, b2 = p[2] ^ 0x80, b3 = p[3] ^ 0x80;
    if ((b1 | b2 | b3) > 0x3F) return Fault::kUtf8Invalid4;
    c = ((b0 & 0x07) << 18) | (b1 << 12) | (b2 << 6) | b3;
    if (c < 0x10000 || c > 0x10FFFF) return Fault::kUtf8Invalid4;
    k = 4;
    return Fault::kNone;
  }
  return Fault::kUtf8InvalidLead;
}

Y_ENC_INLINE constexpr uint32_t Utf8Size(uint32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : c <= 0x10FFFF ? 4 : 0;
}

Y_ENC_INLINE void PutUtf8(uint32_t c, uint32_t e, uint8_t *out) {
  switch (e) {
    case 1:
      out[0] = static_cast<uint8_t>(c);
      break;
    case 2:
      out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
      out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
      break;
    case 3:
      out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
      out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
      out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
      break;
    default:
      out[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
      out[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
      out[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
      out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
  }
}

struct ByteUnits {
  static constexpr uint32_t kUnit = 1;
  static constexpr uint64_t kAsciiMask = 0x8080808080808080ull;
  static constexpr uint32_t kAsciiByte = 0;
  static constexpr bool kSupported = true;
};

// The system code page. Each try of the system conversion takes k bytes,
// k = 1 up to the longest character, and succeeds only on a whole valid
// character; so a character is either valid in full, or the source ends
// before the last try (missing bytes) or every try failed.
struct DefaultCodec : ByteUnits {
  static constexpr Fault kLimit = Fault::kWcharLimit;
  Y_ENC_INLINE static Fault Decode(const uint8_t *p, uint64_t left, uint32_t &c, uint32_t &k) {
    if (DecodeUtf8(p, left, c, k) == Fault::kNone) [[likely]]
      return Fault::kNone;
    return left < kCodePageMaxCharSize ? Fault::kDefaultMissing : Fault::kDefaultInvalid;
  }
  static constexpr Fault Missing(Fault) { return Fault::kDefaultInvalid; }
  // Every code point but the surrogates, which have no UTF-8 form.
  Y_ENC_INLINE constexpr static uint32_t Size(uint32_t c) {
    return (c >= 0xD800 && c <= 0xDFFF) ? 0 : Utf8Size(c);
  }
  Y_ENC_INLINE static void Put(uint32_t c, uint32_t e, uint8_t *out) { PutUtf8(c, e, out); }
};

struct Utf8Codec : ByteUnits {
  static constexpr Fault kLimit = Fault::kUtf8Limit;
  Y_ENC_INLINE static Fault Decode(const uint8_t *p, uint64_t left, uint32_t &c, uint32_t &k) {
    return DecodeUtf8(p, left, c, k);
  }
  static constexpr Fault Missing(Fault f) {
    return f == Fault::kUtf8Missing2   ? Fault::kUtf8Invalid2
           : f == Fault::kUtf8Missing3 ? Fault::kUtf8Invalid3
                                       : Fault::kUtf8Invalid4;
  }
  Y_ENC_INLINE constexpr static uint32_t Size(uint32_t c) { return Utf8Size(c); }
  Y_ENC_INLINE static void Put(uint32_t c, uint32_t e, uint8_t *out) { PutUtf8(c, e, out); }
};

struct AsciiCodec : ByteUnits {
  static constexpr Fault kLimit = Fault::kAsciiLimit;
  Y_ENC_INLINE static Fault Decode(const uint8_t *p, uint64_t, uint32_t &c, uint32_t &k) {
    if (p[0] >= 0x80) return Fault::kAsciiInvalid;
    c = p[0];
    k = 1;
    return Fault::kNone;
  }
  static constexpr Fault Missing(Fault f) { return f; }
  Y_ENC_INLINE constexpr static uint32_t Size(uint32_t c) { return c < 0x80 ? 1 : 0; }
  Y_ENC_INLINE static void Put(uint32_t c, uint32_t, uint8_t *out) {
    out[0] = static_cast<uint8_t>(c);
  }
};

// Named only: any character to or from it fails.
struct Utf7Codec : ByteUnits {
  static constexpr bool kSupported = false;
  static constexpr Fault kLimit = Fault::kNotImplemented;
  Y_ENC_INLINE static Fault Decode(const uint8_t *, uint64_t, uint32_t &, uint32_t &) {
    return Fault::kNotImplemented;
  }
  static constexpr Fault Missing(Fault f) { return f; }
  Y_ENC_INLINE constexpr static uint32_t Size(uint32_t) { return 0; }
  Y_ENC_INLINE static void Put(uint32_t, uint32_t, uint8_t *) {}
};

template <bool kBig>
struct Utf16Codec {
  static constexpr uint32_t kUnit = 2;
  static constexpr uint64_t kAsciiMask = kBig ? 0x80FF80FF80FF80FFull : 0xFF80FF80FF80FF80ull;
  static constexpr uint32_t kAsciiByte = kBig ? 1 : 0;
  static constexpr bool kSupported = true;
  static constexpr Fault kMissingChar =
      kBig ? Fault::kUtf16BEMissingChar : Fault::kUtf16LEMissingChar;
  static constexpr Fault kMissingPair =
      kBig ? Fault::kUtf16BEMissingPair : Fault::kUtf16LEMissingPair;
  static constexpr Fault kInvalidChar =
      kBig ? Fault::kUtf16BEInvalidChar : Fault::kUtf16LEInvalidChar;
  static constexpr Fault kInvalidPair =
      kBig ? Fault::kUtf16BEInvalidPair : Fault::kUtf16LEInvalidPair;
  static constexpr Fault kLimit = kBig ? Fault::kUtf16BELimit : Fault::kUtf16LELimit;

  Y_ENC_INLINE static uint32_t Unit(const uint8_t *p) {
    const uint16_t v = Load16(p);
    return kBig ? __builtin_bswap16(v) : v;
  }
  Y_ENC_INLINE static void PutUnit(uint8_t *p, uint32_t u) {
    const uint16_t v = static_cast<uint16_t>(u);
    Store16(p, kBig ? __builtin_bswap16(v) : v);
  }
  Y_ENC_INLINE static Fault Decode(const uint8_t *p, uint64_t left, uint32_t &c, uint32_t &k) {
    if (left < 2) return kMissingChar;
    const uint32_t u = Unit(p);
    if ((u & 0xF800) != 0xD800) [[likely]] {
      c = u;
      k = 2;
      return Fault::kNone;
    }
    if (u >= 0xDC00) return kInvalidChar;
    if (left < 4) return kMissingPair;
    const uint32_t u2 = Unit(p + 2);
    if ((u2 & 0xFC00) != 0xDC00) return kInvalidPair;
    c = 0x10000 + ((u - 0xD800) << 10) + (u2 - 0xDC00);
    k = 4;
    return Fault::kNone;
  }
  // A terminated source holds whole units: only the second unit of a pair
  // can be missing, and it is then the terminator.
  static constexpr Fault Missing(Fault) { return kInvalidPair; }
  Y_ENC_INLINE constexpr static uint32_t Size(uint32_t c) {
    return c < 0x10000 ? 2 : c <= 0x10FFFF ? 4 : 0;
  }
  Y_ENC_INLINE static void Put(uint32_t c, uint32_t e, uint8_t *out) {
    if (e == 2) {
      PutUnit(out, c);
    } else {
      PutUnit(out, 0xD800 + ((c - 0x10000) >> 10));
      PutUnit(out + 2, 0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
};

// The 16-bit form of strings and the vector kernels' UTF-16.
using Utf16LE = Utf16Codec<false>;

template <bool kBig>
struct Utf32Codec {
  static constexpr uint32_t kUnit = 4;
  static constexpr uint64_t kAsciiMask = kBig ? 0x80FFFFFF80FFFFFFull : 0xFFFFFF80FFFFFF80ull;
  static constexpr uint32_t kAsciiByte = kBig ? 3 : 0;
  static constexpr bool kSupported = true;
  static constexpr Fault kLimit = Fault::kNone;  // every value has a form

  Y_ENC_INLINE static Fault Decode(const uint8_t *p, uint64_t left, uint32_t &c, uint32_t &k) {
    if (left < 4) return kBig ? Fault::kUtf32BEMissing : Fault::kUtf32LEMissing;
    const uint32_t v = Load32(p);
    c = kBig ? __builtin_bswap32(v) : v;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return kBig ? Fault::kUtf32BEInvalid : Fault::kUtf32LEInvalid;
    k = 4;
    return Fault::kNone;
  }
  static constexpr Fault Missing(Fault f) { return f; }
  Y_ENC_INLINE constexpr static uint32_t Size(uint32_t) { return 4; }
  Y_ENC_INLINE static void Put(uint32_t c, uint32_t, uint8_t *out) {
    Store32(out, kBig ? __builtin_bswap32(c) : c);
  }
};

// Every encoding with its codec, in the order of the YEncoding values, and
// the most bytes that one 8-bit and one 16-bit unit of text take in it (0:
// named only). The converter and the wrappers' tables come from this list.
#define Y_ENCODING_CODECS(X)                               \
  X(YEDefault, DefaultCodec, 1, kCodePageMaxCharSize)      \
  X(YEUtf8, Utf8Codec, 4, 3)                               \
  X(YEAscii, AsciiCodec, 1, 1)                             \
  X(YEUtf7, Utf7Codec, 0, 0)                               \
  X(YEUtf16BE, Utf16Codec<true>, 2, 2)                     \
  X(YEUtf16LE, Utf16Codec<false>, 2, 2)                    \
  X(YEUtf32BE, Utf32Codec<true>, 4, 4)                     \
  X(YEUtf32LE, Utf32Codec<false>, 4, 4)

#define Y_ENCODING_NAME(name, ...) name,
constexpr YEncoding kEncodings[] = {Y_ENCODING_CODECS(Y_ENCODING_NAME)};
#undef Y_ENCODING_NAME
constexpr uint32_t kEncodingCount = sizeof kEncodings / sizeof kEncodings[0];

constexpr bool NumberedInOrder() {
  for (uint32_t i = 0; i < kEncodingCount; ++i)
    if (kEncodings[i] != static_cast<YEncoding>(i)) return false;
  return true;
}
static_assert(NumberedInOrder(), "rows of Y_ENCODING_CODECS in the order of their values");

template <size_t E>
struct CodecFor;
#define Y_CODEC_FOR(name, codec, ...) \
  template <>                         \
  struct CodecFor<name> {             \
    using Type = codec;               \
  };
Y_ENCODING_CODECS(Y_CODEC_FOR)
#undef Y_CODEC_FOR

template <size_t E>
using CodecOf = typename CodecFor<E>::Type;

// Bytes of one code unit: also the smallest character of each encoding.
#define Y_CODEC_UNIT(name, codec, ...) codec::kUnit,
constexpr uint32_t kUnitOf[] = {Y_ENCODING_CODECS(Y_CODEC_UNIT)};
#undef Y_CODEC_UNIT

#define Y_PER_A(name, codec, perA, perW) perA,
#define Y_PER_W(name, codec, perA, perW) perW,
constexpr uint32_t kMaxBytesPerUnitA[] = {Y_ENCODING_CODECS(Y_PER_A)};
constexpr uint32_t kMaxBytesPerUnitW[] = {Y_ENCODING_CODECS(Y_PER_W)};
#undef Y_PER_A
#undef Y_PER_W

inline bool IsEncoding(YEncoding value) { return static_cast<uint32_t>(value) < kEncodingCount; }

#undef Y_ENC_INLINE

}  // namespace ycore::enc
