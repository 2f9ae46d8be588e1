// Boxed values and arrays against GValue, GVariant and GArray; the
// conversion against direct loops.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ycore/array.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/value.h"

#ifdef YCORE_BENCH_GLIB
#include <glib-object.h>
#endif

namespace {

// Box a value, read it back, release the box.
template <class T, YResult (*Create)(T, uint32_t, HYValue *),
          YResult (*Read)(HYValue, uint32_t, HYString, T *)>
void BM_BoxAndRead(benchmark::State &state) {
  // Changes with each pass, so each box holds a new value. Create and Read are template arguments,
  // which lets the compiler call them directly instead of through a variable.
  T i = 0;
  for (auto _ : state) {
    HYValue h = nullptr;
    Create(i++, 0, &h);
    T v = 0;
    Read(h, 0, nullptr, &v);
    benchmark::DoNotOptimize(v);
    // Drops the only reference this loop holds, so creating and releasing a box are both part of
    // the time.
    YObjectUnref(h);
  }
}
BENCHMARK(BM_BoxAndRead<int32_t, YValueCreateFromInt32, YValueToInt32>)->Name("BM_BoxInt32_YValue");
BENCHMARK(BM_BoxAndRead<double, YValueCreateFromDouble, YValueToDouble>)->Name("BM_BoxDouble_YValue");

void BM_BoxInt32_GVariant(benchmark::State &state) {
  int32_t i = 0;
  for (auto _ : state) {
    // A new GVariant has a floating reference. Sinking it makes it an ordinary one, which the
    // unref below then drops.
    GVariant *v = g_variant_ref_sink(g_variant_new_int32(i++));
    benchmark::DoNotOptimize(g_variant_get_int32(v));
    g_variant_unref(v);
  }
}
BENCHMARK(BM_BoxInt32_GVariant);

void BM_BoxDouble_GVariant(benchmark::State &state) {
  // Counts up in steps of 1.0, so the doubles stay whole numbers.
  double i = 0;
  for (auto _ : state) {
    GVariant *v = g_variant_ref_sink(g_variant_new_double(i++));
    benchmark::DoNotOptimize(g_variant_get_double(v));
    g_variant_unref(v);
  }
}
BENCHMARK(BM_BoxDouble_GVariant);

#ifdef YCORE_BENCH_GLIB
void BM_BoxInt32_GValue(benchmark::State &state) {
  int32_t i = 0;
  for (auto _ : state) {
    // The GValue lies on the stack and holds the number inline, so unlike the GVariant it needs no
    // heap block for a number.
    GValue v = G_VALUE_INIT;
    g_value_init(&v, G_TYPE_INT);
    g_value_set_int(&v, i++);
    benchmark::DoNotOptimize(g_value_get_int(&v));
    // Clears the GValue; g_value_init requires one that is zeroed or unset.
    g_value_unset(&v);
  }
}
BENCHMARK(BM_BoxInt32_GValue);

void BM_BoxDouble_GValue(benchmark::State &state) {
  double i = 0;
  for (auto _ : state) {
    GValue v = G_VALUE_INIT;
    g_value_init(&v, G_TYPE_DOUBLE);
    g_value_set_double(&v, i++);
    benchmark::DoNotOptimize(g_value_get_double(&v));
    g_value_unset(&v);
  }
}
BENCHMARK(BM_BoxDouble_GValue);
#endif

// Single reads: an Int64 box as a double, "12345" as an Int32.
void BM_ReadInt64AsDouble_YValue(benchmark::State &state) {
  HYValue h = nullptr;
  // The box is made once, so the loop times only the read with its conversion. 123456789 is below
  // 2^53, so the double holds it exactly.
  YValueCreateFromInt64(123456789, 0, &h);
  for (auto _ : state) {
    double d = 0;
    YValueToDouble(h, 0, nullptr, &d);
    benchmark::DoNotOptimize(d);
  }
  YObjectUnref(h);
}
BENCHMARK(BM_ReadInt64AsDouble_YValue);

void BM_ReadInt64AsDouble_Direct(benchmark::State &state) {
  int64_t v = 123456789;
  for (auto _ : state) {
    // Without this the compiler could do the cast once, while compiling, and leave an empty loop.
    benchmark::DoNotOptimize(v);
    double d = static_cast<double>(v);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_ReadInt64AsDouble_Direct);

void BM_ReadTextAsInt32_YValue(benchmark::State &state) {
  HYValue h = nullptr;
  // The box is made from text, so reading it as an Int32 has to go from "12345" to the number
  // 12345.
  YValueCreateFromStringA("12345", 0, &h);
  for (auto _ : state) {
    int32_t v = 0;
    YValueToInt32(h, 0, nullptr, &v);
    benchmark::DoNotOptimize(v);
  }
  YObjectUnref(h);
}
BENCHMARK(BM_ReadTextAsInt32_YValue);

void BM_ReadTextAsInt32_FromChars(benchmark::State &state) {
  std::string s = "12345";
  for (auto _ : state) {
    // Makes the compiler assume that the text may have changed, so the parse is done anew in each
    // pass.
    benchmark::DoNotOptimize(s);
    int32_t v = 0;
    // Reads the range between the two pointers, with no need for a terminator and no regard for
    // the locale.
    std::from_chars(s.data(), s.data() + s.size(), v);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ReadTextAsInt32_FromChars);

// Whole-array conversions.
void BM_CopyInt64ToDouble_YArray(benchmark::State &state) {
  std::vector<int64_t> src(1024);
  // Values from 0 to 1023 * 7919 = 8101137, all exact as double. The direct loop below uses the
  // same ones.
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<int64_t>(i * 7919);
  HYArray h = nullptr;
  YArrayCreateFromInt64Array(src.data(), 1024, 0, &h);
  // Allocated once outside the loop, so the time is that of the conversion alone.
  std::vector<double> dst(1024);
  for (auto _ : state) {
    YArrayCopyToDoubleArray(h, 0, nullptr, dst.data(), 1024);
    benchmark::DoNotOptimize(dst.data());
  }
  YObjectUnref(h);
}
BENCHMARK(BM_CopyInt64ToDouble_YArray);

void BM_CopyInt64ToDouble_Cast(benchmark::State &state) {
  std::vector<int64_t> src(1024);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<int64_t>(i * 7919);
  std::vector<double> dst(1024);
  for (auto _ : state) {
    // Together with the call after the loop, this keeps the compiler from reusing the casts of an
    // earlier pass or dropping the stores.
    benchmark::DoNotOptimize(src.data());
    for (size_t i = 0; i < 1024; ++i) dst[i] = static_cast<double>(src[i]);
    benchmark::DoNotOptimize(dst.data());
  }
}
BENCHMARK(BM_CopyInt64ToDouble_Cast);

std::vector<std::string> RandomTexts() {
  // The fixed seed gives both text benchmarks the same 1024 numbers. They span all of int32_t, so
  // a text has at most 11 characters, as in "-2147483648".
  std::mt19937 gen(7);
  std::uniform_int_distribution<int32_t> dist(INT32_MIN, INT32_MAX);
  std::vector<std::string> texts(1024);
  for (auto &t : texts) t = std::to_string(dist(gen));
  return texts;
}

void BM_CopyTextsToInt32_YArray(benchmark::State &state) {
  const auto texts = RandomTexts();
  // Holds pointers into texts, which therefore must stay unchanged until the array has been
  // created from them.
  std::vector<const char *> sz;
  for (const auto &t : texts) sz.push_back(t.c_str());
  HYArray h = nullptr;
  YArrayCreateFromStringArrayA(sz.data(), 1024, 0, &h);
  std::vector<int32_t> dst(1024);
  for (auto _ : state) {
    YArrayCopyToInt32Array(h, 0, nullptr, dst.data(), 1024);
    benchmark::DoNotOptimize(dst.data());
  }
  YObjectUnref(h);
}
BENCHMARK(BM_CopyTextsToInt32_YArray);

void BM_CopyTextsToInt32_FromChars(benchmark::State &state) {
  const auto texts = RandomTexts();
  std::vector<int32_t> dst(1024);
  for (auto _ : state) {
    // Each text came from an int32_t, so none can overflow the target.
    for (size_t i = 0; i < 1024; ++i)
      std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), dst[i]);
    benchmark::DoNotOptimize(dst.data());
  }
}
BENCHMARK(BM_CopyTextsToInt32_FromChars);

// Arrays: create and release, read all, read one.
void BM_ArrayCreate_YArray(benchmark::State &state) {
  // The benchmark argument is the number of elements, each set to 5.
  std::vector<int32_t> src(static_cast<size_t>(state.range(0)), 5);
  for (auto _ : state) {
    HYArray h = nullptr;
    YArrayCreateFromInt32Array(src.data(), static_cast<int32_t>(src.size()), 0, &h);
    YObjectUnref(h);
  }
}
// 16, 256 and 4096 elements are 64, 1024 and 16384 bytes, which separates the fixed cost of an
// array from the cost of copying.
BENCHMARK(BM_ArrayCreate_YArray)->Arg(16)->Arg(256)->Arg(4096);

void BM_ArrayCreate_GArray(benchmark::State &state) {
  std::vector<int32_t> src(static_cast<size_t>(state.range(0)), 5);
  for (auto _ : state) {
    // Reserves room for all elements but leaves the length at 0; the append then sets the length
    // without growing the block.
    GArray *a = g_array_sized_new(FALSE, FALSE, sizeof(int32_t), static_cast<guint>(src.size()));
    g_array_append_vals(a, src.data(), static_cast<guint>(src.size()));
    // TRUE frees the elements along with the GArray itself.
    g_array_free(a, TRUE);
  }
}
BENCHMARK(BM_ArrayCreate_GArray)->Arg(16)->Arg(256)->Arg(4096);

void BM_ArrayReadAll_YArray(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<int32_t> src(static_cast<size_t>(n), 5), dst(static_cast<size_t>(n));
  HYArray h = nullptr;
  YArrayCreateFromInt32Array(src.data(), n, 0, &h);
  for (auto _ : state) {
    // One call copies all n elements into dst, which was given that size before the loop.
    YArrayCopyToInt32Array(h, 0, nullptr, dst.data(), n);
    benchmark::DoNotOptimize(dst.data());
  }
  YObjectUnref(h);
}
BENCHMARK(BM_ArrayReadAll_YArray)->Arg(16)->Arg(256)->Arg(4096);

void BM_ArrayReadAll_GArray(benchmark::State &state) {
  const guint n = static_cast<guint>(state.range(0));
  std::vector<int32_t> src(n, 5), dst(n);
  GArray *a = g_array_sized_new(FALSE, FALSE, sizeof(int32_t), n);
  g_array_append_vals(a, src.data(), n);
  for (auto _ : state) {
    // g_array_index is a macro for plain indexing, so this is a direct loop over memory, compared
    // with a single library call above.
    for (guint i = 0; i < n; ++i) dst[i] = g_array_index(a, int32_t, i);
    benchmark::DoNotOptimize(dst.data());
  }
  g_array_free(a, TRUE);
}
BENCHMARK(BM_ArrayReadAll_GArray)->Arg(16)->Arg(256)->Arg(4096);

void BM_ArrayGetValueAsInt32(benchmark::State &state) {
  std::vector<int32_t> src(256, 5);
  HYArray h = nullptr;
  YArrayCreateFromInt32Array(src.data(), 256, 0, &h);
  int32_t i = 0;
  for (auto _ : state) {
    int32_t v = 0;
    // The mask keeps the index within the 256 elements: pass 255 reads the last one and pass 256
    // starts again at 0. It works because 256 is a power of two.
    YArrayGetValueAsInt32(h, i++ & 255, 0, nullptr, &v);
    benchmark::DoNotOptimize(v);
  }
  YObjectUnref(h);
}
BENCHMARK(BM_ArrayGetValueAsInt32);

}  // namespace
