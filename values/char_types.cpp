// The text functions of YAChar and YWChar: one parse and one ToChars body
// over both value widths and both text widths; a text of the other width
// goes through the encodings.
#include "ycore/char_types.h"

#include "core/check.h"
#include "values/string_forms.h"
#include "ycore/encoding.h"
#include "ycore/string.h"

namespace ycore {
namespace {

// The encoding of a character value's bytes.
template <class V>
constexpr YEncoding kEncodingOf = sizeof(V) == 1 ? YEDefault : YEUtf16LE;

// The overloads on the text pointer let ParseCharCore call one name for both text widths.
inline YResult BytesForChars(YEncoding e, const char *a, int32_t n, int32_t *pUsed, void *p,
                             uint64_t size, uint64_t *pWritten) {
  return YEncodingGetBytesForCharsA(e, a, n, 1, pUsed, p, size, pWritten);
}
inline YResult BytesForChars(YEncoding e, const char16_t *a, int32_t n, int32_t *pUsed, void *p,
                             uint64_t size, uint64_t *pWritten) {
  return YEncodingGetBytesForCharsW(e, a, n, 1, pUsed, p, size, pWritten);
}

// The count of bytes used is dropped, as CharToChars needs only the number of characters produced.
inline YResult CharsOfBytes(YEncoding e, const void *p, uint64_t size, char *a, int32_t n,
                            int32_t *pUsed) {
  uint64_t bytesUsed = 0;
  return YEncodingGetCharsA(e, p, size, 0, &bytesUsed, a, n, pUsed);
}
inline YResult CharsOfBytes(YEncoding e, const void *p, uint64_t size, char16_t *a, int32_t n,
                            int32_t *pUsed) {
  uint64_t bytesUsed = 0;
  return YEncodingGetCharsW(e, p, size, 0, &bytesUsed, a, n, pUsed);
}

// In try mode a text that is not one character is an ordinary outcome: result 0 with kOk. Bad
// arguments and encoding failures still come back as errors from both forms.
[[gnu::always_inline]] inline YResult NotOneCharacter(bool tryMode, YBoolean *pResult) {
  if (tryMode) {
    *pResult = 0;
    return kOk;
  }
  return Fail(kBadFormat, "String does not consist of a single character");
}

// Parse and TryParse of one character V from a text of Ch.
template <class V, class Ch>
[[gnu::always_inline]] inline YResult ParseCharCore(const Ch *arValue, int32_t valueLength,
                                                    const Ch * /*szFormat*/, bool tryMode,
                                                    V *pValue, YBoolean *pResult) {
  // With equal widths the character is taken as it stands, without the encodings. The choice is
  // made at compile time, so each instance contains one branch.
  if constexpr (sizeof(V) == sizeof(Ch)) {
    // A length of -1 means that the text ends at its zero character; anything lower is refused.
    if (valueLength < -1) [[unlikely]]
      return Fail(kArgumentOutOfRange, "valueLength is less than minus one", "valueLength");
    // A null text is accepted with length 0 or -1 and then counts as empty, which ends in
    // NotOneCharacter.
    if (arValue == nullptr && valueLength != 0 && valueLength != -1) [[unlikely]]
      return FailArg(kArgumentNull, "arValue");
    Y_CHECK_NULL(pValue);
    if (tryMode) Y_CHECK_NULL(pResult);
    // For length -1 the first character is tested before the second is read, so an empty text is
    // not read past its terminator. "a" matches and "ab" does not. With an explicit length of 1
    // the content is not examined, so a zero character is a valid value.
    const bool one = arValue != nullptr &&
                     (valueLength == 1 || (valueLength == -1 && arValue[0] != 0 && arValue[1] == 0));
    if (!one) return NotOneCharacter(tryMode, pResult);
    *pValue = static_cast<V>(arValue[0]);
  } else {
    Y_CHECK_NULL(pValue);
    if (tryMode) Y_CHECK_NULL(pResult);
    int32_t used = 0;
    uint64_t written = 0;
    // The output has room for exactly one V, so a longer text cannot write beyond *pValue; `used`
    // then tells how far the conversion got. The value is written here before the match is
    // decided, while the equal-width branch writes it only on a match.
    if (YResult r = BytesForChars(kEncodingOf<V>, arValue, valueLength, &used, pValue, sizeof(V),
                                  &written);
        r < 0)
      return r;
    // The whole text must have been consumed. With -1 the character after the used ones has to be
    // the terminator; otherwise the used count has to equal the length. If one of the two
    // characters of "ab" is used, the text does not match.
    const bool whole = valueLength == -1 ? arValue == nullptr || arValue[used] == 0
                                         : used == valueLength;
    // The byte count catches an empty text, which is consumed completely but yields no value.
    if (written != sizeof(V) || !whole) return NotOneCharacter(tryMode, pResult);
  }
  // Parse passes a null pResult, so it may be touched only in try mode.
  if (tryMode) *pResult = 1;
  return kOk;
}

// The character into the caller's array; the count of units written.
template <class V, class Ch>
[[gnu::always_inline]] inline int32_t CharToChars(V value, Ch *arValue, int32_t valueLength) {
  if constexpr (sizeof(V) == sizeof(Ch)) {
    // A null array asks for the size needed, which is 1 when the widths are equal; valueLength is
    // not looked at then.
    if (arValue == nullptr) return 1;
    // There is no terminated form for output, so -1 fails here like 0.
    if (valueLength < 1) [[unlikely]]
      return Fail(kInvalidArgument, "valueLength is insufficient", "valueLength");
    // One unit is stored and no terminator follows it.
    arValue[0] = static_cast<Ch>(value);
    return 1;
  } else {
    int32_t used = 0;
    if (YResult r = CharsOfBytes(kEncodingOf<V>, &value, sizeof(V), arValue, valueLength, &used);
        r < 0)
      return r;
    // The return value carries either a count or a negative error code, so callers must test the
    // sign first.
    return used;
  }
}

}  // namespace
}  // namespace ycore

// Defines the exported Parse, TryParse and ToChars for one value type and one text width. The
// format parameter is there for the common signature; nothing reads it.
#define Y_CHAR_PARSE_WIDTH(T, V, S, Ch)                                                        \
  Y_API YResult T##ParseStrOrChars##S(const Ch *arValue, int32_t valueLength,                 \
                                      const Ch *szFormat, V *pValue) {                         \
    return ycore::ParseCharCore<V, Ch>(arValue, valueLength, szFormat, false, pValue, nullptr); \
  }                                                                                            \
  Y_API YResult T##TryParseStrOrChars##S(const Ch *arValue, int32_t valueLength,              \
                                         const Ch *szFormat, V *pValue, YBoolean *pResult) {   \
    return ycore::ParseCharCore<V, Ch>(arValue, valueLength, szFormat, true, pValue, pResult); \
  }                                                                                            \
  Y_API int32_t T##ToChars##S(V value, const Ch *, Ch *arValue, int32_t valueLength) {         \
    return ycore::CharToChars<V, Ch>(value, arValue, valueLength);                             \
  }

// S follows the width of the value, not of the text, and selects the function that makes the
// string. Since the format is ignored, the ToStringW and ToStringN forms are aliases of ToStringA.
// That holds only while all three take a value and two pointers; a form that starts to use its
// format needs a body of its own.
#define Y_CHAR_TYPE_TEXT(T, V, S)                                                            \
  Y_CHAR_PARSE_WIDTH(T, V, A, char)                                                          \
  Y_CHAR_PARSE_WIDTH(T, V, W, YWChar)                                                        \
  Y_DEFINE_PARSE_STRING_FORMS(T, V, (ycore::ParseCharCore<V>))                               \
  Y_API YResult T##ToStringA(V value, const char *, HYString *phString) {                    \
    return YStringCreateFromChar##S(value, 1, phString);                                     \
  }                                                                                          \
  Y_API YResult T##ToStringW(V, const YWChar *, HYString *) __attribute__((alias(#T "ToStringA"))); \
  Y_API YResult T##ToStringN(V, HYString, HYString *) __attribute__((alias(#T "ToStringA")));

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattribute-alias"
// The aliases differ from their target in parameter types, which is what the suppressed warning
// reports.
Y_CHAR_TYPE_TEXT(YAChar, char, A)
Y_CHAR_TYPE_TEXT(YWChar, YWChar, W)
#pragma GCC diagnostic pop
