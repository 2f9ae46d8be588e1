// YKeyValuePair and YNameValuePair: two handles each, owned by the pair.
#include <cstddef>
#include <type_traits>

#include "core/check.h"
#include "core/member_records.h"
#include "core/type_decl.h"
#include "ycore/object.h"
#include "ycore/pair.h"
#include "ycore/string.h"
#include "ycore/value.h"

namespace ycore {
namespace {

static_assert(sizeof(YKeyValuePair) == 16 && offsetof(YKeyValuePair, Value) == 8);
static_assert(sizeof(YNameValuePair) == 16 && offsetof(YNameValuePair, Value) == 8);

// The key of a key/value pair is a box; of a name/value pair a string (a
// wrapper copied into a real one).
template <typename Pair>
constexpr bool kNamed = std::is_same_v<Pair, YNameValuePair>;

template <typename Pair>
YResult TakeKey(void *hKey, void **phKey) {
  if constexpr (kNamed<Pair>) return YStringClone(hKey, phKey);
  if (hKey != nullptr)
    if (YResult r = YObjectRef(hKey); r < 0) return r;
  *phKey = hKey;
  return kOk;
}

template <typename Pair>
void DropKey(void *hKey) {
  if constexpr (kNamed<Pair>)
    YStringFree(hKey);
  else if (hKey != nullptr)
    YObjectUnref(hKey);
}

// A new pair holding its own references to key and value; on a failure
// nothing is kept.
template <typename Pair>
YResult Make(void *hKey, HYValue hValue, Pair *pValue) {
  void *key = nullptr;
  if (YResult r = TakeKey<Pair>(hKey, &key); r < 0) return r;
  if (hValue != nullptr)
    if (YResult r = YObjectRef(hValue); r < 0) {
      DropKey<Pair>(key);
      return r;
    }
  pValue->Key = key;
  pValue->Value = hValue;
  return kOk;
}

template <typename Pair>
YResult Copy(const Pair *pSrcValue, Pair *pDstValue) {
  Y_CHECK_NULL(pSrcValue);
  Y_CHECK_NULL(pDstValue);
  return Make(pSrcValue->Key, pSrcValue->Value, pDstValue);
}

template <typename Pair>
YResult Clear(Pair *pValue) {
  Y_CHECK_NULL(pValue);
  DropKey<Pair>(pValue->Key);
  pValue->Key = nullptr;
  if (pValue->Value != nullptr) YObjectUnref(pValue->Value);
  pValue->Value = nullptr;
  return kOk;
}

// The new references are taken first, so a pair set over itself stays.
template <typename Pair>
YResult Set(const Pair *pSrcValue, Pair *pDstValue) {
  Y_CHECK_NULL(pSrcValue);
  Y_CHECK_NULL(pDstValue);
  Pair copy{};
  if (YResult r = Make(pSrcValue->Key, pSrcValue->Value, &copy); r < 0) return r;
  Clear(pDstValue);
  *pDstValue = copy;
  return kOk;
}

// The value operations check the sizes before anything else.
YResult CheckSize(uint64_t size, const char *param) {
  return size == 16 ? kOk : FailArg(kInvalidArgument, param);
}

template <typename Pair>
YResult FreeOp(void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(pValue);
  if (YResult r = CheckSize(valueSize, "valueSize"); r < 0) return r;
  return Clear(static_cast<Pair *>(pValue));
}

template <typename Pair, YResult (*kApply)(const Pair *, Pair *)>
YResult TwoOp(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
              uint64_t dstValueSize) {
  Y_CHECK_NULL(pSrcValue);
  if (YResult r = CheckSize(srcValueSize, "srcValueSize"); r < 0) return r;
  Y_CHECK_NULL(pDstValue);
  if (YResult r = CheckSize(dstValueSize, "dstValueSize"); r < 0) return r;
  return kApply(static_cast<const Pair *>(pSrcValue), static_cast<Pair *>(pDstValue));
}

template <typename Pair>
constexpr ValueOps kPairOps{.pFreeValue = &FreeOp<Pair>,
                            .pCopyValue = &TwoOp<Pair, &Copy<Pair>>,
                            .pSetValue = &TwoOp<Pair, &Set<Pair>>};

constinit YPropertyRecord gKeyValueFields[] = {
    FieldRow(u"Key", YValueTypeOf, offsetof(YKeyValuePair, Key), YAPublic),
    FieldRow(u"Value", YValueTypeOf, offsetof(YKeyValuePair, Value), YAPublic),
};
constinit YPropertyRecord gNameValueFields[] = {
    FieldRow(u"Key", YStringTypeOf, offsetof(YNameValuePair, Key), YAPublic),
    FieldRow(u"Value", YValueTypeOf, offsetof(YNameValuePair, Value), YAPublic),
};

constexpr TypeDecl kKeyValueDecl{.szName = u"YKeyValuePair",
                                 .kind = Y_TYPE_KIND_STRUCT,
                                 .size = Y_STRUCT_TYPE_RECORD_SIZE,
                                 .instanceSize = sizeof(YKeyValuePair),
                                 .value = kPairOps<YKeyValuePair>,
                                 .fields = gKeyValueFields};
constexpr TypeDecl kNameValueDecl{.szName = u"YNameValuePair",
                                  .kind = Y_TYPE_KIND_STRUCT,
                                  .size = Y_STRUCT_TYPE_RECORD_SIZE,
                                  .instanceSize = sizeof(YNameValuePair),
                                  .value = kPairOps<YNameValuePair>,
                                  .fields = gNameValueFields};

template <typename Char>
YResult CreateNamed(const Char *szName, HYValue hValue, YNameValuePair *pValue) {
  Y_CHECK_NULL(pValue);
  YString header;
  HYString hWrapper = nullptr;
  YResult r;
  if constexpr (sizeof(Char) == 1)
    r = YStringCreateWrapperA(szName, -1, &header, &hWrapper);
  else
    r = YStringCreateWrapperW(szName, -1, &header, &hWrapper);
  if (r < 0) return r;
  r = Make(hWrapper, hValue, pValue);
  YStringFree(hWrapper);
  return r;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YKeyValuePairCreate(HYValue hKey, HYValue hValue, YKeyValuePair *pValue) {
  Y_CHECK_NULL(pValue);
  return Make(hKey, hValue, pValue);
}
Y_API YResult YKeyValuePairCopy(const YKeyValuePair *pSrcValue, YKeyValuePair *pDstValue) {
  return Copy(pSrcValue, pDstValue);
}
Y_API YResult YKeyValuePairSet(const YKeyValuePair *pSrcValue, YKeyValuePair *pDstValue) {
  return Set(pSrcValue, pDstValue);
}
Y_API YResult YKeyValuePairDispose(YKeyValuePair *pValue) { return Clear(pValue); }
Y_API YResult YKeyValuePairTypeOf(HYType *phType) {
  return DeclaredType<kKeyValueDecl>::TypeOf(phType);
}

Y_API YResult YNameValuePairCreateN(HYString hName, HYValue hValue, YNameValuePair *pValue) {
  Y_CHECK_NULL(pValue);
  return Make(hName, hValue, pValue);
}
Y_API YResult YNameValuePairCreateA(const char *szName, HYValue hValue, YNameValuePair *pValue) {
  return CreateNamed(szName, hValue, pValue);
}
Y_API YResult YNameValuePairCreateW(const YWChar *szName, HYValue hValue,
                                    YNameValuePair *pValue) {
  return CreateNamed(szName, hValue, pValue);
}
Y_API YResult YNameValuePairCopy(const YNameValuePair *pSrcValue, YNameValuePair *pDstValue) {
  return Copy(pSrcValue, pDstValue);
}
Y_API YResult YNameValuePairSet(const YNameValuePair *pSrcValue, YNameValuePair *pDstValue) {
  return Set(pSrcValue, pDstValue);
}
Y_API YResult YNameValuePairDispose(YNameValuePair *pValue) { return Clear(pValue); }
Y_API YResult YNameValuePairTypeOf(HYType *phType) {
  return DeclaredType<kNameValueDecl>::TypeOf(phType);
}
