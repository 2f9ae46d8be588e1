/* YCore: key/value and name/value pairs, 16-byte struct values in caller memory that own
   the references they hold. */
#ifndef YCORE_PAIR_H
#define YCORE_PAIR_H

#include "ycore/base.h"

typedef struct YKeyValuePair {
  HYValue Key;   /* counted reference, may be null */
  HYValue Value; /* counted reference, may be null */
} YKeyValuePair;

typedef struct YNameValuePair {
  HYString Key;  /* counted reference (never a caller's wrapper), may be null */
  HYValue Value; /* counted reference, may be null */
} YNameValuePair;

Y_BEGIN_DECLS

Y_API YResult YKeyValuePairCreate(HYValue hKey, HYValue hValue, YKeyValuePair *pValue);
/* Into uninitialised memory. */
Y_API YResult YKeyValuePairCopy(const YKeyValuePair *pSrcValue, YKeyValuePair *pDstValue);
/* Over an initialised pair (its old content released). */
Y_API YResult YKeyValuePairSet(const YKeyValuePair *pSrcValue, YKeyValuePair *pDstValue);
Y_API YResult YKeyValuePairDispose(YKeyValuePair *pValue);
Y_API YResult YKeyValuePairTypeOf(HYType *phType);

Y_API YResult YNameValuePairCreateN(HYString hName, HYValue hValue, YNameValuePair *pValue);
Y_API YResult YNameValuePairCreateA(const char *szName, HYValue hValue, YNameValuePair *pValue);
Y_API YResult YNameValuePairCreateW(const YWChar *szName, HYValue hValue, YNameValuePair *pValue);
Y_API YResult YNameValuePairCopy(const YNameValuePair *pSrcValue, YNameValuePair *pDstValue);
Y_API YResult YNameValuePairSet(const YNameValuePair *pSrcValue, YNameValuePair *pDstValue);
Y_API YResult YNameValuePairDispose(YNameValuePair *pValue);
Y_API YResult YNameValuePairTypeOf(HYType *phType);

Y_END_DECLS

#endif
