// The identifier formatter and the exported YTypeIdentifierToString family.
//
// Display names are made for every member lookup, so a name is written into
// a stack buffer and becomes a string in one allocation; only names longer
// than the buffer go through a string builder.
#include "core/identifier.h"

#include <cstring>
#include <type_traits>

#include "core/check.h"
#include "core/text_arg.h"
#include "text/string_floor.h"
#include "ycore/identifier.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"

namespace ycore {
namespace {

// Identifier and format texts are ASCII; every test reads a unit unsigned.
template <class Ch>
[[gnu::always_inline]] inline uint32_t Unit(Ch c) {
  return static_cast<std::make_unsigned_t<Ch>>(c);
}
inline bool IsUpper(uint32_t c) { return c - 'A' < 26; }
inline bool IsLower(uint32_t c) { return c - 'a' < 26; }
inline bool IsDigit(uint32_t c) { return c - '0' < 10; }
inline bool IsLetter(uint32_t c) { return IsUpper(c) || IsLower(c); }

constexpr int32_t kStackUnits = 128;
// A part may write two units per unit of its text ('_' after a separator)
// and one separator before it; this keeps that within an i32.
constexpr size_t kMaxPartUnits = 0x3fffffff;

// The name being written: a stack buffer, moved into a builder when a part
// needs more room. Each part reserves its worst case and then writes
// through a plain cursor.
class NameOutput {
 public:
  NameOutput() = default;
  ~NameOutput() {
    if (heap_) YStringBuilderDisposeW(&builder_);
  }
  NameOutput(const NameOutput &) = delete;
  NameOutput &operator=(const NameOutput &) = delete;

  // Room for count more units; the cursor to write them through.
  [[gnu::always_inline]] YResult Reserve(size_t count, char16_t **pCursor) {
    if (count > static_cast<size_t>(capacity_ - length_)) {
      if (YResult r = Grow(count); r < 0) return r;
    }
    *pCursor = text_ + length_;
    return kOk;
  }
  // Takes the units written up to the cursor.
  [[gnu::always_inline]] void Commit(const char16_t *cursor) {
    length_ = static_cast<int32_t>(cursor - text_);
  }

  const char16_t *Text() const { return text_; }
  int32_t Length() const { return length_; }

  YResult Detach(HYString *phValue) {
    if (!heap_) return YStringCreateFromStrOrCharsW(text_, length_, phValue);
    builder_.length = length_;
    return YStringBuilderDetachStringNW(&builder_, phValue);
  }

 private:
  YResult Grow(size_t count) {
    const size_t needed = static_cast<size_t>(length_) + count;
    if (needed > 0x7fffffff) return Fail(kOverflow);
    if (!heap_) {
      if (YResult r = YStringBuilderInitW(&builder_); r < 0) return r;
      heap_ = true;
    }
    // The builder keeps what it holds when it grows.
    builder_.length = text_ == stack_ ? 0 : length_;
    if (YResult r = YStringBuilderEnsureCapacityW(&builder_, static_cast<int32_t>(needed)); r < 0)
      return r;
    if (text_ == stack_) memcpy(builder_.buffer, stack_, static_cast<size_t>(length_) * 2);
    text_ = builder_.buffer;
    capacity_ = builder_.capacity;
    return kOk;
  }

  char16_t stack_[kStackUnits];
  char16_t *text_ = stack_;
  int32_t length_ = 0;
  int32_t capacity_ = kStackUnits;
  YStringBuilderW builder_{};
  bool heap_ = false;
};

// Writes the parts of one name. A segment (the text up to a '.') starts
// with the format's own style and its first word; every part and every
// word after the first starts a new word.
class NameWriter {
 public:
  NameWriter(uint32_t format, uint32_t count, NameOutput &out)
      : separator_((format & kIdentifierSeparator) != 0),
        segmentStyle_(format & kIdentifierStyleMask),
        count_(count),
        out_(out) {}

  void StartSegment() {
    style_ = segmentStyle_;
    wordStarted_ = false;
  }

  // Writes the '.' that ends a segment of the identifier.
  YResult PutDot() {
    char16_t *w = nullptr;
    if (YResult r = out_.Reserve(1, &w); r < 0) return r;
    *w++ = '.';
    out_.Commit(w);
    return kOk;
  }

  // Formats the text from p up to its NUL, or, with stopAtDot, up to the
  // next '.', where p is left. length bounds what is read.
  template <class Ch>
  YResult Part(const Ch *&p, size_t length, bool stopAtDot) {
    if (length >= kMaxPartUnits) return Fail(kOverflow);
    char16_t *w = nullptr;
    if (YResult r = out_.Reserve(2 * length + 1, &w); r < 0) return r;
    // The state lives in locals while the loop runs.
    const Ch *s = p;
    uint32_t style = style_;
    bool wordStarted = wordStarted_;
    uint32_t run = 0;      // capitals written since the word's start or a '|'
    bool boundary = true;  // the next unit starts a word
    bool first = true;     // the next unit starts the part or a segment
    YResult result = kOk;

    auto beginWord = [&] {
      run = 0;
      if (!wordStarted) {
        wordStarted = true;
        return;
      }
      // The first word has ended: camel style goes on as title style.
      if (style == kIdentifierCamel) style = kIdentifierTitle;
      if (separator_) *w++ = '_';
    };

    for (;;) {
      uint32_t c = Unit(*s);
      // Most units are lower-case letters and digits inside a word.
      if (!boundary && (IsLower(c) || IsDigit(c))) [[likely]] {
        *w++ = static_cast<char16_t>(style == kIdentifierUpper && IsLower(c) ? c - ('a' - 'A') : c);
        run = 0;
        ++s;
        continue;
      }
      if (c == 0) break;
      if (c == '.') {
        if (stopAtDot) break;
        *w++ = '.';
        ++s;
        style = segmentStyle_;
        wordStarted = false;
        boundary = first = true;
        continue;
      }
      if (c == '_') {
        // At the start of a word it is kept, and a word of its own.
        if (boundary) {
          beginWord();
          *w++ = '_';
        }
        boundary = true;
        first = false;
        ++s;
        continue;
      }
      bool joined = false;  // after '|': no word boundary before this unit
      if (c == '|' && !boundary) {
        do c = Unit(*++s);
        while (c == '|');
        run = 0;
        joined = true;
        if (c == 0 || c == '.' || c == '_') continue;
      }
      if (!IsLetter(c) && (first || !IsDigit(c))) [[unlikely]] {
        result = Fail(kBadFormat, "Identifier contains invalid char");
        break;
      }
      first = false;
      const bool upper = IsUpper(c);
      if (upper && !boundary && !joined && IsLower(Unit(s[1]))) boundary = true;
      if (boundary) {
        beginWord();
        boundary = false;
      }
      ++s;
      if (!upper) {
        *w++ = static_cast<char16_t>(style == kIdentifierUpper && IsLower(c) ? c - ('a' - 'A') : c);
        run = 0;
        continue;
      }
      const uint32_t lowered = c + ('a' - 'A');
      if (style == kIdentifierUpper) {
        *w++ = static_cast<char16_t>(c);
      } else if (style != kIdentifierTitle) {  // lower, and camel in its first word
        *w++ = static_cast<char16_t>(lowered);
      } else if (run < count_) {
        *w++ = static_cast<char16_t>(c);
      } else {
        // The run just became too long: its capitals after the first go too.
        if (run == count_)
          for (uint32_t k = 1; k < count_; ++k) w[-static_cast<ptrdiff_t>(k)] += 'a' - 'A';
        *w++ = static_cast<char16_t>(lowered);
      }
      ++run;
    }
    p = s;
    style_ = style;
    wordStarted_ = wordStarted;
    out_.Commit(w);
    return result;
  }

 private:
  const bool separator_;
  const uint32_t segmentStyle_;
  const uint32_t count_;
  NameOutput &out_;
  uint32_t style_ = kIdentifierTitle;
  bool wordStarted_ = false;
};

template <class Ch>
YResult ParseFormatText(const Ch *s, int32_t n, uint32_t *pCount, uint32_t *pFormat) {
  if (n == 0) return kOk;
  uint32_t format;
  switch (Unit(s[0])) {
    case 'l': format = kIdentifierLower; break;
    case 'L': format = kIdentifierLower | kIdentifierSeparator; break;
    case 'u': format = kIdentifierUpper; break;
    case 'U': format = kIdentifierUpper | kIdentifierSeparator; break;
    case 'T':
    case 'G':
    case 'g': format = kIdentifierTitle; break;
    case 't': format = kIdentifierTitle | kIdentifierSeparator; break;
    case 'C': format = kIdentifierCamel; break;
    case 'c': format = kIdentifierCamel | kIdentifierSeparator; break;
    default: return Fail(kBadFormat, "Invalid identifier format character in format string");
  }
  *pFormat = format;
  int32_t i = 1;
  if (i < n) {
    const uint32_t c = Unit(s[i]);
    if (c == '*') {
      *pCount = kIdentifierUnlimitedCount;
      ++i;
    } else if (IsDigit(c)) {
      uint32_t count = c - '0';
      if (++i < n && IsDigit(Unit(s[i]))) count = count * 10 + (Unit(s[i++]) - '0');
      *pCount = count;
    }
  }
  for (; i < n; ++i) {
    switch (Unit(s[i])) {
      case '<': format |= kIdentifierPrefixes; break;
      case '>': format |= kIdentifierExtraText; break;
      default:
        return Fail(kBadFormat, "Invalid identifier format modifier character in format string");
    }
    *pFormat = format;
  }
  return kOk;
}

// The formatter after its argument checks, over the identifier's unit type
// (16-bit, or 8-bit for ASCII text that has no 16-bit form).
template <class Ch>
YResult FormatParsed(const char16_t **arszPrefixes, int32_t prefixCount, const Ch *szIdentifier,
                     size_t identifierLength, const char16_t *szSuffix, uint32_t format,
                     uint32_t count, NameOutput &out) {
  const bool withPrefixes = (format & kIdentifierPrefixes) != 0 && arszPrefixes != nullptr;
  const bool withSuffix =
      (format & kIdentifierExtraText) != 0 && szSuffix != nullptr && *szSuffix != 0;
  NameWriter writer(format, count, out);
  const Ch *p = szIdentifier;
  for (;;) {
    writer.StartSegment();
    // An empty segment (".Foo", "Foo.") has nothing to decorate.
    const bool emptySegment = *p == 0 || *p == '.';
    if (withPrefixes && !emptySegment) {
      for (int32_t i = 0; i < prefixCount; ++i) {
        const char16_t *prefix = arszPrefixes[i];
        if (prefix == nullptr || *prefix == 0)
          return Fail(kInvalidArgument, "One of arszPrefixes elements is NULL or an empty string",
                      "arszPrefixes");
        if (YResult r = writer.Part(prefix, TextLength(prefix), false); r < 0) return r;
      }
    }
    const size_t rest = identifierLength - static_cast<size_t>(p - szIdentifier);
    if (YResult r = writer.Part(p, rest, true); r < 0) return r;
    if (withSuffix && !emptySegment) {
      const char16_t *suffix = szSuffix;
      if (YResult r = writer.Part(suffix, TextLength(suffix), false); r < 0) return r;
    }
    if (*p == 0) break;
    // A '.' of the identifier: the next segment gets the prefixes and the
    // extra text again.
    if (YResult r = writer.PutDot(); r < 0) return r;
    ++p;
  }
  return kOk;
}

template <class Ch>
YResult FormatChecked(const char16_t **arszPrefixes, int32_t prefixCount, const Ch *szIdentifier,
                      size_t identifierLength, const char16_t *szSuffix, HYString hFormat,
                      HYString *phValue) {
  uint32_t count = 0, format = 0;
  if (YResult r = YTypeParseIdentifierFormat(hFormat, &count, &format); r < 0) return r;
  NameOutput out;
  if (YResult r = FormatParsed(arszPrefixes, prefixCount, szIdentifier, identifierLength,
                               szSuffix, format, count, out);
      r < 0)
    return r;
  return out.Detach(phValue);
}

template <class Ch>
YResult FormatIdentifier(const char16_t **arszPrefixes, int32_t prefixCount, const Ch *szIdentifier,
                         size_t identifierLength, const char16_t *szSuffix, HYString hFormat,
                         HYString *phValue) {
  if (arszPrefixes == nullptr) {
    if (prefixCount != 0) return FailArg(kArgumentNull, "arszPrefixes");
  } else {
    Y_CHECK_NOT_NEGATIVE(prefixCount);
    if (prefixCount > 0x7ffffffd) return Fail(kOverflow);
  }
  if (szIdentifier == nullptr || *szIdentifier == 0)
    return Fail(kInvalidArgument, "szIdentifier is NULL or an empty string", "szIdentifier");
  Y_CHECK_NULL(phValue);
  return FormatChecked(arszPrefixes, prefixCount, szIdentifier, identifierLength, szSuffix,
                       hFormat, phValue);
}

bool IsAscii(const char *s, size_t n) {
  uint32_t bits = 0;
  for (size_t i = 0; i < n; ++i) bits |= static_cast<unsigned char>(s[i]);
  return bits < 0x80;
}

// An identifier string formatted without prefixes: its 16-bit text, or its
// 8-bit text while that is the only form and plain ASCII (the same name
// without making the 16-bit form).
YResult IdentifierToStringN(HYString hIdentifier, HYString hFormat, HYString *phValue) {
  if (hIdentifier != nullptr && !HoldsWideForm(hIdentifier) &&
      FormText<char>(AsString(hIdentifier)).load(std::memory_order_acquire) != nullptr) {
    const char *text = nullptr;
    int32_t length = 0;
    if (YResult r = ReadFormFast(hIdentifier, &text, &length); r < 0) return r;
    if (IsAscii(text, static_cast<size_t>(length)))
      return FormatIdentifier(nullptr, 0, text, static_cast<size_t>(length), nullptr, hFormat,
                              phValue);
  }
  const char16_t *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hIdentifier, &text, &length); r < 0) return r;
  return FormatIdentifier(nullptr, 0, text, static_cast<size_t>(length), nullptr, hFormat,
                          phValue);
}

// The identifier as a caller's text: read where it lies. 8-bit text that is
// not plain ASCII goes the way of strings, through its 16-bit form.
YResult IdentifierText(const char16_t *szIdentifier, HYString hFormat, HYString *phValue) {
  const size_t length = szIdentifier != nullptr ? TextLength(szIdentifier) : 0;
  return FormatIdentifier(nullptr, 0, szIdentifier, length, nullptr, hFormat, phValue);
}
YResult IdentifierText(const char *szIdentifier, HYString hFormat, HYString *phValue) {
  if (szIdentifier != nullptr) {
    const size_t length = TextLength(szIdentifier);
    if (IsAscii(szIdentifier, length))
      return FormatIdentifier(nullptr, 0, szIdentifier, length, nullptr, hFormat, phValue);
  }
  TextArg hIdentifier(szIdentifier);
  if (hIdentifier.Result() < 0) return hIdentifier.Result();
  return IdentifierToStringN(hIdentifier.Get(), hFormat, phValue);
}
YResult IdentifierText(HYString hIdentifier, HYString hFormat, HYString *phValue) {
  return IdentifierToStringN(hIdentifier, hFormat, phValue);
}

// The exported forms: a format text is wrapped as a string for the call.
template <class IdentifierArg, class FormatArg>
YResult IdentifierToString(IdentifierArg identifier, FormatArg format, HYString *phValue) {
  TextArg hFormat(format);
  if (hFormat.Result() < 0) return hFormat.Result();
  return IdentifierText(identifier, hFormat.Get(), phValue);
}

}  // namespace

YResult YTypeParseIdentifierFormat(HYString hFormat, uint32_t *pAbbreviationAllUpperCount,
                                   uint32_t *pFormat) {
  Y_CHECK_NULL(pFormat);
  Y_CHECK_NULL(pAbbreviationAllUpperCount);
  *pFormat = kIdentifierDefaultFormat;
  *pAbbreviationAllUpperCount = kIdentifierDefaultCount;
  if (hFormat == nullptr) return kOk;
  // Format characters are ASCII: whichever form the string holds will do.
  if (HoldsWideForm(hFormat)) {
    const char16_t *text = nullptr;
    int32_t length = 0;
    if (YResult r = ReadFormFast(hFormat, &text, &length); r < 0) return r;
    return ParseFormatText(text, length, pAbbreviationAllUpperCount, pFormat);
  }
  const char *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hFormat, &text, &length); r < 0) return r;
  return ParseFormatText(text, length, pAbbreviationAllUpperCount, pFormat);
}

YResult YTypeIdentifierFormat(const char16_t **arszPrefixes, int32_t prefixCount,
                              const char16_t *szIdentifier, const char16_t *szSuffix,
                              HYString hFormat, HYString *phValue) {
  const size_t length = szIdentifier != nullptr ? TextLength(szIdentifier) : 0;
  return FormatIdentifier(arszPrefixes, prefixCount, szIdentifier, length, szSuffix, hFormat,
                          phValue);
}

YResult IdentifierFormatVisit(const char16_t *szPrefix, const char16_t *szIdentifier,
                              uint32_t format, uint32_t count, IdentifierVisit visit,
                              void *pContext) {
  if (szIdentifier == nullptr || *szIdentifier == 0)
    return Fail(kInvalidArgument, "szIdentifier is NULL or an empty string", "szIdentifier");
  const char16_t *prefixes[1] = {szPrefix};
  NameOutput out;
  if (YResult r = FormatParsed(szPrefix != nullptr ? prefixes : nullptr, szPrefix != nullptr ? 1 : 0,
                               szIdentifier, TextLength(szIdentifier), nullptr, format, count, out);
      r < 0)
    return r;
  return visit(pContext, out.Text(), out.Length());
}

YResult FormatDisplayName(const char16_t *szIdentifier, HYString *phValue) {
  return YTypeIdentifierFormat(nullptr, 0, szIdentifier, nullptr, nullptr, phValue);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeIdentifierToStringN(HYString hIdentifier, HYString hFormat,
                                       HYString *phValue) {
  return IdentifierToStringN(hIdentifier, hFormat, phValue);
}
Y_API YResult YTypeIdentifierToStringA(const char *szIdentifier, const char *szFormat,
                                       HYString *phValue) {
  return IdentifierToString(szIdentifier, szFormat, phValue);
}
Y_API YResult YTypeIdentifierToStringW(const YWChar *szIdentifier, const YWChar *szFormat,
                                       HYString *phValue) {
  return IdentifierToString(szIdentifier, szFormat, phValue);
}
Y_API YResult YTypeIdentifierToStringFNA(const char *szIdentifier, HYString hFormat,
                                         HYString *phValue) {
  return IdentifierToString(szIdentifier, hFormat, phValue);
}
Y_API YResult YTypeIdentifierToStringFNW(const YWChar *szIdentifier, HYString hFormat,
                                         HYString *phValue) {
  return IdentifierToString(szIdentifier, hFormat, phValue);
}
Y_API YResult YTypeIdentifierToStringVNA(HYString hIdentifier, const char *szFormat,
                                         HYString *phValue) {
  return IdentifierToString(hIdentifier, szFormat, phValue);
}
Y_API YResult YTypeIdentifierToStringVNW(HYString hIdentifier, const YWChar *szFormat,
                                         HYString *phValue) {
  return IdentifierToString(hIdentifier, szFormat, phValue);
}
