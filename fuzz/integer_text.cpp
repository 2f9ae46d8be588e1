// Integer text of every width, A and W, parse and try-parse under a fuzzed
// format, and ToChars of a fuzzed value.
#include "number_text.h"
#include "ycore/integer.h"

namespace {

template <class V>
void Drive(const fuzz::NumberText<V> &fns, fuzz::Input &in) {
  V parsed{};
  fuzz::DriveNumberText(fns, in, &parsed, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  switch (in.Byte() % 12) {
#define FUZZ_TYPE_CASE(n, T, V)       \
  case n:                             \
    Drive(FUZZ_NUMBER_TEXT(T, V), in); \
    break;
    FUZZ_TYPE_CASE(0, YInt8, int8_t)
    FUZZ_TYPE_CASE(1, YUInt8, uint8_t)
    FUZZ_TYPE_CASE(2, YInt16, int16_t)
    FUZZ_TYPE_CASE(3, YUInt16, uint16_t)
    FUZZ_TYPE_CASE(4, YInt32, int32_t)
    FUZZ_TYPE_CASE(5, YUInt32, uint32_t)
    FUZZ_TYPE_CASE(6, YInt64, int64_t)
    FUZZ_TYPE_CASE(7, YUInt64, uint64_t)
    FUZZ_TYPE_CASE(8, YSizeType, uint64_t)
    FUZZ_TYPE_CASE(9, YSSizeType, int64_t)
    FUZZ_TYPE_CASE(10, YPointer, void *)
    FUZZ_TYPE_CASE(11, YResult, YResult)
#undef FUZZ_TYPE_CASE
  }
  return 0;
}
