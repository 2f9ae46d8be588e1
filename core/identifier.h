// The identifier formatter: raw PascalCase identifiers of members, enum
// constants and parts turned into display names and other naming styles.
//
// A format is one style character, an optional count and modifiers:
//   l L  lower          u U  upper          T G g t  title
//   C c  camel (first word lower, the others title)
// the second letter of each pair joining words with '_'. The count ('*' or
// one or two digits, default 2) is the longest run of capitals title style
// keeps all upper case. '<' adds the prefix list, '>' the extra text.
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

// Bits of a parsed format: the style in bits 0-2, then the modifiers.
enum : uint32_t {
  kIdentifierLower = 0,
  kIdentifierUpper = 1,
  kIdentifierTitle = 2,
  kIdentifierCamel = 3,
  kIdentifierStyleMask = 7,
  kIdentifierPrefixes = 8,
  kIdentifierExtraText = 16,
  kIdentifierSeparator = 32,
};

// The default format T2.
constexpr uint32_t kIdentifierDefaultFormat = kIdentifierTitle;
constexpr uint32_t kIdentifierDefaultCount = 2;
constexpr uint32_t kIdentifierUnlimitedCount = 0x7fffffff;

// Parses hFormat (null or empty: T2) into the flags and the count.
YResult YTypeParseIdentifierFormat(HYString hFormat, uint32_t *pAbbreviationAllUpperCount,
                                   uint32_t *pFormat);

// Formats the prefixes (with '<'), the identifier and the extra text (with
// '>') as one name in hFormat's style. Each part starts a new word, so the
// prefix YA and the identifier Array give yaArray under C< and YA_ARRAY
// under U<. The new string is the caller's.
YResult YTypeIdentifierFormat(const char16_t **arszPrefixes, int32_t prefixCount,
                              const char16_t *szIdentifier, const char16_t *szSuffix,
                              HYString hFormat, HYString *phValue);

// The formatter under an already parsed format, into its own buffer: visit
// sees the name (not NUL-terminated) and its result is the call's. szPrefix
// is the one prefix (or null); no extra text.
using IdentifierVisit = YResult (*)(void *pContext, const char16_t *text, int32_t length);
YResult IdentifierFormatVisit(const char16_t *szPrefix, const char16_t *szIdentifier,
                              uint32_t format, uint32_t count, IdentifierVisit visit,
                              void *pContext);

// The display name of a raw identifier: the default format, no prefixes.
YResult FormatDisplayName(const char16_t *szIdentifier, HYString *phValue);

}  // namespace ycore
