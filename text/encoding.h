// The text converter for the library's own code.
//
// Strings make their 8-bit (system code page, UTF-8) form from their 16-bit
// form and back through Utf16ToDefault and DefaultToUtf16: call once with a
// null destination to learn the exact length (or take a unit count or an
// estimate and the Part forms, which stop at a full destination), allocate
// length + 1 units, call again into the buffer, then write the NUL. Failures
// are recorded as the thread's last error, exactly as YEncodingGetCharsA /
// YEncodingGetCharsW record them (a lone surrogate, an invalid byte
// sequence, -8 past 0x7fffffff units), and their code is returned.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ycore/encoding.h"

namespace ycore {

struct ConvertResult {
  uint64_t srcUsed;  // bytes of the source consumed
  uint64_t dstUsed;  // bytes written, or counted with a null destination
  bool completed;    // false when a stop flag ended the conversion early
};

// YEncodingConvert after its argument checks: the encodings are valid, and
// pSrc is non-null unless srcSize is 0 or ~0 (terminated). Records the failure
// and returns its code; *pResult is written only on success.
YResult ConvertText(YEncoding srcEncoding, const void *pSrc, uint64_t srcSize, bool srcStop,
                    YEncoding dstEncoding, void *pDst, uint64_t dstSize, bool dstStop,
                    ConvertResult *pResult);

// n UTF-16 units into 8-bit text: writes at most cap units into dst (null:
// counts only) and their number into *pLength. A destination too small fails
// with -10 "dstDataSize is insufficient".
YResult Utf16ToDefault(const char16_t *src, size_t n, char *dst, size_t cap, size_t *pLength);

// n 8-bit units into UTF-16, as Utf16ToDefault; never more than n units.
YResult DefaultToUtf16(const char *src, size_t n, char16_t *dst, size_t cap, size_t *pLength);

// As Utf16ToDefault and DefaultToUtf16, but a destination too small ends
// the conversion at a character boundary without a failure: *pRead receives
// the source units taken (n when all of them fit).
YResult Utf16ToDefaultPart(const char16_t *src, size_t n, char *dst, size_t cap, size_t *pRead,
                           size_t *pLength);
YResult DefaultToUtf16Part(const char *src, size_t n, char16_t *dst, size_t cap, size_t *pRead,
                           size_t *pLength);

// The UTF-16 units of n 8-bit units without validating them: exact when
// DefaultToUtf16 succeeds, and room enough for it to reach its failure
// otherwise, so that a buffer of this size gives the same result.
size_t DefaultToUtf16Units(const char *src, size_t n);

// The 8-bit units of n UTF-16 units without validating them (a surrogate
// two bytes): exact when Utf16ToDefault succeeds, and room enough for it
// to reach its failure otherwise.
size_t Utf16ToDefaultUnits(const char16_t *src, size_t n);

}  // namespace ycore
