/* YCore: weak references, variables that follow an object without keeping it alive. */
#ifndef YCORE_WEAK_REFERENCE_H
#define YCORE_WEAK_REFERENCE_H

#include "ycore/base.h"

/* A weak reference: one word, the block it shares with the followed object's Disposed
   handler (null when it follows nothing; the low bit marks a reader at work). Initialise
   it in place and dispose it before its memory is reused. 8 bytes. */
typedef struct YWeakReference {
  void *pBlock;
} YWeakReference;

Y_BEGIN_DECLS

/* Initialises an empty weak reference. */
Y_API YResult YWeakReferenceInit(YWeakReference *pWeakReference);
/* Initialises the weak reference, then makes it follow hObject (null: nothing). */
Y_API YResult YWeakReferenceInitWith(YWeakReference *pWeakReference, HYObject hObject);
/* Makes the weak reference follow hObject (null: nothing); the object's count is not
   changed. */
Y_API YResult YWeakReferenceSet(YWeakReference *pWeakReference, HYObject hObject);
/* *phValue = a new reference to the followed object, or null when it follows nothing or
   the object is being destroyed. */
Y_API YResult YWeakReferenceGet(YWeakReference *pWeakReference, HYObject *phValue);
/* Lets go of the followed object: YWeakReferenceSet with null. */
Y_API YResult YWeakReferenceDispose(YWeakReference *pWeakReference);
/* Stores a new reference to the YWeakReference type in *phValue. */
Y_API YResult YWeakReferenceTypeOf(HYType *phValue);

Y_END_DECLS

#endif
