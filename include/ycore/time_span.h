/* YCore: time spans, signed counts of 100-nanosecond ticks. */
#ifndef YCORE_TIME_SPAN_H
#define YCORE_TIME_SPAN_H

#include "ycore/base.h"

typedef int64_t YTimeSpan;

Y_BEGIN_DECLS

/* A span of whole milliseconds from fields (any range, any sign); -8 beyond the span range. */
Y_API YResult YTimeSpanCreate(int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                              int32_t milliseconds, YTimeSpan *pTimeSpan);
/* A span from an amount of the unit, rounded to whole milliseconds; -10 for NaN, -8 beyond. */
Y_API YResult YTimeSpanCreateFromDays(double value, YTimeSpan *pTimeSpan);
Y_API YResult YTimeSpanCreateFromHours(double value, YTimeSpan *pTimeSpan);
Y_API YResult YTimeSpanCreateFromMinutes(double value, YTimeSpan *pTimeSpan);
Y_API YResult YTimeSpanCreateFromSeconds(double value, YTimeSpan *pTimeSpan);
Y_API YResult YTimeSpanCreateFromMilliseconds(double value, YTimeSpan *pTimeSpan);
Y_API YResult YTimeSpanCreateFromTicks(int64_t ticks, YTimeSpan *pTimeSpan);
/* Whether YTimeSpanCreate accepts the fields. */
Y_API YBoolean YTimeSpanIsTimeValid(int32_t days, int32_t hours, int32_t minutes,
                                    int32_t seconds, int32_t milliseconds);
/* Always true. */
Y_API YBoolean YTimeSpanIsValid(YTimeSpan timeSpan);

/* Components, truncated toward zero (negative spans give negative components). */
Y_API YResult YTimeSpanDecode(YTimeSpan timeSpan, uint32_t *pDays, uint32_t *pHours,
                              uint32_t *pMinutes, uint32_t *pSeconds, uint32_t *pMilliseconds);
Y_API YResult YTimeSpanGetDays(YTimeSpan timeSpan, int32_t *pValue);
Y_API YResult YTimeSpanGetHours(YTimeSpan timeSpan, int32_t *pValue);
Y_API YResult YTimeSpanGetMinutes(YTimeSpan timeSpan, int32_t *pValue);
Y_API YResult YTimeSpanGetSeconds(YTimeSpan timeSpan, int32_t *pValue);
Y_API YResult YTimeSpanGetMilliseconds(YTimeSpan timeSpan, int32_t *pValue);
Y_API YResult YTimeSpanGetTicks(YTimeSpan timeSpan, int64_t *pValue);
Y_API YResult YTimeSpanGetTotalDays(YTimeSpan timeSpan, double *pValue);
Y_API YResult YTimeSpanGetTotalHours(YTimeSpan timeSpan, double *pValue);
Y_API YResult YTimeSpanGetTotalMinutes(YTimeSpan timeSpan, double *pValue);
Y_API YResult YTimeSpanGetTotalSeconds(YTimeSpan timeSpan, double *pValue);
Y_API YResult YTimeSpanGetTotalMilliseconds(YTimeSpan timeSpan, double *pValue);

/* Arithmetic; -8 when the result leaves the 64-bit range. */
Y_API YResult YTimeSpanAdd(YTimeSpan timeSpan1, YTimeSpan timeSpan2, YTimeSpan *pResult);
Y_API YResult YTimeSpanSubtract(YTimeSpan timeSpan1, YTimeSpan timeSpan2, YTimeSpan *pResult);
Y_API YResult YTimeSpanNegate(YTimeSpan timeSpan, YTimeSpan *pResult);
Y_API YResult YTimeSpanDuration(YTimeSpan timeSpan, YTimeSpan *pResult);
/* -1, 0 or 1 as timeSpan1 is smaller than, equal to or greater than timeSpan2. */
Y_API YResult YTimeSpanCompare(YTimeSpan timeSpan1, YTimeSpan timeSpan2, int32_t *pResult);

/* Text: "c" (also t, T, empty) [-][d.]hh:mm:ss[.fffffff], "G" [-]d.hh:mm:ss.fffffff,
   "g" [-][d.]h:mm:ss[.milliseconds]. */
Y_API YResult YTimeSpanToStringN(YTimeSpan timeSpan, HYString hFormat, HYString *phString);
Y_API YResult YTimeSpanToStringA(YTimeSpan timeSpan, const char *szFormat, HYString *phString);
Y_API YResult YTimeSpanToStringW(YTimeSpan timeSpan, const YWChar *szFormat,
                                 HYString *phString);

Y_API YResult YTimeSpanTypeOf(HYType *phType);

Y_END_DECLS

#endif
