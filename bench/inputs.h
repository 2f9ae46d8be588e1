// The inputs both benchmark executables share, so that their pairs run on
// the same values and texts.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace bench {

// Values per kind; a power of two, so that an index wraps with a mask.
inline constexpr size_t kCount = 1024;

template <class T>
const std::vector<T> &IntValues() {
  static const std::vector<T> values = [] {
    std::mt19937_64 random(sizeof(T));
    std::vector<T> v(kCount);
    for (T &x : v) x = static_cast<T>(random());
    return v;
  }();
  return values;
}

// Set 0: random finite bit patterns (any magnitude, subnormals included);
// set 1: uniform in [-1e6, 1e6].
inline const std::vector<double> &DoubleValues(int64_t set) {
  static const std::vector<double> sets[2] = {
      [] {
        std::mt19937_64 random(2);
        std::vector<double> v;
        while (v.size() < kCount) {
          const uint64_t bits = random();
          double d;
          std::memcpy(&d, &bits, 8);
          if (std::isfinite(d)) v.push_back(d);
        }
        return v;
      }(),
      [] {
        std::mt19937_64 random(3);
        std::uniform_real_distribution<double> dist(-1e6, 1e6);
        std::vector<double> v(kCount);
        for (double &d : v) d = dist(random);
        return v;
      }(),
  };
  return sets[set];
}

inline constexpr size_t kTextSize = 1 << 20;

// Repeats the sample up to kTextSize bytes, cut at a character boundary.
inline std::string Fill(const char *sample) {
  std::string s;
  while (s.size() < kTextSize) s += sample;
  size_t n = kTextSize;
  while ((static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
  return s;
}

// Prose in several scripts: ASCII, Latin with accents, Cyrillic, Greek, CJK
// and a few emoji.
inline const std::string &MixedText() {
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

inline const std::string &AsciiText() {
  static const std::string text =
      Fill("The quick brown fox jumps over the lazy dog, 0123456789 times.\n");
  return text;
}

}  // namespace bench
