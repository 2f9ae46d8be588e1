// The YProcessorInfo type: the static type of the processor queries, with
// four static, read-only properties over them.
#include "core/member_records.h"
#include "core/type_decl.h"
#include "ycore/processor_info.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace {

constexpr YAttributes kStaticRow = YAStatic | YAPublic;
YPropertyRecord gProcessorInfoProperties[] = {
    Y_GET_PROPERTY_ROW(u"Count", YInt32TypeOf, kStaticRow, YProcessorInfoGetCount),
    Y_GET_PROPERTY_ROW(u"VendorName", YStringTypeOf, kStaticRow, YProcessorInfoGetVendorNameN),
    Y_GET_PROPERTY_ROW(u"Vendor", YProcessorVendorTypeOf, kStaticRow, YProcessorInfoGetVendor),
    Y_GET_PROPERTY_ROW(u"ModelName", YStringTypeOf, kStaticRow, YProcessorInfoGetModelNameN),
};

constexpr ycore::TypeDecl ProcessorInfoDecl() {
  ycore::TypeDecl d = ycore::StaticObjectDecl(u"YProcessorInfo");
  d.properties = gProcessorInfoProperties;
  return d;
}
constexpr ycore::TypeDecl kProcessorInfoDecl = ProcessorInfoDecl();

}  // namespace

Y_API YResult YProcessorInfoTypeOf(HYType *phType) {
  return ycore::DeclaredType<kProcessorInfoDecl>::TypeOf(phType);
}
