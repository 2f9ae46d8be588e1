// YBitSet: a fixed number of bits behind an object header. Bit i is bit
// i mod 8 of byte i / 8; the bits past the count stay 0, so whole-byte
// compares and hashes see only the set's own bits.
#include "ycore/bit_set.h"

#include <cstddef>
#include <cstring>

#include "core/check.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "ycore/hash.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {
namespace {

struct BitSet {
  YObject header;
  uint64_t count;
  uint8_t *pBits;
};
static_assert(offsetof(BitSet, count) == 64);
static_assert(offsetof(BitSet, pBits) == 72);
static_assert(sizeof(BitSet) == 80);

BitSet *AsBitSet(HYObject h) { return static_cast<BitSet *>(h); }

uint64_t ByteCount(const BitSet *p) { return (p->count + 7) / 8; }

bool IsBitSet(HYObject hObject);

YResult DisposeBitSet(HYObject hObject) {
  BitSet *p = AsBitSet(hObject);
  YFree(p->pBits);
  p->pBits = nullptr;
  return kOk;
}

YResult EqualsBitSet(HYObject hObject1, HYObject hObject2, uint32_t *pResult) {
  Y_CHECK_NULL(hObject1);
  Y_CHECK_NULL(hObject2);
  // Another type's instance is never equal, and is not read as a bit set.
  bool equal = false;
  if (IsBitSet(hObject2)) {
    const BitSet *a = AsBitSet(hObject1);
    const BitSet *b = AsBitSet(hObject2);
    equal = a->count == b->count && std::memcmp(a->pBits, b->pBits, ByteCount(a)) == 0;
  }
  if (pResult != nullptr) *pResult = equal ? 1 : 0;
  return kOk;
}

// Equal bit sets hash alike (the object's address hash would keep them
// apart in a typed map).
YResult HashBitSet(HYObject hObject, uint32_t *pResult) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(pResult);
  const BitSet *p = AsBitSet(hObject);
  return YHashComputeMurmur2(p->pBits, ByteCount(p), static_cast<uint32_t>(p->count), pResult);
}

YResult CloneBitSet(HYObject hObject, HYObject *phClonedObject) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(phClonedObject);
  const BitSet *p = AsBitSet(hObject);
  HYObject hClone = nullptr;
  if (YResult r = YBitSetCreate(p->count, &hClone); r < 0) return r;
  if (hClone == nullptr) return Fail(kNullObject);
  if (YResult r = YCopy(AsBitSet(hClone)->pBits, p->pBits, ByteCount(p)); r < 0) {
    YObjectUnref(hClone);
    return r;
  }
  *phClonedObject = hClone;
  return kOk;
}

constexpr TypeDecl kBitSetDecl{.szName = u"YBitSet",
                               .kind = kObjectKind,
                               .size = Y_OBJECT_TYPE_RECORD_SIZE,
                               .instanceSize = sizeof(BitSet),
                               .base = kObjectBase,
                               .attributes = static_cast<YAttributes>(YAPublic | YASealed),
                               .object = {.pDispose = &DisposeBitSet,
                                          .pEquals = &EqualsBitSet,
                                          .pHash = &HashBitSet,
                                          .pClone = &CloneBitSet}};

// Sealed: only the type's own instances are bit sets.
bool IsBitSet(HYObject hObject) {
  return AsObject(hObject)->hType == &DeclaredType<kBitSetDecl>::record();
}

// The checks of the element operations after hBitSet's: the signed id
// names a bit of the set.
[[gnu::always_inline]] inline YResult CheckElement(const BitSet *p, int32_t elementId) {
  if (elementId < 0 || static_cast<uint64_t>(elementId) >= p->count) [[unlikely]]
    return FailArg(kArgumentOutOfRange, "elementId");
  return kOk;
}

[[gnu::always_inline]] inline uint8_t Mask(int32_t elementId) {
  return static_cast<uint8_t>(1u << (elementId & 7));
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YBitSetTypeOf(HYType *phType) {
  return DeclaredType<kBitSetDecl>::TypeOf(phType);
}

Y_API YResult YBitSetCreate(uint64_t count, HYObject *phBitSet) {
  Y_CHECK_NULL(phBitSet);
  // The byte count (count + 7) / 8 must exist.
  if (count > UINT64_MAX - 7) return FailArg(kArgumentOutOfRange, "count");
  HYObject hObject = nullptr;
  if (YResult r = YTypeAllocInstanceP(&YBitSetTypeOf, &hObject); r < 0) return r;
  if (hObject == nullptr) return Fail(kNullObject);
  BitSet *p = AsBitSet(hObject);
  p->count = count;
  void *bits = nullptr;
  if (YResult r = YCAlloc(ByteCount(p), &bits); r < 0) {
    YObjectUnref(hObject);
    return r;
  }
  p->pBits = static_cast<uint8_t *>(bits);
  *phBitSet = hObject;
  return kOk;
}

Y_API YResult YBitSetSetElement(HYObject hBitSet, int32_t elementId) {
  Y_CHECK_NULL(hBitSet);
  BitSet *p = AsBitSet(hBitSet);
  if (YResult r = CheckElement(p, elementId); r < 0) return r;
  p->pBits[elementId >> 3] |= Mask(elementId);
  return kOk;
}

Y_API YResult YBitSetClearElement(HYObject hBitSet, int32_t elementId) {
  Y_CHECK_NULL(hBitSet);
  BitSet *p = AsBitSet(hBitSet);
  if (YResult r = CheckElement(p, elementId); r < 0) return r;
  p->pBits[elementId >> 3] &= static_cast<uint8_t>(~Mask(elementId));
  return kOk;
}

Y_API YResult YBitSetIsElementSet(HYObject hBitSet, int32_t elementId, uint32_t *pResult) {
  Y_CHECK_NULL(hBitSet);
  if (pResult == nullptr) [[unlikely]] return FailArg(kArgumentNull, "isSet");
  const BitSet *p = AsBitSet(hBitSet);
  if (YResult r = CheckElement(p, elementId); r < 0) return r;
  *pResult = (p->pBits[elementId >> 3] & Mask(elementId)) != 0 ? 1 : 0;
  return kOk;
}

Y_API YResult YBitSetIsElementNotSet(HYObject hBitSet, int32_t elementId, uint32_t *pResult) {
  if (pResult == nullptr) [[unlikely]] return FailArg(kArgumentNull, "isNotSet");
  Y_CHECK_NULL(hBitSet);
  const BitSet *p = AsBitSet(hBitSet);
  if (YResult r = CheckElement(p, elementId); r < 0) return r;
  *pResult = (p->pBits[elementId >> 3] & Mask(elementId)) != 0 ? 0 : 1;
  return kOk;
}
