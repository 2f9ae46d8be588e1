// Base64 of YHash: RFC 4648 section 4, no line breaks, exact sizes, one
// allocation each way.
#include <array>
#include <cstring>

#include "core/check.h"
#include "core/text_arg.h"
#include "diagnostics/processor_features.h"
#include "values/base64_avx2.h"
#include "values/base64_core.h"
#include "values/text_out.h"
#include "ycore/buffer.h"
#include "ycore/hash.h"

namespace ycore {
namespace {

// Converts bytes to Base64 text and back, with one set of templates for 8-bit and 16-bit
// characters. Encoding computes the exact text length, then fills the new string in place, AVX2
// blocks first and table lookups for the rest. Decoding counts padding and whitespace to size the
// buffer, then DecodeBase64Core validates the text and writes the bytes. The size is only a
// forecast, so the count written must match it before the buffer is handed to the caller.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two characters for each 12-bit value.
constexpr std::array<std::array<char, 2>, 4096> MakePairs() {
  std::array<std::array<char, 2>, 4096> t{};
  // The high six bits pick the first character and the low six the second: v = 1 gives "AB".
  for (int v = 0; v < 4096; ++v) t[v] = {kAlphabet[v >> 6], kAlphabet[v & 63]};
  return t;
}
constexpr auto kPairs = MakePairs();

// Decoder classes of the 8-bit units: 0-63 the value, or one of these.
constexpr uint8_t kInvalid = 0xFF, kSpace = 0xFE, kPad = 0xFD;
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> t{};
  // Every entry starts as invalid, so a byte not named below is rejected. The three markers all
  // lie above 63, which lets one compare with 64 tell values from the rest.
  for (auto &v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
  t[' '] = t['\t'] = t['\n'] = t['\r'] = kSpace;
  t['='] = kPad;
  return t;
}
constexpr auto kDecode = MakeDecodeTable();

template <class Ch>
inline uint8_t ClassOf(Ch c) {
  // Without the unsigned cast a negative char would index before the table. 16-bit units from 256
  // up are invalid without a lookup.
  const auto u = static_cast<std::make_unsigned_t<Ch>>(c);
  return u < 256 ? kDecode[u] : kInvalid;
}

template <class Ch>
inline void PutPair(Ch *out, uint32_t v) {
  // v must be below 4096, the table size; callers pass 12 bits.
  out[0] = static_cast<Ch>(kPairs[v][0]);
  out[1] = static_cast<Ch>(kPairs[v][1]);
}

template <class Ch>
void EncodeInto(const uint8_t *p, uint64_t n, Ch *out) {
  if (n >= 28 && ProcessorHasFeature(Y_PROCESSOR_FEATURE_AVX2)) {
    const size_t done = EncodeBase64Avx2(p, n, out);
    // The count consumed is a multiple of 24, so the scalar loop resumes on a three-byte boundary;
    // 24 bytes move the output by 32 characters.
    p += done;
    n -= done;
    out += done / 3 * 4;
  }
  while (n >= 3) {
    // The bytes 4D 61 6E make 0x4D616E, split into 0x4D6 ("TW") and 0x16E ("Fu").
    const uint32_t v = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    PutPair(out, v >> 12);
    PutPair(out + 2, v & 0xFFF);
    p += 3;
    n -= 3;
    out += 4;
  }
  if (n == 1) {
    // Eight bits are padded with four zero bits to fill two characters: 4D becomes 0x4D0, giving
    // "TQ==".
    const uint32_t v = static_cast<uint32_t>(p[0]) << 4;
    PutPair(out, v);
    out[2] = out[3] = '=';
  } else if (n == 2) {
    // Sixteen bits are padded with two zero bits to fill three characters: 4D 61 becomes 0x13584,
    // giving "TWE=".
    const uint32_t v = static_cast<uint32_t>(p[0]) << 10 | static_cast<uint32_t>(p[1]) << 2;
    PutPair(out, v >> 6);
    out[2] = static_cast<Ch>(kAlphabet[v & 63]);
    out[3] = '=';
  }
}

// The largest input whose text fits 0x7FFFFFFF characters.
constexpr uint64_t kMaxEncodeSize = 1610612733;

template <class Ch>
YResult Encode(const void *pBuffer, uint64_t size, HYString *phValue) {
  Y_CHECK_NULL(phValue);
  // The limit is 536870911 groups of three, or 2147483644 characters; one more byte would need
  // 2147483648, beyond a signed 32-bit length.
  if (size > kMaxEncodeSize) return Fail(kOutOfMemory);
  // A partial group still takes four characters: 4 bytes give 4 + 4 = 8.
  const int64_t length = static_cast<int64_t>(size / 3 * 4 + (size % 3 != 0 ? 4 : 0));
  if (length == 0) return YStringGetEmpty(phValue);
  return BuildString<Ch>(length, phValue, [&](Ch *out) {
    EncodeInto(static_cast<const uint8_t *>(pBuffer), size, out);
  });
}

template <class Ch>
YResult EncodeMemory(const void *pBuffer, uint64_t size, HYString *phValue) {
  // A null pointer is refused here even when size is 0, whereas the buffer form accepts null for
  // an empty buffer.
  Y_CHECK_NULL(pBuffer);
  return Encode<Ch>(pBuffer, size, phValue);
}

template <class Ch>
YResult EncodeBuffer(HYBuffer hBuffer, HYString *phValue) {
  Y_CHECK_NULL(hBuffer);
  void *ptr = nullptr;
  uint64_t size = 0;
  if (YResult r = YBufferGetPtr(hBuffer, &ptr); r < 0) return r;
  if (YResult r = YBufferGetSize(hBuffer, &size); r < 0) return r;
  // An empty buffer has no pointer and encodes to "".
  if (ptr == nullptr && size > 0) return FailArg(kArgumentNull, "pBuffer");
  return Encode<Ch>(ptr, size, phValue);
}

template <class Ch>
inline bool IsTrailingSpace(Ch c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

template <class Ch>
YResult DecodeText(const Ch *text, int32_t length, HYBuffer *phBuffer) {
  while (length > 0 && IsTrailingSpace(text[length - 1])) --length;
  // Trailing whitespace is already cut, because the core expects the final '=' to be the last
  // unit; "TWE=" followed by a newline would otherwise fail. Whitespace inside the text is counted
  // in low.
  int64_t padding = 0, low = 0;
  if (ProcessorHasFeature(Y_PROCESSOR_FEATURE_AVX2)) {
    CountBase64Avx2(text, length, &padding, &low);
  } else {
    for (int32_t i = 0; i < length; ++i) {
      padding += text[i] == '=';
      low += static_cast<std::make_unsigned_t<Ch>>(text[i]) < 33;
    }
  }
  const int64_t useful = length - padding - low;
  if (padding > 2) return Fail(kBadFormat, "Invalid padding calculation");
  // "TWFu" gives 4 / 4 * 3 = 3 bytes. "TWE=" has three useful characters, so 0 whole groups plus 2
  // bytes; "TQ==" gives 0 plus 1.
  const uint64_t size = static_cast<uint64_t>(useful / 4 * 3 + (padding == 1   ? 2
                                                                : padding == 2 ? 1
                                                                               : 0));
  HYBuffer h = nullptr;
  if (YResult r = YBufferCreate(size, &h); r < 0) return r;
  void *ptr = nullptr;
  YResult r = YBufferGetPtr(h, &ptr);
  // The core reports too little room as -1 with kOk. Cast to unsigned, that can never equal size,
  // so the comparison below turns it into a format error.
  int32_t written = 0;
  if (r >= 0)
    r = DecodeBase64Core(text, length, static_cast<uint8_t *>(ptr), static_cast<int32_t>(size),
                         &written);
  // A short decode is an incomplete group the size rule did not foresee.
  if (r >= 0 && static_cast<uint64_t>(written) != size)
    r = Fail(kBadFormat, "Bad Base64 char array length");
  // The buffer is still held only by h, so a failure drops it and leaves *phBuffer untouched.
  if (r < 0) {
    YObjectUnref(h);
    return r;
  }
  *phBuffer = h;
  return kOk;
}

}  // namespace

// Decodes into a buffer of fixed capacity. acc gathers six bits per character beneath a marker of
// eight ones, and the marker's position tells how many characters are pending: it starts at bit 12
// after two and at bit 18 after three. Whitespace is skipped at any point in a group. Insufficient
// room yields length -1 with kOk, possibly after some bytes were written; malformed text yields an
// error.
template <class Ch>
YResult DecodeBase64Core(const Ch *arChars, int32_t charCount, uint8_t *arBytes,
                         int32_t byteCapacity, int32_t *pActualLength) {
  Y_CHECK_NULL(pActualLength);
  int32_t out = 0;
  uint32_t acc = 0xFF;  // the sentinel reaches bit 24 after four characters
  int32_t i = 0;
  const int32_t n = charCount;
  const bool avx2 = n >= 32 && ProcessorHasFeature(Y_PROCESSOR_FEATURE_AVX2);
  for (;;) {
    // Whole groups of four alphabet characters, while the output has room.
    if (acc == 0xFF) {
      // Reached whenever no group is pending, so block decoding can resume after a line break.
      if (avx2) {
        const int32_t done =
            DecodeBase64Avx2(arChars + i, n - i, arBytes + out, byteCapacity - out);
        i += done;
        out += done / 4 * 3;
      }
      while (i + 4 <= n && out + 3 <= byteCapacity) {
        const uint32_t a = ClassOf(arChars[i]), b = ClassOf(arChars[i + 1]),
                       c = ClassOf(arChars[i + 2]), d = ClassOf(arChars[i + 3]);
        // Values use only the low six bits, so the OR reaches 64 only if a marker is present. The
        // group is left unread for the step-by-step path below, which sorts out space, padding and
        // errors.
        if ((a | b | c | d) >= 64) break;
        const uint32_t v = a << 18 | b << 12 | c << 6 | d;
        arBytes[out] = static_cast<uint8_t>(v >> 16);
        arBytes[out + 1] = static_cast<uint8_t>(v >> 8);
        arBytes[out + 2] = static_cast<uint8_t>(v);
        out += 3;
        i += 4;
      }
    }
    if (i >= n) break;
    const uint8_t cls = ClassOf(arChars[i]);
    if (cls < 64) {
      acc = acc << 6 | cls;
      // The marker's top bit arrives at bit 31 with the fourth character, so a full group of 24
      // bits is ready.
      if (acc & 0x80000000u) {
        if (byteCapacity - out < 3) {
          *pActualLength = -1;
          return kOk;
        }
        arBytes[out] = static_cast<uint8_t>(acc >> 16);
        arBytes[out + 1] = static_cast<uint8_t>(acc >> 8);
        arBytes[out + 2] = static_cast<uint8_t>(acc);
        out += 3;
        acc = 0xFF;
      }
      ++i;
      continue;
    }
    if (cls == kSpace) {
      ++i;
      continue;
    }
    if (cls != kPad) return Fail(kBadFormat, "Invalid char found");
    if (i == n - 1) {
      // One '=': three characters, two bytes.
      if ((acc >> 18) != 0xFF) return Fail(kBadFormat, "Bad Base64 char array length");
      if (byteCapacity - out < 2) {
        *pActualLength = -1;
        return kOk;
      }
      // Three characters hold 18 bits; the lowest two are dropped. "TWE=" leaves 0x13584 under the
      // marker, giving 4D and 61.
      arBytes[out] = static_cast<uint8_t>(acc >> 10);
      arBytes[out + 1] = static_cast<uint8_t>(acc >> 2);
      out += 2;
    } else {
      // Whitespace may separate the two '=', but the second must be the last unit.
      int32_t j = i + 1;
      while (j < n && ClassOf(arChars[j]) == kSpace) ++j;
      if (j != n - 1 || arChars[j] != '=') return Fail(kBadFormat, "Bad Base64 char");
      // Two '=': two characters, one byte.
      if ((acc >> 12) != 0xFF) return Fail(kBadFormat, "Bad Base64 char array length");
      if (byteCapacity - out < 1) {
        *pActualLength = -1;
        return kOk;
      }
      // Two characters hold 12 bits; the lowest four are dropped, so 0x4D0 gives 4D.
      arBytes[out] = static_cast<uint8_t>(acc >> 4);
      out += 1;
    }
    *pActualLength = out;
    return kOk;
  }
  // Text that ends inside a group without '=' is refused: "TWE" fails where "TWE=" decodes.
  if (acc != 0xFF) return Fail(kBadFormat, "Bad Base64 char array length");
  *pActualLength = out;
  return kOk;
}

// The template body is in this source file, so callers elsewhere link against these two
// instantiations.
template YResult DecodeBase64Core(const char *, int32_t, uint8_t *, int32_t, int32_t *);
template YResult DecodeBase64Core(const char16_t *, int32_t, uint8_t *, int32_t, int32_t *);

}  // namespace ycore

using namespace ycore;

Y_API YResult YHashEncodeToBase64(const void *pBuffer, uint64_t bufferSize, HYString *phValue) {
  return EncodeMemory<char16_t>(pBuffer, bufferSize, phValue);
}

Y_API YResult YHashEncodeToBase64A(const void *pBuffer, uint64_t bufferSize, HYString *phValue) {
  return EncodeMemory<char>(pBuffer, bufferSize, phValue);
}

Y_API YResult YHashEncodeToBase64N(HYBuffer hBuffer, HYString *phValue) {
  return EncodeBuffer<char16_t>(hBuffer, phValue);
}

Y_API YResult YHashEncodeToBase64NA(HYBuffer hBuffer, HYString *phValue) {
  return EncodeBuffer<char>(hBuffer, phValue);
}

Y_API YResult YHashDecodeFromBase64N(HYString hBase64Hash, HYBuffer *phBuffer) {
  if (YStringIsEmpty(hBase64Hash))
    return Fail(kInvalidArgument, "hBase64Hash is NULL or an empty string", "hBase64Hash");
  Y_CHECK_NULL(phBuffer);
  int32_t length = 0;
  // Either string width is decoded straight from its own buffer, with no conversion first.
  if (YStringIsW(hBase64Hash)) {
    const char16_t *text = nullptr;
    if (YResult r = YStringGetBufferW(hBase64Hash, &length, &text); r < 0) return r;
    return DecodeText(text, length, phBuffer);
  }
  const char *text = nullptr;
  if (YResult r = YStringGetBufferA(hBase64Hash, &length, &text); r < 0) return r;
  return DecodeText(text, length, phBuffer);
}

// The text is wrapped as a string handle, so both pointer forms share the handle form's checks.
Y_API YResult YHashDecodeFromBase64A(const char *szBase64Hash, HYBuffer *phBuffer) {
  return WithTextArg(szBase64Hash, [&](HYString h) { return YHashDecodeFromBase64N(h, phBuffer); });
}

Y_API YResult YHashDecodeFromBase64W(const YWChar *szBase64Hash, HYBuffer *phBuffer) {
  return WithTextArg(szBase64Hash, [&](HYString h) { return YHashDecodeFromBase64N(h, phBuffer); });
}
