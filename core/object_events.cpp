// Subscriptions to the three events of the object header: one template per
// form, and the exported functions of every event from one table.
#include "core/check.h"
#include "core/type_registry.h"
#include "ycore/callback.h"
#include "ycore/event.h"
#include "ycore/object.h"

namespace ycore {
namespace {

template <YEvent YObject::*kEvent>
YResult AddHandler(HYObject hObject, HYCallback hCallback) {
  Y_CHECK_NULL(hObject);
  return YEventAddN(&(AsObject(hObject)->*kEvent), hCallback);
}

template <YEvent YObject::*kEvent>
YResult RemoveHandler(HYObject hObject, HYCallback hCallback) {
  Y_CHECK_NULL(hObject);
  return YEventRemoveN(&(AsObject(hObject)->*kEvent), hCallback);
}

template <YEvent YObject::*kEvent, typename Proc>
YResult AddHandlerPair(HYObject hObject, Proc pProc, void *pParam) {
  Y_CHECK_NULL(hObject);
  return YEventAddRaw(&(AsObject(hObject)->*kEvent), reinterpret_cast<YCallbackProc>(pProc),
                      pParam);
}

template <YEvent YObject::*kEvent, typename Proc>
YResult RemoveHandlerPair(HYObject hObject, Proc pProc, void *pParam) {
  Y_CHECK_NULL(hObject);
  return YEventRemoveRaw(&(AsObject(hObject)->*kEvent), reinterpret_cast<YCallbackProc>(pProc),
                         pParam);
}

}  // namespace
}  // namespace ycore

// The events of the object header: the exported name, the header field and
// the procedure type of the callback pair forms.
#define Y_OBJECT_EVENTS(X)                           \
  X(Disposed, disposed, YObjectCallbackProc)         \
  X(OwnerChanged, ownerChanged, YObjectCallbackProc) \
  X(PropertyChanged, propertyChanged, YObjectPropertyChangedCallbackProc)

#define Y_OBJECT_EVENT_FORMS(Name, field, Proc)                                             \
  Y_API YResult YObjectAdd##Name(HYObject hObject, HYCallback hCallback) {                  \
    return ycore::AddHandler<&YObject::field>(hObject, hCallback);                          \
  }                                                                                         \
  Y_API YResult YObjectRemove##Name(HYObject hObject, HYCallback hCallback) {               \
    return ycore::RemoveHandler<&YObject::field>(hObject, hCallback);                       \
  }                                                                                         \
  Y_API YResult YObjectAdd##Name##Callback(HYObject hObject, Proc pProc, void *pParam) {    \
    return ycore::AddHandlerPair<&YObject::field>(hObject, pProc, pParam);                  \
  }                                                                                         \
  Y_API YResult YObjectRemove##Name##Callback(HYObject hObject, Proc pProc, void *pParam) { \
    return ycore::RemoveHandlerPair<&YObject::field>(hObject, pProc, pParam);               \
  }

Y_OBJECT_EVENTS(Y_OBJECT_EVENT_FORMS)
