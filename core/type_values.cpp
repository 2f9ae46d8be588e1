// Value operations through types: the checks every value function makes,
// the type's own operation, and the fallbacks for a type without one.
#include "core/type_values.h"

#include <cstring>

#include "core/check.h"
#include "ycore/memory.h"
#include "ycore/type_value.h"

namespace ycore {
namespace {

[[gnu::always_inline]] inline YResult CheckType(HYType hType) {
  if (hType == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "hType");
  if (!TypeIsAvailable(AsType(hType))) [[unlikely]]
    return FailTypeNotAvailable();
  return kOk;
}

[[gnu::always_inline]] inline YResult Checked(YResult r) { return r < 0 ? r : kOk; }

template <typename Word>
inline bool WordsEqual(const void *a, const void *b) {
  Word x, y;
  memcpy(&x, a, sizeof x);
  memcpy(&y, b, sizeof y);
  return x == y;
}

// Equality of two values of a type without an equals operation.
bool FallbackEquals(const YType *pType, const void *pValue1, const void *pValue2, uint64_t size) {
  if (IsWordKind(pType)) return WordsEqual<uint64_t>(pValue1, pValue2);
  if (pType->equatable == 0) return false;
  switch (size) {
    case 0:
      return true;
    case 1:
      return WordsEqual<uint8_t>(pValue1, pValue2);
    case 2:
      return WordsEqual<uint16_t>(pValue1, pValue2);
    case 4:
      return WordsEqual<uint32_t>(pValue1, pValue2);
    case 8:
      return WordsEqual<uint64_t>(pValue1, pValue2);
    default:
      return memcmp(pValue1, pValue2, size) == 0;
  }
}

// XOR of the little-endian 32-bit groups, then the tail.
uint32_t FallbackHash(const uint8_t *p, uint64_t size) {
  uint32_t h = 0;
  uint64_t i = 0;
  for (; i + 4 <= size; i += 4) {
    uint32_t w;
    memcpy(&w, p + i, 4);
    h ^= w;
  }
  switch (size - i) {
    case 1:
      h ^= p[i];
      break;
    case 2:
      h ^= static_cast<uint32_t>(p[i] | (p[i + 1] << 8));
      break;
    case 3: {
      const uint32_t u = static_cast<uint32_t>(p[i] | (p[i + 1] << 8));
      h ^= (u << 8) | p[i + 2];
      break;
    }
    default:
      break;
  }
  return h;
}

// The checks of a function of two values.
YResult CheckTwoValues(HYType hType, const void *pValue1, uint64_t value1Size, const void *pValue2,
                       uint64_t value2Size, const void *pResult) {
  if (YResult r = CheckType(hType); r < 0) return r;
  const YType *pType = AsType(hType);
  if (YResult r = CheckValueSize(pType, pValue1, value1Size); r < 0) return r;
  if (YResult r = CheckValueSize(pType, pValue2, value2Size); r < 0) return r;
  if (pResult == nullptr) return FailArg(kArgumentNull, "pResult");
  return kOk;
}

// Equality and order: the checks, the type's operation, else the fallback.
template <auto Operation, class Out, class Fallback>
YResult ApplyTwo(HYType hType, const void *pValue1, uint64_t value1Size, const void *pValue2,
                 uint64_t value2Size, Out *pResult, Fallback fallback) {
  if (YResult r = CheckTwoValues(hType, pValue1, value1Size, pValue2, value2Size, pResult); r < 0)
    return r;
  const YType *pType = AsType(hType);
  if (auto op = pType->*Operation; op != nullptr)
    return Checked(op(pValue1, value1Size, pValue2, value2Size, pResult));
  return fallback(pType);
}

// Copy and set share their checks and their byte-copy fallback.
template <auto Operation>
YResult CopyOrSet(HYType hType, const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                  uint64_t dstValueSize) {
  if (YResult r = CheckType(hType); r < 0) return r;
  const YType *pType = AsType(hType);
  if (YResult r = CheckValueSize(pType, pSrcValue, srcValueSize); r < 0) return r;
  if (YResult r = CheckValueSize(pType, pDstValue, dstValueSize); r < 0) return r;
  if (auto op = pType->*Operation; op != nullptr)
    return Checked(op(pSrcValue, srcValueSize, pDstValue, dstValueSize));
  if (srcValueSize != 0) memmove(pDstValue, pSrcValue, srcValueSize);
  return kOk;
}

YResult DisposeEach(const YType *pType, void *pValues, uint64_t valuesSize, int32_t valuesLength) {
  const YFreeValueProc pFree = pType->pFreeValue;
  if (pFree == nullptr || valuesLength <= 0) return kOk;
  const uint64_t size = valuesSize / static_cast<uint64_t>(valuesLength);
  auto *p = static_cast<uint8_t *>(pValues);
  for (int32_t i = 0; i < valuesLength; ++i, p += size) {
    if (YResult r = pFree(p, size); r < 0) return r;
  }
  return kOk;
}

// The sign maps as one table: code, signed twin, unsigned twin, signedness.
struct SignRow {
  YTypeCode code;
  YTypeCode toSigned;
  YTypeCode toUnsigned;
  bool isSigned;
};
constexpr SignRow kSignRows[] = {
    {YTCByte, YTCSByte, YTCByte, false},
    {YTCSByte, YTCSByte, YTCByte, true},
    {YTCUInt16, YTCInt16, YTCUInt16, false},
    {YTCInt16, YTCInt16, YTCUInt16, true},
    {YTCUInt32, YTCInt32, YTCUInt32, false},
    {YTCInt32, YTCInt32, YTCUInt32, true},
    {YTCUInt64, YTCInt64, YTCUInt64, false},
    {YTCInt64, YTCInt64, YTCUInt64, true},
    {YTCSizeType, YTCSSizeType, YTCSizeType, false},
    {YTCSSizeType, YTCSSizeType, YTCSizeType, true},
    {YTCResult, YTCResult, YTCUInt32, true},
    {YTCWChar, YTCInt16, YTCWChar, false},
};

const SignRow *SignRowOf(YTypeCode code) {
  for (const SignRow &row : kSignRows)
    if (row.code == code) return &row;
  return nullptr;
}

template <YTypeCode SignRow::*kTwin>
YTypeCode MapCode(YTypeCode code) {
  const SignRow *row = SignRowOf(code);
  return row != nullptr ? row->*kTwin : code;
}

template <bool kSigned>
bool HasSign(YTypeCode code) {
  const SignRow *row = SignRowOf(code);
  return row != nullptr && row->isSigned == kSigned;
}

}  // namespace

YResult YTypeCheckValuesSize(const YType *pType, const void *pValues, uint64_t valuesSize,
                             int32_t valuesLength) {
  if (pValues == nullptr && valuesSize != 0) return FailArg(kArgumentNull, "pValue");
  if (valuesLength < 0)
    return Fail(kArgumentOutOfRange, "valuesLength is less than zero", "valuesLength");
  const uint64_t size = pType != nullptr ? ValueSizeOf(pType) : 0;
  uint64_t total = 0;
  if (__builtin_mul_overflow(size, static_cast<uint64_t>(valuesLength), &total))
    return Fail(kOverflow);
  if (valuesSize != total)
    return Fail(kInvalidArgument, "Value size is not equal to specified type instance size");
  return kOk;
}

YTypeCode YTypeCodeToSigned(YTypeCode code) { return MapCode<&SignRow::toSigned>(code); }
YTypeCode YTypeCodeToUnsigned(YTypeCode code) { return MapCode<&SignRow::toUnsigned>(code); }
bool YTypeCodeIsSigned(YTypeCode code) { return HasSign<true>(code); }
bool YTypeCodeIsUnsigned(YTypeCode code) { return HasSign<false>(code); }

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeAreValuesEqual(HYType hType, const void *pValue1, uint64_t value1Size,
                                  const void *pValue2, uint64_t value2Size, uint32_t *pResult) {
  return ApplyTwo<&YType::pEqualsValue>(
      hType, pValue1, value1Size, pValue2, value2Size, pResult, [&](const YType *pType) -> YResult {
        *pResult = FallbackEquals(pType, pValue1, pValue2, value1Size) ? 1u : 0u;
        return kOk;
      });
}

Y_API YResult YTypeCompareValues(HYType hType, const void *pValue1, uint64_t value1Size,
                                 const void *pValue2, uint64_t value2Size, int32_t *pResult) {
  return ApplyTwo<&YType::pCompareValue>(
      hType, pValue1, value1Size, pValue2, value2Size, pResult, [&](const YType *pType) -> YResult {
        if (pType->comparable == 0)
          return Fail(kNotSupported, "The specified type is not comparable");
        // The raw byte order, kept as it is (not normalised).
        *pResult = value1Size != 0 ? memcmp(pValue1, pValue2, value1Size) : 0;
        return kOk;
      });
}

Y_API YResult YTypeGetValueHashCode(HYType hType, const void *pValue, uint64_t valueSize,
                                    uint32_t *pResult) {
  if (YResult r = CheckType(hType); r < 0) return r;
  const YType *pType = AsType(hType);
  if (YResult r = CheckValueSize(pType, pValue, valueSize); r < 0) return r;
  Y_CHECK_NULL(pResult);
  if (pType->pHashValue != nullptr) return Checked(pType->pHashValue(pValue, valueSize, pResult));
  *pResult = FallbackHash(static_cast<const uint8_t *>(pValue), valueSize);
  return kOk;
}

Y_API YResult YTypeCopyValue(HYType hType, const void *pSrcValue, uint64_t srcValueSize,
                             void *pDstValue, uint64_t dstValueSize) {
  return CopyOrSet<&YType::pCopyValue>(hType, pSrcValue, srcValueSize, pDstValue, dstValueSize);
}

Y_API YResult YTypeSetValue(HYType hType, const void *pSrcValue, uint64_t srcValueSize,
                            void *pDstValue, uint64_t dstValueSize) {
  return CopyOrSet<&YType::pSetValue>(hType, pSrcValue, srcValueSize, pDstValue, dstValueSize);
}

Y_API YResult YTypeDisposeValue(HYType hType, void *pValue, uint64_t valueSize) {
  if (YResult r = CheckType(hType); r < 0) return r;
  const YType *pType = AsType(hType);
  if (YResult r = CheckValueSize(pType, pValue, valueSize); r < 0) return r;
  if (pType->pFreeValue == nullptr) return kOk;
  return Checked(pType->pFreeValue(pValue, valueSize));
}

Y_API YResult YTypeDisposeValues(HYType hType, void *pValues, uint64_t valuesSize,
                                 int32_t valuesLength) {
  if (YResult r = CheckType(hType); r < 0) return r;
  const YType *pType = AsType(hType);
  if (YResult r = YTypeCheckValuesSize(pType, pValues, valuesSize, valuesLength); r < 0) return r;
  return DisposeEach(pType, pValues, valuesSize, valuesLength);
}

Y_API YResult YTypeFreeValues(HYType hType, void *pValues, uint64_t valuesSize,
                              int32_t valuesLength) {
  if (YResult r = CheckType(hType); r < 0) return r;
  const YType *pType = AsType(hType);
  if (YResult r = YTypeCheckValuesSize(pType, pValues, valuesSize, valuesLength); r < 0) return r;
  if (YResult r = DisposeEach(pType, pValues, valuesSize, valuesLength); r < 0) return r;
  YFree(pValues);
  return kOk;
}
