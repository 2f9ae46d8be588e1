// The type records of the primitive value types, made from one table: their
// compare and hash operations, and to-string and parse operations over the
// types' string-handle text functions.
#include "ycore/value_types.h"

#include <cstring>

#include "core/check.h"
#include "core/type_registry.h"
#include "core/value_storage.h"
#include "values/value_ops.h"
#include "ycore/boolean.h"
#include "ycore/char_types.h"
#include "ycore/floating.h"
#include "ycore/integer.h"
#include "ycore/type.h"

namespace ycore {
namespace {

// The string-handle text functions of one type.
#define Y_TEXT_OF(T, V)                                                                          \
  struct T##Text {                                                                               \
    using Value = V;                                                                             \
    static YResult ToStringN(V v, HYString hFormat, HYString *phString) {                        \
      return T##ToStringN(v, hFormat, phString);                                                 \
    }                                                                                            \
    static YResult ParseN(HYString hString, HYString hFormat, V *pValue) {                       \
      return T##ParseN(hString, hFormat, pValue);                                                \
    }                                                                                            \
    static YResult TryParseN(HYString hString, HYString hFormat, V *pValue, YBoolean *pResult) { \
      return T##TryParseN(hString, hFormat, pValue, pResult);                                    \
    }                                                                                            \
  };
#define Y_TEXT_OF_ALIAS(T, V, Other) Y_TEXT_OF(T, V)

Y_INTEGER_TYPES(Y_TEXT_OF, Y_TEXT_OF_ALIAS)
Y_FLOAT_TYPES(Y_TEXT_OF)
Y_TEXT_OF(YBoolean, YBoolean)
Y_TEXT_OF(YAChar, char)
Y_TEXT_OF(YWChar, YWChar)
#undef Y_TEXT_OF
#undef Y_TEXT_OF_ALIAS

// The to-string operation: the value's checks, then the type's ToStringN.
template <class Text>
YResult ValueToString(const void *pValue, uint64_t valueSize, HYString hFormat,
                      HYString *phString) {
  using V = typename Text::Value;
  Y_CHECK_NULL(pValue);
  if (valueSize != sizeof(V)) return FailArg(kInvalidArgument, "valueSize");
  V value;
  std::memcpy(&value, pValue, sizeof(V));
  return Text::ToStringN(value, hFormat, phString);
}

// The parse operation: the size check, then the type's ParseN or TryParseN.
template <class Text>
YResult ParseValue(HYType, HYString hString, HYString hFormat, uint32_t tryMode, void *pValue,
                   uint64_t valueSize, uint32_t *pResult) {
  using V = typename Text::Value;
  if (valueSize != sizeof(V)) return FailArg(kInvalidArgument, "valueSize");
  auto *pTyped = static_cast<V *>(pValue);
  // The result flag is a 32-bit truth value either way.
  return tryMode != 0
             ? Text::TryParseN(hString, hFormat, pTyped, reinterpret_cast<YBoolean *>(pResult))
             : Text::ParseN(hString, hFormat, pTyped);
}

// One value type: plain values of their size, ordered and hashed by the
// row's operations, text through the type's text functions.
template <class Row>
constexpr TypeDecl kValueDecl{
    .szName = Row::kName,
    .typeCode = Row::kCode,
    .kind = Y_TYPE_KIND_BASIC,
    .instanceSize = sizeof(typename Row::Text::Value),
    .equatable = 1,
    .comparable = 1,
    .parsable = 1,
    .value = PlainValues(Row::kCompare, Row::kHash, &ValueToString<typename Row::Text>,
                         &ParseValue<typename Row::Text>),
};

// Type, type code, the types whose compare and hash operations it takes,
// its text functions.
#define Y_VALUE_TYPE_RECORDS(X)                            \
  X(YInt8, YTCSByte, YAChar, YAChar, YInt8Text)            \
  X(YUInt8, YTCByte, YUInt8, YUInt8, YUInt8Text)           \
  X(YInt16, YTCInt16, YInt16, YInt16, YInt16Text)          \
  X(YUInt16, YTCUInt16, YUInt16, YUInt16, YUInt16Text)     \
  X(YInt32, YTCInt32, YInt32, YInt32, YInt32Text)          \
  X(YUInt32, YTCUInt32, YUInt32, YInt32, YUInt32Text)      \
  X(YInt64, YTCInt64, YInt64, YInt64, YInt64Text)          \
  X(YUInt64, YTCUInt64, YUInt64, YUInt64, YUInt64Text)     \
  X(YSizeType, YTCSizeType, YUInt64, YUInt64, YUInt64Text) \
  X(YSSizeType, YTCSSizeType, YInt64, YInt64, YInt64Text)  \
  X(YPointer, YTCPointer, YUInt64, YUInt64, YPointerText)  \
  X(YResult, YTCResult, YInt32, YInt32, YResultText)       \
  X(YBoolean, YTCBoolean, YInt32, YInt32, YBooleanText)    \
  X(YSingle, YTCSingle, YSingle, YInt32, YSingleText)      \
  X(YDouble, YTCDouble, YDouble, YDouble, YDoubleText)     \
  X(YAChar, YTCAChar, YAChar, YAChar, YACharText)          \
  X(YWChar, YTCWChar, YUInt16, YUInt16, YWCharText)

#define Y_VALUE_ROW(T, Code, CompareOf, HashOf, TextOf)                      \
  struct T##Row {                                                            \
    static constexpr char16_t kName[] = u"" #T;                              \
    static constexpr YTypeCode kCode = Code;                                 \
    static constexpr YCompareValueProc kCompare = &CompareOf##CompareValues; \
    static constexpr YHashValueProc kHash = &HashOf##GetValueHashCode;       \
    using Text = TextOf;                                                     \
  };
Y_VALUE_TYPE_RECORDS(Y_VALUE_ROW)
#undef Y_VALUE_ROW

}  // namespace
}  // namespace ycore

#define Y_DEFINE_VALUE_TYPE_OF(T, Code, CompareOf, HashOf, TextOf) \
  Y_API YResult T##TypeOf(HYType *phType) {                        \
    return ycore::DeclaredType<ycore::kValueDecl<ycore::T##Row>>::TypeOf(phType);        \
  }
Y_VALUE_TYPE_RECORDS(Y_DEFINE_VALUE_TYPE_OF)
#undef Y_DEFINE_VALUE_TYPE_OF
