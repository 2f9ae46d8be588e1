// The format engine over 8-bit and 16-bit formats, and the exported
// YStringFormat family and formatted appends.
#include "text/format_engine.h"

#include <cstring>
#include <type_traits>

#include "core/check.h"
#include "text/char_units.h"
#include "text/compare.h"
#include "text/string_builder_internal.h"
#include "text/string_internal.h"
#include "text/value_text.h"
#include "ycore/memory.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"
#include "ycore/string_format.h"

namespace ycore {
namespace {

// n spaces at the end, added as one-at-a-time appends would add them: a
// growth that fails leaves the spaces that fit.
template <class Ch>
YResult BuilderAppendSpaces(Builder<Ch> *b, int64_t n) {
  while (n > 0) {
    const int32_t room = b->capacity - b->length;
    if (room == 0) {
      // One unit through the growth rule, exactly as a single append grows.
      if (YResult r = BuilderAppendUnit<Ch>(b, Ch(' ')); r < 0) return r;
      --n;
      continue;
    }
    const int32_t k = n < room ? static_cast<int32_t>(n) : room;
    Ch *at = b->buffer + b->length;
    for (int32_t i = 0; i < k; ++i) at[i] = Ch(' ');
    b->length += k;
    n -= k;
  }
  return kOk;
}

// The kinds of argument: the number kinds (kNtBoolean ... kNtResult), then
// the characters, texts, strings, typed values and objects.
enum Kind : uint8_t { kAChar = kNumberTextKinds, kWChar, kAText, kWText, kString, kValue, kObject };

// A name of up to 4 ASCII units packed into one word, first unit lowest.
constexpr uint32_t NameKey(const char *name) {
  uint32_t key = 0;
  for (int i = 0; name[i] != 0; ++i) key |= static_cast<uint32_t>(name[i]) << (8 * i);
  return key;
}

struct TypeRow {
  uint32_t key;  // of the upper-case name
  uint8_t kind;
};

#define Y_ROW(name, kind) {NameKey(name), kind}
constexpr TypeRow kTypeRows[] = {
    Y_ROW("AC", kAChar),       Y_ROW("C", kWChar),         Y_ROW("WC", kWChar),
    Y_ROW("UI8", kNtUInt8),    Y_ROW("BT", kNtUInt8),      Y_ROW("I8", kNtInt8),
    Y_ROW("SB", kNtInt8),      Y_ROW("UI16", kNtUInt16),   Y_ROW("US", kNtUInt16),
    Y_ROW("I16", kNtInt16),    Y_ROW("SH", kNtInt16),      Y_ROW("UI32", kNtUInt32),
    Y_ROW("UI", kNtUInt32),    Y_ROW("I32", kNtInt32),     Y_ROW("I", kNtInt32),
    Y_ROW("UI64", kNtUInt64),  Y_ROW("UL", kNtUInt64),     Y_ROW("I64", kNtInt64),
    Y_ROW("L", kNtInt64),      Y_ROW("ST", kNtUInt64),     Y_ROW("SST", kNtInt64),
    Y_ROW("P", kNtPointer),    Y_ROW("SN", kNtSingle),     Y_ROW("F", kNtSingle),
    Y_ROW("D", kNtDouble),     Y_ROW("BL", kNtBoolean),    Y_ROW("B", kNtBoolean),
    Y_ROW("AS", kAText),       Y_ROW("S", kWText),         Y_ROW("WS", kWText),
    Y_ROW("NS", kString),      Y_ROW("R", kNtResult),      Y_ROW("V", kValue),
    Y_ROW("O", kObject),
};
#undef Y_ROW
static_assert(sizeof(kTypeRows) / sizeof(kTypeRows[0]) == 34);

// The row whose name the text is, each unit upper-cased once; null when
// none. No name is longer than 4 units.
template <class Ch>
const TypeRow *FindType(const Ch *name, int64_t length) {
  if (length == 0 || length > 4) return nullptr;
  uint32_t key = 0;
  for (int32_t i = 0; i < length; ++i) {
    // Upper-case letters and digits have no other upper case in any locale.
    const Ch c = name[i];
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    const auto unit = static_cast<std::make_unsigned_t<Ch>>(plain ? c : ToUpperUnit(c));
    if (unit == 0 || unit >= 0x80) return nullptr;
    key |= static_cast<uint32_t>(unit) << (8 * i);
  }
  for (const TypeRow &row : kTypeRows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// The variable arguments, carried by reference through the helpers.
struct Args {
  va_list ap;
};

// The engine's output: a caller's builder, with the builder's checks.
template <class Ch>
class BuilderOut {
 public:
  explicit BuilderOut(Builder<Ch> *b) : b_(b) {}
  [[gnu::always_inline]] YResult Append(const Ch *t, int64_t n) {
    Y_CHECK_BUILDER(b_);
    if (n > 0x7fffffff) [[unlikely]] return Fail(kOverflow);
    return BuilderAppend<Ch>(b_, t, static_cast<int32_t>(n));
  }
  YResult AppendSpaces(int64_t n) {
    Y_CHECK_BUILDER(b_);
    return BuilderAppendSpaces<Ch>(b_, n);
  }
  // A caller's builder keeps what fits, so nothing is reserved ahead.
  YResult Reserve(int64_t) { return kOk; }

 private:
  Builder<Ch> *b_;
};

// The engine's output for a new string: a buffer on the stack that moves to
// the heap when it fills, so that a short text costs one allocation (the
// string itself).
template <class Ch>
class TextOut {
 public:
  TextOut() = default;
  TextOut(const TextOut &) = delete;
  TextOut &operator=(const TextOut &) = delete;
  ~TextOut() {
    if (data_ != stack_) YFree(data_);
  }

  [[gnu::always_inline]] YResult Append(const Ch *t, int64_t n) {
    if (n > capacity_ - length_) [[unlikely]] {
      if (YResult r = Grow(n); r < 0) return r;
    }
    memcpy(data_ + length_, t, static_cast<size_t>(n) * sizeof(Ch));
    length_ += static_cast<int32_t>(n);
    return kOk;
  }
  // Room for a whole field at once: one that cannot fit fails before it is
  // filled.
  YResult Reserve(int64_t n) {
    if (n > capacity_ - length_) return Grow(n);
    return kOk;
  }
  YResult AppendSpaces(int64_t n) {
    if (n > capacity_ - length_) {
      if (YResult r = Grow(n); r < 0) return r;
    }
    for (int64_t i = 0; i < n; ++i) data_[length_ + i] = Ch(' ');
    length_ += static_cast<int32_t>(n);
    return kOk;
  }

  // The text as a new string: copied from the stack, or the heap buffer
  // handed over.
  YResult Finish(HYString *phValue) {
    if (data_ == stack_) return CreateStringCopy<Ch>(data_, length_, phValue);
    data_[length_] = 0;  // Grow keeps room for it
    if (YResult r = PromoteBuffer(data_, length_, phValue); r < 0) return r;
    data_ = stack_;
    return kOk;
  }

 private:
  static YResult PromoteBuffer(char *t, int32_t n, HYString *ph) {
    return YStringPromoteBufferA(t, n, YMMTDefault, ph);
  }
  static YResult PromoteBuffer(char16_t *t, int32_t n, HYString *ph) {
    return YStringPromoteBufferW(t, n, YMMTDefault, ph);
  }

  // Room for n more units and a NUL, at least doubling.
  [[gnu::noinline]] YResult Grow(int64_t n) {
    const int64_t needed = int64_t{length_} + n;
    if (needed >= StringForm<Ch>::kLimit) return Fail(kOverflow);
    int64_t capacity = int64_t{capacity_} * 2;
    if (capacity < needed + 1) capacity = needed + 1;
    if (capacity > StringForm<Ch>::kLimit) capacity = StringForm<Ch>::kLimit;
    void *block = data_ == stack_ ? nullptr : data_;
    if (YResult r = YReAllocArray(sizeof(Ch), &block, static_cast<int32_t>(capacity)); r < 0)
      return r;
    if (data_ == stack_) memcpy(block, stack_, static_cast<size_t>(length_) * sizeof(Ch));
    data_ = static_cast<Ch *>(block);
    capacity_ = static_cast<int32_t>(capacity - 1);
    return kOk;
  }

  static constexpr int32_t kStackUnits = 256;
  Ch stack_[kStackUnits];
  Ch *data_ = stack_;
  int32_t length_ = 0;
  int32_t capacity_ = kStackUnits;
};

template <class Ch>
YResult CreateWrapper(const Ch *text, int32_t length, YString *header, HYString *ph);
template <>
YResult CreateWrapper<char>(const char *text, int32_t length, YString *header, HYString *ph) {
  return YStringCreateWrapperA(text, length, header, ph);
}
template <>
YResult CreateWrapper<char16_t>(const char16_t *text, int32_t length, YString *header,
                                HYString *ph) {
  return YStringCreateWrapperW(text, length, header, ph);
}

// The text of one placeholder's value, in the engine's width: units at
// hand, or a string whose form of that width is read.
template <class Ch>
class ValueText {
 public:
  ~ValueText() {
    if (owned_) StringRelease(handle_);
    else if (handle_ == &header_) YStringFree(handle_);
  }

  Ch *Buffer() { return units_; }
  void SetUnits(const Ch *text, int32_t length) {
    text_ = text;
    length_ = length;
  }
  // A NUL-terminated text of either width, wrapped in place (null: empty).
  template <class T>
  YResult Wrap(const T *text, int32_t length) {
    if (text == nullptr) return kOk;
    if constexpr (std::is_same_v<T, Ch>) {
      if (length < 0) {
        const size_t n = TextLength(text);
        if (n >= static_cast<size_t>(StringForm<Ch>::kLimit)) return Fail(kOverflow);
        length = static_cast<int32_t>(n);
      }
      text_ = text;
      length_ = length;
      return kOk;
    } else {
      return CreateWrapper<T>(text, length, &header_, &handle_);
    }
  }
  // One character of either width: units of the engine's width are used as
  // they are, others through the conversion (which reports a lone byte of a
  // multi-byte character or a lone surrogate).
  template <class T>
  YResult Unit(T unit) {
    if (sizeof(T) == sizeof(Ch) || static_cast<std::make_unsigned_t<T>>(unit) < 0x80) {
      units_[0] = static_cast<Ch>(unit);
      SetUnits(units_, 1);
      return kOk;
    }
    T *kept = reinterpret_cast<T *>(unitStore_);
    kept[0] = unit;
    kept[1] = 0;
    return CreateWrapper<T>(kept, 1, &header_, &handle_);
  }
  // A string the caller keeps.
  void Borrow(HYString h) { handle_ = h; }
  // A new string this text releases.
  HYString *Owned() {
    owned_ = true;
    return &handle_;
  }
  YResult Read(const Ch **pText, int32_t *pLength) {
    if (handle_ == nullptr) {
      *pText = text_;
      *pLength = length_;
      return kOk;
    }
    return ReadFormFast<Ch>(handle_, pText, pLength);
  }

 private:
  Ch units_[kNumberTextMax];
  alignas(char16_t) char unitStore_[2 * sizeof(char16_t)];
  YString header_;
  HYString handle_ = nullptr;
  const Ch *text_ = StringForm<Ch>::kEmpty;
  int32_t length_ = 0;
  bool owned_ = false;
};

// The placeholder's format text: short ones copied to the stack and wrapped,
// long ones a new string.
template <class Ch>
class FormatText {
 public:
  ~FormatText() {
    if (handle_ == &header_) YStringFree(handle_);
    else StringRelease(handle_);
  }
  YResult Make(const Ch *text, int64_t length) {
    if (length == 0) return kOk;
    if (length < kShort) {
      memcpy(units_, text, static_cast<size_t>(length) * sizeof(Ch));
      units_[length] = 0;
      text_ = units_;
      return CreateWrapper<Ch>(units_, static_cast<int32_t>(length), &header_, &handle_);
    }
    if (YResult r = CreateStringCopy<Ch>(text, static_cast<int32_t>(length), &handle_); r < 0)
      return r;
    text_ = FormTextOrEmpty<Ch>(handle_);
    return kOk;
  }
  const Ch *Text() const { return text_; }
  HYString Handle() const { return handle_; }

 private:
  static constexpr int32_t kShort = 32;
  Ch units_[kShort];
  YString header_;
  HYString handle_ = nullptr;
  const Ch *text_ = nullptr;
};

template <class Chars, class Ch>
[[gnu::always_inline]] inline YResult WriteNumber(typename Chars::Value v, const Ch *szFormat,
                                                  ValueText<Ch> &text) {
  const int32_t n = Chars::Write(v, szFormat, text.Buffer(), kNumberTextMax);
  if (n < 0) return n;
  text.SetUnits(text.Buffer(), n);
  return kOk;
}

// Reads the argument of the kind and makes its text.
template <class Ch>
YResult MakeText(uint8_t kind, Args &args, const FormatText<Ch> &format, ValueText<Ch> &text) {
  const Ch *f = format.Text();
  switch (kind) {
    case kAChar:
      return text.Unit(static_cast<char>(va_arg(args.ap, int)));
    case kWChar:
      return text.Unit(static_cast<char16_t>(va_arg(args.ap, int)));
#define Y_NUMBER_CASE(kind, T, V, Member, Slot) \
  case kind:                                    \
    return WriteNumber<T##Chars>(static_cast<V>(va_arg(args.ap, Slot)), f, text);
    Y_NUMBER_TEXT_KINDS(Y_NUMBER_CASE)
#undef Y_NUMBER_CASE
    case kAText:
      return text.Wrap(va_arg(args.ap, const char *), -1);
    case kWText:
      return text.Wrap(va_arg(args.ap, const char16_t *), -1);
    case kString:
      text.Borrow(va_arg(args.ap, HYString));
      return kOk;
    case kValue: {
      auto *pTypeOf = va_arg(args.ap, YTypeOfProc);
      const void *pValue = va_arg(args.ap, const void *);
      const uint64_t valueSize = va_arg(args.ap, uint64_t);
      if (pTypeOf == nullptr)
        return Fail(kInvalidArgument, "NULL YTypeOfProc in format arguments");
      return TypeOfValueToString(pTypeOf, pValue, valueSize, format.Handle(), text.Owned());
    }
    case kObject: {
      HYObject hObject = va_arg(args.ap, HYObject);
      return seam::ObjectToString(hObject, format.Handle(), text.Owned());
    }
  }
  return kOk;
}

// One placeholder from after its "{" to its "}": comma and colon are the
// first "," and ":" (null when none).
template <class Ch, class Out>
YResult Placeholder(Out &out, const Ch *start, const Ch *end, const Ch *comma,
                    const Ch *colon, Args &args) {
  if (end - start >= 0x7fffffff) [[unlikely]] return Fail(kOverflow);
  const Ch *nameEnd = comma != nullptr ? comma : colon != nullptr ? colon : end;
  int32_t alignment = 0;
  if (comma != nullptr) {
    const Ch *alignEnd = colon != nullptr ? colon : end;
    constexpr Ch kDecimalSigned[] = {'D', '+', 0};
    YBoolean parsed = 0;
    if (YResult r = TryParseInt32(comma + 1, static_cast<int32_t>(alignEnd - comma - 1),
                                  kDecimalSigned, &alignment, &parsed);
        r < 0)
      return r;
    if (parsed == 0)
      return Fail(kBadFormat, "Alignment is not a valid integer in format string");
  }
  const TypeRow *row = FindType(start, nameEnd - start);
  if (row == nullptr) [[unlikely]]
    return Fail(kBadFormat, "Invalid format type in format string");
  FormatText<Ch> format;
  if (colon != nullptr) {
    if (YResult r = format.Make(colon + 1, end - colon - 1); r < 0) return r;
  }
  ValueText<Ch> text;
  if (YResult r = MakeText(row->kind, args, format, text); r < 0) return r;
  const Ch *units;
  int32_t length;
  if (YResult r = text.Read(&units, &length); r < 0) return r;
  const int64_t width = alignment < 0 ? -int64_t{alignment} : alignment;
  if (width > length) {
    if (YResult r = out.Reserve(width); r < 0) return r;
  }
  if (alignment > 0 && alignment > length) {
    if (YResult r = out.AppendSpaces(int64_t{alignment} - length); r < 0) return r;
  }
  if (YResult r = out.Append(units, length); r < 0) return r;
  if (alignment < 0 && -int64_t{alignment} > length)
    return out.AppendSpaces(-int64_t{alignment} - length);
  return kOk;
}

// The engine over any output.
template <class Ch, class Out>
YResult FormatInto(Out &out, const Ch *szFormat, va_list args) {
  if (szFormat == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "szFormat");
  Args a;
  va_copy(a.ap, args);
  YResult result = kOk;
  const Ch *run = szFormat;
  const Ch *p = szFormat;
  for (;;) {
    Ch c = *p;
    if (c != 0 && c != '{' && c != '}') {
      ++p;
      continue;
    }
    if (p != run) {
      if ((result = out.Append(run, p - run)) < 0) break;
    }
    if (c == 0) break;
    // "{{" and "}}" stand for one brace; a lone "}" is an error.
    if (c == '}' || p[1] == '{') {
      if (p[1] != c) {
        result = Fail(kBadFormat, "Unexpected right brace found in format string");
        break;
      }
      if ((result = out.Append(p, 1)) < 0) break;
      p += 2;
      run = p;
      continue;
    }
    const Ch *start = ++p;
    const Ch *comma = nullptr, *colon = nullptr;
    for (;; ++p) {
      c = *p;
      if (c == 0) {
        result = Fail(kBadFormat, "Enclosing right brace not found in format string");
        break;
      }
      if (c == '{') {
        result = Fail(kBadFormat, "Unexpected left brace found in format string");
        break;
      }
      if (c == '}') break;
      if (c == ',' && comma == nullptr && colon == nullptr) comma = p;
      if (c == ':' && colon == nullptr) colon = p;
    }
    if (result < 0) break;
    if ((result = Placeholder(out, start, p, comma, colon, a)) < 0) break;
    run = ++p;
  }
  va_end(a.ap);
  return result < 0 ? result : kOk;
}

}  // namespace

template <class Ch>
YResult FormatCore(Builder<Ch> *b, const Ch *szFormat, va_list args) {
  BuilderOut<Ch> out(b);
  return FormatInto(out, szFormat, args);
}

template YResult FormatCore<char>(YStringBuilderA *, const char *, va_list);
template YResult FormatCore<char16_t>(YStringBuilderW *, const char16_t *, va_list);

namespace {

// A new string of the format; *phValue is written only on success.
template <class Ch>
YResult FormatString(HYString *phValue, const Ch *szFormat, va_list args) {
  Y_CHECK_NULL(phValue);
  Y_CHECK_NULL(szFormat);
  TextOut<Ch> out;
  if (YResult r = FormatInto(out, szFormat, args); r < 0) return r;
  return out.Finish(phValue);
}

YResult FormatStringN(HYString *phValue, HYString hFormat, va_list args) {
  Y_CHECK_NULL(phValue);
  if (HoldsWideForm(hFormat))
    return FormatString<char16_t>(phValue, FormTextOrEmpty<char16_t>(hFormat), args);
  if (YResult r = EnsureForm<char>(hFormat, true, false); r < 0) return r;
  return FormatString<char>(phValue, FormTextOrEmpty<char>(hFormat), args);
}

// The builder appends of a format string's text of the builder's width.
template <class Ch>
YResult AppendFormatN(Builder<Ch> *b, HYString hFormat, va_list args) {
  if (YResult r = EnsureForm<Ch>(hFormat, true, false); r < 0) return r;
  return FormatCore<Ch>(b, FormTextOrEmpty<Ch>(hFormat), args);
}

}  // namespace
}  // namespace ycore

using ycore::FormatCore;

// Gathers the variable arguments after last and returns call(args).
#define Y_WITH_VA(last, call)   \
  va_list args;                 \
  va_start(args, last);         \
  const YResult r = (call);     \
  va_end(args);                 \
  return r

Y_API YResult YStringFormatA(HYString *phValue, const char *szFormat, ...) {
  Y_WITH_VA(szFormat, ycore::FormatString<char>(phValue, szFormat, args));
}
Y_API YResult YStringFormatVAA(HYString *phValue, const char *szFormat, va_list args) {
  return ycore::FormatString<char>(phValue, szFormat, args);
}
Y_API YResult YStringFormatW(HYString *phValue, const YWChar *szFormat, ...) {
  Y_WITH_VA(szFormat, ycore::FormatString<char16_t>(phValue, szFormat, args));
}
Y_API YResult YStringFormatVAW(HYString *phValue, const YWChar *szFormat, va_list args) {
  return ycore::FormatString<char16_t>(phValue, szFormat, args);
}
Y_API YResult YStringFormatN(HYString *phValue, HYString hFormat, ...) {
  Y_WITH_VA(hFormat, ycore::FormatStringN(phValue, hFormat, args));
}
Y_API YResult YStringFormatVAN(HYString *phValue, HYString hFormat, va_list args) {
  return ycore::FormatStringN(phValue, hFormat, args);
}

Y_API YResult YStringBuilderAppendFormatA(YStringBuilderA *pStringBuilder, const char *szFormat,
                                          ...) {
  Y_WITH_VA(szFormat, FormatCore<char>(pStringBuilder, szFormat, args));
}
Y_API YResult YStringBuilderAppendFormatW(YStringBuilderW *pStringBuilder,
                                          const YWChar *szFormat, ...) {
  Y_WITH_VA(szFormat, FormatCore<char16_t>(pStringBuilder, szFormat, args));
}
Y_API YResult YStringBuilderAppendFormatVAA(YStringBuilderA *pStringBuilder,
                                            const char *szFormat, va_list args) {
  return FormatCore<char>(pStringBuilder, szFormat, args);
}
Y_API YResult YStringBuilderAppendFormatVAW(YStringBuilderW *pStringBuilder,
                                            const YWChar *szFormat, va_list args) {
  return FormatCore<char16_t>(pStringBuilder, szFormat, args);
}
Y_API YResult YStringBuilderAppendFormatNA(YStringBuilderA *pStringBuilder, HYString hFormat,
                                           ...) {
  Y_WITH_VA(hFormat, ycore::AppendFormatN<char>(pStringBuilder, hFormat, args));
}
Y_API YResult YStringBuilderAppendFormatNW(YStringBuilderW *pStringBuilder, HYString hFormat,
                                           ...) {
  Y_WITH_VA(hFormat, ycore::AppendFormatN<char16_t>(pStringBuilder, hFormat, args));
}
Y_API YResult YStringBuilderAppendFormatVANA(YStringBuilderA *pStringBuilder, HYString hFormat,
                                             va_list args) {
  return ycore::AppendFormatN<char>(pStringBuilder, hFormat, args);
}
Y_API YResult YStringBuilderAppendFormatVANW(YStringBuilderW *pStringBuilder, HYString hFormat,
                                             va_list args) {
  return ycore::AppendFormatN<char16_t>(pStringBuilder, hFormat, args);
}
