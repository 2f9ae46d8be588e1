// YArray: the array form of the box. Its creators, element readers and
// copies are one family per typed row, all through the box's creation core
// and the value conversion.
#include <cstring>

#include "core/check.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "reflection/value_convert.h"
#include "reflection/value_internal.h"
#include "reflection/value_rows.h"
#include "ycore/array.h"
#include "ycore/memory.h"
#include "ycore/string.h"

namespace ycore {

namespace {

constexpr uint32_t kStdValueBits = YAStdValues | YAStdValuesExclusive;

constexpr TypeDecl kArrayDecl{
    .szName = u"YArray",
    .typeCode = kArrayTypeCode,
    .kind = kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(YValueInstance),
    .base = {YValueTypeOf, Y_OBJECT_TYPE_RECORD_SIZE, sizeof(YValueInstance)},
    .attributes = YAPublic | YASealed,
};

YResult Create(HYType hType, void *pValues, uint64_t valuesSize, int32_t valuesLength,
               uint32_t attributes, HYArray *phValue) {
  return CreateBox(hType, (attributes & ~static_cast<uint32_t>(YANullable)) | YAArray, pValues,
                   valuesSize, valuesLength, 1, phValue);
}

// The size of a typed family's array: -11 "valuesLength" below zero.
YResult TypedSize(int32_t valuesLength, uint64_t elementSize, uint64_t *pSize) {
  if (valuesLength < 0) return FailArg(kArgumentNull, "valuesLength");
  *pSize = elementSize * static_cast<uint64_t>(valuesLength);  // at most 2^31 * 8
  return kOk;
}

YResult CreateTyped(YTypeOfProc pTypeOf, const void *arValues, int32_t valuesLength,
                    uint64_t elementSize, uint32_t attributes, HYArray *phValue) {
  uint64_t size = 0;
  if (YResult r = TypedSize(valuesLength, elementSize, &size); r < 0) return r;
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return Create(held.hType, const_cast<void *>(arValues), size, valuesLength, attributes, phValue);
}

YResult CheckKind(HYType hType, bool object) {
  Y_CHECK_NULL(hType);
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  if ((AsType(hType)->kind & (object ? Y_TYPE_KIND_OBJECT : Y_TYPE_KIND_CALLBACK)) == 0)
    return Fail(kInvalidArgument, object ? "The specified type is non-object"
                                         : "The specified type is non-callback");
  return kOk;
}

YResult CreateHandles(HYType hType, const void *arValues, int32_t valuesLength,
                      uint32_t attributes, HYArray *phValue, bool object) {
  if (YResult r = CheckKind(hType, object); r < 0) return r;
  uint64_t size = 0;
  if (YResult r = TypedSize(valuesLength, 8, &size); r < 0) return r;
  return Create(hType, const_cast<void *>(arValues), size, valuesLength, attributes, phValue);
}

YResult CreateHandlesP(YTypeOfProc pTypeOf, const void *arValues, int32_t valuesLength,
                       uint32_t attributes, HYArray *phValue, bool object) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return CreateHandles(held.hType, arValues, valuesLength, attributes, phValue, object);
}

// One string per text, the handle array adopted by the new array.
template <typename Char>
YResult CreateFromTexts(const Char *const *arszValues, int32_t valuesLength, uint32_t attributes,
                        HYArray *phValue) {
  if (valuesLength < 0) return FailArg(kArgumentNull, "valuesLength");
  HYString *handles = nullptr;
  if (valuesLength > 0) {
    void *block = nullptr;
    if (YResult r = YCAllocArray(sizeof(HYString), valuesLength, &block); r < 0) return r;
    handles = static_cast<HYString *>(block);
    for (int32_t i = 0; i < valuesLength; ++i) {
      YResult r;
      if constexpr (sizeof(Char) == 1)
        r = YStringCreateFromStrOrCharsA(arszValues[i], -1, &handles[i]);
      else
        r = YStringCreateFromStrOrCharsW(arszValues[i], -1, &handles[i]);
      if (r < 0) {
        YStringFreeArray(handles, i);
        return r;
      }
    }
  }
  HeldType held;
  YResult r = YStringTypeOf(&held.hType);
  if (r >= 0)
    r = Create(held.hType, handles, uint64_t{8} * static_cast<uint64_t>(valuesLength),
               valuesLength, attributes | static_cast<uint32_t>(YAPromoteValue), phValue);
  if (r < 0 && handles != nullptr) YStringFreeArray(handles, valuesLength);
  return r;
}

// Element index of the array into the caller's variable.
YResult GetValueAs(HYArray hArray, int32_t index, HYType hValueType, uint32_t attributes,
                   HYString hFormat, void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(hArray);
  Y_CHECK_NOT_NEGATIVE(index);
  const YValueRecord *box = Box(hArray);
  if (index >= box->length) return FailArg(kArgumentOutOfRange, "index");
  const uint64_t es = box->size / static_cast<uint64_t>(box->length);
  return YValueConvertRaw(box->hValueType, box->attributes & ~static_cast<uint32_t>(YAArray),
                          static_cast<const uint8_t *>(box->pData) + index * es, es, 1, 1,
                          nullptr, nullptr, nullptr, hValueType,
                          attributes & ~(YAArray | YANullable | kStdValueBits), pValue,
                          valueSize, 1, nullptr, nullptr, nullptr, nullptr, 0, hFormat);
}

YResult GetValueAsP(HYArray hArray, int32_t index, YTypeOfProc pTypeOf, uint32_t attributes,
                    HYString hFormat, void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return GetValueAs(hArray, index, held.hType, attributes, hFormat, pValue, valueSize);
}

YResult CopyTo(HYArray hArray, HYType hValueType, uint32_t attributes, HYString hFormat,
               void *pValues, uint64_t valuesSize, int32_t valuesLength) {
  return YValueToValueRaw(hArray, hValueType, attributes | YAArray, hFormat, pValues, valuesSize,
                          valuesLength);
}

YResult CopyToP(HYArray hArray, YTypeOfProc pTypeOf, uint32_t attributes, HYString hFormat,
                void *pValues, uint64_t valuesSize, int32_t valuesLength) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return CopyTo(hArray, held.hType, attributes, hFormat, pValues, valuesSize, valuesLength);
}

YResult CopyToTyped(HYArray hArray, YTypeOfProc pTypeOf, uint64_t elementSize,
                    uint32_t attributes, HYString hFormat, void *arValues,
                    int32_t valuesLength) {
  uint64_t size = 0;
  if (YResult r = TypedSize(valuesLength, elementSize, &size); r < 0) return r;
  return CopyToP(hArray, pTypeOf, attributes, hFormat, arValues, size, valuesLength);
}

YResult CopyToHandles(HYArray hArray, HYType hType, uint32_t attributes, HYString hFormat,
                      void *arValues, int32_t valuesLength, bool object) {
  if (YResult r = CheckKind(hType, object); r < 0) return r;
  uint64_t size = 0;
  if (YResult r = TypedSize(valuesLength, 8, &size); r < 0) return r;
  return CopyTo(hArray, hType, attributes, hFormat, arValues, size, valuesLength);
}

YResult CopyToHandlesP(HYArray hArray, YTypeOfProc pTypeOf, uint32_t attributes,
                       HYString hFormat, void *arValues, int32_t valuesLength, bool object) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return CopyToHandles(hArray, held.hType, attributes, hFormat, arValues, valuesLength, object);
}

YResult GetHandleAs(HYArray hArray, int32_t index, HYType hType, uint32_t attributes,
                    HYString hFormat, void *pValue, bool object) {
  if (YResult r = CheckKind(hType, object); r < 0) return r;
  return GetValueAs(hArray, index, hType, attributes, hFormat, pValue, 8);
}

YResult GetHandleAsP(HYArray hArray, int32_t index, YTypeOfProc pTypeOf, uint32_t attributes,
                     HYString hFormat, void *pValue, bool object) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return GetHandleAs(hArray, index, held.hType, attributes, hFormat, pValue, object);
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YArrayTypeOf(HYType *phType) { return DeclaredType<kArrayDecl>::TypeOf(phType); }

Y_API YResult YArrayCreate(HYType hType, void *pValues, uint64_t valuesSize, int32_t valuesLength,
                           uint32_t attributes, HYArray *phValue) {
  return Create(hType, pValues, valuesSize, valuesLength, attributes, phValue);
}

Y_API YResult YArrayCreateP(YTypeOfProc pTypeOf, void *pValues, uint64_t valuesSize,
                            int32_t valuesLength, uint32_t attributes, HYArray *phValue) {
  Y_CHECK_NULL(pTypeOf);
  HeldType held;
  if (YResult r = pTypeOf(&held.hType); r < 0) return r;
  return Create(held.hType, pValues, valuesSize, valuesLength, attributes, phValue);
}

#define Y_ARRAY_FAMILIES(Suffix, Type, C)                                                       \
  Y_API YResult YArrayCreateFrom##Suffix##Array(C const *arValues, int32_t valuesLength,       \
                                                uint32_t attributes, HYArray *phValue) {       \
    return CreateTyped(&Type##TypeOf, arValues, valuesLength, sizeof(C), attributes, phValue); \
  }                                                                                             \
  Y_API YResult YArrayGetValueAs##Suffix(HYArray hArray, int32_t index, uint32_t attributes,   \
                                         HYString hFormat, C *pValue) {                         \
    return GetValueAsP(hArray, index, &Type##TypeOf, attributes, hFormat, pValue, sizeof(C));  \
  }                                                                                             \
  Y_API YResult YArrayCopyTo##Suffix##Array(HYArray hArray, uint32_t attributes,               \
                                            HYString hFormat, C *arValues,                      \
                                            int32_t valuesLength) {                             \
    return CopyToTyped(hArray, &Type##TypeOf, sizeof(C), attributes, hFormat, arValues,        \
                       valuesLength);                                                           \
  }
Y_VALUE_TYPED_ROWS(Y_ARRAY_FAMILIES)
#undef Y_ARRAY_FAMILIES

Y_API YResult YArrayCreateFromStringArrayN(const HYString *arhValues, int32_t valuesLength,
                                           uint32_t attributes, HYArray *phValue) {
  return CreateTyped(&YStringTypeOf, arhValues, valuesLength, 8, attributes, phValue);
}
Y_API YResult YArrayCreateFromStringArrayA(const char *const *arszValues, int32_t valuesLength,
                                           uint32_t attributes, HYArray *phValue) {
  return CreateFromTexts(arszValues, valuesLength, attributes, phValue);
}
Y_API YResult YArrayCreateFromStringArrayW(const YWChar *const *arszValues, int32_t valuesLength,
                                           uint32_t attributes, HYArray *phValue) {
  return CreateFromTexts(arszValues, valuesLength, attributes, phValue);
}
Y_API YResult YArrayCreateFromCallbackArray(HYType hType, const HYCallback *arValues,
                                            int32_t valuesLength, uint32_t attributes,
                                            HYArray *phValue) {
  return CreateHandles(hType, arValues, valuesLength, attributes, phValue, false);
}
Y_API YResult YArrayCreateFromCallbackArrayP(YTypeOfProc pTypeOf, const HYCallback *arValues,
                                             int32_t valuesLength, uint32_t attributes,
                                             HYArray *phValue) {
  return CreateHandlesP(pTypeOf, arValues, valuesLength, attributes, phValue, false);
}
Y_API YResult YArrayCreateFromObjectArray(HYType hType, const HYObject *arValues,
                                          int32_t valuesLength, uint32_t attributes,
                                          HYArray *phValue) {
  return CreateHandles(hType, arValues, valuesLength, attributes, phValue, true);
}
Y_API YResult YArrayCreateFromObjectArrayP(YTypeOfProc pTypeOf, const HYObject *arValues,
                                           int32_t valuesLength, uint32_t attributes,
                                           HYArray *phValue) {
  return CreateHandlesP(pTypeOf, arValues, valuesLength, attributes, phValue, true);
}

Y_API YResult YArrayCreateCustom(void **arValues, int32_t valuesLength, YValueFreeProc freeProc,
                                 void *freeParam, YValueHashProc hashProc, void *hashParam,
                                 YValueEqualsProc equalsProc, void *equalsParam,
                                 uint32_t attributes, HYArray *phValue) {
  return CreateCustomFromProcs(arValues, valuesLength, reinterpret_cast<void *>(freeProc),
                               freeParam, reinterpret_cast<void *>(hashProc), hashParam,
                               reinterpret_cast<void *>(equalsProc), equalsParam, attributes,
                               true, phValue);
}

Y_API YResult YArrayCreateCustomN(void **arValues, int32_t valuesLength, HYCallback hFree,
                                  HYCallback hHash, HYCallback hEquals, uint32_t attributes,
                                  HYArray *phValue) {
  return CreateCustom(arValues, valuesLength, attributes, hFree, hHash, hEquals, true, phValue);
}

Y_API YResult YArrayGetLength(HYArray hArray, int32_t *pValue) {
  Y_CHECK_NULL(hArray);
  Y_CHECK_NULL(pValue);
  *pValue = Box(hArray)->length;
  return kOk;
}

Y_API YResult YArrayGetValue(HYArray hArray, int32_t index, HYValue *phValue) {
  Y_CHECK_NULL(hArray);
  Y_CHECK_NOT_NEGATIVE(index);
  const YValueRecord *box = Box(hArray);
  if (index >= box->length) return FailArg(kArgumentOutOfRange, "index");
  const uint64_t es = box->size / static_cast<uint64_t>(box->length);
  return CreateBox(box->hValueType, box->attributes & ~static_cast<uint32_t>(YAArray),
                   static_cast<uint8_t *>(box->pData) + index * es, es, 1, 1, phValue);
}

Y_API YResult YArrayGetValueAs(HYArray hArray, int32_t index, HYType hValueType,
                               uint32_t attributes, HYString hFormat, void *pValue,
                               uint64_t valueSize) {
  return GetValueAs(hArray, index, hValueType, attributes, hFormat, pValue, valueSize);
}
Y_API YResult YArrayGetValueAsP(HYArray hArray, int32_t index, YTypeOfProc pTypeOf,
                                uint32_t attributes, HYString hFormat, void *pValue,
                                uint64_t valueSize) {
  return GetValueAsP(hArray, index, pTypeOf, attributes, hFormat, pValue, valueSize);
}
Y_API YResult YArrayGetValueAsString(HYArray hArray, int32_t index, uint32_t attributes,
                                     HYString hFormat, HYString *pValue) {
  return GetValueAsP(hArray, index, &YStringTypeOf, attributes, hFormat, pValue, 8);
}
Y_API YResult YArrayGetValueAsCallback(HYArray hArray, int32_t index, HYType hType,
                                       uint32_t attributes, HYString hFormat,
                                       HYCallback *pValue) {
  return GetHandleAs(hArray, index, hType, attributes, hFormat, pValue, false);
}
Y_API YResult YArrayGetValueAsCallbackP(HYArray hArray, int32_t index, YTypeOfProc pTypeOf,
                                        uint32_t attributes, HYString hFormat,
                                        HYCallback *pValue) {
  return GetHandleAsP(hArray, index, pTypeOf, attributes, hFormat, pValue, false);
}
Y_API YResult YArrayGetValueAsObject(HYArray hArray, int32_t index, HYType hType,
                                     uint32_t attributes, HYString hFormat, HYObject *pValue) {
  return GetHandleAs(hArray, index, hType, attributes, hFormat, pValue, true);
}
Y_API YResult YArrayGetValueAsObjectP(HYArray hArray, int32_t index, YTypeOfProc pTypeOf,
                                      uint32_t attributes, HYString hFormat, HYObject *pValue) {
  return GetHandleAsP(hArray, index, pTypeOf, attributes, hFormat, pValue, true);
}

Y_API YResult YArrayCopyTo(HYArray hArray, HYType hValueType, uint32_t attributes,
                           HYString hFormat, void *pValues, uint64_t valuesSize,
                           int32_t valuesLength) {
  return CopyTo(hArray, hValueType, attributes, hFormat, pValues, valuesSize, valuesLength);
}
Y_API YResult YArrayCopyToP(HYArray hArray, YTypeOfProc pTypeOf, uint32_t attributes,
                            HYString hFormat, void *pValues, uint64_t valuesSize,
                            int32_t valuesLength) {
  return CopyToP(hArray, pTypeOf, attributes, hFormat, pValues, valuesSize, valuesLength);
}
Y_API YResult YArrayCopyToStringArray(HYArray hArray, uint32_t attributes, HYString hFormat,
                                      HYString *arValues, int32_t valuesLength) {
  return CopyToTyped(hArray, &YStringTypeOf, 8, attributes, hFormat, arValues, valuesLength);
}
Y_API YResult YArrayCopyToCallbackArray(HYArray hArray, HYType hType, uint32_t attributes,
                                        HYString hFormat, HYCallback *arValues,
                                        int32_t valuesLength) {
  return CopyToHandles(hArray, hType, attributes, hFormat, arValues, valuesLength, false);
}
Y_API YResult YArrayCopyToCallbackArrayP(HYArray hArray, YTypeOfProc pTypeOf, uint32_t attributes,
                                         HYString hFormat, HYCallback *arValues,
                                         int32_t valuesLength) {
  return CopyToHandlesP(hArray, pTypeOf, attributes, hFormat, arValues, valuesLength, false);
}
Y_API YResult YArrayCopyToObjectArray(HYArray hArray, HYType hType, uint32_t attributes,
                                      HYString hFormat, HYObject *arValues,
                                      int32_t valuesLength) {
  return CopyToHandles(hArray, hType, attributes, hFormat, arValues, valuesLength, true);
}
Y_API YResult YArrayCopyToObjectArrayP(HYArray hArray, YTypeOfProc pTypeOf, uint32_t attributes,
                                       HYString hFormat, HYObject *arValues,
                                       int32_t valuesLength) {
  return CopyToHandlesP(hArray, pTypeOf, attributes, hFormat, arValues, valuesLength, true);
}
