// Subscriptions to the three events of the object header. One template per
// form serves every event.
#include "core/check.h"
#include "core/type_registry.h"
#include "ycore/callback.h"
#include "ycore/event.h"
#include "ycore/object.h"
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

constexpr auto kDisposed = &YObject::disposed;
constexpr auto kOwnerChanged = &YObject::ownerChanged;
constexpr auto kPropertyChanged = &YObject::propertyChanged;

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectAddDisposed(HYObject hObject, HYCallback hCallback) {
  return AddHandler<kDisposed>(hObject, hCallback);
}
Y_API YResult YObjectRemoveDisposed(HYObject hObject, HYCallback hCallback) {
  return RemoveHandler<kDisposed>(hObject, hCallback);
}
Y_API YResult YObjectAddDisposedCallback(HYObject hObject, YObjectCallbackProc pProc,
                                         void *pParam) {
  return AddHandlerPair<kDisposed>(hObject, pProc, pParam);
}
Y_API YResult YObjectRemoveDisposedCallback(HYObject hObject, YObjectCallbackProc pProc,
                                            void *pParam) {
  return RemoveHandlerPair<kDisposed>(hObject, pProc, pParam);
}

Y_API YResult YObjectAddOwnerChanged(HYObject hObject, HYCallback hCallback) {
  return AddHandler<kOwnerChanged>(hObject, hCallback);
}
Y_API YResult YObjectRemoveOwnerChanged(HYObject hObject, HYCallback hCallback) {
  return RemoveHandler<kOwnerChanged>(hObject, hCallback);
}
Y_API YResult YObjectAddOwnerChangedCallback(HYObject hObject, YObjectCallbackProc pProc,
                                             void *pParam) {
  return AddHandlerPair<kOwnerChanged>(hObject, pProc, pParam);
}
Y_API YResult YObjectRemoveOwnerChangedCallback(HYObject hObject, YObjectCallbackProc pProc,
                                                void *pParam) {
  return RemoveHandlerPair<kOwnerChanged>(hObject, pProc, pParam);
}

Y_API YResult YObjectAddPropertyChanged(HYObject hObject, HYCallback hCallback) {
  return AddHandler<kPropertyChanged>(hObject, hCallback);
}
Y_API YResult YObjectRemovePropertyChanged(HYObject hObject, HYCallback hCallback) {
  return RemoveHandler<kPropertyChanged>(hObject, hCallback);
}
Y_API YResult YObjectAddPropertyChangedCallback(HYObject hObject,
                                                YObjectPropertyChangedCallbackProc pProc,
                                                void *pParam) {
  return AddHandlerPair<kPropertyChanged>(hObject, pProc, pParam);
}
Y_API YResult YObjectRemovePropertyChangedCallback(HYObject hObject,
                                                   YObjectPropertyChangedCallbackProc pProc,
                                                   void *pParam) {
  return RemoveHandlerPair<kPropertyChanged>(hObject, pProc, pParam);
}
