// Value operations per kind of storage, written once.
//
// Handles: a value is one 8-byte reference-counted handle (objects, strings,
// callbacks). The handle's traits say how to release, reference, set,
// compare for equality, order (optional) and hash one handle; the slot
// checks and their messages are the same for every handle type:
//
//   struct Traits {
//     using Handle = HYFoo;
//     static constexpr const char *kHashResultName;  // the hash's result parameter
//     static YResult Release(Handle h, bool *pDropped);  // h is not null
//     static YResult Reference(Handle h, Handle *phDst);
//     static YResult Set(Handle h, Handle *phDst);
//     static YResult Equals(Handle h1, Handle h2, uint32_t *pResult);
//     static YResult Compare(Handle h1, Handle h2, int32_t *pResult);  // optional
//     static YResult Hash(Handle h, uint32_t *pResult);
//   };
//
// Plain values of a fixed size (numbers, small structs) need no free, copy or
// set operation (the value is copied as bytes): a type names its compare and
// hash operations. Enums over YInt32 have no value operations of their own.
#pragma once

#include <cstdint>

#include "core/check.h"
#include "core/type_decl.h"

namespace ycore {

template <typename Traits>
struct HandleValues {
  using Handle = typename Traits::Handle;

  [[gnu::always_inline]] static YResult CheckSlot(const void *pValue, const char *valueName,
                                                  uint64_t size, const char *sizeName) {
    if (pValue == nullptr) [[unlikely]] return FailArg(kArgumentNull, valueName);
    if (size != sizeof(Handle)) [[unlikely]] return FailArg(kInvalidArgument, sizeName);
    return kOk;
  }
  [[gnu::always_inline]] static YResult CheckCopy(const void *pSrcValue, uint64_t srcValueSize,
                                                  const void *pDstValue, uint64_t dstValueSize) {
    if (YResult r = CheckSlot(pSrcValue, "pSrcValue", srcValueSize, "srcValueSize"); r < 0)
      return r;
    return CheckSlot(pDstValue, "pDstValue", dstValueSize, "dstValueSize");
  }
  [[gnu::always_inline]] static YResult CheckPair(const void *pValue1, uint64_t value1Size,
                                                  const void *pValue2, uint64_t value2Size,
                                                  const void *pResult) {
    if (YResult r = CheckSlot(pValue1, "pValue1", value1Size, "value1Size"); r < 0) return r;
    if (YResult r = CheckSlot(pValue2, "pValue2", value2Size, "value2Size"); r < 0) return r;
    if (pResult == nullptr) [[unlikely]] return FailArg(kArgumentNull, "pResult");
    return kOk;
  }
  static Handle At(const void *pValue) { return *static_cast<const Handle *>(pValue); }

  // The slot is cleared once the reference is gone, even when the release
  // reports a failure after dropping it.
  static YResult Free(void *pValue, uint64_t valueSize) {
    if (YResult r = CheckSlot(pValue, "pValue", valueSize, "valueSize"); r < 0) return r;
    Handle *phSlot = static_cast<Handle *>(pValue);
    if (*phSlot == nullptr) return kOk;
    bool dropped = false;
    const YResult r = Traits::Release(*phSlot, &dropped);
    if (dropped) *phSlot = nullptr;
    return r < 0 ? r : kOk;
  }

  // The destination counts as uninitialised: its content is not released.
  static YResult Copy(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                      uint64_t dstValueSize) {
    if (YResult r = CheckCopy(pSrcValue, srcValueSize, pDstValue, dstValueSize); r < 0) return r;
    return Traits::Reference(At(pSrcValue), static_cast<Handle *>(pDstValue));
  }

  static YResult Set(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                     uint64_t dstValueSize) {
    if (YResult r = CheckCopy(pSrcValue, srcValueSize, pDstValue, dstValueSize); r < 0) return r;
    return Traits::Set(At(pSrcValue), static_cast<Handle *>(pDstValue));
  }

  static YResult Equals(const void *pValue1, uint64_t value1Size, const void *pValue2,
                        uint64_t value2Size, uint32_t *pResult) {
    if (YResult r = CheckPair(pValue1, value1Size, pValue2, value2Size, pResult); r < 0) return r;
    return Traits::Equals(At(pValue1), At(pValue2), pResult);
  }

  static YResult Compare(const void *pValue1, uint64_t value1Size, const void *pValue2,
                         uint64_t value2Size, int32_t *pResult) {
    if (YResult r = CheckPair(pValue1, value1Size, pValue2, value2Size, pResult); r < 0) return r;
    return Traits::Compare(At(pValue1), At(pValue2), pResult);
  }

  static YResult Hash(const void *pValue, uint64_t valueSize, uint32_t *pResult) {
    if (YResult r = CheckSlot(pValue, "pValue", valueSize, "valueSize"); r < 0) return r;
    if (pResult == nullptr) [[unlikely]] return FailArg(kArgumentNull, Traits::kHashResultName);
    return Traits::Hash(At(pValue), pResult);
  }

  // The operations of the storage with the type's to-string and parse.
  static constexpr ValueOps Ops(YValueToStringProc pToString, YParseValueProc pParse = nullptr) {
    ValueOps ops{.pFreeValue = &Free, .pCopyValue = &Copy, .pSetValue = &Set,
                 .pEqualsValue = &Equals, .pHashValue = &Hash, .pValueToString = pToString,
                 .pParseValue = pParse};
    if constexpr (requires { &Traits::Compare; }) ops.pCompareValue = &Compare;
    return ops;
  }
};

// The value operations of plain fixed-size values: compare, hash and text
// are the type's, the value's bytes are copied as they are.
constexpr ValueOps PlainValues(YCompareValueProc pCompare, YHashValueProc pHash,
                               YValueToStringProc pToString, YParseValueProc pParse) {
  return ValueOps{.pCompareValue = pCompare,
                  .pHashValue = pHash,
                  .pValueToString = pToString,
                  .pParseValue = pParse};
}

}  // namespace ycore
