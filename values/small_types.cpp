// YHandle (an object handle held as a value) and the static type YTypes.
#include "core/type_decl.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace {
constexpr ycore::TypeDecl kHandleDecl{
    .szName = u"YHandle", .kind = Y_TYPE_KIND_HANDLE, .instanceSize = sizeof(void *)};
constexpr ycore::TypeDecl kTypesDecl = ycore::StaticObjectDecl(u"YTypes");
}  // namespace

Y_API YResult YHandleTypeOf(HYType *phType) {
  return ycore::DeclaredType<kHandleDecl>::TypeOf(phType);
}

Y_API YResult YTypesTypeOf(HYType *phType) {
  return ycore::DeclaredType<kTypesDecl>::TypeOf(phType);
}

Y_API YOSFamily YOSFamilyGetCurrent(void) { return YOSFLinux; }

Y_API void *YTypesGetPointer(void *pointer) { return pointer; }
