// The YWaitObject instance and type record, and the shape its three sealed
// kinds share: wrapping a handle, reading it, and creating over a new one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/check.h"
#include "core/type_registry.h"
#include "platform/handle.h"
#include "ycore/object.h"
#include "ycore/type.h"
#include "ycore/wait_object.h"

namespace ycore {

struct YWaitObjectInstance {
  YObject header;
  void *handle;
  uint32_t ownsHandle;
};

static_assert(offsetof(YWaitObjectInstance, handle) == 64);
static_assert(offsetof(YWaitObjectInstance, ownsHandle) == 72);
static_assert(sizeof(YWaitObjectInstance) == 80);

struct YWaitObjectType {
  YObjectType object;
  YWaitObjectWaitForProc pWaitFor;
};

static_assert(offsetof(YWaitObjectType, pWaitFor) == Y_OBJECT_TYPE_RECORD_SIZE);

inline YWaitObjectInstance *AsWaitObject(HYObject hObject) {
  return static_cast<YWaitObjectInstance *>(hObject);
}

// A failed system call of the wait objects: its Windows code and the call.
[[gnu::always_inline]] inline YResult FailCall(uint32_t win32Code, const char16_t *callStack) {
  return FailWin32(win32Code, nullptr, callStack);
}

// What one sealed kind names.
struct WaitKind {
  const char16_t *szTypeName;  // u"YMutex"
  const char *outParam;        // "phMutex"
  const char *objectParam;     // "hMutex"
  YObjectResetProc pReset;     // null: YObject's
};

// The record init, wrapping, handle access and creation of one kind.
template <const WaitKind &kKind>
class WaitKindType {
 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(&Init, &handle_, phType); }

  // The CreateFromOSHandle function: out-variable, instance, then the handle.
  static YResult FromOSHandle(void *handle, YBoolean ownsHandle, HYObject *phObject) {
    if (phObject == nullptr) return FailArg(kArgumentNull, kKind.outParam);
    HYObject hObject = nullptr;
    if (YResult r = NewInstance(&TypeOf, &hObject); r < 0) return r;
    YResult r = kOk;
    if (handle == nullptr) {
      r = FailArg(kArgumentNull, "handle");
    } else if (handle == reinterpret_cast<void *>(~uintptr_t{0})) {
      r = FailArg(kInvalidArgument, "handle");
    } else {
      AsWaitObject(hObject)->handle = handle;
      AsWaitObject(hObject)->ownsHandle = ownsHandle != 0;
      *phObject = hObject;
      return kOk;
    }
    YObjectUnref(hObject);
    return r;
  }

  // A create function's end: the system call's code, then a new instance
  // owning the handle it gave; the handle is closed again when the instance
  // cannot be made.
  static YResult Adopt(uint32_t win32Code, void *handle, const char16_t *callStack,
                       HYObject *phObject) {
    if (win32Code != 0) return FailCall(win32Code, callStack);
    HYObject hObject = nullptr;
    if (YResult r = NewInstance(&TypeOf, &hObject); r < 0) {
      yplat::HandleClose(handle);
      return r;
    }
    AsWaitObject(hObject)->handle = handle;
    AsWaitObject(hObject)->ownsHandle = 1;
    *phObject = hObject;
    return kOk;
  }

  // Release, Set: the system call on the object's handle.
  template <uint32_t (*kCall)(void *)>
  static YResult Apply(HYObject hObject, const char16_t *callStack) {
    if (hObject == nullptr) return FailArg(kArgumentNull, kKind.objectParam);
    if (uint32_t code = kCall(AsWaitObject(hObject)->handle); code != 0)
      return FailCall(code, callStack);
    return kOk;
  }

  static YResult GetOSHandle(HYObject hObject, void **phValue) {
    if (hObject == nullptr) return FailArg(kArgumentNull, kKind.objectParam);
    Y_CHECK_NULL(phValue);
    *phValue = AsWaitObject(hObject)->handle;
    return kOk;
  }

 private:
  static YResult Init(void **ppType) {
    Y_CHECK_NULL(ppType);
    YType &type = BeginCoreObjectRecord(record_, kKind.szTypeName, sizeof(YWaitObjectInstance));
    type.attributes = YAPublic | YASealed;
    type.pBaseTypeOf = YWaitObjectTypeOf;
    type.baseSize = sizeof(YWaitObjectType);
    type.baseInstanceSize = sizeof(YWaitObjectInstance);
    record_.object.pReset = kKind.pReset;
    *ppType = &record_;
    return kOk;
  }

  static constinit inline YWaitObjectType record_{};
  static constinit inline HYType handle_ = nullptr;
};

}  // namespace ycore
