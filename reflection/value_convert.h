// The value conversion, offered to the other folders: every change of a
// value's form goes through YValueConvertRaw. The floor reaches it through
// its start-up slot instead.
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

using YStdValueCountProc = YResult (*)(int32_t *pValue, void *pParam);
using YStdValueItemProc = YResult (*)(int32_t index, const char16_t **pName, void *pValue,
                                      uint64_t valueSize, void *pParam);

YResult YValueConvertRaw(HYType hSrcType, uint32_t srcAttributes, const void *pSrcValues,
                         uint64_t srcValuesSize, int32_t srcValuesLength, int32_t srcHasValue,
                         YStdValueCountProc pSrcGetStdValueCount,
                         YStdValueItemProc pSrcGetStdValue, void *pSrcStdValueParam,
                         HYType hDstType, uint32_t dstAttributes, void *pDstValues,
                         uint64_t dstValuesSize, int32_t dstValuesLength, int32_t *pDstHasValue,
                         YStdValueCountProc pDstGetStdValueCount,
                         YStdValueItemProc pDstGetStdValue, void *pDstStdValueParam,
                         int32_t replace, HYString hFormat);

// Replaces a source that is one YValue handle by the box's content, as the
// conversion's first step does.
YResult YValueUnboxRaw(HYType *phSrcType, uint32_t *pSrcAttributes, const void **parSrcValues,
                       uint64_t *pSrcValuesSize, int32_t *pSrcValuesLength,
                       int32_t *pSrcHasValue, HYType hDstType, uint32_t dstAttributes);

YResult YValueIsConversionNeeded(HYType hSrcType, uint32_t srcAttributes, HYType hDstType,
                                 uint32_t dstAttributes, uint32_t *pResult);

YResult YValueIsBoxTarget(HYType hSrcType, uint32_t srcAttributes, HYType hDstType,
                          uint32_t dstAttributes, uint32_t *pResult);

}  // namespace ycore
