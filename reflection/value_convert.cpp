// The one conversion between value forms: copies, boxing and unboxing,
// casts along the object hierarchy, text both ways, local and universal
// date-times and numbers through the element converters.
#include "reflection/value_convert.h"

#include <cstring>

#include "core/check.h"
#include "core/startup_slots.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "core/value_text.h"
#include "reflection/value_internal.h"
#include "values/element_convert.h"
#include "ycore/date_time.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"
#include "ycore/type_query.h"

namespace ycore {
namespace {

// The messages of the conversion's own failures.
#define Y_CONVERT_MESSAGES(X)                                                                    \
  X(kMsgSrcLength, "srcAttributes does not specify yaArray and srcValuesLength is not one")   \
  X(kMsgNullValue, "Can not cast NULL value to the specified type")                           \
  X(kMsgArrayToSingle, "Can not cast array value to non-array value")                         \
  X(kMsgSingleToArray, "Can not cast non-array value to array value")                         \
  X(kMsgLengths, "dstValuesLength is not equal to srcValuesLength")                           \
  X(kMsgNonNullable, "Destination value is non-nullable")                                     \
  X(kMsgHierarchy, "Source and destination types do not share object hierarchy")              \
  X(kMsgNotOfType, "Source object is not of destination type")                                \
  X(kMsgCast, "Can not cast source value to destination value")

enum ConvertMessage : uint8_t {
#define Y_MSG_ID(id, text) id,
  Y_CONVERT_MESSAGES(Y_MSG_ID)
#undef Y_MSG_ID
};

constexpr const char *kConvertMessages[] = {
#define Y_MSG_TEXT(id, text) text,
    Y_CONVERT_MESSAGES(Y_MSG_TEXT)
#undef Y_MSG_TEXT
};

[[gnu::always_inline]] inline YResult FailCast(ConvertMessage message) {
  return Fail(kInvalidCast, kConvertMessages[message]);
}

constexpr uint32_t kStdValueBits = YAStdValues | YAStdValuesExclusive;
// Bits that never make a conversion needed.
constexpr uint32_t kIgnoredBits = YASignNeutral | YASingleValue | YASet | YACache;

inline YType *T(HYType hType) { return static_cast<YType *>(hType); }

YTypeCode RootCode(const YType *pType) {
  while (pType->hBaseType != nullptr) pType = T(pType->hBaseType);
  return pType->typeCode;
}

// Whether base lies in the base chain of pType (pType itself included).
bool InChain(const YType *pType, const YType *pBase) {
  for (; pType != nullptr; pType = T(pType->hBaseType))
    if (pType == pBase) return true;
  return false;
}

bool IsRoot(const YType *pType) { return pType->hBaseType == nullptr; }

// One side of a conversion.
struct Side {
  YType *pType;
  uint32_t attributes;
  const uint8_t *pValues;
  uint64_t size;
  int32_t length;
  int32_t hasValue;
};

// Step 2 on a side: the content of a single YValue handle, unless the
// destination takes the box itself.
YResult Unbox(Side &src, const YType *pDst, uint32_t dstAttributes) {
  if (src.pType == nullptr || src.pType->typeCode != YTCValue || (src.attributes & YAArray) != 0 ||
      src.length != 1)
    return kOk;
  if (YResult r = YTypeCheckValuesSize(src.pType, src.pValues, src.size, 1); r < 0) return r;
  HYValue h = *reinterpret_cast<const HYValue *>(src.pValues);
  if ((dstAttributes & YAArray) == 0) {
    const YTypeCode code = pDst->typeCode;
    if (code == YTCValue || code == kArrayTypeCode) return kOk;
    if (code == YTCObject) {
      const bool holdsObject = h != nullptr && (Box(h)->attributes & YAArray) == 0 &&
                               Box(h)->hValueType != nullptr &&
                               IsObjectKind(T(Box(h)->hValueType)->kind);
      if (!holdsObject) return kOk;
    }
  }
  const uint32_t kept = src.attributes & kStdValueBits;
  src.hasValue = 1;
  if (h == nullptr) {
    src = Side{nullptr, kept, nullptr, 0, 1, 1};
    return kOk;
  }
  const YValueRecord *box = Box(h);
  src = Side{T(box->hValueType), kept | box->attributes, static_cast<const uint8_t *>(box->pData),
             box->size, box->length, 1};
  return kOk;
}

bool ConversionNeeded(const YType *pSrc, uint32_t srcAttributes, const YType *pDst,
                      uint32_t dstAttributes) {
  if (pSrc != pDst) return true;
  uint32_t a = srcAttributes, b = dstAttributes;
  YTypeNormalizeAttributes(const_cast<YType *>(pSrc), 1, &a);
  YTypeNormalizeAttributes(const_cast<YType *>(pDst), 1, &b);
  a &= ~kIgnoredBits;
  b &= ~kIgnoredBits;
  if (pDst != nullptr && pDst->typeCode == YTCDateTime) {
    constexpr uint32_t zone = YALocal | YAGlobal;
    if ((a & zone) == 0 || (b & zone) == 0) {
      a &= ~zone;
      b &= ~zone;
    }
  }
  return a != b;
}

// The destination of a conversion, with what freeing stored elements needs.
struct Dst {
  YType *pType;
  uint32_t attributes;
  uint8_t *pValues;
  uint64_t size;
  int32_t length;
  int32_t *pHasValue;
  uint64_t elementSize;
  int32_t stored = 0;  // elements written one by one so far
};

void SetHasValue(const Dst &dst, int32_t value) {
  if ((dst.attributes & YANullable) != 0) *dst.pHasValue = value;
}

// Step 10.1's null result; freeOld releases what the destination held.
YResult NullResult(const Dst &dst, bool freeOld) {
  if ((dst.attributes & YANullable) == 0) return FailCast(kMsgNonNullable);
  if (freeOld && dst.pType->pFreeValue != nullptr)
    if (YResult r = dst.pType->pFreeValue(dst.pValues, dst.size); r < 0) return r;
  memset(dst.pValues, 0, dst.size);
  *dst.pHasValue = 0;
  return kOk;
}

// Step 17: the elements stored so far are freed, last first, and cleared so
// that a caller's variable never keeps a released value.
void UndoStored(const Dst &dst) {
  if (dst.pType->pFreeValue == nullptr) return;
  for (int32_t i = dst.stored - 1; i >= 0; --i) {
    uint8_t *p = dst.pValues + static_cast<uint64_t>(i) * dst.elementSize;
    dst.pType->pFreeValue(p, dst.elementSize);
    memset(p, 0, dst.elementSize);
  }
}

// Stores a new handle reference into a handle slot; with replace the old
// one is released after.
template <typename Release>
void StoreHandle(void *pSlot, void *hNew, bool replace, Release release) {
  void *&slot = *static_cast<void **>(pSlot);
  void *old = slot;
  slot = hNew;
  if (replace && old != nullptr) release(old);
}

YResult CopyElements(const Side &src, Dst &dst, bool replace) {
  const YType *pType = dst.pType;
  const auto op = replace ? pType->pSetValue : pType->pCopyValue;
  if (op == nullptr) {
    if (src.size != 0) memcpy(dst.pValues, src.pValues, src.size);
  } else {
    const uint64_t es = dst.elementSize;
    for (int32_t i = 0; i < src.length; ++i, ++dst.stored)
      if (YResult r = op(src.pValues + i * es, es, dst.pValues + i * es, es); r < 0) return r;
  }
  SetHasValue(dst, 1);
  return kOk;
}

YResult MoveZones(const Side &src, Dst &dst, bool toUniversal) {
  if ((src.attributes & YANullable) != 0 && src.hasValue == 0) return NullResult(dst, false);
  const auto *from = reinterpret_cast<const YDateTime *>(src.pValues);
  auto *to = reinterpret_cast<YDateTime *>(dst.pValues);
  for (int32_t i = 0; i < src.length; ++i) {
    YResult r = toUniversal ? YDateTimeToUniversalTime(from[i], &to[i])
                            : YDateTimeToLocalTime(from[i], &to[i]);
    if (r < 0) return r;
  }
  SetHasValue(dst, 1);
  return kOk;
}

YResult CastObjects(const Side &src, Dst &dst, bool replace) {
  if (!InChain(src.pType, dst.pType) && !InChain(dst.pType, src.pType))
    return FailCast(kMsgHierarchy);
  const auto *from = reinterpret_cast<HYObject const *>(src.pValues);
  auto *to = reinterpret_cast<HYObject *>(dst.pValues);
  for (int32_t i = 0; i < src.length; ++i) {
    if (from[i] != nullptr) {
      uint32_t is = 0;
      if (YResult r = YTypeIsInstanceOfType(dst.pType, from[i], &is); r < 0) return r;
      if (is == 0) return FailCast(kMsgNotOfType);
      YObjectRef(from[i]);
    }
    StoreHandle(&to[i], from[i], replace, YObjectUnref);
    ++dst.stored;
  }
  return kOk;
}

struct Providers {
  YStdValueCountProc pCount;
  YStdValueItemProc pItem;
  void *pParam;
};

YResult ParseTexts(const Side &src, Dst &dst, const Providers &p, bool replace,
                   HYString hFormat) {
  const auto *texts = reinterpret_cast<HYString const *>(src.pValues);
  if (src.length > 0 && YStringIsEmpty(texts[0]) && (dst.attributes & YANullable) != 0)
    return NullResult(dst, replace);
  const uint64_t es = dst.elementSize;
  const bool viaTemp = replace && dst.pType->pFreeValue != nullptr;
  alignas(16) uint8_t frame[32];
  uint8_t *temp = frame;
  if (viaTemp && es > sizeof(frame)) {
    void *block = nullptr;
    if (YResult r = YCAlloc(es, &block); r < 0) return r;
    temp = static_cast<uint8_t *>(block);
  } else if (viaTemp) {
    memset(frame, 0, sizeof(frame));
  }
  YResult result = kOk;
  for (int32_t i = 0; i < src.length; ++i) {
    uint8_t *out = dst.pValues + i * es;
    result = YTypeParseValueWithStdValues(dst.pType, dst.attributes, texts[i], p.pCount, p.pItem,
                                          p.pParam, hFormat, viaTemp ? temp : out, es);
    if (result < 0) break;
    if (viaTemp) {
      if (result = dst.pType->pFreeValue(out, es); result < 0) {
        dst.pType->pFreeValue(temp, es);
        memset(temp, 0, es);
        break;
      }
      memcpy(out, temp, es);
      memset(temp, 0, es);
    }
    ++dst.stored;
  }
  if (temp != frame) YFree(temp);
  if (result < 0) return result;
  SetHasValue(dst, 1);
  return kOk;
}

YResult FormatValues(const Side &src, Dst &dst, const Providers &p, bool replace,
                     HYString hFormat) {
  auto *to = reinterpret_cast<HYString *>(dst.pValues);
  if ((src.attributes & YANullable) != 0 && src.hasValue == 0) {
    StoreHandle(to, nullptr, replace, YStringFree);
    return kOk;
  }
  const uint64_t es = src.length == 0 ? 0 : src.size / static_cast<uint64_t>(src.length);
  for (int32_t i = 0; i < src.length; ++i) {
    HYString hText = nullptr;
    if (YResult r = YTypeValueToStringWithStdValues(src.pType, src.attributes, src.pValues + i * es,
                                                    es, p.pCount, p.pItem, p.pParam, hFormat,
                                                    &hText);
        r < 0)
      return r;
    StoreHandle(&to[i], hText, replace, YStringFree);
    ++dst.stored;
  }
  return kOk;
}

// Step 7: "[" elements ", " ... "]" as one string.
YResult ArrayText(const Side &src, void *pDst, const Providers &p, bool replace,
                  HYString hFormat) {
  YStringBuilderW builder;
  if (YResult r = YStringBuilderInitW(&builder); r < 0) return r;
  const uint64_t es = src.length == 0 ? 0 : src.size / static_cast<uint64_t>(src.length);
  YResult r = YStringBuilderAppendCharW(&builder, u'[');
  for (int32_t i = 0; r >= 0 && i < src.length; ++i) {
    if (i > 0 && (r = YStringBuilderAppendCharsW(&builder, u", ", 2)) < 0) break;
    HYString hText = nullptr;
    r = YTypeValueToStringWithStdValues(src.pType, src.attributes, src.pValues + i * es, es,
                                        p.pCount, p.pItem, p.pParam, hFormat, &hText);
    if (r < 0) break;
    r = YStringBuilderAppendNW(&builder, hText);
    YStringFree(hText);
  }
  if (r >= 0) r = YStringBuilderAppendCharW(&builder, u']');
  HYString hText = nullptr;
  if (r >= 0) r = YStringBuilderDetachStringNW(&builder, &hText);
  YStringBuilderDisposeW(&builder);
  if (r < 0) return r;
  StoreHandle(pDst, hText, replace, YStringFree);
  return kOk;
}

// Steps 15 and 16: numbers by their root codes.
YResult ConvertNumbers(const Side &src, Dst &dst, uint32_t givenBits) {
  const YType *pSrc = src.pType, *pDst = dst.pType;
  YTypeCode s = RootCode(pSrc), d = RootCode(pDst);
  auto pointerLike = [](YTypeCode c) { return c >= YTCSizeType && c <= YTCPointer; };
  const bool admitted = InChain(pSrc, pDst) || InChain(pDst, pSrc) ||
                        (IsRoot(pSrc) && !pointerLike(pSrc->typeCode)) ||
                        (IsRoot(pDst) && !pointerLike(pDst->typeCode)) ||
                        (IsRoot(pSrc) && IsRoot(pDst) && pointerLike(s) && pointerLike(d));
  if (!admitted) return FailCast(kMsgCast);
  const bool isNull = (src.attributes & YANullable) != 0 && src.hasValue == 0;
  if (s != d && ((givenBits | pSrc->attributes | pDst->attributes) &
                 YASignNeutral) != 0) {
    if (YTypeCodeIsUnsigned(d))
      s = YTypeCodeToUnsigned(s);
    else if (YTypeCodeIsSigned(d) && d <= s + 1)
      s = YTypeCodeToSigned(s);
  }
  const bool numeric = (d >= YTCByte && d <= YTCWChar) || (d >= YTCURational && d <= YTCComplex);
  ElementConverter convert = nullptr;
  if (!numeric || (s != d && (convert = FindElementConverter(d, s)) == nullptr))
    return FailCast(kMsgCast);
  if (isNull) return NullResult(dst, false);
  if (convert == nullptr) {
    if (src.size != 0) memcpy(dst.pValues, src.pValues, src.size);
  } else if (YResult r = convert(dst.pValues, src.pValues, src.length); r < 0) {
    return r;
  }
  SetHasValue(dst, 1);
  return kOk;
}

YResult Normalize(YType *pType, uint32_t *pAttributes) {
  return YTypeNormalizeAttributes(pType, 0, pAttributes);
}

}  // namespace

YResult YValueConvertRaw(HYType hSrcType, uint32_t srcAttributes, const void *pSrcValues,
                         uint64_t srcValuesSize, int32_t srcValuesLength, int32_t srcHasValue,
                         YStdValueCountProc pSrcGetStdValueCount,
                         YStdValueItemProc pSrcGetStdValue, void *pSrcStdValueParam,
                         HYType hDstType, uint32_t dstAttributes, void *pDstValues,
                         uint64_t dstValuesSize, int32_t dstValuesLength, int32_t *pDstHasValue,
                         YStdValueCountProc pDstGetStdValueCount,
                         YStdValueItemProc pDstGetStdValue, void *pDstStdValueParam,
                         int32_t replace, HYString hFormat) {
  Y_CHECK_NULL(hDstType);
  YType *pDstType = T(hDstType);
  // The same type under the same bits is a copy whatever the bits are: no
  // normalising needed (boxes and Nullable values take the full path).
  if (hSrcType == hDstType && srcAttributes == dstAttributes &&
      (srcAttributes & YANullable) == 0 && pDstType->typeCode != YTCValue &&
      pDstType->typeCode != kArrayTypeCode && srcValuesLength == dstValuesLength &&
      ((srcAttributes & YAArray) != 0 || srcValuesLength == 1) && TypeIsAvailable(pDstType)) {
    if (YResult r = YTypeCheckValuesSize(pDstType, pSrcValues, srcValuesSize, srcValuesLength);
        r < 0)
      return r;
    if (YResult r = YTypeCheckValuesSize(pDstType, pDstValues, dstValuesSize, dstValuesLength);
        r < 0)
      return r;
    const Side src{pDstType, srcAttributes, static_cast<const uint8_t *>(pSrcValues),
                   srcValuesSize, srcValuesLength, 1};
    Dst dst{pDstType, dstAttributes, static_cast<uint8_t *>(pDstValues), dstValuesSize,
            dstValuesLength, pDstHasValue,
            dstValuesLength == 0 ? 0 : dstValuesSize / static_cast<uint64_t>(dstValuesLength)};
    const YResult r = CopyElements(src, dst, replace != 0);
    if (r < 0) UndoStored(dst);
    return r;
  }
  Side src{T(hSrcType), srcAttributes, static_cast<const uint8_t *>(pSrcValues), srcValuesSize,
           srcValuesLength, srcHasValue};
  // 2. A box as the source is read through.
  if (YResult r = Unbox(src, pDstType, dstAttributes); r < 0) return r;
  // SignNeutral as the caller gave it: normalising keeps it for codes 2 to 9
  // only, and the size codes still merge with it.
  const uint32_t givenBits = (src.attributes | dstAttributes) & YASignNeutral;
  // 3, 4. Types, attributes and buffers.
  if ((src.pType != nullptr && !TypeIsAvailable(src.pType)) || !TypeIsAvailable(pDstType))
    return FailTypeNotAvailable();
  if (YResult r = Normalize(src.pType, &src.attributes); r < 0) return r;
  if (YResult r = Normalize(pDstType, &dstAttributes); r < 0) return r;
  if ((src.attributes & YAArray) == 0 && src.length != 1)
    return Fail(kInvalidArgument, kConvertMessages[kMsgSrcLength]);
  if ((dstAttributes & YAArray) == 0 && dstValuesLength != 1) return Fail(kInvalidArgument);
  if ((dstAttributes & YANullable) != 0 && pDstHasValue == nullptr)
    return FailArg(kArgumentNull, "pDstHasValue");
  if (src.pType != nullptr)
    if (YResult r = YTypeCheckValuesSize(src.pType, src.pValues, src.size, src.length); r < 0)
      return r;
  if (YResult r = YTypeCheckValuesSize(pDstType, pDstValues, dstValuesSize, dstValuesLength);
      r < 0)
    return r;
  const bool dstIsWord = IsWordKind(pDstType);
  // 5. No source value.
  uint64_t nullWord = 0;
  if (src.pType == nullptr) {
    const uint32_t kept = src.attributes;
    if ((dstAttributes & YANullable) != 0) {
      src = Side{pDstType, dstAttributes | kept, static_cast<const uint8_t *>(pDstValues),
                 dstValuesSize, 1, 0};
    } else if ((dstAttributes & YAArray) != 0) {
      src.pType = pDstType;
      src.attributes = dstAttributes;
    } else if (dstIsWord) {
      src = Side{pDstType, kept, reinterpret_cast<const uint8_t *>(&nullWord), 8, 1, 1};
    } else {
      return FailCast(kMsgNullValue);
    }
  }
  const bool doReplace = replace != 0;
  const Providers srcProvider{pSrcGetStdValueCount, pSrcGetStdValue, pSrcStdValueParam};
  const Providers dstProvider{pDstGetStdValueCount, pDstGetStdValue, pDstStdValueParam};
  const bool srcArray = (src.attributes & YAArray) != 0, dstArray = (dstAttributes & YAArray) != 0;
  // 6. Boxing.
  if (!dstArray && (pDstType->typeCode == YTCValue || (pDstType->typeCode == kArrayTypeCode && srcArray))) {
    HYValue hBox = nullptr;
    if (YResult r = CreateBox(src.pType, src.attributes, const_cast<uint8_t *>(src.pValues),
                              src.size, src.length, src.hasValue, &hBox);
        r < 0)
      return r;
    StoreHandle(pDstValues, hBox, doReplace, YObjectUnref);
    return kOk;
  }
  // 7, 8. Array shapes.
  if (srcArray && !dstArray) {
    if (pDstType->typeCode == YTCString)
      return ArrayText(src, pDstValues, srcProvider, doReplace, hFormat);
    return FailCast(kMsgArrayToSingle);
  }
  if (dstArray && !srcArray) return FailCast(kMsgSingleToArray);
  if (dstValuesLength != src.length)
    return Fail(kInvalidArgument, kConvertMessages[kMsgLengths]);
  Dst dst{pDstType, dstAttributes, static_cast<uint8_t *>(pDstValues), dstValuesSize,
          dstValuesLength, pDstHasValue,
          dstValuesLength == 0 ? 0 : dstValuesSize / static_cast<uint64_t>(dstValuesLength)};
  YResult r;
  if (!ConversionNeeded(src.pType, src.attributes, pDstType, dstAttributes)) {
    // 10. Same form.
    if ((src.attributes & YANullable) != 0 && src.hasValue == 0) return NullResult(dst, doReplace);
    r = CopyElements(src, dst, doReplace);
  } else if (src.pType->typeCode == YTCDateTime && pDstType->typeCode == YTCDateTime &&
             (((src.attributes & YALocal) != 0 &&
               (dstAttributes & (YAGlobal | YALocal)) == YAGlobal) ||
              ((src.attributes & (YAGlobal | YALocal)) == YAGlobal &&
               (dstAttributes & YALocal) != 0))) {
    // 11. Between local and universal time.
    r = MoveZones(src, dst, (src.attributes & YALocal) != 0);
  } else if (IsObjectKind(src.pType->kind) && IsObjectKind(pDstType->kind)) {
    r = CastObjects(src, dst, doReplace);  // 12.
  } else if (src.pType->typeCode == YTCString) {
    r = ParseTexts(src, dst, dstProvider, doReplace, hFormat);  // 13.
  } else if (pDstType->typeCode == YTCString) {
    r = FormatValues(src, dst, srcProvider, doReplace, hFormat);  // 14.
  } else {
    r = ConvertNumbers(src, dst, givenBits);  // 15, 16.
  }
  if (r < 0) UndoStored(dst);  // 17.
  return r;
}

YResult YValueUnboxRaw(HYType *phSrcType, uint32_t *pSrcAttributes, const void **parSrcValues,
                       uint64_t *pSrcValuesSize, int32_t *pSrcValuesLength,
                       int32_t *pSrcHasValue, HYType hDstType, uint32_t dstAttributes) {
  Y_CHECK_NULL(phSrcType);
  Y_CHECK_NULL(pSrcAttributes);
  Y_CHECK_NULL(parSrcValues);
  Y_CHECK_NULL(pSrcValuesSize);
  Y_CHECK_NULL(pSrcValuesLength);
  Y_CHECK_NULL(pSrcHasValue);
  Y_CHECK_NULL(hDstType);
  Side src{T(*phSrcType), *pSrcAttributes, static_cast<const uint8_t *>(*parSrcValues),
           *pSrcValuesSize, *pSrcValuesLength, *pSrcHasValue};
  if (YResult r = Unbox(src, T(hDstType), dstAttributes); r < 0) return r;
  *phSrcType = src.pType;
  *pSrcAttributes = src.attributes;
  *parSrcValues = src.pValues;
  *pSrcValuesSize = src.size;
  *pSrcValuesLength = src.length;
  *pSrcHasValue = src.hasValue;
  return kOk;
}

YResult YValueIsConversionNeeded(HYType hSrcType, uint32_t srcAttributes, HYType hDstType,
                                 uint32_t dstAttributes, uint32_t *pResult) {
  Y_CHECK_NULL(hDstType);
  Y_CHECK_NULL(pResult);
  *pResult = ConversionNeeded(T(hSrcType), srcAttributes, T(hDstType), dstAttributes) ? 1 : 0;
  return kOk;
}

YResult YValueIsBoxTarget(HYType /*hSrcType*/, uint32_t srcAttributes, HYType hDstType,
                          uint32_t dstAttributes, uint32_t *pResult) {
  Y_CHECK_NULL(hDstType);
  Y_CHECK_NULL(pResult);
  const YTypeCode code = T(hDstType)->typeCode;
  *pResult = (dstAttributes & YAArray) == 0 &&
             (code == YTCValue || (code == kArrayTypeCode && (srcAttributes & YAArray) != 0));
  return kOk;
}

}  // namespace ycore

namespace {

// The floor's entry: the provider words come untyped.
YResult ConvertForFloor(HYType hSrcType, uint32_t srcAttributes, const void *pSrcValues,
                        uint64_t srcValuesSize, int32_t srcValuesLength, int32_t srcHasValue,
                        void *pSrcCount, void *pSrcItem, void *pSrcParam, HYType hDstType,
                        uint32_t dstAttributes, void *pDstValues, uint64_t dstValuesSize,
                        int32_t dstValuesLength, int32_t *pDstHasValue, void *pDstCount,
                        void *pDstItem, void *pDstParam, int32_t replace, HYString hFormat) {
  using ycore::YStdValueCountProc, ycore::YStdValueItemProc;
  return ycore::YValueConvertRaw(
      hSrcType, srcAttributes, pSrcValues, srcValuesSize, srcValuesLength, srcHasValue,
      reinterpret_cast<YStdValueCountProc>(pSrcCount), reinterpret_cast<YStdValueItemProc>(pSrcItem),
      pSrcParam, hDstType, dstAttributes, pDstValues, dstValuesSize, dstValuesLength, pDstHasValue,
      reinterpret_cast<YStdValueCountProc>(pDstCount), reinterpret_cast<YStdValueItemProc>(pDstItem),
      pDstParam, replace, hFormat);
}

Y_STARTUP_SLOT_FILLER(FillConversionSlot) {
  ycore::gStartupSlots.valueConvertRaw = &ConvertForFloor;
}

}  // namespace
