#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "string_result.h"
#include "values/time_span_internal.h"
#include "ytest.h"
#include "ycore/time_span.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace {

constexpr int64_t kMs = 10000;

std::string SpanText(int64_t ticks, const char *format) {
  HYString h = nullptr;
  EXPECT_EQ(YTimeSpanToStringA(ticks, format, &h), 0) << format;
  return ytest::TakeText(h);
}

// The parse operation of the type record, as the value conversion calls it.
YResult ParseSpan(const char *text, const char *format, bool tryMode, int64_t *pValue,
                  uint32_t *pResult = nullptr) {
  YString textHeader, formatHeader;
  HYString hText = nullptr, hFormat = nullptr;
  YStringCreateWrapperA(text, -1, &textHeader, &hText);
  if (format != nullptr) YStringCreateWrapperA(format, -1, &formatHeader, &hFormat);
  HYType hType = nullptr;
  EXPECT_EQ(YTimeSpanTypeOf(&hType), 0);
  auto *record = static_cast<YType *>(hType);
  const YResult r = record->pParseValue(hType, hText, hFormat, tryMode ? 1 : 0, pValue, 8, pResult);
  YObjectUnref(hType);
  YStringFree(hText);
  YStringFree(hFormat);
  return r;
}

TEST(TimeSpan, CreateFromAmountsRoundsToWholeMilliseconds) {
  struct Case {
    YResult (*create)(double, YTimeSpan *);
    double value;
    int64_t ticks;
  } cases[] = {
      {YTimeSpanCreateFromMilliseconds, 1.5, 20000},  {YTimeSpanCreateFromMilliseconds, -1.5, -20000},
      {YTimeSpanCreateFromMilliseconds, 0.4, 0},      {YTimeSpanCreateFromSeconds, 1.0, 10000000},
      {YTimeSpanCreateFromMinutes, 1.0, 600000000},   {YTimeSpanCreateFromHours, -2.0, -72000000000},
      {YTimeSpanCreateFromDays, 1.0, 864000000000},
  };
  for (const Case &c : cases) {
    YTimeSpan span = 1;
    EXPECT_EQ(c.create(c.value, &span), 0);
    EXPECT_EQ(span, c.ticks) << c.value;
  }
  YTimeSpan span = 0;
  EXPECT_EQ(YTimeSpanCreateFromDays(INFINITY, &span), -8);
  EXPECT_EQ(YTimeSpanCreateFromDays(NAN, &span), -10);
  EXPECT_LAST_ERROR(-10, "value is NaN", "value");
  EXPECT_EQ(YTimeSpanCreateFromDays(1.0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pTimeSpan");
}

TEST(TimeSpan, CreateKeepsToTheMillisecondRange) {
  YTimeSpan span = 0;
  EXPECT_EQ(YTimeSpanCreate(10675199, 0, 0, 0, 0, &span), 0);
  EXPECT_EQ(YTimeSpanCreate(10675200, 0, 0, 0, 0, &span), -8);
  EXPECT_EQ(YTimeSpanIsTimeValid(10675200, 0, 0, 0, 0), 0);
  EXPECT_EQ(YTimeSpanIsTimeValid(-10675199, -2, 0, 0, 0), 1);
  EXPECT_EQ(YTimeSpanCreate(0, 0, 75, -1, 5, &span), 0);
  EXPECT_EQ(span, (75 * 60000 - 1000 + 5) * kMs);
  EXPECT_EQ(YTimeSpanCreate(0, 0, 0, 0, 0, nullptr), -11);
}

TEST(TimeSpan, ComponentsTruncateTowardZero) {
  const int64_t ticks = -((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * kMs;
  uint32_t d, h, m, s, ms;
  EXPECT_EQ(YTimeSpanDecode(ticks, &d, &h, &m, &s, &ms), 0);
  EXPECT_EQ(static_cast<int32_t>(d), -1);
  EXPECT_EQ(static_cast<int32_t>(h), -2);
  EXPECT_EQ(static_cast<int32_t>(m), -3);
  EXPECT_EQ(static_cast<int32_t>(s), -4);
  EXPECT_EQ(static_cast<int32_t>(ms), -5);
  int32_t v = 0;
  EXPECT_EQ(YTimeSpanGetHours(ticks, &v), 0);
  EXPECT_EQ(v, -2);
  double total = 0;
  EXPECT_EQ(YTimeSpanGetTotalMilliseconds(INT64_MAX, &total), 0);
  EXPECT_EQ(total, 922337203685477.0);
  EXPECT_EQ(YTimeSpanGetTotalSeconds(10000000, &total), 0);
  EXPECT_EQ(total, 1.0);
  EXPECT_EQ(YTimeSpanGetDays(0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
}

TEST(TimeSpan, ArithmeticFailsBeyondSixtyFourBits) {
  YTimeSpan r = 0;
  EXPECT_EQ(YTimeSpanAdd(INT64_MAX, 1, &r), -8);
  EXPECT_EQ(YTimeSpanSubtract(INT64_MIN, 1, &r), -8);
  EXPECT_EQ(YTimeSpanNegate(INT64_MIN, &r), -8);
  EXPECT_EQ(YTimeSpanDuration(INT64_MIN, &r), -8);
  EXPECT_EQ(YTimeSpanDuration(-5, &r), 0);
  EXPECT_EQ(r, 5);
  int32_t c = 0;
  EXPECT_EQ(YTimeSpanCompare(1, 2, &c), 0);
  EXPECT_EQ(c, -1);
  EXPECT_EQ(YTimeSpanCompare(2, 1, &c), 0);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(YTimeSpanAdd(1, 1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pResult");
}

TEST(TimeSpan, TextLayouts) {
  const int64_t sample = ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * kMs;
  struct Case {
    int64_t ticks;
    const char *format;
    const char *text;
  } cases[] = {
      {0, "c", "00:00:00"},
      {0, "G", "0.00:00:00.0000000"},
      {0, "g", "0:00:00"},
      {0, nullptr, "00:00:00"},
      {0, "", "00:00:00"},
      {sample, "c", "1.02:03:04.0050000"},
      {sample, "T", "1.02:03:04.0050000"},
      {sample, "g", "1.2:03:04.5"},
      {-sample, "G", "-1.02:03:04.0050000"},
      {-1, "c", "-00:00:00"},
      {15000, "c", "00:00:00.0010000"},
      {50 * kMs, "g", "0:00:00.50"},
      {INT64_MIN, "c", "-10675199.02:48:05.4770000"},
  };
  for (const Case &c : cases) EXPECT_EQ(SpanText(c.ticks, c.format), c.text) << c.format;
  HYString h = nullptr;
  EXPECT_EQ(YTimeSpanToStringA(0, "cc", &h), -13);
  EXPECT_LAST_ERROR(-13, "YTimeSpan format string length is greater than one");
  EXPECT_EQ(YTimeSpanToStringW(0, u"x", &h), -13);
  EXPECT_LAST_ERROR(-13, "Invalid YTimeSpan format character in format string");
  EXPECT_EQ(YTimeSpanToStringA(0, "cc", nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phString");
}

TEST(TimeSpan, ParseThroughTheRecord) {
  struct Case {
    const char *text, *format;
    int64_t ticks;
  } cases[] = {
      {"1.02:03:04.0050000", "c", 937840050000LL},
      {"00:75:00", "c", 45000000000LL},
      {"-00:00:01", "c", -10000000},
      {"2:03:04.5", "g", ((2 * 60 + 3) * 60 + 4) * 1000 * kMs + 5 * kMs},
      {"1.02:03:04.0050000", "G", 937840050000LL},
      {"00:00:00", nullptr, 0},
  };
  for (const Case &c : cases) {
    int64_t v = 7;
    EXPECT_EQ(ParseSpan(c.text, c.format, false, &v), 0) << c.text;
    EXPECT_EQ(v, c.ticks) << c.text;
  }
  struct Bad {
    const char *text, *format, *message;
  } bad[] = {
      {"2:03:04", "c", "Hours is not fixed of length 2 in YTimeSpan string"},
      {"02:03:04.0000000", "G", "Day field not found in YTimeSpan string"},
      {"5", "c", "Invalid field count in YTimeSpan string"},
      {"1.5", "c", "Invalid field count in YTimeSpan string"},
      {"5", "G", "Fractional field not found in YTimeSpan string"},
      {"1.02:03:04", "G", "Fractional field not found in YTimeSpan string"},
      {"00:0:00", "c", "Minutes is not fixed of length 2 in YTimeSpan string"},
      {"00:00:0", "c", "Seconds is not fixed of length 2 in YTimeSpan string"},
      {"00:00:00.123", "c", "Milliseconds is not fixed of length 7 in YTimeSpan string"},
      {"00:00:00.", "c", "Invalid field count in YTimeSpan string"},
  };
  for (const Bad &b : bad) {
    int64_t v = 7;
    EXPECT_EQ(ParseSpan(b.text, b.format, false, &v), -13) << b.text;
    EXPECT_LAST_ERROR(-13, b.message);
    EXPECT_EQ(v, 7);
    uint32_t ok = 1;
    EXPECT_EQ(ParseSpan(b.text, b.format, true, &v, &ok), 0) << b.text;
    EXPECT_EQ(ok, 0u);
    EXPECT_TRUE(ytest::TakeLastError().empty());
  }
  int64_t v = 0;
  EXPECT_EQ(ParseSpan("10675200.00:00:00", "c", false, &v), -8);
  ytest::ClearLastError();
}

TEST(TimeSpan, FieldParserFailuresStayErrorsInTryMode) {
  int64_t v = 0;
  uint32_t ok = 1;
  EXPECT_EQ(ParseSpan("aa:00:00", "c", true, &v, &ok), -13);
  EXPECT_LAST_ERROR(-13, "Unexpected non-digit character");
  EXPECT_EQ(ok, 0u);
  EXPECT_EQ(ParseSpan("00:00:00", "cc", true, &v, &ok), -13);
  EXPECT_LAST_ERROR(-13, "YTimeSpan format string length is greater than one");
  EXPECT_EQ(ParseSpan("00:00:00", "c", true, &v, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pResult");
}

TEST(TimeSpan, RandomSpansRoundTripEveryLayout) {
  std::mt19937_64 rng(12);
  std::uniform_int_distribution<int64_t> ms(-922337203685477LL, 922337203685477LL);
  for (int i = 0; i < 2000; ++i) {
    const int64_t ticks = ms(rng) / (i % 3 == 0 ? 1000000 : 1) * kMs;
    for (const char *format : {"c", "G", "g"}) {
      int64_t back = 0;
      const std::string text = SpanText(ticks, format);
      ASSERT_EQ(ParseSpan(text.c_str(), format, false, &back), 0) << text;
      EXPECT_EQ(back, ticks) << text;
    }
  }
}

TEST(TimeSpan, RecordFields) {
  HYType hType = nullptr;
  ASSERT_EQ(YTimeSpanTypeOf(&hType), 0);
  const YType *t = static_cast<YType *>(hType);
  EXPECT_EQ(t->typeCode, YTCTimeSpan);
  EXPECT_EQ(t->size, 320u);
  EXPECT_EQ(t->instanceSize, 8u);
  EXPECT_EQ(t->attributes, YAPublic);
  EXPECT_EQ(t->parsable, 1u);
  EXPECT_EQ(t->comparable, 1u);
  int32_t c = 0;
  const int64_t a = 1, b = 2;
  EXPECT_EQ(t->pCompareValue(&a, 8, &b, 8, &c), 0);
  EXPECT_LT(c, 0);
  HYString h = nullptr;
  EXPECT_EQ(t->pValueToString(&a, 4, nullptr, &h), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "valueSize");
  YObjectUnref(hType);
}

}  // namespace
