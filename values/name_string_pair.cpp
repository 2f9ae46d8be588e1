// YNameStringPair: two counted string references, its value operations and
// the type record.
#include <cstddef>

#include "core/check.h"
#include "core/text_arg.h"
#include "values/value_record.h"
#include "ycore/composite.h"
#include "ycore/string.h"

// Manages a pair of owned string handles as one value. Create and Copy fill a target without
// releasing what it held, Set replaces the strings of a live pair, and Dispose releases them and
// leaves null handles. New references are taken before anything is stored, so a failed clone
// leaves the target as it was. The type record reaches the same exported functions through
// adapters that first check the sizes given by the caller; equality is implemented in its adapter
// directly.
static_assert(sizeof(YNameStringPair) == 16 && offsetof(YNameStringPair, Value) == 8);

namespace ycore {
namespace {

// New references to both strings (wrappers are copied); none are kept on failure.
YResult CloneBoth(HYString hKey, HYString hValue, HYString *phKey, HYString *phValue) {
  // The clones stay in locals until both exist, so the outputs are never left half written.
  HYString key = nullptr, value = nullptr;
  if (YResult r = YStringClone(hKey, &key); r < 0) return r;
  if (YResult r = YStringClone(hValue, &value); r < 0) {
    // The key's clone is already owned here and would leak if only the error were returned.
    YStringFree(key);
    return r;
  }
  *phKey = key;
  *phValue = value;
  return kOk;
}

// Stores both strings, then releases the ones they replace.
void Replace(YNameStringPair *pPair, HYString key, HYString value) {
  // The old handles are saved first, so the pair already holds its new strings when the old ones
  // are released.
  HYString oldKey = pPair->Key, oldValue = pPair->Value;
  pPair->Key = key;
  pPair->Value = value;
  YStringFree(oldKey);
  YStringFree(oldValue);
}

YResult CheckSize(uint64_t size, const char *param) {
  // The size must match exactly: 24 is refused just as 8 is. param names the caller's argument in
  // the failure.
  return size != sizeof(YNameStringPair) ? FailArg(kInvalidArgument, param) : kOk;
}

// Releases the strings only; the memory at pValue stays with the caller.
YResult PairFree(void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(pValue);
  if (YResult r = CheckSize(valueSize, "valueSize"); r < 0) return r;
  return YNameStringPairDispose(static_cast<YNameStringPair *>(pValue));
}

// The destination counts as unfilled memory: handles already in it are overwritten, not released.
YResult PairCopy(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                 uint64_t dstValueSize) {
  if (YResult r = CheckSize(srcValueSize, "srcValueSize"); r < 0) return r;
  if (YResult r = CheckSize(dstValueSize, "dstValueSize"); r < 0) return r;
  return YNameStringPairCopy(static_cast<const YNameStringPair *>(pSrcValue),
                             static_cast<YNameStringPair *>(pDstValue));
}

// The destination must already hold a valid pair or null handles, since its old handles are
// released.
YResult PairSet(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                uint64_t dstValueSize) {
  if (YResult r = CheckSize(srcValueSize, "srcValueSize"); r < 0) return r;
  if (YResult r = CheckSize(dstValueSize, "dstValueSize"); r < 0) return r;
  return YNameStringPairSet(static_cast<const YNameStringPair *>(pSrcValue),
                            static_cast<YNameStringPair *>(pDstValue));
}

YResult PairEquals(const void *pValue1, uint64_t value1Size, const void *pValue2,
                   uint64_t value2Size, uint32_t *pResult) {
  Y_CHECK_NULL(pValue1);
  Y_CHECK_NULL(pResult);
  if (YResult r = CheckSize(value1Size, "value1Size"); r < 0) return r;
  if (YResult r = CheckSize(value2Size, "value2Size"); r < 0) return r;
  // Checked after the sizes, so a wrong size is reported ahead of a null second value.
  Y_CHECK_NULL(pValue2);
  const auto *a = static_cast<const YNameStringPair *>(pValue1);
  const auto *b = static_cast<const YNameStringPair *>(pValue2);
  YBoolean equal = 0;
  if (YResult r = YStringEqualsN(a->Key, b->Key, 0, &equal); r < 0) return r;
  // The values are compared only when the keys match; otherwise equal is already 0 and is the
  // answer.
  if (equal != 0) {
    if (YResult r = YStringEqualsN(a->Value, b->Value, 0, &equal); r < 0) return r;
  }
  *pResult = equal != 0 ? 1 : 0;
  return kOk;
}

// Both texts wrapped for the call, then CreateN.
template <class Ch>
YResult CreateFromTexts(const Ch *szKey, const Ch *szValue, YNameStringPair *pValue) {
  // The calls are nested so that both wrapped handles are alive while CreateN clones them.
  return WithTextArg(szKey, [&](HYString hKey) {
    return WithTextArg(
        szValue, [&](HYString hValue) { return YNameStringPairCreateN(hKey, hValue, pValue); });
  });
}

Y_TWO_FIELD_ROWS(gPairFields, YNameStringPair, Key, Value, YStringTypeOf)

constexpr TypeDecl kPairDecl{.szName = u"YNameStringPair",
                             .kind = Y_TYPE_KIND_STRUCT,
                             .size = Y_STRUCT_TYPE_RECORD_SIZE,
                             .instanceSize = 16,
                             .value = {.pFreeValue = &PairFree,
                                       .pCopyValue = &PairCopy,
                                       .pSetValue = &PairSet,
                                       .pEqualsValue = &PairEquals},
                             .fields = gPairFields};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YNameStringPairCreateN(HYString hKey, HYString hValue, YNameStringPair *pValue) {
  Y_CHECK_NULL(pValue);
  // A pair that already holds strings should be disposed first or go through Set, because its
  // handles are overwritten here.
  return CloneBoth(hKey, hValue, &pValue->Key, &pValue->Value);
}

Y_API YResult YNameStringPairCreateA(const char *szKey, const char *szValue,
                                     YNameStringPair *pValue) {
  return CreateFromTexts(szKey, szValue, pValue);
}

Y_API YResult YNameStringPairCreateW(const YWChar *szKey, const YWChar *szValue,
                                     YNameStringPair *pValue) {
  return CreateFromTexts(szKey, szValue, pValue);
}

Y_API YResult YNameStringPairCopy(const YNameStringPair *pSrcValue, YNameStringPair *pDstValue) {
  Y_CHECK_NULL(pSrcValue);
  Y_CHECK_NULL(pDstValue);
  return YNameStringPairCreateN(pSrcValue->Key, pSrcValue->Value, pDstValue);
}

Y_API YResult YNameStringPairSet(const YNameStringPair *pSrcValue, YNameStringPair *pDstValue) {
  Y_CHECK_NULL(pSrcValue);
  Y_CHECK_NULL(pDstValue);
  HYString key = nullptr, value = nullptr;
  // Cloning before releasing lets a pair be set from itself: the new references exist before
  // Replace frees the old ones.
  if (YResult r = CloneBoth(pSrcValue->Key, pSrcValue->Value, &key, &value); r < 0) return r;
  Replace(pDstValue, key, value);
  return kOk;
}

Y_API YResult YNameStringPairDispose(YNameStringPair *pValue) {
  Y_CHECK_NULL(pValue);
  // The null handles left behind mean that a second Dispose releases no string twice.
  Replace(pValue, nullptr, nullptr);
  return kOk;
}

Y_API YResult YNameStringPairTypeOf(HYType *phType) {
  return DeclaredType<kPairDecl>::TypeOf(phType);
}
