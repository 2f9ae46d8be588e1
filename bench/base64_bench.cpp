// Base64 of 8-bit text against GLib's encoder and decoder.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <string>
#include <vector>

#include "byte_data.h"

#include "ycore/buffer.h"
#include "ycore/hash.h"
#include "ycore/object.h"
#include "ycore/string.h"

namespace {

// Times Base64 encoding and decoding of 64 KiB and 1 MiB of generated bytes, once through the
// library and once through GLib. Each result is released inside the timed loop, so allocation and
// release count on both sides. The decode benchmarks first build their text with GLib's encoder,
// outside the loop, so both decoders read identical input. Throughput is given in binary bytes,
// not characters.
void BM_Base64Encode_YHash(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    HYString h = nullptr;
    YHashEncodeToBase64A(data.data(), data.size(), &h);
    benchmark::DoNotOptimize(h);
    YStringFree(h);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_Base64Encode_Glib(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    gchar *text = g_base64_encode(data.data(), data.size());
    benchmark::DoNotOptimize(text);
    g_free(text);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Encode_YHash)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Base64Encode_Glib)->Arg(65536)->Arg(1 << 20);

void BM_Base64Decode_YHash(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  // Both decoders are timed on this text. Four characters stand for three bytes, so 65536 bytes
  // become 87384 characters.
  gchar *text = g_base64_encode(data.data(), data.size());
  HYString h = nullptr;
  // The handle is made before the loop, so only decoding is timed; -1 stands in for the length of
  // the zero-terminated text.
  YStringCreateFromStrOrCharsA(text, -1, &h);
  g_free(text);
  for (auto _ : state) {
    HYBuffer b = nullptr;
    YHashDecodeFromBase64N(h, &b);
    benchmark::DoNotOptimize(b);
    YObjectUnref(b);
  }
  YStringFree(h);
  // Counts the decoded bytes, as the encode benchmarks count their input, so the rates of both
  // directions can be compared.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_Base64Decode_Glib(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  gchar *text = g_base64_encode(data.data(), data.size());
  for (auto _ : state) {
    gsize n = 0;
    guchar *bytes = g_base64_decode(text, &n);
    benchmark::DoNotOptimize(bytes);
    g_free(bytes);
  }
  g_free(text);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Decode_YHash)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Base64Decode_Glib)->Arg(65536)->Arg(1 << 20);

}  // namespace
