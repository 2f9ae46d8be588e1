// The exported integer text functions, generated per type from one table.
#include "ycore/integer.h"

#include <type_traits>

#include "values/integer_core.h"
#include "values/string_forms.h"

namespace ycore {
namespace {

// The core family of each value type of the table.
template <class V> struct FamilyOf;
// The value type carries the signedness. int8_t and uint8_t share the pattern type uint8_t, yet
// hexadecimal "80" gives -128 here and 128 in the row below, and decimal "-128" is accepted only
// here.
template <> struct FamilyOf<int8_t> { using Type = Int8Family; };
template <> struct FamilyOf<uint8_t> { using Type = UInt8Family; };
template <> struct FamilyOf<int16_t> { using Type = Int16Family; };
template <> struct FamilyOf<uint16_t> { using Type = UInt16Family; };
template <> struct FamilyOf<int32_t> { using Type = Int32Family; };
template <> struct FamilyOf<uint32_t> { using Type = UInt32Family; };
template <> struct FamilyOf<int64_t> { using Type = Int64Family; };
// The decimal bound is the full 64-bit pattern: 18446744073709551615 is read, and a last digit of
// 6 instead of 5 is an overflow.
template <> struct FamilyOf<uint64_t> { using Type = UInt64Family; };
// The general format means hexadecimal for this family alone. An explicit "D" still writes signed
// decimal, so a pointer with all bits set becomes "-1".
template <> struct FamilyOf<void *> { using Type = PointerFamily; };

}  // namespace

// The primary template has no definition, so a table type without a row above stops the build
// instead of getting a wrong family.
template <class V>
using FamilyFor = typename FamilyOf<V>::Type;

}  // namespace ycore

// V selects the family, while the character type is left to deduction from the text arguments, so
// one core name serves both char and YWChar.
#define Y_DEFINE_INTEGER_TEXT(T, V)                                                         \
  Y_DEFINE_CHARS_FORMS(T, V, ycore::ParseIntegerCore<ycore::FamilyFor<V>>,                  \
                       ycore::IntegerToCharsCore<ycore::FamilyFor<V>>)

// The string-handle forms over the same cores.
#define Y_DEFINE_INTEGER_STRINGS(T, V)                                        \
  Y_DEFINE_PARSE_STRING_FORMS(T, V, ycore::ParseIntegerCore<ycore::FamilyFor<V>>) \
  Y_DEFINE_TO_STRING_FORMS(T, V, ycore::IntegerToCharsCore<ycore::FamilyFor<V>>,  \
                           ycore::kIntegerTextMax)

// Each declaration has to repeat the signature of its target, because the alias only binds a
// symbol name and converts no arguments. Y_ALIAS may be defined further down, since it is expanded
// only where this macro is used.
#define Y_ALIAS_INTEGER_STRINGS(T, V, Other)                                                   \
  YResult T##ParseN(HYString, HYString, V *) Y_ALIAS(Other, ParseN);                          \
  YResult T##TryParseN(HYString, HYString, V *, YBoolean *) Y_ALIAS(Other, TryParseN);        \
  YResult T##ParseVNA(HYString, const char *, V *) Y_ALIAS(Other, ParseVNA);                  \
  YResult T##ParseVNW(HYString, const YWChar *, V *) Y_ALIAS(Other, ParseVNW);                \
  YResult T##TryParseVNA(HYString, const char *, V *, YBoolean *) Y_ALIAS(Other, TryParseVNA); \
  YResult T##TryParseVNW(HYString, const YWChar *, V *, YBoolean *)                           \
      Y_ALIAS(Other, TryParseVNW);                                                            \
  YResult T##ToStringA(V, const char *, HYString *) Y_ALIAS(Other, ToStringA);                \
  YResult T##ToStringW(V, const YWChar *, HYString *) Y_ALIAS(Other, ToStringW);              \
  YResult T##ToStringN(V, HYString, HYString *) Y_ALIAS(Other, ToStringN);

// The same functions under a second name.
#define Y_ALIAS(Other, Form) __attribute__((alias(#Other #Form)))
// The alias string is the plain symbol name of the target, so these functions depend on C linkage;
// a mangled name would not match.
#define Y_ALIAS_INTEGER_TEXT(T, V, Other)                                                      \
  YResult T##ParseStrOrCharsA(const char *, int32_t, const char *, V *)                      \
      Y_ALIAS(Other, ParseStrOrCharsA);                                                       \
  YResult T##ParseStrOrCharsW(const YWChar *, int32_t, const YWChar *, V *)                  \
      Y_ALIAS(Other, ParseStrOrCharsW);                                                       \
  YResult T##TryParseStrOrCharsA(const char *, int32_t, const char *, V *, YBoolean *)       \
      Y_ALIAS(Other, TryParseStrOrCharsA);                                                    \
  YResult T##TryParseStrOrCharsW(const YWChar *, int32_t, const YWChar *, V *, YBoolean *)   \
      Y_ALIAS(Other, TryParseStrOrCharsW);                                                    \
  int32_t T##ToCharsA(V, const char *, char *, int32_t) Y_ALIAS(Other, ToCharsA);             \
  int32_t T##ToCharsW(V, const YWChar *, YWChar *, int32_t) Y_ALIAS(Other, ToCharsW);

// An alias needs its target defined in the same translation unit, so the definitions and their
// second names have to stay together here.
Y_INTEGER_TYPES(Y_DEFINE_INTEGER_TEXT, Y_ALIAS_INTEGER_TEXT)
Y_INTEGER_TYPES(Y_DEFINE_INTEGER_STRINGS, Y_ALIAS_INTEGER_STRINGS)
