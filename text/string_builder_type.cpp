// The YStringBuilderA and YStringBuilderW type records: caller-owned
// structures without value operations or members.
#include "core/check.h"
#include "core/type_decl.h"
#include "ycore/string_builder.h"
#include "ycore/type.h"

namespace ycore {
namespace {

constexpr TypeDecl kBuilderADecl{.szName = u"YStringBuilderA",
                                 .kind = Y_TYPE_KIND_PRIMITIVE,
                                 .instanceSize = sizeof(YStringBuilderA)};
constexpr TypeDecl kBuilderWDecl{.szName = u"YStringBuilderW",
                                 .kind = Y_TYPE_KIND_PRIMITIVE,
                                 .instanceSize = sizeof(YStringBuilderA)};
using BuilderAType = DeclaredType<kBuilderADecl>;
using BuilderWType = DeclaredType<kBuilderWDecl>;

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YStringBuilderATypeInit(void **ppType) { return BuilderAType::Init(ppType); }
Y_API YResult YStringBuilderWTypeInit(void **ppType) { return BuilderWType::Init(ppType); }

Y_API YResult YStringBuilderATypeOf(HYType *phType) { return BuilderAType::TypeOf(phType); }
Y_API YResult YStringBuilderWTypeOf(HYType *phType) { return BuilderWType::TypeOf(phType); }
