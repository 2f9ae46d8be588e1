// The type-level member functions behind the YObject copy, capture and
// invoke entry points. They need boxed values and bags, so the code that
// implements them fills these slots before the attach; an empty one fails -5.
#pragma once

#include <cstdint>

#include "ycore/base.h"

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

}  // namespace ycore
