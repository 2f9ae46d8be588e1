// Thread-local slots whose values are object handles: each thread's value
// holds one reference, released by the slot.
#include "core/check.h"
#include "core/object_seams.h"
#include "core/type_decl.h"
#include "threading/tls.h"
#include "ycore/object.h"
#include "ycore/error.h"
#include "ycore/tls.h"
#include "ycore/type.h"

namespace ycore {
namespace {

// Releasing a thread's object never changes that thread's last error: the
// error is put aside around the release and back afterwards.
void ReleaseSlotObject(void *value) {
  if (value == nullptr) return;
  HYError hSaved = nullptr;
  YErrorGetLastEx(0, &hSaved);
  if (YResult r = YObjectUnref(value); r < 0) seam::SuppressError(r);
  YErrorSetLastEx(hSaved, Y_ERROR_NO_CALL_STACK);
  if (hSaved != nullptr) YObjectUnref(hSaved);
}

constexpr TypeDecl kTlsDecl{
    .szName = u"YTls", .kind = Y_TYPE_KIND_HANDLE, .instanceSize = sizeof(YTls)};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YTlsCreateForObject(HYTls *phTls) {
  Y_CHECK_NULL(phTls);
  return YTlsCreate(ReleaseSlotObject, phTls);
}

Y_API YResult YTlsGetObject(HYTls hTls, HYObject *phValue) {
  Y_CHECK_NULL(hTls);
  void *value = nullptr;
  if (YResult r = YTlsGetValue(hTls, &value); r < 0) return r;
  if (value == nullptr) return kOk;
  return YObjectGet(value, phValue);
}

Y_API YResult YTlsSetObject(HYTls hTls, HYObject hObject) {
  Y_CHECK_NULL(hTls);
  void *previous = nullptr;
  if (YResult r = YTlsGetValue(hTls, &previous); r < 0) return r;
  if (hObject != nullptr) {
    if (YResult r = YObjectRef(hObject); r < 0) return r;
  }
  if (YResult r = YTlsSetValue(hTls, hObject); r < 0) {
    if (hObject != nullptr) YObjectUnref(hObject);
    return r;
  }
  if (previous == nullptr) return kOk;
  const YResult r = YObjectUnref(previous);
  return r < 0 ? r : kOk;
}

Y_API YResult YTlsTypeOf(HYType *phType) {
  return DeclaredType<kTlsDecl>::TypeOf(phType);
}
