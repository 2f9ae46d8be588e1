/* YCore: subscriptions to the three events of every object's header. */
#ifndef YCORE_OBJECT_EVENTS_H
#define YCORE_OBJECT_EVENTS_H

#include "ycore/base.h"
#include "ycore/callback.h"
#include "ycore/object.h"

Y_BEGIN_DECLS

/* Each adds a handler to, or removes the handler added last that equals the given one
   from, the object's event (YEventAddN, YEventRemoveN, YEventAddRaw, YEventRemoveRaw). */

/* Disposed: raised while the object is disposed, after its own levels let go of their
   fields. Handlers: YObjectCallbackProc. */
Y_API YResult YObjectAddDisposed(HYObject hObject, HYCallback hCallback);
Y_API YResult YObjectRemoveDisposed(HYObject hObject, HYCallback hCallback);
Y_API YResult YObjectAddDisposedCallback(HYObject hObject, YObjectCallbackProc pProc,
                                         void *pParam);
Y_API YResult YObjectRemoveDisposedCallback(HYObject hObject, YObjectCallbackProc pProc,
                                            void *pParam);

/* OwnerChanged: raised after the object's owner changed. Handlers: YObjectCallbackProc. */
Y_API YResult YObjectAddOwnerChanged(HYObject hObject, HYCallback hCallback);
Y_API YResult YObjectRemoveOwnerChanged(HYObject hObject, HYCallback hCallback);
Y_API YResult YObjectAddOwnerChangedCallback(HYObject hObject, YObjectCallbackProc pProc,
                                             void *pParam);
Y_API YResult YObjectRemoveOwnerChangedCallback(HYObject hObject, YObjectCallbackProc pProc,
                                                void *pParam);

/* PropertyChanged: raised after a property changed, with its display name. Handlers:
   YObjectPropertyChangedCallbackProc. */
Y_API YResult YObjectAddPropertyChanged(HYObject hObject, HYCallback hCallback);
Y_API YResult YObjectRemovePropertyChanged(HYObject hObject, HYCallback hCallback);
Y_API YResult YObjectAddPropertyChangedCallback(HYObject hObject,
                                                YObjectPropertyChangedCallbackProc pProc,
                                                void *pParam);
Y_API YResult YObjectRemovePropertyChangedCallback(HYObject hObject,
                                                   YObjectPropertyChangedCallbackProc pProc,
                                                   void *pParam);

Y_END_DECLS

#endif
