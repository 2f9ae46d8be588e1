// Callbacks: creation in its three forms, references, equality and hashing,
// and the YCallback type with its value operations.
#include <atomic>
#include <climits>

#include "core/callback_internal.h"
#include "core/check.h"
#include "core/type_registry.h"
#include "core/value_storage.h"
#include "ycore/callback.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/string_format.h"
#include "ycore/type.h"

namespace ycore {
namespace {

// The parameter functions of a callback over an object.
YResult ReleaseObjectParam(void *pParam, uint32_t) {
  // A callback may be created over a null object, so null is accepted here and has nothing to
  // release.
  if (pParam == nullptr) return kOk;
  const YResult r = YObjectUnref(pParam);
  return r < 0 ? r : kOk;
}

YResult HashObjectParam(void *pParam, uint32_t *pResult, uint32_t) {
  if (pParam == nullptr) {
    *pResult = 0;
    return kOk;
  }
  return YObjectGetHashCode(pParam, pResult);
}

// CallbackEqualsCore asks this only when the two parameters differ, and one of them may be null.
YResult EqualsObjectParam(void *pParam1, void *pParam2, uint32_t *pResult, uint32_t) {
  return YObjectEquals(pParam1, pParam2, pResult);
}

// Each may be null: the parameter is then not released, is hashed by its address together with the
// procedure, or equals only the same pointer.
struct ParamFunctions {
  YCallbackReleaseParamProc pRelease;
  YCallbackHashParamProc pHash;
  YCallbackEqualsParamProc pEquals;
};

// The checks and outcomes every creation form shares.
YResult CreateCallback(YCallbackProc pProc, void *pParam, const ParamFunctions &functions,
                       HYCallback *phCallback) {
  Y_CHECK_NULL(phCallback);
  // No procedure and no parameter is the null callback, a success; a parameter without a procedure
  // is refused and the variable stays untouched.
  if (pProc == nullptr) {
    if (pParam != nullptr) return FailArg(kArgumentNull, "pProc");
    *phCallback = nullptr;
    return kOk;
  }
  void *block = nullptr;
  if (YResult r = YCAlloc(sizeof(CallbackRecord), &block); r < 0) return r;
  CallbackRecord *p = static_cast<CallbackRecord *>(block);
  // This first reference belongs to the caller.
  p->refCount = 1;
  p->pProc = pProc;
  p->pParam = pParam;
  p->pRelease = functions.pRelease;
  p->pHash = functions.pHash;
  p->pEquals = functions.pEquals;
  *phCallback = p;
  return kOk;
}

// Drops one reference; at zero the parameter is released and the block
// freed even when that release fails, so that a failing parameter never
// leaks its callback. *pDropped tells whether the reference is gone.
YResult ReleaseCallback(HYCallback hCallback, bool *pDropped = nullptr) {
  CallbackRecord *p = AsCallback(hCallback);
  // had is the count before the drop, so a count of 3 leaves 2 and returns, while the one thread
  // that sees 1 goes on to free the block.
  const int32_t had = BlockCountDown(p->refCount);
  if (had < 1) [[unlikely]]
    return Fail(kInvalidOperation, "YCallback ref count is less than or equal to zero");
  // Set before pRelease runs, so the caller learns that the reference is gone even when an error
  // comes back.
  if (pDropped != nullptr) *pDropped = true;
  if (had > 1) return kOk;
  YResult result = kOk;
  if (p->pRelease != nullptr) {
    if (YResult r = p->pRelease(p->pParam, 0); r < 0) result = r;
  }
  YFree(p);
  return result;
}

YResult SetCallback(HYCallback hCallback, HYCallback *phVariable) {
  HYCallback old = *phVariable;
  uint32_t equal = 0;
  // Equal callbacks need not be the same block: the variable then keeps its old handle and no
  // count moves.
  if (YResult r = CallbackEqualsCore(old, hCallback, &equal); r < 0) return r;
  if (equal != 0) return kOk;
  // The new reference is taken before the old one is dropped, so a failure here leaves the
  // variable as it was.
  if (hCallback != nullptr) {
    if (YResult r = CallbackAddReference(hCallback); r < 0) return r;
  }
  *phVariable = hCallback;
  // Released last, so that code run by the release finds the new handle in the variable. An error
  // from it is returned although the variable has already changed.
  return old != nullptr ? ReleaseCallback(old) : kOk;
}

YResult HashCallback(HYCallback hCallback, uint32_t *pValue) {
  if (hCallback == nullptr) {
    *pValue = 0;
    return kOk;
  }
  const CallbackRecord *p = AsCallback(hCallback);
  // A custom hash sees only the parameter; pHash and pEquals must agree, or equal callbacks get
  // different hashes.
  if (p->pHash != nullptr) {
    const YResult r = p->pHash(p->pParam, pValue, 0);
    return r < 0 ? r : kOk;
  }
  // Both pointers are folded to 32 bits: for proc 0x100000010 and param 0x20 the low halves give
  // 0x30, and the high half 1 makes it 0x31.
  const uint64_t proc = reinterpret_cast<uintptr_t>(p->pProc);
  const uint64_t param = reinterpret_cast<uintptr_t>(p->pParam);
  *pValue = static_cast<uint32_t>(proc ^ param ^ (proc >> 32) ^ (param >> 32));
  return kOk;
}

// A value is one callback handle.
struct CallbackHandle {
  using Handle = HYCallback;
  static constexpr const char *kHashResultName = "pValue";
  static YResult Release(HYCallback h, bool *pDropped) { return ReleaseCallback(h, pDropped); }
  static YResult Reference(HYCallback h, HYCallback *phDst) {
    if (h != nullptr) {
      if (YResult r = CallbackAddReference(h); r < 0) return r;
    }
    *phDst = h;
    return kOk;
  }
  static YResult Set(HYCallback h, HYCallback *phDst) { return SetCallback(h, phDst); }
  static YResult Equals(HYCallback h1, HYCallback h2, uint32_t *pResult) {
    return CallbackEqualsCore(h1, h2, pResult);
  }
  static YResult Hash(HYCallback h, uint32_t *pResult) { return HashCallback(h, pResult); }
};

// "P (P)": the procedure and the parameter.
YResult CallbackValueToString(const void *pValue, uint64_t valueSize, HYString,
                              HYString *phValue) {
  using Values = HandleValues<CallbackHandle>;
  if (YResult r = Values::CheckSlot(pValue, "pValue", valueSize, "valueSize"); r < 0) return r;
  Y_CHECK_NULL(phValue);
  HYCallback h = Values::At(pValue);
  // A null handle prints as two null pointers.
  void *proc = h != nullptr ? reinterpret_cast<void *>(AsCallback(h)->pProc) : nullptr;
  void *param = h != nullptr ? AsCallback(h)->pParam : nullptr;
  return YStringFormatW(phValue, u"{P} ({P})", proc, param);
}

// Its own equality (procedure and parameter) comes with the handle's.
constexpr TypeDecl kCallbackDecl{
    .szName = u"YCallback",
    .typeCode = YTCCallback,
    .kind = Y_TYPE_KIND_HANDLE,
    .instanceSize = sizeof(CallbackRecord),
    .equatable = 1,
    .value = HandleValues<CallbackHandle>::Ops(CallbackValueToString),
};

}  // namespace

YResult CallbackEqualsCore(HYCallback hCallback1, HYCallback hCallback2, uint32_t *pResult) {
  *pResult = 0;
  if (hCallback1 == hCallback2) {
    *pResult = 1;
    return kOk;
  }
  if (hCallback1 == nullptr || hCallback2 == nullptr) return kOk;
  const CallbackRecord *p1 = AsCallback(hCallback1), *p2 = AsCallback(hCallback2);
  if (p1->pProc != p2->pProc) return kOk;
  // The same parameter pointer is equal without asking pEquals.
  if (p1->pParam == p2->pParam) {
    *pResult = 1;
    return kOk;
  }
  // Both must share one pEquals, since a function can judge only its own kind of parameter;
  // otherwise differing pointers stay unequal.
  if (p1->pEquals != nullptr && p1->pEquals == p2->pEquals) {
    const YResult r = p1->pEquals(p1->pParam, p2->pParam, pResult, 0);
    return r < 0 ? r : kOk;
  }
  return kOk;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YCallbackCreateRaw(YCallbackProc pProc, void *pParam, HYCallback *phCallback) {
  // Without parameter functions the callback only borrows pParam, which the caller has to keep
  // valid while the callback is in use.
  return CreateCallback(pProc, pParam, {}, phCallback);
}

Y_API YResult YCallbackCreateCustomRaw(YCallbackProc pProc, void *pParam,
                                       YCallbackReleaseParamProc pRelease,
                                       YCallbackHashParamProc pHash,
                                       YCallbackEqualsParamProc pEquals, HYCallback *phCallback) {
  // pRelease runs when the last reference goes, not when creation fails; pParam then stays with
  // the caller.
  return CreateCallback(pProc, pParam, {pRelease, pHash, pEquals}, phCallback);
}

Y_API YResult YCallbackCreateWithObjectRaw(YCallbackProc pProc, HYObject hObject,
                                           HYCallback *phCallback) {
  if (hObject != nullptr) {
    // This reference passes to the callback; ReleaseObjectParam gives it back at the last release,
    // or below when creation fails.
    if (YResult r = YObjectRef(hObject); r < 0) return r;
  }
  YResult result = CreateCallback(
      pProc, hObject, {ReleaseObjectParam, HashObjectParam, EqualsObjectParam}, phCallback);
  if (result < 0) {
    // An error from giving the reference back replaces the creation error.
    if (YResult r = ReleaseObjectParam(hObject, 0); r < 0) result = r;
  }
  return result;
}

Y_API YResult YCallbackClone(HYCallback hCallback, HYCallback *phClonedCallback) {
  Y_CHECK_NULL(phClonedCallback);
  if (hCallback != nullptr) {
    // The clone is the same block with a raised count, so each handle needs its own YCallbackFree.
    if (YResult r = CallbackAddReference(hCallback); r < 0) return r;
  }
  *phClonedCallback = hCallback;
  return kOk;
}

Y_API YResult YCallbackFree(HYCallback hCallback) {
  if (hCallback == nullptr) return kOk;
  return ReleaseCallback(hCallback);
}

Y_API YResult YCallbackSet(HYCallback hCallback, HYCallback *phVariable) {
  Y_CHECK_NULL(phVariable);
  return SetCallback(hCallback, phVariable);
}

Y_API YResult YCallbackEquals(HYCallback hCallback1, HYCallback hCallback2, uint32_t *pResult) {
  Y_CHECK_NULL(pResult);
  return CallbackEqualsCore(hCallback1, hCallback2, pResult);
}

Y_API YResult YCallbackGetHashCode(HYCallback hCallback, uint32_t *pValue) {
  Y_CHECK_NULL(pValue);
  return HashCallback(hCallback, pValue);
}

Y_API YCallbackProc YCallbackGetProcRaw(HYCallback hCallback) {
  return hCallback != nullptr ? AsCallback(hCallback)->pProc : nullptr;
}

// No reference is added: an object parameter is only sure to live as long as the callback does.
Y_API void *YCallbackGetParam(HYCallback hCallback) {
  return hCallback != nullptr ? AsCallback(hCallback)->pParam : nullptr;
}

Y_API YResult YCallbackTypeOf(HYType *phValue) {
  return DeclaredType<kCallbackDecl>::TypeOf(phValue);
}
