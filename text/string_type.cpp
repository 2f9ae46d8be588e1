// The YString type record and its value operations: a value is one handle.
#include "core/check.h"
#include "core/type_registry.h"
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
  // Ordinal equality, comparison and hashing come with the comparison functions.
  type.pEqualsValue =
      NotImplementedOperation<const void *, uint64_t, const void *, uint64_t, uint32_t *>;
  type.pCompareValue =
      NotImplementedOperation<const void *, uint64_t, const void *, uint64_t, int32_t *>;
  type.pHashValue = NotImplementedOperation<const void *, uint64_t, uint32_t *>;
  type.pValueToString = YStringValueToString;
  type.pParseValue = YStringParseValue;
  *ppType = &gStringRecord;
  return kOk;
}

Y_API YResult YStringTypeOf(HYType *phType) {
  return TypeOf(&YStringTypeInit, &gStringType, phType);
}
