// YMemberInfo and the five infos over one member record.
#include "reflection/member_info.h"

#include "core/check.h"
#include "core/member_records.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "ycore/enum.h"
#include "ycore/identifier.h"
#include "ycore/string.h"
#include "ycore/type_query.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

YMemberInfoInstance *AsMemberInfo(HYObject hObject) {
  return static_cast<YMemberInfoInstance *>(hObject);
}

template <typename Record>
Record *RecordOf(HYObject hInfo) {
  return static_cast<YRecordInfoInstance<Record> *>(hInfo)->pRecord;
}

YResult MemberInfoDispose(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  HYType hType = AsMemberInfo(hObject)->hDeclaringType;
  AsMemberInfo(hObject)->hDeclaringType = nullptr;
  if (hType != nullptr) YObjectUnref(hType);
  return kOk;
}

// The four read-only properties, read through the exported getters. A
// procedure's address cannot be cast in a constant expression: the getters
// are stored when the type registers.
constexpr YPropertyRecord ReadOnlyRow(const char16_t *szName, YTypeOfProc pValueTypeOf) {
  YPropertyRecord row{};
  row.szName = szName;
  row.pValueTypeOf = pValueTypeOf;
  row.attributes = YANoWrite | YAPublic;
  return row;
}
constinit YPropertyRecord gMemberInfoProperties[] = {
    ReadOnlyRow(u"DeclaringType", YTypeTypeOf),
    ReadOnlyRow(u"Id", YInt32TypeOf),
    ReadOnlyRow(u"Name", YStringTypeOf),
    ReadOnlyRow(u"Attributes", YAttributesTypeOf),
};
void StoreGetters() {
  gMemberInfoProperties[0].pGet = reinterpret_cast<YMemberProc>(&YMemberInfoGetDeclaringType);
  gMemberInfoProperties[1].pGet = reinterpret_cast<YMemberProc>(&YMemberInfoGetId);
  gMemberInfoProperties[2].pGet = reinterpret_cast<YMemberProc>(&YMemberInfoGetName);
  gMemberInfoProperties[3].pGet = reinterpret_cast<YMemberProc>(&YMemberInfoGetAttributes);
}

constexpr MemberInfoTail kAbstractTail{&NotImplementedOperation<HYObject, int32_t *>,
                                       &NotImplementedOperation<HYObject, HYString *>,
                                       &NotImplementedOperation<HYObject, uint32_t *>};

constexpr TypeDecl kMemberInfoDecl{.szName = u"YMemberInfo",
                                   .kind = kObjectKind,
                                   .size = sizeof(YMemberInfoType),
                                   .instanceSize = sizeof(YMemberInfoInstance),
                                   .base = kObjectBase,
                                   .attributes = YAPublic | YAAbstract,
                                   .properties = gMemberInfoProperties,
                                   .object = {.pDispose = &MemberInfoDispose},
                                   .tail = kAbstractTail};

constinit YMemberInfoType gMemberInfoRecord{};
constinit HYType gMemberInfoHandle = nullptr;

YResult InitMemberInfo(void **ppType) {
  static_assert(DeclIsSound(kMemberInfoDecl));
  StoreGetters();
  return InitDeclaredRecord(kMemberInfoDecl, &gMemberInfoRecord, ppType);
}

// The operations of the infos over one record.
YResult IdZero(HYObject, int32_t *pValue) {
  *pValue = 0;
  return kOk;
}

template <typename Record>
YResult IdOfRecord(HYObject hInfo, int32_t *pValue) {
  *pValue = static_cast<int32_t>(RecordOf<Record>(hInfo)->id);
  return kOk;
}

template <typename Record>
YResult AttributesOfRecord(HYObject hInfo, uint32_t *pValue) {
  *pValue = RecordOf<Record>(hInfo)->attributes;
  return kOk;
}

// Events, methods and properties keep their display name, made at creation.
template <typename Record>
YResult DisplayNameOfRecord(HYObject hInfo, HYString *phValue) {
  return YStringClone(RecordOf<Record>(hInfo)->hDisplayName, phValue);
}

// Constants keep none: it is made again.
YResult ConstantName(HYObject hInfo, HYString *phValue) {
  return YTypeIdentifierToStringW(RecordOf<YConstantRecord>(hInfo)->szName, nullptr, phValue);
}

YResult EnumConstantName(HYObject hInfo, HYString *phValue) {
  HYType hType = AsMemberInfo(hInfo)->hDeclaringType;
  if (hType == nullptr) return Fail(kNullObject);
  return YEnumConstantGetFullName(static_cast<const YEnumType *>(hType),
                                  RecordOf<YEnumConstantRecord>(hInfo), nullptr, phValue);
}

// What tells the five infos apart: their record, names, operations and how
// their record is completed.
struct ConstantKind {
  using Record = YConstantRecord;
  static constexpr const char16_t *kTypeName = u"YConstantInfo";
  static constexpr const char *kRecordParam = "pConstant";
  static constexpr const char *kOutParam = "phConstantInfo";
  static constexpr MemberInfoTail kTail{&IdZero, &ConstantName, &AttributesOfRecord<Record>};
  static YResult Complete(Record *) { return kOk; }  // no display name kept
};
struct EnumConstantKind {
  using Record = YEnumConstantRecord;
  static constexpr const char16_t *kTypeName = u"YEnumConstantInfo";
  static constexpr const char *kRecordParam = "pEnumConstant";
  static constexpr const char *kOutParam = "phEnumConstantInfo";
  static constexpr MemberInfoTail kTail{&IdZero, &EnumConstantName, &AttributesOfRecord<Record>};
  static YResult Complete(Record *) { return kOk; }  // no display name kept
};
template <typename R, YResult (*kComplete)(R *)>
struct NamedKind {
  using Record = R;
  static constexpr MemberInfoTail kTail{&IdOfRecord<R>, &DisplayNameOfRecord<R>,
                                        &AttributesOfRecord<R>};
  static YResult Complete(R *p) { return kComplete(p); }
};
struct EventKind : NamedKind<YEventRecord, &YTypeCompleteEventRecord> {
  static constexpr const char16_t *kTypeName = u"YEventInfo";
  static constexpr const char *kRecordParam = "pEvent";
  static constexpr const char *kOutParam = "phEventInfo";
};
struct MethodKind : NamedKind<YMethodRecord, &YTypeCompleteMethodRecord> {
  static constexpr const char16_t *kTypeName = u"YMethodInfo";
  static constexpr const char *kRecordParam = "pMethod";
  static constexpr const char *kOutParam = "phMethodInfo";
};
struct PropertyKind : NamedKind<YPropertyRecord, &YTypeCompletePropertyRecord> {
  static constexpr const char16_t *kTypeName = u"YPropertyInfo";
  static constexpr const char *kRecordParam = "pProperty";
  static constexpr const char *kOutParam = "phPropertyInfo";
};

constexpr BaseDecl kMemberInfoBase{YMemberInfoTypeOf, sizeof(YMemberInfoType),
                                   sizeof(YMemberInfoInstance)};

template <typename Kind>
constexpr TypeDecl kRecordInfoDecl{.szName = Kind::kTypeName,
                                   .kind = kObjectKind,
                                   .size = sizeof(YMemberInfoType),
                                   .instanceSize = sizeof(YRecordInfoInstance<typename Kind::Record>),
                                   .base = kMemberInfoBase,
                                   .attributes = YAPublic | YASealed,
                                   .tail = Kind::kTail};

template <typename Kind>
YResult KindTypeOf(HYType *phType) {
  return DeclaredType<kRecordInfoDecl<Kind>, YMemberInfoType>::TypeOf(phType);
}

template <typename Kind>
YResult CreateRecordInfo(HYType hDeclaringType, typename Kind::Record *pRecord,
                         HYObject *phInfo) {
  if (pRecord == nullptr) return FailArg(kArgumentNull, Kind::kRecordParam);
  if (phInfo == nullptr) return FailArg(kArgumentNull, Kind::kOutParam);
  HYObject hInfo = nullptr;
  if (YResult r = NewInstance(&KindTypeOf<Kind>, &hInfo); r < 0) return r;
  YResult r = YMemberInfoInit(hInfo, hDeclaringType);
  if (r >= 0) {
    static_cast<YRecordInfoInstance<typename Kind::Record> *>(hInfo)->pRecord = pRecord;
    r = Kind::Complete(pRecord);
  }
  if (r < 0) {
    YObjectUnref(hInfo);
    return r;
  }
  *phInfo = hInfo;
  return kOk;
}

// The exported getters: the handle, the out-pointer, then the operation
// of the info's type.
// Only a member info's record has the operations and its instance the
// declaring type: any other object is refused.
YResult CheckMemberInfo(HYObject hMemberInfo, const void *pOut, const char *outParam) {
  Y_CHECK_NULL(hMemberInfo);
  if (pOut == nullptr) return FailArg(kArgumentNull, outParam);
  HYType hType = AsObject(hMemberInfo)->hType;
  if (hType == nullptr) return Fail(kNullObject);
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  return CheckInstanceOf(&YMemberInfoTypeOf, hMemberInfo,
                         "The specified hMemberInfo is not an instance of YMemberInfo",
                         "hMemberInfo");
}

template <auto MemberInfoTail::*kOperation, typename Out>
YResult CallOperation(HYObject hMemberInfo, Out *pOut, const char *outParam) {
  if (YResult r = CheckMemberInfo(hMemberInfo, pOut, outParam); r < 0) return r;
  HYType hType = AsObject(hMemberInfo)->hType;
  return (static_cast<YMemberInfoType *>(hType)->ops.*kOperation)(hMemberInfo, pOut);
}

}  // namespace

YResult YMemberInfoInit(HYObject hMemberInfo, HYType hDeclaringType) {
  Y_CHECK_NULL(hMemberInfo);
  Y_CHECK_NULL(hDeclaringType);
  if (YResult r = YObjectRef(hDeclaringType); r < 0) return r;
  HYType hOld = AsMemberInfo(hMemberInfo)->hDeclaringType;
  AsMemberInfo(hMemberInfo)->hDeclaringType = hDeclaringType;
  if (hOld != nullptr) YObjectUnref(hOld);
  return kOk;
}

YResult YConstantInfoCreate(HYType hDeclaringType, YConstantRecord *pConstant,
                            HYObject *phConstantInfo) {
  return CreateRecordInfo<ConstantKind>(hDeclaringType, pConstant, phConstantInfo);
}
YResult YEnumConstantInfoCreate(HYType hDeclaringType, YEnumConstantRecord *pEnumConstant,
                                HYObject *phEnumConstantInfo) {
  return CreateRecordInfo<EnumConstantKind>(hDeclaringType, pEnumConstant, phEnumConstantInfo);
}
YResult YEventInfoCreate(HYType hDeclaringType, YEventRecord *pEvent, HYObject *phEventInfo) {
  return CreateRecordInfo<EventKind>(hDeclaringType, pEvent, phEventInfo);
}
YResult YMethodInfoCreate(HYType hDeclaringType, YMethodRecord *pMethod,
                          HYObject *phMethodInfo) {
  return CreateRecordInfo<MethodKind>(hDeclaringType, pMethod, phMethodInfo);
}
YResult YPropertyInfoCreate(HYType hDeclaringType, YPropertyRecord *pProperty,
                            HYObject *phPropertyInfo) {
  return CreateRecordInfo<PropertyKind>(hDeclaringType, pProperty, phPropertyInfo);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YMemberInfoGetDeclaringType(HYObject hMemberInfo, HYType *phValue) {
  if (YResult r = CheckMemberInfo(hMemberInfo, phValue, "phValue"); r < 0) return r;
  return YObjectGet(AsMemberInfo(hMemberInfo)->hDeclaringType, phValue);
}

Y_API YResult YMemberInfoGetId(HYObject hMemberInfo, int32_t *pValue) {
  return CallOperation<&MemberInfoTail::pGetId>(hMemberInfo, pValue, "pValue");
}
Y_API YResult YMemberInfoGetName(HYObject hMemberInfo, HYString *phValue) {
  return CallOperation<&MemberInfoTail::pGetName>(hMemberInfo, phValue, "phValue");
}
Y_API YResult YMemberInfoGetAttributes(HYObject hMemberInfo, uint32_t *pValue) {
  return CallOperation<&MemberInfoTail::pGetAttributes>(hMemberInfo, pValue, "pValue");
}

Y_API YResult YMemberInfoTypeOf(HYType *phType) {
  return TypeOf(&InitMemberInfo, &gMemberInfoHandle, phType);
}
Y_API YResult YConstantInfoTypeOf(HYType *phType) { return KindTypeOf<ConstantKind>(phType); }
Y_API YResult YEnumConstantInfoTypeOf(HYType *phType) {
  return KindTypeOf<EnumConstantKind>(phType);
}
Y_API YResult YEventInfoTypeOf(HYType *phType) { return KindTypeOf<EventKind>(phType); }
Y_API YResult YMethodInfoTypeOf(HYType *phType) { return KindTypeOf<MethodKind>(phType); }
Y_API YResult YPropertyInfoTypeOf(HYType *phType) { return KindTypeOf<PropertyKind>(phType); }
