/* YCore: YBitSet, a reference-counted object holding a fixed number of bits. */
#ifndef YCORE_BIT_SET_H
#define YCORE_BIT_SET_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* A new bit set of count bits, all clear. */
Y_API YResult YBitSetCreate(uint64_t count, HYObject *phBitSet);
/* Sets bit elementId (0 <= elementId < count). */
Y_API YResult YBitSetSetElement(HYObject hBitSet, int32_t elementId);
/* Clears bit elementId. */
Y_API YResult YBitSetClearElement(HYObject hBitSet, int32_t elementId);
/* *pResult = 1 when bit elementId is set, else 0. */
Y_API YResult YBitSetIsElementSet(HYObject hBitSet, int32_t elementId, uint32_t *pResult);
/* *pResult = 1 when bit elementId is clear, else 0. */
Y_API YResult YBitSetIsElementNotSet(HYObject hBitSet, int32_t elementId, uint32_t *pResult);
/* The YBitSet type. */
Y_API YResult YBitSetTypeOf(HYType *phType);

Y_END_DECLS

#endif
