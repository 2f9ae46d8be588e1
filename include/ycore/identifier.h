/* YCore: identifier formatting. Raw PascalCase identifiers of members, enum constants and
   parts become display names, or names in another naming style.

   A format is one style character, an optional count and modifiers; null or empty means T2:
     l lower, L lower with '_' between words, u upper, U upper with '_',
     T G g title, t title with '_', C camel, c camel with '_';
   the count ('*' or one or two digits, default 2) is the longest run of capitals that title
   style keeps all upper case; '<' and '>' add the prefixes and the extra text where a caller
   passes them. In an identifier '_' separates words, '.' segments, and '|' is an invisible
   break inside a run of capitals (X|YZ stays XYZ). */
#ifndef YCORE_IDENTIFIER_H
#define YCORE_IDENTIFIER_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* The identifier string formatted in the format string's style, as a new string. */
Y_API YResult YTypeIdentifierToStringN(HYString hIdentifier, HYString hFormat,
                                       HYString *phValue);
/* YTypeIdentifierToStringN with a NUL-terminated 8-bit identifier and format. */
Y_API YResult YTypeIdentifierToStringA(const char *szIdentifier, const char *szFormat,
                                       HYString *phValue);
/* YTypeIdentifierToStringN with a NUL-terminated 16-bit identifier and format. */
Y_API YResult YTypeIdentifierToStringW(const YWChar *szIdentifier, const YWChar *szFormat,
                                       HYString *phValue);
/* YTypeIdentifierToStringN with an 8-bit identifier and a format string. */
Y_API YResult YTypeIdentifierToStringFNA(const char *szIdentifier, HYString hFormat,
                                         HYString *phValue);
/* YTypeIdentifierToStringN with a 16-bit identifier and a format string. */
Y_API YResult YTypeIdentifierToStringFNW(const YWChar *szIdentifier, HYString hFormat,
                                         HYString *phValue);
/* YTypeIdentifierToStringN with an identifier string and an 8-bit format. */
Y_API YResult YTypeIdentifierToStringVNA(HYString hIdentifier, const char *szFormat,
                                         HYString *phValue);
/* YTypeIdentifierToStringN with an identifier string and a 16-bit format. */
Y_API YResult YTypeIdentifierToStringVNW(HYString hIdentifier, const YWChar *szFormat,
                                         HYString *phValue);

Y_END_DECLS

#endif
