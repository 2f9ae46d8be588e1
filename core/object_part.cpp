// YObjectPart: a named view of an owner object, declared by a part record.
// The members the record declares act on the owner; every other lookup
// goes to the root type's behaviour.
#include "ycore/object_part.h"

#include "core/check.h"
#include "core/member_find.h"
#include "core/member_infos.h"
#include "core/member_services.h"
#include "core/property_access.h"
#include "core/type_decl.h"
#include "core/type_lookup.h"
#include "core/type_registry.h"
#include "reflection/member_info.h"
#include "ycore/list.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type_query.h"

namespace ycore {

static_assert(offsetof(YObjectPartInstance, hOwner) == 64);
static_assert(offsetof(YObjectPartInstance, pPart) == 72);
static_assert(sizeof(YObjectPartInstance) == 80);
static_assert(offsetof(YObjectPartType, pGetObjectPartInfo) == Y_OBJECT_TYPE_RECORD_SIZE);

namespace {

YObjectPartInstance *AsPart(HYObject hObjectPart) {
  return static_cast<YObjectPartInstance *>(hObjectPart);
}

// The info of one member record of the owner's type.
YResult MemberInfoCreate(MemberKind kind, HYType hOwnerType, void *pRecord, HYObject *phInfo) {
  switch (kind) {
    case MemberKind::kMethod:
      return YMethodInfoCreate(hOwnerType, static_cast<YMethodRecord *>(pRecord), phInfo);
    case MemberKind::kProperty:
      return YPropertyInfoCreate(hOwnerType, static_cast<YPropertyRecord *>(pRecord), phInfo);
    case MemberKind::kEvent:
      return YEventInfoCreate(hOwnerType, static_cast<YEventRecord *>(pRecord), phInfo);
  }
  return Fail(kInvalidArgument);
}

// Object operations.

YResult PartDispose(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  YObjectPartInstance *part = AsPart(hObject);
  if (YResult r = YObjectSet(nullptr, &part->hOwner); r < 0) return r;
  part->pPart = nullptr;
  return kOk;
}

YResult PartEquals(HYObject hObject, HYObject hOther, uint32_t *pResult) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(pResult);
  if (hObject == hOther) {
    *pResult = 1;
    return kOk;
  }
  *pResult = 0;
  if (hOther == nullptr || AsObject(hOther)->hType != AsObject(hObject)->hType) return kOk;
  const YObjectPartInstance *a = AsPart(hObject), *b = AsPart(hOther);
  uint32_t ownersEqual = 0;
  if (YResult r = YObjectEquals(a->hOwner, b->hOwner, &ownersEqual); r < 0) return r;
  *pResult = ownersEqual != 0 && a->pPart == b->pPart ? 1 : 0;
  return kOk;
}

// A part without owner (a Static record) hashes as if its owner's hash
// were 0, so that equal static parts hash alike.
YResult PartHash(HYObject hObject, uint32_t *pResult) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(pResult);
  const YObjectPartInstance *part = AsPart(hObject);
  uint32_t ownerHash = 0;
  if (part->hOwner != nullptr) {
    if (YResult r = YObjectGetHashCode(part->hOwner, &ownerHash); r < 0) return r;
  }
  const uint64_t address = reinterpret_cast<uintptr_t>(part->pPart);
  *pResult = ownerHash ^ static_cast<uint32_t>(address ^ (address >> 32));
  return kOk;
}

YResult PartToString(HYObject hObject, HYString, HYString *phValue) {
  Y_CHECK_NULL(hObject);
  const YPartRecord *pPart = AsPart(hObject)->pPart;
  const char16_t *text = pPart != nullptr ? pPart->szName : u"(uninitialized YObjectPart)";
  return YStringCreateFromStrOrCharsW(text, -1, phValue);
}

YResult PartGetOwner(HYObject hObject, HYObject *phOwner) {
  Y_CHECK_NULL(hObject);
  return YObjectGet(AsPart(hObject)->hOwner, phOwner);
}

// The root type's operations, which the part's own type inherits from.
const YObjectType *RootOperations();

// A member of the part record by name acts on the owner: found(owner type,
// record, address of the owner field). A miss, or no part, goes to root().
template <typename Record, YResult (*Find)(YPartRecord *, HYString, uint32_t, uint32_t, Record **),
          typename Found, typename Root>
YResult ThroughPart(HYObject hObjectPart, HYString hName, Found found, Root root) {
  if (hObjectPart == nullptr) return root(RootOperations());
  YObjectPartInstance *part = AsPart(hObjectPart);
  Record *pRecord = nullptr;
  if (YResult r = Find(part->pPart, hName, 0, 0, &pRecord); r < 0) return r;
  if (pRecord == nullptr) return root(RootOperations());
  HYType hOwnerType = nullptr;
  if (YResult r = YObjectGetType(part->hOwner, &hOwnerType); r < 0) return r;
  const YResult r = hOwnerType == nullptr
                        ? Fail(kNullObject)
                        : found(AsType(hOwnerType), pRecord, static_cast<void *>(&part->hOwner));
  if (hOwnerType != nullptr) YObjectUnref(hOwnerType);
  return r;
}

// Properties of the part record are the owner's variables or procedures;
// the owner's before-property-write operation is not called for them.
template <auto ByRecord, auto RootOperation, typename... Value>
YResult PartPropertyCall(HYType hType, HYObject hObjectPart, HYString hName, HYType hValueType,
                         uint32_t attributes, Value... value) {
  return ThroughPart<YPropertyRecord, YObjectPartFindPropertyRecord>(
      hObjectPart, hName,
      [&](YType *pOwnerType, YPropertyRecord *pProperty, void *pOwner) {
        return ByRecord(pOwnerType, pProperty, pOwner, hValueType, attributes, value...);
      },
      [&](const YObjectType *pRoot) {
        return (pRoot->*RootOperation)(hType, hObjectPart, hName, hValueType, attributes,
                                       value...);
      });
}

YResult PartGetProperty(HYType hType, HYObject hObjectPart, HYString hName, HYType hValueType,
                        uint32_t attributes, void *pValue, uint64_t valueSize, int32_t valuesLength,
                        uint32_t *pHasValue) {
  return PartPropertyCall<YTypeGetPropertyValueByRecord, &YObjectType::pGetProperty>(
      hType, hObjectPart, hName, hValueType, attributes, pValue, valueSize, valuesLength,
      pHasValue);
}

YResult PartSetProperty(HYType hType, HYObject hObjectPart, HYString hName, HYType hValueType,
                        uint32_t attributes, const void *pValue, uint64_t valuesSize,
                        int32_t valuesLength, uint32_t hasValue) {
  return PartPropertyCall<YTypeSetPropertyValueByRecord, &YObjectType::pSetProperty>(
      hType, hObjectPart, hName, hValueType, attributes, pValue, valuesSize, valuesLength,
      hasValue);
}

YResult PartResetProperty(HYType hType, HYObject hObjectPart, HYString hName) {
  return ThroughPart<YPropertyRecord, YObjectPartFindPropertyRecord>(
      hObjectPart, hName,
      [&](YType *pOwnerType, YPropertyRecord *pProperty, void *pOwner) {
        return YTypeResetPropertyValueByRecord(pOwnerType, pProperty, pOwner);
      },
      [&](const YObjectType *pRoot) { return pRoot->pResetProperty(hType, hObjectPart, hName); });
}

YResult PartInvoke(HYType hType, HYObject hObjectPart, HYString hName, HYValue *arhParameters,
                   int32_t parameterCount, HYValue *phResult) {
  return ThroughPart<YMethodRecord, YObjectPartFindMethodRecord>(
      hObjectPart, hName,
      [&](YType *pOwnerType, YMethodRecord *pMethod, void *pOwner) {
        return YTypeInvokeMethodRecord(pOwnerType, pMethod, pOwner, arhParameters, parameterCount);
      },
      [&](const YObjectType *pRoot) {
        return pRoot->pInvoke(hType, hObjectPart, hName, arhParameters, parameterCount, phResult);
      });
}

YResult PartInvokeWithPropertyBag(HYType hType, HYObject hObjectPart, HYString hName,
                                  HYPropertyBag hParameters, HYValue *phResult) {
  return ThroughPart<YMethodRecord, YObjectPartFindMethodRecord>(
      hObjectPart, hName,
      [&](YType *pOwnerType, YMethodRecord *pMethod, void *pOwner) {
        return YTypeInvokeMethodRecordWithPropertyBag(pOwnerType, pMethod, pOwner, hParameters,
                                                      phResult);
      },
      [&](const YObjectType *pRoot) {
        return pRoot->pInvokeWithPropertyBag(hType, hObjectPart, hName, hParameters, phResult);
      });
}

// The event record's procedures receive the part object as the owner.
template <auto Worker, auto RootOperation>
YResult PartEventHandler(HYType hType, HYObject hObjectPart, HYString hName, HYType hCallbackType,
                         HYCallback hCallback) {
  return ThroughPart<YEventRecord, YObjectPartFindEventRecord>(
      hObjectPart, hName,
      [&](YType *, YEventRecord *pEvent, void *) {
        return Worker(pEvent, hObjectPart, hCallbackType, hCallback);
      },
      [&](const YObjectType *pRoot) {
        return (pRoot->*RootOperation)(hType, hObjectPart, hName, hCallbackType, hCallback);
      });
}

// Dynamic members: the part record's members of one kind that the switches
// let through, each an info of the owner's type wrapped in a descriptor.
struct DynamicKind {
  MemberKind kind;
  const char *arrayName;
  const char *countName;
  YObjectGetDynamicMembersProc YObjectType::*rootOperation;
};
constexpr DynamicKind kDynamicMethods{MemberKind::kMethod, "parhMethods", "pMethodCount",
                                      &YObjectType::pGetDynamicMethods};
constexpr DynamicKind kDynamicProperties{MemberKind::kProperty, "parhProperties", "pPropertyCount",
                                         &YObjectType::pGetDynamicProperties};
constexpr DynamicKind kDynamicEvents{MemberKind::kEvent, "parhEvents", "pEventCount",
                                     &YObjectType::pGetDynamicEvents};

// The kind's table of a part record: each row's address and attributes.
struct MemberRow {
  void *pRecord;
  uint32_t attributes;
};
template <typename Record>
MemberRow RowOf(Record *arRecords, int32_t i) {
  return {&arRecords[i], arRecords[i].attributes};
}
int32_t RowCount(const YPartRecord *pPart, MemberKind kind) {
  switch (kind) {
    case MemberKind::kMethod:
      return pPart->arMethods != nullptr ? pPart->methodCount : 0;
    case MemberKind::kProperty:
      return pPart->arProperties != nullptr ? pPart->propertyCount : 0;
    case MemberKind::kEvent:
      return pPart->arEvents != nullptr ? pPart->eventCount : 0;
  }
  return 0;
}
MemberRow Row(YPartRecord *pPart, MemberKind kind, int32_t i) {
  switch (kind) {
    case MemberKind::kMethod:
      return RowOf(pPart->arMethods, i);
    case MemberKind::kProperty:
      return RowOf(pPart->arProperties, i);
    case MemberKind::kEvent:
      return RowOf(pPart->arEvents, i);
  }
  return {};
}

bool MemberIsListed(uint32_t attributes) {
  return ((attributes & YAPublic) != 0 || ReturnNonPublicMembers()) &&
         ((attributes & YAStatic) == 0 || ReturnStaticMembers());
}

// The descriptors collected so far; released unless detached.
class DescriptorList {
 public:
  ~DescriptorList() {
    if (!started_) return;
    HYObject *handles = nullptr;
    if (YListGetStart(&list_, sizeof(HYObject), nullptr, reinterpret_cast<void **>(&handles)) >=
        0) {
      for (int32_t i = 0; i < list_.count; ++i) YObjectUnref(handles[i]);
    }
    YListDispose(&list_);
  }
  YResult Add(HYObject hDescriptor) {
    if (!started_) {
      if (YResult r = YListInit(&list_, sizeof(HYObject), nullptr); r < 0) {
        YObjectUnref(hDescriptor);
        return r;
      }
      started_ = true;
    }
    const YResult r = YListAdd(&list_, nullptr, &hDescriptor, sizeof(HYObject));
    if (r < 0) YObjectUnref(hDescriptor);
    return r;
  }
  YResult Detach(HYObject **parhMembers, int32_t *pCount) {
    *parhMembers = nullptr;
    *pCount = 0;
    if (!started_) return kOk;
    if (YResult r = YListDetachArray(&list_, sizeof(HYObject), nullptr,
                                     reinterpret_cast<void **>(parhMembers), pCount);
        r < 0)
      return r;
    YListDispose(&list_);
    started_ = false;
    return kOk;
  }

 private:
  YList list_{};
  bool started_ = false;
};

template <const DynamicKind &Kind>
YResult PartDynamicMembers(HYType hType, HYObject hObjectPart, HYObject **parhMembers,
                           int32_t *pCount) {
  if (parhMembers == nullptr) return FailArg(kArgumentNull, Kind.arrayName);
  if (pCount == nullptr) return FailArg(kArgumentNull, Kind.countName);
  if (hObjectPart == nullptr)
    return (RootOperations()->*Kind.rootOperation)(hType, hObjectPart, parhMembers, pCount);
  YObjectPartInstance *part = AsPart(hObjectPart);
  HYType hOwnerType = nullptr;
  if (YResult r = YObjectGetType(part->hOwner, &hOwnerType); r < 0) return r;
  DescriptorList list;
  YResult r = kOk;
  const int32_t count = part->pPart != nullptr ? RowCount(part->pPart, Kind.kind) : 0;
  for (int32_t i = 0; i < count && r >= 0; ++i) {
    const MemberRow row = Row(part->pPart, Kind.kind, i);
    if (!MemberIsListed(row.attributes)) continue;
    HYObject hInfo = nullptr, hDescriptor = nullptr;
    if (r = MemberInfoCreate(Kind.kind, hOwnerType, row.pRecord, &hInfo); r < 0) break;
    r = gReflectDescriptorCreate(Kind.kind, hInfo, &hDescriptor);
    YObjectUnref(hInfo);
    if (r >= 0) r = list.Add(hDescriptor);
  }
  if (r >= 0) r = list.Detach(parhMembers, pCount);
  if (hOwnerType != nullptr) YObjectUnref(hOwnerType);
  return r;
}

// The appended operation: the info of the part's record.
YResult PartGetObjectPartInfo(HYObject hObjectPart, HYObject *phValue) {
  Y_CHECK_NULL(hObjectPart);
  const YObjectPartInstance *part = AsPart(hObjectPart);
  if (part->hOwner == nullptr) return Fail(kNullObject);
  // A record that no type of the owner's chain declares gives no info: the
  // lookup leaves the out-parameter as it was.
  if (phValue != nullptr) *phValue = nullptr;
  return YTypeGetObjectPartInfoForRecord(AsObject(part->hOwner)->hType, part->pPart, phValue);
}

constexpr YObjectPartGetInfoProc kPartTail = &PartGetObjectPartInfo;

constexpr TypeDecl kObjectPartDecl{
    .szName = u"YObjectPart",
    .typeCode = YTCObjectPart,
    .kind = kObjectKind,
    .size = sizeof(YObjectPartType),
    .instanceSize = sizeof(YObjectPartInstance),
    .base = kObjectBase,
    .attributes = YAPublic,
    .object =
        {
            .pDispose = &PartDispose,
            .pEquals = &PartEquals,
            .pHash = &PartHash,
            .pToString = &PartToString,
            .pGetOwner = &PartGetOwner,
            .pGetDynamicMethods = &PartDynamicMembers<kDynamicMethods>,
            .pGetDynamicProperties = &PartDynamicMembers<kDynamicProperties>,
            .pGetDynamicEvents = &PartDynamicMembers<kDynamicEvents>,
            .pGetProperty = &PartGetProperty,
            .pSetProperty = &PartSetProperty,
            .pResetProperty = &PartResetProperty,
            .pInvoke = &PartInvoke,
            .pInvokeWithPropertyBag = &PartInvokeWithPropertyBag,
            .pAddEventHandler =
                &PartEventHandler<YTypeAddEventHandlerByRecord, &YObjectType::pAddEventHandler>,
            .pRemoveEventHandler = &PartEventHandler<YTypeRemoveEventHandlerByRecord,
                                                     &YObjectType::pRemoveEventHandler>,
        },
    .tail = kPartTail,
};

using PartType = DeclaredType<kObjectPartDecl, YObjectPartType>;

const YObjectType *RootOperations() {
  return AsObjectType(PartType::record().object.type.hBaseType);
}

// The part fields of an instance, checked in the order both callers share.
YResult FillPart(YObjectPartInstance *part, HYObject hOwner, YPartRecord *pPart) {
  Y_CHECK_NULL(pPart);
  if (hOwner == nullptr && (pPart->attributes & YAStatic) == 0)
    return FailArg(kArgumentNull, "hOwner");
  if (YResult r = YObjectSet(hOwner, &part->hOwner); r < 0) return r;
  part->pPart = pPart;
  return kOk;
}

}  // namespace

YResult YObjectPartCreate(HYObject hOwner, YPartRecord *pPart, HYObject *phObjectPart) {
  Y_CHECK_NULL(phObjectPart);
  HYObject hPart = nullptr;
  if (YResult r = NewInstance(&YObjectPartTypeOf, &hPart); r < 0) return r;
  if (YResult r = FillPart(AsPart(hPart), hOwner, pPart); r < 0) {
    YObjectUnref(hPart);
    return r;
  }
  *phObjectPart = hPart;
  return kOk;
}

YResult YObjectPartInit(HYObject hObjectPart, HYObject hOwner, YPartRecord *pPart) {
  Y_CHECK_NULL(hObjectPart);
  return FillPart(AsPart(hObjectPart), hOwner, pPart);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectPartTypeOf(HYType *phValue) { return PartType::TypeOf(phValue); }

Y_API YResult YObjectPartGetObjectPartInfo(HYObjectPart hObjectPart, HYObjectPartInfo *phValue) {
  Y_CHECK_NULL(hObjectPart);
  HYType hType = AsObject(hObjectPart)->hType;
  if (hType == nullptr) return Fail(kNullObject);
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  // Only a part's record has the appended operation.
  if (YResult r = CheckInstanceOf(&YObjectPartTypeOf, hObjectPart,
                                  "The specified hObjectPart is not an instance of YObjectPart",
                                  "hObjectPart");
      r < 0)
    return r;
  const YResult r = static_cast<YObjectPartType *>(hType)->pGetObjectPartInfo(hObjectPart, phValue);
  return r < 0 ? r : kOk;
}
