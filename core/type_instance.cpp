// Default instances of any type boxed as a YValue: an object type's
// parameterless constructor, else a value without value or a zero value.
#include "core/check.h"
#include "core/text_arg.h"
#include "core/type_lookup.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "ycore/member.h"
#include "ycore/memory.h"
#include "ycore/module.h"
#include "ycore/property.h"
#include "ycore/type_value.h"
#include "ycore/value.h"

namespace ycore {

namespace {

using ConstructorProc = YResult (*)(HYObject *phResult);

// The first parameterless constructor (only its result row) that is
// Public, or any while YType's ReturnNonPublicMembers is on.
const YMethodRecord *ParameterlessConstructor(const YObjectType *pType) {
  const bool all = ReturnNonPublicMembers();
  for (int32_t i = 0; i < pType->constructorCount; ++i) {
    const YMethodRecord &c = pType->arConstructors[i];
    if (c.parameterCount == 1 && c.pProc != nullptr && (all || (c.attributes & YAPublic) != 0))
      return &c;
  }
  return nullptr;
}

YResult CreateObjectInstance(HYType hType, uint32_t attributes, HYValue *phValue) {
  const YMethodRecord *pConstructor = ParameterlessConstructor(AsObjectType(hType));
  if (pConstructor == nullptr)
    return Fail(kInvalidArgument, "The specified object type has no parameterless constructor",
                "hType");
  HYObject hObject = nullptr;
  if (YResult r = reinterpret_cast<ConstructorProc>(pConstructor->pProc)(&hObject); r < 0)
    return r;
  YResult result = YValueCreate(hType, &hObject, sizeof hObject, 1, attributes, phValue);
  if (hObject != nullptr) {
    if (YResult r = YObjectUnref(hObject); r < 0 && result >= 0) result = r;
  }
  return result;
}

// A zero value, or with Nullable none (the box is then null). The box
// takes the zero-filled buffer over.
YResult CreateZeroInstance(HYType hType, uint32_t attributes, HYValue *phValue) {
  const uint64_t size = ValueSizeOf(AsType(hType));
  void *pBuffer = nullptr;
  if (YResult r = YCAlloc(size, &pBuffer); r < 0) return r;
  const int32_t hasValue = (attributes & YANullable) != 0 ? 0 : 1;
  const YResult r = YValueCreate(hType, pBuffer, size, hasValue,
                                 attributes | static_cast<uint32_t>(YAPromoteValue), phValue);
  if (r < 0) {
    YTypeDisposeValue(hType, pBuffer, size);
    YFree(pBuffer);
  }
  return r;
}

}  // namespace

YResult TypeCreateInstance(HYType hType, uint32_t attributes, HYValue *phValue) {
  Y_CHECK_NULL(hType);
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  if ((attributes & YAArray) != 0)
    return Fail(kInvalidArgument, "attributes specifies array", "attributes");
  YResult r;
  if (IsObjectKind(AsType(hType)->kind))
    r = CreateObjectInstance(hType, attributes, phValue);
  else
    r = CreateZeroInstance(hType, attributes, phValue);
  return r < 0 ? r : kOk;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeCreateInstance(HYType hType, uint32_t attributes, HYValue *phValue) {
  return TypeCreateInstance(hType, attributes, phValue);
}

Y_API YResult YTypeCreateInstanceWithNameN(HYString hName, uint32_t attributes,
                                           HYValue *phValue) {
  HYModule *arhModules = nullptr;
  int32_t moduleCount = 0;
  if (YResult r = YModuleGetLoadedModules(&arhModules, &moduleCount); r < 0) return r;
  HYType hType = nullptr;
  YResult result = kOk;
  for (int32_t i = 0; i < moduleCount && hType == nullptr && result >= 0; ++i)
    result = YModuleGetTypeWithNameN(arhModules[i], hName, 0, &hType);
  if (YResult r = YObjectUnrefArray(arhModules, moduleCount); r < 0 && result >= 0) result = r;
  if (result >= 0 && hType == nullptr)
    result = Fail(kInvalidArgument, "Type with the specified name not found in any of loaded modules");
  if (result >= 0) result = TypeCreateInstance(hType, attributes, phValue);
  if (hType != nullptr) {
    if (YResult r = YObjectUnref(hType); r < 0 && result >= 0) result = r;
  }
  return result;
}

Y_API YResult YTypeCreateInstanceWithNameA(const char *szName, uint32_t attributes,
                                           HYValue *phValue) {
  return WithTextArg(szName, [&](HYString hName) {
    return YTypeCreateInstanceWithNameN(hName, attributes, phValue);
  });
}

Y_API YResult YTypeCreateInstanceWithNameW(const YWChar *szName, uint32_t attributes,
                                           HYValue *phValue) {
  return WithTextArg(szName, [&](HYString hName) {
    return YTypeCreateInstanceWithNameN(hName, attributes, phValue);
  });
}
