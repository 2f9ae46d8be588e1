/* YCore: splitting a string into pieces at separator units, separator texts or white space.
   *parhValues receives an array of *pValueCount string handles, one reference each, freed with
   YStringFreeArray; no piece gives a null array and 0. A piece that is all of the text is the
   string itself, an empty piece the shared empty string. count limits the pieces (the last one
   takes the rest of the text; 0 gives none); removeEmptyEntries drops empty pieces, which still
   count against count. Without separators (separatorCount 0, or only null or empty texts) the
   text is cut at every white-space unit. A unit separator at the very end yields a last, empty
   piece; a text separator there does not. A failure writes neither out-parameter. */
#ifndef YCORE_STRING_SPLIT_H
#define YCORE_STRING_SPLIT_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* Cuts the 8-bit form at each of separatorCount 8-bit units (a negative count: none). */
Y_API YResult YStringSplitWithCountA(HYString hString, const char *arSeparators,
                                     int32_t separatorCount, int32_t count,
                                     YBoolean removeEmptyEntries, HYString **parhValues,
                                     int32_t *pValueCount);
/* Cuts the 16-bit form at each of separatorCount 16-bit units (a negative count: none). */
Y_API YResult YStringSplitWithCountW(HYString hString, const YWChar *arSeparators,
                                     int32_t separatorCount, int32_t count,
                                     YBoolean removeEmptyEntries, HYString **parhValues,
                                     int32_t *pValueCount);
/* Cuts the 8-bit form at separatorCount NUL-terminated 8-bit texts, tried in order at each
   position (null or empty ones skipped). */
Y_API YResult YStringSplitWithStrsAndCountA(HYString hString, const char *const *arSeparators,
                                            int32_t separatorCount, int32_t count,
                                            YBoolean removeEmptyEntries, HYString **parhValues,
                                            int32_t *pValueCount);
/* Cuts the 16-bit form at separatorCount NUL-terminated 16-bit texts, tried in order. */
Y_API YResult YStringSplitWithStrsAndCountW(HYString hString, const YWChar *const *arSeparators,
                                            int32_t separatorCount, int32_t count,
                                            YBoolean removeEmptyEntries, HYString **parhValues,
                                            int32_t *pValueCount);
/* Cuts at separatorCount separator strings (null or empty ones skipped), in the 16-bit forms
   when hString holds one, else in the 8-bit forms. */
Y_API YResult YStringSplitWithStrsAndCountN(HYString hString, const HYString *arSeparators,
                                            int32_t separatorCount, int32_t count,
                                            YBoolean removeEmptyEntries, HYString **parhValues,
                                            int32_t *pValueCount);

Y_END_DECLS

#endif
