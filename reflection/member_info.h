// The member and part infos as the object runtime makes them: their
// instances, their type records and their creators (not exported).
//
// Every creator makes a new info with one reference for the caller, holding
// a counted reference to the declaring type and a plain pointer to the
// static record; the event, method, property and part infos complete the
// record's display name and hash first. Nothing is written on a failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ycore/member.h"
#include "ycore/member_info.h"
#include "ycore/object.h"
#include "ycore/part_info.h"
#include "ycore/type.h"

namespace ycore {

struct YMemberInfoInstance {
  YObject header;
  HYType hDeclaringType;  // counted
};
static_assert(offsetof(YMemberInfoInstance, hDeclaringType) == 64);
static_assert(sizeof(YMemberInfoInstance) == 72);

// Every info below YMemberInfo adds the pointer to its record.
template <typename Record>
struct YRecordInfoInstance {
  YMemberInfoInstance member;
  Record *pRecord;
};
static_assert(offsetof(YRecordInfoInstance<YMethodRecord>, pRecord) == 72);
static_assert(sizeof(YRecordInfoInstance<YMethodRecord>) == 80);

// The operations YMemberInfo appends to YObject's, and YObjectPartInfo's
// one after them.
struct MemberInfoTail {
  YMemberInfoGetIdProc pGetId;
  YMemberInfoGetNameProc pGetName;
  YMemberInfoGetAttributesProc pGetAttributes;
};
struct PartInfoTail {
  MemberInfoTail member;
  YObjectPartInfoGetObjectPartProc pGetObjectPart;
};

struct YMemberInfoType {
  YObjectType object;
  MemberInfoTail ops;
};
struct YObjectPartInfoType {
  YObjectType object;
  PartInfoTail ops;
};
static_assert(offsetof(YMemberInfoType, ops) == Y_OBJECT_TYPE_RECORD_SIZE);
static_assert(sizeof(YMemberInfoType) == Y_OBJECT_TYPE_RECORD_SIZE + 3 * sizeof(void *));
static_assert(sizeof(YObjectPartInfoType) == Y_OBJECT_TYPE_RECORD_SIZE + 4 * sizeof(void *));

// Stores a counted reference to the declaring type: -11 "hMemberInfo",
// -11 "hDeclaringType".
YResult YMemberInfoInit(HYObject hMemberInfo, HYType hDeclaringType);

// Record pointer checked first, then the out-pointer.
YResult YConstantInfoCreate(HYType hDeclaringType, YConstantRecord *pConstant,
                            HYObject *phConstantInfo);
YResult YEnumConstantInfoCreate(HYType hDeclaringType, YEnumConstantRecord *pEnumConstant,
                                HYObject *phEnumConstantInfo);
YResult YEventInfoCreate(HYType hDeclaringType, YEventRecord *pEvent, HYObject *phEventInfo);
YResult YMethodInfoCreate(HYType hDeclaringType, YMethodRecord *pMethod, HYObject *phMethodInfo);
YResult YPropertyInfoCreate(HYType hDeclaringType, YPropertyRecord *pProperty,
                            HYObject *phPropertyInfo);

// The part infos check the out-pointer first, then (after the allocation)
// the record.
YResult YObjectPartInfoCreate(HYType hDeclaringType, YPartRecord *pPart,
                              HYObject *phObjectPartInfo);
YResult YCollectionInfoCreate(HYType hDeclaringType, YPartRecord *pPart,
                              HYObject *phCollectionInfo);
YResult YArrayCollectionInfoCreate(HYType hDeclaringType, YPartRecord *pPart,
                                   HYObject *phArrayCollectionInfo);
YResult YDictionaryInfoCreate(HYType hDeclaringType, YPartRecord *pPart,
                              HYObject *phDictionaryInfo);
// The part subtypes' shared initialisation: -11 "hObjectPartInfo", -11
// "pPart", the declaring type, the record's completion, the record.
YResult YObjectPartInfoInit(HYObject hObjectPartInfo, HYType hDeclaringType, YPartRecord *pPart);

}  // namespace ycore
