// UTF-16 to UTF-8 for output that must not allocate or fail (debugger and
// standard-error text): a lone surrogate is written as U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yplat {

// Length of a NUL-terminated 16-bit text.
inline size_t Utf16Length(const char16_t *s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

// Converts up to n units of src to UTF-8 in dst (capacity cap, no NUL
// written). Stops before a character that does not fit; *pUsed receives the
// units read. A lone surrogate becomes U+FFFD. Returns the bytes written.
inline size_t Utf16ToUtf8(const char16_t *src, size_t n, char *dst, size_t cap,
                          size_t *pUsed) {
  size_t i = 0, o = 0;
  while (i < n) {
    uint32_t c = src[i];
    size_t units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && src[i + 1] >= 0xDC00 &&
        src[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (src[i + 1] - 0xDC00);
      units = 2;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    size_t len = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (o + len > cap) break;
    switch (len) {
      case 1: dst[o] = static_cast<char>(c); break;
      case 2:
        dst[o] = static_cast<char>(0xC0 | (c >> 6));
        dst[o + 1] = static_cast<char>(0x80 | (c & 0x3F));
        break;
      case 3:
        dst[o] = static_cast<char>(0xE0 | (c >> 12));
        dst[o + 1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        dst[o + 2] = static_cast<char>(0x80 | (c & 0x3F));
        break;
      default:
        dst[o] = static_cast<char>(0xF0 | (c >> 18));
        dst[o + 1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        dst[o + 2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        dst[o + 3] = static_cast<char>(0x80 | (c & 0x3F));
    }
    o += len;
    i += units;
  }
  if (pUsed) *pUsed = i;
  return o;
}

}  // namespace yplat
