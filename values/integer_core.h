// The integer parse and format cores: one template over the width, the
// signedness and the character type, instantiated per core family.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/check.h"
#include "values/number_format.h"
#include "values/value_text.h"

namespace ycore {

// A core family: the value type of the interface, its bit pattern, whether
// decimal text is signed, and whether the general notation is the pointer's
// (hexadecimal, no sign, at least 16 digits written).
template <class V, class B, bool Signed, bool Pointer = false>
struct IntegerFamily {
  using Value = V;
  using Bits = B;
  static constexpr bool kSigned = Signed;
  static constexpr bool kPointer = Pointer;
  static constexpr int kBytes = sizeof(B);

  static Bits ToBits(Value v) {
    if constexpr (Pointer) {
      return static_cast<Bits>(reinterpret_cast<uintptr_t>(v));
    } else {
      return static_cast<Bits>(v);
    }
  }
  static Value FromBits(Bits b) {
    if constexpr (Pointer) {
      return reinterpret_cast<Value>(static_cast<uintptr_t>(b));
    } else {
      return static_cast<Value>(b);
    }
  }
};

using Int8Family = IntegerFamily<int8_t, uint8_t, true>;
using UInt8Family = IntegerFamily<uint8_t, uint8_t, false>;
using Int16Family = IntegerFamily<int16_t, uint16_t, true>;
using UInt16Family = IntegerFamily<uint16_t, uint16_t, false>;
using Int32Family = IntegerFamily<int32_t, uint32_t, true>;
using UInt32Family = IntegerFamily<uint32_t, uint32_t, false>;
using Int64Family = IntegerFamily<int64_t, uint64_t, true>;
using UInt64Family = IntegerFamily<uint64_t, uint64_t, false>;
using PointerFamily = IntegerFamily<void *, uint64_t, true, true>;

inline constexpr TextFailure kNoDigits{kBadFormat, "No digits found in string"};
inline constexpr TextFailure kAfterTrailing{kBadFormat, "Unexpected non-whitespace"};
inline constexpr TextFailure kNonDigit{kBadFormat, "Unexpected non-digit character"};
inline constexpr TextFailure kNegativeNotAllowed{kBadFormat,
                                                 "Negative sign character is not allowed"};
inline constexpr TextFailure kInvalidCode{kBadFormat, "Invalid CC in string"};
inline constexpr TextFailure kIntegerOverflow{kOverflow, nullptr};

// What an integer text may contain, derived from its format.
struct IntegerRules {
  uint32_t notation;  // decimal, hexadecimal, octal, binary or character code
  bool sign;
  bool leading;
  bool trailing;
  bool highByteFirst;
};

namespace int_detail {

inline constexpr uint64_t kPowersOfTen[20] = {1u,
                                              10u,
                                              100u,
                                              1000u,
                                              10000u,
                                              100000u,
                                              1000000u,
                                              10000000u,
                                              100000000u,
                                              1000000000u,
                                              10000000000u,
                                              100000000000u,
                                              1000000000000u,
                                              10000000000000u,
                                              100000000000000u,
                                              1000000000000000u,
                                              10000000000000000u,
                                              100000000000000000u,
                                              1000000000000000000u,
                                              10000000000000000000u};

// Value of an ASCII hexadecimal digit, or 0xFF.
struct HexValues {
  uint8_t v[128];
};
constexpr HexValues MakeHexValues() {
  HexValues t{};
  for (int i = 0; i < 128; ++i) t.v[i] = 0xFF;
  for (int i = 0; i < 10; ++i) t.v['0' + i] = static_cast<uint8_t>(i);
  for (int i = 0; i < 6; ++i) {
    t.v['A' + i] = static_cast<uint8_t>(10 + i);
    t.v['a' + i] = static_cast<uint8_t>(10 + i);
  }
  return t;
}
inline constexpr HexValues kHexValues = MakeHexValues();

// The unit at i as an unsigned number; false at the end of the text.
template <class Ch>
[[gnu::always_inline]] inline bool UnitAt(const Ch *s, size_t n, size_t i, uint32_t &c) {
  if (i == n) return false;
  c = static_cast<std::make_unsigned_t<Ch>>(s[i]);
  return true;
}

// Rejects a NUL inside the text and any non-ASCII unit.
[[gnu::always_inline]] inline const TextFailure *BadUnit(uint32_t c) {
  if (c == 0) return &kNulInside;
  if (c >= 128) return &kNonAscii;
  return nullptr;
}

template <uint32_t Radix>
[[gnu::always_inline]] inline uint32_t DigitOf(uint32_t c) {
  if constexpr (Radix == 16) {
    return c < 128 ? kHexValues.v[c] : 0xFF;
  } else {
    uint32_t d = c - '0';
    return d < Radix ? d : 0xFF;
  }
}

// Decimal, hexadecimal, octal and binary texts: leading white space, a sign,
// digits, trailing white space, each phase checked as the units come.
template <class Family, uint32_t Radix, class Ch>
[[gnu::always_inline]] inline TextFailure ScanRadix(const Ch *s, size_t n,
                                                    const IntegerRules &rules,
                                                    typename Family::Bits *pBits) {
  using Bits = typename Family::Bits;
  constexpr uint64_t kMaxBits = static_cast<Bits>(~Bits(0));
  // Signed decimal reads the magnitude up to 2^(n-1), so that the most
  // negative value fits.
  constexpr uint64_t kBound = Family::kSigned ? kMaxBits / 2 + 1 : kMaxBits;
  constexpr uint32_t kShift = Radix == 16 ? 4 : Radix == 8 ? 3 : 1;

  size_t i = 0;
  uint32_t c = 0;
  bool negative = false;
  uint64_t acc = 0;
  size_t digits = 0;

  for (;; ++i) {
    if (!UnitAt(s, n, i, c)) goto end;
    if (const TextFailure *bad = BadUnit(c)) return *bad;
    if (!IsTextSpace(c)) break;
    if (!rules.leading) return kLeadingSpace;
  }
  if (c == '+' || c == '-') {
    if (!rules.sign) return kSignNotAllowed;
    if (!Family::kSigned && c == '-') return kNegativeNotAllowed;
    negative = c == '-';
    ++i;
  }
  if constexpr (Radix == 10 && sizeof(Ch) == 1) {
    // Whole runs of eight digits at once; the value cannot overflow inside
    // a run without overflowing at its end.
    const char *text = reinterpret_cast<const char *>(s);
    for (; n - i >= 8; i += 8) {
      const uint64_t eight = LoadEight(text + i);
      if (!IsEightDigits(eight)) break;
      const uint32_t chunk = EightDigitsValue(eight);
      if (chunk > kBound || acc > (kBound - chunk) / 100000000) return kIntegerOverflow;
      acc = acc * 100000000 + chunk;
      digits += 8;
    }
  }
  for (;; ++i) {
    if (!UnitAt(s, n, i, c)) goto end;
    const uint32_t d = DigitOf<Radix>(c);
    if (d == 0xFF) break;
    if constexpr (Radix == 10) {
      if (acc > kBound / 10 || (acc == kBound / 10 && d > kBound % 10)) return kIntegerOverflow;
      acc = acc * 10 + d;
    } else {
      if (acc > (kMaxBits >> kShift)) return kIntegerOverflow;
      acc = (acc << kShift) | d;
    }
    ++digits;
  }
  // c is the first unit after the digits.
  if (const TextFailure *bad = BadUnit(c)) return *bad;
  if (!IsTextSpace(c)) return kNonDigit;
  // Leading space was consumed above, so the number has started here.
  if (!rules.trailing) return kTrailingSpace;
  for (++i;; ++i) {
    if (!UnitAt(s, n, i, c)) goto end;
    if (const TextFailure *bad = BadUnit(c)) return *bad;
    if (!IsTextSpace(c)) return kAfterTrailing;
  }
end:
  if (digits == 0) return kNoDigits;
  if (negative) {
    *pBits = static_cast<Bits>(Bits(0) - static_cast<Bits>(acc));
    return kTextOk;
  }
  if (Family::kSigned && Radix == 10 && acc > kMaxBits / 2) return kIntegerOverflow;
  *pBits = static_cast<Bits>(acc);
  return kTextOk;
}

// Character-code texts: the units as the bytes of a code, or, when they do
// not make a full code, hexadecimal digits.
template <class Family, class Ch>
TextFailure ScanCharCode(const Ch *s, size_t n, const IntegerRules &rules,
                         typename Family::Bits *pBits) {
  using Bits = typename Family::Bits;
  constexpr uint64_t kMaxBits = static_cast<Bits>(~Bits(0));
  constexpr int kBytes = Family::kBytes;

  bool started = false;
  bool trailing = false;
  bool codeValid = true;
  bool hexValid = true;
  uint64_t code = 0;
  uint64_t acc = 0;
  int count = 0;
  uint32_t c = 0;
  for (size_t i = 0; UnitAt(s, n, i, c); ++i) {
    if (const TextFailure *bad = BadUnit(c)) return *bad;
    if (IsTextSpace(c)) {
      if (started) {
        if (!rules.trailing) return kTrailingSpace;
        trailing = true;
      } else if (!rules.leading) {
        return kLeadingSpace;
      }
      continue;
    }
    if (trailing) return kAfterTrailing;
    bool taken = false;
    if (codeValid) {
      if (count < kBytes) {
        const int position = rules.highByteFirst ? kBytes - 1 - count : count;
        code |= static_cast<uint64_t>(c) << (8 * position);
        taken = true;
      } else {
        codeValid = false;
      }
    }
    if (hexValid) {
      const uint32_t d = DigitOf<16>(c);
      if (d != 0xFF) {
        if (acc > (kMaxBits >> 4)) return kIntegerOverflow;
        acc = (acc << 4) | d;
        taken = true;
      } else {
        hexValid = false;
      }
    }
    if (taken) {
      ++count;
      started = true;
      continue;
    }
    // A unit taken neither way: a sign is never allowed here.
    if (started || (c != '+' && c != '-')) return kNonDigit;
    return kSignNotAllowed;
  }
  if (count == 0) return kNoDigits;
  if (codeValid && count == kBytes) {
    *pBits = static_cast<Bits>(code);
  } else if (hexValid) {
    *pBits = static_cast<Bits>(acc);
  } else {
    return kInvalidCode;
  }
  return kTextOk;
}

template <class Family, uint32_t Radix, class Ch>
TextFailure ScanRadixCall(const Ch *s, size_t n, const IntegerRules &rules,
                          typename Family::Bits *pBits) {
  return ScanRadix<Family, Radix>(s, n, rules, pBits);
}

template <class Family, class Ch>
TextFailure ScanIntegerAs(const Ch *s, size_t n, const IntegerRules &rules,
                          typename Family::Bits *pBits) {
  switch (rules.notation) {
    case kNfHex: return ScanRadixCall<Family, 16>(s, n, rules, pBits);
    case kNfOctal: return ScanRadixCall<Family, 8>(s, n, rules, pBits);
    case kNfBinary: return ScanRadixCall<Family, 2>(s, n, rules, pBits);
    case kNfCharCode: return ScanCharCode<Family>(s, n, rules, pBits);
    default: return ScanRadixCall<Family, 10>(s, n, rules, pBits);
  }
}

}  // namespace int_detail

// Reads an integer text (length -1: up to the NUL; a null text is empty)
// under the rules. *pBits is written only on success.
template <class Family, class Ch>
[[gnu::always_inline]] inline TextFailure ScanInteger(const Ch *s, int32_t length, const IntegerRules &rules,
                        typename Family::Bits *pBits) {
  if (s == nullptr || length == 0) return kNoDigits;
  // A NUL-terminated text is read as the counted text before its NUL (as
  // short as the digits, measured by the C library's vector scan), so that
  // it gets the eight-digit steps too.
  const size_t n =
      length > 0 ? static_cast<size_t>(length) : std::char_traits<Ch>::length(s);
  if (rules.notation == kNfDecimal) [[likely]]  // the common case, inline
    return int_detail::ScanRadix<Family, 10>(s, n, rules, pBits);
  return int_detail::ScanIntegerAs<Family>(s, n, rules, pBits);
}

// The parse core of the Parse and TryParse forms, inlined into each of them
// so that a failure is recorded from the exported function.
template <class Family, class Ch>
[[gnu::always_inline]] inline YResult ParseIntegerCore(const Ch *arValue, int32_t valueLength,
                                                       const Ch *szFormat, bool tryMode,
                                                       typename Family::Value *pValue,
                                                       YBoolean *pResult) {
  if (YResult r = CheckParseArguments(arValue, valueLength, pValue, tryMode, pResult); r < 0)
    return r;

  uint32_t format = 0;
  if (YResult r = NumberFormatParse(szFormat, true, nullptr, &format); r < 0) return r;
  const uint32_t kind = format & kNfKindMask;
  if (kind == kNfExponential)
    return Fail(kBadFormat, "Invalid integer number parse format string", "szFormat");
  IntegerRules rules{kind, (format & kNfPlus) != 0 && kind != kNfCharCode,
                     (format & kNfLeadingSpace) != 0, (format & kNfTrailingSpace) != 0,
                     (format & kNfHighByteFirst) != 0};
  if (kind == kNfGeneral) {
    rules.notation = Family::kPointer ? kNfHex : kNfDecimal;
    rules.sign = !Family::kPointer;
    rules.leading = rules.trailing = true;
  }

  *pValue = Family::FromBits(0);
  if (tryMode) *pResult = 0;
  typename Family::Bits bits = 0;
  const TextFailure f = ScanInteger<Family>(arValue, valueLength, rules, &bits);
  if (f.code != 0) [[unlikely]]
    return tryMode ? kOk : FailText(f);
  *pValue = Family::FromBits(bits);
  if (tryMode) *pResult = 1;
  return kOk;
}

// The longest integer text: a sign and 99 digits (the size of a buffer that
// holds any text before it is copied).
inline constexpr int32_t kIntegerTextMax = 100;

namespace int_detail {

struct DigitPairs {
  char d[200];
};
constexpr DigitPairs MakeDigitPairs() {
  DigitPairs t{};
  for (int i = 0; i < 100; ++i) {
    t.d[2 * i] = static_cast<char>('0' + i / 10);
    t.d[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}
inline constexpr DigitPairs kDigitPairs = MakeDigitPairs();
inline constexpr char kHexUpper[] = "0123456789ABCDEF";
inline constexpr char kHexLower[] = "0123456789abcdef";

template <class Ch>
[[gnu::always_inline]] inline void WritePair(Ch *p, uint32_t pair) {
  if constexpr (sizeof(Ch) == 1) {
    std::memcpy(p, kDigitPairs.d + 2 * pair, 2);
  } else {
    p[0] = static_cast<Ch>(kDigitPairs.d[2 * pair]);
    p[1] = static_cast<Ch>(kDigitPairs.d[2 * pair + 1]);
  }
}

// Four digits of r (below 10000) at p.
template <class Ch>
[[gnu::always_inline]] inline void WriteFour(Ch *p, uint32_t r) {
  const uint32_t high = r / 100;
  WritePair(p, high);
  WritePair(p + 2, r - high * 100);
}

// Writes the decimal digits of v backwards ending before end; 0 writes none.
// Four digits per division keep the chain of divisions short.
template <class Ch>
[[gnu::always_inline]] inline Ch *WriteDecimal(uint64_t v, Ch *end) {
  Ch *p = end;
  while (v >= (uint64_t{1} << 32)) {
    const uint64_t q = v / 100000000;
    const uint32_t r = static_cast<uint32_t>(v - q * 100000000);
    const uint32_t high = r / 10000;
    p -= 8;
    WriteFour(p, high);
    WriteFour(p + 4, r - high * 10000);
    v = q;
  }
  uint32_t w = static_cast<uint32_t>(v);
  while (w >= 10000) {
    const uint32_t q = w / 10000;
    p -= 4;
    WriteFour(p, w - q * 10000);
    w = q;
  }
  if (w >= 100) {
    const uint32_t q = w / 100;
    p -= 2;
    WritePair(p, w - q * 100);
    w = q;
  }
  if (w >= 10) {
    p -= 2;
    WritePair(p, w);
  } else if (w != 0) {
    *--p = static_cast<Ch>('0' + w);
  }
  return p;
}

// The eight decimal digits of v (below 10^8) as the bytes of a word, the
// first digit lowest: the digits of both halves, then of their four pairs,
// are split at once in lanes of one word.
[[gnu::always_inline]] inline uint64_t EightDigitsText(uint32_t v) {
  const uint32_t high = v / 10000;
  uint64_t x = high | (static_cast<uint64_t>(v - high * 10000) << 32);
  uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Fu;  // x / 100 for x < 10^4
  x = hundreds | ((x - hundreds * 100) << 16);
  const uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Fu;  // x / 10 for x < 100
  x = tens | ((x - tens * 10) << 8);
  return x + 0x3030303030303030u;
}

// Writes the decimal digits of v backwards ending before end, 0 as "0"
// (8-bit text):
// whole groups of eight in one store each, the rest from the pair table.
[[gnu::always_inline]] inline void WriteDecimalText(uint64_t v, char *end) {
  while (v >= 100000000) {
    const uint64_t q = v / 100000000;
    const uint64_t text = EightDigitsText(static_cast<uint32_t>(v - q * 100000000));
    end -= 8;
    std::memcpy(end, &text, 8);
    v = q;
  }
  if (v == 0) {
    end[-1] = '0';
    return;
  }
  WriteDecimal(v, end);
}

}  // namespace int_detail

namespace int_detail {

// Number of decimal digits of v; 0 has none.
[[gnu::always_inline]] inline int32_t DecimalLength(uint64_t v) {
  if (v == 0) return 0;
  const int t = ((64 - __builtin_clzll(v)) * 1233) >> 12;  // about log10(v)
  return t + static_cast<int32_t>(v >= kPowersOfTen[t]);
}

}  // namespace int_detail

// How an integer text is written: planned first, so that it can be written
// straight into the caller's array.
template <class Ch>
struct IntegerPlan {
  uint32_t kind;  // decimal, hexadecimal, octal, binary or character code
  uint32_t format;
  uint64_t magnitude;  // the pattern, or the magnitude of a signed decimal
  int32_t digits;      // written before padding
  int32_t length;
  Ch sign;
};

// Reads the format and plans the text of bits; a bad format is refused,
// not recorded.
template <class Family, class Ch>
[[gnu::always_inline]] inline Refusal PlanInteger(typename Family::Bits bits,
                                                      const Ch *szFormat, IntegerPlan<Ch> *plan) {
  using Bits = typename Family::Bits;
  constexpr int kBytes = Family::kBytes;
  uint32_t format = 0;
  int32_t precision = -1;
  if (const TextFailure f = NumberFormatRead(szFormat, false, &precision, &format); f.code != 0)
    return {f.code, f.message, nullptr};
  uint32_t kind = format & kNfKindMask;
  if (kind == kNfExponential) return {kBadFormat, "Invalid integer number format string", "szFormat"};

  int32_t minDigits = precision;
  if (kind == kNfGeneral) {
    if constexpr (Family::kPointer) {
      kind = kNfHex;
      if (precision < 0) minDigits = 2 * kBytes;
    } else {
      kind = kNfDecimal;
    }
  } else if (kind == kNfCharCode && (bits >> (8 * (kBytes - 1))) == 0) {
    kind = kNfHex;
    minDigits = 2 * kBytes;
  }
  if (minDigits < 1) minDigits = 1;

  plan->kind = kind;
  plan->format = format;
  plan->sign = 0;
  plan->magnitude = bits;
  if (kind == kNfDecimal) [[likely]] {
    if (Family::kSigned && (bits >> (8 * kBytes - 1)) != 0) {
      plan->sign = '-';
      plan->magnitude = static_cast<Bits>(Bits(0) - bits);
    } else if ((format & kNfPlus) != 0) {
      plan->sign = '+';
    }
    plan->digits = int_detail::DecimalLength(plan->magnitude);
  } else {
    const int32_t bitLength = bits == 0 ? 0 : 64 - __builtin_clzll(static_cast<uint64_t>(bits));
    switch (kind) {
      case kNfHex: plan->digits = (bitLength + 3) / 4; break;
      case kNfOctal: plan->digits = (bitLength + 2) / 3; break;
      case kNfBinary: plan->digits = bitLength; break;
      default: plan->digits = kBytes; break;  // character code
    }
  }
  plan->length = (plan->digits > minDigits ? plan->digits : minDigits) + (plan->sign != 0 ? 1 : 0);
  return {0, nullptr, nullptr};
}

// Writes the planned text, ending before end.
template <class Family, class Ch>
[[gnu::always_inline]] inline void WriteInteger(const IntegerPlan<Ch> &plan, Ch *end) {
  constexpr int kBytes = Family::kBytes;
  Ch *p = end;
  const uint64_t v = plan.magnitude;
  if (plan.kind == kNfDecimal) [[likely]] {
    p = int_detail::WriteDecimal(v, end);
  } else if (plan.kind == kNfCharCode) {
    // The lowest byte first, or the highest with '^'.
    for (int j = kBytes - 1; j >= 0; --j) {
      const int byte = (plan.format & kNfHighByteFirst) != 0 ? kBytes - 1 - j : j;
      *--p = static_cast<Ch>(static_cast<uint8_t>(v >> (8 * byte)));
    }
  } else {
    const char *digits =
        (plan.format & kNfLower) != 0 ? int_detail::kHexLower : int_detail::kHexUpper;
    const uint32_t shift = plan.kind == kNfHex ? 4 : plan.kind == kNfOctal ? 3 : 1;
    const uint32_t mask = (1u << shift) - 1;
    for (uint64_t x = v; x != 0; x >>= shift) *--p = static_cast<Ch>(digits[x & mask]);
  }
  Ch *const padTo = end - plan.length + (plan.sign != 0 ? 1 : 0);
  if (p > padTo) [[unlikely]] {
    do *--p = '0';
    while (p > padTo);
  }
  if (plan.sign != 0) *--p = plan.sign;
}

// Whether a format writes plain decimal digits with a '-' for negative
// values and no padding: null, empty, or "D" alone.
template <class Family, class Ch>
[[gnu::always_inline]] inline bool IsPlainDecimal(const Ch *szFormat) {
  if (szFormat == nullptr || szFormat[0] == 0) return !Family::kPointer;
  return szFormat[0] == 'D' && szFormat[1] == 0;
}

// The plain decimal text, straight into the caller's array: no plan, and
// nothing to set up for the failure of a short array.
template <class Family, class Ch>
[[gnu::always_inline]] inline int32_t PlainDecimalToChars(typename Family::Bits bits, Ch *arValue,
                                                          int32_t valueLength) {
  using Bits = typename Family::Bits;
  const bool negative = Family::kSigned && (bits >> (8 * Family::kBytes - 1)) != 0;
  const uint64_t magnitude = negative ? static_cast<Bits>(Bits(0) - bits) : bits;
  // 10^k is even and 10^k - 1 odd: setting the low bit keeps the digit
  // count and gives 0 its one digit.
  const int32_t length = int_detail::DecimalLength(magnitude | 1) + (negative ? 1 : 0);
  if (arValue == nullptr) return length;
  if (valueLength < length) [[unlikely]]
    return Fail(kInvalidArgument, "valueLength is insufficient", "valueLength");
  Ch *const end = arValue + length;
  if constexpr (sizeof(Ch) == 1) {
    int_detail::WriteDecimalText(magnitude, reinterpret_cast<char *>(end));
  } else {
    int_detail::WriteDecimal(magnitude, end);
    if (magnitude == 0) end[-1] = '0';
  }
  if (negative) arValue[0] = '-';
  return length;
}

// The text of any format, planned first, so that it can be written straight
// into the caller's array: its length, or a refusal (not recorded), in two
// registers. Out of line, so that the plain decimal path needs no frame.
struct CharsOutcome {
  const char *message;  // null: the text was written
  YResult code;
  int32_t value;  // the length, or for a refusal the parameter it names
};
inline constexpr const char *kRefusedParams[] = {nullptr, "szFormat", "valueLength"};

template <class Family, class Ch>
[[gnu::noinline]] CharsOutcome IntegerToCharsPlanned(typename Family::Bits bits,
                                                     const Ch *szFormat, Ch *arValue,
                                                     int32_t valueLength) {
  IntegerPlan<Ch> plan{};
  if (const Refusal r = PlanInteger<Family>(bits, szFormat, &plan); r.code != 0)
    return {r.message, r.code, r.param != nullptr ? 1 : 0};
  if (arValue == nullptr) return {nullptr, 0, plan.length};
  if (valueLength < plan.length) return {"valueLength is insufficient", kInvalidArgument, 2};
  WriteInteger<Family>(plan, arValue + plan.length);
  return {nullptr, 0, plan.length};
}

// The ToChars core (inlined like the parse core): plain decimal text at
// once, the rest planned; a refusal is recorded here, in the exported
// function.
template <class Family, class Ch>
[[gnu::always_inline]] inline int32_t IntegerToCharsCore(typename Family::Value value,
                                                         const Ch *szFormat, Ch *arValue,
                                                         int32_t valueLength) {
  if (IsPlainDecimal<Family>(szFormat)) [[likely]]
    return PlainDecimalToChars<Family>(Family::ToBits(value), arValue, valueLength);
  const CharsOutcome out =
      IntegerToCharsPlanned<Family>(Family::ToBits(value), szFormat, arValue, valueLength);
  if (out.message != nullptr) [[unlikely]]
    return Fail(out.code, out.message, kRefusedParams[out.value]);
  return out.value;
}

}  // namespace ycore
