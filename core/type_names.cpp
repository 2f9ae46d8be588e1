// Display names of type records, the name query, the YType to-string
// operation and the look-up of a type by its display name among the loaded
// modules.
#include "core/type_names.h"

#include <atomic>

#include "core/check.h"
#include "core/identifier.h"
#include "core/level_facts.h"
#include "core/member_records.h"
#include "core/object_seams.h"
#include "core/text_arg.h"
#include "core/type_registry.h"
#include "text/string_floor.h"
#include "ycore/identifier.h"
#include "ycore/member.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"

namespace ycore {
namespace {

inline std::atomic_ref<HYString> NameSlot(HYString *phDisplayName) {
  return std::atomic_ref<HYString>(*phDisplayName);
}

inline HYString LoadName(YType *pType) {
  return NameSlot(&pType->hDisplayName).load(std::memory_order_acquire);
}

// Whether a format string has no text: null, or a held form of length 0.
YResult FormatIsEmpty(HYString hFormat, bool *pEmpty) {
  int32_t length = 0;
  if (HoldsWideForm(hFormat)) {
    const char16_t *text = nullptr;
    if (YResult r = ReadFormFast(hFormat, &text, &length); r < 0) return r;
  } else {
    const char *text = nullptr;
    if (YResult r = ReadFormFast(hFormat, &text, &length); r < 0) return r;
  }
  *pEmpty = length == 0;
  return kOk;
}

}  // namespace

YResult CompleteDisplayName(const char16_t *szRawName, HYString *phDisplayName,
                            uint32_t *pHash) {
  std::atomic_ref<uint32_t> hash(*pHash);
  std::atomic_ref<HYString> slot = NameSlot(phDisplayName);
  HYString hName = slot.load(std::memory_order_acquire);
  if (hName == nullptr) {
    HYString hMade = nullptr;
    if (YResult r = FormatDisplayName(szRawName, &hMade); r < 0) return r;
    uint32_t madeHash = 0;
    if (YResult r = StringHash(hMade, &madeHash); r < 0) {
      YStringFree(hMade);
      return r;
    }
    hash.store(madeHash, std::memory_order_relaxed);
    HYString expected = nullptr;
    if (!slot.compare_exchange_strong(expected, hMade, std::memory_order_acq_rel,
                                      std::memory_order_acquire))
      YStringFree(hMade);
    return kOk;
  }
  if (hash.load(std::memory_order_relaxed) == 0) {
    uint32_t nameHash = 0;
    if (YResult r = StringHash(hName, &nameHash); r < 0) return r;
    hash.store(nameHash, std::memory_order_relaxed);
  }
  return kOk;
}

YResult TypeToString(HYObject hObject, HYString hFormat, HYString *phValue) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(phValue);
  YType *pType = AsType(hObject);
  bool formatEmpty = false;
  if (YResult r = FormatIsEmpty(hFormat, &formatEmpty); r < 0) return r;
  if (HYString hName = LoadName(pType); hName != nullptr && formatEmpty)
    return StringReference(hName, phValue);
  if (TypeIsAvailable(pType)) return YTypeIdentifierToStringFNW(pType->szName, hFormat, phValue);
  return YStringCreateFromStrOrCharsW(u"Non-available YType", -1, phValue);
}

namespace {

// Sets the record's display name to null and releases it.
template <typename Record>
void ReleaseName(Record &r) {
  if (HYString h = NameSlot(&r.hDisplayName).exchange(nullptr, std::memory_order_acq_rel))
    YStringFree(h);
}

template <typename Record>
void ReleaseNames(Record *arRecords, int32_t count) {
  if (arRecords == nullptr) return;
  for (int32_t i = 0; i < count; ++i) ReleaseName(arRecords[i]);
}

// Each part record's own name and those of the members it declares.
void ReleasePartNames(YPartRecord **arpParts, int32_t count) {
  if (arpParts == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    YPartRecord *pPart = arpParts[i];
    if (pPart == nullptr) continue;
    ReleaseName(*pPart);
    ReleaseNames(pPart->arMethods, pPart->methodCount);
    ReleaseNames(pPart->arProperties, pPart->propertyCount);
    ReleaseNames(pPart->arEvents, pPart->eventCount);
  }
}

}  // namespace

YResult seam::ReleaseMemberDisplayNames(YType *pType) {
  // The tables go with the record: so does what creation learnt of them.
  gLevelFacts.Forget(pType);
  ReleaseNames(pType->arMethods, pType->methodCount);
  ReleaseNames(pType->arProperties, pType->propertyCount);
  if (IsObjectKind(pType->kind) && pType->size >= Y_OBJECT_TYPE_RECORD_SIZE) {
    YObjectType *o = reinterpret_cast<YObjectType *>(pType);
    ReleaseNames(o->arConstructors, o->constructorCount);
    ReleaseNames(o->arEvents, o->eventCount);
    ReleasePartNames(o->arpObjectParts, o->objectPartCount);
    ReleasePartNames(o->arpCollectionParts, o->collectionPartCount);
    ReleasePartNames(o->arpDictionaryParts, o->dictionaryPartCount);
    ReleasePartNames(o->arpArrayCollectionParts, o->arrayCollectionPartCount);
  }
  int32_t fieldCount = 0;
  YPropertyRecord *arFields = FieldsOf(pType, &fieldCount);
  ReleaseNames(arFields, fieldCount);
  return kOk;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeCompletePropertyRecord(YPropertyRecord *pProperty) {
  Y_CHECK_NULL(pProperty);
  return CompleteDisplayName(pProperty->szName, &pProperty->hDisplayName, &pProperty->nameHash);
}

Y_API YResult YTypeCompleteName(YType *pType) {
  Y_CHECK_NULL(pType);
  if (LoadName(pType) != nullptr) return kOk;
  if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
  return CompleteDisplayName(pType->szName, &pType->hDisplayName, &pType->nameHash);
}

Y_API YResult YTypeGetNameN(HYType hType, HYString *phValue) {
  Y_CHECK_NULL(hType);
  YType *pType = AsType(hType);
  HYString hName = LoadName(pType);
  // A record that has its name answers even after its module dropped it.
  if (hName == nullptr && !TypeIsAvailable(pType)) return FailTypeNotAvailable();
  Y_CHECK_NULL(phValue);
  if (hName == nullptr) {
    if (YResult r = YTypeCompleteName(pType); r < 0) return r;
    hName = LoadName(pType);
  }
  return StringReference(hName, phValue);
}

Y_API YResult YTypeGetTypeWithNameN(HYString hName, uint32_t mustExist, HYType *phValue) {
  Y_CHECK_NULL(phValue);
  HYModule *arhModules = nullptr;
  int32_t moduleCount = 0;
  if (YResult r = YModuleGetLoadedModules(&arhModules, &moduleCount); r < 0) return r;
  HYType hFound = nullptr;
  YResult result = kOk;
  for (int32_t i = 0; i < moduleCount && hFound == nullptr; ++i) {
    result = YModuleGetTypeWithNameN(arhModules[i], hName, 0, &hFound);
    if (result < 0) break;
  }
  if (YResult r = YObjectUnrefArray(arhModules, moduleCount); r < 0) result = r;
  if (result < 0) {
    if (hFound != nullptr) YObjectUnref(hFound);
    return result;
  }
  if (hFound == nullptr && mustExist != 0)
    return Fail(kInvalidArgument, "Type with the specified name not found in any of loaded modules");
  *phValue = hFound;
  return kOk;
}

Y_API YResult YTypeGetTypeWithNameA(const char *szName, uint32_t mustExist, HYType *phValue) {
  TextArg hName(szName);
  if (hName.Result() < 0) return hName.Result();
  return YTypeGetTypeWithNameN(hName.Get(), mustExist, phValue);
}

Y_API YResult YTypeGetTypeWithNameW(const YWChar *szName, uint32_t mustExist, HYType *phValue) {
  TextArg hName(szName);
  if (hName.Result() < 0) return hName.Result();
  return YTypeGetTypeWithNameN(hName.Get(), mustExist, phValue);
}
