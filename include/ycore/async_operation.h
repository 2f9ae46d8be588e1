/* YCore: asynchronous operations: a status, a result or an error, a Completed event and
   waits over one or many operations. */
#ifndef YCORE_ASYNC_OPERATION_H
#define YCORE_ASYNC_OPERATION_H

#include "ycore/base.h"
#include "ycore/error.h"
#include "ycore/object.h"

typedef void *HYAsyncOperation;

typedef int32_t YAsyncStatus;
#define Y_ASYNC_STATUS_CONSTANTS(X) \
  X(YASNone, 0)                     \
  X(YASStarted, 1)                  \
  X(YASCompleted, 2)                \
  X(YASCanceled, 3)                 \
  X(YASFaulted, 4)
enum { Y_ASYNC_STATUS_CONSTANTS(Y_ENUM_MEMBER) };

Y_BEGIN_DECLS

/* A new pending operation with status None. */
Y_API YResult YAsyncOperationCreate(HYAsyncOperation *phAsyncOperation);
/* A completed operation with status Completed and the result (may be null). */
Y_API YResult YAsyncOperationFromResult(HYObject hResult, HYAsyncOperation *phAsyncOperation);
/* A completed operation with status Faulted and the error. */
Y_API YResult YAsyncOperationFromError(HYError hError, HYAsyncOperation *phAsyncOperation);
Y_API YResult YAsyncOperationGetStatus(HYAsyncOperation hAsyncOperation, YAsyncStatus *pValue);
Y_API YResult YAsyncOperationIsCompleted(HYAsyncOperation hAsyncOperation, YBoolean *pValue);
Y_API YResult YAsyncOperationIsCanceled(HYAsyncOperation hAsyncOperation, YBoolean *pValue);
Y_API YResult YAsyncOperationIsFaulted(HYAsyncOperation hAsyncOperation, YBoolean *pValue);
/* For a completed Faulted operation a new -33 error over its error; otherwise null. */
Y_API YResult YAsyncOperationGetError(HYAsyncOperation hAsyncOperation, HYError *phValue);
/* Waits for completion; the result, or the -33 error of an operation that did not end
   Completed. */
Y_API YResult YAsyncOperationGetResult(HYAsyncOperation hAsyncOperation, HYObject *phValue);
/* Moves the status (None to Started; None or Started to Completed, Canceled or Faulted). */
Y_API YResult YAsyncOperationSetStatus(HYAsyncOperation hAsyncOperation, HYObject hResult,
                                       HYError hError, YAsyncStatus status, YBoolean *pWasSet);
/* Completes: the Completed callbacks in subscription order, then the waiters wake. */
Y_API YResult YAsyncOperationSetAsCompleted(HYAsyncOperation hAsyncOperation,
                                            YBoolean *pCompleted);
/* Cancels a pending operation; with wait non-zero, then waits for its completion. */
Y_API YResult YAsyncOperationCancel(HYAsyncOperation hAsyncOperation, YBoolean wait);
/* Attaches to a parent (null detaches); flags 0: a fault of the parent cancels it too. */
Y_API YResult YAsyncOperationAttachToParent(HYAsyncOperation hAsyncOperation, uint32_t flags,
                                            HYAsyncOperation hParent);
/* Subscribes a YObjectCallback; on a completed operation it runs at once. */
Y_API YResult YAsyncOperationAddCompleted(HYAsyncOperation hAsyncOperation,
                                          HYCallback hCallback);
Y_API YResult YAsyncOperationAddCompletedCallback(HYAsyncOperation hAsyncOperation,
                                                  YObjectCallbackProc pProc, void *pParam);
Y_API YResult YAsyncOperationRemoveCompleted(HYAsyncOperation hAsyncOperation,
                                             HYCallback hCallback);
Y_API YResult YAsyncOperationRemoveCompletedCallback(HYAsyncOperation hAsyncOperation,
                                                     YObjectCallbackProc pProc, void *pParam);
/* Waits for completion; -33 for an operation that did not end Completed. */
Y_API YResult YAsyncOperationWait(HYAsyncOperation hAsyncOperation);
Y_API YResult YAsyncOperationWaitTimed(HYAsyncOperation hAsyncOperation,
                                       int32_t timeoutMilliseconds, YBoolean *pWasCompleted);
/* Waits for all; -33 over the errors of faulted ones, else -34 when one was canceled. */
Y_API YResult YAsyncOperationWaitAll(const HYAsyncOperation *arhAsyncOperations,
                                     int32_t asyncOperationCount);
Y_API YResult YAsyncOperationWaitAllTimed(const HYAsyncOperation *arhAsyncOperations,
                                          int32_t asyncOperationCount,
                                          int32_t timeoutMilliseconds, YBoolean *pWasCompleted);
/* Waits for one; *pResult receives the index of the first completed one (-1: timed out). */
Y_API YResult YAsyncOperationWaitAny(const HYAsyncOperation *arhAsyncOperations,
                                     int32_t asyncOperationCount, int32_t *pResult);
Y_API YResult YAsyncOperationWaitAnyTimed(const HYAsyncOperation *arhAsyncOperations,
                                          int32_t asyncOperationCount,
                                          int32_t timeoutMilliseconds, int32_t *pResult);
Y_API YResult YAsyncOperationTypeOf(HYType *phType);
Y_API YResult YAsyncStatusTypeOf(HYType *phType);

/* For the task processor: applies the parent's canceled or faulted state. */
Y_API YResult YAsyncOperationUpdateFromParent(HYAsyncOperation hAsyncOperation);
/* The -33 error over the operation's error (and a -34 one for a canceled operation when
   forResult is set); null when there is none. */
Y_API YResult YAsyncOperationGetAggregateError(HYAsyncOperation hAsyncOperation,
                                               YBoolean forResult, HYError *phResult);
/* Waits for completion without raising anything. */
Y_API YResult YAsyncOperationWaitCompletion(HYAsyncOperation hAsyncOperation,
                                            int32_t timeoutMilliseconds,
                                            YBoolean *pWasCompleted);

Y_END_DECLS

#endif
