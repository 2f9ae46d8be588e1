// Part properties: an object property without get procedure or variable
// whose default names one of the owner's parts. A read creates the part
// object for the owner.
#pragma once

#include <cstdint>

#include "core/member_services.h"
#include "ycore/base.h"
#include "ycore/error.h"
#include "ycore/member.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {

// The creators of part objects for an owner, as named seams: each comes
// with its part type and fails -5 until then.
namespace seam {
inline YResult ObjectPartCreate(HYObject hOwner, YPartRecord *pPart, HYObject *phPart) {
  return YObjectPartCreate(hOwner, pPart, phPart);
}
inline YResult CollectionCreate(HYObject, YPartRecord *, HYObject *) {
  return YErrorSetLastC(-5);
}
inline YResult DictionaryCreate(HYObject, YPartRecord *, HYObject *) {
  return YErrorSetLastC(-5);
}
inline YResult ArrayCollectionCreate(HYObject, YPartRecord *, HYObject *) {
  return YErrorSetLastC(-5);
}
}  // namespace seam

// Whether a record without get procedure and value variable exposes a part
// (pPropType is its type).
bool IsPartProperty(const YPropertyRecord *pProperty, const YType *pPropType);

// The part object a read hands on; its reference goes at the end of the read.
struct PartHolder {
  HYObject hPart = nullptr;
  PartHolder() = default;
  PartHolder(const PartHolder &) = delete;
  PartHolder &operator=(const PartHolder &) = delete;
  ~PartHolder() { Release(); }
  YResult Release() {
    HYObject h = hPart;
    hPart = nullptr;
    return h != nullptr ? YObjectUnref(h) : 0;
  }
};

// Finds the part the property names in the owner type (its own list of the
// kind the property's type code selects, else its bases') and creates the
// part object for the owner at pData.
YResult CreatePartForRead(const YType *pType, const YPropertyRecord *pProperty,
                          const YType *pPropType, void *pData, PartHolder *pPart);

}  // namespace ycore
