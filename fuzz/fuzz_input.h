// Shared pieces of the fuzz targets: a reader over the fuzzer's bytes and a
// check that stops the run with a message.
#ifndef YCORE_FUZZ_INPUT_H
#define YCORE_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>

namespace fuzz {

// Takes bytes from the front of the input; past the end everything is zero.
class Input {
 public:
  Input(const uint8_t *data, size_t size) : p_(data), end_(data + size) {}
  bool empty() const { return p_ == end_; }
  size_t left() const { return static_cast<size_t>(end_ - p_); }
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  uint16_t Unit() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
  // A run of up to max bytes, its length taken from the input first.
  std::string Text(size_t max = 255) {
    size_t n = Byte() % (max + 1);
    if (n > left()) n = left();
    std::string s(reinterpret_cast<const char *>(p_), n);
    p_ += n;
    return s;
  }
  // Everything that is left.
  std::string Rest() {
    std::string s(reinterpret_cast<const char *>(p_), left());
    p_ = end_;
    return s;
  }

 private:
  const uint8_t *p_;
  const uint8_t *end_;
};

// Bytes taken two at a time as UTF-16 units (an odd last byte is dropped).
inline std::u16string Units(const std::string &bytes) {
  std::u16string s;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    s.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                      static_cast<uint8_t>(bytes[i + 1]) << 8));
  return s;
}

// Each byte as one UTF-16 unit (formats are ASCII).
inline std::u16string Widen(const std::string &bytes) {
  std::u16string s;
  for (char c : bytes) s.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
  return s;
}

// Text up to its first NUL, as the format parameters read it.
inline std::string UpToNul(std::string s) {
  s.resize(std::strlen(s.c_str()));
  return s;
}

// Whether count units from index lie within a model of size units.
inline bool InRange(int32_t index, int32_t count, size_t size) {
  return index >= 0 && count >= 0 &&
         static_cast<size_t>(index) + static_cast<size_t>(count) <= size;
}

// A copy of a text in a block of exactly its size, so that AddressSanitizer
// sees a read one unit past its end (a std::string has its NUL there).
template <class Ch>
class Exact {
 public:
  explicit Exact(const std::basic_string<Ch> &s) : p_(new Ch[s.size()]), n_(s.size()) {
    std::copy(s.begin(), s.end(), p_.get());
  }
  const Ch *get() const { return p_.get(); }
  int32_t size() const { return static_cast<int32_t>(n_); }

 private:
  std::unique_ptr<Ch[]> p_;
  size_t n_;
};

[[noreturn]] inline void Fail(const char *file, int line, const char *what) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) ::fuzz::Fail(__FILE__, __LINE__, #cond); \
  } while (0)

#endif
