// The value types' steps in the core's start-up and shutdown.
#include <cstring>

#include "core/startup_slots.h"
#include "values/cached_words.h"
#include "ycore/boolean.h"
#include "ycore/floating.h"
#include "ycore/integer.h"
#include "ycore/value_types.h"

namespace {

// ToChars with the value read from its address.
template <class V, class Ch, int32_t (*kToChars)(V, const Ch *, Ch *, int32_t)>
int32_t ToCharsAt(const void *pValue, const Ch *szFormat, Ch *arValue, int32_t valueLength) {
  // The copy by memcpy means that pValue needs no particular alignment. The typed function is a
  // template argument, so every number type gets its own wrapper, all with one signature per text
  // width.
  V value;
  std::memcpy(&value, pValue, sizeof value);
  return kToChars(value, szFormat, arValue, valueLength);
}

// Stores the addresses of this library's value functions in gStartupSlots, so that they can be
// called through the slots instead of by name.
Y_STARTUP_SLOT_FILLER(FillValueSlots) {
  ycore::gStartupSlots.typesFreeCachedStrings = &ycore::YTypesFreeCachedStrings;
  ycore::NumberTextSlots &text = ycore::gStartupSlots.numberText;
// Expanded once per row of Y_NUMBER_TEXT_KINDS. The row's kind is the array index, so the wrapper
// stored there must read the value type V of that same kind.
#define Y_FILL_NUMBER_TEXT(kind, T, V, Member, Slot)                                     \
  text.toCharsA[ycore::kind] = &ToCharsAt<V, char, &T##ToCharsA>;            \
  text.toCharsW[ycore::kind] = &ToCharsAt<V, char16_t, &T##ToCharsW>;
  Y_NUMBER_TEXT_KINDS(Y_FILL_NUMBER_TEXT)
#undef Y_FILL_NUMBER_TEXT
  text.int32TryParseA = &YInt32TryParseStrOrCharsA;
  text.int32TryParseW = &YInt32TryParseStrOrCharsW;
  ycore::StartupSlots &s = ycore::gStartupSlots;
  s.int32ToStringN = &YInt32ToStringN;
  s.uint32ToStringN = &YUInt32ToStringN;
  s.uint64ToStringN = &YUInt64ToStringN;
  s.pointerToStringN = &YPointerToStringN;
  s.uint32TryParseStrOrCharsW = &YUInt32TryParseStrOrCharsW;
  s.uint64ParseStrOrCharsW = &YUInt64ParseStrOrCharsW;
  s.uint64TypeOf = &YUInt64TypeOf;
}

}  // namespace
