// Floating text, A and W, parse and try-parse under a fuzzed format, ToChars of
// a fuzzed value; a plain decimal text the general format takes gives exactly
// the bits of strtod / strtof (the parser rounds correctly).
#include <cstdlib>
#include <regex>

#include "number_text.h"
#include "ycore/floating.h"

namespace {

bool PlainDecimal(const std::string &text) {
  static const std::regex kPlain("-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]{1,4})?");
  return text.size() < 800 && std::regex_match(text, kPlain);
}

template <class F>
void Drive(const fuzz::NumberText<F> &fns, fuzz::Input &in, F (*reference)(const char *, char **)) {
  F parsed{};
  std::string text, format;
  const YResult r = fuzz::DriveNumberText(fns, in, &parsed, &text, &format);
  if (r >= 0 && (format.empty() || format == "G") && PlainDecimal(text)) {
    const F expected = reference(text.c_str(), nullptr);
    FUZZ_CHECK(fuzz::Same(parsed, expected));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  if (in.Byte() % 2 == 0) {
    Drive(FUZZ_NUMBER_TEXT(YDouble, double), in, &std::strtod);
  } else {
    Drive(FUZZ_NUMBER_TEXT(YSingle, float), in, &std::strtof);
  }
  return 0;
}
