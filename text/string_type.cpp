// The YString type record and its value operations: a value is one handle.
#include "core/check.h"
#include "core/type_registry.h"
#include "text/compare.h"
#include "text/string_internal.h"
#include "ycore/string.h"
#include "ycore/type.h"

namespace ycore {
namespace {

constinit YType gStringRecord{};
constinit HYType gStringType = nullptr;

[[gnu::always_inline]] inline YResult CheckSlot(const void *pValue, const char *valueName,
                                                uint64_t size, const char *sizeName) {
  if (pValue == nullptr) [[unlikely]] return FailArg(kArgumentNull, valueName);
  if (size != sizeof(HYString)) [[unlikely]] return FailArg(kInvalidArgument, sizeName);
  return kOk;
}

inline HYString HandleAt(const void *pValue) { return *static_cast<const HYString *>(pValue); }

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YStringFreeValue(void *pValue, uint64_t valueSize) {
  if (YResult r = CheckSlot(pValue, "pValue", valueSize, "valueSize"); r < 0) return r;
  HYString *phSlot = static_cast<HYString *>(pValue);
  StringRelease(*phSlot);
  *phSlot = nullptr;
  return kOk;
}

// The destination counts as uninitialised: its content is not released.
Y_API YResult YStringCopyValue(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                               uint64_t dstValueSize) {
  if (YResult r = CheckSlot(pSrcValue, "pSrcValue", srcValueSize, "srcValueSize"); r < 0)
    return r;
  if (YResult r = CheckSlot(pDstValue, "pDstValue", dstValueSize, "dstValueSize"); r < 0)
    return r;
  return StringReference(HandleAt(pSrcValue), static_cast<HYString *>(pDstValue));
}

Y_API YResult YStringSetValue(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                              uint64_t dstValueSize) {
  if (YResult r = CheckSlot(pSrcValue, "pSrcValue", srcValueSize, "srcValueSize"); r < 0)
    return r;
  if (YResult r = CheckSlot(pDstValue, "pDstValue", dstValueSize, "dstValueSize"); r < 0)
    return r;
  return YStringSet(HandleAt(pSrcValue), static_cast<HYString *>(pDstValue));
}

Y_API YResult YStringEqualsValues(const void *pValue1, uint64_t value1Size, const void *pValue2,
                                  uint64_t value2Size, uint32_t *pResult) {
  if (YResult r = CheckSlot(pValue1, "pValue1", value1Size, "value1Size"); r < 0) return r;
  if (YResult r = CheckSlot(pValue2, "pValue2", value2Size, "value2Size"); r < 0) return r;
  Y_CHECK_NULL(pResult);
  const HYString h1 = HandleAt(pValue1), h2 = HandleAt(pValue2);
  if (h1 == h2) {
    *pResult = 1;
    return kOk;
  }
  bool equal = false;
  if (YResult r = EqualStringsInChosenForm(h1, h2, false, &equal); r < 0) return r;
  *pResult = equal;
  return kOk;
}

// No same-handle shortcut: the walk itself yields 0.
Y_API YResult YStringCompareValues(const void *pValue1, uint64_t value1Size,
                                   const void *pValue2, uint64_t value2Size, int32_t *pResult) {
  if (YResult r = CheckSlot(pValue1, "pValue1", value1Size, "value1Size"); r < 0) return r;
  if (YResult r = CheckSlot(pValue2, "pValue2", value2Size, "value2Size"); r < 0) return r;
  Y_CHECK_NULL(pResult);
  const char16_t *text1 = nullptr, *text2 = nullptr;
  int32_t length1 = 0, length2 = 0;
  if (YResult r = ReadFormFast(HandleAt(pValue1), &text1, &length1); r < 0) return r;
  if (YResult r = ReadFormFast(HandleAt(pValue2), &text2, &length2); r < 0) return r;
  *pResult = CompareTexts(text1, length1, text2, length2, kMaxWalkSteps, false);
  return kOk;
}

Y_API YResult YStringGetValueHashCode(const void *pValue, uint64_t valueSize,
                                      uint32_t *pHashCode) {
  if (YResult r = CheckSlot(pValue, "pValue", valueSize, "valueSize"); r < 0) return r;
  Y_CHECK_NULL(pHashCode);
  return StringHash(HandleAt(pValue), pHashCode);
}

Y_API YResult YStringValueToString(const void *pValue, uint64_t valueSize, HYString,
                                   HYString *phResultString) {
  if (YResult r = CheckSlot(pValue, "pValue", valueSize, "valueSize"); r < 0) return r;
  Y_CHECK_NULL(phResultString);
  return StringReference(HandleAt(pValue), phResultString);
}

Y_API YResult YStringParseValue(HYType, HYString hString, HYString, uint32_t tryParse,
                                void *pValue, uint64_t valueSize, uint32_t *pResult) {
  Y_CHECK_NULL(pValue);
  if (tryParse != 0) Y_CHECK_NULL(pResult);
  if (valueSize != sizeof(HYString)) [[unlikely]] return FailArg(kInvalidArgument, "valueSize");
  if (YResult r = StringReference(hString, static_cast<HYString *>(pValue)); r < 0) return r;
  if (tryParse != 0) *pResult = 1;
  return kOk;
}

Y_API YResult YStringTypeInit(void **ppType) {
  Y_CHECK_NULL(ppType);
  YType &type = BeginCoreRecord(gStringRecord, u"YString", Y_TYPE_RECORD_SIZE);
  type.typeCode = YTCString;
  type.kind = Y_TYPE_KIND_HANDLE;
  type.instanceSize = sizeof(YString);
  type.equatable = 1;
  type.comparable = 1;
  type.parsable = 1;
  type.pFreeValue = YStringFreeValue;
  type.pCopyValue = YStringCopyValue;
  type.pSetValue = YStringSetValue;
  type.pEqualsValue = YStringEqualsValues;
  type.pCompareValue = YStringCompareValues;
  type.pHashValue = YStringGetValueHashCode;
  type.pValueToString = YStringValueToString;
  type.pParseValue = YStringParseValue;
  *ppType = &gStringRecord;
  return kOk;
}

Y_API YResult YStringTypeOf(HYType *phType) {
  return TypeOf(&YStringTypeInit, &gStringType, phType);
}
