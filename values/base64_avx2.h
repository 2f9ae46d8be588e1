// AVX2 blocks of the Base64 coder. The callers check the processor feature
// and do the edges with the scalar code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ycore {

// Encodes whole 24-byte groups while at least 28 bytes remain readable;
// returns the number of bytes consumed (4 characters per 3 bytes written).
size_t EncodeBase64Avx2(const uint8_t *p, size_t n, char *out);
size_t EncodeBase64Avx2(const uint8_t *p, size_t n, char16_t *out);

// Decodes 32-character blocks made only of alphabet characters while the
// output has room for 32 more bytes; returns the characters consumed (4 per
// 3 bytes written). Stops at the first block holding anything else.
int32_t DecodeBase64Avx2(const char *t, int32_t n, uint8_t *out, int32_t capacity);
int32_t DecodeBase64Avx2(const char16_t *t, int32_t n, uint8_t *out, int32_t capacity);

// Adds the number of '=' and of units below 33 among n 8-bit or 16-bit units.
void CountBase64Avx2(const char *t, int32_t n, int64_t *pPads, int64_t *pLow);
void CountBase64Avx2(const char16_t *t, int32_t n, int64_t *pPads, int64_t *pLow);

}  // namespace ycore
