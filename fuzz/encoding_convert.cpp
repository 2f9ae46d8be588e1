// Conversions between all eight encodings, both directions: counting and
// writing agree and nothing past the written bytes is touched; a complete
// UTF-8 to UTF-16 to UTF-8 round trip gives back the same bytes; UTF-8 to
// UTF-16 and UTF-32 agree with iconv on what it takes and fail where it
// refuses.
#include <iconv.h>

#include <string>

#include "fuzz_input.h"
#include "ycore/encoding.h"

namespace {

struct Converted {
  YResult result = 0;
  uint64_t used = 0;
  YBoolean completed = 0;
  std::string bytes;
};

Converted Convert(YEncoding from, const std::string &src, YBoolean srcFlags, YEncoding to) {
  Converted c;
  const fuzz::Exact<char> exact(src);
  const char *bytes = exact.get();
  uint64_t count = 0;
  YBoolean completed = 0;
  c.result = YEncodingConvert(from, bytes, src.size(), srcFlags, &c.used, to, nullptr, 0, 0,
                              &count, &completed);
  if (c.result < 0) return c;
  constexpr size_t kSpare = 16;
  std::string out(count + kSpare, '\x5a');
  uint64_t used = 0, written = 0;
  const YResult r = YEncodingConvert(from, bytes, src.size(), srcFlags, &used, to, out.data(),
                                     count, 0, &written, &c.completed);
  FUZZ_CHECK(r >= 0 && used == c.used && written == count && c.completed == completed);
  for (size_t i = count; i < out.size(); ++i) FUZZ_CHECK(out[i] == '\x5a');
  out.resize(count);
  c.bytes = out;
  // A destination one byte short stops cleanly with dstFlags, else fails.
  if (count > 0) {
    YBoolean partial = 1;
    written = 0;
    const YResult s = YEncodingConvert(from, bytes, src.size(), srcFlags, &used, to,
                                       out.data(), count - 1, 1, &written, &partial);
    FUZZ_CHECK(s < 0 || (partial == 0 && written < count));
  }
  return c;
}

// iconv's conversion of the whole input, or false where it refuses it.
bool Iconv(const char *to, const std::string &src, std::string *pOut) {
  iconv_t cd = iconv_open(to, "UTF-8");
  FUZZ_CHECK(cd != reinterpret_cast<iconv_t>(-1));
  std::string out(src.size() * 4 + 4, '\0');
  char *in = const_cast<char *>(src.data());
  size_t inLeft = src.size();
  char *o = out.data();
  size_t outLeft = out.size();
  const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || inLeft != 0) return false;
  out.resize(out.size() - outLeft);
  *pOut = out;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t pick = in.Byte();
  const YEncoding from = pick & 7;
  const YEncoding to = (pick >> 3) & 7;
  const YBoolean srcFlags = (pick >> 6) & 1;
  const std::string src = in.Rest();

  Convert(from, src, srcFlags, to);
  Convert(to, src, srcFlags, from);

  if (from == YEUtf8 || from == YEDefault) {
    const Converted utf16 = Convert(from, src, 0, YEUtf16LE);
    const Converted utf32 = Convert(from, src, 0, YEUtf32BE);
    std::string expected16, expected32;
    const bool valid = Iconv("UTF-16LE", src, &expected16);
    FUZZ_CHECK(Iconv("UTF-32BE", src, &expected32) == valid);
    FUZZ_CHECK((utf16.result >= 0) == valid && (utf32.result >= 0) == valid);
    if (valid) {
      FUZZ_CHECK(utf16.bytes == expected16 && utf32.bytes == expected32);
      FUZZ_CHECK(utf16.completed != 0);
      const Converted back = Convert(YEUtf16LE, utf16.bytes, 0, YEUtf8);
      FUZZ_CHECK(back.result >= 0 && back.bytes == src);
    }
  }
  return 0;
}
