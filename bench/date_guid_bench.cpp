// Text of dates and GUIDs against the C library's formatters.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>

#include "ycore/date_time.h"
#include "ycore/guid.h"
#include "ycore/string.h"

namespace {

// Times the text of a date and of a GUID, the library's functions against strftime and snprintf.
// The library returns a string handle that is freed in each pass, while the C functions write into
// a buffer on the stack. The dates advance with every pass; the GUID stays the same.
void BM_DateTimeToStringS_YDateTime(benchmark::State &state) {
  YDateTime t = 0;
  YDateTimeCreate(2024, 7, 1, 9, 5, 3, 0, &t);
  for (auto _ : state) {
    HYString h = nullptr;
    YDateTimeToStringA(t, "s", &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
    t += 10000000;
  }
}
void BM_DateTimeToStringS_Strftime(benchmark::State &state) {
  // The same moment as the date above in seconds since 1970, UTC: 2024-07-01T09:05:03.
  time_t t = 1719824703;
  char text[32];
  for (auto _ : state) {
    // Splitting the time into fields is timed too, since the library's call also starts from a
    // single number.
    tm fields;
    gmtime_r(&t, &fields);
    benchmark::DoNotOptimize(strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields));
    ++t;
  }
}
BENCHMARK(BM_DateTimeToStringS_YDateTime);
BENCHMARK(BM_DateTimeToStringS_Strftime);

constexpr YGuid kGuid = {0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};

void BM_GuidToStringD_YGuid(benchmark::State &state) {
  for (auto _ : state) {
    HYString h = nullptr;
    YGuidToStringA(&kGuid, "D", &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
}
void BM_GuidToStringD_Snprintf(benchmark::State &state) {
  // A non-const copy, whose address is handed out in the loop, so the compiler can't treat the
  // fields as known constants.
  YGuid g = kGuid;
  // The text has 32 digits and 4 hyphens, which with the terminator takes 37 of the 40 bytes.
  char text[40];
  for (auto _ : state) {
    benchmark::DoNotOptimize(&g);
    benchmark::DoNotOptimize(snprintf(
        text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", g.Data1, g.Data2,
        g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5],
        g.Data4[6], g.Data4[7]));
  }
}
BENCHMARK(BM_GuidToStringD_YGuid);
BENCHMARK(BM_GuidToStringD_Snprintf);

}  // namespace
