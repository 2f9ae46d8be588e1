// The YWaitObject instance and type record, and the shape its three sealed
// kinds share: wrapping a handle, reading it, and creating over a new one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/check.h"
#include "core/type_decl.h"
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

// The operation YWaitObject appends to YObject's.
struct WaitObjectTail {
  YWaitObjectWaitForProc pWaitFor;
};

struct YWaitObjectType {
  YObjectType object;
  YWaitObjectWaitForProc pWaitFor;
};

static_assert(offsetof(YWaitObjectType, pWaitFor) == Y_OBJECT_TYPE_RECORD_SIZE);
static_assert(sizeof(YWaitObjectType) == Y_OBJECT_TYPE_RECORD_SIZE + sizeof(WaitObjectTail));

// A sealed kind of wait object: derived from YWaitObject, no fields or
// operations of its own but, for an event, the reset.
constexpr TypeDecl WaitKindDecl(const char16_t *szName, YObjectResetProc pReset) {
  return TypeDecl{.szName = szName,
                  .kind = kObjectKind,
                  .size = sizeof(YWaitObjectType),
                  .instanceSize = sizeof(YWaitObjectInstance),
                  .base = {YWaitObjectTypeOf, sizeof(YWaitObjectType), sizeof(YWaitObjectInstance)},
                  .attributes = YAPublic | YASealed,
                  .object = {.pReset = pReset}};
}

inline YWaitObjectInstance *AsWaitObject(HYObject hObject) {
  return static_cast<YWaitObjectInstance *>(hObject);
}

// A failed system call of the wait objects: its Windows code and the call.
[[gnu::always_inline]] inline YResult FailCall(uint32_t win32Code, const char16_t *callStack) {
  return FailWin32(win32Code, nullptr, callStack);
}

// The parameter names of one sealed kind.
struct WaitKind {
  const char *outParam;     // "phMutex"
  const char *objectParam;  // "hMutex"
};

// The TypeOf, wrapping, handle access and creation of one kind.
template <const WaitKind &kKind, const TypeDecl &kDecl>
class WaitKindType {
 public:
  static YResult TypeOf(HYType *phType) {
    return DeclaredType<kDecl, YWaitObjectType>::TypeOf(phType);
  }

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

};

}  // namespace ycore
