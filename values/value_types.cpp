// The type records of the primitive value types, made from one table: their
// compare and hash operations, and to-string and parse operations over the
// types' text functions.
#include <cstring>

#include "core/check.h"
#include "core/type_registry.h"
#include "values/cached_words.h"
#include "values/float_core.h"
#include "values/integer_core.h"
#include "values/value_ops.h"
#include "ycore/boolean.h"
#include "ycore/floating.h"
#include "ycore/integer.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

// Room for the longest text any of the formatters writes.
constexpr int32_t kValueTextMax = 512;
static_assert(kValueTextMax >= kFloatTextMax && kValueTextMax >= kIntegerTextMax);

// The text functions of one type, by character width, from the exported
// families.
#define Y_TEXT_OF(T, V)                                                                      \
  struct T##Text {                                                                           \
    using Value = V;                                                                         \
    static constexpr bool kDefaultWords = false;                                             \
    static YResult Parse(const char *a, int32_t n, const char *f, V *p) {                    \
      return T##ParseStrOrCharsA(a, n, f, p);                                                \
    }                                                                                        \
    static YResult Parse(const char16_t *a, int32_t n, const char16_t *f, V *p) {            \
      return T##ParseStrOrCharsW(a, n, f, p);                                                \
    }                                                                                        \
    static YResult TryParse(const char *a, int32_t n, const char *f, V *p, YBoolean *r) {    \
      return T##TryParseStrOrCharsA(a, n, f, p, r);                                          \
    }                                                                                        \
    static YResult TryParse(const char16_t *a, int32_t n, const char16_t *f, V *p,           \
                            YBoolean *r) {                                                   \
      return T##TryParseStrOrCharsW(a, n, f, p, r);                                          \
    }                                                                                        \
    static int32_t ToChars(V v, const char *f, char *a, int32_t n) {                         \
      return T##ToCharsA(v, f, a, n);                                                        \
    }                                                                                        \
    static int32_t ToChars(V v, const char16_t *f, char16_t *a, int32_t n) {                 \
      return T##ToCharsW(v, f, a, n);                                                        \
    }                                                                                        \
  };
#define Y_TEXT_OF_ALIAS(T, V, Other) Y_TEXT_OF(T, V)

Y_INTEGER_TYPES(Y_TEXT_OF, Y_TEXT_OF_ALIAS)
Y_FLOAT_TYPES(Y_TEXT_OF)
Y_TEXT_OF(YBoolean, YBoolean)
#undef Y_TEXT_OF
#undef Y_TEXT_OF_ALIAS

// Booleans without a format write the shared "True" and "False" strings.
struct YBooleanWords : YBooleanText {
  static constexpr bool kDefaultWords = true;
};

inline YResult GetBuffer(HYString h, int32_t *pLength, const char **psz) {
  return YStringGetBufferA(h, pLength, psz);
}
inline YResult GetBuffer(HYString h, int32_t *pLength, const char16_t **psz) {
  return YStringGetBufferW(h, pLength, psz);
}
inline YResult CreateString(const char *a, int32_t n, HYString *ph) {
  return YStringCreateFromStrOrCharsA(a, n, ph);
}
inline YResult CreateString(const char16_t *a, int32_t n, HYString *ph) {
  return YStringCreateFromStrOrCharsW(a, n, ph);
}

// The shared string of a default word, or a new one of its literal text
// once the shared ones are gone.
YResult DefaultWordString(YBoolean value, HYString *phString) {
  const CachedWord word = value != 0 ? CachedWord::kTrue : CachedWord::kFalse;
  HYString hWord = nullptr;
  if (YResult r = GetCachedWord(word, &hWord); r < 0) return r;
  if (hWord != nullptr) return YStringClone(hWord, phString);
  int32_t length = 0;
  const char16_t *text = CachedWordText(word, &length);
  return YStringCreateFromStrOrCharsW(text, length, phString);
}

// The format's text of the width Ch (null or empty: the default).
template <class Ch, class Text>
YResult FormatValue(typename Text::Value value, HYString hFormat, HYString *phString) {
  const Ch *szFormat = nullptr;
  int32_t formatLength = 0;
  if (hFormat != nullptr) {
    if (YResult r = GetBuffer(hFormat, &formatLength, &szFormat); r < 0) return r;
  }
  if constexpr (Text::kDefaultWords) {
    if (formatLength == 0) return DefaultWordString(value, phString);
  }
  Ch text[kValueTextMax];
  const int32_t length = Text::ToChars(value, szFormat, text, kValueTextMax);
  if (length < 0) return length;
  return CreateString(text, length, phString);
}

// The to-string operation: the 16-bit formatter when the format holds a
// 16-bit form, else the 8-bit one.
template <class Text>
YResult ValueToString(const void *pValue, uint64_t valueSize, HYString hFormat,
                      HYString *phString) {
  using V = typename Text::Value;
  Y_CHECK_NULL(pValue);
  if (valueSize != sizeof(V)) return FailArg(kInvalidArgument, "valueSize");
  Y_CHECK_NULL(phString);
  V value;
  std::memcpy(&value, pValue, sizeof(V));
  return YStringIsW(hFormat) ? FormatValue<char16_t, Text>(value, hFormat, phString)
                             : FormatValue<char, Text>(value, hFormat, phString);
}

template <class Ch, class Text>
YResult ParseText(HYString hString, HYString hFormat, uint32_t tryMode, void *pValue,
                  uint32_t *pResult) {
  const Ch *text = nullptr;
  int32_t length = 0;
  if (YResult r = GetBuffer(hString, &length, &text); r < 0) return r;
  const Ch *szFormat = nullptr;
  if (hFormat != nullptr) {
    if (YResult r = GetBuffer(hFormat, nullptr, &szFormat); r < 0) return r;
  }
  auto *pTyped = static_cast<typename Text::Value *>(pValue);
  // The result flag is a 32-bit truth value either way.
  return tryMode != 0
             ? Text::TryParse(text, length, szFormat, pTyped, reinterpret_cast<YBoolean *>(pResult))
             : Text::Parse(text, length, szFormat, pTyped);
}

// The parse operation: the 16-bit parser when the text holds a 16-bit form,
// with the format's 16-bit text; else the 8-bit parser.
template <class Text>
YResult ParseValue(HYType, HYString hString, HYString hFormat, uint32_t tryMode, void *pValue,
                   uint64_t valueSize, uint32_t *pResult) {
  if (valueSize != sizeof(typename Text::Value)) return FailArg(kInvalidArgument, "valueSize");
  return YStringIsW(hString) ? ParseText<char16_t, Text>(hString, hFormat, tryMode, pValue, pResult)
                             : ParseText<char, Text>(hString, hFormat, tryMode, pValue, pResult);
}

// One value type: its record and its handle variable.
template <class Row>
class ValueType {
 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(&Init, &handle_, phType); }

 private:
  using Text = typename Row::Text;

  static YResult Init(void **ppType) {
    Y_CHECK_NULL(ppType);
    YType &type = BeginCoreRecord(record_, Row::kName, Y_TYPE_RECORD_SIZE);
    type.typeCode = Row::kCode;
    type.kind = Y_TYPE_KIND_BASIC;
    type.instanceSize = sizeof(typename Text::Value);
    type.equatable = 1;
    type.comparable = 1;
    type.parsable = 1;
    type.pCompareValue = Row::kCompare;
    type.pHashValue = Row::kHash;
    type.pValueToString = &ValueToString<Text>;
    type.pParseValue = &ParseValue<Text>;
    *ppType = &record_;
    return kOk;
  }

  static constinit inline YType record_{};
  static constinit inline HYType handle_ = nullptr;
};

// Type, type code, the types whose compare and hash operations it takes,
// its text functions.
#define Y_VALUE_TYPE_RECORDS(X)                              \
  X(YInt8, YTCSByte, YAChar, YAChar, YInt8Text)              \
  X(YUInt8, YTCByte, YUInt8, YUInt8, YUInt8Text)             \
  X(YInt16, YTCInt16, YInt16, YInt16, YInt16Text)            \
  X(YUInt16, YTCUInt16, YUInt16, YUInt16, YUInt16Text)       \
  X(YInt32, YTCInt32, YInt32, YInt32, YInt32Text)            \
  X(YUInt32, YTCUInt32, YUInt32, YInt32, YUInt32Text)        \
  X(YInt64, YTCInt64, YInt64, YInt64, YInt64Text)            \
  X(YUInt64, YTCUInt64, YUInt64, YUInt64, YUInt64Text)       \
  X(YSizeType, YTCSizeType, YUInt64, YUInt64, YUInt64Text)   \
  X(YSSizeType, YTCSSizeType, YInt64, YInt64, YInt64Text)    \
  X(YPointer, YTCPointer, YUInt64, YUInt64, YPointerText)    \
  X(YResult, YTCResult, YInt32, YInt32, YResultText)         \
  X(YBoolean, YTCBoolean, YInt32, YInt32, YBooleanWords)     \
  X(YSingle, YTCSingle, YSingle, YInt32, YSingleText)        \
  X(YDouble, YTCDouble, YDouble, YDouble, YDoubleText)

#define Y_VALUE_ROW(T, Code, CompareOf, HashOf, TextOf)                   \
  struct T##Row {                                                         \
    static constexpr char16_t kName[] = u"" #T;                           \
    static constexpr YTypeCode kCode = Code;                              \
    static constexpr YCompareValueProc kCompare = &CompareOf##CompareValues; \
    static constexpr YHashValueProc kHash = &HashOf##GetValueHashCode;    \
    using Text = TextOf;                                                  \
  };
Y_VALUE_TYPE_RECORDS(Y_VALUE_ROW)
#undef Y_VALUE_ROW

}  // namespace
}  // namespace ycore

#define Y_DEFINE_VALUE_TYPE_OF(T, Code, CompareOf, HashOf, TextOf) \
  Y_API YResult T##TypeOf(HYType *phType) {                         \
    return ycore::ValueType<ycore::T##Row>::TypeOf(phType);         \
  }
Y_VALUE_TYPE_RECORDS(Y_DEFINE_VALUE_TYPE_OF)
#undef Y_DEFINE_VALUE_TYPE_OF
