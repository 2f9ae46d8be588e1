// Objects as text: YObject's to-string operations and the entry points.
#include "core/check.h"
#include "core/object_internal.h"
#include "core/text_arg.h"
#include "core/type_registry.h"
#include "ycore/object.h"
#include "ycore/string.h"

namespace ycore {
namespace {

constexpr char16_t kNotAvailable[] = u"YObject with non-available type";

YResult NotAvailableText(HYString *phValue) {
  return YStringCreateFromStrOrCharsW(kNotAvailable, -1, phValue);
}

// The to-string operation of the object's type, or the fixed text for a
// type that is gone.
YResult TypeToString(HYObject hObject, HYString hFormat, HYString *phValue) {
  HYType hType = AsObject(hObject)->hType;
  if (hType == nullptr) return Fail(kNullObject);
  if (!TypeIsAvailable(AsType(hType))) return NotAvailableText(phValue);
  const YResult r = AsObjectType(hType)->pToString(hObject, hFormat, phValue);
  return r < 0 ? r : kOk;
}

}  // namespace

// YObject's own: the text of its type, made by the type's type (the format
// is not used).
YResult ObjectToString(HYObject hObject, HYString /*hFormat*/, HYString *phValue) {
  if (hObject == nullptr || AsObject(hObject)->hType == nullptr)
    return FailArg(kArgumentNull, "hObject");
  HYType hType = AsObject(hObject)->hType;
  if (!TypeIsAvailable(AsType(hType))) return NotAvailableText(phValue);
  return TypeToString(hType, nullptr, phValue);
}

// The value operation of handles: a null slot is the shared empty string.
YResult ObjectValueToString(const void *pValue, uint64_t valueSize, HYString hFormat,
                            HYString *phValue) {
  Y_CHECK_NULL(pValue);
  if (valueSize != sizeof(HYObject)) return FailArg(kInvalidArgument, "valueSize");
  HYObject hObject = *static_cast<const HYObject *>(pValue);
  if (hObject == nullptr) return YStringGetEmpty(phValue);
  return TypeToString(hObject, hFormat, phValue);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectToStringN(HYObject hObject, HYString hFormat, HYString *phValue) {
  Y_CHECK_NULL(hObject);
  Y_CHECK_NULL(phValue);
  return TypeToString(hObject, hFormat, phValue);
}

Y_API YResult YObjectToStringA(HYObject hObject, const char *szFormat, HYString *phValue) {
  return WithTextArg(szFormat,
                     [&](HYString hFormat) { return YObjectToStringN(hObject, hFormat, phValue); });
}

Y_API YResult YObjectToStringW(HYObject hObject, const YWChar *szFormat, HYString *phValue) {
  return WithTextArg(szFormat,
                     [&](HYString hFormat) { return YObjectToStringN(hObject, hFormat, phValue); });
}
