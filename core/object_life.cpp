// Creation, initialisation level by level from the root, disposal from the
// leaf up, and the four lifecycle operations of YObject.
#include <atomic>
#include <cstddef>

#include "core/check.h"
#include "core/memory.h"
#include "core/event_internal.h"
#include "core/level_facts.h"
#include "core/object_internal.h"
#include "core/object_seams.h"
#include "core/type_registry.h"
#include "core/weak_reference.h"
#include "ycore/event.h"
#include "ycore/member.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {

YResult ObjectInit(HYObject hObject);
// fresh: the memory comes zero-filled from the create operation.
YResult InitInstance(HYType hType, HYObject hObject, bool fresh);
YResult InitChecked(HYType hType, HYObject hObject, bool fresh);
YResult ObjectCreate(HYType hType, HYObject *phObject);
YResult YTypeInitInstanceLevels(YObjectType *pType, HYObject hObject, uint8_t *fieldBase);
[[gnu::noinline]] YResult AllocObjectInstance(HYType hType, HYObject *phObject);

namespace {

inline uint8_t *FieldBase(const YObjectType *pType, HYObject hObject) {
  return static_cast<uint8_t *>(hObject) - pType->fieldBaseOffset;
}

// The level below pType (see LinkedBaseOf; the YType record while it
// registers has no linked base yet). Null at the root.
YResult NextLevel(const YObjectType *pType, YObjectType **ppNext) {
  YType *pBase = LinkedBaseOf(&pType->type);
  if (pBase != nullptr && pBase != &gObjectRecord.type && !TypeIsAvailable(pBase)) {
    *ppNext = nullptr;
    return FailTypeNotAvailable();
  }
  *ppNext = reinterpret_cast<YObjectType *>(pBase);
  return kOk;
}

// An event with no handlers that nobody raises: disposing it does nothing.
[[gnu::always_inline]] inline bool EventIdle(YEvent *pEvent) {
  return std::atomic_ref<void *>(pEvent->pCallbacks).load(std::memory_order_acquire) == nullptr &&
         std::atomic_ref<int32_t>(pEvent->invocationCount).load(std::memory_order_acquire) == 0;
}

// The three at once: one test of all six words.
[[gnu::always_inline]] inline bool HeaderEventsIdle(YObject *pObject) {
  auto callbacks = [](YEvent &e) {
    return reinterpret_cast<uintptr_t>(
        std::atomic_ref<void *>(e.pCallbacks).load(std::memory_order_acquire));
  };
  auto raises = [](YEvent &e) {
    return static_cast<uint32_t>(
        std::atomic_ref<int32_t>(e.invocationCount).load(std::memory_order_acquire));
  };
  return (callbacks(pObject->propertyChanged) | callbacks(pObject->ownerChanged) |
          callbacks(pObject->disposed) |
          (raises(pObject->propertyChanged) | raises(pObject->ownerChanged) |
           raises(pObject->disposed))) == 0;
}

// Disposes an event of the header; an idle empty one needs no call.
[[gnu::always_inline]] inline YResult DisposeHeaderEvent(YEvent *pEvent) {
  if (EventIdle(pEvent)) return kOk;
  return YEventDispose(pEvent);
}

// The init operation of YObject past its argument check; the events of a
// fresh instance are already empty.
[[gnu::always_inline]] inline YResult ObjectInitLevel(YObject *pObject, bool fresh = false) {
  RefCount(pObject).store(1, std::memory_order_relaxed);
  if (ObjectTraceOn()) [[unlikely]] ObjectTrace(pObject, u"YObjectInit");
  if (fresh) return kOk;
  pObject->disposed = YEvent{};
  pObject->ownerChanged = YEvent{};
  pObject->propertyChanged = YEvent{};
  return kOk;
}

// Whether a level's own property records ask anything of an instance: a
// default or reset at creation, a variable to release at disposal (for an
// object, an offset of 0 is no variable).
bool AskInstance(const YObjectType *pLevel) {
  const YPropertyRecord *arProperties = pLevel->type.arProperties;
  for (int32_t i = 0; i < pLevel->type.propertyCount; ++i) {
    const YPropertyRecord &p = arProperties[i];
    if ((p.attributes & YAStatic) != 0) continue;
    if (p.pReset != nullptr || (p.attributes & YADefaultValue) != 0 || p.valueOffset != 0)
      return true;
  }
  return false;
}

// The same for YObject's own level, found once: its table is fixed at
// registration and every instance would otherwise walk it twice.
constinit int8_t gRootAsksInstance = -1;
[[gnu::always_inline]] inline bool RootAsksInstance() {
  int8_t known = std::atomic_ref<int8_t>(gRootAsksInstance).load(std::memory_order_relaxed);
  if (known < 0) [[unlikely]] {
    known = AskInstance(&gObjectRecord) ? 1 : 0;
    std::atomic_ref<int8_t>(gRootAsksInstance).store(known, std::memory_order_relaxed);
  }
  return known != 0;
}

// One level's property defaults, then its init operation. The root level's
// own init needs no call through the record.
[[gnu::always_inline]] inline YResult InitLevel(YObjectType *pLevel, HYObject hObject,
                                                uint8_t *fieldBase) {
  if (pLevel->type.propertyCount != 0) {
    if (YResult r = seam::ApplyPropertyDefaults(pLevel, &hObject, fieldBase); r < 0) return r;
  }
  YObjectInitProc pInit = pLevel->pInit;
  if (pInit == ObjectInit) return ObjectInitLevel(AsObject(hObject));
  if (pInit != nullptr) {
    if (YResult r = pInit(hObject); r < 0) return r;
  }
  return kOk;
}

// YTypeInitInstanceLevels without recursion for chains of up to kLevels:
// every level's base is checked first, then the levels run root first.
constexpr int kLevels = 16;
YResult InitChain(YObjectType *pType, HYObject hObject, uint8_t *fieldBase, bool fresh) {
  // Mostly only the root level has work: levels without defaults or init
  // operation are passed once their base is checked.
  for (YObjectType *pLevel = pType; pLevel != nullptr;) {
    if (pLevel == &gObjectRecord) {
      if (pLevel->pInit == ObjectInit && !RootAsksInstance() &&
          pLevel->type.hBaseType == nullptr) [[likely]]
        return ObjectInitLevel(AsObject(hObject), fresh);
      break;
    }
    if (pLevel->pInit != nullptr || pLevel->type.propertyCount != 0) break;
    if (YResult r = NextLevel(pLevel, &pLevel); r < 0) return r;
  }
  YObjectType *levels[kLevels];
  int count = 0;
  for (YObjectType *pLevel = pType; pLevel != nullptr;) {
    if (count == kLevels) return YTypeInitInstanceLevels(pType, hObject, fieldBase);
    levels[count++] = pLevel;
    if (YResult r = NextLevel(pLevel, &pLevel); r < 0) return r;
  }
  while (count != 0) {
    if (YResult r = InitLevel(levels[--count], hObject, fieldBase); r < 0) return r;
  }
  return kOk;
}

// What instances of a type need beyond the header, learnt once per record
// (core/level_facts.h). kLifeKnown alone: the long paths. kHeaderOnly:
// creation is allocate, clear, header, and release a look at the events,
// then free. kLevelPlan: the same, with the levels above YObject (up to
// kPlanLevels, the type's own at depth 0) whose init or dispose work is
// marked in two masks, run in their order; all else is known to pass.
constexpr uint32_t kLifeKnown = 1;
constexpr uint32_t kHeaderOnly = 2;
constexpr uint32_t kLevelPlan = 4;
constexpr int kPlanLevels = 12;
constexpr int kDepthShift = 4;
constexpr int kInitShift = 8;
constexpr int kDisposeShift = kInitShift + kPlanLevels;
static_assert(kDisposeShift + kPlanLevels == 32);

inline int PlanDepth(uint32_t facts) { return (facts >> kDepthShift) & 0xf; }
inline bool InitsAt(uint32_t facts, int depth) { return (facts >> (kInitShift + depth)) & 1; }
inline bool DisposesAt(uint32_t facts, int depth) {
  return (facts >> (kDisposeShift + depth)) & 1;
}

// The facts of a type whose instance was just created: YObject's create
// and free operations, an instantiable type whose static initialisation is
// done, every level an available object type down to YObject's plain root,
// and per level whether its init or dispose operation or a property record
// asks anything of an instance.
uint32_t LifeFactsOf(const YObjectType *pType) {
  if (pType == &gObjectRecord || pType == TypeRecord()) return kLifeKnown;
  if (pType->pCreate != ObjectCreate || pType->pFree != ObjectFree) return kLifeKnown;
  if (pType->type.instanceSize < sizeof(YObject)) return kLifeKnown;
  if (CheckInstantiable(pType->type) < 0) [[unlikely]] return kLifeKnown;  // records nothing here
  std::atomic_ref<uint32_t> done(const_cast<uint32_t &>(pType->staticInitDone));
  if (done.load(std::memory_order_acquire) == 0) return kLifeKnown;
  uint32_t inits = 0, disposes = 0;
  int depth = 0;
  for (const YObjectType *pLevel = pType; pLevel != &gObjectRecord; ++depth) {
    if (depth == kPlanLevels || !IsObjectKind(pLevel->type.kind) || pLevel->pInit == ObjectInit)
      return kLifeKnown;
    const bool asks = AskInstance(pLevel);
    if (pLevel->pInit != nullptr || asks) inits |= 1u << depth;
    if (pLevel->pDispose != nullptr || asks) disposes |= 1u << depth;
    HYType hBase = pLevel->type.hBaseType;
    if (hBase == nullptr) {
      if (pLevel->type.pBaseTypeOf != YObjectTypeOf || ObjectRecordIfRegistered() == nullptr)
        return kLifeKnown;
      hBase = &gObjectRecord;
    } else if (hBase != &gObjectRecord && !TypeIsAvailable(AsType(hBase))) {
      return kLifeKnown;
    }
    pLevel = AsObjectType(hBase);
  }
  if (gObjectRecord.pInit != ObjectInit || RootAsksInstance() ||
      gObjectRecord.type.hBaseType != nullptr)
    return kLifeKnown;
  if (inits == 0 && disposes == 0) return kLifeKnown | kHeaderOnly;
  return kLifeKnown | kLevelPlan | static_cast<uint32_t>(depth) << kDepthShift |
         inits << kInitShift | disposes << kDisposeShift;
}

[[gnu::noinline]] void LearnLife(const YObjectType *pType) {
  const uint32_t generation = LevelFacts::Generation();
  gLevelFacts.LearnLife(&pType->type, generation, LifeFactsOf(pType));
}

// The levels of a planned type, its own first; the plan knows them linked.
inline void PlannedLevels(YObjectType *pType, int depth, YObjectType **levels) {
  for (int i = 0; i < depth; ++i) {
    levels[i] = pType;
    HYType hBase = pType->type.hBaseType;
    pType = hBase != nullptr ? AsObjectType(hBase) : &gObjectRecord;
  }
}

// A new instance's block with its header written (count 1, flags 0, the
// type) and all else zero; size is at least the header's. The header is
// written rather than cleared, so only the rest is.
[[gnu::always_inline]] inline void *NewInstanceBlock(HYType hType, uint64_t size) {
  if (size > kClearedInline) [[unlikely]] {
    void *block = HeapAlloc<true>(size);
    if (block != nullptr) {
      AsObject(block)->refCount = 1;
      AsObject(block)->hType = hType;
    }
    return block;
  }
  auto *p = static_cast<uint8_t *>(malloc(size));
  if (p == nullptr) [[unlikely]] return nullptr;
  // Not shared yet: plain stores.
  YObject *pObject = reinterpret_cast<YObject *>(p);
  pObject->refCount = 1;
  pObject->flags = 0;
  pObject->hType = hType;
  static_assert(sizeof(YObject) == 64 && offsetof(YObject, disposed) == 16);
  Clear16(p + 16);
  Clear16(p + 32);
  Clear16(p + 48);
  uint8_t *pEnd = p + size;
  for (uint8_t *q = p + 64; q + 16 <= pEnd; q += 16) Clear16(q);
  Clear16(pEnd - 16);  // the last piece, or again one of the events
  return p;
}

// Creation of a header-only type: what InitChecked and InitChain would do.
[[gnu::always_inline]] inline YResult CreateHeaderOnly(HYType hType, HYObject *phObject) {
  void *block = NewInstanceBlock(hType, AsType(hType)->instanceSize);
  if (block == nullptr) [[unlikely]] return Fail(kOutOfMemory);
  if (!IsStaticObject(AsObject(hType))) [[unlikely]] {
    if (YResult r = AddReference(AsObject(hType), false); r < 0) {
      free(block);
      return r;
    }
  }
  *phObject = block;
  return kOk;
}

// Creation of a planned type: the header as for a header-only one, then
// the levels with init work, root first; a failure disposes the instance
// as InitChecked does and frees it.
[[gnu::noinline]] YResult CreatePlanned(HYType hType, uint32_t facts, HYObject *phObject) {
  HYObject block = nullptr;
  if (YResult r = CreateHeaderOnly(hType, &block); r < 0) return r;
  YObjectType *pType = AsObjectType(hType);
  YObjectType *levels[kPlanLevels];
  const int depth = PlanDepth(facts);
  PlannedLevels(pType, depth, levels);
  uint8_t *fieldBase = FieldBase(pType, block);
  for (int i = depth - 1; i >= 0; --i) {
    if (!InitsAt(facts, i)) continue;
    if (YResult r = InitLevel(levels[i], block, fieldBase); r < 0) {
      if (YResult d = YObjectDispose(block); d < 0) r = d;
      free(block);
      return r;
    }
  }
  *phObject = block;
  return kOk;
}

YResult CheckCreateArguments(HYType hType, HYObject *phObject) {
  Y_CHECK_NULL(hType);
  Y_CHECK_NULL(phObject);
  return kOk;
}

}  // namespace

YResult YTypeInitInstanceLevels(YObjectType *pType, HYObject hObject, uint8_t *fieldBase) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(hObject);
  YObjectType *pBase = nullptr;
  if (YResult r = NextLevel(pType, &pBase); r < 0) return r;
  if (pBase != nullptr) {
    if (YResult r = YTypeInitInstanceLevels(pBase, hObject, fieldBase); r < 0) return r;
  }
  return InitLevel(pType, hObject, fieldBase);
}

YResult YTypeReleaseDeclaredPropertyValues(YObjectType *pType, uint8_t *fieldBase) {
  Y_CHECK_NULL(pType);
  if (!IsObjectKind(pType->type.kind))
    return Fail(kInvalidArgument, "The specified type is not an object type");
  return seam::ReleasePropertyValues(pType, fieldBase);
}

// The create operation of YObject, and of every library type; kChecked:
// the type is known available and the arguments not null.
template <bool kChecked>
[[gnu::always_inline]] inline YResult CreateInstance(HYType hType, HYObject *phObject) {
  if constexpr (!kChecked) {
    if (YResult r = CheckCreateArguments(hType, phObject); r < 0) return r;
  }
  const uint64_t size = AsType(hType)->instanceSize;
  void *block = HeapAlloc<true>(size);
  if (block == nullptr && size != 0) [[unlikely]] return Fail(kOutOfMemory);
  const YResult r = kChecked ? InitChecked(hType, block, true) : InitInstance(hType, block, true);
  if (r < 0) [[unlikely]] {
    free(block);
    return r;
  }
  *phObject = block;
  return kOk;
}

YResult ObjectCreate(HYType hType, HYObject *phObject) {
  return CreateInstance<false>(hType, phObject);
}

// The dispose operation of YObject: the last level to run. Disposed handlers
// run after every derived level released its fields. A failing handler
// stops the raise but not the disposal: *pFinished tells that the level ran
// to its end whatever it returns.
static YResult DisposeRootLevel(HYObject hObject, bool *pFinished) {
  *pFinished = false;
  Y_CHECK_NULL(hObject);
  YObject *pObject = AsObject(hObject);
  // Most objects never had a handler: nothing to end, nothing to raise.
  if (HeaderEventsIdle(pObject)) [[likely]] {
    *pFinished = true;
    return kOk;
  }
  YResult result = kOk;
  // An event whose handlers went, even with a failing parameter release, is
  // ended; a busy one is not, and the disposal stops there.
  auto end = [&result](YEvent *pEvent) {
    const YResult r = DisposeHeaderEvent(pEvent);
    if (r < 0 && result >= 0) result = r;
    return std::atomic_ref<void *>(pEvent->pCallbacks).load(std::memory_order_acquire) == nullptr;
  };
  if (!end(&pObject->propertyChanged) || !end(&pObject->ownerChanged)) return result;
  // Weak references behind a failing handler are still cleared: their
  // blocks would otherwise keep the freed object.
  if (YResult r = RaiseEventKeeping<YObjectCallbackProc, WeakReferenceOnDisposed>(
          &pObject->disposed, hObject);
      r < 0 && result >= 0)
    result = r;
  if (!end(&pObject->disposed)) return result;
  *pFinished = true;
  return result;
}

YResult ObjectDisposeLevel(HYObject hObject) {
  bool finished = false;
  return DisposeRootLevel(hObject, &finished);
}

// YObjectDispose's loop over the levels from pLevel up. *pDone: it ran to
// the end (its result may still be a failure that let the rest run).
[[gnu::noinline]] static YResult DisposeLevels(YObjectType *pLevel, HYObject hObject,
                                               uint8_t *fieldBase, bool *pDone) {
  *pDone = false;
  YResult result = kOk;
  while (pLevel != nullptr) {
    if (pLevel == &gObjectRecord) {
      bool finished = false;
      if (YResult r = DisposeRootLevel(hObject, &finished); r < 0) {
        if (!finished) return r;
        result = r;  // a failing Disposed handler: the rest still runs
      }
    } else if (pLevel->pDispose != nullptr) {
      // A failing level still lets the others run and the memory go.
      if (YResult r = pLevel->pDispose(hObject); r < 0 && result >= 0) result = r;
    }
    if (pLevel->type.propertyCount != 0) {
      if (YResult r = YTypeReleaseDeclaredPropertyValues(pLevel, fieldBase); r < 0 && result >= 0)
        result = r;
    }
    if (YResult r = NextLevel(pLevel, &pLevel); r < 0) return r;
  }
  *pDone = true;
  return result;
}

// YObjectDispose. *pFinished: every level ran and the type reference was
// let go, so the memory may be freed even when a failure comes back.
static YResult DisposeInstance(HYObject hObject, bool *pFinished) {
  *pFinished = false;
  Y_CHECK_NULL(hObject);
  YObject *pObject = AsObject(hObject);
  HYType hType = pObject->hType;
  if (hType == nullptr) {
    *pFinished = true;
    return kOk;
  }
  YObjectType *pType = AsObjectType(hType);
  YObjectType *pTypeRecord = TypeRecord();
  if (pType != &gObjectRecord && pType != pTypeRecord && pTypeRecord != nullptr &&
      !TypeIsAvailable(&pType->type))
    return FailTypeNotAvailable();
  if (ObjectTraceOn()) [[unlikely]] ObjectTrace(hObject, u"YObjectDispose");
  YResult result = kOk;
  uint8_t *fieldBase = FieldBase(pType, hObject);
  // Mostly no level but the root has work, and the root none when no handler
  // was ever added: such levels are passed once their base is checked.
  YObjectType *pLevel = pType;
  while (pLevel != nullptr && pLevel != &gObjectRecord && pLevel->pDispose == nullptr &&
         pLevel->type.propertyCount == 0) {
    if (YResult r = NextLevel(pLevel, &pLevel); r < 0) return r;
  }
  if (pLevel == &gObjectRecord && !RootAsksInstance() &&
      pLevel->type.hBaseType == nullptr && HeaderEventsIdle(pObject)) [[likely]]
    pLevel = nullptr;
  if (pLevel != nullptr) {
    bool done = false;
    result = DisposeLevels(pLevel, hObject, fieldBase, &done);
    if (!done) return result;
  }
  *pFinished = true;
  if (hObject != hType) {
    if (YResult r = ReleaseReference(hType); r < 0 && result >= 0) result = r;
  }
  if (pObject == &gObjectRecord.type.header) {
    std::atomic_ref<HYType *>(gObjectRecord.type.phVariable).store(nullptr,
                                                                   std::memory_order_release);
    std::atomic_ref<HYType>(gObjectType).store(nullptr, std::memory_order_release);
    std::atomic_ref<YObjectType *>(gTypeRecord).store(nullptr, std::memory_order_release);
  }
  return result;
}

// The free operation of YObject: called at count 0. A disposal that ran to
// its end frees the memory even when it reports a failure.
[[gnu::noinline]] static YResult FreeInstance(HYObject hObject) {
  bool finished = false;
  const YResult r = DisposeInstance(hObject, &finished);
  if (finished) free(hObject);
  return r;
}

// The type reference of a header-only instance goes, then its memory.
[[gnu::noinline]] static YResult FreeCountedTypeInstance(HYObject hObject, HYType hType) {
  const YResult r = ReleaseReference(hType);
  free(hObject);
  return r < 0 ? r : kOk;
}

// ObjectFree of a planned type's instance, its type available: what
// DisposeInstance and DisposeLevels would do, passing the levels without
// dispose work. A failing level lets the others run and the memory go; an
// unfinished root level (a busy event) keeps the memory and the type.
[[gnu::noinline]] YResult FreePlanned(YObject *pObject, HYType hType, uint32_t facts) {
  YObjectType *pType = AsObjectType(hType);
  YObjectType *levels[kPlanLevels];
  const int depth = PlanDepth(facts);
  PlannedLevels(pType, depth, levels);
  uint8_t *fieldBase = FieldBase(pType, pObject);
  YResult result = kOk;
  for (int i = 0; i < depth; ++i) {
    if (!DisposesAt(facts, i)) continue;
    YObjectType *pLevel = levels[i];
    if (pLevel->pDispose != nullptr) {
      if (YResult r = pLevel->pDispose(pObject); r < 0 && result >= 0) result = r;
    }
    if (pLevel->type.propertyCount != 0) {
      if (YResult r = YTypeReleaseDeclaredPropertyValues(pLevel, fieldBase); r < 0 && result >= 0)
        result = r;
    }
  }
  if (!HeaderEventsIdle(pObject)) {
    bool finished = false;
    if (YResult r = DisposeRootLevel(pObject, &finished); r < 0) {
      if (!finished) return r;
      result = r;  // a failing Disposed handler: the rest still runs
    }
  }
  if (!IsStaticObject(AsObject(hType))) {
    if (YResult r = ReleaseReference(hType); r < 0 && result >= 0) result = r;
  }
  free(pObject);
  return result;
}

// ObjectFree of an object with a type. A header-only instance without
// handlers has no level to run, only the type reference to let go; a
// planned one runs only the levels with dispose work.
[[gnu::always_inline]] inline YResult FreeTyped(YObject *pObject, HYType hType) {
  if (!ObjectTraceOn() && TypeIsAvailable(AsType(hType))) [[likely]] {
    const uint32_t facts = gLevelFacts.Life(AsType(hType));
    if (facts == (kLifeKnown | kHeaderOnly) && HeaderEventsIdle(pObject)) [[likely]] {
      if (!IsStaticObject(AsObject(hType))) [[unlikely]]
        return FreeCountedTypeInstance(pObject, hType);
      free(pObject);
      return kOk;
    }
    if ((facts & kLevelPlan) != 0) return FreePlanned(pObject, hType, facts);
  }
  return FreeInstance(pObject);
}

YResult ObjectFree(HYObject hObject) {
  if (hObject == nullptr || AsObject(hObject)->hType == nullptr) [[unlikely]]
    return FreeInstance(hObject);
  return FreeTyped(AsObject(hObject), AsObject(hObject)->hType);
}

YResult FreeReleased(YObject *pObject) {
  HYType hType = pObject->hType;
  if (hType == nullptr) [[unlikely]] return Fail(kNullObject);
  const YObjectFreeProc pFree = AsObjectType(hType)->pFree;
  // YObject's own, the usual one, without the indirect call.
  if (pFree == ObjectFree) [[likely]] return FreeTyped(pObject, hType);
  const YResult r = pFree(pObject);
  return r < 0 ? r : kOk;
}

// The init operation of YObject: the root level of every instance.
YResult ObjectInit(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  return ObjectInitLevel(AsObject(hObject));
}

// YTypeInitInstance past its null and availability checks.
YResult InitChecked(HYType hType, HYObject hObject, bool fresh) {
  YObjectType *pType = AsObjectType(hType);
  YResult result = [&]() -> YResult {
    if (YResult r = CheckInstantiable(pType->type); r < 0) return r;
    // YTypeCheckInit past the checks already made: once done, nothing to do.
    if (std::atomic_ref<uint32_t>(pType->staticInitDone).load(std::memory_order_acquire) == 0) {
      if (YResult r = YTypeCheckInit(hType); r < 0) return r;
    }
    if (hObject != hType) {
      if (YResult r = AddReference(AsObject(hType), false); r < 0) return r;
    }
    AsObject(hObject)->hType = hType;
    return InitChain(pType, hObject, FieldBase(pType, hObject), fresh);
  }();
  if (result < 0) [[unlikely]] {
    if (YResult r = YObjectDispose(hObject); r < 0) return r;
  }
  return result;
}

// YTypeInitInstance.
YResult InitInstance(HYType hType, HYObject hObject, bool fresh) {
  YResult result = [&]() -> YResult {
    Y_CHECK_NULL(hType);
    YObjectType *pType = AsObjectType(hType);
    YObjectType *pTypeRecord = TypeRecord();
    if (pType != &gObjectRecord && pType != pTypeRecord && pTypeRecord != nullptr &&
        !TypeIsAvailable(&pType->type))
      return FailTypeNotAvailable();
    Y_CHECK_NULL(hObject);
    return kOk;
  }();
  if (result < 0) {
    if (hObject != nullptr) {
      if (YResult r = YObjectDispose(hObject); r < 0) return r;
    }
    return result;
  }
  return InitChecked(hType, hObject, fresh);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeInitInstance(HYType hType, HYObject hObject) {
  return InitInstance(hType, hObject, false);
}

Y_API YResult YObjectDispose(HYObject hObject) {
  bool finished = false;
  return DisposeInstance(hObject, &finished);
}

Y_API YResult YTypeAllocInstance(HYType hType, HYObject *phObject) {
  Y_CHECK_NULL(hType);
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  Y_CHECK_NULL(phObject);
  // Known header-only or planned, the type is an object type and passes
  // every check.
  if (!ObjectTraceOn()) [[likely]] {
    const uint32_t facts = gLevelFacts.Life(AsType(hType));
    if (facts == (kLifeKnown | kHeaderOnly)) [[likely]] return CreateHeaderOnly(hType, phObject);
    if ((facts & kLevelPlan) != 0) return CreatePlanned(hType, facts, phObject);
  }
  if (!IsObjectKind(AsType(hType)->kind))
    return Fail(kInvalidArgument, "The specified type is not an object type");
  return AllocObjectInstance(hType, phObject);
}

namespace ycore {

// YTypeAllocInstance past its checks: the create operation, and for
// YObject's the facts of the type learnt once.
YResult AllocObjectInstance(HYType hType, HYObject *phObject) {
  HYObject hObject = nullptr;
  YObjectCreateProc pCreate = AsObjectType(hType)->pCreate;
  // YObject's own create operation needs none of the checks made above again.
  if (pCreate == ObjectCreate) {
    if (YResult r = CreateInstance<true>(hType, &hObject); r < 0) return r;
    if (gLevelFacts.Life(AsType(hType)) == 0) LearnLife(AsObjectType(hType));
  } else if (YResult r = pCreate(hType, &hObject); r < 0) {
    return r;
  }
  *phObject = hObject;
  return kOk;
}

// The library's own creations reach YTypeAllocInstance without its
// exported name.
YResult AllocInstance(HYType hType, HYObject *phObject)
    __attribute__((alias("YTypeAllocInstance")));

}  // namespace ycore

Y_API YResult YTypeAllocInstanceP(YTypeOfProc pTypeOf, HYObject *phObject) {
  Y_CHECK_NULL(pTypeOf);
  HYType hType = nullptr;
  if (YResult r = pTypeOf(&hType); r < 0) return r;
  YResult result = AllocInstance(hType, phObject);
  if (hType != nullptr) {
    if (YResult r = ReleaseReference(hType); r < 0) result = r;
  }
  return result;
}

Y_API YResult YObjectAlignedAlloc(HYType hType, uint64_t alignment, HYObject *phObject) {
  if (YResult r = CheckCreateArguments(hType, phObject); r < 0) return r;
  void *block = nullptr;
  if (YResult r = YAlignedOffsetCAlloc(AsType(hType)->instanceSize, alignment, 0, &block); r < 0)
    return r;
  if (YResult r = InitInstance(hType, block, true); r < 0) {
    YAlignedFree(block);
    return r;
  }
  *phObject = block;
  return kOk;
}

Y_API YResult YObjectAlignedFree(HYObject hObject) {
  bool finished = false;
  const YResult r = DisposeInstance(hObject, &finished);
  if (finished) YAlignedFree(hObject);
  return r;
}
