/* YCore: small composite values: complex numbers, index pairs, ranges, rationals, versions,
   version ranges and name-string pairs. */
#ifndef YCORE_COMPOSITE_H
#define YCORE_COMPOSITE_H

#include "ycore/base.h"

typedef struct YComplex {
  double Real;
  double Imaginary;
} YComplex;

typedef struct YIndexPair {
  int32_t Index1;
  int32_t Index2;
} YIndexPair;

typedef struct YRange {
  int32_t From;
  int32_t To;
} YRange;

typedef struct YRational {
  int32_t Numerator;
  int32_t Denominator;
} YRational;

typedef struct YURational {
  uint32_t Numerator;
  uint32_t Denominator;
} YURational;

/* Major in the high byte, minor in the low byte. */
typedef uint16_t YVersion;
/* The from-version in the high 16 bits, the to-version in the low 16 bits. */
typedef uint32_t YVersionRange;

typedef struct YNameStringPair {
  HYString Key;
  HYString Value;
} YNameStringPair;

Y_BEGIN_DECLS

/* "(real, imaginary)", both parts under the format as YDouble. */
Y_API YResult YComplexToStringN(const YComplex *pValue, HYString hFormat, HYString *phString);
Y_API YResult YComplexToStringA(const YComplex *pValue, const char *szFormat,
                                HYString *phString);
Y_API YResult YComplexToStringW(const YComplex *pValue, const YWChar *szFormat,
                                HYString *phString);
/* "3, 7"; the format is not used. */
Y_API YResult YIndexPairToStringN(const YIndexPair *pValue, HYString hFormat,
                                  HYString *phString);
Y_API YResult YIndexPairToStringA(const YIndexPair *pValue, const char *szFormat,
                                  HYString *phString);
Y_API YResult YIndexPairToStringW(const YIndexPair *pValue, const YWChar *szFormat,
                                  HYString *phString);
/* "3-7"; the format is not used. */
Y_API YResult YRangeToStringN(const YRange *pValue, HYString hFormat, HYString *phString);
Y_API YResult YRangeToStringA(const YRange *pValue, const char *szFormat, HYString *phString);
Y_API YResult YRangeToStringW(const YRange *pValue, const YWChar *szFormat,
                              HYString *phString);
/* Numerator, separator (the format; empty: "/", and a denominator of 1 writes the numerator
   alone), denominator. */
Y_API YResult YRationalToStringN(const YRational *pValue, HYString hFormat, HYString *phString);
Y_API YResult YRationalToStringA(const YRational *pValue, const char *szFormat,
                                 HYString *phString);
Y_API YResult YRationalToStringW(const YRational *pValue, const YWChar *szFormat,
                                 HYString *phString);
Y_API YResult YURationalToStringN(const YURational *pValue, HYString hFormat,
                                  HYString *phString);
Y_API YResult YURationalToStringA(const YURational *pValue, const char *szFormat,
                                  HYString *phString);
Y_API YResult YURationalToStringW(const YURational *pValue, const YWChar *szFormat,
                                  HYString *phString);
/* "1.2"; the format is not used. */
Y_API YResult YVersionToStringN(YVersion value, HYString hFormat, HYString *phString);
Y_API YResult YVersionToStringA(YVersion value, const char *szFormat, HYString *phString);
Y_API YResult YVersionToStringW(YVersion value, const YWChar *szFormat, HYString *phString);
/* "1.0-2.5", or "1.2" when both ends are equal; the format is not used. */
Y_API YResult YVersionRangeToStringN(YVersionRange value, HYString hFormat, HYString *phString);
Y_API YResult YVersionRangeToStringA(YVersionRange value, const char *szFormat,
                                     HYString *phString);
Y_API YResult YVersionRangeToStringW(YVersionRange value, const YWChar *szFormat,
                                     HYString *phString);

/* Version ranges; versions compare as unsigned numbers. */
Y_API YBoolean YVersionRangeContains(YVersionRange range, YVersion version);
Y_API YBoolean YVersionRangeContainsRange(YVersionRange range, YVersionRange other);
Y_API YBoolean YVersionRangeIntersectsWith(YVersionRange range, YVersionRange other);
/* The common part, or 0 when there is none. */
Y_API YVersionRange YVersionRangeIntersect(YVersionRange range, YVersionRange other);

/* Name-string pairs hold a reference to each string. */
Y_API YResult YNameStringPairCreateN(HYString hKey, HYString hValue, YNameStringPair *pValue);
Y_API YResult YNameStringPairCreateA(const char *szKey, const char *szValue,
                                     YNameStringPair *pValue);
Y_API YResult YNameStringPairCreateW(const YWChar *szKey, const YWChar *szValue,
                                     YNameStringPair *pValue);
/* The destination is treated as empty storage. */
Y_API YResult YNameStringPairCopy(const YNameStringPair *pSrcValue, YNameStringPair *pDstValue);
/* Assigns; the destination's old strings are released after the new ones are referenced. */
Y_API YResult YNameStringPairSet(const YNameStringPair *pSrcValue, YNameStringPair *pDstValue);
Y_API YResult YNameStringPairDispose(YNameStringPair *pValue);

Y_API YResult YComplexTypeOf(HYType *phType);
Y_API YResult YIndexPairTypeOf(HYType *phType);
Y_API YResult YRangeTypeOf(HYType *phType);
Y_API YResult YRationalTypeOf(HYType *phType);
Y_API YResult YURationalTypeOf(HYType *phType);
Y_API YResult YVersionTypeOf(HYType *phType);
Y_API YResult YVersionRangeTypeOf(HYType *phType);
Y_API YResult YNameStringPairTypeOf(HYType *phType);

Y_END_DECLS

#endif
