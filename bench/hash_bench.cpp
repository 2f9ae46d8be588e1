// Checksums: CRC-32 against zlib and libdeflate, CRC-32C against a plain
// one-stream CRC32-instruction loop, MurmurHash2 against a reference loop.
#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "byte_data.h"

#include "ycore/hash.h"

namespace {

// Times three checksums over generated bytes, each next to one or more peers that get the same
// data and size. CRC-32 runs against zlib and libdeflate, while CRC-32C and MurmurHash2 run
// against plain loops written here. The data is built before the timed loop, and every result is
// passed to DoNotOptimize so that the work isn't dropped.
void BM_Crc32_YHash(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  uint32_t r = 0;
  for (auto _ : state) {
    YHashComputeCrc32(data.data(), data.size(), &r);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_Crc32_Zlib(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  // zlib takes a 32-bit length; the largest input here is 1 MiB, so the cast loses nothing.
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_Crc32_Libdeflate(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(libdeflate_crc32(0, data.data(), data.size()));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Crc32_YHash)->Arg(4096)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Crc32_Zlib)->Arg(4096)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Crc32_Libdeflate)->Arg(4096)->Arg(65536)->Arg(1 << 20);

void BM_Crc32c_YHash(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    YHashContext c;
    uint32_t r = 0;
    // The context is begun, fed and ended in every pass, so the setup is part of the time. The
    // last call asks for the 4 bytes that r holds.
    YHashBegin(&c, YHTCrc32C, nullptr, 0);
    YHashUpdate(&c, data.data(), data.size());
    YHashEnd(&c, &r, 4);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The target attribute allows the CRC32 intrinsics in this function alone; the processor must
// support SSE4.2 when it runs. The register starts as all ones and is inverted at the end, so an
// empty input gives 0.
[[gnu::target("sse4.2"), gnu::noinline]] uint32_t OneStreamCrc32c(const uint8_t *p, size_t n) {
  uint64_t c = 0xFFFFFFFFu;
  // Takes whole 8-byte words and leaves 0 to 7 bytes for the loop below: 13 bytes make one word
  // and five single steps.
  for (; n >= 8; n -= 8, p += 8) {
    uint64_t w;
    // memcpy reads the word without requiring p to be aligned.
    memcpy(&w, p, 8);
    // Each step needs the previous c, so the instructions form one chain and can't overlap.
    c = _mm_crc32_u64(c, w);
  }
  uint32_t c32 = static_cast<uint32_t>(c);
  while (n-- > 0) c32 = _mm_crc32_u8(c32, *p++);
  return ~c32;
}
void BM_Crc32c_OneStreamLoop(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OneStreamCrc32c(data.data(), data.size()));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Crc32c_YHash)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_Crc32c_OneStreamLoop)->Arg(65536)->Arg(1 << 20);

// The length is mixed into the seed, so inputs that differ only in trailing zero bytes start from
// different states.
[[gnu::noinline]] uint32_t ReferenceMurmur2(const void *key, size_t len, uint32_t seed) {
  const uint32_t m = 0x5bd1e995;
  uint32_t h = seed ^ static_cast<uint32_t>(len);
  const auto *data = static_cast<const unsigned char *>(key);
  while (len >= 4) {
    uint32_t k;
    memcpy(&k, data, 4);
    k *= m;
    k ^= k >> 24;
    k *= m;
    h *= m;
    h ^= k;
    data += 4;
    len -= 4;
  }
  switch (len) {
    // The cases fall through on purpose: with 3 bytes left, they go to bits 16-23, 8-15 and 0-7,
    // followed by one multiplication. With none left no case matches and h stays as it is.
    case 3: h ^= data[2] << 16; [[fallthrough]];
    case 2: h ^= data[1] << 8; [[fallthrough]];
    case 1: h ^= data[0]; h *= m;
  }
  // Spreads the effect of the last bytes over the whole result.
  h ^= h >> 13;
  h *= m;
  h ^= h >> 15;
  return h;
}
void BM_Murmur2_YHash(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  uint32_t r = 0;
  for (auto _ : state) {
    YHashComputeMurmur2(data.data(), data.size(), 0, &r);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_Murmur2_Reference(benchmark::State &state) {
  const auto data = BenchBytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReferenceMurmur2(data.data(), data.size(), 0));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
// Both sizes are multiples of 4, so these runs measure the word loop and the final mixing, not the
// handling of leftover bytes.
BENCHMARK(BM_Murmur2_YHash)->Arg(16)->Arg(4096);
BENCHMARK(BM_Murmur2_Reference)->Arg(16)->Arg(4096);

}  // namespace
