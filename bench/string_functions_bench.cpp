// The string functions: case mapping, trim, split, replace and search,
// each beside its peer from GLib or the C++ library.
#include <benchmark/benchmark.h>

#include <locale.h>

#include <string>
#include <string_view>

#include "ycore/string.h"
#include "ycore/string_case.h"
#include "ycore/string_edit.h"
#include "ycore/string_search.h"
#include "ycore/string_split.h"

#ifdef YCORE_BENCH_GLIB
#include <glib.h>
#endif

namespace {

// 1048576 bytes. The long texts below are at most this long, so their sizes fit int32_t and the
// casts of text.size() lose nothing.
constexpr size_t kMiB = 1 << 20;

// Cycles through 'a' to 'z' until the text holds exactly 1 MiB, so each byte is a letter that an
// upper-case mapping has to change. The last index, 1048575, gives 1048575 % 26 = 21, so the text
// ends in 'v'.
std::string LowerAscii() {
  std::string text;
  for (size_t i = 0; text.size() < kMiB; ++i) text.push_back(static_cast<char>('a' + i % 26));
  return text;
}

// The thread runs in C.UTF-8 while a benchmark needs it.
class Utf8Locale {
 public:
  // uselocale changes the locale of the calling thread alone and returns the one it replaces. If
  // newlocale fails, locale_ stays zero, the thread keeps its locale and the benchmark still runs.
  Utf8Locale() {
    locale_ = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (locale_ != static_cast<locale_t>(0)) previous_ = uselocale(locale_);
  }
  // The thread goes back to its earlier locale before the new one is freed, because a locale must
  // not be freed while it is in use.
  ~Utf8Locale() {
    if (locale_ == static_cast<locale_t>(0)) return;
    uselocale(previous_);
    freelocale(locale_);
  }

 private:
  locale_t locale_ = static_cast<locale_t>(0);
  // Borrowed from uselocale: it is put back but never freed here.
  locale_t previous_ = static_cast<locale_t>(0);
};

// The input is built once, outside the loop. Each pass frees its own result, so the time covers
// both the mapping and the release, and results don't pile up over the passes.
void BM_StringToUpperA(benchmark::State &state) {
  const std::string text = LowerAscii();
  HYString h = nullptr;
  YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h);
  for (auto _ : state) {
    HYString r = nullptr;
    YStringToUpper(h, &r);
    benchmark::DoNotOptimize(r);
    YStringFree(r);
  }
  YStringFree(h);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StringToUpperA);

void BM_StringToUpperW(benchmark::State &state) {
  // Declared first and so destroyed last: the locale is in force for the conversion to wide units,
  // the timed calls and the frees.
  Utf8Locale locale;
  const std::string text = LowerAscii();
  HYString h = nullptr;
  YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h);
  YStringEnsureBufferW(h, 1, 1);
  HYString wide = nullptr;
  const YWChar *units = nullptr;
  int32_t length = 0;
  // units points at text obtained through h, so h is freed only after wide has been made from it.
  YStringGetBufferW(h, &length, &units);
  // The timed handle is created from wide units, which makes this the wide counterpart of
  // BM_StringToUpperA instead of a second run over the byte string.
  YStringCreateFromStrOrCharsW(units, length, &wide);
  for (auto _ : state) {
    HYString r = nullptr;
    YStringToUpper(wide, &r);
    benchmark::DoNotOptimize(r);
    YStringFree(r);
  }
  YStringFree(wide);
  YStringFree(h);
  // Counts one byte per letter, not the size of the wide units, so the rate compares directly with
  // BM_StringToUpperA and BM_GUtf8Strup.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StringToUpperW);

#ifdef YCORE_BENCH_GLIB
void BM_GAsciiStrup(benchmark::State &state) {
  const std::string text = LowerAscii();
  for (auto _ : state) {
    char *r = g_ascii_strup(text.data(), static_cast<gssize>(text.size()));
    benchmark::DoNotOptimize(r);
    g_free(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GAsciiStrup);

// g_utf8_strup takes the current locale into account, so it runs under the same locale as
// BM_StringToUpperW.
void BM_GUtf8Strup(benchmark::State &state) {
  Utf8Locale locale;
  const std::string text = LowerAscii();
  for (auto _ : state) {
    char *r = g_utf8_strup(text.data(), static_cast<gssize>(text.size()));
    benchmark::DoNotOptimize(r);
    g_free(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GUtf8Strup);
#endif

// Three blanks in front and three behind, one of them a tab, around the 16 characters "some padded
// text". The text is so short that the cost per call is what counts, and no byte rate is set.
const char kPadded[] = "   some padded text \t ";

void BM_StringTrim(benchmark::State &state) {
  HYString h = nullptr;
  YStringCreateFromStrOrCharsA(kPadded, -1, &h);
  for (auto _ : state) {
    HYString r = nullptr;
    YStringTrim(h, &r);
    benchmark::DoNotOptimize(r);
    YStringFree(r);
  }
  YStringFree(h);
}
BENCHMARK(BM_StringTrim);

#ifdef YCORE_BENCH_GLIB
void BM_GStrstrip(benchmark::State &state) {
  for (auto _ : state) {
    // g_strstrip edits its argument in place, so each pass needs a fresh copy. It moves the text
    // to the front of the block and returns the same pointer, which is why copy can still be
    // freed.
    char *copy = g_strdup(kPadded);
    benchmark::DoNotOptimize(g_strstrip(copy));
    g_free(copy);
  }
}
BENCHMARK(BM_GStrstrip);
#endif

// 1 MiB of 24-byte fields: 23 bytes and a comma.
std::string Fields() {
  // Stops at 43690 fields, 1048560 bytes, as one more would pass 1 MiB. The text ends in a comma,
  // so an empty field follows the last full one.
  std::string text;
  while (text.size() + 24 <= kMiB) text += "abcdefghijklmnopqrstuvw,";
  return text;
}

void BM_StringSplitWithCountA(benchmark::State &state) {
  const std::string text = Fields();
  HYString h = nullptr;
  YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h);
  const char comma = ',';
  for (auto _ : state) {
    HYString *pieces = nullptr;
    int32_t count = 0;
    // The separator is passed by address with a length of 1, since a lone char has no terminator.
    // 0x7fffffff is the largest int32_t, far above the number of fields.
    YStringSplitWithCountA(h, &comma, 1, 0x7fffffff, 0, &pieces, &count);
    benchmark::DoNotOptimize(pieces);
    // The release needs the count that the split wrote, so pieces and count have to stay together.
    YStringFreeArray(pieces, count);
  }
  YStringFree(h);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StringSplitWithCountA);

#ifdef YCORE_BENCH_GLIB
void BM_GStrsplit(benchmark::State &state) {
  const std::string text = Fields();
  for (auto _ : state) {
    // A limit below 1 means no limit for g_strsplit. It reads up to the terminating zero, hence
    // c_str(); g_strfreev then frees the strings and their array.
    char **pieces = g_strsplit(text.c_str(), ",", -1);
    benchmark::DoNotOptimize(pieces);
    g_strfreev(pieces);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GStrsplit);
#endif

// 1 MiB with "abcd" once per 64 bytes.
std::string WithOccurrences() {
  // 64 divides 1 MiB evenly, so this gives 16384 blocks and exactly 1048576 bytes. No 'x' occurs
  // in "abcd", so the matches stand only at multiples of 64.
  std::string text;
  while (text.size() + 64 <= kMiB) text += "abcd" + std::string(60, 'x');
  return text;
}

void BM_StringReplaceStrOrCharsA(benchmark::State &state) {
  const std::string text = WithOccurrences();
  HYString h = nullptr;
  YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h);
  for (auto _ : state) {
    HYString r = nullptr;
    // Each match grows by 2 bytes, so the full result has 1048576 + 16384 * 2 = 1081344 bytes. The
    // rate below still counts input bytes.
    YStringReplaceStrOrCharsA(h, "abcd", 4, "wxyz12", 6, &r);
    benchmark::DoNotOptimize(r);
    YStringFree(r);
  }
  YStringFree(h);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StringReplaceStrOrCharsA);

void BM_StdStringFindAppend(benchmark::State &state) {
  const std::string text = WithOccurrences();
  const std::string_view from = "abcd", to = "wxyz12";
  for (auto _ : state) {
    std::string out;
    // Exactly the final size, 1081344 bytes, so the appends never reallocate.
    out.reserve(text.size() + text.size() / 64 * 2);
    size_t done = 0;
    // done is the end of the last match. The first match, at 0, copies nothing and sets done to 4;
    // the next, at 64, first copies the 60 bytes from 4 to 63.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
      out.append(text, done, at - done);
      out.append(to);
      done = at + from.size();
    }
    // The rest after the last match, here 60 bytes. Without it the output would lose its tail.
    out.append(text, done);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StdStringFindAppend);

#ifdef YCORE_BENCH_GLIB
void BM_GStringReplace(benchmark::State &state) {
  const std::string text = WithOccurrences();
  for (auto _ : state) {
    // g_string_replace changes the string in place, so each pass starts from a new copy, and the
    // copying is part of the time. The limit 0 means every match.
    GString *s = g_string_new_len(text.data(), static_cast<gssize>(text.size()));
    g_string_replace(s, "abcd", "wxyz12", 0);
    benchmark::DoNotOptimize(s->str);
    g_string_free(s, TRUE);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// Three passes are fixed instead of letting the library pick a count. Replacing in place with a
// longer text can move the tail again for each of the 16384 matches.
BENCHMARK(BM_GStringReplace)->Iterations(3);
#endif

// 1 MiB whose last unit is the only 'z'.
std::string LastUnitText() {
  // The match sits at index 1048575, so a forward search has to pass over the whole text before it
  // succeeds.
  std::string text(kMiB - 1, 'a');
  text.push_back('z');
  return text;
}

void BM_StringIndexOfA(benchmark::State &state) {
  const std::string text = LastUnitText();
  HYString h = nullptr;
  YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h);
  for (auto _ : state) {
    int32_t index = 0;
    YStringIndexOfA(h, 'z', &index);
    benchmark::DoNotOptimize(index);
  }
  YStringFree(h);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StringIndexOfA);

void BM_StringViewFind(benchmark::State &state) {
  const std::string text = LastUnitText();
  const std::string_view view(text);
  for (auto _ : state) {
    benchmark::DoNotOptimize(view.find('z'));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StringViewFind);

void BM_StringIndexOfW(benchmark::State &state) {
  const std::u16string text = std::u16string(kMiB - 1, u'a') + u'z';
  HYString h = nullptr;
  YStringCreateFromStrOrCharsW(text.data(), static_cast<int32_t>(text.size()), &h);
  for (auto _ : state) {
    int32_t index = 0;
    YStringIndexOfW(h, u'z', &index);
    benchmark::DoNotOptimize(index);
  }
  YStringFree(h);
  // Each unit is two bytes, so a pass covers 2 MiB, twice as much as BM_StringIndexOfA for the
  // same number of units.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_StringIndexOfW);

void BM_U16StringViewFind(benchmark::State &state) {
  const std::u16string text = std::u16string(kMiB - 1, u'a') + u'z';
  const std::u16string_view view(text);
  for (auto _ : state) {
    benchmark::DoNotOptimize(view.find(u'z'));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_U16StringViewFind);

// The fox sentence repeated, ending in "lazy cat", of about size bytes.
std::string FoxText(size_t size) {
  // The sentence has 44 bytes and the ending 8. A size of 64 gives one sentence and 52 bytes; 1
  // MiB gives 23831 sentences and 1048572 bytes. Each sentence holds "lazy " before "dog", a
  // partial match that a search must reject.
  const std::string sentence = "the quick brown fox jumps over the lazy dog ";
  std::string text;
  while (text.size() + sentence.size() + 8 <= size) text += sentence;
  return text + "lazy cat";
}

void BM_StringIndexOfStrOrCharsA(benchmark::State &state) {
  const std::string text = FoxText(static_cast<size_t>(state.range(0)));
  HYString h = nullptr;
  YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h);
  for (auto _ : state) {
    int32_t index = 0;
    YStringIndexOfStrOrCharsA(h, "lazy cat", 8, 0, &index);
    benchmark::DoNotOptimize(index);
  }
  YStringFree(h);
  // Uses the real length, not the argument: 52 bytes for the argument 64.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// The long text shows the scanning speed, the short one mostly the fixed cost of a call.
BENCHMARK(BM_StringIndexOfStrOrCharsA)->Arg(kMiB)->Arg(64);

void BM_StringViewFindText(benchmark::State &state) {
  const std::string text = FoxText(static_cast<size_t>(state.range(0)));
  const std::string_view view(text);
  for (auto _ : state) {
    benchmark::DoNotOptimize(view.find("lazy cat"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StringViewFindText)->Arg(kMiB)->Arg(64);

}  // namespace
