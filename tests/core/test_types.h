// Test-local types for the type and object tests: C : B : YObject whose
// levels log their operations, a type whose free operation only disposes,
// and a registration whose record a test fills at will.
#pragma once

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "core/check.h"
#include "ytest.h"
#include "ycore/memory.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "ycore/object.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace testtypes {

inline std::vector<std::string> gLog;
inline bool gCInitFails = false;

inline int32_t Count(const void *h) {
  return std::atomic_ref<int32_t>(const_cast<YObject *>(static_cast<const YObject *>(h))->refCount)
      .load();
}

// B : YObject, one field of its own.
struct BObject {
  YObject header;
  int64_t b;
};
// C : B, counted (its record is not static), so its references show.
struct CObject {
  BObject base;
  int64_t c;
};

inline YObjectType gBRecord{};
inline HYType gBType = nullptr;
inline YObjectType gCRecord{};
inline HYType gCType = nullptr;
inline int32_t gCTypeCountAtDispose = 0;

inline YResult BInit(HYObject h) {
  gLog.push_back("B.init count " + std::to_string(Count(h)));
  return 0;
}
inline YResult BDispose(HYObject) {
  gLog.push_back("B.dispose");
  return 0;
}
inline YResult CInit(HYObject) {
  gLog.push_back("C.init");
  return gCInitFails ? ycore::Fail(-5, "C init failed") : 0;
}
inline YResult CDispose(HYObject) {
  gLog.push_back("C.dispose");
  gCTypeCountAtDispose = Count(gCType);
  return 0;
}

inline YResult BTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gBRecord, u"TestB", sizeof(BObject));
  gBRecord.pInit = BInit;
  gBRecord.pDispose = BDispose;
  *ppType = &gBRecord;
  return 0;
}
inline YResult BTypeOf(HYType *phType) { return ycore::TypeOf(BTypeInit, &gBType, phType); }

inline YResult CTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gCRecord, u"TestC", sizeof(CObject));
  t.header.flags = 0;
  t.pBaseTypeOf = BTypeOf;
  t.baseInstanceSize = sizeof(BObject);
  gCRecord.pInit = CInit;
  gCRecord.pDispose = CDispose;
  *ppType = &gCRecord;
  return 0;
}
inline YResult CTypeOf(HYType *phType) { return ycore::TypeOf(CTypeInit, &gCType, phType); }

// A type whose free operation only disposes: its instances outlive count 0.
inline YObjectType gKeptRecord{};
inline HYType gKeptType = nullptr;
inline YResult KeptTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gKeptRecord, u"TestKept", sizeof(YObject));
  gKeptRecord.pFree = YObjectDispose;
  *ppType = &gKeptRecord;
  return 0;
}
inline YResult KeptTypeOf(HYType *phType) { return ycore::TypeOf(KeptTypeInit, &gKeptType, phType); }

// An enum over YInt32 of the core module with the given constants.
template <size_t N>
constexpr ycore::TypeDecl EnumDecl(const char16_t *szName, const char16_t *szAbbreviation,
                                   YAttributes attributes, const YEnumConstantRecord (&rows)[N]) {
  return ycore::EnumDecl(szName, szAbbreviation, attributes, rows,
                         {YInt32TypeOf, Y_TYPE_RECORD_SIZE, sizeof(int32_t)});
}
inline constexpr YAttributes kPlainEnum = YAPublic | YASignNeutral;
inline constexpr YAttributes kFlagsEnum = YAPublic | YASet | YASignNeutral;

// An object type record over pBase that nothing registers, for code that
// only reads a record's tables.
inline YObjectType LooseObjectType(const char16_t *szName, YType *pBase) {
  YObjectType o{};
  o.type.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
  o.type.size = Y_OBJECT_TYPE_RECORD_SIZE;
  o.type.szName = szName;
  o.type.hBaseType = pBase;
  return o;
}

// A reference to a type for the length of a test.
class TypeRef {
 public:
  explicit TypeRef(YTypeOfProc pTypeOf) { EXPECT_EQ(pTypeOf(&h_), 0); }
  ~TypeRef() { YObjectUnref(h_); }
  TypeRef(const TypeRef &) = delete;
  TypeRef &operator=(const TypeRef &) = delete;
  operator HYType() const { return h_; }

 private:
  HYType h_ = nullptr;
};

// A new instance of a type given by its TypeOf; fails the test when it cannot be made.
inline HYObject Make(YTypeOfProc pTypeOf) {
  HYObject h = nullptr;
  EXPECT_EQ(YTypeAllocInstanceP(pTypeOf, &h), 0);
  return h;
}

// A registration whose record is filled by the current filler on a
// zero-filled, static, core-module record of 800 bytes (room for appended
// operations).
struct AnyRecord {
  YObjectType object;
  void *more[10];
};
inline AnyRecord gAnyRecord{};
inline void (*gFill)(AnyRecord &) = nullptr;

inline YResult AnyTypeInit(void **ppType) {
  ycore::BeginCoreRecord(gAnyRecord, u"TestAny", Y_TYPE_RECORD_SIZE);
  gFill(gAnyRecord);
  *ppType = &gAnyRecord;
  return 0;
}

// Fills the record as an object type over YObject with every slot empty.
inline void ObjectOverYObject(AnyRecord &r) {
  YType &t = r.object.type;
  t.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
  t.pBaseTypeOf = YObjectTypeOf;
  t.baseSize = Y_OBJECT_TYPE_RECORD_SIZE;
  t.size = Y_OBJECT_TYPE_RECORD_SIZE;
  t.baseInstanceSize = sizeof(YObject);
  t.instanceSize = sizeof(YObject);
}

// A basic type of type code UInt32, no base.
inline YType gUInt32Record{};
inline HYType gUInt32Type = nullptr;
inline YResult UInt32TypeInit(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gUInt32Record, u"TestUInt32", Y_TYPE_RECORD_SIZE);
  t.typeCode = YTCUInt32;
  t.kind = Y_TYPE_KIND_BASIC;
  t.instanceSize = 4;
  *ppType = &gUInt32Record;
  return 0;
}
inline YResult UInt32TypeOf(HYType *phType) {
  return ycore::TypeOf(UInt32TypeInit, &gUInt32Type, phType);
}

// A struct type of two 32-bit fields.
inline YStructType gPairRecord{};
inline HYType gPairType = nullptr;
inline YResult PairTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gPairRecord, u"TestPair", Y_STRUCT_TYPE_RECORD_SIZE);
  t.kind = Y_TYPE_KIND_STRUCT;
  t.instanceSize = 8;
  *ppType = &gPairRecord;
  return 0;
}
inline YResult PairTypeOf(HYType *phType) { return ycore::TypeOf(PairTypeInit, &gPairType, phType); }

}  // namespace testtypes
