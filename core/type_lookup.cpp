#include "core/type_lookup.h"

namespace ycore {

constinit uint32_t gReturnNonPublicMembers = 0;
constinit uint32_t gReturnStaticMembers = 1;

namespace {

// A switch read, written and reset as a Boolean property.
template <uint32_t *kSwitch, uint32_t kDefault>
struct Switch {
  static YResult Get(YBoolean *pValue) {
    Y_CHECK_NULL(pValue);
    *pValue = std::atomic_ref<uint32_t>(*kSwitch).load(std::memory_order_relaxed) != 0 ? 1 : 0;
    return kOk;
  }
  static YResult Set(YBoolean value) {
    std::atomic_ref<uint32_t>(*kSwitch).store(value != 0 ? 1u : 0u, std::memory_order_relaxed);
    return kOk;
  }
  static YResult Reset() { return Set(kDefault); }
};

using NonPublic = Switch<&gReturnNonPublicMembers, 0>;
using Static = Switch<&gReturnStaticMembers, 1>;

}  // namespace

YResult GetReturnNonPublicMembers(YBoolean *pValue) { return NonPublic::Get(pValue); }
YResult SetReturnNonPublicMembers(YBoolean value) { return NonPublic::Set(value); }
YResult ResetReturnNonPublicMembers() { return NonPublic::Reset(); }
YResult GetReturnStaticMembers(YBoolean *pValue) { return Static::Get(pValue); }
YResult SetReturnStaticMembers(YBoolean value) { return Static::Set(value); }
YResult ResetReturnStaticMembers() { return Static::Reset(); }

}  // namespace ycore
