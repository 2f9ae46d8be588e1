// UTF-8 to UTF-16 of 1 MiB of text, against ICU's u_strFromUTF8 when ICU is
// there; and the way back, and the 8-bit to 16-bit form of a string.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/encoding.h"
#include "ycore/encoding.h"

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

// Prose in several scripts: ASCII, 2-, 3- and 4-byte characters.
const std::string &MixedText() {
  static const std::string text = Fill(
      "The quick brown fox jumps over the lazy dog. "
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
      "\xF0\x9F\x98\x80\xF0\x9F\x9A\x80\xF0\x9F\x8C\x8D\n");
  return text;
}

const std::string &AsciiText() {
  static const std::string text =
      Fill("The quick brown fox jumps over the lazy dog, 0123456789 times.\n");
  return text;
}

void YCoreUtf8ToUtf16(benchmark::State &state, const std::string &text) {
  std::vector<char16_t> out(text.size());
  for (auto _ : state) {
    uint64_t used = 0, written = 0;
    YBoolean completed = 0;
    YResult r = YEncodingConvert(YEUtf8, text.data(), text.size(), 0, &used, YEUtf16LE,
                                 out.data(), out.size() * 2, 0, &written, &completed);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Utf8ToUtf16_Mixed(benchmark::State &state) { YCoreUtf8ToUtf16(state, MixedText()); }
void BM_Utf8ToUtf16_Ascii(benchmark::State &state) { YCoreUtf8ToUtf16(state, AsciiText()); }
BENCHMARK(BM_Utf8ToUtf16_Mixed);
BENCHMARK(BM_Utf8ToUtf16_Ascii);

#if defined(YCORE_BENCH_ICU)
void IcuUtf8ToUtf16(benchmark::State &state, const std::string &text) {
  std::vector<UChar> out(text.size());
  for (auto _ : state) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t written = 0;
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text.data(),
                  static_cast<int32_t>(text.size()), &err);
    benchmark::DoNotOptimize(written);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_IcuUtf8ToUtf16_Mixed(benchmark::State &state) { IcuUtf8ToUtf16(state, MixedText()); }
void BM_IcuUtf8ToUtf16_Ascii(benchmark::State &state) { IcuUtf8ToUtf16(state, AsciiText()); }
BENCHMARK(BM_IcuUtf8ToUtf16_Mixed);
BENCHMARK(BM_IcuUtf8ToUtf16_Ascii);
#endif

// A string's 16-bit form from its 8-bit one, in two passes as strings make it.
void StringWiden(benchmark::State &state, const std::string &text) {
  std::vector<char16_t> out(text.size());
  for (auto _ : state) {
    size_t n = 0;
    ycore::DefaultToUtf16(text.data(), text.size(), nullptr, 0, &n);
    ycore::DefaultToUtf16(text.data(), text.size(), out.data(), n, &n);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_StringWiden_Mixed(benchmark::State &state) { StringWiden(state, MixedText()); }
BENCHMARK(BM_StringWiden_Mixed);

// The 8-bit form from the 16-bit one, in two passes.
void StringNarrow(benchmark::State &state, const std::string &text) {
  std::vector<char16_t> wide(text.size());
  size_t units = 0;
  ycore::DefaultToUtf16(text.data(), text.size(), wide.data(), wide.size(), &units);
  std::vector<char> out(text.size());
  for (auto _ : state) {
    size_t n = 0;
    ycore::Utf16ToDefault(wide.data(), units, nullptr, 0, &n);
    ycore::Utf16ToDefault(wide.data(), units, out.data(), n, &n);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_StringNarrow_Mixed(benchmark::State &state) { StringNarrow(state, MixedText()); }
void BM_StringNarrow_Ascii(benchmark::State &state) { StringNarrow(state, AsciiText()); }
BENCHMARK(BM_StringNarrow_Mixed);
BENCHMARK(BM_StringNarrow_Ascii);

}  // namespace
