// YVersion: "major.minor" in 16 bits, its parse and the type record.
#include "text/char_units.h"
#include "values/composite_text.h"
#include "values/text_out.h"
#include "values/value_ops.h"
#include "values/value_record.h"
#include "ycore/composite.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

YResult VersionToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                          HYString *phString) {
  return ValueToStringOp<uint16_t, &YVersionToStringN>(pValue, valueSize, hFormat, phString);
}

// A text that is not a version fails with kBadFormat in plain mode. In try mode it returns kOk and
// leaves *pResult at the 0 that BeginParse stored. Errors from the calls themselves are returned
// in both modes.
YResult VersionParseOp(HYType, HYString hString, HYString, uint32_t tryMode, void *pValue,
                       uint64_t valueSize, uint32_t *pResult) {
  const char16_t *t = nullptr;
  int32_t n = 0;
  if (YResult r = BeginParse(hString, tryMode, pValue, valueSize, 2, pResult, &t, &n); r < 0)
    return r;
  auto refuse = [&](const char *message) { return tryMode != 0 ? kOk : Fail(kBadFormat, message); };
  int32_t dot = -1;
  // Stops at the first dot, so "1.2.3" hands "2.3" to the minor parse.
  for (int32_t i = 0; i < n && dot < 0; ++i)
    if (t[i] == '.') dot = i;
  if (dot < 0) return refuse("No major/minor version separator");
  // Both modes use the try form here, so a refused half comes back as ok == 0 and gets its own
  // message.
  uint8_t major = 0, minor = 0;
  YBoolean ok = 0;
  if (YResult r = YUInt8TryParseStrOrCharsW(t, dot, nullptr, &major, &ok); r < 0) return r;
  if (ok == 0) return refuse("Major version invalid");
  // Since dot < n the length is never negative: "3.12" gives 4 - 1 - 1 = 2, and "3." gives 0.
  if (YResult r = YUInt8TryParseStrOrCharsW(t + dot + 1, n - dot - 1, nullptr, &minor, &ok); r < 0)
    return r;
  if (ok == 0) return refuse("Minor version invalid");
  // "3.12" becomes 3 << 8 | 12 = 780. pValue is written only once both halves have parsed, so a
  // refused text leaves it untouched.
  const uint16_t value = static_cast<uint16_t>(major << 8 | minor);
  memcpy(pValue, &value, sizeof value);
  if (tryMode != 0) *pResult = 1;
  return kOk;
}

// The YUInt16 compare orders versions correctly because major sits in the high byte: 1.255 is 511,
// just below 2.0 at 512.
constexpr TypeDecl kVersionDecl{
    .szName = u"YVersion",
    .kind = Y_TYPE_KIND_BASIC,
    .instanceSize = 2,
    .base = {&YUInt16TypeOf, Y_TYPE_RECORD_SIZE, 2},
    .attributes = YAPublic | YASignNeutral,
    .equatable = 1,
    .comparable = 1,
    .parsable = 1,
    .value = PlainValues(&YUInt16CompareValues, &YUInt16GetValueHashCode, &VersionToStringOp,
                         &VersionParseOp)};

}  // namespace
}  // namespace ycore

using namespace ycore;

// The format is ignored; 780 splits back into 3 and 12.
Y_API YResult YVersionToStringN(YVersion value, HYString, HYString *phString) {
  Y_CHECK_NULL(phString);
  ShortText text;
  text.AppendInt(value >> 8);
  text.Append(u'.');
  text.AppendInt(value & 0xFF);
  return text.ToString(phString);
}

Y_DEFINE_TO_STRING_AW(YVersion, YVersion, value, (void)0)

Y_API YResult YVersionTypeOf(HYType *phType) { return DeclaredType<kVersionDecl>::TypeOf(phType); }
