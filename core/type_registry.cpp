// The process-wide type registry: registration through TypeOf, static
// initialisation once, and the dropping of a module's types.
#include "core/type_registry.h"

#include <atomic>
#include <cstring>

#include "core/check.h"
#include "core/level_facts.h"
#include "core/lifecycle.h"
#include "core/object_internal.h"
#include "core/object_seams.h"
#include "ycore/core.h"
#include "ycore/list.h"
#include "ycore/module.h"
#include "ycore/monitor.h"

namespace ycore {

YResult YTypeInitInstanceLevels(YObjectType *pType, HYObject hObject, uint8_t *fieldBase);

namespace {

struct Registry {
  YMonitor monitor;          // re-entrant: an init procedure registers its base
  uint32_t initialised;      // between YTypeRegistryInit and YTypeRegistryUninit
  YList types;               // HYType in registration order, one reference each
  uint32_t registeringType;  // set while the YType record registers
};

constinit Registry gRegistry{};

bool RegistryInitialised() {
  return std::atomic_ref<uint32_t>(gRegistry.initialised).load(std::memory_order_acquire) != 0;
}

// A module's procedures register types under the module monitor, and a
// type's registration registers its module (through ModuleOf) or runs
// static initialisations that may: two threads taking the two monitors in
// opposite orders would deadlock. The registry monitor is therefore always
// taken inside the module monitor.
class RegistryLock {
 public:
  RegistryLock() {
    ModuleMonitorEnter();
    YMonitorEnter(&gRegistry.monitor);
  }
  ~RegistryLock() {
    YMonitorExit(&gRegistry.monitor);
    ModuleMonitorExit();
  }
  RegistryLock(const RegistryLock &) = delete;
  RegistryLock &operator=(const RegistryLock &) = delete;
};

// Starts the library when the registry is not up yet. A start nested in
// the start-up itself may still find it missing.
YResult EnsureRegistry() {
  if (RegistryInitialised()) return kOk;
  if (YResult r = YModuleCheckInitP(YCoreModuleOf, 0); r < 0) return r;
  if (!RegistryInitialised()) [[unlikely]] return Fail(kInvalidOperation);
  return kOk;
}

constexpr size_t kFirstInheritedSlot = offsetof(YObjectType, pCreate);
constexpr uint32_t kBasicOrPrimitive = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_PRIMITIVE;

// The object operations from operation 5 up to a record size, one word each.
struct OperationSlots {
  uint8_t *record;
  uint64_t end;

  size_t Count() const { return end > kFirstInheritedSlot ? (end - kFirstInheritedSlot) / 8 : 0; }
  void *Get(size_t i) const {
    void *slot;
    memcpy(&slot, record + kFirstInheritedSlot + i * 8, sizeof slot);
    return slot;
  }
  void Set(size_t i, void *slot) const { memcpy(record + kFirstInheritedSlot + i * 8, &slot, 8); }
};

inline void InheritFlag(uint32_t &flag, uint32_t base) {
  if (flag == 0) flag = base;
}
template <typename Proc>
inline void InheritOperation(Proc &operation, Proc base) {
  if (operation == nullptr) operation = base;
}

YResult FailInvalid(const char *message) { return Fail(kInvalidArgument, message); }

void StoreHandle(HYType *phVariable, HYType hType) {
  std::atomic_ref<HYType>(*phVariable).store(hType, std::memory_order_release);
}

void SetLink(YType *pType, HYType *phVariable) {
  std::atomic_ref<HYType *>(pType->phVariable).store(phVariable, std::memory_order_release);
}

YResult ListTypes(HYType hType) { return YListAdd(&gRegistry.types, nullptr, &hType, sizeof hType); }

void UnlistType(HYType hType) {
  int32_t index = -1;
  YListRemove(&gRegistry.types, nullptr, &hType, sizeof hType, &index);
}

// One call of YTypeRegister from the init procedure on: its steps, and the
// undoing of a failure.
class Registration {
 public:
  Registration(YTypeInitProc pCreate, HYType *phType)
      : pCreate_(pCreate), phType_(phType), isType_(pCreate == TypeTypeInit),
        isObject_(pCreate == ObjectTypeInit) {}

  YResult Run() {
    TypeRecordsChange change;
    YResult result = Steps();
    if (result < 0 && record_ != nullptr) Undo();
    if (baseHeld_) YObjectUnref(base_);
    if (module_ != nullptr) YObjectUnref(module_);
    if (ownsMark_) gRegistry.registeringType = 0;
    return result < 0 ? result : kOk;
  }

 private:
  YObjectType &Object() const { return *reinterpret_cast<YObjectType *>(record_); }
  bool IsObject() const { return IsObjectKind(record_->kind); }

  YResult Steps() {
    if (isType_) {
      if (gRegistry.registeringType != 0)
        return Fail(kInvalidOperation, "Recursive registration of YType type");
      gRegistry.registeringType = 1;
      ownsMark_ = true;
    }
    void *pRecord = nullptr;
    if (YResult r = pCreate_(&pRecord); r < 0) return r;
    if (pRecord == nullptr) return Fail(kNullObject);
    record_ = static_cast<YType *>(pRecord);
    if (YResult r = CheckKind(); r < 0) return r;
    if (record_->pBaseTypeOf != nullptr) {
      if (YResult r = CheckBase(); r < 0) return r;
    } else {
      if (YResult r = CheckRoot(); r < 0) return r;
    }
    if ((record_->pFreeValue == nullptr) != (record_->pSetValue == nullptr))
      return FailInvalid("The created YType has DisposeValue without SetValue or vice versa");
    if (IsObject()) {
      OperationSlots slots{reinterpret_cast<uint8_t *>(record_), record_->size};
      for (size_t i = 0; i < slots.Count(); ++i) {
        if (slots.Get(i) == nullptr) return FailInvalid("The created YType has undefined pointer");
      }
    }
    SetLink(record_, phType_);
    if (isObject_) {
      // Made an instance of YType and listed when YType registers.
      StoreHandle(phType_, record_);
      return kOk;
    }
    if (YResult r = MakeTypeInstance(); r < 0) return r;
    record_->hModule = module_;
    module_ = nullptr;
    ownsRegistryReference_ = true;
    if (isType_) {
      Object().pFree = YObjectDispose;  // a type record is disposed, never freed
      if (YResult r = YTypeInitInstance(record_, &gObjectRecord); r < 0) return r;
      objectMadeInstance_ = true;
      if (YResult r = ListTypes(&gObjectRecord); r < 0) return r;
      objectListed_ = true;
    }
    if (base_ != nullptr) {
      if (!baseHeld_) {
        if (YResult r = AddReference(AsObject(base_), false); r < 0) return r;
      }
      baseHeld_ = false;
      record_->hBaseType = base_;
    }
    if (YResult r = ListTypes(record_); r < 0) return r;
    StoreHandle(phType_, record_);
    if (isType_)
      std::atomic_ref<YObjectType *>(gTypeRecord).store(&Object(), std::memory_order_release);
    return kOk;
  }

  YResult CheckKind() const {
    const uint32_t kind = record_->kind;
    const uint32_t attributes = record_->attributes;
    if ((kind & Y_TYPE_KIND_STRUCT) && (kind & kBasicOrPrimitive))
      return FailInvalid("The created struct YType is also basic or primitive");
    if (!(kind & (kBasicOrPrimitive | Y_TYPE_KIND_HANDLE)) &&
        (kind & (Y_TYPE_KIND_ENUM | Y_TYPE_KIND_CALLBACK | Y_TYPE_KIND_OBJECT)))
      return FailInvalid(
          "The created non-base, non-primitive and non-handle YType is an enum, callback or "
          "object");
    if (IsObject()) {
      const bool isStatic = attributes & YAStatic, isSealed = attributes & YASealed,
                 isAbstract = attributes & YAAbstract;
      if (isStatic && isSealed) return FailInvalid("The created object YType is both static and sealed");
      if (isStatic && isAbstract)
        return FailInvalid("The created object YType is both static and abstract");
      if (isAbstract && isSealed)
        return FailInvalid("The created object YType is both abstract and sealed");
    }
    return kOk;
  }

  // The module of a record that is not the core's; the record takes the
  // reference over once it is an instance of YType.
  YResult ObtainModule() {
    if (record_->pModuleOf == nullptr || record_->pModuleOf == YCoreModuleOf) return kOk;
    return record_->pModuleOf(&module_);
  }

  YResult CheckBase() {
    if (YResult r = record_->pBaseTypeOf(&base_); r < 0) return r;
    // During the bootstrap YObjectTypeOf hands its record out unreferenced.
    baseHeld_ = base_ != nullptr && TypeRecord() != nullptr;
    if (base_ == nullptr) return Fail(kNullObject);
    YType &base = *AsType(base_);
    YType &record = *record_;
    const uint32_t kind = record.kind;
    if ((kind & Y_TYPE_KIND_BASIC) &&
        (!(base.kind & Y_TYPE_KIND_BASIC) || (base.kind & Y_TYPE_KIND_ENUM)))
      return FailInvalid("The created basic YType has non-basic or enum base type");
    if ((kind & Y_TYPE_KIND_BASIC) && (kind & Y_TYPE_KIND_ENUM) && base.typeCode != YTCInt32)
      return FailInvalid("The created enum YType has invalid base type");
    if (kind & Y_TYPE_KIND_STRUCT) return FailInvalid("The created struct YType has base type");
    if ((kind & Y_TYPE_KIND_CALLBACK) && base.typeCode != YTCCallback)
      return FailInvalid("The created callback YType has invalid base type");
    if (IsObject()) {
      if (!IsObjectKind(base.kind)) return FailInvalid("The created object YType has non-object base type");
      if (base.attributes & YASealed) return FailInvalid("The created object YType has sealed base type");
    }
    if (YResult r = ObtainModule(); r < 0) return r;
    if (record.pModuleOf == base.pModuleOf) {
      if ((record.attributes & YAPublic) && !(base.attributes & YAPublic))
        return FailInvalid("The created YType has greater visibility than its base type");
    } else if (YResult r = CheckForeignBase(); r < 0) {
      return r;
    }
    if (IsObject()) {
      if (record.size < record.baseSize) return FailInvalid("The created YType size is less than base size");
      if (record.instanceSize < record.baseInstanceSize)
        return FailInvalid("The created YType instance size is less than base instance size");
    }
    if ((kind & Y_TYPE_KIND_BASIC) && record.instanceSize != record.baseInstanceSize)
      return FailInvalid("The created YType instance size is not equal to base instance size");
    for (HYType h = base_; h != nullptr; h = AsType(h)->hBaseType) {
      if (h == record_) return FailInvalid("The created YType has itself in its base type chain");
    }
    Inherit(base);
    return kOk;
  }

  // A base from another module must be public and match the record's idea
  // of its sizes exactly.
  YResult CheckForeignBase() {
    YType &base = *AsType(base_);
    YType &record = *record_;
    if (!TypeIsAvailable(&base)) return FailTypeNotAvailable();
    if (base.hModule == nullptr && base.pModuleOf != nullptr) {
      HYModule hBaseModule = nullptr;
      if (YResult r = base.pModuleOf(&hBaseModule); r < 0) return r;
      if (hBaseModule != nullptr) {
        if (YResult r = YObjectUnref(hBaseModule); r < 0) return r;
      }
    }
    if (!(base.attributes & YAPublic))
      return FailInvalid("The created YType has non-public base type from another module");
    if (record.kind & Y_TYPE_KIND_CALLBACK) {
      record.baseInstanceSize = base.instanceSize;
      record.instanceSize = base.instanceSize;
    }
    if (record.baseSize != base.size || record.baseInstanceSize != base.instanceSize)
      return FailInvalid("The created YType is not compatible with its base type");
    if (base.pModuleOf != YCoreModuleOf)
      std::atomic_ref<uint32_t>(record.header.flags).fetch_and(~Y_OBJECT_STATIC_FLAGS);
    return kOk;
  }

  // Empty inherited slots take the base's; operations 1 to 4 never do.
  void Inherit(const YType &base) {
    YType &record = *record_;
    if (!(record.kind & Y_TYPE_KIND_CALLBACK) && !IsObject()) return;
    InheritFlag(record.equatable, base.equatable);
    InheritFlag(record.comparable, base.comparable);
    InheritFlag(record.parsable, base.parsable);
    InheritOperation(record.pFreeValue, base.pFreeValue);
    InheritOperation(record.pCopyValue, base.pCopyValue);
    InheritOperation(record.pSetValue, base.pSetValue);
    InheritOperation(record.pEqualsValue, base.pEqualsValue);
    InheritOperation(record.pCompareValue, base.pCompareValue);
    InheritOperation(record.pHashValue, base.pHashValue);
    InheritOperation(record.pValueToString, base.pValueToString);
    InheritOperation(record.pParseValue, base.pParseValue);
    if (!IsObject()) return;
    YObjectType &object = Object();
    const YObjectType &baseObject = reinterpret_cast<const YObjectType &>(base);
    InheritFlag(object.cloneable, baseObject.cloneable);
    InheritFlag(object.serializable, baseObject.serializable);
    InheritFlag(object.memorySerializable, baseObject.memorySerializable);
    InheritFlag(object.reservedFlag, baseObject.reservedFlag);
    uint64_t end = record.baseSize;
    if (end > base.size) end = base.size;
    if (end > record.size) end = record.size;
    OperationSlots mine{reinterpret_cast<uint8_t *>(record_), end};
    OperationSlots theirs{reinterpret_cast<uint8_t *>(base_), end};
    for (size_t i = 0; i < mine.Count(); ++i) {
      if (mine.Get(i) == nullptr) mine.Set(i, theirs.Get(i));
    }
  }

  YResult CheckRoot() {
    const uint32_t kind = record_->kind;
    if ((IsObject() && !isObject_) || (kind & (Y_TYPE_KIND_ENUM | Y_TYPE_KIND_CALLBACK)))
      return FailInvalid("The created YType has NULL base type");
    if (record_->baseSize != 0) return Fail(kInvalidArgument, "baseSize is not zero", "baseSize");
    if (record_->baseInstanceSize != 0)
      return Fail(kInvalidArgument, "baseInstanceSize is not zero", "baseInstanceSize");
    return ObtainModule();
  }

  // The record becomes an instance of YType; a failure disposes it again.
  YResult MakeTypeInstance() {
    YResult result = InitAsTypeInstance();
    if (result < 0) {
      if (YResult r = YObjectDispose(record_); r < 0) result = r;
    }
    return result;
  }

  YResult InitAsTypeInstance() {
    YObjectType *pTypeType = isType_ ? &Object() : TypeRecord();
    if (pTypeType == nullptr) {
      if (YResult r = RegisterTypeTypeUnlessRunning(); r < 0) return r;
      pTypeType = TypeRecord();
      if (pTypeType == nullptr) return Fail(kInvalidOperation, "Recursive registration of YType type");
    }
    if (YResult r = CheckInstantiable(pTypeType->type); r < 0) return r;
    if (YResult r = YTypeCheckInit(pTypeType); r < 0) return r;
    if (!isType_) {
      if (YResult r = AddReference(&pTypeType->type.header, false); r < 0) return r;
    }
    record_->header.hType = pTypeType;
    uint8_t *fieldBase = reinterpret_cast<uint8_t *>(record_) - pTypeType->fieldBaseOffset;
    return YTypeInitInstanceLevels(pTypeType, record_, fieldBase);
  }

  void Undo() {
    if (!ownsRegistryReference_) {
      SetLink(record_, nullptr);
    } else {
      if (isType_) {
        if (HYType hBase = record_->hBaseType; hBase != nullptr) {
          record_->hBaseType = nullptr;
          YObjectUnref(hBase);
        }
      }
      std::atomic_ref<uint32_t>(record_->header.flags).fetch_and(~Y_OBJECT_STATIC_FLAGS);
      YObjectUnref(record_);
    }
    if (!isType_) return;
    // Without YType the YObject record is taken back too.
    if (objectMadeInstance_) {
      if (objectListed_) UnlistType(&gObjectRecord);
      YObjectUnref(&gObjectRecord);
    } else {
      SetLink(&gObjectRecord.type, nullptr);
      StoreHandle(&gObjectType, nullptr);
    }
  }

  YTypeInitProc pCreate_;
  HYType *phType_;
  bool isType_;
  bool isObject_;
  YType *record_ = nullptr;
  HYType base_ = nullptr;
  bool baseHeld_ = false;
  HYModule module_ = nullptr;
  bool ownsMark_ = false;
  bool ownsRegistryReference_ = false;
  bool objectMadeInstance_ = false;
  bool objectListed_ = false;
};

HYType TypeAt(int32_t index) {
  HYType hType = nullptr;
  YListGet(&gRegistry.types, index, nullptr, &hType, sizeof hType);
  return hType;
}

int32_t TypeCount() {
  int32_t count = 0;
  YListGetCount(&gRegistry.types, &count);
  return count;
}

bool BelongsTo(const YType *pType, HYModule hModule) {
  return hModule == nullptr || pType->hModule == hModule;
}

}  // namespace

YResult RegisterTypeTypeUnlessRunning() {
  if (YResult r = EnsureRegistry(); r < 0) return r;
  RegistryLock lock;
  if (gRegistry.registeringType != 0 || TypeRecord() != nullptr) return kOk;
  HYType hType = nullptr;
  if (YResult r = YTypeTypeOf(&hType); r < 0) return r;
  const YResult r = YObjectUnref(hType);
  return r < 0 ? r : kOk;
}

YResult YTypeStaticInit(YObjectType *pType) {
  Y_CHECK_NULL(pType);
  std::atomic_ref<uint32_t> done(pType->staticInitDone);
  if (done.load(std::memory_order_acquire) != 0 || pType->staticInitRunning != 0) return kOk;
  pType->staticInitRunning = 1;
  // Every way out clears the running mark, so that a failure is never
  // reported as success later.
  const YResult result = [pType]() -> YResult {
    YObjectType *pBase = nullptr;
    if (HYType hBase = pType->type.hBaseType; hBase != nullptr) {
      if (!TypeIsAvailable(AsType(hBase))) return FailTypeNotAvailable();
      pBase = AsObjectType(hBase);
    } else if (pType->type.pBaseTypeOf == YObjectTypeOf && pType != &gObjectRecord) {
      pBase = ObjectRecordIfRegistered();
    }
    if (pBase != nullptr) {
      if (YResult r = YTypeStaticInit(pBase); r < 0) return r;
    }
    if (YResult r = seam::ApplyPropertyDefaults(pType, nullptr, nullptr); r < 0) return r;
    if (pType->pStaticInit == nullptr) return kOk;
    const YResult failed = pType->pStaticInit();
    if (failed >= 0) return kOk;
    if (pType->pStaticUninit != nullptr) {
      if (YResult r = pType->pStaticUninit(); r < 0) return r;
    }
    seam::ReleasePropertyValues(pType, nullptr);
    return failed;
  }();
  if (result >= 0) done.store(1, std::memory_order_release);
  pType->staticInitRunning = 0;
  return result;
}

YResult YTypeRegistryInit() {
  YMonitorInit(&gRegistry.monitor);
  std::atomic_ref<uint32_t>(gRegistry.initialised).store(1, std::memory_order_release);
  const YResult r = YListInit(&gRegistry.types, sizeof(HYType), nullptr);
  return r < 0 ? r : kOk;
}

YResult YTypeRegistryUninit() {
  if (!RegistryInitialised()) return kOk;
  {
    RegistryLock lock;
    if (YResult r = YTypeUnregisterModuleTypes(nullptr); r < 0) return r;
    if (YResult r = YListDispose(&gRegistry.types); r < 0) return r;
  }
  YMonitorDispose(&gRegistry.monitor);
  std::atomic_ref<uint32_t>(gRegistry.initialised).store(0, std::memory_order_release);
  return kOk;
}

YResult YTypeUnregisterModuleTypes(HYModule hModule) {
  if (!RegistryInitialised()) return kOk;
  RegistryLock lock;
  TypeRecordsChange change;
  // Static state first, while every type is still there.
  for (int32_t i = TypeCount() - 1; i >= 0; --i) {
    HYType hType = TypeAt(i);
    if (hType == nullptr) return Fail(kNullObject);
    YType *pType = AsType(hType);
    if (!IsObjectKind(pType->kind) || !BelongsTo(pType, hModule)) continue;
    YObjectType *pObjectType = AsObjectType(hType);
    // Only a type whose static initialisation succeeded has static state
    // to end (a failed one was ended at once).
    std::atomic_ref<uint32_t> done(pObjectType->staticInitDone);
    if (pObjectType->pStaticUninit == nullptr || done.load(std::memory_order_acquire) == 0) continue;
    done.store(0, std::memory_order_release);
    if (YResult r = pObjectType->pStaticUninit(); r < 0) return r;
    if (YResult r = seam::ReleasePropertyValues(pObjectType, nullptr); r < 0) return r;
  }
  for (int32_t i = TypeCount() - 1; i >= 0; --i) {
    HYType hType = TypeAt(i);
    if (hType == nullptr) return Fail(kNullObject);
    YType *pType = AsType(hType);
    if (!BelongsTo(pType, hModule)) continue;
    std::atomic_ref<uint32_t>(pType->header.flags).fetch_and(~Y_OBJECT_STATIC_FLAGS);
    HYType *phVariable = pType->phVariable;
    const YModuleOfProc pModuleOf = pType->pModuleOf;
    const YResult count = YObjectUnref(hType);
    if (count < 0) return count;
    YListRemoveAt(&gRegistry.types, i);
    // Somebody still holds it: it stays, but no longer available.
    if (count > 0 && hModule != nullptr && pModuleOf != YCoreModuleOf) {
      SetLink(pType, nullptr);
      if (phVariable != nullptr) StoreHandle(phVariable, nullptr);
    }
  }
  return kOk;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeRegister(YTypeInitProc pCreate, HYType *phType) {
  Y_CHECK_NULL(phType);
  Y_CHECK_NULL(pCreate);
  if (CoreIsShutDown())
    return Fail(kInvalidOperation, "Can not register a type after YCore was shut down");
  if (YResult r = EnsureRegistry(); r < 0) return r;
  RegistryLock lock;
  if (std::atomic_ref<HYType>(*phType).load(std::memory_order_acquire) != nullptr) return kOk;
  return Registration(pCreate, phType).Run();
}

Y_API YResult YTypeCheckInit(HYType hType) {
  Y_CHECK_NULL(hType);
  YObjectType *pType = AsObjectType(hType);
  YObjectType *pTypeRecord = TypeRecord();
  if (pType != &gObjectRecord && pType != pTypeRecord && pTypeRecord != nullptr &&
      !TypeIsAvailable(&pType->type))
    return FailTypeNotAvailable();
  if (!IsObjectKind(pType->type.kind)) return kOk;
  if (std::atomic_ref<uint32_t>(pType->staticInitDone).load(std::memory_order_acquire) != 0)
    return kOk;
  if (CoreIsShutDown())
    return Fail(kInvalidOperation, "Can not initialize a type after YCore was shut down");
  if (YResult r = EnsureRegistry(); r < 0) return r;
  RegistryLock lock;
  const YResult r = YTypeStaticInit(pType);
  return r < 0 ? r : kOk;
}

Y_API YResult YTypeCheckInitP(YTypeOfProc pTypeOf) {
  if (pTypeOf == nullptr)
    return Fail(kArgumentNull, "One of pTypeOf elements is NULL", "pTypeOf");
  HYType hType = nullptr;
  if (YResult r = pTypeOf(&hType); r < 0) return r;
  YResult result = YTypeCheckInit(hType);
  if (hType != nullptr) {
    if (YResult r = YObjectUnref(hType); r < 0) result = r;
  }
  return result < 0 ? result : kOk;
}
