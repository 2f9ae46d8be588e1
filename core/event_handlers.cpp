// Event handlers added and removed by event name: the exported YType and
// YObject families, the root type's two operations and the workers that
// check the callback type and call the event record's procedure.
#include "core/check.h"
#include "core/member_find.h"
#include "core/member_services.h"
#include "core/text_arg.h"
#include "core/type_registry.h"
#include "ycore/callback.h"
#include "ycore/invoke.h"
#include "ycore/object.h"
#include "ycore/value.h"

namespace ycore {
namespace {

// An event record's add and remove procedures as they are called: an
// instance event's take the owner, a Static event's the callback alone.
using InstanceHandlerProc = YResult (*)(HYObject hOwner, HYCallback hCallback);
using StaticHandlerProc = YResult (*)(HYCallback hCallback);

// What tells adding from removing.
struct Adding {
  static constexpr auto kOperation = &YObjectType::pAddEventHandler;
  static constexpr auto kProcedure = &YEventRecord::pAdd;
  static constexpr const char *kMissing = "The specified event is missing add";
};
struct Removing {
  static constexpr auto kOperation = &YObjectType::pRemoveEventHandler;
  static constexpr auto kProcedure = &YEventRecord::pRemove;
  static constexpr const char *kMissing = "The specified event is missing remove";
};

template <typename Direction>
YResult HandlerByRecord(YEventRecord *pEvent, HYObject hObject, HYType hCallbackType,
                        HYCallback hCallback) {
  Y_CHECK_NULL(pEvent);
  Y_CHECK_NULL(hCallbackType);
  if (pEvent->pCallbackTypeOf == nullptr) return FailArg(kArgumentNull, "pCallbackTypeOf");
  HYType hEventType = nullptr;
  if (YResult r = pEvent->pCallbackTypeOf(&hEventType); r < 0) return r;
  YResult r = kOk;
  const YMemberProc pProc = pEvent->*Direction::kProcedure;
  if (hEventType != hCallbackType) {
    r = Fail(kInvalidArgument, "Callback type is incompatible with event type");
  } else if (pProc == nullptr) {
    r = Fail(kInvalidArgument, Direction::kMissing);
  } else if ((pEvent->attributes & YAStatic) != 0) {
    r = reinterpret_cast<StaticHandlerProc>(pProc)(hCallback);
  } else if (hObject == nullptr) {
    r = FailArg(kArgumentNull, "hObject");
  } else {
    r = reinterpret_cast<InstanceHandlerProc>(pProc)(hObject, hCallback);
  }
  if (hEventType != nullptr) YObjectUnref(hEventType);
  return r;
}

// The root type's operation: the event by name in the type and its bases.
template <typename Direction>
YResult RootHandler(HYType hType, HYObject hObject, HYString hName, HYType hCallbackType,
                    HYCallback hCallback) {
  Y_CHECK_NULL(hType);
  YEventRecord *pEvent = nullptr;
  if (YResult r = YTypeFindEventRecord(AsType(hType), hName, 0, 1, 1, &pEvent); r < 0) return r;
  return HandlerByRecord<Direction>(pEvent, hObject, hCallbackType, hCallback);
}

template <typename Direction>
YResult TypeHandlerNN(HYType hType, HYObject hObject, HYString hName, HYType hCallbackType,
                      HYCallback hCallback) {
  if (YResult r = CheckObjectTypeArg(hType); r < 0) return r;
  if (hObject != nullptr) {
    if (YResult r =
            CheckInstanceOf(hType, hObject, "The specified hObject is not an instance of hType");
        r < 0)
      return r;
  }
  const YResult r = (AsObjectType(hType)->*Direction::kOperation)(hType, hObject, hName,
                                                                  hCallbackType, hCallback);
  return r < 0 ? r : kOk;
}

template <typename Direction, typename Char>
YResult TypeHandlerP(HYType hType, HYObject hObject, const Char *szName,
                     YTypeOfProc pCallbackTypeOf, HYCallback hCallback) {
  Y_CHECK_NULL(pCallbackTypeOf);
  return WithTextArg(szName, [&](HYString hName) {
    HYType hCallbackType = nullptr;
    if (YResult r = pCallbackTypeOf(&hCallbackType); r < 0) return r;
    const YResult r = TypeHandlerNN<Direction>(hType, hObject, hName, hCallbackType, hCallback);
    if (hCallbackType != nullptr) YObjectUnref(hCallbackType);
    return r;
  });
}

// The handler as a boxed callback value; a null value adds nothing.
template <typename Direction>
YResult TypeHandlerN(HYType hType, HYObject hObject, HYString hName, HYValue hValue) {
  if (hValue == nullptr) return kOk;
  HYType hValueType = nullptr;
  if (YResult r = YValueGetValueType(hValue, &hValueType); r < 0) return r;
  YResult r = kOk;
  HYCallback hCallback = nullptr;
  uint32_t attributes = 0;
  if (r = YValueGetAttributes(hValue, &attributes); r < 0) {
  } else if (hValueType == nullptr) {
    r = FailArg(kArgumentNull, "hType");
  } else if (!TypeIsAvailable(AsType(hValueType))) {
    r = FailTypeNotAvailable();
  } else if ((AsType(hValueType)->kind & Y_TYPE_KIND_CALLBACK) == 0 ||
             (attributes & YAArray) != 0) {
    r = Fail(kInvalidArgument, "The specified values is not a callback", "hValue");
  } else if (r = YValueToCallback(hValue, hValueType, attributes, nullptr, &hCallback); r >= 0) {
    r = TypeHandlerNN<Direction>(hType, hObject, hName, hValueType, hCallback);
  }
  if (hCallback != nullptr) YCallbackFree(hCallback);
  if (hValueType != nullptr) YObjectUnref(hValueType);
  return r;
}

// The YObject forms: the same on the object's own type.
template <typename Call>
YResult OnObjectType(HYObject hObject, Call call) {
  Y_CHECK_NULL(hObject);
  return call(AsObject(hObject)->hType);
}

}  // namespace

YResult YTypeAddEventHandlerByRecord(YEventRecord *pEvent, HYObject hObject, HYType hCallbackType,
                                     HYCallback hCallback) {
  return HandlerByRecord<Adding>(pEvent, hObject, hCallbackType, hCallback);
}

YResult YTypeRemoveEventHandlerByRecord(YEventRecord *pEvent, HYObject hObject,
                                        HYType hCallbackType, HYCallback hCallback) {
  return HandlerByRecord<Removing>(pEvent, hObject, hCallbackType, hCallback);
}

YResult RootAddEventHandler(HYType hType, HYObject hObject, HYString hName, HYType hCallbackType,
                            HYCallback hCallback) {
  return RootHandler<Adding>(hType, hObject, hName, hCallbackType, hCallback);
}

YResult RootRemoveEventHandler(HYType hType, HYObject hObject, HYString hName, HYType hCallbackType,
                               HYCallback hCallback) {
  return RootHandler<Removing>(hType, hObject, hName, hCallbackType, hCallback);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeAddEventHandlerNN(HYType hType, HYObject hObject, HYString hName,
                                     HYType hCallbackType, HYCallback hCallback) {
  return TypeHandlerNN<Adding>(hType, hObject, hName, hCallbackType, hCallback);
}
Y_API YResult YTypeRemoveEventHandlerNN(HYType hType, HYObject hObject, HYString hName,
                                        HYType hCallbackType, HYCallback hCallback) {
  return TypeHandlerNN<Removing>(hType, hObject, hName, hCallbackType, hCallback);
}
Y_API YResult YTypeAddEventHandlerPA(HYType hType, HYObject hObject, const char *szName,
                                     YTypeOfProc pCallbackTypeOf, HYCallback hCallback) {
  return TypeHandlerP<Adding>(hType, hObject, szName, pCallbackTypeOf, hCallback);
}
Y_API YResult YTypeRemoveEventHandlerPA(HYType hType, HYObject hObject, const char *szName,
                                        YTypeOfProc pCallbackTypeOf, HYCallback hCallback) {
  return TypeHandlerP<Removing>(hType, hObject, szName, pCallbackTypeOf, hCallback);
}
Y_API YResult YTypeAddEventHandlerPW(HYType hType, HYObject hObject, const YWChar *szName,
                                     YTypeOfProc pCallbackTypeOf, HYCallback hCallback) {
  return TypeHandlerP<Adding>(hType, hObject, szName, pCallbackTypeOf, hCallback);
}
Y_API YResult YTypeRemoveEventHandlerPW(HYType hType, HYObject hObject, const YWChar *szName,
                                        YTypeOfProc pCallbackTypeOf, HYCallback hCallback) {
  return TypeHandlerP<Removing>(hType, hObject, szName, pCallbackTypeOf, hCallback);
}
Y_API YResult YTypeAddEventHandlerN(HYType hType, HYObject hObject, HYString hName,
                                    HYValue hValue) {
  return TypeHandlerN<Adding>(hType, hObject, hName, hValue);
}
Y_API YResult YTypeRemoveEventHandlerN(HYType hType, HYObject hObject, HYString hName,
                                       HYValue hValue) {
  return TypeHandlerN<Removing>(hType, hObject, hName, hValue);
}

Y_API YResult YObjectAddHandlerNN(HYObject hObject, HYString hName, HYType hCallbackType,
                                  HYCallback hCallback) {
  return OnObjectType(hObject, [&](HYType hType) {
    return TypeHandlerNN<Adding>(hType, hObject, hName, hCallbackType, hCallback);
  });
}
Y_API YResult YObjectRemoveHandlerNN(HYObject hObject, HYString hName, HYType hCallbackType,
                                     HYCallback hCallback) {
  return OnObjectType(hObject, [&](HYType hType) {
    return TypeHandlerNN<Removing>(hType, hObject, hName, hCallbackType, hCallback);
  });
}
Y_API YResult YObjectAddHandlerPA(HYObject hObject, const char *szName, YTypeOfProc pCallbackTypeOf,
                                  HYCallback hCallback) {
  return OnObjectType(hObject, [&](HYType hType) {
    return TypeHandlerP<Adding>(hType, hObject, szName, pCallbackTypeOf, hCallback);
  });
}
Y_API YResult YObjectAddHandlerPW(HYObject hObject, const YWChar *szName,
                                  YTypeOfProc pCallbackTypeOf, HYCallback hCallback) {
  return OnObjectType(hObject, [&](HYType hType) {
    return TypeHandlerP<Adding>(hType, hObject, szName, pCallbackTypeOf, hCallback);
  });
}
Y_API YResult YObjectRemoveHandlerPA(HYObject hObject, const char *szName,
                                     YTypeOfProc pCallbackTypeOf, HYCallback hCallback) {
  return OnObjectType(hObject, [&](HYType hType) {
    return TypeHandlerP<Removing>(hType, hObject, szName, pCallbackTypeOf, hCallback);
  });
}
Y_API YResult YObjectRemoveHandlerPW(HYObject hObject, const YWChar *szName,
                                     YTypeOfProc pCallbackTypeOf, HYCallback hCallback) {
  return OnObjectType(hObject, [&](HYType hType) {
    return TypeHandlerP<Removing>(hType, hObject, szName, pCallbackTypeOf, hCallback);
  });
}
Y_API YResult YObjectAddHandlerN(HYObject hObject, HYString hName, HYValue hValue) {
  return OnObjectType(
      hObject, [&](HYType hType) { return TypeHandlerN<Adding>(hType, hObject, hName, hValue); });
}
Y_API YResult YObjectRemoveHandlerN(HYObject hObject, HYString hName, HYValue hValue) {
  return OnObjectType(
      hObject, [&](HYType hType) { return TypeHandlerN<Removing>(hType, hObject, hName, hValue); });
}
