/* YCore: methods invoked and event handlers added by name at run time.

   A declared method is never run through these functions: a call that passes every
   check ends with -5 "Dynamic method invocation is not implemented", and *phResult is
   not written. Types whose methods run code replace the invoke operations. */
#ifndef YCORE_INVOKE_H
#define YCORE_INVOKE_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* Invokes the method hName of hType (or a base) on hObject (null for a Static method)
   with parameterCount boxed arguments. */
Y_API YResult YTypeInvokeMethodN(HYType hType, HYObject hObject, HYString hName,
                                 HYValue *arhParameters, int32_t parameterCount,
                                 HYValue *phResult);
Y_API YResult YTypeInvokeMethodA(HYType hType, HYObject hObject, const char *szName,
                                 HYValue *arhParameters, int32_t parameterCount,
                                 HYValue *phResult);
Y_API YResult YTypeInvokeMethodW(HYType hType, HYObject hObject, const YWChar *szName,
                                 HYValue *arhParameters, int32_t parameterCount,
                                 HYValue *phResult);
/* The same with the arguments in a property bag, by parameter display name. */
Y_API YResult YTypeInvokeMethodWithPropertyBagN(HYType hType, HYObject hObject, HYString hName,
                                                HYPropertyBag hParameters, HYValue *phResult);
Y_API YResult YTypeInvokeMethodWithPropertyBagA(HYType hType, HYObject hObject,
                                                const char *szName, HYPropertyBag hParameters,
                                                HYValue *phResult);
Y_API YResult YTypeInvokeMethodWithPropertyBagW(HYType hType, HYObject hObject,
                                                const YWChar *szName, HYPropertyBag hParameters,
                                                HYValue *phResult);
/* The same with the arguments as property-bag text ("Key=Value;..."), parsed first. */
Y_API YResult YTypeInvokeMethodWithStringN(HYType hType, HYObject hObject, HYString hName,
                                           HYString hParameters, HYValue *phResult);
Y_API YResult YTypeInvokeMethodWithStringA(HYType hType, HYObject hObject, const char *szName,
                                           const char *szParameters, HYValue *phResult);
Y_API YResult YTypeInvokeMethodWithStringW(HYType hType, HYObject hObject, const YWChar *szName,
                                           const YWChar *szParameters, HYValue *phResult);

/* Adds a handler to, or removes the last equal handler from, the event hName of hType (or
   a base) on hObject (null for a Static event). The callback's type must be the event's. */
Y_API YResult YTypeAddEventHandlerNN(HYType hType, HYObject hObject, HYString hName,
                                     HYType hCallbackType, HYCallback hCallback);
Y_API YResult YTypeRemoveEventHandlerNN(HYType hType, HYObject hObject, HYString hName,
                                        HYType hCallbackType, HYCallback hCallback);
/* The same with the name as NUL-terminated text and the callback type by its TypeOf. */
Y_API YResult YTypeAddEventHandlerPA(HYType hType, HYObject hObject, const char *szName,
                                     YTypeOfProc pCallbackTypeOf, HYCallback hCallback);
Y_API YResult YTypeRemoveEventHandlerPA(HYType hType, HYObject hObject, const char *szName,
                                        YTypeOfProc pCallbackTypeOf, HYCallback hCallback);
Y_API YResult YTypeAddEventHandlerPW(HYType hType, HYObject hObject, const YWChar *szName,
                                     YTypeOfProc pCallbackTypeOf, HYCallback hCallback);
Y_API YResult YTypeRemoveEventHandlerPW(HYType hType, HYObject hObject, const YWChar *szName,
                                        YTypeOfProc pCallbackTypeOf, HYCallback hCallback);
/* The same with the handler as a boxed callback value; a null value changes nothing. */
Y_API YResult YTypeAddEventHandlerN(HYType hType, HYObject hObject, HYString hName,
                                    HYValue hValue);
Y_API YResult YTypeRemoveEventHandlerN(HYType hType, HYObject hObject, HYString hName,
                                       HYValue hValue);

/* The same on the object's own type. */
Y_API YResult YObjectAddHandlerNN(HYObject hObject, HYString hName, HYType hCallbackType,
                                  HYCallback hCallback);
Y_API YResult YObjectRemoveHandlerNN(HYObject hObject, HYString hName, HYType hCallbackType,
                                     HYCallback hCallback);
Y_API YResult YObjectAddHandlerPA(HYObject hObject, const char *szName,
                                  YTypeOfProc pCallbackTypeOf, HYCallback hCallback);
Y_API YResult YObjectAddHandlerPW(HYObject hObject, const YWChar *szName,
                                  YTypeOfProc pCallbackTypeOf, HYCallback hCallback);
Y_API YResult YObjectRemoveHandlerPA(HYObject hObject, const char *szName,
                                     YTypeOfProc pCallbackTypeOf, HYCallback hCallback);
Y_API YResult YObjectRemoveHandlerPW(HYObject hObject, const YWChar *szName,
                                     YTypeOfProc pCallbackTypeOf, HYCallback hCallback);
Y_API YResult YObjectAddHandlerN(HYObject hObject, HYString hName, HYValue hValue);
Y_API YResult YObjectRemoveHandlerN(HYObject hObject, HYString hName, HYValue hValue);

Y_END_DECLS

#endif
