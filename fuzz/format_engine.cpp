// Both format engines on a fuzzed format, given enough all-zero arguments
// for any format of that size (96 integer and 96 floating slots, 64-bit
// wide): every kind then reads a null text, handle or procedure, 0 or 0.0.
// The 8-bit and 16-bit engines must agree on an ASCII format, and a fixed
// builder never grows.
#include <cstdint>

#include "fuzz_input.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"
#include "ycore/string_format.h"

#define Y_Z8 0ull, 0.0, 0ull, 0.0, 0ull, 0.0, 0ull, 0.0
#define Y_Z32 Y_Z8, Y_Z8, Y_Z8, Y_Z8
#define Y_ZEROS Y_Z32, Y_Z32, Y_Z32, Y_Z32, Y_Z32, Y_Z32

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const std::string format = fuzz::UpToNul(in.Text(64));
  bool ascii = true;
  size_t digits = 0;
  for (char c : format) {
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > 5) return 0;  // widths of millions only cost time
  }

  HYString a = nullptr, w = nullptr;
  const YResult ra = YStringFormatA(&a, format.c_str(), Y_ZEROS);
  const std::u16string wide = fuzz::Widen(format);
  const YResult rw = YStringFormatW(&w, wide.c_str(), Y_ZEROS);
  if (ascii) {
    FUZZ_CHECK((ra < 0) == (rw < 0));
    if (ra >= 0) {
      const char *ta = nullptr;
      const YWChar *tw = nullptr;
      int32_t na = 0, nw = 0;
      FUZZ_CHECK(YStringGetBufferA(a, &na, &ta) == 0);
      FUZZ_CHECK(YStringGetBufferW(w, &nw, &tw) == 0);
      FUZZ_CHECK(na == nw);
      for (int32_t i = 0; i < na; ++i) FUZZ_CHECK(static_cast<unsigned char>(ta[i]) == tw[i]);
    }
  }
  YStringFree(a);
  YStringFree(w);

  YStringBuilderW b;
  FUZZ_CHECK(YStringBuilderInitExW(&b, 8, 8, 0) == 0);
  YStringBuilderAppendFormatW(&b, wide.c_str(), Y_ZEROS);
  FUZZ_CHECK(b.length <= 8 && b.capacity == 8);
  YStringBuilderDisposeW(&b);
  return 0;
}
