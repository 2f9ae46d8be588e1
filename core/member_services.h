// The workers behind invocation by name, event handlers by name, capture and
// copy of property values and object parts, and the property-bag calls they
// make. Not floor: these files call boxes, pairs, infos and bags; the floor
// reaches them only through the slots their filler sets before the attach.
#pragma once

#include <cstdint>

#include "core/type_registry.h"
#include "ycore/base.h"
#include "ycore/member.h"
#include "ycore/pair.h"
#include "ycore/type.h"

namespace ycore {

// The check the type-level entry points share: hType null -11 "hType",
// not available -7, not an object type -10 (the instance check that
// follows is CheckInstanceOf, core/type_registry.h).
YResult CheckObjectTypeArg(HYType hType);

// Invocation checks against a method record; every call that passes them
// ends -5 "Dynamic method invocation is not implemented" and writes nothing.
// pData is the address of the value the method is invoked on.
YResult YTypeInvokeMethodRecord(YType *pType, YMethodRecord *pMethod, void *pData,
                                HYValue *arhParameters, int32_t parameterCount);
YResult YTypeInvokeMethodRecordWithPropertyBag(YType *pType, YMethodRecord *pMethod, void *pData,
                                               HYPropertyBag hParameters, HYValue *phResult);

// Checks the callback type against the event record's and calls its add or
// remove procedure (a Static event's with the callback alone).
YResult YTypeAddEventHandlerByRecord(YEventRecord *pEvent, HYObject hObject, HYType hCallbackType,
                                     HYCallback hCallback);
YResult YTypeRemoveEventHandlerByRecord(YEventRecord *pEvent, HYObject hObject,
                                        HYType hCallbackType, HYCallback hCallback);

// Level by level from the root: capture into a bag, copy between two
// instances. pData, pDstData and pSrcData are the addresses of the handles.
YResult YTypeCapturePropertyValuesCore(const YType *pType, void *pData, HYPropertyBag hProperties);
YResult YTypeCopyPropertyValuesCore(const YType *pType, void *pDstData, void *pSrcData);

// The root type's operations these files implement.
YResult RootInvoke(HYType hType, HYObject hObject, HYString hName, HYValue *arhParameters,
                   int32_t parameterCount, HYValue *phResult);
YResult RootInvokeWithPropertyBag(HYType hType, HYObject hObject, HYString hName,
                                  HYPropertyBag hParameters, HYValue *phResult);
YResult RootAddEventHandler(HYType hType, HYObject hObject, HYString hName, HYType hCallbackType,
                            HYCallback hCallback);
YResult RootRemoveEventHandler(HYType hType, HYObject hObject, HYString hName, HYType hCallbackType,
                               HYCallback hCallback);

YResult RootCaptureProperties(HYType hType, HYObject hObject, HYPropertyBag hPropertyBag);
YResult RootCopyProperties(HYType hType, HYObject hDstObject, HYObject hSrcObject);

// YObject's method table.
extern YMethodRecord gObjectMethods[6];

// Part objects (internal: the part-property read and the part infos create
// them; the collection parts fill their own instances).
YResult YObjectPartCreate(HYObject hOwner, YPartRecord *pPart, HYObject *phObjectPart);
YResult YObjectPartInit(HYObject hObjectPart, HYObject hOwner, YPartRecord *pPart);

// The instance of YObjectPart: the header, the owner (counted; null only
// for a Static part) and the record (not owned).
struct YObjectPartInstance {
  YObject header;
  HYObject hOwner;
  YPartRecord *pPart;
};

// The YObjectPart record: YObject's, then its one appended operation.
using YObjectPartGetInfoProc = YResult (*)(HYObject hObjectPart, HYObject *phValue);
struct YObjectPartType {
  YObjectType object;
  YObjectPartGetInfoProc pGetObjectPartInfo;
};

// The property-bag calls, replaceable: until the property bags are built
// each fails -5 "Operation is not implemented". Tests put fixed entries in.
//  - the bag's entries as a new array of pair copies (the caller disposes
//    each pair and frees the array);
//  - property-bag text parsed into a new bag;
//  - one key set to a value (the bag takes its own reference).
using PropertyBagToArrayFn = YResult (*)(HYPropertyBag hPropertyBag, YNameValuePair **parValues,
                                         int32_t *pValueCount);
using PropertyBagParseFn = YResult (*)(HYString hValue, HYString hFormat,
                                       HYPropertyBag *phPropertyBag);
using PropertyBagSetFn = YResult (*)(HYPropertyBag hPropertyBag, HYString hKey, HYValue hValue);
extern constinit PropertyBagToArrayFn gPropertyBagToArray;
extern constinit PropertyBagParseFn gPropertyBagParse;
extern constinit PropertyBagSetFn gPropertyBagSet;

// The kinds of dynamic member a part lists, and the reflect descriptor one
// wraps an info in: -5 until the descriptors are built.
enum class MemberKind : uint8_t { kMethod, kProperty, kEvent };
using ReflectDescriptorCreateFn = YResult (*)(MemberKind kind, HYObject hInfo,
                                              HYObject *phDescriptor);
extern constinit ReflectDescriptorCreateFn gReflectDescriptorCreate;

}  // namespace ycore
