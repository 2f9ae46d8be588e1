// Enum and set texts: a plain enum and a flags enum parse fuzzed text under
// fuzzed formats; the 8-bit and 16-bit readers agree on ASCII, and a value
// that parses writes a text that parses back to it.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "ycore/enum.h"
#include "ycore/module.h"
#include "ycore/string.h"
#include "ycore/type.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const YTypeOfProc typeOf = in.Byte() & 1 ? &YModuleOptionsTypeOf : &YTypeCodeTypeOf;
  const std::string format = fuzz::UpToNul(in.Text(8));
  const std::string text = fuzz::UpToNul(in.Rest());
  bool ascii = true;
  for (char c : text + format) ascii = ascii && static_cast<unsigned char>(c) < 0x80;

  int32_t a = 0, w = 0;
  const YResult ra = YEnumParsePA(typeOf, text.c_str(), format.c_str(), &a);
  const std::u16string wideText = fuzz::Widen(text), wideFormat = fuzz::Widen(format);
  const YResult rw = YEnumParsePW(typeOf, wideText.c_str(), wideFormat.c_str(), &w);
  if (ascii) {
    FUZZ_CHECK((ra < 0) == (rw < 0));
    if (ra >= 0) FUZZ_CHECK(a == w);
  }
  if (ra >= 0) {
    HYType h = nullptr;
    FUZZ_CHECK(typeOf(&h) == 0);
    HYString written = nullptr;
    if (YEnumToStringN(h, a, nullptr, &written) == 0) {
      int32_t back = 0;
      FUZZ_CHECK(YEnumParseN(h, written, nullptr, &back) == 0);
      FUZZ_CHECK(back == a);
      YStringFree(written);
    }
    YObjectUnref(h);
  }
  return 0;
}
