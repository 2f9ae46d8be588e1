// YHandle (an object handle held as a value) and the static type YTypes.
#include "core/type_registry.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace {
constexpr char16_t kHandleName[] = u"YHandle";
constexpr char16_t kTypesName[] = u"YTypes";
}  // namespace

Y_API YResult YHandleTypeOf(HYType *phType) {
  return ycore::CoreRecordType<kHandleName, Y_TYPE_KIND_HANDLE, sizeof(void *)>::TypeOf(phType);
}

Y_API YResult YTypesTypeOf(HYType *phType) {
  return ycore::CoreStaticType<kTypesName>::TypeOf(phType);
}

Y_API YOSFamily YOSFamilyGetCurrent(void) { return YOSFLinux; }

Y_API void *YTypesGetPointer(void *pointer) { return pointer; }
