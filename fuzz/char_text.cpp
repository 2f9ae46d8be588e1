// The character parses of YAChar and YWChar over fuzzed 8-bit and 16-bit
// texts and lengths, Parse and TryParse agreeing, and ToChars of a fuzzed
// character into a fuzzed room.
#include <cstdint>

#include "fuzz_input.h"
#include "ycore/char.h"
#include "ycore/char_types.h"

namespace {

// Parse succeeds exactly when TryParse reports a character, with the same one.
template <class V, class Ch>
void Drive(YResult (*parse)(const Ch *, int32_t, const Ch *, V *),
           YResult (*tryParse)(const Ch *, int32_t, const Ch *, V *, YBoolean *),
           const Ch *text, int32_t length) {
  V a = 0, b = 0;
  YBoolean ok = 0;
  const YResult r = parse(text, length, nullptr, &a);
  const YResult t = tryParse(text, length, nullptr, &b, &ok);
  if (r >= 0) FUZZ_CHECK(t >= 0 && ok == 1 && a == b);
  if (t >= 0 && ok == 1) FUZZ_CHECK(r >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const int mode = in.Byte();
  const std::string bytes = in.Text(16);
  const std::u16string units = fuzz::Units(bytes);
  // -1 (up to the NUL) or the whole text.
  const bool terminated = (mode & 1) != 0;
  const int32_t na = terminated ? -1 : static_cast<int32_t>(bytes.size());
  const int32_t nw = terminated ? -1 : static_cast<int32_t>(units.size());
  Drive<char, char>(YACharParseStrOrCharsA, YACharTryParseStrOrCharsA, bytes.c_str(), na);
  Drive<char, char16_t>(YACharParseStrOrCharsW, YACharTryParseStrOrCharsW, units.c_str(), nw);
  Drive<YWChar, char>(YWCharParseStrOrCharsA, YWCharTryParseStrOrCharsA, bytes.c_str(), na);
  Drive<YWChar, char16_t>(YWCharParseStrOrCharsW, YWCharTryParseStrOrCharsW, units.c_str(), nw);

  const int32_t room = static_cast<int32_t>(in.Byte() % 6) - 1;
  char outA[4];
  char16_t outW[4];
  const int32_t ra = YWCharToCharsA(in.Unit(), nullptr, room >= 0 ? outA : nullptr, room);
  FUZZ_CHECK(ra <= 3);
  const int32_t rw = YACharToCharsW(static_cast<char>(in.Byte()), nullptr,
                                     room >= 0 ? outW : nullptr, room);
  FUZZ_CHECK(rw <= 1);
  return 0;
}
