// The type record's layout, the YType type and the dispatch helpers.
#include <atomic>
#include <cstddef>

#include "core/check.h"
#include "core/level_facts.h"
#include "core/member_records.h"
#include "core/object_internal.h"
#include "core/object_seams.h"
#include "core/type_decl.h"
#include "core/type_lookup.h"
#include "core/type_names.h"
#include "core/type_registry.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/type.h"
#include "ycore/type_query.h"
#include "ycore/value_types.h"

// Other modules fill these records: every offset is part of the interface.
static_assert(offsetof(YObject, refCount) == 0);
static_assert(offsetof(YObject, flags) == 4);
static_assert(offsetof(YObject, hType) == 8);
static_assert(offsetof(YObject, disposed) == 16);
static_assert(offsetof(YObject, ownerChanged) == 32);
static_assert(offsetof(YObject, propertyChanged) == 48);
static_assert(sizeof(YObject) == 64);

static_assert(offsetof(YType, phVariable) == 64);
static_assert(offsetof(YType, hDisplayName) == 72);
static_assert(offsetof(YType, nameHash) == 80);
static_assert(offsetof(YType, hModule) == 88);
static_assert(offsetof(YType, hBaseType) == 96);
static_assert(offsetof(YType, pModuleOf) == 104);
static_assert(offsetof(YType, pBaseTypeOf) == 112);
static_assert(offsetof(YType, baseSize) == 120);
static_assert(offsetof(YType, size) == 128);
static_assert(offsetof(YType, reserved) == 136);
static_assert(offsetof(YType, baseInstanceSize) == 144);
static_assert(offsetof(YType, instanceSize) == 152);
static_assert(offsetof(YType, typeCode) == 160);
static_assert(offsetof(YType, kind) == 164);
static_assert(offsetof(YType, attributes) == 168);
static_assert(offsetof(YType, pUseInsteadTypeOf) == 176);
static_assert(offsetof(YType, szName) == 184);
static_assert(offsetof(YType, szEnumAbbreviation) == 192);
static_assert(offsetof(YType, arConstants) == 200);
static_assert(offsetof(YType, constantCount) == 208);
static_assert(offsetof(YType, arMethods) == 216);
static_assert(offsetof(YType, methodCount) == 224);
static_assert(offsetof(YType, arProperties) == 232);
static_assert(offsetof(YType, propertyCount) == 240);
static_assert(offsetof(YType, equatable) == 244);
static_assert(offsetof(YType, comparable) == 248);
static_assert(offsetof(YType, parsable) == 252);
static_assert(offsetof(YType, pFreeValue) == 256);
static_assert(offsetof(YType, pCopyValue) == 264);
static_assert(offsetof(YType, pSetValue) == 272);
static_assert(offsetof(YType, pEqualsValue) == 280);
static_assert(offsetof(YType, pCompareValue) == 288);
static_assert(offsetof(YType, pHashValue) == 296);
static_assert(offsetof(YType, pValueToString) == 304);
static_assert(offsetof(YType, pParseValue) == 312);
static_assert(sizeof(YType) == Y_TYPE_RECORD_SIZE && Y_TYPE_RECORD_SIZE == 320);

static_assert(offsetof(YStructType, arFields) == 320);
static_assert(offsetof(YStructType, fieldCount) == 328);
static_assert(sizeof(YStructType) == Y_STRUCT_TYPE_RECORD_SIZE && Y_STRUCT_TYPE_RECORD_SIZE == 336);

static_assert(offsetof(YEnumType, arEnumConstants) == 320);
static_assert(offsetof(YEnumType, enumConstantCount) == 328);
static_assert(offsetof(YEnumType, pEnumAlternativeTypeOf) == 336);
static_assert(sizeof(YEnumType) == Y_ENUM_TYPE_RECORD_SIZE && Y_ENUM_TYPE_RECORD_SIZE == 344);
static_assert(offsetof(YEnumConstantRecord, szName) == 0);
static_assert(offsetof(YEnumConstantRecord, value) == 8);
static_assert(offsetof(YEnumConstantRecord, attributes) == 12);
static_assert(sizeof(YEnumConstantRecord) == 16);

static_assert(offsetof(YObjectType, staticInitRunning) == 320);
static_assert(offsetof(YObjectType, staticInitDone) == 324);
static_assert(offsetof(YObjectType, fieldBaseOffset) == 328);
static_assert(offsetof(YObjectType, pOwnerTypeOf) == 336);
static_assert(offsetof(YObjectType, arConstructors) == 344);
static_assert(offsetof(YObjectType, constructorCount) == 352);
static_assert(offsetof(YObjectType, arEvents) == 360);
static_assert(offsetof(YObjectType, eventCount) == 368);
static_assert(offsetof(YObjectType, arpObjectParts) == 376);
static_assert(offsetof(YObjectType, objectPartCount) == 384);
static_assert(offsetof(YObjectType, arpCollectionParts) == 392);
static_assert(offsetof(YObjectType, collectionPartCount) == 400);
static_assert(offsetof(YObjectType, arpDictionaryParts) == 408);
static_assert(offsetof(YObjectType, dictionaryPartCount) == 416);
static_assert(offsetof(YObjectType, arpArrayCollectionParts) == 424);
static_assert(offsetof(YObjectType, arrayCollectionPartCount) == 432);
static_assert(offsetof(YObjectType, pStaticInit) == 440);
static_assert(offsetof(YObjectType, pStaticUninit) == 448);
static_assert(offsetof(YObjectType, pInit) == 456);
static_assert(offsetof(YObjectType, pDispose) == 464);
static_assert(offsetof(YObjectType, cloneable) == 472);
static_assert(offsetof(YObjectType, serializable) == 476);
static_assert(offsetof(YObjectType, memorySerializable) == 480);
static_assert(offsetof(YObjectType, reservedFlag) == 484);
// Operations 5 to 33, one word each from word 61 on.
static_assert(offsetof(YObjectType, pCreate) == 61 * 8);
static_assert(offsetof(YObjectType, pFree) == 62 * 8);
static_assert(offsetof(YObjectType, pEquals) == 63 * 8);
static_assert(offsetof(YObjectType, pCompare) == 64 * 8);
static_assert(offsetof(YObjectType, pHash) == 65 * 8);
static_assert(offsetof(YObjectType, pToString) == 66 * 8);
static_assert(offsetof(YObjectType, pParse) == 67 * 8);
static_assert(offsetof(YObjectType, pGetOwner) == 68 * 8);
static_assert(offsetof(YObjectType, pSetFlags) == 69 * 8);
static_assert(offsetof(YObjectType, pClone) == 70 * 8);
static_assert(offsetof(YObjectType, pGetDynamicMethods) == 71 * 8);
static_assert(offsetof(YObjectType, pGetDynamicProperties) == 72 * 8);
static_assert(offsetof(YObjectType, pGetDynamicEvents) == 73 * 8);
static_assert(offsetof(YObjectType, pReset) == 74 * 8);
static_assert(offsetof(YObjectType, pGetProperty) == 75 * 8);
static_assert(offsetof(YObjectType, pSetProperty) == 76 * 8);
static_assert(offsetof(YObjectType, pResetProperty) == 77 * 8);
static_assert(offsetof(YObjectType, pBeforePropertyWrite) == 78 * 8);
static_assert(offsetof(YObjectType, pCopyProperties) == 79 * 8);
static_assert(offsetof(YObjectType, pCaptureProperties) == 80 * 8);
static_assert(offsetof(YObjectType, pGetDefaultPropertyName) == 81 * 8);
static_assert(offsetof(YObjectType, pInvoke) == 82 * 8);
static_assert(offsetof(YObjectType, pInvokeWithPropertyBag) == 83 * 8);
static_assert(offsetof(YObjectType, pAddEventHandler) == 84 * 8);
static_assert(offsetof(YObjectType, pRemoveEventHandler) == 85 * 8);
static_assert(offsetof(YObjectType, pSaveToStream) == 86 * 8);
static_assert(offsetof(YObjectType, pGetSize) == 87 * 8);
static_assert(offsetof(YObjectType, pSaveToMemory) == 88 * 8);
static_assert(offsetof(YObjectType, pRaisePropertyChanged) == 89 * 8);
static_assert(sizeof(YObjectType) == Y_OBJECT_TYPE_RECORD_SIZE &&
              Y_OBJECT_TYPE_RECORD_SIZE == 720);

namespace ycore {

constinit YObjectType *gTypeRecord = nullptr;

namespace {

constinit YObjectType gTypeTypeRecord{};
constinit HYType gTypeType = nullptr;

// The dispose operation of YType: releases what a type record holds.
YResult TypeDispose(HYObject hObject) {
  if (hObject == nullptr) return FailArg(kArgumentNull, "hObject");
  TypeRecordsChange change;
  YType *pType = AsType(hObject);
  if (YResult r = seam::ReleaseMemberDisplayNames(pType); r < 0) return r;
  if (YResult r = seam::ReleaseString(&pType->hDisplayName); r < 0) return r;
  // The module goes last: it may be the last holder of the library that
  // holds this record.
  HYModule hModule = pType->hModule;
  pType->hModule = nullptr;
  YResult result = kOk;
  // The YType record's base goes when only the YObject record holds it. A
  // base that was static when it was taken and has been dropped since (its
  // module went first) is gone already: there is nothing to release.
  if (pType->header.hType != hObject) {
    if (HYType hBase = pType->hBaseType; hBase != nullptr) {
      pType->hBaseType = nullptr;
      const bool gone = !TypeIsAvailable(AsType(hBase)) && AsObject(hBase)->refCount == 0;
      if (!gone) result = YObjectUnref(hBase);
    }
  }
  // The YObject record's variable goes at the very end of its own disposal.
  if (pType != &gObjectRecord.type) {
    std::atomic_ref<HYType *> link(pType->phVariable);
    if (HYType *phVariable = link.exchange(nullptr, std::memory_order_acq_rel))
      std::atomic_ref<HYType>(*phVariable).store(nullptr, std::memory_order_release);
  }
  if (hModule != nullptr) {
    if (YResult r = YObjectUnref(hModule); r < 0 && result >= 0) result = r;
  }
  return result < 0 ? result : kOk;
}

// YType's properties: the two static switches, then the queries of a
// record, all Public and read-only.
#define Y_TYPE_GET_ROW(Name, pTypeOf, attributes) \
  Y_GET_PROPERTY_ROW(u"" #Name, pTypeOf, YAPublic | (attributes), YTypeGet##Name)
#define Y_TYPE_IS_ROW(Name) Y_GET_PROPERTY_ROW(u"" #Name, YBooleanTypeOf, YAPublic, YType##Name)
#define Y_TYPE_SWITCH_ROW(Name)                                                          \
  Y_PROC_PROPERTY_ROW(u"" #Name, YBooleanTypeOf, YAStatic | YAPublic, nullptr,            \
                      Y_MEMBER_PROC(Get##Name), Y_MEMBER_PROC(Set##Name),                 \
                      Y_MEMBER_PROC(Reset##Name))
YPropertyRecord gTypeProperties[] = {
    Y_TYPE_SWITCH_ROW(ReturnNonPublicMembers),
    Y_TYPE_SWITCH_ROW(ReturnStaticMembers),
    Y_TYPE_GET_ROW(Module, YModuleTypeOf, YACache),
    Y_GET_PROPERTY_ROW(u"Name", YStringTypeOf, YAPublic, YTypeGetNameN),
    Y_TYPE_GET_ROW(BaseType, YTypeTypeOf, YACache),
    Y_TYPE_GET_ROW(TypeCode, YTypeCodeTypeOf, 0),
    Y_TYPE_GET_ROW(RootType, YTypeTypeOf, YACache),
    Y_GET_PROPERTY_ROW(u"RooyTypeCode", YTypeCodeTypeOf, YAPublic, YTypeGetRootTypeCode),
    Y_TYPE_GET_ROW(ValueSize, YSizeTypeTypeOf, 0),
    Y_TYPE_IS_ROW(IsBasic),
    Y_TYPE_IS_ROW(IsPrimitive),
    Y_TYPE_IS_ROW(IsEnum),
    Y_TYPE_IS_ROW(IsStruct),
    Y_TYPE_IS_ROW(IsHandle),
    Y_TYPE_IS_ROW(IsCallback),
    Y_TYPE_IS_ROW(IsObject),
    Y_TYPE_GET_ROW(Attributes, YAttributesTypeOf, 0),
    Y_TYPE_IS_ROW(IsDisposable),
    Y_TYPE_IS_ROW(IsPublic),
    Y_TYPE_IS_ROW(IsStatic),
    Y_TYPE_IS_ROW(IsSealed),
    Y_TYPE_IS_ROW(IsAbstract),
    Y_TYPE_IS_ROW(IsDeprecated),
    Y_TYPE_GET_ROW(UseInsteadType, YTypeTypeOf, YACache),
    Y_TYPE_IS_ROW(IsEquatable),
    Y_TYPE_IS_ROW(IsComparable),
    Y_TYPE_IS_ROW(IsParsable),
    Y_TYPE_IS_ROW(IsSignNeutral),
    Y_TYPE_IS_ROW(IsFlagsEnum),
    Y_TYPE_IS_ROW(IsCloneable),
    Y_TYPE_IS_ROW(IsMemorySerializable),
    Y_TYPE_IS_ROW(IsSerializable),
    Y_TYPE_GET_ROW(OwnerType, YTypeTypeOf, YACache),
    Y_TYPE_IS_ROW(HasOwnerType),
    Y_TYPE_GET_ROW(EnumAlternative, YTypeTypeOf, YACache),
};
#undef Y_TYPE_GET_ROW
#undef Y_TYPE_IS_ROW
#undef Y_TYPE_SWITCH_ROW

// Counted, like the YObject record.
constexpr TypeDecl kTypeDecl{
    .szName = u"YType",
    .kind = kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = Y_TYPE_RECORD_SIZE,
    .base = kObjectBase,
    .attributes = YAPublic | YASealed,
    .headerFlags = 0,
    .properties = gTypeProperties,
    .object = {.pDispose = TypeDispose, .pToString = TypeToString},
};
static_assert(DeclIsSound(kTypeDecl));

}  // namespace

YResult TypeTypeInit(void **ppType) {
  return InitDeclaredRecord(kTypeDecl, &gTypeTypeRecord, ppType);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeTypeOf(HYType *phValue) {
  return ycore::TypeOf(TypeTypeInit, &gTypeType, phValue);
}

Y_API YObjectType *YTypeGetThis(HYObject hObject) {
  if (hObject == nullptr) {
    FailArg(kArgumentNull, "pObject");
    return nullptr;
  }
  HYType hType = AsObject(hObject)->hType;
  if (hType == nullptr) {
    Fail(kNullObject);
    return nullptr;
  }
  if (!TypeIsAvailable(AsType(hType))) {
    FailTypeNotAvailable();
    return nullptr;
  }
  return AsObjectType(hType);
}

Y_API YObjectType *YTypeGetBase(YTypeOfProc pTypeOf) {
  if (pTypeOf == nullptr) {
    FailArg(kArgumentNull, "pTypeOf");
    return nullptr;
  }
  HYType hType = nullptr;
  if (pTypeOf(&hType) < 0) return nullptr;
  if (hType == nullptr) {
    Fail(kNullObject);
    return nullptr;
  }
  YType *pType = AsType(hType);
  HYType hBase = pType->hBaseType;
  if (hBase == nullptr && pType->pBaseTypeOf == YObjectTypeOf) hBase = ObjectRecordIfRegistered();
  const bool available = TypeIsAvailable(pType) && (hBase == nullptr || TypeIsAvailable(AsType(hBase)));
  if (YObjectUnref(hType) < 0) return nullptr;
  if (!available) {
    FailTypeNotAvailable();
    return nullptr;
  }
  return AsObjectType(hBase);
}
