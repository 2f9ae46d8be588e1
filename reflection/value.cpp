// YValue: the boxed value. Creation, disposal, equality, hash and text of
// a box, and the moves in and out of it through the value conversion.
#include <cstring>

#include "core/check.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "reflection/value_convert.h"
#include "reflection/value_internal.h"
#include "reflection/value_rows.h"
#include "ycore/array.h"
#include "ycore/callback.h"
#include "ycore/memory.h"
#include "ycore/string.h"
#include "ycore/type_query.h"
#include "ycore/type_value.h"
#include "ycore/value.h"

namespace ycore {
namespace {

constexpr uint32_t kStdValueBits = YAStdValues | YAStdValuesExclusive;
constexpr uint32_t kPromote = static_cast<uint32_t>(YAPromoteValue);
// Bits a reader's destination never carries.
constexpr uint32_t kReaderDropped = YAArray | YANullable | kStdValueBits;

inline YType *T(HYType hType) { return static_cast<YType *>(hType); }

uint64_t ElementSize(const YValueRecord *box) {
  return box->length == 0 ? 0 : box->size / static_cast<uint64_t>(box->length);
}

// Runs to its end: every element's free callback and free operation, the
// callbacks and the type released, the data freed; the first failure is
// returned.
YResult DisposeValue(HYObject hObject) {
  YValueRecord *box = Box(hObject);
  YResult result = kOk;
  auto keep = [&result](YResult r) {
    if (r < 0 && result >= 0) result = r;
  };
  const uint64_t es = ElementSize(box);
  auto *data = static_cast<uint8_t *>(box->pData);
  if (box->hFree != nullptr) {
    auto proc = reinterpret_cast<YValueFreeProc>(YCallbackGetProcRaw(box->hFree));
    void *param = YCallbackGetParam(box->hFree);
    for (int32_t i = 0; i < box->length; ++i) {
      void *element = nullptr;
      memcpy(&element, data + i * es, sizeof(element));
      keep(proc(element, param));
    }
  }
  for (HYCallback *ph : {&box->hFree, &box->hHash, &box->hEquals}) {
    if (*ph != nullptr) keep(YCallbackFree(*ph));
    *ph = nullptr;
  }
  if (YType *pType = T(box->hValueType); pType != nullptr) {
    if (box->length != 0 && pType->pFreeValue != nullptr) {
      if (!TypeIsAvailable(pType)) {
        keep(FailTypeNotAvailable());
      } else {
        for (int32_t i = 0; i < box->length; ++i) keep(pType->pFreeValue(data + i * es, es));
      }
    }
    keep(YObjectUnref(pType));
    box->hValueType = nullptr;
  }
  YFree(box->pData);
  box->pData = nullptr;
  box->size = 0;
  box->length = 0;
  return result;
}

YResult EqualsValue(HYObject hObject, HYObject hOther, uint32_t *pResult) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(pResult);
  *pResult = 0;
  if (hObject == hOther) {
    *pResult = 1;
    return kOk;
  }
  if (hOther == nullptr || AsObject(hObject)->hType != AsObject(hOther)->hType) return kOk;
  const YValueRecord *a = Box(hObject), *b = Box(hOther);
  if (a->hValueType != b->hValueType || ((a->attributes ^ b->attributes) & YAArray) != 0 ||
      a->length != b->length)
    return kOk;
  if (a->length == 0 || a->hValueType == nullptr) {
    *pResult = 1;
    return kOk;
  }
  const uint64_t es = ElementSize(a);
  const auto *da = static_cast<const uint8_t *>(a->pData);
  const auto *db = static_cast<const uint8_t *>(b->pData);
  const bool sharedEquals = a->hEquals != nullptr && a->hEquals == b->hEquals;
  for (int32_t i = 0; i < a->length; ++i) {
    uint32_t equal = 0;
    if (YResult r = YTypeAreValuesEqual(a->hValueType, da + i * es, es, db + i * es, es, &equal);
        r < 0)
      return r;
    if (equal == 0 && sharedEquals) {
      auto proc = reinterpret_cast<YValueEqualsProc>(YCallbackGetProcRaw(a->hEquals));
      void *x = nullptr, *y = nullptr;
      memcpy(&x, da + i * es, sizeof(x));
      memcpy(&y, db + i * es, sizeof(y));
      if (YResult r = proc(x, y, &equal, YCallbackGetParam(a->hEquals)); r < 0) return r;
    }
    if (equal == 0) return kOk;
  }
  *pResult = 1;
  return kOk;
}

YResult HashValue(HYObject hObject, uint32_t *pResult) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(pResult);
  const YValueRecord *box = Box(hObject);
  uint32_t hash = 0;
  const uint64_t es = ElementSize(box);
  const auto *data = static_cast<const uint8_t *>(box->pData);
  for (int32_t i = 0; i < box->length && box->hValueType != nullptr; ++i) {
    uint32_t h = 0;
    if (box->hHash != nullptr) {
      auto proc = reinterpret_cast<YValueHashProc>(YCallbackGetProcRaw(box->hHash));
      void *element = nullptr;
      memcpy(&element, data + i * es, sizeof(element));
      if (YResult r = proc(element, &h, YCallbackGetParam(box->hHash)); r < 0) return r;
    } else if (YResult r = YTypeGetValueHashCode(box->hValueType, data + i * es, es, &h); r < 0) {
      return r;
    }
    hash ^= h;
  }
  *pResult = hash;
  return kOk;
}

// The box's content as the source of a conversion into one destination.
YResult ConvertOut(HYValue hValue, HYType hType, uint32_t attributes, HYString hFormat,
                   void *pValues, uint64_t valuesSize, int32_t valuesLength, int32_t *pHasValue,
                   int32_t replace) {
  const YValueRecord *box = Box(hValue);
  return YValueConvertRaw(box->hValueType, box->attributes, box->pData, box->size, box->length, 1,
                          nullptr, nullptr, nullptr, hType, attributes, pValues, valuesSize,
                          valuesLength, pHasValue, nullptr, nullptr, nullptr, replace, hFormat);
}

YResult ToStringValue(HYObject hObject, HYString hFormat, HYString *phValue) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(phValue);
  if (Box(hObject)->hValueType == nullptr) return YStringGetEmpty(phValue);
  HYType hString = nullptr;
  if (YResult r = YStringTypeOf(&hString); r < 0) return r;
  HYString hText = nullptr;
  YResult r = ConvertOut(hObject, hString, YANone, hFormat, &hText, 8, 1, nullptr, 0);
  YObjectUnref(hString);
  if (r >= 0) *phValue = hText;
  return r;
}

// The instance of a box: data and length are stored by the caller.
YResult AllocBox(HYType hType, uint32_t attributes, uint64_t size, HYValue *phValue) {
  HYObject hObject = nullptr;
  if (YResult r = YTypeAllocInstanceP((attributes & YAArray) != 0 ? &YArrayTypeOf : &YValueTypeOf,
                                      &hObject);
      r < 0)
    return r;
  if (hObject == nullptr) return Fail(kNullObject);
  YValueRecord *box = Box(hObject);
  YObjectRef(hType);
  box->hValueType = hType;
  box->attributes = attributes & ~static_cast<uint32_t>(YANullable);
  box->size = size;
  *phValue = hObject;
  return kOk;
}

// Handles of an object type: each non-null one must be an instance of it.
YResult CheckInstances(HYType hType, const HYObject *arhValues, int32_t length) {
  for (int32_t i = 0; i < length; ++i) {
    if (arhValues[i] == nullptr) continue;
    uint32_t is = 0;
    if (YResult r = YTypeIsInstanceOfType(hType, arhValues[i], &is); r < 0) return r;
    if (is == 0) return Fail(kInvalidCast, "Source object is not of destination type");
  }
  return kOk;
}

// The member operations (dynamic members, properties, invoke, event
// handlers, default property name) stay YObject's until the boxed members
// come with the reflection members: seam "box members".
constexpr TypeDecl kValueDecl{
    .szName = u"YValue",
    .typeCode = YTCValue,
    .kind = kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(YValueInstance),
    .base = kObjectBase,
    .attributes = YAPublic,
    .object = {.pDispose = &DisposeValue,
               .pEquals = &EqualsValue,
               .pHash = &HashValue,
               .pToString = &ToStringValue},
};

}  // namespace

YResult CreateBox(HYType hType, uint32_t attributes, void *pValues, uint64_t valuesSize,
                  int32_t valuesLength, int32_t hasValue, HYValue *phValue) {
  Y_CHECK_NULL(hType);
  YType *pType = T(hType);
  if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
  const bool promote = (attributes & kPromote) != 0;
  if (YResult r = YTypeNormalizeAttributes(hType, 0, &attributes); r < 0) return r;
  if ((attributes & YAArray) == 0 && valuesLength != 1)
    return Fail(kInvalidArgument,
                "attributes does not specify yaArray and valuesLength is not one");
  attributes &= ~kStdValueBits;
  if (YResult r = YTypeCheckValuesSize(pType, pValues, valuesSize, valuesLength); r < 0) return r;
  Y_CHECK_NULL(phValue);
  const bool single = (attributes & YAArray) == 0;
  const bool isObject = IsObjectKind(pType->kind);
  if (single) {
    void *word = nullptr;
    if (IsWordKind(pType)) memcpy(&word, pValues, sizeof(word));
    if (((attributes & YANullable) != 0 && hasValue == 0) || (IsWordKind(pType) && word == nullptr)) {
      if (promote) YFree(pValues);
      *phValue = nullptr;
      return kOk;
    }
    if (isObject) {
      uint32_t isBox = 0, isType = 0;
      YTypeIsInstanceOfTypeP(&YValueTypeOf, word, &isBox);
      if (isBox != 0) YTypeIsInstanceOfType(hType, word, &isType);
      if (isType != 0) {
        // Promoted, the buffer's reference becomes the result's.
        if (promote)
          YFree(pValues);
        else
          YObjectRef(word);
        *phValue = word;
        return kOk;
      }
    }
  }
  if (promote) {
    // The box adopts the buffer only once nothing can fail.
    if (isObject)
      if (YResult r = CheckInstances(hType, static_cast<HYObject *>(pValues), valuesLength);
          r < 0)
        return r;
    HYValue hBox = nullptr;
    if (YResult r = AllocBox(hType, attributes, valuesSize, &hBox); r < 0) return r;
    Box(hBox)->pData = pValues;
    Box(hBox)->length = valuesLength;
    *phValue = hBox;
    return kOk;
  }
  HYValue hBox = nullptr;
  if (YResult r = AllocBox(hType, attributes, valuesSize, &hBox); r < 0) return r;
  YValueRecord *box = Box(hBox);
  YResult r = YAlloc(valuesSize, &box->pData);
  if (r >= 0) {
    if (isObject) {
      // Each handle tested against the type and referenced.
      r = CheckInstances(hType, static_cast<HYObject *>(pValues), valuesLength);
      if (r >= 0) {
        if (valuesSize != 0) memcpy(box->pData, pValues, valuesSize);
        for (int32_t i = 0; i < valuesLength; ++i)
          if (HYObject h = static_cast<HYObject *>(pValues)[i]; h != nullptr) YObjectRef(h);
      }
    } else if (pType->pCopyValue == nullptr) {
      if (valuesSize != 0) memcpy(box->pData, pValues, valuesSize);
    } else {
      r = YValueConvertRaw(hType, attributes, pValues, valuesSize, valuesLength, 1, nullptr,
                           nullptr, nullptr, hType, attributes & ~static_cast<uint32_t>(YANullable),
                           box->pData, valuesSize, valuesLength, nullptr, nullptr, nullptr,
                           nullptr, 0, nullptr);
    }
  }
  if (r < 0) {
    YObjectUnref(hBox);
    return r;
  }
  box->length = valuesLength;
  *phValue = hBox;
  return kOk;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YValueTypeOf(HYType *phType) { return DeclaredType<kValueDecl>::TypeOf(phType); }

Y_API YResult YValueCreateRaw(HYType hType, uint32_t attributes, void *pValues,
                              uint64_t valuesSize, int32_t valuesLength, int32_t hasValue,
                              HYValue *phValue) {
  return CreateBox(hType, attributes, pValues, valuesSize, valuesLength, hasValue, phValue);
}

Y_API YResult YValueCreate(HYType hType, void *pValue, uint64_t valueSize, int32_t hasValue,
                           uint32_t attributes, HYValue *phValue) {
  return CreateBox(hType, attributes & ~static_cast<uint32_t>(YAArray), pValue, valueSize, 1,
                   hasValue, phValue);
}

Y_API YResult YValueCreateP(YTypeOfProc pTypeOf, void *pValue, uint64_t valueSize,
                            int32_t hasValue, uint32_t attributes, HYValue *phValue) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return YValueCreate(held.hType, pValue, valueSize, hasValue, attributes, phValue);
}

#define Y_VALUE_CREATOR(Suffix, Type, C)                                                   \
  Y_API YResult YValueCreateFrom##Suffix(C value, uint32_t attributes, HYValue *phValue) { \
    return YValueCreateP(&Type##TypeOf, &value, sizeof(C), 1, attributes & ~kPromote,     \
                         phValue);                                                         \
  }
Y_VALUE_TYPED_ROWS(Y_VALUE_CREATOR)
#undef Y_VALUE_CREATOR

Y_API YResult YValueCreateFromStringN(HYString hValue, uint32_t attributes, HYValue *phValue) {
  return YValueCreateP(&YStringTypeOf, &hValue, sizeof(hValue), 1, attributes & ~kPromote,
                       phValue);
}

Y_API YResult YValueCreateFromStringA(const char *szValue, uint32_t attributes,
                                      HYValue *phValue) {
  YString header;
  HYString hWrapper = nullptr;
  if (YResult r = YStringCreateWrapperA(szValue, -1, &header, &hWrapper); r < 0) return r;
  YResult r = YValueCreateFromStringN(hWrapper, attributes, phValue);
  YStringFree(hWrapper);
  return r;
}

Y_API YResult YValueCreateFromStringW(const YWChar *szValue, uint32_t attributes,
                                      HYValue *phValue) {
  YString header;
  HYString hWrapper = nullptr;
  if (YResult r = YStringCreateWrapperW(szValue, -1, &header, &hWrapper); r < 0) return r;
  YResult r = YValueCreateFromStringN(hWrapper, attributes, phValue);
  YStringFree(hWrapper);
  return r;
}

namespace {

// The object and callback creators and readers: hType of the right kind.
YResult CheckHandleKind(HYType hType, bool object) {
  Y_CHECK_NULL(hType);
  if (!TypeIsAvailable(T(hType))) return FailTypeNotAvailable();
  const uint32_t bit = object ? Y_TYPE_KIND_OBJECT : Y_TYPE_KIND_CALLBACK;
  if ((T(hType)->kind & bit) == 0)
    return Fail(kInvalidArgument, object ? "The specified type is non-object"
                                         : "The specified type is non-callback");
  return kOk;
}

YResult CreateFromHandle(HYType hType, void *handle, uint32_t attributes, HYValue *phValue,
                         bool object) {
  if (YResult r = CheckHandleKind(hType, object); r < 0) return r;
  return CreateBox(hType, attributes & ~(kPromote | YAArray), &handle, 8, 1, 1, phValue);
}

YResult CreateFromHandleP(YTypeOfProc pTypeOf, void *handle, uint32_t attributes,
                          HYValue *phValue, bool object) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return CreateFromHandle(held.hType, handle, attributes, phValue, object);
}

}  // namespace

Y_API YResult YValueCreateFromObject(HYType hType, HYObject hObject, uint32_t attributes,
                                     HYValue *phValue) {
  return CreateFromHandle(hType, hObject, attributes, phValue, true);
}
Y_API YResult YValueCreateFromObjectP(YTypeOfProc pTypeOf, HYObject hObject, uint32_t attributes,
                                      HYValue *phValue) {
  return CreateFromHandleP(pTypeOf, hObject, attributes, phValue, true);
}
Y_API YResult YValueCreateFromCallback(HYType hType, HYCallback hCallback, uint32_t attributes,
                                       HYValue *phValue) {
  return CreateFromHandle(hType, hCallback, attributes, phValue, false);
}
Y_API YResult YValueCreateFromCallbackP(YTypeOfProc pTypeOf, HYCallback hCallback,
                                        uint32_t attributes, HYValue *phValue) {
  return CreateFromHandleP(pTypeOf, hCallback, attributes, phValue, false);
}

namespace ycore {

// The custom creators of the box and the array: pointers with callbacks.
YResult CreateCustom(void *pValues, int32_t valuesLength, uint32_t attributes, HYCallback hFree,
                     HYCallback hHash, HYCallback hEquals, bool array, HYValue *phValue) {
  if (hFree == nullptr) return FailArg(kArgumentNull, "hFree");
  Y_CHECK_NULL(phValue);
  if (valuesLength < 0) return FailArg(kArgumentNull, "valuesLength");
  HeldType held;
  if (YResult r = YPointerTypeOf(&held.hType); r < 0) return r;
  attributes &= ~static_cast<uint32_t>(YANullable);
  attributes = array ? attributes | YAArray : attributes & ~(kPromote | YAArray);
  HYValue hBox = nullptr;
  if (YResult r = CreateBox(held.hType, attributes, pValues, uint64_t{8} * valuesLength,
                            valuesLength, 1, &hBox);
      r < 0)
    return r;
  if (hBox == nullptr) return Fail(kNullObject);
  YValueRecord *box = Box(hBox);
  YCallbackSet(hFree, &box->hFree);
  YCallbackSet(hHash, &box->hHash);
  YCallbackSet(hEquals, &box->hEquals);
  *phValue = hBox;
  return kOk;
}

// Makes the three callbacks from procedure and parameter pairs, runs the
// creation and releases them on every path.
YResult CreateCustomFromProcs(void *pValues, int32_t valuesLength, void *freeProc,
                              void *freeParam, void *hashProc, void *hashParam, void *equalsProc,
                              void *equalsParam, uint32_t attributes, bool array,
                              HYValue *phValue) {
  HYCallback callbacks[3] = {};
  void *procs[3] = {freeProc, hashProc, equalsProc};
  void *params[3] = {freeParam, hashParam, equalsParam};
  YResult r = kOk;
  for (int i = 0; i < 3 && r >= 0; ++i)
    if (procs[i] != nullptr || params[i] != nullptr)
      r = YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(procs[i]), params[i], &callbacks[i]);
  if (r >= 0)
    r = CreateCustom(pValues, valuesLength, attributes, callbacks[0], callbacks[1], callbacks[2],
                     array, phValue);
  for (HYCallback h : callbacks)
    if (h != nullptr) YCallbackFree(h);
  return r;
}

}  // namespace ycore

Y_API YResult YValueCreateCustom(void *pValue, YValueFreeProc freeProc, void *freeParam,
                                 YValueHashProc hashProc, void *hashParam,
                                 YValueEqualsProc equalsProc, void *equalsParam,
                                 uint32_t attributes, HYValue *phValue) {
  return CreateCustomFromProcs(&pValue, 1, reinterpret_cast<void *>(freeProc), freeParam,
                               reinterpret_cast<void *>(hashProc), hashParam,
                               reinterpret_cast<void *>(equalsProc), equalsParam, attributes,
                               false, phValue);
}

Y_API YResult YValueCreateCustomN(void *pValue, HYCallback hFree, HYCallback hHash,
                                  HYCallback hEquals, uint32_t attributes, HYValue *phValue) {
  return CreateCustom(&pValue, 1, attributes, hFree, hHash, hEquals, false, phValue);
}

// Reading.

Y_API YResult YValueGetValueType(HYValue hValue, HYType *phType) {
  Y_CHECK_NULL(hValue);
  Y_CHECK_NULL(phType);
  HYType hType = Box(hValue)->hValueType;
  if (hType != nullptr) YObjectRef(hType);
  *phType = hType;
  return kOk;
}

Y_API YResult YValueGetTypeCode(HYValue hValue, YTypeCode *pResult) {
  Y_CHECK_NULL(hValue);
  Y_CHECK_NULL(pResult);
  return YTypeGetTypeCode(Box(hValue)->hValueType, pResult);
}

Y_API YResult YValueGetAttributes(HYValue hValue, uint32_t *pResult) {
  Y_CHECK_NULL(hValue);
  Y_CHECK_NULL(pResult);
  *pResult = Box(hValue)->attributes;
  return kOk;
}

Y_API YResult YValueGetPtr(HYValue hValue, void **pResult) {
  Y_CHECK_NULL(hValue);
  Y_CHECK_NULL(pResult);
  *pResult = Box(hValue)->pData;
  return kOk;
}

Y_API YResult YValueGetSize(HYValue hValue, uint64_t *pResult) {
  Y_CHECK_NULL(hValue);
  Y_CHECK_NULL(pResult);
  *pResult = Box(hValue)->size;
  return kOk;
}

Y_API YResult YValueGetFree(HYValue hValue, HYCallback *phCallback) {
  Y_CHECK_NULL(hValue);
  Y_CHECK_NULL(phCallback);
  HYCallback hFree = Box(hValue)->hFree;
  if (hFree == nullptr) {
    *phCallback = nullptr;
    return kOk;
  }
  return YCallbackClone(hFree, phCallback);
}

// Conversion out of a box.

Y_API YResult YValueToValue(HYValue hValue, HYType hType, uint32_t attributes, HYString hFormat,
                            void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(hValue);
  return ConvertOut(hValue, hType, attributes & ~kReaderDropped, hFormat, pValue, valueSize, 1,
                    nullptr, 0);
}

Y_API YResult YValueToValueP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes,
                             HYString hFormat, void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return YValueToValue(hValue, held.hType, attributes, hFormat, pValue, valueSize);
}

Y_API YResult YValueToValueRaw(HYValue hValue, HYType hType, uint32_t attributes,
                               HYString hFormat, void *pValues, uint64_t valuesSize,
                               int32_t valuesLength) {
  Y_CHECK_NULL(hValue);
  return ConvertOut(hValue, hType, attributes & ~(YANullable | kStdValueBits), hFormat, pValues,
                    valuesSize, valuesLength, nullptr, 0);
}

#define Y_VALUE_READER(Suffix, Type, C)                                               \
  Y_API YResult YValueTo##Suffix(HYValue hValue, uint32_t attributes, HYString hFormat, \
                                 C *pResult) {                                        \
    return YValueToValueP(hValue, &Type##TypeOf, attributes, hFormat, pResult, sizeof(C)); \
  }
Y_VALUE_TYPED_ROWS(Y_VALUE_READER)
#undef Y_VALUE_READER

Y_API YResult YValueToString(HYValue hValue, uint32_t attributes, HYString hFormat,
                             HYString *phString) {
  Y_CHECK_NULL(hValue);
  if (Box(hValue)->hValueType == nullptr) {
    Y_CHECK_NULL(phString);
    return YStringGetEmpty(phString);
  }
  return YValueToValueP(hValue, &YStringTypeOf, attributes, hFormat, phString, 8);
}

namespace {

YResult ToHandle(HYValue hValue, HYType hType, uint32_t attributes, HYString hFormat,
                 void *phResult, bool object) {
  if (YResult r = CheckHandleKind(hType, object); r < 0) return r;
  return YValueToValue(hValue, hType, attributes, hFormat, phResult, 8);
}

YResult ToHandleP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes, HYString hFormat,
                  void *phResult, bool object) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return ToHandle(hValue, held.hType, attributes, hFormat, phResult, object);
}

}  // namespace

Y_API YResult YValueToObject(HYValue hValue, HYType hType, uint32_t attributes, HYString hFormat,
                             HYObject *phResult) {
  return ToHandle(hValue, hType, attributes, hFormat, phResult, true);
}
Y_API YResult YValueToObjectP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes,
                              HYString hFormat, HYObject *phResult) {
  return ToHandleP(hValue, pTypeOf, attributes, hFormat, phResult, true);
}
Y_API YResult YValueToCallback(HYValue hValue, HYType hType, uint32_t attributes,
                               HYString hFormat, HYCallback *phResult) {
  return ToHandle(hValue, hType, attributes, hFormat, phResult, false);
}
Y_API YResult YValueToCallbackP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes,
                                HYString hFormat, HYCallback *phResult) {
  return ToHandleP(hValue, pTypeOf, attributes, hFormat, phResult, false);
}

Y_API YResult YValueSet(HYValue hValue, HYType hType, uint32_t attributes, void *pValue,
                        uint64_t valueSize, int32_t *pHasValue) {
  HeldType value;
  if (YResult r = YValueTypeOf(&value.hType); r < 0) return r;
  return YValueConvertRaw(value.hType, YANone, &hValue, 8, 1, 1, nullptr, nullptr, nullptr, hType,
                          attributes & ~static_cast<uint32_t>(YAArray), pValue, valueSize, 1,
                          pHasValue, nullptr, nullptr, nullptr, 1, nullptr);
}

Y_API YResult YValueSetP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes, void *pValue,
                         uint64_t valueSize, int32_t *pHasValue) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return YValueSet(hValue, held.hType, attributes, pValue, valueSize, pHasValue);
}

// Changing the type of a box.

Y_API YResult YValueChangeTypeRaw(HYValue hValue, void *pSrcGetStdValueCount,
                                  void *pSrcGetStdValue, void *pSrcStdValueParam, HYType hType,
                                  uint32_t attributes, void *pDstGetStdValueCount,
                                  void *pDstGetStdValue, void *pDstStdValueParam,
                                  HYString hFormat, HYValue *phValue) {
  Y_CHECK_NULL(hType);
  if (YResult r = YTypeNormalizeAttributes(hType, 0, &attributes); r < 0) return r;
  Y_CHECK_NULL(phValue);
  YType *pType = T(hType);
  const bool isArray = (attributes & YAArray) != 0, word = IsWordKind(pType);
  if (hValue == nullptr) {
    if (isArray || (attributes & YANullable) != 0 || word) {
      *phValue = nullptr;
      return kOk;
    }
    return Fail(kInvalidCast, "Can not cast NULL YObject to the specified type");
  }
  const YValueRecord *src = Box(hValue);
  uint32_t needed = 1;
  if (!isArray && (pType->typeCode == YTCValue ||
                   (pType->typeCode == kArrayTypeCode && (src->attributes & YAArray) != 0)))
    needed = 0;
  else
    YValueIsConversionNeeded(src->hValueType, src->attributes, hType, attributes, &needed);
  if (needed == 0) {
    YObjectRef(hValue);
    *phValue = hValue;
    return kOk;
  }
  const uint64_t es = ValueSizeOf(pType);
  const int32_t count = isArray ? src->length : 1;
  if (count != 0 && es > UINT64_MAX / static_cast<uint64_t>(count)) return Fail(kOverflow);
  const uint64_t size = es * static_cast<uint64_t>(count);
  HYValue hBox = nullptr;
  if (YResult r = AllocBox(hType, attributes, size, &hBox); r < 0) return r;
  YValueRecord *box = Box(hBox);
  YResult r = YCAlloc(size, &box->pData);
  int32_t hasValue = 1;
  const uint32_t dstAttributes =
      !isArray && !word ? attributes | YANullable : attributes;
  if (r >= 0)
    r = YValueConvertRaw(src->hValueType, src->attributes, src->pData, src->size, src->length, 1,
                         reinterpret_cast<YStdValueCountProc>(pSrcGetStdValueCount),
                         reinterpret_cast<YStdValueItemProc>(pSrcGetStdValue), pSrcStdValueParam,
                         hType, dstAttributes, box->pData, size, count, &hasValue,
                         reinterpret_cast<YStdValueCountProc>(pDstGetStdValueCount),
                         reinterpret_cast<YStdValueItemProc>(pDstGetStdValue), pDstStdValueParam,
                         0, hFormat);
  if (r < 0) {
    YObjectUnref(hBox);
    return r;
  }
  box->length = count;
  box->attributes = attributes & ~(YANullable | kStdValueBits);
  void *first = nullptr;
  if (!isArray && word) memcpy(&first, box->pData, sizeof(first));
  if (hasValue == 0 || (!isArray && word && first == nullptr)) {
    YObjectUnref(hBox);
    *phValue = nullptr;
    return kOk;
  }
  *phValue = hBox;
  return kOk;
}

Y_API YResult YValueChangeType(HYValue hValue, HYType hType, uint32_t attributes,
                               HYString hFormat, HYValue *phValue) {
  return YValueChangeTypeRaw(hValue, nullptr, nullptr, nullptr, hType, attributes & ~kStdValueBits,
                             nullptr, nullptr, nullptr, hFormat, phValue);
}

Y_API YResult YValueChangeTypeP(HYValue hValue, YTypeOfProc pTypeOf, uint32_t attributes,
                                HYString hFormat, HYValue *phValue) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return YValueChangeType(hValue, held.hType, attributes, hFormat, phValue);
}
