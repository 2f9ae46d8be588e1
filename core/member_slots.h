// The type-level member functions behind the YObject copy, capture and
// invoke entry points. They need boxed values and bags, so the code that
// implements them fills these slots before the attach; an empty one fails -5.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/member.h"
#include "ycore/type.h"

namespace ycore {

struct MemberSlots {
  YResult (*typeCopyPropertyValues)(HYType hType, HYObject hDstObject, HYObject hSrcObject);
  YResult (*typeCapturePropertyValues)(HYType hType, HYObject hObject, HYPropertyBag hProperties);
  YResult (*typeInvokeMethodN)(HYType hType, HYObject hObject, HYString hName,
                               HYValue *arhParameters, int32_t parameterCount, HYValue *phResult);
  YResult (*typeInvokeMethodWithPropertyBagN)(HYType hType, HYObject hObject, HYString hName,
                                              HYPropertyBag hParameters, HYValue *phResult);
  YResult (*typeInvokeMethodWithStringN)(HYType hType, HYObject hObject, HYString hName,
                                         HYString hParameters, HYValue *phResult);
};

extern constinit MemberSlots gMemberSlots;

// YObject's member operations and method rows that need boxed values, bags
// or infos (the property operations come through core/property_slots.h).
// The record starts each operation as the -5 body; a filler of the code
// that implements one stores it here before the attach, and the YObject
// record takes every entry that is set when it is registered.
struct RootObjectSlots {
  YObjectCopyPropertiesProc pCopyProperties;
  YObjectCapturePropertiesProc pCaptureProperties;
  YObjectInvokeProc pInvoke;
  YObjectInvokeWithPropertyBagProc pInvokeWithPropertyBag;
  YObjectEventHandlerProc pAddEventHandler;
  YObjectEventHandlerProc pRemoveEventHandler;
  // The method table (its rows name the types of upper subsystems).
  const YMethodRecord *arMethods;
  int32_t methodCount;
};

extern constinit RootObjectSlots gRootObjectSlots;

}  // namespace ycore
