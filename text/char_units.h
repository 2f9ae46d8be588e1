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

// The narrow C runtime functions, inline where the C library offers its
// tables: they are the thread's current locale's, as the calls would read
// them, without a call per unit.
#if defined(__GLIBC__)
inline int NarrowToUpper(unsigned char c) { return (*__ctype_toupper_loc())[c]; }
inline int NarrowToLower(unsigned char c) { return (*__ctype_tolower_loc())[c]; }
inline bool NarrowIs(unsigned char c, unsigned short mask) {
  return ((*__ctype_b_loc())[c] & mask) != 0;
}
constexpr unsigned short kNarrowUpper = _ISupper, kNarrowLower = _ISlower,
                         kNarrowAlpha = _ISalpha, kNarrowSpace = _ISspace;
#else
inline int NarrowToUpper(unsigned char c) { return toupper(c); }
inline int NarrowToLower(unsigned char c) { return tolower(c); }
enum : unsigned short { kNarrowUpper, kNarrowLower, kNarrowAlpha, kNarrowSpace };
inline bool NarrowIs(unsigned char c, unsigned short mask) {
  switch (mask) {
    case kNarrowUpper: return isupper(c) != 0;
    case kNarrowLower: return islower(c) != 0;
    case kNarrowAlpha: return isalpha(c) != 0;
    default: return isspace(c) != 0;
  }
}
#endif

inline char ToUpperUnit(char c) {
  return IsAsciiUnit(c) ? static_cast<char>(NarrowToUpper(static_cast<unsigned char>(c))) : c;
}
inline char16_t ToUpperUnit(char16_t c) { return static_cast<char16_t>(towupper(c)); }

inline char ToLowerUnit(char c) {
  return IsAsciiUnit(c) ? static_cast<char>(NarrowToLower(static_cast<unsigned char>(c))) : c;
}
inline char16_t ToLowerUnit(char16_t c) { return static_cast<char16_t>(towlower(c)); }

inline bool IsUpperUnit(char c) {
  return IsAsciiUnit(c) && NarrowIs(static_cast<unsigned char>(c), kNarrowUpper);
}
inline bool IsUpperUnit(char16_t c) { return iswupper(c) != 0; }

inline bool IsLowerUnit(char c) {
  return IsAsciiUnit(c) && NarrowIs(static_cast<unsigned char>(c), kNarrowLower);
}
inline bool IsLowerUnit(char16_t c) { return iswlower(c) != 0; }

inline bool IsAlphaUnit(char c) {
  return IsAsciiUnit(c) && NarrowIs(static_cast<unsigned char>(c), kNarrowAlpha);
}
inline bool IsAlphaUnit(char16_t c) { return iswalpha(c) != 0; }

inline bool IsSpaceUnit(char c) {
  return IsAsciiUnit(c) && NarrowIs(static_cast<unsigned char>(c), kNarrowSpace);
}
inline bool IsSpaceUnit(char16_t c) { return iswspace(c) != 0; }

// Case mapping for a loop over many units: the locale's table is looked up
// once, not at every unit (the thread's locale does not change inside a
// call).
template <class Ch>
class CaseMapper;

template <>
class CaseMapper<char> {
 public:
  explicit CaseMapper(bool upper) {
#if defined(__GLIBC__)
    table_ = upper ? *__ctype_toupper_loc() : *__ctype_tolower_loc();
#else
    for (int c = 0; c < 0x80; ++c) table_[c] = upper ? toupper(c) : tolower(c);
#endif
  }
  char operator()(char c) const {
    return IsAsciiUnit(c) ? static_cast<char>(table_[static_cast<unsigned char>(c)]) : c;
  }

 private:
#if defined(__GLIBC__)
  const int32_t *table_;
#else
  int table_[0x80];
#endif
};

template <>
class CaseMapper<char16_t> {
 public:
  explicit CaseMapper(bool upper) : upper_(upper) {}
  char16_t operator()(char16_t c) const { return upper_ ? ToUpperUnit(c) : ToLowerUnit(c); }

 private:
  bool upper_;
};

// The white-space test for a loop over many units, with the locale's class
// table looked up once.
template <class Ch>
class SpaceTester;

template <>
class SpaceTester<char> {
 public:
#if defined(__GLIBC__)
  SpaceTester() : table_(*__ctype_b_loc()) {}
  bool operator()(char c) const {
    return IsAsciiUnit(c) && (table_[static_cast<unsigned char>(c)] & kNarrowSpace) != 0;
  }

 private:
  const unsigned short *table_;
#else
  bool operator()(char c) const { return IsSpaceUnit(c); }
#endif
};

template <>
class SpaceTester<char16_t> {
 public:
  bool operator()(char16_t c) const { return IsSpaceUnit(c); }
};

}  // namespace ycore
