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
#include "ycore/type_query.h"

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

// An object type that can have instances: neither static nor abstract.
[[gnu::always_inline]] inline YResult CheckInstantiable(const YType &type) {
  if (!IsObjectKind(type.kind))
    return Fail(kInvalidArgument, "The specified type is not an object type");
  if (type.attributes & YAStatic)
    return Fail(kInvalidArgument, "The specified hType is static", "hType");
  if (type.attributes & YAAbstract)
    return Fail(kInvalidArgument, "The specified hType is abstract", "hType");
  return kOk;
}

// -7 "YType is not available".
[[gnu::always_inline]] inline YResult FailTypeNotAvailable() {
  return Fail(kInvalidOperation, "YType is not available");
}

// -10 with message (and param) unless hObject is an instance of the type;
// a failing query is returned as it is.
inline YResult CheckInstanceOf(HYType hType, HYObject hObject, const char *message,
                               const char *param = nullptr) {
  uint32_t is = 0;
  if (YResult r = YTypeIsInstanceOfType(hType, hObject, &is); r < 0) return r;
  return is != 0 ? kOk : Fail(kInvalidArgument, message, param);
}
inline YResult CheckInstanceOf(YTypeOfProc pTypeOf, HYObject hObject, const char *message,
                               const char *param = nullptr) {
  uint32_t is = 0;
  if (YResult r = YTypeIsInstanceOfTypeP(pTypeOf, hObject, &is); r < 0) return r;
  return is != 0 ? kOk : Fail(kInvalidArgument, message, param);
}

// The body of every operation whose behaviour comes with a later part:
// -5 "Operation is not implemented". One body for every signature.
template <typename... Args>
YResult NotImplementedOperation(Args...) {
  return Fail(kNotImplemented, "Operation is not implemented");
}

// Records filled by hand, for the tests' own types and for records a
// declaration refuses (the library declares its types: core/type_decl.h).
// Zero-fills the record and sets the static mark, the core module, the
// record size, the name, type code Other and attributes Public.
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

// A new instance of the type pTypeOf gives (one reference); a null instance
// after success is -3.
[[gnu::always_inline]] inline YResult NewInstance(YTypeOfProc pTypeOf, HYObject *phObject) {
  if (YResult r = YTypeAllocInstanceP(pTypeOf, phObject); r < 0) return r;
  return *phObject == nullptr ? Fail(kNullObject) : kOk;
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

}  // namespace ycore
