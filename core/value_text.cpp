// Values through types as text: the parse and to-string families, with
// their fallbacks by kind (enum names, a pointer's text, a struct's field
// list, the type's name), and the constants of member records.
#include "core/value_text.h"

#include <cstring>

#include "core/check.h"
#include "core/enum.h"
#include "core/member_records.h"
#include "core/startup_slots.h"
#include "core/text_arg.h"
#include "core/text_result.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "ycore/member.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"
#include "ycore/type_query.h"
#include "ycore/type_value.h"

namespace ycore {
namespace {

inline const YEnumType *AsEnum(const YType *pType) {
  return reinterpret_cast<const YEnumType *>(pType);
}

// One field: "Name=text".
YResult AppendField(YStringBuilderW *b, YPropertyRecord *pField, const uint8_t *pValue) {
  if (YResult r = YTypeCompletePropertyRecord(pField); r < 0) return r;
  if (YResult r = YStringBuilderAppendNW(b, pField->hDisplayName); r < 0) return r;
  if (YResult r = YStringBuilderAppendCharW(b, u'='); r < 0) return r;
  if (pField->pValueTypeOf == nullptr) return FailArg(kArgumentNull, "hType");
  HYType hFieldType = nullptr;
  if (YResult r = pField->pValueTypeOf(&hFieldType); r < 0) return r;
  YResult result = kOk;
  HYString hText = nullptr;
  if (hFieldType == nullptr) {
    result = FailArg(kArgumentNull, "hType");
  } else if (!TypeIsAvailable(AsType(hFieldType))) {
    result = FailTypeNotAvailable();
  } else {
    TextArg hFormat(pField->szFormat);
    result = hFormat.Result();
    if (result >= 0)
      result = YTypeValueToStringWithStdValues(
          hFieldType, pField->attributes, pValue + pField->valueOffset,
          ValueSizeOf(AsType(hFieldType)), YTypeGetRecordStdValueCount, YTypeGetRecordStdValue,
          pField, hFormat.Get(), &hText);
    if (result >= 0) result = YStringBuilderAppendNW(b, hText);
  }
  YStringFree(hText);
  if (hFieldType != nullptr) {
    if (YResult r = YObjectUnref(hFieldType); r < 0 && result >= 0) result = r;
  }
  return result;
}

// "{A=text, B=text}" over the struct's field records.
YResult StructToString(YType *pType, const void *pValue, HYString *phValue) {
  int32_t fieldCount = 0;
  YPropertyRecord *arFields = FieldsOf(pType, &fieldCount);
  WideBuilder b;
  YResult result = b.Result();
  if (result >= 0) result = YStringBuilderAppendCharW(b.Get(), u'{');
  for (int32_t i = 0; i < fieldCount && result >= 0; ++i) {
    if (i > 0) result = YStringBuilderAppendCharsW(b.Get(), u", ", 2);
    if (result >= 0)
      result = AppendField(b.Get(), &arFields[i], static_cast<const uint8_t *>(pValue));
  }
  if (result >= 0) result = YStringBuilderAppendCharW(b.Get(), u'}');
  if (result >= 0) result = b.Detach(phValue);
  return result < 0 ? result : kOk;
}

inline uint64_t WordAt(const void *pValue) {
  uint64_t word;
  memcpy(&word, pValue, sizeof word);
  return word;
}

[[gnu::always_inline]] inline YResult ValueToString(HYType hType, const void *pValue,
                                                    uint64_t valueSize, HYString hFormat,
                                                    HYString *phValue) {
  Y_CHECK_NULL(hType);
  const YType *pType = AsType(hType);
  // The size rule holds from the record even once the type is dropped.
  if (YResult r = CheckValueSize(pType, pValue, valueSize); r < 0) return r;
  Y_CHECK_NULL(phValue);
  if (!TypeIsAvailable(pType))
    return YStringCreateFromStrOrCharsW(u"{Value of non-available type}", -1, phValue);
  const bool word = IsWordKind(pType);
  if (word && WordAt(pValue) == 0) return YStringGetEmpty(phValue);
  if (pType->pValueToString != nullptr) {
    const YResult r = pType->pValueToString(pValue, valueSize, hFormat, phValue);
    return r < 0 ? r : kOk;
  }
  if ((pType->kind & Y_TYPE_KIND_ENUM) != 0)
    return YEnumValueToString(AsEnum(pType), pValue, valueSize, hFormat, phValue);
  if (word)
    return CallNumberSlot(gStartupSlots.pointerToStringN, reinterpret_cast<void *>(WordAt(pValue)),
                          nullptr, phValue);
  if ((pType->kind & Y_TYPE_KIND_STRUCT) != 0)
    return StructToString(AsType(hType), pValue, phValue);
  return YTypeGetNameN(hType, phValue);
}

template <class Format>
YResult ValueToStringText(HYType hType, const void *pValue, uint64_t valueSize, Format szFormat,
                          HYString *phValue) {
  return WithTextArg(szFormat, [&](HYString hFormat) {
    return ValueToString(hType, pValue, valueSize, hFormat, phValue);
  });
}

// The text forms of both parse families: texts wrapped for the call.
template <class Value, class Format>
YResult ParseText(HYType hType, Value value, Format format, uint32_t tryParse, void *pValue,
                  uint64_t valueSize, uint32_t *pResult) {
  TextArg hValue(value);
  if (hValue.Result() < 0) return hValue.Result();
  TextArg hFormat(format);
  if (hFormat.Result() < 0) return hFormat.Result();
  return YTypeParseValueCore(hType, hValue.Get(), hFormat.Get(), tryParse, pValue, valueSize,
                             pResult);
}

template <typename T>
inline void Put(void *pValue, T value) {
  memcpy(pValue, &value, sizeof value);
}

}  // namespace

YResult YTypeParseValueCore(HYType hType, HYString hValue, HYString hFormat, uint32_t tryParse,
                            void *pValue, uint64_t valueSize, uint32_t *pResult) {
  Y_CHECK_NULL(hType);
  const YType *pType = AsType(hType);
  if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
  Y_CHECK_NULL(pValue);
  if (tryParse != 0) Y_CHECK_NULL(pResult);
  if (IsWordKind(pType) && YStringIsEmpty(hValue)) {
    if (valueSize != 8)
      return Fail(kInvalidArgument, "Value size is not equal to specified type instance size");
    Put<uint64_t>(pValue, 0);
    if (tryParse != 0) *pResult = 1;
    return kOk;
  }
  if (pType->parsable != 0) {
    if (pType->pParseValue != nullptr) {
      const YResult r =
          pType->pParseValue(hType, hValue, hFormat, tryParse, pValue, valueSize, pResult);
      return r < 0 ? r : kOk;
    }
    if ((pType->kind & Y_TYPE_KIND_ENUM) != 0)
      return YEnumParseValue(AsEnum(pType), hValue, hFormat, tryParse, pValue, valueSize, pResult);
  }
  return Fail(kNotSupported, "The specified type is not parsable");
}

YResult YTypeGetConstValue(HYType hType, const YConstValue *pConstValue, void *pValue,
                           uint64_t valueSize, uint32_t *pIsString) {
  Y_CHECK_NULL(hType);
  const YType *pType = AsType(hType);
  if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
  Y_CHECK_NULL(pConstValue);
  Y_CHECK_NULL(pValue);
  const uint64_t size = ValueSizeOf(pType);
  if (valueSize < size) return Fail(kInvalidArgument, "valueSize is insufficient", "valueSize");
  Y_CHECK_NULL(pIsString);
  *pIsString = 0;
  YTypeCode root = 0;
  if (YResult r = YTypeGetRootTypeCode(hType, &root); r < 0) return r;
  if (const uint32_t width = ConstWordWidth(root); width != 0) {
    PutConstWord(pConstValue, pValue, width);
    return kOk;
  }
  switch (root) {
    case YTCSingle:
      Put(pValue, static_cast<float>(pConstValue->doubleValue));
      return kOk;
    case YTCDouble:
      Put(pValue, pConstValue->doubleValue);
      return kOk;
    case YTCString:
      Put(pValue, pConstValue->szValue);
      *pIsString = 1;
      return kOk;
    default:
      return WithTextArg(pConstValue->szValue, [&](HYString hText) {
        return YTypeParseValueN(hType, hText, nullptr, pValue, size);
      });
  }
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeParseValueN(HYType hType, HYString hValue, HYString hFormat, void *pValue,
                               uint64_t valueSize) {
  return YTypeParseValueCore(hType, hValue, hFormat, 0, pValue, valueSize, nullptr);
}
Y_API YResult YTypeParseValueA(HYType hType, const char *szValue, const char *szFormat,
                               void *pValue, uint64_t valueSize) {
  return ParseText(hType, szValue, szFormat, 0, pValue, valueSize, nullptr);
}
Y_API YResult YTypeParseValueW(HYType hType, const YWChar *szValue, const YWChar *szFormat,
                               void *pValue, uint64_t valueSize) {
  return ParseText(hType, szValue, szFormat, 0, pValue, valueSize, nullptr);
}
Y_API YResult YTypeParseValueVNA(HYType hType, HYString hValue, const char *szFormat, void *pValue,
                                 uint64_t valueSize) {
  return ParseText(hType, hValue, szFormat, 0, pValue, valueSize, nullptr);
}
Y_API YResult YTypeParseValueVNW(HYType hType, HYString hValue, const YWChar *szFormat,
                                 void *pValue, uint64_t valueSize) {
  return ParseText(hType, hValue, szFormat, 0, pValue, valueSize, nullptr);
}

Y_API YResult YTypeTryParseValueN(HYType hType, HYString hValue, HYString hFormat, void *pValue,
                                  uint64_t valueSize, uint32_t *pResult) {
  return YTypeParseValueCore(hType, hValue, hFormat, 1, pValue, valueSize, pResult);
}
Y_API YResult YTypeTryParseValueA(HYType hType, const char *szValue, const char *szFormat,
                                  void *pValue, uint64_t valueSize, uint32_t *pResult) {
  return ParseText(hType, szValue, szFormat, 1, pValue, valueSize, pResult);
}
Y_API YResult YTypeTryParseValueW(HYType hType, const YWChar *szValue, const YWChar *szFormat,
                                  void *pValue, uint64_t valueSize, uint32_t *pResult) {
  return ParseText(hType, szValue, szFormat, 1, pValue, valueSize, pResult);
}
Y_API YResult YTypeTryParseValueVNA(HYType hType, HYString hValue, const char *szFormat,
                                    void *pValue, uint64_t valueSize, uint32_t *pResult) {
  return ParseText(hType, hValue, szFormat, 1, pValue, valueSize, pResult);
}
Y_API YResult YTypeTryParseValueVNW(HYType hType, HYString hValue, const YWChar *szFormat,
                                    void *pValue, uint64_t valueSize, uint32_t *pResult) {
  return ParseText(hType, hValue, szFormat, 1, pValue, valueSize, pResult);
}

Y_API YResult YTypeValueToStringN(HYType hType, const void *pValue, uint64_t valueSize,
                                  HYString hFormat, HYString *phValue) {
  return ValueToString(hType, pValue, valueSize, hFormat, phValue);
}
Y_API YResult YTypeValueToStringA(HYType hType, const void *pValue, uint64_t valueSize,
                                  const char *szFormat, HYString *phValue) {
  return ValueToStringText(hType, pValue, valueSize, szFormat, phValue);
}
Y_API YResult YTypeValueToStringW(HYType hType, const void *pValue, uint64_t valueSize,
                                  const YWChar *szFormat, HYString *phValue) {
  return ValueToStringText(hType, pValue, valueSize, szFormat, phValue);
}
