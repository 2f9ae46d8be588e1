// The YChar functions: ASCII digits in both widths, classification and case
// through the shared code-unit helpers (the thread's locale).
#include <cstdint>
#include <type_traits>

#include "text/char_units.h"
#include "ycore/char.h"

namespace ycore {
namespace {

// Builds the exported character functions for 8-bit and 16-bit units from a few templates and one
// macro. Digit tests and conversions are plain ASCII arithmetic and read no locale, while letter,
// case and white-space functions go to the code-unit helpers and so follow the thread's locale.
// The macro is expanded once for each width; the binary digit writer stands outside it because
// both widths share its body. None of the functions keeps state, and conversions report failure in
// the return value: -1 for a digit value, NUL for a digit character.
template <class Ch>
constexpr uint32_t Unsigned(Ch c) {
  // Widening a signed char directly would extend its sign; by way of its unsigned type the byte
  // 0xC3 becomes 195.
  return static_cast<std::make_unsigned_t<Ch>>(c);
}

// The digit value of c in base (2, 8, 10 or 16), or -1.
template <class Ch>
constexpr int32_t DigitOf(Ch c, int32_t base) {
  // With u unsigned, a byte of 0x80 or more lies above 'f' and matches no range below.
  const uint32_t u = Unsigned(c);
  int32_t d = -1;
  if (u >= '0' && u <= '9') d = static_cast<int32_t>(u - '0');
  else if (u >= 'A' && u <= 'F') d = static_cast<int32_t>(u - 'A' + 10);
  else if (u >= 'a' && u <= 'f') d = static_cast<int32_t>(u - 'a' + 10);
  // Letters are decoded whatever the base, and this comparison turns away digits too large for it:
  // '9' in base 8 gives 9 and 'F' in base 10 gives 15, so both return -1. An unmatched unit keeps
  // its -1, which passes through.
  return d < base ? d : -1;
}

// The digit of value in base, or NUL; value is taken as unsigned.
template <class Ch>
constexpr Ch DigitChar(int32_t value, uint32_t base, bool lowerCase) {
  // A negative value turns into a very large one here (-1 becomes 4294967295), so the single range
  // test below rejects it too.
  const uint32_t v = static_cast<uint32_t>(value);
  if (v >= base) return 0;
  if (v < 10) return static_cast<Ch>('0' + v);
  return static_cast<Ch>((lowerCase ? 'a' : 'A') + (v - 10));
}

constexpr YBoolean Truth(bool b) { return b ? 1 : 0; }

}  // namespace
}  // namespace ycore

// S is pasted onto each name and Ch picks the overload of the locale helpers. Each digit test
// calls DigitOf with the same base as its conversion, so the two agree on what counts as a digit.
#define Y_CHAR_FUNCTIONS(S, Ch)                                                                 \
  Y_API YBoolean YCharIsAscii##S(Ch value) { return ycore::Truth(ycore::Unsigned(value) < 128); } \
  Y_API YBoolean YCharIsDigit##S(Ch value) {                                                    \
    return ycore::Truth(ycore::DigitOf(value, 10) >= 0);                                        \
  }                                                                                             \
  Y_API YBoolean YCharIsBinDigit##S(Ch value) {                                                 \
    return ycore::Truth(ycore::DigitOf(value, 2) >= 0);                                         \
  }                                                                                             \
  Y_API YBoolean YCharIsOctDigit##S(Ch value) {                                                 \
    return ycore::Truth(ycore::DigitOf(value, 8) >= 0);                                         \
  }                                                                                             \
  Y_API YBoolean YCharIsHexDigit##S(Ch value) {                                                 \
    return ycore::Truth(ycore::DigitOf(value, 16) >= 0);                                        \
  }                                                                                             \
  Y_API YBoolean YCharIsLetter##S(Ch value) { return ycore::Truth(ycore::IsAlphaUnit(value)); } \
  Y_API YBoolean YCharIsLower##S(Ch value) { return ycore::Truth(ycore::IsLowerUnit(value)); }  \
  Y_API YBoolean YCharIsUpper##S(Ch value) { return ycore::Truth(ycore::IsUpperUnit(value)); }  \
  Y_API YBoolean YCharIsWhiteSpace##S(Ch value) {                                               \
    return ycore::Truth(ycore::IsSpaceUnit(value));                                             \
  }                                                                                             \
  Y_API int32_t YCharToDigit##S(Ch value) { return ycore::DigitOf(value, 10); }                 \
  Y_API int32_t YCharToBinDigit##S(Ch value) { return ycore::DigitOf(value, 2); }               \
  Y_API int32_t YCharToOctDigit##S(Ch value) { return ycore::DigitOf(value, 8); }               \
  Y_API int32_t YCharToHexDigit##S(Ch value) { return ycore::DigitOf(value, 16); }              \
  Y_API Ch YCharFromDigit##S(int32_t value) { return ycore::DigitChar<Ch>(value, 10, false); }  \
  Y_API Ch YCharFromOctDigit##S(int32_t value) { return ycore::DigitChar<Ch>(value, 8, false); } \
  Y_API Ch YCharFromHexDigit##S(int32_t value, YBoolean lowerCase) {                            \
    return ycore::DigitChar<Ch>(value, 16, lowerCase != 0);                                     \
  }                                                                                             \
  Y_API Ch YCharToLower##S(Ch value) { return ycore::ToLowerUnit(value); }                      \
  Y_API Ch YCharToUpper##S(Ch value) { return ycore::ToUpperUnit(value); }

Y_CHAR_FUNCTIONS(A, char)
Y_CHAR_FUNCTIONS(W, YWChar)

// One body for both widths: it returns a whole 16-bit unit, which an 8-bit
// caller reads the low byte of.
Y_API YWChar YCharFromBinDigitW(int32_t value) { return ycore::DigitChar<char16_t>(value, 2, false); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattribute-alias"
// The alias is a second symbol for the same code, so its target must be defined in this file under
// exactly the quoted symbol name. The result is '0', '1' or NUL, which fits in the low byte:
// 0x0031 reads as 0x31.
Y_API char YCharFromBinDigitA(int32_t value) __attribute__((alias("YCharFromBinDigitW")));
#pragma GCC diagnostic pop
