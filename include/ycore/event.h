/* YCore: multicast events embedded in their owner. */
#ifndef YCORE_EVENT_H
#define YCORE_EVENT_H

#include "ycore/base.h"
#include "ycore/callback.h"

/* An event: the shared block of its callbacks (null when it has none; the low bit marks
   a reader taking a reference) and the number of running raises (negative: removals).
   All zero when empty; 16 bytes. */
typedef struct YEvent {
  void *pCallbacks;
  int32_t invocationCount;
} YEvent;

Y_BEGIN_DECLS

/* Initialises an empty event. */
Y_API YResult YEventInit(YEvent *pEvent);
/* *pResult = 1 when the event has no handler, else 0. */
Y_API YResult YEventIsEmpty(YEvent *pEvent, uint32_t *pResult);
/* Appends a handler; the event keeps its own reference (null adds nothing). */
Y_API YResult YEventAddN(YEvent *pEvent, HYCallback hCallback);
/* Appends a handler made of pProc and pParam. */
Y_API YResult YEventAddRaw(YEvent *pEvent, YCallbackProc pProc, void *pParam);
/* Removes the handler added last that equals hCallback; waits for running raises to end.
   -7 on a thread that holds a snapshot of the event (a handler removing from its own
   event). */
Y_API YResult YEventRemoveN(YEvent *pEvent, HYCallback hCallback);
/* Removes the handler added last that equals the pair made of pProc and pParam. */
Y_API YResult YEventRemoveRaw(YEvent *pEvent, YCallbackProc pProc, void *pParam);
/* Snapshot of the callbacks in the order they were added (null and 0 when empty); end it
   with YEventReleaseCallbacks. */
Y_API YResult YEventGetCallbacks(YEvent *pEvent, HYCallback **parhCallbacks, int32_t *pCount);
/* Ends a snapshot of YEventGetCallbacks. */
Y_API YResult YEventReleaseCallbacks(YEvent *pEvent, HYCallback *arhCallbacks, int32_t count);
/* Releases the callbacks and clears the event; -7 while it is being raised. */
Y_API YResult YEventDispose(YEvent *pEvent);
/* Stores a new reference to the YEvent type in *phValue. */
Y_API YResult YEventTypeOf(HYType *phValue);

Y_END_DECLS

#endif
