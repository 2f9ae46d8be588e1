// Identifier formatting with a fuzzed identifier and format, in every form:
// the 8-bit, 16-bit and string-handle forms of an ASCII identifier agree.
#include "ycore/identifier.h"

#include <string>

#include "fuzz_input.h"
#include "ycore/string.h"

namespace {

// Turns the outcome of one call into text that can be compared. A failure with any code gives the
// same marker, so forms that refuse the same input count as agreeing. The units are copied before
// the handle is freed.
std::u16string Take(YResult r, HYString h) {
  if (r < 0) return u"<error>";
  const YWChar *text = nullptr;
  int32_t length = 0;
  // Stays in place when the string exists but cannot be read as UTF-16, which keeps that case
  // distinct from a refused call.
  std::u16string s = u"<no 16-bit form>";
  if (YStringGetBufferW(h, &length, &text) >= 0) s.assign(text, static_cast<size_t>(length));
  YStringFree(h);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const std::string format = fuzz::UpToNul(in.Text(16));
  const std::string identifier = fuzz::UpToNul(in.Rest());
  HYString h = nullptr;
  const std::u16string a =
      Take(YTypeIdentifierToStringA(identifier.c_str(), format.c_str(), &h), h);
  h = nullptr;
  const std::u16string wFormat = fuzz::Widen(format);
  const std::u16string w =
      Take(YTypeIdentifierToStringW(fuzz::Widen(identifier).c_str(), wFormat.c_str(), &h), h);
  HYString hIdentifier = nullptr, hFormat = nullptr;
  FUZZ_CHECK(YStringCreateFromStrOrCharsA(identifier.c_str(), -1, &hIdentifier) >= 0);
  FUZZ_CHECK(YStringCreateFromStrOrCharsA(format.c_str(), -1, &hFormat) >= 0);
  h = nullptr;
  const std::u16string n = Take(YTypeIdentifierToStringN(hIdentifier, hFormat, &h), h);
  YStringFree(hIdentifier);
  YStringFree(hFormat);
  bool ascii = true;
  // Format and identifier must both be ASCII: Widen makes the byte 0xC3 the unit 0x00C3, which
  // need not be the text the 8-bit forms read.
  for (char c : identifier + format) ascii = ascii && (c & 0x80) == 0;
  if (ascii) FUZZ_CHECK(a == w && a == n);
  // 16-bit identifiers beyond ASCII.
  const std::u16string units = fuzz::Units(identifier);
  h = nullptr;
  // The result is not compared. Bytes 0x41 0x30 reach the call as the one unit 0x3041.
  Take(YTypeIdentifierToStringW(std::u16string(units.c_str()).c_str(), wFormat.c_str(), &h), h);
  return 0;
}
