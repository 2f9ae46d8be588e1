// Classification and case mapping of single code units, in the thread's
// current locale: the one set that character functions, searches, case
// mapping, trims, splits and name matches all use.
//
// 16-bit units go to the wide C runtime functions. An 8-bit unit 0x00-0x7F
// goes to the narrow ones; a byte 0x80-0xFF is always part of a UTF-8
// character, never a whole one, so it is no letter, has no case, is no white
// space and maps to itself in every locale: case mapping and trimming never
// break a UTF-8 character.
#pragma once

#include <cctype>
#include <cstdint>
#include <cwctype>

namespace ycore {

inline bool IsAsciiUnit(char c) { return static_cast<unsigned char>(c) < 0x80; }

inline char ToUpperUnit(char c) {
  return IsAsciiUnit(c) ? static_cast<char>(toupper(static_cast<unsigned char>(c))) : c;
}
inline char16_t ToUpperUnit(char16_t c) { return static_cast<char16_t>(towupper(c)); }

inline char ToLowerUnit(char c) {
  return IsAsciiUnit(c) ? static_cast<char>(tolower(static_cast<unsigned char>(c))) : c;
}
inline char16_t ToLowerUnit(char16_t c) { return static_cast<char16_t>(towlower(c)); }

inline bool IsUpperUnit(char c) {
  return IsAsciiUnit(c) && isupper(static_cast<unsigned char>(c)) != 0;
}
inline bool IsUpperUnit(char16_t c) { return iswupper(c) != 0; }

inline bool IsLowerUnit(char c) {
  return IsAsciiUnit(c) && islower(static_cast<unsigned char>(c)) != 0;
}
inline bool IsLowerUnit(char16_t c) { return iswlower(c) != 0; }

inline bool IsAlphaUnit(char c) {
  return IsAsciiUnit(c) && isalpha(static_cast<unsigned char>(c)) != 0;
}
inline bool IsAlphaUnit(char16_t c) { return iswalpha(c) != 0; }

inline bool IsSpaceUnit(char c) {
  return IsAsciiUnit(c) && isspace(static_cast<unsigned char>(c)) != 0;
}
inline bool IsSpaceUnit(char16_t c) { return iswspace(c) != 0; }

}  // namespace ycore
