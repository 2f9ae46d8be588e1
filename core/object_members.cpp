// The YObject entry points that copy, capture and invoke members: each hands
// the object's type to its type-level function.
#include "core/check.h"
#include "core/member_slots.h"
#include "core/text_arg.h"
#include "core/type_registry.h"
#include "ycore/object.h"

namespace ycore {

constinit MemberSlots gMemberSlots = {};

namespace {

template <typename... Params, typename... Args>
YResult CallMember(YResult (*slot)(HYType, Params...), HYObject hObject, Args... args) {
  if (slot == nullptr) return Fail(kNotImplemented);
  return slot(AsObject(hObject)->hType, hObject, args...);
}

}  // namespace

}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectCopyProperties(HYObject hDstObject, HYObject hSrcObject) {
  Y_CHECK_NULL(hDstObject);
  return CallMember(gMemberSlots.typeCopyPropertyValues, hDstObject, hSrcObject);
}

Y_API YResult YObjectCaptureProperties(HYObject hObject, HYPropertyBag hProperties) {
  Y_CHECK_NULL(hObject);
  return CallMember(gMemberSlots.typeCapturePropertyValues, hObject, hProperties);
}

Y_API YResult YObjectInvokeN(HYObject hObject, HYString hName, HYValue *arhParameters,
                             int32_t parameterCount, HYValue *phResult) {
  Y_CHECK_NULL(hObject);
  return CallMember(gMemberSlots.typeInvokeMethodN, hObject, hName, arhParameters,
                    parameterCount, phResult);
}

Y_API YResult YObjectInvokeA(HYObject hObject, const char *szName, HYValue *arhParameters,
                             int32_t parameterCount, HYValue *phResult) {
  return WithTextArg(szName, [&](HYString hName) {
    return YObjectInvokeN(hObject, hName, arhParameters, parameterCount, phResult);
  });
}

Y_API YResult YObjectInvokeW(HYObject hObject, const YWChar *szName, HYValue *arhParameters,
                             int32_t parameterCount, HYValue *phResult) {
  return WithTextArg(szName, [&](HYString hName) {
    return YObjectInvokeN(hObject, hName, arhParameters, parameterCount, phResult);
  });
}

Y_API YResult YObjectInvokeWithPropertyBagN(HYObject hObject, HYString hName,
                                            HYPropertyBag hParameters, HYValue *phResult) {
  Y_CHECK_NULL(hObject);
  return CallMember(gMemberSlots.typeInvokeMethodWithPropertyBagN, hObject, hName, hParameters,
                    phResult);
}

Y_API YResult YObjectInvokeWithPropertyBagA(HYObject hObject, const char *szName,
                                            HYPropertyBag hParameters, HYValue *phResult) {
  return WithTextArg(szName, [&](HYString hName) {
    return YObjectInvokeWithPropertyBagN(hObject, hName, hParameters, phResult);
  });
}

Y_API YResult YObjectInvokeWithPropertyBagW(HYObject hObject, const YWChar *szName,
                                            HYPropertyBag hParameters, HYValue *phResult) {
  return WithTextArg(szName, [&](HYString hName) {
    return YObjectInvokeWithPropertyBagN(hObject, hName, hParameters, phResult);
  });
}

Y_API YResult YObjectInvokeWithStringN(HYObject hObject, HYString hName, HYString hParameters,
                                       HYValue *phResult) {
  Y_CHECK_NULL(hObject);
  return CallMember(gMemberSlots.typeInvokeMethodWithStringN, hObject, hName, hParameters,
                    phResult);
}

Y_API YResult YObjectInvokeWithStringA(HYObject hObject, const char *szName,
                                       const char *szParameters, HYValue *phResult) {
  TextArg name(szName), parameters(szParameters);
  if (name.Result() < 0) return name.Result();
  if (parameters.Result() < 0) return parameters.Result();
  return YObjectInvokeWithStringN(hObject, name.Get(), parameters.Get(), phResult);
}

Y_API YResult YObjectInvokeWithStringW(HYObject hObject, const YWChar *szName,
                                       const YWChar *szParameters, HYValue *phResult) {
  TextArg name(szName), parameters(szParameters);
  if (name.Result() < 0) return name.Result();
  if (parameters.Result() < 0) return parameters.Result();
  return YObjectInvokeWithStringN(hObject, name.Get(), parameters.Get(), phResult);
}
