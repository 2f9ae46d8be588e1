// The YStringBuilderA and YStringBuilderW type records: caller-owned
// structures without value operations or members.
#include "core/check.h"
#include "core/type_registry.h"
#include "ycore/string_builder.h"
#include "ycore/type.h"

namespace ycore {
namespace {

constinit YType gBuilderARecord{};
constinit YType gBuilderWRecord{};
constinit HYType gBuilderAType = nullptr;
constinit HYType gBuilderWType = nullptr;

YResult InitBuilderRecord(YType &record, const char16_t *szName, void **ppType) {
  Y_CHECK_NULL(ppType);
  YType &type = BeginCoreRecord(record, szName, Y_TYPE_RECORD_SIZE);
  type.kind = Y_TYPE_KIND_PRIMITIVE;
  type.instanceSize = sizeof(YStringBuilderA);
  *ppType = &record;
  return kOk;
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YStringBuilderATypeInit(void **ppType) {
  return InitBuilderRecord(gBuilderARecord, u"YStringBuilderA", ppType);
}
Y_API YResult YStringBuilderWTypeInit(void **ppType) {
  return InitBuilderRecord(gBuilderWRecord, u"YStringBuilderW", ppType);
}

Y_API YResult YStringBuilderATypeOf(HYType *phType) {
  return TypeOf(&YStringBuilderATypeInit, &gBuilderAType, phType);
}
Y_API YResult YStringBuilderWTypeOf(HYType *phType) {
  return TypeOf(&YStringBuilderWTypeInit, &gBuilderWType, phType);
}
