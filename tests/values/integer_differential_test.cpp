// Integer text against std::to_chars and std::from_chars: every width, the
// edges of each range and random values; random digit texts, too long ones
// included, both with the length given and NUL-terminated.
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <random>
#include <string>

#include "ycore/integer.h"
#include "ytest.h"

namespace {

// Binds a value type to its 8-bit functions, so that the templates below can reach them through V
// alone. The primary template has no body, so a width without a specialization fails to compile.
template <class V>
struct Api;
#define Y_TEST_API(T, V)                                                                  \
  template <>                                                                             \
  struct Api<V> {                                                                         \
    static int32_t ToChars(V v, char *p, int32_t n) { return T##ToCharsA(v, nullptr, p, n); } \
    static YResult Parse(const char *s, int32_t n, V *v) {                                \
      return T##ParseStrOrCharsA(s, n, nullptr, v);                                       \
    }                                                                                     \
  };
Y_TEST_API(YInt8, int8_t)
Y_TEST_API(YUInt8, uint8_t)
Y_TEST_API(YInt16, int16_t)
Y_TEST_API(YUInt16, uint16_t)
Y_TEST_API(YInt32, int32_t)
Y_TEST_API(YUInt32, uint32_t)
Y_TEST_API(YInt64, int64_t)
Y_TEST_API(YUInt64, uint64_t)
#undef Y_TEST_API

template <class V>
void FormatsLikeToChars(V v) {
  char expected[32], got[32];
  const auto end = std::to_chars(expected, expected + sizeof expected, v).ptr;
  const int32_t n = Api<V>::ToChars(v, got, sizeof got);
  // A negative error code becomes an empty string, which never equals the expected digits, so a
  // failed call fails here. The unary plus promotes 8-bit values, which would otherwise print as
  // characters.
  ASSERT_EQ(std::string(got, n > 0 ? static_cast<size_t>(n) : 0), std::string(expected, end))
      << +v;
}

// The same value, or a failure where from_chars fails or stops early.
template <class V>
void ParsesLikeFromChars(const std::string &text) {
  V expected = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
  // from_chars accepts a valid prefix, so the end test is needed: "12x" gives 12 without an error,
  // yet must count as a failure.
  const bool ok = ec == std::errc() && end == text.data() + text.size();
  for (const int32_t length : {static_cast<int32_t>(text.size()), -1}) {
    V got = 0;
    const YResult r = Api<V>::Parse(text.c_str(), length, &got);
    ytest::ClearLastError();
    ASSERT_EQ(r >= 0, ok) << '"' << text << "\" length " << length;
    if (ok) {
      ASSERT_EQ(got, expected) << '"' << text << '"';
    }
  }
}

template <class V>
void Differential() {
  using L = std::numeric_limits<V>;
  // The seed is fixed and differs by width and signedness (3 for int8_t, 17 for int64_t), so a
  // failing run can be repeated.
  std::mt19937_64 random(sizeof(V) * 2 + L::is_signed);
  std::vector<V> values = {L::min(), L::max(), V(0), V(1), V(L::min() + 1), V(L::max() - 1)};
  if (L::is_signed) values.push_back(V(-1));
  for (int i = 0; i < 20000; ++i) {
    // Random widths too, so that every digit count comes up.
    values.push_back(static_cast<V>(random() >> (random() % (8 * sizeof(V)))));
  }
  // The counter is wider than V, so it can step past L::max() and end the loop; a counter of type
  // V would wrap round.
  if (sizeof(V) <= 2)
    for (int64_t v = L::min(); v <= L::max(); ++v) values.push_back(static_cast<V>(v));
  for (V v : values) {
    FormatsLikeToChars(v);
    char buf[32];
    ParsesLikeFromChars<V>(std::string(buf, std::to_chars(buf, buf + 32, v).ptr));
    // A fatal assertion returns only from the helper it is in, so the loop has to check for one
    // itself.
    if (testing::Test::HasFatalFailure()) return;
  }
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (L::is_signed && random() % 2) text += '-';
    // Up to 24 digits exceeds the 20 of UINT64_MAX, so overflow is reached in the widest types
    // too.
    const size_t digits = 1 + random() % 24;
    for (size_t k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
    ParsesLikeFromChars<V>(text);
    if (testing::Test::HasFatalFailure()) return;
  }
}

// A fatal failure in one width marks the whole test, so the widths after it stop at their first
// value.
TEST(IntegerDifferential, EveryWidthAgainstTheStandardLibrary) {
  Differential<int8_t>();
  Differential<uint8_t>();
  Differential<int16_t>();
  Differential<uint16_t>();
  Differential<int32_t>();
  Differential<uint32_t>();
  Differential<int64_t>();
  Differential<uint64_t>();
}

}  // namespace
