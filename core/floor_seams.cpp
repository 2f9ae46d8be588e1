#include "core/floor_seams.h"

#include "core/check.h"

namespace ycore {

YResult YErrorTrace(YResult /*code*/, HYString /*hMessage*/, HYString /*hParam*/,
                    int32_t /*externalError*/, HYString /*hExternalCallStack*/,
                    HYError /*hError*/, HYObject /*hSource*/, const char16_t * /*szCategory*/,
                    int32_t /*frames*/, uint32_t /*useDebugOutput*/) {
  return 0;
}

YResult YErrorToStringInstance(HYObject hError, HYString /*hFormat*/, HYString * /*phValue*/) {
  if (hError == nullptr) return FailArg(kArgumentNull, "hObject");
  return Fail(kNotImplemented);
}

}  // namespace ycore
