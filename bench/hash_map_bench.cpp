/*
 * Times filling and then searching a table of 32-bit integers, for YHashMap, std::unordered_map
 * and, when YCORE_BENCH_GLIB is defined, GLib's GHashTable. KeysOf builds one key set per size and
 * keeps it, so the contenders insert and look up the same keys in the same orders. An iteration
 * creates, fills, searches and destroys its own table, so growth and teardown are part of the
 * measured time. The values found go into a sum handed to DoNotOptimize, which keeps the lookups
 * from being dropped as unused.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "ycore/hash_map.h"
#ifdef YCORE_BENCH_GLIB
#include <glib.h>
#endif

// n distinct random keys, made before timing, and the same keys shuffled.
namespace {
struct Keys {
  std::vector<int32_t> add, find;
};
// The reference points into the cache vector, and a later call with a new size may move its
// entries, so finish with one key set before asking for another size.
const Keys &KeysOf(int64_t n) {
  static std::vector<std::pair<int64_t, Keys>> cache;
  for (auto &[size, keys] : cache)
    if (size == n) return keys;
  std::mt19937 rng(42);
  std::vector<int32_t> keys;
  keys.reserve(n);
  std::unordered_map<int32_t, int> seen;
  // n must not exceed 2^30, the number of distinct masked values, or the loop cannot end.
  while (static_cast<int64_t>(keys.size()) < n) {
    // Keeping 30 bits gives keys from 0 to 1073741823, never negative: 0xC0000005 becomes 5.
    const auto k = static_cast<int32_t>(rng() & 0x3FFFFFFF);
    if (seen.emplace(k, 0).second) keys.push_back(k);
  }
  Keys out{keys, keys};
  std::shuffle(out.find.begin(), out.find.end(), rng);
  cache.emplace_back(n, std::move(out));
  return cache.back().second;
}
}  // namespace

// Per iteration: Init, n TryAdd, n TryGet in shuffled order, Dispose.
static void BM_YHashMapAddFind(benchmark::State &state) {
  const Keys &keys = KeysOf(state.range(0));
  int64_t sum = 0;
  for (auto _ : state) {
    YHashMap map;
    YHashMapInit(&map, nullptr, sizeof(int32_t), nullptr);
    for (int32_t k : keys.add) YHashMapTryAdd(&map, nullptr, &k, 4, nullptr, &k, 4, nullptr);
    for (int32_t k : keys.find) {
      int32_t v = 0;
      YHashMapTryGet(&map, nullptr, &k, 4, nullptr, &v, 4, nullptr);
      sum += v;
    }
    YHashMapDispose(&map);
  }
  benchmark::DoNotOptimize(sum);
  // One item is an add plus a find: 1000 keys count as 1000 items per iteration, not 2000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_YHashMapAddFind)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

static void BM_UnorderedMapAddFind(benchmark::State &state) {
  const Keys &keys = KeysOf(state.range(0));
  int64_t sum = 0;
  for (auto _ : state) {
    std::unordered_map<int32_t, int32_t> map;
    for (int32_t k : keys.add) map.emplace(k, k);
    for (int32_t k : keys.find) {
      auto it = map.find(k);
      if (it != map.end()) sum += it->second;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnorderedMapAddFind)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

#ifdef YCORE_BENCH_GLIB
static void BM_GHashTableAddFind(benchmark::State &state) {
  const Keys &keys = KeysOf(state.range(0));
  int64_t sum = 0;
  for (auto _ : state) {
    GHashTable *table = g_hash_table_new(g_direct_hash, g_direct_equal);
    for (int32_t k : keys.add) g_hash_table_insert(table, GINT_TO_POINTER(k), GINT_TO_POINTER(k));
    for (int32_t k : keys.find) sum += GPOINTER_TO_INT(g_hash_table_lookup(table, GINT_TO_POINTER(k)));
    g_hash_table_destroy(table);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GHashTableAddFind)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
#endif
