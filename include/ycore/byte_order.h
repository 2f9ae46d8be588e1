/* YCore: byte-order and bit helpers. */
#ifndef YCORE_BYTE_ORDER_H
#define YCORE_BYTE_ORDER_H

#include "ycore/base.h"

/* The array and buffer functions allow the destination to be the source. */

/* Returns value with its 4 bytes in reverse order. */
Y_API float YSwapSingle(float value);
/* Returns value with its 8 bytes in reverse order. */
Y_API double YSwapDouble(double value);
/* Byte-reverses length 2-byte elements of pSrcArray into pDstArray; 0 or a negative code. */
Y_API YResult YSwapWordArray(uint16_t *pDstArray, const uint16_t *pSrcArray, int32_t length);
/* Byte-reverses length 4-byte elements; 0 or a negative code. */
Y_API YResult YSwapDWordArray(uint32_t *pDstArray, const uint32_t *pSrcArray, int32_t length);
/* Byte-reverses length 8-byte elements; 0 or a negative code. */
Y_API YResult YSwapQWordArray(uint64_t *pDstArray, const uint64_t *pSrcArray, int32_t length);
/* Byte-reverses length singles; 0 or a negative code. */
Y_API YResult YSwapSingleArray(float *pDstArray, const float *pSrcArray, int32_t length);
/* Byte-reverses length doubles; 0 or a negative code. */
Y_API YResult YSwapDoubleArray(double *pDstArray, const double *pSrcArray, int32_t length);
/* Returns value with its bit order reversed (bit 0 becomes bit 7). */
Y_API uint8_t YReverseBits(uint8_t value);
/* Bit-reverses each of size bytes of pSrcBuffer into pDstBuffer; 0 or a negative code. */
Y_API YResult YReverseBufferBits(void *pDstBuffer, const void *pSrcBuffer, uint64_t size);
/* Complements each of size bytes of pSrcBuffer into pDstBuffer; 0 or a negative code. */
Y_API YResult YInvertBufferBits(void *pDstBuffer, const void *pSrcBuffer, uint64_t size);

#endif
