// YObjectPartInfo and its three sealed kinds: collections, array
// collections and dictionaries.
#include "core/check.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "reflection/member_info.h"
#include "ycore/string.h"

namespace ycore {
namespace {

using PartInfoInstance = YRecordInfoInstance<YPartRecord>;

YPartRecord *PartOf(HYObject hInfo) { return static_cast<PartInfoInstance *>(hInfo)->pRecord; }

YResult PartId(HYObject, int32_t *pValue) {
  *pValue = 0;
  return kOk;
}
YResult PartName(HYObject hInfo, HYString *phValue) {
  return YStringClone(PartOf(hInfo)->hDisplayName, phValue);
}
YResult PartAttributes(HYObject hInfo, uint32_t *pValue) {
  *pValue = PartOf(hInfo)->attributes;
  return kOk;
}

// The part objects come with the part types; until then every kind's
// GetObjectPart fails -5.
constexpr PartInfoTail kPartInfoTail{
    {&PartId, &PartName, &PartAttributes},
    &NotImplementedOperation<HYObject, HYObject, HYObject *>};

constexpr TypeDecl kObjectPartInfoDecl{
    .szName = u"YObjectPartInfo",
    .kind = kObjectKind,
    .size = sizeof(YObjectPartInfoType),
    .instanceSize = sizeof(PartInfoInstance),
    .base = {YMemberInfoTypeOf, sizeof(YMemberInfoType), sizeof(YMemberInfoInstance)},
    .attributes = YAPublic,
    .tail = kPartInfoTail};

constexpr BaseDecl kPartInfoBase{YObjectPartInfoTypeOf, sizeof(YObjectPartInfoType),
                                 sizeof(PartInfoInstance)};

constexpr TypeDecl PartKindDecl(const char16_t *szName) {
  return TypeDecl{.szName = szName,
                  .kind = kObjectKind,
                  .size = sizeof(YObjectPartInfoType),
                  .instanceSize = sizeof(PartInfoInstance),
                  .base = kPartInfoBase,
                  .attributes = YAPublic | YASealed};
}
constexpr TypeDecl kCollectionInfoDecl = PartKindDecl(u"YCollectionInfo");
constexpr TypeDecl kArrayCollectionInfoDecl = PartKindDecl(u"YArrayCollectionInfo");
constexpr TypeDecl kDictionaryInfoDecl = PartKindDecl(u"YDictionaryInfo");

// Out-pointer, allocation, then the shared initialisation; the new info is
// released when that fails.
YResult CreatePartInfo(YTypeOfProc pTypeOf, const char *outParam, HYType hDeclaringType,
                       YPartRecord *pPart, HYObject *phInfo) {
  if (phInfo == nullptr) return FailArg(kArgumentNull, outParam);
  HYObject hInfo = nullptr;
  if (YResult r = NewInstance(pTypeOf, &hInfo); r < 0) return r;
  if (YResult r = YObjectPartInfoInit(hInfo, hDeclaringType, pPart); r < 0) {
    YObjectUnref(hInfo);
    return r;
  }
  *phInfo = hInfo;
  return kOk;
}

}  // namespace

YResult YObjectPartInfoInit(HYObject hObjectPartInfo, HYType hDeclaringType, YPartRecord *pPart) {
  Y_CHECK_NULL(hObjectPartInfo);
  Y_CHECK_NULL(pPart);
  if (YResult r = YMemberInfoInit(hObjectPartInfo, hDeclaringType); r < 0) return r;
  if (YResult r = YTypeCompletePartRecord(pPart); r < 0) return r;
  static_cast<PartInfoInstance *>(hObjectPartInfo)->pRecord = pPart;
  return kOk;
}

YResult YObjectPartInfoCreate(HYType hDeclaringType, YPartRecord *pPart,
                              HYObject *phObjectPartInfo) {
  return CreatePartInfo(&YObjectPartInfoTypeOf, "phObjectPartInfo", hDeclaringType, pPart,
                        phObjectPartInfo);
}
YResult YCollectionInfoCreate(HYType hDeclaringType, YPartRecord *pPart,
                              HYObject *phCollectionInfo) {
  return CreatePartInfo(&YCollectionInfoTypeOf, "phCollectionInfo", hDeclaringType, pPart,
                        phCollectionInfo);
}
YResult YArrayCollectionInfoCreate(HYType hDeclaringType, YPartRecord *pPart,
                                   HYObject *phArrayCollectionInfo) {
  return CreatePartInfo(&YArrayCollectionInfoTypeOf, "phArrayCollectionInfo", hDeclaringType,
                        pPart, phArrayCollectionInfo);
}
YResult YDictionaryInfoCreate(HYType hDeclaringType, YPartRecord *pPart,
                              HYObject *phDictionaryInfo) {
  return CreatePartInfo(&YDictionaryInfoTypeOf, "phDictionaryInfo", hDeclaringType, pPart,
                        phDictionaryInfo);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectPartInfoTypeOf(HYType *phType) {
  return DeclaredType<kObjectPartInfoDecl, YObjectPartInfoType>::TypeOf(phType);
}
Y_API YResult YCollectionInfoTypeOf(HYType *phType) {
  return DeclaredType<kCollectionInfoDecl, YObjectPartInfoType>::TypeOf(phType);
}
Y_API YResult YArrayCollectionInfoTypeOf(HYType *phType) {
  return DeclaredType<kArrayCollectionInfoDecl, YObjectPartInfoType>::TypeOf(phType);
}
Y_API YResult YDictionaryInfoTypeOf(HYType *phType) {
  return DeclaredType<kDictionaryInfoDecl, YObjectPartInfoType>::TypeOf(phType);
}
