// Reading, writing and resetting one declared property of one owner, given
// its record. These workers sit behind the property entry points, the
// object parts' property operations, capture and copy, creation (defaults)
// and disposal (release). They call boxes and the value conversion, so no
// floor file includes this header: the floor reaches them through the
// property slots (core/property_slots.h).
//
// pData is the address of the owner's value: for an object owner the
// address of a variable that holds the handle (a null handle for static
// properties), for a struct owner the struct itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "core/object_internal.h"
#include "core/property_calls.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "ycore/base.h"
#include "ycore/member.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {

// Reads the property into the caller's buffer in hValueType under
// attributes. Returns the element count for an Array property (read or
// only counted with a null pValue), else 0.
YResult YTypeGetPropertyValueByRecord(const YType *pType, const YPropertyRecord *pProperty,
                                      void *pData, HYType hValueType, YAttributes attributes,
                                      void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t *pHasValue);

// Writes the property from values of hValueType under attributes (a single
// YValue is unboxed first). Storage writes are range- and standard-value-
// checked and raise PropertyChanged; a set procedure does both itself.
YResult YTypeSetPropertyValueByRecord(const YType *pType, const YPropertyRecord *pProperty,
                                      void *pData, HYType hValueType, YAttributes attributes,
                                      const void *pValue, uint64_t valuesSize,
                                      int32_t valuesLength, uint32_t hasValue);

// Puts one property back to its default (its reset procedure, else its
// DefaultValue constant, else nothing).
YResult YTypeResetPropertyValueByRecord(const YType *pType, const YPropertyRecord *pProperty,
                                        void *pData);

// Gives one property its default. fieldBase null: only a Static property is
// handled; not null: only an instance property.
YResult YTypeApplyPropertyDefault(const YType *pType, const YPropertyRecord *pProperty,
                                  void *pData, uint8_t *fieldBase);

// YTypeApplyPropertyDefault for every record of the level's own table.
YResult YTypeResetDeclaredPropertyValues(const YType *pType, void *pData, uint8_t *fieldBase);

// Every level, root type first: the instance properties of the object at
// pData, or the static ones for a null handle.
YResult YTypeResetPropertyValuesCore(const YType *pType, void *pData);

// Releases the variables one level declares: the instance ones at
// fieldBase, or the static ones for a null fieldBase (which then read as
// empty again).
YResult YTypeReleasePropertyVariables(const YType *pType, uint8_t *fieldBase);

// The two above learn, per level, whether its instances have anything to
// default or release (core/level_facts.h), and pass such levels at once.

// Where a property keeps its value for one owner; a null pointer is a
// variable the record does not have.
struct PropertyStorage {
  void *pValue = nullptr;
  int32_t *pLength = nullptr;
  uint32_t *pHasValue = nullptr;
};

// The type code of the last type of the base chain (YObject's for an
// object type).
YTypeCode RootCodeOf(const YType *pType);

// Whether the owner is an object (its handle at pData; an offset of 0 is
// the header, so no variable).
inline bool IsObjectOwner(const YType *pType) { return (pType->kind & Y_TYPE_KIND_OBJECT) != 0; }

// The owner's field base from pData (null for a null object handle).
inline uint8_t *PropertyFieldBase(const YType *pType, void *pData) {
  if ((pType->kind & (Y_TYPE_KIND_PRIMITIVE | Y_TYPE_KIND_HANDLE)) == 0)
    return static_cast<uint8_t *>(pData);
  void *pointer;
  memcpy(&pointer, pData, sizeof pointer);
  if (pointer == nullptr || !IsObjectOwner(pType)) return static_cast<uint8_t *>(pointer);
  // The object's own type knows where its fields count from.
  const auto *pOwn = static_cast<const YObjectType *>(static_cast<YObject *>(pointer)->hType);
  return static_cast<uint8_t *>(pointer) - (pOwn != nullptr ? pOwn->fieldBaseOffset : 0);
}

// The field base for a property of the owner at pData: -10 "NULL object
// specified" for an instance property of an object owner without object.
inline YResult OwnerFieldBase(const YType *pType, const YPropertyRecord *pProperty, void *pData,
                              uint8_t **pFieldBase) {
  *pFieldBase = PropertyFieldBase(pType, pData);
  if ((pProperty->attributes & YAStatic) == 0 && IsObjectOwner(pType) && *pFieldBase == nullptr)
    return Fail(kInvalidArgument, "NULL object specified");
  return kOk;
}

template <typename T>
inline T *VariableAt(uint8_t *fieldBase, uint64_t offset, bool zeroIsNone) {
  if (fieldBase == nullptr || (zeroIsNone && offset == 0)) return nullptr;
  return reinterpret_cast<T *>(fieldBase + offset);
}

// The variables of a property: its static addresses, or fieldBase plus
// its offsets (for an object owner an offset of 0 is no variable).
inline PropertyStorage PropertyStorageOf(const YType *pType, const YPropertyRecord *pProperty,
                                         uint8_t *fieldBase) {
  PropertyStorage s;
  if ((pProperty->attributes & YAStatic) != 0) {
    s.pValue = pProperty->pStaticValue;
    s.pLength = pProperty->pStaticLength;
    s.pHasValue = pProperty->pStaticHasValue;
    return s;
  }
  const bool zeroIsNone = IsObjectOwner(pType);
  s.pValue = VariableAt<void>(fieldBase, pProperty->valueOffset, zeroIsNone);
  s.pLength = VariableAt<int32_t>(fieldBase, pProperty->lengthOffset, zeroIsNone);
  s.pHasValue = VariableAt<uint32_t>(fieldBase, pProperty->hasValueOffset, zeroIsNone);
  return s;
}

// Drops a type reference taken for a call (null: nothing). Types are
// mostly static objects, whose count never changes: no call for those.
[[gnu::always_inline]] inline YResult ReleaseTypeReference(HYType hType) {
  if (hType == nullptr || IsStaticObject(AsObject(hType))) return kOk;
  return YObjectUnref(hType);
}

// The property's type with one reference, released when the holder goes:
// its TypeOf failure, -11 "hType" for none, -7 for a dropped type.
class PropertyType {
 public:
  PropertyType() = default;
  explicit PropertyType(const YPropertyRecord *pProperty) { Load(pProperty); }
  ~PropertyType() { ReleaseTypeReference(hType_); }
  // Takes the type from the record's procedure; its failure is returned.
  YResult Load(const YPropertyRecord *pProperty);
  PropertyType(const PropertyType &) = delete;
  PropertyType &operator=(const PropertyType &) = delete;
  YResult Result() const { return result_; }
  HYType Get() const { return hType_; }
  const YType *Record() const { return static_cast<const YType *>(hType_); }
  // The bytes of one value (8 for handle and primitive kinds).
  uint64_t ValueSize() const { return ValueSizeOf(Record()); }
  // Releases the reference now; its failure is returned.
  YResult Release() {
    HYType h = hType_;
    hType_ = nullptr;
    return ReleaseTypeReference(h);
  }

 private:
  HYType hType_ = nullptr;
  YResult result_ = 0;
};

// The first steps of a read or write: the owner's field base (see
// OwnerFieldBase), then the property's type.
inline YResult BeginPropertyAccess(const YType *pType, const YPropertyRecord *pProperty,
                                   void *pData, uint8_t **pFieldBase, PropertyType *pPropType) {
  if (YResult r = OwnerFieldBase(pType, pProperty, pData, pFieldBase); r < 0) return r;
  return pPropType->Load(pProperty);
}

// Raises PropertyChanged after a storage change: for an object owner whose
// handle at pData is not null, when the property is Public or YType's
// ReturnNonPublicMembers is on. The handler's failure is returned.
YResult RaisePropertyChangedNow(const YType *pType, const YPropertyRecord *pProperty,
                                void *pData);

YResult ObjectRaisePropertyChanged(HYObject hObject, HYString hPropertyName);

// The same, where nothing would run passed without a call: no object, or
// an object of a type that raises as YObject does and has no callbacks.
[[gnu::always_inline]] inline YResult RaisePropertyChangedAfterWrite(
    const YType *pType, const YPropertyRecord *pProperty, void *pData) {
  if (!IsObjectOwner(pType) || pData == nullptr) return kOk;
  const YObject *pObject = static_cast<const YObject *>(LoadArg<HYObject>(pData));
  if (pObject == nullptr) return kOk;
  if (const HYType hOwn = pObject->hType; hOwn != nullptr && TypeIsAvailable(AsType(hOwn)) &&
      AsObjectType(hOwn)->pRaisePropertyChanged == ObjectRaisePropertyChanged &&
      std::atomic_ref<void *>(const_cast<YEvent &>(pObject->propertyChanged).pCallbacks)
              .load(std::memory_order_acquire) == nullptr)
    return kOk;
  return RaisePropertyChangedNow(pType, pProperty, pData);
}

// Whether one value passes between the two sides as it is: the same type,
// neither side Array nor Nullable. The conversion would only copy it.
inline bool IsSameSingleForm(HYType hSrcType, uint32_t srcAttributes, const YType *pDstType,
                             uint32_t dstAttributes) {
  return hSrcType == pDstType && ((srcAttributes | dstAttributes) & (YAArray | YANullable)) == 0;
}

// Copies (assign: assigns over the destination's value) one value of the
// type through its copy or set value operation, else byte by byte.
YResult PassByOperation(const YType *pType, const void *pSrc, void *pDst, uint64_t size,
                        bool assign);
[[gnu::always_inline]] inline YResult PassSingleValue(const YType *pType, const void *pSrc,
                                                      void *pDst, uint64_t size, bool assign) {
  if (assign ? pType->pSetValue != nullptr : pType->pCopyValue != nullptr)
    return PassByOperation(pType, pSrc, pDst, size, assign);
  // The common widths as single moves.
  switch (size) {
    case 4:
      __builtin_memcpy(pDst, pSrc, 4);
      break;
    case 8:
      __builtin_memcpy(pDst, pSrc, 8);
      break;
    default:
      memcpy(pDst, pSrc, size);
  }
  return kOk;
}

// The values a read or write holds in the property's type: a local buffer
// of 32 bytes for small single values, else a zero-filled block, with the
// count of values in it that are still the holder's to release.
struct ValueBuffer {
  static constexpr uint64_t kLocalSize = 32;
  alignas(16) uint8_t local[kLocalSize];  // zero-filled when used
  void *pBlock = nullptr;
  void *pData = nullptr;
  int32_t held = 0;

  YResult Allocate(uint64_t total, bool allowLocal);
  // Releases the held values and frees the block; a failing release is
  // returned (the block, the holder's alone, is freed all the same).
  YResult Release(const YType *pType) {
    if (pBlock == nullptr && held == 0) return kOk;
    return ReleaseHeld(pType);
  }

 private:
  YResult ReleaseHeld(const YType *pType);
};

// Releases count values of a block through the type's free value operation:
// a null block with a count: -11 "pValue"; a negative count: -12
// "valuesLength is less than zero"; size overflow -8.
YResult DisposeValueBlock(const YType *pType, void *pBlock, int32_t count);

// DisposeValueBlock, then the block is freed; on failure it stays (a
// property that still points to it keeps it).
YResult ReleaseValueBlock(const YType *pType, void *pBlock, int32_t count);

}  // namespace ycore
