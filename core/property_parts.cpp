// Part properties: the part a property names, created for its owner.
#include "core/property_parts.h"

#include "core/check.h"
#include "core/member_find.h"
#include "core/property_calls.h"
#include "core/text_arg.h"
#include "core/type_registry.h"

namespace ycore {

namespace {

using BaseFinder = YResult (*)(YType *pType, HYString hName, uint32_t nameHash,
                               uint32_t mustExist, uint32_t searchBases, YPartRecord **ppPart);
using Creator = YResult (*)(HYObject hOwner, YPartRecord *pPart, HYObject *phPart);

// One part list: where the owner's record keeps it, how the bases are
// searched, its miss message and the creator of its objects.
struct PartKind {
  YPartRecord **YObjectType::*list;
  int32_t YObjectType::*count;
  uint32_t allowEmptyName;
  BaseFinder findInBases;
  const char *missMessage;
  Creator create;
};

constexpr PartKind kPartKinds[] = {
    {&YObjectType::arpObjectParts, &YObjectType::objectPartCount, 0, YTypeFindObjectPartRecord,
     "Part with the specified name not found", seam::ObjectPartCreate},
    {&YObjectType::arpCollectionParts, &YObjectType::collectionPartCount, 1,
     YTypeFindCollectionRecord, "Collection with the specified name not found",
     seam::CollectionCreate},
    {&YObjectType::arpDictionaryParts, &YObjectType::dictionaryPartCount, 1,
     YTypeFindDictionaryRecord, "Dictionary with the specified name not found",
     seam::DictionaryCreate},
    {&YObjectType::arpArrayCollectionParts, &YObjectType::arrayCollectionPartCount, 1,
     YTypeFindArrayCollectionRecord, "Array collection with the specified name not found",
     seam::ArrayCollectionCreate},
};

}  // namespace

bool IsPartProperty(const YPropertyRecord *pProperty, const YType *pPropType) {
  const uint32_t a = pProperty->attributes;
  if ((a & (YAArray | YANullable | YADefaultValue)) != 0 || pProperty->defaultValue.value == 0)
    return false;
  if ((pPropType->kind & Y_TYPE_KIND_OBJECT) == 0) return false;
  const YTypeCode code = pPropType->typeCode;
  return code >= YTCObjectPart && code <= YTCArrayCollection;
}

YResult CreatePartForRead(const YType *pType, const YPropertyRecord *pProperty,
                          const YType *pPropType, void *pData, PartHolder *pPart) {
  const PartKind &kind = kPartKinds[pPropType->typeCode - YTCObjectPart];
  TextArg name(pProperty->defaultValue.szValue);
  if (name.Result() < 0) return name.Result();
  if (!IsObjectKind(pType->kind)) return Fail(kInvalidArgument, kind.missMessage);
  const YObjectType *pOwner = reinterpret_cast<const YObjectType *>(pType);
  uint32_t hash = 0;
  YPartRecord *pRecord = nullptr;
  if (YResult r = YTypeFindPartRecordInArray(pOwner->*kind.list, pOwner->*kind.count,
                                             kind.allowEmptyName, name.Get(), &hash, &pRecord);
      r < 0)
    return r;
  if (pRecord == nullptr) {
    if (pType->hBaseType == nullptr) return Fail(kInvalidArgument, kind.missMessage);
    if (YResult r = kind.findInBases(AsType(pType->hBaseType), name.Get(), hash, 1, 1, &pRecord);
        r < 0)
      return r;
  }
  const YResult r = kind.create(LoadArg<HYObject>(pData), pRecord, &pPart->hPart);
  return r < 0 ? r : kOk;
}

}  // namespace ycore
