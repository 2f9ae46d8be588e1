// YEncoding: the exported converter, its byte and character wrappers, size
// estimates and byte-order marks.
#include "ycore/encoding.h"

#include <algorithm>
#include <cstring>

#include "core/check.h"
#include "text/encoding.h"
#include "text/encoding_codecs.h"
#include "text/string_internal.h"
#include "ycore/memory.h"
#include "ycore/string.h"

namespace ycore {
namespace {

// Byte size that means the source runs up to its terminator. The byte count of a text cannot
// collide with it: at most 0x7fffffff units of 2 bytes are asked for.
constexpr uint64_t kTerminated = UINT64_MAX;
// Character counts leave through int32_t parameters, so 64-bit counts are compared with this
// before they are narrowed.
constexpr uint64_t kInt32Max = 0x7fffffff;
constexpr uint64_t kMaxCharSize = enc::kCodePageMaxCharSize;

using enc::IsEncoding;

// The length is kept apart from the bytes because zeros can belong to a mark: the UTF-32 BE one
// begins with two of them, so neither a NUL nor the array size tells where a row ends.
struct Preamble {
  YEncoding encoding;
  uint8_t bytes[4];
  uint64_t length;
};

// Detection tries the rows in this order.
constexpr Preamble kPreambles[] = {
    {YEUtf8, {0xEF, 0xBB, 0xBF}, 3},
    {YEUtf16BE, {0xFE, 0xFF}, 2},
    {YEUtf16LE, {0xFF, 0xFE}, 2},
    {YEUtf32BE, {0x00, 0x00, 0xFE, 0xFF}, 4},
    {YEUtf32LE, {0xFF, 0xFE, 0x00, 0x00}, 4},
};

// Null means that the encoding has no mark (YEDefault, YEAscii, YEUtf7). Callers report that as a
// length of zero, not as a failure.
const Preamble *PreambleOf(YEncoding encoding) {
  for (const Preamble &row : kPreambles)
    if (row.encoding == encoding) return &row;
  return nullptr;
}

// The converter's checks, in their order, shared by every wrapper so that
// failures name the converter's parameters.
[[gnu::always_inline]] inline YResult Convert(YEncoding srcEncoding, const void *pSrcData,
                                              uint64_t srcDataSize, YBoolean srcFlags,
                                              uint64_t *pSrcDataUsed, YEncoding dstEncoding,
                                              void *pDstData, uint64_t dstDataSize,
                                              YBoolean dstFlags, uint64_t *pDstDataUsed,
                                              YBoolean *pCompleted) {
  // With several bad arguments the first check in this order decides the recorded failure, so
  // moving one changes what callers see.
  if (!IsEncoding(srcEncoding)) [[unlikely]]
    return FailArg(kInvalidEnum, "srcEncoding");
  // A null source passes with size 0, which is how an empty string arrives from SourceOf, and with
  // kTerminated. A null pDstData is not refused at all, since it asks for a count only.
  if (pSrcData == nullptr && srcDataSize != 0 && srcDataSize != kTerminated) [[unlikely]]
    return FailArg(kArgumentNull, "pSrcData");
  if (pSrcDataUsed == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "pSrcDataUsed");
  if (!IsEncoding(dstEncoding)) [[unlikely]]
    return FailArg(kInvalidEnum, "dstEncoding");
  if (pDstDataUsed == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "pDstDataUsed");
  if (pCompleted == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "pCompleted");
  ConvertResult r;
  const YResult res = ConvertText(srcEncoding, pSrcData, srcDataSize, srcFlags != 0, dstEncoding,
                                  pDstData, dstDataSize, dstFlags != 0, &r);
  // The results go through a local, so the three outputs keep their old values when the conversion
  // fails.
  if (res < 0) return res;
  *pSrcDataUsed = r.srcUsed;
  *pDstDataUsed = r.dstUsed;
  *pCompleted = r.completed ? 1 : 0;
  return kOk;
}

// Text of charsLength units (unit bytes each, -1: up to the NUL) into bytes.
YResult BytesForChars(YEncoding srcEncoding, uint64_t unit, YEncoding encoding,
                      const void *arChars, int32_t charsLength, YBoolean flags,
                      int32_t *pCharsUsed, void *pBytes, uint64_t bytesSize,
                      uint64_t *pBytesUsed) {
  // -1 is the one negative length with a meaning. Lower values must stop here, because the cast to
  // uint64_t below would turn them into huge sizes.
  if (charsLength < -1)
    return Fail(kArgumentOutOfRange, "charsLength is less than minus one", "charsLength");
  const uint64_t srcSize = charsLength == -1 ? kTerminated : uint64_t(charsLength) * unit;
  uint64_t used = 0;
  YBoolean completed = 0;
  // The single flags value serves as the stop flag of both sides: the conversion may end early at
  // an incomplete source or at a full destination.
  const YResult r = Convert(srcEncoding, arChars, srcSize, flags, &used, encoding, pBytes,
                            bytesSize, flags, pBytesUsed, &completed);
  if (r < 0) return r;
  uint64_t chars = used / unit;
  // A completed terminated source has its NUL counted as consumed, and callers want the text only.
  // For u"ab", used is 6, chars is 3 and the result 2. After an early stop the NUL was not
  // reached, so nothing is taken off; the zero test keeps the unsigned count from wrapping.
  if (charsLength == -1 && completed && chars > 0) --chars;  // the terminator
  // Only a terminated source can get here with too many units. The bytes and *pBytesUsed have been
  // written by then, while *pCharsUsed is untouched.
  if (chars > kInt32Max) return Fail(kOverflow);
  // The count is optional here, unlike in CharsFromBytes, which refuses a null pCharsUsed.
  if (pCharsUsed != nullptr) *pCharsUsed = static_cast<int32_t>(chars);
  return kOk;
}

// Bytes into at most charsLength units of text (unit bytes each).
YResult CharsFromBytes(YEncoding encoding, const void *pBytes, uint64_t bytesSize,
                       YBoolean flags, uint64_t *pBytesUsed, YEncoding dstEncoding,
                       uint64_t unit, void *arChars, int32_t charsLength,
                       int32_t *pCharsUsed) {
  // Must come before the cast to uint64_t, where a negative count would become a huge capacity.
  // Unlike in BytesForChars, -1 has no special meaning, because this length is the room in the
  // destination.
  Y_CHECK_NOT_NEGATIVE(charsLength);
  Y_CHECK_NULL(pCharsUsed);
  uint64_t written = 0;
  YBoolean completed = 0;
  // The capacity is passed in bytes, and the count comes back in bytes: with unit 2, room for 5
  // units is 10 bytes, and 8 bytes written are reported as 4 units.
  const YResult r = Convert(encoding, pBytes, bytesSize, flags, pBytesUsed, dstEncoding, arChars,
                            uint64_t(charsLength) * unit, flags, &written, &completed);
  if (r < 0) return r;
  const uint64_t chars = written / unit;
  // Room in a real buffer is at most 0x7fffffff units, so this concerns a null arChars, where the
  // units are counted and not stored.
  if (chars > kInt32Max) return Fail(kOverflow);
  *pCharsUsed = static_cast<int32_t>(chars);
  return kOk;
}

// The text of a string as converter source: its 16-bit form when present,
// else the 8-bit form it was made with; an empty string is an empty source.
struct StringSource {
  // The defaults describe an empty source, and SourceOf relies on them when it returns without
  // filling the struct.
  YEncoding encoding = YEDefault;
  const void *data = nullptr;
  uint64_t size = 0;
};

template <class Ch>
YResult ReadSource(HYString hString, YEncoding encoding, StringSource *pSource) {
  const Ch *text = nullptr;
  int32_t length = 0;
  // ReadForm gives the length in units of Ch, while the converter takes bytes: 5 char16_t units
  // become a size of 10.
  if (YResult r = ReadForm<Ch>(hString, &text, &length); r < 0) return r;
  *pSource = {encoding, text, uint64_t(length) * sizeof(Ch)};
  return kOk;
}

YResult SourceOf(HYString hString, StringSource *pSource) {
  // Leaves *pSource at its defaults, null data with size 0, which Convert accepts.
  if (YStringIsEmpty(hString)) return kOk;
  // A string without its 16-bit form always holds the 8-bit one.
  if (YStringIsW(hString)) return ReadSource<char16_t>(hString, YEUtf16LE, pSource);
  return ReadSource<char>(hString, YEDefault, pSource);
}

// The most bytes charCount units of text take; perUnit is the encoding
// table's column for the width (0: named only).
[[gnu::always_inline]] inline YResult MaxByteCount(YEncoding encoding, int32_t charCount,
                                                   uint64_t *pByteCount,
                                                   const uint32_t (&perUnit)[enc::kEncodingCount]) {
  // Has to precede the table lookup: perUnit has exactly kEncodingCount entries, so a valid
  // encoding is a valid index.
  if (!IsEncoding(encoding)) return FailArg(kInvalidEnum, "encoding");
  Y_CHECK_NOT_NEGATIVE(charCount);
  Y_CHECK_NULL(pByteCount);
  // Zero marks YEUtf7, a valid value without a converter. For the others the 64-bit product cannot
  // overflow: 10 UTF-16 units give at most 30 bytes of UTF-8, since a unit alone takes up to 3
  // bytes and a surrogate pair takes 4 for two units.
  if (perUnit[encoding] == 0) return Fail(kNotImplemented);
  *pByteCount = uint64_t{perUnit[encoding]} * static_cast<uint64_t>(charCount);
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

// Both sizes and both used counts are in bytes, whatever the encodings are. A srcDataSize of
// UINT64_MAX reads up to the terminator, and a null pDstData only counts.
Y_API YResult YEncodingConvert(YEncoding srcEncoding, const void *pSrcData, uint64_t srcDataSize,
                               YBoolean srcFlags, uint64_t *pSrcDataUsed, YEncoding dstEncoding,
                               void *pDstData, uint64_t dstDataSize, YBoolean dstFlags,
                               uint64_t *pDstDataUsed, YBoolean *pCompleted) {
  return Convert(srcEncoding, pSrcData, srcDataSize, srcFlags, pSrcDataUsed, dstEncoding,
                 pDstData, dstDataSize, dstFlags, pDstDataUsed, pCompleted);
}

// With both stop flags 0 an incomplete source or a short buffer is a failure and not an early end,
// so completed needs no look after success. A null pBytesUsed is reported under the converter's
// name, pDstDataUsed.
Y_API YResult YEncodingGetBytesA(YEncoding encoding, const char *szValue, void *pBytes,
                                 uint64_t bytesSize, uint64_t *pBytesUsed) {
  uint64_t used = 0;
  YBoolean completed = 0;
  return Convert(YEDefault, szValue, kTerminated, 0, &used, encoding, pBytes, bytesSize, 0,
                 pBytesUsed, &completed);
}

Y_API YResult YEncodingGetBytesW(YEncoding encoding, const YWChar *szValue, void *pBytes,
                                 uint64_t bytesSize, uint64_t *pBytesUsed) {
  uint64_t used = 0;
  YBoolean completed = 0;
  return Convert(YEUtf16LE, szValue, kTerminated, 0, &used, encoding, pBytes, bytesSize, 0,
                 pBytesUsed, &completed);
}

Y_API YResult YEncodingGetBytesN(YEncoding encoding, HYString hString, void *pBytes,
                                 uint64_t bytesSize, uint64_t *pBytesUsed) {
  StringSource source;
  // The source encoding depends on which form the string holds, so it travels with the data and is
  // not fixed as in the A and W versions.
  if (YResult r = SourceOf(hString, &source); r < 0) return r;
  uint64_t used = 0;
  YBoolean completed = 0;
  return Convert(source.encoding, source.data, source.size, 0, &used, encoding, pBytes, bytesSize,
                 0, pBytesUsed, &completed);
}

Y_API YResult YEncodingGetBytesForCharsA(YEncoding encoding, const char *arChars,
                                         int32_t charsLength, YBoolean flags,
                                         int32_t *pCharsUsed, void *pBytes, uint64_t bytesSize,
                                         uint64_t *pBytesUsed) {
  return BytesForChars(YEDefault, 1, encoding, arChars, charsLength, flags, pCharsUsed, pBytes,
                       bytesSize, pBytesUsed);
}

Y_API YResult YEncodingGetBytesForCharsW(YEncoding encoding, const YWChar *arChars,
                                         int32_t charsLength, YBoolean flags,
                                         int32_t *pCharsUsed, void *pBytes, uint64_t bytesSize,
                                         uint64_t *pBytesUsed) {
  return BytesForChars(YEUtf16LE, 2, encoding, arChars, charsLength, flags, pCharsUsed, pBytes,
                       bytesSize, pBytesUsed);
}

Y_API YResult YEncodingGetCharsA(YEncoding encoding, const void *pBytes, uint64_t bytesSize,
                                 YBoolean flags, uint64_t *pBytesUsed, char *arChars,
                                 int32_t charsLength, int32_t *pCharsUsed) {
  return CharsFromBytes(encoding, pBytes, bytesSize, flags, pBytesUsed, YEDefault, 1, arChars,
                        charsLength, pCharsUsed);
}

Y_API YResult YEncodingGetCharsW(YEncoding encoding, const void *pBytes, uint64_t bytesSize,
                                 YBoolean flags, uint64_t *pBytesUsed, YWChar *arChars,
                                 int32_t charsLength, int32_t *pCharsUsed) {
  return CharsFromBytes(encoding, pBytes, bytesSize, flags, pBytesUsed, YEUtf16LE, 2, arChars,
                        charsLength, pCharsUsed);
}

// Two passes, so that the string's buffer is allocated once at its final size.
Y_API YResult YEncodingGetStringN(YEncoding encoding, const void *pBytes, uint64_t bytesSize,
                                  HYString *phString) {
  uint64_t used = 0, counted = 0;
  YBoolean completed = 0;
  // Counting pass: the null destination stores nothing but still validates the input, so bad bytes
  // fail before anything is allocated.
  if (YResult r = Convert(encoding, pBytes, bytesSize, 0, &used, YEUtf16LE, nullptr, 0, 0,
                          &counted, &completed);
      r < 0)
    return r;
  const uint64_t n = counted / 2;
  // The test is >= because n + 1 units are allocated: n = 0x7fffffff would fit an int32_t, but n +
  // 1 would not.
  if (n >= kInt32Max) return Fail(kOverflow);
  char16_t *buffer = nullptr;
  if (YResult r = YAllocArray(sizeof(char16_t), static_cast<int32_t>(n + 1),
                              reinterpret_cast<void **>(&buffer));
      r < 0)
    return r;
  // The arguments passed the checks of the counting pass.
  ConvertResult filled;
  // The capacity leaves out the extra unit, which is kept for the NUL. It is exactly the counted
  // size, so the bytes at pBytes must not change between the two passes.
  if (YResult r = ConvertText(encoding, pBytes, bytesSize, false, YEUtf16LE, buffer,
                              n * sizeof(char16_t), false, &filled);
      r < 0) {
    YFree(buffer);
    return r;
  }
  buffer[n] = 0;
  // On success the string takes over the buffer. On failure it still belongs to this function,
  // which therefore frees it.
  if (YResult r = YStringPromoteBufferW(buffer, static_cast<int32_t>(n), YMMTDefault, phString);
      r < 0) {
    YFree(buffer);
    return r;
  }
  return kOk;
}

Y_API YResult YEncodingGetMaxByteCountA(YEncoding encoding, int32_t charCount,
                                        uint64_t *pByteCount) {
  return MaxByteCount(encoding, charCount, pByteCount, enc::kMaxBytesPerUnitA);
}

Y_API YResult YEncodingGetMaxByteCountW(YEncoding encoding, int32_t charCount,
                                        uint64_t *pByteCount) {
  return MaxByteCount(encoding, charCount, pByteCount, enc::kMaxBytesPerUnitW);
}

// An upper bound in 8-bit units, computed from the byte count alone without reading data. Each
// case sets its own limit so that the bound fits an int32_t.
Y_API YResult YEncodingGetMaxCharCountA(YEncoding encoding, uint64_t byteCount,
                                        int32_t *pCharCount) {
  if (!IsEncoding(encoding)) return FailArg(kInvalidEnum, "encoding");
  Y_CHECK_NULL(pCharCount);
  const uint64_t m = kMaxCharSize;
  uint64_t n = 0;
  switch (encoding) {
    case YEDefault:
    case YEAscii:
      if (byteCount > kInt32Max) return Fail(kOverflow);
      n = byteCount;
      break;
    case YEUtf8:
      // The first test keeps m * byteCount from wrapping around 64 bits for huge inputs; the
      // second leaves room for the + 1 below.
      if (byteCount > kInt32Max || m * byteCount > kInt32Max - 1) return Fail(kOverflow);
      // With m = 4 the second term wins: 3 bytes give (12 + 1) / 2 = 6. The byte count would win
      // only if m were 1.
      n = std::max(byteCount, (m * byteCount + 1) / 2);
      break;
    case YEUtf16BE:
    case YEUtf16LE:
      // The largest accepted size gives 0x1fffffff units times 4 = 0x7ffffffc; one byte more would
      // give 0x80000000, past the int32_t range.
      if (byteCount > 0x3fffffff) return Fail(kOverflow);
      // Division comes first, so a trailing partial unit adds nothing: 5 bytes are 2 units and
      // give 8.
      n = byteCount / 2 * m;
      break;
    case YEUtf32BE:
    case YEUtf32LE:
      if (byteCount / 4 > kInt32Max / m) return Fail(kOverflow);
      n = byteCount / 4 * m;
      break;
    // Reached by YEUtf7, which passes IsEncoding but has no converter.
    default:
      return Fail(kNotImplemented);
  }
  if (n > kInt32Max) return Fail(kOverflow);
  *pCharCount = static_cast<int32_t>(n);
  return kOk;
}

// The same kind of bound in 16-bit units, where the code page's character size plays no part.
Y_API YResult YEncodingGetMaxCharCountW(YEncoding encoding, uint64_t byteCount,
                                        int32_t *pCharCount) {
  if (!IsEncoding(encoding)) return FailArg(kInvalidEnum, "encoding");
  Y_CHECK_NULL(pCharCount);
  uint64_t n = 0;
  switch (encoding) {
    case YEDefault:
    case YEUtf8:
    case YEAscii:
      // A byte never yields more than one UTF-16 unit: even a 4-byte UTF-8 sequence becomes just
      // two, a surrogate pair.
      n = byteCount;
      break;
    case YEUtf16BE:
    case YEUtf16LE:
      n = byteCount / 2;
      break;
    case YEUtf32BE:
    case YEUtf32LE:
      if (byteCount / 4 >= 0x40000000) return Fail(kOverflow);
      // A UTF-32 character above 0xFFFF needs a surrogate pair, hence two units for every 4 bytes:
      // 12 bytes give 6.
      n = byteCount / 4 * 2;
      break;
    default:
      return Fail(kNotImplemented);
  }
  // The only range check for the byte and UTF-16 cases: 0x80000000 bytes of UTF-8 fail here, while
  // as many bytes of UTF-16 give 0x40000000 and pass.
  if (n > kInt32Max) return Fail(kOverflow);
  *pCharCount = static_cast<int32_t>(n);
  return kOk;
}

// The size of one code unit: 1 for UTF-8, 2 for UTF-16, 4 for UTF-32. YEUtf7 also succeeds, with
// 1, where the size estimates return kNotImplemented.
Y_API YResult YEncodingGetMinBytesPerChar(YEncoding encoding, uint64_t *pValue) {
  if (!IsEncoding(encoding)) return FailArg(kInvalidEnum, "encoding");
  Y_CHECK_NULL(pValue);
  *pValue = enc::kUnitOf[encoding];
  return kOk;
}

Y_API YResult YEncodingIsSingleByte(YEncoding encoding, YBoolean *pValue) {
  if (!IsEncoding(encoding)) return FailArg(kInvalidEnum, "encoding");
  Y_CHECK_NULL(pValue);
  *pValue = encoding == YEAscii || (encoding == YEDefault && kMaxCharSize == 1);
  return kOk;
}

Y_API YBoolean YEncodingIsValid(YEncoding value) { return IsEncoding(value); }

// Gives the buffer size that YEncodingGetPreamble needs; 0 for an encoding without a mark is a
// success.
Y_API YResult YEncodingGetPreambleLength(YEncoding encoding, uint64_t *pValue) {
  if (!IsEncoding(encoding)) return FailArg(kInvalidEnum, "encoding");
  Y_CHECK_NULL(pValue);
  const Preamble *row = PreambleOf(encoding);
  *pValue = row != nullptr ? row->length : 0;
  return kOk;
}

Y_API YResult YEncodingGetPreamble(YEncoding encoding, void *pData, uint64_t dataSize,
                                   uint64_t *pDataWritten) {
  if (!IsEncoding(encoding)) return FailArg(kInvalidEnum, "encoding");
  if (pData == nullptr && dataSize != 0) return FailArg(kArgumentNull, "pData");
  Y_CHECK_NULL(pDataWritten);
  *pDataWritten = 0;
  // *pDataWritten is already 0 here, so it is right both for an encoding without a mark and after
  // the size failure below.
  const Preamble *row = PreambleOf(encoding);
  if (row == nullptr) return kOk;
  // A mark is written whole or not at all: 2 bytes of room for the 3-byte UTF-8 mark fail. This
  // also stops a null pData, whose size is 0, before memcpy.
  if (dataSize < row->length)
    return Fail(kInvalidArgument, "dataSize is insufficient", "dataSize");
  memcpy(pData, row->bytes, row->length);
  *pDataWritten = row->length;
  return kOk;
}

// Finding no mark is a success that reports YEDefault and length 0, so callers can skip
// *pPreambleLength bytes in either case.
Y_API YResult YEncodingDetect(const void *pData, uint64_t dataSize, uint64_t *pPreambleLength,
                              YEncoding *pEncoding) {
  if (pData == nullptr && dataSize != 0) return FailArg(kArgumentNull, "pData");
  Y_CHECK_NULL(pPreambleLength);
  Y_CHECK_NULL(pEncoding);
  *pEncoding = YEDefault;
  *pPreambleLength = 0;
  for (const Preamble &row : kPreambles) {
    // The length test must stay first: it keeps memcmp inside the data and, as no row is shorter
    // than 2 bytes, away from a null pData with size 0.
    if (row.length <= dataSize && memcmp(pData, row.bytes, row.length) == 0) {
      *pEncoding = row.encoding;
      *pPreambleLength = row.length;
      break;
    }
  }
  return kOk;
}
