/* YCore: GUIDs. */
#ifndef YCORE_GUID_H
#define YCORE_GUID_H

#include "ycore/base.h"

typedef struct YGuid {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} YGuid;

Y_BEGIN_DECLS

/* A new random GUID (version 4). */
Y_API YResult YGuidNewGuid(YGuid *pValue);
/* The GUID of a 16-byte memory image (Data1 to Data3 little-endian, then Data4). */
Y_API YResult YGuidInitFromByteArray(const void *pSrcArray, int32_t srcLength, YGuid *pValue);
/* Writes the 16-byte memory image; returns 16 (a null array with length 0 only returns 16). */
Y_API YResult YGuidToByteArray(const YGuid *pGuid, void *pDstArray, int32_t dstLength);

/* Text: "D" 8-4-4-4-12 digits (empty: D), "N" 32 digits, "B" in braces, "P" in parentheses;
   a lower-case letter writes lower-case digits. */
Y_API YResult YGuidToStringN(const YGuid *pValue, HYString hFormat, HYString *phString);
Y_API YResult YGuidToStringA(const YGuid *pValue, const char *szFormat, HYString *phString);
Y_API YResult YGuidToStringW(const YGuid *pValue, const YWChar *szFormat, HYString *phString);

/* Parse any of the four layouts, with surrounding white space; the format is not used.
   *pValue is written only on success. */
Y_API YResult YGuidParseN(HYString hString, HYString hFormat, YGuid *pValue);
Y_API YResult YGuidParseA(const char *szValue, const char *szFormat, YGuid *pValue);
Y_API YResult YGuidParseW(const YWChar *szValue, const YWChar *szFormat, YGuid *pValue);
Y_API YResult YGuidParseVNA(HYString hString, const char *szFormat, YGuid *pValue);
Y_API YResult YGuidParseVNW(HYString hString, const YWChar *szFormat, YGuid *pValue);
Y_API YResult YGuidTryParseN(HYString hString, HYString hFormat, YGuid *pValue,
                             YBoolean *pResult);
Y_API YResult YGuidTryParseA(const char *szValue, const char *szFormat, YGuid *pValue,
                             YBoolean *pResult);
Y_API YResult YGuidTryParseW(const YWChar *szValue, const YWChar *szFormat, YGuid *pValue,
                             YBoolean *pResult);
Y_API YResult YGuidTryParseVNA(HYString hString, const char *szFormat, YGuid *pValue,
                               YBoolean *pResult);
Y_API YResult YGuidTryParseVNW(HYString hString, const YWChar *szFormat, YGuid *pValue,
                               YBoolean *pResult);

Y_API YResult YGuidTypeOf(HYType *phType);

Y_END_DECLS

#endif
