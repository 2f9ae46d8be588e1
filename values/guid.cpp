// YGuid: new GUIDs from the system's random source, the memory image, the
// four text layouts, the parse of any of them and the type record.
#include "ycore/guid.h"

#include <cstddef>
#include <cstring>

#include "core/check.h"
#include "core/text_arg.h"
#include "platform/system_time.h"
#include "platform/win32_error.h"
#include "text/char_units.h"
#include "values/text_out.h"
#include "values/value_record.h"
#include "ycore/error.h"

// The byte-array functions copy exactly 16 bytes to and from the struct, and the type record
// states the same size.
static_assert(sizeof(YGuid) == 16);
// With these offsets the fields lie without gaps (4 + 2 + 2 + 8 bytes), so the memory image holds
// no padding.
static_assert(offsetof(YGuid, Data2) == 4 && offsetof(YGuid, Data3) == 6 &&
              offsetof(YGuid, Data4) == 8);

namespace ycore {
namespace {

// The 16 bytes in text order: Data1, Data2, Data3 most significant first,
// then Data4.
void TextBytes(const YGuid &g, uint8_t out[16]) {
  // Shifts, not a copy of memory, fix the order whatever the host's byte order: Data1 = 0x00112233
  // gives 00 11 22 33.
  out[0] = static_cast<uint8_t>(g.Data1 >> 24);
  out[1] = static_cast<uint8_t>(g.Data1 >> 16);
  out[2] = static_cast<uint8_t>(g.Data1 >> 8);
  out[3] = static_cast<uint8_t>(g.Data1);
  out[4] = static_cast<uint8_t>(g.Data2 >> 8);
  out[5] = static_cast<uint8_t>(g.Data2);
  out[6] = static_cast<uint8_t>(g.Data3 >> 8);
  out[7] = static_cast<uint8_t>(g.Data3);
  // Data4 is already a byte array in text order, so it needs no swapping.
  memcpy(out + 8, g.Data4, 8);
}

// The inverse of TextBytes: both must agree on the order, or a written GUID would not parse back
// to itself.
YGuid FromTextBytes(const uint8_t b[16]) {
  YGuid g;
  // Each byte is widened to uint32_t before its shift; as a plain int, a first byte of 0x80 or
  // more would be shifted into the sign bit.
  g.Data1 = static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
            static_cast<uint32_t>(b[2]) << 8 | b[3];
  g.Data2 = static_cast<uint16_t>(b[4] << 8 | b[5]);
  g.Data3 = static_cast<uint16_t>(b[6] << 8 | b[7]);
  memcpy(g.Data4, b + 8, 8);
  return g;
}

// Letter (upper-cased), length and brackets of each layout.
struct GuidLayout {
  // Held in upper case, because YGuidToStringN upper-cases the requested letter before it searches
  // the table.
  char16_t letter;
  // Must equal the number of units WriteGuid produces, since the string is built with this length:
  // 32 digits, plus 4 for dashes, plus 2 for brackets.
  int32_t length;
  bool dashes;
  // Zero means that the layout has no bracket.
  char open, close;
};
constexpr GuidLayout kGuidLayouts[] = {{'D', 36, true, 0, 0},
                                       {'N', 32, false, 0, 0},
                                       {'B', 38, true, '{', '}'},
                                       {'P', 38, true, '(', ')'}};

// Writes exactly layout.length units from p and no terminator; the caller provides the room.
template <class Ch>
void WriteGuid(const YGuid &g, const GuidLayout &layout, bool lower, Ch *p) {
  const char *digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
  uint8_t b[16];
  TextBytes(g, b);
  if (layout.open != 0) *p++ = static_cast<Ch>(layout.open);
  for (int i = 0; i < 16; ++i) {
    // Dashes go before bytes 4, 6, 8 and 10, which gives the digit groups 8-4-4-4-12.
    if (layout.dashes && (i == 4 || i == 6 || i == 8 || i == 10)) *p++ = '-';
    *p++ = static_cast<Ch>(digits[b[i] >> 4]);
    *p++ = static_cast<Ch>(digits[b[i] & 15]);
  }
  if (layout.close != 0) *p = static_cast<Ch>(layout.close);
}

// Gives 0 to 15, or -1 for a unit that is no ASCII hex digit. Taking the whole UTF-16 unit keeps a
// wide character from passing for a digit by its low byte.
int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The layout checks and the digits; a refused text gives its message.
const char *ReadGuid(const char16_t *t, int32_t n, YGuid *pGuid) {
  // One dash anywhere selects the dashed layouts; without one only 32 bare digits pass. Brackets
  // around undashed digits make 34 units and are refused for their length.
  bool dashes = false;
  for (int32_t i = 0; i < n && !dashes; ++i) dashes = t[i] == '-';
  if (dashes) {
    if (n > 0 && (t[0] == '{' || t[0] == '(')) {
      // The length is tested first, so t[37] is read only when it exists. The closing bracket must
      // pair with the opening one: a text opened with '{' and closed with ')' is refused with the
      // length message too.
      if (n != 38 || t[37] != (t[0] == '{' ? '}' : ')')) return "Invalid GUID length";
      // Past the opening bracket the dashes and digits stand at the same positions as in the
      // unbracketed layout, so the code below serves both.
      ++t;
    } else if (n != 36) {
      return "Invalid GUID length";
    }
    // The four required dashes are checked here; an extra one elsewhere fails later as a non-hex
    // character.
    if (t[8] != '-' || t[13] != '-' || t[18] != '-' || t[23] != '-')
      return "Dashes are not found or placed in invalid positions in GUID";
  } else if (n != 32) {
    return "Invalid GUID length";
  }
  uint8_t b[16];
  int32_t pos = 0;
  // The length checks above keep pos + 1 inside the text. With dashes pos steps over 8, 13, 18 and
  // 23, ending at 36; without them it ends at 32.
  for (int i = 0; i < 16; ++i) {
    if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) ++pos;
    const int hi = HexValue(t[pos]), lo = HexValue(t[pos + 1]);
    // Returning here leaves *pGuid unwritten, as it is set only after all 16 bytes have been read.
    if (hi < 0 || lo < 0) return "Non hex character inside GUID";
    b[i] = static_cast<uint8_t>(hi << 4 | lo);
    pos += 2;
  }
  *pGuid = FromTextBytes(b);
  return nullptr;
}

// The one parser behind the exported forms and the type record. In try mode a malformed text
// returns kOk with *pResult = 0, but null arguments and failed string calls still return their
// errors. *pValue is written only on success.
YResult ParseGuid(HYString hString, bool tryMode, YGuid *pValue, YBoolean *pResult) {
  Y_CHECK_NULL(pValue);
  if (tryMode) {
    Y_CHECK_NULL(pResult);
    *pResult = 0;
  }
  // Fail is called only outside try mode, so a refused text in try mode raises no error.
  auto refuse = [&](const char *message) { return tryMode ? kOk : Fail(kBadFormat, message); };
  YBoolean embeddedNull = 0;
  // Tested before the text is read, so that an embedded null gets its own message and not one
  // about length or digits.
  if (YResult r = YStringHasEmbeddedNull(hString, &embeddedNull); r < 0) return r;
  if (embeddedNull != 0) return refuse("NULL character inside string");
  const char16_t *t = nullptr;
  int32_t n = 0;
  if (YResult r = YStringGetBufferW(hString, &n, &t); r < 0) return r;
  // Spaces at both ends are ignored. A text of spaces alone shrinks to length 0, which ReadGuid
  // refuses as an invalid length.
  int32_t begin = 0, end = n;
  while (begin < end && IsSpaceUnit(t[begin])) ++begin;
  while (end > begin && IsSpaceUnit(t[end - 1])) --end;
  YGuid g{};
  if (const char *message = ReadGuid(t + begin, end - begin, &g)) return refuse(message);
  *pValue = g;
  if (tryMode) *pResult = 1;
  return kOk;
}

YResult GuidToStringOp(const void *pValue, uint64_t valueSize, HYString hFormat,
                       HYString *phString) {
  return ValueAtToStringOp<YGuid, &YGuidToStringN>(pValue, valueSize, hFormat, phString);
}

// The type and format arguments are ignored. pResult is needed only in try mode, where ParseGuid
// checks it for null.
YResult GuidParseOp(HYType, HYString hString, HYString, uint32_t tryMode, void *pValue,
                    uint64_t valueSize, uint32_t *pResult) {
  // The size is checked before the untyped pointer is used as a YGuid.
  if (valueSize != sizeof(YGuid)) return FailArg(kInvalidArgument, "valueSize");
  return ParseGuid(hString, tryMode != 0, static_cast<YGuid *>(pValue),
                   reinterpret_cast<YBoolean *>(pResult));
}

// The eleven fields, the last eight bytes one by one; all SignNeutral.
#define Y_GUID_BYTE_ROW(i) \
  FieldRow(u"Data4" #i, YUInt8TypeOf, offsetof(YGuid, Data4) + i, YASignNeutral)
// Each Data4 byte is a row of its own at offset 8 + i, so row 3 reads the byte at offset 11.
constinit YPropertyRecord gGuidFields[] = {
    FieldRow(u"Data1", YUInt32TypeOf, offsetof(YGuid, Data1), YASignNeutral),
    FieldRow(u"Data2", YUInt16TypeOf, offsetof(YGuid, Data2), YASignNeutral),
    FieldRow(u"Data3", YUInt16TypeOf, offsetof(YGuid, Data3), YASignNeutral),
    Y_GUID_BYTE_ROW(0), Y_GUID_BYTE_ROW(1), Y_GUID_BYTE_ROW(2), Y_GUID_BYTE_ROW(3),
    Y_GUID_BYTE_ROW(4), Y_GUID_BYTE_ROW(5), Y_GUID_BYTE_ROW(6), Y_GUID_BYTE_ROW(7),
};
#undef Y_GUID_BYTE_ROW

constexpr TypeDecl kGuidDecl{
    .szName = u"YGuid",
    .typeCode = YTCGuid,
    .kind = Y_TYPE_KIND_STRUCT,
    .size = Y_STRUCT_TYPE_RECORD_SIZE,
    .instanceSize = 16,
    .equatable = 1,
    .parsable = 1,
    .value = {.pValueToString = &GuidToStringOp, .pParseValue = &GuidParseOp},
    .fields = gGuidFields};

// The A and W forms: both texts wrapped (the format only for its wrapping).
template <class Ch>
YResult ParseGuidText(const Ch *szValue, const Ch *szFormat, bool tryMode, YGuid *pValue,
                      YBoolean *pResult) {
  // The parse runs inside both callbacks, while the wrapped texts are in scope; the format's
  // handle is dropped unused.
  return WithTextArg(szValue, [&](HYString hString) {
    return WithTextArg(szFormat,
                       [&](HYString) { return ParseGuid(hString, tryMode, pValue, pResult); });
  });
}

// Here the value is already a string handle, so only the format needs wrapping.
template <class Ch>
YResult ParseGuidVN(HYString hString, const Ch *szFormat, bool tryMode, YGuid *pValue,
                    YBoolean *pResult) {
  return WithTextArg(szFormat,
                     [&](HYString) { return ParseGuid(hString, tryMode, pValue, pResult); });
}

}  // namespace
}  // namespace ycore

using namespace ycore;

// Fills 16 bytes at random, then fixes six bits to mark a version 4 GUID, which leaves 122 random
// bits. On failure *pValue is not touched.
Y_API YResult YGuidNewGuid(YGuid *pValue) {
  Y_CHECK_NULL(pValue);
  YGuid g;
  if (int err = yplat::gSystemTime.randomBytes(&g, sizeof g); err != 0) {
    // Builds an HRESULT of the Win32 facility from the errno value: Win32 error 5 becomes
    // 0x80070005. The mask keeps the code out of the facility bits.
    const int32_t hr = static_cast<int32_t>(0x80070000u | (yplat::Win32FromErrno(err) & 0xFFFFu));
    return Reported(YErrorSetComMPNW(hr, nullptr, nullptr, u"   at CoCreateGuid\r\n", 0));
  }
  // The top four bits hold the version: 0xABCD becomes 0x4BCD, so the third text group starts with
  // 4.
  g.Data3 = static_cast<uint16_t>((g.Data3 & 0x0FFF) | 0x4000);
  // The top two bits hold the variant, binary 10: 0xFF becomes 0xBF, so the fourth text group
  // starts with 8, 9, A or B.
  g.Data4[0] = static_cast<uint8_t>((g.Data4[0] & 0x3F) | 0x80);
  *pValue = g;
  return kOk;
}

Y_API YResult YGuidInitFromByteArray(const void *pSrcArray, int32_t srcLength, YGuid *pValue) {
  Y_CHECK_NULL(pSrcArray);
  // The source length must be exactly 16, whereas YGuidToByteArray also accepts a larger
  // destination.
  if (srcLength != 16) return FailArg(kArgumentOutOfRange, "srcLength");
  Y_CHECK_NULL(pValue);
  memcpy(pValue, pSrcArray, 16);  // the memory image is the record on this build
  return kOk;
}

// Success returns the byte count 16, not kOk, so callers must test for a negative result. A null
// destination with length 0 asks for the size.
Y_API YResult YGuidToByteArray(const YGuid *pGuid, void *pDstArray, int32_t dstLength) {
  Y_CHECK_NULL(pGuid);
  if (pDstArray == nullptr) {
    if (dstLength == 0) return 16;
    return FailArg(kArgumentNull, "pDstArray");
  }
  if (dstLength < 16) return Fail(kInvalidArgument, "dstLength is insufficient", "dstLength");
  memcpy(pDstArray, pGuid, 16);
  return 16;
}

Y_API YResult YGuidToStringN(const YGuid *pValue, HYString hFormat, HYString *phString) {
  Y_CHECK_NULL(pValue);
  Y_CHECK_NULL(phString);
  int32_t length = 0;
  char16_t letter = 0;
  if (YResult r = ReadFormatLetter(hFormat, &length, &letter); r < 0) return r;
  if (length > 1) return Fail(kBadFormat, "YGuid format string length is greater than one");
  // A missing letter means 'D', which is upper case and so also selects upper-case digits.
  if (length == 0) letter = 'D';
  const char16_t upper = ToUpperUnit(letter);
  const GuidLayout *layout = nullptr;
  for (const GuidLayout &l : kGuidLayouts)
    if (l.letter == upper) layout = &l;
  if (layout == nullptr) return Fail(kBadFormat, "Invalid YGuid format character in format string");
  // The case of the letter chooses the case of the digits: 'n' gives 32 lower-case digits, 'N' the
  // same in upper case.
  const bool lower = upper != letter;
  const YGuid g = *pValue;
  return BuildString<char16_t>(layout->length, phString,
                               [&](char16_t *out) { WriteGuid(g, *layout, lower, out); });
}

Y_DEFINE_TO_STRING_AW(YGuid, const YGuid *, pValue, Y_CHECK_NULL(pValue))

Y_API YResult YGuidParseN(HYString hString, HYString, YGuid *pValue) {
  return ParseGuid(hString, false, pValue, nullptr);
}
// Outside try mode ParseGuid does not use pResult, so null is passed for it.
Y_API YResult YGuidParseA(const char *szValue, const char *szFormat, YGuid *pValue) {
  return ParseGuidText(szValue, szFormat, false, pValue, nullptr);
}
Y_API YResult YGuidParseW(const YWChar *szValue, const YWChar *szFormat, YGuid *pValue) {
  return ParseGuidText(szValue, szFormat, false, pValue, nullptr);
}
Y_API YResult YGuidParseVNA(HYString hString, const char *szFormat, YGuid *pValue) {
  return ParseGuidVN(hString, szFormat, false, pValue, nullptr);
}
Y_API YResult YGuidParseVNW(HYString hString, const YWChar *szFormat, YGuid *pValue) {
  return ParseGuidVN(hString, szFormat, false, pValue, nullptr);
}
// The unnamed format has no effect: the layout is recognised from the text itself.
Y_API YResult YGuidTryParseN(HYString hString, HYString, YGuid *pValue, YBoolean *pResult) {
  return ParseGuid(hString, true, pValue, pResult);
}
Y_API YResult YGuidTryParseA(const char *szValue, const char *szFormat, YGuid *pValue,
                             YBoolean *pResult) {
  return ParseGuidText(szValue, szFormat, true, pValue, pResult);
}
Y_API YResult YGuidTryParseW(const YWChar *szValue, const YWChar *szFormat, YGuid *pValue,
                             YBoolean *pResult) {
  return ParseGuidText(szValue, szFormat, true, pValue, pResult);
}
Y_API YResult YGuidTryParseVNA(HYString hString, const char *szFormat, YGuid *pValue,
                               YBoolean *pResult) {
  return ParseGuidVN(hString, szFormat, true, pValue, pResult);
}
Y_API YResult YGuidTryParseVNW(HYString hString, const YWChar *szFormat, YGuid *pValue,
                               YBoolean *pResult) {
  return ParseGuidVN(hString, szFormat, true, pValue, pResult);
}

Y_API YResult YGuidTypeOf(HYType *phType) { return DeclaredType<kGuidDecl>::TypeOf(phType); }
