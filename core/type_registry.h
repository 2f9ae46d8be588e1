// The type registry as the rest of the core sees it: the start-up and
// shutdown steps, the dropping of a module's types, and the shared shape of
// every TypeOf function and static type record of the library.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "ycore/core.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {

// Start-up step: the registry monitor and list. Returns 0.
YResult YTypeRegistryInit();
// First step of the teardown: drops every type (YType and YObject last,
// which breaks their mutual references) and ends the registry. Returns 0 or
// the first failure.
YResult YTypeRegistryUninit();
// Drops the types of one module (of every module for null): static uninit
// operations first, then each record's release, last registered first.
YResult YTypeUnregisterModuleTypes(HYModule hModule);
// Start-up step: reads Y_OBJECT_TRACE and Y_OBJECT_TRACE_CALL_STACK.
void YObjectTraceInit();

// Runs the static initialisation of a record; the caller holds the registry
// monitor (YTypeCheckInit takes it).
YResult YTypeStaticInit(YObjectType *pType);

// Attribute normalisation for member records and values: the bits that make
// sense for hType (all dropped for a null hType).
YResult YTypeNormalizeAttributes(HYType hType, uint32_t valueOnly, uint32_t *pAttributes);
YResult YTypeCheckEventAttributes(HYType hType, uint32_t *pValue);
YResult YTypeCheckMethodAttributes(uint32_t *pValue);
YResult YTypeCheckParameterAttributes(HYType hType, uint32_t *pValue);
YResult YTypeCheckPropertyAttributes(HYType hType, uint32_t *pValue);

inline YType *AsType(HYType hType) { return static_cast<YType *>(hType); }
inline YObjectType *AsObjectType(HYType hType) { return static_cast<YObjectType *>(hType); }
inline YObject *AsObject(HYObject hObject) { return static_cast<YObject *>(hObject); }

// A record is available while it holds the address of its handle variable.
inline bool TypeIsAvailable(const YType *pType) {
  return std::atomic_ref<HYType *>(const_cast<HYType *&>(pType->phVariable))
             .load(std::memory_order_acquire) != nullptr;
}

// Handle and object bits without the callback bit.
inline bool IsObjectKind(uint32_t kind) {
  return (kind & (Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_CALLBACK)) ==
         (Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT);
}

// -7 "YType is not available".
[[gnu::always_inline]] inline YResult FailTypeNotAvailable() {
  return Fail(kInvalidOperation, "YType is not available");
}

// The body of every operation whose behaviour comes with a later part:
// -5 "Operation is not implemented". One body for every signature.
template <typename... Args>
YResult NotImplementedOperation(Args...) {
  return Fail(kNotImplemented, "Operation is not implemented");
}

// Begins the init procedure of one of the core's static records: zero-fills
// it and sets the static mark, the core module, the record size, the name,
// type code Other and attributes Public.
template <typename Record>
YType &BeginCoreRecord(Record &record, const char16_t *szName, uint64_t size) {
  static_assert(sizeof(Record) >= sizeof(YType));
  memset(static_cast<void *>(&record), 0, sizeof(Record));
  YType &type = reinterpret_cast<YType &>(record);
  type.header.flags = Y_OBJECT_STATIC_FLAGS;
  type.pModuleOf = YCoreModuleOf;
  type.size = size;
  type.szName = szName;
  type.typeCode = YTCOther;
  type.attributes = YAPublic;
  return type;
}

// The same for an object type of the core derived from YObject: its record
// and instance sizes as given, attributes Public.
template <typename Record>
YType &BeginCoreObjectRecord(Record &record, const char16_t *szName, uint64_t instanceSize) {
  static_assert(sizeof(Record) >= sizeof(YObjectType));
  YType &type = BeginCoreRecord(record, szName, sizeof(Record));
  type.pBaseTypeOf = YObjectTypeOf;
  type.baseSize = Y_OBJECT_TYPE_RECORD_SIZE;
  type.baseInstanceSize = sizeof(YObject);
  type.instanceSize = instanceSize;
  type.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
  return type;
}

// The TypeOf idiom: registers the type on first use, then hands out a new
// reference to the handle in the variable.
[[gnu::always_inline]] inline YResult TypeOf(YTypeInitProc pInit, HYType *phVariable,
                                             HYType *phType) {
  std::atomic_ref<HYType> variable(*phVariable);
  if (variable.load(std::memory_order_acquire) == nullptr) {
    if (YResult r = YTypeRegister(pInit, phVariable); r < 0) return r;
  }
  return YObjectGet(variable.load(std::memory_order_acquire), phType);
}

// A core type that is a plain record: no base, no value operations and no
// members (the caller-owned structures and handle records of the library).
template <const char16_t *kName, uint32_t kKind, uint64_t kInstanceSize>
class CoreRecordType {
 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(Init, &handle_, phType); }

 private:
  static YResult Init(void **ppType) {
    Y_CHECK_NULL(ppType);
    YType &type = BeginCoreRecord(record_, kName, Y_TYPE_RECORD_SIZE);
    type.kind = kKind;
    type.instanceSize = kInstanceSize;
    *ppType = &record_;
    return kOk;
  }

  static constinit inline YType record_{};
  static constinit inline HYType handle_ = nullptr;
};

// A static object type of the core: base YObject, Static and Public, no
// instances and no members of its own yet.
template <const char16_t *kName>
class CoreStaticType {
 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(Init, &handle_, phType); }

 private:
  static YResult Init(void **ppType) {
    Y_CHECK_NULL(ppType);
    BeginCoreObjectRecord(record_, kName, sizeof(YObject)).attributes = YAStatic | YAPublic;
    *ppType = &record_;
    return kOk;
  }

  static constinit inline YObjectType record_{};
  static constinit inline HYType handle_ = nullptr;
};

}  // namespace ycore
