// YDateTime: calendar arithmetic, clock, zone conversions, OLE Automation
// dates, text and the type record.
#include "ycore/date_time.h"

#include <array>
#include <cmath>
#include <cstring>

#include "core/check.h"
#include "core/text_arg.h"
#include "platform/system_time.h"
#include "platform/win32_error.h"
#include "values/text_out.h"
#include "values/value_ops.h"
#include "values/value_record.h"
#include "ycore/error.h"
#include "ycore/integer.h"

namespace ycore {
namespace {

// Represents a date and time as one signed 64-bit count of 100 ns ticks from midnight on
// 0001-01-01, and builds, splits, shifts, converts and prints such counts. Calendar work goes
// through DateOf and DaysOf, which are inverses on whole days; the time of day is the remainder
// after dividing by a day. The exported functions check their arguments, hand over to the small
// helpers in the unnamed namespace and store their main result after the checks. Clock and zone
// functions add a FILETIME or Unix shift around the calls to yplat::gSystemTime. Nothing in a
// value says whether it is local or universal, so the caller has to keep track of that.
constexpr int64_t kTicksPerMs = 10000;
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = 864000000000LL;
// The last tick of 9999-12-31. It is one less than kFileTimeOffset + kFileTimeLimit, so the tick
// range and the FILETIME range end at the same instant.
constexpr int64_t kMaxTicks = 3155378975999999999LL;
constexpr int64_t kFileTimeOffset = 504911232000000000LL;  // 1601-01-01 as ticks
constexpr int64_t kFileTimeLimit = 2650467744000000000LL;  // first FILETIME past 9999
constexpr int64_t kUnixEpochFileTime = 116444736000000000LL;
constexpr int64_t kOaEpoch = 599264352000000000LL;    // 1899-12-30
constexpr int64_t kOaMinTicks = 31241376000000000LL;  // 0100-01-01

// Entry m is the number of days in the first m months, so month m covers days table[m - 1] up to
// table[m] - 1, counted from 0. The thirteenth entry lets the last month be looked up like the
// others. Row 1 is for leap years.
constexpr int32_t kDaysToMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

inline bool IsValid(int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }
// Centuries are leap years only when divisible by 400: 1900 is not one, 2000 is.
inline bool IsLeap(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

struct Date {
  int32_t year, month, day, dayOfYear;  // dayOfYear from 1
};

// Splits the day number into cycles of 400, 100, 4 and 1 years, then finds the month in the table.
// Expects valid ticks. The last day of 2000 is day 146096 of its 400-year cycle and meets both
// clamps below: c100 3, c4 24, c1 3, yday 365, giving 1600 + 300 + 96 + 3 + 1 = 2000 and 31
// December.
Date DateOf(int64_t ticks) {
  // Below 3.7 million days: the rest runs in 32 bits.
  const uint32_t days = static_cast<uint32_t>(ticks / kTicksPerDay);
  const uint32_t c400 = days / 146097;
  uint32_t r = days - c400 * 146097;
  uint32_t c100 = r / 36524;
  // The fourth century of a cycle is one day longer than 36524, so its last day divides to 4.
  // Without the clamp that day would land in the following year.
  if (c100 == 4) c100 = 3;
  r -= c100 * 36524;
  const uint32_t c4 = r / 1461;
  r -= c4 * 1461;
  uint32_t c1 = r / 365;
  // The same for the leap day that ends a four-year group: day 1460 divided by 365 gives 4 but
  // still belongs to the fourth year.
  if (c1 == 4) c1 = 3;
  const int32_t yday = static_cast<int32_t>(r - c1 * 365);
  const int32_t year = static_cast<int32_t>(c400 * 400 + c100 * 100 + c4 * 4 + c1 + 1);
  // c1 counts from 0, so 3 is the year divisible by four. Group 24 ends in a century year, which
  // is leap only in the last century of the 400-year cycle.
  const bool leap = c1 == 3 && (c4 != 24 || c100 == 3);
  const int32_t *table = kDaysToMonth[leap ? 1 : 0];
  // A first guess that cannot overshoot: a month has at most 31 days, so table[k] is at most 31k,
  // below 64k. The loop then only moves forward. In a leap year yday 60 starts at month 1, passes
  // entries 31 and 60, and stops at month 3, day 1.
  int32_t m = (yday >> 6) + 1;
  while (table[m] <= yday) ++m;
  return {year, m, yday - table[m - 1] + 1, yday + 1};
}

// Days from 0001-01-01 to the given date, from the whole years before it with their leap days,
// plus the days of the earlier months. For 1970-01-01, y is 1969: 718685 + 492 - 19 + 4 = 719162.
// The fields must already be in range, because month indexes the table unchecked.
int64_t DaysOf(int32_t year, int32_t month, int32_t day) {
  const int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400 + kDaysToMonth[IsLeap(year) ? 1 : 0][month - 1] + day -
         1;
}

int32_t DaysInMonth(int32_t year, int32_t month) {
  const int32_t *t = kDaysToMonth[IsLeap(year) ? 1 : 0];
  return t[month] - t[month - 1];
}

// The first field out of range, or null.
const char *BadField(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                     int32_t second, int32_t millisecond) {
  // The order matters: DaysInMonth indexes the table by month, so year and month have to pass
  // before the day is tested. The returned name goes straight into the caller's argument error.
  // Second 60 is refused, so leap seconds cannot be expressed.
  if (year < 1 || year > 9999) return "year";
  if (month < 1 || month > 12) return "month";
  if (day < 1 || day > DaysInMonth(year, month)) return "day";
  if (hour < 0 || hour > 23) return "hour";
  if (minute < 0 || minute > 59) return "minute";
  if (second < 0 || second > 59) return "second";
  if (millisecond < 0 || millisecond > 999) return "millisecond";
  return nullptr;
}

// Translates the platform's errno to a Win32 code before reporting it; callStack is text naming
// the system call the failure is attributed to.
YResult FailZone(int err, const char16_t *callStack) {
  return Reported(YErrorSetWin32MPNW(yplat::Win32FromErrno(err), nullptr, nullptr, callStack, 0));
}

// The zone's offset in ticks at the universal time `ticks`.
int OffsetAt(int64_t ticks, int64_t *pOffset) {
  // Two shifts, from year 1 to 1601 and from 1601 to 1970, give ticks relative to the Unix epoch,
  // negative before 1970.
  const int64_t unixTicks = ticks - kFileTimeOffset - kUnixEpochFileTime;
  int64_t seconds = unixTicks / kTicksPerSecond;
  // Division truncates toward zero, so one tick before 1970 would give second 0; the negative
  // remainder moves it to second -1.
  if (unixTicks % kTicksPerSecond < 0) --seconds;  // floor: whole seconds at or before
  int64_t offset = 0;
  if (int err = yplat::gSystemTime.zoneOffset(seconds, &offset); err != 0) return err;
  *pOffset = offset * kTicksPerSecond;
  return 0;
}

// Only the lower bound is tested: inputs before 1601 have no FILETIME and are refused. The upper
// bound is left to the validity check of the callers.
YResult CheckFileTime(int64_t ticks) { return ticks - kFileTimeOffset < 0 ? Fail(kOverflow) : kOk; }

YResult CheckResult(int64_t ticks) {
  // Looser than CheckFileTime at the bottom: a time early in 1601 may be moved by its offset into
  // 1600 and still be accepted. The second test is the same as ticks > kMaxTicks.
  if (ticks < 0 || ticks - kFileTimeOffset >= kFileTimeLimit) return Fail(kOverflow);
  return kOk;
}

// Adds the offset in force at the universal instant. That instant is unambiguous, so one lookup is
// enough, unlike in UniversalOf. pLocal is untouched on failure.
YResult LocalOf(int64_t ticks, int64_t *pLocal) {
  if (YResult r = CheckFileTime(ticks); r < 0) return r;
  int64_t offset = 0;
  if (int err = OffsetAt(ticks, &offset); err != 0)
    return FailZone(err, u"   at SystemTimeToTzSpecificLocalTime\r\n");
  const int64_t local = ticks + offset;
  if (YResult r = CheckResult(local); r < 0) return r;
  *pLocal = local;
  return kOk;
}

// Local fields read as universal: of the offsets in force a day before and a
// day after, those under which the candidate's local time is the value; the
// earlier instant of a repeated hour, the offset before the change in a
// skipped one.
YResult UniversalOf(int64_t local, int64_t *pUniversal) {
  if (YResult r = CheckFileTime(local); r < 0) return r;
  constexpr const char16_t *kCall = u"   at TzSpecificLocalTimeToSystemTime\r\n";
  int64_t before = 0, after = 0;
  // The local value is used here as if it were universal. It is off by the zone's offset, and the
  // day of margin on each side puts the two lookups before and after a change close to it.
  if (int err = OffsetAt(local - kTicksPerDay, &before); err != 0) return FailZone(err, kCall);
  if (int err = OffsetAt(local + kTicksPerDay, &after); err != 0) return FailZone(err, kCall);
  // Larger offset first, because subtracting more gives the earlier instant. If the offset falls
  // from +2 h to +1 h at 01:00 universal, local 02:30 occurs twice; trying +2 h first yields
  // 00:30, where +2 h is indeed in force, and the loop stops.
  const int64_t offsets[2] = {before > after ? before : after, before > after ? after : before};
  int64_t found = 0;
  bool any = false;
  for (int i = 0; i < 2 && !any; ++i) {
    // With equal offsets the second candidate would be the one just rejected.
    if (i == 1 && offsets[1] == offsets[0]) break;
    const int64_t candidate = local - offsets[i];
    int64_t actual = 0;
    if (int err = OffsetAt(candidate, &actual); err != 0) return FailZone(err, kCall);
    if (actual == offsets[i]) {
      found = candidate;
      any = true;
    }
  }
  // No offset fits a local time that the clock jumped over. If it rises from +1 h to +2 h at 01:00
  // universal, local 02:30 fails with both; using the earlier +1 h gives 01:30 universal, which
  // reads back as local 03:30.
  if (!any) found = local - before;
  if (YResult r = CheckResult(found); r < 0) return r;
  *pUniversal = found;
  return kOk;
}

YResult ReadClock(int64_t *pTicks) {
  int64_t fileTime = 0;
  if (int err = yplat::gSystemTime.readClock(&fileTime); err != 0)
    return FailZone(err, u"   at GetSystemTimeAsFileTime\r\n");
  // This range check keeps the sum with kFileTimeOffset within kMaxTicks, so a clock reading that
  // passes is a valid value.
  if (fileTime < 0 || fileTime >= kFileTimeLimit) return Fail(kOverflow);
  *pTicks = fileTime + kFileTimeOffset;
  return kOk;
}

// A zone conversion of a valid value; the out-parameter (named by the caller's
// parameter) is written only on success.
template <YResult (*kConvert)(int64_t, int64_t *)>
[[gnu::always_inline]] inline YResult ConvertZone(YDateTime dateTime, YDateTime *pOut,
                                                  const char *outName) {
  if (!IsValid(dateTime)) return FailArg(kInvalidArgument, "dateTime");
  if (pOut == nullptr) return FailArg(kArgumentNull, outName);
  int64_t converted = 0;
  if (YResult r = kConvert(dateTime, &converted); r < 0) return r;
  *pOut = converted;
  return kOk;
}

// The local time now (its date alone with dateOnly); the clock is read before
// pValue is looked at.
YResult LocalNow(bool dateOnly, YDateTime *pValue) {
  int64_t ticks = 0;
  if (YResult r = ReadClock(&ticks); r < 0) return r;
  Y_CHECK_NULL(pValue);
  int64_t local = 0;
  // Convert first and cut to the date afterwards: at 23:30 universal in a zone two hours ahead,
  // today is already the next day.
  if (YResult r = LocalOf(ticks, &local); r < 0) return r;
  *pValue = dateOnly ? local - local % kTicksPerDay : local;
  return kOk;
}

// Runs get on a valid value and narrows its result to 32 bits. A null pointer is reported before a
// bad value; GetValue tests the two in the opposite order, which shows when both are wrong.
template <class Get>
YResult GetPart(YDateTime dateTime, uint32_t *pValue, Get get) {
  Y_CHECK_NULL(pValue);
  if (!IsValid(dateTime)) return FailArg(kInvalidArgument, "dateTime");
  *pValue = static_cast<uint32_t>(get(dateTime));
  return kOk;
}

template <class V, class Get>
YResult GetValue(YDateTime dateTime, V *pValue, Get get) {
  if (!IsValid(dateTime)) return FailArg(kInvalidArgument, "dateTime");
  Y_CHECK_NULL(pValue);
  *pValue = get(dateTime);
  return kOk;
}

// The span may be any 64-bit number, so the addition itself can overflow; the builtin detects this
// without the undefined behaviour of a plain signed sum. Overflow and a sum outside the calendar
// give the same error, and pResult is left alone.
YResult AddSpan(YDateTime dateTime, int64_t span, YDateTime *pResult) {
  if (!IsValid(dateTime)) return FailArg(kInvalidArgument, "dateTime");
  Y_CHECK_NULL(pResult);
  int64_t sum = 0;
  if (__builtin_add_overflow(dateTime, span, &sum) || !IsValid(sum))
    return FailArg(kArgumentOutOfRange, "timeSpan");
  *pResult = sum;
  return kOk;
}

// The amount is converted to a span first, so an amount that kCreate refuses is reported ahead of
// an invalid dateTime or a null pResult.
template <YResult (*kCreate)(double, YTimeSpan *)>
YResult AddAmount(YDateTime dateTime, double value, YDateTime *pResult) {
  YTimeSpan span = 0;
  if (YResult r = kCreate(value, &span); r < 0) return r;
  return AddSpan(dateTime, span, pResult);
}

// Text layouts: which parts each format letter writes.
struct Layout {
  // Matching is by exact letter, so upper and lower case are separate rows even where their
  // layouts agree.
  char16_t letter;
  bool date;
  // Written only after a date but counted by TextLength regardless, so a row with a separator must
  // also have date set.
  char separator;  // 0: none
  // Counts characters: 5 is hours and minutes, 8 adds seconds, 12 adds a point and three
  // millisecond digits.
  int timeLength;  // 0, 5, 8 or 12
  // Appends a Z, and also makes YDateTimeToStringN convert the value to universal time first.
  bool zulu;
};

constexpr Layout kLayouts[] = {
    {'D', true, 0, 0, false},    {'d', true, 0, 0, false},    {'G', true, ' ', 8, false},
    {'F', true, ' ', 8, false},  {'g', true, ' ', 5, false},  {'f', true, ' ', 5, false},
    {'T', false, 0, 8, false},   {'t', false, 0, 5, false},   {'s', true, 'T', 8, false},
    {'O', true, 'T', 12, false}, {'o', true, 'T', 12, false}, {'u', true, ' ', 8, true}};

// "00" to "99".
constexpr auto kTwoDigits = [] {
  // The two digits of v sit at 2v and 2v + 1: 37 reads '3' at 74 and '7' at 75.
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes v with a leading zero and returns the position after it. v must be below 100, since the
// table is indexed without a check.
template <class Ch>
inline Ch *Put2(Ch *p, uint32_t v) {
  p[0] = static_cast<Ch>(kTwoDigits[2 * v]);
  p[1] = static_cast<Ch>(kTwoDigits[2 * v + 1]);
  return p + 2;
}

// Writes exactly TextLength(layout) characters and no terminator, so the two functions must change
// together. Expects valid ticks.
template <class Ch>
void WriteDate(int64_t ticks, const Layout &layout, Ch *p) {
  if (layout.date) {
    const Date d = DateOf(ticks);
    // The year is written as two pairs, which pads it to four digits: year 7 becomes 0007.
    p = Put2(p, static_cast<uint32_t>(d.year) / 100);
    p = Put2(p, static_cast<uint32_t>(d.year) % 100);
    *p++ = '-';
    p = Put2(p, static_cast<uint32_t>(d.month));
    *p++ = '-';
    p = Put2(p, static_cast<uint32_t>(d.day));
    if (layout.separator != 0) *p++ = static_cast<Ch>(layout.separator);
  }
  if (layout.timeLength > 0) {
    // A day of ticks does not fit in 32 bits, so the first division is done in 64; from
    // milliseconds on, 32-bit arithmetic is enough. 47109 seconds then print as 47109 / 3600 = 13,
    // 785 % 60 = 5 and 47109 % 60 = 9: 13:05:09.
    const uint64_t t = static_cast<uint64_t>(ticks % kTicksPerDay);
    const uint32_t ms = static_cast<uint32_t>(t / 10000);  // below 86,400,000
    const uint32_t seconds = ms / 1000;
    p = Put2(p, seconds / 3600);
    *p++ = ':';
    p = Put2(p, seconds / 60 % 60);
    if (layout.timeLength >= 8) {
      *p++ = ':';
      p = Put2(p, seconds % 60);
    }
    if (layout.timeLength == 12) {
      *p++ = '.';
      p = PutDigits(p, ms % 1000, 3);
    }
  }
  if (layout.zulu) *p = 'Z';
}

// The exact size to allocate for WriteDate's output: 'G' gives 10 + 1 + 8 = 19, 'O' gives 23 and
// 'u' gives 20.
int32_t TextLength(const Layout &layout) {
  return (layout.date ? 10 : 0) + (layout.separator != 0 ? 1 : 0) + layout.timeLength +
         (layout.zulu ? 1 : 0);
}

// Fits YDateTimeToStringN to the untyped pointer-and-size form that the type record calls.
YResult DateTimeToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                           HYString *phString) {
  return ValueToStringOp<int64_t, &YDateTimeToStringN>(pValue, valueSize, hFormat, phString);
}

// Comparison and hashing are those of the 64-bit integer base, which works because the tick count
// orders values chronologically. Only the text operation is specific to this type.
constexpr TypeDecl kDateTimeDecl{.szName = u"YDateTime",
                                 .typeCode = YTCDateTime,
                                 .kind = Y_TYPE_KIND_BASIC,
                                 .instanceSize = 8,
                                 .base = {&YInt64TypeOf, Y_TYPE_RECORD_SIZE, 8},
                                 .equatable = 1,
                                 .comparable = 1,
                                 .value = {.pCompareValue = &YInt64CompareValues,
                                           .pHashValue = &YInt64GetValueHashCode,
                                           .pValueToString = &DateTimeToStringOp}};

}  // namespace
}  // namespace ycore

using namespace ycore;

// Folds the fields from days down to milliseconds and then scales to ticks. DaysOf returns 64
// bits, so each product is 64-bit too. 1970-01-01 at midnight is 719162 days, or
// 621355968000000000 ticks. A bad field is reported before a null pDateTime.
Y_API YResult YDateTimeCreate(int32_t year, int32_t month, int32_t day, int32_t hour,
                              int32_t minute, int32_t second, int32_t millisecond,
                              YDateTime *pDateTime) {
  if (const char *bad = BadField(year, month, day, hour, minute, second, millisecond))
    return FailArg(kArgumentOutOfRange, bad);
  Y_CHECK_NULL(pDateTime);
  *pDateTime = ((((DaysOf(year, month, day) * 24 + hour) * 60 + minute) * 60 + second) * 1000 +
                millisecond) *
               kTicksPerMs;
  return kOk;
}

Y_API YResult YDateTimeCreateDate(int32_t year, int32_t month, int32_t day, YDateTime *pDateTime) {
  return YDateTimeCreate(year, month, day, 0, 0, 0, 0, pDateTime);
}

Y_API YResult YDateTimeCreateFromTicks(int64_t ticks, YDateTime *pDateTime) {
  if (!IsValid(ticks)) return FailArg(kArgumentOutOfRange, "ticks");
  Y_CHECK_NULL(pDateTime);
  *pDateTime = ticks;
  return kOk;
}

Y_API YResult YDateTimeDaysInMonth(int32_t year, int32_t month, int32_t *pValue) {
  if (year < 1 || year > 9999) return FailArg(kArgumentOutOfRange, "year");
  if (month < 1 || month > 12) return FailArg(kArgumentOutOfRange, "month");
  Y_CHECK_NULL(pValue);
  *pValue = DaysInMonth(year, month);
  return kOk;
}

Y_API YResult YDateTimeIsLeapYear(int32_t year, YBoolean *pValue) {
  if (year < 1 || year > 9999) return FailArg(kArgumentOutOfRange, "year");
  Y_CHECK_NULL(pValue);
  *pValue = IsLeap(year) ? 1 : 0;
  return kOk;
}

// Uses the same BadField test as YDateTimeCreate, so 1 means that function accepts these fields.
// An invalid combination is an answer here and raises no error.
Y_API YBoolean YDateTimeIsDateTimeValid(int32_t year, int32_t month, int32_t day, int32_t hour,
                                        int32_t minute, int32_t second, int32_t millisecond) {
  return BadField(year, month, day, hour, minute, second, millisecond) == nullptr ? 1 : 0;
}

Y_API YBoolean YDateTimeIsDateValid(int32_t year, int32_t month, int32_t day) {
  return BadField(year, month, day, 0, 0, 0, 0) == nullptr ? 1 : 0;
}

Y_API YBoolean YDateTimeIsValid(YDateTime dateTime) { return IsValid(dateTime) ? 1 : 0; }

// Every output is optional and null ones are skipped. The calendar split is the costly part, so it
// runs once for its four fields, and not at all when none of them is wanted.
Y_API YResult YDateTimeDecode(YDateTime dateTime, uint32_t *pYear, uint32_t *pDayOfYear,
                              uint32_t *pMonth, uint32_t *pDay, uint32_t *pDayOfWeek,
                              uint32_t *pHour, uint32_t *pMinute, uint32_t *pSecond,
                              uint32_t *pMillisecond) {
  if (!IsValid(dateTime)) return FailArg(kInvalidArgument, "dateTime");
  if (pYear != nullptr || pDayOfYear != nullptr || pMonth != nullptr || pDay != nullptr) {
    const Date d = DateOf(dateTime);
    if (pYear != nullptr) *pYear = static_cast<uint32_t>(d.year);
    if (pDayOfYear != nullptr) *pDayOfYear = static_cast<uint32_t>(d.dayOfYear);
    if (pMonth != nullptr) *pMonth = static_cast<uint32_t>(d.month);
    if (pDay != nullptr) *pDay = static_cast<uint32_t>(d.day);
  }
  // Day 0, 0001-01-01, was a Monday, hence the + 1 that makes Sunday 0. Day 719162 gives 719163 %
  // 7 = 4, and 1970-01-01 was a Thursday.
  if (pDayOfWeek != nullptr) *pDayOfWeek = static_cast<uint32_t>((dateTime / kTicksPerDay + 1) % 7);
  if (pHour != nullptr) *pHour = static_cast<uint32_t>(dateTime / 36000000000LL % 24);
  if (pMinute != nullptr) *pMinute = static_cast<uint32_t>(dateTime / 600000000LL % 60);
  if (pSecond != nullptr) *pSecond = static_cast<uint32_t>(dateTime / kTicksPerSecond % 60);
  if (pMillisecond != nullptr) *pMillisecond = static_cast<uint32_t>(dateTime / kTicksPerMs % 1000);
  return kOk;
}

Y_API YResult YDateTimeGetYear(YDateTime dateTime, uint32_t *pValue) {
  return GetPart(dateTime, pValue, [](int64_t t) { return DateOf(t).year; });
}
Y_API YResult YDateTimeGetMonth(YDateTime dateTime, uint32_t *pValue) {
  return GetPart(dateTime, pValue, [](int64_t t) { return DateOf(t).month; });
}
Y_API YResult YDateTimeGetDay(YDateTime dateTime, uint32_t *pValue) {
  return GetPart(dateTime, pValue, [](int64_t t) { return DateOf(t).day; });
}
Y_API YResult YDateTimeGetDayOfYear(YDateTime dateTime, uint32_t *pValue) {
  return GetPart(dateTime, pValue, [](int64_t t) { return DateOf(t).dayOfYear; });
}
Y_API YResult YDateTimeGetDayOfWeek(YDateTime dateTime, uint32_t *pValue) {
  return GetPart(dateTime, pValue, [](int64_t t) { return (t / kTicksPerDay + 1) % 7; });
}
Y_API YResult YDateTimeGetHour(YDateTime dateTime, uint32_t *pValue) {
  return GetPart(dateTime, pValue, [](int64_t t) { return t / 36000000000LL % 24; });
}
Y_API YResult YDateTimeGetMinute(YDateTime dateTime, uint32_t *pValue) {
  return GetPart(dateTime, pValue, [](int64_t t) { return t / 600000000LL % 60; });
}
Y_API YResult YDateTimeGetSecond(YDateTime dateTime, uint32_t *pValue) {
  return GetPart(dateTime, pValue, [](int64_t t) { return t / kTicksPerSecond % 60; });
}
Y_API YResult YDateTimeGetMillisecond(YDateTime dateTime, uint32_t *pValue) {
  return GetPart(dateTime, pValue, [](int64_t t) { return t / kTicksPerMs % 1000; });
}
Y_API YResult YDateTimeGetTicks(YDateTime dateTime, int64_t *pValue) {
  return GetValue(dateTime, pValue, [](int64_t t) { return t; });
}
Y_API YResult YDateTimeGetDate(YDateTime dateTime, YDateTime *pValue) {
  // Removing the remainder of the day leaves midnight of the same date, still a valid value.
  return GetValue(dateTime, pValue, [](int64_t t) { return t - t % kTicksPerDay; });
}
Y_API YResult YDateTimeGetTimeOfDay(YDateTime dateTime, YTimeSpan *pValue) {
  return GetValue(dateTime, pValue, [](int64_t t) { return t % kTicksPerDay; });
}

Y_API YResult YDateTimeAddTimeSpan(YDateTime dateTime, YTimeSpan timeSpan, YDateTime *pResult) {
  return AddSpan(dateTime, timeSpan, pResult);
}
Y_API YResult YDateTimeAddTicks(YDateTime dateTime, int64_t ticks, YDateTime *pResult) {
  return AddSpan(dateTime, ticks, pResult);
}
Y_API YResult YDateTimeAddMilliseconds(YDateTime dateTime, double value, YDateTime *pResult) {
  return AddAmount<&YTimeSpanCreateFromMilliseconds>(dateTime, value, pResult);
}
Y_API YResult YDateTimeAddSeconds(YDateTime dateTime, double value, YDateTime *pResult) {
  return AddAmount<&YTimeSpanCreateFromSeconds>(dateTime, value, pResult);
}
Y_API YResult YDateTimeAddMinutes(YDateTime dateTime, double value, YDateTime *pResult) {
  return AddAmount<&YTimeSpanCreateFromMinutes>(dateTime, value, pResult);
}
Y_API YResult YDateTimeAddHours(YDateTime dateTime, double value, YDateTime *pResult) {
  return AddAmount<&YTimeSpanCreateFromHours>(dateTime, value, pResult);
}
Y_API YResult YDateTimeAddDays(YDateTime dateTime, double value, YDateTime *pResult) {
  return AddAmount<&YTimeSpanCreateFromDays>(dateTime, value, pResult);
}

// Moves by whole months, keeps the time of day to the tick and shortens the day where the target
// month is too short. 2024-01-31 minus 2 months: month 1 - 2 = -1 becomes 11 of 2023, and day 31
// becomes 30.
Y_API YResult YDateTimeAddMonths(YDateTime dateTime, int32_t months, YDateTime *pResult) {
  if (months < -120000 || months > 120000) return FailArg(kArgumentOutOfRange, "value");
  Y_CHECK_NULL(pResult);
  if (!IsValid(dateTime)) return FailArg(kInvalidArgument, "dateTime");
  const Date d = DateOf(dateTime);
  int32_t year = d.year + months / 12;
  // The remainder takes the sign of months, so the sum lies between -10 and 23 and a single
  // correction by 12 is enough.
  int32_t month = d.month + months % 12;
  if (month < 1) {
    month += 12;
    --year;
  } else if (month > 12) {
    month -= 12;
    ++year;
  }
  if (year < 1 || year > 9999) return FailArg(kArgumentOutOfRange, "value");
  const int32_t last = DaysInMonth(year, month);
  const int32_t day = d.day < last ? d.day : last;
  *pResult = DaysOf(year, month, day) * kTicksPerDay + dateTime % kTicksPerDay;
  return kOk;
}

Y_API YResult YDateTimeAddYears(YDateTime dateTime, int32_t years, YDateTime *pResult) {
  // Bounding years first keeps the multiplication from overflowing, and 10000 * 12 is exactly the
  // limit that YDateTimeAddMonths accepts. From 29 February to a common year the result is the
  // 28th.
  if (years < -10000 || years > 10000) return FailArg(kArgumentOutOfRange, "value");
  return YDateTimeAddMonths(dateTime, years * 12, pResult);
}

Y_API YResult YDateTimeSubtract(YDateTime value1, YDateTime value2, YTimeSpan *pTimeSpan) {
  if (!IsValid(value1)) return FailArg(kInvalidArgument, "value1");
  if (!IsValid(value2)) return FailArg(kInvalidArgument, "value2");
  Y_CHECK_NULL(pTimeSpan);
  *pTimeSpan = value1 - value2;
  return kOk;
}

Y_API YResult YDateTimeSubtractTimeSpan(YDateTime dateTime, YTimeSpan timeSpan,
                                        YDateTime *pResult) {
  if (!IsValid(dateTime)) return FailArg(kInvalidArgument, "dateTime");
  Y_CHECK_NULL(pResult);
  int64_t difference = 0;
  // Subtracts directly instead of adding the negated span, because the most negative 64-bit span
  // has no positive counterpart.
  if (__builtin_sub_overflow(dateTime, timeSpan, &difference) || !IsValid(difference))
    return FailArg(kArgumentOutOfRange, "timeSpan");
  *pResult = difference;
  return kOk;
}

Y_API YResult YDateTimeCompare(YDateTime value1, YDateTime value2, int32_t *pResult) {
  if (!IsValid(value1)) return FailArg(kInvalidArgument, "value1");
  if (!IsValid(value2)) return FailArg(kInvalidArgument, "value2");
  Y_CHECK_NULL(pResult);
  *pResult = value1 < value2 ? -1 : value1 > value2 ? 1 : 0;
  return kOk;
}

// Unlike LocalNow, this tests the pointer before it reads the clock.
Y_API YResult YDateTimeGetUtcNow(YDateTime *pValue) {
  Y_CHECK_NULL(pValue);
  int64_t ticks = 0;
  if (YResult r = ReadClock(&ticks); r < 0) return r;
  *pValue = ticks;
  return kOk;
}

Y_API YResult YDateTimeGetNow(YDateTime *pValue) { return LocalNow(false, pValue); }

Y_API YResult YDateTimeGetToday(YDateTime *pValue) { return LocalNow(true, pValue); }

// The input is taken as universal time. Converting a result a second time adds the offset again,
// as the value carries no mark of its zone.
Y_API YResult YDateTimeToLocalTime(YDateTime dateTime, YDateTime *pValue) {
  return ConvertZone<&LocalOf>(dateTime, pValue, "pValue");
}

Y_API YResult YDateTimeToUniversalTime(YDateTime dateTime, YDateTime *pResult) {
  return ConvertZone<&UniversalOf>(dateTime, pResult, "pResult");
}

Y_API YResult YDateTimeFromOADate(double oaDate, YDateTime *pValue) {
  Y_CHECK_NULL(pValue);
  // Written as a negated range so that NaN, for which both comparisons are false, is refused as
  // well.
  if (!(oaDate > -657435.0 && oaDate < 2958466.0)) return FailArg(kArgumentOutOfRange, "oaDate");
  // Adding half a millisecond away from zero turns the truncating cast into rounding to the
  // nearest millisecond.
  int64_t ms = static_cast<int64_t>(oaDate * 86400000.0 + (oaDate >= 0 ? 0.5 : -0.5));
  // In a negative OLE date the whole part counts days backward but the fraction still counts
  // forward from midnight. -1.25 is -108000000 ms; the formula gives -172800000 + 108000000 =
  // -64800000, which is 1899-12-29 06:00.
  if (ms < 0) ms = 2 * 86400000LL * (ms / 86400000LL) - ms;
  // The added constant is kOaEpoch in milliseconds.
  const int64_t total = ms + 59926435200000LL;
  // The upper limit is kMaxTicks in milliseconds. It is still needed after the range test: an
  // oaDate just under 2958466 can round up to the first instant of year 10000.
  if (total < 0 || total > 315537897599999LL) return Fail(kOverflow);
  *pValue = total * kTicksPerMs;
  return kOk;
}

Y_API YResult YDateTimeToOADate(YDateTime dateTime, double *pValue) {
  Y_CHECK_NULL(pValue);
  *pValue = 0.0;
  // Tick 0 stands for an unset date and maps to 0.0 instead of failing as too early.
  if (dateTime == 0) return kOk;
  int64_t ticks = dateTime;
  // A value within the first day is treated as a bare time and placed on 1899-12-30, so 06:00
  // becomes 0.25.
  if (ticks < kTicksPerDay) ticks += kOaEpoch;
  if (ticks < kOaMinTicks) return Fail(kOverflow);
  int64_t ms = (ticks - kOaEpoch) / kTicksPerMs;
  // The reverse of the folding in YDateTimeFromOADate: -64800000 ms becomes -64800000 - 2 *
  // 21600000 = -108000000, or -1.25. Whole days need no change and are left out, since the formula
  // would move them by two days.
  if (ms < 0 && ms % 86400000LL != 0) ms -= 2 * (86400000LL + ms % 86400000LL);
  *pValue = static_cast<double>(ms) / 86400000.0;
  return kOk;
}

// The format is examined before the value, so a bad letter is reported even for an invalid
// dateTime. An empty format means 'G'.
Y_API YResult YDateTimeToStringN(YDateTime dateTime, HYString hFormat, HYString *phString) {
  Y_CHECK_NULL(phString);
  int32_t length = 0;
  char16_t letter = 0;
  if (YResult r = ReadFormatLetter(hFormat, &length, &letter); r < 0) return r;
  if (length > 1) return Fail(kBadFormat, "YDateTime format string length is greater than one");
  if (length == 0) letter = 'G';
  const Layout *layout = nullptr;
  for (const Layout &l : kLayouts)
    if (l.letter == letter) layout = &l;
  if (layout == nullptr)
    return Fail(kBadFormat, "Invalid YDateTime format character in format string");
  if (!IsValid(dateTime)) return FailArg(kInvalidArgument, "dateTime");
  int64_t ticks = dateTime;
  // For 'u' the value is read as local time and shifted to universal, so this format can also fail
  // on a zone error or on a date before 1601.
  if (layout->zulu) {
    if (YResult r = UniversalOf(dateTime, &ticks); r < 0) return r;
  }
  return BuildString<char16_t>(TextLength(*layout), phString,
                               [&](char16_t *out) { WriteDate(ticks, *layout, out); });
}

Y_DEFINE_TO_STRING_AW(YDateTime, YDateTime, dateTime, (void)0)

Y_API YResult YDateTimeTypeOf(HYType *phType) {
  return DeclaredType<kDateTimeDecl>::TypeOf(phType);
}
