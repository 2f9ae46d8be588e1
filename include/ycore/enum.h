/* YCore: enum types: their values, and text of names, lists of names for sets and
   numbers. A format's first letter picks the style ("g"/"G" general, "e"/"E" one name,
   "f"/"F" a list for any enum; upper case parses without regard to case; any other
   first character formats and parses numbers in that number format); the rest is the
   identifier format of the names. */
#ifndef YCORE_ENUM_H
#define YCORE_ENUM_H

#include "ycore/base.h"
#include "ycore/type.h"

Y_BEGIN_DECLS

/* *pValueCount receives the number of constants; a non-null arValues (room for all of
   them) receives their values in table order. */
Y_API YResult YEnumGetValues(HYType hType, int32_t *arValues, int32_t *pValueCount);
Y_API YResult YEnumGetValuesP(YTypeOfProc pTypeOf, int32_t *arValues, int32_t *pValueCount);
/* *pIsValid 1 when a constant has the value. */
Y_API YResult YEnumIsDefined(HYType hType, int32_t value, uint32_t *pIsValid);
Y_API YResult YEnumIsDefinedP(YTypeOfProc pTypeOf, int32_t value, uint32_t *pIsValid);

/* Parses a name, a number, or for sets a comma-separated list of them. */
Y_API YResult YEnumParseN(HYType hType, HYString hValue, HYString hFormat, int32_t *pValue);
Y_API YResult YEnumParsePA(YTypeOfProc pTypeOf, const char *szValue, const char *szFormat,
                           int32_t *pValue);
Y_API YResult YEnumParsePW(YTypeOfProc pTypeOf, const YWChar *szValue, const YWChar *szFormat,
                           int32_t *pValue);
Y_API YResult YEnumParsePVNA(YTypeOfProc pTypeOf, HYString hValue, const char *szFormat,
                             int32_t *pValue);
Y_API YResult YEnumParsePVNW(YTypeOfProc pTypeOf, HYString hValue, const YWChar *szFormat,
                             int32_t *pValue);
/* The same; a text that does not parse gives *pResult 0 and result 0. */
Y_API YResult YEnumTryParseN(HYType hType, HYString hValue, HYString hFormat, int32_t *pValue,
                             uint32_t *pResult);
Y_API YResult YEnumTryParsePA(YTypeOfProc pTypeOf, const char *szValue, const char *szFormat,
                              int32_t *pValue, uint32_t *pResult);
Y_API YResult YEnumTryParsePW(YTypeOfProc pTypeOf, const YWChar *szValue,
                              const YWChar *szFormat, int32_t *pValue, uint32_t *pResult);
Y_API YResult YEnumTryParsePVNA(YTypeOfProc pTypeOf, HYString hValue, const char *szFormat,
                                int32_t *pValue, uint32_t *pResult);
Y_API YResult YEnumTryParsePVNW(YTypeOfProc pTypeOf, HYString hValue, const YWChar *szFormat,
                                int32_t *pValue, uint32_t *pResult);

/* The text of a value as a new string. */
Y_API YResult YEnumToStringN(HYType hType, int32_t value, HYString hFormat, HYString *phValue);
Y_API YResult YEnumToStringPA(YTypeOfProc pTypeOf, int32_t value, const char *szFormat,
                              HYString *phValue);
Y_API YResult YEnumToStringPW(YTypeOfProc pTypeOf, int32_t value, const YWChar *szFormat,
                              HYString *phValue);
/* The text of one constant of the enum pType under hFormat's identifier format. */
Y_API YResult YEnumConstantGetFullName(const YEnumType *pType,
                                       const YEnumConstantRecord *pEnumConstant,
                                       HYString hFormat, HYString *phValue);

Y_END_DECLS

#endif
