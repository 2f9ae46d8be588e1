#include "threading/tls.h"

#include <atomic>

#include "core/check.h"
#include "core/thread_exit.h"
#include "platform/critical_section.h"
#include "platform/thread_slots.h"
#include "ycore/memory.h"

namespace ycore {
namespace {

// The registry of live slots, newest first. Its lock exists between
// YTlsInitialize and YTlsUninitialize; outside that time only the start-up
// thread runs and the registry is used unlocked.
constinit yplat::CriticalSection gRegistryLock = {};
constinit std::atomic<bool> gRegistryLockReady{false};
constinit YTls *gHead = nullptr;

class RegistryGuard {
 public:
  RegistryGuard() : locked_(gRegistryLockReady.load(std::memory_order_acquire)) {
    if (locked_) yplat::CriticalSectionEnter(&gRegistryLock);
  }
  ~RegistryGuard() {
    if (locked_) yplat::CriticalSectionLeave(&gRegistryLock);
  }
  RegistryGuard(const RegistryGuard &) = delete;
  RegistryGuard &operator=(const RegistryGuard &) = delete;

 private:
  bool locked_;
};

void Link(YTls *slot) {
  slot->next = gHead;
  if (gHead != nullptr) gHead->previous = slot;
  gHead = slot;
}

void Unlink(YTls *slot) {
  if (slot->next != nullptr) slot->next->previous = slot->previous;
  if (slot == gHead)
    gHead = slot->next;
  else
    slot->previous->next = slot->next;
}

// Every kind of slot is a record with its destructor: a value slot's is the
// caller's, an object slot's releases the handle it holds.
[[gnu::always_inline]] inline YResult CreateSlot(YTlsDestructorProc destructor, HYTls *phTls) {
  void *block = nullptr;
  if (YResult r = YCAlloc(sizeof(YTls), &block); r < 0) return r;
  YTls *slot = static_cast<YTls *>(block);
  if (uint32_t err = yplat::SlotAlloc(&slot->index); err != 0) {
    YFree(slot);
    return FailWin32(err, nullptr, u"   at TlsAlloc\r\n");
  }
  slot->destructor = destructor;
  {
    RegistryGuard guard;
    Link(slot);
  }
  *phTls = slot;
  return kOk;
}

// The calling thread's value, failures recorded; the read of every typed form.
[[gnu::always_inline]] inline YResult ReadValue(HYTls hTls, void **pValue) {
  EnsureThreadStarted();
  void *value = yplat::SlotGet(hTls->index);
  if (value == nullptr) [[unlikely]] {
    if (uint32_t err = yplat::SlotGetError(hTls->index); err != 0)
      return FailWin32(err, nullptr, u"   at TlsGetValue\r\n");
  }
  *pValue = value;
  return kOk;
}

[[gnu::always_inline]] inline YResult StoreValue(HYTls hTls, void *value) {
  EnsureThreadStarted();
  if (uint32_t err = yplat::SlotSet(hTls->index, value); err != 0) [[unlikely]]
    return FailWin32(err, nullptr, u"   at TlsSetValue\r\n");
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YTlsCreate(YTlsDestructorProc destructor, HYTls *phTls) {
  Y_CHECK_NULL(phTls);
  return CreateSlot(destructor, phTls);
}

Y_API YResult YTlsFree(HYTls hTls) {
  Y_CHECK_NULL(hTls);
  {
    RegistryGuard guard;
    Unlink(hTls);
    if (hTls->destructor != nullptr) {
      if (void *value = yplat::SlotGet(hTls->index); value != nullptr) hTls->destructor(value);
    }
  }
  uint32_t err = yplat::SlotFree(hTls->index);
  YFree(hTls);
  if (err != 0) return FailWin32(err, nullptr, u"   at TlsFree\r\n");
  return kOk;
}

Y_API YResult YTlsGetValue(HYTls hTls, void **ppValue) {
  Y_CHECK_NULL(hTls);
  Y_CHECK_NULL(ppValue);
  return ReadValue(hTls, ppValue);
}

Y_API YResult YTlsSetValue(HYTls hTls, void *value) {
  Y_CHECK_NULL(hTls);
  return StoreValue(hTls, value);
}

Y_API void *YTlsGetValueRaw(HYTls hTls) {
  if (hTls == nullptr) return nullptr;
  EnsureThreadStarted();
  return yplat::SlotGet(hTls->index);
}

Y_API YBoolean YTlsSetValueRaw(HYTls hTls, void *value) {
  if (hTls == nullptr) return 0;
  EnsureThreadStarted();
  return yplat::SlotSet(hTls->index, value) == 0;
}

Y_API void YTlsInitialize(void) {
  if (!gRegistryLockReady.load(std::memory_order_acquire)) {
    yplat::CriticalSectionInit(&gRegistryLock);
    gRegistryLockReady.store(true, std::memory_order_release);
  }
  // Without the key (no system key left) values are released only by YTlsFree.
  InstallThreadExit();
}

Y_API void YTlsReleaseThreadObjects(void) {
  RegistryGuard guard;
  for (YTls *slot = gHead; slot != nullptr; slot = slot->next) {
    if (slot->destructor == nullptr) continue;
    void *value = yplat::SlotGet(slot->index);
    if (value == nullptr) continue;
    // Cleared first: a destructor that reads its own slot sees null.
    yplat::SlotSet(slot->index, nullptr);
    slot->destructor(value);
  }
}

Y_API void YTlsUninitialize(void) {
  if (gRegistryLockReady.load(std::memory_order_acquire)) {
    gRegistryLockReady.store(false, std::memory_order_release);
    yplat::CriticalSectionDelete(&gRegistryLock);
  }
}
