/* YCore: objects, their header and their reference counts. */
#ifndef YCORE_OBJECT_H
#define YCORE_OBJECT_H

#include "ycore/base.h"
#include "ycore/event.h"

/* The header every instance begins with (64 bytes); the type's own fields follow. */
typedef struct YObject {
  int32_t refCount;       /* 1 after initialisation; changed by compare-and-swap only */
  uint32_t flags;         /* both bits of Y_OBJECT_STATIC_FLAGS: a static object */
  HYType hType;           /* referenced, unless the object is its own type */
  YEvent disposed;        /* raised when the object is disposed */
  YEvent ownerChanged;
  YEvent propertyChanged;
} YObject;

/* Both bits set mark an object that is never counted and never freed. */
#define Y_OBJECT_STATIC_FLAGS 0x80008000u

/* Disposed and OwnerChanged handlers. */
typedef YResult (*YObjectCallbackProc)(HYObject hSender, void *pParam);

Y_BEGIN_DECLS

/* Stores a new reference to the YObject type in *phValue. */
Y_API YResult YObjectTypeOf(HYType *phValue);

/* Reference counts. */

/* Adds a reference; returns the new count (a static object: its stored count). */
Y_API YResult YObjectRef(HYObject hObject);
/* Drops a reference, freeing the object at zero; returns the new count. */
Y_API YResult YObjectUnref(HYObject hObject);
/* Adds a reference unless the count is 0; returns the new count, 0 when being destroyed. */
Y_API YResult YObjectTryRef(HYObject hObject);
/* Stores hObject in *phValue with a new reference (none for null). */
Y_API YResult YObjectGet(HYObject hObject, HYObject *phValue);
/* Assigns hObject to *phVariable: references the new value, then releases the old one. */
Y_API YResult YObjectSet(HYObject hObject, HYObject *phVariable);
/* Reads a variable that other threads assign, with a new reference. */
Y_API YResult YObjectGetConcurrent(HYObject *phVariable, HYObject *phValue);
/* Assigns to a variable that other threads read or assign. */
Y_API YResult YObjectSetConcurrent(HYObject hObject, HYObject *phVariable);

/* Header. */

/* The header's type with a new reference (null when it holds none). */
Y_API YResult YObjectGetType(HYObject hObject, HYType *phValue);
/* The header's flags. */
Y_API YResult YObjectGetFlags(HYObject hObject, uint32_t *pValue);
/* Sets the flags through the type's set-flags operation. */
Y_API YResult YObjectSetFlags(HYObject hObject, uint32_t value);

/* Arrays of handles. */

/* A new array (free with YObjectUnrefArray) with a referenced copy of every element. */
Y_API YResult YObjectGetArray(const HYObject *arhObjects, int32_t objectCount,
                              HYObject **parhValues, int32_t *pValueCount);
/* Copies the elements, each referenced, into arhValues; null arhValues only asks; returns
   objectCount. */
Y_API YResult YObjectGetElements(const HYObject *arhObjects, int32_t objectCount,
                                 HYObject *arhValues, int32_t valuesLength);
/* Releases every non-null element and sets it to null. */
Y_API YResult YObjectUnrefElements(HYObject *arhObjects, int32_t objectCount);
/* YObjectUnrefElements, then YFree of the array. */
Y_API YResult YObjectUnrefArray(HYObject *arhObjects, int32_t objectCount);

/* Creation and disposal. */

/* A new instance whose address is a multiple of alignment. */
Y_API YResult YObjectAlignedAlloc(HYType hType, uint64_t alignment, HYObject *phObject);
/* YObjectDispose, then YAlignedFree. */
Y_API YResult YObjectAlignedFree(HYObject hObject);
/* Runs every level's disposal, own type first; the memory stays. */
Y_API YResult YObjectDispose(HYObject hObject);
/* A copy through the type's clone operation. */
Y_API YResult YObjectClone(HYObject hObject, HYObject *phClone);

/* Operations through the object's type. */

/* *pResult = 1 when the objects are equal (two nulls are). */
Y_API YResult YObjectEquals(HYObject hObject, HYObject hOtherObject, uint32_t *pResult);
/* *pResult negative, 0 or positive as hObject orders before, with or after hOtherObject. */
Y_API YResult YObjectCompareTo(HYObject hObject, HYObject hOtherObject, int32_t *pResult);
/* The object's hash code. */
Y_API YResult YObjectGetHashCode(HYObject hObject, uint32_t *pValue);
/* The object's owner with a new reference, or null. */
Y_API YResult YObjectGetOwnerEx(HYObject hObject, HYObject *phValue);

/* Subscriptions to the three events of the header. */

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
