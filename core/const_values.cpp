// Constants of member records as values.
#include "core/const_values.h"

#include <cstring>

#include "core/check.h"
#include "core/property_access.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "core/value_text.h"
#include "ycore/string.h"
#include "ycore/type_query.h"
#include "ycore/type_value.h"
#include "ycore/value.h"

namespace ycore {

namespace {

// Root codes whose constants lie in the record itself (no parse).
bool IsInlineConstCode(YTypeCode code) {
  switch (code) {
    case YTCByte:
    case YTCSByte:
    case YTCUInt16:
    case YTCInt16:
    case YTCWChar:
    case YTCUInt32:
    case YTCInt32:
    case YTCBoolean:
    case YTCResult:
    case YTCUInt64:
    case YTCInt64:
    case YTCSizeType:
    case YTCSSizeType:
    case YTCPointer:
    case YTCSingle:
    case YTCDouble:
    case YTCString:
      return true;
    default:
      return false;
  }
}

uint32_t ReadU32(const void *p) {
  uint32_t v;
  memcpy(&v, p, sizeof v);
  return v;
}

// The enum walk: the constants from the last declared to the first.
bool IsEnumStdValue(const YType *pType, YAttributes attributes, uint32_t value) {
  const auto *pEnum = reinterpret_cast<const YEnumType *>(pType);
  const bool flags = (pType->attributes & YASet) != 0 && (attributes & YASingleValue) == 0;
  if (flags && value == 0) return true;
  uint32_t remaining = value;
  for (int32_t i = pEnum->enumConstantCount - 1; i >= 0; --i) {
    const uint32_t c = static_cast<uint32_t>(pEnum->arEnumConstants[i].value);
    if (c == remaining) return true;
    if (flags && c != 0 && (remaining & c) == c) {
      remaining &= ~c;
      if (remaining == 0) return true;
    }
  }
  return flags && remaining == 0;
}

}  // namespace

ConstReader::~ConstReader() {
  if (owned_) YTypeDisposeValue(hType_, buffer_, ValueSizeOf(AsType(hType_)));
  if (hWrapper_ != nullptr) YStringFree(hWrapper_);
}

const char16_t *ConstReader::Text() const {
  const char16_t *text = nullptr;
  memcpy(&text, buffer_, sizeof text);
  return text;
}

YResult ConstReader::Read(HYType hType, const YConstValue *pConstValue, bool wrapText) {
  if (YResult r = YTypeGetConstValue(hType, pConstValue, buffer_, sizeof buffer_, &isString_);
      r < 0)
    return r;
  hType_ = hType;
  if (isString_ != 0) {
    if (!wrapText) return kOk;
    const char16_t *text = nullptr;
    memcpy(&text, buffer_, sizeof text);
    if (text != nullptr) {
      if (YResult r = YStringCreateWrapperW(text, -1, &header_, &hWrapper_); r < 0) return r;
    }
    memcpy(buffer_, &hWrapper_, sizeof hWrapper_);
    return kOk;
  }
  owned_ = !IsInlineConstCode(RootCodeOf(AsType(hType)));
  return kOk;
}

YResult YTypeCreateValueFromConst(HYType hType, YAttributes attributes,
                                  const YConstValue *pConstValue, HYValue *phValue) {
  Y_CHECK_NULL(pConstValue);
  Y_CHECK_NULL(phValue);
  if ((attributes & YAArray) != 0 || ((attributes & YANullable) != 0 && pConstValue->value == 0)) {
    *phValue = nullptr;
    return kOk;
  }
  ConstReader constant;
  if (YResult r = constant.Read(hType, pConstValue, false); r < 0) return r;
  if (constant.IsText()) return YValueCreateFromStringW(constant.Text(), attributes, phValue);
  return YValueCreate(hType, constant.Data(), ValueSizeOf(AsType(hType)), 1, attributes, phValue);
}

YResult YTypeCompareConstValue(HYType hType, const YConstValue *pConstValue, const void *pValue,
                               uint64_t valueSize, int32_t *pResult) {
  Y_CHECK_NULL(pConstValue);
  Y_CHECK_NULL(pValue);
  Y_CHECK_NULL(pResult);
  Y_CHECK_NULL(hType);
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  ConstReader constant;
  if (YResult r = constant.Read(hType, pConstValue, true); r < 0) return r;
  return YTypeCompareValues(hType, constant.Data(), ValueSizeOf(AsType(hType)), pValue, valueSize,
                            pResult);
}

YResult YTypeIsStdValue(HYType hType, YAttributes attributes, const YStdValueRecord *arStdValues,
                        int32_t stdValueCount, const void *pValue, uint64_t valueSize,
                        uint32_t *pResult) {
  if (arStdValues == nullptr && stdValueCount != 0) return FailArg(kArgumentNull, "arStdValues");
  Y_CHECK_NOT_NEGATIVE(stdValueCount);
  Y_CHECK_NULL(pResult);
  Y_CHECK_NULL(hType);
  const YType *pType = AsType(hType);
  if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
  *pResult = 0;
  if ((attributes & YAStdValues) != 0) {
    for (int32_t i = 0; i < stdValueCount; ++i) {
      ConstReader constant;
      if (YResult r = constant.Read(hType, &arStdValues[i].value, true); r < 0) return r;
      if (i == 0) {
        if (YResult r = CheckValueSize(pType, pValue, valueSize); r < 0) return r;
      }
      uint32_t equal = 0;
      if (YResult r = YTypeAreValuesEqual(hType, constant.Data(), valueSize, pValue, valueSize,
                                          &equal);
          r < 0)
        return r;
      if (equal != 0) {
        *pResult = 1;
        return kOk;
      }
    }
    return kOk;
  }
  const bool isEnum = (pType->kind & Y_TYPE_KIND_ENUM) != 0;
  if (!isEnum && pType->typeCode != YTCBoolean) return kOk;
  if (YResult r = CheckValueSize(pType, pValue, valueSize); r < 0) return r;
  // Without a table a Boolean takes what its list offers: False and True.
  const uint32_t value = valueSize >= sizeof(uint32_t) ? ReadU32(pValue) : 0;
  *pResult = (isEnum ? IsEnumStdValue(pType, attributes, value) : value <= 1) ? 1u : 0u;
  return kOk;
}

}  // namespace ycore
