// Boolean text, A and W, parse and try-parse under fuzzed formats (slash
// formats such as "Yes/No" among them), and ToChars of a fuzzed value.
#include "number_text.h"
#include "ycore/boolean.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  YBoolean parsed = 0;
  fuzz::DriveNumberText(FUZZ_NUMBER_TEXT(YBoolean, YBoolean), in, &parsed, nullptr, nullptr);
  return 0;
}
