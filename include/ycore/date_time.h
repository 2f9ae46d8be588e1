/* YCore: dates and times, 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic
   Gregorian), valid from 0 to 3155378975999999999. */
#ifndef YCORE_DATE_TIME_H
#define YCORE_DATE_TIME_H

#include "ycore/base.h"
#include "ycore/time_span.h"
#include "ycore/value_types.h"

/* Passes a date and time around as a plain signed 64-bit tick count, so values are copied freely
   and need no release. Calendar fields become ticks through the creation functions, arithmetic
   takes ticks to new ticks through an out-parameter, and the decomposition and text functions turn
   them back into fields or strings. The value has no room for a time zone, so the caller must
   remember whether it is local or universal. Because the type is only an alias, the compiler
   accepts any int64_t here, including negative or too large ones. */
typedef int64_t YDateTime;

Y_BEGIN_DECLS

/* Creation and tests. */
Y_API YResult YDateTimeCreate(int32_t year, int32_t month, int32_t day, int32_t hour,
                              int32_t minute, int32_t second, int32_t millisecond,
                              YDateTime *pDateTime);
/* The result is midnight at the start of the day: 1970-01-01 is 719,162 days after day 0, times
   864,000,000,000 ticks per day, giving 621355968000000000. */
Y_API YResult YDateTimeCreateDate(int32_t year, int32_t month, int32_t day,
                                  YDateTime *pDateTime);
Y_API YResult YDateTimeCreateFromTicks(int64_t ticks, YDateTime *pDateTime);
/* The year matters only for February: 29 days in 2000, 28 in 1900. */
Y_API YResult YDateTimeDaysInMonth(int32_t year, int32_t month, int32_t *pValue);
/* In the Gregorian rule century years are leap only when divisible by 400, so 2000 is and 1900 is
   not. */
Y_API YResult YDateTimeIsLeapYear(int32_t year, YBoolean *pValue);
Y_API YBoolean YDateTimeIsDateTimeValid(int32_t year, int32_t month, int32_t day, int32_t hour,
                                        int32_t minute, int32_t second, int32_t millisecond);
Y_API YBoolean YDateTimeIsDateValid(int32_t year, int32_t month, int32_t day);
/* Answers directly instead of through a YResult. The upper bound is one tick short of 3,652,059
   whole days, the last tick of 9999-12-31. */
Y_API YBoolean YDateTimeIsValid(YDateTime dateTime);

/* Decomposition; every out-parameter of Decode is optional. */
Y_API YResult YDateTimeDecode(YDateTime dateTime, uint32_t *pYear, uint32_t *pDayOfYear,
                              uint32_t *pMonth, uint32_t *pDay, uint32_t *pDayOfWeek,
                              uint32_t *pHour, uint32_t *pMinute, uint32_t *pSecond,
                              uint32_t *pMillisecond);
Y_API YResult YDateTimeGetYear(YDateTime dateTime, uint32_t *pValue);
Y_API YResult YDateTimeGetMonth(YDateTime dateTime, uint32_t *pValue);
Y_API YResult YDateTimeGetDay(YDateTime dateTime, uint32_t *pValue);
Y_API YResult YDateTimeGetDayOfYear(YDateTime dateTime, uint32_t *pValue);
Y_API YResult YDateTimeGetDayOfWeek(YDateTime dateTime, uint32_t *pValue);
Y_API YResult YDateTimeGetHour(YDateTime dateTime, uint32_t *pValue);
Y_API YResult YDateTimeGetMinute(YDateTime dateTime, uint32_t *pValue);
Y_API YResult YDateTimeGetSecond(YDateTime dateTime, uint32_t *pValue);
Y_API YResult YDateTimeGetMillisecond(YDateTime dateTime, uint32_t *pValue);
Y_API YResult YDateTimeGetTicks(YDateTime dateTime, int64_t *pValue);
/* Midnight of the same day, still a YDateTime; the rest of the value is what YDateTimeGetTimeOfDay
   gives as a span. */
Y_API YResult YDateTimeGetDate(YDateTime dateTime, YDateTime *pValue);
Y_API YResult YDateTimeGetTimeOfDay(YDateTime dateTime, YTimeSpan *pValue);

/* Arithmetic. */
Y_API YResult YDateTimeAddTimeSpan(YDateTime dateTime, YTimeSpan timeSpan, YDateTime *pResult);
Y_API YResult YDateTimeAddTicks(YDateTime dateTime, int64_t ticks, YDateTime *pResult);
Y_API YResult YDateTimeAddMilliseconds(YDateTime dateTime, double value, YDateTime *pResult);
Y_API YResult YDateTimeAddSeconds(YDateTime dateTime, double value, YDateTime *pResult);
Y_API YResult YDateTimeAddMinutes(YDateTime dateTime, double value, YDateTime *pResult);
Y_API YResult YDateTimeAddHours(YDateTime dateTime, double value, YDateTime *pResult);
/* The count may be fractional: 1.5 days correspond to 1,296,000,000,000 ticks. */
Y_API YResult YDateTimeAddDays(YDateTime dateTime, double value, YDateTime *pResult);
/* Takes whole months, since a month has no fixed length in ticks. */
Y_API YResult YDateTimeAddMonths(YDateTime dateTime, int32_t months, YDateTime *pResult);
Y_API YResult YDateTimeAddYears(YDateTime dateTime, int32_t years, YDateTime *pResult);
Y_API YResult YDateTimeSubtract(YDateTime value1, YDateTime value2, YTimeSpan *pTimeSpan);
Y_API YResult YDateTimeSubtractTimeSpan(YDateTime dateTime, YTimeSpan timeSpan,
                                        YDateTime *pResult);
/* -1, 0 or 1 as value1 is before, equal to or after value2. */
Y_API YResult YDateTimeCompare(YDateTime value1, YDateTime value2, int32_t *pResult);

/* Clock, zones and OLE Automation dates. */
Y_API YResult YDateTimeGetUtcNow(YDateTime *pValue);
Y_API YResult YDateTimeGetNow(YDateTime *pValue);
Y_API YResult YDateTimeGetToday(YDateTime *pValue);
/* Nothing in the value marks it as already local, so converting twice applies the zone offset
   twice. */
Y_API YResult YDateTimeToLocalTime(YDateTime dateTime, YDateTime *pValue);
Y_API YResult YDateTimeToUniversalTime(YDateTime dateTime, YDateTime *pResult);
/* OLE Automation dates count days from 1899-12-30 with the time as the fraction, so 2.0 is
   1900-01-01 00:00. */
Y_API YResult YDateTimeFromOADate(double oaDate, YDateTime *pValue);
Y_API YResult YDateTimeToOADate(YDateTime dateTime, double *pValue);

/* Text: D/d yyyy-MM-dd, G/F yyyy-MM-dd HH:mm:ss (empty: G), g/f yyyy-MM-dd HH:mm, T HH:mm:ss,
   t HH:mm, s yyyy-MM-ddTHH:mm:ss, O/o yyyy-MM-ddTHH:mm:ss.fff, u the universal time of a
   local value as yyyy-MM-dd HH:mm:ssZ. */
Y_API YResult YDateTimeToStringN(YDateTime dateTime, HYString hFormat, HYString *phString);
Y_API YResult YDateTimeToStringA(YDateTime dateTime, const char *szFormat, HYString *phString);
Y_API YResult YDateTimeToStringW(YDateTime dateTime, const YWChar *szFormat,
                                 HYString *phString);

Y_API YResult YDateTimeTypeOf(HYType *phType);

Y_END_DECLS

#endif
