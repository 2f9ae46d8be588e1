// YTimeSpan: creation, components, arithmetic, text and the parse operation
// of its type record.
#include "ycore/time_span.h"

#include <cmath>
#include <cstring>

#include "core/check.h"
#include "core/text_arg.h"
#include "values/text_out.h"
#include "values/time_span_internal.h"
#include "values/value_ops.h"
#include "values/value_record.h"
#include "ycore/integer.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

constexpr int64_t kTicksPerMs = 10000;
constexpr int64_t kMaxMs = INT64_MAX / kTicksPerMs;  // 922337203685477

// Total whole milliseconds of the fields; false beyond the span range.
bool FieldsToMs(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t ms,
                int64_t *pTotal) {
  // 32-bit fields cannot overflow 64 bits here: |days| × 86400000 < 2^58.
  const int64_t total = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + ms;
  if (total > kMaxMs || total < -kMaxMs) return false;
  *pTotal = total;
  return true;
}

YResult CreateFromAmount(double value, double unit, YTimeSpan *pTimeSpan) {
  Y_CHECK_NULL(pTimeSpan);
  if (std::isnan(value)) return Fail(kInvalidArgument, "value is NaN", "value");
  const double ms = value >= 0 ? value * unit + 0.5 : value * unit - 0.5;
  if (!(ms >= -static_cast<double>(kMaxMs) && ms <= static_cast<double>(kMaxMs)))
    return Fail(kOverflow);
  *pTimeSpan = static_cast<int64_t>(ms) * kTicksPerMs;
  return kOk;
}

struct Components {
  int64_t days, hours, minutes, seconds, ms;
};

Components ComponentsOf(int64_t ticks) {
  return {ticks / 864000000000LL, (ticks / 36000000000LL) % 24, (ticks / 600000000LL) % 60,
          (ticks / 10000000LL) % 60, (ticks / 10000) % 1000};
}

template <class V, class Get>
YResult GetPart(YTimeSpan timeSpan, V *pValue, Get get) {
  Y_CHECK_NULL(pValue);
  *pValue = static_cast<V>(get(timeSpan));
  return kOk;
}

// The text in one of the three layouts into out (null: only counts).
template <class Ch>
int32_t SpanText(int64_t ticks, char16_t letter, Ch *out) {
  const bool negative = ticks < 0;
  // Whole milliseconds, as an unsigned magnitude (INT64_MIN has no positive).
  const int64_t wholeMs = ticks / kTicksPerMs;
  const uint64_t ms =
      negative ? 0 - static_cast<uint64_t>(wholeMs) : static_cast<uint64_t>(wholeMs);
  const uint64_t days = ms / 86400000, hours = ms / 3600000 % 24, minutes = ms / 60000 % 60,
                 seconds = ms / 1000 % 60, millis = ms % 1000;
  const bool general = letter == 'G', shortForm = letter == 'g';
  const bool withDays = general || days != 0;
  const bool withFraction = general || millis != 0;
  const int hourDigits = shortForm && hours < 10 ? 1 : 2;
  const int fractionDigits = shortForm ? DecimalDigits(millis) : 7;
  const int32_t length = (negative ? 1 : 0) + (withDays ? DecimalDigits(days) + 1 : 0) +
                         hourDigits + 6 + (withFraction ? 1 + fractionDigits : 0);
  if (out == nullptr) return length;
  Ch *p = out;
  if (negative) *p++ = '-';
  if (withDays) {
    p = PutDigits(p, days, DecimalDigits(days));
    *p++ = '.';
  }
  p = PutDigits(p, hours, hourDigits);
  *p++ = ':';
  p = PutDigits(p, minutes, 2);
  *p++ = ':';
  p = PutDigits(p, seconds, 2);
  if (withFraction) {
    *p++ = '.';
    p = PutDigits(p, shortForm ? millis : millis * kTicksPerMs, fractionDigits);
  }
  return length;
}

// The format of text and parse: 'c' for empty, else the checked letter.
YResult SpanFormat(HYString hFormat, char16_t *pLetter) {
  int32_t length = 0;
  char16_t letter = 0;
  if (YResult r = ReadFormatLetter(hFormat, &length, &letter); r < 0) return r;
  if (length > 1) return Fail(kBadFormat, "YTimeSpan format string length is greater than one");
  if (length == 0) letter = 'c';
  if (letter == 't' || letter == 'T') letter = 'c';
  if (letter != 'c' && letter != 'g' && letter != 'G')
    return Fail(kBadFormat, "Invalid YTimeSpan format character in format string");
  *pLetter = letter;
  return kOk;
}

// A parse failure that try mode keeps quiet.
struct SpanParser {
  bool tryMode;
  YResult Refuse(const char *message) const { return tryMode ? kOk : Fail(kBadFormat, message); }
};

struct Field {
  const char16_t *p;
  int32_t n;
};

int32_t Find(const char16_t *t, int32_t from, int32_t end, char16_t a, char16_t b) {
  for (int32_t i = from; i < end; ++i)
    if (t[i] == a || t[i] == b) return i;
  return -1;
}

// 0 and *pRefused set when the text has not the layout of the format; a
// field's integer-parser failure is returned as it is.
YResult ParseSpanText(const char16_t *t, int32_t n, char16_t letter, bool tryMode, int64_t *pTicks,
                      bool *pRefused) {
  *pRefused = true;
  const SpanParser parser{tryMode};
  const bool general = letter == 'G', fixed = letter != 'g';
  int32_t pos = 0;
  const bool negative = n > 0 && t[0] == '-';
  if (negative) pos = 1;
  Field days{nullptr, 0}, hours, minutes, seconds, fraction{nullptr, 0};
  const int32_t first = Find(t, pos, n, ':', '.');
  if (first < 0)
    return parser.Refuse(general ? "Fractional field not found in YTimeSpan string"
                                 : "Invalid field count in YTimeSpan string");
  int32_t colon;
  if (t[first] == ':') {
    if (general) return parser.Refuse("Day field not found in YTimeSpan string");
    hours = {t + pos, first - pos};
    colon = first;
  } else {
    days = {t + pos, first - pos};
    colon = Find(t, first + 1, n, ':', ':');
    if (colon < 0) return parser.Refuse("Invalid field count in YTimeSpan string");
    hours = {t + first + 1, colon - first - 1};
  }
  if (fixed && hours.n != 2)
    return parser.Refuse("Hours is not fixed of length 2 in YTimeSpan string");
  const int32_t colon2 = Find(t, colon + 1, n, ':', ':');
  if (colon2 < 0) return parser.Refuse("Invalid field count in YTimeSpan string");
  minutes = {t + colon + 1, colon2 - colon - 1};
  if (minutes.n != 2) return parser.Refuse("Minutes is not fixed of length 2 in YTimeSpan string");
  int32_t dot = Find(t, colon2 + 1, n, '.', '.');
  const int32_t secondsEnd = dot < 0 ? n : dot;
  seconds = {t + colon2 + 1, secondsEnd - colon2 - 1};
  if (seconds.n != 2) return parser.Refuse("Seconds is not fixed of length 2 in YTimeSpan string");
  if (dot < 0) {
    if (general) return parser.Refuse("Fractional field not found in YTimeSpan string");
  } else {
    fraction = {t + dot + 1, n - dot - 1};
    if (fraction.n == 0) return parser.Refuse("Invalid field count in YTimeSpan string");
    if (fixed && fraction.n != 7)
      return parser.Refuse("Milliseconds is not fixed of length 7 in YTimeSpan string");
  }
  int32_t values[5] = {};
  const Field *fields[5] = {&days, &hours, &minutes, &seconds, &fraction};
  for (int i = 0; i < 5; ++i) {
    if (fields[i]->p == nullptr) continue;
    if (YResult r = YInt32ParseStrOrCharsW(fields[i]->p, fields[i]->n, nullptr, &values[i]); r < 0)
      return r;
  }
  int64_t ms = values[4];
  if (fixed) ms /= kTicksPerMs;
  const int64_t sign = negative ? -1 : 1;
  int64_t total = 0;
  if (!FieldsToMs(sign * values[0], sign * values[1], sign * values[2], sign * values[3], sign * ms,
                  &total))
    return tryMode ? kOk : Fail(kOverflow);
  *pRefused = false;
  *pTicks = total * kTicksPerMs;
  return kOk;
}

}  // namespace

YResult ParseTimeSpanValue(HYType, HYString hString, HYString hFormat, uint32_t tryMode,
                           void *pValue, uint64_t valueSize, uint32_t *pResult) {
  const char16_t *text = nullptr;
  int32_t n = 0;
  if (YResult r = BeginParse(hString, tryMode, pValue, valueSize, 8, pResult, &text, &n); r < 0)
    return r;
  char16_t letter = 0;
  if (YResult r = SpanFormat(hFormat, &letter); r < 0) return r;
  int64_t ticks = 0;
  bool refused = true;
  if (YResult r = ParseSpanText(text, n, letter, tryMode != 0, &ticks, &refused); r < 0) return r;
  if (refused) return kOk;  // try mode only: the plain mode failed above
  memcpy(pValue, &ticks, sizeof ticks);
  if (tryMode != 0) *pResult = 1;
  return kOk;
}

namespace {

YResult SpanToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                       HYString *phString) {
  return ValueToStringOp<int64_t, &YTimeSpanToStringN>(pValue, valueSize, hFormat, phString);
}

constexpr TypeDecl kTimeSpanDecl{.szName = u"YTimeSpan",
                                 .typeCode = YTCTimeSpan,
                                 .kind = Y_TYPE_KIND_BASIC,
                                 .instanceSize = 8,
                                 .base = {&YInt64TypeOf, Y_TYPE_RECORD_SIZE, 8},
                                 .equatable = 1,
                                 .comparable = 1,
                                 .parsable = 1,
                                 .value = {.pCompareValue = &YInt64CompareValues,
                                           .pHashValue = &YInt64GetValueHashCode,
                                           .pValueToString = &SpanToStringOp,
                                           .pParseValue = &ParseTimeSpanValue}};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YTimeSpanCreate(int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                              int32_t milliseconds, YTimeSpan *pTimeSpan) {
  Y_CHECK_NULL(pTimeSpan);
  int64_t total = 0;
  if (!FieldsToMs(days, hours, minutes, seconds, milliseconds, &total)) return Fail(kOverflow);
  *pTimeSpan = total * kTicksPerMs;
  return kOk;
}

Y_API YResult YTimeSpanCreateFromDays(double value, YTimeSpan *pTimeSpan) {
  return CreateFromAmount(value, 86400000.0, pTimeSpan);
}
Y_API YResult YTimeSpanCreateFromHours(double value, YTimeSpan *pTimeSpan) {
  return CreateFromAmount(value, 3600000.0, pTimeSpan);
}
Y_API YResult YTimeSpanCreateFromMinutes(double value, YTimeSpan *pTimeSpan) {
  return CreateFromAmount(value, 60000.0, pTimeSpan);
}
Y_API YResult YTimeSpanCreateFromSeconds(double value, YTimeSpan *pTimeSpan) {
  return CreateFromAmount(value, 1000.0, pTimeSpan);
}
Y_API YResult YTimeSpanCreateFromMilliseconds(double value, YTimeSpan *pTimeSpan) {
  return CreateFromAmount(value, 1.0, pTimeSpan);
}

Y_API YResult YTimeSpanCreateFromTicks(int64_t ticks, YTimeSpan *pTimeSpan) {
  Y_CHECK_NULL(pTimeSpan);
  *pTimeSpan = ticks;
  return kOk;
}

Y_API YBoolean YTimeSpanIsTimeValid(int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                                    int32_t milliseconds) {
  int64_t total = 0;
  return FieldsToMs(days, hours, minutes, seconds, milliseconds, &total) ? 1 : 0;
}

Y_API YBoolean YTimeSpanIsValid(YTimeSpan) { return 1; }

Y_API YResult YTimeSpanDecode(YTimeSpan timeSpan, uint32_t *pDays, uint32_t *pHours,
                              uint32_t *pMinutes, uint32_t *pSeconds, uint32_t *pMilliseconds) {
  const Components c = ComponentsOf(timeSpan);
  if (pDays != nullptr) *pDays = static_cast<uint32_t>(c.days);
  if (pHours != nullptr) *pHours = static_cast<uint32_t>(c.hours);
  if (pMinutes != nullptr) *pMinutes = static_cast<uint32_t>(c.minutes);
  if (pSeconds != nullptr) *pSeconds = static_cast<uint32_t>(c.seconds);
  if (pMilliseconds != nullptr) *pMilliseconds = static_cast<uint32_t>(c.ms);
  return kOk;
}

Y_API YResult YTimeSpanGetDays(YTimeSpan timeSpan, int32_t *pValue) {
  return GetPart(timeSpan, pValue, [](int64_t t) { return ComponentsOf(t).days; });
}
Y_API YResult YTimeSpanGetHours(YTimeSpan timeSpan, int32_t *pValue) {
  return GetPart(timeSpan, pValue, [](int64_t t) { return ComponentsOf(t).hours; });
}
Y_API YResult YTimeSpanGetMinutes(YTimeSpan timeSpan, int32_t *pValue) {
  return GetPart(timeSpan, pValue, [](int64_t t) { return ComponentsOf(t).minutes; });
}
Y_API YResult YTimeSpanGetSeconds(YTimeSpan timeSpan, int32_t *pValue) {
  return GetPart(timeSpan, pValue, [](int64_t t) { return ComponentsOf(t).seconds; });
}
Y_API YResult YTimeSpanGetMilliseconds(YTimeSpan timeSpan, int32_t *pValue) {
  return GetPart(timeSpan, pValue, [](int64_t t) { return ComponentsOf(t).ms; });
}
Y_API YResult YTimeSpanGetTicks(YTimeSpan timeSpan, int64_t *pValue) {
  return GetPart(timeSpan, pValue, [](int64_t t) { return t; });
}
Y_API YResult YTimeSpanGetTotalDays(YTimeSpan timeSpan, double *pValue) {
  return GetPart(timeSpan, pValue,
                 [](int64_t t) { return static_cast<double>(t) * 1.1574074074074074e-12; });
}
Y_API YResult YTimeSpanGetTotalHours(YTimeSpan timeSpan, double *pValue) {
  return GetPart(timeSpan, pValue,
                 [](int64_t t) { return static_cast<double>(t) * 2.7777777777777777e-11; });
}
Y_API YResult YTimeSpanGetTotalMinutes(YTimeSpan timeSpan, double *pValue) {
  return GetPart(timeSpan, pValue,
                 [](int64_t t) { return static_cast<double>(t) * 1.6666666666666667e-9; });
}
Y_API YResult YTimeSpanGetTotalSeconds(YTimeSpan timeSpan, double *pValue) {
  return GetPart(timeSpan, pValue, [](int64_t t) { return static_cast<double>(t) * 1e-7; });
}
Y_API YResult YTimeSpanGetTotalMilliseconds(YTimeSpan timeSpan, double *pValue) {
  return GetPart(timeSpan, pValue, [](int64_t t) {
    const double ms = static_cast<double>(t) * 0.0001;
    const double limit = static_cast<double>(kMaxMs);
    return ms > limit ? limit : ms < -limit ? -limit : ms;
  });
}

Y_API YResult YTimeSpanAdd(YTimeSpan timeSpan1, YTimeSpan timeSpan2, YTimeSpan *pResult) {
  Y_CHECK_NULL(pResult);
  int64_t sum = 0;
  if (__builtin_add_overflow(timeSpan1, timeSpan2, &sum)) return Fail(kOverflow);
  *pResult = sum;
  return kOk;
}

Y_API YResult YTimeSpanSubtract(YTimeSpan timeSpan1, YTimeSpan timeSpan2, YTimeSpan *pResult) {
  Y_CHECK_NULL(pResult);
  int64_t difference = 0;
  if (__builtin_sub_overflow(timeSpan1, timeSpan2, &difference)) return Fail(kOverflow);
  *pResult = difference;
  return kOk;
}

Y_API YResult YTimeSpanNegate(YTimeSpan timeSpan, YTimeSpan *pResult) {
  Y_CHECK_NULL(pResult);
  if (timeSpan == INT64_MIN) return Fail(kOverflow);
  *pResult = -timeSpan;
  return kOk;
}

Y_API YResult YTimeSpanDuration(YTimeSpan timeSpan, YTimeSpan *pResult) {
  Y_CHECK_NULL(pResult);
  if (timeSpan == INT64_MIN) return Fail(kOverflow);
  *pResult = timeSpan < 0 ? -timeSpan : timeSpan;
  return kOk;
}

Y_API YResult YTimeSpanCompare(YTimeSpan timeSpan1, YTimeSpan timeSpan2, int32_t *pResult) {
  Y_CHECK_NULL(pResult);
  *pResult = timeSpan1 < timeSpan2 ? -1 : timeSpan1 > timeSpan2 ? 1 : 0;
  return kOk;
}

Y_API YResult YTimeSpanToStringN(YTimeSpan timeSpan, HYString hFormat, HYString *phString) {
  Y_CHECK_NULL(phString);
  char16_t letter = 0;
  if (YResult r = SpanFormat(hFormat, &letter); r < 0) return r;
  const int32_t length = SpanText<char16_t>(timeSpan, letter, nullptr);
  return BuildString<char16_t>(length, phString,
                               [&](char16_t *out) { SpanText(timeSpan, letter, out); });
}

Y_DEFINE_TO_STRING_AW(YTimeSpan, YTimeSpan, timeSpan, (void)0)

Y_API YResult YTimeSpanTypeOf(HYType *phType) {
  return DeclaredType<kTimeSpanDecl>::TypeOf(phType);
}
