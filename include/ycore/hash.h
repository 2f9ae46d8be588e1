/* YCore: the static type YHash: CRC-16, CRC-32, CRC-32C and MurmurHash2 checksums, and Base64. */
#ifndef YCORE_HASH_H
#define YCORE_HASH_H

#include "ycore/base.h"

typedef void *HYBuffer;

/* The algorithms of YHashBegin. */
typedef int32_t YHashType;
enum {
  YHTCrc16 = 0,  /* CRC-16/CCITT-FALSE */
  YHTCrc32 = 1,  /* CRC-32 (IEEE 802.3) */
  YHTCrc32C = 2, /* CRC-32C (Castagnoli) */
  YHTMurmur2 = 3 /* 32-bit MurmurHash2 */
};

/* An incremental computation, caller-owned (12 bytes). */
typedef struct YHashContext {
  uint32_t kind;      /* 1 CRC-16, 2 CRC-32, 3 CRC-32C by table, 4 MurmurHash2, 6 CRC-32C by
                         instruction */
  uint32_t state;     /* the running register or hash */
  uint32_t stateSize; /* 2 for CRC-16, else 4 */
} YHashContext;

Y_BEGIN_DECLS

/* Incremental hashing; a seed of stateSize bytes replaces the initial state. */
Y_API YResult YHashBegin(YHashContext *pContext, YHashType type, const void *pSeed,
                         uint32_t seedSize);
Y_API YResult YHashUpdate(YHashContext *pContext, const void *pBuffer, uint64_t size);
/* Copies the first resultSize bytes of the result; the context stays usable. */
Y_API YResult YHashEnd(YHashContext *pContext, void *pResult, uint32_t resultSize);

/* CRC-32 over a bare 32-bit register. */
Y_API YResult YHashBeginCrc32(uint32_t *pContext);
Y_API YResult YHashUpdateCrc32(uint32_t *pContext, const void *pBuffer, uint64_t size);
Y_API YResult YHashEndCrc32(const uint32_t *pContext, uint32_t *pResult);

/* One-shot checksums of memory and of a YBuffer. */
Y_API YResult YHashComputeCrc16(const void *pBuffer, uint64_t size, uint32_t *pResult);
Y_API YResult YHashComputeCrc32(const void *pBuffer, uint64_t size, uint32_t *pResult);
Y_API YResult YHashComputeMurmur2(const void *pBuffer, uint64_t size, uint32_t seed,
                                  uint32_t *pResult);
Y_API YResult YHashComputeCrc16N(HYBuffer hBuffer, uint32_t *pResult);
Y_API YResult YHashComputeCrc32N(HYBuffer hBuffer, uint32_t *pResult);
Y_API YResult YHashComputeMurmur2N(HYBuffer hBuffer, uint32_t seed, uint32_t *pResult);

/* Base64 (RFC 4648 section 4, no line breaks). */
/* Encodes into a new 16-bit string. */
Y_API YResult YHashEncodeToBase64(const void *pBuffer, uint64_t bufferSize, HYString *phValue);
/* Encodes into a new 8-bit string. */
Y_API YResult YHashEncodeToBase64A(const void *pBuffer, uint64_t bufferSize, HYString *phValue);
/* Encodes the bytes of a YBuffer into a new 16-bit string (an empty buffer gives ""). */
Y_API YResult YHashEncodeToBase64N(HYBuffer hBuffer, HYString *phValue);
/* Encodes the bytes of a YBuffer into a new 8-bit string (an empty buffer gives ""). */
Y_API YResult YHashEncodeToBase64NA(HYBuffer hBuffer, HYString *phValue);
/* Decodes Base64 text into a new YBuffer. */
Y_API YResult YHashDecodeFromBase64N(HYString hBase64Hash, HYBuffer *phBuffer);
Y_API YResult YHashDecodeFromBase64A(const char *szBase64Hash, HYBuffer *phBuffer);
Y_API YResult YHashDecodeFromBase64W(const YWChar *szBase64Hash, HYBuffer *phBuffer);

Y_API YResult YHashTypeOf(HYType *phType);

Y_END_DECLS

#endif
