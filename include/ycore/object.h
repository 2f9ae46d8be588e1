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
/* The object's text under a format (its type's to-string operation); a type that is no longer
   available gives "YObject with non-available type". */
Y_API YResult YObjectToStringN(HYObject hObject, HYString hFormat, HYString *phValue);
Y_API YResult YObjectToStringA(HYObject hObject, const char *szFormat, HYString *phValue);
Y_API YResult YObjectToStringW(HYObject hObject, const YWChar *szFormat, HYString *phValue);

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

/* Writes one object-trace line at level (a trace event type) under szCategory: with
   withThreadAndStack the thread id and, when Y_OBJECT_TRACE_CALL_STACK is set, the stack;
   then the address, the count and the type and object texts. */
Y_API YResult YObjectTrace(HYObject pObject, uint32_t level, const YWChar *szCategory,
                           int32_t withThreadAndStack);

/* Notifications a derived type raises. */

/* Raises OwnerChanged, then PropertyChanged with "Owner" when no handler failed. */
Y_API YResult YObjectOnOwnerChanged(HYObject hObject);
/* Raises PropertyChanged through the type's raise-PropertyChanged operation. */
Y_API YResult YObjectOnPropertyChangedN(HYObject hObject, HYString hPropertyName);
Y_API YResult YObjectOnPropertyChangedA(HYObject hObject, const char *szPropertyName);
Y_API YResult YObjectOnPropertyChangedW(HYObject hObject, const YWChar *szPropertyName);
/* Raises a collection-changed event that a derived type keeps: each handler gets (hSender,
   action, newIndex, pNewItems, newItemCount, oldIndex, pOldItems, oldItemCount, pParam). */
Y_API YResult YObjectOnCollectionChanged(HYObject hSender, uint32_t action, int32_t newIndex,
                                         const void *pNewItems, int32_t newItemCount,
                                         int32_t oldIndex, const void *pOldItems,
                                         int32_t oldItemCount, YEvent *pEvent);
/* The four fixed forms: Add (0), Remove (1), Replace (2) and Reset (4). */
Y_API YResult YObjectOnCollectionItemAdded(HYObject hSender, int32_t index, const void *pItem,
                                           YEvent *pEvent);
Y_API YResult YObjectOnCollectionItemRemoved(HYObject hSender, int32_t index, const void *pItem,
                                             YEvent *pEvent);
Y_API YResult YObjectOnCollectionItemReplaced(HYObject hSender, int32_t index,
                                              const void *pOldItem, int32_t newIndex,
                                              const void *pNewItem, YEvent *pEvent);
Y_API YResult YObjectOnCollectionReset(HYObject hSender, YEvent *pEvent);

/* Saving, in the form the object's type defines; several objects are written back to back. */

Y_API YResult YObjectSaveToStream(HYObject hObject, HYStream hStream, uint32_t flags);
Y_API YResult YObjectGetSize(HYObject hObject, uint32_t flags, uint64_t *pValue);
Y_API YResult YObjectSaveToMemoryN(HYObject hObject, uint32_t flags, HYBuffer *phBuffer);
Y_API YResult YObjectSaveToMemoryDstN(HYObject hObject, HYBuffer hBuffer, uint32_t flags,
                                      uint64_t *pSize);
Y_API YResult YObjectSaveToMemoryDst(HYObject hObject, void *pBuffer, uint64_t bufferSize,
                                     uint32_t flags, uint64_t *pSize);
Y_API YResult YObjectSaveManyToStream(const HYObject *arhObjects, int32_t objectCount,
                                      HYStream hStream, uint32_t flags);
Y_API YResult YObjectGetSizeMany(const HYObject *arhObjects, int32_t objectCount, uint32_t flags,
                                 uint64_t *pValue);
Y_API YResult YObjectSaveManyToMemoryN(const HYObject *arhObjects, int32_t objectCount,
                                       uint32_t flags, HYBuffer *phBuffer);
Y_API YResult YObjectSaveManyToMemoryDstN(const HYObject *arhObjects, int32_t objectCount,
                                          HYBuffer hBuffer, uint32_t flags, uint64_t *pSize);
Y_API YResult YObjectSaveManyToMemoryDst(const HYObject *arhObjects, int32_t objectCount,
                                         void *pBuffer, uint64_t bufferSize, uint32_t flags,
                                         uint64_t *pSize);

/* Members through the object's type. */

/* Copies the property values of hSrcObject onto hDstObject. */
Y_API YResult YObjectCopyProperties(HYObject hDstObject, HYObject hSrcObject);
/* Writes the object's property values into a property bag. */
Y_API YResult YObjectCaptureProperties(HYObject hObject, HYPropertyBag hProperties);
/* Invokes a method by name with boxed parameters; *phResult gets the boxed result. */
Y_API YResult YObjectInvokeN(HYObject hObject, HYString hName, HYValue *arhParameters,
                             int32_t parameterCount, HYValue *phResult);
Y_API YResult YObjectInvokeA(HYObject hObject, const char *szName, HYValue *arhParameters,
                             int32_t parameterCount, HYValue *phResult);
Y_API YResult YObjectInvokeW(HYObject hObject, const YWChar *szName, HYValue *arhParameters,
                             int32_t parameterCount, HYValue *phResult);
/* The same with the parameters in a property bag. */
Y_API YResult YObjectInvokeWithPropertyBagN(HYObject hObject, HYString hName,
                                            HYPropertyBag hParameters, HYValue *phResult);
Y_API YResult YObjectInvokeWithPropertyBagA(HYObject hObject, const char *szName,
                                            HYPropertyBag hParameters, HYValue *phResult);
Y_API YResult YObjectInvokeWithPropertyBagW(HYObject hObject, const YWChar *szName,
                                            HYPropertyBag hParameters, HYValue *phResult);
/* The same with the parameters as property-bag text. */
Y_API YResult YObjectInvokeWithStringN(HYObject hObject, HYString hName, HYString hParameters,
                                       HYValue *phResult);
Y_API YResult YObjectInvokeWithStringA(HYObject hObject, const char *szName,
                                       const char *szParameters, HYValue *phResult);
Y_API YResult YObjectInvokeWithStringW(HYObject hObject, const YWChar *szName,
                                       const YWChar *szParameters, HYValue *phResult);

Y_END_DECLS

#endif
