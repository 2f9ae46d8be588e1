// Text conversion through libYCore.so against ICU, on 1 MiB of mixed text
// (Latin with accents, Cyrillic, Greek, CJK, a few emoji) and of ASCII.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ycore/encoding.h"
#include "ycore/object.h"
#include "ycore/string.h"

#if defined(YCORE_BENCH_ICU)
#include <unicode/ustring.h>
#endif

namespace {

constexpr size_t kTextSize = 1 << 20;

// Repeats the sample up to kTextSize bytes, cut at a character boundary.
std::string Fill(const char *sample) {
  std::string s;
  while (s.size() < kTextSize) s += sample;
  size_t n = kTextSize;
  while ((static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
  return s;
}

const std::string &Utf8Text(int64_t set) {
  static const std::string texts[2] = {
      Fill("The quick brown fox jumps over the lazy dog. "
           "Zw\xC3\xB6lf Boxk\xC3\xA4mpfer jagen Viktor quer \xC3\xBC"
           "ber den gro\xC3\x9F"
           "en Sylter Deich. "
           "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 \xD0\xB5\xD1\x89\xD1\x91 "
           "\xD1\x8D\xD1\x82\xD0\xB8\xD1\x85 \xD0\xBC\xD1\x8F\xD0\xB3\xD0\xBA\xD0\xB8\xD1\x85 "
           "\xD0\xB1\xD1\x83\xD0\xBB\xD0\xBE\xD0\xBA. "
           "\xCE\x93\xCE\xB1\xCE\xB6\xCE\xAD\xCE\xB5\xCF\x82 \xCE\xBA\xCE\xB1\xE1\xBD\xB6 "
           "\xCE\xBC\xCF\x85\xCF\x81\xCF\x84\xCE\xB9\xE1\xBD\xB2\xCF\x82. "
           "\xE3\x81\x84\xE3\x82\x8D\xE3\x81\xAF\xE3\x81\xAB\xE3\x81\xBB\xE3\x81\xB8\xE3\x81\xA8 "
           "\xE8\x89\xB2\xE3\x81\xAF\xE5\x8C\x82\xE3\x81\xB8\xE3\x81\xA9 "
           "\xE6\x88\x91\xE8\x83\xBD\xE5\x90\x9E\xE4\xB8\x8B\xE7\x8E\xBB\xE7\x92\x83\xE3\x80\x82 "
           "\xF0\x9F\x98\x80\xF0\x9F\x9A\x80\xF0\x9F\x8C\x8D\n"),
      Fill("The quick brown fox jumps over the lazy dog, 0123456789 times.\n"),
  };
  return texts[set];
}

const std::u16string &Utf16Text(int64_t set) {
  static const std::u16string texts[2] = {
      [] {
        const std::string &s = Utf8Text(0);
        std::u16string w(s.size(), u'\0');
        uint64_t used = 0, written = 0;
        YBoolean completed = 0;
        YEncodingConvert(YEUtf8, s.data(), s.size(), 0, &used, YEUtf16LE, w.data(),
                         w.size() * 2, 0, &written, &completed);
        w.resize(written / 2);
        return w;
      }(),
      [] {
        const std::string &s = Utf8Text(1);
        return std::u16string(s.begin(), s.end());
      }(),
  };
  return texts[set];
}

void Bytes(benchmark::State &state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Arg 0: mixed text; 1: ASCII.

void BM_Utf8ToUtf16_YEncodingConvert(benchmark::State &state) {
  const std::string &text = Utf8Text(state.range(0));
  std::vector<char16_t> out(text.size());
  for (auto _ : state) {
    uint64_t used = 0, written = 0;
    YBoolean completed = 0;
    benchmark::DoNotOptimize(YEncodingConvert(YEUtf8, text.data(), text.size(), 0, &used,
                                              YEUtf16LE, out.data(), out.size() * 2, 0,
                                              &written, &completed));
    benchmark::ClobberMemory();
  }
  Bytes(state, text.size());
}
BENCHMARK(BM_Utf8ToUtf16_YEncodingConvert)->Arg(0)->Arg(1);

// A new 8-bit string's 16-bit form: made once per string.
void BM_Utf8ToUtf16_YStringGetBufferW(benchmark::State &state) {
  const std::string &text = Utf8Text(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    HYString h = nullptr;
    YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h);
    state.ResumeTiming();
    int32_t length = 0;
    const YWChar *p = nullptr;
    benchmark::DoNotOptimize(YStringGetBufferW(h, &length, &p));
    benchmark::DoNotOptimize(p);
    state.PauseTiming();
    YObjectUnref(h);
    state.ResumeTiming();
  }
  Bytes(state, text.size());
}
BENCHMARK(BM_Utf8ToUtf16_YStringGetBufferW)->Arg(0)->Arg(1);

void BM_Utf16ToUtf8_YEncodingConvert(benchmark::State &state) {
  const std::u16string &text = Utf16Text(state.range(0));
  std::vector<char> out(text.size() * 3);
  for (auto _ : state) {
    uint64_t used = 0, written = 0;
    YBoolean completed = 0;
    benchmark::DoNotOptimize(YEncodingConvert(YEUtf16LE, text.data(), text.size() * 2, 0,
                                              &used, YEUtf8, out.data(), out.size(), 0,
                                              &written, &completed));
    benchmark::ClobberMemory();
  }
  Bytes(state, text.size() * 2);
}
BENCHMARK(BM_Utf16ToUtf8_YEncodingConvert)->Arg(0)->Arg(1);

#if defined(YCORE_BENCH_ICU)
void BM_Utf8ToUtf16_IcuFromUtf8(benchmark::State &state) {
  const std::string &text = Utf8Text(state.range(0));
  std::vector<UChar> out(text.size());
  for (auto _ : state) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t written = 0;
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text.data(),
                  static_cast<int32_t>(text.size()), &err);
    benchmark::DoNotOptimize(written);
    benchmark::ClobberMemory();
  }
  Bytes(state, text.size());
}
BENCHMARK(BM_Utf8ToUtf16_IcuFromUtf8)->Arg(0)->Arg(1);

void BM_Utf16ToUtf8_IcuToUtf8(benchmark::State &state) {
  const std::u16string &text = Utf16Text(state.range(0));
  std::vector<char> out(text.size() * 3);
  for (auto _ : state) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t written = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written,
                reinterpret_cast<const UChar *>(text.data()), static_cast<int32_t>(text.size()),
                &err);
    benchmark::DoNotOptimize(written);
    benchmark::ClobberMemory();
  }
  Bytes(state, text.size() * 2);
}
BENCHMARK(BM_Utf16ToUtf8_IcuToUtf8)->Arg(0)->Arg(1);
#endif

}  // namespace
