/*
 * Checks dates and times kept as a 64-bit count of 100-nanosecond ticks since 0001-01-01, from
 * building and splitting them to arithmetic, text, the clock and the time zone. At builds expected
 * values with YDateTimeCreate, so a fault there would show in many tests; decoding is compared
 * with gmtime_r as an independent source. Some tests change state of the whole process: the
 * procedures in gSystemTime, put back by SystemTimeSwap, and the TZ variable, put back by
 * ZoneTest. Such tests must not run while other threads read the time.
 */
#include <gtest/gtest.h>

#include <errno.h>
#include <stdlib.h>
#include <time.h>

#include <random>
#include <thread>
#include <vector>
#include <string>

#include "core/type_registry.h"
#include "platform/system_time.h"
#include "string_result.h"
#include "ytest.h"
#include "ycore/date_time.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace {

// The last tick of 9999-12-31; one more would be the first tick of the year 10000.
constexpr int64_t kMaxTicks = 3155378975999999999LL;
// The ticks from 0001-01-01 to 1970-01-01: 719162 days of 864000000000 ticks.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

YDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  YDateTime t = 0;
  EXPECT_EQ(YDateTimeCreate(y, mo, d, h, mi, s, ms, &t), 0);
  return t;
}

std::string DateText(YDateTime t, const char *format) {
  HYString h = nullptr;
  EXPECT_EQ(YDateTimeToStringA(t, format, &h), 0) << format;
  return ytest::TakeText(h);
}

// Fields are checked from the year down, so the row with year 0, month 13 and day 40 names the
// year. 1900 has no February 29, since a century year is a leap year only when 400 divides it.
TEST(DateTime, CreateChecksFieldsInOrder) {
  YDateTime t = 0;
  struct Case {
    int y, mo, d, h, mi, s, ms;
    const char *bad;
  } cases[] = {
      {2024, 2, 30, 0, 0, 0, 0, "day"},     {2023, 2, 29, 0, 0, 0, 0, "day"},
      {1900, 2, 29, 0, 0, 0, 0, "day"},     {0, 13, 40, 0, 0, 0, 0, "year"},
      {2000, 13, 1, 0, 0, 0, 0, "month"},   {2000, 1, 1, 24, 0, 0, 0, "hour"},
      {2000, 1, 1, 0, 60, 0, 0, "minute"},  {2000, 1, 1, 0, 0, 60, 0, "second"},
      {2000, 1, 1, 0, 0, 0, 1000, "millisecond"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(YDateTimeCreate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, &t), -12) << c.bad;
    EXPECT_LAST_ERROR(-12, nullptr, c.bad);
    EXPECT_EQ(YDateTimeIsDateTimeValid(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), 0);
  }
  EXPECT_EQ(YDateTimeCreate(2000, 2, 29, 0, 0, 0, 0, &t), 0);
  EXPECT_EQ(YDateTimeCreate(2000, 2, 29, 0, 0, 0, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pDateTime");
  EXPECT_EQ(YDateTimeCreateFromTicks(kMaxTicks + 1, &t), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "ticks");
  YBoolean leap = 0;
  EXPECT_EQ(YDateTimeIsLeapYear(2000, &leap), 0);
  EXPECT_EQ(leap, 1);
  int32_t days = 0;
  EXPECT_EQ(YDateTimeDaysInMonth(2024, 2, &days), 0);
  EXPECT_EQ(days, 29);
  EXPECT_EQ(YDateTimeIsValid(kMaxTicks), 1);
  EXPECT_EQ(YDateTimeIsValid(-1), 0);
}

TEST(DateTime, DecodeAgreesWithGmtimeForRandomValues) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int64_t> ticks(0, kMaxTicks);
  for (int i = 0; i < 100000; ++i) {
    const int64_t t = ticks(rng);
    const int64_t ms = t / 10000;
    // Division in C++ rounds toward zero, but seconds before 1970 have to round down. One tick
    // before the epoch gives 0 - 1 = -1, the second that holds it, not 0.
    const time_t seconds = static_cast<time_t>((t - kUnixEpochTicks) / 10000000 -
                                               ((t - kUnixEpochTicks) % 10000000 < 0 ? 1 : 0));
    tm g{};
    ASSERT_NE(gmtime_r(&seconds, &g), nullptr);
    uint32_t y, yd, mo, d, wd, h, mi, s, mss;
    ASSERT_EQ(YDateTimeDecode(t, &y, &yd, &mo, &d, &wd, &h, &mi, &s, &mss), 0);
    // gmtime_r counts years from 1900 and months and days of the year from zero, so these are
    // shifted. Weekdays start with Sunday as 0 on both sides.
    ASSERT_EQ(static_cast<int>(y), g.tm_year + 1900) << t;
    ASSERT_EQ(static_cast<int>(yd), g.tm_yday + 1) << t;
    ASSERT_EQ(static_cast<int>(mo), g.tm_mon + 1) << t;
    ASSERT_EQ(static_cast<int>(d), g.tm_mday) << t;
    ASSERT_EQ(static_cast<int>(wd), g.tm_wday) << t;
    ASSERT_EQ(static_cast<int>(h), g.tm_hour);
    ASSERT_EQ(static_cast<int>(mi), g.tm_min);
    ASSERT_EQ(static_cast<int>(s), g.tm_sec);
    ASSERT_EQ(static_cast<int64_t>(mss), ms % 1000);
    YDateTime back = 0;
    ASSERT_EQ(YDateTimeCreate(y, mo, d, h, mi, s, mss, &back), 0);
    // Creating from fields is exact to the millisecond, so the lower ticks are lost: 12345678
    // ticks come back as 12340000.
    ASSERT_EQ(back, ms * 10000);
  }
}

TEST(DateTime, GettersCheckTheirArgumentsInOrder) {
  uint32_t v = 0;
  // Tick 0 falls on a Monday, which is day 1.
  EXPECT_EQ(YDateTimeGetDayOfWeek(0, &v), 0);
  EXPECT_EQ(v, 1u);
  // Both arguments are bad, and the null pointer is reported first. YDateTimeGetTicks and
  // YDateTimeDecode below do it the other way round and report the date first.
  EXPECT_EQ(YDateTimeGetYear(-1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  EXPECT_EQ(YDateTimeGetYear(-1, &v), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "dateTime");
  int64_t ticks = 0;
  EXPECT_EQ(YDateTimeGetTicks(-1, nullptr), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "dateTime");
  EXPECT_EQ(YDateTimeGetTicks(5, &ticks), 0);
  YTimeSpan tod = 0;
  EXPECT_EQ(YDateTimeGetTimeOfDay(At(2024, 5, 6, 7, 8, 9), &tod), 0);
  EXPECT_EQ(tod, ((7 * 60 + 8) * 60 + 9) * 10000000LL);
  EXPECT_EQ(YDateTimeDecode(-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr),
            -10);
  ytest::ClearLastError();
}

TEST(DateTime, Arithmetic) {
  YDateTime r = 0;
  // The day is cut to the length of the target month, so January 31 becomes February 29 in 2024.
  // The time of day is kept, as the next case shows.
  EXPECT_EQ(YDateTimeAddMonths(At(2024, 1, 31), 1, &r), 0);
  EXPECT_EQ(r, At(2024, 2, 29));
  EXPECT_EQ(YDateTimeAddMonths(At(2024, 1, 31, 5), -1, &r), 0);
  EXPECT_EQ(r, At(2023, 12, 31, 5));
  EXPECT_EQ(YDateTimeAddMonths(At(9999, 12, 1), 1, &r), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "value");
  EXPECT_EQ(YDateTimeAddMonths(0, 120001, &r), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "value");
  EXPECT_EQ(YDateTimeAddYears(At(2024, 2, 29), 1, &r), 0);
  EXPECT_EQ(r, At(2025, 2, 28));
  // Negating INT64_MIN does not fit in 64 bits, so this subtraction cannot simply add the negated
  // span. The addition below would overflow as well, and both must be reported as a bad timeSpan.
  EXPECT_EQ(YDateTimeSubtractTimeSpan(0, INT64_MIN, &r), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "timeSpan");
  EXPECT_EQ(YDateTimeAddTimeSpan(kMaxTicks, INT64_MAX, &r), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "timeSpan");
  EXPECT_EQ(YDateTimeAddDays(0, 1.5, &r), 0);
  EXPECT_EQ(r, 1296000000000LL);
  EXPECT_EQ(YDateTimeAddHours(0, NAN, &r), -10);
  EXPECT_LAST_ERROR(-10, "value is NaN", "value");
  YTimeSpan span = 0;
  EXPECT_EQ(YDateTimeSubtract(At(2024, 1, 2), At(2024, 1, 1), &span), 0);
  EXPECT_EQ(span, 864000000000LL);
  EXPECT_EQ(YDateTimeSubtract(0, -1, &span), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "value2");
  int32_t c = 0;
  EXPECT_EQ(YDateTimeCompare(1, 2, &c), 0);
  EXPECT_EQ(c, -1);
}

// Day 0 is 1899-12-30. The fraction counts forward from midnight even when the day is negative, so
// 18:00 on December 29 is day -1 with fraction 0.75, written -1.75 and not -0.25.
TEST(DateTime, OleAutomationDates) {
  double oa = 1;
  EXPECT_EQ(YDateTimeToOADate(At(1899, 12, 30, 12), &oa), 0);
  EXPECT_EQ(oa, 0.5);
  EXPECT_EQ(YDateTimeToOADate(At(1899, 12, 29, 18), &oa), 0);
  EXPECT_EQ(oa, -1.75);
  YDateTime t = 0;
  EXPECT_EQ(YDateTimeFromOADate(-1.75, &t), 0);
  EXPECT_EQ(t, At(1899, 12, 29, 18));
  // 2958465 is 9999-12-31, so this is the first day past the range.
  EXPECT_EQ(YDateTimeFromOADate(2958466.0, &t), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "oaDate");
  // A date in the year 50 is too early for this format: the call fails and still sets the output
  // to 0. Tick 0 is an exception and converts to 0 without an error.
  EXPECT_EQ(YDateTimeToOADate(At(50, 1, 1), &oa), -8);
  EXPECT_EQ(oa, 0.0);
  ytest::ClearLastError();
  EXPECT_EQ(YDateTimeToOADate(0, &oa), 0);
  EXPECT_EQ(oa, 0.0);
}

TEST(DateTime, TextLayouts) {
  const YDateTime t = At(2024, 7, 1, 9, 5, 3, 42);
  // A null format acts as "G". Case matters for some letters: "F" and "T" show seconds, "f" and
  // "t" do not. Milliseconds are cut, not rounded, so the largest value ends in .999.
  struct Case {
    YDateTime value;
    const char *format, *text;
  } cases[] = {
      {0, "G", "0001-01-01 00:00:00"},
      {kMaxTicks, "G", "9999-12-31 23:59:59"},
      {kMaxTicks, "O", "9999-12-31T23:59:59.999"},
      {t, nullptr, "2024-07-01 09:05:03"},
      {t, "D", "2024-07-01"}, {t, "d", "2024-07-01"}, {t, "F", "2024-07-01 09:05:03"},
      {t, "g", "2024-07-01 09:05"}, {t, "f", "2024-07-01 09:05"}, {t, "T", "09:05:03"},
      {t, "t", "09:05"}, {t, "s", "2024-07-01T09:05:03"}, {t, "o", "2024-07-01T09:05:03.042"},
  };
  for (const Case &c : cases) EXPECT_EQ(DateText(c.value, c.format), c.text) << c.format;
  HYString h = nullptr;
  EXPECT_EQ(YDateTimeToStringA(t, "GG", &h), -13);
  EXPECT_LAST_ERROR(-13, "YDateTime format string length is greater than one");
  // The small letters "s" and "u" are valid formats, but their capitals are not.
  for (const char *bad : {"X", "S", "U"}) {
    EXPECT_EQ(YDateTimeToStringA(t, bad, &h), -13);
    EXPECT_LAST_ERROR(-13, "Invalid YDateTime format character in format string");
  }
  EXPECT_EQ(YDateTimeToStringA(-1, "G", &h), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "dateTime");
  // The format is bad too, so this shows that the output pointer is checked first.
  EXPECT_EQ(YDateTimeToStringW(t, u"GG", nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phString");
}

// Replaces the system procedures for a test and puts them back.
struct SystemTimeSwap {
  // The whole set of procedures is saved and the destructor restores it, even when a failed ASSERT
  // leaves the test early.
  SystemTimeSwap() : saved(yplat::gSystemTime) {}
  ~SystemTimeSwap() { yplat::gSystemTime = saved; }
  yplat::SystemTimeProcs saved;
};

TEST(DateTime, ClockPastTheRangeOverflows) {
  SystemTimeSwap swap;
  // The clock counts from 1601. Adding the 504911232000000000 ticks before that year gives
  // 3155378976000000000, just one past kMaxTicks.
  yplat::gSystemTime.readClock = [](int64_t *p) {
    *p = 2650467744000000000LL;
    return 0;
  };
  YDateTime t = 0;
  EXPECT_EQ(YDateTimeGetUtcNow(&t), -8);
  ytest::ClearLastError();
  EXPECT_EQ(YDateTimeGetNow(nullptr), -8);  // the clock is read before pValue is checked
  ytest::ClearLastError();
  EXPECT_EQ(YDateTimeGetToday(nullptr), -8);
  ytest::ClearLastError();
  EXPECT_EQ(YDateTimeGetUtcNow(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
}

TEST(DateTime, NowFollowsTheClock) {
  SystemTimeSwap swap;
  yplat::gSystemTime.readClock = [](int64_t *p) {
    *p = 133604208001234567LL;  // 2024-05-19 ... universal
    return 0;
  };
  YDateTime t = 0;
  ASSERT_EQ(YDateTimeGetUtcNow(&t), 0);
  EXPECT_EQ(t, 133604208001234567LL + 504911232000000000LL);
  YDateTime today = 0;
  ASSERT_EQ(YDateTimeGetToday(&today), 0);
  // Tick 0 is a midnight, so a date without a time of day is a whole multiple of the ticks in a
  // day.
  EXPECT_EQ(today % 864000000000LL, 0);
}

// A zone under the TZ rule of central Europe, set for each test.
class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *tz = getenv("TZ");
    hadTz_ = tz != nullptr;
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    if (hadTz_) savedTz_ = tz;
    // POSIX offsets count westward, so CET-1 is one hour ahead of universal time. Summer time adds
    // another hour, from the last Sunday of March to the last Sunday of October.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  }
  void TearDown() override {
    // A variable that was not set before has to be removed, not set to an empty text. The C
    // library rereads the zone at tzset, so that comes last.
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  bool hadTz_ = false;
  std::string savedTz_;
};

TEST_F(ZoneTest, ToLocalTime) {
  // On 2024-10-27 the clocks go back at 01:00 universal time, so 00:30 and 01:30 both become 02:30
  // local. The last row shows that ticks below a second pass through unchanged.
  struct Case {
    YDateTime universal, local;
  } cases[] = {
      {At(2024, 1, 15, 12), At(2024, 1, 15, 13)},
      {At(2024, 7, 1, 12), At(2024, 7, 1, 14)},
      {At(2024, 10, 27, 0, 30), At(2024, 10, 27, 2, 30)},
      {At(2024, 10, 27, 1, 30), At(2024, 10, 27, 2, 30)},
      {At(2024, 7, 1, 12) + 1234567, At(2024, 7, 1, 14) + 1234567},
  };
  for (const Case &c : cases) {
    YDateTime local = 0;
    ASSERT_EQ(YDateTimeToLocalTime(c.universal, &local), 0);
    EXPECT_EQ(local, c.local) << DateText(c.universal, "O");
  }
  YDateTime local = 0;
  // Local conversion works from 1601 on; an earlier date overflows instead of being called
  // invalid.
  EXPECT_EQ(YDateTimeToLocalTime(At(1600, 12, 31), &local), -8);
  ytest::ClearLastError();
  EXPECT_EQ(YDateTimeToLocalTime(-1, &local), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "dateTime");
}

TEST_F(ZoneTest, ToUniversalTime) {
  // The skipped 02:30 on March 31 takes the winter offset of one hour and gives 01:30 universal,
  // which converts back to 03:30 local. So the round trip does not hold for every local time.
  struct Case {
    YDateTime local, universal;
  } cases[] = {
      {At(2024, 7, 1, 12), At(2024, 7, 1, 10)},
      {At(2024, 1, 15, 12), At(2024, 1, 15, 11)},
      {At(2024, 10, 27, 2, 30), At(2024, 10, 27, 0, 30)},  // repeated: the first
      {At(2024, 3, 31, 2, 30), At(2024, 3, 31, 1, 30)},    // skipped: the offset before
      {At(2024, 7, 1, 12) + 9999, At(2024, 7, 1, 10) + 9999},
  };
  for (const Case &c : cases) {
    YDateTime universal = 0;
    ASSERT_EQ(YDateTimeToUniversalTime(c.local, &universal), 0);
    EXPECT_EQ(universal, c.universal) << DateText(c.local, "O");
  }
  // The "u" format takes the value as local time and converts it before writing the Z.
  EXPECT_EQ(DateText(At(2024, 7, 1, 12), "u"), "2024-07-01 10:00:00Z");
  EXPECT_EQ(YDateTimeToUniversalTime(0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pResult");
  YDateTime universal = 0;
  EXPECT_EQ(YDateTimeToUniversalTime(At(1600, 1, 1), &universal), -8);
  ytest::ClearLastError();
}

TEST_F(ZoneTest, AChangedZoneIsSeen) {
  YDateTime local = 0;
  ASSERT_EQ(YDateTimeToLocalTime(At(2024, 1, 15, 12), &local), 0);
  EXPECT_EQ(local, At(2024, 1, 15, 13));
  // EST5 is five hours behind, so 12:00 becomes 07:00. No tzset is called here: the conversion has
  // to notice the change itself.
  setenv("TZ", "EST5", 1);
  ASSERT_EQ(YDateTimeToLocalTime(At(2024, 1, 15, 12), &local), 0);
  EXPECT_EQ(local, At(2024, 1, 15, 7));
}

TEST_F(ZoneTest, FailingZoneIsAWin32Error) {
  SystemTimeSwap swap;
  yplat::gSystemTime.zoneOffset = [](int64_t, int64_t *) { return EOVERFLOW; };
  YDateTime local = 0;
  EXPECT_LT(YDateTimeToLocalTime(At(2024, 1, 15), &local), 0);
  const auto chain = ytest::TakeLastError();
  // The text may be in any error of the chain, so the whole chain is searched.
  bool found = false;
  for (const auto &e : chain)
    found |= e.externalCallStack.find("at SystemTimeToTzSpecificLocalTime") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST(DateTime, RecordFields) {
  HYType hType = nullptr;
  ASSERT_EQ(YDateTimeTypeOf(&hType), 0);
  const YType *t = static_cast<YType *>(hType);
  EXPECT_EQ(t->typeCode, YTCDateTime);
  EXPECT_EQ(t->size, 320u);
  EXPECT_EQ(t->parsable, 0u);
  // A type that cannot be parsed has a null procedure, so callers have to look before calling it.
  EXPECT_EQ(t->pParseValue, nullptr);
  uint32_t hash = 0;
  const int64_t v = 0x0000000500000003LL;
  EXPECT_EQ(t->pHashValue(&v, 8, &hash), 0);
  // The two 32-bit halves are combined with exclusive or: 5 ^ 3 is 6, where a sum would give 8.
  EXPECT_EQ(hash, 6u);
  // Both flags are asked for at once. A date keeps the local one and drops the other, while a time
  // span, which has no zone, drops both.
  uint32_t attributes = YALocal | YAGlobal;
  EXPECT_EQ(ycore::YTypeNormalizeAttributes(hType, 1, &attributes), 0);
  EXPECT_EQ(attributes & (YALocal | YAGlobal), static_cast<uint32_t>(YALocal));
  YObjectUnref(hType);
  ASSERT_EQ(YTimeSpanTypeOf(&hType), 0);
  attributes = YALocal | YAGlobal;
  EXPECT_EQ(ycore::YTypeNormalizeAttributes(hType, 1, &attributes), 0);
  EXPECT_EQ(attributes & (YALocal | YAGlobal), 0u);
  YObjectUnref(hType);
}

// Zone conversions, the clock and text from several threads at once: the zone
// is re-read on every call.
TEST(DateTimeThreads, ConversionsFromManyThreads) {
  std::vector<std::thread> threads;
  // Each thread counts in its own element, and the counts are read after the joins, so no lock is
  // needed.
  std::vector<int> failures(8, 0);
  for (int k = 0; k < 8; ++k) {
    threads.emplace_back([k, &failures] {
      std::mt19937_64 rng(k);
      // The dates stay well after 1601, so neither conversion can fail for being out of range.
      std::uniform_int_distribution<int64_t> ticks(At(1700, 1, 1), At(2200, 1, 1));
      for (int i = 0; i < 2000; ++i) {
        const int64_t t = ticks(rng);
        YDateTime local = 0, back = 0, now = 0;
        HYString h = nullptr;
        // Only the return codes count. The value converted back is not compared, since a repeated
        // local hour leads back to its first occurrence.
        if (YDateTimeToLocalTime(t, &local) < 0 || YDateTimeToUniversalTime(local, &back) < 0 ||
            YDateTimeGetNow(&now) < 0 || YDateTimeToStringA(t, "O", &h) < 0)
          ++failures[k];
        YStringFree(h);
      }
    });
  }
  for (auto &t : threads) t.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
