// The number-format parser in both modes and widths: the 8-bit and 16-bit
// forms of an ASCII format agree, and a precision is at most two digits.
#include "fuzz_input.h"
#include "values/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const YBoolean isParse = in.Byte() & 1;
  const std::string format = fuzz::UpToNul(in.Rest());
  int32_t precisionA = 0, precisionW = 0;
  uint32_t wordA = 0, wordW = 0;
  const YResult a = ycore::YNumberFormatParseA(format.c_str(), isParse, &precisionA, &wordA);
  const YResult w =
      ycore::YNumberFormatParseW(fuzz::Widen(format).c_str(), isParse, &precisionW, &wordW);
  bool ascii = true;
  for (char c : format) ascii = ascii && (c & 0x80) == 0;
  if (ascii) FUZZ_CHECK(a == w && wordA == wordW && precisionA == precisionW);
  if (a >= 0) FUZZ_CHECK(precisionA >= -1 && precisionA <= 99);
  // Units beyond 8 bits reach the 16-bit form's case mapping.
  const std::u16string units = fuzz::Units(format);
  std::u16string terminated(units.c_str());
  ycore::YNumberFormatParseW(terminated.c_str(), isParse, &precisionW, &wordW);
  return 0;
}
