// What the property workers share: where a property's variables lie, its
// type, the notification after a storage change, the release of a block of
// values and the argument forms of property procedures.
#include "core/property_access.h"

#include <atomic>
#include <cstring>

#include "core/check.h"
#include "core/object_internal.h"
#include "core/property_calls.h"
#include "core/type_lookup.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/type_value.h"

namespace ycore {

YTypeCode RootCodeOf(const YType *pType) {
  for (;;) {
    if (pType->hBaseType != nullptr) {
      pType = AsType(pType->hBaseType);
    } else if (pType->pBaseTypeOf == YObjectTypeOf && pType != &gObjectRecord.type) {
      return YTCObject;
    } else {
      return pType->typeCode;
    }
  }
}

ArgForm ArgFormByRootCode(const YType *pType) {
  switch (RootCodeOf(pType)) {
    case YTCByte:
    case YTCSByte:
    case YTCAChar:
      return ArgForm::kByte;
    case YTCUInt16:
    case YTCInt16:
    case YTCWChar:
      return ArgForm::kWord16;
    case YTCUInt32:
    case YTCInt32:
    case YTCBoolean:
    case YTCResult:
      return ArgForm::kWord32;
    case YTCUInt64:
    case YTCInt64:
    case YTCSizeType:
    case YTCSSizeType:
    case YTCPointer:
      return ArgForm::kWord64;
    case YTCSingle:
      return ArgForm::kSingle;
    case YTCDouble:
      return ArgForm::kDouble;
    default:
      if ((pType->kind & Y_TYPE_KIND_STRUCT) != 0) return ArgForm::kAddress;
      if ((pType->kind & (Y_TYPE_KIND_PRIMITIVE | Y_TYPE_KIND_HANDLE)) != 0)
        return ArgForm::kHandle;
      return ArgForm::kMissing;
  }
}

YResult PropertyType::Load(const YPropertyRecord *pProperty) {
  if (pProperty->pValueTypeOf == nullptr) return result_ = FailArg(kArgumentNull, "hType");
  if (YResult r = pProperty->pValueTypeOf(&hType_); r < 0) {
    hType_ = nullptr;
    return result_ = r;
  }
  if (hType_ == nullptr) return result_ = FailArg(kArgumentNull, "hType");
  if (!TypeIsAvailable(Record())) return result_ = FailTypeNotAvailable();
  return result_ = kOk;
}


YResult RaisePropertyChangedNow(const YType *pType, const YPropertyRecord *pProperty,
                                void *pData) {
  if (!IsObjectOwner(pType) || pData == nullptr) return kOk;
  HYObject hObject = LoadArg<HYObject>(pData);
  if (hObject == nullptr) return kOk;
  if ((pProperty->attributes & YAPublic) == 0 && !ReturnNonPublicMembers()) return kOk;
  YPropertyRecord *pRecord = const_cast<YPropertyRecord *>(pProperty);
  if (YResult r = YTypeCompletePropertyRecord(pRecord); r < 0) return r;
  const HYString hName =
      std::atomic_ref<HYString>(pRecord->hDisplayName).load(std::memory_order_acquire);
  const YResult r = YObjectOnPropertyChangedN(hObject, hName);
  return r < 0 ? r : kOk;
}

YResult PassByOperation(const YType *pType, const void *pSrc, void *pDst, uint64_t size,
                        bool assign) {
  const YResult r = assign ? pType->pSetValue(pSrc, size, pDst, size)
                           : pType->pCopyValue(pSrc, size, pDst, size);
  return r < 0 ? r : kOk;
}

YResult ValueBuffer::Allocate(uint64_t total, bool allowLocal) {
  if (allowLocal && total <= kLocalSize) {
    memset(local, 0, sizeof local);
    pData = local;
    return kOk;
  }
  if (YResult r = YCAlloc(total, &pBlock); r < 0) return r;
  pData = pBlock;
  return kOk;
}

YResult ValueBuffer::ReleaseHeld(const YType *pType) {
  YResult result = kOk;
  if (pData != local) {
    // A block (an old one may be missing despite its length). Nobody else
    // points to it: it goes even when its values fail.
    if (pBlock != nullptr || held != 0) result = DisposeValueBlock(pType, pBlock, held);
    YFree(pBlock);
  } else if (held > 0 && pType->pFreeValue != nullptr) {
    const uint64_t size = ValueSizeOf(pType);
    auto *p = static_cast<uint8_t *>(pData);
    for (int32_t i = 0; i < held && result >= 0; ++i, p += size) result = pType->pFreeValue(p, size);
  }
  pBlock = nullptr;
  held = 0;
  return result < 0 ? result : kOk;
}

YResult DisposeValueBlock(const YType *pType, void *pBlock, int32_t count) {
  if (count < 0) return Fail(kArgumentOutOfRange, "valuesLength is less than zero", "valuesLength");
  uint64_t total = 0;
  if (__builtin_mul_overflow(ValueSizeOf(pType), static_cast<uint64_t>(count), &total))
    return Fail(kOverflow);
  return YTypeDisposeValues(const_cast<YType *>(pType), pBlock, total, count);
}

YResult ReleaseValueBlock(const YType *pType, void *pBlock, int32_t count) {
  if (YResult r = DisposeValueBlock(pType, pBlock, count); r < 0) return r;
  YFree(pBlock);
  return kOk;
}

}  // namespace ycore
