// What the member services share: the type checks of their entry points,
// the replaceable property-bag calls, and the filler that hands the floor
// YObject's operations and the YObject entry points' type-level functions.
#include "core/member_services.h"

#include <iterator>

#include "core/check.h"
#include "core/member_slots.h"
#include "core/startup_slots.h"
#include "core/type_registry.h"
#include "ycore/invoke.h"
#include "ycore/property_values.h"
#include "ycore/type_query.h"

namespace ycore {
namespace {

// The bodies that the four pointers below start with, so that a call made before anything replaces
// them returns a failure instead of jumping through null. They leave their out parameters
// unwritten, so callers must test the result first.
YResult BagToArrayMissing(HYPropertyBag, YNameValuePair **, int32_t *) {
  return Fail(kNotImplemented, "Operation is not implemented");
}
YResult BagParseMissing(HYString, HYString, HYPropertyBag *) {
  return Fail(kNotImplemented, "Operation is not implemented");
}
YResult BagSetMissing(HYPropertyBag, HYString, HYValue) {
  return Fail(kNotImplemented, "Operation is not implemented");
}
YResult DescriptorMissing(MemberKind, HYObject, HYObject *) {
  return Fail(kNotImplemented, "Operation is not implemented");
}

}  // namespace

// With constinit these addresses are in place before any dynamic initialiser runs, so no start-up
// order can expose a null pointer.
constinit PropertyBagToArrayFn gPropertyBagToArray = &BagToArrayMissing;
constinit PropertyBagParseFn gPropertyBagParse = &BagParseMissing;
constinit PropertyBagSetFn gPropertyBagSet = &BagSetMissing;
constinit ReflectDescriptorCreateFn gReflectDescriptorCreate = &DescriptorMissing;

// Availability is tested before the kind, so an unavailable type reports that even when it is no
// object type either.
YResult CheckObjectTypeArg(HYType hType) {
  Y_CHECK_NULL(hType);
  const YType *pType = AsType(hType);
  if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
  if (!IsObjectKind(pType->kind))
    return Fail(kInvalidArgument, "The specified type is not an object type");
  return kOk;
}

namespace {

// Has to run before YObject's record is registered, because the record takes over the entries that
// are set at that moment.
Y_STARTUP_SLOT_FILLER(FillMemberServiceSlots) {
  MemberSlots &member = gMemberSlots;
  member.typeCopyPropertyValues = &YTypeCopyPropertyValues;
  member.typeCapturePropertyValues = &YTypeCapturePropertyValues;
  member.typeInvokeMethodN = &YTypeInvokeMethodN;
  member.typeInvokeMethodWithPropertyBagN = &YTypeInvokeMethodWithPropertyBagN;
  member.typeInvokeMethodWithStringN = &YTypeInvokeMethodWithStringN;
  RootObjectSlots &root = gRootObjectSlots;
  root.pCopyProperties = &RootCopyProperties;
  root.pCaptureProperties = &RootCaptureProperties;
  root.pInvoke = &RootInvoke;
  root.pInvokeWithPropertyBag = &RootInvokeWithPropertyBag;
  root.pAddEventHandler = &RootAddEventHandler;
  root.pRemoveEventHandler = &RootRemoveEventHandler;
  // The slot points at the table itself, and std::size keeps the count equal to its declared 6
  // rows.
  root.arMethods = gObjectMethods;
  root.methodCount = static_cast<int32_t>(std::size(gObjectMethods));
}

}  // namespace
}  // namespace ycore
