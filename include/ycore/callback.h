/* YCore: callbacks, reference-counted pairs of a procedure and its parameter. */
#ifndef YCORE_CALLBACK_H
#define YCORE_CALLBACK_H

#include "ycore/base.h"
#include "ycore/error.h"

/* Any procedure; the owner of a callback casts it to the signature its callback type
   gives before calling it, with the parameter as the last argument. */
typedef void (*YCallbackProc)(void);

/* Custom functions for a parameter. The last argument is reserved and always 0. */
typedef YResult (*YCallbackReleaseParamProc)(void *pParam, uint32_t reserved);
typedef YResult (*YCallbackHashParamProc)(void *pParam, uint32_t *pResult, uint32_t reserved);
typedef YResult (*YCallbackEqualsParamProc)(void *pParam1, void *pParam2, uint32_t *pResult,
                                            uint32_t reserved);

/* Handlers of an object's PropertyChanged event. */
typedef YResult (*YObjectPropertyChangedCallbackProc)(HYObject hSender, HYString hPropertyName,
                                                      void *pParam);

/* Handlers of the core's error-suppressed event. */
typedef YResult (*YErrorSuppressedCallbackProc)(YResult code, HYError hError, void *pParam);

Y_BEGIN_DECLS

/* Creation. A null procedure with a null parameter gives the null callback (null). */

/* A new callback (one reference) of pProc and pParam. */
Y_API YResult YCallbackCreateRaw(YCallbackProc pProc, void *pParam, HYCallback *phCallback);
/* A new callback whose parameter is released, hashed and compared by the given functions
   (each may be null). */
Y_API YResult YCallbackCreateCustomRaw(YCallbackProc pProc, void *pParam,
                                       YCallbackReleaseParamProc pRelease,
                                       YCallbackHashParamProc pHash,
                                       YCallbackEqualsParamProc pEquals, HYCallback *phCallback);
/* A new callback whose parameter is hObject, referenced by the callback and compared and
   hashed as an object. */
Y_API YResult YCallbackCreateWithObjectRaw(YCallbackProc pProc, HYObject hObject,
                                           HYCallback *phCallback);

/* References. */

/* Another reference to the same callback (null gives null). */
Y_API YResult YCallbackClone(HYCallback hCallback, HYCallback *phClonedCallback);
/* Drops one reference; the last one releases the parameter and frees the callback. */
Y_API YResult YCallbackFree(HYCallback hCallback);
/* Assigns hCallback to *phVariable; nothing changes when the two are equal handlers. */
Y_API YResult YCallbackSet(HYCallback hCallback, HYCallback *phVariable);

/* Identity. */

/* *pResult = 1 when both are the same handler: the same procedure and equal parameters. */
Y_API YResult YCallbackEquals(HYCallback hCallback1, HYCallback hCallback2, uint32_t *pResult);
/* A hash code consistent with YCallbackEquals. */
Y_API YResult YCallbackGetHashCode(HYCallback hCallback, uint32_t *pValue);
/* The procedure (null for the null callback). */
Y_API YCallbackProc YCallbackGetProcRaw(HYCallback hCallback);
/* The parameter (null for the null callback). */
Y_API void *YCallbackGetParam(HYCallback hCallback);

/* Types. Each stores a new reference to its type in *phValue. */

/* The base of every callback type. */
Y_API YResult YCallbackTypeOf(HYType *phValue);
/* Handlers of Disposed and OwnerChanged: (HYObject hSender, void *pParam). */
Y_API YResult YObjectCallbackTypeOf(HYType *phValue);
/* Handlers of PropertyChanged: YObjectPropertyChangedCallbackProc. */
Y_API YResult YObjectPropertyChangedCallbackTypeOf(HYType *phValue);
/* Handlers of the error-suppressed event: YErrorSuppressedCallbackProc. */
Y_API YResult YErrorSuppressedCallbackTypeOf(HYType *phValue);

/* The core's error-suppressed event: its handlers learn of errors the library ignored. */

/* Adds a handler (starting the library when needed). */
Y_API YResult YCoreAddErrorSuppressed(HYCallback hCallback);
/* Adds a handler made of pProc and pParam. */
Y_API YResult YCoreAddErrorSuppressedCallback(YErrorSuppressedCallbackProc pProc, void *pParam);
/* Removes the handler added last that equals hCallback. */
Y_API YResult YCoreRemoveErrorSuppressed(HYCallback hCallback);
/* Removes the handler added last that equals the pair. */
Y_API YResult YCoreRemoveErrorSuppressedCallback(YErrorSuppressedCallbackProc pProc,
                                                 void *pParam);

Y_END_DECLS

#endif
