// The value conversion between fuzzed pairs of element types and
// attributes over fuzzed bytes (text sources parse fuzzed text). No crash,
// and an exact widening between integers converts back to the same bits.
#include <cstring>

#include "fuzz_input.h"
#include "reflection/value_convert.h"
#include "ycore/char_types.h"
#include "ycore/date_time.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/time_span.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace {

// One element type the fuzzer can pick as source or destination: how to get its type handle, how
// many bytes a value takes, and whether it joins the round trip check.
struct Row {
  YTypeOfProc typeOf;
  uint8_t size;
  int8_t integer;  // 0: not an integer; else +bytes signed, -bytes unsigned
};
// No size may exceed 8, the length of the value buffers below. A string's 8 bytes are its handle,
// not its text. Results and the size types carry 0 in the last column, which keeps them out of the
// round trip.
const Row kRows[] = {
    {YBooleanTypeOf, 4, 0},   {YUInt8TypeOf, 1, -1},     {YInt8TypeOf, 1, 1},
    {YACharTypeOf, 1, 0},     {YWCharTypeOf, 2, 0},      {YInt16TypeOf, 2, 2},
    {YUInt16TypeOf, 2, -2},   {YInt32TypeOf, 4, 4},      {YUInt32TypeOf, 4, -4},
    {YResultTypeOf, 4, 0},    {YInt64TypeOf, 8, 8},      {YUInt64TypeOf, 8, -8},
    {YSizeTypeTypeOf, 8, 0},  {YSSizeTypeTypeOf, 8, 0},  {YPointerTypeOf, 8, 0},
    {YSingleTypeOf, 4, 0},    {YDoubleTypeOf, 8, 0},     {YStringTypeOf, 8, 0},
    {YDateTimeTypeOf, 8, 0},  {YTimeSpanTypeOf, 8, 0},
};
constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);
// The entry point picks with a literal % 6, so a new entry here needs those moduli changed too.
constexpr uint32_t kBits[] = {0, YASignNeutral, YANullable, YALocal, YAGlobal, YASet};

// Fills in the arguments that stay the same for every call here. pHas may be null, as on the way
// back.
YResult Convert(HYType hSrc, uint32_t srcAttributes, const void *pSrc, uint64_t srcSize,
                HYType hDst, uint32_t dstAttributes, void *pDst, uint64_t dstSize,
                int32_t *pHas) {
  return ycore::YValueConvertRaw(hSrc, srcAttributes, pSrc, srcSize, 1, 1, nullptr, nullptr,
                                 nullptr, hDst, dstAttributes, pDst, dstSize, 1, pHas, nullptr,
                                 nullptr, nullptr, 0, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const Row &src = kRows[in.Byte() % kRowCount];
  const Row &dst = kRows[in.Byte() % kRowCount];
  // Two picks joined by OR give no, one or two flags, and the result is the same whichever byte is
  // read first.
  const uint32_t srcAttributes = kBits[in.Byte() % 6] | kBits[in.Byte() % 6];
  const uint32_t dstAttributes = kBits[in.Byte() % 6] | kBits[in.Byte() % 6];
  HYType hSrc = nullptr, hDst = nullptr;
  if (src.typeOf(&hSrc) < 0 || dst.typeOf(&hDst) < 0) std::abort();
  alignas(8) uint8_t value[8] = {};
  HYString hText = nullptr;
  if (src.typeOf == YStringTypeOf) {
    const std::string text = in.Rest();
    YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &hText);
    // Copies the handle's bits only; hText keeps the handle so that it can be freed at the end.
    memcpy(value, &hText, 8);
  } else {
    for (uint8_t i = 0; i < src.size; ++i) value[i] = in.Byte();
  }
  alignas(8) uint8_t out[8] = {}, back[8] = {};
  // Starts at 1, so the round trip is skipped only if the conversion stores something else here.
  int32_t has = 1;
  YResult r = Convert(hSrc, srcAttributes, value, src.size, hDst, dstAttributes, out, dst.size,
                      &has);
  const int sw = src.integer < 0 ? -src.integer : src.integer;
  const int dw = dst.integer < 0 ? -dst.integer : dst.integer;
  // Demands a strictly wider type of the same signedness and no attributes. Int8 to Int32 (1 and
  // 4) is checked; UInt8 to Int16 (-1 and 2) is not.
  if (r == 0 && has == 1 && src.integer != 0 && dst.integer != 0 && dw > sw &&
      (src.integer > 0) == (dst.integer > 0) && srcAttributes == 0 && dstAttributes == 0) {
    // An Int8 of 0xFE widens to 0xFFFFFFFE and has to come back as 0xFE; only the source's own
    // bytes are compared.
    if (Convert(hDst, 0, out, dst.size, hSrc, 0, back, src.size, nullptr) != 0 ||
        memcmp(back, value, src.size) != 0) {
      fprintf(stderr, "a widening does not convert back\n");
      std::abort();
    }
  }
  // A string result is a handle of its own, released apart from the source text.
  if (r == 0 && dst.typeOf == YStringTypeOf) {
    HYString h = nullptr;
    memcpy(&h, out, 8);
    YStringFree(h);
  }
  YStringFree(hText);
  YObjectUnref(hSrc);
  YObjectUnref(hDst);
  return 0;
}
