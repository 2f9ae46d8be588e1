// The texts the format engine and the typed appends make of a value: number
// kinds written by their ToChars functions (reached through the value types'
// slots) into a stack buffer, and string results.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/object_seams.h"
#include "core/startup_slots.h"
#include "text/string_builder_internal.h"
#include "ycore/object.h"

namespace ycore {

// Room for the longest number text of any format (a sign, 311 integer
// digits, a point, 99 places and '%').
constexpr int32_t kNumberTextMax = 512;

// The longest text of an integer, boolean, pointer or result kind without a
// format: a sign and 20 digits.
constexpr int32_t kPlainIntegerTextMax = 24;

// One number kind: its value type, its ToChars of both widths (through the
// value types' slots; -5 while they are not filled) and the room its text
// takes without a format.
template <NumberTextKind kKind, class V>
struct NumberChars {
  using Value = V;
  static constexpr int32_t kPlainMax =
      std::is_floating_point_v<V> ? kNumberTextMax : kPlainIntegerTextMax;
  static int32_t Write(V v, const char *f, char *a, int32_t n) {
    return Call(gStartupSlots.numberText.toCharsA[kKind], v, f, a, n);
  }
  static int32_t Write(V v, const char16_t *f, char16_t *a, int32_t n) {
    return Call(gStartupSlots.numberText.toCharsW[kKind], v, f, a, n);
  }

 private:
  template <class Slot, class Ch>
  static int32_t Call(Slot slot, V v, const Ch *f, Ch *a, int32_t n) {
    if (slot == nullptr) [[unlikely]]
      return Fail(kNotImplemented, "Operation is not implemented");
    return slot(&v, f, a, n);
  }
};

#define Y_NUMBER_CHARS(kind, T, V, Member, Slot) using T##Chars = NumberChars<kind, V>;
Y_NUMBER_TEXT_KINDS(Y_NUMBER_CHARS)
#undef Y_NUMBER_CHARS

template <class Ch>
inline YResult TryParseInt32(const Ch *a, int32_t n, const Ch *f, int32_t *pValue,
                             YBoolean *pResult) {
  const auto &slots = gStartupSlots.numberText;
  YResult (*parse)(const Ch *, int32_t, const Ch *, int32_t *, YBoolean *);
  if constexpr (sizeof(Ch) == 1)
    parse = slots.int32TryParseA;
  else
    parse = slots.int32TryParseW;
  if (parse == nullptr) [[unlikely]] return Fail(kNotImplemented, "Operation is not implemented");
  return parse(a, n, f, pValue, pResult);
}

// A value's text through its type, the type given by a TypeOf procedure,
// which is released on every path (a failing release replaces success).
inline YResult TypeOfValueToString(YTypeOfProc pTypeOf, const void *pValue, uint64_t valueSize,
                                   HYString hFormat, HYString *phText) {
  HYType hType = nullptr;
  YResult r = pTypeOf(&hType);
  if (r >= 0) r = seam::TypeValueToString(hType, pValue, valueSize, hFormat, phText);
  const YResult released = YObjectSet(nullptr, &hType);
  if (released < 0 && r >= 0) {
    StringRelease(*phText);
    *phText = nullptr;
    r = released;
  }
  return r;
}

}  // namespace ycore
