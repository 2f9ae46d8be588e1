// Method invocation by name: the exported forms, the root type's two invoke
// operations and the workers that check a call against its method record.
// A declared method is never run on this path: every call that passes the
// checks ends -5; types that run code replace the invoke operations.
#include "core/check.h"
#include "core/const_values.h"
#include "core/member_find.h"
#include "core/member_services.h"
#include "core/text_arg.h"
#include "core/type_registry.h"
#include "ycore/identifier.h"
#include "ycore/invoke.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/string.h"

namespace ycore {
namespace {

YResult FailNotImplementedInvocation() {
  return Fail(kNotImplemented, "Dynamic method invocation is not implemented");
}

// Steps 4 to 6 of a call whose arguments are in hand.
YResult CheckCallAndEnd(const YType *pType, const YMethodRecord *pMethod, const void *pData,
                        int32_t parameterCount) {
  if (IsObjectKind(pType->kind) && (pMethod->attributes & YAStatic) == 0 &&
      *static_cast<const HYObject *>(pData) == nullptr)
    return Fail(kInvalidArgument, "NULL object specified");
  if (parameterCount != pMethod->parameterCount - 1)
    return Fail(kInvalidArgument,
                "Specified parameter count is not equal to method parameter count");
  return FailNotImplementedInvocation();
}

// The bag's entries matched to the argument rows; everything it holds is
// released when it goes.
class BagArguments {
 public:
  explicit BagArguments(int32_t count) : count_(count) {}
  ~BagArguments() {
    if (arguments_ != nullptr) YObjectUnrefArray(arguments_, count_);
    YFree(given_);
    if (entries_ != nullptr)
      YDisposeArrayRaw(sizeof(YNameValuePair), &DisposePair, entries_, entryCount_);
    if (names_ != nullptr) {
      for (int32_t i = 0; i < count_; ++i) YStringFree(names_[i]);
      YFree(names_);
    }
  }
  BagArguments(const BagArguments &) = delete;
  BagArguments &operator=(const BagArguments &) = delete;

  YResult Allocate() {
    if (count_ == 0) return kOk;
    if (YResult r = YCAllocArray(sizeof(HYValue), count_, reinterpret_cast<void **>(&arguments_));
        r < 0)
      return r;
    if (YResult r = YCAllocArray(sizeof(uint8_t), count_, reinterpret_cast<void **>(&given_));
        r < 0)
      return r;
    return YCAllocArray(sizeof(HYString), count_, reinterpret_cast<void **>(&names_));
  }

  YResult ReadEntries(HYPropertyBag hParameters) {
    return gPropertyBagToArray(hParameters, &entries_, &entryCount_);
  }

  // Each entry to the first argument row of its name.
  YResult MatchEntries(const YMethodRecord *pMethod) {
    for (int32_t e = 0; e < entryCount_; ++e) {
      int32_t row = -1;
      for (int32_t i = 0; i < count_ && row < 0; ++i) {
        HYString hName = nullptr;
        if (YResult r = DisplayName(pMethod->arParameters[i + 1], i, &hName); r < 0) return r;
        YBoolean equal = 0;
        if (YResult r = YStringEqualsN(hName, entries_[e].Key, 0, &equal); r < 0) return r;
        if (equal != 0) row = i;
      }
      if (row < 0)
        return Fail(kInvalidArgument,
                    "The specified parameters contains an entry with unknown name", "hParameters");
      if (YResult r = YObjectSet(entries_[e].Value, &arguments_[row]); r < 0) return r;
      given_[row] = 1;
    }
    return kOk;
  }

  // Rows no entry named: Optional ones take their default (or stay null).
  YResult FillOmitted(const YMethodRecord *pMethod) {
    for (int32_t i = 0; i < count_; ++i) {
      if (given_[i] != 0) continue;
      const YParameterRecord &row = pMethod->arParameters[i + 1];
      if ((row.attributes & YAOptional) == 0)
        return Fail(kInvalidArgument, "The specified parameters are missing non-optional entry",
                    "hParameters");
      if ((row.attributes & YADefaultValue) == 0) continue;
      if (YResult r = DefaultOf(row, &arguments_[i]); r < 0) return r;
    }
    return kOk;
  }

  HYValue *Arguments() const { return arguments_; }

 private:
  static YResult DisposePair(void *pValue) {
    return YNameValuePairDispose(static_cast<YNameValuePair *>(pValue));
  }

  // A row's display name, made once per call.
  YResult DisplayName(const YParameterRecord &row, int32_t i, HYString *phName) {
    if (names_[i] == nullptr) {
      if (YResult r = YTypeIdentifierToStringW(row.szName, nullptr, &names_[i]); r < 0) return r;
    }
    *phName = names_[i];
    return kOk;
  }

  static YResult DefaultOf(const YParameterRecord &row, HYValue *phValue) {
    // A row without a type has none to box its default for.
    if (row.pValueTypeOf == nullptr) return FailArg(kArgumentNull, "hType");
    HYType hType = nullptr;
    if (YResult r = row.pValueTypeOf(&hType); r < 0) return r;
    const YResult r = YTypeCreateValueFromConst(hType, row.attributes, &row.defaultValue, phValue);
    YObjectUnref(hType);
    return r;
  }

  int32_t count_;
  HYValue *arguments_ = nullptr;
  uint8_t *given_ = nullptr;
  HYString *names_ = nullptr;
  YNameValuePair *entries_ = nullptr;
  int32_t entryCount_ = 0;
};

// The two forms of the exported call: checks, then the type's operation.
YResult CheckInvokeTarget(HYType hType, HYObject hObject) {
  if (YResult r = CheckObjectTypeArg(hType); r < 0) return r;
  if (hObject == nullptr) return kOk;
  return CheckInstanceOf(hType, hObject, "The specified hObject is not an instance of hType");
}

// The root type's operations: the record by name in the type and its bases.
YResult RootFindMethod(HYType hType, HYString hName, YMethodRecord **ppMethod) {
  Y_CHECK_NULL(hType);
  return YTypeFindMethodRecord(AsType(hType), hName, 0, 1, 1, ppMethod);
}

}  // namespace

YResult YTypeInvokeMethodRecord(YType *pType, YMethodRecord *pMethod, void *pData,
                                HYValue *arhParameters, int32_t parameterCount) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(pMethod);
  Y_CHECK_NULL(pData);
  Y_CHECK_NOT_NEGATIVE(parameterCount);
  if (arhParameters == nullptr && parameterCount != 0)
    return FailArg(kArgumentNull, "arhParameters");
  return CheckCallAndEnd(pType, pMethod, pData, parameterCount);
}

YResult YTypeInvokeMethodRecordWithPropertyBag(YType *pType, YMethodRecord *pMethod, void *pData,
                                               HYPropertyBag hParameters, HYValue * /*phResult*/) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(pMethod);
  Y_CHECK_NULL(pData);
  Y_CHECK_NULL(hParameters);
  // A record without its result row takes no arguments.
  const int32_t count = pMethod->parameterCount > 1 ? pMethod->parameterCount - 1 : 0;
  BagArguments arguments(count);
  if (YResult r = arguments.Allocate(); r < 0) return r;
  if (YResult r = arguments.ReadEntries(hParameters); r < 0) return r;
  if (YResult r = arguments.MatchEntries(pMethod); r < 0) return r;
  if (YResult r = arguments.FillOmitted(pMethod); r < 0) return r;
  return CheckCallAndEnd(pType, pMethod, pData, pMethod->parameterCount - 1);
}

YResult RootInvoke(HYType hType, HYObject hObject, HYString hName, HYValue *arhParameters,
                   int32_t parameterCount, HYValue * /*phResult*/) {
  YMethodRecord *pMethod = nullptr;
  if (YResult r = RootFindMethod(hType, hName, &pMethod); r < 0) return r;
  return YTypeInvokeMethodRecord(AsType(hType), pMethod, &hObject, arhParameters, parameterCount);
}

YResult RootInvokeWithPropertyBag(HYType hType, HYObject hObject, HYString hName,
                                  HYPropertyBag hParameters, HYValue *phResult) {
  Y_CHECK_NULL(hParameters);
  YMethodRecord *pMethod = nullptr;
  if (YResult r = RootFindMethod(hType, hName, &pMethod); r < 0) return r;
  return YTypeInvokeMethodRecordWithPropertyBag(AsType(hType), pMethod, &hObject, hParameters,
                                                phResult);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeInvokeMethodN(HYType hType, HYObject hObject, HYString hName,
                                 HYValue *arhParameters, int32_t parameterCount,
                                 HYValue *phResult) {
  if (YResult r = CheckInvokeTarget(hType, hObject); r < 0) return r;
  const YResult r =
      AsObjectType(hType)->pInvoke(hType, hObject, hName, arhParameters, parameterCount, phResult);
  return r < 0 ? r : kOk;
}

Y_API YResult YTypeInvokeMethodA(HYType hType, HYObject hObject, const char *szName,
                                 HYValue *arhParameters, int32_t parameterCount,
                                 HYValue *phResult) {
  return WithTextArg(szName, [&](HYString hName) {
    return YTypeInvokeMethodN(hType, hObject, hName, arhParameters, parameterCount, phResult);
  });
}

Y_API YResult YTypeInvokeMethodW(HYType hType, HYObject hObject, const YWChar *szName,
                                 HYValue *arhParameters, int32_t parameterCount,
                                 HYValue *phResult) {
  return WithTextArg(szName, [&](HYString hName) {
    return YTypeInvokeMethodN(hType, hObject, hName, arhParameters, parameterCount, phResult);
  });
}

Y_API YResult YTypeInvokeMethodWithPropertyBagN(HYType hType, HYObject hObject, HYString hName,
                                                HYPropertyBag hParameters, HYValue *phResult) {
  if (YResult r = CheckInvokeTarget(hType, hObject); r < 0) return r;
  const YResult r =
      AsObjectType(hType)->pInvokeWithPropertyBag(hType, hObject, hName, hParameters, phResult);
  return r < 0 ? r : kOk;
}

Y_API YResult YTypeInvokeMethodWithPropertyBagA(HYType hType, HYObject hObject, const char *szName,
                                                HYPropertyBag hParameters, HYValue *phResult) {
  return WithTextArg(szName, [&](HYString hName) {
    return YTypeInvokeMethodWithPropertyBagN(hType, hObject, hName, hParameters, phResult);
  });
}

Y_API YResult YTypeInvokeMethodWithPropertyBagW(HYType hType, HYObject hObject,
                                                const YWChar *szName, HYPropertyBag hParameters,
                                                HYValue *phResult) {
  return WithTextArg(szName, [&](HYString hName) {
    return YTypeInvokeMethodWithPropertyBagN(hType, hObject, hName, hParameters, phResult);
  });
}

// The text is parsed first, before any other argument is looked at.
Y_API YResult YTypeInvokeMethodWithStringN(HYType hType, HYObject hObject, HYString hName,
                                           HYString hParameters, HYValue *phResult) {
  HYPropertyBag hBag = nullptr;
  if (YResult r = gPropertyBagParse(hParameters, nullptr, &hBag); r < 0) return r;
  const YResult r = YTypeInvokeMethodWithPropertyBagN(hType, hObject, hName, hBag, phResult);
  if (hBag != nullptr) YObjectUnref(hBag);
  return r;
}

template <typename Char>
static YResult InvokeWithStringText(HYType hType, HYObject hObject, const Char *szName,
                                    const Char *szParameters, HYValue *phResult) {
  TextArg name(szName), parameters(szParameters);
  if (name.Result() < 0) return name.Result();
  if (parameters.Result() < 0) return parameters.Result();
  return YTypeInvokeMethodWithStringN(hType, hObject, name.Get(), parameters.Get(), phResult);
}

Y_API YResult YTypeInvokeMethodWithStringA(HYType hType, HYObject hObject, const char *szName,
                                           const char *szParameters, HYValue *phResult) {
  return InvokeWithStringText(hType, hObject, szName, szParameters, phResult);
}

Y_API YResult YTypeInvokeMethodWithStringW(HYType hType, HYObject hObject, const YWChar *szName,
                                           const YWChar *szParameters, HYValue *phResult) {
  return InvokeWithStringText(hType, hObject, szName, szParameters, phResult);
}
