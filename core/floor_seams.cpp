#include "core/floor_seams.h"

#include <cstdio>

#include "core/last_error.h"
#include "core/result_codes.h"
#include "diagnostics/debug_raw.h"

namespace ycore {
namespace {

// UTF-8 to UTF-16 into a fixed buffer, for the raw line only: an invalid or
// truncated sequence becomes U+FFFD, and the text is cut when it is full.
void Widen(const char *src, char16_t *dst, size_t cap) {
  const auto *s = reinterpret_cast<const unsigned char *>(src);
  size_t o = 0;
  while (*s != 0 && o + 2 < cap) {
    uint32_t c = *s++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && more == 0) c = 0xFFFD;
    if (more > 0) c &= 0x3Fu >> more;
    for (; more > 0; --more) {
      if ((*s & 0xC0) != 0x80) {
        c = 0xFFFD;
        break;
      }
      c = (c << 6) | (*s++ & 0x3F);
    }
    if (c >= 0x10000) {
      dst[o++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      dst[o++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      dst[o++] = static_cast<char16_t>(c);
    }
  }
  dst[o] = u'\0';
}

}  // namespace

YResult YErrorInitialize() { return 0; }

YResult YErrorUninitialize() { return 0; }

YResult YErrorReport(YResult code) {
  // One raw line until error objects and their text exist.
  LastErrorChain &chain = ThreadLastError();
  char line[640];
  if (chain.depth > 0) {
    const ErrorRecord &r = chain.records[0];
    if (r.param[0] != '\0')
      snprintf(line, sizeof line, "%d %s (%s)", static_cast<int>(r.code), r.message, r.param);
    else
      snprintf(line, sizeof line, "%d %s", static_cast<int>(r.code), r.message);
  } else {
    snprintf(line, sizeof line, "%d %s", static_cast<int>(code), ResultDefaultMessage(code));
  }
  chain.depth = 0;
  char16_t text[640];
  Widen(line, text, sizeof text / sizeof text[0]);
  YDebugLogRaw(2, u"YError", text);
  return 0;
}

YResult YStringFreeEmptyCache() { return 0; }

}  // namespace ycore
